// The annual tax reconciliation: the computation of a refund from one
// record, the file with its label year and texts, the save order and the
// run that replaces the refund file only when every record was computed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "platform/bytes/record.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// A settled record with the income of this employer and its advances.
Type_RZD_obj Settled(std::int32_t id, std::int32_t income, std::int32_t advances) {
  Type_RZD_obj r;
  r.Fields().set(rzd::ID_ZAM, id);
  r.Fields().set(rzd::OSCIS, 100 + id);
  r.Fields().set(rzd::ZUCTOVAT, 1);
  r.Fields().set(rzd::MESIC_ZADOSTI, 2);
  r.Fields().set(rzd::MESIC_ZPRACOVANI, 3);
  r.Fields().set(rzd::PRIJEM, income);
  r.Fields().set(rzd::ZALOHY, advances);
  return r;
}

void AddChild(Type_RZD_obj& r, int index, char order, bool ztp, bool named = true) {
  platform::ByteView f = r.Fields();
  if (named) f.set(rzd::DITE_JMENO, index + 1, "Anna");
  for (int m = 1; m <= 12; ++m) {
    f.set(rzd::DITE_PORADI, index + 1, m, order);
    f.set(rzd::DITE_ZTPP, index + 1, m, ztp ? 1 : 0);
  }
}

struct Outcome {
  std::int32_t base, tax_before, tax_after, child, bonus, refund_result, bonus_result, gifts, interest53, interest162;
};

Outcome Compute(Type_RZD_obj r) {
  Type_VypRZD_obj v;
  EXPECT_TRUE(TExtObjectListRZD::ComputeReconciliation(r, v));
  const platform::ConstByteView f = std::as_const(v).Fields();
  EXPECT_EQ(r.TaxToRefund(), f.i32(vyprzd::VRATKA_DANE));
  EXPECT_EQ(r.BonusStillToPay(), f.i32(vyprzd::BONUS_DOPLATEK));
  return {f.i32(vyprzd::ZAKLAD_DANE),     f.i32(vyprzd::DAN),   f.i32(vyprzd::DAN_PO_SLEVACH),
          f.i32(vyprzd::SLEVA_DETI),      f.i32(vyprzd::BONUS), f.i32(vyprzd::VRATKA_DANE),
          f.i32(vyprzd::BONUS_DOPLATEK),  f.i32(vyprzd::DARY),  f.i32(vyprzd::UROKY_OD_2021),
          f.i32(vyprzd::UROKY)};
}

TEST(ReconciliationComputation, TaxRebatesAndBonus) {
  // No income at all: no tax, the advances come back.
  Outcome o = Compute(Settled(1, 0, 700));
  EXPECT_EQ(o.tax_before, 0);
  EXPECT_EQ(o.refund_result, 700);
  EXPECT_EQ(o.bonus_result, 0);

  // 300000 with one child all year: 45000 tax, 14160 after the taxpayer's
  // rebate, the child rebate takes it all and the rest is a bonus.
  const std::int32_t child_year = 12 * ChildTaxRebate('1', 12, 2025, false);
  EXPECT_EQ(child_year, 15204);
  Type_RZD_obj r = Settled(2, 300000, 40000);
  AddChild(r, 0, '1', false);
  o = Compute(r);
  EXPECT_EQ(o.base, 300000);
  EXPECT_EQ(o.tax_before, 45000);
  EXPECT_EQ(o.tax_after, 14160);
  EXPECT_EQ(o.child, child_year);
  EXPECT_EQ(o.bonus, child_year - 14160);
  EXPECT_EQ(o.bonus_result, child_year - 14160);
  EXPECT_EQ(o.refund_result, 40000);

  // Below six minimum wages no bonus arises.
  r = Settled(3, 124799, 0);
  AddChild(r, 0, '1', false);
  o = Compute(r);
  EXPECT_EQ(o.tax_after, 0);
  EXPECT_EQ(o.bonus, 0);
  EXPECT_EQ(o.bonus_result, 0);

  // A bonus under 100 is not paid: the child rebate exceeds the tax after
  // the taxpayer's rebate (306300 * 15 % - 30840 = 15105) by 99.
  r = Settled(4, 306300, 0);
  AddChild(r, 0, '1', false);
  o = Compute(r);
  EXPECT_EQ(o.tax_after, 15105);
  EXPECT_EQ(o.bonus, 0);
  EXPECT_EQ(o.bonus_result, 0);
  EXPECT_EQ(o.refund_result, 0);  // the rebate set against the tax comes back

  // Other employers' income and bonuses paid count in.
  r = Settled(4, 190000, 0);
  AddChild(r, 0, '1', false);
  r.Fields().set(rzd::PRIJEM_JINI, 1, 10000);
  r.Fields().set(rzd::BONUS_JINI, 1, 500);
  o = Compute(r);
  EXPECT_EQ(o.tax_before, 30000);
  EXPECT_EQ(o.tax_after, 0);
  EXPECT_EQ(o.bonus, child_year);
  EXPECT_EQ(o.bonus_result, child_year - 500);

  // A child with no names and no birth number counts as absent; a
  // disability kind outside 0-5 adds nothing; ZTP/P doubles the child.
  r = Settled(5, 300000, 0);
  AddChild(r, 0, '1', true);
  AddChild(r, 1, '2', false, false);
  r.Fields().set(rzd::INVALIDITA, 1, 7);
  r.Fields().set(rzd::INVALIDITA, 2, 4);
  Type_VypRZD_obj v;
  ASSERT_TRUE(TExtObjectListRZD::ComputeReconciliation(r, v));
  EXPECT_EQ(v.Fields().i32(vyprzd::SLEVA_DETI), 2 * child_year);
  EXPECT_EQ(v.Fields().i32(vyprzd::INVALIDITA_PRUKAZ), 1345);
  EXPECT_EQ(v.Fields().i32(vyprzd::INVALIDITA_1), 210);
  EXPECT_EQ(v.Fields().i32(vyprzd::INVALIDITA_3), 0);
}

