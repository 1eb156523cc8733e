// The fund code list the build writes and installs: the built-in table
// with the fund numbers filled in, read by the code list as shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/pattern/payroll_file.h"
#include "testsupport/main/test_dirs.h"

namespace pel::payments::test {
namespace {

TEST(FundCodeListFile, BuiltFromTheTableWithTheNumbersFilledIn) {
  const std::string path = std::string(PEL_BINARY_DIR) + "/suite/GLOBAL/TAB/TFONCONS.TAB";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto expected = payrolldata::FundCodeListFile();
  ASSERT_EQ(bytes.size(), expected.size());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin()));
  for (int n = 0; n < payrolldata::kFondyCEntries; ++n) {
    const std::size_t at = static_cast<std::size_t>(n) * payrolldata::kFondyCRecordLength;
    EXPECT_EQ(bytes[at], n);
    EXPECT_EQ(payrolldata::GetShortString(std::span(bytes).subspan(at, payrolldata::kFondyCRecordLength), 1, 255, 4),
              payrolldata::FundShortName(n));
  }
  // The list reads it as the suite ships it.
  payrolldata::TExtObjectListFondyC list;
  list.SetFileName(path);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 20);
  EXPECT_EQ(list.RecordAt(0)->FundNumber(), 2);
}

}  // namespace
}  // namespace pel::payments::test
