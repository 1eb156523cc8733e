// The checks before computation fed from MZ_KMEN.DTA: the items of a
// stored record in the units the rules compare, the levy table and master
// list look-ups, and a run over the loaded master list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/tests/master_list_checks.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "base/files/S_Soubor.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"

using namespace pel;
using namespace pel::payrolldata;
using rules_test::D;

namespace {

struct MasterFileChecks : ::testing::Test {
  void SetUp() override {
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    base::SetNetworkLockingOn(false);
  }
  std::unique_ptr<master::TExtObjectListKmen> Write(const std::vector<samples::RunEmployee>& staff) {
    fixture.write_period_files(staff);
    auto list = std::make_unique<master::TExtObjectListKmen>();
    list->SourceKind = 3;
    list->SetFileName(fixture.data_dir() + "MZ_KMEN.DTA");
    EXPECT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
    return list;
  }
  // Every insurer has its levy account: the runs here are about other items.
  class AllLevies : public ILevyAccounts {
   public:
    bool HasAccountFor(std::int32_t) const override { return true; }
  } levies;
  samples::RunFixture fixture{};
  rules_test::PeriodGuard period{2026, 2};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

}  // namespace

TEST_F(MasterFileChecks, ItemsOfAStoredRecordInTheRulesUnits) {
  auto staff = samples::RunFixture::three_employees(fixture.options());
  staff[0].daily_hours = 800;  // hundredths of an hour
  auto list = Write(staff);
  ASSERT_EQ(list->Count(), 3);
  const EmployeeItems salaried = EmployeeItemsOf(*list->FindByPersonalNumber(11));
  EXPECT_EQ(salaried.personal_number, 11);
  EXPECT_EQ(salaried.unit, 1);
  EXPECT_EQ(salaried.kz, 1);
  EXPECT_DOUBLE_EQ(salaried.legal_hours, 40);
  EXPECT_DOUBLE_EQ(salaried.actual_hours, 40);
  EXPECT_DOUBLE_EQ(salaried.basic_wage, 42000);
  EXPECT_EQ(salaried.insurer, 111);
  EXPECT_EQ(salaried.birth, D(1, 1, 1980));
  EXPECT_EQ(salaried.arising, D(1, 1, 2020));
  EXPECT_EQ(salaried.text_376, list->FindByPersonalNumber(11)->m().text(master::kmen::JMENOIDX));
  // The holiday items the daily-hours rule reads.
  EXPECT_DOUBLE_EQ(salaried.daily_hours, 8);
  EXPECT_EQ(salaried.holiday_category, 0);
  const EmployeeItems hourly = EmployeeItemsOf(*list->FindByPersonalNumber(12));
  EXPECT_DOUBLE_EQ(hourly.basic_wage, 210);  // hundredths of an hourly rate
  EXPECT_DOUBLE_EQ(hourly.actual_hours, 20);
  const EmployeeItems leaver = EmployeeItemsOf(*list->FindByPersonalNumber(13));
  EXPECT_EQ(leaver.ps, 0);
  const RelationItems relation = RelationItemsOf(*list->FindByPersonalNumber(12));
  EXPECT_EQ(relation.employee_id, 102);
  EXPECT_EQ(relation.personal_number, 12);

  TMasterRelations relations({RelationItemsOf(*list->RecordAt(0)), RelationItemsOf(*list->RecordAt(1))});
  EXPECT_EQ(relations.FindById(102)->personal_number, 12);
  EXPECT_EQ(relations.FindByPersonalNumber(11)->employee_id, 101);
  EXPECT_EQ(relations.FindByPersonalNumber(13), nullptr);
}

TEST_F(MasterFileChecks, ARunOverTheMasterListNamesTheEmployeesFindings) {
  auto staff = samples::RunFixture::three_employees(fixture.options());
  staff[1].statutory_hours = 3740;  // 37.40 legal weekly hours: 3261/1
  staff[1].actual_hours = 3740;
  staff[2].basic_wage = 0;          // a warning
  auto list = Write(staff);

  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  const std::vector<ProtocolEntry> protocol = pel::payrolldata::testing::RunChecksOverMasterList(*list, inputs);
  bool weekly = false, wage = false, weekly_of_others = false;
  for (const ProtocolEntry& p : protocol) {
    if (p.personal_number == 12 && p.code == 3261) weekly = p.severity == 1;
    if (p.personal_number != 12 && p.code == 3261) weekly_of_others = true;
    if (p.personal_number == 13 && p.code == 3127) {
      wage = p.severity == 2;
      EXPECT_EQ(p.name, list->FindByPersonalNumber(13)->m().text(master::kmen::JMENOIDX));
    }
  }
  EXPECT_TRUE(weekly);
  EXPECT_FALSE(weekly_of_others);
  EXPECT_TRUE(wage);
}

// February's run compares the entitlement January stored in the record
// with the current one: a notice only where they differ.
TEST_F(MasterFileChecks, TheEntitlementJanuaryStoredIsComparedWithTheCurrentOne) {
  struct Case {
    std::int16_t stored;  // tenths of a day, as January's computation left it
    bool noticed;
  } cases[] = {{200, false}, {250, true}};
  for (const Case& c : cases) {
    auto list = Write(samples::RunFixture::three_employees(fixture.options()));
    for (int i = 0; i < list->Count(); ++i) {
      master::FieldBytes m = list->RecordAt(i)->m();
      m.set_i16(master::kmen::ROCNINAROKDOV, 200);
      m.set_i16(master::kmen::ROCNARDOVVMES, c.stored, 1);
    }
    PreComputationInputs inputs;
    inputs.levy_accounts = &levies;
    int notices = 0;
    for (const ProtocolEntry& p : pel::payrolldata::testing::RunChecksOverMasterList(*list, inputs))
      if (p.code == 3879) ++notices;
    EXPECT_EQ(notices, c.noticed ? list->Count() : 0) << c.stored;
  }
}

TEST_F(MasterFileChecks, AnInsurerHasALevyAccountWhenTheLevyTableHoldsItsRecipient) {
  const std::string dir = fixture.data_dir();
  std::vector<std::uint8_t> levy(1900, 0);
  levy[50] = 111;  // health entry 1: insurer 111
  levy[50 + 23] = 3;
  levy[50 + 24] = 'V';
  levy[50 + 25] = 'Z';
  levy[50 + 26] = 'P';
  std::ofstream(dir + "MZ_ODVOD.TAB", std::ios::binary).write(reinterpret_cast<const char*>(levy.data()), 1900);
  payrolldata::TExtObjectListBankPrik payers;
  payers.SetFileName(dir + "PRIKAZCI.TAB");
  ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
  payrolldata::TExtObjectListBankPrij payees(&payers, false);
  payees.SetFileName(dir + "PRIJNOVA.TAB");
  ASSERT_EQ(payees.Load(nullptr), core::LoadResult::Loaded);
  payrolldata::TExtObjectListPojistovna insurers;
  ASSERT_EQ(insurers.Load(nullptr), core::LoadResult::Loaded);
  payrolldata::TExtObjectListOdvodZdrPoj levies(&payees, nullptr, &insurers);
  levies.SetFileName(dir + "MZ_ODVOD.TAB");
  ASSERT_EQ(levies.Load(nullptr), core::LoadResult::Loaded);
  const TLevyAccountTable table(levies);
  EXPECT_TRUE(table.HasAccountFor(111));
  EXPECT_TRUE(table.HasAccountFor(99));  // the unset insurer's recipient is always there
  EXPECT_FALSE(table.HasAccountFor(205));
  EXPECT_FALSE(table.HasAccountFor(-1));
  EXPECT_FALSE(table.HasAccountFor(70000));
}

// The net pay to the employee's account is the deduction row of order 99
// and kind 22 paid through a bank's output to the payee whose code the row
// keeps in PENUSTAV; PRIJEMCE beside it is the creditor, which such a row
// leaves empty. The run reads the payee where the editor writes it.
TEST_F(MasterFileChecks, TheNetPayRowsPayeeIsReadFromItsPayeeCode) {
  auto list = Write(samples::RunFixture::three_employees(fixture.options()));
  struct Row {
    std::int32_t personal_number;
    std::int32_t payee;     // PENUSTAV
    std::int16_t creditor;  // PRIJEMCE
    bool refused;
  };
  const Row rows[] = {{11, 70001, 0, false}, {12, 0, 0, true}, {13, 0, 7, true}};
  for (const Row& r : rows) {
    master::FieldBytes m = list->FindByPersonalNumber(r.personal_number)->m();
    m.set_u8(master::Member(master::kmen::SR, 0, master::sr_row::PORADI), 99);
    m.set_u8(master::Member(master::kmen::SR, 0, master::sr_row::DRUH), 22);
    m.set_u8(master::Member(master::kmen::SR, 0, master::sr_row::ZAPIS), 5);
    m.set_i32(master::Member(master::kmen::SR, 0, master::sr_row::PENUSTAV), r.payee);
    m.set_i16(master::Member(master::kmen::SR, 0, master::sr_row::PRIJEMCE), r.creditor);
    EXPECT_EQ(EmployeeItemsOf(*list->FindByPersonalNumber(r.personal_number)).deductions[0].payee, r.payee)
        << r.personal_number;
  }
  PreComputationInputs inputs;
  inputs.levy_accounts = &levies;
  std::map<std::int32_t, std::string> refusals;
  for (const ProtocolEntry& p : pel::payrolldata::testing::RunChecksOverMasterList(*list, inputs))
    if (p.code == 3950) refusals[p.personal_number] = p.text;
  for (const Row& r : rows) {
    EXPECT_EQ(refusals.contains(r.personal_number), r.refused) << r.personal_number;
    // The finding names the row's payee code, not its kind.
    if (r.refused) {
      EXPECT_NE(refusals[r.personal_number].find("800b"), std::string::npos) << refusals[r.personal_number];
    }
  }
}
