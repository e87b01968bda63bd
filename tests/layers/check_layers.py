#!/usr/bin/env python3
"""Checks the layering of the game's source folders.

Each folder includes only itself and the folders before it in LAYERS (one
library per folder, linked in this order), by a path from the project root
("engine/Sprite.h"). Only platform/ includes the system libraries the game
is ported onto (SDL, OpenAL, libsndfile, curl). Every source file lies in a
folder of the list: a file elsewhere would be built into no library.

Usage: check_layers.py PROJECT_ROOT
"""

import os
import re
import sys

LAYERS = ["platform", "engine", "engine/ui", "state", "covers", "shell", "menus",
          "game/pieces", "game/guide", "game/collection", "game/play", "app"]
SYSTEM_LIBRARIES = re.compile(r"(SDL|AL/|sndfile|curl/)")
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(root):
    """Every source file under the layers' top folders, by path from the root."""
    for top in sorted({layer.split("/")[0] for layer in LAYERS}):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def include_problem(layer, delimiter, target):
    """Why including the target is against the layering, or None."""
    if delimiter == "<":
        if layer != "platform" and SYSTEM_LIBRARIES.match(target):
            return "only platform/ includes " + target
        return None
    folder = os.path.dirname(target)
    if folder not in LAYERS:
        return "includes " + target + ", which is in no layer (include by the path from the project root)"
    if LAYERS.index(folder) > LAYERS.index(layer):
        return "includes " + target + ": " + folder + "/ comes after " + layer + "/ in the layer order"
    return None


def problems(root):
    for path in source_files(root):
        layer = os.path.dirname(path)
        if layer not in LAYERS:
            yield path + ": " + layer + "/ is no layer; its files are built into no library"
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                problem = include_problem(layer, match.group(1), match.group(2))
                if problem:
                    yield "%s:%d: %s" % (path, number, problem)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = list(problems(sys.argv[1]))
    for problem in found:
        print(problem)
    print("%d layering problem(s)" % len(found) if found else "layers ok")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
