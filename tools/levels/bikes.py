"""The six bikes and the superhero characters, each from one table: names, prices, rewarded-ad
counts, looks and handling. The reference bike (content/templates/bikes/reference_bike.json) is
the base every bike is made from; a bike changes its weight, power, gearing and grip, its body
colours and proportions, and adds the parts that give it its shape. Every bike carries the
characters' rider figures under its seat (a `superHerosContainer`, in character order).

    python3 tools/levels/bikes.py

writes content/templates/bikes/<file>.json (the bike a level spawns, listed in every level's
`truckArray` in this order), content/templates/menu/bike_platform.json (the turntable with the
six bikes on show) and content/scenes/bike_showcase.json (the six in a row, for a look at them).
The menu generator imports BIKES and CHARACTERS for the names, prices and ad counts."""
import copy
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import flight_kit  # noqa: E402
from scene_kit import Scene, ref  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
REFERENCE = CONTENT / "templates" / "bikes" / "reference_bike.json"

# ---- the tables -------------------------------------------------------------------------------

# Handling, within what the career levels allow (each bike clears levels 1 to 3 under the riding
# bot): `mass` kg, `torque` the engine's peak N·m (power), `final_drive` the gearing (lower is a
# higher top speed and a softer pull), `grip` the tyres' friction stiffness.
# Looks: `body` the frame, `accent` the tank and panels, `trim` the rider's gloves and boots on
# this bike, `rim` the wheels' rims (a colour key, as the parts'); `frame` and `tank` scale the reference's parts, `bars` their width, `tyre` the
# tyres' width; `parts` the bike's own pieces (see PARTS); `gun` a gun under the bars (the
# weapons' template, flight_kit.GUN).
BIKES = [
    {"file": "sprint_250", "rim": "metal", "name": "Sprint 250", "price": 0, "ads": 0,
     "mass": 220, "torque": 48, "final_drive": 4.0, "grip": 1.0,
     "body": [0.1, 0.28, 0.8], "accent": [0.92, 0.92, 0.95], "trim": [0.1, 0.1, 0.12],
     "frame": [1.0, 1.0, 1.0], "tank": [1.0, 1.0, 1.0], "bars": 0.7, "tyre": 1.0,
     "parts": ["seat", "forks", "fender_low", "exhaust_one"], "screen": "small"},
    {"file": "mud_scout", "rim": "black", "name": "Mud Scout", "price": 2500, "ads": 3,
     "mass": 225, "torque": 46, "final_drive": 4.8, "grip": 1.3,
     "body": [0.95, 0.45, 0.08], "accent": [0.98, 0.98, 0.98], "trim": [0.95, 0.45, 0.08],
     "frame": [0.7, 0.85, 0.95], "tank": [0.8, 1.1, 0.8], "bars": 0.82, "tyre": 1.35,
     "parts": ["seat_long", "forks", "fender_high", "number_plate", "exhaust_high"], "screen": None},
    {"file": "iron_bull", "rim": "metal", "name": "Iron Bull", "price": 5000, "ads": 4,
     "mass": 265, "torque": 56, "final_drive": 3.9, "grip": 0.9,
     "body": [0.07, 0.07, 0.08], "accent": [0.55, 0.08, 0.1], "trim": [0.45, 0.28, 0.14],
     "frame": [1.15, 0.8, 1.08], "tank": [1.25, 1.2, 1.15], "bars": 0.86, "tyre": 1.6,
     "parts": ["seat_low", "forks", "fender_low", "exhaust_twin", "crash_bars"], "screen": "tall", "gun": True},
    {"file": "jade_racer", "rim": "black", "name": "Jade Racer", "price": 8000, "ads": 5,
     "mass": 228, "torque": 54, "final_drive": 3.6, "grip": 1.1,
     "body": [0.05, 0.6, 0.3], "accent": [0.1, 0.1, 0.12], "trim": [0.95, 0.95, 0.95],
     "frame": [1.0, 1.05, 1.0], "tank": [1.05, 1.0, 1.1], "bars": 0.56, "tyre": 1.2,
     "parts": ["seat", "forks", "fairing", "tail", "exhaust_one"], "screen": "race"},
    {"file": "polar_storm", "rim": "metal", "name": "Polar Storm", "price": 12000, "ads": 6,
     "mass": 250, "torque": 52, "final_drive": 3.8, "grip": 1.05,
     "body": [0.62, 0.82, 0.95], "accent": [0.96, 0.97, 1.0], "trim": [0.2, 0.45, 0.75],
     "frame": [1.05, 1.1, 1.05], "tank": [1.15, 1.1, 1.1], "bars": 0.76, "tyre": 1.25,
     "parts": ["seat", "forks", "fender_high", "panniers", "exhaust_one"], "screen": "tall"},
    {"file": "solar_flare", "rim": "accent", "name": "Solar Flare", "price": 18000, "ads": 8,
     "mass": 240, "torque": 60, "final_drive": 3.5, "grip": 1.15,
     "body": [0.82, 0.06, 0.05], "accent": [1.0, 0.75, 0.1], "trim": [1.0, 0.75, 0.1],
     "frame": [1.0, 1.0, 1.0], "tank": [1.1, 1.0, 1.05], "bars": 0.56, "tyre": 1.3,
     "parts": ["seat", "forks", "fairing", "tail", "wing", "exhaust_twin"], "screen": "race", "gun": True},
]

