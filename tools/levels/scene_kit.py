"""Building blocks shared by the career level generators: a scene under construction with
numbered objects, the template of the level controller with its whole UI, the camera rig and
the course pieces (road tiles, ramps, decks, coins, the finish zone)."""
import math

ROAD = {"pattern": "checker", "color": [0.36, 0.37, 0.4], "textureScale": [4, 4]}
GRASS = {"pattern": "noise", "color": [0.42, 0.6, 0.34], "textureScale": [6, 6]}
RAMP = {"pattern": "stripes", "color": [0.95, 0.55, 0.15]}
DECK = {"pattern": "checker", "color": [0.55, 0.55, 0.6], "textureScale": [2, 6]}
GOLD = {"color": [1.0, 0.82, 0.15]}
TILE = 20.0  # ground is laid in 20 m boxes: long boxes lose ray precision far from their centre


def ref(i, component=None, child=None):
    """A reference to object `i`, or to the object at the path `child` inside the copy `i` is."""
    r = {"ref": i}
    if child:
        r["child"] = child
    if component:
        r["component"] = component
    return r


def call(target, type_, method, arg=None):
    c = {"target": ref(target), "type": type_, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


class Scene:
    def __init__(self, name):
        self.name = name
        self.roots = []
        self.next_id = 1

    def add(self, name, parent=None, components=(), **keys):
        """Adds an object (to `parent`'s children when given) and returns its id."""
        obj = {"id": self.next_id, "name": name}
        self.next_id += 1
        obj.update(keys)
        if components:
            obj["components"] = list(components)
        (parent.setdefault("children", []) if parent else self.roots).append(obj)
        return obj

    def json(self):
        return {"name": self.name, "objects": self.roots}


# ---- UI ---------------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def at(ax, ay, pos, size):
    """A rectangle of `size` placed at `pos` from the anchor point (ax, ay) of its parent."""
    return rect((ax, ay), (ax, ay), pos, size, (ax, ay))


FULL = rect((0, 0), (1, 1))


def text(s, parent, name, placement, value, size=28, align="middleCenter", color=(1, 1, 1)):
    return s.add(name, parent, [placement, {"type": "Text", "text": value, "fontSize": size,
                                             "alignment": align, "color": list(color),
                                             "raycastTarget": False}])


def panel(s, parent, name, color=(0, 0, 0, 0.6), active=False):
    return s.add(name, parent, [FULL, {"type": "Image", "color": list(color)}], active=active)


def button(s, parent, name, placement, label, on_click, color=(0.12, 0.45, 0.85, 0.95)):
    b = s.add(name, parent, [placement, {"type": "Image", "color": list(color), "sprite": 2, "cornerRadius": 14},
                             {"type": "Button", "onClick": on_click}])
    text(s, b, "Label", FULL, label, 26)
    return b


def default_focus(panel_obj, *buttons):
    """Names the buttons the keyboard's focus starts on when `panel_obj` opens, in order: the
    first of them that can be reached takes it (the panel's main action)."""
    panel_obj.setdefault("components", []).append(
        {"type": "DefaultFocus", "buttons": [ref(b["id"], "Button") for b in buttons]})


def virtual_button(s, parent, name, placement, label):
    b = s.add(label + "Button", parent, [placement, {"type": "Image", "color": [1, 1, 1, 0.35], "sprite": 3},
                              {"type": "VirtualButton", "buttonName": name}])
    text(s, b, "Label", FULL, label, 24)
    return b


def nitro_controls(s, parent):
    """The nitro button (held like Left Shift) and the tank's gauge, on the right of the screen
    clear of the figures; the bike's nitro tank finds the gauge by its tag."""
    virtual_button(s, parent, "nitro", at(1, 0.5, (-30, -40), (120, 120)), "Nitro")
    s.add("NitroGaugeBack", parent, [at(1, 0.5, (-30, 40), (120, 18)), {"type": "Image", "color": [0, 0, 0, 0.5]}])
    s.add("NitroGauge", parent, [at(1, 0.5, (-30, 40), (120, 18)),
                                 {"type": "Image", "color": [0.2, 0.75, 1, 1], "imageType": 1, "fillMethod": 0,
                                  "fillAmount": 1, "raycastTarget": False}], tag="NitroGauge")


def no_internet(s, parent):
    """The notice an end panel shows when a reward cannot be fetched offline."""
    notice = s.add("NoInternetPanel", parent, [at(0.5, 0.5, (0, -260), (520, 60)),
                                               {"type": "Image", "color": [0.6, 0.1, 0.1, 0.9], "sprite": 2,
                                                "cornerRadius": 12}], active=False)
    text(s, notice, "NoInternetText", FULL, "No internet connection", 26)
    return notice


TACHO_CENTRE = (-330, 225)  # from the bottom-right corner: where the level's HUD stands the needle's foot


def tachometer(s, parent):
    """The dial under the on-screen tachometer needle: marks and figures for 0 to 5 thousand rpm
    where the needle points at them (it turns counter-clockwise by 175 - rpm / 20 degrees from
    straight up), and a red band from 5000 rpm to its stop."""
    dial = s.add("TachoDial", parent, [rect((1, 0), (1, 0), TACHO_CENTRE, (116, 116)),
                                       {"type": "Image", "color": [0.05, 0.06, 0.08, 0.75], "sprite": 3,
                                        "raycastTarget": False}])
    for k in range(6):
        turn = 175 - 50 * k
        dx, dy = -math.sin(math.radians(turn)), math.cos(math.radians(turn))
        s.add(f"TachoMark{k}", dial, [rect((0.5, 0.5), (0.5, 0.5), (round(dx * 49, 1), round(dy * 49, 1)), (3, 10)),
                                      {"type": "Image", "color": [1, 1, 1, 0.9], "raycastTarget": False}],
              rotation=[0, 0, turn])
        text(s, dial, f"TachoFigure{k}", rect((0.5, 0.5), (0.5, 0.5), (round(dx * 35, 1), round(dy * 35, 1)), (24, 20)),
             str(k), 15)
    for i, rpm in enumerate((5000, 5100, 5200, 5300)):
        turn = 175 - rpm / 20
        dx, dy = -math.sin(math.radians(turn)), math.cos(math.radians(turn))
        s.add(f"TachoRed{i}", dial, [rect((0.5, 0.5), (0.5, 0.5), (round(dx * 51, 1), round(dy * 51, 1)), (6, 7)),
                                     {"type": "Image", "color": [0.95, 0.15, 0.1, 1], "raycastTarget": False}],
              rotation=[0, 0, turn])
    text(s, dial, "TachoUnit", rect((0.5, 0.5), (0.5, 0.5), (24, -24), (60, 16)), "x1000 rpm", 10, color=(0.8, 0.85, 0.95))
    return dial


def level_ui(s, controller):
    """The level's canvas under the controller; returns the ids the level controller refers to."""
    gc = "GameControllerScript"
    controller_id = controller["id"]
    canvas = s.add("Canvas", controller, [{"type": "Canvas"},
                                    {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                                     "tallReferenceResolution": [1040, 1850]},
                                    {"type": "RectTransform"}])
    ids = {}

    # The objective dialogue stays up while playing: its parts go when the control panel comes.
    obj = s.add("ObjectivePanel", canvas, [FULL], active=False)
    brief = panel(s, obj, "ObjectiveBrief", (0, 0, 0, 0.45), active=True)
    text(s, brief, "ObjectiveTitle", at(0.5, 0.5, (0, 60), (900, 60)), "Objective", 40, color=(1, 0.85, 0.2))
    text(s, brief, "ObjectiveText", at(0.5, 0.5, (0, -10), (1000, 80)), "", 30)  # each level says its own
    ids["objectiveDialogue"] = obj
    ids["objectiveElements"] = [brief]

    ctl = panel(s, canvas, "ControlPanel")
    text(s, ctl, "ControlTitle", at(0.5, 0.5, (0, 120), (900, 60)), "Choose your controls", 38)
    schemes = [button(s, ctl, name, at(0.5, 0.5, ((i - 1) * 300, 0), (260, 90)), label,
                      [call(controller_id, gc, "selectControls", i)])
               for i, (name, label) in enumerate([("ButtonsScheme", "Buttons"), ("TiltScheme", "Tilt"),
                                                  ("SteeringScheme", "Steering")])]
    default_focus(ctl, schemes[0])
    ids["controlDialogue"] = ctl

    play = s.add("GameplayPanel", canvas, [FULL], active=False)
    button(s, play, "PauseButton", at(1, 1, (-20, -20), (90, 70)), "II", [call(controller_id, gc, "pauseGame")])
    # Levels in a mode without a clock keep this text; a timed level writes its clock over it.
    ids["gameTime"] = text(s, play, "GameTime", at(0.5, 1, (0, -16), (300, 50)), "UNLIMITED", 34)
    ids["gameScoreDisplay"] = text(s, play, "GameScore", at(0, 1, (20, -16), (260, 40)), "", 28, "middleLeft")
    ids["coinsText"] = text(s, play, "CoinsText", at(0, 1, (20, -60), (260, 40)), "0", 28, "middleLeft",
                            (1, 0.85, 0.2))
    s.add("LifeBarBack", play, [at(0, 1, (20, -106), (240, 24)), {"type": "Image", "color": [0, 0, 0, 0.5]}])
    ids["lifeBarFill"] = s.add("LifeBarFill", play, [at(0, 1, (20, -106), (240, 24)),
                                                     {"type": "Image", "color": [0.2, 0.9, 0.3, 1], "imageType": 1,
                                                      "fillMethod": 0, "fillAmount": 1}])
    ids["speed"] = text(s, play, "SpeedText", at(1, 0, (-40, 130), (160, 50)), "0", 40)
    ids["gear"] = text(s, play, "GearText", at(1, 0, (-40, 90), (160, 40)), "N", 28)
    tachometer(s, play)
    ids["needle"] = s.add("Needle", play, [at(1, 0, (-110, 180), (6, 50)), {"type": "Image", "color": [1, 0.3, 0.2, 1]}])
    # A bike's gauges find these by tag when the level has not handed them over; each part of
    # the cluster carries the mark of what it is.
    for key, tag, mark in (("speed", "SpeedText", "KM_H"), ("gear", "GearText", "Gear"), ("needle", "Needle", "Needle")):
        ids[key]["tag"] = tag
        ids[key]["components"].append({"type": mark})
    ids["lifeBarFill"]["components"].append({"type": "Bar"})
    text(s, play, "StarsText", at(0, 1, (20, -140), (260, 40)), "", 28, "middleLeft", (1, 0.95, 0.3))  # star levels fill it
    nitro_controls(s, play)
    ids["gameplayDialogue"] = play

    # The control widgets stand on the canvas after the control panel, so the stored scheme's
    # widgets show over it while the player chooses, and stay for play.
    buttons = s.add("ButtonControls", canvas, [FULL], active=False)
    for name, label, pos, anchor in [("left", "Left", (30, 30), 0), ("right", "Right", (170, 30), 0),
                                     ("leanBack", "Back", (30, 170), 0), ("leanForward", "Fwd", (170, 170), 0),
                                     ("brake", "Brake", (-170, 30), 1), ("accelerate", "Gas", (-30, 30), 1)]:
        virtual_button(s, buttons, name, at(anchor, 0, (pos[0], pos[1]), (120, 120)), label)
    ids["buttonControls"] = buttons
    steering = s.add("SteeringControls", canvas, [FULL], active=False)
    s.add("SteeringWheel", steering, [at(0, 0, (40, 40), (240, 240)),
                                      {"type": "Image", "color": [1, 1, 1, 0.25], "sprite": 3},
                                      {"type": "TouchPad", "padName": "steeringWheel", "range": 100}])
    ids["steeringControls"] = steering
    tilt = s.add("TiltControls", canvas, [FULL], active=False)
    text(s, tilt, "TiltHint", at(0.5, 0, (0, 20), (600, 40)), "Tilt to steer", 24)
    ids["tiltControls"] = tilt

    pause = panel(s, canvas, "PausePanel")
    text(s, pause, "PauseTitle", at(0.5, 0.5, (0, 150), (600, 60)), "Paused", 44)
    ids["pauseGameTime"] = text(s, pause, "PauseTime", at(0.5, 0.5, (0, 90), (600, 40)), "", 28)
    choices = {name: button(s, pause, name, at(0.5, 0.5, (0, 10 - i * 100), (300, 80)), label,
                            [call(controller_id, gc, "pauseElements", action)])
               for i, (name, label, action) in enumerate([("ResumeButton", "Resume", 2), ("RestartButton", "Restart", 1),
                                                          ("PauseMenuButton", "Menu", 0)])}
    default_focus(pause, choices["ResumeButton"])
    ids["pauseDialogue"] = pause

    clear = panel(s, canvas, "LevelClearPanel", (0, 0.1, 0, 0.6))
    text(s, clear, "LevelClearTitle", at(0.5, 0.5, (0, 170), (800, 70)), "Level Clear!", 52, color=(1, 0.85, 0.2))
    ids["levelClearTime"] = text(s, clear, "LevelClearTime", at(0.5, 0.5, (0, 105), (600, 40)), "", 28)
    ids["levelClearScore"] = text(s, clear, "LevelClearScore", at(0.5, 0.5, (0, 65), (600, 40)), "", 28)
    ids["levelClearScore2"] = text(s, clear, "LevelClearCash", at(0.5, 0.5, (0, 25), (600, 40)), "", 28)
    choices = {name: button(s, clear, name, at(0.5, 0.5, ((1 - i) * 300, -90), (260, 80)), label,
                            [call(controller_id, gc, "levelClearMenu", action)])
               for i, (name, label, action) in enumerate([("NextButton", "Next", 2), ("ReplayButton", "Replay", 1),
                                                          ("ClearMenuButton", "Menu", 0)])}
    # On to the next level; where there is none, the same one again.
    default_focus(clear, choices["NextButton"], choices["ReplayButton"])
    # Rewarded ads: double this level's cash, or skip a failed level.
    button(s, clear, "DoubleRewardButton", at(0.5, 0.5, (0, -190), (420, 70)), "Watch an ad: double cash",
           [call(controller_id, gc, "callRewardAd", 3)], color=(0.85, 0.55, 0.1, 0.95))
    ids["noInternetLCPanel"] = no_internet(s, clear)
    # This clear against the best run (time, medal, best time, checkpoint splits) and its replay.
    run_time = text(s, clear, "LevelClearRunTime", at(0.5, 0.5, (-200, -15), (380, 36)), "", 24)
    medal = text(s, clear, "LevelClearMedal", at(0.5, 0.5, (200, -15), (380, 36)), "", 24, color=(1, 0.85, 0.2))
    best = text(s, clear, "LevelClearBest", at(0.5, 0.5, (0, -240), (900, 30)), "", 22)
    splits = text(s, clear, "LevelClearSplits", at(0.5, 0.5, (0, -268), (1000, 26)), "", 18)
    records = s.add("LevelClearRecords", clear, [{"type": "LevelClearRecords", "timeText": ref(run_time["id"], "Text"),
                                                  "bestText": ref(best["id"], "Text"),
                                                  "splitsText": ref(splits["id"], "Text"),
                                                  "medalText": ref(medal["id"], "Text")}])
    button(s, clear, "WatchReplayButton", at(0.5, 0.5, (0, -315), (300, 52)), "Watch replay",
           [call(records["id"], "LevelClearRecords", "PlayLastRun")])
    ids["levelClearDialogue"] = clear

    over = panel(s, canvas, "GameOverPanel", (0.15, 0, 0, 0.6))
    text(s, over, "GameOverTitle", at(0.5, 0.5, (0, 150), (800, 70)), "Game Over", 52, color=(1, 0.3, 0.2))
    ids["gameOverTime"] = text(s, over, "GameOverTime", at(0.5, 0.5, (0, 85), (600, 40)), "", 28)
    ids["gameOverScore"] = text(s, over, "GameOverScore", at(0.5, 0.5, (0, 45), (600, 40)), "", 28)
    choices = {name: button(s, over, name, at(0.5, 0.5, (150 - i * 300, -70), (260, 80)), label,
                            [call(controller_id, gc, "gameOverMenu", action)])
               for i, (name, label, action) in enumerate([("RetryButton", "Retry", 1), ("OverMenuButton", "Menu", 0)])}
    default_focus(over, choices["RetryButton"])
    button(s, over, "SkipLevelButton", at(0.5, 0.5, (0, -170), (420, 70)), "Watch an ad: skip level",
           [call(controller_id, gc, "callRewardAd", 4)], color=(0.85, 0.55, 0.1, 0.95))
    ids["noInternetGOPanel"] = no_internet(s, over)
    ids["gameOverDialogue"] = over

    loading = panel(s, canvas, "LoadingPanel", (0, 0, 0, 0.9))
    text(s, loading, "LoadingText", at(0.5, 0.5, (0, 0), (600, 60)), "Loading...", 40)
    ids["loadingDialogue"] = loading
    # The crash charge's notice: the camera's shake shows it and floats it up the screen.
    text(s, play, "ScoreDeduction", at(0.5, 0.5, (0, 60), (300, 50)), "-250", 40, color=(1, 0.3, 0.2))["active"] = False
    return {k: [x["id"] for x in v] if isinstance(v, list) else v["id"] for k, v in ids.items()}


TEXT_FIELDS = {"gameTime", "gameScoreDisplay", "pauseGameTime", "levelClearTime", "levelClearScore",
               "levelClearScore2", "gameOverTime", "gameOverScore", "speed", "gear", "coinsText"}
IMAGE_FIELDS = {"needle", "lifeBarFill"}


# ---- the level's fixed parts ------------------------------------------------------------------

LEVEL_UI = "levels/level_ui.json"  # under content/templates/
OBJECTIVE_TEXT = "Canvas/ObjectivePanel/ObjectiveBrief/ObjectiveText"
STARS_TEXT = "Canvas/GameplayPanel/StarsText"
SCORE_DEDUCTION = "Canvas/GameplayPanel/ScoreDeduction"


def level_ui_template(truck_array):
    """The level controller with the UI it drives and the six bikes it spawns from, the same in
    every level (`truck_array`, the bike templates in bike order): the template each level scene
    copies in place and sets up with its own spawn, camera and objective."""
    t = Scene("The level controller and its UI")
    gc = t.add("GameController", tag="GameController")
    ui = level_ui(t, gc)
    fields = {"cutSceneSubsTime": 3, "crashesThreshold": 3, "winningSound": "win", "truckArray": truck_array}
    for key, i in ui.items():
        if isinstance(i, list):
            fields[key] = [ref(x) for x in i]
        else:
            fields[key] = ref(i, "Text" if key in TEXT_FIELDS else "Image" if key in IMAGE_FIELDS else None)
    gc["components"] = [{"type": "GameControllerScript", **fields}]
    return t


def level_frame(s, objective, spawn, look, camera):
    """Controller and UI (a copy of the level UI template), cameras, light, sky, music and the
    reset holder. `look` gives the sun's rotation and the sky's settings (a `RenderSettings`
    without its type), `camera` the chase camera's values. Returns the controller's object (a
    copy: its "components" set up the template's) and the chase camera object."""
    gc = s.add("GameController", template=LEVEL_UI)
    s.add("Main Camera", tag="MainCamera", position=[spawn[0], spawn[1] + 3, spawn[2] - 7],
          components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 1500}, {"type": "AudioListener"}])
    s.add("Sun", rotation=list(look["sun"]), components=[{"type": "Light", "shadows": True, "shadowDistance": 120}])
    # The light follows the sky, so the expert mode's night sky lights the level as a night.
    s.add("Sky", components=[{"type": "RenderSettings", "fog": True, "fogFromSky": True, "lightFromSky": True,
                              **look["sky"]}])
    # A crash shakes the chase camera and charges for it; the shake comes after the camera's own
    # placing, so it shakes the view the camera has just set.
    chase = s.add("ChaseCamera", active=False,
                  components=[{"type": "BikeCamera", "cameraSwitchView": [None, None, None], "lineOfSightMask": 1,
                               **camera},
                              {"type": "VirtualCamera"},
                              {"type": "CameraShake", "scoreDeduction": ref(gc["id"], child=SCORE_DEDUCTION)}])
    # Boost pads and nitro engage the chase camera's speed lines.
    s.add("SpeedLines", chase, components=[{"type": "SpeedLinesEffect"}])
    spawn_obj = s.add("Spawn", position=list(spawn))
    s.add("ResetHolder", tag="carReset", components=[{"type": "carReset"}])
    platform_services(s)
    music = s.add("Music", components=[{"type": "AudioSource", "clip": "music", "loop": True, "playOnAwake": False}])
    gc["components"] = [{"type": "GameControllerScript",
                         "instPoint": ref(spawn_obj["id"]), "cameraObj": ref(chase["id"]),
                         "bgMusic": ref(music["id"], "AudioSource")},
                        {"type": "Text", "child": OBJECTIVE_TEXT, "text": objective}]
    return gc, chase


