// Order-set files: their names from the kinds set and back, the captions, and
// the 499-byte records with their code page, trimming and stored flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "base/files/S_Soubor.h"
#include "payments/bank/payment_orders.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::payments::bank;

// Checks the files that keep an order set, from their names down to single bytes. A name is made
// from a set of kind bits and read back to one, not always to the same bits. SampleOrder fills the
// order that the write test and the virtual-item test share; the first sends it through a
// temporary file and checks raw bytes at fixed offsets before reading the orders back. The layout
// test runs the same kind of conversion on byte images, without a file.
TEST(OrderSetNames, KindsGiveLettersAndCaptionsAndReadBack) {
  const struct {
    std::uint16_t kinds;
    const char* name;
    // A name cannot hold every combination: 0x0300 gives the letter S, which reads back as 0x0002.
    // The kinds 0x0010 and 0x0040 together give the digit 5, the sum of their own digits 1 and 4,
    // and do read back whole.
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
  EXPECT_EQ(sets.AllCreatedKinds(), 0x000B);
}

namespace {

Type_ObecB_obj SampleOrder() {
  Type_ObecB_obj o(5, kKindAllDeductions);
  o.SetAmount(12345);
  o.SetText(2, " 19 ");
  o.SetText(3, "1234562");
  o.SetOrdererBankCode(100);
  o.SetText(5, "Komerční banka");
  o.SetText(7, "");
  o.SetText(8, "987654322");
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

// Binary mode and stream-buffer iterators keep bytes that text reading could change or skip. A
// missing file gives an empty vector, which the caller's size check catches.
std::vector<std::uint8_t> ReadAllOrderSetFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(OrderSetFile, OrdersSurviveAWriteAndReadWithTheirCodePageAndFlags) {
  samples::TempDir dir;
  const std::string path = dir.path() + OrderSetFileName(5, kKindAllDeductions | kKindLevies);
  Type_ObecB_obj deduction = SampleOrder();
  Type_ObecB_obj levy = SampleOrder();
  levy.SetOrderGroup(kGroupLevy);
  levy.SetSummed(true);
  ASSERT_TRUE(WriteOrderSetFile(path, {&deduction, &levy}));

  const std::vector<std::uint8_t> f = ReadAllOrderSetFile(path);
  ASSERT_EQ(f.size(), 2u * 499);
  EXPECT_EQ(f[0], 5);
  // Amounts are stored low byte first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
  EXPECT_EQ(f[1] | (f[2] << 8), 12345);
  EXPECT_EQ(f[6], 2);  // " 19 " stored trimmed
  EXPECT_EQ(std::string(f.begin() + 7, f.begin() + 9), "19");
  // The cut is at 28 characters, not UTF-8 bytes: these take 32 bytes in UTF-8 but one byte each
  // in the file's code page.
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
  EXPECT_EQ(d.OrdererAccountText(), "000019-0001234562/0100");
  // The stored flag of this record is 1, as checked above, so it is the reading and not the
  // writing that drops it.
  EXPECT_FALSE(orders[1]->IsSummedOrder());  // a levy is never summed
  EXPECT_EQ(orders[1]->OrderGroup(), kGroupLevy);
}

// Where each item of an order lies in memory and in the order-set file,
// counted by hand: the layouts' keys reach those places, and an order moves
// to its file and back byte for byte (texts of plain letters, which no
// trimming or code page changes).
TEST(OrderSetFile, EachItemLiesAtItsPlaceInTheOrderAndTheFile) {
  struct Place {
    const char* key;
    // Offsets in the memory image and in the file record. For a text the width includes its
    // leading length byte, so a width of 7 holds 6 characters.
    std::size_t image, file, width;
    bool text;
  };
  const Place places[] = {
      {"BANKTYPE", 0, 0, 1, false}, {"OBB01", 1, 1, 4, false},   {"OBB02", 5, 6, 7, true},
      {"OBB03", 12, 13, 11, true},  {"OBB04", 23, 24, 2, false}, {"OBB05", 25, 26, 21, true},
      {"OBB06", 46, 47, 21, true},  {"OBB07", 67, 72, 7, true},  {"OBB08", 74, 79, 11, true},
      {"OBB09", 85, 90, 2, false},  {"OBB10", 87, 92, 11, true}, {"OBB11", 98, 103, 2, false},
      {"OBB12", 100, 105, 11, true}, {"OBB13", 111, 116, 29, true}, {"OBB15", 144, 146, 4, false},
      {"OBB16", 148, 150, 1, false}, {"OBB17", 149, 151, 1, false}, {"OBB18", 150, 152, 4, false},
      {"OBB19", 154, 156, 4, false}, {"OBB20", 158, 160, 1, false}, {"OBB21", 159, 161, 12, true},
      {"OBB22", 171, 173, 35, true}, {"OBB23", 206, 208, 1, false}, {"OBB24", 207, 209, 4, false},
      {"OBB25", 211, 213, 4, false}, {"OBB26", 215, 217, 1, false}, {"OBB27", 216, 218, 12, true},
      {"OBB28", 228, 230, 35, true},
  };
  EXPECT_EQ(kObecBImageLength, 279u);
  EXPECT_EQ(kObecBFileRecordLength, 499);
  // Bytes 263 to 278 of the image belong to none of the items placed here. They stay zero, which
  // the comparison at the end of the test expects after reading back.
  Type_ObecB_obj::Image image{};
  int seed = 1;
  for (const Place& p : places) {
    SCOPED_TRACE(p.key);
    const ::platform::FieldInfo* in_memory = ::platform::FindFieldByKey(obecb::kFields, p.key);
    const ::platform::FieldInfo* in_file = ::platform::FindFieldByKey(obecbfile::kFields, p.key);
    ASSERT_NE(in_memory, nullptr);
    ASSERT_NE(in_file, nullptr);
    EXPECT_EQ(::platform::FindFieldByCode(obecb::kFields, in_memory->code), in_memory);
    EXPECT_EQ(::platform::FindFieldByCode(obecbfile::kFields, in_file->code), in_file);
    EXPECT_EQ(in_memory->offset, p.image);
    EXPECT_EQ(in_file->offset, p.file);
    EXPECT_EQ(in_memory->width, p.width);
    EXPECT_EQ(in_file->width, p.width);
    // Texts are filled to their full width. The seed shifts the pattern from item to item, so that
    // a swapped place shows up; later numbers pass 255 and the cast keeps their low byte.
    if (p.text) {
      image[p.image] = static_cast<std::uint8_t>(p.width - 1);
      for (std::size_t i = 1; i < p.width; ++i) image[p.image + i] = static_cast<std::uint8_t>('A' + (seed + i) % 26);
    } else {
      for (std::size_t i = 0; i < p.width; ++i) image[p.image + i] = static_cast<std::uint8_t>(seed * 37 + i);
    }
    ++seed;
  }
  // The order group: four bytes in memory, one signed byte in the file.
  EXPECT_EQ(::platform::FindFieldByKey(obecb::kFields, "OBB14")->offset, 140u);
  EXPECT_EQ(::platform::FindFieldByKey(obecbfile::kFields, "OBB14")->offset, 145u);
  const std::uint8_t minus_eight[] = {0xF8, 0xFF, 0xFF, 0xFF};
  std::copy(std::begin(minus_eight), std::end(minus_eight), image.begin() + 140);

  const auto file = ObecBFileRecord(image);
  for (const Place& p : places) {
    SCOPED_TRACE(p.key);
    EXPECT_TRUE(std::equal(image.begin() + p.image, image.begin() + p.image + p.width, file.begin() + p.file));
  }
  EXPECT_EQ(file[145], 0xF8);
  // These bytes mark the gaps between the file's items: byte 5, bytes 68 to 71, and the tail from
  // 265 to 498.
  for (std::size_t b : {5u, 68u, 71u, 265u, 498u}) EXPECT_EQ(file[b], 0) << b;
  // Reading back must extend the sign of the group: 0xF8 becomes F8 FF FF FF again, where a zero
  // extension would give 248.
  EXPECT_EQ(ObecBImageFromFile(file), image);
}

// For a fund the creditor packs two numbers: 3 * 65536 + 12 = 196620, with 12 in the low half and
// 3 in the high half. The creditor item then shows the low half alone, and for a levy it is empty.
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
  // The group is still kGroupLevy from the last case, so splitting the creditor into these two
  // items does not depend on the fund group.
  o.SetCreditor(3 * 65536 + 12);
  EXPECT_EQ(o.ItemText("v_ob_CisloFond"), "3");
  EXPECT_EQ(o.ItemText("v_ob_KodFond"), "12");
  EXPECT_EQ(o.ItemText("vg_HPucetPK"), "19 - 1234562");
  EXPECT_EQ(o.ItemText("vg_HPucetPJ"), "987654322");
  EXPECT_EQ(o.ItemText("vg_HSOFucetPJ"), "987654322");
  EXPECT_EQ(o.ItemText("OBB04"), "0100");
  EXPECT_EQ(o.ItemText("OBB11"), "0558");
  EXPECT_EQ(o.ItemText("Y1a"), "");  // no employee: found, empty
}

TEST(OrderSetFile, AFileOfBrokenRecordsIsRefused) {
  samples::TempDir dir;
  // These 509 bytes are one whole record and 10 bytes of another. The file is refused as a whole,
  // with no order returned for the complete record.
  const std::string path = dir.write_file("B05xSxxx.DTA", std::string(499 + 10, '\0'));
  EXPECT_THROW((void)ReadOrderSetFile(path, kKindAllDeductions), base::TVeryCommonFileStreamException);
}
