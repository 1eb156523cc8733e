// The employee's deduction rows taken from the master record, selected and
// built into the editable and the report lists.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/rows/DeductionRows.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "payrolldata/deductions/tests/unlinked_deduction.h"

namespace pel::payrolldata {
namespace {

using master::Member;
namespace kmen = master::kmen;
namespace sr = master::sr_row;
namespace bk = master::bankrot;

// One ordinary deduction slot as the tests fill it.
struct Slot {
  int index;
  int order;
  int kind;
  int payee = 0;
  int bank = 0;
  int recipient = 0;
  int balance = 0;
};

struct MasterDeductionRows : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void put(const Slot& s) {
    master::FieldBytes m = k.m();
    const auto f = [&](const master::Field& field) { return Member(kmen::SR, s.index, field); };
    m.set_u8(f(sr::PORADI), static_cast<std::uint8_t>(s.order));
    m.set_u8(f(sr::DRUH), static_cast<std::uint8_t>(s.kind));
    m.set_i32(f(sr::PENUSTAV), s.payee);
    m.set_u8(f(sr::ZAPIS), static_cast<std::uint8_t>(s.bank));
    m.set_i16(f(sr::PRIJEMCE), static_cast<std::int16_t>(s.recipient));
    m.set_i32(f(sr::ZUSTATEK), s.balance);
  }
  void put_bankrot(std::int32_t debt) {
    master::FieldBytes m = k.m();
    const auto f = [&](const master::Field& field) { return Member(kmen::BANKROT, 0, field); };
    m.set_date(f(bk::ZACATEK), core::TYPDATUM{1, 2, 2026});
    m.set_i16(f(bk::PRIJEMCE), 12);
    m.set_u8(f(bk::ZAPIS), 3);
    m.set_i32(f(bk::PENUSTAV), 777);
    m.set_i32(f(bk::SAZBA), 2500);
    m.set_i32(f(bk::DLUH), debt);
    m.set_i32(f(bk::DOSUDUHRAZENO), 10000);
    m.set_text(f(bk::CISDOKL), "  INS 5/2026 ");
    m.set_i32(f(bk::DEPONOVANO), 40);
    m.set_u16(f(bk::VYDAJEIS), 999);
  }

