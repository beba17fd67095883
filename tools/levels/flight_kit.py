"""What a flying level is assembled from: the wings and the gun a bike carries (templates that a
bike template copies in as children), the shots the gun makes, the crash pieces, the flight and
weapon controls on screen, and the flight manager wired to them.

    arm_bike(bike, wings=True, gun=True)   adds the pieces to a bike template's JSON
    templates(bikes)                       every template this module defines, by path
    flight_controls(s, gc, chase, bounds)  the on-screen controls, the manager and the weapons
    make_flying_level(gc, controls, bikes) the level controller of a flying level

bikes.py writes the bike templates (two of them with the gun); flying_test.py writes these
templates with a winged copy of each bike, so run it after bikes.py."""
import copy
import math

from scene_kit import FULL, Scene, at, button, ref, text, virtual_button, call

WINGS = "wings/wings.json"
GUN = "weapons/gun.json"
BEAM = "weapons/beam.json"
MISSILE = "weapons/missile.json"
HIT = "weapons/hit.json"
MISSILE_HIT = "weapons/missile_hit.json"
EXPLOSION = "weapons/explosion.json"
CRASH_CAMERA = "weapons/crash_camera.json"

def winged(bike_file):
    """Where the winged copy of a bike template (by its path under content/templates/) lies."""
    return "wings/" + bike_file.split("/")[-1]

WING_MATERIAL = {"pattern": "metal", "color": [0.95, 0.95, 1.0]}
GUN_MATERIAL = {"pattern": "metal", "color": [0.25, 0.26, 0.3]}
FLIGHT_HELP = "Flying: W/S climb and dive, A/D turn, Space boost, + and - speed, L lands"
WEAPON_HELP = "J fires, K launches a missile"


def mesh(shape, material):
    return {"type": "MeshRenderer", "shape": shape, "material": material}


def wings():
    """The wings holder (tagged "flyingObjects"): its children 0 and 1 are the wings, folded
    along the bike until its Animator's "startFlying" spreads them; the crash and the obstacle
    ray of a flying bike ride on it too."""
    t = Scene("Wings of a flying bike")
    holder = t.add("Wings", tag="flyingObjects", position=[0, 0.82, -0.15], components=[
        {"type": "Animator", "controller": {
            "parameters": [{"name": "startFlying", "type": "bool"}],
            "states": [{"name": "Folded"}, {"name": "Spread"}],
            "transitions": [{"from": "Folded", "to": "Spread", "conditions": [{"parameter": "startFlying"}]},
                            {"from": "Spread", "to": "Folded",
                             "conditions": [{"parameter": "startFlying", "mode": "ifNot"}]}],
            "defaultState": "Folded"}},
        {"type": "WingFold"},
        {"type": "truckCollision", "gameOverDelay": 3}])
    for side, name in ((-1, "LeftWing"), (1, "RightWing")):
        wing = t.add(name, holder, position=[side * 0.28, 0, 0])
        t.add("Panel", wing, position=[side * 1.15, 0, 0], scale=[2.2, 0.06, 0.75], components=[mesh("cube", WING_MATERIAL)])
        t.add("Tip", wing, position=[side * 2.25, 0.12, -0.15], scale=[0.08, 0.3, 0.5],
              components=[mesh("cube", {"color": [0.9, 0.2, 0.15]})])
    t.add("Nose", holder, position=[0, 0, 1.5], components=[{"type": "truckRayCast", "reach": 3}])
    return t


