/*
 * Keeps one message until its end time: shown at 10.0, it clears at the first update from 12.0 on.
 */
#include "engine/platform/toast.h"

#include "engine/core/log.h"

namespace engine {

void Toast::show(const std::string& text, double now) {
  log::info("toast: {}", text);
  text_ = text;
  until_ = now + kSeconds;
}

void Toast::update(double now) {
  if (!text_.empty() && now >= until_) text_.clear();
}

}  // namespace engine
