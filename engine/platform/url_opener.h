// Opening links in the system browser or store, through SDL_OpenURL (never a shell).
#pragma once
#include <string>

namespace engine {

// True for links the game may hand to the system: "http://", "https://" or "market://" followed by
// at least one character, and only characters a URL may hold unescaped (no spaces, quotes,
// control characters, backslashes…).
bool isOpenableUrl(const std::string& url);

class UrlOpener {
 public:
  // launch false (headless runs): accepted links are logged and remembered, not opened.
  explicit UrlOpener(bool launch) : launch_(launch) {}
  // Opens `url`; false (logged) when it is refused or the system cannot open it.
  bool open(const std::string& url);
  const std::string& lastOpened() const { return last_; }  // the last accepted link, or empty

 private:
  bool launch_;
  std::string last_;
};

}  // namespace engine
