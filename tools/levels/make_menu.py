"""Writes the two main menu scenes: content/scenes/menu.json (build index 42) and the lighter
content/scenes/menu_light.json (43) for machines with 1024 MB or less. Both hold the same
screens, driven by one MainMenuScript: play, settings, mode selection, the career, flying and
superhero level lists, the vehicle and character screens and the loading screen, over a lit
showroom in a valley. The lighter one leaves out the woods, the particles and every bike model
but the one on show.

    python3 tools/levels/make_menu.py

The generated files are committed; run this again after changing the menu."""
import copy
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from bikes import BIKES, CHARACTERS, camel  # noqa: E402
from make_levels import CONTENT, write  # noqa: E402
from scene_kit import FULL, Scene, at, button, call, default_focus, platform_services, rect, ref, text  # noqa: E402
from scenery import balloon, windmill  # noqa: E402

MENU = "MainMenuScript"
DESKTOP = "MainMenuDesktop"

# ---- the menu's data, in one place --------------------------------------------------------------

# The bikes and the superhero characters (names, prices, rewarded ads that unlock them) are the
# garage's tables (tools/levels/bikes.py); the turntable with the bikes and the characters on
# show is its template. Bike 0 and character 0 are owned from the first launch.
PLATFORM_TEMPLATE = "menu/bike_platform.json"
BIKES_ON_SHOW = "Platform/Bikes"
RIDERS_ON_SHOW = "Platform/Riders"

# The level counts give each mode's build indices: career k at k, superhero k at 11 + k, flying
# k at 19 + k (the flying levels stand at 20 to 25).
CAREER_LEVELS, SUPERHERO_LEVELS, FLYING_LEVELS = 11, 8, 6
INFINITE_SCENE, PORTRAIT_SCENE = 40, 41  # build indices of the endless and the portrait scene

MODES = [  # option code, name, what it is, lock message field, the lock message
    (1, "Career", "Ride the courses one by one", None, None),
    (2, "Superhero", "Start on foot, find your bike", "LockedMessageSuperHeroMode",
     "Superhero is locked: clear career level 2 to open it"),
    (3, "Flying", "Wings on the bike: take off and land", "LockedMessageFlyingMode",
     "Flying is locked: clear superhero level 3 to open it"),
    (4, "Endless", "A track that never ends", "LockedMessageInfiniteMode",
     "Endless is locked: clear flying level 2 to open it"),
    (5, "Portrait", "One level, the screen on its side", "LockedMessagePotraitMode",
     "Portrait is locked: clear superhero level 5 to open it"),
    (6, "Expert", "The career against the clock, at night", "LockedMessageExpertMode",
     "Expert is locked: clear career level 7 to open it"),
]
LOCK_OVERLAYS = {2: "superHeroModeLocked", 3: "flyingModeLocked", 4: "infiniteModeLocked",
                 5: "potraitModeLocked", 6: "expertModeLocked"}

DEVELOPER_PAGE = "https://ramprider.example/developer"

# ---- the look --------------------------------------------------------------------------------

CARD = (0.05, 0.07, 0.12, 0.9)
GOLD = (1.0, 0.82, 0.2)
BLUE = (0.12, 0.45, 0.85, 0.95)
GREEN = (0.12, 0.6, 0.3, 0.95)
ORANGE = (0.88, 0.5, 0.1, 0.95)
GREY = (0.22, 0.25, 0.32, 0.95)
NEXT = (0.2, 0.85, 0.45)  # the marker of the furthest open level
RED = (0.7, 0.12, 0.1, 0.95)
PLATFORM = (0, 0, 30)  # where the turntable stands


def mesh(shape, color, pattern=None, **extra):
    material = {"color": list(color)}
    if pattern:
        material["pattern"] = pattern
    return {"type": "MeshRenderer", "shape": shape, "material": material, **extra}


def image(color, sprite=2, radius=16, raycast=True):
    c = {"type": "Image", "color": list(color), "sprite": sprite, "cornerRadius": radius}
    if not raycast:
        c["raycastTarget"] = False
    return c


# ---- the backdrop -----------------------------------------------------------------------------

