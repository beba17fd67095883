"""Flying level 5: Snow Ridge, white mountains under a clear cold sky (build index 24). A ridge
wall 64 m high stands across the valley ("detectionObject": flying into it halts the flight);
the bike climbs over its one low notch between two mines, dives into the valley beyond,
weaves round two ice spires and lands on the frozen lake's shore. The throttle alone only
rides to the foot of the ridge.

    python3 tools/levels/flying5.py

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
BUILD_INDEX = 24
LOOK = {"sun": (40, -120, 0),
        "sky": {"fogStartDistance": 260, "fogEndDistance": 1500,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.85, 0.92, 1.0]}}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Climb over the ridge through its notch, dive into the valley and land by the frozen lake."
BOUNDS = ((0, 0, 420), (360, 0, 1000), 70)
SNOW = {"pattern": "noise", "color": [0.95, 0.97, 1.0], "textureScale": [8, 3]}
ICE = {"pattern": "metal", "color": [0.7, 0.85, 1.0], "textureScale": [1, 5]}
RIDGE_Z = 330
NOTCH = (10, 20)  # centre x and width of the low part
ROUTE = [(0, 22, 150), (0, 34, 230), (8, 46, 290), (10, 48, 330), (10, 48, 352), (10, 40, 390), (-14, 30, 450),
         (16, 24, 530), (0, 18, 600), (0, 10, 650), (0, 8, 675)]


def ridge(s):
    """The wall across the valley, 64 m high but for a notch 40 m high."""
    x, width = NOTCH
    left_end, right_end = -180.0, 180.0
    for name, a, b in (("RidgeWest", left_end, x - width / 2), ("RidgeEast", x + width / 2, right_end)):
        flight_kit.pillar(s, name, ((a + b) / 2, 32, RIDGE_Z), (b - a, 64, 16), SNOW)
    flight_kit.pillar(s, "RidgeNotch", (x, 20, RIDGE_Z), (width, 40, 16), SNOW)


def build():
    s = Scene("Flying 5: Snow Ridge")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.05, width=14, pattern="concrete")
    runway.straight(140)
    shore = Path(s, "Shore", z=640, height=0.05, width=26, pattern="dirt", color=(0.85, 0.85, 0.9))
    shore.straight(120)
    runway._grow(shore.x, shore.z)
    world(s, runway, seed=71, ground={"pattern": "noise", "color": [0.93, 0.95, 1.0], "textureScale": [1, 1]},
          scenery={"trees": 160, "rocks": 120, "buildings": 1}, margin=150, hills=140)
    s.add("FrozenLake", position=[-70, 0.04, 700], scale=[8, 1, 10],
          components=[flight_kit.mesh("plane", {"pattern": "water", "color": [0.8, 0.9, 1.0], "textureScale": [6, 8]})])
    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS, bullets=20, missiles=2)
    flight_kit.make_flying_level(gc, holder, [bikes.file_of(b) for b in bikes.BIKES])
    ridge(s)
    for i, (x, z) in enumerate([(-14, 490), (18, 575)]):
        flight_kit.pillar(s, f"IceSpire{i + 1}", (x, 22, z), (9, 44, 9), ICE)
    for i, p in enumerate([(-4, 48, 326), (24, 48, 326), (-40, 32, 450), (40, 26, 530), (-20, 20, 600)]):
        flight_kit.mine(s, f"Mine{i + 1}", p)
    for i, p in enumerate([(-14, 30, 470), (16, 24, 550)]):
        flight_kit.balloon(s, f"Balloon{i + 1}", p)
    flight_kit.ring(s, (10, 48, 338))
    flight_kit.pickup(s, "MissileCrate", (0, 1.5, 80), False)
    flight_kit.pickup(s, "AirBulletCrate", (10, 40, 380), True)
    finish_zone(s, gc["id"], 710, 40, width=26)
    s.add("FlightRoute", components=[{"type": "AutoFlightRoute", "points": [list(p) for p in ROUTE]}])
    return s


def main():
    path = CONTENT / "scenes" / "flying5.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
