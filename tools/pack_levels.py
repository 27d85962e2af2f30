#!/usr/bin/env python3
"""Copies the level catalogue and the files it names into a folder, as the browser's data carries
them: each file written without the spaces and line breaks that only people reading it need, and
no file the catalogue does not name (the hand-made test levels, the notes).

    tools/pack_levels.py LEVELS_FOLDER OUT_FOLDER

A file that is not valid JSON is copied as it stands, so that the game reports it as it would on
the desktop. OUT_FOLDER is replaced as a whole.
"""
import json
import pathlib
import shutil
import sys


def compact(text):
    try:
        return json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":"))
    except ValueError:
        return text


def main(source, out):
    source, out = pathlib.Path(source), pathlib.Path(out)
    catalogue = json.loads((source / "catalogue.json").read_text(encoding="utf-8"))
    names = {"catalogue.json"}
    for key in ("levels", "challenges"):
        names.update(name for name in catalogue.get(key, []) if isinstance(name, str))
    staging = out.with_name(out.name + ".tmp")
    shutil.rmtree(staging, ignore_errors=True)
    for name in sorted(names):
        relative = pathlib.PurePosixPath(name)
        if relative.is_absolute() or ".." in relative.parts:
            sys.exit(f"pack_levels: {name}: a catalogue entry must name a file inside {source}")
        path = source / relative
        if not path.is_file():
            continue  # the game names a missing file when it starts
        target = staging / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(compact(path.read_text(encoding="utf-8")), encoding="utf-8")
    shutil.rmtree(out, ignore_errors=True)
    staging.rename(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
