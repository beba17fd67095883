"""Flying level 6: Storm Canyon, a stone canyon under a grey sky (build index 25), the last and
hardest. The bike flies a winding canyon whose walls halt it, past mines close to the walls and
balloons in the bends, climbs out at the far end and lands on a helipad high on a rock, where
the finish is; falling off the pad puts the bike back on the runway.

    python3 tools/levels/flying6.py

The generated file is committed; run this again after changing the level."""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import bikes  # noqa: E402
import flight_kit  # noqa: E402
from course import Path, world  # noqa: E402
from scene_kit import Scene, finish_zone, level_frame  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
BUILD_INDEX = 25
LOOK = {"sun": (18, 150, 0),
        "sky": {"fogStartDistance": 110, "fogEndDistance": 650,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.42, 0.46, 0.52]}}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Fly the canyon without touching its walls and land on the helipad high on the rock."
BOUNDS = ((0, 0, 380), (400, 0, 900), 75)
STONE = {"pattern": "concrete", "color": [0.55, 0.5, 0.48], "textureScale": [6, 3]}
CANYON = [(0, 150), (0, 230), (30, 300), (30, 380), (-10, 450), (-10, 530)]  # the canyon's middle line
HALF_WIDTH = 17.0
PAD_TOP = 30.0
ROUTE = [(0, 22, 190), (0, 22, 230), (30, 22, 300), (30, 22, 380), (-10, 22, 450), (-10, 24, 530),
         (-10, 33, 575), (-10, 36, 602)]


def canyon(s):
    """Two walls along the middle line, each a "detectionObject" of stone 40 m high."""
    holder = s.add("Canyon")
    for i in range(len(CANYON) - 1):
        (x0, z0), (x1, z1) = CANYON[i], CANYON[i + 1]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        heading = math.degrees(math.atan2(dx, dz))
        rx, rz = dz / length, -dx / length  # the right-hand side of the line
        for side in (-1, 1):
            wall = flight_kit.pillar(s, "CanyonWall", (round((x0 + x1) / 2 + side * HALF_WIDTH * rx, 2), 20,
                                                       round((z0 + z1) / 2 + side * HALF_WIDTH * rz, 2)),
                                     (3, 40, round(length + 10, 2)), STONE)
            wall["rotation"] = [0, round(heading, 2), 0]
            s.roots.remove(wall)
            holder.setdefault("children", []).append(wall)
    return holder


def helipad(s):
    s.add("PadRock", position=[-10, PAD_TOP / 2 - 0.5, 620], scale=[44, PAD_TOP - 1, 64],
          components=[flight_kit.mesh("cube", STONE), {"type": "BoxCollider"}])
    pad = Path(s, "Helipad", x=-10, z=588, height=PAD_TOP, width=40, pattern="concrete", thickness=1.0)
    pad.straight(64)
    s.add("PadMark", position=[-10, PAD_TOP + 0.02, 612], scale=[1.6, 1, 1.6],
          components=[flight_kit.mesh("plane", {"pattern": "arrow", "color": [1, 0.85, 0.2]})])
    return pad


def build():
    s = Scene("Flying 6: Storm Canyon")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.05, width=14, pattern="asphalt")
    runway.straight(150)
    pad = helipad(s)
    runway._grow(pad.x - 40, pad.z + 40)
    runway._grow(60, 300)
    world(s, runway, seed=88, ground={"pattern": "dirt", "color": [0.6, 0.56, 0.5], "textureScale": [1, 1]},
          scenery={"trees": 60, "rocks": 260, "buildings": 0}, margin=140, hills=80)
    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS, bullets=20, missiles=2)
    flight_kit.make_flying_level(gc, holder, [bikes.file_of(b) for b in bikes.BIKES])
    canyon(s)
    for i, p in enumerate([(-11, 20, 200), (11, 26, 250), (40, 20, 330), (20, 24, 400), (1, 18, 480),
                           (-20, 26, 505)]):
        flight_kit.mine(s, f"Mine{i + 1}", p, size=4)
    for i, p in enumerate([(30, 22, 340), (-10, 22, 490)]):
        flight_kit.balloon(s, f"Balloon{i + 1}", p)
    flight_kit.pickup(s, "MissileCrate", (0, 1.5, 80), False)
    flight_kit.pickup(s, "AirBulletCrate", (30, 22, 300), True)
    finish_zone(s, gc["id"], 628, 20, width=40, x=-10, base=PAD_TOP)
    s.add("FlightRoute", components=[{"type": "AutoFlightRoute", "points": [list(p) for p in ROUTE]}])
    return s


def main():
    path = CONTENT / "scenes" / "flying6.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
