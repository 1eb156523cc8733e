// The ELDP file: sheets made here, written, read back by libxml2 against
// ČSSZ's published ELDP09 schema and through iconv as Windows-1250; the
// checks with their texts; the file name by year; a failed write.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/eldp/xml/EvidXml.h"
#include "filings/eldp/xml/tests/eldp_fixture.h"
#include "payrolldata/accounting/record_sheets.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "xml/writers/FilingProgram.h"

using namespace pel;
using namespace pel::filings::eldpxml;
using namespace pel::filings::eldpxml::testing;
using pel::payrolldata::TExtObjectListEvList;
using pel::payrolldata::Type_EvList_obj;

namespace {

namespace fs = std::filesystem;

// These tests write ELDP files from sheets built in memory and compare the bytes, the protocol
// lines, the counters and the error keys with exact expectations. Add() puts a record into the
// list, Export() runs a new writer over that list and returns what is on disk, and ErrorLines()
// picks the errors out of the protocol. List and protocol outlive a single export, so a test that
// exports repeatedly has to clear them or count on the growth. The newer layout is also validated
// against the schema, while the older one is compared as text. A parameterised suite at the end
// reuses the same fixture with one sheet per case.
struct EvidXml : ::testing::Test {
  EvidXml() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    dir = fs::temp_directory_path() / ("eldpxml_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~EvidXml() override {
    fs::remove_all(dir);
    records::FreeDfdFiles();
  }

  // A refused field fails the test with its key and value but does not stop it, unlike AddSheet,
  // which gives up at the first one. The reference stays good after the move, because the list
  // takes over the same heap object.
  Type_EvList_obj& Add(const Fields& fields) {
    auto rec = std::make_unique<Type_EvList_obj>();
    for (const auto& [k, v] : fields) EXPECT_TRUE(rec->SetItemByKey(k, v)) << k << "=" << v;
    Type_EvList_obj& r = *rec;
    list.Add(std::move(rec));
    return r;
  }
  // The export of the list; the file's bytes.
  std::string Export(TEldpLayout layout = TEldpLayout::Eldp09, const std::string& name = "EV291226.XML") {
    // A new writer for each call starts the counters and error keys afresh. The protocol is passed
    // in from outside and keeps the lines of earlier exports.
    writer = std::make_unique<TEvidXml>(&list, protocol, layout);
    writer->Company = Company();
    path = (dir / name).string();
    writer->Export(path);
    // A file that was not written reads as an empty string, so callers tell that case by
    // fs::exists or by the writer's counters.
    return ReadBytes(path);
  }
  // Returns the errors of all exports since the protocol was last replaced, in the order they were
  // added.
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : protocol.Lines())
      if (l.Kind == core::kLineError) out.push_back(l.Text);
    return out;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  fs::path dir;
  std::string path;
  TExtObjectListEvList list;
  core::TExtInfotext protocol;
  // Declared after the list and the protocol it works on, so it is destroyed before them.
  std::unique_ptr<TEvidXml> writer;
};

