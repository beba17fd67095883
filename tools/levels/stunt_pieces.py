"""Stunt pieces for the course generators: a nitro pickup, a boost pad, a boost zone, a stunt
pose trigger and a grip section, each a template under content/templates/stunts/ that a level
scene copies in place, and the nitro block a bike template carries.

    python3 tools/levels/stunt_pieces.py     rewrites the templates (they are committed)

In a level generator (a `Scene` from scene_kit, or a `course.Path` for the placement helpers):

    import stunt_pieces as sp
    sp.nitro_pickup(s, [x, y, z])                  a canister that fills the bike's nitro tank
    sp.boost_pad(s, [x, y, z], heading, kick=300)  one forward kick, wide view, speed lines
    sp.boost_zone(s, [x, y, z], heading, length=20, push=900)   pushed every physics step inside
    sp.stunt_pose(s, [x, y, z], heading, action=1, animation=1, lift=True)   the rider's pose
    sp.grip_section(s, [x, y, z], heading, length=40, grip=0.5)  the wheels grip less (or more)
    sp.on_path(path, sp.boost_pad, ahead=0, kick=300)   any piece where a Path stands now

Positions are the piece's centre on the road surface, headings in degrees (0 along +Z, 90
along +X) as course.Path gives them. A piece's trigger reacts to the bike (tag "Player") only.
Every helper returns the object it added."""
import json
import math
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
FOLDER = "stunts"  # under content/templates/
NITRO_PICKUP = f"{FOLDER}/nitro_pickup.json"
BOOST_PAD = f"{FOLDER}/boost_pad.json"
BOOST_ZONE = f"{FOLDER}/boost_zone.json"
STUNT_POSE = f"{FOLDER}/stunt_pose.json"
GRIP_GATE = f"{FOLDER}/grip_gate.json"

NITRO_BLUE = [0.25, 0.7, 1.0]


def _ref(i, component=None):
    r = {"ref": i}
    if component:
        r["component"] = component
    return r


def _trigger(size):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size)}


def _template(name, objects):
    return {"name": name, "objects": objects}


def nitro_pickup_template():
    """A blue canister over the road; riding through it fills the tank, with a flash and a sound."""
    return _template("Nitro pickup", [{
        "id": 1, "name": "NitroPickup",
        "components": [
            _trigger([3, 3, 3]),
            {"type": "AudioSource", "clip": "whoosh", "playOnAwake": False},
            {"type": "NosEffect", "nosEffect": _ref(3), "nosSoundSource": _ref(1, "AudioSource"),
             "nosSoundClip": "whoosh"},
            {"type": "nosPickUp", "amount": 100, "canister": _ref(2), "effectTime": 1},
        ],
        "children": [
            {"id": 2, "name": "Canister", "position": [0, 1.2, 0], "scale": [0.7, 0.6, 0.7],
             "components": [{"type": "MeshRenderer", "shape": "cylinder",
                             "material": {"shader": "unlit", "pattern": "stripes", "color": NITRO_BLUE}},
                            {"type": "RotateItAll", "y": 1, "speed": 1.5}]},
            {"id": 3, "name": "Flash", "active": False, "position": [0, 1.2, 0],
             "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.4, "rateOverTime": 0,
                             "bursts": [{"time": 0, "count": 40}], "startLifetime": 0.6, "startSpeed": 5,
                             "startSize": 0.35, "startColor": NITRO_BLUE + [1], "endColor": [1, 1, 1, 0],
                             "shapeAngle": 80, "shapeRadius": 0.3, "maxParticles": 64}]},
        ],
    }])


def boost_pad_template():
    """A glowing arrow plate: one kick forward (along the bike's heading), the wide view and the
    speed lines, eased off 2 s after the bike has left."""
    return _template("Boost pad", [{
        "id": 1, "name": "BoostPad",
        "components": [
            _trigger([5, 2.5, 3]),
            {"type": "AudioSource", "clip": "whoosh", "playOnAwake": False},
            {"type": "SurgelineEffect", "effectForce": 300, "nosSound": _ref(1, "AudioSource")},
        ],
        "children": [
            {"id": 2, "name": "Plate", "position": [0, -1.2, 0], "scale": [4.5, 0.06, 3],
             "components": [{"type": "MeshRenderer", "shape": "cube",
                             "material": {"shader": "unlit", "pattern": "arrow", "color": [1, 0.85, 0.1]}}]},
        ],
    }])


