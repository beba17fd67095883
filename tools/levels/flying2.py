"""Flying level 2: Mesa Run, a red desert at sunset (build index 21). The finish stands on top
of a mesa that no road climbs: the bike must fly there. On the way it slaloms between three
rock spires (flying into one halts the flight), keeps clear of the mines between them, may
shoot two balloons, climbs over the mesa's rim and lands on its top. A bike that rolls off the
mesa is put back on the runway, to fly there again.

    python3 tools/levels/flying2.py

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
BUILD_INDEX = 21
LOOK = {"sun": (12, 70, 0),
        "sky": {"fogStartDistance": 200, "fogEndDistance": 1200,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [1.0, 0.55, 0.3]}}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Fly between the rock spires and land on top of the mesa to reach the finish."
BOUNDS = ((0, 0, 380), (420, 0, 940), 80)
ROCK = {"pattern": "dirt", "color": [0.78, 0.42, 0.28], "textureScale": [2, 6]}
MESA_TOP = 26.0
MESA = (0, 560, 70, 150)  # centre x, start z, width, length
SPIRES = [(-14, 230), (16, 320), (-12, 410)]
# The slalom: round each spire on the side away from it, then up over the mesa's rim.
ROUTE = [(0, 22, 150), (14, 22, 230), (0, 22, 275), (-16, 22, 320), (0, 22, 365), (14, 24, 410),
         (6, 28, 460), (0, 33, 510), (0, 33, 575)]
RINGS = [(14, 22, 230), (-16, 22, 320), (14, 24, 410)]


def mesa(s):
    x, z0, width, length = MESA
    holder = s.add("Mesa")
    s.add("MesaRock", holder, position=[x, MESA_TOP / 2 - 0.5, z0 + length / 2], scale=[width, MESA_TOP - 1, length],
          components=[flight_kit.mesh("cube", ROCK), {"type": "BoxCollider"}])
    top = Path(s, "MesaTop", x=x, z=z0, height=MESA_TOP, width=width, pattern="dirt", thickness=1.0)
    top.straight(length)
    # Off the mesa's edge the bike is put back at the start.
    s.add("MesaFoot", holder, position=[x, 1.5, z0 + length / 2],
          components=[{"type": "BoxCollider", "isTrigger": True, "size": [width + 40, 3, length + 40]},
                      {"type": "carResetScript"}])
    return top


def build():
    s = Scene("Flying 2: Mesa Run")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.05, width=14, pattern="asphalt")
    runway.straight(140)
    top = mesa(s)
    runway._grow(top.x + 60, top.z + 60)
    runway._grow(top.x - 60, top.z)
    world(s, runway, seed=33, ground={"pattern": "dirt", "color": [0.9, 0.62, 0.45], "textureScale": [1, 1]},
          scenery={"trees": 40, "rocks": 220, "buildings": 2}, margin=140, hills=60)
    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS, bullets=20, missiles=2)
    flight_kit.make_flying_level(gc, holder, [bikes.file_of(b) for b in bikes.BIKES])
    for i, (x, z) in enumerate(SPIRES):
        flight_kit.pillar(s, f"Spire{i + 1}", (x, 25, z), (14, 50, 14), ROCK)
    for i, p in enumerate([(-40, 22, 275), (40, 24, 365), (-32, 28, 460), (30, 30, 500)]):
        flight_kit.mine(s, f"Mine{i + 1}", p)
    for i, p in enumerate([(0, 22, 290), (8, 30, 480)]):
        flight_kit.balloon(s, f"Balloon{i + 1}", p)
    for p in RINGS:
        flight_kit.ring(s, p)
    flight_kit.pickup(s, "MissileCrate", (0, 1.5, 80), False)
    flight_kit.pickup(s, "AirBulletCrate", (0, 22, 365), True)
    finish_zone(s, gc["id"], 640, 50, width=40, base=MESA_TOP)
    s.add("FlightRoute", components=[{"type": "AutoFlightRoute", "points": [list(p) for p in ROUTE]}])
    return s


def main():
    path = CONTENT / "scenes" / "flying2.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
