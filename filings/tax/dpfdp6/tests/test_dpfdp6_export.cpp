// The auxiliary income-tax return files over a small table view built in
// memory (confirmations, their employees with personnel data): the file of
// each confirmation read back and validated against the form's schema, the
// names made from the chosen path and the surname, the children, the
// foreigner, the spouse, the sums, the records that fail and the protocol;
// then the Export menu around the writer.
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/dpfdp6/Dpfdp6Export.h"
#include "filings/tax/dpfdp6/tests/dpfdp6_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/income_certificates.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/published_schemas.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::tax::dpfdp6 {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// One confirmation of a citizen: every attribute the export writes, in the
// order the file holds them, and the file's code page.
TEST_F(Dpfdp6Export, CitizensFileHoldsTheFormsDataInItsOrder) {
  Confirmation c;
  // The paid bonus is the sum of these two: 1200 + (-200) = 1000, which both kc_vyplbonus and
  // kc_vyplbonusp must show below.
  c.bonus = 1200;
  c.bonus_difference = -200;
  Add(c);
  Add(Employee{});
  Run();
  EXPECT_EQ(exported_, 1);
  EXPECT_EQ(errors_, 0);
  // The name is the chosen name up to its dot, the surname and the employee's id, joined by
  // underscores. The folder path already ends with its separator, so the two strings join
  // directly.
  ASSERT_EQ(written_, std::vector<std::string>{dir_.path() + "DPFDP6_Novák_123.xml"});
  // The chosen name only supplies the folder and the base of the names; a file of exactly that
  // name must not appear.
  EXPECT_FALSE(fs::exists(dir_.path() + "DPFDP6.XML"));
  const std::string bytes = ReadFile(written_[0]);
  // A search backwards from position 0 can only match at the start, so this tests that the
  // declaration opens the file with nothing before it.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>", 0), 0u);
  // The hex escape ends at R because R is no hex digit. A letter from A to F in that place would
  // be swallowed into the escape and change the byte looked for.
  EXPECT_NE(bytes.find("st_prislus=\"\xC8R\""), std::string::npos) << "ČR as one byte of the code page";
  // The code page as a reader converts it.
  const testsupport::ToolResult converted = testsupport::RunTool({"iconv", "-f", "WINDOWS-1250", "-t", "UTF-8", written_[0]});
  EXPECT_EQ(converted.exit_code, 0) << converted.output;
  EXPECT_NE(converted.output.find("naz_obce=\"HRADEC KRÁLOVÉ\""), std::string::npos) << converted.output;
  Validate(bytes);
  const ReadBack r = Parse(bytes);
  // The vectors are compared element by element, so a changed order fails just as a missing
  // element does. VetaB and Vetab differ in case only and are two separate elements with their own
  // attributes.
  EXPECT_EQ(r.elements, (std::vector<std::string>{"Pisemnost", "DPFDP7", "DPFDP7/VetaD", "DPFDP7/VetaP",
                                                  "DPFDP7/VetaO", "DPFDP7/VetaB", "DPFDP7/Vetab"}));
  // The version is asked from the program instead of being written here, so a new program version
  // does not break the test.
  EXPECT_EQ(r.attributes.at("Pisemnost")[0], (std::vector<std::string>{std::string("verzeSW=") + pel::xml::FilingProductVersion(), "nazevSW=Kovra"}));
  EXPECT_EQ(r.attributes.at("DPFDP7")[0], std::vector<std::string>{"verzePis=02.01"});
  // The attributes are compared as an ordered list of name=value pairs. An attribute added to the
  // export has to be put here at the same place, not just anywhere in the list.
  EXPECT_EQ(r.attributes.at("DPFDP7/VetaD")[0],
            (std::vector<std::string>{"uv_rozsah=Z", "dokument=DP7", "k_uladis=DPF", "c_ufo_cil=451", "audit=N",
                                      "manz_prijmeni=Nováková", "manz_jmeno=Eva",
                                      "kc_zalzavc=42", "zdobd_od=01.01.2026", "zdobd_do=31.12.2026", "rok=2026",
                                      "dap_typ=B", "pln_moc=N", "m_detiztpp=0", "m_deti=0", "kc_vyplbonus=1000"}));
  EXPECT_EQ(r.attributes.at("DPFDP7/VetaP")[0],
            (std::vector<std::string>{"psc=11000", "c_orient=3a", "c_pop=12", "ulice=Lipová",
                                      "email=jan@example.cz", "jmeno=Jan", "prijmeni=Novák", "st_prislus=ČR",
                                      "stat=ČESKÁ REPUBLIKA", "rodnepr=Malá", "titul=Ing.", "k_stat=CZ",
                                      "naz_obce=HRADEC KRÁLOVÉ", "rod_c=8501011234"}));
  EXPECT_EQ(r.attributes.at("DPFDP7/VetaO")[0],
            (std::vector<std::string>{"kc_zd6=305", "kc_prij6=305", "kc_zd6p=305", "kc_zakldan=305",
                                      "kc_zakldan23=305"}));
  EXPECT_EQ(r.attributes.at("DPFDP7/VetaB")[0], std::vector<std::string>{"pril_ztraty=0"});
  // The ampersand of the employer's name comes back as a plain character. In the file it has to
  // stand escaped, or the parser would refuse the document.
  EXPECT_EQ(r.attributes.at("DPFDP7/Vetab")[0],
            (std::vector<std::string>{"kc_zalzavcp=42", "kc_prij6p=305", "kc_vyplbonusp=1000",
                                      "zamestnavatel=Vzorová & syn s.r.o."}));
}

