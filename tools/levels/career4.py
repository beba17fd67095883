"""Career level 4: a dirt trail through a pine forest at noon, the first flip ramp. A tabletop to
warm up, a kicker whose lip flips the bike over a gap, a walled bend on a raised deck where the
glass glows when the bike rubs it, a slow-motion jump and two loops before the finish. Coins sit
on the tabletop's right edge and on the inside line of the raised bend: each is a line to choose."""
from course import Path, double_loop, finish, here, world
from scenery import dress, navigation, traffic
from scene_kit import Scene, coins, level_frame

LOOK = {"sun": (55, -30, 0),
        "sky": {"fogStartDistance": 160, "fogEndDistance": 900,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.18, 0.42, 0.9],
                                                           "_HorizonColor": [0.7, 0.85, 0.9]},
                           "floats": {"_CloudCover": 0.25}}}}
CAMERA = {"distance": 7, "height": 2.2, "Angle": 15, "lookAhead": 5, "airPullBack": 2}


def build():
    s = Scene("Career 4: Pine Flip")
    gc = level_frame(s, "Flip over the gap and reach the finish.", (0, 0.7, 0), LOOK, CAMERA)[0]["id"]
    trail = Path(s, "Trail", height=0.05, width=7, pattern="dirt")
    trail.steady = True
    trail.boost_pad(15)
    trail.straight(40)
    trail.ramp(10, 1.2, pattern="wood")
    table = [trail.at(8 * i, 2.2, 1.0) for i in range(3)]
    trail.straight(16).ramp(10, -1.2, pattern="wood")
    trail.straight(30, speed=60, nitro=True)
    trail.flip_ramp(12, 2.5, 14, drop=2.5, speed=60)
    trail.stunt_pose(14)
    trail.straight(40)
    stops = [here(trail)]
    trail.nitro_pickup(10)
    trail.ramp(20, 3.0, pattern="wood", speed=45)
    trail.pattern, trail.walls = "wood", True
    trail.straight(10, speed=40)
    bend = []
    for angle in (20, 20, 20, -20, -20, -20):
        trail.turn(angle, 40, speed=40)
        bend.append(trail.at(0, -2.2 if angle > 0 else 2.2, 1.0))
    trail.straight(16, speed=45)
    trail.walls = False
    trail.ramp(20, -3.0, pattern="wood")
    trail.pattern = "dirt"
    # At the jump's pace off the deck: braking hard for the kicker throws the bike.
    trail.straight(40, speed=55)
    trail.slow_jump(10, 1.5, 10, drop=1.5, speed=55)
    double_loop(trail)
    trail.straight(60)
    end = here(trail)
    # Slowing down to the end of the road: the bot stops in the finish, not past it.
    trail.straight(50, speed=20)
    world(s, trail, seed=41, ground={"pattern": "grass", "color": [0.8, 0.95, 0.75], "textureScale": [1, 1]},
          scenery={"trees": 520, "rocks": 30})
    s.add("BotRoute", components=[trail.route()])
    coins(s, table + bend)
    finish(s, gc, trail, end, stops)
    navigation(s)
    traffic(s, 0, 40, x_near=14, x_far=22, cars=2)
    dress(s, trail, ["tent", "crates", "flag"], [(0.9, 0.45, 0.1), (0.95, 0.85, 0.65), (0.85, 0.2, 0.2)], offset=-10)
    return s