TEST(ReconciliationComputation, DeductionCaps) {
  struct Case {
    const char* what;
    std::int32_t income, gifts, interest_after, interest_before, pension, life;
    std::int32_t gifts_taken, i53, i162, base;
  } cases[] = {
      // 2 % of 49950 is 999: not more than 2 %, under 1000 - nothing.
      {"gifts at 2 %", 49950, 999, 0, 0, 0, 0, 0, 0, 0, 49900},
      {"gifts over 2 %", 49949, 999, 0, 0, 0, 0, 999, 0, 0, 48900},
      // 2025: at most 15 % of the base, not 30 %.
      {"gifts capped", 100000, 40000, 0, 0, 0, 0, 15000, 0, 0, 85000},
      {"interest", 1000000, 0, 200000, 200000, 0, 0, 0, 150000, 150000, 700000},
      // Supplementary pension savings: only the own contributions above
      // 20 400 Kč a year (12 x 1 700) reduce the base.
      {"pension savings at the threshold: nothing", 100000, 0, 0, 0, 20400, 0, 0, 0, 0, 100000},
      // 99 999, the base down to whole hundreds.
      {"pension savings a crown above it", 100000, 0, 0, 0, 20401, 0, 0, 0, 0, 99900},
      {"pension savings above it", 100000, 0, 0, 0, 60000, 0, 0, 0, 0, 60400},
      // Life insurance has no threshold; the products together at most 48 000.
      {"life insurance in full", 100000, 0, 0, 0, 0, 20000, 0, 0, 0, 80000},
      {"pension and insurance capped", 100000, 0, 0, 0, 50400, 30000, 0, 0, 0, 52000},
  };
  for (const Case& c : cases) {
    Type_RZD_obj r = Settled(9, c.income, 0);
    r.Fields().set(rzd::DARY, c.gifts);
    r.Fields().set(rzd::UROKY_OD_2021, c.interest_after);
    r.Fields().set(rzd::UROKY, c.interest_before);
    r.Fields().set(rzd::POL9543, c.pension);
    r.Fields().set(rzd::POL9544, c.life);
    const Outcome o = Compute(r);
    EXPECT_EQ(o.gifts, c.gifts_taken) << c.what;
    EXPECT_EQ(o.interest53, c.i53) << c.what;
    EXPECT_EQ(o.interest162, c.i162) << c.what;
    EXPECT_EQ(o.base, c.base) << c.what;
  }
  // The two products with a state contribution share the one threshold.
  {
    Type_RZD_obj r = Settled(9, 100000, 0);
    r.Fields().set(rzd::POL9547, 12000);
    r.Fields().set(rzd::POL9543, 12000);
    EXPECT_EQ(Compute(r).base, 96400);  // 24 000 - 20 400
  }
  // An amount out of range fails and leaves the record's results alone.
  Type_RZD_obj r = Settled(9, 2147483000, 0);
  r.Fields().set(rzd::PRIJEM_JINI, 1, 1000000);
  r.Fields().set(rzd::BONUS_DOPLATEK, 5);
  Type_VypRZD_obj v;
  EXPECT_FALSE(TExtObjectListRZD::ComputeReconciliation(r, v));
  EXPECT_EQ(r.BonusStillToPay(), 5);
}

