#!/usr/bin/env python3
"""scripts/check-unreached over a small library and program compiled here:
a function the program calls, one called only by its own library, one only
a test calls, one that only calls itself, a class nobody constructs, a
call the compiler inlined, a chain whose head nothing calls, two
functions of one name in an object compiled without optimisation, a record
class, and the allow-list's lines (a reason each, a pattern, a line that
matches nothing, a pattern over a record class's members)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-unreached")

LIBRARY = {
    "lib/a.cpp": """
namespace lib {
int Reached(int x) { return x * 7 + 1; }
int HelperOfReached(int x);
int ReachedTwice(int x) { return HelperOfReached(x) + 3; }
int OnlyTests(int x) { return x - 4; }
int OnlyItself(int x) { return x > 0 ? OnlyItself(x - 1) + x : 0; }
int Inlined(int x) { return x + 2; }
int UsesInlined(int x) { return Inlined(x) * Inlined(x + 1); }
class Dialog { public: explicit Dialog(int v); int value() const; private: int v_; };
Dialog::Dialog(int v) : v_(v) {}
int Dialog::value() const { return v_; }
}
""",
    "lib/b.cpp": """
namespace lib {
int HelperOfReached(int x) { return x ^ 0x55; }
int InChain(int x) { return x * 3 - 1; }
}
""",
    "lib/c.cpp": """
namespace lib {
int InChain(int x);
int HeadOfChain(int x) { return InChain(x) + 5; }
}
""",
    # Compiled at -O0 (NOT_OPTIMISED): Width of the one shape is called, the
    # other's name only appears in that call; the record class's member
    # nothing calls.
    "lib/d.cpp": """
namespace lib {
struct Square { int Width() const; int side; };
struct Circle { int Width() const; int radius; };
int Square::Width() const { return side; }
int Circle::Width() const { return 2 * radius; }
int SquareWidth(int s) { Square q{s}; return q.Width(); }
class Type_Kurs_obj { public: int Seats() const; int CalledSeats() const; int n = 3; };
int Type_Kurs_obj::Seats() const { return n; }
int Type_Kurs_obj::CalledSeats() const { return n + 1; }
int KursSeats() { Type_Kurs_obj k; return k.CalledSeats(); }
}
""",
}
NOT_OPTIMISED = {"lib/d.cpp"}
PROGRAM = {
    "prog/main.cpp": """
namespace lib { int Reached(int); int ReachedTwice(int); int UsesInlined(int); int SquareWidth(int);
int KursSeats(); }
int main(int argc, char**) {
  return lib::Reached(argc) + lib::ReachedTwice(argc) + lib::UsesInlined(argc) + lib::SquareWidth(argc) +
         lib::KursSeats();
}
""",
}
TEST = {
    "lib/tests/t.cpp": """