def backdrop(s, light):
    px, py, pz = PLATFORM
    s.add("Sun", rotation=[32, -35, 0], components=[{"type": "Light", "shadows": True, "shadowDistance": 60}])
    s.add("Sky", components=[{"type": "RenderSettings", "fog": True, "fogStartDistance": 90, "fogEndDistance": 700,
                              "fogFromSky": True, "lightFromSky": True,
                              "skybox": {"preset": "daySky",
                                         "colors": {"_HorizonColor": [0.96, 0.66, 0.46],
                                                    "_LightColor": [1, 0.84, 0.66]},
                                         "floats": {"_LightIntensity": 1.1}}}])
    ground = s.add("Ground", components=[{"type": "Terrain", "seed": 23, "hillHeight": 60, "hillSpacing": 280,
                                          "resolution": 64 if light else 96,
                                          "flatAreas": [[0, 30, 80, 80]], "flatBlend": 70,
                                          "material": {"pattern": "grass", "textureScale": [1, 1]}}])
    if not light:
        s.add("Woods", components=[{"type": "Scenery", "seed": 6, "terrain": ref(ground["id"], "Terrain"),
                                    "areas": [[-60, 60, 40, 120], [60, 60, 40, 120], [0, 110, 120, 30]],
                                    "trees": 180, "rocks": 30}])
        windmill(s, -22, 62, height=10)
        windmill(s, 24, 70)
        balloon(s, -12, 70, height=12)
        balloon(s, 14, 84, height=15, swing=1.5)
    # The showroom: a concrete apron, the turntable and the plinth the characters stand on.
    s.add("Apron", position=[px, 0.02, pz], scale=[3, 1, 2.2], components=[mesh("plane", (0.9, 0.9, 0.9), "concrete")])
    s.add("Kicker", position=[px + 9, 1, pz + 10], rotation=[0, -30, 0], scale=[6, 2, 6],
          components=[mesh("wedge", (0.95, 0.55, 0.15), "stripes")])
    s.add("Banner", position=[px + 4, 2.6, pz + 10], scale=[7, 1.6, 0.2],
          components=[mesh("cube", (0.9, 0.2, 0.15), "stripes")])
    for side in (-1, 1):
        s.add("BannerPost", position=[px + 4 + side * 3.6, 1.7, pz + 10], scale=[0.3, 1.7, 0.3],
              components=[mesh("cylinder", (0.85, 0.85, 0.88), "metal")])


def inline_copy(s, parent, src, keep):
    """Adds the template object `src` (as its file has it) under `parent` with this scene's ids,
    leaving out the children `keep` refuses; the references inside it follow the new ids."""
    ids = {}

    def add(o, p):
        if "template" in o:  # a copy of another template: it comes whole
            copied = {**copy.deepcopy(o), "id": s.next_id}
            s.next_id += 1
            p.setdefault("children", []).append(copied)
            ids[o["id"]] = copied
            return
        keys = {k: o[k] for k in ("tag", "layer", "active", "position", "rotation", "scale") if k in o}
        obj = s.add(o.get("name", "GameObject"), p, components=copy.deepcopy(o.get("components", [])), **keys)
        ids[o["id"]] = obj
        for child in o.get("children", []):
            if keep(child):
                add(child, obj)
        return obj

    def remap(v):
        if isinstance(v, dict):
            if isinstance(v.get("ref"), int):
                v["ref"] = ids[v["ref"]]["id"]
            for x in v.values():
                remap(x)
        elif isinstance(v, list):
            for x in v:
                remap(x)

    root = add(src, parent)
    for obj in ids.values():
        remap(obj.get("components", []))
    return root