TEST_F(EvidXml, Eldp09FileIsValidWindows1250WithTheRowsThatHoldData) {
  Add(GoodSheet(10));
  Fields two = GoodSheet(11);
  // insert adds only keys that are not there yet. It works here because the good sheet fills row 1
  // alone; changing an existing field needs an assignment.
  two.insert({{"B19_2", "1D+"}, {"B30_2", "A"}, {"B20_2", "01.03."}, {"B21_2", "31.03."}, {"B22_2", "31"}});
  Add(two);
  Fields companion = {{"EL001", "11"}, {"EL233", "2"}, {"B19_1", "2++"}, {"B30_1", "N"},
                      {"B20_1", "01.04."}, {"B21_1", "30.04."}};
  Add(companion);

  const std::string bytes = Export();
  EXPECT_EQ(SchemaErrors(bytes), std::vector<std::string>{});
  const std::string text = FromCp1250(bytes);
  // Searching backwards from position 0 can match only at the very start, so this checks that
  // nothing precedes the declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n", 0), 0u);
  EXPECT_NE(text.find("<RELDP version=\"2009.1\" xmlns=\"http://schemas.cssz.cz/ELDP09\">\r\n"), std::string::npos);
  // Czech letters as single Windows-1250 bytes (ř = 0xF8), never UTF-8.
  EXPECT_NE(bytes.find("Dvo\xF8\xE1kov\xE1"), std::string::npos);
  // These two bytes are ř in UTF-8.
  EXPECT_EQ(bytes.find("\xC5\x99"), std::string::npos);
  // The sheet type is stored as "1" and written with two digits.
  EXPECT_NE(text.find("\t<eldp09 sqnr=\"2\" yer=\"2026\" typ=\"01\""), std::string::npos);
  EXPECT_NE(text.find("\t\t\t<name sur=\"Dvořáková\" fir=\"Jiřina\" tit=\"\"/>\r\n"), std::string::npos);
  EXPECT_NE(text.find("<birth dat=\"1980-01-01\" nam=\"Nováková\" cit=\"Jihlava\"/>"), std::string::npos);
  // The post code is stored as "591 01" and loses its blank on the way out.
  EXPECT_NE(text.find("<adr cit=\"Žďár nad Sázavou\" str=\"Čelakovského\" num=\"12a\" pos=\"Žďár\" pnu=\"59101\" cnt=\"CZ\"/>"),
            std::string::npos);
  // Dates turn from day.month.year into year-month-day: EL231 "15.01.2027" becomes the cre
  // attribute 2027-01-15.
  EXPECT_NE(text.find("<comp nam=\"Strojírny Řeky s.r.o.\" id=\"00123456\" vs=\"1234567890\" cre=\"2027-01-15\" fro=\"2020-01-01\"/>"),
            std::string::npos);
  // The second sheet: rows 1, 2 and the companion's first (row 4), the
  // empty row 3 left out.
  const std::size_t second = text.find("sqnr=\"2\"");
  ASSERT_NE(second, std::string::npos);
  const std::string sheet2 = text.substr(second);
  // The count is 4, the position of the last filled row, though only three rows are written. Rows
  // 1, 2 and 4 hold data; the blank row 3 counts but is dropped, and the written ones are
  // renumbered 1 to 3. The sum 480000 comes from row 1, the only one with an amount.
  EXPECT_NE(sheet2.find("<items coun=\"4\" sdex=\"\" sinc=\"480000\" sdar=\"\">"), std::string::npos);
  EXPECT_NE(sheet2.find("<t1 row=\"1\" cod=\"1++\" sre=\"N\" fro=\"2026-01-01\" to=\"2026-12-31\" din=\"365\""),
            std::string::npos);
  EXPECT_NE(sheet2.find("<t1 row=\"2\" cod=\"1D+\" sre=\"A\" fro=\"2026-03-01\" to=\"2026-03-31\" din=\"31\""),
            std::string::npos);
  EXPECT_NE(sheet2.find("<t1 row=\"3\" cod=\"2++\""), std::string::npos);
  EXPECT_EQ(sheet2.find("row=\"4\""), std::string::npos);
  EXPECT_NE(text.find("m12=\"\" m13=\"X\" inc=\"480000\" dex=\"\" dar=\"\"/>"), std::string::npos);

  // Three records were added, but the count is of sheets: a companion half belongs to the sheet of
  // its owner.
  EXPECT_EQ(writer->ExportedCount, 2);
  EXPECT_EQ(writer->ErrorCount, 0);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
  EXPECT_EQ(protocol.Lines().back().Text, "Export do XML souboru : " + path + " byl úspěšně proveden.");
  // Ten bytes are the eight of the closing tag and the two of its line end, so nothing follows the
  // root element.
  EXPECT_EQ(text.substr(text.size() - 10), "</RELDP>\r\n");
}

// An item left as a fresh record has it.
const std::string kUnset = "(unset)";

// One deviation from the good sheet and the exact error lines it must give. An empty list of
// findings means that the sheet has to be exported.
struct CheckCase {
  const char* name;
  // A value equal to kUnset removes the field, so the record keeps its initial state. An empty
  // string is different: it is set through SetItemByKey like other values.
  Fields change;
  std::vector<std::string> findings;
  TEldpLayout layout = TEldpLayout::Eldp09;
  // Rows of the companion half (rows 4 to 6 of the sheet).
  Fields companion = {};
};

