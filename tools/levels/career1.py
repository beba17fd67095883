"""Career level 1: a country road through a green valley in the morning. It teaches riding: a
long straight, a low tabletop, then two wide bends to the finish. The road lies on the valley
floor, so a missed bend only costs time on the grass; riding off the flat ground puts the bike back
at the start."""
from course import Path, world
from scenery import scenery
from scene_kit import Scene, coins, finish_zone, level_frame

LOOK = {"sun": (38, -40, 0),
        "sky": {"fogStartDistance": 180, "fogEndDistance": 1100,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.72, 0.84, 0.95]}}}}
CAMERA = {"distance": 6.5, "height": 2.0, "Angle": 14, "lookAhead": 4, "airPullBack": 1.5}


def build():
    s = Scene("Career 1: First Ride")
    gc = level_frame(s, "Ride the road to the finish line.", (0, 0.7, 0), LOOK, CAMERA)[0]["id"]
    road = Path(s, "Road", height=0.05, width=9, pattern="asphalt")
    road.straight(70)
    road.ramp(10, 1.0, pattern="wood").straight(24).ramp(10, -1.0, pattern="wood")
    road.straight(30, speed=40)
    road.turn(50, 55, speed=40).straight(30).turn(-50, 55, speed=40)
    road.straight(30)
    finish = road.z
    road.straight(60)
    world(s, road, seed=4, ground={"pattern": "grass", "textureScale": [1, 1]},
          scenery={"trees": 260, "rocks": 40, "buildings": 4})
    s.add("BotRoute", components=[road.route()])
    coins(s, [(0, 0.9, z) for z in (25, 32, 39, 46, 53)] + [(0, 1.95, z) for z in (88, 96, 104)])
    finish_zone(s, gc, finish, 50, width=12, x=round(road.x, 2))
    # Traffic and props beside the first straight, clear of the road where it has not turned yet.
    scenery(s, 0, 100, [0, 40])
    return s