  master::Type_Kmen_obj k;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

TEST_F(MasterDeductionRows, SlotToRowTrimsTextsAndLeavesOutTheBytesNoRowCarries) {
  master::FieldBytes m = k.m();
  const auto f = [&](const master::Field& field) { return Member(kmen::SR, 4, field); };
  put({4, 2, 11, 0, 0, 0, 15000});
  m.set_text(f(sr::CISDOKL), "  EX 1/26  ");
  m.set_text(f(sr::POZNAMKA), " Výživné ");
  m.set_u8(f(sr::NAHRNAKLADU), 7);
  m.set_u8(f(sr::BEZNARIZENI), 1);

  TDeductionRow row = DeductionRowFromRecord(k, 4);
  Type_WKmenRadekSrazky_obj obj;
  obj.SetRecord(row);
  EXPECT_EQ(obj.ItemText("CisDokl"), "EX 1/26");
  EXPECT_EQ(master::FieldBytes(row).text_bytes(sr::CISDOKL), "EX 1/26");  // trimmed in the row itself
  EXPECT_EQ(obj.ItemInteger("Zustatek"), 15000);
  EXPECT_EQ(row[sr::CISLORADKU.offset], 5);
  EXPECT_EQ(row[sr::NAHRNAKLADU.offset], 0);
  EXPECT_EQ(row[sr::BEZNARIZENI.offset], 0);

  for (int bad : {-1, 50, 98, 100}) EXPECT_THROW((void)DeductionRowFromRecord(k, bad), core::RangeError) << bad;
}

TEST_F(MasterDeductionRows, InsolvencyRowMapsTheInsolvencyRecord) {
  put_bankrot(60000);
  TDeductionRow row = DeductionRowFromRecord(k, kInsolvencyRowIndex);
  Type_WKmenRadekSrazky_obj obj;
  obj.SetRecord(row);
  EXPECT_EQ(obj.ItemInteger("Poradi"), 100);
  EXPECT_EQ(obj.ItemInteger("Druh"), 25);
  EXPECT_EQ(obj.ItemInteger("Zustatek"), 60000);  // the debt
  EXPECT_EQ(obj.ItemInteger("Prijemce"), 777);
  EXPECT_EQ(obj.ItemText("DatumDoruceni"), "01.02.2026");
  EXPECT_EQ(obj.ItemText("CisDokl"), "INS 5/2026");
  EXPECT_EQ(row[sr::CISLORADKU.offset], 100);

  // Without a debt the insolvency row has no order.
  put_bankrot(0);
  TDeductionRow insolvency{};
  InsolvencyRowFromRecord(k, insolvency);
  EXPECT_EQ(insolvency[sr::PORADI.offset], 0);
  EXPECT_EQ(insolvency[sr::DRUH.offset], 25);
  EXPECT_EQ(insolvency[sr::CISLORADKU.offset], 0);  // left as the caller set it
}

TEST(DeductionRowSelection, KindsZeroToTwelve) {
  struct Row {
    int order, kind, payee, bank, recipient;
    bool has_note;
  };
  // a: ordered execution with a payee and bank; b: unordered pension-kind
  // row with a note only; c: empty row; d: fund kind 74 ordered, no payee;
  // e: unordered empty-looking row of kind 25 (still empty).
  const std::vector<Row> rows = {
      {1, 11, 500, 3, 0, false}, {0, 2, 0, 0, 0, true}, {0, 0, 0, 0, 0, false},
      {2, 74, 0, 4, 9, false},   {0, 25, 0, 0, 0, false},
  };
  // Expected kept rows per selection, as a string of row letters.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "ad"},  {1, "abd"}, {2, "a"},   {3, "bcde"}, {4, "abcde"}, {5, "abcde"}, {6, "d"},
      {7, "a"},   {8, "ab"},  {9, "ab"},  {10, "ab"},  {11, "abcde"}, {12, "d"},  {13, "abcde"},
      {255, "abcde"},
  };
  for (const auto& [kind, expected] : cases) {
    std::string kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      TDeductionRow row{};
      master::FieldBytes r(row);
      r.set_u8(sr::PORADI, static_cast<std::uint8_t>(rows[i].order));
      r.set_u8(sr::DRUH, static_cast<std::uint8_t>(rows[i].kind));
      r.set_i32(sr::PENUSTAV, rows[i].payee);
      r.set_u8(sr::ZAPIS, static_cast<std::uint8_t>(rows[i].bank));
      r.set_i16(sr::PRIJEMCE, static_cast<std::int16_t>(rows[i].recipient));
      if (rows[i].has_note) r.set_text(sr::POZNAMKA, "x");
      if (DeductionRowMatchesSelection(kind, row)) kept += static_cast<char>('a' + i);
    }
    EXPECT_EQ(kept, expected) << "selection " << kind;
  }
}

TEST_F(MasterDeductionRows, EditableListsOfASelection) {
  put({0, 3, 11, 0, 0, 0, 300});
  put({1, 1, 1, 0, 0, 0, 100});
  put({2, 0, 0});  // empty
  put({7, 2, 27, 0, 0, 0, 200});
  put({9, 4, 74, 0, 0, 0, 400});

  const auto orders = [](TExtObjectListWKmenRadekSrazky& list) {
    std::vector<int> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.RecordAt(i)->ItemInteger("Poradi"));
    return out;
  };
  // Selection 7 sorts by order; an insolvency row without a debt is dropped.
  put_bankrot(0);
  EXPECT_EQ(orders(BuildDeductionRows(k, 7, true)), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(k.EditableDeductionRows(), &BuildDeductionRows(k, 0, false));
  EXPECT_EQ(orders(*static_cast<TExtObjectListWKmenRadekSrazky*>(k.EditableDeductionRows())),
            (std::vector<int>{3, 1, 2, 4}));
  // A matching insolvency row stands alone in selections 7-10 ...
  put_bankrot(1000);
  for (int kind : {7, 8}) EXPECT_EQ(orders(BuildDeductionRows(k, kind, true)), (std::vector<int>{100})) << kind;
  // ... but not in the others.
  EXPECT_EQ(orders(BuildDeductionRows(k, 0, true)), (std::vector<int>{100, 3, 1, 2, 4}));
  // The row numbers tell each row's slot.
  auto& all = BuildDeductionRows(k, 0, false);
  EXPECT_EQ(all.RecordAt(3)->Record()[sr::CISLORADKU.offset], 10);
}