def turntable(s, light, drag_pad):
    """The garage's turntable, turned by a drag on `drag_pad`, with the bikes and the characters
    (each on a bike of its own) on show one at a time. Returns the platform object and the
    references of the menu's bike and character models (one of each in the lighter menu)."""
    px, py, pz = PLATFORM
    rotator = {"type": "bikePlatformRotator", "touchPadController": ref(drag_pad["id"], "TouchPad")}
    # The platform springs up whenever another bike is shown (the tween restarts).
    pop = {"type": "TweenAnimation", "animationType": 3, "endValue": [1, 1, 1], "duration": 0.4, "ease": "outBack",
           "autoPlay": True}
    place = {"position": [px, 0.35, pz], "rotation": [0, 150, 0], "scale": [0.92, 0.92, 0.92]}
    if not light:
        platform = s.add("BikePlatform", template=PLATFORM_TEMPLATE, components=[rotator, pop], **place)
        at_path = lambda path: ref(platform["id"], child=path)  # noqa: E731
        bikes = [at_path(f"{BIKES_ON_SHOW}/Bike{i}") for i in range(len(BIKES))]
        riders = [at_path(f"{RIDERS_ON_SHOW}/{camel(c['name'])}") for c in CHARACTERS]
        return platform, bikes, riders
    # The lighter menu keeps the first bike's and the first character's models: the names and
    # prices still change, the model on show does not.
    src = json.loads((CONTENT / "templates" / PLATFORM_TEMPLATE).read_text())["objects"][0]
    first = {"Bike0", camel(CHARACTERS[0]["name"])}
    platform = inline_copy(s, None, src, lambda o: o.get("name") not in NAMES_ON_SHOW or o["name"] in first)
    platform.update(place)
    for c in platform["components"]:
        if c["type"] == "bikePlatformRotator":
            c["touchPadController"] = rotator["touchPadController"]
    platform["components"].append(pop)
    bike = ref(find(platform, f"{BIKES_ON_SHOW}/Bike0")["id"])
    rider = ref(find(platform, f"{RIDERS_ON_SHOW}/{camel(CHARACTERS[0]['name'])}")["id"])
    return platform, [bike] * len(BIKES), [rider] * len(CHARACTERS)


NAMES_ON_SHOW = {f"Bike{i}" for i in range(len(BIKES))} | {camel(c["name"]) for c in CHARACTERS}


def find(obj, path):
    for name in path.split("/"):
        obj = next(c for c in obj.get("children", []) if c.get("name") == name)
    return obj


def sparkles(s):
    """Sparks drifting up round the turntable's rim."""
    px, py, pz = PLATFORM
    s.add("Sparkles", position=[px, 0.4, pz], rotation=[-90, 0, 0],
          components=[{"type": "ParticleSystem", "looping": True, "playOnAwake": True, "rateOverTime": 14,
                       "startLifetime": 1.6, "startSpeed": 1.2, "startSize": 0.07, "shapeAngle": 25,
                       "shapeRadius": 2, "startColor": [1, 0.85, 0.3, 1], "endColor": [1, 0.5, 0.1, 0],
                       "maxParticles": 80}])


def camera(s):
    px, py, pz = PLATFORM
    # From the left, so the turntable stands right of the menu's cards.
    return s.add("MenuCamera", tag="MainCamera", position=[px - 3.0, 2.0, pz - 5.9], rotation=[10, 16, 0],
                 components=[{"type": "Camera", "fieldOfView": 46, "farClipPlane": 1200}, {"type": "AudioListener"}])


# ---- the canvas pieces ------------------------------------------------------------------------

def screen(s, canvas, name, active=False):
    return s.add(name, canvas, [FULL], active=active)


def heading(s, parent, value, y=-28):
    text(s, parent, "HeadingShadow", at(0.5, 1, (3, y - 3), (1000, 70)), value, 54, color=(0, 0, 0, 0.55))
    text(s, parent, "Heading", at(0.5, 1, (0, y), (1000, 70)), value, 54, color=GOLD)


def cash_pill(s, parent, name):
    pill = s.add(name + "Cash", parent, [at(1, 1, (-24, -24), (250, 56)), image((0.03, 0.04, 0.08, 0.92), radius=24)])
    s.add("CoinIcon", pill, [at(0, 0.5, (14, 0), (34, 34)), image(GOLD, sprite=3, raycast=False)])
    return text(s, pill, name + "CashText", rect((0, 0), (1, 1), (20, 0), (-60, 0)), "0", 30, "middleRight")


def padlock(s, parent, placement):
    lock = s.add("Padlock", parent, [placement])
    metal = (0.85, 0.85, 0.9)
    s.add("Shackle", lock, [at(0.5, 1, (0, 0), (0.62 * placement["sizeDelta"][0],) * 2), image(metal, sprite=3, raycast=False)])
    s.add("ShackleHole", lock, [at(0.5, 1, (0, -0.16 * placement["sizeDelta"][0]), (0.3 * placement["sizeDelta"][0],) * 2),
                                image((0.05, 0.05, 0.08), sprite=3, raycast=False)])
    s.add("Body", lock, [at(0.5, 0, (0, 0), (placement["sizeDelta"][0], 0.6 * placement["sizeDelta"][1])),
                         image(metal, radius=6, raycast=False)])
    return lock


def back_button(s, parent, name, on_click):
    return button(s, parent, name, at(0, 0, (24, 24), (200, 64)), "Back", on_click, color=GREY)