# The superhero characters, in the order of the menu's players and of "selectedSuperHero".
# Each rides every bike as a figure of its own: `suit`, `helmet`, `cape` and `emblem` colours
# (None: without), and `build`, the figure's thickness.
CHARACTERS = [
    {"name": "Sky Ranger", "price": 0, "ads": 0,
     "suit": [0.12, 0.3, 0.85], "helmet": [0.95, 0.95, 0.97], "cape": [0.85, 0.1, 0.12], "emblem": [1.0, 0.85, 0.15],
     "build": 1.0},
    {"name": "Ember Fox", "price": 4000, "ads": 3,
     "suit": [0.9, 0.32, 0.05], "helmet": [0.98, 0.78, 0.15], "cape": None, "emblem": [0.15, 0.1, 0.08],
     "build": 0.85},
    {"name": "Stone Titan", "price": 7500, "ads": 5,
     "suit": [0.4, 0.42, 0.45], "helmet": [0.25, 0.55, 0.3], "cape": [0.15, 0.35, 0.2], "emblem": [0.3, 0.9, 0.4],
     "build": 1.3},
    {"name": "Violet Ghost", "price": 11000, "ads": 6,
     "suit": [0.1, 0.08, 0.14], "helmet": [0.55, 0.2, 0.8], "cape": [0.45, 0.12, 0.7], "emblem": None,
     "build": 0.95},
]

# ---- the bike's own pieces --------------------------------------------------------------------

# Each part is a list of pieces (name, shape, position, scale, rotation, colour key); positions
# are the bike root's, and the colour key names a colour of the bike ("body", "accent", "trim")
# or one of these.
FIXED = {"black": [0.06, 0.06, 0.07], "metal": [0.72, 0.73, 0.76], "seat": [0.12, 0.1, 0.09],
         "white": [0.95, 0.95, 0.95], "glass": [0.55, 0.75, 0.9, 0.45]}