struct ReportRows : MasterDeductionRows {
  void SetUp() override {
    MasterDeductionRows::SetUp();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    for (int kind : {11, 74, 15}) {
      TWVetaUcSraz record{};
      record[0] = static_cast<std::uint8_t>(kind);
      kinds.Add(std::make_unique<Type_UcSraz_obj>(&departments, record, ""));
    }
    auto payee = std::make_unique<Type_BankPrij_obj>(&payers);
    payee->SetRecipientCode(500);
    payees.Add(std::move(payee));
    TWVetaSpolFond fund{};
    fund.KodF = 9;
    funds.Add(std::make_unique<Type_SpolFond_obj>(&payees, fund, nullptr, nullptr));
    for (int code : {88, 87, 88}) {
      auto item = std::make_unique<Type_NazMPol_obj>();
      item->SetNumber(static_cast<std::int16_t>(code));
      auto row = std::make_unique<Type_KmenRadekMzdPol_obj>();
      row->SetWageItem(item.get());
      wage_items.push_back(std::move(item));
      wage_item_rows.Add(std::move(row));
    }
    host->clear();
  }
  void TearDown() override { records::FreeDfdFiles(); }
  TExtObjectListNazUt departments;
  TExtObjectListUcSraz kinds{&departments, 0};
  TExtObjectListBankPrik payers;
  TExtObjectListBankPrij payees{&payers, false};
  TExtObjectListSpolFond funds{&payees, nullptr, nullptr};
  std::vector<std::unique_ptr<Type_NazMPol_obj>> wage_items;
  TExtObjectListKmenRadekMzdPol wage_item_rows;
};

TEST_F(ReportRows, ReportRowTakesItsLinksAndSelectionsTwoAndThreeAskForAPayee) {
  put({0, 1, 11, 500, 0, 0, 900});
  put({1, 2, 11, 0, 0, 0, 100});
  for (int slot : {0, 1}) {
    const TDeductionRow row = DeductionRowFromRecord(k, slot);
    const bool has_payee = slot == 0;
    EXPECT_EQ(FillDeductionReportRow(row, 2, &kinds, nullptr, &payees) != nullptr, has_payee);
    EXPECT_EQ(FillDeductionReportRow(row, 3, &kinds, nullptr, &payees) != nullptr, !has_payee);
  }
  auto report = FillDeductionReportRow(DeductionRowFromRecord(k, 0), 5, &kinds, nullptr, &payees);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->KindCode(), 11);
  EXPECT_EQ(report->ItemInteger("PjKod"), 500);
  EXPECT_EQ(report->ItemInteger("Zustatek"), 900);
  EXPECT_EQ(report->ItemInteger("CisloRadku"), 1);
}

