// The premium statement computed from a company's period folder as the
// payroll program finds it: the parameters, the master file, the month's
// wage sheets and the rebate list on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "filings/pvpoj/PvpojCompanySource.h"
#include "filings/pvpoj/PvpojRebateList.h"
#include "filings/pvpoj/forms/PvpojForms.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/tests/qt_test_app.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "reports/insurerforms/tests/insurer_forms_fixture.h"

namespace pel::filings::pvpoj {
namespace {

using testsupport::recap::Value;
using testsupport::statistics::SheetEmployee;

class PvpojCompanyPeriod : public testsupport::insurerforms::InsurerFormRun {
 protected:
  // February 2026: two ordinary employees and one in rescue services; the
  // third has no payroll position for the month.
  // The month computed unless told otherwise (P023, the computation's mark).
  void Company(bool computed = true) {
    const auto ordinary = [](std::int32_t base, std::int32_t rebate, std::int32_t hours) {
      SheetEmployee e{.sheet = {{"M_ZaklPojSoc", base, 2},
                                {"M_SlevaDuch", rebate, 2},
                                {"M_VZSocPojSleva", base, 2},
                                {"h_SumaTydUvaz", hours, 2},
                                {"KD_SrazitPojistneSoc", 1, 2},
                                {"KD_TypZamSP", 0, 2},
                                // Another month's figures do not count.
                                {"M_ZaklPojSoc", 99999, 1}}};
      // Both claim the employer's rebate; only who worked shorter hours
      // this month gets on the list.
      e.person = [](samples::RunEmployee& r) { r.social_insurance = 2; };
      return e;
    };
    SheetEmployee rescue{.sheet = {{"M_ZaklPojSoc", 20000, 2},
                                   {"M_VZSocPojHasic", 20000, 2},
                                   {"KD_SrazitPojistneSoc", 1, 2},
                                   {"KD_TypZamSP", 1, 2}}};
    // Hours in hundredths: 20 hours a week, and none.
    Sheets(2, {ordinary(30000, 0, 2000), ordinary(10000, 500, 0), rescue}, 2, 2);
    WriteBankCodeList();
    PutParameterByte("VYPOCETMEZD", computed ? 1 : 0);
  }
  static std::string PeriodDir() { return base::StartParams().GetPeriodDataDir(0); }
  // The rebate list of the month as the list screen saves it.
  static void WriteRebates(const std::vector<std::int32_t>& bases, const std::string& path) {
    std::ofstream(path, std::ios::binary).flush();
    payrolldata::TExtObjectListSezSlevZamPVPOJ list(2026);
    list.SetFileName(path);
    list.OpenForWrite();
    for (std::size_t i = 0; i < bases.size(); ++i) {
      payrolldata::TWVetaSezSlevZam r;
      r.IDZam = static_cast<std::int32_t>(101 + i);
      r.VymerovaciZaklad = bases[i];
      r.DuvodSlevy = 'a';
      list.Add(std::make_unique<payrolldata::Type_SezSlevZamPVPOJ_obj>(r));
    }
    ASSERT_TRUE(list.SaveAll());
  }
};

// The rebate list is made anew from the month's payroll before the
// statement sums it: an edited list of other employees is gone.
TEST_F(PvpojCompanyPeriod, TheStatementSumsTheMonthsWageSheetsAndTheRebateList) {
  Company();
  WriteRebates({12000, 8000}, base::StartParams().GetSsPremiumStatementEditedFilePath());
  TPvpSPRec r;
  ASSERT_TRUE(CreatePvpojStatement(PeriodDir(), CompanyPvpojSource(), r)) << dialogs->texts();
  using R = TPvpSPRec;
  EXPECT_EQ(r.u16(pvpsp::ROK), 2026);
  EXPECT_EQ(r.u8(pvpsp::MESIC), 2);
  EXPECT_EQ(r.Text(R::kNazev), params::CompanyParams().ItemText("P001"));
  EXPECT_EQ(r.i32(pvpsp::BEZNI_ZAKLAD), 40000);
  EXPECT_EQ(r.i32(pvpsp::ZACHRANARI_ZAKLAD), 20000);
  EXPECT_EQ(r.u16(pvpsp::SLEVA_ZAMESTNAVATELE_POCET), 1) << dialogs->texts();
  EXPECT_EQ(r.i32(pvpsp::SLEVA_ZAMESTNAVATELE_ZAKLAD), 30000);
  EXPECT_FALSE(std::filesystem::exists(base::StartParams().GetSsPremiumStatementEditedFilePath()));
  payrolldata::TExtObjectListSezSlevZamPVPOJ list(2026);
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RecordAt(0)->EmployeeId(), 101);
  EXPECT_EQ(list.RecordAt(0)->Record().KratsiPracovniDoba, 20.0);
  EXPECT_EQ(r.i32(pvpsp::ZAMESTNANCI_SLEVY), 500);
  // 7.1 % of each employee's base, before his rebate.
  EXPECT_EQ(r.i32(pvpsp::POJISTNE_ZAMESTNANCE), 2130 + 710 + 1420);
  EXPECT_EQ(r.u16(pvpsp::ZAMESTNANCI_POCET), 1);
  EXPECT_EQ(r.ch(pvpsp::TYP_PODANI), 'N');
  // What was returned is what the file holds.
  TPvpSPRec stored;
  ASSERT_TRUE(ReadPvpojStatement(PeriodDir(), stored));
  EXPECT_EQ(stored.i32(pvpsp::POJISTNE_UHRADA), r.i32(pvpsp::POJISTNE_UHRADA));
  EXPECT_EQ(std::filesystem::file_size(PeriodDir() + kPvpojNewFileName), kPvpojFileRecordLength);
}

TEST_F(PvpojCompanyPeriod, AnEmptyCountryBecomesCzInTheParameterFileToo) {
  Company();
  {
    auto p = params::TParam::Create(base::StartParams().GetParamFilePath());
    ASSERT_TRUE(p->SetItemByKey("Q023", "SK"));
    EXPECT_EQ(p->ItemText("Q023"), "SK");
    ASSERT_TRUE(p->SetItemByKey("Q023", ""));
  }
  const std::optional<PvpojHeader> h = CompanyPvpojHeader();
  if (!h) GTEST_SKIP() << "the period has no social levy recipient";
  EXPECT_EQ(h->country, "CZ");
  auto again = params::TParam::Create(base::StartParams().GetParamFilePath());
  EXPECT_EQ(again->ItemText("Q023"), "CZ");
}

// Before the month's computation the list is not made again: the statement
// is computed all the same over the list as it stands (the edited one).
TEST_F(PvpojCompanyPeriod, BeforeTheComputationTheListIsSummedAsItStands) {
  Company(false);
  WriteRebates({12000, 8000}, base::StartParams().GetSsPremiumStatementEditedFilePath());
  TPvpSPRec r;
  ASSERT_TRUE(CreatePvpojStatement(PeriodDir(), CompanyPvpojSource(), r)) << dialogs->texts();
  EXPECT_NE(dialogs->texts().find(kMonthNotComputedText), std::string::npos) << dialogs->texts();
  EXPECT_EQ(r.u16(pvpsp::SLEVA_ZAMESTNAVATELE_POCET), 2);
  EXPECT_EQ(r.i32(pvpsp::SLEVA_ZAMESTNAVATELE_ZAKLAD), 20000);
}

// Without the rebuild (and without a list) nothing is claimed.
TEST_F(PvpojCompanyPeriod, WithoutARebateListNothingIsClaimed) {
  Company();
  EXPECT_FALSE(CompanyPvpojRebateList().has_value());
  PvpojSource source = CompanyPvpojSource();
  source.create_rebate_list = {};
  TPvpSPRec r;
  ASSERT_TRUE(CreatePvpojStatement(PeriodDir(), source, r)) << dialogs->texts();
  EXPECT_EQ(r.u16(pvpsp::SLEVA_ZAMESTNAVATELE_POCET), 0);
  EXPECT_EQ(r.i32(pvpsp::SLEVA_ZAMESTNAVATELE), 0);
}

// Form 198 of the table dispatcher opens the dialog over the statement it
// has just computed from the period's files.
TEST_F(PvpojCompanyPeriod, TableForm198OpensTheDialogOverTheComputedStatement) {
  (void)qt_test_app();
  Company();
  RegisterPvpojDialogForm();
  const tableview::TTableFormOpener* open = tableview::TableFormOpener(198);
  ASSERT_NE(open, nullptr);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = w->inherits("pel::filings::pvpoj::TMPSV_PVPOJDIAL");
      w->close();
    }
  });
  tableview::TTableFormCall call;
  call.form = 198;
  call.table_code = "W199T";
  EXPECT_FALSE((*open)(call));
  EXPECT_TRUE(shown) << dialogs->texts();
  TPvpSPRec stored;
  ASSERT_TRUE(ReadPvpojStatement(PeriodDir(), stored));
  EXPECT_EQ(stored.i32(pvpsp::BEZNI_ZAKLAD), 40000);
  tableview::RegisterTableFormOpener(198, {});
}

