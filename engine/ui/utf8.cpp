/*
 * Decodes, encodes and edits UTF-8 text one code point at a time. The decoder moves an index
 * forward even when it fails, so the loops that clean or count text end on malformed input and
 * skip the bad bytes.
 */
#include "engine/ui/utf8.h"

namespace engine::utf8 {

// Needs i < s.size(). Bytes C3 A9 give cp = (3 << 6) | 0x29 = 0xE9 and move i by 2. A failure
// moves i by one byte, so decoding can resume at the next lead byte; cp is then not meaningful.
bool next(std::string_view s, std::size_t& i, char32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int extra;
  char32_t min;
  if (b0 < 0x80) { cp = b0; ++i; return true; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
  else { ++i; return false; }
  if (i + extra >= s.size()) { ++i; return false; }  // truncated
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) { ++i; return false; }
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum rejects overlong forms, such as C0 80 for 0; surrogates are refused too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return false; }
  i += extra + 1;
  return true;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Tab and newline count as control characters, so sanitize() removes them.
bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::string sanitize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  char32_t cp;
  while (i < s.size()) {
    if (next(s, i, cp) && !isControl(cp)) append(out, cp);
  }
  return out;
}

std::size_t length(std::string_view s) {
  std::size_t n = 0, i = 0;
  char32_t cp;
  while (i < s.size()) if (next(s, i, cp)) ++n;
  return n;
}

void popBack(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  // Step back over continuation bytes to the lead byte.
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  // Erases from the lead byte to the end, so a multi-byte character goes as a whole.
  s.erase(i);
}

}  // namespace engine::utf8
