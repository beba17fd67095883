"""Writes the career level scenes content/scenes/career1.json ... career3.json.

    python3 tools/levels/make_levels.py

The generated files are committed; run this again after changing a course."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import career1  # noqa: E402
import career2  # noqa: E402
import career3  # noqa: E402

SCENES = pathlib.Path(__file__).resolve().parents[2] / "content" / "scenes"


def main():
    for module in (career1, career2, career3):
        path = SCENES / f"{module.__name__}.json"
        path.write_text(json.dumps(module.build().json(), indent=1) + "\n")
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
