#!/usr/bin/env python3
"""The display driver's folders are layers: an include goes only down, never in a circle.

    platform  <  core  <  vector  <  text  <  module

A file includes display headers of its own layer or of layers below it; the platform's hosted/
and dos/ sides are part of the platform layer, module/hosted and module/dos of the module. Pairs
of files named alike (line.h, line.cpp) count as one unit, and no chain of includes may lead from
a unit back to itself.

    scripts/check-layers.py [ROOT]    exits 1 and names each offending include or cycle
"""
import pathlib
import re
import sys

LAYERS = ["platform", "core", "vector", "text", "module"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"(display/[^"]+)"', re.MULTILINE)


def layer_of(path):
    parts = pathlib.PurePosixPath(path).parts  # display/<layer>/...
    return parts[1] if len(parts) > 2 and parts[1] in LAYERS else None


def unit_of(path):
    return str(pathlib.PurePosixPath(path).with_suffix(""))


def find_cycles(graph):
    """Strongly connected components of more than one unit (Tarjan), each sorted."""
    index, low, on_stack, stack, cycles = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return cycles


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    sys.setrecursionlimit(10000)
    problems = []
    graph = {}
    files = sorted(p for p in (root / "display").rglob("*") if p.suffix in (".h", ".cpp", ".S"))
    for file in files:
        source = file.relative_to(root).as_posix()
        unit = unit_of(source)
        graph.setdefault(unit, set())
        for included in INCLUDE.findall(file.read_text(errors="replace")):
            target = unit_of(included)
            if target != unit:
                graph[unit].add(target)
            low, high = layer_of(source), layer_of(included)
            if low is None or high is None:
                problems.append(f"{source}: includes {included}, outside the layers {', '.join(LAYERS)}")
            elif LAYERS.index(high) > LAYERS.index(low):
                problems.append(f"{source}: includes {included}, but {low}/ lies below {high}/"
                                f" (includes go down: {' < '.join(LAYERS)})")
    for cycle in find_cycles(graph):
        problems.append("include cycle between " + ", ".join(cycle) +
                        ": move what they share into one of them or into a file of its own")
    for problem in problems:
        print(f"check-layers: {problem}", file=sys.stderr)
    print(f"layer check: {len(files)} display files: {'FAILED' if problems else 'ok'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
