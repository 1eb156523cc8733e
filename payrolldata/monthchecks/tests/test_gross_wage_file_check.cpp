// The gross-wage file check before the computation over small files built
// in a scratch folder.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "payrolldata/monthchecks/GrossWageFileCheck.h"

namespace pel::payrolldata::monthchecks {
namespace {

namespace fs = std::filesystem;

// Builds one zero-filled record with the id in bytes 0 to 3 and the 16-bit number in bytes 4 and
// 5, in the machine's byte order. That number is the item count in an employee's leading record
// and the wage kind in the item records behind it.
std::string GrossWageFileCheckRecord(std::int32_t id, std::uint16_t count_or_kind) {
  std::string r(kGrossWageRecordLength, '\0');
  std::memcpy(r.data(), &id, 4);
  std::memcpy(r.data() + 4, &count_or_kind, 2);
  return r;
}

class GrossWageFileCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of this fixture running side by side don't
    // overwrite or delete each other's file.
    dir_ = fs::temp_directory_path() / ("pel_dazud_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    path_ = (dir_ / "MZ_DAZUD.DTA").string();
    employee_.id = 501;
    employee_.personal_number = 12;
    employee_.name = "Dvořák";
    employee_.full_name = "Dvořák Petr";
    employee_.position = 1;
    employee_.category = 2;
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode matters: wage kind 10 is stored as the byte 0x0A, which a text stream on Windows
  // would widen to two bytes, shifting the records after it. The temporary stream closes at the
  // end of the statement, so the bytes are written before Run reads them, and a second Write
  // replaces the first.
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  TGrossWageCheckResult Run(int variant = 0) {
    findings_.clear();
    // employee_ is copied into the list at the call, so a test may change it between two runs.
    return CheckGrossWageFile(path_, {employee_}, variant, findings_);
  }

  fs::path dir_;
  std::string path_;
  TGrossWageEmployee employee_;
  std::vector<TMonthCheckFinding> findings_;
};

TEST_F(GrossWageFileCheckTest, MissingFilePasses) {
  EXPECT_TRUE(Run().ok);
  EXPECT_TRUE(findings_.empty());
}

TEST_F(GrossWageFileCheckTest, WageKindsOutsideTenToNinetyFour) {
  const std::string label(kGrossWageRecordLength, 'H');
  // The leading record announces four items, two at each limit: 9 and 95 are reported, 10 and 94
  // pass. A wrong kind is a finding and leaves the result ok.
  Write(label + GrossWageFileCheckRecord(501, 4) + GrossWageFileCheckRecord(501, 9) + GrossWageFileCheckRecord(501, 10) + GrossWageFileCheckRecord(501, 94) + GrossWageFileCheckRecord(501, 95));
  ASSERT_TRUE(Run().ok);
  ASSERT_EQ(findings_.size(), 2u);
  EXPECT_EQ(findings_[0].code, 2);
  EXPECT_EQ(findings_[0].text, "DAZUD: Chybný druh mzdy: 9 v pracovním lístku");
  EXPECT_EQ(findings_[1].text, "DAZUD: Chybný druh mzdy: 95 v pracovním lístku");
}

TEST_F(GrossWageFileCheckTest, CategoryErrorUnlessVariant34) {
  const std::string label(kGrossWageRecordLength, 'H');
  Write(label + GrossWageFileCheckRecord(501, 1) + GrossWageFileCheckRecord(501, 20));
  employee_.category = 4;
  ASSERT_TRUE(Run().ok);
  ASSERT_EQ(findings_.size(), 1u);
  EXPECT_EQ(findings_[0].code, 1);
  EXPECT_EQ(findings_[0].text, "DAZUD: Chybná kategorie zpracování ve mzdových údajích: 4");
  // File and category 4 stay as they were; the variant alone removes the finding.
  ASSERT_TRUE(Run(34).ok);
  EXPECT_TRUE(findings_.empty());
}

TEST_F(GrossWageFileCheckTest, ForeignIdsAndShortFileStop) {
  const std::string label(kGrossWageRecordLength, 'H');
  Write(label + GrossWageFileCheckRecord(777, 0));
  auto r = Run();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.caption, "Interní chyba");
  EXPECT_EQ(r.message,
            "V souboru hrubých mezd je pro zaměstnance: 12 Dvořák Petr ID(501)\rna jeho základní pozici chybně navázáno "
            "ID(777)");

  // The message counts items from 1: the first belongs to 501, so the second, with 778, is the one
  // named.
  Write(label + GrossWageFileCheckRecord(501, 2) + GrossWageFileCheckRecord(501, 20) + GrossWageFileCheckRecord(778, 20));
  r = Run();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("na jeho 2. položce chybně navázáno ID(778)\rZnovu importujte soubor Výroby - Hmezd"),
            std::string::npos);

  // Two items announced, one written: the cut file stops the check.
  Write(label + GrossWageFileCheckRecord(501, 2) + GrossWageFileCheckRecord(501, 20));
  r = Run();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Nelze pracovat se souborem hrubých mezd");
}

}  // namespace
}  // namespace pel::payrolldata::monthchecks
