/*
 * Exercises the export library in two ways and then reads the finished workbook back from disk.
 * The first two tests load the library and call its C functions directly: one call names the file,
 * further calls place cells, and a last call ends the export. No handle passes between those
 * calls, so the library itself holds the open export and their order matters. The remaining tests
 * let a report object save itself, giving it the path of the library. Results are checked on the
 * zip members and their XML, or through a shared reader that reports each value with its type.
 */
#include <dlfcn.h>
#include "testsupport/main/test_dirs.h"
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/codepages/code_pages.h"
#include "reportengine/run/TSestava.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

using namespace pel::reportengine;

namespace {

using ZalozFn = void (*)(const char*, const char*, const char*);
using StringFn = void (*)(int, int, const char*, int, int);
using NumberFn = void (*)(int, int, int, double, int);
using EndFn = void (*)();

// The library loaded by file name, as the programs load it.
struct Library {
  // RTLD_NOW binds the library's undefined symbols at load, so an unresolved one shows as a null
  // handle here and not in the middle of an export. Tests assert on the handle before they ask for
  // functions.
  void* h = dlopen(pel::testsupport::BuiltPath(CELLVANE_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
  ~Library() {
    if (h) dlclose(h);
  }
  template <typename F>
  F fn(const char* name) {
    // Nothing checks F against the real export: the aliases above must match the library's
    // signatures exactly. An unknown name gives null. The pointers must not outlive this object,
    // whose destructor closes the library.
    return reinterpret_cast<F>(dlsym(h, name));
  }
};

// Returns one member of the zip unpacked, or an empty string when the archive does not open or has
// no such member.
std::string Member(const std::string& file, const char* name) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) return {};
  std::string out;
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0) {
    zip_file_t* f = zip_fopen(z, name, 0);
    // The size from zip_stat is the unpacked one, so the buffer holds the whole member and one
    // read is enough.
    out.resize(st.size);
    zip_fread(f, out.data(), st.size);
    zip_fclose(f);
  }
  zip_close(z);
  return out;
}

// An empty type means that the cell had no "t" attribute, which in a worksheet stands for a
// number.
struct SheetCell {
  std::string type;  // the "t" attribute
  std::string value;
};

// Cells of the first sheet by reference, shared strings resolved.
std::map<std::string, SheetCell> Cells(const std::string& file) {
  std::vector<std::string> shared;
  std::string sst = Member(file, "xl/sharedStrings.xml");
  if (xmlDocPtr d = xmlReadMemory(sst.data(), static_cast<int>(sst.size()), nullptr, nullptr, 0)) {
    for (xmlNodePtr si = xmlDocGetRootElement(d)->children; si; si = si->next) {
      // Cells refer to shared strings by position, so a whitespace node counted here would shift
      // every later index.
      if (si->type != XML_ELEMENT_NODE) continue;
      // Joins the text of everything below the item, so a string split into several runs still
      // becomes one entry.
      xmlChar* t = xmlNodeGetContent(si);
      shared.emplace_back(reinterpret_cast<char*>(t));
      xmlFree(t);
    }
    xmlFreeDoc(d);
  }
  std::map<std::string, SheetCell> cells;
  std::string sheet = Member(file, "xl/worksheets/sheet1.xml");
  xmlDocPtr d = xmlReadMemory(sheet.data(), static_cast<int>(sheet.size()), nullptr, nullptr, 0);
  if (!d) return cells;
  // Siblings are followed by the loop and children by recursion; a std::function is used because
  // the lambda has to call itself by name. What xmlGetProp and xmlNodeGetContent return is a copy
  // the caller must free.
  std::function<void(xmlNodePtr)> walk = [&](xmlNodePtr n) {
    for (; n; n = n->next) {
      if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "c")) {
        SheetCell c;
        xmlChar* r = xmlGetProp(n, BAD_CAST "r");
        xmlChar* t = xmlGetProp(n, BAD_CAST "t");
        if (t) c.type = reinterpret_cast<char*>(t);
        for (xmlNodePtr v = n->children; v; v = v->next)
          if (v->type == XML_ELEMENT_NODE && xmlStrEqual(v->name, BAD_CAST "v")) {
            xmlChar* x = xmlNodeGetContent(v);
            c.value = reinterpret_cast<char*>(x);
            xmlFree(x);
          }
        // For type "s" the value read so far is a zero-based index into the shared strings, so
        // this has to follow the loop over the children. An index beyond the list throws and fails
        // the test.
        if (c.type == "s") c.value = shared.at(std::stoul(c.value));
        cells[reinterpret_cast<char*>(r)] = c;
        xmlFree(r);
        if (t) xmlFree(t);
      }
      walk(n->children);
    }
  };
  walk(xmlDocGetRootElement(d));
  xmlFreeDoc(d);
  return cells;
}

}  // namespace

