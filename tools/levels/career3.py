"""Career level 3, the hard one: collect the five stars on a narrow steel walkway over a
harbour at dusk. An S of bends high above the quay, a climb, a gap with a drop and the way
down; the stars sit on the line, so every bend must be ridden. Checkpoints before the bends and
before the climb."""
from course import Path, beside, here, world
from scenery import scenery
from scene_kit import STARS_TEXT, Scene, checkpoint_route, coins, level_frame, ref

STAR = {"color": [1.0, 0.95, 0.3]}
LOOK = {"sun": (8, 120, 0),
        "sky": {"fogStartDistance": 120, "fogEndDistance": 800,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.55, 0.45, 0.7], "_LightColor": [0.95, 0.6, 0.55]},
                           "floats": {"_LightIntensity": 0.7}}}}
CAMERA = {"distance": 7, "height": 2.4, "Angle": 18, "lookAhead": 5, "airPullBack": 2.5}


def build():
    s = Scene("Career 3: Star Hunter")
    gc, _ = level_frame(s, "Collect all five stars.", (0, 0.7, 0), LOOK, CAMERA)
    walk = Path(s, "Walkway", height=0.05, width=4.5, pattern="concrete")
    walk.straight(30).ramp(24, 4.0, pattern="metal")
    walk.pattern = "metal"
    stops = [here(walk)]
    stars = [walk.x, 5, walk.z + 10]
    walk.straight(20, speed=28)
    walk.turn(-70, 30, speed=28).straight(16, speed=28)
    stars = [stars, list(here(walk))]
    bend = here(walk)
    walk.turn(140, 28, speed=26).straight(16, speed=28)
    stars.append(list(here(walk)))
    walk.turn(-70, 30, speed=28).straight(20)
    stops.append(here(walk))
    walk.ramp(16, 2.0, pattern="metal").straight(20)
    stars.append(list(here(walk)))
    walk.ramp(6, 0.8, pattern="metal").gap(9, landing_height=4.0).straight(24)
    walk.ramp(24, -4.0, pattern="metal").straight(20)
    stars.append(list(here(walk)))
    walk.straight(20)
    world(s, walk, seed=21, ground={"pattern": "concrete", "color": [0.8, 0.8, 0.85], "textureScale": [1, 1]},
          scenery={"buildings": 24, "rocks": 12}, hills=20)
    s.add("BotRoute", components=[walk.route()])

    star_group = s.add("Stars", components=[{"type": "AudioSource", "clip": "coin", "playOnAwake": False}])
    points = [stars[0]] + [[x, y + 1.0, z] for x, y, z, _ in stars[1:]]
    for i, (x, y, z) in enumerate(points):
        s.add(f"Star{i + 1}", star_group, position=[round(x, 2), round(y, 2), round(z, 2)], rotation=[0, 0, 45],
              scale=[0.9, 0.9, 0.2],
              components=[{"type": "MeshRenderer", "shape": "cube", "material": STAR},
                          {"type": "SphereCollider", "isTrigger": True, "radius": 1.6},
                          {"type": "starCollector"}])
    # On the inside of the long bend, by the walkway's edge: the short way round is the risky one.
    coins(s, [beside(bend, 1.8, angle=a, radius=28) for a in (45, 70, 95)])
    # The HUD's star count, empty in the template, counts this level's five.
    gc["components"].append({"type": "Text", "child": STARS_TEXT, "text": "0/5"})
    star_group["components"].append({"type": "starCollectorManager", "totalStars": 5,
                                     "starsCount": ref(gc["id"], "Text", STARS_TEXT)})
    end = points[-1]
    checkpoint_route(s, stops, lambda route: s.add("RouteEnd", route, position=end,
                                                   components=[{"type": "BoxCollider", "isTrigger": True,
                                                                "size": [8, 4, 4]}]))
    # Traffic and props beside the first straight, clear of the road where it has not turned yet.
    scenery(s, 0, 60, [0, 30])
    return s
