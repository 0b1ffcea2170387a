#!/usr/bin/env python3
"""Checks that the includes under src/ follow the program's layers.

    tools/check_layers.py            fails (exit 1) naming every include that breaks a rule
    tools/check_layers.py --graph    prints the folder-to-folder include graph

The rules:
  - game folders -> platform -> engine, never the other way; engine/core includes nothing
    of ours, and each engine folder includes only the engine folders listed in ENGINE;
  - a folder's detail/ headers are for that folder alone;
  - Bullet, OpenGL, OpenAL, SDL and SQLite headers are included only by the engine folder
    that wraps them, and by its .cpp files or detail/ headers, so no header that others
    include shows their types;
  - the game folders include each other without a cycle.
"""

import argparse
import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"

# Engine folders and the other engine folders each may include.
ENGINE = {
    "engine/core": [],
    "engine/store": ["engine/core"],
    "engine/physics": ["engine/core"],
    "engine/input": ["engine/core"],
    "engine/audio": ["engine/core"],
    "engine/device": ["engine/core"],
    "engine/render": ["engine/core"],
    "engine/ui": ["engine/core", "engine/render", "engine/input"],
    "engine/camera_rigs": ["engine/core", "engine/render", "engine/physics", "engine/input"],
    "engine/app": ["engine/*"],
}

# Third-party headers that only their wrapping engine folders may include.
BACKENDS = [
    ("Bullet", re.compile(r"^(bt\w+\.h|BulletCollision/|BulletDynamics/|LinearMath/)"), ["engine/physics"]),
    ("OpenGL", re.compile(r"^(epoxy/|GL/|GLES\d?/|glm/)"), ["engine/render", "engine/app"]),
    ("OpenAL", re.compile(r"^AL/"), ["engine/audio"]),
    ("SDL", re.compile(r"^SDL2?/|^SDL\.h$"), ["engine/app"]),
    ("SQLite", re.compile(r"^sqlite3\.h$"), ["engine/store"]),
]

# Breaks of the rules that are being mended, as "file: include" or "cycle: a -> b -> a".
# An entry that no longer matches a break fails the check too, so this list only shrinks.
PENDING = [
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def module_of(path):
    """The folder a file under src/ belongs to for these rules: an engine folder (its
    subfolders belong to it), "platform", a game folder, or "" for src/ itself."""
    parts = pathlib.PurePosixPath(path).parts[:-1]
    if not parts:
        return ""
    if parts[0] == "engine":
        return "/".join(parts[:2])
    return parts[0]


def layer_of(module):
    if module.startswith("engine/"):
        return "engine"
    if module == "platform":
        return "platform"
    return "game" if module else "program"


def folder_of(path):
    parts = pathlib.PurePosixPath(path).parts[:-1]
    return "/".join(parts)


def includes(path):
    with open(SRC / path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1) == '"', match.group(2)


def sources():
    for path in sorted(SRC.rglob("*")):
        if path.suffix in (".cpp", ".hpp", ".h") and path.is_file():
            yield path.relative_to(SRC).as_posix()


def engine_allows(module, target):
    allowed = ENGINE.get(module)
    if allowed is None:
        return False
    return target == module or "engine/*" in allowed or target in allowed


def ours_problem(path, target_path):
    """Why an include of one of our headers breaks a rule, or None."""
    module, target = module_of(path), module_of(target_path)
    parts = pathlib.PurePosixPath(target_path).parts
    if "detail" in parts:
        owner = "/".join(parts[: parts.index("detail")])
        if not folder_of(path).startswith(owner):
            return f"{owner}/detail/ is private to {owner}"
    layer, target_layer = layer_of(module), layer_of(target)
    if layer == "engine":
        if target_layer != "engine":
            return f"the engine includes {target_layer} code ({target})"
        if target not in ENGINE:
            return f"{target} is not an engine folder the layer list knows"
        if not engine_allows(module, target):
            return f"{module} may not include {target}"
    if layer == "platform" and target_layer == "game":
        return f"platform code includes game code ({target})"
    return None


def backend_problem(path, header):
    for name, pattern, owners in BACKENDS:
        if not pattern.match(header):
            continue
        module = module_of(path)
        if module not in owners:
            return f"{name} headers belong to {' and '.join(owners)}"
        in_detail = "detail" in pathlib.PurePosixPath(path).parts
        if not path.endswith(".cpp") and not in_detail:
            return f"a {name} header in a header outside detail/ shows {name} types to every includer"
    return None


def game_cycles(edges):
    """Cycles among the game folders, each as a list of folders."""
    graph = {m: {t for t in ts if layer_of(t) == "game" and t != m} for m, ts in edges.items() if layer_of(m) == "game"}
    cycles, state = [], {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                cycles.append(trail[trail.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    return cycles


def scan():
    """The breaks of the rules, each as (key, message), and the folder-to-folder graph."""
    breaks, modules, folders = [], {}, {}
    for path in sources():
        module = module_of(path)
        for number, quoted, header in includes(path):
            if quoted:
                if not (SRC / header).is_file():
                    breaks.append((f"{path}: {header}", f"src/{path}:{number}: \"{header}\" is not a file under src/"))
                    continue
                modules.setdefault(module, set()).add(module_of(header))
                folders.setdefault(folder_of(path), set()).add(folder_of(header))
                why = ours_problem(path, header)
            else:
                why = backend_problem(path, header)
            if why is not None:
                breaks.append((f"{path}: {header}", f"src/{path}:{number}: includes {header}: {why}"))
    for cycle in game_cycles(modules):
        text = " -> ".join(cycle)
        breaks.append((f"cycle: {text}", f"game folders include each other in a cycle: {text}"))
    return breaks, folders


def problems_of(breaks):
    keys = {key for key, _ in breaks}
    problems = [message for key, message in breaks if key not in PENDING]
    problems += [f"check_layers.py: the PENDING entry \"{key}\" no longer breaks a rule; remove it"
                 for key in PENDING if key not in keys]
    return problems


def print_graph(edges):
    for module in sorted(edges):
        targets = sorted(t for t in edges[module] if t != module)
        print(f"{module or 'src'} -> {', '.join(targets) if targets else '(nothing of ours)'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--graph", action="store_true", help="print the folder-to-folder include graph")
    parser.add_argument("--src", type=pathlib.Path, help="the source tree to check (default: this repo's src/)")
    parser.add_argument("--no-pending", action="store_true", help="treat the PENDING entries as breaks")
    args = parser.parse_args()
    global SRC, PENDING
    if args.src:
        SRC = args.src
    if args.no_pending:
        PENDING = []
    breaks, folders = scan()
    if args.graph:
        print_graph(folders)
        return 0
    problems = problems_of(breaks)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) break the layers (see tools/check_layers.py)", file=sys.stderr)
        return 1
    print("layers: every include under src/ follows the rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