// The form requires the company's tax office: without a number of up to
// four digits nothing is written and the protocol says why.
TEST_F(Dpfdp6Export, WithoutTheTaxOfficeNothingIsWritten) {
  // Refused are the empty text, zero, five digits and a number with a letter in it. The last one
  // has blanks around three digits and is accepted, so surrounding blanks do not count.
  for (const char* office : {"", "0", "12345", "45a", " 451 "}) {
    SCOPED_TRACE(std::string("'") + office + "'");
    // A new protocol for each round: the message of an earlier office would otherwise still be
    // found and make the last, accepted round look refused.
    protocol_ = core::TExtInfotext();
    Confirmation c;
    Add(c);
    Add(Employee{});
    tax_office_ = office;
    Run();
    const bool good = std::string(office) == " 451 ";
    EXPECT_EQ(written_.size(), good ? 1u : 0u);
    EXPECT_EQ(errors_, good ? 0 : 1);
    const std::vector<std::string> lines = Lines();
    // Only the core of the message is searched for, so the words around it in the protocol line do
    // not matter here.
    const bool told = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("není vyplněno číslo finančního úřadu (P401)") != std::string::npos;
    });
    EXPECT_EQ(told, !good);
    // The lists belong to the fixture and outlive the round. Emptied here, they hold one
    // confirmation and one employee again in the next round.
    List().Clear();
    view_.EOLKmen->Clear();
    for (const auto& f : written_) fs::remove(f);
  }
}