namespace lib { int OnlyTests(int); int OnlyItself(int); }
int t(int x) { return lib::OnlyTests(x) + lib::OnlyItself(x); }
""",
}
UNREACHED = {
    "lib::OnlyTests(int)",
    "lib::OnlyItself(int)",
    "lib::Dialog::Dialog(int)",
    "lib::Dialog::value() const",
    "lib::HeadOfChain(int)",
    "lib::Circle::Width() const",
    "lib::Type_Kurs_obj::Seats() const",
}
# What every case below allows of lib/d.cpp.
SHAPES = "lib::Circle::Width() const # a\nlib::Type_Kurs_obj::Seats() const # b\n"


class CheckUnreached(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp()
        cls.objects = []
        commands = []
        for kind, files in (("lib", LIBRARY), ("root", PROGRAM), ("test", TEST)):
            for rel, text in files.items():
                src = os.path.join(cls.root, rel)
                os.makedirs(os.path.dirname(src), exist_ok=True)
                with open(src, "w", encoding="utf-8") as f:
                    f.write(text)
                obj = src + ".o"
                level = "-O0" if rel in NOT_OPTIMISED else "-O2"
                subprocess.run(["c++", level, "-c", src, "-o", obj], check=True)
                commands.append({"directory": cls.root, "file": src, "output": obj,
                                 "command": f"c++ {level} -c {src} -o {obj}"})
                if kind != "test":  # the build lists no test's objects
                    cls.objects.append(f"{kind}\t{os.path.dirname(rel)}\t{obj}")
        cls.list_file = os.path.join(cls.root, "objects.txt")
        with open(cls.list_file, "w", encoding="utf-8") as f:
            f.write("\n".join(cls.objects) + "\n")
        cls.commands = os.path.join(cls.root, "compile_commands.json")
        with open(cls.commands, "w", encoding="utf-8") as f:
            json.dump(commands, f)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def check(self, allowed, *extra):
        allow = os.path.join(self.root, "allowed.txt")
        with open(allow, "w", encoding="utf-8") as f:
            f.write(allowed)
        return subprocess.run([sys.executable, SCRIPT, "--objects", self.list_file,
                               "--compile-commands", self.commands, "--source-dir", self.root,
                               "--allow", allow, *extra], capture_output=True, text=True)

    def reported(self, out):
        prefix = "no caller outside the tests: "
        return {line[len(prefix):].split("  (")[0] for line in out.splitlines()
                if line.startswith(prefix)}

    def test_lists_what_no_shipped_code_calls(self):
        run = self.check("")
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertEqual(self.reported(run.stdout), UNREACHED)

    def test_allowed_lines_with_patterns_pass(self):
        run = self.check(SHAPES + "# kept\nlib::OnlyTests(int) # called through a table\n"
                         "lib::OnlyItself(int) # not yet reached: menu 5\n"
                         "lib::Dialog::* # not yet reached: menu 6\n"
                         "lib::HeadOfChain(int) # not yet reached: menu 7\n")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("3 not yet reached", run.stdout)

    def test_a_chain_that_no_program_reaches_is_listed_but_passes(self):
        # InChain has a caller, but only one that nothing calls: the allowed
        # line carries it, and the walk from the program's code names it.
        allowed = (SHAPES + "lib::OnlyTests(int) # a\nlib::OnlyItself(int) # b\nlib::Dialog::* # c\n"
                   "lib::HeadOfChain(int) # not yet reached: menu 7\n")
        run = self.check(allowed, "--islands")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        prefix = "reached only from code that no program reaches: "
        listed = {line[len(prefix):].split("  (")[0] for line in run.stdout.splitlines()
                  if line.startswith(prefix)}
        self.assertEqual(listed, {"lib::InChain(int)"})
        self.assertIn("1 more reached only from code that no program reaches", run.stdout)

    def test_a_line_that_matches_nothing_fails(self):
        run = self.check(SHAPES + "lib::OnlyTests(int) # a\nlib::OnlyItself(int) # b\nlib::Dialog::* # c\n"
                         "lib::HeadOfChain(int) # d\nlib::Reached(int) # reached by the program\n")
        self.assertEqual(run.returncode, 1)
        self.assertIn("drop its line: lib::Reached(int)", run.stdout)

    def test_names_count_as_calls_only_where_the_compiler_may_inline(self):
        # Unoptimised, the call to Square::Width left its relocation, and the
        # name in it says nothing of Circle::Width, which no program calls;
        # counting names everywhere let the one hide the other.
        self.assertIn("lib::Circle::Width() const", self.reported(self.check("").stdout))
        everywhere = self.reported(self.check("", "--names-everywhere").stdout)
        self.assertNotIn("lib::Circle::Width() const", everywhere)
        # Optimised, the inlined call to Inlined left none: its name counts.
        self.assertNotIn("lib::Inlined(int)", everywhere)

    def test_a_pattern_does_not_cover_a_record_class(self):
        rest = ("lib::Circle::Width() const # a\nlib::OnlyTests(int) # b\nlib::OnlyItself(int) # c\n"
                "lib::Dialog::* # d\nlib::HeadOfChain(int) # e\n")
        cases = [
            # (the line for Type_Kurs_obj::Seats, still reported, line stale)
            ("*::Type_*_obj::* # a field accessor", True, True),
            ("lib::*Seats() const # a field accessor", True, True),
            ("lib::Type_Kurs_obj::* # the class's members, named", False, False),
            ("lib::Type_Kurs_obj::Seats() const # its own line", False, False),
        ]
        for line, reported, stale in cases:
            with self.subTest(line=line):
                run = self.check(rest + line + "\n")
                self.assertEqual("lib::Type_Kurs_obj::Seats() const" in self.reported(run.stdout), reported,
                                 run.stdout)
                self.assertEqual("drop its line" in run.stdout, stale, run.stdout)
                self.assertEqual(run.returncode, 1 if reported or stale else 0, run.stdout + run.stderr)

    def test_a_line_without_its_reason_is_refused(self):
        run = self.check("lib::OnlyTests(int)\n")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("needs its reason", run.stderr)


# One library compiled at -O0 (the tests' build) and at -O2 (the users'):
# the calls the optimiser inlines leave no relocation, and the names in the
# object's sources and the headers beside them stand for them.
BOTH = {
    "lib/e/notice.h": """
