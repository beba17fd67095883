"""Career level 7: smash the six targets on an elevated city highway at night. Up onto the highway,
two walled bends high over the streets, down to a flip, a slow-motion jump, an S of bends between
the blocks, a double flip and two loops back to back before the last target. Neon signs and street
lamps light the road; coins wait on the highway's inside lines."""
from course import Path, double_loop, here, world
from goals import targets
from scenery import dress
from scene_kit import Scene, checkpoint_route, coins, level_frame

LOOK = {"sun": (40, 60, 0),
        "sky": {"fogStartDistance": 90, "fogEndDistance": 650,
                "skybox": {"preset": "nightSky", "colors": {"_HorizonColor": [0.22, 0.12, 0.32],
                                                             "_SkyColor": [0.03, 0.02, 0.1],
                                                             "_AmbientColor": [0.2, 0.18, 0.3],
                                                             "_LightColor": [0.7, 0.65, 0.95]},
                           "floats": {"_LightIntensity": 0.55, "_StarDensity": 0.3}}}}
CAMERA = {"distance": 7, "height": 2.3, "Angle": 16, "lookAhead": 5, "airPullBack": 2}


def build():
    s = Scene("Career 7: Neon Nights")
    gc = level_frame(s, "Smash all six targets.", (0, 0.7, 0), LOOK, CAMERA)[0]
    road = Path(s, "Highway", height=0.05, width=6, pattern="asphalt")
    road.steady = True
    road.boost_pad(15)
    boards = []

    def target(along=0.0):
        boards.append((road.at(along, 0, 1.3), road.heading))
    road.straight(30)
    target(-6)
    road.ramp(20, 3.0, pattern="concrete", speed=50)
    road.walls = True
    road.straight(30, speed=45)
    target(-10)
    inside = []
    for _ in range(3):
        road.turn(30, 40, speed=32)
        inside.append(road.at(0, 2.0, 1.0))
    road.straight(40, speed=45)
    target(-20)
    for _ in range(3):
        road.turn(30, 40, speed=32)
        inside.append(road.at(0, 2.0, 1.0))
    road.straight(20)
    road.walls = False
    road.ramp(20, -3.0, pattern="concrete")
    stops = [here(road)]
    road.nitro_pickup(10)
    road.straight(34, speed=60, nitro=True)
    road.flip_ramp(12, 2.5, 15, drop=2.5, speed=60, pattern="metal")
    road.stunt_pose(14)
    road.straight(30)
    target(-8)
    road.straight(10, speed=55)
    road.slow_jump(10, 1.2, 8, drop=1.2, speed=50, pattern="metal")
    road.straight(24)
    target(-6)
    road.straight(20)
    road.turn(-90, 40, speed=30).straight(30, speed=40).turn(-90, 40, speed=30)
    road.straight(30)
    stops.append(here(road))
    road.nitro_pickup(10, right=1.8)
    road.straight(20, speed=62, nitro=True)
    road.flip_ramp(14, 3.0, 17, flips=2, seconds=1.3, drop=3.0, speed=62, pattern="metal")
    double_loop(road, width=8, pattern="metal", color=(0.2, 0.9, 1.0))
    road.straight(30)
    target(-6)
    # Slowing down to the end of the road, where the bot's route stops.
    road.straight(50, speed=20)
    world(s, road, seed=77, ground={"pattern": "asphalt", "color": [0.55, 0.55, 0.62], "textureScale": [2, 2]},
          scenery={"buildings": 110, "trees": 12}, hills=12)
    s.add("BotRoute", components=[road.route()])
    coins(s, inside)
    targets(s, boards, road.width + 1)
    last = boards[-1][0]
    checkpoint_route(s, stops, lambda route: s.add("RouteEnd", route, position=last,
                                                   components=[{"type": "BoxCollider", "isTrigger": True,
                                                                "size": [8, 4, 4]}]))
    dress(s, road, ["neon", "lamp", "neon", "lamp"],
          [(1.0, 0.2, 0.7), (1.0, 0.85, 0.5), (0.2, 0.9, 1.0), (1.0, 0.85, 0.5)], offset=8)
    return s
