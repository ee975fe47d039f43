"""Writes content/prefabs/IslandPanel.json, the island-building panel the play scene opens."""
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

PN = "pn"
ISLANDS = 3
# Canvas units between neighbouring islands on the strip: the panel shows one island at a time,
# so the next one must start beyond the right edge of the widest canvas (a square screen is 1920
# units wide at the reference height, half of it plus half an island is 1490).
SPACING = 1500
PLOTS = [(-250, 120), (230, 150), (-10, -90), (-265, -300), (235, -285)]  # plot ground points on the island
LOOKS = 3
ART = "art/island/"
STRIP_Y = 60     # the island strip's centre in the safe area
ARROW_Y = -440   # the arrows' centre: beside the island's name, below the widest part of its shore

def call(target, comp, method, arg=None):
    c = {"target": {"ref": target}, "component": comp, "method": method}
    if arg is not None: c["arg"] = arg
    return c

def btn(*calls):
    return {"type": "Button", "onClick": list(calls)}

def plot(k, i):
    pid = "plot%d_%d" % (k, i)
    x, y = PLOTS[i]
    looks = [ui("Building%d_%d_%d" % (k, i, j), [at([0.5, 0], [288, 360], [0, -10], [0.5, 0]),
                 image(ART + "b%d_%d_%d.svg" % (k, i, j)), btn(call(pid, "BuildingItem", "Tap_Building"))],
                id="look%d_%d_%d" % (k, i, j), active=False) for j in range(LOOKS)]
    kids = [
        ui("Empty%d_%d" % (k, i), [at([0.5, 0], [200, 120], [0, -34], [0.5, 0]), image(ART + "plot.svg", raycastTarget=False)], id="empty%d_%d" % (k, i)),
        ui("Construction%d_%d" % (k, i), [at([0.5, 0], [288, 360], [0, -10], [0.5, 0]), image(ART + "scaffold.svg", raycastTarget=False),
            {"type": "Animator", "controller": "anim/construction.json"}], [
            ui("Hammer", [at([0.5, 0], [90, 90], [70, 150], [0.5, 0.2]), image(ART + "hammer.svg", raycastTarget=False)])],
           id="anim%d_%d" % (k, i), active=False),
    ] + looks + [
        ui("Smoke%d_%d" % (k, i), [at([0.5, 0], [10, 10], [0, 90]),
            {"type": "UiParticles", "duration": 1.8, "burstCount": 8, "rate": 9, "lifetime": [0.9, 1.4], "speed": [30, 90],
             "startSize": [70, 110], "endSizeFactor": 2.0, "startColor": "#FFFFFFE6", "endColor": "#FFF4E000", "gravity": -40,
             "spreadAngle": 140, "shapeRadius": 90, "sprite": ART + "puff.svg"},
            {"type": "Decor_Smoke", "item": {"ref": pid}}], id="smoke%d_%d" % (k, i), active=False),
        ui("Finish%d_%d" % (k, i), [at([0.5, 0], [10, 10], [0, 150]),
            {"type": "UiParticles", "duration": 0.2, "burstCount": 22, "rate": 0, "lifetime": [0.5, 0.9], "speed": [220, 420],
             "startSize": [34, 60], "endSizeFactor": 0.4, "startColor": "#FFFFFFFF", "endColor": "#FFC83D00", "gravity": 500,
             "spreadAngle": 360, "shapeRadius": 20, "sprite": ART + "spark.svg", "deactivateWhenDone": True}],
           id="finish%d_%d" % (k, i), active=False),
        ui("BtnBuy%d_%d" % (k, i), [at([0.5, 0], [230, 92], [0, -70], [0.5, 0.5]), image(ART + "bar_unlock.svg"),
            btn(call(pid, "BuildingItem", "BtnBuilding"))], [
            ui("Coin", [at([0, 0.5], [76, 76], [10, 3], [0, 0.5]), image("art/ui/coin.svg", raycastTarget=False)]),
            ui("Price", [rt([0, 0], [1, 1], [0.5, 0.5], [-96, 0], [40, 4]), outlined("0", 46)], id="price%d_%d" % (k, i))],
           id="bar%d_%d" % (k, i), active=False),
    ]
    comp = {"type": "BuildingItem", "iditem": i, "idmap": k,
            "img_buid": {"ref": "empty%d_%d" % (k, i)}, "bar_coin": {"ref": "bar%d_%d" % (k, i)},
            "animbuilding": {"ref": "anim%d_%d" % (k, i)}, "fx_smoke": {"ref": "smoke%d_%d" % (k, i)},
            "fx_finsh": {"ref": "finish%d_%d" % (k, i)},
            "Building_done": [{"ref": "look%d_%d_%d" % (k, i, j)} for j in range(LOOKS)],
            "img_barcoin": {"ref": "bar%d_%d" % (k, i)}, "txt_coinunlock": {"ref": "price%d_%d" % (k, i)},
            "sp_barlock": ART + "bar_lock.svg", "sp_barunlock": ART + "bar_unlock.svg"}
    return ui("Plot%d_%d" % (k, i), [at([0.5, 0.5], [240, 300], [x, y], [0.5, 0]), comp], kids, id=pid)

