// Item key tables, hour-item codes and the alias to identifier conversion.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "payrolldata/functions/ItemKeys.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;

TEST(ItemKeys, TablesCodesAndIdentifiers) {
  const TItemKeyTables& t = ItemKeyTables();
  ASSERT_EQ(t.combined.size(), 206u);
  EXPECT_EQ(t.combined[20], "Y55-1b");
  EXPECT_EQ(t.combined.back(), "Y949d");
  const auto table_of = [&t](std::string_view pattern) {
    for (const TKeyTable& k : t.tables)
      if (k.pattern == pattern) return k.keys;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(table_of("Y55-{m:X}a")[9], "Y55-Aa");
  EXPECT_EQ(table_of("Y55x{m:X}{d:X}").back(), "Y55xCD");
  EXPECT_EQ(table_of("Y41-{i}")[0], "Y41e");
  EXPECT_EQ(table_of("Y66g{ii}")[12], "Y66g13");
  std::size_t total = 0;
  for (const auto& table : t.tables) total += table.keys.size();
  EXPECT_EQ(total, 6u + 30 + 8 + 6 + 12 + 12 + 120 + 336 + 6 + 13 + 28 + 21 + 750 + 12 + 12 + 12 + 72 + 24 + 12 +
                       12 + 12 + 12 + 56 + 20);

  std::string code = "nic";
  HourItemCodeOfAlias("h_Dovolena", code);
  EXPECT_EQ(code, "H09");
  code = "nic";
  HourItemCodeOfAlias("H_Dovolena", code);
  EXPECT_EQ(code, "nic");

}
