// The island-building panel of the play scene: coins buy plots in order, each plot plays its
// construction and then offers a choice of looks (some unlocked with a rewarded video), and the
// fifth plot completes the island and opens the next one.
//
//   Pn_Building   the panel: coin counter, the islands, the look chooser, coin videos
//   Map_building  one island and its five plots
//   BuildingItem  one plot: price bar, construction, the built looks
//   Decor_Smoke   ends the construction when its smoke has cleared
//   Option        the chooser's preview pictures of one plot's looks
//
// Progress and looks live in GameManager's records (`data`, `data_island`); every change is
// written to the preferences store at once, so a crash never loses a purchase.
#pragma once
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/field_codec.h"
#include "engine/object/singleton.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

struct DataUnlockItemmap;
struct OPtion;

// The chooser's preview picture of each look of one plot, by look index.
struct Option {
  std::vector<std::shared_ptr<engine::Sprite>> option;
};

class BuildingItem : public engine::Component {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;
  // ======== given members ========
  int iditem = 0;  // plot index 0-4 (scene)
  int idmap = 0;   // island index, set when the island is laid out
  ObjRef img_buid, bar_coin, animbuilding, fx_smoke, fx_finsh;
  std::vector<ObjRef> Building_done;  // the built building in each look
  engine::Ref<engine::Image> img_barcoin;
  engine::Ref<engine::Text> txt_coinunlock;
  std::shared_ptr<engine::Sprite> sp_barlock, sp_barunlock;

  void GetcoinUnlock(int value);
  void CheckCoin();
  void BtnBuilding();
  void Setactive();
  void BuldingComPlete();
  void Tap_Building();
  void Load_Building();

  // ======== the project's own helpers ========
  int price() const { return coinunlock; }

 private:
  int coinunlock = 0;
};

class Map_building : public engine::Component {
 public:
  // ======== given members ========
  int id_map = 0;
  std::vector<engine::Ref<BuildingItem>> buildingItem;  // its five plots, by plot index

  void LoadMap();
  void NextMap(int idmap);
  void LoadButonBar();
  void onEnable() override { LoadButonBar(); }

  // ======== the project's own helpers ========
  engine::Ref<engine::GameObject> lockCover;      // shown while the island is closed (optional)
  engine::Ref<engine::GameObject> completeBadge;  // shown once all five plots stand (optional)
};

class Decor_Smoke : public engine::Component {
 public:
  engine::Ref<BuildingItem> item;
  void onEnable() override;
};

class Pn_Building : public engine::Singleton<Pn_Building> {
 public:
  using ObjRef = engine::Ref<engine::GameObject>;
  // ======== given members ========
  engine::Ref<engine::Text> txt_coin;
  std::vector<engine::Ref<Map_building>> mapBuilding;  // entry k has id_map k
  ObjRef obj_ads, objads1;                             // video badges on chooser slots 1 and 2
  engine::Ref<engine::Animator> Barchosse;             // "bar_chooseRun" in, "bar_chooseRunIdle" out
  std::vector<Option> Island1, Island2, Island3, Island4;
  std::vector<engine::Ref<engine::Image>> img_choose;  // chooser slot previews, one per look
  std::vector<engine::Ref<engine::Image>> obj;         // chooser slot frames
  std::vector<std::shared_ptr<engine::Sprite>> sp_chose;  // 0 selected frame, 1 other frames
  int id_mapshow = 0, id_itemshow = 0, id_sellect_old = 0;
  ObjRef popupCoin;

  void onEnable() override;
  void update() override;

  void Loadtext();
  void Back();
  void Load_Choose(int map, int itembuiling);
  void Load_iconads();
  void Tap_Option(int id);
  void Complete(int id);
  void Sellect_Option();
  void BackOption();
  void Watch_coinpopup();
  void Watch_coinBuilding();
  void Complete_coin(int id);
  void LOad_coinBtn();

  // ======== the project's own helpers ========
  // ---- browsing the islands (one in view at a time) ----
  ObjRef islandStrip;          // parent of the islands, slid sideways to show one
  float islandSpacing = 1080;  // canvas units between neighbouring islands
  ObjRef btnPrevIsland, btnNextIsland;
  engine::Ref<engine::Text> txtIsland;  // "ISLAND 2/3"
  ObjRef coinTarget;                    // where the coin stars of a video land

  // Opens the panel: it appears, the first-time building tip goes away and the building music plays.
  void Open();
  void ClosePopupCoin();
  void NextIsland();
  void PrevIsland();
  void ShowIsland(int index, bool animate = true);
  int shownIsland() const { return islandShown_; }
  bool mapsLoaded() const { return loadmap; }

  Map_building* map(int index) const;

 private:
  BuildingItem* shownPlot() const;  // the plot the look chooser is open for, or null
  void refreshAfterChooser();
  const std::vector<Option>* previews(int map) const;
  bool loadmap = false;
  int islandShown_ = 0;
  int savedCoin_ = 0;
  engine::TweenHandle slide_;
};

// The records behind the panel, checked: a short or missing entry is logged and yields nullptr.
DataUnlockItemmap* islandProgress(int island);
OPtion* plotLooks(int island, int plot);
int plotPrice(int island, int plot);


}  // namespace game

namespace engine {
template <> struct FieldCodec<game::Option> {
  static bool read(const nlohmann::json& j, game::Option& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.fail("expected {\"option\": [sprites]}");
    auto it = j.find("option");
    if (it == j.end()) { out.option.clear(); return true; }
    return FieldCodec<std::vector<std::shared_ptr<Sprite>>>::read(*it, out.option, ctx);
  }
};
}  // namespace engine
