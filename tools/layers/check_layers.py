#!/usr/bin/env python3
# check_layers.py — keeps the source folders' layers pointing down: fails when a file
# includes a header of a higher layer, when a simulation file touches OpenGL, SDL or Pango,
# or when a simulation file words a text by the language (tr, g_CurrentLanguage): simulation
# says what happened in ids and numbers, and presentation words it.
# Usage: check_layers.py <source root> [--cycles]   (--cycles also prints the folder cycles)
import itertools
import os
import re
import sys

# Folder -> layer. A folder may include its own layer and any lower one; folders on the
# same layer are peers: the bag feeds the hand and the hand fills the bag (items, player),
# mobs hunt the player and the player strikes them, and the LAN speaks for both (and they
# ask it whether this game is a client); graphics, audio and ui draw and sound for each
# other.
LAYERS = {
    "platform": 0,
    "core": 1,
    "world": 2,
    "environment": 3,
    "items": 4, "player": 4, "mobs": 4, "net": 4,
    "persistence": 5,
    "graphics": 6, "audio": 6, "ui": 6,
    "app": 7,
}
SIMULATION_TOP = 5  # layers up to this one form the simulation library
SYSTEM_HEADERS = re.compile(r'#\s*include\s*<(GL/|SDL|pango|cairo|X11/)')
LOCAL_INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z_]+)/')
WORDING = re.compile(r'\btr\(|\bg_CurrentLanguage\b')
# Simulation files that still choose words by the language, on their way out; a file leaves
# this list once it is clean, and no other simulation file may start. core/language.* is the
# switch itself (presentation's tr and the setting the settings file stores).
STILL_WORDING = {
    "core/language.h", "core/language.cpp",
    "environment/clock_weather.cpp", "items/achievements.cpp", "items/crafting.cpp",
    "items/inventory.cpp", "items/items.cpp", "mobs/combat.cpp", "mobs/mob_behaviour.cpp",
    "net/lan_game.cpp", "persistence/save_format.cpp", "persistence/save_slots.cpp",
    "persistence/settings.cpp", "player/health.cpp", "player/physics.cpp", "world/blocks.cpp",
}


def source_files(src):
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    src = os.path.join(root, "src")
    faults = []
    edges = {}
    for path in source_files(src):
        rel = os.path.relpath(path, src)
        folder = rel.split(os.sep)[0]
        if folder not in LAYERS:
            faults.append(f"{rel}: folder '{folder}' has no layer in check_layers.py")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = LOCAL_INCLUDE.match(line)
                if m:
                    target = m.group(1)
                    if target != folder:
                        edges.setdefault(folder, set()).add(target)
                    if target in LAYERS and LAYERS[target] > LAYERS[folder]:
                        faults.append(f"{rel}:{number}: {folder} (layer {LAYERS[folder]}) includes "
                                      f"{target} (layer {LAYERS[target]})")
                if folder != "platform" and LAYERS[folder] <= SIMULATION_TOP and SYSTEM_HEADERS.search(line):
                    faults.append(f"{rel}:{number}: simulation file includes {line.strip()}")
                code = line.split("//", 1)[0]
                if (LAYERS[folder] <= SIMULATION_TOP and rel.replace(os.sep, "/") not in STILL_WORDING
                        and WORDING.search(code)):
                    faults.append(f"{rel}:{number}: simulation file words a text by the language: "
                                  f"push ids and numbers instead")
    if "--cycles" in sys.argv:
        report_cycles(edges)
    for fault in faults:
        print(fault)
    print(f"layers: {len(faults)} fault(s)")
    return 1 if faults else 0


def report_cycles(edges):
    nodes = sorted(set(edges) | {t for ts in edges.values() for t in ts})
    pairs = [(a, b) for a, b in itertools.combinations(nodes, 2)
             if b in edges.get(a, ()) and a in edges.get(b, ())]
    reach = {n: set(edges.get(n, ())) for n in nodes}
    changed = True
    while changed:
        changed = False
        for n in nodes:
            grown = set(reach[n])
            for m in reach[n]:
                grown |= reach.get(m, set())
            if grown != reach[n]:
                reach[n], changed = grown, True
    largest = max(([m for m in nodes if m in reach[n] and n in reach[m]] for n in nodes), key=len, default=[])
    print(f"folders: {len(nodes)}; largest cycle: {len(largest)} {largest}; two-folder cycles: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}")


if __name__ == "__main__":
    sys.exit(main())
