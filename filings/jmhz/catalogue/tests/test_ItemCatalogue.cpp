// The item catalogues: the obligation letters of every listed item number,
// the form kinds and months an item is offered in, the JMHZ and
// registration definitions and their look-ups, the action columns of the
// registration filings, and the range errors of the accessors by position.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/catalogue/tests/catalogue_fixture.h"
#include "filings/jmhz/catalogue/tests/published_tables.h"

namespace pel::filings::jmhz {
namespace {

// One load serves the whole suite, so the tests treat the tables as read-only. The last test
// changes the tree editor's kind, which is shared too, and puts it back.
class JmhzItemCatalogue : public testing::BuiltCatalogue {};

// One entry of an expectation table: the item code, and its letters with one character for each
// form kind or action column.
struct Entry {
  std::string key;
  std::string letters;
};

// Splits a text of the form "key letters; key letters" into entries. In "1 NN; 2 ZZ" the first
// separator is found at 4, giving key "1" and letters "NN", and the next entry starts at 6. An
// empty text gives no entries.
std::vector<Entry> Entries(const char* text) {
  std::vector<Entry> out;
  std::string s(text);
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = s.find("; ", start);
    // The last entry has no separator after it and runs to the end of the text.
    if (end == std::string::npos) end = s.size();
    const std::string one = s.substr(start, end - start);
    const std::size_t space = one.find(' ');
    out.push_back({one.substr(0, space), one.substr(space + 1)});
    // Steps over both characters of "; ". After the last entry start lies beyond the end of the
    // text, which ends the loop.
    start = end + 2;
  }
  return out;
}

TEST_F(JmhzItemCatalogue, EveryListedItemNumberGivesItsLetterInEachFormKind) {
  const auto rules = Entries(testing::kObligationRules);
  ASSERT_EQ(rules.size(), 238u);
  for (const Entry& e : rules) {
    // The letters are indexed by form kind below, so a short entry must stop the test here.
    ASSERT_EQ(e.letters.size(), 8u);
    for (int kind = 0; kind < kJmhzFormKinds; ++kind) {
      EXPECT_EQ(ItemObligationLetter(kind, std::stoi(e.key)), e.letters[static_cast<std::size_t>(kind)])
          << "item " << e.key << " form kind " << kind;
    }
  }
}

// Each string holds the expected letters of one number, the position in it being the form kind.
// Item 10548 has a "P" in kind 7 alone. Zero, negative and unknown numbers get "Z" in each kind
// and raise no error.
TEST_F(JmhzItemCatalogue, UnlistedNumbersAreNotOfferedAndTheFormKindMustExist) {
  struct Case {
    std::int32_t number;
    const char* letters;
  };
  const Case cases[] = {
      {10548, "ZZZZZZZP"}, {1, "NNNNNNNN"},     {10068, "NNNNNNNN"}, {10502, "NNNNNNNN"},
      {10004, "ZZZZZZZZ"}, {0, "ZZZZZZZZ"},     {3, "ZZZZZZZZ"},     {10549, "ZZZZZZZZ"},
      {65535, "ZZZZZZZZ"}, {-10016, "ZZZZZZZZ"}, {10314, "ZZZZZZZZ"},
  };
  for (const Case& c : cases) {
    for (int kind = 0; kind < kJmhzFormKinds; ++kind) {
      EXPECT_EQ(ItemObligationLetter(kind, c.number), c.letters[kind]) << c.number << " kind " << kind;
    }
  }
  // Form kinds run from 0 to 7, so 8 and -1 are the nearest values outside; unlike an unknown item
  // number, they are an error.
  EXPECT_THROW((void)ItemObligationLetter(8, 10016), std::out_of_range);
  EXPECT_THROW((void)ItemObligationLetter(-1, 10016), std::out_of_range);
}

// An item is refused when its letter is "Z", and the letter is looked up by the number before the
// underscore: "10445_02l" is judged as item 10445. The codes ending in _03 and _04 are refused
// before any letter is looked up.
TEST_F(JmhzItemCatalogue, FormKindsOfferTheItemsTheirLettersAllowButNeverTheThirdAndFourthEldpCode) {
  struct Case {
    const char* code;
    int kind;
    bool allowed;
    char letter;
  };
  const Case cases[] = {
      {"10240_01", 0, true, 'S'},  {"10240_01", 3, false, 'Z'}, {"10240_02", 7, true, 'S'},
      {"10245_01", 0, true, 'P'},  {"10445_02l", 2, true, 'P'},  {"10445_02l", 3, false, 'Z'},
      {"10004", 0, false, 'Z'},    {"abc", 0, false, 'Z'},       {"10548", 7, true, 'P'},
      {"10240_03", 0, false, '?'}, {"10240_04", 1, false, '?'},  {"10241_03", 0, false, '?'},
      {"10241_04", 0, false, '?'}, {"10242_03", 0, false, '?'},  {"10242_04", 2, false, '?'},
  };
  for (const Case& c : cases) {
    // Set anew for each case. A "?" that is still there afterwards shows that the function left
    // the letter alone, as it must for the _03 and _04 codes.
    char letter = '?';
    EXPECT_EQ(IsItemAllowedInFormKind(c.kind, c.code, letter), c.allowed) << c.code << " kind " << c.kind;
    EXPECT_EQ(letter, c.letter) << c.code << " kind " << c.kind;
  }
}

// Only months 1, 2, 3 and 12 depend on the code; months 4 to 11 and 13 are offered in each case
// here. "x01" offers month 1 and withholds 2, 3 and 12.
TEST_F(JmhzItemCatalogue, MonthCodesOfferAnItemInTheirMonths) {
  struct Case {
    const char* month_code;
    const char* months;  // months 1 .. 13: "A" offered, "N" not
  };
  // A code without months, "x" or empty, withholds nothing. Once something follows the x, the four
  // months must be named: "x13" names none of them and loses all four. With a space at the end
  // "X12 " no longer offers month 12, while "x12" does.
  const Case cases[] = {
      {"x010203", "AAAAAAAAAAANA"}, {"X010203", "AAAAAAAAAAANA"}, {"x12", "NNNAAAAAAAAAA"},
      {"x01", "ANNAAAAAAAANA"},     {"x0102", "AANAAAAAAAANA"},   {"x", "AAAAAAAAAAAAA"},
      {"", "AAAAAAAAAAAAA"},        {"x13", "NNNAAAAAAAANA"},     {"X12 ", "NNNAAAAAAAANA"},
  };
  for (const Case& c : cases) {
    std::string got;
    for (int month = 1; month <= 13; ++month) got += IsItemReportedInMonth(c.month_code, month) ? 'A' : 'N';
    EXPECT_EQ(got, c.months) << '"' << c.month_code << '"';
  }
}

// The part before the underscore must be a number from end to end, so "10a_1" gives 0 and not 10.
// The value 99999999999 does not fit into 32 bits and gives 0 as well, without wrapping round. A
// result of 0 therefore also stands for "no number".
TEST_F(JmhzItemCatalogue, LeadingNumberIsTheWholeNumberBeforeTheFirstUnderscore) {
  struct Case {
    const char* code;
    std::int32_t number;
  };
  const Case cases[] = {{"10252_01", 10252}, {"10445_01a", 10445}, {"10016", 10016}, {"2", 2},
                        {"abc_1", 0},        {"", 0},              {"_5", 0},         {"10a_1", 0},
                        {"99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(LeadingNumberBeforeUnderscore(c.code), c.number) << c.code;
}

TEST_F(JmhzItemCatalogue, TheJmhzTablesHoldTheirItemsInDisplayOrder) {
  const auto person = JmhzPersonItems();
  const auto employer = JmhzEmployerItems();
  ASSERT_EQ(person.size(), 719u);
  ASSERT_EQ(employer.size(), 46u);
  struct Case {
    int position;
    const char* code;
    std::int32_t repetition;
  };
  // Positions are pinned because the tables are kept in display order, so a row inserted early
  // moves the ones after it. Repetition is -1 for an item that does not repeat; "10252_01" has 1
  // and "10435_02" has 2.
  const Case person_cases[] = {{0, "10016", -1},      {11, "10230", -1},  {18, "10252_01", 1},
                               {28, "10259", -1},     {716, "10068", -1}, {717, "2", -1},
                               {718, "10502", -1},    {100, "10435_02", 2}};
  for (const Case& c : person_cases) {
    EXPECT_EQ(person[static_cast<std::size_t>(c.position)].ItemCode, c.code) << c.position;
    EXPECT_EQ(person[static_cast<std::size_t>(c.position)].Repetition, c.repetition) << c.position;
  }
  EXPECT_EQ(employer[0].ItemCode, "10001");
  EXPECT_EQ(employer[1].ItemCode, "10470");
  EXPECT_EQ(employer[45].ItemCode, "10039");

  const TUdajeHlaseniMPSV& first = person[0];
  EXPECT_EQ(first.Element, "typFormulare");
  EXPECT_EQ(first.Title, "Typ formuláře");
  EXPECT_EQ(first.Section, "Formulář");
  EXPECT_EQ(first.MaxLength, 1);
  EXPECT_EQ(first.CodeList, "CIS Typ formuláře");
  EXPECT_EQ(first.MonthCode, "x");
  EXPECT_EQ(first.Obligation, "P");
  EXPECT_EQ(first.Path, "jmhz/formularOsoby/hlavicka/typFormulare");
  EXPECT_EQ(person[28].NumberKind, "desetinné číslo (3)");
  EXPECT_EQ(employer[1].Path, "nan");
  // Every code of a table once: a look-up by code finds the row it names.
  for (const auto& item : person) EXPECT_EQ(FindJmhzItem(item.ItemCode, 0).Path, item.Path) << item.ItemCode;
  for (const auto& item : employer) EXPECT_EQ(FindJmhzItem(item.ItemCode, 1).Path, item.Path) << item.ItemCode;
}

// Mode 0 searches the person items, 1 the employer items and 3 both. The code must match exactly:
// "10252_1" does not find "10252_01", and a space at the end is not cut off.
TEST_F(JmhzItemCatalogue, LookUpsSearchTheTablesOfTheirModeAndGiveTheDefaultForUnknownCodes) {
  struct Case {
    const char* code;
    int table;
    const char* found_code;
  };
  const Case cases[] = {
      {"10016", 0, "10016"},   {"10016", 1, "99"},  {"10016", 3, "10016"}, {"10001", 0, "99"},
      {"10001", 1, "10001"},   {"10001", 3, "10001"}, {"10470", 2, "10470"}, {"10451_12l", 0, "10451_12l"},
      {"10252_1", 3, "99"},    {"10016 ", 3, "99"}, {"", 3, "99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindJmhzItem(c.code, c.table).ItemCode, c.found_code) << c.code << " mode " << c.table;
  }
  // A look-up that fails raises no error but gives a filled default item, so a caller can tell it
  // only by its contents, such as the code "99".
  const TUdajeHlaseniMPSV none = FindJmhzItem("12345", 3);
  EXPECT_EQ(none.Element, "def");
  EXPECT_EQ(none.Title, "def");
  EXPECT_EQ(none.MaxLength, 1);
  EXPECT_EQ(none.DataType, "text");
  EXPECT_EQ(none.Repetition, -1);
  EXPECT_EQ(none.Path, "def");
  EXPECT_TRUE(none.Section.empty());
  EXPECT_EQ(std::string(kJmhzLookupErrorText) + "12345", "Interní chyba vyhledávání TUdajeHlaseniMPSV : 12345");
}

TEST_F(JmhzItemCatalogue, AccessorsByPositionGiveTheEditorKindAndRefusePositionsOutsideTheTable) {
  EXPECT_EQ(RegItemKind(0), 1);  // no type shipped yet

  struct Case {
    int (*kind)(int);
    std::string (*description)(int);
    int position;
  };
  // The table has 154 rows at positions 0 to 153, so 154 is the first one refused.
  const Case cases[] = {
      {RegItemKind, RegItemDescription, 154},
      {RegItemKind, RegItemDescription, -3},
  };
  for (const Case& c : cases) {
    const std::string expected = "Index " + std::to_string(c.position) + " mimo rozsah pole!";
    // Both accessors are tried for each position. The try block stands inside the loop, so the
    // exception of the first call does not keep the second from being made.
    for (int step = 0; step < 2; ++step) {
      try {
        if (step == 0) {
          (void)c.kind(c.position);
        } else {
          (void)c.description(c.position);
        }
        ADD_FAILURE() << "position " << c.position << " accepted";
      } catch (const core::RangeError& e) {
        EXPECT_EQ(e.what(), expected);
      }
    }
  }
  // The last valid position, to show that the limit is not one row too strict.
  EXPECT_NO_THROW((void)RegItemDescription(153));
}

// Walks all 154 items through the 18 action columns. A "." means the item is not used in that
// column, "P" that it is mandatory, and any other letter that it is used but not mandatory.
TEST_F(JmhzItemCatalogue, RegistrationItemsCarryTheirActionMarks) {
  const auto marks = Entries(testing::kRegistrationMarks);
  const auto items = RegItems();
  ASSERT_EQ(marks.size(), 154u);
  ASSERT_EQ(items.size(), 154u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].ItemCode, marks[i].key) << i;
    for (int column = 1; column <= 18; ++column) {
      // Columns count from 1 and the letters from 0, hence the step back by one.
      const char m = marks[i].letters[static_cast<std::size_t>(column - 1)];
      EXPECT_EQ(IsRegItemUsed(column, items[i]), m != '.') << marks[i].key << " column " << column;
      // The form by position must give the same answer as the form that takes the item itself.
      EXPECT_EQ(IsRegItemUsedAt(column, static_cast<int>(i)), m != '.') << marks[i].key << " column " << column;
      EXPECT_EQ(IsRegItemMandatory(column, items[i]), m == 'P') << marks[i].key << " column " << column;
    }
  }
  EXPECT_THROW((void)IsRegItemUsedAt(1, 154), std::out_of_range);

  const TUdajeRegistraceZam& none = DefaultRegItem();
  EXPECT_EQ(none.ItemCode, "99");
  EXPECT_EQ(none.Path, "default");
  EXPECT_EQ(none.FormatClass, "N");
  EXPECT_EQ(none.DataType, "číselník");
  EXPECT_EQ(none.CodeList, "CIS Typ akce");
  EXPECT_EQ(none.CheckRule[0], "číselník C_AKCE");
  EXPECT_EQ(none.SampleValue, "6");
  // The default item is mandatory in each column, so code that falls back on it treats the item as
  // required whatever the action.
  for (int column = 1; column <= 18; ++column) EXPECT_TRUE(IsRegItemMandatory(column, none));
}

TEST_F(JmhzItemCatalogue, ActionColumnsFollowTheActivityCodeAndEmploymentKind) {
  struct Case {
    int action;
    const char* activity;
    const char* kind;
    int column;
  };
  // Actions 1 to 4 have three columns each, starting at 3 * (action - 1) + 1: action 3 with
  // activity "10" gives 7 + 1 = 8, and action 2 with "11" gives 4 + 2 = 6. Kind "2" moves activity
  // "5" to the third column but leaves "15", "A", "0" and an empty activity in the first. Actions
  // 5, 7 and 10 ignore both texts and give action + 8. An action outside 1 to 10 gives 0, meaning
  // no column.
  const Case cases[] = {
      {1, "m", "1", 3},    {1, "5", "2", 3},    {1, "5", "1", 1},     {2, "10", "1", 5},  {7, "10", "2", 15},
      {7, "", "", 15},     {11, "10", "2", 0},  {0, "1", "1", 0},     {-1, "1", "1", 0},  {1, " 10\t", "", 2},
      {3, "13", "1", 9},   {4, "14", "", 12},   {4, "12", "2", 12},   {2, "11", "", 6},   {3, "5", " 2 ", 9},
      {1, "15", "2", 1},   {1, "A", "2", 1},    {4, "", "2", 10},     {4, "0", "2", 10},  {1, "55", "2", 1},
      {5, "M", "2", 13},   {10, "1", "1", 18},  {3, "10", "2", 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegActionColumn(c.action, c.activity, c.kind), c.column)
        << "action " << c.action << " activity \"" << c.activity << "\" kind \"" << c.kind << '"';
  }
  struct Norm {
    int in;
    int out;
  };
  // Columns 1 to 18 stay as they are and the rest become 1, including the 0 that RegActionColumn
  // gives for an unknown action.
  for (const Norm n : {Norm{0, 1}, Norm{1, 1}, Norm{2, 2}, Norm{18, 18}, Norm{19, 1}, Norm{-4, 1}}) {
    EXPECT_EQ(NormaliseRegColumn(n.in), n.out) << n.in;
  }
}

TEST_F(JmhzItemCatalogue, AnItemIsRelevantWhereItsActionColumnHasAMark) {
  const int end_of_subjection = testing::RegItemPosition("10012");  // marks only in columns 17 and 18
  const int transfer = testing::RegItemPosition("10222");           // a mark only in column 13
  ASSERT_GE(end_of_subjection, 0);
  // RegItemPosition gives -1 for a code it does not find; the test stops here before that is used
  // as a position.
  ASSERT_GE(transfer, 0);
  struct Case {
    const char* action;
    int position;
    bool relevant;
  };
  // Action "9" leads to column 17, where item 10012 has a mark, and "7" to column 15, where it has
  // none. Texts that name no action, such as "x", "0" or "11", make the item relevant without a
  // look at its marks: falling back on column 1 would give false, as action "1" does.
  const Case cases[] = {
      {"x", end_of_subjection, true},   {"", end_of_subjection, true},   {"0", end_of_subjection, true},
      {"11", end_of_subjection, true},  {"7", end_of_subjection, false}, {"9", end_of_subjection, true},
      {"10", end_of_subjection, true},  {"8", end_of_subjection, false}, {"1", end_of_subjection, false},
      {"5", transfer, true},            {"6", transfer, false},          {" 5", transfer, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRegItemRelevant(c.action, "1", "1", c.position), c.relevant)
        << "action \"" << c.action << "\" position " << c.position;
  }
}

// The kind is shared by the whole program, so the first check holds only while nothing run earlier
// in the same process has left another kind set.
TEST_F(JmhzItemCatalogue, TheTreeEditorsCatalogueKindStartsAtTheRegistrationItems) {
  EXPECT_EQ(PropertyCatalogueKind(), kCatalogueRegItems);
  SetPropertyCatalogueKind(kCatalogueJmhzPersonItems);
  EXPECT_EQ(PropertyCatalogueKind(), 1);
  // Puts the starting kind back for later tests. The checks above are EXPECTs, which do not stop
  // the test, so this line is reached even when one of them fails.
  SetPropertyCatalogueKind(kCatalogueRegItems);
}

}  // namespace
}  // namespace pel::filings::jmhz
