// A level's definition object, on the root of every level template: its mode, quest, emoji and
// the roles of its objects. It prepares its objects when the level starts, judges success, shows
// the success picture and hands over to win handling. It also runs the hint displays of the
// Draw, Search and Xray modes.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/singleton.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/types.h"

namespace game {

class LevelManager : public engine::Singleton<LevelManager> {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;

  // ======== given members: bound by name in the level templates (levels_components.cpp) ========
  GameMode mode = GameMode::Draw;
  TypeEmoji typeEmoji = TypeEmoji::Haha;
  ObjRef iconSuccess;  // where the success tick goes
  ObjRef posEmoji;     // optional anchor of the emoji
  engine::Ref<engine::Animator> anim;  // optional animated picture ("Win", "WinAnimation")
  std::string textQuest;
  ObjRef first;    // the picture while unsolved
  ObjRef success;  // the picture once solved
  // ---- Draw ----
  ObjRef hint;        // its children mark the checkpoints, in order
  ObjRef hintInstan;  // the markers are made under it
  std::vector<ObjRef> listHint;
  std::vector<ObjRef> listWall;  // left, right, bottom, top
  int totalpoint = 0;
  int presentcount = 0;
  bool collisionWall = false;
  bool isWin = false;
  float distance = 3.5f;  // margin between the outermost checkpoints and the walls
  float posX_left = 0, posX_right = 0, posY_bottom = 0, posY_top = 0;
  // ---- Search ----
  std::vector<ObjRef> listObjectItem;
  std::vector<ObjRef> listObjectRemove;
  ObjRef Destination;
  std::vector<ObjRef> listDestination;
  int totalItem = 0;
  int countItem = 0;
  // ---- Xray ----
  ObjRef itemXray;
  std::vector<ObjRef> listObjectRemove_Xray;
  ObjRef posSuccessXray;
  // ---- Drag ----
  ObjRef posSuccessDrag;
  ObjRef itemDrag;
  bool hideItem = true;
  bool moveOut = false;

  // ======== the project's own helpers: level template fields ========
  // Where the drag hint's hand sits from the item (and from the target at the end of its move), in
  // world units: a level whose item the hand would cover moves it further off.
  engine::Vec2 dragHintOffset{0.55f, -0.45f};

  void start() override;
  void update() override;

  void ShowSuccess();
  void SuccessPoint() { ++presentcount; }
  void CollisionWall() { collisionWall = true; }
  void SuccessItem(engine::GameObject* item);
  void ShowHintDraw();
  void ShowHintSearch();
  void ShowHintXray();

 private:
  engine::Routine Win(float time);
  engine::Routine SuccessModeXray();
  engine::Routine ShowItemSearch(engine::Ref<engine::SpriteRenderer> sprite);
  engine::Routine ShowItemXray(engine::Ref<engine::SpriteRenderer> sprite);
  void RemoveObject_XraySearch(engine::GameObject* obj);

  // ======== the project's own helpers ========
  void setUpDraw();
  void setUpSearch();
  // The hint blink both Search and Xray run: `step` every 0.5 s while the hint shows, then `finish`.
  engine::Routine blinkWhileHinting(engine::Ref<engine::SpriteRenderer> sprite, void (*step)(engine::SpriteRenderer&),
                                    void (*finish)(engine::SpriteRenderer&));
  void playAnim(const char* state);
};


}  // namespace game
