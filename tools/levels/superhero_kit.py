"""The superhero's part of a level, shared by the superhero level generators: the parked bikes
with the triggers that offer them, the on-foot controls, the bike selection canvas, the button
that gets off, the character camera and the manager that switches between foot and bike; in a
level whose bikes carry wings or a gun, the flight and weapon controls too."""
import math

import bikes
import characters
import flight_kit
from scene_kit import FULL, at, button, call, level_frame, ref, text, virtual_button

PARKED_Y = 0.65     # a bike's root above the road when it stands on its wheels
PARKED_X = 3.0      # the bikes stand on the right of the promenade, facing along it
BT = "BikeCharacterTransformation"


def parked_bike(s, number, z, base=0.0, wings=False):
    """A bike of the garage standing still beside the promenade, riderless, and the trigger on
    the walking side that offers it; `wings`: its winged copy, the wings folded along it.
    Returns (bike, trigger)."""
    garage = bikes.file_of(bikes.BIKES[number])
    name = f"Parked{'Winged' if wings else ''}{bikes.camel(bikes.BIKES[number]['name'])}"
    bike = s.add(name, template=flight_kit.winged(garage) if wings else garage,
                 position=[PARKED_X, round(base + PARKED_Y, 3), z],
                 components=[{"type": "Rigidbody", "isKinematic": True},
                             {"type": "BikeController", "enabled": False},
                             {"type": "BikeGUI", "enabled": False},
                             {"type": "superHerosContainer", "child": "Seat", "showSelected": False}])
    trigger = s.add(f"BikeSpot{number}", position=[PARKED_X - 2.2, round(base + 1.0, 3), z],
                    components=[{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2, 3]},
                                {"type": "inGameBikeSelection", "bikeValue": number}])
    # A painted bay under the bike shows where to walk; it goes with the trigger, which the
    # manager moves beside the bike wherever the character gets off it.
    s.add("BikeBay", trigger, position=[1.2, -0.99, 0], scale=[0.45, 1, 0.35],
          components=[{"type": "MeshRenderer", "shape": "plane", "castShadows": False,
                       "material": {"pattern": "stripes", "color": [0.95, 0.85, 0.2], "textureScale": [2, 1]}}])
    return bike, trigger


def on_foot_canvas(s):
    """The on-foot controls: a joystick on the left, jump and run on the right, a drag area to
    look round, and a line of help for the keyboard."""
    canvas = s.add("HeroCanvas", components=[{"type": "Canvas"},
                                              {"type": "CanvasScaler", "uiScaleMode": 1,
                                               "referenceResolution": [1280, 720]},
                                              {"type": "RectTransform"}], active=False)
    s.add("LookPad", canvas, [at(1, 0.5, (0, 60), (640, 480)), {"type": "Image", "color": [1, 1, 1, 0]},
                              {"type": "TouchPad", "padName": "cameraPad", "range": 120, "leftKey": "",
                               "rightKey": "", "upKey": "", "downKey": ""}])
    s.add("MoveJoystick", canvas, [at(0, 0, (40, 40), (240, 240)),
                                   {"type": "Image", "color": [1, 1, 1, 0.25], "sprite": 3},
                                   {"type": "TouchPad", "padName": "moveJoystick", "range": 100, "leftKey": "",
                                    "rightKey": "", "upKey": "", "downKey": ""}])
    virtual_button(s, canvas, "jump", at(1, 0, (-40, 40), (130, 130)), "Jump")
    virtual_button(s, canvas, "run", at(1, 0, (-190, 40), (130, 130)), "Run")
    text(s, canvas, "HeroHelp", at(0.5, 1, (0, -20), (1100, 36)),
         "WASD walk · Shift run · Space jump · drag with the right mouse button to look round", 22)
    return canvas


