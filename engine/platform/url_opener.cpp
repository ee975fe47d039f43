/*
 * Hands a link to SDL only when its scheme is on a short list and each character is one a URL may
 * hold. A refused link leaves the last accepted one unchanged; an accepted one is remembered
 * before the launch, so it stays even if SDL then fails.
 */
#include "engine/platform/url_opener.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

bool hasSchemePrefix(const std::string& url, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (url.size() <= n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
  return true;
}

// RFC 3986: unreserved, reserved and the percent sign of escapes.
bool isUrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  // strchr also finds the string's terminating zero, so a null character needs its own test.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// Refused text goes to the log as it came, minus characters that would break the log line.
std::string printable(const std::string& s) {
  std::string out = s.substr(0, 200);
  for (char& c : out) if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
  return out;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
  static constexpr std::array<const char*, 3> kSchemes{"http://", "https://", "market://"};
  bool scheme = std::any_of(kSchemes.begin(), kSchemes.end(), [&](const char* s) { return hasSchemePrefix(url, s); });
  return scheme && std::all_of(url.begin(), url.end(), [](char c) { return isUrlChar(static_cast<unsigned char>(c)); });
}

bool UrlOpener::open(const std::string& url) {
  if (!isOpenableUrl(url)) {
    log::warn("open URL refused: \"{}\" is not an http, https or market link", printable(url));
    return false;
  }
  last_ = url;
  if (!launch_) {
    log::info("open URL {} (headless: not launched)", url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::error("open URL {} failed: {}", url, SDL_GetError());
    return false;
  }
  log::info("open URL {}", url);
  return true;
}

}  // namespace engine
