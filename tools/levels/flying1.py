"""Flying level 1: Flight School, over a lake valley in the late afternoon (build index 20). It
teaches flight: take off from the runway, fly through three rings, bank round the radio tower
in the way (a "detectionObject": flying into it halts the flight), keep clear of the red mines
("enemy": they blow the bike up), shoot the target balloon with beams or a missile, then land
on the far strip and ride into the finish. The bot flies the marked route.

    python3 tools/levels/flying1.py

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
BUILD_INDEX = 20
LOOK = {"sun": (22, -60, 0),
        "sky": {"fogStartDistance": 220, "fogEndDistance": 1300,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.98, 0.78, 0.55]}}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Fly through the rings, round the tower, and land on the far strip to reach the finish."
BOUNDS = ((0, 0, 340), (420, 0, 900), 70)
# The bot's line through the rings and round the tower, then down towards the strip.
ROUTE = [(0, 22, 150), (0, 22, 200), (20, 22, 250), (32, 22, 290), (26, 22, 330), (10, 22, 370),
         (0, 22, 410), (0, 22, 470), (0, 14, 520), (0, 7, 545)]
RINGS = [(0, 22, 200), (30, 22, 290), (10, 22, 370)]


def tower(s):
    """The radio tower straight ahead of the first ring: flying into it halts the flight."""
    t = flight_kit.pillar(s, "RadioTower", (0, 20, 290), (6, 40, 6),
                          {"pattern": "metal", "color": [0.85, 0.3, 0.25], "textureScale": [1, 6]})
    s.add("TowerLight", t, position=[0, 0.52, 0], scale=[0.6, 0.03, 0.6],
          components=[flight_kit.mesh("sphere", {"shader": "unlit", "color": [1, 0.2, 0.1]})])
    return t


def mines(s):
    for i, p in enumerate([(55, 22, 310), (-30, 24, 390), (25, 18, 430)]):
        flight_kit.mine(s, f"Mine{i + 1}", p)


def lake(s):
    s.add("Lake", position=[-160, 0.02, 330], scale=[20, 1, 60],
          components=[flight_kit.mesh("plane", {"pattern": "water", "textureScale": [8, 24]})])


def build():
    s = Scene("Flying 1: Flight School")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.05, width=14, pattern="asphalt")
    runway.straight(140)
    strip = Path(s, "LandingStrip", z=520, height=0.05, width=30, pattern="asphalt")
    strip.straight(160)
    runway._grow(strip.x, strip.z)
    world(s, runway, seed=21, ground={"pattern": "grass", "textureScale": [1, 1]},
          scenery={"trees": 300, "rocks": 60, "buildings": 5}, margin=140)
    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS)
    flight_kit.make_flying_level(gc, holder, [bikes.file_of(b) for b in bikes.BIKES])
    for p in RINGS:
        flight_kit.ring(s, p)
    tower(s)
    mines(s)
    flight_kit.balloon(s, "TargetBalloon", (0, 22, 455))
    lake(s)
    flight_kit.pickup(s, "MissileCrate", (0, 1.5, 80), False)
    flight_kit.pickup(s, "AirBulletCrate", (26, 22, 330), True)
    finish_zone(s, gc["id"], 600, 50, width=30)
    s.add("FlightRoute", components=[{"type": "AutoFlightRoute", "points": [list(p) for p in ROUTE]}])
    return s


def main():
    path = CONTENT / "scenes" / "flying1.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