TEST(Cellvane, CellsTypesAndWidths) {
  Library lib;
  ASSERT_NE(lib.h, nullptr) << dlerror();
  auto zaloz = lib.fn<ZalozFn>("ZalozExportSoubor");
  auto text = lib.fn<StringFn>("PridejStringPrvek");
  auto number = lib.fn<NumberFn>("PridejNumberPrvek");
  auto end = lib.fn<EndFn>("UkonciExport");
  ASSERT_TRUE(zaloz && text && number && end);
  pel::samples::TempDir dir;
  std::string file = dir.path() + "/a.xlsx";
  zaloz(file.c_str(), nullptr, nullptr);
  // The library is handed Windows-1250 bytes, while the workbook is expected to give the same name
  // back in UTF-8.
  std::string name = pel::core::FromUtf8(pel::core::CodeTable::Windows1250, "Žluťoučký kůň");
  // Row and column count from zero, row first: (5, 3) is row 6, column D, hence "D6".
  text(5, 3, name.c_str(), 100, 1);
  // The number that follows goes to the same cell and must replace this text, type included.
  text(0, 0, "nahradit", 0, 0);
  number(0, 0, 0, 1234.5, 2);
  // A negative row must add no cell; the count of two below proves it.
  text(-1, 0, "nic", 0, 0);
  end();
  auto cells = Cells(file);
  // Asked with count, because a subscript would insert an empty cell for a missing reference.
  ASSERT_EQ(cells.count("D6"), 1u);
  EXPECT_EQ(cells["D6"].type, "s");
  EXPECT_EQ(cells["D6"].value, "Žluťoučký kůň");
  EXPECT_EQ(cells["A1"].type, "");
  EXPECT_EQ(cells["A1"].value, "1234.5");
  EXPECT_EQ(cells.size(), 2u);
  std::string sheet = Member(file, "xl/worksheets/sheet1.xml");
  // The width hint + 15 pixels: 115 for column D, 15 for column A.
  auto pixels = [&](const std::string& col) {
    // Column numbers in the sheet start at 1, so D is "4". The search expects a col element that
    // covers this single column; otherwise the result is -1.
    auto p = sheet.find("<col min=\"" + col + "\" max=\"" + col + "\" width=\"");
    if (p == std::string::npos) return -1;
    std::size_t at = sheet.find("width=\"", p) + 7;
    double w = 0;
    (void)pel::reportengine::ParsePointNumber(sheet.substr(at, sheet.find('"', at) - at), w);
    // The 18/256 adds about half a pixel before the cast cuts the fraction. A stored width of
    // 16.42 gives 114.94 + 0.49 = 115.43, so 115; without it the result would be 114.
    return static_cast<int>(((256 * w + 18) / 256) * 7);  // Excel's conversion at a 7-pixel digit
  };
  EXPECT_EQ(pixels("4"), 115);
  EXPECT_EQ(pixels("1"), 15);
  // Null for both names at the start gives the sheet name "Export", the application name "xl" and
  // no defined name. The next test passes both and gets different values.
  std::string workbook = Member(file, "xl/workbook.xml");
  EXPECT_NE(workbook.find("name=\"Export\""), std::string::npos);
  EXPECT_NE(workbook.find("appName=\"xl\""), std::string::npos);
  EXPECT_EQ(workbook.find("definedNames"), std::string::npos);
}