def message_box(s, parent, name, y=150):
    box = s.add(name, parent, [at(0.5, 0, (0, y), (760, 64)), image((0.6, 0.1, 0.1, 0.92), radius=14, raycast=False)],
                active=False)
    text(s, box, name + "Text", FULL, "", 26)
    return box


def play_screen(s, canvas, m, d):
    scr = screen(s, canvas, "PlayScreen", active=True)
    for name, offset, color in (("TitleShadow", (4, -4), (0, 0, 0, 0.55)), ("Title", (0, 0), GOLD)):
        text(s, scr, name, at(0, 1, (60 + offset[0], -40 + offset[1]), (640, 110)), "Ramp Rider", 96, "middleLeft",
             color=color)
    text(s, scr, "Tagline", at(0, 1, (64, -150), (640, 40)), "Motorbike stunts on ramps, loops and high decks", 26,
         "middleLeft")
    cash = cash_pill(s, scr, "MainPanel")
    choices = [button(s, scr, name, at(0, 1, (64, -230 - i * 96), (360, 80)), label,
                      [call(m, MENU, "playScreenOptions", action)], color=color)
               for i, (name, label, action, color) in enumerate([("PlayButton", "Play", 1, GREEN),
                                                                 ("SettingsButton", "Settings", 2, BLUE),
                                                                 ("MoreGamesButton", "More games", 3, BLUE)])]
    default_focus(scr, choices[0])
    button(s, scr, "QuitButton", at(0, 1, (64, -230 - 3 * 96), (360, 80)), "Quit", [call(d, DESKTOP, "askToQuit")],
           color=GREY)
    return scr, cash


def switch_row(s, parent, name, label, y, option, m):
    """A settings row: the button that flips the setting, and its On mark with the Off mark over it
    (element 1 of the switch graphics, shown when off)."""
    row = button(s, parent, name, at(0.5, 1, (0, y), (600, 84)), label, [call(m, MENU, "settingsScreenOptions", option)],
                 color=GREY)
    label_obj = row["children"][0]
    label_obj["components"][0] = rect((0, 0), (1, 1), (-52, 0), (-160, 0))
    label_obj["components"][1]["alignment"] = "middleLeft"
    on = s.add(name + "On", row, [at(1, 0.5, (-20, 0), (120, 52)), image(GREEN, radius=22, raycast=False)])
    text(s, on, "OnLabel", FULL, "On", 26)
    off = s.add(name + "Off", row, [at(1, 0.5, (-20, 0), (120, 52)), image(RED, radius=22, raycast=False)], active=False)
    text(s, off, "OffLabel", FULL, "Off", 26)
    return [on, off]


def settings_screen(s, canvas, m):
    scr = screen(s, canvas, "SettingsScreen")
    card = s.add("SettingsCard", scr, [at(0.5, 0.5, (0, 0), (700, 596)), image(CARD, radius=22)])
    heading(s, card, "Settings", y=-18)
    sound = switch_row(s, card, "SoundSwitch", "Sound", -110, 1, m)
    music = switch_row(s, card, "MusicSwitch", "Music", -206, 2, m)
    ghost = switch_row(s, card, "GhostSwitch", "Ghost", -302, 4, m)
    ads = switch_row(s, card, "PersonalizedAdsSwitch", "Personalised ads", -398, 3, m)
    default_focus(scr, find(card, "SoundSwitch"))
    button(s, card, "SettingsBackButton", at(0.5, 0, (0, 22), (240, 64)), "Back",
           [call(m, MENU, "settingsScreenOptions", 0)], color=GREY)
    return scr, sound, music, ghost, ads


