"""Career level 9: railed wooden piers across a tropical lagoon on a bright afternoon. The jumps
between them cross open water: a bike that lands short falls in and fails the level. A flip
from pier to pier, a loop on a sand island past its landing, a boardwalk raised high over the
water with an unrailed bend, a slow-motion jump onto a second island with another loop, and a
double flip to the beach with the finish; six checkpoints. Coins sit by the rails."""
from course import Path, finish, here, world
from goals import water
from loop_runs import RUN_OUT, RUN_UP, WIDTH, loop_run
from scenery import dress
from scene_kit import Scene, coins, level_frame

LOOK = {"sun": (45, 200, 0),
        "sky": {"fogStartDistance": 200, "fogEndDistance": 1200,
                "skybox": {"preset": "daySky", "colors": {"_SkyColor": [0.1, 0.45, 0.95],
                                                           "_HorizonColor": [0.65, 0.9, 0.98]},
                           "floats": {"_CloudCover": 0.35, "_LightIntensity": 1.15}}}}
CAMERA = {"distance": 7, "height": 2.3, "Angle": 16, "lookAhead": 5, "airPullBack": 2}
PIER = 1.55    # the piers' deck over the lagoon floor
SEA = 0.9      # the water's surface
LAGOON = {"pattern": "water", "color": [0.55, 0.95, 0.95], "textureScale": [60, 60]}
SAND = {"pattern": "dirt", "color": [1.0, 0.92, 0.7]}
LOOP = (0.95, 0.75, 0.5)  # the loops are built of the piers' wood
ISLAND = 140.0  # metres across a loop's island, most of it on the side the bend off it turns to
BEYOND = 85.0   # metres an island reaches past the loop's way out
LONG_OUT = 160.0  # metres of the second loop's way out, long to slow down on before the bend


def sand_bar(s, path, length, width=16):
    """A sand bank standing out of the water under the next `length` metres of the path."""
    x, _, z = path.at(length / 2)
    s.add("SandBar", position=[x, PIER / 2 - 0.01, z], rotation=[0, path.heading, 0], scale=[width, PIER, length + 4],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": SAND}, {"type": "BoxCollider"}])


def island(s, path, length, width, right=0.0):
    """A flat sand island standing out of the water under the next `length` metres of the path
    and some way behind, `width` across, its middle `right` metres to the right of the path's
    line."""
    x, _, z = path.at(length / 2 - 5, right)
    s.add("SandIsland", position=[x, PIER / 2 - 0.01, z], rotation=[0, path.heading, 0], scale=[width, PIER, length + 10],
          components=[{"type": "MeshRenderer", "shape": "cube", "material": SAND}, {"type": "BoxCollider"}])


def sand_loop(s, path, stops, run_out=RUN_OUT):
    """A loop on the sand, its run-up and way out unrailed: a bike that leaves the road there
    rides on, and one that falls at speed slides to a stop short of the water."""
    walls, path.walls = path.walls, False
    loop_run(path, run_out=run_out, stops=stops, pattern="wood", color=LOOP)
    path.walls = walls


def build():
    s = Scene("Career 9: Lagoon Piers")
    gc = level_frame(s, "Cross the lagoon's piers to the beach.", (0, PIER + 0.7, 0), LOOK, CAMERA)[0]
    pier = Path(s, "Piers", height=PIER, width=6, pattern="wood")
    pier.steady = True
    pier.walls = True
    pier.boost_pad(15)
    edges, stops = [], []
    sand_bar(s, pier, 30)
    pier.straight(30)
    pier.straight(30, speed=55, nitro=True)
    edges.append(pier.at(-10, 2.6, 1.0))
    pier.flip_ramp(12, 2.5, 15, drop=2.5, speed=60)
    pier.stunt_pose(14)
    pier.straight(40)
    edges.append(pier.at(-20, -2.6, 1.0))
    # The first loop on a sand island past the flip's landing; the sand reaches on under the
    # bend off it, where a rider still fast from the loop runs wide.
    island(s, pier, RUN_UP + RUN_OUT + BEYOND, ISLAND, right=ISLAND / 2 - 35)
    sand_loop(s, pier, stops)
    pier.nitro_pickup(-20)
    pier.turn(90, 40, speed=30)
    pier.straight(30, speed=45)
    pier.ramp(20, 3.0, speed=45)
    pier.straight(30, speed=40)
    # The boardwalk's bend has no rails: a rider who runs wide drops to the water and is put back.
    pier.walls = False
    pier.turn(90, 36, speed=30)
    pier.walls = True
    pier.straight(20, speed=40)
    pier.ramp(20, -3.0)
    pier.straight(20)
    stops.append(here(pier))
    pier.nitro_pickup(10, right=1.8)
    pier.straight(20, speed=60)
    edges.append(pier.at(-10, 2.6, 1.0))
    # Slower than this, the bike lands short of the sand bar, in the water.
    pier.ramp(10, 1.2, speed=60)
    pier.trigger("SlowMotionJump", [{"type": "SlowMotionScript", "slowDownFactor": 0.35}], along=0.5,
                 size=[pier.width, 4, 1.5], up=1.5)
    pier.gap(8, landing_height=PIER, speed=60)
    # The second loop stands on the island the jump lands on, which reaches on under the wide
    # bend off it: a rider still fast from the loop brakes for that late and runs wide.
    island(s, pier, 20 + RUN_UP + LONG_OUT + BEYOND, ISLAND, right=35 - ISLAND / 2)
    pier.straight(20, speed=40)
    sand_loop(s, pier, stops, run_out=LONG_OUT)
    stops.append(here(pier))
    pier.turn(-90, 70, speed=50).straight(24, speed=50).turn(-90, 40, speed=30)
    pier.straight(30, speed=62, nitro=True)
    pier.flip_ramp(14, 3.0, 17, flips=2, seconds=1.3, drop=3.0, speed=62)
    sand_bar(s, pier, 90, width=60)
    pier.straight(30)
    pier.boost_pad(-18)
    end = here(pier)
    pier.straight(50)
    world(s, pier, seed=91, ground={"pattern": "dirt", "color": [0.95, 0.88, 0.66], "textureScale": [1, 1]},
          scenery={"trees": 90, "rocks": 20}, hills=25)
    x0, z0, x1, z1 = pier.extent
    centre, size = [(x0 + x1) / 2, SEA, (z0 + z1) / 2], (x1 - x0 + 50, z1 - z0 + 50)
    water(s, gc, centre, size, LAGOON)
    s.add("BotRoute", components=[pier.route()])
    coins(s, edges)
    finish(s, gc["id"], pier, end, stops)
    dress(s, pier, ["buoy", "buoy", "flag"], [(1.0, 0.4, 0.1), (1.0, 0.9, 0.2), (0.1, 0.7, 0.6)], offset=9,
          base=SEA - 0.2)
    return s