// A period row of the sheet's year, as the fields of row k of a half.
Fields EvidRow(int k, const std::string& code, const std::string& from, const std::string& to) {
  // k runs from 1 to 3 within one half. The same k in a companion stands three rows lower in the
  // sheet, so its row 1 is row 4.
  const std::string n = std::to_string(k);
  return {{"B19_" + n, code}, {"B30_" + n, "N"}, {"B20_" + n, from}, {"B21_" + n, to}, {"B22_" + n, "30"}};
}

// On a key present in both, the value of the first argument stays.
Fields Joined(Fields a, const Fields& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(EvidXml, ChecksGiveTheirTextsAndMarkBothHalvesOfTheSheet) {
  // Most cases change one thing, yet one change may give two findings. The birth number 8001010006
  // is divisible by 11; 8001010009 leaves a remainder of 3 and is reported as invalid, and also as
  // not matching the birth date, although its leading digits still read 1 January 1980. Cases that
  // differ only in layout show which checks belong to the newer one: the small-scope flag and the
  // limit of three rows.
  const std::vector<CheckCase> cases = {
      {"a good sheet", {}, {}},
      {"a lower-case code of the table", {{"B19_1", "1d+"}}, {}},
      {"a corrective sheet with its date", {{"EL203", "51"}, {"EL232", "03.02.2027"}}, {}},
      {"corrective without date", {{"EL203", "51"}}, {"Neuvedeno datum opravného RELDP"}},
      {"ordinary with a corrective date",
       {{"EL232", "03.02.2027"}},
       {"Uvedeno datum opravného RELDP|...datum se uvádí pouze u opravných"}},
      {"unknown sheet type", {{"EL203", "4"}}, {"údaj typ není předepsaného typu |( 01,02,03,51,52,53,91,92,93)"}},
      {"no surname", {{"EL205", ""}}, {"Nenaplněna povinná položka : Příjmení pojištěnce"}},
      {"no place of birth", {{"EL215", ""}}, {"Nenaplněna povinná položka : Místo narození"}},
      {"no creation date", {{"EL231", ""}}, {"Nenaplněna povinná položka : Datum vyhotovení RELDP"}},
      {"wrong birth number",
       {{"EL204", "8001010009"}},
       {"Neplatné rodné číslo RC: 8001010009",
        "Datumy v rodném čísle a datumu narození se neshodují RC:8001010009Dat :1980-01-01"}},
      {"birth date not that of the number",
       {{"EL213", "02.01.1980"}},
       {"Datumy v rodném čísle a datumu narození se neshodují RC:8001010006Dat :1980-01-02"}},
      {"two-letter code", {{"B19_1", "1D"}}, {" Neplatná délka kódů činnosti - řádek(1)"}},
      {"code outside the table", {{"B19_1", "ZZZ"}}, {" Neplatná hodnota kódů činnosti kod:ZZZ - řádek(1)"}},
      {"no code on a filled row",
       {{"B19_1", kUnset}},
       {"Nenaplněna povinná položka : Kód činnosti - řádek(1)"}},
      {"a day the month lacks", {{"B20_1", "31.02."}}, {"Chybné datum Od(2026-02-31) - řádek(1)"}},
      {"no small-scope flag",
       {{"B30_1", kUnset}},
       {"Nenaplněna povinná položka : Typ MR - zaměstnání malého rozsahu - řádek(1)"}},
      {"the older layout has no small-scope flag", {{"B30_1", kUnset}}, {}, TEldpLayout::Reldp},
      {"a sheet without a period row",
       {{"B19_1", kUnset}, {"B30_1", kUnset}, {"B20_1", kUnset}, {"B21_1", kUnset}, {"B22_1", kUnset},
        {"B24_1", kUnset}, {"B3133", kUnset}},
       {"Nenaplněna povinná položka : Počet řádků pojištění"}},
      {"three rows of the first half and one of its companion",
       Joined(EvidRow(2, "1D+", "01.02.", "28.02."), EvidRow(3, "1P+", "01.03.", "31.03.")),
       {"Nesprávná hodnota : Počet řádků pojištění (nejvýše 3)"},
       TEldpLayout::Eldp09,
       EvidRow(1, "2++", "01.04.", "30.04.")},
      {"the older layout writes all six rows",
       Joined(EvidRow(2, "1D+", "01.02.", "28.02."), EvidRow(3, "1P+", "01.03.", "31.03.")),
       {},
       TEldpLayout::Reldp,
       EvidRow(1, "2++", "01.04.", "30.04.")},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // List and protocol are shared by all cases. Without both resets the sheets and errors of one
    // case would turn up in the next.
    list.Clear();
    protocol = core::TExtInfotext();
    Fields fields = GoodSheet(10);
    for (const auto& [k, v] : c.change) {
      if (v == kUnset) fields.erase(k);
      else fields[k] = v;
    }
    Add(fields);
    // The companion half carries the owner of the first half, 10, which is what joins the two into
    // one sheet.
    Add(Joined({{"EL001", "10"}, {"EL233", "2"}}, c.companion));
    // A sheet without findings beside it, so that the file is written.
    Fields other = GoodSheet(20);
    // The other surname lets the text search below tell the two sheets apart.
    other["EL205"] = "Horáková";
    Add(other);
    const std::string bytes = Export(c.layout, c.layout == TEldpLayout::Eldp09 ? "EV.XML" : "E.XML");
    EXPECT_EQ(ErrorLines(), c.findings);
    EXPECT_EQ(writer->ErrorCount, static_cast<int>(c.findings.size()));
    // The sheet with findings stays out; the file holds the other one.
    EXPECT_EQ(writer->ExportedCount, c.findings.empty() ? 2 : 1);
    const std::string text = FromCp1250(bytes);
    // The surname is present exactly when the sheet had no findings. A refused sheet leaves no
    // part of itself in the file.
    EXPECT_EQ(text.find("sur=\"Dvořáková\"") != std::string::npos, c.findings.empty());
    EXPECT_NE(text.find("sur=\"Horáková\""), std::string::npos);
    if (c.layout == TEldpLayout::Eldp09) {
      EXPECT_EQ(SchemaErrors(bytes), std::vector<std::string>{});
      // The sequence number counts written sheets. When the first is refused, the sheet of owner
      // 20 does not keep number 2.
      EXPECT_EQ(text.find("sqnr=\"2\"") != std::string::npos, c.findings.empty());
    }
    if (c.findings.empty()) {
      EXPECT_TRUE(writer->ErrorKeys.empty());
      EXPECT_EQ(protocol.Lines().back().Text, "Export do XML souboru : " + path + " byl úspěšně proveden.");
    } else {
      // Owner 10 with half 1 and half 2. Both are listed even when the finding concerns a field of
      // the first half only.
      EXPECT_EQ(writer->ErrorKeys, (std::vector<std::string>{"101", "102"}));
      const auto& lines = protocol.Lines();
      ASSERT_GE(lines.size(), 2u);
      // The order at the end of the protocol is fixed: first the closing sentence, then the number
      // of errors. The size is asserted beforehand because this index would otherwise run below
      // zero.
      EXPECT_EQ(lines[lines.size() - 2].Text, "Export do XML souboru : " + path + " byl proveden s chybami.");
      EXPECT_EQ(lines.back().Text, "Počet Chyb :" + std::to_string(c.findings.size()));
      bool told = false;
      for (const core::TInfoDruh& l : lines) told |= l.Text == "Evidenční list nebude exportován, opravte uvedené údaje.";
      EXPECT_TRUE(told);
    }
  }
}

// The processing year picks the prefix and the layout, while the digits come from the date passed
// in. For processing year 2009 and 5 January 2010 the name is EV050110.XML: day and month are
// padded to two digits and the year is cut to its last two. The change of layout lies between 2008
// and 2009.
TEST(EldpFileName, ByProcessingYear) {
  struct Case {
    int processing_year, day, month, year;
    const char* name;
    TEldpLayout layout;
  };
  const Case cases[] = {
      {2026, 29, 12, 2026, "EV291226.XML", TEldpLayout::Eldp09},
      {2009, 5, 1, 2010, "EV050110.XML", TEldpLayout::Eldp09},
      {2008, 5, 1, 2009, "E050109.XML", TEldpLayout::Reldp},
      {2007, 31, 3, 2008, "E310308.XML", TEldpLayout::Reldp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EldpFileName(c.processing_year, c.day, c.month, c.year), c.name) << c.processing_year;
    // Name and layout are decided by separate functions, so both are checked for the same year to
    // keep them in step.
    EXPECT_EQ(pel::filings::eldpxml::EldpLayoutForYear(c.processing_year), c.layout) << c.processing_year;
  }
}

TEST_F(EvidXml, AFailedWriteKeepsTheOldFileAndIsCounted) {
  Add(GoodSheet(10));
  const fs::path old_file = dir / "old.XML";
  {
    std::ofstream(old_file, std::ios::binary) << "earlier export";
  }
  // A link in the target's place is refused, so the write fails.
  const fs::path target = dir / "EV291226.XML";
  fs::create_symlink(old_file, target);
  writer = std::make_unique<TEvidXml>(&list, protocol, TEldpLayout::Eldp09);
  writer->Company = Company();
  writer->Export(target.string());

  // Had the writer followed the link, this file would now hold the export.
  EXPECT_EQ(ReadBytes(old_file), "earlier export");
  EXPECT_EQ(writer->ErrorCount, 1);
  const std::vector<std::string> errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  // Only the end of the line is compared, because the text in front of the file name is not fixed
  // by this test.
  const std::string tail = " soubor : " + target.string() + " je poškozen nebo nepřístupný";
  EXPECT_EQ(errors[0].substr(errors[0].size() - tail.size()), tail);
  EXPECT_TRUE(host->saw("Chyba v převáděných datech "));
  EXPECT_TRUE(host->saw(", převod dat bude přerušen."));
  EXPECT_EQ(protocol.Lines().back().Text, "Počet Chyb :1");
  // A failed export must also clear up after itself: the directory may hold nothing but the old
  // file and the link.
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.path() == old_file || e.path() == target) << "left behind: " << e.path();
}