TEST(Cellvane, RangeNameCoversTheFilledArea) {
  Library lib;
  ASSERT_NE(lib.h, nullptr);
  pel::samples::TempDir dir;
  std::string file = dir.path() + "/b.xlsx";
  lib.fn<ZalozFn>("ZalozExportSoubor")(file.c_str(), "Mzdy", "SUD");
  // The one cell is B3, yet the named range expected below starts at A1: it spans from the sheet's
  // corner to the last filled row and column.
  lib.fn<StringFn>("PridejStringPrvek")(2, 1, "x", 10, 0);
  lib.fn<EndFn>("UkonciExport")();
  std::string workbook = Member(file, "xl/workbook.xml");
  EXPECT_NE(workbook.find("<definedName name=\"SUD\">'Mzdy'!$A$1:$B$3</definedName>"), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("appName=\"kovra\""), std::string::npos);
  EXPECT_NE(Member(file, "docProps/app.xml").find("<Application>Kovra</Application>"), std::string::npos);
}

TEST(Cellvane, AReportGoesIntoTheWorkbookThroughTheLibrary) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"Jmeno", "Plat"}, {}, {{"Novák", "12 345.50"}, {"Svoboda", "abc"}});
  r.SetPredloha({"I,3,2,1,20,0", "T,2,0,0,0,200,20,Arial,10,0,1,0,0,238,\"\"",
                 "T,2,1,300,0,200,20,Arial,10,0,0,0,0,238,\"\""});
  r.IsStored = true;
  pel::samples::TempDir dir;
  std::string file = dir.path() + "/r.xlsx";
  ASSERT_EQ(r.SaveXlsx(file, pel::testsupport::BuiltPath(CELLVANE_PATH)), TSestError::seOK);
  auto cells = Cells(file);
  // The first data row lands in row 1; the column titles given to SetData do not appear.
  EXPECT_EQ(cells["A1"].value, "Novák");
  // The grouping space and the trailing zero are gone because the cell holds a number. "abc" in
  // the same column stays a shared string, so the type is chosen per cell and not per column.
  EXPECT_EQ(cells["B1"].value, "12345.5");
  EXPECT_EQ(cells["B1"].type, "");
  EXPECT_EQ(cells["A2"].value, "Svoboda");
  EXPECT_EQ(cells["B2"].value, "abc");
  EXPECT_EQ(cells["B2"].type, "s");
  EXPECT_EQ(r.SaveXlsx(file, "/nonexistent/libCellvane.so"), TSestError::seWriteFile);
  EXPECT_EQ(Cells(file)["A1"].value, "Novák");  // no library: the old workbook stays
}

// What a spreadsheet program reads of a report: codes that only look like
// numbers stay text, printed dates are dates, amounts are numbers, names
// keep their letters.
TEST(Cellvane, AReportAsOpenpyxlReadsIt) {
  EnsureGuiApplication();
  ResetPageSettings();
  struct Case {
    const char* printed;
    const char* read;
  };
  // The expected text is the type the reader found, a colon and the value. Near misses sit beside
  // real values: 12E4 would be 120000 if taken as a number, and 32.1.2026 has the form of a date
  // but no such day exists.
  const Case cases[] = {
      {"0800", "str:0800"},                          // a bank code
      {"+420 777 123 456", "str:+420 777 123 456"},  // a telephone number
      {"12E4", "str:12E4"},                          // an item code, no exponent
      {"1234567890123456", "str:1234567890123456"},  // more digits than a number cell keeps
      {"12 345.50", "float:12345.5"},
      {"-0.5", "float:-0.5"},
      {"0", "int:0"},
      {"1.2.2026", "datetime:2026-02-01T00:00:00"},
      {"31.12.2025", "datetime:2025-12-31T00:00:00"},
      {"32.1.2026", "str:32.1.2026"},
      {"Dvořák", "str:Dvořák"},
      // Names in scripts Windows-1250 lacks: the report holds its text in
      // that code page, yet the workbook keeps every letter.
      {"Олександр Шевченко", "str:Олександр Шевченко"},
      {"Що? Ґанна Їжак", "str:Що? Ґанна Їжак"},  // a real "?" beside the letters
      {"Müller-Ørsted", "str:Müller-Ørsted"},
  };
  std::vector<std::vector<std::string>> rows;
  // One row per case, so case i is found in cell A(i+1).
  for (const Case& c : cases) rows.push_back({c.printed});
  TSestava r;
  r.SetData({"Hodnota"}, {}, rows);
  r.SetPredloha({"I,3,2,1,20,0", "T,2,0,0,0,200,20,Arial,10,0,1,0,0,238,\"\""});
  r.IsStored = true;
  pel::samples::TempDir dir;
  const std::string file = dir.path() + "/r.xlsx";
  ASSERT_EQ(r.SaveXlsx(file, pel::testsupport::BuiltPath(CELLVANE_PATH)), TSestError::seOK);
  const std::map<std::string, std::string> cells = pel::testsupport::WorkbookCells(file);
  // The message is evaluated only when the assertion fails, so at("error") cannot throw on a good
  // read.
  ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string ref = "A" + std::to_string(i + 1);
    // A missing cell compares as "(none)" and fails for that case alone; at() by itself would
    // throw and end the loop.
    EXPECT_EQ(cells.count(ref) ? cells.at(ref) : "(none)", cases[i].read) << cases[i].printed;
  }
}

