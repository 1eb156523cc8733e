#!/usr/bin/env python3
"""The rules of scripts/check-names over small trees of its own: a file's
namespace, a library's name and a unit's legacy prefix against the folder,
and the list of what the tree still has, which may only shrink."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from script_tree import run_script_on  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-names")

BASE = {
    "cmake/layers.txt": "pel_low low\npel_high_engine high/engine\n",
    "low/a.h": "namespace pel::low {\nint a();\n}\n",
    "low/sub/b.cpp": "namespace pel::low {\nint b() { return 1; }\n}\n",
    "high/engine/c.cpp": "namespace pel::high::engine::unit {\nint c() { return 2; }\n}\n",
    # Another folder's classes declared, not defined: a forward declaration.
    "high/engine/d.h": "namespace pel::low {\nclass TA;\nstruct TB;\nenum class TC : int;\n}\n"
                       "namespace pel::high {\nvoid d(pel::low::TA&);\n}\n",
    "high/tests/t.cpp": "namespace pel::low {\nint t() { return 3; }\n}\n",
    "low/U_Kmen.h": "namespace pel::low {\nint k();\n}\n",
}
LISTED = "unit low/U_Kmen # the system's own name\n"


class CheckNames(unittest.TestCase):
    def run_on(self, files, *args):
        return run_script_on(SCRIPT, files, args, "names-allowed.txt")

    def test_names_against_their_folders(self):
        cases = [
            # (what, files added, list, passes, words of the output)
            ("each name follows its folder", {}, LISTED, True,
             ["0 files define in another folder's namespace", "0 libraries", "1 units keep a legacy prefix"]),
            ("a definition in another folder's namespace",
             {"high/engine/e.cpp": "namespace pel::low {\nint e() { return 4; }\n}\n"}, LISTED, False,
             ["high/engine/e.cpp defines in pel::low, the namespace of another folder"]),
            ("a namespace of a sibling folder",
             {"low/sub/f.h": "namespace pel::high::engine {\nstruct TF { int x; };\n}\n"}, LISTED, False,
             ["low/sub/f.h defines in pel::high::engine"]),
            ("a namespace of no folder",
             {"low/g.cpp": "namespace pel::gorvax {\nint g() { return 5; }\n}\n"}, LISTED, False,
             ["low/g.cpp defines in pel::gorvax"]),
            ("one named in a comment only",
             {"low/h.cpp": "// namespace pel::high {\nnamespace pel::low {\nint h() { return 6; }\n}\n"}, LISTED,
             True, ["0 files define"]),
            ("a library named after another folder",
             {"cmake/layers.txt": "pel_low low\npel_engine high/engine\n"}, LISTED, False,
             ["library pel_engine is not named after the top-level folder"]),
            ("a unit of a legacy prefix not listed", {"high/engine/W_Roll.cpp": "int w();\n"}, LISTED, False,
             ["unit high/engine/W_Roll keeps a legacy prefix"]),
            ("listed with its reason",
             {"high/engine/e.cpp": "namespace pel::low {\nint e() { return 4; }\n}\n"},
             LISTED + "namespace high/engine/e.cpp pel::low # to follow its folder\n", True,
             ["1 files define in another folder's namespace"]),
            ("a line of what follows its folder now", {}, LISTED + "library pel_low # once another name\n", True,
             ["1 lines of scripts/names-allowed.txt name what follows its folder now or is gone (library pel_low)"]),
            ("a line without its reason", {}, "unit low/U_Kmen\n", False,
             ["names-allowed.txt:1: a line is"]),
        ]
        for what, added, listed, passes, words in cases:
            with self.subTest(what):
                files = dict(BASE, **added, **{"scripts/names-allowed.txt": listed})
                rc, out, _ = self.run_on(files)
                self.assertEqual(rc == 0, passes, out)
                for w in words:
                    self.assertIn(w, out)

    def test_the_written_list_keeps_the_reasons_and_drops_what_follows(self):
        files = dict(BASE, **{"high/engine/e.cpp": "namespace pel::low {\nint e() { return 4; }\n}\n",
                              "scripts/names-allowed.txt": LISTED + "library pel_low # once another name\n"})
        rc, out, written = self.run_on(files, "--write-allowlist")
        self.assertEqual(rc, 0, out)
        entries = [line for line in written.splitlines() if line and not line.startswith("#")]
        self.assertEqual(entries, ["namespace high/engine/e.cpp pel::low # to follow its folder",
                                   "unit low/U_Kmen # the system's own name"])


if __name__ == "__main__":
    unittest.main()