namespace lib {
struct Layout { static int KindText(int k); };
template <class L> int Describe(int k) { return L::KindText(k) + 1; }
}
""",
    "lib/e/notice.cpp": """
#include "notice.h"
namespace lib {
int Layout::KindText(int k) { return k * 3; }
int DescribeLayout(int k) { return Describe<Layout>(k); }
int Mark(int list, int value, int selection) { return list + value * selection; }
int Mark(int list, int value) { return Mark(list, value, 7); }
struct Base { Base(int a, int b); int v; };
Base::Base(int a, int b) : v(a * b) {}
struct Derived : Base { explicit Derived(int a); };
Derived::Derived(int a)
    : Base(a, 2) {}
int MakeDerived(int a) { Derived d(a); return d.v; }
int Insert(int a) { return a + 1; }
int Insert(int a, int b) { return a - b; }
int UsesInsert(int a) { return Insert(a) * 2; }
int Countdown(int a) { return a > 0 ? Countdown(a - 1) + 1 : 0; }
}
""",
    "prog/e.cpp": """
namespace lib { int DescribeLayout(int); int Mark(int, int); int MakeDerived(int); int UsesInsert(int); }
int main(int argc, char**) {
  return lib::DescribeLayout(argc) + lib::Mark(argc, 2) + lib::MakeDerived(argc) + lib::UsesInsert(argc);
}
""",
}


class SameVerdictAtEveryOptimisation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp()
        for rel, text in BOTH.items():
            path = os.path.join(cls.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        cls.builds = {}
        for level in ("-O0", "-O2"):
            out = os.path.join(cls.root, "build" + level)
            os.makedirs(out)
            objects, commands = [], []
            for rel in BOTH:
                if not rel.endswith(".cpp"):
                    continue
                src = os.path.join(cls.root, rel)
                obj = os.path.join(out, os.path.basename(rel) + ".o")
                subprocess.run(["c++", level, "-c", src, "-o", obj], check=True)
                commands.append({"directory": out, "file": src, "output": obj,
                                 "command": f"c++ {level} -c {src} -o {obj}"})
                objects.append(f"{'root' if rel.startswith('prog/') else 'lib'}\tt\t{obj}")
            with open(os.path.join(out, "objects.txt"), "w", encoding="utf-8") as f:
                f.write("\n".join(objects) + "\n")
            with open(os.path.join(out, "compile_commands.json"), "w", encoding="utf-8") as f:
                json.dump(commands, f)
            cls.builds[level] = out

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def verdict(self, level, allowed):
        out = self.builds[level]
        allow = os.path.join(out, "allowed.txt")
        with open(allow, "w", encoding="utf-8") as f:
            f.write(allowed)
        run = subprocess.run([sys.executable, SCRIPT, "--objects", os.path.join(out, "objects.txt"),
                              "--compile-commands", os.path.join(out, "compile_commands.json"),
                              "--source-dir", self.root, "--allow", allow], capture_output=True, text=True)
        prefix = "no caller outside the tests: "
        told = {line[len(prefix):].split("  (")[0] for line in run.stdout.splitlines() if line.startswith(prefix)}
        return run.returncode, told, "drop its line" in run.stdout

    def test_the_users_build_gives_the_tests_builds_verdict(self):
        # Reached through an inlined call: a template of the unit's header
        # (KindText), an overload handing on to another (Mark), a base
        # constructor (Base). Unreached: an overload beside one the object
        # calls (Insert of two), and a function calling only itself.
        unreached = {"lib::Insert(int, int)", "lib::Countdown(int)"}
        cases = [
            ("", 1, unreached),
            ("lib::Insert(int, int) # a\n", 1, {"lib::Countdown(int)"}),
            ("lib::Insert(int, int) # a\nlib::Countdown(int) # b\n", 0, set()),
        ]
        for allowed, code, told in cases:
            with self.subTest(allowed=allowed):
                tests_build = self.verdict("-O0", allowed)
                self.assertEqual(tests_build, (code, told, False))
                users_build = self.verdict("-O2", allowed)
                # The optimised build may miss an unreached function whose
                # name another one shares, never report a reached one, and
                # never call a line stale that the tests' build needs.
                self.assertEqual(users_build[0], code, users_build)
                self.assertLessEqual(users_build[1], told)
                self.assertFalse(users_build[2])


if __name__ == "__main__":
    unittest.main()
