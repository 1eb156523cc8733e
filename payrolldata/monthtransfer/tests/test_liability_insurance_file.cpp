// The quarter's liability insurance file: one posting per employee and
// counted month, laid out as the insurance reports read it, and the premium
// from the sum of the postings' bases.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LiabilityInsuranceFile.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/ucezakpoj.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;
namespace kmen = master::kmen;

namespace {

constexpr int kQuarterEnd = 6;

// The tests fill this by position: {3, 1, 0, 11, 110, 99999} is kind 3, detail 1, rebate 0,
// department 11, centre 110 and base 99999. Reordering the members would silently change the test
// data.
struct TMonth {
  int kind, activity_detail, rebate;
  std::int32_t department, centre, base;
};

platform::ByteView LiabilityInsuranceFileBlock(TWageListDRecord& r, int month) {
  // The returned view writes straight into r, so it may be used only as long as r lives.
  return WageListFields(WageListFields(r).writable_bytes(mzlmp::MESIC, month));
}

// The activity items are calendar-day items: the first 16-bit array of the
// day items (the high half of the entry); the second keeps the working-day
// item of the same number.
void PutActivity(platform::ByteView block, const char* key, std::int16_t value) {
  const int n = CalendarDayItemIndex(key);
  // An index of 0 means that the name was not found. The assertion leaves only this helper;
  // PutMonth goes on with its next item.
  ASSERT_NE(n, 0) << key;
  block.set(mzlmes::SKUP4H, n, static_cast<std::uint16_t>(value));
}

void PutMonth(TWageListDRecord& r, int month, const TMonth& m) {
  platform::ByteView block = LiabilityInsuranceFileBlock(r, month);
  PutActivity(block, "KD_DruhCinnosti", static_cast<std::int16_t>(m.kind));
  PutActivity(block, "KD_SpecCinnosti", static_cast<std::int16_t>(m.activity_detail));
  PutActivity(block, "KD_UplatneniSlevy", static_cast<std::int16_t>(m.rebate));
  block.set(mzlmes::SKUP5, 1, m.department);
  block.set(mzlmes::SKUP5, 2, m.centre);
  // The base goes to the slot looked up by its key, while department and centre above have the
  // fixed slots 1 and 2.
  block.set(mzlmes::SKUP1, WageListItemNumberOfKey(5008, "M_ZaklSPSkutecny"), m.base);
}

std::array<std::uint8_t, 173> Posting(std::int32_t department, std::int32_t centre, int month, std::int32_t base,
                                      std::int32_t performance, std::int32_t id) {
  std::array<std::uint8_t, 173> p{};
  // Only the first kSize bytes of the 173 are covered by fields. The rest stays zero from the
  // initialisation, and the byte comparison of the file therefore demands zeros there too.
  platform::ByteView f(std::span<std::uint8_t>(p).first(ucezakpoj::kSize));
  f.set(ucezakpoj::UTVAR, department);
  f.set(ucezakpoj::NAKLS, centre);
  f.set(ucezakpoj::MESIC, static_cast<std::uint8_t>(month));
  f.set(ucezakpoj::VYMZA, base);
  f.set(ucezakpoj::VYKON, performance);
  f.set(ucezakpoj::IDZAM, id);
  return p;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // vector, not an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct LiabilityInsuranceFile : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move, which leaves h null. The tests read the
    // recorded messages through it while dialogs keeps the host installed.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.params().GetPeriodDataDir(0) + "MZ_UCEZP.DTA";
  }
  void TearDown() override {
    installed.reset();
    records::FreeDfdFiles();
  }

  // Employees with IDs 30, 31, ... at wage-list positions 1, 2, ...
  void AddEmployee(int state, bool marked, const std::vector<std::pair<int, TMonth>>& months) {
    // The position follows from the employees added so far: the first call gives ID 30, position 1
    // and performance 701, the fourth ID 33, position 4 and performance 704. Employees who are to
    // be left out take a number too.
    const int n = list.Count() + 1;
    TWageListDRecord r{};
    WageListFields(r).set(mzlmp::ID_ZAM, 29 + n);
    for (const auto& [month, m] : months) PutMonth(r, month, m);
    const std::string wage_lists = company.params().GetWageListFilePath(false);
    {
      auto s = TMzlPolStream::CreateForUpdate(wage_lists, 1);
      // The label is written once, with the first employee. Later calls open the same file again
      // and add their record at position n.
      if (n == 1) {
        ASSERT_TRUE(s->WriteFileLabel('L', false));
      }
      ASSERT_TRUE(s->WriteRecord(r, n));
    }
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, 29 + n);
    k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(n));
    k->m().set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(state));
    k->m().set_i32(kmen::VYKONZUCT, 700 + n);
    // The record just written is read back through the loader, so the employee carries wage lists
    // as a loaded one does. The writing stream has ended with its block by then.
    auto s = TMzlPolStream::CreateForRead(wage_lists, 0);
    ASSERT_TRUE(LoadWageListsForMaster(*k, *s, 0, false));
    // The marker comes after the load, so a marked employee differs from the others by the marker
    // alone.
    if (marked) (void)k->SetLoadMarker(1);
    list.Add(std::move(k));
  }

  samples::CompanyFixture company{{.company = 2, .month = kQuarterEnd}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = kQuarterEnd, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  platform::RecordingDialogHost* host = nullptr;
  master::TExtObjectListKmen list;
  std::string path;
};