// A foreigner's passport instead of the citizenship; the spouse's number
// joined when filled; no bonuses give zeros.
TEST_F(Dpfdp6Export, ForeignerSpouseAndZeroBonuses) {
  struct Case {
    // The rows are: a foreigner whose spouse's number joins to 855112 + 1234 = 8551121234, then a
    // citizen with "0" in both parts, then one with both parts empty. Zeros count as not filled,
    // just like empty texts.
    std::uint8_t foreigner;
    const char *part1, *part2, *spouse;
  } cases[] = {{1, "855112", "1234", "8551121234"}, {0, "0", "0", ""}, {0, "", "", ""}};
  int id = 1;
  for (const Case& k : cases) {
    Confirmation c;
    // The confirmation and its employee must carry the same id, by which the export finds the
    // employee. The id is raised only after the employee has taken it, so the pairs are 1, 2 and
    // 3.
    c.id = id;
    Add(c);
    Employee e;
    e.id = id++;
    e.foreigner = k.foreigner;
    e.personal["PE025"] = k.part1;
    e.personal["PE026"] = k.part2;
    Add(e);
  }
  Run();
  // All three share the fixture's surname, so it is the id at the end of the name that keeps their
  // files apart.
  ASSERT_EQ(written_.size(), 3u);
  // The files are listed in the order the confirmations were added, which lets the index pick the
  // matching case.
  for (std::size_t i = 0; i < written_.size(); ++i) {
    const Case& k = cases[i];
    const std::string bytes = ReadFile(written_[i]);
    Validate(bytes);
    const ReadBack r = Parse(bytes);
    // The condition looks at the first character: an empty spouse text means the attribute must be
    // missing, for which the fixture's reader answers "<absent>".
    EXPECT_EQ(r.Attr("DPFDP7/VetaD", "manz_r_cislo"), *k.spouse ? k.spouse : "<absent>") << i;
    // No spouse's number: no attribute (the form takes digits or nothing).
    EXPECT_EQ(r.Has("DPFDP7/VetaD", "manz_r_cislo"), std::string(k.spouse) != "") << i;
    // The passport number and the two citizenship attributes exclude each other: a file holds
    // c_pasu, or it holds stat and st_prislus.
    EXPECT_EQ(r.Has("DPFDP7/VetaP", "c_pasu"), k.foreigner != 0) << i;
    EXPECT_EQ(r.Has("DPFDP7/VetaP", "stat"), k.foreigner == 0) << i;
    EXPECT_EQ(r.Has("DPFDP7/VetaP", "st_prislus"), k.foreigner == 0) << i;
    if (k.foreigner != 0) {
      EXPECT_EQ(r.Attr("DPFDP7/VetaP", "c_pasu"), "AB123");
    }
    // A bonus of nothing is written out as "0"; the attribute is not left out the way the spouse's
    // number is.
    EXPECT_EQ(r.Attr("DPFDP7/VetaD", "kc_vyplbonus"), "0");
    EXPECT_EQ(r.Attr("DPFDP7/Vetab", "kc_vyplbonusp"), "0");
  }
}

// Children with a birth number only, first block before the annex's, each
// number without its slash.
TEST_F(Dpfdp6Export, ChildrenWithABirthNumberInTheirOrder) {
  Confirmation c;
  // The child without a number stands in the middle on purpose: Ivo after it must still be written
  // and move up to the third place.
  c.own = {{"Eva", "Nováková", "150101/1111"}, {"Petr", "Novák", "170202/2222"}, {"Bez", "Čísla", ""},
           {"Ivo", "Novák", "190303/3333"}};
  // One of the two annex children has a number. With three from the first block that makes four of
  // the six given.
  c.annex = {{"Ema", "Nová", "200404/4444"}, {"Jméno", "Jen", ""}};
  Add(c);
  Add(Employee{});
  Run();
  ASSERT_EQ(written_.size(), 1u);
  const std::string bytes = ReadFile(written_[0]);
  Validate(bytes);
  const ReadBack r = Parse(bytes);
  const auto& children = r.attributes.at("DPFDP7/VetaA");
  // Stops the test here when the count is wrong, before the lists are compared in full.
  ASSERT_EQ(children.size(), 4u);
  const std::vector<std::vector<std::string>> expected = {
      {"vyzdite_jmeno=Eva", "vyzdite_prijmeni=Nováková", "vyzdite_r_cislo=1501011111"},
      {"vyzdite_jmeno=Petr", "vyzdite_prijmeni=Novák", "vyzdite_r_cislo=1702022222"},
      {"vyzdite_jmeno=Ivo", "vyzdite_prijmeni=Novák", "vyzdite_r_cislo=1903033333"},
      {"vyzdite_jmeno=Ema", "vyzdite_prijmeni=Nová", "vyzdite_r_cislo=2004044444"}};
  EXPECT_EQ(children, expected);
  // The children stand after VetaO and before VetaB.
  const std::vector<std::string> order(r.elements.begin() + 4, r.elements.end());
  // The first four elements, Pisemnost, DPFDP7, VetaD and VetaP, were cut off when this list was
  // made, so it starts with VetaO.
  EXPECT_EQ(order, (std::vector<std::string>{"DPFDP7/VetaO", "DPFDP7/VetaA", "DPFDP7/VetaA", "DPFDP7/VetaA",
                                             "DPFDP7/VetaA", "DPFDP7/VetaB", "DPFDP7/Vetab"}));
}

