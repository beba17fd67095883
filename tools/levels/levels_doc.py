"""Writes docs/levels.md from the level tests' runs: each career level's clear time by the riding
bot in the career and the expert mode, what the throttle held alone came to, and how many
objects the level holds.

    ctest --test-dir build -R 'app\\.(autoplay_clears_career|career.*throttle)'
    python3 tools/levels/levels_doc.py build

The tests write their logs to build/tests/app/career<N>_mode<M>.log and
career<N>_throttle_only.log; a missing log is reported, not guessed."""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
THROTTLE_SECONDS = 90  # how long the throttle-only scenario rides


def time_limits():
    """The expert mode's time limit of each build index, from the level controller's table."""
    header = (ROOT / "game" / "play" / "GameControllerScript.h").read_text()
    table = re.search(r"kGameTimer = \{([0-9, ]+)\}", header).group(1)
    return [int(v) for v in table.split(",")]


def levels():
    """Each career level in the build, by build index, with the name its scene gives it
    ("Career 4: Pine Flip" names level 4 "Pine Flip")."""
    build = json.loads((CONTENT / "build.json").read_text())
    found = []
    for scene in build["scenes"]:
        if re.fullmatch(r"scenes/career\d+\.json", scene["file"]):
            name = json.loads((CONTENT / scene["file"]).read_text())["name"]
            found.append((scene["index"], name.split(": ", 1)[-1]))
    return sorted(found)


def count_objects(objects):
    return sum(1 + count_objects(o.get("children", [])) for o in objects)


def scene_objects(index):
    scene = json.loads((CONTENT / "scenes" / f"career{index}.json").read_text())
    ui = json.loads((CONTENT / "templates" / "levels" / "level_ui.json").read_text())
    # The controller is a copy of the level UI template: its objects are the level's too.
    return count_objects(scene["objects"]) - 1 + count_objects(ui["objects"])


def bot_result(log):
    if not log.exists():
        return "no run"
    m = re.search(r"Autoplay: level (cleared|failed) after ([0-9.]+) s", log.read_text())
    if not m:
        return "did not end"
    return f"{m.group(2)} s" if m.group(1) == "cleared" else f"failed after {m.group(2)} s"


def throttle_result(log):
    if not log.exists():
        return "no run"
    text = log.read_text()
    if "Next Objective" in text:
        return "cleared: the level needs no skill"
    if "failed" in text:
        return "the run failed (see its log)"
    return f"not cleared in {THROTTLE_SECONDS} s"


def main():
    runs = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build") / "tests" / "app"
    limits = time_limits()
    lines = ["# Career levels", "",
             "Written by `tools/levels/levels_doc.py` from the level tests' runs (tests/app: the riding",
             "bot's run in each mode and the throttle-only run); do not edit by hand. Objects counts the",
             "scene's objects with its copy of the level UI, not the scattered scenery's copies.", "",
             "| Level | Bot's clear, career mode | Bot's clear, expert mode (limit) | Throttle only | Objects |",
             "|---|---|---|---|---|"]
    for index, name in levels():
        lines.append(f"| {index}: {name} | {bot_result(runs / f'career{index}_mode0.log')} "
                     f"| {bot_result(runs / f'career{index}_mode1.log')} ({limits[index]} s) "
                     f"| {throttle_result(runs / f'career{index}_throttle_only.log')} | {scene_objects(index)} |")
    out = ROOT / "docs" / "levels.md"
    out.write_text("\n".join(lines) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
