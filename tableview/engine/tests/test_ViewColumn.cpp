// Column entries of the user column views: built from definitions, copied,
// and the texts and widths the grid and the output builder take from them.

#include <gtest/gtest.h>

#include <climits>

#include "tableview/engine/ViewColumn.h"
#include "tableview/engine/tests/view_fixture.h"

namespace pel::tableview {
namespace {

namespace off = records::dfd_offset;

// Starts from a zeroed record, so fields not set here read as 0. Group, type and width are stored
// in single bytes and must fit 0 to 255. The maximum is an integer without its decimal point: 5000
// means 50.00 for a type with two decimals.
records::DfdDefinition Def(const std::string& key, const std::string& name, const std::string& short_text, int group,
                           int type, int width, int max_scaled = 0) {
  records::DfdDefinition d{};
  records::SetDefKey(d, key);
  records::SetDefName(d, name);
  records::SetDefShortText(d, short_text);
  records::SetDefByte(d, off::kGroup, static_cast<std::uint8_t>(group));
  records::SetDefByte(d, off::kType, static_cast<std::uint8_t>(type));
  records::SetDefByte(d, off::kWidth, static_cast<std::uint8_t>(width));
  records::SetDefI32(d, off::kMax, max_scaled);
  return d;
}

TEST(ViewColumn, LargestValueFollowsWidthDecimalsAndStatedMaximum) {
  // The decimal point uses up one position of the width. Width 5 with two decimals therefore
  // leaves four digits, 9999 / 100 = 99.99, and width 4 with three decimals leaves 999 / 1000 =
  // 0.999. A stated maximum counts only when it is above 1 and lowers the result. The value -1
  // means that there is no numeric limit, as for texts and dates.
  struct Case {
    int type, width, max;
    double expected;
  } cases[] = {
      {2, 5, 0, 99.99},       // four nines, two decimals
      {2, 5, 5000, 50.00},    // the stated maximum is smaller
      {2, 5, 1, 99.99},       // a maximum of 1 or less states nothing
      {0, 12, 0, INT32_MAX},  // more than nine digits
      {16, 4, 0, 0.999},      // three decimals
      {1, 1, 0, 0.9},         // the point takes the only position: one nine left
      {0, 0, 0, -1},          // no digits
      {14, 10, 0, -1},        // text
      {13, 10, 0, -1},        // date
  };
  for (const auto& c : cases) {
    // Values such as 99.99 have no exact binary form, so a tolerance is needed here.
    EXPECT_NEAR(MaxValueOfDefinition(Def("K", "n", "", 0, c.type, c.width, c.max)), c.expected, 1e-9)
        << "type " << c.type << " width " << c.width << " max " << c.max;
  }
}

TEST(ViewColumn, DefaultNamesComeFromTheCompanionListsForWageAndDeductionItems) {
  // Each lookup returns a long and a short name, or nothing for an unknown number. The number
  // comes from the digits of the key, so "M123" asks for 123. The long name is trimmed and used if
  // it is short enough; otherwise the short one takes its place.
  TViewNameSources names;
  names.WageItemName = [](int n) -> std::optional<TViewNameSources::NamePair> {
    if (n == 123) return TViewNameSources::NamePair{"  Příplatek za noční práci  ", "Noční"};
    if (n == 124) return TViewNameSources::NamePair{"Příplatek za práci ve svátek a v neděli", "Svátek"};
    return std::nullopt;
  };
  names.DeductionKind = [](int n) -> std::optional<TViewNameSources::NamePair> {
    if (n == 5) return TViewNameSources::NamePair{"", "Exekuce"};
    return std::nullopt;
  };
  bool deductions_loaded = false;
  // The flag is captured by reference, so setting it later changes what the same name source
  // answers without building a new one.
  names.DeductionKindsLoaded = [&] { return deductions_loaded; };

  auto e = TSerchPolozkaObj::CreateFromDefinition(2, Def("M123", "Mzd.pol. 123", "M 123", 1, 5, 11), names);
  EXPECT_EQ(e.ItemNumber, 123);
  EXPECT_EQ(e.DefaultName, "Příplatek za noční práci");
  // Mode 4 makes a new wage column follow the period set at the top of the form.
  EXPECT_EQ(e.ObdobiIndex, 4);
  EXPECT_EQ(e.Alias, "XM123");
  EXPECT_EQ(e.Podminka, "...");
  EXPECT_EQ(e.Format, "Hodnota");
  EXPECT_TRUE(e.IsNumerical);

  // longer than 30 characters: the abbreviation
  EXPECT_EQ(TSerchPolozkaObj::CreateFromDefinition(2, Def("M124", "x", "", 1, 5, 11), names).DefaultName, "Svátek");
  // without the deduction-kind list the definition's name stays
  EXPECT_EQ(TSerchPolozkaObj::CreateFromDefinition(2, Def("S5", "Srážka 5", "", 2, 5, 11), names).DefaultName,
            "Srážka 5");
  // With the list loaded, kind 5 has an empty long name, so the short "Exekuce" is used.
  deductions_loaded = true;
  EXPECT_EQ(TSerchPolozkaObj::CreateFromDefinition(2, Def("S5", "Srážka 5", "", 2, 5, 11), names).DefaultName,
            "Exekuce");
  // master items keep the definition's name whatever the group
  EXPECT_EQ(TSerchPolozkaObj::CreateFromDefinition(1, Def("M123", "Jméno", "", 1, 14, 11), names).DefaultName,
            "Jméno");
}

// The export name is made from the short text alone. When that is empty the key is used, even if a
// full name such as "Čistá" is there. The display name falls back to the key separately.
TEST(ViewColumn, ExportNameLosesSpacesAndDiacriticsAndFallsBackToTheKey) {
  struct Case {
    std::string short_text, name, expected_exp, expected_name;
  } cases[] = {
      {"Hrubá mzda", "Hrubá mzda", "Hrubamzda", "Hrubá mzda"},  // the room is ten characters
      {"Příjmení", "", "Prijmeni", "K1"},  // empty name becomes the key
      {"", "Čistá", "K1", "Čistá"},
  };
  for (const auto& c : cases) {
    const auto e = TSerchPolozkaObj::CreateFromDefinition(1, Def("K1", c.name, c.short_text, 3, 5, 8));
    EXPECT_EQ(e.DefaultExpName, c.expected_exp) << c.short_text;
    EXPECT_EQ(e.DefaultName, c.expected_name) << c.short_text;
  }
}

TEST(ViewColumn, FormatChoicesOfDateAndTextItems) {
  TViewNameSources names;
  // The second parameter is an output: the source reports the width of the description along with
  // the name of its text list.
  names.TextItemName = [](std::string_view key, int& w) {
    w = 25;
    return "TXT_" + std::string(key);
  };
  auto date = TSerchPolozkaObj::CreateFromDefinition(1, Def("2abc", "Narozen", "", 7, 13, 10));
  EXPECT_TRUE(date.IsDatum);
  EXPECT_FALSE(date.IsNumerical);
  // A date can be shown whole or as day, month or year. An item with a text list offers its value
  // or its description, and an item with neither has no choices at all.
  EXPECT_EQ(date.FormatChoices(), (std::vector<std::string>{"Hodnota", "Den", "Měsíc", "Rok"}));
  auto text = TSerchPolozkaObj::CreateFromDefinition(1, Def("3a", "Stav", "", 1, 0, 3), names);
  EXPECT_EQ(text.TextName, "TXT_3a");
  EXPECT_EQ(text.FormatChoices(), (std::vector<std::string>{"Hodnota", "Popis"}));
  EXPECT_TRUE(TSerchPolozkaObj::CreateFromDefinition(1, Def("1a", "Os", "", 1, 10, 10)).FormatChoices().empty());
}

// The source carries a condition, a value and an outdated formula text, and the copy must drop all
// three. The sum flag and the definition record go over unchanged.
TEST(ViewColumn, CopyNeverCarriesAConditionAndRebuildsTheFormulaText) {
  auto src = TSerchPolozkaObj::CreateFromDefinition(2, Def("M100", "Hrubá", "Hruba", 1, 5, 11));
  src.Podminka = "> 1000";
  src.Value = "\"< 5\"";
  src.FormulaText = "stale";
  src.Souctovat = true;
  auto copy = TSerchPolozkaObj::CreateCopy(&src);
  EXPECT_EQ(copy.Podminka, "...");
  EXPECT_TRUE(copy.Value.empty());
  EXPECT_TRUE(copy.FormulaText.empty());
  EXPECT_TRUE(copy.Souctovat);
  EXPECT_EQ(copy.Definition, src.Definition);

  // For a computed column the formula text is derived again from the alias: the part between the
  // first and second "&" is "A*2", shown as "V:A*2". The outdated text in the source is not used.
  src.PolTyp = kViewComputedKind;
  src.Alias = "X###&A*2&M100A2";
  EXPECT_EQ(TSerchPolozkaObj::CreateCopy(&src).FormulaText, "V:A*2");

  // A null source is allowed and gives a blank entry that can still be displayed: the alias is the
  // bare prefix "X", the length is 1, and the maximum of -1 sets no limit.
  const auto empty = TSerchPolozkaObj::CreateCopy(nullptr);
  EXPECT_EQ(empty.Alias, "X");
  EXPECT_EQ(empty.Delka, 1);
  EXPECT_EQ(empty.Format, "Hodnota");
  EXPECT_EQ(empty.Podminka, "...");
  EXPECT_EQ(records::DefTypeCode(empty.Definition), 6);
  EXPECT_EQ(records::DefHelpContext(empty.Definition), -1);
  EXPECT_EQ(empty.MaxValue, -1);
}

TEST(ViewColumn, PeriodAndFormulaTexts) {
  // An unknown mode such as 7 reads like mode 0. The star tells the fixed current month of -2 from
  // the selectable one.
  const std::pair<int, const char*> periods[] = {{-2, "*Pouze aktuální měsíc"}, {-1, "-"},
                                                 {0, "Pouze aktuální měsíc"},  {1, "Za měsíce"},
                                                 {2, "Jen součet"},            {3, "Za měsíce a součet"},
                                                 {4, "Dle horního nastavení"}, {7, "Pouze aktuální měsíc"}};
  for (const auto& [mode, text] : periods) EXPECT_EQ(PeriodModeText(mode), text) << mode;

  // The marker before the first "&" selects the prefix: "###" gives "V:" and "##$" gives "T:". An
  // "&" alone is not enough, so "XM100+2&M200-2" has no formula text.
  const std::pair<const char*, const char*> formulas[] = {
      {"X###&A+B&M100A2&M200B2", "V:A+B"},
      {"X##$&(A), (B)&1aA1&104aB1", "T:(A), (B)"},
      {"XM100+2&M200-2", ""},
      {"X1a", ""},
  };
  for (const auto& [alias, text] : formulas) EXPECT_EQ(FormulaDisplayText(alias), text) << alias;
}

class ViewColumnByKey : public testing::ViewFolder {};

// CreateByKey receives only a file number and a key, so it has to look the definition up, which is
// why this test runs on the folder fixture. A failed look-up still returns an entry with the file
// number set. Callers have to check for an empty IdentPol to notice it.
TEST_F(ViewColumnByKey, LooksTheKeyUpAndLeavesAnUnknownKeyEmpty) {
  const auto e = TSerchPolozkaObj::CreateByKey(1, "104a");
  EXPECT_EQ(e.IdentPol, "104a");
  EXPECT_EQ(e.DefaultName, "Příjmení");
  EXPECT_EQ(e.DefaultExpName, "Prijmeni");
  EXPECT_EQ(e.Delka, 28);
  const auto unknown = TSerchPolozkaObj::CreateByKey(34, "ZZ");
  EXPECT_EQ(unknown.DFDNameId, 34);
  EXPECT_TRUE(unknown.IdentPol.empty());
}

}  // namespace
}  // namespace pel::tableview