// The chosen name gives the base; a surname that reaches outside the folder
// is kept inside it.
TEST_F(Dpfdp6Export, FileNamesFromTheChosenNameAndTheSurname) {
  // The base is the text before the first dot, not the last: "a.b.xml" gives "a". A name without a
  // dot gives the fixed base "DPFDP5", whatever the name was.
  EXPECT_EQ(Dpfdp6BaseName("DPFDP6.XML"), "DPFDP6");
  EXPECT_EQ(Dpfdp6BaseName("a.b.xml"), "a");
  EXPECT_EQ(Dpfdp6BaseName("bezpripony"), "DPFDP5");
  // Slashes and backslashes of the surname become underscores while its dots stay: "../../x" turns
  // into ".._.._x", which is one plain file name and no longer a path.
  struct Case {
    const char *chosen, *surname, *file;
  } cases[] = {
      {"DPFDP6.XML", "Novák", "DPFDP6_Novák_123.xml"},
      {"a.b.xml", "Novák", "a_Novák_123.xml"},
      {"bezpripony", "Novák", "DPFDP5_Novák_123.xml"},
      {"DPFDP6.XML", "../../x", "DPFDP6_.._.._x_123.xml"},
      {"DPFDP6.XML", "a\\b", "DPFDP6_a_b_123.xml"},
  };
  for (const Case& k : cases) {
    // A new list for each case leaves one confirmation to export, so exactly one file is expected
    // per round.
    view_.EOLPotZdP = std::make_unique<pd::TExtObjectListPotZdP>(dir_.path());
    Confirmation c;
    c.surname = k.surname;
    Add(c);
    // The employees' list is not renewed between the cases, so the employee is added in the first
    // round only and serves the later ones.
    if (view_.EOLKmen->Count() == 0) Add(Employee{});
    Run(k.chosen);
    ASSERT_EQ(written_.size(), 1u) << k.chosen;
    EXPECT_EQ(written_[0], dir_.path() + k.file);
    EXPECT_TRUE(fs::exists(dir_.path() + k.file)) << k.file;
  }
  // Nothing was written anywhere else.
  int files = 0;
  // The five cases give five different names, so five files in the whole tree mean that none was
  // overwritten and none landed in a subfolder as an extra.
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 5);
  // A control character is replaced as well: the line break becomes an underscore, and the id 7
  // closes the name.
  EXPECT_EQ(Dpfdp6FileName("N", std::string("a\nb", 3), 7), "N_a_b_7.xml");
}