def gun():
    """A gun under the bars (tagged "Gun"): beams from its barrel, missiles from the pod."""
    t = Scene("A bike's gun")
    root = t.add("Gun", tag="Gun", position=[0, 0.72, 0.45])
    t.add("Barrel", root, position=[0.32, 0, 0.2], rotation=[90, 0, 0], scale=[0.09, 0.35, 0.09],
                   components=[mesh("cylinder", GUN_MATERIAL)])
    t.add("MissilePod", root, position=[-0.32, 0, 0.1], scale=[0.2, 0.2, 0.55],
                components=[mesh("cube", GUN_MATERIAL)])
    muzzle = t.add("Muzzle", root, position=[0.32, 0, 0.6])
    missile_muzzle = t.add("MissileMuzzle", root, position=[-0.32, 0, 0.5])
    root["components"] = [{"type": "Gun", "instPos": ref(muzzle["id"]), "missileInstPos": ref(missile_muzzle["id"]),
                           "fireRate": 0.25, "bullet": {"template": BEAM}, "missile": {"template": MISSILE}}]
    return t


def beam():
    t = Scene("A gun's beam")
    root = t.add("Beam")
    end = t.add("BeamEnd", root, active=False, scale=[0.5, 0.5, 0.5],
                components=[mesh("sphere", {"shader": "unlit", "color": [1, 0.8, 0.3]})])
    root["components"] = [{"type": "LineRenderer", "width": 0.08, "color": [1, 0.35, 0.2, 0.9]},
                          {"type": "RayShot", "rayEnd": ref(end["id"]), "hitReport": {"template": HIT},
                           "damage": 10, "lifespan": 0.12, "range": 90, "targetsInScene": True},
                          {"type": "AudioSource", "clip": "click", "volume": 0.5}]
    return t


def missile():
    t = Scene("A missile")
    root = t.add("Missile", components=[
        {"type": "Missile", "speed": 45, "damage": 100, "lifespan": 4, "hitReport": {"template": HIT},
         "particleHit": {"template": MISSILE_HIT}, "targetsInScene": True},
        {"type": "AudioSource", "clip": "whoosh"}])
    t.add("Body", root, rotation=[90, 0, 0], scale=[0.16, 0.45, 0.16], components=[mesh("cylinder", GUN_MATERIAL)])
    t.add("Head", root, position=[0, 0, 0.45], scale=[0.17, 0.17, 0.17],
          components=[mesh("sphere", {"color": [0.9, 0.15, 0.1]})])
    t.add("Trail", root, position=[0, 0, -0.5], rotation=[0, 180, 0], components=[
        {"type": "ParticleSystem", "startLifetime": 0.35, "startSpeed": 2, "startSize": 0.25, "rateOverTime": 50,
         "startColor": [1, 0.8, 0.4, 0.9], "endColor": [0.5, 0.5, 0.5, 0], "endSizeFactor": 3, "shapeAngle": 8}])
    return t


def hit():
    """The floating damage number: a yellow face over a black shadow, turned so that it reads
    right way round while the number faces the camera."""
    t = Scene("A damage number")
    root = t.add("HitReport")
    yellow = t.add("Yellow", root, rotation=[0, 180, 0],
                   components=[{"type": "TextMesh", "text": "", "color": [1, 0.9, 0.1, 1], "characterSize": 1.2}])
    black = t.add("Black", root, position=[0.05, -0.05, 0.03], rotation=[0, 180, 0],
                  components=[{"type": "TextMesh", "text": "", "color": [0, 0, 0, 1], "characterSize": 1.2}])
    root["components"] = [{"type": "Hit", "yellow": ref(yellow["id"]), "black": ref(black["id"]), "lifespan": 1.6,
                           "fadeTime": 1.0, "fadeSpeed": 0.8, "maxSize": 3, "speed": 1.5}]
    return t


def burst(name, count, size, color, clip):
    t = Scene(name)
    t.add(name.replace(" ", ""), components=[
        {"type": "ParticleSystem", "looping": False, "duration": 1, "rateOverTime": 0, "startLifetime": 1.2,
         "startSpeed": 9, "startSize": size, "startColor": color, "endColor": [0.3, 0.3, 0.3, 0], "endSizeFactor": 2.5,
         "shapeAngle": 80, "shapeRadius": 0.5, "bursts": [{"time": 0, "count": count}]},
        {"type": "AudioSource", "clip": clip}])
    return t


