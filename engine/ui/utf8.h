// UTF-8 helpers for typed text: what an input field keeps, how long it is, how to take one
// character back. Invalid byte sequences are never kept: they read as nothing.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point starting at s[i] and advances i past it. Returns false (and advances i
// by one byte) on an invalid or truncated sequence, an overlong form or a surrogate.
bool next(std::string_view s, std::size_t& i, char32_t& cp);
// Appends the encoding of cp (a valid scalar value) to out.
void append(std::string& out, char32_t cp);
// True for C0 controls, DEL and C1 controls: characters a one-line field never shows.
bool isControl(char32_t cp);
// The valid, non-control characters of s, in order.
std::string sanitize(std::string_view s);
// Number of code points in s (invalid bytes count as none).
std::size_t length(std::string_view s);
// Removes the last code point of s (a valid string); no-op when empty.
void popBack(std::string& s);

}  // namespace engine::utf8