def mode_screen(s, canvas, m):
    scr = screen(s, canvas, "ModeSelectionScreen")
    heading(s, scr, "Choose a mode")
    cash = cash_pill(s, scr, "ModeSelection")
    overlays, messages, buttons = {}, {}, []
    for k, (option, name, blurb, message_field, message) in enumerate(MODES):
        col, row = k % 3, k // 3
        # Three across fit a 4:3 window too (the canvas is then about 1100 units wide).
        b = s.add(name + "ModeButton", scr, [at(0.5, 0.5, ((col - 1) * 350, 110 - row * 200), (330, 180)),
                                             image(CARD, radius=22),
                                             {"type": "Button", "onClick": [call(m, MENU, "modeSelectionScreenOptions",
                                                                                 option)]}])
        buttons.append(b)
        text(s, b, "ModeName", at(0.5, 1, (0, -26), (330, 56)), name, 40, color=GOLD)
        text(s, b, "ModeBlurb", at(0.5, 0, (0, 28), (300, 70)), blurb, 24)
        if option in LOCK_OVERLAYS:
            # The overlay lets the press through: the mode says why it is locked.
            lock = s.add(name + "Locked", b, [FULL, image((0, 0, 0, 0.62), radius=22, raycast=False)])
            padlock(s, lock, at(1, 1, (-18, -14), (40, 52)))
            text(s, lock, "LockedLabel", at(0, 1, (20, -14), (160, 34)), "Locked", 24, "middleLeft", (0.9, 0.9, 0.9))
            overlays[option] = lock
            msg = s.add(name + "LockedMessage", scr, [at(0.5, 0, (0, 110), (820, 64)),
                                                      image((0.6, 0.1, 0.1, 0.92), radius=14, raycast=False)],
                        active=False)
            text(s, msg, name + "LockedMessageText", FULL, message, 26)
            messages[message_field] = msg
    back_button(s, scr, "ModeBackButton", [call(m, MENU, "modeSelectionScreenOptions", 0)])
    default_focus(scr, buttons[0])
    return scr, cash, overlays, messages


def level_screen(s, canvas, m, name, title, count, with_play):
    """A level list: a button per level with its lock overlay (which catches the press) and the
    marker of the furthest open level."""
    scr = screen(s, canvas, name + "LevelScreen")
    heading(s, scr, title)
    cash = cash_pill(s, scr, name + "Levels")
    locks, markers, buttons = [], [], []
    per_row = 6
    for i in range(count):
        col, row = i % per_row, i // per_row
        in_row = min(per_row, count - row * per_row)
        x = (col - (in_row - 1) / 2) * 170
        place = at(0.5, 0.5, (x, 120 - row * 180), (150, 150))
        b = s.add(f"{name}Level{i + 1}", scr, [place, image(CARD, radius=20),
                                               {"type": "Button", "onClick": [call(m, MENU, "selectLevel", i + 1)]}])
        buttons.append(b)
        marker = s.add("Marker", b, [FULL, image((0, 0, 0, 0), radius=20, raycast=False)], active=False)
        s.add("MarkerGlow", marker, [rect((0, 0), (1, 1), (0, 0), (16, 16)), image(NEXT + (0.95,), radius=26, raycast=False)])
        s.add("MarkerFace", marker, [FULL, image(CARD[:3] + (1,), radius=20, raycast=False)])
        tag = s.add("NextTag", marker, [at(0.5, 1, (0, 14), (84, 28)), image(NEXT + (1,), radius=12, raycast=False)])
        text(s, tag, "NextLabel", FULL, "Next", 20)
        text(s, b, "Number", at(0.5, 0.5, (0, 10), (140, 90)), str(i + 1), 64)
        text(s, b, "Caption", at(0.5, 0, (0, 10), (140, 30)), "Level", 22, color=(0.8, 0.85, 0.95))
        best = text(s, b, "BestTime", at(0.5, 0, (0, -18), (160, 26)), "", 18, color=(1, 0.85, 0.2))
        best["components"].append({"type": "LevelBestTime", "level": i + 1, "label": ref(best["id"], "Text")})
        # Over the button, not inside it: the lock takes the press.
        lock = s.add(f"{name}Level{i + 1}Lock", scr, [dict(place), image((0.03, 0.035, 0.06, 0.94), radius=20)])
        padlock(s, lock, at(0.5, 0.5, (0, 4), (48, 62)))
        locks.append(lock)
        markers.append(marker)
    if with_play:
        button(s, scr, name + "PlayNextButton", at(1, 0, (-24, 24), (320, 72)), "Play next level",
               [call(m, MENU, "levelScreenOption", 1)], color=GREEN)
    back_button(s, scr, name + "LevelsBackButton", [call(m, MENU, "levelScreenOption", 0)])
    # The furthest open level: the locks cover the closed ones, so the last level in reach.
    default_focus(scr, *reversed(buttons))
    return scr, cash, locks, markers


