#!/usr/bin/env python3
# check_layers.py — keeps the source folders' layers pointing down: fails when a file includes
# a header of another folder on its own layer or a higher one, when two folders include each
# other (directly or around a loop), when a simulation file touches OpenGL, SDL or Pango, or
# when a simulation file words a text by the language (tr, g_CurrentLanguage): simulation
# says what happened in ids and numbers, and presentation words it.
# Usage: check_layers.py <source root> [--cycles]   (--cycles also prints the folder cycles)
import itertools
import os
import re
import sys

# Folder -> layer. A folder may include itself and the folders of lower layers, never one of
# its own layer or above. A key may name a sub-folder ("ui/menus"): its files, and includes
# of its headers, count as that node (the longest key that matches wins).
LAYERS = {
    "platform": 0,
    "core": 1,
    "world": 2,
    "environment": 3,
    "items": 4,
    "player": 5,
    "mobs": 6,
    "combat": 7,
    "progress": 8,
    "state": 9,
    "net": 10,
    "persistence": 11,
    "step": 12,
    "locale": 13,
    "text": 14,
    "audio": 15,
    "graphics": 16,
    "ui/widgets": 17,
    "ui/panels": 18,
    "ui/hud": 19,
    "ui/menus": 20,
    "app": 21,
}
SIMULATION_TOP = 12  # layers up to this one form the simulation library
SYSTEM_HEADERS = re.compile(r'#\s*include\s*<(GL/|SDL|pango|cairo|X11/)')
LOCAL_INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z_/]+)/[^/"]+"')
WORDING = re.compile(r'\btr\(|\bg_CurrentLanguage\b')
# The simulation files that may read the language switch, as storage only: where the setting
# is defined, the settings file that keeps it, and the legacy backup that records it. They
# too may not word anything (no tr); every other simulation file may not even read it.
LANGUAGE_STORES = {
    "core/language.h", "core/language.cpp",  # the setting itself
    "persistence/settings.cpp",  # the settings file stores it
    "persistence/save_slots.cpp",  # the legacy backup records it
}
TRANSLATE = re.compile(r'\btr\(')


def source_files(src):
    for folder, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def node_of(folder_path):
    """The LAYERS key a folder path belongs to (the longest that matches), or None."""
    parts = folder_path.split("/")
    for n in range(len(parts), 0, -1):
        key = "/".join(parts[:n])
        if key in LAYERS:
            return key
    return None


def read_edges(src, faults):
    """Folder include graph {node: {node: first 'file:line' that includes it}}; the layer
    faults of single includes go into faults."""
    edges = {}
    for path in source_files(src):
        rel = os.path.relpath(path, src).replace(os.sep, "/")
        node = node_of(os.path.dirname(rel))
        if node is None:
            faults.append(f"{rel}: folder '{os.path.dirname(rel)}' has no layer in check_layers.py")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = LOCAL_INCLUDE.match(line)
                if m:
                    target = node_of(m.group(1))
                    if target is not None and target != node:
                        edges.setdefault(node, {}).setdefault(target, f"{rel}:{number}")
                        if LAYERS[target] >= LAYERS[node]:
                            faults.append(f"{rel}:{number}: {node} (layer {LAYERS[node]}) includes "
                                          f"{target} (layer {LAYERS[target]})")
                if LAYERS[node] <= SIMULATION_TOP and node != "platform" and SYSTEM_HEADERS.search(line):
                    faults.append(f"{rel}:{number}: simulation file includes {line.strip()}")
                code = line.split("//", 1)[0]
                if LAYERS[node] <= SIMULATION_TOP and node != "platform":
                    pattern = TRANSLATE if rel in LANGUAGE_STORES else WORDING
                    if pattern.search(code):
                        faults.append(f"{rel}:{number}: simulation file words a text by the language: "
                                      f"push ids and numbers instead")
    return edges


def strong_components(edges):
    """Tarjan's strongly connected components of the graph, each a sorted list."""
    nodes = sorted(set(edges) | {t for ts in edges.values() for t in ts})
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            components.append(sorted(component))

    for v in nodes:
        if v not in index:
            visit(v)
    return nodes, components


def cycle_faults(edges, components):
    """One fault per cycle, naming an include of each edge inside it."""
    faults = []
    for component in components:
        if len(component) < 2:
            continue
        where = [f"{a} -> {b} ({edges[a][b]})" for a in component for b in sorted(edges.get(a, ()))
                 if b in component]
        faults.append(f"folders include each other around a loop: {', '.join(component)}: " + "; ".join(where))
    return faults


def report_cycles(edges, nodes, components):
    pairs = [(a, b) for a, b in itertools.combinations(nodes, 2)
             if b in edges.get(a, ()) and a in edges.get(b, ())]
    largest = max(components, key=len, default=[])
    if len(largest) < 2:
        largest = []
    print(f"folders: {len(nodes)}; largest cycle: {len(largest)} {largest}; two-folder cycles: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = []
    edges = read_edges(os.path.join(root, "src"), faults)
    nodes, components = strong_components(edges)
    faults += cycle_faults(edges, components)
    if "--cycles" in sys.argv:
        report_cycles(edges, nodes, components)
    for fault in faults:
        print(fault)
    print(f"layers: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