def crash_camera():
    t = Scene("The crash camera")
    t.add("CrashCamera", components=[{"type": "Camera", "depth": 2, "fieldOfView": 60, "farClipPlane": 1500},
                                     {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0.2}])
    return t


def arm_bike(bike, wings_on=True, gun_on=True):
    """A copy of a bike template's JSON with the wings and (or) the gun among its root's children."""
    bike = copy.deepcopy(bike)
    root = bike["objects"][0]
    next_id = max_id(root) + 1
    for on, path, name in ((wings_on, WINGS, "Wings"), (gun_on, GUN, "Gun")):
        if on:
            root.setdefault("children", []).append({"id": next_id, "template": path, "name": name})
            next_id += 1
    return bike


def max_id(obj):
    return max([obj.get("id", 0)] + [max_id(c) for c in obj.get("children", [])])


def templates(bikes):
    """Every template of the flying mode, by path under content/templates/ (JSON ready): the
    shots, the crash pieces, the wings and the gun, and a winged copy of each of `bikes` (bike
    template paths to their JSON), the bikes a flying level spawns."""
    out = {WINGS: wings(), GUN: gun(), BEAM: beam(), MISSILE: missile(), HIT: hit(),
           MISSILE_HIT: burst("Missile hit", 50, 0.6, [1, 0.6, 0.2, 1], "explosion"),
           EXPLOSION: burst("Explosion", 120, 1.2, [1, 0.45, 0.1, 1], "explosion"),
           CRASH_CAMERA: crash_camera()}
    out = {path: scene.json() for path, scene in out.items()}
    for path, bike in bikes.items():
        flying = arm_bike(bike, gun_on=False)  # a bike with a gun has it already
        flying["name"] = bike["name"] + " with wings"
        out[winged(path)] = flying
    return out


# ---- the controls -----------------------------------------------------------------------------