PARTS = {
    "seat": [("SeatPad", "cube", (0, 0.9, -0.3), (0.28, 0.07, 0.55), (0, 0, 0), "seat")],
    "seat_long": [("SeatPad", "cube", (0, 0.92, -0.2), (0.24, 0.07, 0.8), (0, 0, 0), "seat")],
    "seat_low": [("SeatPad", "cube", (0, 0.86, -0.3), (0.36, 0.08, 0.5), (0, 0, 0), "seat"),
                 ("Backrest", "cube", (0, 1.05, -0.6), (0.3, 0.3, 0.06), (-12, 0, 0), "seat")],
    # Two fork legs from the bars down to the front axle.
    "forks": [("ForkLeft", "cylinder", (-0.09, 0.75, 0.68), (0.05, 0.33, 0.05), (-8, 0, 0), "metal"),
              ("ForkRight", "cylinder", (0.09, 0.75, 0.68), (0.05, 0.33, 0.05), (-8, 0, 0), "metal")],
    # Over the tyres, whose tops stand at 0.66 when the bike rests.
    "fender_low": [("FrontFender", "cube", (0, 0.71, 0.74), (0.16, 0.03, 0.44), (-6, 0, 0), "body"),
                   ("RearFender", "cube", (0, 0.74, -0.76), (0.18, 0.03, 0.44), (10, 0, 0), "body")],
    "fender_high": [("FrontFender", "cube", (0, 0.84, 0.8), (0.15, 0.03, 0.5), (-12, 0, 0), "body"),
                    ("RearFender", "cube", (0, 0.9, -0.74), (0.18, 0.03, 0.55), (16, 0, 0), "body")],
    "number_plate": [("NumberPlate", "cube", (0, 1.0, 0.7), (0.26, 0.2, 0.02), (-20, 0, 0), "white")],
    "exhaust_one": [("Exhaust", "cylinder", (0.2, 0.5, -0.5), (0.08, 0.28, 0.08), (80, 0, 0), "metal")],
    "exhaust_high": [("Exhaust", "cylinder", (0.2, 0.85, -0.55), (0.08, 0.26, 0.08), (70, 0, 0), "metal")],
    "exhaust_twin": [("ExhaustLeft", "cylinder", (-0.22, 0.45, -0.45), (0.09, 0.34, 0.09), (85, 0, 0), "metal"),
                     ("ExhaustRight", "cylinder", (0.22, 0.45, -0.45), (0.09, 0.34, 0.09), (85, 0, 0), "metal")],
    "crash_bars": [("CrashBars", "cube", (0, 0.55, 0.42), (0.62, 0.05, 0.05), (0, 0, 0), "metal")],
    # A nose round the headlamp and panels down the sides.
    "fairing": [("Nose", "sphere", (0, 0.92, 0.7), (0.42, 0.36, 0.42), (0, 0, 0), "body"),
                ("SidePanelLeft", "cube", (-0.17, 0.66, 0.32), (0.02, 0.34, 0.62), (0, 0, 0), "accent"),
                ("SidePanelRight", "cube", (0.17, 0.66, 0.32), (0.02, 0.34, 0.62), (0, 0, 0), "accent")],
    "tail": [("Tail", "wedge", (0, 0.98, -0.62), (0.26, 0.16, 0.4), (0, 180, 0), "body")],
    "wing": [("Wing", "cube", (0, 1.14, -0.78), (0.5, 0.02, 0.14), (8, 0, 0), "accent"),
             ("WingPostLeft", "cube", (-0.18, 1.06, -0.76), (0.02, 0.14, 0.06), (0, 0, 0), "black"),
             ("WingPostRight", "cube", (0.18, 1.06, -0.76), (0.02, 0.14, 0.06), (0, 0, 0), "black")],
    "panniers": [("PannierLeft", "cube", (-0.3, 0.72, -0.55), (0.18, 0.32, 0.42), (0, 0, 0), "metal"),
                 ("PannierRight", "cube", (0.3, 0.72, -0.55), (0.18, 0.32, 0.42), (0, 0, 0), "metal"),
                 ("TopBox", "cube", (0, 1.1, -0.78), (0.36, 0.26, 0.3), (0, 0, 0), "accent")],
}

# Windscreens (position, scale, rotation), the wiper on each; a bike without one has neither.
SCREENS = {"small": ((0, 1.1, 0.68), (0.34, 0.22, 0.01), (-25, 0, 0)),
           "tall": ((0, 1.22, 0.7), (0.46, 0.42, 0.01), (-18, 0, 0)),
           "race": ((0, 1.08, 0.64), (0.3, 0.2, 0.01), (-50, 0, 0))}

# Ids of the reference bike's objects this file changes.
CHASSIS, FRAME, TANK, BARS, SEAT, RIDER = 2, 3, 4, 5, 30, 31
FRONT_WHEEL_VISUAL, FRONT_TYRE, REAR_WHEEL_VISUAL, REAR_TYRE = 11, 12, 21, 22
WINDSCREEN, WIPER = 55, 56
LEFT_GRIP, RIGHT_GRIP, LEFT_PEG, RIGHT_PEG = 32, 33, 34, 35
FIRST_FREE_ID = 100

# The reference bike's chassis sits at y 0.62 in the bike; the pieces above are placed in the
# bike's own space and go under the chassis, so they tilt with it.
CHASSIS_Y = 0.62


def camel(name):
    return "".join(w[:1].upper() + w[1:] for w in name.replace("-", " ").split())


def file_of(bike):
    """The bike's template path under content/templates/."""
    return f"bikes/{bike['file']}.json"


