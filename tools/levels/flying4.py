"""Flying level 4: Forest Gates, a pine forest in the morning mist (build index 23). Four gates
of tall posts mark the line (flying into a post halts the flight); after the second the line
turns left over the forest, mines hang beside the gates, and the bike lands in a clearing far
to the left. Riding straight on from the runway leads into the hills, never to the finish.

    python3 tools/levels/flying4.py

The generated file is committed; run this again after changing the level."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import bikes  # noqa: E402
import flight_kit  # noqa: E402
from course import Path, world  # noqa: E402
from scene_kit import Scene, finish_zone, level_frame  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
BUILD_INDEX = 23
LOOK = {"sun": (30, 20, 0),
        "sky": {"fogStartDistance": 90, "fogEndDistance": 700,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.82, 0.88, 0.86]}}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Fly through the four gates and land in the forest clearing to reach the finish."
BOUNDS = ((-150, 0, 300), (700, 0, 800), 70)
GATES = [((0, 22, 210), 0), ((12, 24, 310), 0), ((-30, 24, 400), -45), ((-120, 22, 450), -90)]
ROUTE = [(0, 22, 160), (0, 22, 210), (10, 23, 270), (12, 24, 310), (4, 24, 350), (-30, 24, 400),
         (-70, 23, 435), (-120, 22, 450), (-170, 16, 455), (-215, 9, 458)]


def build():
    s = Scene("Flying 4: Forest Gates")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.05, width=14, pattern="asphalt")
    runway.straight(140)
    clearing = Path(s, "Clearing", x=-200, z=458, heading=-90, height=0.05, width=30, pattern="dirt")
    clearing.straight(170)
    for x, z in ((clearing.x, clearing.z), (-200, 458)):
        runway._grow(x, z)
    world(s, runway, seed=57, ground={"pattern": "grass", "color": [0.75, 0.9, 0.75], "textureScale": [1, 1]},
          scenery={"trees": 900, "rocks": 40, "buildings": 1}, margin=40, hills=45)
    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS, bullets=20, missiles=2)
    flight_kit.make_flying_level(gc, holder, [bikes.file_of(b) for b in bikes.BIKES])
    for i, (centre, heading) in enumerate(GATES):
        flight_kit.gate(s, f"Gate{i + 1}", centre, heading)
    for i, p in enumerate([(-20, 22, 250), (35, 24, 330), (-5, 30, 420), (-95, 24, 420), (-140, 20, 480)]):
        flight_kit.mine(s, f"Mine{i + 1}", p)
    for i, p in enumerate([(12, 24, 290), (-100, 22, 449)]):
        flight_kit.balloon(s, f"Balloon{i + 1}", p)
    flight_kit.pickup(s, "MissileCrate", (0, 1.5, 80), False)
    flight_kit.pickup(s, "AirBulletCrate", (4, 24, 350), True)
    finish_zone(s, gc["id"], 438, 40, width=40, x=-330)
    s.add("FlightRoute", components=[{"type": "AutoFlightRoute", "points": [list(p) for p in ROUTE]}])
    return s


def main():
    path = CONTENT / "scenes" / "flying4.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