def island(k):
    names = ["MEADOW", "SANDY BAY", "SNOW PEAK"]
    cover = ui("Closed%d" % k, [at([0.5, 0.5], [1000, 800], [0, 0]), image(ART + "clouds.svg")], [
        ui("Lock", [at([0.5, 0.5], [120, 140], [0, 60]), image("art/ui/lock.svg", raycastTarget=False)]),
        ui("Text", [at([0.5, 0.5], [700, 110], [0, -70]), text("Finish island %d to sail here" % k, 50, wrap=True)])],
        id="closed%d" % k, active=False)
    return ui("Island%d" % k, [at([0.5, 0.5], [1060, 1060], [k * SPACING, 0]), image(ART + "ground%d.svg" % k, raycastTarget=False),
        {"type": "Map_building", "id_map": k, "buildingItem": [{"ref": "plot%d_%d" % (k, i)} for i in range(5)],
         "lockCover": {"ref": "closed%d" % k}, "completeBadge": {"ref": "complete%d" % k}}],
        [ui("Name", [at([0.5, 0], [600, 90], [0, 40], [0.5, 0]), outlined(names[k], 60)]),
         ui("Complete%d" % k, [at([0.5, 0], [110, 110], [0, 140], [0.5, 0]), image("art/menu/badge_done.svg", raycastTarget=False)],
            id="complete%d" % k, active=False)] +
        [plot(k, i) for i in (0, 1, 2, 3, 4)] + [cover], id="island%d" % k)

top = [
    ui("PanelCoinBar", [at([0, 1], [300, 100], [30, -50], [0, 1]), image("art/ui/coin_bar.svg", 50, raycastTarget=False)], [
        ui("PanelCoin", [at([0, 0.5], [96, 96], [2, 0], [0, 0.5]), image("art/ui/coin.svg", raycastTarget=False)], id="panelCoin"),
        ui("PanelCoinText", [rt([0, 0], [1, 1], [0.5, 0.5], [-120, 0], [45, 2]), text("0", 56, alignment="MiddleLeft")], id="panelCoinText")]),
    ui("BtnCoinVideo", [at([0, 1], [300, 110], [30, -170], [0, 1]), image("art/ui/button_sun.svg", 40),
        btn(call(PN, "Pn_Building", "Watch_coinBuilding"))], [
        ui("Video", [at([0, 0.5], [84, 84], [12, 5], [0, 0.5]), image("art/ui/icon_video.svg", raycastTarget=False)]),
        ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [-100, 0], [46, 6]), outlined("+10", 52)])]),
    ui("IslandTitle", [at([0.5, 1], [420, 100], [60, -55], [0.5, 1]), outlined("ISLAND 1/3", 64)], id="txtIsland"),
    ui("BtnBack", [at([1, 1], [150, 150], [-30, -35], [1, 1]), image("art/ui/icon_close.svg"),
        btn(call(PN, "Pn_Building", "Back"))]),
    # Level with the island's name, where its shore has curved away: on a narrow screen the island
    # fills the width at mid-height, and arrows there would stand on its edge.
    ui("BtnPrevIsland", [at([0, 0.5], [120, 140], [20, ARROW_Y], [0, 0.5]), image(ART + "arrow_left.svg"),
        btn(call(PN, "Pn_Building", "PrevIsland"))], id="pnPrev"),
    ui("BtnNextIsland", [at([1, 0.5], [120, 140], [-20, ARROW_Y], [1, 0.5]), image(ART + "arrow_right.svg"),
        btn(call(PN, "Pn_Building", "NextIsland"))], id="pnNext"),
    ui("Tip", [at([0.5, 0], [900, 80], [0, 70], [0.5, 0]), outlined("Tap a price to build, a building to restyle it", 40, bestFit=True)]),
]

def slot(k):
    kids = [ui("Preview", [rt([0, 0], [1, 1], [0.5, 0.5], [-40, -40], [0, 0]), image(ART + "b0_0_%d.svg" % k, raycastTarget=False, preserveAspect=True)],
               id="preview%d" % k)]
    if k > 0:
        kids.append(ui("Ads%d" % k, [at([1, 1], [84, 84], [10, 10], [1, 1]), image("art/ui/icon_video.svg", raycastTarget=False)], id="ads%d" % k))
    return ui("Option%d" % k, [at([0.5, 0.5], [220, 220], [(k - 1) * 250, 20]), image(ART + "frame_off.svg"),
        btn(call(PN, "Pn_Building", "Tap_Option", k))], kids, id="slot%d" % k)

