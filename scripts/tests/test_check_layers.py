#!/usr/bin/env python3
"""The rules of scripts/check-layers over small trees of its own: the raw
little-endian calls held to the list of the files that still have them, the
little-endian codecs of their own allowed only by name, an include that
points upwards, one into a folder that stands above its own, and header and
source pairs that include each other in a circle."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from script_tree import run_script_on  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-layers")

LAYERS = "low low\nhigh high\n"
# Raw calls in a comment and in the codec's own folders, none of which
# count, and two files of code, three of tests and a benchmark with raw calls
# that do.
BASE = {
    "cmake/layers.txt": LAYERS,
    "low/a.cpp": '#include "low/a.h"\nint a(const unsigned char* p) { return le::get_i32(p) + le::get_u16 (p + 4); }\n',
    "low/a.h": "// le::get_i32(p) once read this field\n",
    "high/b.cpp": '#include "low/a.h"\nvoid b(unsigned char* p) { platform::le::put_i16(p, 1); }\n',
    "high/tests/t.cpp": "int t(const unsigned char* p) { return le::get_i32(p); }\n",
    "high/e2e/e.cpp": "int e(const unsigned char* p) { return le::get_i32(p); }\n",
    "bench/m.cpp": "int m(const unsigned char* p) { return le::get_i32(p); }\n",
    "testsupport/f.cpp": "int f(const unsigned char* p) { return le::get_i32(p); }\n",
    "platform/le.h": "inline int g(const unsigned char* p) { return le::get_i32(p); }\n",
    "records/dfd/r.cpp": "int r(const unsigned char* p) { return le::get_i32(p); }\n",
    "records/layouts/x.cpp": "int x(const unsigned char* p) { return le::get_i32(p); }\n",
}
ALLOWED = ("# present counts\nlow/a.cpp 2\nhigh/b.cpp 1\nrecords/layouts/x.cpp 1\n"
           "high/tests/t.cpp 1\nhigh/e2e/e.cpp 1\ntestsupport/f.cpp 1\nbench/m.cpp 1\n")


class CheckLayers(unittest.TestCase):
    def run_on(self, files, *args, written_list="raw-le-allowed.txt"):
        return run_script_on(SCRIPT, files, args, written_list)

    def test_raw_calls_against_their_caps(self):
        cases = [
            # (what, files changed or added, allow-list, passes, words of the output)
            ("the present counts", {}, ALLOWED, True, ["8 raw little-endian calls in 7 files (3 in 3 files of the tests)"]),
            ("one call more in a listed file", {"low/a.cpp": "int a(const unsigned char* p) "
                                                "{ return le::get_i32(p) + le::get_u16(p) + le::get_u8(p); }\n"},
             ALLOWED, False, ["low/a.cpp has 3 raw little-endian calls", "allows 2", "through its layout"]),
            ("a new file with a raw call", {"high/c.h": "inline void c(unsigned char* p) { le::put_u8(p, 0); }\n"},
             ALLOWED, False, ["high/c.h has 1 raw little-endian calls", "is not on scripts/raw-le-allowed.txt",
                              "through its layout"]),
            ("no list at all", {}, None, False, ["low/a.cpp has 2", "high/b.cpp has 1", "high/tests/t.cpp has 1",
                                             "testsupport/f.cpp has 1", "bench/m.cpp has 1", "7 files have raw"]),
            ("a file moved onto its layout", {"high/b.cpp": "void b(unsigned char* p) { *p = 1; }\n"}, ALLOWED,
             True, ["fewer raw calls than their caps (high/b.cpp)", "--write-allowlist"]),
        ]
        for what, changed, allowed, passes, words in cases:
            with self.subTest(what):
                files = dict(BASE, **changed)
                if allowed is not None:
                    files["scripts/raw-le-allowed.txt"] = allowed
                rc, out, _ = self.run_on(files)
                self.assertEqual(rc == 0, passes, out)
                for w in words:
                    self.assertIn(w, out)

    def test_the_written_list_holds_the_present_counts(self):
        rc, out, written = self.run_on(BASE, "--write-allowlist")
        self.assertEqual(rc, 0, out)
        entries = [line for line in written.splitlines() if line and not line.startswith("#")]
        self.assertEqual(entries, ["bench/m.cpp 1", "high/b.cpp 1", "high/e2e/e.cpp 1", "high/tests/t.cpp 1", "low/a.cpp 2",
                                   "records/layouts/x.cpp 1", "testsupport/f.cpp 1"])
        files = dict(BASE, **{"scripts/raw-le-allowed.txt": written})
        self.assertEqual(self.run_on(files)[0], 0)

    def test_private_codecs_only_by_name(self):
        # The helpers a module kept beside the platform's codec, as they were
        # declared and defined, and what only looks like them.
        helper_h = ("#pragma once\n[[nodiscard]] std::int32_t GetI32(const std::uint8_t* p);\n"
                    "void PutU16(std::uint8_t* p, std::uint16_t v);\n")
        helper_cpp = ("std::int32_t GetI32(const std::uint8_t* p) {\n  return p[0] | (p[1] << 8);\n}\n"
                      "void PutU16(std::uint8_t* p, std::uint16_t v) { p[0] = v; p[1] = v >> 8; }\n")
        allow = ALLOWED + "# the module's own, until it reads through its kinds\ncodec low/w.h GetI32\n"
        cases = [
            # (what, files added, allow-list, passes, words of the output)
            ("declared in a header and defined", {"low/w.h": helper_h, "low/w.cpp": helper_cpp}, ALLOWED, False,
             ["low/w.h:2 declares GetI32", "low/w.h:3 declares PutU16", "low/w.cpp:1 declares GetI32",
              "low/w.cpp:4 declares PutU16", "4 little-endian codecs of their own", "through its kind"]),
            ("a test's static helper with le in its name",
             {"high/tests/u.h": "struct F {\n  static void put_le32(Bytes& b, std::size_t at, std::int32_t v);\n};\n"},
             ALLOWED, False, ["high/tests/u.h:2 declares put_le32"]),
            ("kept in line under an attribute",
             {"low/x.cpp": "[[gnu::always_inline]] inline void Put16(std::string& o, int v) {\n"
                           "  o += static_cast<char>(v);\n}\n"},
             ALLOWED, False, ["low/x.cpp:1 declares Put16"]),
            ("one allowed by name, the other not", {"low/w.h": helper_h}, allow, False,
             ["low/w.h:3 declares PutU16", "1 little-endian codecs of their own"]),
            ("allowed by name", {"low/w.h": helper_h.replace("void PutU16(std::uint8_t* p, std::uint16_t v);\n", "")},
             allow, True, ["1 little-endian codecs of their own outside platform/ and records/dfd/, each allowed"]),
            ("in the codec's own folders", {"platform/w.h": helper_h, "records/dfd/w.cpp": helper_cpp}, ALLOWED,
             True, ["0 little-endian codecs of their own"]),
            ("calls, accessors and look-ups of other names",
             {"low/v.cpp": "int v(const std::uint8_t* p) { return GetI32(p) + Get32(p); }\n"
                           "  std::int16_t GetInt16(std::string_view tag);\n"
                           "void set_i32(const Field& f, std::int32_t v);\nint ReadLevy(Levy& l, int at);\n"
                           "// std::int32_t GetI32(const std::uint8_t* p);\n"},
             ALLOWED, True, ["0 little-endian codecs of their own"]),
            ("an allowed one gone", {}, allow, True, ["1 codecs allowed on scripts/raw-le-allowed.txt are gone "
                                                      "(low/w.h GetI32)"]),
        ]
        for what, added, allowed, passes, words in cases:
            with self.subTest(what):
                rc, out, _ = self.run_on(dict(BASE, **added, **{"scripts/raw-le-allowed.txt": allowed}))
                self.assertEqual(rc == 0, passes, out)
                for w in words:
                    self.assertIn(w, out)

    def test_the_written_list_keeps_the_codecs_allowed_by_name(self):
        allowed = ALLOWED + "\n# the module's own\n# until it reads through its kinds\ncodec low/w.h GetI32\n"
        files = dict(BASE, **{"low/w.h": "std::int32_t GetI32(const std::uint8_t* p);\n",
                              "high/b.cpp": "void b(unsigned char* p) { *p = 1; }\n",
                              "scripts/raw-le-allowed.txt": allowed})
        rc, out, written = self.run_on(files, "--write-allowlist")
        self.assertEqual(rc, 0, out)
        self.assertNotIn("high/b.cpp", written)
        self.assertTrue(written.endswith("\n# the module's own\n# until it reads through its kinds\n"
                                         "codec low/w.h GetI32\n"), written)
        self.assertEqual(written.count("--write-allowlist"), 1)
        self.assertEqual(self.run_on(dict(files, **{"scripts/raw-le-allowed.txt": written}))[0], 0)

    def test_a_broken_list_line_names_its_place(self):
        for listed, words in [("low/a.cpp 2\nhigh/b.cpp many\n", "raw-le-allowed.txt:2: a line is a file and its count"),
                              ("low/a.cpp 2\ncodec low/w.h\n", "raw-le-allowed.txt:2: a codec's line is \"codec\"")]:
            with self.subTest(listed):
                rc, out, _ = self.run_on(dict(BASE, **{"scripts/raw-le-allowed.txt": listed}))
                self.assertNotEqual(rc, 0)
                self.assertIn(words, out)

    def test_an_include_upwards_still_fails(self):
        files = dict(BASE, **{"scripts/raw-le-allowed.txt": ALLOWED, "low/d.cpp": '#include "high/b.h"\n'})
        rc, out, _ = self.run_on(files)
        self.assertNotEqual(rc, 0)
        self.assertIn('low/d.cpp:1 (low) includes "high/b.h" of high, which stands above it', out)

    def test_an_include_into_a_folder_listed_above_fails(self):
        # A subfolder listed as a layer of its own above the folder that holds it.
        layers = "low low\nhigh high low/top\n"
        files = dict(BASE, **{"cmake/layers.txt": layers, "scripts/raw-le-allowed.txt": ALLOWED,
                              "low/top/t.h": '#include "low/a.h"\n'})
        self.assertEqual(self.run_on(files)[0], 0)
        rc, out, _ = self.run_on(dict(files, **{"low/d.cpp": '#include "low/top/t.h"\n'}))
        self.assertNotEqual(rc, 0)
        self.assertIn('low/d.cpp:1 (low) includes "low/top/t.h" of high, which stands above it', out)

    def test_includes_into_a_folder_that_stands_above(self):
        # low/ holds a library above high's: its folder stands above high/,
        # and high/b.cpp's include of low/a.h runs upwards between folders
        # though downwards between libraries.
        split = dict(BASE, **{"cmake/layers.txt": "low low\nhigh high\nlow_gui low/gui\n",
                              "low/gui/w.h": '#include "high/b.h"\n', "high/b.h": "#pragma once\n",
                              "scripts/raw-le-allowed.txt": ALLOWED})
        listed = "scripts/folder-includes-allowed.txt"
        cases = [
            # (what, files changed or added, folder list, passes, words of the output)
            ("a folder split around another", {}, None, False,
             ['1 includes run from high/ into low/, a folder that stands above it (high/b.cpp:1 includes '
              '"low/a.h"), and scripts/folder-includes-allowed.txt does not list the pair',
              "through a callback or an interface", "1 pairs of folders include upwards and are not on"]),
            ("the pair listed", {}, "# the split\nhigh low 1\n", True,
             ["1 includes in 1 pairs of folders run into a folder that stands above, each pair listed"]),
            ("another pair of the same folders' files", {"low/gui/x.h": '#include "high/b.h"\n',
                                                         "high/c.cpp": '#include "low/a.h"\n'},
             "high low 1\n", True, ["1 pairs of folders on scripts/folder-includes-allowed.txt have another count "
                                     "of includes than listed (high low: 2, listed 1)", "--write-allowlist"]),
            ("a listed pair gone", {"cmake/layers.txt": LAYERS, "low/gui/w.h": "#pragma once\n"}, "high low 1\n",
             True, ["(high low: 0, listed 1)"]),
            ("folders that are layers", {"cmake/layers.txt": LAYERS, "low/gui/w.h": "#pragma once\n"}, None, True,
             ["0 includes in 0 pairs of folders"]),
            ("a broken line", {}, "high low many\n", False,
             ["folder-includes-allowed.txt:1: a line is two folders and a count"]),
        ]
        for what, changed, folders, passes, words in cases:
            with self.subTest(what):
                files = dict(split, **changed)
                if folders is not None:
                    files[listed] = folders
                rc, out, _ = self.run_on(files)
                self.assertEqual(rc == 0, passes, out)
                for w in words:
                    self.assertIn(w, out)

    def test_the_written_folder_list_holds_the_present_counts(self):
        files = dict(BASE, **{"cmake/layers.txt": "low low\nhigh high\nlow_gui low/gui\n",
                              "scripts/raw-le-allowed.txt": ALLOWED, "high/c.cpp": '#include "low/a.h"\n'})
        rc, out, written = self.run_on(files, "--write-allowlist", written_list="folder-includes-allowed.txt")
        self.assertEqual(rc, 0, out)
        entries = [line for line in written.splitlines() if line and not line.startswith("#")]
        self.assertEqual(entries, ["high low 2"])

    def test_circles_of_files(self):
        pair = {"low/p.h": "#pragma once\n", "low/p.cpp": '#include "low/p.h"\n#include "low/q.h"\n',
                "low/q.h": "#pragma once\n", "low/q.cpp": '#include "low/q.h"\n#include "low/p.h"\n'}
        one_way = dict(pair, **{"low/q.cpp": '#include "low/q.h"\n'})
        ring = dict(one_way, **{"low/q.h": '#pragma once\n#include "low/r.h"\n', "low/r.h": "#pragma once\n",
                                "low/r.cpp": '#include "low/r.h"\n#include "low/p.h"\n'})
        allow_pq = "# the pair of the tests\nlow/p low/q\n"
        namesakes = {"low/s.h": "#pragma once\n", "low/s.cpp": '#include "low/s.h"\n#include "low/t.h"\n',
                     "low/t.h": "#pragma once\n", "high/t.h": "#pragma once\n",
                     "high/t.cpp": '#include "high/t.h"\n#include "low/s.h"\n'}
        cases = [
            # (what, files added, list of circles, passes, words of the output)
            ("a source includes the other's header and back", pair, None, False,
             ["2 header and source pairs include each other in a circle (low/p, low/q): "
              'low/p.cpp:2 includes "low/q.h"; low/q.cpp:2 includes "low/p.h"', "through a callback or an interface",
              "1 circles of files not allowed on scripts/include-circles-allowed.txt"]),
            ("three round through a header", ring, None, False,
             ["3 header and source pairs include each other in a circle (low/p, low/q, low/r): "
              'low/p.cpp:2 includes "low/q.h"; low/q.h:2 includes "low/r.h"; low/r.cpp:2 includes "low/p.h"']),
            ("two headers written beside each other",
             {"low/u.h": '#pragma once\n#include "v.h"\n', "low/v.h": '#pragma once\n#include "u.h"\n'}, None, False,
             ["(low/u, low/v)"]),
            ("one way only, each source with its own header", one_way, None, True, ["0 circles of files"]),
            ("allowed by its line", pair, allow_pq, True, ["1 circles of files, each allowed"]),
            ("an allowed circle that takes in one pair more",
             dict(ring, **{"low/q.cpp": '#include "low/q.h"\n#include "low/p.h"\n'}), allow_pq, False,
             ["(low/p, low/q, low/r)"]),
            ("an allowed circle broken", one_way, allow_pq, True,
             ["1 circles allowed on scripts/include-circles-allowed.txt are broken (line 2)", "take their lines off"]),
            ("an allowed circle one pair of which left it", pair, "low/p low/q low/r\n", True,
             ["1 circles allowed on scripts/include-circles-allowed.txt hold fewer pairs than their lines name "
              "(line 1)"]),
            ("a line of one pair", pair, "low/p\n", False, ["include-circles-allowed.txt:1: a circle's line names two"]),
            # low/s.cpp includes high/t.h, and high's own t.cpp low/s.h: by
            # their paths no circle, by their names one.
            ("round through a namesake", namesakes, None, False,
             ["2 names of files include each other in a circle through files of the same name in other folders "
              '(s, t): low/s.cpp:2 includes "low/t.h"; high/t.cpp:2 includes "low/s.h"', "Rename one of the namesakes",
              "1 circles through namesakes"]),
            ("namesakes one way only", dict(namesakes, **{"high/t.cpp": '#include "high/t.h"\n'}), None, True,
             ["none through namesakes"]),
            ("a circle of units is not told again by their names", pair, allow_pq, True,
             ["none through namesakes"]),
        ]
        for what, added, listed, passes, words in cases:
            with self.subTest(what):
                files = dict(BASE, **added, **{"scripts/raw-le-allowed.txt": ALLOWED})
                if listed is not None:
                    files["scripts/include-circles-allowed.txt"] = listed
                rc, out, _ = self.run_on(files)
                self.assertEqual(rc == 0, passes, out)
                for w in words:
                    self.assertIn(w, out)


if __name__ == "__main__":
    unittest.main()