TEST_F(ReportRows, AllReportRowsPairContributionsWithTheirWageItemsInOrder) {
  put({0, 5, 74, 0, 0, 9, 0});  // second kind-74 deduction by order
  put({1, 2, 74, 0, 0, 9, 0});  // first kind-74 deduction by order
  put({2, 1, 15, 0, 0, 0, 0});
  put({3, 3, 11, 500, 0, 0, 0});
  put({6, 6, 74, 0, 0, 3, 0});  // third one: no third wage item of code 88
  // Every slot in the ranges is taken, empty ones too: callers ask from order 1.
  TDeductionRowRange ordered{};
  EXPECT_EQ(BuildAllDeductionReportRows(k, ordered, &kinds, nullptr, &payees, nullptr, nullptr, false).Count(), 50);
  ordered.order_from = 1;
  auto& list = BuildAllDeductionReportRows(k, ordered, &kinds, nullptr, &payees, &wage_item_rows, &funds, true);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(k.DeductionReportRows(), &list);
  // Sorted by row number at the end.
  std::vector<int> numbers;
  for (int i = 0; i < list.Count(); ++i) numbers.push_back(list.RecordAt(i)->ItemInteger("CisloRadku"));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 7}));
  const auto paired = [&](int i) { return list.RecordAt(i)->PairedWageItemRow(); };
  EXPECT_EQ(paired(1), wage_item_rows.RecordAt(0));  // order 2: the first code-88 item
  EXPECT_EQ(paired(0), wage_item_rows.RecordAt(2));  // order 5: the second
  EXPECT_EQ(paired(4), nullptr);
  EXPECT_EQ(paired(2), wage_item_rows.RecordAt(1));  // kind 15 with code 87
  EXPECT_EQ(paired(3), nullptr);
  // Kinds 15, 24 and 74 link their fund by the recipient code.
  EXPECT_EQ(list.RecordAt(0)->FundLink(), funds.Items(0));
  EXPECT_EQ(list.RecordAt(4)->FundLink(), nullptr);
  EXPECT_EQ(list.RecordAt(3)->FundLink(), nullptr);

  // The ranges keep rows out.
  TDeductionRowRange only74{};
  only74.kind_from = only74.kind_to = 74;
  only74.order_from = 3;
  auto& ranged = BuildAllDeductionReportRows(k, only74, &kinds, nullptr, &payees, nullptr, &funds, false);
  ASSERT_EQ(ranged.Count(), 2);
  EXPECT_EQ(ranged.RecordAt(0)->ItemInteger("Poradi"), 5);
  EXPECT_EQ(ranged.RecordAt(1)->ItemInteger("Poradi"), 6);
}

// One deduction the month's computation carried out, for the employee's
// month list.
std::unique_ptr<Type_Srazky_obj> MonthRecord(int kind, int creditor, int amount, int remaining, int paid,
                                             const std::string& document, Type_BankPrij_obj* payee) {
  TVetaSrazekProTisk f;
  f.set(sraz::DRUH, static_cast<std::uint8_t>(kind));
  f.set(sraz::VERITEL, static_cast<std::int16_t>(creditor));
  f.set(sraz::SRAZKA, amount);
  f.set(sraz::ZUSTATEK, remaining);
  f.set(sraz::DOSUDUHRAZENO, paid);
  f.set(sraz::CISDOKL, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, document)));
  auto r = pel::payrolldata::deduction_test::UnlinkedDeduction();
  r->ReadFileRecord(f);
  r->SetPayee(payee);
  return r;
}