def boost_zone_template():
    """A strip of road that pushes the bike forward while it is on it; the helper sets its length."""
    return _template("Boost zone", [{
        "id": 1, "name": "BoostZone",
        "components": [_trigger([6, 2.5, 10]), {"type": "Surgeline", "speed": 900}],
        "children": [
            {"id": 2, "name": "Strip", "position": [0, -1.2, 0], "scale": [5, 0.05, 10],
             "components": [{"type": "MeshRenderer", "shape": "cube",
                             "material": {"shader": "unlit", "pattern": "arrow", "color": NITRO_BLUE,
                                          "textureScale": [1, 3]}}]},
        ],
    }])


def stunt_pose_template():
    """A gate where the rider strikes a pose while the chase camera lifts and comes back."""
    return _template("Stunt pose", [{
        "id": 1, "name": "StuntPose",
        "components": [_trigger([8, 4, 1.5]),
                       {"type": "characterAnimation", "actionStateNumber": 1, "animationNumber": 1,
                        "isChangeCameraPosition": True}],
    }])


def grip_gate_template():
    """Where a grip section starts or ends: from here on the wheels grip with stiffnessValue, or
    as the bike's own again with restoreGrip."""
    return _template("Grip gate", [{
        "id": 1, "name": "GripGate",
        "components": [_trigger([10, 4, 1]), {"type": "changeBikeControls", "restoreGrip": True}],
    }])


TEMPLATES = {NITRO_PICKUP: nitro_pickup_template, BOOST_PAD: boost_pad_template, BOOST_ZONE: boost_zone_template,
             STUNT_POSE: stunt_pose_template, GRIP_GATE: grip_gate_template}


# ---- placing them ------------------------------------------------------------------------------

def _lift(position, dy):
    return [position[0], position[1] + dy, position[2]]


def _place(s, name, template, position, heading, parent, components=None, dy=1.25):
    keys = {"template": template, "position": _lift(position, dy), "rotation": [0, round(heading, 3), 0]}
    if components:
        keys["components"] = components
    return s.add(name, parent, **keys)


def nitro_pickup(s, position, heading=0.0, amount=100, parent=None):
    return _place(s, "NitroPickup", NITRO_PICKUP, position, heading, parent,
                  [{"type": "nosPickUp", "amount": amount}], dy=0)


def boost_pad(s, position, heading=0.0, kick=300, parent=None):
    """`kick`: the speed added, in m/s² over one physics step of 0.02 s (300 adds 6 m/s)."""
    return _place(s, "BoostPad", BOOST_PAD, position, heading, parent,
                  [{"type": "SurgelineEffect", "effectForce": kick}])


def boost_zone(s, position, heading=0.0, length=20.0, push=900, parent=None):
    """`push`: newtons every physics step (the bike's mass counts: 900 is about 4 m/s² on 220 kg)."""
    zone = _place(s, "BoostZone", BOOST_ZONE, position, heading, parent, [{"type": "Surgeline", "speed": push}])
    # The template is 10 m long: the copy's scale stretches its trigger and its strip together.
    zone["scale"] = [1, 1, round(length / 10, 3)]
    return zone


def stunt_pose(s, position, heading=0.0, action=1, animation=1, lift=True, random_pose=False, parent=None):
    """`action` / `animation`: 1/1 Superman, 1/2 NoHander, 2/1 NacNac, 2/2 HeelClicker; with
    `random_pose` each pass draws one of the four."""
    fields = {"type": "characterAnimation", "actionStateNumber": action, "animationNumber": animation,
              "isChangeCameraPosition": lift}
    if random_pose:
        fields.update(selectRandomAction=True, maxStates=3, selectRandomAnimation=True, maxAnimations=3)
    return _place(s, "StuntPose", STUNT_POSE, position, heading, parent, [fields], dy=2)


