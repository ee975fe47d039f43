/*
 * Runs the island panel, where coins buy an island's plots one after another and each finished
 * plot gets a look from a chooser. BtnBuilding pays, updates the records and starts the smoke;
 * when that stops, Decor_Smoke calls BuldingComPlete, which shows the building and opens the
 * chooser. Closing the chooser moves the coin bar on and, after the plot with index 4, slides to
 * the newly opened island. GameManager's data is the shared state, and id_mapshow and id_itemshow
 * name the plot the chooser acts on.
 */
#include "game/meta/island_building.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/object/world.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/island_records.h"
#include "game/core/show.h"
#include "game/effects/diamond_effect.h"
#include "game/gameplay/game_play_manager.h"
#include "game/meta/ui_particles.h"
#include "game/services/ads_manager.h"
#include <algorithm>
#include <string>

namespace game {

namespace {

GameManager* gm() { return GameManager::Instance(); }

int balance() { return gm()->data.coin; }

// The panel this plot or island belongs to (the one in the scene, even while it opens).
// The video service, when it is ready to show a video now (the panel asks first and stays quiet
// otherwise).
AdsManager* readyAds() {
  AdsManager* ads = AdsManager::instance.get();
  // Null covers both a missing service and one with no video ready, so callers need a single test.
  return ads && ads->IsReadyReward() ? ads : nullptr;
}

Pn_Building* panelOf(const engine::Component& c) {
  // A panel among the parents wins over the shared instance. The result can still be null, so
  // callers test it.
  if (auto* p = c.gameObject()->getComponentInParent<Pn_Building>()) return p;
  return Pn_Building::m_Instance.get();
}

void saveNow() { gm()->SaveData(); }

}  // namespace

// ---- the records, checked ----

DataUnlockItemmap* islandProgress(int island) {
  // The returned pointer leads into the stored list itself: a write through it changes the record,
  // but reaches storage only with SaveData.
  auto& list = gm()->data.Dataunlockitem;
  if (island < 0 || island >= static_cast<int>(list.size())) {
    engine::log::warn("island {} has no progress entry ({} stored)", island, list.size());
    return nullptr;
  }
  auto& e = list[island];
  // Flags 0 to 4 exist after this, which LoadMap and NextMap rely on when they index without a
  // size check.
  if (e.unlockitem.size() < 5) e.unlockitem.resize(5, false);  // a short stored list: the rest are unbuilt
  return &e;
}

// Null means there is no record; callers then fall back to look 0 or do nothing.
OPtion* plotLooks(int island, int plot) {
  auto& islands = gm()->data_island.list_ISland;
  if (island < 0 || island >= static_cast<int>(islands.size())) {
    engine::log::warn("island {} has no look entry ({} stored)", island, islands.size());
    return nullptr;
  }
  auto& plots = islands[island].list_building;
  if (plot < 0 || plot >= static_cast<int>(plots.size())) {
    engine::log::warn("plot {} of island {} has no look entry", plot, island);
    return nullptr;
  }
  OPtion& o = plots[plot];
  if (o.item.size() < 3) o.item.resize(3, false);  // the chooser reads looks 0-2 at least
  return &o;
}

int plotPrice(int island, int plot) {
  const auto& prices = gm()->priceBuiling;
  if (island < 0 || island >= static_cast<int>(prices.size()) || plot < 0 ||
      plot >= static_cast<int>(prices[island].price.size())) {
    engine::log::error("no price for plot {} of island {}; it cannot be bought", plot, island);
    // A negative price marks the plot as not for sale, and BtnBuilding refuses it; 0 would be a
    // free plot.
    return -1;
  }
  return prices[island].price[plot];
}

// ---- BuildingItem ----

void BuildingItem::GetcoinUnlock(int value) {
  if (txt_coinunlock) txt_coinunlock->setText(std::to_string(value));
  // Stored before CheckCoin runs, because that compares the balance with this field.
  coinunlock = value;
  CheckCoin();
}

void BuildingItem::CheckCoin() {
  if (!img_barcoin) return;
  // This sets only the bar's picture; BtnBuilding makes its own test. A balance equal to the price
  // is enough.
  img_barcoin->setSprite(balance() < coinunlock ? sp_barlock : sp_barunlock);
}

void BuildingItem::BtnBuilding() {
  GameManager* g = gm();
  g->PLaySoundButton();
  DataUnlockItemmap* island = islandProgress(idmap);
  if (!island || coinunlock < 0) return;
  // Only the plot on offer can be bought; a stray second tap on a bar that is on its way out
  // must not pay twice or skip a plot.
  if (island->item_cur != iditem || island->unlockitem[iditem]) return;
  Pn_Building* panel = panelOf(*this);
  // Short of coins, the popup opens and the records stay as they are: 90 - 100 = -10 stops here,
  // while 100 - 100 = 0 goes on.
  if (balance() - coinunlock < 0) {
    if (panel) show(panel->popupCoin, true);
    return;
  }
  // The payment, the built flag and item_cur change before any effect starts, so a tap during the
  // smoke already fails the guard above.
  GamePlayManager::Instance()->setCoin(balance() - coinunlock);
  island->unlockitem[iditem] = true;
  island->item_cur += 1;
  show(animbuilding, true);
  show(fx_smoke, true);
  show(bar_coin, false);
  // Setactive is called by name, so the string must change along with the method. The unbuilt
  // picture stays for the first half second of the effects.
  invoke("Setactive", 0.5f);
  if (panel) panel->Loadtext();
  g->PlaySoundBuilt();
  g->LogEventFirebase("Building" + std::to_string(idmap) + "item" + std::to_string(iditem));
  if (iditem == 4) {
    // Raised before NextMap runs, because NextMap returns early for an island above level_map.
    // After the last island the value equals the number of islands, and the size test skips the
    // call.
    g->data.level_map += 1;
    if (panel && g->data.level_map < static_cast<int>(panel->mapBuilding.size())) {
      if (Map_building* next = panel->map(g->data.level_map)) next->NextMap(g->data.level_map);
    }
  }
  // Saved last, so the payment, the plot and a raised level_map are stored together.
  saveNow();
}

void BuildingItem::Setactive() { show(img_buid, false); }

void BuildingItem::BuldingComPlete() {
  Pn_Building* panel = panelOf(*this);
  // BackOption restores this number, so backing out of the first choice after construction gives
  // look 0.
  if (panel) panel->id_sellect_old = 0;
  gm()->PlaySoundBuildingFInish();
  // Covers smoke that stops before the delayed Setactive call has hidden the picture.
  show(img_buid, false);
  show(animbuilding, false);
  Load_Building();
  show(fx_finsh, true);
  show(fx_smoke, false);
  if (!panel) return;
  if (panel->Barchosse) panel->Barchosse->play("bar_chooseRun");
  panel->Load_Choose(idmap, iditem);
}

void BuildingItem::Tap_Building() {
  Pn_Building* panel = panelOf(*this);
  OPtion* looks = plotLooks(idmap, iditem);
  if (!panel || !looks) return;
  gm()->PLaySoundButton();
  // Remembers the look in use before the chooser opens, so that BackOption can return to it.
  panel->id_sellect_old = looks->item_sellect;
  if (panel->Barchosse) panel->Barchosse->play("bar_chooseRun");
  panel->Load_Choose(idmap, iditem);
}

void BuildingItem::Load_Building() {
  OPtion* looks = plotLooks(idmap, iditem);
  int s = looks ? looks->item_sellect : 0;
  if (s < 0 || s >= static_cast<int>(Building_done.size())) {
    engine::log::warn("plot {} of island {} has no look {}; showing look 0", iditem, idmap, s);
    s = 0;
  }
  // One pass shows look s and hides the others, whichever was visible before; an empty list shows
  // nothing.
  for (int k = 0; k < static_cast<int>(Building_done.size()); ++k) show(Building_done[k], k == s);
}

// ---- Map_building ----

void Map_building::LoadMap() {
  GameManager* g = gm();
  DataUnlockItemmap* island = islandProgress(id_map);
  // Islands up to and including level_map are open: with level_map 1, islands 0 and 1 are open and
  // 2 is covered. A missing record also closes the island, so the pointer is not null wherever
  // open is true.
  bool open = id_map <= g->data.level_map && island;
  show(lockCover, !open);
  for (int i = 0; i < static_cast<int>(buildingItem.size()); ++i) {
    BuildingItem* b = buildingItem[i].get();
    if (!b) continue;
    if (open) {
      b->idmap = id_map;
      if (island->unlockitem[std::min(i, 4)]) {
        show(b->img_buid, false);
        show(b->bar_coin, false);
        show(b->animbuilding, false);
        show(b->fx_smoke, false);
        b->Load_Building();
      } else {
        // The coin bar is left alone here, since LoadButonBar picks the one plot that shows it.
        show(b->img_buid, true);
        show(b->animbuilding, false);
        show(b->fx_smoke, false);
        for (auto& d : b->Building_done) show(d, false);
      }
      b->GetcoinUnlock(plotPrice(id_map, i));
    } else {
      show(b->img_buid, true);
      if (!b->Building_done.empty()) show(b->Building_done[0], false);
      show(b->bar_coin, false);
      show(b->animbuilding, false);
      show(b->fx_smoke, false);
    }
  }
  // Must follow the loop: it calls CheckCoin, which needs the prices set there.
  if (open) LoadButonBar();
}

void Map_building::NextMap(int) {
  DataUnlockItemmap* island = islandProgress(id_map);
  // The island comes from id_map, not from the argument. Coin bars of unbuilt plots are not shown
  // here; that waits for LoadButonBar, which refreshAfterChooser calls when the chooser closes.
  if (id_map > gm()->data.level_map || !island) return;
  show(lockCover, false);
  for (int i = 0; i < static_cast<int>(buildingItem.size()); ++i) {
    BuildingItem* b = buildingItem[i].get();
    if (!b) continue;
    bool built = island->unlockitem[std::min(i, 4)];
    show(b->img_buid, !built);
    if (!b->Building_done.empty()) show(b->Building_done[0], built);
    if (built) show(b->bar_coin, false);
    show(b->animbuilding, false);
    show(b->fx_smoke, false);
    b->GetcoinUnlock(plotPrice(id_map, i));
    b->idmap = id_map;
  }
}

void Map_building::LoadButonBar() {
  if (id_map > gm()->data.level_map) return;
  DataUnlockItemmap* island = islandProgress(id_map);
  if (!island) return;
  // item_cur is the index of the next plot to buy, and so also the number bought in order. With
  // five plots, 5 shows the badge, and no index in the loop matches it, so each bar is hidden.
  show(completeBadge, island->item_cur >= static_cast<int>(buildingItem.size()));
  for (int i = 0; i < static_cast<int>(buildingItem.size()); ++i) {
    BuildingItem* b = buildingItem[i].get();
    if (!b) continue;
    if (i == island->item_cur) {
      show(b->bar_coin, true);
      b->CheckCoin();
    } else {
      show(b->bar_coin, false);
    }
  }
}

// ---- Decor_Smoke ----

void Decor_Smoke::onEnable() {
  // The construction ends when the smoke has cleared, whichever kind of smoke the plot has.
  engine::Ref<Decor_Smoke> self(this);
  // The reference is tested when the effect stops, because the smoke object may be gone by then.
  auto done = [self] {
    if (self && self->item) self->item->BuldingComPlete();
  };
  // Assigned on each enable, so showing the smoke again replaces the callback instead of adding a
  // second one.
  if (auto* ui = gameObject()->getComponent<UiParticles>()) ui->onStopped = done;
  else if (auto* ps = gameObject()->getComponent<engine::ParticleSystem>()) ps->onStopped = done;
  else engine::log::warn("smoke '{}' has no particle effect; its construction never ends", gameObject()->name());
}

// ---- Pn_Building ----

void Pn_Building::onEnable() {
  Loadtext();
  // The islands are set up on the first opening only; later openings keep their state and the
  // island in view.
  if (!loadmap) {
    for (auto& m : mapBuilding) if (m) m->LoadMap();
    loadmap = true;
    // level_map can be one past the last island: 4 with four islands is clamped to 3. The inner
    // max keeps the upper bound at 0 when there are no islands, as clamp needs a bound not below
    // the lower one.
    ShowIsland(std::clamp(gm()->data.level_map, 0, std::max(0, static_cast<int>(mapBuilding.size()) - 1)), false);
  }
  // The balance at opening is the baseline, so update saves only after a later change.
  savedCoin_ = balance();
  // The coin stars of a video fly to this panel's counter.
  if (DiamondEffect* de = DiamondEffect::m_Instance ? DiamondEffect::m_Instance.get()
                                                    : world().findObjectOfType<DiamondEffect>()) {
    // The stars' target is coinTarget if set, else the counter's own object, else none.
    de->endBuilding = coinTarget ? coinTarget : (txt_coin ? engine::Ref<engine::GameObject>(txt_coin->gameObject()) : ObjRef());
    de->txtCoinBuilding = txt_coin;
  }
}

void Pn_Building::update() {
  // The balance may change outside the panel's own calls (a video's coins, paid as their stars
  // start): keep it stored and the colour of the bars on offer in step.
  if (balance() != savedCoin_) {
    // Updated first, so one change of balance causes one save and not a save in each following
    // frame.
    savedCoin_ = balance();
    saveNow();
    for (auto& m : mapBuilding) {
      if (!m) continue;
      for (auto& b : m->buildingItem)
        if (b && b->bar_coin && b->bar_coin->activeSelf()) b->CheckCoin();
    }
  }
}

void Pn_Building::Open() {
  // A second call while the panel is open must not replay the sound or pause the music again.
  if (gameObject()->activeSelf()) return;
  GameManager* g = gm();
  g->PLaySoundButton();
  if (GamePlayManager* gp = GamePlayManager::m_Instance.get()) show(gp->tutbuilding, false);
  gameObject()->setActive(true);
  g->PauseAudioBG(true);
}

void Pn_Building::Loadtext() {
  // Coins of a video are paid before their stars land: the counter waits for the stars.
  const int shown = balance() - DiamondEffect::coinsInFlightNow(DiamondEffect::Flight::Building);
  // With 50 coins of which 10 are still flying it reads 40. Coins spent during the flight could
  // push the difference below zero: 5 with 10 in flight shows 0.
  if (txt_coin) txt_coin->setText(std::to_string(std::max(0, shown)));
}

void Pn_Building::Back() {
  GameManager* g = gm();
  g->PLaySoundButton();
  g->PauseAudioBG(false);
  saveNow();
  // The play scene's counter did not follow the coins spent and won here.
  if (GamePlayManager* gp = GamePlayManager::m_Instance.get()) gp->setCoin(gp->Coin());
  gameObject()->setActive(false);
}

Map_building* Pn_Building::map(int index) const {
  if (index < 0 || index >= static_cast<int>(mapBuilding.size())) return nullptr;
  return mapBuilding[index].get();
}

const std::vector<Option>* Pn_Building::previews(int m) const {
  // Only indexes 0 to 3 have preview lists; for another one Load_Choose leaves the option pictures
  // as they were.
  switch (m) {
    case 0: return &Island1;
    case 1: return &Island2;
    case 2: return &Island3;
    case 3: return &Island4;
    default: return nullptr;
  }
}

void Pn_Building::Load_Choose(int m, int itembuiling) {
  // Set before the rest, because Load_iconads below and the chooser's buttons later find the plot
  // through these two fields.
  id_mapshow = m;
  id_itemshow = itembuiling;
  OPtion* looks = plotLooks(m, itembuiling);
  int s = looks ? looks->item_sellect : 0;
  const std::vector<Option>* pics = previews(m);
  for (int k = 0; k < static_cast<int>(img_choose.size()); ++k) {
    if (pics && itembuiling >= 0 && itembuiling < static_cast<int>(pics->size()) && img_choose[k]) {
      const auto& opts = (*pics)[itembuiling].option;
      if (k < static_cast<int>(opts.size())) img_choose[k]->setSprite(opts[k]);
    }
    // Sprite 0 frames the selected look and sprite 1 the others: with s = 1 the first three frames
    // get 1, 0, 1.
    if (k < static_cast<int>(obj.size()) && obj[k] && sp_chose.size() >= 2) obj[k]->setSprite(sp_chose[k == s ? 0 : 1]);
  }
  Load_iconads();
}

void Pn_Building::Load_iconads() {
  OPtion* looks = plotLooks(id_mapshow, id_itemshow);
  if (!looks) return;
  // Looks 1 and 2 carry a video mark until they are unlocked; look 0 has none. plotLooks has
  // padded the list to three entries, so both indexes exist.
  show(obj_ads, !looks->item[1]);
  show(objads1, !looks->item[2]);
}

void Pn_Building::Tap_Option(int id) {
  gm()->PLaySoundButton();
  OPtion* looks = plotLooks(id_mapshow, id_itemshow);
  BuildingItem* plot = shownPlot();
  if (!looks || id < 0 || id >= static_cast<int>(looks->item.size())) return;
  if (looks->item[id]) {
    // An owned look is applied and saved at once. The remembered look is the one just replaced:
    // after tapping 1 and then 2, BackOption returns to 1.
    id_sellect_old = looks->item_sellect;
    looks->item_sellect = id;
    if (plot) plot->Load_Building();
    saveNow();
  } else if (AdsManager* ads = readyAds()) {
    // The panel may be gone when the video ends, so the callback tests this reference before using
    // it.
    engine::Ref<Pn_Building> self(this);
    ads->ShowRewardVideo([self, id] { if (self) self->Complete(id); },
                         "OptionUnlock_" + std::to_string(id_mapshow) + "_" + std::to_string(id_itemshow));
  }
  if (looks->item[id]) {
    for (int k = 0; k < static_cast<int>(obj.size()); ++k)
      if (obj[k] && sp_chose.size() >= 2) obj[k]->setSprite(sp_chose[k == id ? 0 : 1]);
  }
}

void Pn_Building::Complete(int id) {
  OPtion* looks = plotLooks(id_mapshow, id_itemshow);
  if (!looks || id < 0 || id >= static_cast<int>(looks->item.size())) return;
  looks->item[id] = true;
  id_sellect_old = looks->item_sellect;
  looks->item_sellect = id;
  if (BuildingItem* plot = shownPlot()) plot->Load_Building();
  Load_iconads();
  // Saved after both the unlock and the selection, so the two are stored together.
  saveNow();
}

BuildingItem* Pn_Building::shownPlot() const {
  Map_building* m = map(id_mapshow);
  if (!m || id_itemshow < 0 || id_itemshow >= static_cast<int>(m->buildingItem.size())) return nullptr;
  return m->buildingItem[id_itemshow].get();
}

void Pn_Building::refreshAfterChooser() {
  // BtnBuilding hid the bought plot's bar and moved item_cur on, so this puts the bar on the next
  // plot.
  if (Map_building* m = map(id_mapshow)) m->LoadButonBar();
  int next = gm()->data.level_map;
  // After plot 4 of island 0, level_map is 1, so island 1 gets its coin bar and slides in. Past
  // the last island map returns null and the view stays.
  if (id_itemshow == 4 && next != id_mapshow) {
    if (Map_building* m = map(next)) {
      m->LoadButonBar();
      ShowIsland(next);  // the island just opened slides in
    }
  }
}

// The look was already applied when it was tapped, so confirming only closes the chooser,
// refreshes the bars and saves.
void Pn_Building::Sellect_Option() {
  gm()->PLaySoundButton();
  if (Barchosse) Barchosse->play("bar_chooseRunIdle");
  refreshAfterChooser();
  saveNow();
}

void Pn_Building::BackOption() {
  gm()->PLaySoundButton();
  if (Barchosse) Barchosse->play("bar_chooseRunIdle");
  if (OPtion* looks = plotLooks(id_mapshow, id_itemshow)) {
    // The record is put back first, because Load_Building draws from it. A look unlocked meanwhile
    // stays unlocked.
    looks->item_sellect = id_sellect_old;
    if (BuildingItem* plot = shownPlot()) plot->Load_Building();
  }
  refreshAfterChooser();
  saveNow();
}

void Pn_Building::Watch_coinpopup() {
  gm()->PLaySoundButton();
  AdsManager* ads = readyAds();
  if (!ads) return;
  engine::Ref<Pn_Building> self(this);
  ads->ShowRewardVideo([self] { if (self) self->Complete_coin(1); }, "Coin_BuildingPopup");
}

void Pn_Building::Watch_coinBuilding() {
  gm()->PLaySoundButton();
  AdsManager* ads = readyAds();
  if (!ads) return;
  engine::Ref<Pn_Building> self(this);
  ads->ShowRewardVideo([self] { if (self) self->Complete_coin(2); }, "Coin_Building");
}

void Pn_Building::Complete_coin(int id) {
  // Only the popup's own video passes 1 and closes the popup; the panel's button passes 2.
  if (id == 1) show(popupCoin, false);
  DiamondEffect::Instance()->StartFlyDiamond1(2);
  // The coins are paid as the stars start, so the bars are refreshed and the balance saved a
  // little later.
  invoke("LOad_coinBtn", 1.1f);
}

void Pn_Building::LOad_coinBtn() {
  if (Map_building* m = map(id_mapshow)) m->LoadButonBar();
  saveNow();
}

void Pn_Building::ClosePopupCoin() {
  gm()->PLaySoundButton();
  show(popupCoin, false);
}

void Pn_Building::ShowIsland(int index, bool animate) {
  int n = static_cast<int>(mapBuilding.size());
  if (n == 0) return;
  // NextIsland and PrevIsland rely on this clamp: -1 or one past the end lands on the edge island.
  index = std::clamp(index, 0, n - 1);
  islandShown_ = index;
  show(btnPrevIsland, index > 0);
  show(btnNextIsland, index < n - 1);
  if (txtIsland) txtIsland->setText("ISLAND " + std::to_string(index + 1) + "/" + std::to_string(n));
  if (!islandStrip) return;
  // A slide still running would go on writing the position and fight the new move.
  slide_.kill();
  // The strip moves left by one spacing per island: index 2 at a spacing of 1000 gives x = -2000.
  float x = -islandSpacing * static_cast<float>(index);
  auto* rt = islandStrip->getComponent<engine::RectTransform>();
  if (!animate && rt) {
    rt->setAnchoredPosition({x, rt->anchoredPosition().y});
    return;
  }
  engine::Vec3 to = islandStrip->transform().localPosition();
  to.x = x;
  if (animate) slide_ = engine::tween::localMove(islandStrip.get(), to, 0.35f).ease(engine::Ease::OutCubic);
  else islandStrip->transform().setLocalPosition(to);
}

void Pn_Building::NextIsland() {
  gm()->PLaySoundButton();
  ShowIsland(islandShown_ + 1);
}

void Pn_Building::PrevIsland() {
  gm()->PLaySoundButton();
  ShowIsland(islandShown_ - 1);
}

}  // namespace game
