// Shared by the UI tests: a headless engine on a chosen phone profile, UI built from scene JSON,
// and pointer gestures injected as a user's finger would make them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/engine.h"
#include "engine/assets/scene_loader.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_fixture.h"

namespace ui_test {

class UiTest : public testing_support::EngineTest {
 protected:
  // Restarts the engine on a device profile ("phone" 1080x1920, "notch" 1080x2400, "tablet"...).
  void useDevice(const std::string& profile) {
    engine::EngineConfig cfg;
    cfg.device = engine::DeviceProfile::byName(profile);
    start(cfg);
  }
  // Builds the objects of a scene document ({"objects": [...]}) into the current scene.
  bool build(const std::string& json) {
    auto res = engine::SceneLoader::build(nlohmann::json::parse(json), "test.json", world(), nullptr);
    lastError = res.error;
    return res.ok();
  }
  // The first object of that name, active or not.
  engine::GameObject* find(const std::string& name) {
    engine::GameObject* found = nullptr;
    world().forEachObject([&](engine::GameObject& g) {
      if (!found && g.name() == name && !g.isPendingDestroy()) found = &g;
    });
    return found;
  }
  template <typename T> T* get(const std::string& name) {
    engine::GameObject* go = find(name);
    return go ? go->getComponent<T>() : nullptr;
  }
  // Screen pixels (origin bottom-left) of the centre of a named UI object.
  engine::Vec2 centreOf(const std::string& name) {
    auto* rt = get<engine::RectTransform>(name);
    auto c = rt->worldCorners();
    engine::Vec2 mid = (c[0] + c[2]) * 0.5f;
    return rt->canvas()->canvasToScreen(mid);
  }
  void press(engine::Vec2 p) { eng->input().injectPress(p); frames(1); }
  void moveTo(engine::Vec2 p) { eng->input().injectMove(p); frames(1); }
  void release() { eng->input().injectRelease(); frames(1); }
  void tap(engine::Vec2 p) { press(p); release(); }
  engine::UiSystem& ui() { return eng->ui(); }

  std::string lastError;
};

}  // namespace ui_test