struct ReconciliationFile : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.period_data_dir() + "RZ25RD.DTA";
  }
  void TearDown() override { installed.reset(); }
  // Writes the records as the file, through the documented save order.
  void Save(std::initializer_list<Type_RZD_obj> records) {
    TExtObjectListRZD list(2026);
    list.SetFileName(path);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const Type_RZD_obj& r : records) {
      auto item = std::make_unique<Type_RZD_obj>();
      item->SetRecord(r.Record());
      list.Add(std::move(item));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  static std::string Bytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  samples::CompanyFixture company{{.company = 2, .month = 2}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 2, .state = 'I', .plant = 1}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

TEST_F(ReconciliationFile, SaveOrderTextsAndLookups) {
  Type_RZD_obj a = Settled(11, 300000, 100);
  a.Fields().set(rzd::JMENO, "  Jiří ");
  a.Fields().set(rzd::PRIJMENI, "Nováček");
  a.Fields().set(rzd::TITUL_PRED, "0");
  a.Fields().set(rzd::TITUL_ZA, "Ph.D.");
  a.Fields().set(rzd::PSC, "0");
  Save({a, Settled(12, 0, 0)});
  EXPECT_EQ(std::filesystem::file_size(path), 3u * kRzdFileRecordLength);

  TExtObjectListRZD list(2026);
  list.SetFileName(path);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  const Type_RZD_obj* r = list.FindByKey(11);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Fields().text(rzd::JMENO), "Jiří");
  EXPECT_EQ(r->Fields().text(rzd::TITUL_PRED), "");  // "0" reads as no title
  EXPECT_EQ(r->Fields().text(rzd::PSC), "");
  EXPECT_EQ(r->Fields().i32(rzd::CISLO_VETY), 1);
  EXPECT_EQ(r->ComposedItem(10149), "Jiří Nováček Ph.D.");
  EXPECT_EQ(r->ComposedItem(10146), "Nováček Jiří");
  EXPECT_EQ(list.FindByPersonalNumber(112), list.GetItem(1));
  EXPECT_EQ(list.GetItem(2), nullptr);
  EXPECT_TRUE(host->saw("[EOLRZD]")) << host->texts();
  EXPECT_TRUE(host->saw("Počet prvků je menší než hledaný Index: 1 < 2")) << host->texts();
}

TEST_F(ReconciliationFile, AFileOfAnotherYearIsRefusedAndKept) {
  Save({Settled(11, 1000, 0)});
  // The label year lives in the label record: make it 2025.
  std::string bytes = Bytes(path);
  {
    TExtObjectListRZD list(2026);
    list.SetFileName(path);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  }
  samples::TestCompanyPeriod old{{.year = 2025, .month = 2, .state = 'I', .plant = 1}};
  {
    auto guard = old.Install();
    TExtObjectListRZD list(2026);
    list.SetFileName(path);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.WriteLabel());
    list.EndEdit();
  }
  const std::string before = Bytes(path);
  ASSERT_NE(before, bytes);
  TExtObjectListRZD list(2026);
  list.SetFileName(path);
  EXPECT_THROW((void)list.Load(nullptr), std::runtime_error);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(host->saw("Soubor pro roční zúčtování daně neodpovídá roku zpracování\rVyberte správný (v souboru je: 2025)"))
      << host->texts();
  EXPECT_EQ(Bytes(path), before);
}

