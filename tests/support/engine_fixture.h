// A headless engine for one test, with the engine's component types registered (the game's test
// binary registers the game's as well, once, before any test runs).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/app/engine.h"
#include "engine/assets/component_registry.h"
#include "engine/engine_components.h"

namespace testing_support {

// A fresh directory under the system temp dir, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = (std::filesystem::temp_directory_path() / ("pi-test-" + std::to_string(rd()) + std::to_string(rd()))).string();
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    start(engine::EngineConfig{});
  }
  void TearDown() override { eng.reset(); }
  // Restarts the engine with another configuration.
  void start(engine::EngineConfig cfg) {
    eng.reset();
    if (cfg.contentDir.empty()) cfg.contentDir = PI_SOURCE_CONTENT_DIR;
    eng = std::make_unique<engine::Engine>(cfg);
  }
  void frames(int n) { for (int i = 0; i < n; ++i) eng->step(); }
  engine::World& world() { return eng->world(); }

  std::unique_ptr<engine::Engine> eng;
};

}  // namespace testing_support
