"""Superhero level 1: a promenade through dry dunes in the late afternoon. It teaches the superhero's one
new idea: the hero starts on foot on the promenade, walks past two parked bikes (the Mud Scout,
to buy with cash, and the Sprint 250, free to take), gets on one with the bike selection canvas
and rides the dune road: a long straight, a low tabletop and two wide bends to the finish. The
road lies on the flat valley floor, so a missed bend only costs time; riding off the flat ground puts
the bike back at the start."""
from course import Path, world
from scene_kit import Scene, coins, finish_zone
from superhero_kit import superhero_frame

LOOK = {"sun": (24, -120, 0),
        "sky": {"fogStartDistance": 160, "fogEndDistance": 1000,
                "skybox": {"preset": "daySky",
                           "colors": {"_HorizonColor": [0.95, 0.8, 0.6], "_SkyColor": [0.3, 0.5, 0.85],
                                      "_LightColor": [1.0, 0.86, 0.66]},
                           "floats": {"_LightIntensity": 1.0}}}}
CAMERA = {"distance": 6.5, "height": 2.0, "Angle": 14, "lookAhead": 4, "airPullBack": 1.5}
ROAD_HEIGHT = 0.05
# (bike number, where along the promenade): the one to buy first, the free one further on.
PARKED = [(1, 9.0), (0, 17.0)]


def build():
    s = Scene("Superhero 1: Dune Promenade")
    gc = superhero_frame(s, "Walk to a bike, get on it and ride to the finish.",
                         (0, ROAD_HEIGHT + 0.95, 0), PARKED, LOOK, CAMERA)["id"]
    road = Path(s, "Promenade", z=-10, height=ROAD_HEIGHT, width=10, pattern="concrete", color=(0.86, 0.82, 0.74))
    road.straight(40)
    road.pattern, road.width = "asphalt", 9
    road.straight(40)
    road.ramp(10, 1.0, pattern="wood").straight(20).ramp(10, -1.0, pattern="wood")
    road.straight(30, speed=40)
    road.turn(-50, 55, speed=40).straight(30).turn(50, 55, speed=40)
    road.straight(30)
    finish = road.z
    road.straight(60)
    world(s, road, seed=12, ground={"pattern": "dirt", "color": [0.95, 0.88, 0.7], "textureScale": [1, 1]},
          scenery={"trees": 140, "rocks": 70, "buildings": 8})
    s.add("BotRoute", components=[road.route()])
    coins(s, [(0, 0.9, z) for z in (45, 52, 59, 66)] + [(0, 1.95, z) for z in (98, 106)])
    finish_zone(s, gc, finish, 50, width=12, x=round(road.x, 2))
    return s

