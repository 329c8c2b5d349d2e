#!/usr/bin/env python3
# check_layers_test.py — the layer check on small fake source trees: an include up a layer,
# an include of another folder on the same layer, a loop of folders, a sub-folder that counts
# as its own node, a folder with no layer, and simulation files that word a text by the
# language (only a store may read the switch).
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402  (the tool beside this file)

# Three folders on one layer, and a ui whose sub-folder "ui/top" is a node above it.
LAYERS = {"low": 0, "p": 1, "q": 1, "r": 1, "ui": 2, "ui/top": 3}


def run_check(files):
    """Exit status and output of the check on a tree holding files {path: includes}."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:  # a list of includes, or the file's text as it is
                f.write(includes if isinstance(includes, str) else "".join(f'#include "{i}"\n' for i in includes))
        out = io.StringIO()
        saved = check_layers.LAYERS, check_layers.LANGUAGE_STORES, sys.argv
        check_layers.LAYERS, check_layers.LANGUAGE_STORES = LAYERS, {"r/store.cpp"}
        sys.argv = ["check_layers.py", root, "--cycles"]
        try:
            with contextlib.redirect_stdout(out):
                status = check_layers.main()
        finally:
            check_layers.LAYERS, check_layers.LANGUAGE_STORES, sys.argv = saved
        return status, out.getvalue()


class CheckLayers(unittest.TestCase):
    def test_trees(self):
        cases = [
            # (what, files, exit status, a line the output must hold)
            ("includes that point down pass",
             {"low/a.h": [], "r/b.cpp": ["low/a.h"], "ui/top/c.cpp": ["ui/base/d.h", "r/b.h"],
              "ui/base/d.h": ["low/a.h", "ui/e.h"], "ui/e.h": []}, 0, "layers: 0 fault(s)"),
            ("an include up a layer fails",
             {"low/a.cpp": ["r/b.h"], "r/b.h": []}, 1, "low/a.cpp:1: low (layer 0) includes r (layer 1)"),
            ("two peers that include each other fail",
             {"q/a.cpp": ["r/b.h"], "r/b.cpp": ["q/a.h"]}, 1,
             "folders include each other around a loop: q, r: q -> r (q/a.cpp:1); r -> q (r/b.cpp:1)"),
            ("a loop of three peers fails",
             {"p/a.cpp": ["q/a.h"], "q/a.cpp": ["r/a.h"], "r/a.cpp": ["p/a.h"]}, 1,
             "largest cycle: 3 ['p', 'q', 'r']"),
            ("an include of another folder on the same layer fails, with no loop",
             {"p/a.cpp": ["q/a.h"], "q/a.h": []}, 1, "p/a.cpp:1: p (layer 1) includes q (layer 1)"),
            ("a sub-folder with a key is its own node, the rest of its folder is not",
             {"ui/base/a.cpp": ["ui/top/b.h"], "ui/top/b.h": []}, 1,
             "ui/base/a.cpp:1: ui (layer 2) includes ui/top (layer 3)"),
            ("a folder with no layer fails",
             {"misc/loose.cpp": []}, 1, "misc/loose.cpp: folder 'misc' has no layer"),
            ("a simulation file that words by the language fails",
             {"r/a.cpp": 'int x;\nconst char* s = tr("Hi", "你好");\n'}, 1,
             "r/a.cpp:2: simulation file words a text by the language"),
            ("a simulation file that reads the switch fails",
             {"r/a.cpp": "int lang = g_CurrentLanguage;\n"}, 1,
             "r/a.cpp:1: simulation file words a text by the language"),
            ("a store may read the switch, and a comment may name tr()",
             {"r/store.cpp": "int lang = g_CurrentLanguage; // not tr(\n"}, 0, "layers: 0 fault(s)"),
            ("a store may not word a text",
             {"r/store.cpp": 'const char* s = tr("Hi", "你好");\n'}, 1,
             "r/store.cpp:1: simulation file words a text by the language"),
        ]
        for what, files, status, line in cases:
            with self.subTest(what):
                got, out = run_check(files)
                self.assertEqual(got, status, out)
                self.assertIn(line, out)


if __name__ == "__main__":
    unittest.main()
