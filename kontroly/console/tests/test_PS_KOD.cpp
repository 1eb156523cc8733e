#include <gtest/gtest.h>

#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "kontroly/console/PS_KOD.h"

using namespace pel::kontroly;
using pel::core::CodeTable;

namespace {
Bytes Kam(const std::string& utf8) { return pel::core::FromUtf8(CodeTable::Kamenicky, utf8); }
}  // namespace

TEST(CodePages, KamenickyToUtf8) {
  const std::string text = "Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉ ôľ";
  EXPECT_EQ(KOD2KOD(Kam(text), 2, 7), text);
  EXPECT_EQ(KOD2KOD(Kam("abc 123"), 2, 7), "abc 123");
}

TEST(CodePages, PlainLettersAndFirstOccurrence) {
  EXPECT_EQ(KOD2KOD(Kam("ě"), 2, 3), "e");
  EXPECT_EQ(KOD2KOD("e", 3, 2), Kam("é"));  // the first "e" of the table
  EXPECT_EQ(KOD2KOD(Kam("Žluťoučký"), 2, 3), "Zlutoucky");
  EXPECT_EQ(KOD2KOD(Kam("╔═╬"), 2, 3), Kam("╔═╬"));  // box drawing stays as in Kamenický
}

TEST(CodePages, BoxDrawingWithoutBoxes) {
  EXPECT_EQ(KODCH2CH(Kam("╔")[0], 2, 4), '|');
  EXPECT_EQ(KODCH2CH(Kam("═")[0], 2, 4), '-');
  EXPECT_EQ(KODCH2CH(Kam("╬")[0], 2, 4), '+');
  EXPECT_EQ(KODCH2CH(Kam("╬")[0], 2, 5), '+');
  EXPECT_EQ(KOD2KOD(Kam("╔═╗"), 2, 7), "|-|");
  // PC Latin 2 lacks the mixed box characters: the single-line shape stands in.
  EXPECT_EQ(KODCH2CH(Kam("╒")[0], 2, 1), pel::core::FromUtf8(CodeTable::PcLatin2, "┌")[0]);
  EXPECT_EQ(KODCH2CH(Kam("╔")[0], 2, 1), pel::core::FromUtf8(CodeTable::PcLatin2, "╔")[0]);
}

TEST(CodePages, TablesAreComplete) {
  // Every letter of the table has its own byte in each code page that has it.
  const std::string letters = "áčďéěíňóřšťůúýžôľÁČĎĚÉÍŇÓŘŠŤŮÚÝŽÔĽüäöÜÄÖ";
  for (int from : {1, 2, 4, 5}) {
    const Bytes b = pel::core::FromUtf8(from, letters);
    EXPECT_EQ(b.find('?'), std::string::npos) << from;
    EXPECT_EQ(KOD2KOD(b, from, 7), letters) << from;
    EXPECT_EQ(KOD2KOD(b, from, 2), Kam(letters)) << from;
  }
}

TEST(CodePages, OutsideTheTable) {
  for (int to = 1; to <= 5; ++to) EXPECT_EQ(KODCH2CH('7', 2, to), '7');
  EXPECT_EQ(KODCH2UNICODES('A', 2), std::string("A\0", 2));
  EXPECT_EQ(KOD2KOD("Ab", 2, 6), std::string("A\0b\0", 4));
  EXPECT_EQ(KODCH2UNICODES(Kam("č")[0], 2), std::string("\x0D\x01", 2));
  EXPECT_THROW((void)KODCH2CH('a', 0, 2), pel::core::RangeError);
  EXPECT_THROW((void)KODCH2CH(Kam("č")[0], 2, 9), pel::core::RangeError);
  EXPECT_EQ(KODCH2CH('7', 2, 9), '7');
}

TEST(CodePages, ResultIsAShortString) {
  Bytes text;
  for (int i = 0; i < 200; ++i) text += Kam("ž");
  EXPECT_EQ(KOD2KOD(text, 2, 7).size(), 255u);
  EXPECT_EQ(KOD2KOD(text, 2, 4).size(), 200u);
}
