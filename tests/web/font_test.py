"""The browser's interface font, cut down to the game's characters, covers every text it can show.

    /usr/bin/python3 tests/web/font_test.py FONT_FOLDER     (scripts/test-web runs it)

FONT_FOLDER holds the cut fonts the browser build packs (build/web-build/fonts/). The texts are
every string literal in the game's sources (src/, app/), every string in its level and
configuration files, and every text the scenario scripts' dumps show (tests/e2e/*.expect): a
character missing from the cut font would show as an empty box in the browser only. The cut font
must also draw each of them as the whole font does: the same glyph outline.
"""
import json
import pathlib
import re
import sys

from fontTools.ttLib import TTFont

FULL = pathlib.Path("/usr/share/fonts/truetype/dejavu")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def game_texts():
    """(where, text) for every text the game may draw."""
    for folder in ["src", "app"]:
        for source in sorted(pathlib.Path(folder).rglob("*")):
            if source.suffix in {".cpp", ".h"}:
                for text in LITERAL.findall(source.read_text(encoding="utf-8")):
                    yield str(source), text
    for folder in ["levels", "config"]:
        for data in sorted(pathlib.Path(folder).rglob("*.json")):
            for text in json_strings(json.loads(data.read_text(encoding="utf-8"))):
                yield str(data), text
    for expect in sorted(pathlib.Path("tests/e2e").glob("*.expect")):
        for line in expect.read_text(encoding="utf-8").splitlines():
            if line.lstrip().startswith("{"):
                for text in json_strings(json.loads(line)):
                    yield str(expect), text


def main():
    folder = pathlib.Path(sys.argv[1])
    faces = {path.name: TTFont(path) for path in sorted(folder.glob("*.ttf"))}
    assert set(faces) == {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, f"the cut fonts in {folder}: {sorted(faces)}"
    wanted = {}
    for where, text in game_texts():
        for character in text:
            if character.isprintable():
                wanted.setdefault(character, where)
    failures = []
    for name, face in faces.items():
        cmap = face.getBestCmap()
        full = TTFont(FULL / name)
        full_cmap = full.getBestCmap()
        for character, where in sorted(wanted.items()):
            code = ord(character)
            if code not in full_cmap:
                continue  # the whole font has no glyph for it either
            if code not in cmap:
                failures.append(f"{name} lacks {character!r} (U+{code:04X}), used in {where}")
            elif face["glyf"][cmap[code]].getCoordinates(face["glyf"])[0] != \
                    full["glyf"][full_cmap[code]].getCoordinates(full["glyf"])[0]:
                failures.append(f"{name} draws {character!r} (U+{code:04X}) unlike the whole font")
    for failure in failures:
        print(f"failed: {failure}")
    if failures:
        sys.exit(1)
    print(f"ok: the cut fonts draw all {len(wanted)} characters of the game's texts as the whole fonts do")


if __name__ == "__main__":
    main()