// A name with a control character XML cannot carry is refused, in either
// layout, with the text in the protocol; the earlier file stays.
TEST_F(EvidXml, AControlCharacterInANameWritesNoFile) {
  Add(GoodSheet(10));
  Fields bad = GoodSheet(11);
  // A hex escape takes in every hex digit that follows it. Here each one is followed by a
  // non-ASCII letter, which ends it; a plain letter from a to f would become part of the escape.
  bad["EL205"] = "Dvo\x01ř\x1Fáková";
  Add(bad);
  // The message shows each control character as a blank, so the text can itself be displayed.
  const std::string refused = "Text \"Dvo ř áková\" obsahuje řídicí znak, který XML nepřenese.";
  // The protocol is not replaced between the two layouts, so the error lines grow by one each
  // round while the new writer's own count is 1 both times.
  std::size_t round = 0;
  for (const TEldpLayout layout : {TEldpLayout::Eldp09, TEldpLayout::Reldp}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const fs::path target = dir / "EV291226.XML";
    {
      std::ofstream(target, std::ios::binary) << "earlier export";
    }
    // The good sheet of owner 10 is not written either. A text XML cannot carry stops the whole
    // file, whereas a finding of the checks keeps out only its own sheet.
    EXPECT_EQ(Export(layout), "earlier export");
    EXPECT_FALSE(writer->Written);
    EXPECT_EQ(writer->ErrorCount, 1);
    const std::vector<std::string> errors = ErrorLines();
    EXPECT_EQ(errors.size(), ++round);
    EXPECT_EQ(errors.back(), refused);
    EXPECT_TRUE(host->saw("Chyba v převáděných datech " + refused));
  }
}