// An unknown employee and missing personnel data are counted and skipped;
// an old file that cannot be removed stops the run there.
TEST_F(Dpfdp6Export, RecordsThatFailAndTheProtocol) {
  // Five confirmations for four employees: the one with id 2 has no employee at all.
  for (std::int32_t id : {1, 2, 3, 4, 5}) {
    Confirmation c;
    c.id = id;
    c.surname = "Zam" + std::to_string(id);
    Add(c);
  }
  Employee e;
  // The one record is changed and added again in each pass. The flag is therefore set every time,
  // otherwise employees 4 and 5 would inherit the missing data of employee 3.
  for (std::int32_t id : {1, 3, 4, 5}) {
    e.id = id;
    e.with_personal = id != 3;
    Add(e);
  }
  // Employee 3's old file goes even though his new one is not written;
  // employee 4's old file is a folder that cannot be removed.
  std::ofstream(dir_.path() + "DPFDP6_Zam3_3.xml") << "old";
  // The inner folder matters: an empty folder could still be removed like a file, one with content
  // cannot.
  fs::create_directories(dir_.path() + "DPFDP6_Zam4_4.xml/inside");
  Run();
  // Employee 1 is written. Employees 2, 3 and 4 each cost one error, and the fourth ends the run.
  EXPECT_EQ(exported_, 1);
  EXPECT_EQ(errors_, 3);
  EXPECT_EQ(written_, std::vector<std::string>{dir_.path() + "DPFDP6_Zam1_1.xml"});
  EXPECT_FALSE(fs::exists(dir_.path() + "DPFDP6_Zam3_3.xml"));
  // Employee 5 has everything he needs, so his missing file shows that the run stopped at employee
  // 4.
  EXPECT_FALSE(fs::exists(dir_.path() + "DPFDP6_Zam5_5.xml"));
  // Two boxes for three errors: the missing personnel data of employee 3 is told in the protocol
  // alone.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"E:Interni chyba .... Idzam nenalezen ",
                                               "E:Chyba v převáděných datech , převod dat bude přerušen."}));
  // The file and employee lines appear for employee 1 only; the others leave just their error
  // line. The summary follows even though the run was broken off.
  const std::vector<std::string> expected = {
      "Tvorba pomocného xml souboru na daň z příjmů fyzických osob",
      "Exportní adresář : " + dir_.path(),
      "Název souboru je upravován automaticky",
      " ",
      "Soubor : DPFDP6_Zam1_1.xml",
      "Zaměstnanec : Zam1 Jan Id_zam: 1",
      "Interni chyba .... Idzam nenalezen..export ukončen.",
      "Chyba, u zaměstnance Zam3 Id_zam: 3 se nenačetli personální data- jeho xml výstup bude vynechán.",
      "Chyba, soubor : DPFDP6_Zam4_4.xmlje již vytvořen a nelze smazat.... export byl přerušen.",
      " ",
      "Počet exportovaných položek : 1",
      "Export do XML byl proveden s chybami.",
      "Počet Chyb :3",
      kClosingNotice};
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(protocol_.Lines()[10].Kind, core::kLineInfo);
}

// Only the current index list is exported, in its order; an empty one
// leaves the writer not ready after the warning.
TEST_F(Dpfdp6Export, TheCurrentIndexListAndNoData) {
  for (std::int32_t id : {1, 2, 3}) {
    Confirmation c;
    c.id = id;
    c.surname = "Zam" + std::to_string(id);
    Add(c);
    Employee e;
    e.id = id;
    Add(e);
  }
  // The function decides by its result whether an item enters the list, and sets the key it is
  // sorted by. Id 2 is left out, and the negated ids -3 and -1 put employee 3 before employee 1.
  const int chosen = List().CreateSortedIndexList(
      [](core::TObject* item, int& key) {
        const std::int32_t id = static_cast<pd::Type_PotZdP_obj*>(item)->EmployeeId();
        key = -id;
        return id != 2;
      },
      -1);
  (void)List().NastavAktualIndexOL(chosen);
  Run();
  EXPECT_EQ(written_, (std::vector<std::string>{dir_.path() + "DPFDP6_Zam3_3.xml", dir_.path() + "DPFDP6_Zam1_1.xml"}));
  // A run over a part of the list is no reason for a box: nothing may have been shown up to here.
  EXPECT_TRUE(host().entries().empty());

  // The new list is empty and has no index list either, so the one chosen above no longer plays a
  // part.
  view_.EOLPotZdP = std::make_unique<pd::TExtObjectListPotZdP>(dir_.path());
  Tdpfdp6Xml empty(&view_, protocol_, "", "451");
  EXPECT_FALSE(empty.Ready());
  // A writer without a view behaves like one with an empty list: it warns and is not ready, and it
  // does not fail on the null pointer.
  Tdpfdp6Xml none(nullptr, protocol_, "", "451");
  EXPECT_FALSE(none.Ready());
  // One warning from each of the two writers, both shown while they were being constructed, since
  // Run was not called on either.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"W:" + std::string(kNoExportData), "W:" + std::string(kNoExportData)}));
}

