"""Career level 10: narrow steel rails high over a misty valley at dawn. Fenced run-up (touching a
fence in the expert mode ends the level), a long climb onto the rails, bends with nothing beside
them, a loop high on the rails, a slow-motion leap between two rails, a drop, a flip, a second
loop down in the valley and a double flip; seven checkpoints. Coins sit on the inside of the
unrailed bends."""
from course import RESET_DEPTH, Path, finish, here, world
from loop_runs import loop_run
from scenery import dress
from scene_kit import Scene, coins, fence_row, level_frame

LOOK = {"sun": (6, 75, 0),
        "sky": {"fogStartDistance": 60, "fogEndDistance": 520,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.36, 0.32, 0.62],
                                                           "_HorizonColor": [1.0, 0.68, 0.62],
                                                           "_LightColor": [1.0, 0.75, 0.7],
                                                           "_AmbientColor": [0.42, 0.38, 0.5]},
                           "floats": {"_CloudCover": 0.5, "_LightIntensity": 0.75}}}}
CAMERA = {"distance": 7.5, "height": 2.5, "Angle": 17, "lookAhead": 5, "airPullBack": 2.5}
HIGH = 6.0
LOOP = (0.8, 0.82, 0.9)  # the loops are of the rails' steel


def build():
    s = Scene("Career 10: Sky Rails")
    gc = level_frame(s, "Ride the sky rails to the finish.", (0, 0.7, 0), LOOK, CAMERA)[0]
    rail = Path(s, "Rails", height=0.05, width=5, pattern="metal", color=(0.8, 0.82, 0.9))
    rail.steady = True
    rail.boost_pad(15)
    rail.straight(40)
    rail.ramp(40, HIGH, pattern="metal", speed=45)
    stops = [here(rail)]
    rail.nitro_pickup(10)
    rail.straight(30, speed=40)
    # A rider who does not turn at the first bend flies on over the valley floor: it puts the
    # bike back as the zones under the rails do.
    x, _, z = rail.at(50)
    s.add("ResetZone", rail.zones, position=[x, RESET_DEPTH / 2 - 0.6, z], rotation=[0, rail.heading, 0],
          components=[{"type": "BoxCollider", "isTrigger": True, "size": [30, RESET_DEPTH, 70]},
                      {"type": "carResetScript"}])
    inside = []
    for angle in (30, 30, 30):
        rail.turn(angle, 40, speed=30)
        inside.append(rail.at(0, 1.5, 1.0))
    # High on the rails, a platform as wide as a loop carries the first one.
    loop_run(rail, stops=stops, color=LOOP)
    rail.walls = True
    for angle in (30, 30, 30):
        rail.turn(angle, 40, speed=30)
    rail.walls = False
    # The checkpoint stands a run-up before the leap: a bike put back here at a standstill
    # still reaches the speed that carries it across.
    stops.append(here(rail))
    rail.nitro_pickup(10, right=1.8)
    rail.straight(40, speed=55)
    rail.slow_jump(10, 1.0, 8, drop=1.0, speed=55, pattern="metal")
    # The landing is a wider plate: a bike swung about in the slow air still comes down on it.
    rail.width = 8
    rail.straight(16, speed=45)
    rail.width = 5
    rail.straight(24, speed=45)
    rail.ramp(30, -HIGH, pattern="metal")
    stops.append(here(rail))
    # Down in the valley the first flip's kicker and landing are as wide as the loop after them:
    # a bike that meets the kicker a little off its line still lands on the plate and rides
    # through the gate that lets its pitch go, where on the narrow rail it came down beside it,
    # its pitch still locked, and could never ride round the loop.
    rail.width = 8
    rail.straight(30, speed=60, nitro=True)
    rail.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    rail.stunt_pose(14)
    rail.straight(30)
    loop_run(rail, stops=stops, color=LOOP)
    rail.width = 5
    for angle in (-30, -30, -30):
        rail.turn(angle, 40, speed=30)
        inside.append(rail.at(0, -1.5, 1.0))
    rail.straight(20)
    for angle in (-30, -30, -30):
        rail.turn(angle, 40, speed=30)
    rail.straight(40, speed=62, nitro=True)
    rail.flip_ramp(14, 3.0, 17, flips=2, seconds=1.3, drop=3.0, speed=62)
    rail.straight(30)
    rail.boost_pad(-18)
    end = here(rail)
    rail.straight(50)
    world(s, rail, seed=101, ground={"pattern": "grass", "color": [0.55, 0.6, 0.7], "textureScale": [1, 1]},
          scenery={"trees": 300, "rocks": 40}, hills=90)
    s.add("BotRoute", components=[rail.route()])
    coins(s, inside)
    for side in (-1, 1):
        fence_row(s, 0, 40, side * (rail.width / 2 + 1.8))
    finish(s, gc["id"], rail, end, stops)
    dress(s, rail, ["flag", "lamp", "flag"], [(0.95, 0.5, 0.6), (1.0, 0.8, 0.6), (0.5, 0.4, 0.9)], offset=9)
    return s
