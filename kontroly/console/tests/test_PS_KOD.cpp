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

TEST(CodePages, BoxDrawingWithoutBoxes) {
  EXPECT_EQ(KODCH2CH(Kam("╔")[0], 2, 4), '|');
  EXPECT_EQ(KODCH2CH(Kam("═")[0], 2, 4), '-');
  EXPECT_EQ(KODCH2CH(Kam("╬")[0], 2, 4), '+');
  EXPECT_EQ(KODCH2CH(Kam("╬")[0], 2, 5), '+');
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
  }
}

TEST(CodePages, OutsideTheTable) {
  for (int to = 1; to <= 5; ++to) EXPECT_EQ(KODCH2CH('7', 2, to), '7');
  EXPECT_EQ(KODCH2UNICODES('A', 2), std::string("A\0", 2));
  EXPECT_EQ(KODCH2UNICODES(Kam("č")[0], 2), std::string("\x0D\x01", 2));
  EXPECT_THROW((void)KODCH2CH('a', 0, 2), pel::core::RangeError);
  EXPECT_THROW((void)KODCH2CH(Kam("č")[0], 2, 9), pel::core::RangeError);
  EXPECT_EQ(KODCH2CH('7', 2, 9), '7');
}