def truck_array():
    """Every level's list of bike templates, in bike order."""
    return [{"template": file_of(b)} for b in BIKES]


def _find(obj, oid):
    if obj.get("id") == oid:
        return obj
    for c in obj.get("children", []):
        found = _find(c, oid)
        if found:
            return found
    return None


def _component(obj, type_):
    return next(c for c in obj["components"] if c["type"] == type_)


def _scaled(values, factors):
    return [round(v * f, 4) for v, f in zip(values, factors)]


def _color(bike, key):
    return list(bike[key]) if key in bike else list(FIXED[key])


def _mesh(shape, color):
    material = {"color": list(color)}
    if len(color) == 4 and color[3] < 1:
        material["transparent"] = True
    return {"type": "MeshRenderer", "shape": shape, "material": material}


def rider_figures(seat, bike, next_id):
    """The characters' figures under the seat, in character order, all hidden: the seat's
    container shows the chosen one when the bike is made. Returns the next free id."""
    rider = _find(seat, RIDER)
    animation = _component(rider, "RiderAnimation")
    seat["children"] = []
    for c in CHARACTERS:
        look = dict(animation, suitColor=list(c["suit"]), helmetColor=list(c["helmet"]),
                    gloveColor=list(bike["trim"]), capeColor=list(c["cape"] or [0, 0, 0, 0]),
                    emblemColor=list(c["emblem"] or [0, 0, 0, 0]), build=c["build"])
        seat["children"].append({"id": next_id, "name": camel(c["name"]), "active": False,
                                 "components": [{"type": "Animator"}, look]})
        next_id += 1
    seat["components"] = [{"type": "superHerosContainer"}]
    return next_id


def _mass(template):
    return _component(template["objects"][0], "Rigidbody")["mass"]


def riding_bike(reference, bike):
    """The bike a level spawns: the reference with this bike's handling, look and riders."""
    t = copy.deepcopy(reference)
    t["name"] = bike["name"]
    root = t["objects"][0]
    root["name"] = camel(bike["name"])
    _component(root, "Rigidbody")["mass"] = bike["mass"]
    controller = _component(root, "BikeController")
    controller["gearbox"]["peakTorque"] = bike["torque"]
    controller["gearbox"]["finalDrive"] = bike["final_drive"]
    controller["gripStiffness"] = bike["grip"]
    # The brakes grow with the weight, so every bike stops in the distance the levels are laid
    # out for.
    controller["maxBrakeTorque"] = round(controller["maxBrakeTorque"] * bike["mass"] / _mass(reference))

    frame = _find(root, FRAME)
    frame["scale"] = _scaled(frame["scale"], bike["frame"])
    _component(frame, "MeshRenderer")["material"]["color"] = list(bike["body"])
    tank = _find(root, TANK)
    tank["scale"] = _scaled(tank["scale"], bike["tank"])
    tank["position"][1] = round(frame["scale"][1] / 2 + tank["scale"][1] / 2 - 0.05, 4)
    _component(tank, "MeshRenderer")["material"]["color"] = list(bike["accent"])
    _find(root, BARS)["scale"][0] = bike["bars"]
    for grip, side in ((LEFT_GRIP, -1), (RIGHT_GRIP, 1)):
        _find(root, grip)["position"][0] = round(side * (bike["bars"] / 2 - 0.03), 4)
    next_id = FIRST_FREE_ID
    for tyre, visual in ((FRONT_TYRE, FRONT_WHEEL_VISUAL), (REAR_TYRE, REAR_WHEEL_VISUAL)):
        o = _find(root, tyre)
        o["scale"][1] = round(o["scale"][1] * bike["tyre"], 4)
        # The rim: a smaller disc a little wider than the tyre, so its faces show on both sides.
        _find(root, visual)["children"].append(
            {"id": next_id, "name": o["name"].replace("Tyre", "Rim"), "rotation": [0, 0, 90],
             "scale": [0.4, round(o["scale"][1] + 0.008, 4), 0.4],
             "components": [_mesh("cylinder", _color(bike, bike["rim"]))]})
        next_id += 1
    screen, wiper = _find(root, WINDSCREEN), _find(root, WIPER)
    if bike["screen"]:
        pos, scale, rot = SCREENS[bike["screen"]]
        screen.update(position=list(pos), scale=list(scale), rotation=list(rot))
        # The wiper's pivot at the screen's foot, a little to the right.
        wiper.update(position=[0.12, round(pos[1] - scale[1] / 2, 4), round(pos[2] + 0.03, 4)], rotation=list(rot))
    else:
        screen["active"] = wiper["active"] = False

    chassis = _find(root, CHASSIS)
    for part in bike["parts"]:
        for name, shape, pos, scale, rot, key in PARTS[part]:
            chassis["children"].append({"id": next_id, "name": name,
                                        "position": [pos[0], round(pos[1] - CHASSIS_Y, 4), pos[2]],
                                        "rotation": list(rot), "scale": list(scale),
                                        "components": [_mesh(shape, _color(bike, key))]})
            next_id += 1
    next_id = rider_figures(_find(root, SEAT), bike, next_id)
    if bike.get("gun"):
        root["children"].append({"id": next_id, "template": flight_kit.GUN, "name": "Gun"})
    return t


