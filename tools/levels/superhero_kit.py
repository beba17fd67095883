"""The superhero's part of a level, shared by the superhero level generators: the parked bikes
with the triggers that offer them, the on-foot controls, the bike selection canvas, the button
that gets off, the character camera and the manager that switches between foot and bike."""
import bikes
import characters
from scene_kit import FULL, at, button, call, level_frame, ref, text, virtual_button

PARKED_Y = 0.65     # a bike's root above the road when it stands on its wheels
PARKED_X = 3.0      # the bikes stand on the right of the promenade, facing along it
BT = "BikeCharacterTransformation"


def parked_bike(s, number, z, base=0.0):
    """A bike of the garage standing still beside the promenade, riderless, and the trigger on
    the walking side that offers it. Returns (bike, trigger)."""
    bike = s.add(f"Parked{bikes.camel(bikes.BIKES[number]['name'])}", template=bikes.file_of(bikes.BIKES[number]),
                 position=[PARKED_X, round(base + PARKED_Y, 3), z],
                 components=[{"type": "Rigidbody", "isKinematic": True},
                             {"type": "BikeController", "enabled": False},
                             {"type": "BikeGUI", "enabled": False},
                             {"type": "superHerosContainer", "child": "Seat", "showSelected": False}])
    trigger = s.add(f"BikeSpot{number}", position=[PARKED_X - 2.2, round(base + 1.0, 3), z],
                    components=[{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2, 3]},
                                {"type": "inGameBikeSelection", "bikeValue": number}])
    # A painted bay under the bike shows where to walk.
    s.add("BikeBay", position=[PARKED_X - 1.0, round(base + 0.01, 3), z], scale=[0.45, 1, 0.35],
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


def superhero_frame(s, objective, spawn, parked, look, camera, base=None):
    """The level's frame (scene_kit.level_frame with `look` and the chase `camera`) set for the
    on-foot start, the parked bikes with their triggers, the character camera and the canvases,
    and the manager that switches between foot and bike. `parked` lists (bike number, z) along
    the walk; the bikes stand at PARKED_X on a road at `base` (the ground under `spawn` unless
    given)."""
    gc, chase = level_frame(s, objective, spawn, look, camera)
    base = spawn[1] - 0.95 if base is None else base  # the character's origin stands 0.95 up
    spots = [parked_bike(s, number, z, base) for number, z in parked]
    camera = s.add("CharacterCamera", active=False, components=[{"type": "ThirdPersonCamera"},
                                                                {"type": "VirtualCamera", "priority": 20}])
    hero_ui = on_foot_canvas(s)
    get_off = get_off_button(s)
    gc["components"][0].update({"isSuperHeroMode": True, "controls": [ref(get_off["id"])]})
    manager = s.add("Transformation")
    selection = bike_selection_canvas(s, manager["id"])
    by_number = {number: bike for (number, _), (bike, _) in zip(parked, spots)}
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
        **{k: ref(v["id"], "Text" if k.endswith("Text") else None) for k, v in selection.items()}}]
    return gc