def selection_screen(s, canvas, m, name, title, method, reward_kind):
    """The vehicle or the character screen: previous and next, the name, price and buy button,
    the watch-ads group, play, back and the message box. Returns its parts by role."""
    scr = screen(s, canvas, name + "SelectionScreen")
    heading(s, scr, title)
    ids = {"screen": scr, "cash": cash_pill(s, scr, name + "Panel")}
    panel = s.add(name + "InfoCard", scr, [at(0, 0.5, (40, 10), (430, 380)), image(CARD, radius=22, raycast=False)])
    ids["name"] = text(s, panel, name + "NameText", at(0.5, 1, (0, -20), (400, 60)), "", 42, color=GOLD)
    # Under the price tag, which covers it while the choice is for sale.
    owned = s.add(name + "OwnedBadge", panel, [at(0.5, 1, (0, -96), (300, 56)), image(GREEN, radius=24, raycast=False)])
    text(s, owned, "OwnedLabel", FULL, "Yours to ride", 28)
    tag = s.add(name + "PriceTag", panel, [at(0.5, 1, (0, -96), (300, 56)), image((0.02, 0.03, 0.06, 1), radius=24)])
    s.add("CoinIcon", tag, [at(0, 0.5, (14, 0), (30, 30)), image(GOLD, sprite=3, raycast=False)])
    ids["priceTag"] = tag
    ids["price"] = text(s, tag, name + "PriceText", rect((0, 0), (1, 1), (16, 0), (-60, 0)), "", 30)
    ids["buy"] = button(s, panel, name + "BuyButton", at(0.5, 1, (0, -170), (320, 70)), "Buy",
                        [call(m, MENU, method, 4)], color=ORANGE)
    ads = s.add(name + "RewardAds", panel, [at(0.5, 1, (0, -256), (400, 100))])
    button(s, ads, name + "WatchAdButton", at(0.5, 1, (0, 0), (320, 60)), "Watch an ad",
           [call(m, MENU, "callRewardAdToUnlock", reward_kind)], color=BLUE)
    text(s, ads, "AdsLeftCaption", at(0.5, 0, (-100, 0), (260, 34)), "Ads to unlock:", 24, "middleRight")
    ids["adsText"] = text(s, ads, name + "AdsLeftText", at(0.5, 0, (70, 0), (60, 34)), "", 26, "middleLeft", GOLD)
    ids["ads"] = ads
    button(s, scr, name + "PreviousButton", at(0.5, 0, (-10, 150), (90, 90)), "<", [call(m, MENU, method, 2)], color=GREY)
    button(s, scr, name + "NextButton", at(1, 0, (-40, 150), (90, 90)), ">", [call(m, MENU, method, 3)], color=GREY)
    ride = button(s, scr, name + "PlayButton", at(1, 0, (-24, 24), (260, 72)), "Ride", [call(m, MENU, method, 1)],
                  color=GREEN)
    # Buy while the choice is for sale (its buy button shows), else ride.
    default_focus(scr, ids["buy"], ride)
    back_button(s, scr, name + "BackButton", [call(m, MENU, method, 0)])
    ids["message"] = message_box(s, scr, name + "Message", y=110)
    return ids


def loading_screen(s, canvas, m):
    scr = s.add("LoadingScreen", canvas, [FULL, image((0.02, 0.03, 0.06, 0.94), sprite=0)], active=False)
    text(s, scr, "LoadingTitle", at(0.5, 0.5, (0, 120), (900, 90)), "Ramp Rider", 80, color=GOLD)
    s.add("LoadingFigureBack", scr, [at(0.5, 0.5, (0, 10), (84, 84)), image((0, 0, 0, 0.5), sprite=3, raycast=False)])
    s.add("LoadingFigure", scr, [at(0.5, 0.5, (0, 10), (64, 64)),
                                 {"type": "Image", "color": list(GOLD), "sprite": 3, "imageType": 1, "fillMethod": 2,
                                  "fillOrigin": 2, "fillAmount": 0, "raycastTarget": False},
                                 {"type": "LoadingFigure"}])
    s.add("ProgressBack", scr, [at(0.5, 0.5, (0, -80), (600, 22)), image((1, 1, 1, 0.15), radius=9, raycast=False)])
    fill = s.add("ProgressFill", scr, [at(0.5, 0.5, (0, -80), (600, 22)),
                                       {"type": "Image", "color": list(GOLD), "sprite": 2, "cornerRadius": 9,
                                        "imageType": 1, "fillMethod": 0, "fillAmount": 0, "raycastTarget": False}])
    label = text(s, scr, "ProgressText", at(0.5, 0.5, (0, -126), (400, 44)), "Loading 0%", 30)
    scr["components"].append({"type": "LoadingProgressBar", "menu": ref(m, MENU), "fill": ref(fill["id"], "Image"),
                              "label": ref(label["id"], "Text")})
    return scr


