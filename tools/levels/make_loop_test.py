"""Writes the loop test scene content/scenes/loop_test.json (build index 54): a level to try the
loops in, a 6 m one and a 7 m one on a straight road, each after a run-up long enough to ride
round it at full throttle, then the finish.

    python3 tools/levels/make_loop_test.py
    ./build/app/ramprider --scene 54

The generated file is committed; run this again after changing the loop piece."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from course import Path, world  # noqa: E402
from loops import add_loop  # noqa: E402
from scene_kit import Scene, finish_zone, level_frame  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
LOOK = {"sun": (35, -30, 0),
        "sky": {"fogStartDistance": 200, "fogEndDistance": 1100,
                "skybox": {"preset": "daySky", "colors": {"_HorizonColor": [0.7, 0.82, 0.95]}}}}
CAMERA = {"distance": 6.5, "height": 2.0, "Angle": 14, "lookAhead": 4, "airPullBack": 1.5}


def build():
    s = Scene("Loop test")
    gc = level_frame(s, "Ride round both loops to the finish.", (0, 0.7, 0), LOOK, CAMERA)[0]["id"]
    road = Path(s, "Road", height=0.0, width=5, pattern="asphalt")
    road.straight(70)
    add_loop(road, radius=6)
    road.straight(110)
    add_loop(road, radius=7)
    road.straight(30)
    finish = road.z
    road.straight(50)
    world(s, road, seed=7, ground={"pattern": "grass", "textureScale": [1, 1]},
          scenery={"trees": 120, "rocks": 20})
    s.add("BotRoute", components=[road.route()])
    finish_zone(s, gc, finish, 50, width=12, x=round(road.x, 2))
    return s


def main():
    path = CONTENT / "scenes" / "loop_test.json"
    path.write_text(json.dumps(build().json(), indent=1) + "\n")
    print(f"wrote {path}")


if __name__ == "__main__":
    main()