# ---- on show: the bike without its physics, sounds and controls --------------------------------

# What a bike on show keeps: its meshes, its riders and what poses them.
SHOW_TYPES = {"MeshRenderer", "Animator", "RiderAnimation", "superHerosContainer"}
SHOW_LEFT_OUT = {"View1", "View2", "View3", "Sounds", "ExhaustLeft", "ExhaustRight", "NitroFlames", "NitroSound"}


def _show_copy(obj):
    out = {k: copy.deepcopy(v) for k, v in obj.items() if k not in ("components", "children", "tag")}
    comps = [c for c in obj.get("components", []) if c["type"] in SHOW_TYPES]
    for c in comps:
        if c["type"] == "RiderAnimation":
            c.pop("bike", None)  # no controller on show: the rider sits still, hands on the bars
    if comps:
        out["components"] = comps
    kids = [_show_copy(c) for c in obj.get("children", []) if c.get("name") not in SHOW_LEFT_OUT]
    if kids:
        out["children"] = kids
    return out


def show_bike(riding, wheel_drop):
    """The bike as the menu's turntable shows it: the riding bike's looks and riders, its wheels
    where they hang at rest, and nothing that rides, sounds or reads the keys. Returns the root
    object, ids as in the riding bike."""
    root = _show_copy(riding["objects"][0])
    for wheel in ("FrontWheel", "RearWheel"):
        w = next(c for c in root["children"] if c["name"] == wheel)
        w["children"][0]["position"] = [0, -wheel_drop, 0]
    return root


def _renumber(obj, offset):
    """Moves every id and reference inside `obj` by `offset`, so copies share one file."""
    if isinstance(obj, dict):
        out = {}
        for k, v in obj.items():
            if k in ("id", "ref") and isinstance(v, int):
                out[k] = v + offset
            else:
                out[k] = _renumber(v, offset)
        return out
    if isinstance(obj, list):
        return [_renumber(v, offset) for v in obj]
    return obj


# How the bike stands when it rests on the ground: its root's height above the ground, and how
# far each wheel hangs below its mount (measured on the reference bike at rest; the suspension
# is the same on every bike).
REST_HEIGHT = 0.0
WHEEL_DROP = 0.125


def _on_show(riding, n, rider=None):
    """Copy `n` of a bike on show (its ids moved clear of the other copies'); with `rider`, that
    character's figure rides it whoever is chosen."""
    shown = _renumber(show_bike(riding, WHEEL_DROP), 1000 * (n + 1))
    shown["position"] = [0, REST_HEIGHT, 0]
    if rider is not None:
        seat = next(c for c in shown["children"] if c["name"] == "Seat")
        seat["components"][0]["showSelected"] = False
        for k, figure in enumerate(seat["children"]):
            figure["active"] = k == rider
    return shown