TEST_F(EvidXml, OlderLayoutLeavesBlanksOutAndWritesEveryCountedRow) {
  Fields f = GoodSheet(10);
  // The period rows hold only day and month; the year comes from this field, so "01.01." is
  // written as 2008-01-01.
  f["EL202"] = "2008";
  // Row 2 stays blank between two filled rows, and the zeros test that a zero is treated as no
  // value.
  f.insert({{"B19_3", "1D+"}, {"B20_3", "01.03."}, {"B21_3", "31.03."}, {"B22_3", "0"}, {"B24_3", "0"}});
  Add(f);
  const std::string text = FromCp1250(Export(TEldpLayout::Reldp, "E291226.XML"));
  // This layout carries the company in the attributes of the root element, with no namespace and
  // no version.
  EXPECT_NE(text.find("<RELDP id=\"00123456\" vs=\"1234567890\" nam=\"Strojírny Řeky s.r.o.\" cit=\"Brno\" "
                      "str=\"Nádražní\" num=\"12\" pnu=\"60200\">\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("xmlns"), std::string::npos);
  EXPECT_EQ(text.find("sqnr"), std::string::npos);
  EXPECT_NE(text.find("\t<reldp yer=\"2008\" typ=\"01\">\r\n"), std::string::npos);
  // The sheet has the country CZ, but this layout has no attribute for it.
  EXPECT_NE(text.find("<adr cit=\"Žďár nad Sázavou\" str=\"Čelakovského\" num=\"12a\" pos=\"Žďár\" pnu=\"59101\"/>"),
            std::string::npos);
  EXPECT_NE(text.find("<t1 row=\"1\" cod=\"1++\" fro=\"2008-01-01\" to=\"2008-12-31\" din=\"365\" m13=\"X\" inc=\"480000\"/>"),
            std::string::npos);
  // The empty row is written too; zero days and amounts are left out.
  EXPECT_NE(text.find("\t\t\t<t1 row=\"2\"/>\r\n"), std::string::npos);
  // Neither din nor inc appears, since both values of this row are zero.
  EXPECT_NE(text.find("<t1 row=\"3\" cod=\"1D+\" fro=\"2008-03-01\" to=\"2008-03-31\"/>"), std::string::npos);
  // The blank after the closing comp tag is part of the expected output, so trimming it in the
  // writer would fail here.
  EXPECT_NE(text.find("\t\t\t<adr cit=\"Brno\" str=\"Nádražní\" num=\"12\" pnu=\"60200\"/>\r\n\t\t</comp> \r\n\t</reldp>"),
            std::string::npos);
  EXPECT_EQ(text.find("<t2"), std::string::npos);
}

TEST_F(EvidXml, OnlyFirstHalvesStartSheetsAndAMissingCompanionLeavesRowsEmpty) {
  // This half comes first in the list and has an owner of its own, so nothing can adopt it. Its
  // code must not reach the file, nor may it use up a sequence number.
  Add({{"EL001", "20"}, {"EL233", "2"}, {"B19_1", "9++"}});  // a companion without its first half
  Add(GoodSheet(21));
  const std::string bytes = Export();
  EXPECT_EQ(SchemaErrors(bytes), std::vector<std::string>{});
  const std::string text = FromCp1250(bytes);
  EXPECT_EQ(writer->ExportedCount, 1);
  EXPECT_EQ(text.find("9++"), std::string::npos);
  // Without a companion, rows 4 to 6 simply count as empty, so the single row of the first half
  // gives 1.
  EXPECT_NE(text.find("<items coun=\"1\""), std::string::npos);
  EXPECT_NE(text.find("sqnr=\"1\""), std::string::npos);
  bool listed = false;
  // The protocol names each sheet by owner number, start date from EL230 and surname. The whole
  // line is compared, blanks inside the brackets included.
  for (const core::TInfoDruh& l : protocol.Lines())
    listed |= l.Text == "Zaměstnanec o.č.: 21 ( 2020-01-01 Dvořáková )";
  EXPECT_TRUE(listed);
}

TEST_F(EvidXml, NothingToExportWritesNoFile) {
  // A null list and a list without records are treated alike: the writer can be constructed but
  // reports itself unusable.
  TEvidXml none(nullptr, protocol, TEldpLayout::Eldp09);
  EXPECT_FALSE(none.Usable());
  TEvidXml empty(&list, protocol, TEldpLayout::Eldp09);
  EXPECT_FALSE(empty.Usable());
  // One dialog entry for each of the two writers, so neither stays silent and neither tells it
  // twice.
  EXPECT_EQ(host->entries().size(), 2u);
  EXPECT_TRUE(host->saw(" Neexistují data pro výstup...export ukončen"));
}

}  // namespace

namespace {

// Varied employees, one sheet each: a sheet without findings gives a file
// the published schema accepts; a sheet with findings counts them, marks
// the sheet and is refused, so no file is written, and the export ends
// "with errors".
struct EldpVariedCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores only.
  const char* what;
  Fields change;
  std::vector<std::string> findings;
};

// Taking the fixture as a base gives each case a list, protocol and directory of its own, so
// nothing needs resetting between them.
struct EldpVariedEmployees : EvidXml, ::testing::WithParamInterface<EldpVariedCase> {};

TEST_P(EldpVariedEmployees, WrittenFileValidatesAndFindingsAreCounted) {
  const EldpVariedCase& c = GetParam();
  Fields fields = GoodSheet(10);
  // Fields can be replaced but not removed here: an empty string is set as a value, and kUnset
  // would be taken literally.
  for (const auto& [k, v] : c.change) fields[k] = v;
  Add(fields);
  const std::string bytes = Export();
  EXPECT_EQ(writer->ErrorCount, static_cast<int>(c.findings.size()));
  if (c.findings.empty()) {
    EXPECT_EQ(ErrorLines(), c.findings);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(writer->ExportedCount, 1);
    EXPECT_EQ(SchemaErrors(bytes), std::vector<std::string>{});
  } else {
    std::vector<std::string> lines = c.findings;
    // The only sheet was refused, so two more error lines follow the findings: that nothing was
    // exported, and a count of 0. They are not included in ErrorCount, which stays at the number
    // of findings.
    lines.push_back(pel::xml::NothingExportedLine(path));
    lines.push_back("Počet exportovaných položek : 0");
    EXPECT_EQ(ErrorLines(), lines);
    // The directory was new for this test, so a file here could come only from this export.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(writer->Written);
    EXPECT_EQ(writer->ExportedCount, 0);
    // The sheet is marked, both halves of it, for the clerk to mend.
    EXPECT_EQ(writer->ErrorKeys, (std::vector<std::string>{"101", "102"}));
    EXPECT_EQ(protocol.Lines().back().Text, "Počet Chyb :" + std::to_string(c.findings.size()));
  }
}

// The birth numbers have to fit the dates: 1001010010 is divisible by 11 and reads as 1 January
// 2010, the EL213 of that case. A missing number gives two findings, because the comparison with
// the birth date fails as well and prints nothing after "RC:". The names with an ampersand and a
// less-than sign pass only if the writer escapes them, since libxml2 has to parse the file before
// the schema is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, EldpVariedEmployees,
    ::testing::Values(
        EldpVariedCase{"part_time", {{"B24_1", "120000"}}, {}},
        EldpVariedCase{"leaver", {{"B21_1", "31.03."}, {"B22_1", "90"}}, {}},
        EldpVariedCase{"foreigner_without_birth_number",
                       {{"EL204", ""}, {"EL234", "SK"}, {"EL205", "Horváthová"}, {"EL215", "Bratislava"}},
                       {"Nenaplněna povinná položka : Rodné číslo",
                        "Datumy v rodném čísle a datumu narození se neshodují RC:Dat :1980-01-01"}},
        EldpVariedCase{"agreement_on_work_activity", {{"B19_1", "9++"}, {"B24_1", "36000"}}, {}},
        EldpVariedCase{"agreement_to_perform_work", {{"B19_1", "A++"}, {"B30_1", "N"}}, {}},
        EldpVariedCase{"child_of_fifteen",
                       {{"EL204", "1001010010"}, {"EL213", "01.01.2010"}, {"B24_1", "9000"}}, {}},
        EldpVariedCase{"spouse_with_maiden_name",
                       {{"EL205", "Nováková-Svobodová"}, {"EL214", "Svobodová"}}, {}},
        EldpVariedCase{"non_resident_living_abroad",
                       {{"EL234", "DE"}, {"EL208", "München"}, {"EL209", "Leopoldstraße"}, {"EL211", "Münch"},
                        {"EL212", "80802"}},
                       {}},
        EldpVariedCase{"living_abroad_without_post_code",
                       {{"EL234", "AT"}, {"EL208", "Wien"}, {"EL209", "Ringstraße"}, {"EL211", "Wien"},
                        {"EL212", ""}},
                       {"Nenaplněna povinná položka : PSČ"}},
        EldpVariedCase{"czech_diacritics",
                       {{"EL205", "Šťastná-Žďárská"}, {"EL206", "Řehořka"}, {"EL215", "Ústí nad Orlicí"}}, {}},
        EldpVariedCase{"ampersand_and_less_than_in_name",
                       {{"EL205", "Dvořák & <Syn>"}, {"EL214", "Dvořák & Syn"}}, {}}),
    [](const ::testing::TestParamInfo<EldpVariedCase>& info) { return std::string(info.param.what); });

}  // namespace
