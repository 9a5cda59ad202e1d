#!/usr/bin/env python3
"""Checks the includes of the tree against layers.txt, the one list of the layers.

Fails (exit 1, one line per fault) when
  - a project header is included by a path that is not qualified from the repository root;
  - a quoted include names no file of the repository;
  - a module includes a module of its own line or of a line above it (up or sideways);
  - the client includes a separate program, tests/, bench/ or tools/, or a separate program
    includes more than its line of layers.txt allows;
  - a module's CMake target lists dependencies that are not its imports, or misses one: the
    DEPS of zorvan_library(...) must be exactly the modules and libraries its files include.

Usage: tools/check-layers.py [repository root]
"""
import os
import re
import subprocess
import sys

# Headers of the imported libraries, by the zorvan:: target that provides them.
LIBRARY_HEADERS = [
    (re.compile(r"^tinyxml\.h$"), "zorvan::tinyxml"),
    (re.compile(r"^curl/"), "zorvan::curl"),
    (re.compile(r"^png\.h$"), "zorvan::png"),
    (re.compile(r"^ft2build\.h$"), "zorvan::freetype"),
    (re.compile(r"^expat\.h$"), "zorvan::expat"),
    (re.compile(r"^zlib\.h$"), "zorvan::zlib"),
    (re.compile(r"^SDL\.h$|^SDL2/SDL\.h$"), "zorvan::sdl2"),
    (re.compile(r"^SDL_ttf\.h$|^SDL2/SDL_ttf\.h$"), "zorvan::sdl2ttf"),
    (re.compile(r"^openssl/"), "zorvan::crypto"),
    (re.compile(r"^opencore-amrnb/|^interf_(dec|enc)\.h$"), "zorvan::amrnb"),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|inl)$")
OUTSIDE = ("tests/", "bench/", "tools/")


def read_layers(path):
    """Returns (modules, programs): modules maps name -> (folder, line index); programs maps
    name -> list of folders it may include."""
    modules, programs = {}, {}
    level = 0
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.match(r"^([A-Za-z0-9_]+):(.*)$", line)
            if m:
                programs[m.group(1)] = m.group(2).split()
                continue
            for entry in line.split():
                name, _, folder = entry.partition("=")
                modules[name] = (folder or name, level)
            level += 1
    return modules, programs


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    os.chdir(root)
    modules, programs = read_layers("layers.txt")
    files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                           check=True, capture_output=True, text=True).stdout.split()
    files = [f for f in files if os.path.isfile(f)]
    known = set(files)
    sources = [f for f in files if SOURCE.search(f)]

    # Folder -> owner, longest folder first, so that core/util is not taken for core.
    owners = [(folder.rstrip("/") + "/", name) for name, (folder, _) in modules.items()]
    owners += [(name + "/", name) for name in programs]
    owners.sort(key=lambda o: -len(o[0]))

    def owner(path):
        for prefix, name in owners:
            if path.startswith(prefix):
                return name
        return None

    search_roots = sorted({prefix for prefix, _ in owners} | {"tests/"})
    faults = []
    imports = {name: set() for name in modules}

    for src in sources:
        here = owner(src)
        with open(src, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quote, name = m.groups()
                where = f"{src}:{number}: "
                if name not in known:
                    guesses = [os.path.normpath(os.path.join(os.path.dirname(src), name))]
                    guesses += [os.path.normpath(r + name) for r in search_roots]
                    found = next((g for g in guesses if g in known), None)
                    if found:
                        faults.append(where + f'"{name}" is not qualified from the repository root ("{found}")')
                        name = found
                    elif quote == '"':
                        faults.append(where + f'"{name}" is no file of the repository (system headers take <>)')
                        continue
                    else:
                        for pattern, library in LIBRARY_HEADERS:
                            if pattern.search(name) and here in imports:
                                imports[here].add(library)
                        continue
                target = owner(name)
                if here is None or target == here:
                    continue
                if here in programs:
                    if not any(name == p or name.startswith(p.rstrip("/") + "/") for p in programs[here]):
                        faults.append(where + f"{here} may include only {' '.join(programs[here])}, not {name}")
                    continue
                if target is None:
                    if name.startswith(OUTSIDE):
                        faults.append(where + f"the client's {here} includes {name}")
                    continue
                if target in programs:
                    faults.append(where + f"the client's {here} includes the separate program {target} ({name})")
                    continue
                if modules[target][1] >= modules[here][1]:
                    way = "sideways" if modules[target][1] == modules[here][1] else "up"
                    faults.append(where + f"{here} includes {name} of {target}, {way} in layers.txt")
                    continue
                imports[here].add(target)

    # The CMake targets say exactly what their folders import.
    for name, (folder, _) in sorted(modules.items()):
        cmake = os.path.join(folder, "CMakeLists.txt")
        if not os.path.isfile(cmake):
            continue
        text = re.sub(r"#.*", "", open(cmake, encoding="utf-8").read())
        m = re.search(r"zorvan_library\(\s*(\S+)([^)]*)\)", text)
        if not m:
            faults.append(f"{cmake}: no zorvan_library(...)")
            continue
        if m.group(1) != name:
            faults.append(f"{cmake}: the target is {m.group(1)}, layers.txt calls it {name}")
        args = m.group(2).split()
        deps = set(args[args.index("DEPS") + 1:]) if "DEPS" in args else set()
        for dep in sorted(deps - imports[name]):
            faults.append(f"{cmake}: {name} links {dep}, which none of its files includes")
        for dep in sorted(imports[name] - deps):
            faults.append(f"{cmake}: {name} includes {dep} but does not list it in DEPS")

    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s) against layers.txt", file=sys.stderr)
        return 1
    print(f"check-layers: {len(sources)} files keep to layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