def no_internet_panel(s, canvas):
    notice = s.add("NoInternetPanel", canvas, [at(0.5, 1, (0, -110), (560, 64)), image((0.6, 0.1, 0.1, 0.94), radius=14)],
                   active=False)
    text(s, notice, "NoInternetText", FULL, "No internet connection", 28)
    return notice


def quit_panel(s, canvas, m, d):
    panel = s.add("QuitPanel", canvas, [FULL, image((0, 0, 0, 0.6), sprite=0)], active=False)
    card = s.add("QuitCard", panel, [at(0.5, 0.5, (0, 0), (620, 260)), image(CARD, radius=22)])
    text(s, card, "QuitQuestion", at(0.5, 1, (0, -30), (560, 70)), "Quit the game?", 44, color=GOLD)
    quit_ = button(s, card, "QuitYesButton", at(0.5, 0, (-140, 34), (240, 72)), "Quit",
                   [call(m, MENU, "playScreenOptions", 0)], color=RED)
    button(s, card, "QuitNoButton", at(0.5, 0, (140, 34), (240, 72)), "Stay", [call(d, DESKTOP, "closeQuitPanel")],
           color=GREEN)
    # Escape asked the question: Enter answers it.
    default_focus(panel, quit_)
    return panel


# ---- the scene --------------------------------------------------------------------------------

def refs(objs, component=None):
    return [ref(o["id"], component) for o in objs]