AD_UNIT_IDS = ["house-app", "house-banner", "house-rectangle", "house-small", "house-interstitial",
               "house-rewarded", "house-app-open", "house-second-network"]


def platform_services(s):
    """The ad manager and the review prompt. Both belong in the first scene that loads; until
    the boot scene holds them every level carries them, and the copies of a later level remove
    themselves. The banners stay off in the levels: the main and small banner would sit over
    the pause button and the clock."""
    ads = s.add("AdsManager")
    ads["components"] = [
        {"type": "AdsCallerManager", "UseBanner": False, "Use2ndBannerBool": False,
         "firstPlatformIds": AD_UNIT_IDS, "secondPlatformIds": AD_UNIT_IDS},
        {"type": "AdsAppStateEvents", "onForeground": [call(ads["id"], "AdsCallerManager", "ShowAppOpenAd")]},
    ]
    s.add("ReviewManager", components=[{"type": "ShowReviewManager"}])


# ---- course pieces ----------------------------------------------------------------------------

def ground(s, z_from, z_to, x=0.0, width=40.0, top=0.0, skip=()):
    """Ground tiles along Z from z_from to z_to (multiples of TILE), leaving out the tiles whose
    start lies in one of the `skip` ranges."""
    holder = s.add("Ground")
    z = z_from
    while z < z_to:
        if not any(a <= z < b for a, b in skip):
            tile = s.add("Tile", holder, position=[x, top - 0.5, z + TILE / 2], scale=[width, 1, TILE],
                         components=[{"type": "MeshRenderer", "shape": "cube", "material": GRASS},
                                     {"type": "BoxCollider"}])
            # The plane is 10 m square before its scale; the road on it is 10 m wide.
            s.add("Road", tile, position=[0, 0.501, 0], scale=[1 / width, 1, 0.1],
                  components=[{"type": "MeshRenderer", "shape": "plane", "material": ROAD}])
        z += TILE
    return holder