def flight_controls(s, gc, chase, bounds, bullets=30, missiles=4):
    """The flight and weapon controls over the level's own, the flight manager wired to them and
    to the level's riding controls, the gun manager on the level controller, and the boost's
    speed lines on the chase camera. The controls' canvas draws under the level's, so its panels
    (control choice, pause, the ends) cover them. `bounds` is (centre, size, ceiling). Returns the ids of the
    controls' holder (for the level controller's `controls`) and of the manager."""
    gc_id = gc["id"]
    ft = "flyingTruck"
    manager = s.add("FlightManager")
    canvas = s.add("FlightCanvas", components=[{"type": "Canvas", "sortingOrder": -1},
                                               {"type": "CanvasScaler", "uiScaleMode": 1,
                                                "referenceResolution": [1280, 720]},
                                               {"type": "RectTransform"}])
    holder = s.add("FlightControls", canvas, [FULL], active=False)
    take_off = button(s, holder, "TakeOffButton", at(0.5, 0, (0, 30), (240, 80)), "Take off (T)",
                      [call(manager["id"], ft, "startFlying")], color=(0.1, 0.6, 0.3, 0.95))
    land = button(s, holder, "LandButton", at(0.5, 0, (0, 30), (240, 80)), "Land (L)",
                  [call(manager["id"], ft, "startLanding")], color=(0.85, 0.45, 0.1, 0.95))
    land["active"] = False
    flying = s.add("FlightButtons", holder, [FULL], active=False)
    for name, label, pos, anchor in [("turnLeft", "Left", (30, 30), 0), ("turnRight", "Right", (170, 30), 0),
                                     ("dive", "Dive", (30, 170), 0), ("climb", "Climb", (170, 170), 0),
                                     ("boost", "Boost", (-30, 30), 1)]:
        virtual_button(s, flying, name, at(anchor, 0, pos, (120, 120)), label)
    slider_box = s.add("SpeedSlider", flying, [at(0.5, 0, (0, 140), (300, 36)),
                                               {"type": "Image", "color": [0, 0, 0, 0.45], "sprite": 2,
                                                "cornerRadius": 10}])
    fill = s.add("Fill", slider_box, [FULL, {"type": "Image", "color": [0.3, 0.8, 1, 0.8], "raycastTarget": False}])
    handle = s.add("Handle", slider_box, [at(0, 0.5, (0, 0), (24, 44)),
                                          {"type": "Image", "color": [1, 1, 1, 0.95], "raycastTarget": False}])
    slider_box["components"].append({"type": "Slider", "minValue": 0, "maxValue": 60, "value": 10,
                                     "fillRect": ref(fill["id"], "RectTransform"),
                                     "handleRect": ref(handle["id"], "RectTransform"),
                                     "onValueChanged": [call(manager["id"], ft, "changeTranslationSpeed")]})
    text(s, flying, "SpeedLabel", at(0.5, 0, (0, 182), (300, 34)), "Cruising speed", 22)
    text(s, flying, "FlightHelp", at(0.5, 1, (0, -70), (1100, 36)), FLIGHT_HELP, 24, color=(0.85, 0.95, 1))

    weapons = s.add("WeaponButtons", holder, [FULL])
    virtual_button(s, weapons, "fire", at(1, 0, (-30, 420), (120, 90)), "Fire")
    virtual_button(s, weapons, "missile", at(1, 0, (-170, 420), (120, 90)), "Missile")
    text(s, weapons, "BulletsLabel", at(1, 1, (-150, -100), (200, 34)), "Bullets", 24, "middleLeft")
    bullets_text = text(s, weapons, "BulletCountText", at(1, 1, (-40, -100), (100, 34)), str(bullets), 28,
                        "middleRight", (1, 0.9, 0.3))
    text(s, weapons, "MissilesLabel", at(1, 1, (-150, -136), (200, 34)), "Missiles", 24, "middleLeft")
    missiles_text = text(s, weapons, "MissilesCountText", at(1, 1, (-40, -136), (100, 34)), str(missiles), 28,
                         "middleRight", (1, 0.9, 0.3))
    text(s, weapons, "WeaponHelp", at(1, 1, (-30, -172), (420, 30)), WEAPON_HELP, 20, "middleRight")

    # The boost shows the chase camera's speed lines (the level's, nitro's too) and sounds from them.
    lines = next((c for c in chase.get("children", []) if c["name"] == "SpeedLines"), None)
    if lines is None:
        lines = s.add("SpeedLines", chase, components=[{"type": "SpeedLinesEffect"}])
    lines["components"].append({"type": "AudioSource", "clip": "whoosh", "loop": True, "playOnAwake": False})
    centre, size, ceiling = bounds
    riding = lambda path: ref(gc_id, child=path)  # noqa: E731
    manager["components"] = [
        {"type": ft, "startFlyButton": ref(take_off["id"]), "startLandingButton": ref(land["id"]),
         "flyingButtons": [ref(flying["id"])], "ridingButtons": [riding("Canvas/ButtonControls")],
         "buttonControls": riding("Canvas/ButtonControls"), "tiltControls": riding("Canvas/TiltControls"),
         "translationSpeedController": ref(slider_box["id"], "Slider"),
         "explosionCamera": {"template": CRASH_CAMERA}, "particleEffect": {"template": EXPLOSION},
         "ceiling": ceiling, "boundsCenter": list(centre), "boundsSize": list(size)},
        {"type": "FlightInput"}]
    gc["components"] += [
        {"type": "GunManager", "isBulletsLimited": True, "bulletCount": bullets,
         "bulletCountText": ref(bullets_text["id"], "Text"), "isMissilesLimited": True, "MissilesCount": missiles,
         "MissilesCountText": ref(missiles_text["id"], "Text")},
        {"type": "WeaponInput"}]
    return holder["id"], manager["id"]


