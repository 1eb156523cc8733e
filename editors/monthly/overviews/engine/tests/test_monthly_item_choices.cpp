// The stored choices of the monthly-item selection: defaults, the keys in
// "MainTab.ini", the employee-column list text, the selection lists and
// the warning about document files not yet transferred.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/ini/ini_file.h"
#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"

namespace pel::editors::overviews {
namespace {

namespace fs = std::filesystem;

// Each test works in its own directory under the system's temp folder. The process id and the
// test's name are both in its path, so tests running side by side do not read each other's files.
struct ChoicesFile : ::testing::Test {
  ChoicesFile() {
    root = fs::temp_directory_path() / ("overview_choices_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "GLOBAL" / "WIN");
    fs::create_directories(root / "MZDY" / "Win");
  }
  ~ChoicesFile() override { fs::remove_all(root); }
  // The closing slash is needed because file names are appended directly, as in Payroll() +
  // "MainTab.ini".
  std::string Global() const { return (root / "GLOBAL" / "WIN").string() + "/"; }
  std::string Payroll() const { return (root / "MZDY" / "Win").string() + "/"; }
  fs::path root;
};

TEST_F(ChoicesFile, FirstUseWithoutAnyFileShowsAllKindsAndNoColumns) {
  const std::string path = PrepareMonthlyItemSettingsFile(Global(), Payroll());
  // Preparing only names the path here. With no file in either directory nothing is created, and
  // loading from the missing file must give the defaults, not an error.
  EXPECT_FALSE(fs::exists(path));
  const TMonthlyItemChoices c = LoadMonthlyItemChoices(path, 3);
  EXPECT_EQ(c, TMonthlyItemChoices{});
  EXPECT_TRUE(c.ChbMzdove && c.ChbSrazky && c.ChbOdchylky);
  EXPECT_TRUE(c.RBMzdoveVse && c.RBSrazkyVse && c.RBOdchylkyVse && c.RBUtvarVse);
  EXPECT_FALSE(c.ChbShowZkratky || c.ChBZadal || c.ChBPrintSoucty);
  for (const auto& e : c.ChListPolozky) EXPECT_FALSE(e.ticked) << e.text;
}

TEST_F(ChoicesFile, ChoicesAreKeptPerCompanyUnderTheControlNames) {
  const std::string path = PrepareMonthlyItemSettingsFile(Global(), Payroll());
  TMonthlyItemChoices c;
  c.ChbOdchylky = false;
  c.RBMzdoveVse = false;
  c.EdMzdove = "5..6,25";
  c.EdUtvar = "12";
  c.ChBPrintSoucty = true;
  // Order and ticks both belong to the stored value, so the entries are deliberately mixed: a
  // ticked one first and another ticked one after two that are not.
  c.ChListPolozky = {{true, "Útvar"}, {false, "Osobní číslo"}, {false, "IdZam"}, {true, "Jméno a příjmení"},
                     {false, "Pracoviště"}};
  ASSERT_TRUE(SaveMonthlyItemChoices(path, 3, c));
  EXPECT_EQ(LoadMonthlyItemChoices(path, 3), c);
  // Company 3 was just saved to this same file, so defaults for company 4 prove that the number
  // selects the section and that an absent section is no error.
  EXPECT_EQ(LoadMonthlyItemChoices(path, 4), TMonthlyItemChoices{}) << "another company keeps its own";

  core::IniFile ini;
  ASSERT_TRUE(ini.Load(path));
  // Each entry is a slash, a tick digit and the text, with one more slash closing the list. {true,
  // "Útvar"} becomes "/1Útvar".
  EXPECT_EQ(ini.ReadString("M3Uc_", "Mespol_0_ChListPolozky"),
            "/1Útvar/0Osobní číslo/0IdZam/1Jméno a příjmení/0Pracoviště/");
  EXPECT_EQ(ini.ReadString("M3Uc_", "Mespol_0_EdMzdove"), "5..6,25");
  EXPECT_EQ(ini.ReadString("M3Uc_", "Mespol_0_RBMzdoveVse"), "0");
  EXPECT_EQ(ini.ReadString("M3Uc_", "Mespol_0_ChbOdchylky"), "0");
  EXPECT_EQ(ini.ReadString("M3Uc_", "Mespol_0_VerzeVyberuMP"), "9.02");
}

TEST_F(ChoicesFile, TheProgramsOwnFileIsCopiedOnlyWhenTheYearHasNone) {
  // The key is switched off because its default is on. A false value after loading can then only
  // come from this file.
  std::ofstream(Payroll() + "MainTab.ini") << "[M3Uc_]\r\nMespol_0_ChbSrazky=0\r\n";
  const std::string path = PrepareMonthlyItemSettingsFile(Global(), Payroll());
  EXPECT_FALSE(LoadMonthlyItemChoices(path, 3).ChbSrazky);
  // Opening the stream empties the old file, so it now holds just the other key. The second
  // preparation finds the year's file in place, and that one has no ChbMzdove line, so the default
  // true comes back.
  std::ofstream(Payroll() + "MainTab.ini") << "[M3Uc_]\r\nMespol_0_ChbMzdove=0\r\n";
  EXPECT_TRUE(LoadMonthlyItemChoices(PrepareMonthlyItemSettingsFile(Global(), Payroll()), 3).ChbMzdove)
      << "the year's file is not replaced";
}

// Decoding splits at slashes and skips empty pieces. The first character is the tick, where '0'
// means off and both '1' and 'x' count as on. A list without "Pracoviště" gets it appended
// unticked, other absent columns are not added, and an empty text returns the current entries.
TEST(ColumnEntries, StoredListGivesOrderTicksAndTheMissingWorkplace) {
  using V = std::vector<TColumnEntry>;
  const V current = DefaultColumnEntries();
  struct Case {
    const char* stored;
    V expected;
  } const cases[] = {
      {"/1Osobní číslo/0Útvar/", {{true, "Osobní číslo"}, {false, "Útvar"}, {false, "Pracoviště"}}},
      {"//xIdZam/0Pracoviště/", {{true, "IdZam"}, {false, "Pracoviště"}}},
      {"1Útvar", {{true, "Útvar"}, {false, "Pracoviště"}}},
      {"", current},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeColumnEntries(c.stored, current), c.expected) << c.stored;
  // Encoding writes just the entries it is given; the workplace is added on decoding, not here.
  EXPECT_EQ(EncodeColumnEntries({{true, "Útvar"}, {false, "Osobní číslo"}}), "/1Útvar/0Osobní číslo/");
}

TEST(SelectionLists, ListsExistOnlyForAChosenSelection) {
  TMonthlyItemChoices c;
  c.EdMzdove = "5..6,25";
  c.EdSrazky = "3";
  c.EdUtvar = "100..101";
  // The text "5..6,25" is already filled in, yet it is ignored as long as RBMzdoveVse keeps its
  // default true.
  EXPECT_FALSE(BuildSelectionLists(c).wage_items) << "\"Vše\" chosen";
  c.RBMzdoveVse = false;
  c.RBSrazkyVse = false;
  c.RBUtvarVse = false;
  c.ChbSrazky = false;
  c.ChbMzdove = true;
  const auto lists = BuildSelectionLists(c);
  ASSERT_TRUE(lists.wage_items);
  // A range includes both ends, so "5..6,25" gives 5, 6 and 25. Comparing as sets leaves the order
  // of the list open.
  EXPECT_EQ(std::set<std::string>(lists.wage_items->begin(), lists.wage_items->end()),
            (std::set<std::string>{"5", "6", "25"}));
  EXPECT_FALSE(lists.deductions) << "the kind is not ticked";
  ASSERT_TRUE(lists.departments) << "departments do not depend on the kinds";
  EXPECT_TRUE(SelectionAllows(lists.departments, "101"));
  EXPECT_FALSE(SelectionAllows(lists.departments, "102"));
  // An absent list means no restriction: "77" passes although EdSrazky says "3", because the
  // unticked kind produced no list.
  EXPECT_TRUE(SelectionAllows(lists.deductions, "77"));
}

TEST(UntransferredDocuments, TheWarningNamesTheFilesOfTheChosenKinds) {
  struct Case {
    bool wage, deductions, deviations;
    std::set<std::string> files;
    std::string text;
  } const cases[] = {
      {true, true, true, {}, ""},
      {true, false, false, {"MZ_MESPM.DTA", "MZ_MESPP.DTA", "MZ_MESPO.DTA"},
       "\n\r-Mzdové položky (1.2.1)\n\r-Mzdové položky pokladnou(1.2.4)"},
      {false, true, false, {"MZ_MESPP.DTA"}, "\n\r-Mzdové položky pokladnou(1.2.4)"},
      {true, true, false, {"MZ_MESPP.DTA"}, "\n\r-Mzdové položky pokladnou(1.2.4)"},
      {false, true, true, {"MZ_MESPS.DTA", "MZ_MESPO.DTA"}, "\n\r-Srážky (1.2.2)\n\r-Odchylky (1.2.3)"},
      {false, false, false, {"MZ_MESPS.DTA", "MZ_MESPO.DTA", "MZ_MESPM.DTA"}, ""},
  };
  // The lambda stands in for the check whether a file exists. MZ_MESPP.DTA counts for wage items
  // and for deductions, but is named once when both are chosen. A file of an unchosen kind is left
  // out, like MZ_MESPO.DTA in the second case.
  for (const auto& c : cases) {
    TMonthlyItemChoices choices;
    choices.ChbMzdove = c.wage;
    choices.ChbSrazky = c.deductions;
    choices.ChbOdchylky = c.deviations;
    EXPECT_EQ(UntransferredDocuments(choices, [&](const std::string& f) { return c.files.count(f) > 0; }), c.text);
  }
}

}  // namespace
}  // namespace pel::editors::overviews
