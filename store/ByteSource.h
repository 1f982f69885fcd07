#pragma once
// Bytes read forward, from memory or from a stream. A stream is read in
// chunks through one buffer, so that reading a file costs no memory beyond
// what is kept of it. Every read takes what is left and no more: at the end
// of the bytes a read returns fewer bytes, and nothing beyond the end is read.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

class TByteSource {
public:
    static constexpr std::size_t DefaultChunk = std::size_t{64} * 1024;

    // The bytes stay the caller's and must outlive the source.
    explicit TByteSource(std::span<const std::uint8_t> bytes);
    // Reads the stream from where it stands, chunk bytes at a time (at least 64).
    // sizeHint, when known, is how many bytes the stream holds.
    explicit TByteSource(std::istream &in, std::size_t sizeHint = 0, std::size_t chunk = DefaultChunk);

    // Fills out with up to out.size() bytes and returns how many: fewer only at
    // the end of the bytes, and setting error (an errno value) when the end is
    // an error.
    using TReader = std::function<std::size_t(std::span<std::uint8_t> out, int &error)>;
    TByteSource(TReader read, std::size_t sizeHint, std::size_t chunk = DefaultChunk);

    // How many bytes the source expects to hold from here: exact for memory,
    // the size hint less what was read for a stream.
    std::size_t RemainingHint() const;
    // How many bytes were read so far.
    std::size_t Position() const { return m_consumed; }

    bool AtEnd();
    // The next n bytes without reading them (n at most 64); fewer only at the end.
    std::span<const std::uint8_t> Peek(std::size_t n);
    // Passes over up to n bytes and returns how many.
    std::size_t Skip(std::size_t n);
    // Copies up to out.size() bytes and returns how many.
    std::size_t Read(std::span<std::uint8_t> out);
    std::uint8_t Byte();

    // Hands the bytes before the next zero byte to take, as one or more
    // std::string_view pieces, and reads past them and the zero byte; without
    // a zero byte, up to the end. Returns whether the zero byte was there.
    template <typename Take> bool ZeroTerminated(Take take) {
        for (;;) {
            if (m_window.empty() && !Refill(1))
                return false;
            const void *zero = std::memchr(m_window.data(), 0, m_window.size());
            const std::size_t length =
                zero ? static_cast<std::size_t>(static_cast<const std::uint8_t *>(zero) - m_window.data())
                     : m_window.size();
            if (length > 0)
                take(std::string_view(reinterpret_cast<const char *>(m_window.data()), length));
            Consume(zero ? length + 1 : length);
            if (zero)
                return true;
        }
    }

    // The stream reported an error other than its end: what was read may be incomplete.
    bool Failed() const { return m_error != 0; }
    // Why, as an errno value; 0 when the stream did not fail.
    int Error() const { return m_error; }

private:
    // Brings at least want bytes into the window unless the stream ends first;
    // false when the window then holds fewer.
    bool Refill(std::size_t want);
    void Consume(std::size_t n);
    std::size_t FromStream(std::uint8_t *out, std::size_t n);

    std::span<const std::uint8_t> m_window; // bytes in hand, not yet read
    TReader m_read;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_consumed = 0; // bytes read so far
    std::size_t m_sizeHint = 0;
    bool m_ended = false;
    int m_error = 0;
};