def make_flying_level(gc, controls, bike_files):
    """Sets the level controller up for a flying level: the winged copies of `bike_files` to
    spawn from, the flying-level switch, and the flight controls shown with the level's own."""
    fields = gc["components"][0]
    fields["truckArray"] = [{"template": winged(f)} for f in bike_files]
    fields["isFlyingLevel"] = True
    fields["controls"] = [ref(controls)]


def pickup(s, name, position, bullets):
    """An ammunition crate in the air or on the road: bullets or missiles."""
    colour = [0.95, 0.8, 0.2] if bullets else [0.9, 0.25, 0.2]
    box = s.add(name, position=list(position), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 3, 3]},
        {"type": "AudioSource", "clip": "coin", "playOnAwake": False},
        {"type": "increaseBullets", "increaseBullet": bullets, "increaseMissile": not bullets}])
    s.add("Crate", box, scale=[1.4, 1.4, 1.4], rotation=[0, 45, 0], components=[mesh("cube", {"pattern": "stripes",
                                                                                               "color": colour})])
    return box


# ---- course pieces of a flying level ----------------------------------------------------------

def ring(s, centre, radius=7.0, pieces=16, name="Ring"):
    """A ring to fly through (no colliders: it only shows the line)."""
    holder = s.add(name, position=list(centre))
    for i in range(pieces):
        a = 2 * math.pi * i / pieces
        s.add("RingPiece", holder, position=[round(radius * math.cos(a), 3), round(radius * math.sin(a), 3), 0],
              rotation=[0, 0, round(math.degrees(a), 2)], scale=[0.6, 2.9, 0.6],
              components=[mesh("cube", {"color": [1, 0.75, 0.1]})])
    return holder


def mine(s, name, position, size=5):
    """A floating mine tagged "enemy": a bike that flies into it blows up."""
    m = s.add(name, tag="enemy", position=list(position), scale=[size, size, size],
              components=[mesh("sphere", {"color": [0.85, 0.1, 0.1]}), {"type": "SphereCollider"}])
    for axis in ([90, 0, 0], [0, 0, 90], [0, 0, 0]):
        s.add("Spike", m, rotation=axis, scale=[0.12, 0.75, 0.12], components=[mesh("cylinder", {"pattern": "metal"})])
    return m


def balloon(s, name, position, on_hit=()):
    """A target balloon (an Enemy): a beam or a missile brings it down."""
    b = s.add(name, position=list(position), scale=[3, 3, 3], components=[
        mesh("sphere", {"pattern": "stripes", "color": [1, 0.9, 0.2]}),
        {"type": "SphereCollider"},
        {"type": "Enemy", "destroyOnHit": True, "destroyDelay": 0.4, "onHit": list(on_hit)}])
    s.add("Basket", b, position=[0, -0.7, 0], scale=[0.25, 0.15, 0.25], components=[mesh("cube", {"pattern": "wood"})])
    return b


def pillar(s, name, position, size, material):
    """A tall obstacle tagged "detectionObject": flying into it halts the flight."""
    return s.add(name, tag="detectionObject", position=list(position), scale=list(size),
                 components=[mesh("cube", material), {"type": "BoxCollider"}])


def gate(s, name, centre, heading, width=18.0, height=30.0, material=None):
    """Two posts across the line of flight (`heading` degrees, 0 along +Z) and a banner on top:
    the posts are "detectionObject"s, so a bike has to fly between them."""
    material = material or {"pattern": "stripes", "color": [0.2, 0.8, 1.0]}
    x, y, z = centre
    holder = s.add(name, position=[x, 0, z], rotation=[0, heading, 0])
    for side in (-1, 1):
        post = pillar(s, "GatePost", (side * width / 2, height / 2, 0), (1.5, height, 1.5), material)
        s.roots.remove(post)
        holder.setdefault("children", []).append(post)
    s.add("GateBanner", holder, position=[0, height + 0.6, 0], scale=[width + 1.5, 1.2, 0.4],
          components=[mesh("cube", material)])
    return holder
