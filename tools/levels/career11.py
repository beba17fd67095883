"""Career level 11, the grand finale: a stunt arena at golden sunset, the longest course. A
tabletop, a flip, a loop, a walled high deck with a slow-motion leap across it, an unrailed S
high up, lava beside the hairpin, explosive barrels off the run-in, two double flips, a last
loop and the arena's finish, where four rounds of fireworks go up before the level clears; six
checkpoints. Coins sit on the high deck's edges and on the hairpin's inside line."""
from course import Path, here, world
from goals import barrels, finale, lava, wasted_text
from loop_runs import loop_run
from scenery import dress, navigation, traffic
from scene_kit import Scene, checkpoint_route, coins, level_frame

LOOK = {"sun": (10, -75, 0),
        "sky": {"fogStartDistance": 150, "fogEndDistance": 1000,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.3, 0.42, 0.75],
                                                           "_HorizonColor": [1.0, 0.78, 0.45],
                                                           "_LightColor": [1.0, 0.82, 0.55]},
                           "floats": {"_CloudCover": 0.4, "_LightIntensity": 1.0}}}}
CAMERA = {"distance": 7.5, "height": 2.4, "Angle": 16, "lookAhead": 5, "airPullBack": 2.5}
LOOP = (1.0, 0.3, 0.2)  # the arena's loops in its red


def build():
    s = Scene("Career 11: Grand Finale")
    gc = level_frame(s, "Ride the whole arena and reach the finale.", (0, 0.7, 0), LOOK, CAMERA)[0]
    track = Path(s, "Arena", height=0.05, width=5.5, pattern="asphalt")
    track.steady = True
    track.boost_pad(15)
    track.straight(40)
    track.hill(10, 1.5, top=16, pattern="wood")
    track.straight(30, speed=60, nitro=True)
    track.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    track.stunt_pose(14)
    track.straight(40)
    stops = []
    loop_run(track, stops=stops, color=LOOP)
    track.nitro_pickup(-20)
    track.ramp(24, 4.0, pattern="metal", speed=45)
    track.pattern, track.walls = "metal", True
    track.straight(30, speed=50)
    edges = [track.at(-20, 2.0, 1.0), track.at(-10, -2.0, 1.0)]
    track.walls = False
    track.slow_jump(8, 1.0, 8, drop=1.0, speed=55, pattern="metal")
    track.walls = True
    track.straight(30, speed=40)
    track.walls = False
    for angle in (30, 30, 30, -30, -30, -30):
        track.turn(angle, 40, speed=30)
    track.straight(20)
    track.ramp(24, -4.0, pattern="metal", speed=45)
    track.pattern = "asphalt"
    stops.append(here(track))
    track.nitro_pickup(10, right=1.8)
    track.straight(40, speed=40)
    inside, pools = [], []
    for _ in range(2):
        track.turn(45, 45, speed=27)
        inside.append(track.at(0, 2.0, 1.0))
        pools.append((track.at(0, -(track.width / 2 + 7 + 5), 0), (10, 24), track.heading))
    track.straight(30, speed=40)
    for _ in range(2):
        track.turn(45, 45, speed=27)
        inside.append(track.at(0, 2.0, 1.0))
        pools.append((track.at(0, -(track.width / 2 + 7 + 5), 0), (10, 24), track.heading))
    track.straight(40)
    stops.append(here(track))
    track.straight(20, speed=62, nitro=True)
    spots = [track.at(-a, side * 5.0, 0.6) for a, side in ((30, 1), (22, -1), (14, 1), (6, -1))]
    track.flip_ramp(14, 3.0, 17, flips=2, seconds=1.3, drop=3.0, speed=62)
    track.straight(50, speed=62, nitro=True)
    track.flip_ramp(14, 3.0, 17, flips=2, seconds=1.3, drop=3.0, speed=62)
    track.straight(20)
    # The last loop, and out of it into the arena.
    loop_run(track, run_out=60, stops=stops, color=LOOP)
    track.boost_pad(-15)
    end = here(track)
    track.straight(80)
    world(s, track, seed=111, ground={"pattern": "concrete", "color": [0.85, 0.8, 0.72], "textureScale": [1, 1]},
          scenery={"buildings": 70, "trees": 80, "fences": 6}, hills=30)
    s.add("BotRoute", components=[track.route()])
    coins(s, edges + inside)
    wasted = wasted_text(s)
    barrels(s, spots)
    for centre, size, heading in pools:
        lava(s, wasted, centre, size, heading)
    checkpoint_route(s, stops, lambda route: finale(s, end, width=14, parent=route))
    navigation(s)
    traffic(s, 0, 40, x_near=14, x_far=22, cars=3)
    dress(s, track, ["flag", "lamp", "neon", "flag"],
          [(0.95, 0.8, 0.2), (1.0, 0.85, 0.6), (1.0, 0.35, 0.2), (0.2, 0.5, 0.95)], offset=9)
    return s