TEST_F(ReportRows, MonthReportRowsNeedTheMonthsDeductions) {
  put({0, 1, 11, 500, 0, 7, 9000});
  master::FieldBytes(k.m()).set_i32(Member(kmen::SR, 0, sr::DOSUDUHRAZENO), 1000);
  k.m().set_text(Member(kmen::SR, 0, sr::CISDOKL), "EX 1/26");
  put({1, 2, 11, 0, 0, 7, 0});
  k.m().set_i32(Member(kmen::SR, 1, sr::DOSUDUHRAZENO), 300);
  put({2, 0, 11, 0, 0, 0, 0});  // unordered, nothing left, paid 200: selection 9 without a month list
  k.m().set_i32(Member(kmen::SR, 2, sr::DOSUDUHRAZENO), 200);
  const auto build = [&](int kind, bool require) {
    return BuildDeductionReportRows(k, kind, &kinds, false, require, &payees, nullptr);
  };
  const auto rows = [&] { return static_cast<TExtObjectListKmenRadekSrazky*>(k.DeductionReportRows()); };

  // No month list: only selection 2 rows with a payee and the paid-off rows of 9.
  EXPECT_TRUE(build(2, true));
  ASSERT_EQ(rows()->Count(), 1);
  EXPECT_EQ(rows()->RecordAt(0)->ItemInteger("CisloRadku"), 1);
  EXPECT_FALSE(build(0, true));
  EXPECT_TRUE(build(0, false));
  EXPECT_EQ(rows()->Count(), 0);
  EXPECT_TRUE(build(9, true));
  ASSERT_EQ(rows()->Count(), 1);
  EXPECT_EQ(rows()->RecordAt(0)->ItemInteger("CisloRadku"), 3);

  // An empty month list confirms nothing.
  auto month = std::make_unique<TExtObjectListSrazky>(0, nullptr, nullptr, nullptr);
  TExtObjectListSrazky* month_list = month.get();
  k.SetMonthDeductions(std::move(month));
  EXPECT_FALSE(build(2, true));

  // The month's record of row 1 matches on kind, links, creditor, trimmed
  // texts, balance and paid so far; a balance that differs does not.
  Type_BankPrij_obj* payee = static_cast<Type_BankPrij_obj*>(payees.Items(0));
  month_list->Add(MonthRecord(11, 7, 1500, 8000, 1000, "EX 1/26", payee));
  month_list->Add(MonthRecord(11, 7, 1500, 9000, 1000, " EX 1/26  ", payee));
  EXPECT_TRUE(build(0, true));
  ASSERT_EQ(rows()->Count(), 1);
  EXPECT_EQ(rows()->RecordAt(0)->MonthDeduction(), month_list->RecordAt(1));
  EXPECT_EQ(rows()->RecordAt(0)->ItemInteger("CisloRadku"), 1);

  // Selection 8 also asks that something was deducted or is left.
  month_list->Clear();
  month_list->Add(MonthRecord(11, 7, 0, 0, 300, "", nullptr));
  EXPECT_TRUE(build(1, true));  // row 2: nothing deducted, nothing left, but it matches
  EXPECT_EQ(rows()->Count(), 1);
  EXPECT_FALSE(build(8, true));
}

// Employees of a master list with one payee each: in a deduction slot,
// in the insolvency record, or none.
void AddEmployee(master::TExtObjectListKmen& list, std::int32_t slot_payee, std::int32_t insolvency_payee) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  master::FieldBytes m = k->m();
  m.set_u8(Member(kmen::SR, 7, sr::PORADI), 1);
  m.set_u8(Member(kmen::SR, 7, sr::DRUH), 11);
  m.set_i32(Member(kmen::SR, 7, sr::PENUSTAV), slot_payee);
  m.set_i32(Member(kmen::BANKROT, 0, bk::PENUSTAV), insolvency_payee);
  list.Add(std::move(k));
}

TEST_F(ReportRows, BulkOperationsOverTheMasterList) {
  master::TExtObjectListKmen list;
  AddEmployee(list, 500, 0);
  AddEmployee(list, 0, 0);
  AddEmployee(list, 0, 600);

  // Selection 2 without month lists: only the employee paying payee 500.
  TDeductionRowLists lists{&kinds, &payees, nullptr, false, true};
  int result = -2;
  EXPECT_TRUE(FillDeductionLists(list, 2, lists, -1, result));
  ASSERT_GE(result, 0);
  core::TExtObjectList* filled = list.GetIndexList(result);
  ASSERT_NE(filled, nullptr);
  ASSERT_EQ(filled->Count(), 1);
  EXPECT_EQ(filled->Items(0), list.Items(0));
  EXPECT_EQ(static_cast<master::Type_Kmen_obj*>(list.Items(0))->DeductionReportRows() != nullptr, true);
  EXPECT_EQ(host->open_progress_bars(), 0);

  // Without a result list the first employee without rows ends the fill.
  int none = -1;
  EXPECT_FALSE(FillDeductionLists(list, 2, lists, -1, none));
  EXPECT_EQ(host->open_progress_bars(), 0);
}

}  // namespace
}  // namespace pel::payrolldata