def wedge(s, name, z0, length, height, width=8.0, x=0.0, base=0.0, down=False, parent=None):
    """A ramp from z0 to z0 + length rising by `height` (falling when `down`)."""
    return s.add(name, parent, position=[x, base + height / 2, z0 + length / 2],
                 rotation=[0, 180 if down else 0, 0], scale=[width, height, length],
                 components=[{"type": "MeshRenderer", "shape": "wedge", "material": RAMP},
                             {"type": "MeshCollider", "shape": "wedge"}])


def deck(s, name, z0, length, top, width=8.0, x=0.0, thickness=1.0, material=DECK, parent=None):
    """An elevated flat slab from z0 to z0 + length, its top at `top`, in tiles of at most TILE."""
    holder = s.add(name, parent)
    z = z0
    while z < z0 + length - 1e-6:
        piece = min(TILE, z0 + length - z)
        s.add("Slab", holder, position=[x, top - thickness / 2, z + piece / 2], scale=[width, thickness, piece],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": material},
                          {"type": "BoxCollider"}])
        if top - thickness > 0.05:
            s.add("Pillar", holder, position=[x, (top - thickness) / 2, z + piece / 2],
                  scale=[1.2, (top - thickness) / 2, 1.2],
                  components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.6, 0.6, 0.62]}}])
        z += piece
    return holder