chooser = ui("Chooser", [at([0.5, 0], [1080, 10], [0, 0], [0.5, 0]), {"type": "Animator", "controller": "anim/bar_choose.json"}], [
    ui("Blocker", [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [4000, 6000], [0, 0]), image("art/ui/overlay.svg", color="#FFFFFF50")], active=False),
    ui("Bar", [at([0.5, 0.5], [1000, 470], [0, -700], [0.5, 0]), image("art/ui/panel.svg", 32)], [
        ui("Title", [at([0.5, 1], [800, 80], [0, -22], [0.5, 1]), text("Pick a look", 54)]),
        slot(0), slot(1), slot(2),
        ui("BtnBackOption", [at([0.5, 0], [300, 110], [-170, 28], [0.5, 0]), image("art/ui/button_coral.svg", 40),
            btn(call(PN, "Pn_Building", "BackOption"))], [ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 6]), outlined("BACK", 50)])]),
        ui("BtnSelectOption", [at([0.5, 0], [300, 110], [170, 28], [0.5, 0]), image("art/ui/button_leaf.svg", 40),
            btn(call(PN, "Pn_Building", "Sellect_Option"))], [ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 6]), outlined("OK", 50)])]),
    ])], id="chooser")

popup_coin = ui("PopupCoin", [fill()], [
    ui("Dim", [rt([0, 0], [1, 1], [0.5, 0.5], [4000, 4000], [0, 0]), image("art/ui/overlay.svg")]),
    ui("Content", [at([0.5, 0.5], [860, 700], [0, 60]), image("art/ui/panel.svg", 32)], [
        ui("Title", [at([0.5, 1], [760, 110], [0, -40], [0.5, 1]), text("Not enough coins", 66)]),
        ui("Coin", [at([0.5, 0.5], [170, 170], [0, 80]), image("art/ui/coin.svg", raycastTarget=False)]),
        ui("Text", [at([0.5, 0.5], [740, 130], [0, -70]), text("Win levels for coins, or watch a video for 10 more.", 46, wrap=True)]),
        ui("BtnCoinPopupVideo", [at([0.5, 0], [440, 150], [0, 120]), image("art/ui/button_sun.svg", 48),
            btn(call(PN, "Pn_Building", "Watch_coinpopup"))], [
            ui("Video", [at([0, 0.5], [100, 100], [18, 8], [0, 0.5]), image("art/ui/icon_video.svg", raycastTarget=False)]),
            ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [-120, 0], [55, 8]), outlined("+10", 60)])]),
        ui("BtnClosePopupCoin", [at([1, 1], [120, 120], [30, 30], [1, 1]), image("art/ui/icon_close.svg"),
            btn(call(PN, "Pn_Building", "ClosePopupCoin"))])])],
    id="popupCoin", active=False)

def previews(k):
    return [{"option": [ART + "b%d_%d_%d.svg" % (k, i, j) for j in range(LOOKS)]} for i in range(5)]

pn = {"type": "Pn_Building", "txt_coin": {"ref": "panelCoinText"}, "coinTarget": {"ref": "panelCoin"},
      "mapBuilding": [{"ref": "island%d" % k} for k in range(ISLANDS)],
      "obj_ads": {"ref": "ads1"}, "objads1": {"ref": "ads2"}, "Barchosse": {"ref": "chooser"},
      "Island1": previews(0), "Island2": previews(1), "Island3": previews(2), "Island4": [],
      "img_choose": [{"ref": "preview%d" % k} for k in range(LOOKS)], "obj": [{"ref": "slot%d" % k} for k in range(LOOKS)],
      "sp_chose": [ART + "frame_on.svg", ART + "frame_off.svg"], "popupCoin": {"ref": "popupCoin"},
      "islandStrip": {"ref": "strip"}, "islandSpacing": SPACING, "btnPrevIsland": {"ref": "pnPrev"},
      "btnNextIsland": {"ref": "pnNext"}, "txtIsland": {"ref": "txtIsland"}}

# The sea fills the screen; the islands, buttons and counters stay clear of notches and system bars.
root = ui("Pn_Building", [fill(), image(ART + "sea.svg"), pn, safe_area("panelSafeArea")], [ui("PanelSafeArea", [fill()], [
    ui("IslandStrip", [at([0.5, 0.5], [10, 10], [0, STRIP_Y])], [island(k) for k in range(ISLANDS)], id="strip"),
] + top + [chooser, popup_coin], id="panelSafeArea")], id=PN, active=False)

save(os.path.join(ROOT, "content/prefabs/IslandPanel.json"), [root])
