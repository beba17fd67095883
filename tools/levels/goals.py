"""The goals and hazards a career course can hold besides its finish zone: stars to collect,
targets to smash by riding through them, explosive barrels, lava and water that end the level,
and the fireworks finale of the last level. Each takes the level controller's object `gc` (the
copy of the level UI template) where it needs the controller or its HUD."""
from scene_kit import FULL, STARS_TEXT, at, ref, text

STAR = {"shader": "unlit", "color": [1.0, 0.92, 0.25]}
TARGET = {"pattern": "stripes", "color": [0.95, 0.2, 0.2], "textureScale": [3, 1]}
LAVA = {"shader": "unlit", "pattern": "noise", "color": [1.0, 0.42, 0.08], "textureScale": [6, 6]}
WATER = {"pattern": "water", "color": [0.55, 0.8, 1.0], "textureScale": [20, 20]}
BARREL = {"pattern": "stripes", "color": [0.95, 0.3, 0.1]}


def _counter(gc, value):
    """The HUD's counter line (empty in the template) starts with `value`; a reference to it."""
    gc["components"].append({"type": "Text", "child": STARS_TEXT, "text": value})
    return ref(gc["id"], "Text", STARS_TEXT)


def stars(s, gc, points):
    """Stars at `points` ([x, y, z], y at the height the bike's body passes); collecting every
    one clears the level."""
    group = s.add("Stars", components=[{"type": "AudioSource", "clip": "coin", "playOnAwake": False}])
    for i, p in enumerate(points):
        s.add(f"Star{i + 1}", group, position=list(p), rotation=[0, 0, 45], scale=[0.9, 0.9, 0.2],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": STAR},
                          {"type": "SphereCollider", "isTrigger": True, "radius": 2.2},
                          {"type": "starCollector"}, {"type": "RotattionScript"}])
    group["components"].append({"type": "starCollectorManager", "totalStars": len(points),
                                "starsCount": _counter(gc, f"0/{len(points)}")})
    return group


def _targets_hud(s, count):
    """The count of targets left, under the HUD's crash count, with its name before it."""
    canvas = s.add("TargetsHud", components=[{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": 1,
                                                                  "referenceResolution": [1280, 720]},
                                             {"type": "RectTransform"}])
    text(s, canvas, "TargetsLabel", at(0, 1, (20, -166), (150, 30)), "TARGETS LEFT", 22, "middleLeft")
    return text(s, canvas, "TargetsLeft", at(0, 1, (175, -166), (60, 30)), str(count), 22, "middleLeft",
                (1, 0.95, 0.3))


def targets(s, poses, width):
    """Target boards standing across the road at `poses` ([x, y, z], heading): riding through
    one smashes it (it goes at once, so it counts once); the last clears the level."""
    group = s.add("Targets")
    left = _targets_hud(s, len(poses))
    group["components"] = [{"type": "targetShots", "totolTargets": len(poses),
                            "targetCounterText": ref(left["id"], "Text")}]
    for i, (p, heading) in enumerate(poses):
        t = s.add(f"Target{i + 1}", group, position=list(p), rotation=[0, round(heading, 2), 0])
        t["components"] = [{"type": "BoxCollider", "isTrigger": True, "size": [width, 3, 1.5]},
                           {"type": "colliderCollisionOperation", "gameObjectTag": "Player",
                            "isObjectsToDeactivate": True, "objectsToDeactivate": [ref(t["id"])],
                            "isEventToCall": True,
                            "eventToCall": [{"target": ref(group["id"]), "type": "targetShots",
                                             "method": "targetDestroyed"}]}]
        s.add("Board", t, position=[0, 0.4, 0], rotation=[90, 0, 0], scale=[2.2, 0.1, 2.2],
              components=[{"type": "MeshRenderer", "shape": "cylinder", "material": TARGET}])
        for side in (-1, 1):
            s.add("TargetPost", t, position=[side * width / 2, 0, 0], scale=[0.2, 1.6, 0.2],
                  components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"color": [0.9, 0.9, 0.9]}}])
    return group