// A sum beyond 32 bits ends the run without its summary; the files saved
// before stay.
TEST_F(Dpfdp6Export, AnAmountOutOfRangeEndsTheRun) {
  Confirmation ok;
  ok.id = 1;
  Add(ok);
  Confirmation big;
  big.id = 2;
  // Each amount fits into 32 bits, their sum does not: 2147483600 + 100 = 2147483700, which is 53
  // above the largest value, 2147483647.
  big.income = 2147483600;
  big.additional = 100;
  Add(big);
  for (std::int32_t id : {1, 2}) {
    Employee e;
    e.id = id;
    Add(e);
  }
  // The writer is used directly, so that the exception can be caught at its Run call.
  Tdpfdp6Xml writer(&view_, protocol_, "", "451");
  EXPECT_THROW(writer.Run(dir_.path() + "DPFDP6.XML"), std::range_error);
  EXPECT_TRUE(fs::exists(dir_.path() + "DPFDP6_Novák_1.xml"));
  // The sum fails before anything is saved for this employee, so no partial file may be left
  // behind.
  EXPECT_FALSE(fs::exists(dir_.path() + "DPFDP6_Novák_2.xml"));
  // The last protocol line still names the employee being worked on, which shows that no summary
  // was added after the exception.
  EXPECT_NE(Lines().back().find("Id_zam: 2"), std::string::npos);
}

// ---- the menu ----------------------------------------------------------------------------


// Varied employees, one return each: a file written passes the form's
// schema, a refused return writes none and counts its error.
struct Dpfdp6VariedCase {
  // Serves as the name of the generated test, so it must be unique and made of letters, digits and
  // underscores only.
  const char* what;
  // A plain function pointer: the lambdas given below must not capture anything.
  void (*change)(Confirmation&, Employee&);
  bool written;
};

struct Dpfdp6VariedEmployees : Dpfdp6Export, ::testing::WithParamInterface<Dpfdp6VariedCase> {};