def build(light):
    s = Scene("Main menu (light)" if light else "Main menu")
    controller = s.add("MainMenu")
    m, d = controller["id"], controller["id"]
    backdrop(s, light)
    camera(s)
    platform_services(s)
    music = s.add("MenuMusic", components=[{"type": "AudioSource", "clip": "music", "music": True, "playOnAwake": False}])
    clicks = s.add("ClickSound", components=[{"type": "AudioSource", "clip": "button", "playOnAwake": False}])
    canvas = s.add("MainCanvas", components=[{"type": "Canvas"},
                                             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                                              "matchWidthOrHeight": 0.5},
                                             {"type": "RectTransform"}])
    # Under every screen, over the turntable's side of the window: a drag there turns it, and
    # so do Q and E (the arrows move the buttons' focus).
    drag = s.add("TurntableDrag", canvas, [rect((0.42, 0.12), (1, 0.85)), image((0, 0, 0, 0), sprite=0),
                                           {"type": "TouchPad", "padName": "turntable", "range": 160,
                                            "leftKey": "Q", "rightKey": "E", "upKey": "", "downKey": ""}])
    platform, bikes, riders = turntable(s, light, drag)
    if not light:
        sparkles(s)
    play, main_cash = play_screen(s, canvas, m, d)
    settings, sound, music_marks, ghost_marks, ads_marks = settings_screen(s, canvas, m)
    modes, mode_cash, overlays, messages = mode_screen(s, canvas, m)
    career, career_cash, career_locks, career_markers = level_screen(s, canvas, m, "Career", "Choose a level",
                                                                     CAREER_LEVELS, True)
    flying, flying_cash, flying_locks, flying_markers = level_screen(s, canvas, m, "Flying", "Flying levels",
                                                                     FLYING_LEVELS, False)
    hero, hero_cash, hero_locks, hero_markers = level_screen(s, canvas, m, "Superhero", "Superhero levels",
                                                             SUPERHERO_LEVELS, False)
    vehicle = selection_screen(s, canvas, m, "Vehicle", "Choose your bike", "carSelectionOptions", 1)
    player = selection_screen(s, canvas, m, "Player", "Choose your hero", "playerSelectionOptions", 2)
    loading = loading_screen(s, canvas, m)
    offline = no_internet_panel(s, canvas)
    quit_ = quit_panel(s, canvas, m, d)

    fields = {
        "noInternetConnection": ref(offline["id"]), "click": "button", "bgMusic": "music",
        "musicSource": ref(music["id"], "AudioSource"), "clickSource": ref(clicks["id"], "AudioSource"),
        "playScreenCanvas": ref(play["id"]), "settingsScreenCanvas": ref(settings["id"]),
        "ModeSelectionCanvas": ref(modes["id"]), "levelScreenCanvas": ref(career["id"]),
        "flyingLevelScreenCanvas": ref(flying["id"]), "superHeroLevelScreenCanvas": ref(hero["id"]),
        "vehicleSelectionCanvas": ref(vehicle["screen"]["id"]), "playerSelectionCanvas": ref(player["screen"]["id"]),
        "loadingScrenCanvas": ref(loading["id"]),
        "soundOnOff": refs(sound), "musicOnOff": refs(music_marks), "personalizedAdsOnOff": refs(ads_marks),
        "ghostOnOff": refs(ghost_marks),
        "levelObjects": refs(career_locks), "selectedImages": refs(career_markers),
        "flyingLevelObjects": refs(flying_locks), "flyingSelectedImages": refs(flying_markers),
        "superHeroLevelObjects": refs(hero_locks), "superHeroSelectedImages": refs(hero_markers),
        "players": riders, "playerNames": [c["name"] for c in CHARACTERS],
        "playerPrices": [str(c["price"]) for c in CHARACTERS],
        "playerNameText": ref(player["name"]["id"], "Text"),
        "playerBuyButton": ref(player["buy"]["id"]), "playerPriceTag": ref(player["price"]["id"], "Text"),
        "playerPriceTagPanel": ref(player["priceTag"]["id"]),
        "playerDisplayMessageText": ref(player["message"]["id"]),
        "playerLessCashMessage": "Not enough cash for this hero yet: clear levels to earn more",
        "playerSelectMessage": "This hero is locked: buy it or watch ads to unlock it",
        "playerRewardAdValues": [c["ads"] for c in CHARACTERS],
        "playerRewardAdsText": ref(player["adsText"]["id"], "Text"),
        "playerRewardAdsContainer": ref(player["ads"]["id"]),
        "vehicles": bikes, "vehicleNames": [b["name"] for b in BIKES], "vehiclePrices": [str(b["price"]) for b in BIKES],
        "vehicleNameText": ref(vehicle["name"]["id"], "Text"),
        "vehiclePricePlaceHolder": ref(vehicle["price"]["id"], "Text"),
        "buyButton": ref(vehicle["buy"]["id"]), "PriceTag": ref(vehicle["priceTag"]["id"]),
        "displayMessageText": ref(vehicle["message"]["id"]),
        "lessCashMessage": "Not enough cash for this bike yet: clear levels to earn more",
        "selectVehicleMessage": "This bike is locked: buy it or watch ads to unlock it",
        "vehicleRewardAdValues": [b["ads"] for b in BIKES],
        "vehicleRewardAdsText": ref(vehicle["adsText"]["id"], "Text"),
        "vehicleRewardAdsContainer": ref(vehicle["ads"]["id"]),
        "mainPanelTotalCash": ref(main_cash["id"], "Text"), "modeSelectionTotalCash": ref(mode_cash["id"], "Text"),
        "careerLevelsTotalCash": ref(career_cash["id"], "Text"),
        "superHeroLevelsTotalCash": ref(hero_cash["id"], "Text"),
        "flyingLevelsTotalCash": ref(flying_cash["id"], "Text"),
        "playerPanelTotalCash": ref(player["cash"]["id"], "Text"),
        "vehiclePanelTotalCash": ref(vehicle["cash"]["id"], "Text"),
        "careerTotalLevels": CAREER_LEVELS, "superHeroTotalLevels": SUPERHERO_LEVELS,
        "flyingTotalLevels": FLYING_LEVELS,
        "infiniteModeLevelNumber": INFINITE_SCENE, "potraitModeLevelNumber": PORTRAIT_SCENE,
        # One camera: the bikes and the characters take turns on the same turntable.
        "changeCameraSystem": False, "bikePlatfrom": ref(platform["id"]), "mainCanvas": ref(canvas["id"], "Canvas"),
        "developerPageUrl": DEVELOPER_PAGE,
    }
    for option, field in LOCK_OVERLAYS.items():
        fields[field] = ref(overlays[option]["id"])
    for field, msg in messages.items():
        fields[field] = ref(msg["id"])
    controller["components"] = [{"type": MENU, **fields},
                                {"type": DESKTOP, "menu": ref(m, MENU), "quitPanel": ref(quit_["id"])}]
    return s


if __name__ == "__main__":
    write(CONTENT / "scenes" / "menu.json", build(light=False))
    write(CONTENT / "scenes" / "menu_light.json", build(light=True))