def barrels(s, points):
    """Explosive barrels: a bike that hits one is thrown and the level ends three seconds later."""
    group = s.add("ExplosiveBarrels")
    for i, p in enumerate(points):
        s.add(f"Barrel{i + 1}", group, position=list(p), scale=[0.9, 0.6, 0.9],
              components=[{"type": "MeshRenderer", "shape": "cylinder", "material": BARREL},
                          {"type": "CapsuleCollider", "radius": 0.5, "height": 2},
                          {"type": "AudioSource", "clip": "explosion", "playOnAwake": False},
                          {"type": "explosionCollision"}])
    return group


def wasted_text(s):
    """The big "BURNED UP" over the view that a lava pool shows before the level ends; hidden."""
    canvas = s.add("WastedHud", components=[{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": 1,
                                                                 "referenceResolution": [1280, 720]},
                                            {"type": "RectTransform"}])
    shown = s.add("Wasted", canvas, [FULL], active=False)
    text(s, shown, "WastedText", at(0.5, 0.5, (0, 60), (900, 120)), "BURNED UP", 96, color=(0.95, 0.15, 0.1))
    return shown


def lava(s, wasted, centre, size, heading=0.0):
    """A lava pool ((x, y, z) of its surface, (width, length)): a bike that falls in shows
    `wasted` (a `wasted_text`) and the level ends a second later."""
    # The trigger reaches a metre over the surface: a bike that rides onto the lava is in it.
    pool = s.add("Lava", position=[centre[0], centre[1], centre[2]], rotation=[0, heading, 0],
                 components=[{"type": "BoxCollider", "isTrigger": True, "size": [size[0], 2, size[1]]},
                             {"type": "gameOverCollider", "wastedText": ref(wasted["id"]), "callGameOverDelay": 1}])
    s.add("LavaSurface", pool, position=[0, 0, 0], scale=[size[0] / 10, 1, size[1] / 10],
          components=[{"type": "MeshRenderer", "shape": "plane", "receiveShadows": False, "material": LAVA}])
    return pool


def water(s, gc, centre, size, surface=WATER):
    """Water ((x, y, z) of its surface, (width, length)): a bike that falls in fails the level."""
    pool = s.add("Water", position=[centre[0], centre[1] - 1.0, centre[2]],
                 components=[{"type": "BoxCollider", "isTrigger": True, "size": [size[0], 2, size[1]]},
                             {"type": "waterDestroy", "s": ref(gc["id"], "GameControllerScript")}])
    s.add("WaterSurface", pool, position=[0, 1.0, 0], scale=[size[0] / 10, 1, size[1] / 10],
          components=[{"type": "MeshRenderer", "shape": "plane", "material": surface}])
    return pool


def finale(s, at, width, length=30.0, parent=None):
    """The last level's finish: riding into it hands the view to a camera over the arena and
    sets off four rounds of fireworks, one a second, before the level clears."""
    x, y, z, heading = at
    zone = s.add("GrandFinale", parent, position=[round(x, 2), y + 2, round(z, 2)], rotation=[0, heading, 0])
    camera = s.add("FinalCamera", zone, position=[10, 5, length + 16], rotation=[4, -150, 0], active=False,
                   components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 1500}])
    fires = []
    for i, color in enumerate([(1, 0.3, 0.2), (0.3, 0.8, 1), (1, 0.85, 0.2), (0.7, 0.4, 1)]):
        fire = s.add(f"Fire{i + 1}", zone, position=[(i % 2) * 6 - 3, 10 + i, length / 2 + 3 * i], active=False)
        for k in range(8):
            s.add("Spark", fire, position=[(k % 4 - 1.5) * 2.5, (k // 4) * 2.5 - 1.2, (k % 3 - 1) * 2],
                  scale=[1.1, 1.1, 1.1],
                  components=[{"type": "MeshRenderer", "shape": "sphere",
                               "material": {"shader": "unlit", "color": list(color)}}])
        fires.append(fire)
    zone["components"] = [{"type": "BoxCollider", "isTrigger": True, "size": [width, 4, length],
                           "center": [0, 0, length / 2]},
                          {"type": "AudioSource", "clip": "explosion", "playOnAwake": False},
                          {"type": "GameCompleteFinalDestination", "FinalCamera": ref(camera["id"]),
                           **{f"Fire{i + 1}": ref(f["id"]) for i, f in enumerate(fires)},
                           "FireSound": ref(zone["id"], "AudioSource")}]
    return zone
