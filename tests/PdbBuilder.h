#pragma once
// Builds model files byte by byte for the tests, so that the one byte a case
// is about stands in the test itself.

#include "Picture.h"
#include "QuilloCmp.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A header with the given 8-character code and record count, the record list
// filled with offsets that point nowhere in particular (the reader skips it),
// and the two closing bytes. Records follow with the helpers below.
Bytes PdbHeader(std::string_view code, std::uint16_t count);

void Append(Bytes &file, std::string_view bytes);
void AppendByte(Bytes &file, std::uint8_t byte);
// The 16-byte name field: the name, zero-padded (no zero byte for 16 characters).
void AppendNameField(Bytes &file, std::string_view name);
void AppendZeroTerminated(Bytes &file, std::string_view text);
void AppendPicture(Bytes &file, const TPicture &picture);
// A kind-1 record header: header value, zero byte, picture flag, 8 more bytes.
void AppendKind1Header(Bytes &file, std::int32_t headerValue, std::uint8_t pictureFlag);

// A picture with a recognisable pattern: pixel (x, y) black when (x * 7 + y * seed) % 5 == 0.
TPicture PatternPicture(int seed);

// A small mixed document described by its shape, such as "DDN": per letter a
// drawing (D) or a note (N), named A, B, C... in order. The drawing at position
// i has the picture PatternPicture(i + 1), a note the text "text of <name>".
// As a kind-3 model file, and as a store (entry 0 current).
Bytes MixedModelFile(std::string_view shape);
TQuilloDrawingDB StoreOf(std::string_view shape);

// Writes bytes to a file; returns false on failure.
bool WriteFile(const std::string &path, const Bytes &bytes);