// A text of several lines keeps all of them in its cell, a name of another
// script included; a number broken over lines stays text.
TEST(Cellvane, AReportCellKeepsEveryLineOfItsText) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"Jmeno", "Cislo"}, {}, {{"Dvořák Řehoř\nПетренко Олег\nBrno", "12\n345"}});
  r.SetPredloha({"I,3,2,1,20,0", "T,2,0,0,0,300,80,Arial,10,0,0,16,0,238,\"\"",
                 "T,2,1,400,0,200,80,Arial,10,0,0,16,0,238,\"\""});
  r.IsStored = true;
  pel::samples::TempDir dir;
  const std::string file = dir.path() + "/r.xlsx";
  ASSERT_EQ(r.SaveXlsx(file, pel::testsupport::BuiltPath(CELLVANE_PATH)), TSestError::seOK);
  const std::map<std::string, std::string> cells = pel::testsupport::WorkbookCells(file);
  ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
  // The reader shows a line break as a backslash and an n, hence the doubled backslash.
  EXPECT_EQ(cells.count("A1") ? cells.at("A1") : "(none)", "str:Dvořák Řehoř\\nПетренко Олег\\nBrno");
  // Dropping the break would give 12345, a number the report never printed.
  EXPECT_EQ(cells.count("B1") ? cells.at("B1") : "(none)", "str:12\\n345");
}

// The workbook is put in place whole: a second export replaces the first
// and leaves nothing else in the folder; one that cannot be put in place
// leaves neither its half file nor a changed target.
TEST(Cellvane, TheWorkbookReplacesTheTargetOnlyWhenComplete) {
  EnsureGuiApplication();
  ResetPageSettings();
  TSestava r;
  r.SetData({"Jmeno"}, {}, {{"Dvořák"}});
  r.SetPredloha({"I,3,2,1,20,0", "T,2,0,0,0,200,20,Arial,10,0,1,0,0,238,\"\""});
  r.IsStored = true;
  pel::samples::TempDir dir;
  // The old content is no zip archive, so reading a cell afterwards proves that the file was
  // replaced.
  std::string file = dir.write_file("r.xlsx", "old");
  ASSERT_EQ(r.SaveXlsx(file, pel::testsupport::BuiltPath(CELLVANE_PATH)), TSestError::seOK);
  EXPECT_EQ(Cells(file)["A1"].value, "Dvořák");
  // Makes blocked.xlsx a folder with a file in it, which a finished workbook cannot replace. The
  // save after it fails for another reason: its parent folder does not exist.
  std::string blocked = dir.write_file("blocked.xlsx/keep", "kept");
  EXPECT_EQ(r.SaveXlsx(dir.path() + "blocked.xlsx", pel::testsupport::BuiltPath(CELLVANE_PATH)), TSestError::seWriteFile);
  EXPECT_EQ(r.SaveXlsx(dir.path() + "missing/r.xlsx", pel::testsupport::BuiltPath(CELLVANE_PATH)), TSestError::seWriteFile);
  int entries = 0;
  // The iterator does not descend, so "keep" is not counted, while a temporary file left beside
  // the target would raise the number above two.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);  // r.xlsx and the folder blocked.xlsx
  EXPECT_TRUE(std::filesystem::exists(blocked));
}