TEST_F(LiabilityInsuranceFile, CountedMonthsOfTheQuarterArePostedWithTheirDepartmentAndCostCentre) {
  // April is kind 3 with activity detail 1 and does not count; May and June do.
  AddEmployee(1, false, {{4, {3, 1, 0, 11, 110, 99999}}, {5, {0, 0, 0, 12, 120, 60000}}, {6, {3, 3, 7, 13, 130, 60000}}});
  AddEmployee(10, false, {{6, {0, 0, 0, 21, 210, 5000}}});  // enters next month
  AddEmployee(1, true, {{6, {0, 0, 0, 31, 310, 5000}}});    // not loaded
  AddEmployee(2, false, {{4, {22, 0, 4, 41, 410, 5000}}, {6, {8, 0, 3, 42, 420, 0}}});  // rebate 4 does not count

  const TQuarterlyInsurance q = CreateQuarterlyInsuranceFile(list, kQuarterEnd, 4.2, path);
  ASSERT_TRUE(q.ok);
  // Two months of 60000 from the first employee make up the sum. The 99999 of his April and the
  // bases of 5000 given to the others would show here if one of them were counted.
  EXPECT_EQ(q.base_sum, 120000);
  // The rate is per thousand: 120000 x 4.2 / 1000 = 504.
  EXPECT_EQ(q.premium, 504);
  std::vector<std::uint8_t> expected;
  // Postings follow the employees and, within one, the months. Employee 33 was given no May, yet
  // its zeroed block reads as kind 0 and rebate 0, which counts, so it is posted with department,
  // centre and base 0. His June counts with a base of 0.
  for (const auto& p : {Posting(12, 120, 5, 60000, 701, 30), Posting(13, 130, 6, 60000, 701, 30),
                        Posting(0, 0, 5, 0, 704, 33), Posting(42, 420, 6, 0, 704, 33)})
    expected.insert(expected.end(), p.begin(), p.end());
  EXPECT_EQ(FileBytes(path), expected);
}

TEST_F(LiabilityInsuranceFile, TheMonthsDepartmentAndCostCentreAreReadByName) {
  AddEmployee(1, false, {{5, {0, 0, 0, 12, 120, 0}}});
  master::Type_Kmen_obj& e = *list.ItemAs<master::Type_Kmen_obj>(0);
  EXPECT_EQ(WageListInteger(e, 5, 4, 0, "u_UtvarMes", "MzlHo", 0), 12);
  EXPECT_EQ(WageListInteger(e, 5, 4, 0, "u_NaklStrMes", "MzlHo", 0), 120);
  // An unknown name answers 0, which a caller cannot tell from a stored 0.
  EXPECT_EQ(WageListInteger(e, 5, 4, 0, "u_Neznamy", "MzlHo", 0), 0);
}

TEST_F(LiabilityInsuranceFile, ASmallQuarterPaysTheMinimumAndOtherMonthsTouchNothing) {
  // May and June hold nothing and count as months of an employment.
  AddEmployee(1, false, {{4, {0, 0, 0, 1, 1, 10000}}});
  const TQuarterlyInsurance q = CreateQuarterlyInsuranceFile(list, kQuarterEnd, 4.2, path);
  ASSERT_TRUE(q.ok);
  EXPECT_EQ(q.base_sum, 10000);
  // 10000 x 4.2 / 1000 is 42, and the minimum of 100 is charged in its place.
  EXPECT_EQ(q.premium, 100);
  // April, May and June give one posting of 173 bytes each, although two of them have no base.
  EXPECT_EQ(FileBytes(path).size(), 3 * 173u);

  // Month 5 does not end a quarter: the call succeeds with premium 0 and the three postings
  // written above stay in the file.
  const TQuarterlyInsurance may = CreateQuarterlyInsuranceFile(list, 5, 4.2, path);
  EXPECT_TRUE(may.ok);
  EXPECT_EQ(may.premium, 0);
  EXPECT_EQ(FileBytes(path).size(), 3 * 173u);
}

TEST_F(LiabilityInsuranceFile, AFailedWriteIsReportedAndAnswersNotOk) {
  AddEmployee(1, false, {{6, {0, 0, 0, 1, 1, 10000}}});
  // The directory "missing" is never created, so the file cannot be opened for writing.
  const std::string blocked = company.params().GetPeriodDataDir(0) + "missing/MZ_UCEZP.DTA";
  const TQuarterlyInsurance q = CreateQuarterlyInsuranceFile(list, kQuarterEnd, 4.2, blocked);
  EXPECT_FALSE(q.ok);
  EXPECT_EQ(q.premium, 0);
  // The assertion guards the call of back() below, which is undefined on an empty list.
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.text,
            "Čtvrtletní soubor pro zákonné pojištění se nepodařilo vytvořit\rSestavy nebudou vytvořeny");
  EXPECT_FALSE(std::filesystem::exists(blocked));
}

}  // namespace
