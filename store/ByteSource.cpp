/*
 * Serves bytes in order through a window, which is either the caller's whole memory or the filled
 * part of the buffer. Reads take from the window and Refill renews it from the reader, until a
 * short read marks the end for good. Large reads into an empty window bypass the buffer.
 */
#include "ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <istream>

namespace {

// Also the smallest buffer size, so a full peek always fits.
constexpr std::size_t MaxPeek = 64;

} // namespace

// Marked as ended from the start, so the reader, which is empty here, is never called.
TByteSource::TByteSource(std::span<const std::uint8_t> bytes)
    : m_window(bytes), m_sizeHint(bytes.size()), m_ended(true) {}

// std::istream::read returns short only at the end of the stream or on an error.
TByteSource::TByteSource(std::istream &in, std::size_t sizeHint, std::size_t chunk)
    : TByteSource(
          [&in](std::span<std::uint8_t> out, int &error) {
              in.read(reinterpret_cast<char *>(out.data()), static_cast<std::streamsize>(out.size()));
              error = in.bad() ? EIO : 0;
              return static_cast<std::size_t>(in.gcount());
          },
          sizeHint, chunk) {}

TByteSource::TByteSource(TReader read, std::size_t sizeHint, std::size_t chunk)
    : m_read(std::move(read)), m_buffer(std::max(chunk, MaxPeek)), m_sizeHint(sizeHint) {}

std::size_t TByteSource::RemainingHint() const {
    // A hint that was too low gives 0 instead of wrapping round.
    return m_sizeHint > m_consumed ? m_sizeHint - m_consumed : 0;
}

// Up to n bytes from the stream; fewer only at its end or on an error, which
// Failed() then reports.
std::size_t TByteSource::FromStream(std::uint8_t *out, std::size_t n) {
    int error = 0;
    const std::size_t got = m_read({out, n}, error);
    if (got < n) {
        m_ended = true;
        m_error = error;
    }
    return got;
}

// Reads from the stream into the buffer, behind the bytes still in hand.
bool TByteSource::Refill(std::size_t want) {
    if (m_window.size() >= want)
        return true;
    if (m_ended)
        return false;
    const std::size_t have = m_window.size();
    // Source and target may overlap, hence memmove. With 10 bytes in hand and a buffer of 65536,
    // they move to the front and up to 65526 follow.
    if (have > 0)
        std::memmove(m_buffer.data(), m_window.data(), have);
    const std::size_t got = FromStream(m_buffer.data() + have, m_buffer.size() - have);
    m_window = std::span<const std::uint8_t>(m_buffer.data(), have + got);
    return m_window.size() >= want;
}

// n must not exceed the window's size.
void TByteSource::Consume(std::size_t n) {
    m_window = m_window.subspan(n);
    m_consumed += n;
}

bool TByteSource::AtEnd() {
    return m_window.empty() && !Refill(1);
}

std::span<const std::uint8_t> TByteSource::Peek(std::size_t n) {
    n = std::min(n, MaxPeek);
    Refill(n);
    return m_window.first(std::min(n, m_window.size()));
}

std::size_t TByteSource::Skip(std::size_t n) {
    std::size_t skipped = 0;
    while (skipped < n && !AtEnd()) {
        const std::size_t k = std::min(n - skipped, m_window.size());
        Consume(k);
        skipped += k;
    }
    return skipped;
}

std::size_t TByteSource::Read(std::span<std::uint8_t> out) {
    std::size_t copied = 0;
    while (copied < out.size()) {
        const std::size_t wanted = out.size() - copied;
        // The m_ended test also keeps memory sources out, whose buffer is empty. The window must
        // be empty too, or its bytes would be overtaken.
        if (m_window.empty() && !m_ended && wanted >= m_buffer.size()) {
            // Large enough to go straight from the stream to its place.
            const std::size_t got = FromStream(out.data() + copied, wanted);
            m_consumed += got;
            copied += got;
            break;
        }
        if (AtEnd())
            break;
        const std::size_t k = std::min(wanted, m_window.size());
        std::memcpy(out.data() + copied, m_window.data(), k);
        Consume(k);
        copied += k;
    }
    return copied;
}

// Gives 0 at the end, just like a real zero byte; ask AtEnd() first where that matters.
std::uint8_t TByteSource::Byte() {
    std::uint8_t b = 0;
    Read({&b, 1});
    return b;
}