def coins(s, positions, coins_text_id=None):
    row = s.add("Coins", components=[{"type": "AudioSource", "clip": "coin", "playOnAwake": False},
                                     {"type": "coinPickUpSystem"}])
    for i, p in enumerate(positions):
        s.add(f"Coin{i + 1}", row, position=list(p), rotation=[90, 0, 0], scale=[1, 0.12, 1],
              components=[{"type": "MeshRenderer", "shape": "cylinder", "material": GOLD},
                          {"type": "SphereCollider", "isTrigger": True, "radius": 1.2}, {"type": "coinPickUp"}])
    return row


def bobbing(at, rise=0.3, marker="PlayArrowAnimation"):
    """The components that bob an object up and down by `rise` above its local position `at`:
    the clip "UpDownAnim", which the marker starts at a quarter speed (a 2 s swing)."""
    up = [at[0], round(at[1] + rise, 3), at[2]]
    clip = {"name": "UpDownAnim", "length": 0.5, "loop": True,
            "curves": [{"path": "", "property": "position",
                        "keys": [{"time": 0, "value": list(at)}, {"time": 0.25, "value": up},
                                 {"time": 0.5, "value": list(at)}]}]}
    return [{"type": "LegacyAnimation", "clips": [clip], "playAutomatically": False}, {"type": marker}]


