#pragma once
#include <string>
namespace engine {
class PrefsStore {
 public:
  explicit PrefsStore(const std::string& path);
};
}  // namespace engine
