"""Writes docs/levels.md from the level tests' runs: how the riding bot did on each level of the
build (its clear time, in the career and the expert mode for the career levels), what the
throttle held alone came to, and how many objects each level holds.

    ctest --test-dir build -R '^app\\.'
    python3 tools/levels/levels_doc.py build

The tests write their logs to build/tests/app/: career<N>_mode<M>.log and
career<N>_throttle_only.log, flying<N>_mode2.log and flying<N>_throttle_only.log,
superhero<N>.log and superhero<N>_throttle_only.log, portrait_mode4.log and
portrait_throttle_only.log, endless_seed<S>.log. The levels are the build list's; a missing log
is reported, not guessed."""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
THROTTLE_SECONDS = 90  # how long the throttle-only scenarios ride


def time_limits():
    """The expert mode's time limit of each build index, from the level controller's table."""
    header = (ROOT / "game" / "play" / "GameControllerScript.h").read_text()
    table = re.search(r"kGameTimer = \{([0-9, ]+)\}", header).group(1)
    return [int(v) for v in table.split(",")]


def levels(kind):
    """The levels of one kind in the build ("career", "flying", "superhero", ...), as (build
    index, number within the kind, scene, the name the scene gives it): "Career 4: Pine Flip"
    names level 4 "Pine Flip"."""
    build = json.loads((CONTENT / "build.json").read_text())
    found = []
    for scene in build["scenes"]:
        m = re.fullmatch(rf"scenes/{kind}(\d*)\.json", scene["file"])
        if m:
            data = json.loads((CONTENT / scene["file"]).read_text())
            found.append((scene["index"], int(m.group(1) or 0), data, data["name"].split(": ", 1)[-1]))
    return sorted(found, key=lambda level: level[0])


def count_objects(objects):
    """Objects with the copies of templates placed among them (the level UI, a parked bike),
    not the scattered scenery's copies, which are drawn, not made."""
    total = 0
    for o in objects:
        total += 1 + count_objects(o.get("children", []))
        if "template" in o:
            template = json.loads((CONTENT / "templates" / o["template"]).read_text())
            total += count_objects(template["objects"]) - 1  # the copy stands in the template's root
    return total


def scene_objects(scene):
    return count_objects(scene["objects"])


def components(objects, type_):
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == type_:
                yield c
        yield from components(o.get("children", []), type_)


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


def endless_result(logs):
    """The endless track has no finish: the bot's runs (one a seed) ride on until their checks
    are done; what counts is that none ends in a game over."""
    if not logs:
        return "no run"
    seeds, failures = [], []
    for log in logs:
        seed = re.fullmatch(r"endless_seed(\d+)\.log", log.name).group(1)
        seeds.append(seed)
        m = re.search(r"Autoplay: level failed after ([0-9.]+) s", log.read_text())
        if m:
            failures.append(f"failed after {m.group(1)} s (seed {seed})")
    return "; ".join(failures) or f"no game over (seeds {', '.join(seeds)})"


def table(header, rows):
    return [f"| {' | '.join(header)} |", "|" + "---|" * len(header)] + [f"| {' | '.join(row)} |" for row in rows]


def main():
    runs = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build") / "tests" / "app"
    limits = time_limits()
    lines = ["# Levels", "",
             "Written by `tools/levels/levels_doc.py` from the level tests' runs (tests/app: the riding",
             "bot's run in each mode and the throttle-only run); do not edit by hand. Objects counts the",
             "scene's objects with the copies of templates placed in it (its level UI, a superhero level's",
             "parked bikes), not the scattered scenery's copies nor the bike the level spawns. A level",
             "whose test keeps no log (the first flying level has no throttle-only test) says \"no run\".",
             "", "## Career levels (modes 0 and 1)", ""]
    lines += table(["Level", "Bot's clear, career mode", "Bot's clear, expert mode (limit)", "Throttle only", "Objects"],
                   [[f"{index}: {name}", bot_result(runs / f"career{n}_mode0.log"),
                     f"{bot_result(runs / f'career{n}_mode1.log')} ({limits[index]} s)",
                     throttle_result(runs / f"career{n}_throttle_only.log"), str(scene_objects(scene))]
                    for index, n, scene, name in levels("career")])
    lines += ["", "## Superhero levels (mode 3)", "",
              "The bot walks the hero to a bike it owns or can pay for, takes it and rides (or flies) to",
              "the finish.", ""]
    lines += table(["Level", "Bot's clear", "Throttle only, on the free bike", "Objects"],
                   [[f"{index}: {name}", bot_result(runs / f"superhero{n}.log"),
                     throttle_result(runs / f"superhero{n}_throttle_only.log"), str(scene_objects(scene))]
                    for index, n, scene, name in levels("superhero")])
    lines += ["", "## Flying levels (mode 2)", "",
              "The bot takes off, flies the level's route, fires at the targets on it and lands.", ""]
    lines += table(["Level", "Bot's clear", "Throttle only", "Objects"],
                   [[f"{index}: {name}", bot_result(runs / f"flying{n}_mode2.log"),
                     throttle_result(runs / f"flying{n}_throttle_only.log"), str(scene_objects(scene))]
                    for index, n, scene, name in levels("flying")])
    lines += ["", "## The endless track and the portrait level", ""]
    rows = []
    for index, _, scene, name in levels("endless"):
        kinds = sum(len(c.get("levelPrefab", [])) for c in components(scene["objects"], "infiniteManager"))
        rows.append([f"{index}: {name} ({kinds} kinds of segment, laid as it goes)",
                     endless_result(sorted(runs.glob("endless_seed*.log"), key=lambda log: int(re.sub(r"\D", "", log.name)))), "no finish", str(scene_objects(scene))])
    for index, _, scene, name in levels("portrait"):
        rows.append([f"{index}: {name} (mode 4)", bot_result(runs / "portrait_mode4.log"),
                     throttle_result(runs / "portrait_throttle_only.log"), str(scene_objects(scene))])
    lines += table(["Scene", "Bot's run", "Throttle only", "Objects"], rows)
    out = ROOT / "docs" / "levels.md"
    out.write_text("\n".join(lines) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
