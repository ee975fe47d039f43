// The one headless engine (and so one software renderer) the benchmarks of a run share.
#pragma once
#include "engine/app/engine.h"

inline engine::Engine& sharedEngine() {
  static engine::Engine eng(engine::EngineConfig{});
  return eng;
}