def finish_zone(s, controller_id, z0, length, width=14.0, x=0.0, base=0.0, parent=None, name="FinishZone",
                heading=0.0):
    """The finish: a trigger long enough that a bike at full throttle stays in it for the hold.
    With a `heading` (degrees from +Z), it starts at (x, z0) and runs that way."""
    h = math.radians(heading)
    centre = [x + math.sin(h) * length / 2, base + 2, z0 + math.cos(h) * length / 2]
    turned = {"rotation": [0, heading, 0]} if heading else {}
    zone = s.add(name, parent, position=centre, **turned,
                 components=[{"type": "BoxCollider", "isTrigger": True, "size": [width, 4, length]},
                             {"type": "AudioSource", "clip": "win", "playOnAwake": False},
                             {"type": "FinalDestination", "desiredTag": "Player",
                              "gameManagerScript": ref(controller_id, "GameControllerScript")}])
    for side in (-1, 1):
        s.add("FinishPost", zone, position=[side * (width / 2 + 0.5), 1, -length / 2], scale=[0.6, 3, 0.6],
              components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.9, 0.9, 0.9]}}])
    s.add("FinishBanner", zone, position=[0, 4.5, -length / 2], scale=[width + 1.6, 1.2, 0.3],
          components=[{"type": "MeshRenderer", "shape": "cube",
                       "material": {"pattern": "checker", "color": [0.95, 0.95, 0.95], "textureScale": [8, 1]}}])
    s.add("FinishLine", zone, position=[0, -1.99, -length / 2 + 1], scale=[width / 10, 1, 0.2],
          components=[{"type": "MeshRenderer", "shape": "plane",
                       "material": {"pattern": "checker", "color": [1, 1, 1], "textureScale": [8, 1]}}])
    finish_markers(s, zone, length)
    return zone