// Form 205 rebuilds the list before its screen: edits are thrown away only
// when the user says so.
TEST_F(PvpojCompanyPeriod, TheRebuildOfForm205AsksBeforeTheEditsGo) {
  Company();
  RegisterPvpojDialogForm();
  const std::string edited = base::StartParams().GetSsPremiumStatementEditedFilePath();
  WriteRebates({12000, 8000}, edited);
  const tableview::TTableFormPreparation* rebuild = tableview::TableFormPreparation(205);
  ASSERT_NE(rebuild, nullptr);
  dialogs->queue_answer(::platform::Answer::No);
  EXPECT_TRUE((*rebuild)(0));
  EXPECT_TRUE(std::filesystem::exists(edited));
  EXPECT_NE(dialogs->texts().find(kRebuildText), std::string::npos) << dialogs->texts();
  dialogs->queue_answer(::platform::Answer::Yes);
  EXPECT_TRUE((*rebuild)(0)) << dialogs->texts();
  EXPECT_FALSE(std::filesystem::exists(edited));
  const std::optional<PvpojRebateList> list = CompanyPvpojRebateList();
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->count, 1);
  EXPECT_EQ(list->base_sum, 30000);
  tableview::RegisterTableFormOpener(198, {});
  tableview::RegisterTableFormPreparation(205, {});
}

}  // namespace
}  // namespace pel::filings::pvpoj
