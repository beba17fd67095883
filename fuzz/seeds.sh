#!/usr/bin/env bash
# Gathers the seed corpus of each fuzz target into <out>/<target>/: the shipped content and
# the tests' fixtures for the scene targets, the tests' scenarios for the scenario parser, and
# store files made by the store's own layout for the preferences target.
# Usage: fuzz/seeds.sh <out>
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
mkdir -p "$out"

# Every JSON file of the content and the test fixtures.
json_seeds() {
  local dir=$1
  mkdir -p "$dir"
  find content tests -name '*.json' -size -256k | while read -r f; do
    cp "$f" "$dir/$(echo "$f" | tr '/' '_')"
  done
}
json_seeds "$out/scene_loader"
json_seeds "$out/content_check"

# The tests' scenarios and the shipped levels' ones.
mkdir -p "$out/scenario_parser"
for f in tests/app/scenarios/*.json tests/app/levels/*.json; do
  cp "$f" "$out/scenario_parser/$(echo "$f" | tr '/' '_')"
done

# Preferences files: an empty store, one with rows, and one with a row of another shape.
mkdir -p "$out/prefs_open"
python3 - "$out/prefs_open" <<'PY'
import os, sqlite3, sys
folder = sys.argv[1]
table = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID"
for name, rows in [("empty.db", []), ("rows.db", [("levelReached", 7), ("coins", 1250), ("sound", 1)]),
                   ("many.db", [("key%d" % i, i * 7919) for i in range(300)])]:
    path = os.path.join(folder, name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute(table)
    db.executemany("INSERT INTO prefs VALUES(?, ?)", rows)
    db.commit()
    db.close()
PY
printf 'not a database at all' > "$out/prefs_open/garbage.db"