MARKER = {"shader": "unlit", "color": [1.0, 0.6, 0.1]}


def finish_markers(s, zone, length):
    """What guides the eye to the finish: an arrow bobbing over the banner, pointing down at the
    line, and a disc on the road over the finish zone whose width pulses (the marker scales its
    unit disc 150 to 250 times; the holder's 0.06 makes that 9 to 15 m)."""
    at = [0, 7.6, -length / 2]
    arrow = s.add("FinishArrow", zone, position=at, components=bobbing(at, 0.5, "PlayParkAnimation"))
    s.add("FinishArrowShaft", arrow, position=[0, 1.3, 0], scale=[0.8, 2.4, 0.4],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": MARKER, "castShadows": False}])
    s.add("FinishArrowHead", arrow, rotation=[0, 0, 45], scale=[1.8, 1.8, 0.4],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": MARKER, "castShadows": False}])
    holder = s.add("FinishRing", zone, position=[0, -1.92, 0], scale=[0.06, 1, 0.06])
    s.add("ObjectiveProjector", holder,
          components=[{"type": "MeshRenderer", "shape": "cylinder", "castShadows": False, "receiveShadows": False,
                       "material": {"shader": "unlit", "color": [1.0, 0.85, 0.2, 0.22], "transparent": True}},
                      {"type": "ObjectiveProjectorScript", "objectiveTransform": ref(zone["id"])}])


def fence_row(s, z0, length, x, height=1.2, base=0.0, parent=None):
    """A fence along Z at x, in 20 m sections."""
    holder = s.add("Fence", parent)
    z = z0
    while z < z0 + length - 1e-6:
        piece = min(TILE, z0 + length - z)
        s.add("FenceSection", holder, position=[x, base + height / 2, z + piece / 2], scale=[0.2, height, piece],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": {"pattern": "stripes",
                                                                                 "color": [0.9, 0.2, 0.2]}},
                          {"type": "BoxCollider"}, {"type": "fenceScript"}])
        z += piece
    return holder


