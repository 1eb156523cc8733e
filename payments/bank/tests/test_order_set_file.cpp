// Order-set files: their names from the kinds set and back, the captions, and
// the 499-byte records with their code page, trimming and stored flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "params/files/S_Soubor.h"
#include "payments/bank/U_ObecB.h"
#include "testsupport/fixtures/TempDir.h"

using namespace pel;
using namespace pel::payments::bank;

TEST(OrderSetNames, KindsGiveLettersAndCaptionsAndReadBack) {
  const struct {
    std::uint16_t kinds;
    const char* name;
    std::uint16_t read_back;
    const char* caption;
  } cases[] = {
      {0x0003, "B05ZSxxx.DTA", 0x0003, "Zálohy Srážky"},
      {0x0300, "B05xSxxx.DTA", 0x0002, "Srážky"},
      {0x0302, "B05xSxxx.DTA", 0x0002, "Srážky"},
      {0x0200, "B05xVxxx.DTA", 0x0200, "Výplaty"},
      {0x0100, "B05xDxxx.DTA", 0x0100, "Další srážky"},
      {0x000C, "B05xxFOx.DTA", 0x000C, "Fondy Odvody"},
      {0x0010, "B05xxxx1.DTA", 0x0010, "Spořitel (vyúčtování)"},
      {0x0040, "B05xxxx4.DTA", 0x0040, "Spořitel (zálohy)"},
      {0x0050, "B05xxxx5.DTA", 0x0050, "Spořitel (zálohy) Spořitel (vyúčtování)"},
      {0x0000, "B05xxxxx.DTA", 0x0000, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrderSetFileName(5, c.kinds), c.name) << c.kinds;
    EXPECT_EQ(KindsFromFileName(std::string("/data/") + c.name), c.read_back) << c.name;
    EXPECT_EQ(Type_SestavaMnozina_obj(c.kinds).Caption(), c.caption) << c.kinds;
  }
  EXPECT_EQ(OrderSetFileName(27, kKindAdvances), "B27Zxxxx.DTA");

  TObjectListSestavaMnozina sets;
  sets.Add(0x0003);
  sets.Add(0x0008);
  EXPECT_EQ(sets.FindKindsByCaption("Odvody"), 0x0008);
  EXPECT_EQ(sets.FindKindsByCaption("odvody"), 0);
  EXPECT_EQ(sets.AllCreatedKinds(), 0x000B);
}