def bike_selection_canvas(s, manager_id):
    """The canvas a bike's trigger opens: the player's cash, the bike's price with a buy button,
    or a select button once it is owned, and the message when the cash does not reach."""
    canvas = s.add("BikeSelectionCanvas", components=[{"type": "Canvas"},
                                                       {"type": "CanvasScaler", "uiScaleMode": 1,
                                                        "referenceResolution": [1280, 720]},
                                                       {"type": "RectTransform"}], active=False)
    box = s.add("BikeSelectionPanel", canvas, [at(0.5, 0.5, (0, -120), (560, 250)),
                                               {"type": "Image", "color": [0.05, 0.08, 0.14, 0.85], "sprite": 2,
                                                "cornerRadius": 18}])
    text(s, box, "BikeSelectionTitle", at(0.5, 1, (0, -16), (520, 44)), "Ride this bike?", 32, color=(1, 0.85, 0.2))
    text(s, box, "CashLabel", at(0, 1, (24, -66), (120, 36)), "Cash", 26, "middleLeft")
    cash = text(s, box, "CurrentCash", at(0, 1, (134, -66), (300, 36)), "0", 26, "middleLeft", (0.6, 1, 0.6))
    price_panel = s.add("PricePanel", box, [at(0, 1, (24, -106), (500, 36)), {"type": "Image", "color": [0, 0, 0, 0]}])
    text(s, price_panel, "PriceLabel", at(0, 0.5, (0, 0), (120, 36)), "Price", 26, "middleLeft")
    price = text(s, price_panel, "PriceText", at(0, 0.5, (110, 0), (300, 36)), "0", 26, "middleLeft", (1, 0.85, 0.2))
    buy = button(s, box, "BuyButton", at(0.5, 0, (0, 24), (300, 80)), "Buy", [call(manager_id, BT, "bikePurchase")],
                 color=(0.85, 0.55, 0.1, 0.95))
    select = button(s, box, "SelectButton", at(0.5, 0, (0, 24), (300, 80)), "Select",
                    [call(manager_id, BT, "bikeSelect")])
    message = s.add("NotEnoughCash", canvas, [at(0.5, 0.5, (0, 40), (520, 60)),
                                              {"type": "Image", "color": [0.6, 0.1, 0.1, 0.9], "sprite": 2,
                                               "cornerRadius": 12}], active=False)
    text(s, message, "NotEnoughCashText", FULL, "Not enough cash", 28)
    return {"bikeSelectionCanvas": canvas, "selectButton": select, "buyButton": buy, "pricePanel": price_panel,
            "notEnoughCash": message, "priceText": price, "currentCashText": cash}


def get_off_button(s):
    """The button (and key E) that gets off the bike, shown with the riding controls."""
    canvas = s.add("RideCanvas", components=[{"type": "Canvas"},
                                             {"type": "CanvasScaler", "uiScaleMode": 1,
                                              "referenceResolution": [1280, 720]},
                                             {"type": "RectTransform"}])
    b = s.add("GetOffButton", canvas, [at(1, 1, (-130, -20), (150, 70)),
                                       {"type": "Image", "color": [1, 1, 1, 0.35], "sprite": 3},
                                       {"type": "VirtualButton", "buttonName": "getOffBike", "key": "E"}],
              active=False)
    text(s, b, "Label", FULL, "Get off (E)", 22)
    return b


def superhero_frame(s, objective, spawn, parked, look, camera, base=None, flight=None):
    """The level's frame (scene_kit.level_frame with `look` and the chase `camera`) set for the
    on-foot start, the parked bikes with their triggers, the character camera and the canvases,
    and the manager that switches between foot and bike. `parked` lists (bike number, z) along
    the walk, or (bike number, z, "wings") for a bike with wings; the bikes stand at PARKED_X on
    a road at `base` (the ground under `spawn` unless given). `flight` (bounds as
    flight_kit.flight_controls takes them) adds the flight and weapon controls, shown with the
    riding ones: the take-off button on a bike with wings, the weapons on one with a gun."""
    gc, chase = level_frame(s, objective, spawn, look, camera)
    base = spawn[1] - 0.95 if base is None else base  # the character's origin stands 0.95 up
    spots = [parked_bike(s, p[0], p[1], base, wings="wings" in p[2:]) for p in parked]
    camera = s.add("CharacterCamera", active=False, components=[{"type": "ThirdPersonCamera"},
                                                                {"type": "VirtualCamera", "priority": 20}])
    hero_ui = on_foot_canvas(s)
    get_off = get_off_button(s)
    gc["components"][0].update({"isSuperHeroMode": True, "controls": [ref(get_off["id"])]})
    gun_controls = []
    if flight is not None:
        holder, _ = flight_kit.flight_controls(s, gc, chase, flight)
        gc["components"][0]["controls"].append(ref(holder))
        # The wings stay on show (a bike parked with them folded), and the bot flies.
        gc["components"][0]["isFlyingLevel"] = any("wings" in p[2:] for p in parked)
        gun_controls = [ref(o["id"]) for o in find(s, "WeaponButtons")]
    manager = s.add("Transformation")
    selection = bike_selection_canvas(s, manager["id"])
    by_number = {p[0]: bike for p, (bike, _) in zip(parked, spots)}
    count = len(bikes.BIKES)
    manager["components"] = [{
        "type": BT,
        "superHeroBikes": [ref(by_number[n]["id"]) if n in by_number else None for n in range(count)],
        "bikePrices": [b["price"] for b in bikes.BIKES],
        "superHeroCharacters": characters.character_array(),
        "bikeCamera": ref(chase["id"]),
        "bikeUI": ref(gc["id"], child="Canvas/GameplayPanel"),
        "characterCamera": ref(camera["id"], "ThirdPersonCamera"),
        "superHeroUI": ref(hero_ui["id"]),
        "Activators": [ref(trigger["id"]) for _, trigger in spots],
        "gunControls": gun_controls,
        **{k: ref(v["id"], "Text" if k.endswith("Text") else None) for k, v in selection.items()}}]
    return gc