TEST_P(Dpfdp6VariedEmployees, WrittenFileValidatesRefusedOneLeavesNone) {
  const Dpfdp6VariedCase& k = GetParam();
  Confirmation c;
  Employee e;
  // The case edits the default records before they are added, so it only has to name what differs
  // from an ordinary employee.
  k.change(c, e);
  Add(c);
  Add(e);
  Run();
  if (k.written) {
    EXPECT_EQ(errors_, 0) << ::testing::PrintToString(Lines());
    ASSERT_EQ(written_.size(), 1u) << ::testing::PrintToString(Lines());
    Validate(ReadFile(written_[0]));
    return;
  }
  EXPECT_TRUE(written_.empty());
  // At least one, since a refused return may count more than a single error.
  EXPECT_GE(errors_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Dpfdp6VariedEmployees,
    ::testing::Values(
        Dpfdp6VariedCase{"part_time_low_income", [](Confirmation& c, Employee&) {
                           // Both advances go to zero along with the low income, and the file must
                           // still satisfy the schema.
                           c.income = 90;
                           c.advances2 = 0;
                           c.advances4 = 0;
                         }, true},
        Dpfdp6VariedCase{"leaver_with_bonus", [](Confirmation& c, Employee&) {
                           // Here both bonus amounts are positive and add up to 1200 + 300 = 1500.
                           c.bonus = 1200;
                           c.bonus_difference = 300;
                         }, true},
        Dpfdp6VariedCase{"foreigner_without_birth_number", [](Confirmation& c, Employee& e) {
                           c.birth = "";
                           c.first = "Oleksandr";
                           c.surname = "Kovalenko";
                           e.foreigner = 1;
                           e.items[389] = "UA";
                         }, true},
        Dpfdp6VariedCase{"agreement_income_only", [](Confirmation& c, Employee&) {
                           // The income consists of the second amount alone, so the sum is 0 + 40.
                           c.income = 0;
                           c.additional = 40;
                         }, true},
        Dpfdp6VariedCase{"children", [](Confirmation& c, Employee&) {
                           c.own = {{"Tomáš", "Novák", "100101/0010"}, {"Eliška", "Nováková", "155101/0006"}};
                         }, true},
        Dpfdp6VariedCase{"spouse", [](Confirmation&, Employee& e) {
                           e.personal["PE025"] = "855112";
                           e.personal["PE026"] = "1234";
                         }, true},
        Dpfdp6VariedCase{"non_resident_address_abroad", [](Confirmation& c, Employee& e) {
                           c.post_code = "80802";
                           e.foreigner = 1;
                           e.items[389] = "DE";
                           e.items[385] = "Leopoldstraße";
                           e.items[387] = "München";
                         }, true},
        Dpfdp6VariedCase{"czech_diacritics", [](Confirmation& c, Employee&) {
                           c.first = "Řehoř";
                           c.surname = "Šťastný-Žďárský";
                         }, true},
        Dpfdp6VariedCase{"ampersand_and_less_than_in_name", [](Confirmation& c, Employee& e) {
                           // Markup characters in a surname and in a personnel item have to be
                           // escaped in the file. The surname also goes into the file name.
                           c.surname = "Dvořák & <Syn>";
                           e.personal["PE022"] = "O'Brien & <Malá>";
                         }, true},
        Dpfdp6VariedCase{"no_personal_data", [](Confirmation&, Employee& e) { e.with_personal = false; }, false}),
    [](const ::testing::TestParamInfo<Dpfdp6VariedCase>& info) { return std::string(info.param.what); });

// Binds the menu to recorders instead of real dialogs and data: each callback notes its call in a
// member, and the tests read the members afterwards. The callbacks hold a pointer to the fixture,
// so a menu must not outlive it.
class Dpfdp6ExportMenu : public Dpfdp6Export {
 protected:
  TDpfdp6MenuBindings Bindings() {
    TDpfdp6MenuBindings b;
    // Notes the choice and lends out the fixture's view. The fixture keeps ownership, and the
    // release callback only counts.
    b.data_hook = [this](int choice) -> tableview::TExtTableIndexFilter* {
      choices_.push_back(choice);
      return &view_;
    };
    b.release_data = [this] { ++released_; };
    b.row_action = [this](int tag) { actions_.push_back(tag); };
    // Stands for the save dialog. The proposal is noted before the arguments are overwritten, then
    // dialog_ decides: "cancel" refuses, "fail" throws, any other text accepts with a folder and
    // name of its own.
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      proposed_.push_back(folder + "|" + name + "|" + extension);
      if (dialog_ == "cancel") return false;
      if (dialog_ == "fail") throw std::runtime_error("disk není připraven");
      folder = dir_.path();
      name = "vystup.xml";
      return true;
    };
    b.show_protocol = [this](const core::TExtInfotext&) { ++shown_; };
    b.export_folder = [] { return std::string("/export/FIRMA1/"); };
    b.company_name = [] { return std::string("Firma"); };
    b.tax_office = [] { return std::string("451"); };
    b.open_url = [this](const std::string& address) { opened_.push_back(address); };
    b.portal_host = "https://portal.example";
    return b;
  }
  std::vector<int> choices_, actions_;
  std::vector<std::string> proposed_, opened_;
  std::string dialog_;
  int released_ = 0, shown_ = 0;
};

