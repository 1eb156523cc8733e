// The levy run over loaded employees: each figure comes from its own part
// of the month's wage list, and employees without output items or with the
// loader's marker stay out.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;
namespace kmen = master::kmen;

namespace {

constexpr int kMonth = 4;

// The number of an amount in the wage list.
int Number(const char* key) {
  int n = 0, table = 0;
  // EXPECT is used because the function returns a value and gtest's ASSERT macros need a void
  // function. After a failed lookup the test therefore goes on with whatever n holds, 0 if the
  // call left it alone.
  EXPECT_TRUE(NastavFDtmlPripCisloMZL(1, n, key, "MzlHo", table)) << key;
  EXPECT_NE(n, 0) << key;
  return n;
}

// SetUp loads the record definitions before it installs the period, and TearDown undoes the two in
// the opposite order. The period object is declared before the scoped handle it hands out, so it
// also outlives it.
struct LevyRunWageLists : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
  }
  void TearDown() override {
    installed.reset();
    records::FreeDfdFiles();
  }
  samples::CompanyFixture company{{.company = 2, .month = kMonth}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = kMonth, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

TEST_F(LevyRunWageLists, EachFigureComesFromItsPartOfTheWageList) {
  // The value initialisation zeroes the whole record, so a part of the month that is not set below
  // reads as 0. The last read of the test relies on that.
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  // The view points into r itself: what is set through it is already in the record when r is
  // written, and r has to outlive it.
  platform::ByteView month = WageListFields(WageListFields(r).writable_bytes(mzlmp::MESIC, kMonth));
  // Amounts (slot 1) and deductions (slot 2) of the month.
  month.set(mzlmes::SKUP1, Number("M_ZaklPojZdrav"), 10000);
  month.set(mzlmes::SKUP3, DeductionVariableIndex("S_ZdrPoj"), 450);
  month.set(mzlmes::SKUP3, DeductionVariableIndex("S_DanZeMzdy"), 1500);
  const std::string path = company.params().GetWageListFilePath(false);
  {
    // The stream ends with this block, before the loop opens the same path for reading.
    auto s = TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    ASSERT_TRUE(s->WriteRecord(r, 1));
  }
  master::TExtObjectListKmen list;
  // All three employees have ID 30 and position 1 and so load the same record. They differ in the
  // personal number (101, 102, 103), and only the -1 of the second and the marker of the third can
  // keep them out.
  for (int i = 0; i < 3; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, 30);
    k->m().set_u16(kmen::FPOS, 1);
    k->m().set_i32(kmen::OSCIS, 101 + i);
    k->m().set_u8(kmen::POJISTOVNA, 111);
    k->m().set_i32(kmen::VFPOS, i == 1 ? -1 : 0);  // the second has no output items
    auto s = TMzlPolStream::CreateForRead(path, 0);
    ASSERT_TRUE(LoadWageListsForMaster(*k, *s, 0, false));
    // The marker is set after a successful load, so the third employee has his wage lists and is
    // still left out. It also has to come before the move into the list, which empties k.
    if (i == 2) (void)k->SetLoadMarker(1);
    list.Add(std::move(k));
  }
  const std::vector<TLevyEmployee> employees = LevyEmployeesOf(list, kMonth);
  ASSERT_EQ(employees.size(), 1u);
  EXPECT_EQ(employees[0].personal_number, 101);
  EXPECT_EQ(employees[0].insurer, 111);
  EXPECT_EQ(employees[0].read(kWageListAmounts, "M_ZaklPojZdrav"), 10000);
  EXPECT_EQ(employees[0].read(kWageListDeductions, "S_ZdrPoj"), 450);
  // An amount's key asked for among the deductions answers 0 and not the 10000 stored under it
  // among the amounts.
  EXPECT_EQ(employees[0].read(kWageListDeductions, "M_ZaklPojZdrav"), 0);

  TLevyRunInput input;
  input.period = {kMonth, 2026};
  // Insurer 99 has no employee here, and no record for it is expected in the file.
  input.insurers = {{99, "NEZNÁMÁ"}, {111, "VZP"}};
  input.other[1] = {1002, 2};
  input.health = {{111, {5111, 7}}};
  core::TExtInfotext protocol;
  const std::string levy_path = company.params().GetHpFilePath();
  ASSERT_TRUE(W_VytvoreniOdvodu(employees, input, levy_path, protocol));
  std::vector<std::uint8_t> expected;
  // The first record carries the 1500 of S_DanZeMzdy under the 1002 and 2 given in input.other[1].
  // The second carries 1350 for insurer 111, which is 13.5 percent of the base 10000 and three
  // times the 450 deducted.
  for (const TOdvodyFileRecord& rec : {MakeLevyRecord(1002, 2, 1500, 23, 2), MakeLevyRecord(5111, 7, 1350, 19, 111)})
    expected.insert(expected.end(), rec.begin(), rec.end());
  std::ifstream in(levy_path, std::ios::binary);
  // The whole file is compared, so an extra record, a missing one or a changed order fails as
  // well.
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), expected);
}

}  // namespace
