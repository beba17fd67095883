"""Writes the career level scenes content/scenes/career1.json ... career11.json and the level UI
template they share, content/templates/levels/level_ui.json, and the bikes' dashboard,
content/templates/hud/dashboard.json.

    python3 tools/levels/make_levels.py

The generated files are committed; run this again after changing a course."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import bikes  # noqa: E402
import career1  # noqa: E402
import career2  # noqa: E402
import career3  # noqa: E402
import career4  # noqa: E402
import career5  # noqa: E402
import career6  # noqa: E402
import career7  # noqa: E402
import career8  # noqa: E402
import career9  # noqa: E402
import career10  # noqa: E402
import career11  # noqa: E402
import dashboard  # noqa: E402
import scene_kit  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"


def write(path, scene):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(scene.json(), indent=1) + "\n")
    print(f"wrote {path}")


def main():
    write(CONTENT / "templates" / scene_kit.LEVEL_UI, scene_kit.level_ui_template(bikes.truck_array()))
    write(CONTENT / "templates" / dashboard.DASHBOARD, dashboard.dashboard_template())
    for module in (career1, career2, career3, career4, career5, career6, career7, career8, career9, career10, career11):
        write(CONTENT / "scenes" / f"{module.__name__}.json", module.build())


if __name__ == "__main__":
    main()
