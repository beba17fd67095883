"""Career level 5: a sandy track over the dunes at a hazy midday. Two dunes to roll over, a flip
ramp, a hairpin with explosive barrels where a rider runs wide, a walled sandstone deck, a slow-
motion jump, a second flip, and a loop and a bigger sandstone loop before the finish. Coins sit on
the dune crests' edges and on the hairpin's inside line."""
from course import Path, double_loop, finish, here, world
from goals import barrels
from scenery import dress
from scene_kit import Scene, coins, level_frame

LOOK = {"sun": (68, 25, 0),
        "sky": {"fogStartDistance": 110, "fogEndDistance": 700,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.38, 0.58, 0.86],
                                                           "_HorizonColor": [0.96, 0.88, 0.7],
                                                           "_LightColor": [1.0, 0.94, 0.8]},
                           "floats": {"_CloudCover": 0.05, "_LightIntensity": 1.2}}}}
CAMERA = {"distance": 7, "height": 2.2, "Angle": 15, "lookAhead": 5, "airPullBack": 2}
SAND = (1.0, 0.85, 0.6)


def build():
    s = Scene("Career 5: Dune Run")
    gc = level_frame(s, "Ride over the dunes to the finish.", (0, 0.7, 0), LOOK, CAMERA)[0]
    track = Path(s, "Track", height=0.05, width=6.5, pattern="dirt", color=(0.95, 0.7, 0.45))
    track.steady = True
    track.boost_pad(15)
    track.straight(40)
    crests = []
    for rise in (2.0, 2.5):
        track.ramp(14, rise, pattern="dirt")
        crests.append(track.at(0, 2.2, 1.0))
        track.ramp(14, -rise, pattern="dirt").straight(10)
    track.straight(30, speed=60, nitro=True)
    track.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    track.stunt_pose(14)
    track.straight(40)
    stops = [here(track)]
    track.nitro_pickup(10)
    track.turn(90, 30, speed=34)
    # Where a rider who runs wide out of the bend leaves the track.
    wide = [track.at(along, -5.0, 0.6) for along in (4, 10, 16)] + [track.at(26, 5.0, 0.6)]
    track.straight(34, speed=40)
    inside = [track.at(0, 2.0, 1.0)]
    track.turn(90, 30, speed=34)
    inside.append(track.at(-8, 1.6, 1.0))
    track.straight(40)
    stops.append(here(track))
    track.nitro_pickup(10, right=1.8)
    track.ramp(20, 3.0, pattern="concrete", speed=50)
    track.pattern, track.color, track.walls = "concrete", (1.0, 0.8, 0.6), True
    track.straight(40)
    track.walls = False
    track.ramp(20, -3.0, pattern="concrete")
    track.pattern, track.color = "dirt", (0.95, 0.7, 0.45)
    track.straight(30, speed=55)
    track.slow_jump(10, 1.5, 10, drop=1.5, speed=55)
    track.straight(40, speed=60, nitro=True)
    track.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    double_loop(track, pattern="concrete", color=(1.0, 0.8, 0.6))
    track.straight(60)
    end = here(track)
    # Slowing down to the end of the road: the bot stops in the finish, not past it.
    track.straight(50, speed=20)
    world(s, track, seed=57, ground={"pattern": "dirt", "color": list(SAND), "textureScale": [1, 1]},
          scenery={"rocks": 140, "trees": 6}, hills=45)
    s.add("BotRoute", components=[track.route()])
    coins(s, crests + inside)
    barrels(s, wide)
    finish(s, gc["id"], track, end, stops)
    dress(s, track, ["cactus", "tent", "cactus", "barrels"],
          [(0.35, 0.6, 0.3), (0.95, 0.9, 0.8), (0.3, 0.55, 0.25), (0.6, 0.35, 0.2)], offset=9)
    return s
