#!/usr/bin/env python3
"""The unity batches cmake/unity_groups.py chooses over a small tree of its
own: a file that uses a name another keeps to itself (anonymous namespace,
static at namespace scope) never shares its batch, a name declared inside a
function body keeps no file away, a file with a using-directive comes after
the files without one, and the build's check fails once an edit makes the
configured batches wrong."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "unity_groups.py")

FILES = {
    # Keeps Helper and Row to itself; `inner` lives in a function body.
    "lib/a.cpp": "namespace pel {\nnamespace {\nstruct Row { int n; };\nint Helper(Row r) { return r.n; }\n}"
                 "  // namespace\nvoid Api() { int inner = 0; { int deeper = inner; (void)deeper; } }\n}"
                 "  // namespace pel\n",
    "lib/b.cpp": "namespace pel {\nint UsesIt() { return Helper({1}); }\n}\n",
    # A static at the scope of a named namespace is its own too.
    "lib/c.cpp": "namespace pel::x {\nstatic int counter = 0;\nclass Shown { void Show(); };\n}\n",
    "lib/d.cpp": "namespace pel::x {\nint Count() { return counter; }\n}\n",
    "lib/f.cpp": "int Plain() { return 2; }\n",
    "lib/g.cpp": "int Inner() { int inner = 3; return inner; }\n",
    "lib/e.cpp": "using namespace pel;\nint Other() { return 4; }\n",
}


class UnityGroups(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.realpath(self.tmp.name)
        for rel, text in FILES.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        self.manifest = os.path.join(self.root, "manifest.txt")
        sources = ";".join(os.path.join(self.root, rel) for rel in FILES)
        with open(self.manifest, "w", encoding="utf-8") as f:
            f.write(f"lib\t{self.root}/lib\t{sources}\n")
        self.out = os.path.join(self.root, "groups.cmake")
        self.batches = os.path.join(self.root, "unity")

    def tearDown(self):
        self.tmp.cleanup()

    def run_script(self, *extra, check=False):
        args = [sys.executable, SCRIPT] + (["--check"] if check else []) + [
            self.manifest, self.out, "8", self.root, self.batches] + list(extra)
        return subprocess.run(args, capture_output=True, text=True)

    def chosen(self):
        """Each batch as its members' names in their order (a.cpp ...)."""
        found = []
        for name in sorted(os.listdir(self.batches)):
            with open(os.path.join(self.batches, name), encoding="utf-8") as f:
                found.append([os.path.basename(m) for m in re.findall(r'#include "([^"]+)"', f.read())])
        return found

    def test_batches_keep_apart_the_files_whose_names_would_clash(self):
        r = self.run_script()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.chosen(), [["a.cpp", "c.cpp", "f.cpp", "g.cpp", "e.cpp"], ["b.cpp", "d.cpp"]])

    def test_the_check_fails_once_an_edit_makes_the_batches_wrong(self):
        self.assertEqual(self.run_script().returncode, 0)
        stamp = os.path.join(self.root, "check.stamp")
        r = self.run_script(stamp, check=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(os.path.exists(stamp))
        self.assertFalse(os.path.exists(stamp + ".regroup"))
        # f.cpp now uses what a.cpp keeps to itself, and they share a batch.
        with open(os.path.join(self.root, "lib/f.cpp"), "w", encoding="utf-8") as f:
            f.write("int Plain() { return 2 + sizeof(Row); }\n")
        r = self.run_script(stamp, check=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("no longer fit", r.stderr)
        self.assertTrue(os.path.exists(stamp + ".regroup"))

    def write_target(self, folder, files):
        """A manifest of one target made of `files` (name -> text) in `folder`."""
        os.makedirs(os.path.join(self.root, folder))
        for name, text in files.items():
            with open(os.path.join(self.root, folder, name), "w", encoding="utf-8") as f:
                f.write(text)
        sources = ";".join(os.path.join(self.root, folder, name) for name in files)
        with open(self.manifest, "w", encoding="utf-8") as f:
            f.write(f"{folder}\t{self.root}/{folder}\t{sources}\n")

    def test_what_only_looks_like_a_name_of_the_file_keeps_no_file_away(self):
        cases = {
            # "//" in the address starts no comment: the body's brace stays,
            # so `body` is the function's, not a name the file keeps.
            "web": {"poll.cpp": 'namespace {\nint Poll(const char* url = "https://h/p") {\n'
                                '  (void)url;\n  int body = 1;\n  return body;\n}\n}  // namespace\n'
                                'int Api() { return Poll(); }\n',
                    "use.cpp": "int body = 2;\nint Use() { return body; }\n"},
            # Session::Impl is defined for the header's Session, whose name
            # the other file may use.
            "net": {"session.cpp": "namespace pel {\nstruct Session::Impl {\n  int socket = 0;\n};\n}\n",
                    "other.cpp": "namespace pel {\nint Open(Session& s);\n}\n"},
        }
        for folder, files in cases.items():
            with self.subTest(folder):
                self.write_target(folder, files)
                r = self.run_script()
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(self.chosen(), [list(files)])

    def test_the_moc_files_are_compiled_inside_a_batch_of_their_target(self):
        # The build folder's moc compilation of lib, and of a target whose
        # two files clash (h.cpp keeps Row to itself, i.e. uses it): each
        # ends the target's last batch instead of being compiled alone.
        os.makedirs(os.path.join(self.root, "one"))
        for rel, text in {"one/h.cpp": "namespace {\nint Row() { return 1; }\n}\n",
                          "one/i.cpp": "int Row2() { return Row(); }\n"}.items():
            with open(os.path.join(self.root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        build = self.root  # the batch folder's parent is the build folder
        mocs = {t: os.path.join(build, t, f"{t}_autogen", "mocs_compilation.cpp") for t in ("lib", "one")}
        sources = ";".join(os.path.join(self.root, rel) for rel in FILES)
        one = ";".join(os.path.join(self.root, "one", n) for n in ("h.cpp", "i.cpp"))
        with open(self.manifest, "w", encoding="utf-8") as f:
            f.write(f"lib\t{self.root}/lib\t{sources}\t{mocs['lib']}\n")
            f.write(f"one\t{self.root}/one\t{one}\t{mocs['one']}\n")
            f.write(f"plain\t{self.root}/lib\t{self.root}/lib/f.cpp\t\n")
        r = self.run_script()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("the moc files of 2 targets inside them", r.stdout)
        texts = {}
        for name in sorted(os.listdir(self.batches)):
            with open(os.path.join(self.batches, name), encoding="utf-8") as f:
                texts[name] = re.findall(r'#include "([^"]+)"', f.read())
        self.assertEqual(texts["lib_1.cxx"][-1], "lib/lib_autogen/mocs_compilation.cpp")
        self.assertNotIn("lib/lib_autogen/mocs_compilation.cpp", texts["lib_0.cxx"])
        self.assertEqual(texts["one_0.cxx"], ["one/h.cpp", "one/one_autogen/mocs_compilation.cpp"])
        self.assertFalse(any(n.startswith("plain") for n in texts))
        with open(self.out, encoding="utf-8") as f:
            groups = f.read()
        for t in ("lib", "one"):
            self.assertIn(f'set_source_files_properties("{mocs[t]}" TARGET_DIRECTORY {t} '
                          "PROPERTIES HEADER_FILE_ONLY ON)", groups)


if __name__ == "__main__":
    unittest.main()