namespace {

Type_ObecB_obj SampleOrder() {
  Type_ObecB_obj o(5, kKindAllDeductions);
  o.SetAmount(12345);
  o.SetText(2, " 19 ");
  o.SetText(3, "1234567");
  o.SetOrdererBankCode(100);
  o.SetText(5, "Komerční banka");
  o.SetText(7, "");
  o.SetText(8, "987654321");
  o.SetRecipientBankCode(800);
  o.SetText(10, "2026 03");
  o.SetConstantSymbol(558);
  o.SetText(13, "Exekuce Šťastný Přemysl a spol. s r.o.");  // longer than its 28 characters
  o.SetOrderGroup(kGroupOtherDeduction);
  o.SetCreditor(42);
  o.SetOrdererCode(3);
  o.SetRecipientCode(77);
  o.SetEmployeeId(1001);
  o.SetText(22, "CZ6508000000192000145399");
  o.SetIssueDate(TYPDATUM{5, 3, 2026});
  return o;
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(OrderSetFile, OrdersSurviveAWriteAndReadWithTheirCodePageAndFlags) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + OrderSetFileName(5, kKindAllDeductions | kKindLevies);
  Type_ObecB_obj deduction = SampleOrder();
  Type_ObecB_obj levy = SampleOrder();
  levy.SetOrderGroup(kGroupLevy);
  levy.SetSummed(true);
  ASSERT_TRUE(WriteOrderSetFile(path, {&deduction, &levy}));

  const std::vector<std::uint8_t> f = ReadAll(path);
  ASSERT_EQ(f.size(), 2u * 499);
  EXPECT_EQ(f[0], 5);
  EXPECT_EQ(f[1] | (f[2] << 8), 12345);
  EXPECT_EQ(f[6], 2);  // " 19 " stored trimmed
  EXPECT_EQ(std::string(f.begin() + 7, f.begin() + 9), "19");
  const std::string text = core::FromUtf8(core::CodeTable::Kamenicky, "Exekuce Šťastný Přemysl a sp");
  EXPECT_EQ(f[116], 28);
  EXPECT_EQ(std::string(f.begin() + 117, f.begin() + 145), text);
  EXPECT_EQ(static_cast<std::int8_t>(f[145]), -8);
  EXPECT_EQ(f[499 + 150], 1);  // the summed flag as the order had it

  const auto orders = ReadOrderSetFile(path, kKindAllDeductions | kKindLevies);
  ASSERT_EQ(orders.size(), 2u);
  const Type_ObecB_obj& d = *orders[0];
  EXPECT_EQ(d.Amount(), 12345);
  EXPECT_EQ(d.Text(2), "19");
  EXPECT_EQ(d.Text(5), "Komerční banka");
  EXPECT_EQ(d.Text(13), "Exekuce Šťastný Přemysl a sp");
  EXPECT_EQ(d.OrderGroup(), kGroupOtherDeduction);
  EXPECT_EQ(d.RecipientCode(), 77);
  EXPECT_EQ(d.EmployeeId(), 1001);
  EXPECT_EQ(d.Text(22), "CZ6508000000192000145399");
  EXPECT_EQ(d.IssueDate(), (TYPDATUM{5, 3, 2026}));
  EXPECT_EQ(d.OrdererAccountText(), "000019-0001234567/0100");
  EXPECT_EQ(d.OrdererAccountKey(), "00001900012345670100");
  EXPECT_FALSE(orders[1]->IsSummedOrder());  // a levy is never summed
  EXPECT_EQ(orders[1]->OrderGroup(), kGroupLevy);
}

TEST(OrderSetFile, VirtualItemsFollowTheOrderGroup) {
  Type_ObecB_obj o = SampleOrder();
  const struct {
    std::int32_t group;
    std::int32_t creditor;
    const char* veritel;
  } cases[] = {{kGroupOtherDeduction, 42, "42"}, {kGroupPayout, 7, "7"}, {kGroupAdvance, 9, "9"},
               {kGroupFund, 3 * 65536 + 12, "12"}, {kGroupLevy, 42, ""}};
  for (const auto& c : cases) {
    o.SetOrderGroup(c.group);
    o.SetCreditor(c.creditor);
    EXPECT_EQ(o.ItemText("v_ob_Veritel"), c.veritel) << c.group;
  }
  o.SetCreditor(3 * 65536 + 12);
  EXPECT_EQ(o.ItemText("v_ob_CisloFond"), "3");
  EXPECT_EQ(o.ItemText("v_ob_KodFond"), "12");
  EXPECT_EQ(o.ItemText("vg_HPucetPK"), "19 - 1234567");
  EXPECT_EQ(o.ItemText("vg_HPucetPJ"), "987654321");
  EXPECT_EQ(o.ItemText("vg_HSOFucetPJ"), "987654321");
  EXPECT_EQ(o.ItemText("OBB04"), "0100");
  EXPECT_EQ(o.ItemText("OBB11"), "0558");
  EXPECT_EQ(o.ItemText("Y1a"), "");  // no employee: found, empty
}

TEST(OrderSetFile, AFileOfBrokenRecordsIsRefused) {
  testsupport::TempDir dir;
  const std::string path = dir.write_file("B05xSxxx.DTA", std::string(499 + 10, '\0'));
  EXPECT_THROW((void)ReadOrderSetFile(path, kKindAllDeductions), params::TVeryCommonFileStreamException);
}