def gate(s, parent, width, color):
    """Two posts and a banner across the road, the look of a checkpoint."""
    for side in (-1, 1):
        s.add("GatePost", parent, position=[side * width / 2, 0, 0], scale=[0.5, 3, 0.5],
              components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": list(color)}}])
    s.add("GateBanner", parent, position=[0, 3.2, 0], scale=[width + 0.5, 0.8, 0.2],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"pattern": "stripes",
                                                                             "color": list(color)}}])


def water(s, controller_id, z0, length, width=60.0):
    """A pool below the road: the bike that falls in fails the level."""
    pool = s.add("Water", position=[0, -2.5, z0 + length / 2],
                 components=[{"type": "BoxCollider", "isTrigger": True, "size": [width, 2, length]},
                             {"type": "waterDestroy", "s": ref(controller_id, "GameControllerScript")}])
    s.add("WaterSurface", pool, position=[0, 1.2, 0], scale=[width / 10, 1, length / 10],
          components=[{"type": "MeshRenderer", "shape": "plane",
                       "material": {"pattern": "noise", "color": [0.15, 0.4, 0.85], "textureScale": [4, 4]}}])
    return pool


def checkpoint_route(s, stops, make_end, arrow_at=(0, 0.9, 4)):
    """A route of checkpoints with the guidance arrow over the bike: each stop (x, y, z,
    heading) is a gate that saves the position the bike is put back at; `make_end(route)` adds
    the route's last child (the finish zone, or the place the route ends). `arrow_at` places
    the arrow before the camera."""
    camera = next(o for o in s.roots if o["name"] == "Main Camera")
    arrow = s.add("GuidanceArrow", camera, position=list(arrow_at),
                  components=[{"type": "lookAtDest", "damping": 8}, *bobbing(list(arrow_at), 0.2)])
    s.add("ArrowShaft", arrow, position=[0, 0, 0], scale=[0.25, 0.12, 1.2],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.2, 0.9, 0.3]}}])
    s.add("ArrowHead", arrow, position=[0, 0, 0.8], rotation=[0, 45, 0], scale=[0.6, 0.12, 0.6],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.2, 0.9, 0.3]}}])
    saved = s.add("SavedPositionText", None, active=False)
    route = s.add("Route")
    cps = []
    for i, (x, y, z, heading) in enumerate(stops):
        cp = s.add(f"Checkpoint{i + 1}", route, position=[round(x, 2), round(y, 2), round(z, 2)],
                   rotation=[0, round(heading, 2), 0],
                   components=[{"type": "BoxCollider", "isTrigger": True, "size": [14, 6, 1], "center": [0, 2, 0]}])
        gate(s, cp, 9, (0.2, 0.8, 1.0))
        cps.append(cp)
    end = make_end(route)
    route["components"] = [{"type": "Checkpoints", "arrowScript": ref(arrow["id"], "lookAtDest"),
                            "parkingSpot": [ref(end["id"])]}]
    for cp in cps:
        cp["components"].append({"type": "enterCheckpoint", "arrowScript": ref(arrow["id"], "lookAtDest"),
                                 "checkpoints": ref(route["id"], "Checkpoints"),
                                 "savedPositionText": ref(saved["id"])})
    return route
