"""The flying test scene (build index 53) and the templates of the flying mode (run it after
bikes.py, whose bikes it gives wings): a place to try
all of flight and the weapons in the window. A runway to take off from (two ammunition crates
on it), a ring to fly through, a grey wall tagged "detectionObject" on the left that halts the
flight, a red mine tagged "enemy" on the right that blows the bike up, three targets to shoot
(the last one down clears the scene), crates in the air, and a strip to land on.

    python3 tools/levels/flying_test.py

The generated files are committed; run this again after changing the scene or a template."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import bikes  # noqa: E402
import flight_kit  # noqa: E402
from course import Path, world  # noqa: E402
from scene_kit import Scene, at, call, finish_zone, level_frame, ref, text  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
BUILD_INDEX = 53
LOOK = {"sun": (45, -30, 0),
        "sky": {"fogStartDistance": 250, "fogEndDistance": 1400,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.7, 0.82, 0.96]}}}}
CAMERA = {"distance": 8, "height": 2.5, "Angle": 12, "lookAhead": 4, "airPullBack": 1.5}
OBJECTIVE = "Take off, fly through the ring, shoot the three targets and land on the far strip."
BOUNDS = ((0, 0, 270), (360, 0, 700), 70)
TARGETS = [(0, 22, 380), (-14, 27, 400), (14, 17, 410)]


def obstacles(s):
    wall = s.add("DetectionWall", tag="detectionObject", position=[-45, 15, 290], scale=[30, 30, 2],
                 components=[flight_kit.mesh("cube", {"pattern": "concrete", "textureScale": [4, 4]}),
                             {"type": "BoxCollider"}])
    return wall, flight_kit.mine(s, "Mine", (45, 20, 290))


def targets(s, counter_id):
    holder = s.add("Targets")
    for i, p in enumerate(TARGETS):
        target = s.add(f"Target{i + 1}", holder, position=list(p), scale=[3, 0.6, 3], components=[
            flight_kit.mesh("cylinder", {"pattern": "stripes", "color": [1, 1, 1]}),
            {"type": "BoxCollider"},
            {"type": "Enemy", "destroyOnHit": True, "destroyDelay": 0.4,
             "onHit": [call(counter_id, "targetShots", "targetDestroyed")]}])
        target["rotation"] = [90, 0, 0]
    return holder


def build():
    s = Scene("Flying test")
    gc, chase = level_frame(s, OBJECTIVE, (0, 0.7, 6), LOOK, CAMERA)
    runway = Path(s, "Runway", height=0.05, width=14, pattern="asphalt")
    runway.straight(140)
    strip = Path(s, "LandingStrip", z=460, height=0.05, width=24, pattern="asphalt")
    strip.straight(120)
    runway._grow(strip.x, strip.z)
    world(s, runway, seed=9, ground={"pattern": "grass", "textureScale": [1, 1]},
          scenery={"trees": 240, "rocks": 50, "buildings": 6}, margin=120)

    holder, _ = flight_kit.flight_controls(s, gc, chase, BOUNDS)
    # The first bike with a gun, so that everything here can be tried.
    flight_kit.make_flying_level(gc, holder, [next(bikes.file_of(b) for b in bikes.BIKES if b.get("gun"))])

    canvas = next(o for o in s.roots if o["name"] == "FlightCanvas")
    text(s, canvas, "TargetsLabel", at(0, 1, (20, -180), (200, 40)), "Targets", 26, "middleLeft")
    counter_text = text(s, canvas, "TargetsText", at(0, 1, (130, -180), (100, 40)), "3", 28, "middleLeft",
                        (1, 0.5, 0.4))
    counter = s.add("TargetCounter", components=[{"type": "targetShots", "totolTargets": len(TARGETS),
                                                  "targetCounterText": ref(counter_text["id"], "Text")}])
    flight_kit.ring(s, (0, 22, 200))
    obstacles(s)
    targets(s, counter["id"])
    flight_kit.pickup(s, "BulletCrate", (0, 1.5, 55), True)
    flight_kit.pickup(s, "MissileCrate", (0, 1.5, 85), False)
    flight_kit.pickup(s, "AirBulletCrate", (0, 22, 240), True)
    flight_kit.pickup(s, "AirMissileCrate", (8, 22, 330), False)
    finish_zone(s, gc["id"], 500, 50, width=24)
    return s


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")
    print(f"wrote {path}")


def main():
    bike_files = [bikes.file_of(b) for b in bikes.BIKES]
    riding = {f: json.loads((CONTENT / "templates" / f).read_text()) for f in bike_files}
    for rel, data in flight_kit.templates(riding).items():
        write(CONTENT / "templates" / rel, data)
    write(CONTENT / "scenes" / "flying_test.json", build().json())


if __name__ == "__main__":
    main()
