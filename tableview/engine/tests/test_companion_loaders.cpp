// The table view's companion loaders: the holiday draw read at each
// employee's own position and linked both ways, deductions linked to their
// employees and the report types that choose them, and the average
// earnings, which keep the wage-item table they replace alive for the
// lists made over it.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/courses/Courses.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"
#include "records/layouts/odvodyfile.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/userdata/UserDataDefinitions.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/master_change_log.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::tableview {
namespace {

namespace fs = std::filesystem;
namespace rzd = ::pel::payrolldata::rzd;

// The fixture for the loaders: a May period with three employees whose ID, personal number and
// master record run in step (11, 101 and record 1, up to 13, 103 and record 3). A test can
// therefore tell from a number which row a companion record was linked to.
class CompanionLoads : public ::testing::Test {
 protected:
  // The company parameters are fetched last, after the parameter file and its lock companion have
  // been written.
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f_.WriteParam();
    // IDs 11 to 13 as master records 1 to 3.
    f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                    {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                    {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
    std::ofstream(base::StartParams().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // A view with its employee list loaded.
  std::unique_ptr<TExtTableIndexFilter> View() {
    // Reads the master file at the time of the call, so a test that changes the employees has to
    // write them before it asks for the view.
    auto view = std::make_unique<TExtTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // A non-fatal check, because this function returns a value. A failed load is reported here and
    // the view is handed out all the same.
    EXPECT_EQ(view->EOLKmen->Load({}), core::LoadResult::Loaded);
    return view;
  }
  // MZ_DOVOL.DTA: the label and at record n the draw of ids[n-1].
  void WriteHolidayDraw(const std::vector<std::int32_t>& ids) {
    auto s = payrolldata::TCerpDovStream::CreateNew(f_.path("MZ_DOVOL.DTA"), 1);
    // A fatal check in a helper leaves only the helper; the test itself goes on and fails at its
    // own checks.
    ASSERT_TRUE(s->WriteFileLabel('C', false));
    for (std::size_t n = 0; n < ids.size(); ++n) {
      payrolldata::Type_CerpDov_obj r;
      r.SetEmployeeId(ids[n]);
      // The days of May equal the record number, so a draw read from the wrong record is seen even
      // when its ID is right.
      r.SetMonth(5, static_cast<std::int16_t>(n + 1), 8, 1000);
      // Record numbers start at 1, as the label takes the first place in the file.
      ASSERT_TRUE(s->WriteRecord(r, static_cast<std::int32_t>(n + 1)));
    }
  }
  struct Deduction {
    std::int32_t id;
    std::uint8_t kind;
    std::int16_t creditor;
  };
  // Replaces the file in the period's directory and writes bare records, with no label before
  // them.
  void WriteDeductions(const std::string& name, const std::vector<Deduction>& rows) {
    std::ofstream out(f_.path(name), std::ios::binary | std::ios::trunc);
    for (const Deduction& r : rows) {
      payrolldata::TVetaSrazekProTisk d;
      d.set(payrolldata::sraz::ID_ZAM, r.id);
      // Follows the fixture's rule, 101 for ID 11. ID 99 gets 189, which nobody has, so it finds
      // no employee by either number.
      d.set(payrolldata::sraz::OSCIS, 90 + r.id);
      d.set(payrolldata::sraz::DRUH, r.kind);
      d.set(payrolldata::sraz::VERITEL, r.creditor);
      // The length on disk comes from the file-record constant and not from the size of the
      // object's bytes.
      out.write(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
  }
  // One entry per deduction in list order, with -1 where no employee is linked, so that unlinked
  // records stay visible in a comparison.
  static std::vector<std::int32_t> LinkedIds(payrolldata::TExtObjectListSrazky& list) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* e = static_cast<master::Type_Kmen_obj*>(list.RecordAt(i)->Master());
      out.push_back(e ? e->EmployeeId() : -1);
    }
    return out;
  }

  // Declared before the period files, so it is created before them and destroyed after them;
  // messages from both ends reach the recorder.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  // The recorder was moved into the scoped host, so it is fetched back through the current host.
  // The cast holds only as long as no other host is put in its place.
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  testsupport::PeriodFilesFixture f_{{.month = 5, .state = 1}};
};

// Row r takes its draw from the master position of its employee, and the ID stored there must be
// his. The test covers a foreign ID, a file that ends too early and no file at all.
TEST_F(CompanionLoads, HolidayDrawIsReadAtEachEmployeesPositionAndLinkedBothWays) {
  struct Case {
    const char* what;
    bool file;
    std::vector<std::int32_t> ids;  // the IDs at records 1, 2 ...
    bool result;
    std::string message;  // empty: none
  };
  // In the second case record 2 belongs to ID 14, while row 2 is employee 12 with personal number
  // 102; the message names both numbers.
  const Case cases[] = {
      {"every row its own", true, {11, 12, 13}, true, ""},
      {"another employee's record",
       true,
       {11, 14, 13},
       false,
       "102 )\rzáznam zaměstnance s ID :14"},
      {"a record missing", true, {11, 12}, false, ""},
      // Opening fails: the rows have no draw, which the answer must say.
      {"no file", false, {}, false, "Nelze otevřít nebo načíst ze souboru Čerpání dovolené"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file of the case before has to go, or the case without a file would read it.
    fs::remove(f_.path("MZ_DOVOL.DTA"));
    if (c.file) WriteHolidayDraw(c.ids);
    // The recorder lives through the whole test, so earlier messages are cleared before the next
    // load.
    dialogs().clear();
    auto view = View();
    // The argument -1 means no index list: the load goes over all rows.
    EXPECT_EQ(view->LoadHolidayDraw(-1), c.result) << dialogs().texts();
    // An empty text means that the dialogs are not looked at, so the case with the missing record
    // checks only the answer.
    if (!c.message.empty()) {
      EXPECT_TRUE(dialogs().saw(c.message)) << dialogs().texts();
    }
    // After a failed load nothing is asked of the list or the links.
    if (!c.result) continue;
    ASSERT_EQ(view->EOLCerpDov->Count(), 3);
    for (int r = 0; r < 3; ++r) {
      master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r);
      // The link is followed from the employee to the draw here and back through Master below.
      payrolldata::Type_CerpDov_obj* draw = view->HolidayDrawOf(*e);
      ASSERT_NE(draw, nullptr);
      EXPECT_EQ(draw->EmployeeId(), e->EmployeeId());
      EXPECT_EQ(draw->Master(), e);
      EXPECT_EQ(draw->MonthDays(5), r + 1);
    }
    // A fresh load replaces the list and the links with it.
    ASSERT_TRUE(view->LoadHolidayDraw(-1));
    // The employee must point into the new list; a link left from the first load would point to a
    // record that went with the old list.
    EXPECT_EQ(static_cast<core::TObject*>(view->HolidayDrawOf(*view->EOLKmen->RecordAt(0))),
              view->EOLCerpDov->Items(0));
  }
}

// First the links between deductions and employees, then the choice by report type, both over the
// same four records.
TEST_F(CompanionLoads, DeductionsAreLinkedToTheirEmployeesAndReportTypesChooseThem) {
  // Employee 99 is not listed; group 222 takes kinds 11 and 55, not 22.
  WriteDeductions("MZ_SRAZ.DTA", {{13, 22, 15000}, {11, 11, 20000}, {99, 55, 15000}, {11, 22, 31000}});
  {
    auto view = View();
    // Attached: the deduction without an employee is left out and the
    // others join their employees' own lists.
    view->LoadDeductions(0, 0, 0, 255, 16, true, true, 1, {}, -1);
    ASSERT_NE(view->EOLSrazky, nullptr);
    std::vector<std::int32_t> linked = LinkedIds(*view->EOLSrazky);
    // Sorted because only the set of linked employees matters here, not the order in which the
    // list keeps them.
    std::sort(linked.begin(), linked.end());
    EXPECT_EQ(linked, (std::vector<std::int32_t>{11, 11, 13}));
    // Row 0 is employee 11, who has two of the four deductions. His own list holds just these,
    // while the view's list holds three.
    auto* own = static_cast<payrolldata::TExtObjectListSrazky*>(view->EOLKmen->RecordAt(0)->MonthDeductions());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Count(), 2);
    // Once: a second call leaves the list as it is.
    payrolldata::TExtObjectListSrazky* first = view->EOLSrazky.get();
    view->LoadDeductions(0, 0, 0, 255, 16, true, true, 1, {}, -1);
    EXPECT_EQ(view->EOLSrazky.get(), first);
  }
  struct Case {
    int type;
    std::vector<std::int32_t> kinds;  // of the loaded deductions, sorted
  };
  // Type 1 takes all four records, the one of the unlisted employee 99 included. Type 8 takes
  // kinds 11 and 55, type 9 takes kind 22, and type 3 is the unknown one.
  const Case cases[] = {{1, {11, 22, 22, 55}}, {8, {11, 55}}, {9, {22, 22}}, {3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto view = View();
    // Fills the list beforehand, so that the load by type has something to replace and, for the
    // unknown type, something to free.
    view->LoadDeductions(0, 0, 0, 255, 16, true, true, 0, {}, -1);
    view->EnsureCreditorList();
    view->LoadDeductionsByType(c.type, 255);
    if (c.kinds.empty()) {
      // An unknown type frees what was there and loads nothing.
      EXPECT_EQ(view->EOLSrazky, nullptr);
      EXPECT_EQ(view->EOLVeritel, nullptr);
      EXPECT_EQ(view->EOLSpolFond, nullptr);
      continue;
    }
    ASSERT_NE(view->EOLSrazky, nullptr);
    std::vector<std::int32_t> kinds;
    for (int i = 0; i < view->EOLSrazky->Count(); ++i) kinds.push_back(view->EOLSrazky->RecordAt(i)->DeductionKind());
    // The kinds are compared as a sorted set, because the order of the list is not part of what a
    // type promises.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, c.kinds);
  }
}

// The text is built from the employee's deduction slots and the payees held in memory; no bank
// file is needed.
TEST_F(CompanionLoads, BankAccountTextComesFromTheLastTransferToAListedPayee) {
  auto view = View();
  // Made before the payee list, which is given a plain pointer to it and so relies on it.
  view->EOLBankPrik = std::make_unique<payrolldata::TExtObjectListBankPrik>();
  view->EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(view->EOLBankPrik.get(), false);
  struct Payee {
    std::int32_t code;
    const char* prefix;
    const char* account;
    std::uint16_t bank;
  };
  // One payee per form of the account text: with a prefix, without one, and with the prefix "0".
  // Banks 300 and 800 need padding to four digits, 2010 does not.
  for (const Payee& p : {Payee{5, "19", "123456789", 300}, Payee{6, "", "987", 800}, Payee{7, "0", "55", 2010}}) {
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(view->EOLBankPrik.get());
    payee->SetRecipientCode(p.code);
    payee->SetPrefix(p.prefix);
    payee->SetAccount(p.account);
    payee->SetBankCode(p.bank);
    view->EOLBankPrij->Add(std::move(payee));
  }
  struct Slot {
    int row;
    std::uint8_t kind, payment;
    std::int16_t payee;
  };
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    std::string text;
  };
  // A slot counts only with kind 99, payment 22 and a payee in the list; among those the highest
  // row wins. With payee 5 in row 0 and payee 6 in row 3 the text is "987/0800". In the case after
  // it both later slots fail, one by payment 11 and one by kind 55, so row 0 is used.
  const Case cases[] = {
      {"none", {}, ""},
      {"one, bank code padded", {{0, 99, 22, 5}}, "19-123456789/0300"},
      {"the later slot wins", {{0, 99, 22, 5}, {3, 99, 22, 6}}, "987/0800"},
      {"cash and other kinds do not count", {{0, 99, 22, 5}, {2, 99, 11, 6}, {4, 55, 22, 6}}, "19-123456789/0300"},
      {"an unlisted payee does not count", {{0, 99, 22, 6}, {7, 99, 22, 42}}, "987/0800"},
      {"prefix 0 is no prefix", {{49, 99, 22, 7}}, "55/2010"},
  };
  namespace kmen = master::kmen;
  for (const Case& c : cases) {
    // A new employee for each case, so no slot is carried over.
    master::Type_Kmen_obj e;
    for (const Slot& s : c.slots) {
      // The address is made of the slot table, the row and the field within the row; the three
      // lines fill one slot.
      e.m().set_u8(master::Member(kmen::SR, s.row, master::sr_row::DRUH), s.kind);
      e.m().set_u8(master::Member(kmen::SR, s.row, master::sr_row::ZAPIS), s.payment);
      e.m().set_i16(master::Member(kmen::SR, s.row, master::sr_row::PRIJEMCE), s.payee);
    }
    // Starts with a text of its own, so the case without slots proves that the result is really
    // emptied.
    std::string text = "old";
    view->EmployeeBankAccountText(e, text);
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST_F(CompanionLoads, TheNewMonthsDeductionFileIsCreatedWhenMissing) {
  const std::string path = f_.path("MZ_SRZA.DTA");
  fs::remove(path);
  auto view = View();
  // The second argument chooses the target: with 2 the result goes to EOLSrazky2 and EOLSrazky
  // stays empty, whereas 0 fills EOLSrazky in the test of the links.
  view->LoadDeductions(0, 2, 0, 255, 16, true, false, 0, {}, -1);
  ASSERT_NE(view->EOLSrazky2, nullptr);
  EXPECT_EQ(view->EOLSrazky, nullptr);
  EXPECT_EQ(view->EOLSrazky2->Count(), 0);
  // The file is created on the disk even though there is no deduction to put into it.
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(CompanionLoads, MonthlyItemsAreCheckedForEveryRowThatIsNotOut) {
  struct Case {
    const char* what;
    // 12 is the right owner of the block; 13 makes the item belong to someone else.
    std::int32_t id_in_second_block;  // the ID an item of employee 12's block carries
    std::uint8_t second_status;
    bool result;
  };
  const Case cases[] = {
      {"every item its employee's", 12, 1, true},
      {"an item of another employee", 13, 1, false},
      {"the same for an employee out of the records", 13, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The master is written anew for each case because the status of employee 12 changes; the view
    // is made after it.
    f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                    {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .pracstav = c.second_status},
                    {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
    // The positions 1 and 2 are the master records of employees 11 and 12, so only the ID in the
    // second block can be wrong.
    f_.WriteMonthlyItems(3, {{.fpos = 1, .slot = 1, .id = 11, .code = 10, .kc = 100},
                             {.fpos = 2, .slot = 1, .id = c.id_in_second_block, .code = 10, .kc = 200}});
    dialogs().clear();
    auto view = View();
    EXPECT_EQ(view->CheckMonthlyItems(-1), c.result) << dialogs().texts();
    // The message and the answer go together: it appears exactly when the check fails.
    EXPECT_EQ(dialogs().saw("nejsou správně navázány"), !c.result) << dialogs().texts();
  }
}

// Each payment is kept twice, once by the month it was paid in and once by the month it belongs
// to, and both ways have to lead to the right employee.
TEST_F(CompanionLoads, TaxPaymentsGoByPaymentMonthAndByTheMonthTheyBelongTo) {
  struct Payment {
    std::uint8_t month;
    std::int32_t id;
    std::uint16_t code;
    // Read together with the code: 4 is a month, 2025 a year, and 0 and 99 are special values; the
    // table of expected places further down shows where each one goes.
    std::uint16_t period;
  };
  // Written through the list: a missing file is created with its label.
  const auto write = [&](const std::vector<Payment>& payments) {
    // Loading without a file creates one with its label, so the old file is removed to start from
    // nothing.
    fs::remove(f_.path("MZ_DANFI.DAT"));
    payrolldata::TExtObjectListDanFin list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const Payment& p : payments) {
      auto r = std::make_unique<payrolldata::Type_DanFin_obj>();
      r->Mes = p.month;
      r->ID_Zam = p.id;
      r->KodOdch = p.code;
      r->Kc = 100;
      r->Obdobi = p.period;
      list.Add(std::move(r));
    }
    // The list is saved between BeginEdit and EndEdit, and saving is tried only when the edit
    // could begin.
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  };
  struct Case {
    const char* what;
    bool file;
    std::vector<Payment> payments;
    bool result;
    // Three outcomes: a number of payments, 0 for lists that exist but are empty, and -1 for lists
    // that were released.
    int stored;          // payments kept (-1: lists released)
    int settlement;      // latest month of last year's settlement
  };
  // Five payments are written in the third case and four kept, because ID 99 is not listed. Period
  // 0 passes with code 223 but makes the load fail with code 100, as does payment month 13. One
  // bad record is enough to release both lists.
  const Case cases[] = {
      {"no file", false, {}, false, 0, 0},
      {"label only", true, {}, false, 0, 0},
      {"settlement paid in February",
       true,
       {{2, 11, 246, 99}, {3, 12, 223, 0}, {4, 99, 223, 0}, {5, 11, 100, 4}, {4, 13, 250, 2025}},
       true,
       4,
       2},
      {"no settlement", true, {{3, 12, 223, 5}}, true, 1, 3},
      {"a month out of range", true, {{2, 11, 246, 99}, {13, 12, 223, 0}}, false, -1, 0},
      {"a belonging month out of range", true, {{2, 11, 100, 0}}, false, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(f_.path("MZ_DANFI.DAT"));
    if (c.file) write(c.payments);
    dialogs().clear();
    auto view = View();
    EXPECT_EQ(view->LoadTaxPayments(), c.result) << dialogs().texts();
    // Only a load that releases the lists says so. No file, or one with a label only, answers
    // false without this message.
    EXPECT_EQ(dialogs().saw("nelze otevřít nebo číst soubor: "), c.stored < 0) << dialogs().texts();
    if (c.stored < 0) {
      EXPECT_EQ(view->EOLDanFin, nullptr);
      EXPECT_EQ(view->EOLDanFin2, nullptr);
      continue;
    }
    ASSERT_NE(view->EOLDanFin, nullptr);
    // Both lists have the same length, since each payment kept has one object in each of them.
    EXPECT_EQ(view->EOLDanFin->Count(), c.stored);
    EXPECT_EQ(view->EOLDanFin2->Count(), c.stored);
    // In the third case the answer is 2, the month of the payment with period 99, although a later
    // payment of code 223 was made in month 3.
    EXPECT_EQ(view->TaxSettlementMonth(), c.settlement);
  }
  // The months of the third case, employee by employee: (paid, belongs) and
  // the year field of the second object.
  write(cases[2].payments);
  auto view = View();
  ASSERT_TRUE(view->LoadTaxPayments());
  struct Where {
    int row, paid, belongs, year;
    std::uint16_t code;
  };
  // Payment {5, 11, 100, 4} was paid in May and belongs to April, so its second object lies under
  // month 4 and carries 5 in Obdobi. Period 99 leaves the payment in its own month with 0, period
  // 0 gives the month itself, and the year 2025 is kept as it is.
  for (const Where& w : {Where{0, 2, 2, 0, 246}, Where{0, 5, 4, 5, 100}, Where{1, 3, 3, 3, 223},
                         Where{2, 4, 4, 2025, 250}}) {
    const master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(w.row);
    const auto& paid = view->TaxPaymentsOf(e, w.paid, false);
    const auto& belongs = view->TaxPaymentsOf(e, w.belongs, true);
    ASSERT_EQ(paid.size(), 1u) << w.code;
    ASSERT_EQ(belongs.size(), 1u) << w.code;
    EXPECT_EQ(paid[0]->KodOdch, w.code);
    EXPECT_EQ(belongs[0]->KodOdch, w.code);
    EXPECT_EQ(belongs[0]->Obdobi, w.year) << w.code;
  }
  // April holds a payment of employee 11 only by the month it belongs to; by payment month it is
  // empty.
  EXPECT_TRUE(view->TaxPaymentsOf(*view->EOLKmen->RecordAt(0), 4, false).empty());
}

// Two lists are involved: one with the settlements as read, and one aligned with the rows, which
// has an empty place where an employee has none.
TEST_F(CompanionLoads, TaxSettlementsLieBesideTheRowsOfTheirEmployees) {
  // Settlements of IDs 13, 99 (nobody listed) and 11, written through the
  // list so the file carries its label.
  std::string path;
  {
    // The list itself names its file, so the test writes exactly where the loader will read.
    payrolldata::TExtObjectListRZD list(payrolldata::kRzdLabelYear);
    path = list.GetFileName();
    fs::create_directories(fs::path(path).parent_path());
    fs::remove(path);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    // Neither in row order nor complete: 13 comes before 11, 12 is missing and 99 belongs to
    // nobody. Matching by position would fail here.
    for (std::int32_t id : {13, 99, 11}) {
      auto r = std::make_unique<payrolldata::Type_RZD_obj>();
      r->Fields().set(rzd::ID_ZAM, id);
      list.Add(std::move(r));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  struct Case {
    const char* what;
    bool without12;                     // the rows of an index list without ID 12
    std::vector<std::int32_t> aligned;  // the settlement's ID by row, 0: none
  } cases[] = {{"all rows", false, {11, 0, 13}}, {"an index list", true, {11, 13}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs().clear();
    auto view = View();
    int list = -1;
    // The index list hides employee 12, so the second case has two rows and the settlement of 13
    // moves from row 2 to row 1.
    if (c.without12)
      list = view->EOLKmen->CreateFilteredIndexList(
          [](core::TObject* o, int) { return static_cast<master::Type_Kmen_obj*>(o)->EmployeeId() != 12; });
    ASSERT_TRUE(view->LoadTaxSettlements(list)) << dialogs().texts();
    ASSERT_NE(view->EOLRZD, nullptr);
    // The aligned list is as long as the rows, 3 or 2, while the list of settlements read keeps
    // its 3 records, the one of ID 99 included.
    ASSERT_EQ(view->EOLRZD->Count(), static_cast<int>(c.aligned.size()));
    EXPECT_EQ(view->TaxSettlements()->Count(), 3);
    for (std::size_t r = 0; r < c.aligned.size(); ++r) {
      auto* s = static_cast<payrolldata::Type_RZD_obj*>(view->EOLRZD->Items(static_cast<int>(r)));
      if (c.aligned[r] == 0) {
        EXPECT_EQ(s, nullptr) << r;
        // An employee without a settlement reads empty, without a message.
        std::string text = "stale";
        // Both results start with other values, so the check proves that they are reset and not
        // merely left alone.
        double value = 7;
        EXPECT_FALSE(view->GetRowItemByCode(static_cast<int>(r), "", list, value, text, 0, 9501));
        EXPECT_EQ(text, "");
        EXPECT_EQ(value, 0);
        continue;
      }
      ASSERT_NE(s, nullptr) << r;
      EXPECT_EQ(s->EmployeeId(), c.aligned[r]);
      // The row's employee and his personal number go with it.
      ASSERT_NE(s->GetEmployee(), nullptr);
      EXPECT_EQ(s->GetEmployee()->EmployeeId(), c.aligned[r]);
      // Only the ID was written to the file, so this number can come from nowhere but the linked
      // employee.
      EXPECT_EQ(s->PersonalNumber(), 90 + c.aligned[r]);
    }
    // Neither the settlement of an unlisted employee nor an employee without a settlement is worth
    // a message.
    EXPECT_TRUE(dialogs().texts().empty()) << dialogs().texts();
  }

  // A file that cannot be read: its message, nothing kept but the caller's
  // employee list, which other lists may refer to.
  {
    // Five bytes, too few for a file with its label. The stream is a temporary and is closed at
    // the end of the statement, before the load.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "short";
  }
  dialogs().clear();
  auto view = View();
  EXPECT_FALSE(view->LoadTaxSettlements(-1));
  EXPECT_TRUE(dialogs().saw("Nepodařilo se naplnit data ročního zúčtování")) << dialogs().texts();
  EXPECT_EQ(view->EOLRZD, nullptr);
  EXPECT_EQ(view->TaxSettlements(), nullptr);
  // The employee list was there before the call, so a failed load must leave it while it releases
  // what it made itself.
  EXPECT_NE(view->EOLKmen, nullptr);
}

// Links definitions and values by employee ID: the first record of an ID wins, and an employee
// without one gets an empty record.
TEST_F(CompanionLoads, UserDataAreReadOnceAndEveryEmployeeGetsHisValues) {
  {
    payrolldata::TUserDataDefinitionSet set;
    // Only the first definition is in use; its name is what the test looks for after the link.
    set[0].used = true;
    set[0].name = "Řidičák";
    const auto block = payrolldata::EncodeUserDataDefinitions(set);
    fs::create_directories(fs::path(payrolldata::UserDataDefinitionsPath()).parent_path());
    std::ofstream(payrolldata::UserDataDefinitionsPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    // Record 0 is not used; then IDs 13, 99 (nobody listed), 11 and 11 again.
    std::ofstream out(base::StartParams().GetPersonnelUzdFilePath(1), std::ios::binary | std::ios::trunc);
    // Fills place 0, so the four records that follow get the numbers 1 to 4.
    out << std::string(payrolldata::kUzivDataFileRecordLength, '\0');
    for (auto [id, text] : {std::pair<std::int32_t, const char*>{13, "Třináct"}, {99, "cizí"}, {11, "Jedenáct"},
                            {11, "druhý"}}) {
      payrolldata::Type_UzivData_obj r;
      r.employee_id = id;
      r.values[0].short_text = text;
      const auto bytes = r.ToFileRecord();
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  // The block above has ended and closed the file of values, so its records are on the disk before
  // they are read.
  auto view = View();
  view->LinkUserData();
  ASSERT_NE(view->DefUzivData, nullptr);
  EXPECT_EQ(view->DefUzivData->definitions[0].name, "Řidičák");
  ASSERT_NE(view->EOLUzivData, nullptr);
  // Employee 12 has no values in the file: he gets an empty record at the
  // number of his personnel record, kept with the others.
  ASSERT_EQ(view->EOLUzivData->Count(), 5);
  // Expected by row: employee 11 has two records and must keep the first, "Jedenáct", and never
  // "druhý".
  const std::string expected[] = {"Jedenáct", "", "Třináct"};
  for (int row = 0; row < 3; ++row) {
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(row);
    payrolldata::Type_UzivData_obj* values = view->UserDataOf(*e);
    ASSERT_NE(values, nullptr) << row;
    EXPECT_EQ(values->employee_id, e->EmployeeId());
    EXPECT_EQ(values->Master(), e);
    EXPECT_EQ(values->values[0].short_text, expected[row]) << row;
    // His "PEUD" items answer from his values.
    std::string text;
    double value = 0;
    // The employee answers such items only through the linked values, so this proves the link from
    // his side.
    EXPECT_TRUE(e->GetItemByKey("PEUD_idZ", text, value));
    EXPECT_EQ(value, e->EmployeeId());
  }
  // The first of the two records of employee 11: 13 is at 1, 99 at 2 and 11 at 3 and 4.
  EXPECT_EQ(view->UserDataOf(*view->EOLKmen->RecordAt(0))->record_number, 3);
  EXPECT_EQ(view->UserDataOf(*view->EOLKmen->RecordAt(1))->record_number, view->EOLKmen->RecordAt(1)->Ppos());
  // The values of an unlisted employee stay in the list, only without an employee.
  EXPECT_EQ(view->EOLUzivData->FindByEmployeeId(99)->Master(), nullptr);

  // Once: a second link neither reads again nor makes more records.
  const auto* definitions = view->DefUzivData.get();
  // With the file gone a second reading could not find these values again, so the unchanged count
  // below shows that none took place.
  fs::remove(base::StartParams().GetPersonnelUzdFilePath(1));
  view->LinkUserData();
  EXPECT_EQ(view->DefUzivData.get(), definitions);
  EXPECT_EQ(view->EOLUzivData->Count(), 5);
  EXPECT_TRUE(dialogs().texts().empty()) << dialogs().texts();
}

// These records carry no employee ID; the personal number alone leads to the row.
TEST_F(CompanionLoads, InsuredPersonsGoToTheRowWithTheirPersonalNumber) {
  {
    std::ofstream out(base::StartParams().GetSezpFilePath(), std::ios::binary | std::ios::trunc);
    // Personal numbers 103, 555 (nobody's) and 101.
    for (std::int32_t number : {103, 555, 101}) {
      // The buffer has the exact record length and is zeroed, so bytes that the conversion does
      // not set are defined.
      std::vector<std::uint8_t> r(payrolldata::kSeznamPojRecordLength, 0);
      payrolldata::TWVetaSeznamPoj p;
      p.OsCis = number;
      p.Poj = 111;
      p.DatOd = {1, 1, 2026};
      p.DatDo = {31, 5, 2026};
      payrolldata::InsuredToFileRecord(p, r.data());
      out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
  }
  auto view = View();
  view->LoadInsuredPersons(-1);
  ASSERT_NE(view->EOLSeznamPoj, nullptr);
  ASSERT_EQ(view->EOLSeznamPoj->Count(), 3) << dialogs().texts();
  // A linked record answers the master items through its employee.
  const std::vector<std::string> expected = {"13", "", "11"};
  // Number 103 answers with ID 13 and 101 with ID 11. The record of 555 stays in the list and
  // answers blank.
  for (int i = 0; i < 3; ++i) {
    std::string text;
    double value = 0;
    (void)view->EOLSeznamPoj->RecordAt(i)->GetItemByKey("Y1e", text, value);
    // The item may be padded with blanks on the left, so it is compared from its first other
    // character; a text of blanks only counts as empty.
    EXPECT_EQ(text.find_first_not_of(' ') == std::string::npos ? "" : text.substr(text.find_first_not_of(' ')),
              expected[static_cast<std::size_t>(i)])
        << i;
  }
}

// Each loader fills its own list from its own file. A second call must not make a list again, and
// records of unlisted employees stay in it unlinked.
TEST_F(CompanionLoads, MonthlyItemListsAreMadeOnceAndLinkedToTheRowOfTheirEmployee) {
  // Items of employees 13, 11 and 99 (not listed) in each file read here.
  for (const int mode : {1, 2, 6, 3}) {
    // The mode chooses the file, so the loop leaves the same three items in four files and each
    // loader below finds something to read.
    payrolldata::TExtObjectListMSO file(mode, nullptr, {});
    for (const std::int32_t id : {13, 11, 99}) {
      payrolldata::TVetaMesp slot;
      slot.set(payrolldata::mesp::ID_ZAM, id);
      slot.set(payrolldata::mesp::ZADAL, 2);
      slot.set(payrolldata::mesp::KODMPOL, 105);
      file.AddFromSlot(nullptr, slot);
    }
    ASSERT_TRUE(file.SaveAll()) << mode;
  }
  auto view = View();
  // The linked ID of each item in list order, or -1 where the item has no employee.
  const auto linked = [](payrolldata::TExtObjectListMSO& list) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(list.RecordAt(i)->Master() ? list.RecordAt(i)->Master()->EmployeeId() : -1);
    return out;
  };
  view->EnsureMsoItems(-1);
  ASSERT_NE(view->EOLMSO1, nullptr);
  EXPECT_EQ(linked(*view->EOLMSO1), (std::vector<std::int32_t>{13, 11, -1}));
  EXPECT_EQ(view->EOLMSO1->Mode(), 1);
  payrolldata::TExtObjectListMSO* first = view->EOLMSO1.get();
  view->EnsureMsoItems(-1);
  EXPECT_EQ(view->EOLMSO1.get(), first);

  // The filter chooses what is read; only the employees listed are linked.
  view->EnsureMsoDeductionList([](core::TObject* o, int) {
    // Item 13 is never read, while item 99 passes the filter and stays unlinked: the filter
    // decides what is in the list, the rows decide only the links.
    return static_cast<payrolldata::Type_MSO_obj*>(o)->EmployeeId() != 13;
  }, -1);
  ASSERT_NE(view->EOLMSO3, nullptr);
  EXPECT_EQ(linked(*view->EOLMSO3), (std::vector<std::int32_t>{11, -1}));

  // The bank orders answer false when they made the list and when it was there.
  EXPECT_FALSE(view->EnsureMsoBankOrders({}, -1));
  ASSERT_NE(view->EOLMSO4, nullptr);
  EXPECT_EQ(linked(*view->EOLMSO4), (std::vector<std::int32_t>{13, 11, -1}));
  // The answer cannot be used to tell whether the list was made by this call; the pointer has to
  // be looked at.
  EXPECT_FALSE(view->EnsureMsoBankOrders({}, -1));

  // Set before the call so that the check for false below shows that the loader itself clears it.
  bool flag = true;
  view->EnsureMsoDeviationList(flag, -1);
  ASSERT_NE(view->EOLMSO5, nullptr);
  EXPECT_FALSE(flag);
  EXPECT_EQ(linked(*view->EOLMSO5), (std::vector<std::int32_t>{13, 11, -1}));
}


// An 18-byte record of the gross-wage file: the ID and the record count of
// a header (a detail's wage kind and work kind in the same two bytes).
std::string GrossWageRecord(std::int32_t id, std::uint16_t count) {
  // Zeroed first, so only the ID in bytes 0 to 3 and the count in bytes 4 and 5 carry anything.
  std::string r(18, '\0');
  std::memcpy(r.data(), &id, sizeof id);
  std::memcpy(r.data() + 4, &count, sizeof count);
  return r;
}

// An employee's position must lead to a header with his ID, followed by as many records as the
// header claims. Each failing case breaks one of these conditions.
TEST_F(CompanionLoads, GrossWageLinksMustPointAtTheEmployeesHeaderAndItsRecords) {
  // Label; employee 11's header at 1 with two records; a header of 12 at 4
  // that claims five records the file does not have.
  const std::string file = GrossWageRecord(0, 0) + GrossWageRecord(11, 2) + GrossWageRecord(11, 0) + GrossWageRecord(11, 0) + GrossWageRecord(12, 5);
  struct Case {
    // Record numbers of the headers, with 0 for an employee who has none. The file has the records
    // 0 to 4.
    std::uint16_t pos11, pos12;
    std::uint8_t status12;
    const char* message;  // a part of the message; null: the links hold
  } const cases[] = {
      {1, 0, 1, nullptr},
      {1, 9, 30, nullptr},  // out of the records: not looked at
      {1, 5, 1, " není již žádná hlavička\r"},
      {1, 1, 1, "není příslušný záznam - je chybně navázáno ID(11)\r"},
      {1, 4, 1, " není již žádný záznam\rObnovte řídící tabulky NEBO znovu importujte soubor Výroby - Hmezd"},
  };
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    const Case& k = cases[c];
    SCOPED_TRACE(c);
    f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = k.pos11},
                    {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = k.pos12},
                    {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
    std::ofstream(f_.path("MZ_DAZUD.DTA"), std::ios::binary | std::ios::trunc) << file;
    auto view = View();
    // A listed employee out of the records (loaded as such by some views).
    for (int r = 0; r < view->EOLKmen->Count(); ++r)
      if (view->EOLKmen->RecordAt(r)->EmployeeId() == 12)
        view->EOLKmen->RecordAt(r)->m().set_u8(master::kmen::PRACSTAV, k.status12);
    dialogs().clear();
    const char* expected = k.message;
    // With no message expected the check has to succeed; otherwise it has to fail.
    EXPECT_EQ(view->CheckGrossWageLinks(-1), expected == nullptr) << dialogs().texts();
    if (expected != nullptr) {
      // The report has a common opening and a part for the particular fault; both are looked for.
      EXPECT_NE(dialogs().texts().find(std::string("Nelze zkontrolovat návaznost kmene na soubor hrubých mezd\r")),
                std::string::npos)
          << dialogs().texts();
      EXPECT_NE(dialogs().texts().find(expected), std::string::npos) << dialogs().texts();
    }
  }

  // Without the file the positions point at nothing: they are cleared on
  // the disk too.
  fs::remove(f_.path("MZ_DAZUD.DTA"));
  // Positions 3 and 7 are set for two employees, so there is something to clear.
  f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 3},
                  {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 7},
                  {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
  // The list is loaded here, before the master is written a second time, and so holds the older
  // name of employee 12.
  auto view = View();
  // Another screen saves an employee after the list was loaded: the
  // clearing writes the position only, never the list's older copy.
  f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 3},
                  {.id = 12, .oscis = 102, .name = "DVOŘÁKOVÁ PETRA", .hfpos = 7},
                  {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
  // The name key of the second record (FPOS 2) as the other screen saved it.
  const auto name_key = [this] {
    const std::vector<std::uint8_t> file = f_.ReadFile("MZ_KMEN.DTA");
    // Master record 2 starts two record lengths into the file, as place 0 comes before the first
    // employee; the offset of the name key is added to that.
    const std::size_t at = 2 * master::kmen::kSize + master::kmen::JMENOIDX.offset;
    return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at),
                                     file.begin() + static_cast<std::ptrdiff_t>(at + master::kmen::JMENOIDX.width));
  };
  // Taken after the second writing and before the check, so it holds the newer name.
  const std::vector<std::uint8_t> saved_elsewhere = name_key();
  EXPECT_TRUE(view->CheckGrossWageLinks(-1));
  // A second view reads the disk, since the first one would show only what it has in memory.
  auto reread = View();
  ASSERT_EQ(reread->EOLKmen->Count(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(reread->EOLKmen->RecordAt(r)->HfPos(), 0) << r;
  // Had the check saved whole records from its list, the older name key would be back on the disk.
  EXPECT_EQ(name_key(), saved_elsewhere);
}


// The check reads each header under its lock through the file opened for
// update: while another user holds the file for a change of his own it
// tells that the file cannot be checked; afterwards it holds neither the
// file nor a header, so he takes both again.
TEST_F(CompanionLoads, GrossWageHeadersAreReadUnderTheirLocksAndLetGo) {
  // The positions fit the file below: header 11 at 1 with one record after it, and header 12 at 3
  // with another.
  f_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 1},
                  {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 3},
                  {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
  const std::string path = f_.path("MZ_DAZUD.DTA");
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << GrossWageRecord(0, 0) + GrossWageRecord(11, 1) + GrossWageRecord(11, 0) + GrossWageRecord(12, 1) +
             GrossWageRecord(12, 0);
  auto view = View();
  {
    // A second stream on the same file plays the other user. It holds the header of employee 12,
    // which the check reaches after that of employee 11.
    auto theirs = payrolldata::THrubeMzdyStream::CreateForUpdate(path, 0);
    payrolldata::TVetaHrubychMezd held{};
    ASSERT_EQ(theirs->ReadRecordLocked(held.Bytes(), 3, true), payrolldata::TReadLockResult::Read);
    dialogs().clear();
    EXPECT_FALSE(view->CheckGrossWageLinks(-1));
    EXPECT_TRUE(dialogs().saw("Nelze zkontrolovat soubor návaznost kmene na soubor hrubých mezd")) << dialogs().texts();
    // The lock is let go here, and the stream itself is closed at the end of the block, before the
    // check is repeated.
    theirs->UnlockAll();
  }
  dialogs().clear();
  // Nothing has changed but the lock, so the failure before was due to it alone.
  EXPECT_TRUE(view->CheckGrossWageLinks(-1)) << dialogs().texts();
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
  // The view still exists at this point. Both headers can be locked again, which shows that the
  // check let go of them when it ended and not only with the view.
  auto theirs = payrolldata::THrubeMzdyStream::CreateForUpdate(path, 0);
  payrolldata::TVetaHrubychMezd header{};
  for (std::int32_t at : {1, 3})
    EXPECT_EQ(theirs->ReadRecordLocked(header.Bytes(), at, true), payrolldata::TReadLockResult::Read) << at;
}

// Every employee gets a history object of his own, while the code lists beneath them are shared
// and made once.
TEST_F(CompanionLoads, WageHistoryHangsOnEveryRowOverCodeListsMadeOnce) {
  auto view = View();
  // Without the wage-item table there is no history to read.
  EXPECT_FALSE(view->PrepareWageHistory(false, 0, -1));
  EXPECT_EQ(view->EOLKmen->RecordAt(0)->SalaryHistory(), nullptr);
  // A table of zeros is enough: the loader needs the file with its full length, not any names in
  // it.
  std::ofstream(f_.path("MZ_NAZMZ.DTA"), std::ios::binary) << std::string(payrolldata::kNazMzFileLength, '\0');
  ASSERT_TRUE(view->PrepareWageHistory(false, 0, -1)) << dialogs().texts();
  ASSERT_NE(view->EOLExtCis, nullptr);
  ASSERT_NE(view->EOLNazMPol, nullptr);
  std::vector<core::TObject*> first;
  for (int r = 0; r < 3; ++r) {
    first.push_back(view->EOLKmen->RecordAt(r)->SalaryHistory());
    EXPECT_NE(first.back(), nullptr) << r;
  }
  const auto* functions = view->EOLExtCis.get();
  // Without the personal data every history is read afresh; with it the
  // loaded ones stay (and the personal data come first).
  ASSERT_TRUE(view->PrepareWageHistory(false, 0, -1));
  // Reading the histories afresh does not make the code lists anew.
  EXPECT_EQ(view->EOLExtCis.get(), functions);
  // The personal data cannot be read here: no history is touched.
  const core::TObject* kept = view->EOLKmen->RecordAt(0)->SalaryHistory();
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(view->PrepareWageHistory(true, 0, -1));
  // An empty list put in by hand counts as personal data already there, so the same call now
  // succeeds without reading them.
  view->EOLPers = std::make_unique<master::TExtObjectListPers>();
  ASSERT_TRUE(view->PrepareWageHistory(true, 0, -1)) << dialogs().texts();
  // Compared with the pointer taken before the failed call, so the history has outlived that one
  // too.
  EXPECT_EQ(view->EOLKmen->RecordAt(0)->SalaryHistory(), kept);
}

TEST_F(CompanionLoads, PayHistoryGetsTheMonthsStateOfEveryEmployee) {
  // The wage-item table has to exist first, because the histories cannot be prepared without it.
  std::ofstream(f_.path("MZ_NAZMZ.DTA"), std::ios::binary) << std::string(payrolldata::kNazMzFileLength, '\0');
  auto view = View();
  // Without histories there is nothing to complete.
  EXPECT_TRUE(view->CompletePayHistory());
  ASSERT_TRUE(view->PrepareWageHistory(false, 0, -1)) << dialogs().texts();
  std::vector<std::string> paths;
  for (int r = 0; r < 3; ++r) {
    // The employee hands out his history as a general object; the checked cast also proves that it
    // is the right type.
    auto* history = dynamic_cast<payrolldata::TExtObjectListMZVHist*>(view->EOLKmen->RecordAt(r)->SalaryHistory());
    ASSERT_NE(history, nullptr) << r;
    paths.push_back(history->FilePath());
    payrolldata::TMZVHistRecord may{};
    // Record 5 belongs to May, the fixture's month. It can be read before the completion but is
    // not filled yet, so the change afterwards is due to the call.
    ASSERT_TRUE(payrolldata::TMZVHistStream::CreateShared(paths.back())->ReadRecord(may, 5));
    EXPECT_FALSE(payrolldata::IsHistoryRecordFilled(may)) << r;
  }
  EXPECT_TRUE(view->CompletePayHistory());
  // May's snapshot of each employee, in his own file.
  for (const std::string& path : paths) {
    payrolldata::TMZVHistRecord may{};
    // Opened anew from the path, so the snapshot is looked for on the disk and not in the history
    // held by the employee.
    ASSERT_TRUE(payrolldata::TMZVHistStream::CreateShared(path)->ReadRecord(may, 5)) << path;
    EXPECT_TRUE(payrolldata::IsHistoryRecordFilled(may)) << path;
  }
}

// The answer tells whether each rebate found its employee, but a rebate without one stays in the
// list.
TEST_F(CompanionLoads, PremiumRebatesGetTheirReasonAndTheFirstRowOfTheirEmployee) {
  struct Rebate {
    std::int32_t id;
    char reason;
  };
  // Replaces the file on each call; without rows it leaves an empty file, which loads as an empty
  // list.
  const auto write = [&](const std::vector<Rebate>& rows) {
    std::ofstream out(base::StartParams().GetSsPremiumStatementFilePath(), std::ios::binary | std::ios::trunc);
    for (const Rebate& r : rows) {
      payrolldata::TWVetaSezSlevZam w;
      w.IDZam = r.id;
      w.DuvodSlevy = r.reason;
      std::vector<std::uint8_t> bytes(payrolldata::kSezSlevZamRecordLength, 0);
      payrolldata::RebateToFileRecord(payrolldata::Type_SezSlevZamPVPOJ_obj(w), bytes.data());
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  };
  struct Case {
    const char* what;
    std::vector<Rebate> rows;
    bool result;
    std::vector<std::int32_t> linked;  // the linked employee of each record, 0 none
  };
  // ID 99 has no row, so the second case answers false and its middle record is unlinked, while
  // the records on both sides of it are linked as usual.
  const Case cases[] = {
      {"every employee listed", {{13, 'c'}, {11, ' '}}, true, {13, 11}},
      {"one employee unknown", {{12, 'c'}, {99, 'c'}, {11, 'c'}}, false, {12, 0, 11}},
      {"no rebates", {}, true, {}},
  };
  // The reasons the texts are compared with; alive for every case.
  const payrolldata::TObjectListDuvodSlevaPoj reasons;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.rows);
    auto view = View();
    EXPECT_EQ(view->LoadPremiumRebates(2026, {}, -1), c.result) << dialogs().texts();
    ASSERT_NE(view->EOLSezSlevZamPVPOJ, nullptr);
    ASSERT_EQ(view->EOLSezSlevZamPVPOJ->Count(), static_cast<int>(c.linked.size()));
    for (int i = 0; i < view->EOLSezSlevZamPVPOJ->Count(); ++i) {
      payrolldata::Type_SezSlevZamPVPOJ_obj* rebate = view->EOLSezSlevZamPVPOJ->RecordAt(i);
      master::Type_Kmen_obj* e = rebate->MasterRecord();
      EXPECT_EQ(e ? e->EmployeeId() : 0, c.linked[static_cast<std::size_t>(i)]) << i;
      // A blank reason is the reason "-" (no rebate).
      const char reason = c.rows[static_cast<std::size_t>(i)].reason;
      const payrolldata::Type_DuvodSlevaPoj_obj* expected =
          reasons.FindByCode(reason == ' ' ? "-" : std::string(1, reason));
      // Without this a missing reason would be dereferenced in the comparison of the texts.
      ASSERT_NE(expected, nullptr);
      std::string text;
      double value = 0;
      (void)rebate->GetItemByKey("ZkrDuvodSlevy", text, value);
      EXPECT_EQ(text, expected->ReasonShortText()) << i;
    }
  }
  // Once: a second call keeps the list and links the rows of another list.
  auto view = View();
  write({{12, 'c'}});
  ASSERT_TRUE(view->LoadPremiumRebates(2026, {}, -1));
  payrolldata::TExtObjectListSezSlevZamPVPOJ* first = view->EOLSezSlevZamPVPOJ.get();
  // The file is emptied between the calls, so a second reading would be seen as a count of 0
  // instead of 1.
  write({});
  EXPECT_TRUE(view->LoadPremiumRebates(2026, {}, -1));
  EXPECT_EQ(view->EOLSezSlevZamPVPOJ.get(), first);
  EXPECT_EQ(first->Count(), 1);
}

TEST_F(CompanionLoads, TheShorterDeductionLoadFixesItsOptions) {
  WriteDeductions("MZ_SRAZ.DTA", {{13, 22, 15000}, {11, 11, 20000}});
  {
    // Without the new data, kind 2 goes to its own slot.
    auto view = View();
    // This form takes one flag fewer than the call in the test of the new month's file; the target
    // 2 means the same in both.
    view->LoadDeductions(0, 2, 0, 255, 16, false, 0, {}, -1);
    EXPECT_EQ(view->EOLSrazky, nullptr);
    EXPECT_NE(view->EOLSrazky2, nullptr);
    // No creditor list is made along the way.
    EXPECT_EQ(view->EOLVeritel, nullptr);
  }
}

// The bank lists and the insurers' levy recipients held in memory, so that
// the loaders over them find them made.
void FillLevyLists(TExtTableIndexFilter& view) {
  // The order matters: a payee list takes a pointer to the list made before it, and the recipients
  // take pointers to the payees, the banks and the insurers. A list moved further up would be
  // given a null pointer.
  view.EOLBankyC = std::make_unique<payrolldata::TExtObjectListBankyC>();
  for (std::uint8_t out : {0, 1, 3, 4})
    view.EOLBankyC->Add(std::make_unique<payrolldata::Type_BankyC_obj>(
        payrolldata::Type_BankyC_obj::Make(out, static_cast<std::uint16_t>(800 + out), "B", "Banka", 0)));
  view.EOLBankPrik = std::make_unique<payrolldata::TExtObjectListBankPrik>();
  view.EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(view.EOLBankPrik.get(), false);
  auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(view.EOLBankPrik.get());
  // The same recipient code that the levy records in the payee test carry.
  payee->SetRecipientCode(10);
  view.EOLBankPrij->Add(std::move(payee));
  view.EOLPojistovna = std::make_unique<payrolldata::TExtObjectListPojistovna>();
  view.EOLPojistovna->Add(std::make_unique<payrolldata::Type_Pojistovna_obj>(111, 1));
  view.EOLOdvodZdrPoj = std::make_unique<payrolldata::TExtObjectListOdvodZdrPoj>(
      view.EOLBankPrij.get(), view.EOLBankyC.get(), view.EOLPojistovna.get());
  auto recipient = std::make_unique<payrolldata::Type_OdvodZdrPoj_obj>(view.EOLBankPrij.get(), view.EOLBankyC.get(),
                                                                        view.EOLPojistovna.get());
  // Ties the recipient to insurer 111, the only insurer in the list. If this fails, only the
  // helper ends and the recipient is not added.
  ASSERT_TRUE(recipient->SetItemByKey("KodPojistovna", "111"));
  view.EOLOdvodZdrPoj->Add(std::move(recipient));
}

// Overview records are linked by insurer code to the levy recipients; a record whose insurer has
// no recipient is kept and answers empty.
TEST_F(CompanionLoads, PaymentOverviewRecordsGetTheirInsurersRecipient) {
  const std::string path = base::StartParams().GetPremiumPaymentsOverviewFilePath();
  const auto write = [&](const std::vector<int>& insurers) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int code : insurers) {
      payrolldata::Type_PrehledPlatPoj_obj r;
      ASSERT_TRUE(r.SetItemByKey("P_PojK", std::to_string(code)));
      out.write(reinterpret_cast<const char*>(r.Record().data()), payrolldata::kPrehledPlatPojRecordLength);
    }
  };
  // The filter keeps a record unless its insurer is 205, the one without a recipient.
  const auto insurerCode = [](core::TObject* item, int) {
    std::string text;
    double value = 0;
    (void)static_cast<payrolldata::Type_PrehledPlatPoj_obj*>(item)->GetItemByKey("P_PojK", text, value);
    return value != 205;
  };
  struct Case {
    const char* what;
    bool file;
    bool create;
    core::TItemFilter filter;
    std::vector<bool> linked;  // of the loaded records, in file order
    bool fileAfter;
  };
  // The file holds insurers 111 and 205, so the first record is linked and the second is not.
  // Without a file the list is empty, and only the create flag decides whether a file appears.
  const Case cases[] = {
      {"every record", true, false, {}, {true, false}, true},
      {"through the filter", true, false, insurerCode, {true}, true},
      {"no file, none made", false, false, {}, {}, false},
      {"no file, an empty one made", false, true, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path);
    if (c.file) write({111, 205});
    auto view = View();
    FillLevyLists(*view);
    // The answer is true in all four cases, so a missing file is not a failure here.
    EXPECT_TRUE(view->LoadPaymentOverview(c.create, c.filter));
    ASSERT_NE(view->EOLPrehledPlatPoj, nullptr);
    ASSERT_EQ(view->EOLPrehledPlatPoj->Count(), static_cast<int>(c.linked.size())) << dialogs().texts();
    std::string expected;
    double value = 0;
    (void)view->EOLOdvodZdrPoj->RecordAt(0)->GetItemByKey("ZpZkr", expected, value);
    // If this text were empty, a linked record could not be told from an unlinked one below.
    ASSERT_FALSE(expected.empty());
    for (int i = 0; i < view->EOLPrehledPlatPoj->Count(); ++i) {
      std::string text;
      (void)view->EOLPrehledPlatPoj->RecordAt(i)->GetItemByKey("ZpZkr", text, value);
      EXPECT_EQ(text, c.linked[static_cast<std::size_t>(i)] ? expected : std::string()) << i;
    }
    EXPECT_EQ(fs::exists(path), c.fileAfter);
    if (c.fileAfter && !c.file) {
      // The new file has no label; it is simply empty.
      EXPECT_EQ(fs::file_size(path), 0u);
    }
  }
}

TEST_F(CompanionLoads, PayeeListIsMadeAnewWithItsBankChoice) {
  {
    std::ofstream out(base::StartParams().GetHpFilePath(), std::ios::binary | std::ios::trunc);
    // Payments through bank outputs 1 (the company's own bank) and 3.
    for (auto [bank, amount] : {std::pair<std::uint8_t, std::int32_t>{1, 200}, {3, 300}}) {
      std::vector<std::uint8_t> r(payrolldata::kOdvodyFileRecordLength, 0);
      // A view over the buffer, not a copy: the fields set through it land in the bytes written
      // below.
      platform::ByteView levy{std::span<std::uint8_t>(r)};
      levy.set(payrolldata::odvodyfile::PRIJEMCE, 10);
      levy.set(payrolldata::odvodyfile::BANKA, bank);
      levy.set(payrolldata::odvodyfile::KC, amount);
      levy.set(payrolldata::odvodyfile::KZPOO, 111);
      out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
    }
  }
  auto view = View();
  FillLevyLists(*view);
  struct Case {
    // 255 lets every bank output through, any other value only the output with that number.
    std::uint8_t bankFilter;
    bool skipOwnBank;
    std::vector<std::int32_t> amounts;
  };
  // One view throughout: each call replaces the list of the one before.
  for (const Case& c : {Case{255, false, {200, 300}}, Case{3, false, {300}}, Case{255, true, {300}}}) {
    SCOPED_TRACE(std::to_string(c.bankFilter) + (c.skipOwnBank ? " skip" : ""));
    // Output 3 alone leaves 300. Skipping the own bank leaves 300 too, by dropping output 1 with
    // its 200.
    view->CreatePayeeList(c.bankFilter, c.skipOwnBank);
    ASSERT_NE(view->EOLOdvody, nullptr);
    EXPECT_NE(view->EOLUcSraz, nullptr);
    std::vector<std::int32_t> got;
    for (int i = 0; i < view->EOLOdvody->Count(); ++i) got.push_back(view->EOLOdvody->RecordAt(i)->AmountKc());
    EXPECT_EQ(got, c.amounts) << dialogs().texts();
  }
}

// Employee, insurer and code of a notice are found independently, so a notice without an employee
// still answers the other two.
TEST_F(CompanionLoads, ChangeNoticesFindTheirEmployeeCodeAndInsurer) {
  struct Notice {
    std::int32_t id;
    char code;
    std::uint8_t carried;  // carried over from the previous month
  };
  const auto write = [](const std::string& path, const std::vector<Notice>& rows) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Notice& n : rows) {
      payrolldata::TWVetaHlaseniZmen w;
      w.IDZam = n.id;
      w.Poj = 111;
      w.KodZmeny = n.code;
      w.IndikZavedMinMes = n.carried;
      std::vector<std::uint8_t> bytes(payrolldata::kHlaseniZmenRecordLength, 0);
      payrolldata::NoticeToFileRecord(payrolldata::Type_HlaseniZmen_obj(w), bytes.data());
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  };
  const std::string current = base::StartParams().GetHlaspFilePath();
  // A copy of the start parameters moved to April gives the path of the previous month, while the
  // period used by the loaders stays May.
  base::TParamSpust_obj april(base::StartParams());
  april.SetPeriod(4, base::StartParams().GetState());
  const std::string previous = april.GetHlaspFilePath();
  write(previous, {{12, 'A', 0}});
  struct Case {
    const char* what;
    std::vector<Notice> rows;
    bool strict;
    bool result;
    std::vector<std::string> numbers;  // the personal number each notice answers, "" unlinked
  };
  // In strict mode a notice that is not looked for also makes the answer false: the third case
  // links only 13 and fails, the fourth has nothing to skip and succeeds. Without strict the
  // carried-over notice of employee 11 is linked like the others.
  const Case cases[] = {
      {"every notice its employee", {{13, 'A', 0}, {11, 0, 1}}, false, true, {"103", "101"}},
      {"an employee not listed", {{12, 'A', 0}, {99, 'A', 0}}, false, false, {"102", ""}},
      // Strict: a carried-over notice and one without an ID are not looked for.
      {"strict", {{11, 'A', 1}, {0, 'A', 0}, {13, 'A', 0}}, true, false, {"", "", "103"}},
      {"strict, nothing to skip", {{13, 'A', 0}}, true, true, {"103"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(current, c.rows);
    auto view = View();
    FillLevyLists(*view);
    EXPECT_EQ(view->LoadChangeNotices(2026, c.strict, {}, true, -1), c.result) << dialogs().texts();
    ASSERT_NE(view->EOLHlaseniZmen, nullptr);
    ASSERT_EQ(view->EOLHlaseniZmen->Count(), static_cast<int>(c.numbers.size())) << dialogs().texts();
    std::string insurer;
    double value = 0;
    (void)view->EOLOdvodZdrPoj->RecordAt(0)->GetItemByKey("ZpZkr", insurer, value);
    for (int i = 0; i < view->EOLHlaseniZmen->Count(); ++i) {
      payrolldata::Type_HlaseniZmen_obj* notice = view->EOLHlaseniZmen->RecordAt(i);
      std::string text;
      (void)notice->GetItemByKey("Y1a", text, value);
      const std::size_t from = text.find_first_not_of(' ');
      EXPECT_EQ(from == std::string::npos ? "" : text.substr(from), c.numbers[static_cast<std::size_t>(i)]) << i;
      (void)notice->GetItemByKey("ZpZkr", text, value);
      // Checked for the unlinked notices as well, since the insurer comes from the notice's own
      // code 111.
      EXPECT_EQ(text, insurer) << i;
      (void)notice->GetItemByKey("KodZmenyZkr", text, value);
      // Only a notice without a code may have an empty text; the code 'A' must have one.
      EXPECT_EQ(text.empty(), c.rows[static_cast<std::size_t>(i)].code == 0) << i << " " << text;
    }
    // The previous month's notices come with them.
    ASSERT_NE(view->EOLHlaseniZmenP, nullptr);
    // The one notice written for April, whatever the case has written for May.
    EXPECT_EQ(view->EOLHlaseniZmenP->Count(), 1);
  }
}

// Stands outside the fixture because that one is fixed to May; it therefore repeats the fixture's
// preparation for January and its clean-up at the end.
TEST(CompanionLoadsInJanuary, ChangeNoticesDoNotLookForThePreviousMonth) {
  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture f{{.month = 1, .state = 1}};
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  f.WriteParam();
  f.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
  std::ofstream(base::StartParams().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  (void)params::CompanyParams();
  {
    // A notice file where the month before January would lie is no
    // previous month.
    base::TParamSpust_obj none(base::StartParams());
    // Month 0 is what plain subtraction would give for the month before January. The file placed
    // there would be found by a loader that does not treat January apart.
    none.SetPeriod(0, base::StartParams().GetState());
    const std::string path = none.GetHlaspFilePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(payrolldata::kHlaseniZmenRecordLength, '\0');
  }
  {
    // In a block of its own, so the view and its lists are gone before the parameters and
    // definitions are released.
    TExtTableIndexFilter view;
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    ASSERT_EQ(view.EOLKmen->Load({}), core::LoadResult::Loaded);
    (void)view.LoadChangeNotices(2026, false, {}, true, -1);
    EXPECT_EQ(view.EOLHlaseniZmenP, nullptr);
  }
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

// All cases of the year are read into one list, and each employee gets a table of his own by month
// over them.
TEST_F(CompanionLoads, SickPayCasesGoToTheirEmployeesByMonth) {
  {
    std::ofstream out(base::StartParams().GetPeriodDataDir(0) + "MZ_NAHPN.DTA", std::ios::binary | std::ios::trunc);
    // Employee 99 is not listed.
    for (auto [month, id] : {std::pair<std::uint8_t, std::int32_t>{5, 11}, {5, 13}, {4, 11}, {5, 99}}) {
      payrolldata::TVetaNahradPriPN f;
      f.set(payrolldata::nahpn::MESIC, month);
      f.set(payrolldata::nahpn::ID_ZAM, id);
      f.set(payrolldata::nahpn::KODODCH, 2);
      out.write(reinterpret_cast<const char*>(f.Bytes().data()), static_cast<std::streamsize>(f.Bytes().size()));
    }
  }
  auto view = View();
  view->LoadSickPayCompensation(false, 1, 12, -1);
  ASSERT_NE(view->EOLNahrPN2, nullptr);
  // The case of employee 99 is counted too: it is in the list but in nobody's table.
  ASSERT_EQ(view->EOLNahrPN2->Count(), 4) << dialogs().texts();
  struct Expected {
    int row;
    int april, may;
  };
  // Employee 11 has one case in April and one in May, 13 only the one in May. Employee 12 has
  // none, yet the cast below requires a table for him too; it is merely empty.
  for (const Expected& x : {Expected{0, 1, 1}, Expected{1, 0, 0}, Expected{2, 0, 1}}) {
    SCOPED_TRACE(x.row);
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(x.row);
    auto* table = dynamic_cast<payrolldata::TNahrPNPosObj*>(e->SickPayCases(true));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(4), x.april);
    EXPECT_EQ(table->Count(5), x.may);
    // Only a month with a case may be asked for its first one.
    if (x.may != 0) {
      EXPECT_EQ(table->Get(5, 0)->EmployeeId(), e->EmployeeId());
      EXPECT_EQ(table->Get(5, 0)->Master(), e);
    }
  }
  // The release has to clear the employees' tables together with the list, as they refer to its
  // records.
  view->ReleaseSickPayCompensation(-1);
  EXPECT_EQ(view->EOLNahrPN2, nullptr);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(view->EOLKmen->RecordAt(r)->SickPayCases(true), nullptr) << r;
}

// One call to the topmost loader must bring about the lists it stands on, and a second call must
// find them and change nothing.
TEST_F(CompanionLoads, WageItemAccountingBuildsItsChainOnce) {
  auto view = View();
  view->EnsureWageItemAccountingPerCentre();
  // Every list the split by centre stands on is there, made over the
  // lists below it.
  ASSERT_NE(view->EOLNazMPol2, nullptr);
  ASSERT_NE(view->EOLNazUt, nullptr);
  ASSERT_NE(view->EOLZuctSk, nullptr);
  ASSERT_NE(view->EOLOdvodZdrPoj, nullptr);
  ASSERT_NE(view->EOLMzZuct, nullptr);
  ASSERT_NE(view->EOLMzZuctSk, nullptr);
  // The same object, not an equal one: the accounting uses the very group list that the view owns.
  EXPECT_EQ(view->EOLMzZuct->GroupList(), view->EOLZuctSk.get());
  // The wage items of the accounting are not those of the plain table.
  EXPECT_EQ(view->EOLNazMPol, nullptr);
  // The lists have different types, so their addresses are kept as untyped pointers and compared
  // in one go.
  const std::vector<const void*> first = {view->EOLNazMPol2.get(), view->EOLZuctSk.get(), view->EOLMzZuct.get(),
                                          view->EOLMzZuctSk.get()};
  view->EnsureWageItemAccountingPerCentre();
  EXPECT_EQ((std::vector<const void*>{view->EOLNazMPol2.get(), view->EOLZuctSk.get(), view->EOLMzZuct.get(),
                                      view->EOLMzZuctSk.get()}),
            first);
}

TEST_F(CompanionLoads, CourseListsAreOfKindThreeOrFourOnly) {
  for (int kind : {1, 2, 5}) {
    SCOPED_TRACE(kind);
    auto view = View();
    // The kind is checked before anything is made, so a refused call leaves no course list behind.
    EXPECT_THROW(view->EnsureCourseList(kind), core::RangeError);
    EXPECT_EQ(view->EOLKurs, nullptr);
  }
  auto view = View();
  view->EnsureCourseList(4);
  ASSERT_NE(view->EOLCis5, nullptr);
  ASSERT_NE(view->EOLCis8, nullptr);
  ASSERT_NE(view->EOLKurs, nullptr);
  // Once: a later call keeps the list it made.
  payrolldata::TExtObjectListKurs* first = view->EOLKurs.get();
  // The kind differs from the first call, and the list made for kind 4 is kept all the same.
  view->EnsureCourseList(3);
  EXPECT_EQ(view->EOLKurs.get(), first);
}

}  // namespace
}  // namespace pel::tableview
