// The constant texts of the deviation kinds and the day and hour items:
// row counts and codes, the copied rows, the field capacities (counted in
// characters, not bytes), the labels and the rows quoted in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/utf8.h"
#include "reports/payslips/AbsenceTexts.h"

namespace {

using namespace pel::reports;
using pel::core::utf8_length;

// Keeps table order and duplicates, so one comparison with an expected list checks the codes,
// their order and the row count together.
std::vector<int> Codes(const std::vector<TItemTextRec>& rows) {
  std::vector<int> codes;
  for (const auto& r : rows) codes.push_back(r.code);
  return codes;
}

// Both ends are included: Span(1, 3) gives 1, 2, 3. A first above last gives an empty list.
std::vector<int> Span(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// The deviation's row by its code; nullptr for a code without one.
const TItemTextRec* ByCode(int code) {
  // The scan returns the first match, as a pointer into the table itself rather than to a copy.
  for (const TItemTextRec& r : DeviationTexts())
    if (r.code == code) return &r;
  return nullptr;
}

// Leaves out the code on purpose, since the rows compared here share their texts but carry
// different numbers. The checks are non-fatal, so one call reports every field that differs.
void ExpectSameTexts(const TItemTextRec& a, const TItemTextRec& b) {
  EXPECT_EQ(a.short_name, b.short_name);
  EXPECT_EQ(a.medium_name, b.medium_name);
  EXPECT_EQ(a.long_name, b.long_name);
  EXPECT_EQ(a.description, b.description);
}

}  // namespace

TEST(AbsenceTexts, TablesHaveTheirRowsAndCodes) {
  std::vector<int> deviation = Span(1, 21);
  for (int c : {35, 37, 38, 39, 42, 45}) deviation.push_back(c);
  for (int c : Span(1001, 1018)) deviation.push_back(c);
  for (int c : Span(1022, 1038)) deviation.push_back(c);
  for (int c : Span(1040, 1045)) deviation.push_back(c);
  for (int c : {1052, 2009, 9024, 9025, 9026, 1021}) deviation.push_back(c);
  // Checks the hand-built list before it is used: 21 + 6 + 18 + 17 + 6 + 6 = 74. The order counts
  // too, as 1021 is expected in the very last row and not between 1018 and 1022.
  ASSERT_EQ(deviation.size(), 74u);
  EXPECT_EQ(Codes(DeviationTexts()), deviation);
  EXPECT_EQ(Codes(HourItemTexts()), Span(1, 77));
  EXPECT_EQ(Codes(CalendarDayItemTexts()), Span(1, 58));
  EXPECT_EQ(Codes(WorkingDayItemTexts()), Span(1, 60));
  EXPECT_EQ(HourItemLabels().size(), 77u);
  EXPECT_EQ(CalendarDayItemLabels().size(), 58u);
  EXPECT_EQ(WorkingDayItemLabels().size(), 60u);
}

TEST(AbsenceTexts, NamesAndLabelsKeepTheirCapacityInCharacters) {
  for (const auto* table : {&DeviationTexts(), &HourItemTexts(), &CalendarDayItemTexts(), &WorkingDayItemTexts()})
    for (const TItemTextRec& r : *table) {
      // Adds the row's code to a failure message; it doesn't tell which of the four tables the row
      // came from.
      SCOPED_TRACE(r.code);
      EXPECT_FALSE(r.short_name.empty());
      EXPECT_FALSE(r.description.empty());
      EXPECT_LE(utf8_length(r.short_name), kItemShortNameChars);
      EXPECT_LE(utf8_length(r.medium_name), kItemMediumNameChars);
      EXPECT_LE(utf8_length(r.long_name), kItemLongNameChars);
    }
  for (const auto* labels : {&HourItemLabels(), &CalendarDayItemLabels(), &WorkingDayItemLabels()})
    for (const std::string& label : *labels) EXPECT_LE(utf8_length(label), kItemLabelChars) << label;
  // Full-length labels: cut in bytes they would lose their last letters.
  EXPECT_EQ(CalendarDayItemLabels()[56], "K 57 Dův. slevy poj.");
  // The label has 20 characters but 21 bytes in UTF-8, because "ů" takes two, so a limit counted
  // in bytes would give a different answer.
  EXPECT_EQ(utf8_length(CalendarDayItemLabels()[56]), 20u);
  struct Case {
    const std::vector<std::string>* labels;
    int item;
    const char* label;
  };
  const Case cases[] = {
      {&HourItemLabels(), 30, "H 30 Hod v úkol.mzdě"},  {&HourItemLabels(), 1, "H 01 Mateřská dovol."},
      {&HourItemLabels(), 9, "H 09 Dovolená"},          {&WorkingDayItemLabels(), 28, "P 28 Odpracované dny"},
      {&CalendarDayItemLabels(), 49, "K 49 Rezerva KD 49"}, {&WorkingDayItemLabels(), 57, "P 57 Rezerva 57"},
  };
  // Items count from 1 and the vector from 0, so item 30 is read at index 29. The label text
  // carries the same number in two digits, as in "H 01" for item 1.
  for (const Case& c : cases) EXPECT_EQ((*c.labels)[static_cast<std::size_t>(c.item - 1)], c.label);
}

TEST(AbsenceTexts, RowsQuotedInFull) {
  struct Case {
    int code;
    // The three names are compared whole, the description only by its beginning.
    const char *short_name, *medium_name, *long_name, *description_start;
  };
  const Case cases[] = {
      {2, "Nemoc", "Nemoc - neschopnost", "Nemoc - neschopnost", "Pracovní neschopnost pro nemoc, lázeňská"},
      {7, "Prostoje/škol.", "Prostoje/škol.zam.", "Prostoje/školení zaměstnanců", "Prostoje/školení placené"},
      {10, "Volno plac.zam.", "Volno placené zam.", "Volno plac.zam./překážky zam.", "Zákonné volno placené"},
      {14, "Zák.volno nepl.", "Zák. volno neplacené", "Zák.volno nepl/překážky zam.", "Zákonné volno neplacené"},
      {42, "Zdr.volno-sickD", "Zdr.volno(sick days)", "Zdravotní volno (sick days)", "Zdravotní volno (sick"},
      {1024, "Hod.přesčas-I", "Hod.přesčas-I.saz", "Odpr. hod. přesč. dle sazby 1",
       "Odpracované hodiny přesčas s příplatkem dle sazby 1 "},
      {1027, "Hod.svátek sm.", "Hod. svátek směna", "Odpr.hod.svátek sm.přípl.saz.", "Odpracované hodiny ve svátek"},
      {1041, "Odpr.hod.neprop", "Odprac. hod. neprop.", "Odpr.hod.neprop. i záp. do 42c",
       "Odpracované hodiny neproplacené"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TItemTextRec* r = ByCode(c.code);
    // Fatal, because the lines below dereference r; a missing row ends the whole test, including
    // the cases after it.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->short_name, c.short_name);
    EXPECT_EQ(r->medium_name, c.medium_name);
    EXPECT_EQ(r->long_name, c.long_name);
    // With start position 0, rfind can match only at the very beginning, so the result is 0 for a
    // matching prefix and npos otherwise.
    EXPECT_EQ(r->description.rfind(c.description_start, 0), 0u) << r->description;
  }
  // These lookups are dereferenced without a null check, so they rely on the codes being in the
  // deviation table, as the row test above expects.
  EXPECT_NE(ByCode(1025)->description.find("dle sazby 2 z parametrů"), std::string::npos);
  EXPECT_NE(ByCode(1026)->description.find("dle sazby 3 z parametrů"), std::string::npos);
  // No-break spaces, as the entry screens show them.
  EXPECT_NE(ByCode(10)->description.find("s\u00A0akcí pro děti a\u00A0mládež"), std::string::npos);
  EXPECT_NE(ByCode(21)->description.find("nezadáno\u00A0rodičovská"), std::string::npos);
}

TEST(AbsenceTexts, CopiedRowsRepeatTheirSourceUnderTheirOwnCode) {
  // Codes 1 to 18 are paired with 1001 to 1018, the source code plus 1000.
  for (int code = 1; code <= 18; ++code) {
    SCOPED_TRACE(code);
    ExpectSameTexts(*ByCode(1000 + code), *ByCode(code));
  }
  // The same offset holds for these four, for example 42 and 1042. Codes 35 and 39 can't join the
  // list: 1035 has a long name of its own, checked below, and 1039 is not among the expected
  // codes, so its lookup would give nullptr.
  for (int code : {37, 38, 42, 45}) {
    SCOPED_TRACE(code);
    ExpectSameTexts(*ByCode(1000 + code), *ByCode(code));
  }
  // Row 1021 exists but is no copy of 21, which is why the first loop stops at 18.
  EXPECT_NE(ByCode(1021)->long_name, ByCode(21)->long_name);
  EXPECT_EQ(ByCode(1021)->long_name, "Otcovská dovolená - hod.");
  EXPECT_NE(ByCode(1035)->long_name, ByCode(35)->long_name);
  // The first 21 items of every area are the deviation kinds 1 to 21.
  for (const auto* table : {&HourItemTexts(), &CalendarDayItemTexts(), &WorkingDayItemTexts()})
    for (int i = 1; i <= 21; ++i) ExpectSameTexts((*table)[static_cast<std::size_t>(i - 1)], *ByCode(i));
  // Working days 59 and 60 carry the sick days and free days under their own numbers.
  EXPECT_EQ(WorkingDayItemTexts()[58].code, 59);
  // Index 58 is item 59. Its texts must equal those of deviation 42 although its code differs, so
  // the code is checked separately.
  ExpectSameTexts(WorkingDayItemTexts()[58], *ByCode(42));
  EXPECT_EQ(WorkingDayItemTexts()[59].code, 60);
  ExpectSameTexts(WorkingDayItemTexts()[59], *ByCode(45));
  // The placeholders are the same text in all four fields.
  for (const TItemTextRec* r : {&CalendarDayItemTexts()[48], &WorkingDayItemTexts()[56]}) {
    // Comparing three fields with the long name is enough to prove all four equal. The rows are
    // calendar-day item 49 and working-day item 57.
    EXPECT_EQ(r->short_name, r->long_name);
    EXPECT_EQ(r->medium_name, r->long_name);
    EXPECT_EQ(r->description, r->long_name);
  }
  // Index 29 is item 30, whose medium name shortens the first word that the long name spells out.
  EXPECT_EQ(HourItemTexts()[29].medium_name, "Hod. v úkolové mzdě");
  EXPECT_EQ(HourItemTexts()[29].long_name, "Hodiny v úkolové mzdě");
}