TEST_F(Dpfdp6ExportMenu, ItemsRunTheirActions) {
  std::vector<std::string> names;
  // The main menu and the popup menu carry the same tags for the same actions, so 20, 3 and 4
  // appear twice.
  for (const TExportMenu13Item& i : ExportMenu13Items()) names.push_back(std::string(i.name) + ":" + std::to_string(i.tag));
  EXPECT_EQ(names, (std::vector<std::string>{"MenZrusPom:20", "MenZrusAkt:3", "MenZrusVyb:4", "PMenZrusPom:20",
                                             "PMenZrusAkt:3", "PMenZrusVyb:4", "MenXML:12", "MenXMLVse:0",
                                             "MenXMLOzn:1", "MenPortal:30"}));
  Add(Confirmation{});
  Add(Employee{});
  TExportMenu13 menu(Bindings());
  // Tags 20 and 12 are clicked too but leave no trace in any recorder: only 3 and 4 reach the row
  // action, 30 opens the page and 1 exports.
  for (int tag : {3, 4, 20, 12, 30, 1}) menu.Click(tag);
  EXPECT_EQ(actions_, (std::vector<int>{3, 4}));
  EXPECT_EQ(opened_, std::vector<std::string>{
                         "https://portal.example/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPFDP7&ext=t"});
  // The tag of the export item is handed on as the choice of data.
  EXPECT_EQ(choices_, std::vector<int>{1});
  EXPECT_EQ(proposed_, std::vector<std::string>{"/export/FIRMA1/|DPFDP6.XML|XML"});
  // The base comes from the name the dialog returned, not from the proposed DPFDP6.XML.
  EXPECT_TRUE(fs::exists(dir_.path() + "vystup_Novák_123.xml"));
  // One fetch of the data, one release.
  EXPECT_EQ(released_, 1);
  EXPECT_EQ(menu.LastExportedCount(), 1);
  // Without row actions bound the items do nothing.
  TDpfdp6MenuBindings unbound = Bindings();
  unbound.row_action = nullptr;
  TExportMenu13 bare(std::move(unbound));
  bare.Click(3);
  EXPECT_EQ(actions_.size(), 2u);
}

TEST_F(Dpfdp6ExportMenu, DialogCancelFailureNoDataAndProtocolsThatAppend) {
  Add(Confirmation{});
  Add(Employee{});
  TExportMenu13 menu(Bindings());
  dialog_ = "cancel";
  menu.ExportXml(0);
  // A cancelled dialog ends the export before a protocol is made or data is fetched.
  EXPECT_EQ(menu.Protocol(), nullptr);
  EXPECT_TRUE(choices_.empty());
  dialog_ = "fail";
  menu.ExportXml(0);
  // The text of the dialog's exception is shown behind a fixed beginning, and the exception does
  // not leave ExportXml.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"W:Chyba ukládací dialog disk není připraven"});
  EXPECT_TRUE(choices_.empty());
  dialog_.clear();
  menu.ExportXml(0);
  menu.ExportXml(0);
  // Two runs, two protocols one after the other.
  int headings = 0;
  // The heading opens each run's protocol, so counting it counts the runs held in the one protocol
  // object.
  for (const core::TInfoDruh& l : menu.Protocol()->Lines()) headings += l.Text == kExportHeading ? 1 : 0;
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(menu.Protocol()->Lines().back().Text, kClosingNotice);
  // The cancelled and the failed dialog fetched nothing and so release nothing; only the two
  // finished runs count.
  EXPECT_EQ(released_, 2);

  // Forgets the boxes shown so far, so that the next comparison sees only those of the menu
  // without data.
  host().clear();
  TDpfdp6MenuBindings no_hook = Bindings();
  no_hook.data_hook = nullptr;
  TExportMenu13 without(std::move(no_hook));
  without.ExportXml(0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"W:" + std::string(kNoExportData)});
  // The protocol exists here, unlike after a cancelled dialog, but has no lines.
  ASSERT_NE(without.Protocol(), nullptr);
  EXPECT_EQ(without.Protocol()->Count(), 0);

  // An amount out of range: the error box, no summary, the view released.
  host().clear();
  view_.EOLPotZdP = std::make_unique<pd::TExtObjectListPotZdP>(dir_.path());
  Confirmation big;
  // 2147483647 + 1 leaves the 32-bit range by one. The employee added at the start still matches
  // this confirmation's default id.
  big.bonus = 2147483647;
  big.bonus_difference = 1;
  Add(big);
  TExportMenu13 overflow(Bindings());
  overflow.ExportXml(0);
  ASSERT_EQ(host().entries().size(), 1u);
  EXPECT_EQ(host().entries()[0].message.kind, 'E');
  EXPECT_NE(overflow.Protocol()->Lines().back().Text, kClosingNotice);
  // Two from before and one for this run, which released the view despite the exception. The menu
  // without a data hook added none.
  EXPECT_EQ(released_, 3);
}

}  // namespace
}  // namespace pel::filings::tax::dpfdp6