def grip_section(s, position, heading=0.0, length=40.0, grip=0.5, parent=None):
    """`length` metres of road from `position` along `heading` on which the wheels grip with
    `grip` (1 is the first bike's; below slides, above holds); the bike's own grip comes back at
    its end."""
    holder = s.add("GripSection", parent)
    dx, dz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    end = [position[0] + dx * length, position[1], position[2] + dz * length]
    _place(s, "GripStart", GRIP_GATE, position, heading, holder,
           [{"type": "changeBikeControls", "stiffnessValue": grip, "restoreGrip": False}], dy=2)
    _place(s, "GripEnd", GRIP_GATE, end, heading, holder, dy=2)
    return holder


def on_path(path, piece, ahead=0.0, **keys):
    """`piece` (one of the helpers above) on `path`'s road, `ahead` metres past where it stands."""
    dx, dz = path.direction()
    return piece(path.s, [round(path.x + dx * ahead, 3), path.height, round(path.z + dz * ahead, 3)], path.heading,
                 **keys)


# ---- the bike's part ---------------------------------------------------------------------------

def bike_nitro(root_id, first_id, exhausts=((-0.18, 0.45, -0.8), (0.18, 0.45, -0.8))):
    """The nitro a bike template carries: (components for its root object, children to add).
    `root_id` is the root's id, `first_id` the first free id; the flames come out of
    `exhausts`. The tank's gauge is the level's (found by its tag), Left Shift and the level's
    Nitro button fire it."""
    flames_id, sound_id = first_id, first_id + 1
    # Particles stay where they are born: at a bike's speed a dense, short-lived stream reads
    # as a flame from the exhaust back, white-blue at the pipe and orange where it dies.
    flame = {"type": "ParticleSystem", "playOnAwake": True, "looping": True, "rateOverTime": 400,
             "startLifetime": 0.14, "startSpeed": 8, "startSize": 0.4, "endSizeFactor": 0.35,
             "startColor": [0.75, 0.95, 1, 1], "endColor": [1, 0.45, 0.05, 0.2], "shapeAngle": 5,
             "shapeRadius": 0.04, "maxParticles": 160}
    # The jets ride with the bike; the particles trail behind it.
    jets = [("Jet", [0.24, 0.24, 1.4], [1, 0.5, 0.08, 0.85]), ("Core", [0.12, 0.12, 0.8], [0.8, 0.95, 1, 1])]
    ids = iter(range(first_id + 2, first_id + 2 + len(exhausts) * (1 + len(jets))))
    children = [
        {"id": flames_id, "name": "NitroFlames", "active": False,
         "children": [{"id": next(ids), "name": f"Flame{i + 1}", "position": list(p), "rotation": [0, 180, 0],
                       "components": [flame],
                       "children": [{"id": next(ids), "name": name, "position": [0, 0, size[2] / 2], "scale": size,
                                     "components": [{"type": "MeshRenderer", "shape": "sphere",
                                                     "material": {"shader": "unlit", "transparent": color[3] < 1,
                                                                  "color": color}}]}
                                    for name, size, color in jets]}
                      for i, p in enumerate(exhausts)]},
        {"id": sound_id, "name": "NitroSound",
         "components": [{"type": "AudioSource", "clip": "whoosh", "loop": True, "playOnAwake": False}]},
    ]
    components = [
        {"type": "nossystem", "nitropower": 700, "NosRegenarationRate": 2, "Lnitro": _ref(flames_id),
         "aud": _ref(sound_id, "AudioSource")},
        {"type": "NitroRush", "nitro": _ref(root_id, "nossystem")},
    ]
    return components, children


def main():
    for path, build in TEMPLATES.items():
        out = CONTENT / "templates" / path
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(build(), indent=1) + "\n")
        print(f"wrote {out}")


if __name__ == "__main__":
    main()
