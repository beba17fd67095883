"""Career level 1: a country road through a green valley in the morning. It teaches riding: a
long straight, a low tabletop, then two wide bends to the finish. The road lies on the valley
floor, so a missed bend only costs time on the grass; riding off the flat ground puts the bike back
at the start."""
from course import Path, beside, here, world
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
    start = here(road)
    road.straight(70)
    road.ramp(10, 1.0, pattern="wood")
    table = here(road)
    road.straight(24).ramp(10, -1.0, pattern="wood")
    road.straight(30, speed=40)
    bend = here(road)
    road.turn(50, 55, speed=40).straight(30).turn(-50, 55, speed=40)
    road.straight(30)
    finish = road.z
    road.straight(60)
    world(s, road, seed=4, ground={"pattern": "grass", "textureScale": [1, 1]},
          scenery={"trees": 260, "rocks": 40, "buildings": 4})
    s.add("BotRoute", components=[road.route()])
    # Off the centre line, so that each group is a choice: across to the left of the straight,
    # the right edge of the tabletop, the inside of the first bend.
    coins(s, [beside(start, x, z) for x, z in ((-2.4, 25), (-3, 32), (-3, 39))]
          + [beside(table, 3, ahead) for ahead in (6, 14)]
          + [beside(bend, 3.2, angle=a, radius=55) for a in (15, 25, 35)])
    finish_zone(s, gc, finish, 50, width=12, x=round(road.x, 2))
    # Traffic and props beside the first straight, clear of the road where it has not turned yet.
    scenery(s, 0, 100, [0, 40])
    return s
