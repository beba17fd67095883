"""Writes the superheroes' on-foot templates, content/templates/characters/*.json, and the
superhero level scenes, content/scenes/superhero1.json ...

    python3 tools/levels/make_superhero.py

The generated files are committed; run this again after changing a character or a level."""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import characters  # noqa: E402
import superhero1  # noqa: E402
import superhero2  # noqa: E402
import superhero3  # noqa: E402
import superhero4  # noqa: E402
import superhero5  # noqa: E402
import superhero6  # noqa: E402
import superhero7  # noqa: E402
import superhero8  # noqa: E402

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"


def write(path, scene):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(scene.json(), indent=1) + "\n")
    print(f"wrote {path}")


def main():
    for path, scene in characters.templates():
        write(CONTENT / "templates" / path, scene)
    for module in (superhero1, superhero2, superhero3, superhero4, superhero5, superhero6, superhero7, superhero8):
        write(CONTENT / "scenes" / f"{module.__name__}.json", module.build())


if __name__ == "__main__":
    main()
