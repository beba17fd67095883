#!/usr/bin/env python3
"""Writes every generated file under content/: the templates first (bikes, stunt pieces), then
the scenes that copy them. Run after changing anything in tools/levels, so no scene is left
built from an older kit."""
import pathlib
import runpy
import sys

HERE = pathlib.Path(__file__).resolve().parent
# Templates before the scenes that copy them.
SCRIPTS = ["bikes", "stunt_pieces", "make_levels", "flying1", "flying2", "flying3", "flying4",
           "flying5", "flying6", "flying_test", "make_superhero", "portrait", "endless",
           "make_loop_test", "make_menu", "make_boot"]


def main():
    sys.path.insert(0, str(HERE))
    for name in SCRIPTS:
        print(f"== {name}")
        runpy.run_path(str(HERE / f"{name}.py"), run_name="__main__")


if __name__ == "__main__":
    main()
