#!/usr/bin/env python3
"""Checks the includes of the source tree.

  check_includes.py layers ROOT [--layer FOLDER=BELOW,...]... [--client FOLDER=BELOW,...]...
                               [--public HEADER...]
      A file of a layer includes headers of its own layer and of the layers it builds on; a file
      of a client (a program or binding on top of the library) includes headers of its own
      folder, of the clients it builds on, and the public headers of the library; a public header
      includes public headers only.
  check_includes.py cycles ROOT FOLDER...
      No two files of one folder include each other, directly or round a longer loop; a header
      and its source count as one file (a.cpp including b.h and b.h including a.h is a loop).

A folder holds the files beneath it except those of a subfolder that is a unit (layer or client)
of its own: a header belongs to the unit whose folder is the longest that contains it. Includes
are rooted at ROOT; a quoted include that names a file beside the including one is read as that
file, the way the compiler finds it. Paths in the output are relative to ROOT.
"""

import argparse
import os
import re
import sys

# Client files that still include a header of the library that is not public: each is reported,
# not refused. The list is to be emptied; an entry that no longer happens fails the check.
KNOWN_INTERNAL_INCLUDES = set()

# Include cycles the check reports but does not refuse: folder -> the files (without suffix) of
# the cycle. A cycle among some of these files passes; one that reaches another file, or a
# folder whose cycle is gone while it is still listed, fails.
KNOWN_CYCLES = {}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include(.*)$')
NAMED = re.compile(r'^\s*(?:"([^"]+)"|<([^>]+)>)')


def includes(root, path):
    """(line number, header or None) for each include of the file ROOT/path; None for an include
    that names no file plainly (a macro), which no check can follow."""
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            directive = INCLUDE.match(line)
            if not directive:
                continue
            named = NAMED.match(directive.group(1))
            if not named:
                found.append((number, None))
            elif named.group(1):
                found.append((number, resolve(root, path, named.group(1))))
            else:
                found.append((number, os.path.normpath(named.group(2))))
    return found


def resolve(root, path, name):
    beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name)


def is_ours(root, header):
    first = header.split("/")[0]
    return first not in ("", "..") and "/" in header and os.path.isdir(os.path.join(root, first))


def source_files(root, folder):
    for directory, subfolders, names in os.walk(os.path.join(root, folder)):
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root)


class Unit:
    def __init__(self, folder, below, client):
        self.folder = folder
        self.below = set(below) | {folder}
        self.client = client


def parse_units(entries, client):
    units = []
    for entry in entries:
        folder, _, below = entry.partition("=")
        units.append(Unit(folder, [b for b in below.split(",") if b], client))
    return units


def owner(units, path):
    """The unit whose folder is the longest that holds path, or None."""
    holders = [u for u in units if path.startswith(u.folder + "/")]
    return max(holders, key=lambda u: len(u.folder), default=None)


def check_layers(root, units, public, known_internal):
    problems, reported, used = [], [], set()
    for unit in units:
        for path in source_files(root, unit.folder):
            if owner(units, path) is not unit:
                continue
            for number, header in includes(root, path):
                problem = include_problem(root, units, unit, header, public)
                if problem and (path, header) in known_internal:
                    used.add((path, header))
                    reported.append(f"{path}:{number}: {problem} (known)")
                elif problem:
                    problems.append(f"{path}:{number}: {problem}")
    for path, header in sorted(known_internal - used):
        problems.append(f"{path} no longer includes {header}: drop it from KNOWN_INTERNAL_INCLUDES")
    return problems + check_public(root, public), reported


def include_problem(root, units, unit, header, public):
    """What is wrong with an include of header by a file of unit, or None."""
    if header is None:
        return "an include that names no file cannot be checked"
    if not is_ours(root, header):
        return None
    home = owner(units, header)
    if home is not None and home.folder in unit.below:
        return None
    if unit.client and header in public:
        return None
    if unit.client:
        return f"includes {header}, which is neither public nor of {', '.join(sorted(unit.below))}"
    return f"includes {header}, which is not of the layers {unit.folder} builds on"


def check_public(root, public):
    problems = []
    for header in sorted(public):
        if not os.path.isfile(os.path.join(root, header)):
            problems.append(f"public header {header} does not exist")
            continue
        for number, included in includes(root, header):
            if included is not None and is_ours(root, included) and included not in public:
                problems.append(f"{header}:{number}: the public header includes {included}, "
                                "which is not public")
    return problems


def folder_graph(root, folder):
    """The files of one folder (named without suffix, so that a .h and its .cpp are one) and,
    for each, the files of the same folder it includes."""
    graph = {}
    for name in sorted(os.listdir(os.path.join(root, folder))):
        path = os.path.join(folder, name)
        if not name.endswith(SOURCE_SUFFIXES) or not os.path.isfile(os.path.join(root, path)):
            continue
        edges = graph.setdefault(stem(name), set())
        for _, header in includes(root, path):
            if header is not None and os.path.dirname(header) == folder and \
                    os.path.isfile(os.path.join(root, header)):
                edges.add(stem(os.path.basename(header)))
        edges.discard(stem(name))
    return graph


def stem(name):
    return name.split(".")[0]


def cycles(graph):
    """The strongly connected parts of more than one file (Tarjan), each a sorted list."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            part = []
            while not part or part[-1] != node:
                part.append(stack.pop())
                on_stack.discard(part[-1])
            if len(part) > 1:
                parts.append(sorted(part))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return parts


def loop_through(graph, part):
    """One loop of includes within a strongly connected part, from its first file back to it."""
    start, members = part[0], set(part)
    paths, seen = [[start]], {start}
    while paths:
        path = paths.pop(0)
        for other in sorted(graph[path[-1]] & members):
            if other == start:
                return path + [start]
            if other not in seen:
                seen.add(other)
                paths.append(path + [other])
    return part


def check_cycles(root, tops, known):
    problems, reported, seen_known = [], [], set()
    for top in tops:
        for directory, subfolders, _ in os.walk(os.path.join(root, top)):
            subfolders.sort()
            folder = os.path.relpath(directory, root)
            graph = folder_graph(root, folder)
            for part in cycles(graph):
                text = f"{folder}: {' -> '.join(loop_through(graph, part))}"
                if set(part) & known.get(folder, set()):
                    seen_known.add(folder)
                if set(part) <= known.get(folder, set()):
                    reported.append(f"{text} ({len(part)} files, known)")
                else:
                    problems.append(f"{text} ({len(part)} files: {', '.join(part)})")
    for folder in sorted(set(known) - seen_known):
        if any(folder == top or folder.startswith(top + "/") for top in tops):
            problems.append(f"{folder} has no include cycle any more: drop it from KNOWN_CYCLES")
    return problems, reported


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    layers = commands.add_parser("layers")
    layers.add_argument("root")
    layers.add_argument("--layer", action="append", default=[])
    layers.add_argument("--client", action="append", default=[])
    layers.add_argument("--public", nargs="*", default=[])
    loops = commands.add_parser("cycles")
    loops.add_argument("root")
    loops.add_argument("folders", nargs="+")
    options = parser.parse_args(arguments)

    if options.command == "layers":
        units = parse_units(options.layer, False) + parse_units(options.client, True)
        problems, reported = check_layers(options.root, units, set(options.public),
                                          KNOWN_INTERNAL_INCLUDES)
        title = "Includes against the layering"
    else:
        problems, reported = check_cycles(options.root, options.folders, KNOWN_CYCLES)
        title = "Include cycles"
    for line in reported:
        print(line)
    if problems:
        print(f"{title}:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
