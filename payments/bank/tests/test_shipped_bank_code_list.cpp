// The bank code list the build writes and the installation ships: the program
// reads it as the suite's TBANCONS.TAB, every format under its own number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/start/BankFormats.h"
#include "payrolldata/banks/BankCodeList.h"
#include "testsupport/main/test_dirs.h"


namespace {

std::string ShippedPath() { return pel::testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"); }

}  // namespace

TEST(ShippedBankCodeList, IsTheOneRecordOfTheBuiltInFormatsUnderTheirOwnNumbers) {
  std::ifstream in(ShippedPath(), std::ios::binary);
  ASSERT_TRUE(in) << ShippedPath();
  // Binary mode and raw stream iterators keep every byte as stored; translated line ends or
  // skipped whitespace would upset both the length and the comparison below.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(pel::payrolldata::kBankConsRecordLength));
  EXPECT_EQ(bytes, pel::payrolldata::BankConsFileImage());

  // Loading through the list class shows that the reader accepts the file, which the byte
  // comparison alone cannot.
  pel::payrolldata::TExtObjectListBankyC list;
  list.SetFileName(ShippedPath());
  ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), pel::payrolldata::kBankFormatCount - 2);  // formats 1 and 2 are never listed
  const struct {
    const char* short_name;
    int code;
    // HP is expected to carry bank code 0, so only its output code tells it apart here.
    int bank_code;
  } cases[] = {{"HP", 3, 0}, {"KB", 5, 100}, {"CSOZ", 23, 300}, {"FIO", 27, 2010}, {"RFBZ", 28, 5500},
               {"EXPO", 30, 4000}, {"HSBC", 31, 8150}};
  for (const auto& c : cases) {
    const pel::payrolldata::Type_BankyC_obj* b = list.FindByShortName(c.short_name);
    ASSERT_NE(b, nullptr) << c.short_name;
    EXPECT_EQ(b->OutputCode(), c.code) << c.short_name;
    EXPECT_EQ(b->BankCode(), c.bank_code) << c.short_name;
    // The output code doubles as the index into kBankFormatRows: FIO with code 27 must carry the
    // name of row 27.
    EXPECT_EQ(b->Name(), pel::base::kBankFormatRows[static_cast<std::size_t>(c.code)].name);
  }
}
