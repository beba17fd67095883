"""Flying level 3: Harbour Lights, a harbour at night (build index 22). The runway ends at the
water; beyond it stand two cranes and the masts of a moored ship (each a "detectionObject"),
mines float over the basin and two balloons drift between them. The finish is on a pier at the
far side: the bike lands on it and rides to the end. A bike that drops into the water fails
the level; one that rolls off the pier is put back on the runway.

    python3 tools/levels/flying3.py

The generated file is committed; run this again after changing the level."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import bikes  # noqa: E402
import flight_kit  # noqa: E402
from course import Path, world  # noqa: E402
from scene_kit import Scene, finish_zone, level_frame, water  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
BUILD_INDEX = 22
LOOK = {"sun": (35, 120, 0),
        "sky": {"fogStartDistance": 160, "fogEndDistance": 900, "skybox": {"preset": "nightSky"}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Fly over the harbour past the cranes and the ship, and land on the far pier."
BOUNDS = ((0, 0, 380), (360, 0, 900), 70)
PIER_TOP = 4.0
PIER = (0, 600, 16, 140)  # centre x, start z, width, length
STEEL = {"pattern": "metal", "color": [0.95, 0.7, 0.15], "textureScale": [1, 4]}
HULL = {"pattern": "metal", "color": [0.25, 0.3, 0.4], "textureScale": [6, 2]}
ROUTE = [(0, 20, 150), (0, 20, 200), (-20, 20, 250), (-24, 20, 300), (0, 20, 350), (22, 20, 400),
         (22, 18, 450), (6, 16, 520), (0, 12, 580), (0, 9, 610)]
RINGS = [(-24, 20, 300), (22, 20, 400)]


def crane(s, name, x, z, boom_to):
    """A harbour crane: its tower and its boom both halt a bike that flies into them."""
    flight_kit.pillar(s, name, (x, 17, z), (5, 34, 5), STEEL)
    length = abs(boom_to)
    flight_kit.pillar(s, name + "Boom", (x + boom_to / 2, 32, z), (length, 2, 2), STEEL)


def ship(s, z):
    s.add("Ship", position=[35, 0.6, z], scale=[16, 6, 70],
          components=[flight_kit.mesh("cube", HULL)])
    for i, dz in enumerate((-20, 5)):
        flight_kit.pillar(s, f"Mast{i + 1}", (30, 16, z + dz), (1.2, 26, 1.2), {"pattern": "wood"})


def harbour(s, gc_id):
    """Water from the runway's end to the pier: falling in fails the level."""
    s.add("HarbourWater", position=[0, 0.15, 380], scale=[40, 1, 45],
          components=[flight_kit.mesh("plane", {"pattern": "water", "color": [0.35, 0.45, 0.7],
                                                 "textureScale": [30, 30]})])
    water(s, gc_id, 150, 450, width=400)


def build():
    s = Scene("Flying 3: Harbour Lights")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.5, width=14, pattern="concrete")
    runway.straight(150)
    x, z0, width, length = PIER
    pier = Path(s, "Pier", x=x, z=z0, height=PIER_TOP, width=width, pattern="wood")
    pier.straight(length)
    world(s, runway, seed=45, ground={"pattern": "concrete", "color": [0.55, 0.55, 0.6], "textureScale": [1, 1]},
          scenery={"trees": 20, "rocks": 10, "buildings": 40}, margin=20, hills=0)
    harbour(s, gc["id"])
    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS, bullets=20, missiles=2)
    flight_kit.make_flying_level(gc, holder, [bikes.file_of(b) for b in bikes.BIKES])
    crane(s, "CraneWest", -6, 300, 22)
    crane(s, "CraneEast", 8, 460, -20)
    ship(s, 330)
    for i, p in enumerate([(-45, 20, 260), (0, 18, 380), (45, 22, 430), (-20, 16, 520)]):
        flight_kit.mine(s, f"Mine{i + 1}", p)
    for i, p in enumerate([(-22, 20, 330), (22, 19, 430)]):
        flight_kit.balloon(s, f"Balloon{i + 1}", p)
    for p in RINGS:
        flight_kit.ring(s, p)
    flight_kit.pickup(s, "BulletCrate", (0, 2, 70), True)
    flight_kit.pickup(s, "AirMissileCrate", (-22, 20, 275), False)
    finish_zone(s, gc["id"], 690, 40, width=16, base=PIER_TOP)
    s.add("FlightRoute", components=[{"type": "AutoFlightRoute", "points": [list(p) for p in ROUTE]}])
    return s


def main():
    path = CONTENT / "scenes" / "flying3.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