TEST_F(ReconciliationFile, TheYearChangesFileIsMadeOnceWithItsLabel) {
  const std::string folder = base::StartParams().GetTaxReconciliationDir();
  const std::string next = folder + "RZ26RD.DTA";
  ASSERT_FALSE(std::filesystem::exists(next));
  ASSERT_TRUE(EnsureReconciliationFile(true)) << host->texts();
  EXPECT_EQ(std::filesystem::file_size(next), static_cast<std::uintmax_t>(kRzdFileRecordLength));
  {
    TPayrollFileSpec spec;
    spec.file_name = "RZ26RD.DTA";
    spec.record_length = kRzdFileRecordLength;
    spec.label_kind = 'D';
    auto s = TPayrollFileStream::CreateForRead(spec, next, 0);
    ASSERT_EQ(s->ReadFileLabel('D', false), base::TReadLockResult::Read);
    EXPECT_EQ(s->Label()->Year, 2026);
    EXPECT_EQ(s->Label()->RecordLength, kRzdFileRecordLength);
    EXPECT_EQ(s->Label()->KindLetter, 'D');
  }
  // An existing file, of either year, is left as it is.
  std::ofstream(next, std::ios::binary | std::ios::app) << "zaznam";
  std::ofstream(folder + "RZ25RD.DTA", std::ios::binary) << "loni";
  const std::string kept = Bytes(next);
  EXPECT_TRUE(EnsureReconciliationFile(true));
  EXPECT_TRUE(EnsureReconciliationFile(false));
  EXPECT_EQ(Bytes(next), kept);
  EXPECT_EQ(Bytes(folder + "RZ25RD.DTA"), "loni");
  EXPECT_TRUE(host->entries().empty()) << host->texts();

  // A folder that cannot be made: told, and no file without a label left.
  std::filesystem::remove_all(folder);
  std::ofstream(folder.substr(0, folder.size() - 1)) << "soubor v ceste";
  EXPECT_FALSE(EnsureReconciliationFile(true));
  EXPECT_EQ(host->texts(), "Nelze založit jmenovku souboru ročního zúčtování");
  EXPECT_FALSE(std::filesystem::exists(next));
}

TEST_F(ReconciliationFile, RunReplacesTheRefundFileOnlyWhenEveryRecordComputes) {
  Type_RZD_obj unsettled = Settled(13, 50000, 10);
  unsettled.Fields().set(rzd::MESIC_ZADOSTI, 0);
  Save({Settled(11, 300000, 50000), unsettled, Settled(12, 100000, 20000)});
  TExtObjectListRZD list(2026);
  list.SetFileName(path);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(list.RunReconciliation(true));
  EXPECT_TRUE(host->saw("Výpočet ročního zúčtování daně je ukončen."));
  std::vector<Type_VypRZD_obj> refunds;
  ASSERT_TRUE(ReadRefundFile(list.RefundFilePath(), refunds));
  ASSERT_EQ(refunds.size(), 2u);
  EXPECT_EQ(refunds[0].EmployeeId(), 11);
  EXPECT_EQ(refunds[0].TaxToRefund(), 50000 - 14160);
  EXPECT_EQ(refunds[1].EmployeeId(), 12);
  EXPECT_EQ(refunds[1].ProcessingMonth(), 3);
  EXPECT_EQ(refunds[1].RequestMonth(), 2);
  EXPECT_EQ(refunds[1].Fields().i32(vyprzd::CISLO_VETY), 1);
  const std::string good = Bytes(list.RefundFilePath());

  // One record out of range: the message, and the last refund file stays.
  list.GetItem(1)->Fields().set(rzd::MESIC_ZADOSTI, 5);
  list.GetItem(1)->Fields().set(rzd::PRIJEM, 2147483000);
  list.GetItem(1)->Fields().set(rzd::PRIJEM_JINI, 1, 1000000);
  EXPECT_FALSE(list.RunReconciliation(false));
  EXPECT_TRUE(host->saw("Chybná data u zaměstnance IdZam: 13 - opravte si prosím"));
  EXPECT_EQ(Bytes(list.RefundFilePath()), good);

  // RecomputeAll clears the results of records without both flags.
  list.GetItem(1)->Fields().set(rzd::MESIC_ZADOSTI, 0);
  list.GetItem(1)->Fields().set(rzd::VRATKA_DANE, 77);
  EXPECT_TRUE(list.RecomputeAll());
  EXPECT_EQ(list.GetItem(1)->TaxToRefund(), 0);
  EXPECT_EQ(list.GetItem(0)->TaxToRefund(), 50000 - 14160);
}

}  // namespace
