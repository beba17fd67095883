"""Career level 8: a steel track through a volcano's lava fields under a smoky red dusk. Lava
lies beside the bends, where a rider who runs wide is wasted, and explosive barrels stand off
the straights. A flip over a lava channel, a loop out of the lava bends, a high walled deck, a
second loop down off it, a slow-motion jump and a double flip lead to the finish; five
checkpoints. Coins sit on the deck's inside edge."""
from course import Path, finish, here, world
from goals import barrels, lava, wasted_text
from loop_runs import loop_run
from scenery import dress
from scene_kit import Scene, coins, level_frame

LOOK = {"sun": (12, -120, 0),
        "sky": {"fogStartDistance": 70, "fogEndDistance": 520,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.25, 0.08, 0.08],
                                                           "_HorizonColor": [0.85, 0.35, 0.15],
                                                           "_GroundColor": [0.15, 0.08, 0.06],
                                                           "_LightColor": [1.0, 0.55, 0.35],
                                                           "_AmbientColor": [0.35, 0.2, 0.18]},
                           "floats": {"_CloudCover": 0.7, "_LightIntensity": 0.8}}}}
CAMERA = {"distance": 7, "height": 2.3, "Angle": 16, "lookAhead": 5, "airPullBack": 2}
ROCK = (0.36, 0.3, 0.3)
LOOP = (1.0, 0.5, 0.2)  # the loops orange as the lava


def build():
    s = Scene("Career 8: Lava Works")
    gc = level_frame(s, "Cross the lava fields to the finish.", (0, 0.7, 0), LOOK, CAMERA)[0]
    track = Path(s, "Track", height=0.05, width=5.5, pattern="metal", color=(0.75, 0.72, 0.7))
    track.steady = True
    track.boost_pad(15)
    pools = []
    track.straight(40)
    track.straight(24, speed=60, nitro=True)
    # The flip carries the bike over a lava channel across the track.
    channel = track.at(12 + 7.5, 0, 0)
    track.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    track.stunt_pose(14)
    track.straight(40)
    stops = [here(track)]
    track.nitro_pickup(10)
    # Each pool lies on the outside of its bend, beyond a few metres of verge.
    for angle in (90, -90):
        track.turn(angle / 2, 40, speed=30)
        outside = -1 if angle > 0 else 1
        pools.append((track.at(0, outside * (track.width / 2 + 4 + 5), 0), (10, 24), track.heading))
        track.turn(angle / 2, 40, speed=30)
        if angle > 0:
            track.straight(30, speed=40)
    # Out of the lava bends, a long straight into the first loop.
    loop_run(track, stops=stops, color=LOOP)
    track.nitro_pickup(-20, right=1.8)
    track.ramp(20, 4.0, pattern="metal", speed=45)
    track.walls = True
    track.straight(20, speed=40)
    edge = []
    for angle in (30, 30, 30, 30, 30, 30):
        track.turn(angle, 36, speed=30)
        edge.append(track.at(0, 1.6, 1.0))
    track.straight(30, speed=45)
    track.walls = False
    track.ramp(20, -4.0, pattern="metal")
    # Down off the deck, the second loop, then the run-in to the slow-motion jump.
    loop_run(track, stops=stops, color=LOOP)
    track.straight(30, speed=50)
    barrel_spots = [track.at(-a, side * 5.0, 0.6) for a, side in ((28, 1), (20, -1), (10, 1))]
    track.slow_jump(10, 1.2, 8, drop=1.2, speed=50)
    track.straight(40, speed=62, nitro=True)
    track.flip_ramp(14, 3.0, 17, flips=2, seconds=1.3, drop=3.0, speed=62)
    track.straight(30)
    track.boost_pad(-18)
    end = here(track)
    track.straight(50)
    world(s, track, seed=88, ground={"pattern": "noise", "color": list(ROCK), "textureScale": [3, 3]},
          scenery={"rocks": 220}, hills=60)
    s.add("BotRoute", components=[track.route()])
    coins(s, edge)
    wasted = wasted_text(s)
    barrels(s, barrel_spots)
    lava(s, wasted, channel, (30, 8))
    for centre, size, heading in pools:
        lava(s, wasted, centre, size, heading)
    finish(s, gc["id"], track, end, stops)
    dress(s, track, ["crystal", "barrels", "crystal", "crates"],
          [(1.0, 0.45, 0.1), (0.5, 0.45, 0.4), (1.0, 0.25, 0.1), (0.6, 0.5, 0.4)], offset=8)
    return s
