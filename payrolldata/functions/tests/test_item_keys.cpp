// Item key tables, hour-item codes and the alias to identifier conversion.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "payrolldata/functions/U_ItemKeys.h"
#include "platform/dialogs/recording_dialog_host.h"

using namespace pel::payrolldata;

TEST(ItemKeys, TablesCodesAndIdentifiers) {
  const TItemKeyTables& t = ItemKeyTables();
  ASSERT_EQ(t.combined.size(), 206u);
  EXPECT_EQ(t.combined[20], "Y55-1b");
  EXPECT_EQ(t.combined.back(), "Y949d");
  EXPECT_EQ(t.Table("Y55-{m:X}a")[9], "Y55-Aa");
  EXPECT_EQ(t.Table("Y55x{m:X}{d:X}").back(), "Y55xCD");
  EXPECT_EQ(t.Table("Y41-{i}")[0], "Y41e");
  EXPECT_EQ(t.Table("Y66g{ii}")[12], "Y66g13");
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

  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost dialogs(std::move(h));
  std::string id;
  Alias2Id_s("Y18a", id);
  EXPECT_EQ(id, "18a");
  Alias2Id_s("Jmeno", id);
  EXPECT_EQ(id, "meno");
  Alias2Id_s("NUT02@L", id);
  EXPECT_EQ(id, "NUT02@L");
  EXPECT_TRUE(host->entries().empty());
  Alias2Id_s("M_MesMzd", id);
  EXPECT_EQ(id, "M_MesMzd");
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "Interní chyba: Alias2Id_s - MZDOVÉ");
}
