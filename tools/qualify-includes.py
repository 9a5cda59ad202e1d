#!/usr/bin/env python3
"""Rewrites every include of a project header to its path from the repository root.

An include that names no file from the root is looked up as the compiler would have found it:
beside the including file, then below the including library's folder, then below the other
folders of layers.txt and tests/. Includes already qualified and system headers stay as they are,
so the script can run again after any merge. Prints each file it changes.

Usage: tools/qualify-includes.py [repository root]
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^(\s*#\s*include\s*)([<"])([^">]+)([">])(.*)$')
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|inl)$")


def folders(root):
    result = []
    with open(os.path.join(root, "layers.txt"), encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.match(r"^([A-Za-z0-9_]+):", line)
            if m:
                result.append(m.group(1))
                continue
            for entry in line.split():
                name, _, folder = entry.partition("=")
                result.append(folder or name)
    return result + ["tests"]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    os.chdir(root)
    files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                           check=True, capture_output=True, text=True).stdout.split()
    files = [f for f in files if os.path.isfile(f)]
    known = set(files)
    roots = sorted(folders(root), key=len, reverse=True)

    for src in (f for f in files if SOURCE.search(f)):
        own = [r for r in roots if src.startswith(r + "/")]
        search = [os.path.dirname(src)] + own + [r for r in roots if r not in own]
        with open(src, encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
        changed = False
        for i, line in enumerate(lines):
            m = INCLUDE.match(line)
            if not m or m.group(3) in known:
                continue
            name = m.group(3)
            found = next((c for c in (os.path.normpath(os.path.join(d, name)) for d in search) if c in known), None)
            if not found:
                continue  # a system or library header
            lines[i] = f'{m.group(1)}"{found}"{m.group(5)}'
            changed = True
        if changed:
            with open(src, "w", encoding="utf-8", newline="") as f:
                f.write("\n".join(lines))
            print(src)
    return 0


if __name__ == "__main__":
    sys.exit(main())
