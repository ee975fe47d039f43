// The Draw mode's line drawer: samples the finger into a polyline, shows it, gives it a growing
// edge collider that checkpoints and walls detect, and shows a pen at the tip.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/singleton.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"

namespace game {

// True when `other` is the drawn line (its object carries the tag "line"): what checkpoints and
// walls react to.
bool isDrawnLine(engine::Collider2D* other);

class DrawLine : public engine::Singleton<DrawLine> {
 public:
  // ======== given members ========
  engine::Ref<engine::Camera> camMain;
  engine::Vec2 offset;        // added to the tip to place the pen
  float smoothMouse = 0.5f;   // share of the way to the finger the tip covers each frame
  engine::Vec2 cachePos;
  engine::Vec2 mouse;
  engine::Vec2 vector;
  std::string linePrefab = "prefabs/Line";  // template of the line object (tag "line")
  engine::Ref<engine::GameObject> currentLine;
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<engine::Vec2> fingerPositions;
  engine::Ref<engine::EdgeCollider2D> edgeCollider;
  engine::Ref<engine::GameObject> Pen;

  void start() override;
  void onEnable() override;
  void onDestroy() override;
  void update() override;

  void ResetLine();
  void CreateLine();
  void UpdateLine(engine::Vec2 newFingerPos);

  // ======== the project's own helpers ========
  engine::Ref<engine::AudioSource> drawSound;  // a soft tick when a stroke begins (optional)
  // The stroke that ends in this frame (the judge asks at the release, before or after our own
  // step), or nullptr when no drawn stroke ends now.
  const std::vector<engine::Vec2>* strokeEndingNow() const;

 private:
  bool drawing_ = false;                    // a stroke started by a press is being drawn
  std::vector<engine::Vec2> endedStroke_;   // the last stroke, kept at its release
  std::int64_t endedFrame_ = -1;            // the frame of that release

  engine::Vec2 pointerWorld() const;
};

// Reveals a sprite by painting its brushes into an alpha mask that only grows.
class PaintObject : public engine::Component {
 public:
  float radius = 0.1f;  // half the side of the painted square, in the target's local units
};

class PlayController : public engine::Component {
 public:
  std::vector<engine::Ref<PaintObject>> paintObjects;
  engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;
  int alphaTextureSize = 1024;
  std::shared_ptr<engine::Texture2D> alphaTexture;

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void Clear();
};


}  // namespace game