def find(s, name):
    """Every object of the scene called `name`."""
    def walk(objs):
        for o in objs:
            if o.get("name") == name:
                yield o
            yield from walk(o.get("children", []))
    return list(walk(s.roots))


def barricade(s, path, along, name="Barricade", height=3.2):
    """A timber barricade across the whole road `along` metres ahead of where `path` has got to:
    a target (an `Enemy`) that a shot from a bike's gun brings down, and a wall to any bike
    without one."""
    wall = s.add(name, path.holder, position=path.at(along, up=height / 2), rotation=[0, round(path.heading, 3), 0],
                 scale=[path.width + 0.4, height, 0.8],
                 components=[flight_kit.mesh("cube", {"pattern": "stripes", "color": [0.9, 0.25, 0.15],
                                                      "textureScale": [4, 1]}),
                             {"type": "BoxCollider"},
                             {"type": "Enemy", "destroyOnHit": True, "destroyDelay": 0.3}])
    # A bullseye on the barricade's face, seen from far down the road.
    s.add("Target", wall, position=[0, 0.05, -0.52], rotation=[90, 0, 0], scale=[0.22, 0.02, 0.7],
          components=[flight_kit.mesh("cylinder", {"shader": "unlit", "color": [1, 0.95, 0.8]})])
    s.add("TargetEye", wall, position=[0, 0.05, -0.54], rotation=[90, 0, 0], scale=[0.1, 0.02, 0.32],
          components=[flight_kit.mesh("cylinder", {"shader": "unlit", "color": [0.85, 0.1, 0.1]})])
    return wall


def water_plane(s, centre, size, color=(0.2, 0.55, 0.75)):
    """A sheet of water over the ground (to look at; what catches a bike is the zones)."""
    return s.add("Water", position=list(centre), scale=[size[0] / 10, 1, size[1] / 10],
                 components=[flight_kit.mesh("plane", {"pattern": "water", "color": list(color),
                                                       "textureScale": [max(1, round(size[0] / 12)),
                                                                        max(1, round(size[1] / 12))]})])


def flight_over(s, edge, landing, top, climb=9.0, name="FlightRoute"):
    """The bot's line over a gap from `edge` (here() at the road's end) to `landing` (here() where
    the road goes on), for a road at `top`: it takes off 15 m before the edge, flies `climb`
    metres up over the middle and lands 22 m beyond the landing's start. Returns the middle."""
    ex, _, ez, heading = edge
    lx, _, lz, _ = landing
    h = math.radians(heading)
    take_off = (ex - 15 * math.sin(h), top + 2, ez - 15 * math.cos(h))
    mid = ((ex + lx) / 2, top + climb, (ez + lz) / 2)
    down = (lx + 22 * math.sin(h), top + 5, lz + 22 * math.cos(h))
    s.add(name, components=[{"type": "AutoFlightRoute", "takeOffDistance": 8,
                             "points": [[round(v, 2) for v in p] for p in (take_off, mid, down)]}])
    return tuple(round(v, 2) for v in mid)
