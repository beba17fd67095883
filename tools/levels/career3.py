"""Career level 3, the hard one: collect every star. Explosive barrels to thread at speed, a
narrow bridge high over a drop that ends the level, and a loop beside the road for the brave."""
from scenery import scenery
from scene_kit import STARS_TEXT, Scene, coins, deck, ground, level_frame, ref, wedge

STAR = {"color": [1.0, 0.95, 0.3]}


def build():
    s = Scene("Career 3: Star Hunter")
    gc, _ = level_frame(s, "Collect all five stars. Mind the barrels and the narrow bridge.",
                            (0, 0.6, 0))
    ground(s, -40, 500, skip=[(240, 320)])

    # Pairs of barrels with a narrow gap to ride through.
    for i, (x, z) in enumerate([(-2, 60), (2, 60), (-1.8, 95), (2.2, 95), (-2, 130), (2, 130)]):
        s.add(f"Barrel{i + 1}", position=[x, 0.6, z], scale=[1, 0.6, 1],
              components=[{"type": "MeshRenderer", "shape": "cylinder", "material": {"pattern": "stripes",
                                                                                     "color": [0.85, 0.1, 0.1]}},
                          {"type": "CapsuleCollider", "radius": 0.5, "height": 2},
                          {"type": "AudioSource", "clip": "explosion", "playOnAwake": False},
                          {"type": "explosionCollision"}])

    # The loop, beside the line of the stars.
    loop = {"radius": 6, "width": 5, "lateralOffset": 6}
    s.add("Loop", position=[-16, 0, 150], components=[
        {"type": "MeshRenderer", "shape": "loop", "shapeParams": loop, "material": {"color": [0.3, 0.5, 0.9]}},
        {"type": "MeshCollider", "shape": "loop", "shapeParams": loop}])

    # A 4 m wide bridge 4 m up over a drop that ends the level.
    wedge(s, "BridgeUp", 220, 20, 4.0, width=5, x=0)
    deck(s, "Bridge", 240, 80, 4.0, width=4, x=0)
    wedge(s, "BridgeDown", 320, 20, 4.0, width=5, x=0, down=True)
    wasted = s.add("WastedText", active=False)
    s.add("Drop", position=[0, -3, 280],
          components=[{"type": "BoxCollider", "isTrigger": True, "size": [60, 2, 80]},
                      {"type": "gameOverCollider", "wastedText": ref(wasted["id"])}])
    s.add("DropFloor", position=[0, -4.5, 280], scale=[60, 1, 80],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": {"color": [0.25, 0.2, 0.15]}},
                      {"type": "BoxCollider"}])

    coins(s, [(0, 0.9, z) for z in (20, 27, 34)] + [(0, 4.9, z) for z in (250, 262, 274, 286, 298)])
    stars = s.add("Stars", components=[{"type": "AudioSource", "clip": "coin", "playOnAwake": False}])
    for i, p in enumerate([(0, 1, 40), (0, 1, 120), (0, 1, 200), (0, 5, 310), (0, 1, 400)]):
        s.add(f"Star{i + 1}", stars, position=list(p), rotation=[0, 0, 45], scale=[0.9, 0.9, 0.2],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": STAR},
                          {"type": "SphereCollider", "isTrigger": True, "radius": 1.5},
                          {"type": "starCollector"}])
    # The HUD's star count, empty in the template, counts this level's five.
    gc["components"].append({"type": "Text", "child": STARS_TEXT, "text": "0/5"})
    stars["components"].append({"type": "starCollectorManager", "totalStars": 5,
                                "starsCount": ref(gc["id"], "Text", STARS_TEXT)})
    scenery(s, 0, 220, [30, 180, 360])
    return s