def platform(riding_bikes):
    """The turntable: a dark disc with a glowing rim on a plinth, and on it the six bikes with
    the chosen character aboard (Platform/Bikes/Bike0 ... Bike5; bike 0 shown, the menu shows one
    at a time) and each character on the first bike (Platform/Riders/<name>, all hidden, for the
    character screen); a slow show turn and the drag turn."""
    s = Scene("Bike platform")
    holder = s.add("BikePlatform")
    disc = s.add("Platform", holder, position=[0, 0, 0])
    s.add("Plinth", holder, position=[0, -0.35, 0], scale=[4.6, 0.2, 4.6],
          components=[_mesh("cylinder", [0.12, 0.13, 0.16])])
    s.add("Disc", disc, position=[0, -0.08, 0], scale=[4.2, 0.08, 4.2],
          components=[{"type": "MeshRenderer", "shape": "cylinder",
                       "material": {"pattern": "metal", "color": [0.42, 0.45, 0.52], "textureScale": [3, 3]}}])
    s.add("Rim", disc, position=[0, -0.1, 0], scale=[4.4, 0.06, 4.4],
          components=[{"type": "MeshRenderer", "shape": "cylinder",
                       "material": {"shader": "unlit", "color": [0.25, 0.75, 1.0]}}])
    for i in range(8):  # studs of light round the rim
        a = math.radians(i * 45)
        s.add("RimLamp", disc, position=[round(2.2 * math.sin(a), 3), -0.02, round(2.2 * math.cos(a), 3)],
              scale=[0.12, 0.04, 0.12], components=[{"type": "MeshRenderer", "shape": "sphere",
                                                     "material": {"shader": "unlit", "color": [1, 0.95, 0.8]}}])
    bikes = s.add("Bikes", disc, components=[{"type": "RotateVehicle"}])
    for i, riding in enumerate(riding_bikes):
        shown = _on_show(riding, i)
        shown.update(name=f"Bike{i}", active=i == 0)
        bikes.setdefault("children", []).append(shown)
    riders = s.add("Riders", disc, components=[{"type": "RotateVehicle"}])
    for k, character in enumerate(CHARACTERS):
        shown = _on_show(riding_bikes[0], len(riding_bikes) + k, rider=k)
        shown.update(name=camel(character["name"]), active=False)
        riders.setdefault("children", []).append(shown)
    holder["components"] = [{"type": "bikePlatformRotator", "objectToRotate": ref(disc["id"]), "speed": 120}]
    return s


def showcase(riding_bikes):
    """The six bikes in two rows, each with its name and a character of its own aboard (in
    turn), lit by a low sun: a look at the lineup (docs/bikes.png)."""
    s = Scene("Bike showcase")
    s.add("Main Camera", tag="MainCamera", position=[0, 4.0, -6.6], rotation=[24, 0, 0],
          components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300}, {"type": "AudioListener"}])
    s.add("Sun", rotation=[40, 35, 0], components=[{"type": "Light", "shadows": True, "shadowDistance": 40}])
    s.add("Sky", components=[{"type": "RenderSettings", "fog": True, "fogFromSky": True, "lightFromSky": True,
                              "fogStartDistance": 30, "fogEndDistance": 160,
                              "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.7, 0.76, 0.86]}}}])
    s.add("Floor", position=[0, -0.01, 2], scale=[8, 1, 8],
          components=[{"type": "MeshRenderer", "shape": "plane",
                       "material": {"pattern": "concrete", "color": [0.82, 0.82, 0.85], "textureScale": [6, 6]}}])
    for i, (bike, riding) in enumerate(zip(BIKES, riding_bikes)):
        x, z = (i % 3 - 1) * 3.0, (i // 3) * 3.9
        shown = _on_show(riding, i, rider=i % len(CHARACTERS))
        shown.update(position=[x, REST_HEIGHT, z], rotation=[0, -70, 0])
        s.roots.append(shown)
        # The front row's names on the floor before them, the back row's above them.
        front = i < 3
        s.add("Label", position=[x, 0.3, z - 1.35] if front else [x, 2.3, z + 0.2], rotation=[50 if front else 25, 0, 0],
              components=[{"type": "TextMesh", "text": bike["name"], "characterSize": 0.34,
                           "color": [0.05, 0.07, 0.12]}])
    return s


def write(path, scene_json):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(scene_json, indent=1) + "\n")
    print(f"wrote {path}")


def main():
    reference = json.loads(REFERENCE.read_text())
    riding = [riding_bike(reference, b) for b in BIKES]
    for b, t in zip(BIKES, riding):
        write(CONTENT / "templates" / file_of(b), t)
    write(CONTENT / "templates" / "menu" / "bike_platform.json", platform(riding).json())
    write(CONTENT / "scenes" / "bike_showcase.json", showcase(riding).json())


if __name__ == "__main__":
    main()
