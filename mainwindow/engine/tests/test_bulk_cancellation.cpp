// The bulk cancellation of monthly items over a company of three employees
// whose monthly-item blocks hold deviations, wage items and deductions.
#include "mainwindow/engine/BulkCancellation.h"

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mesp.h"
#include "testsupport/fixtures/monthly_item_blocks.h"
#include "samples/run_fixture.h"

namespace fs = std::filesystem;
using namespace pel;

namespace {

// A missing file reads as an empty string, so a file that is absent both before and after counts
// as unchanged.
std::string cancellation_file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Groups of entries within an employee's block, as put() and codes() take them. The engine numbers
// the same things differently: CancelMonthlyItems() takes 4 for wage items, 5 for deductions and 6
// for deviations, while CancelSelectedMonthlyItems() takes 1, 2 and 3 in that order.
constexpr int kDeviations = 1, kWageItems = 2, kDeductions = 3;

// Every case starts from the same three monthly-item blocks, and the tests check two things that
// are stored apart: the entries, read back through codes(), and the number of entries per
// employee, read back through counts(). The looping tests call TearDown() and SetUp() for each
// case.
class BulkCancellationTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Another user's lock of a record is seen only in a multi-user
    // installation, whatever an earlier test of the process left.
    locking_before_ = base::IsNetworkLockingOn();
    base::SetNetworkLockingOn(true);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    run_->write_period_files(samples::RunFixture::three_employees());
    sp().EnsurePayrollLockFiles();
    data_ = sp().GetPeriodDataDir(0);
    testsupport::ResetMonthlyItemBlocks(data_ + "MZ_MESP.DTA", 3);
    // The first employee: a deviation, two wage items, a tax refund and a
    // loan repayment; the second: one wage item; the third nothing, his
    // count wrong.
    put(1, kDeviations, 1, 30);
    put(1, kWageItems, 1, 101);
    put(1, kWageItems, 2, 105);
    put(1, kDeductions, 1, 250);
    put(1, kDeductions, 2, 210);
    put(2, kWageItems, 1, 101);
    // The first has 1 deviation, 2 wage items and 2 deductions, which makes 5, and the second has
    // 1 wage item. The third's 4 matches no entry, so the tests can tell whether a run counts his
    // block anew or leaves him alone.
    set_counts({5, 1, 4});
  }
  void TearDown() override {
    params::ResetCompanyParams();
    run_.reset();
    // Locking is a setting of the whole process. Calls of SetUp() and TearDown() must alternate: a
    // second SetUp() without this restore would save its own true as the earlier value.
    base::SetNetworkLockingOn(locking_before_);
  }
  bool locking_before_ = true;
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  platform::RecordingDialogHost& dialogs() {
    // The cast holds because host_ installs a RecordingDialogHost when the fixture is constructed
    // and keeps it for the fixture's whole life.
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // Positions of employees and of entries both start at 1, so put(1, kWageItems, 2, 105) writes
  // the second wage item of the first employee. The number of entries is not touched; set_counts()
  // sets it separately.
  void put(int fpos, int group, int position, int code) {
    testsupport::PutMonthlyEntry(data_ + "MZ_MESP.DTA", fpos, group, position, code);
  }
  std::vector<int> codes(int fpos, int group) { return testsupport::MonthlyEntryCodes(data_ + "MZ_MESP.DTA", fpos, group); }
  void set_counts(const std::vector<int>& counts) { ASSERT_TRUE(testsupport::SetMonthlyItemCounts(counts)) << dialogs().texts(); }
  std::vector<int> counts() { return testsupport::MonthlyItemCounts(); }

  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;

 public:
  std::string data_;
};

TEST_F(BulkCancellationTest, EachCodeClearsItsGroupOnlyAndKeepsTheCountsInStep) {
  struct Case {
    int code;
    std::vector<int> deviations, wage_items, deductions, second_wage_items;
    std::vector<int> counts;
    std::string done;
  };
  // Code 3 removes only deduction 250 and keeps 210, so the first employee goes from 5 to 4; code
  // 5 removes both and leaves 3. Code 4 takes the wage items of the first two, giving 3 and 0. The
  // third ends at 0 in every row although nothing of his is removed, so the numbers must come from
  // the entries that are left and not from subtracting the cleared ones from the old number.
  const Case cases[] = {
      {3, {30}, {101, 105}, {210}, {101}, {4, 1, 0}, "Zrušení vratek ročního zúčtování daně ukončeno v pořádku"},
      {4, {30}, {}, {250, 210}, {}, {3, 0, 0}, "Zrušení měsíčních mzdových položek ukončeno v pořádku"},
      {5, {30}, {101, 105}, {}, {101}, {3, 1, 0}, "Zrušení měsíčních srážek ukončeno v pořádku"},
      {6, {}, {101, 105}, {250, 210}, {101}, {4, 1, 0}, "Zrušení měsíčních odchylek ukončeno v pořádku"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TearDown();
    SetUp();
    // The cancellation works on MZ_MESP.DTA; MZ_MESPM.DTA beside it must come through byte for
    // byte.
    const std::string batch = cancellation_file_text(data_ + "MZ_MESPM.DTA");
    dialogs().queue_answer(platform::Answer::Yes);
    ASSERT_TRUE(mainwindow::CancelMonthlyItems(c.code)) << dialogs().texts();
    EXPECT_NE(dialogs().texts().find(c.done), std::string::npos) << dialogs().texts();
    EXPECT_EQ(codes(1, kDeviations), c.deviations);
    EXPECT_EQ(codes(1, kWageItems), c.wage_items);
    EXPECT_EQ(codes(1, kDeductions), c.deductions);
    EXPECT_EQ(codes(2, kWageItems), c.second_wage_items);
    EXPECT_EQ(counts(), c.counts);
    EXPECT_EQ(cancellation_file_text(data_ + "MZ_MESPM.DTA"), batch);
  }
}

TEST_F(BulkCancellationTest, RefusalsAndFailuresLeaveTheMonthAsItWas) {
  struct Case {
    const char* name;
    int code;
    std::function<void(BulkCancellationTest&)> arrange;
    platform::Answer answer;
    std::string message;
  };
  // Where a question is expected, the message is part of its text, so a refusal for another reason
  // does not pass. The shortened file keeps its 29-byte head and two blocks of 1914 bytes, 3857 in
  // all, so the third employee's block is gone while the first two still hold wage items that code
  // 4 would clear.
  const Case cases[] = {
      {"declined", 4, [](BulkCancellationTest&) {}, platform::Answer::No, "Zrušit všem zaměstnancům všechny"},
      {"a prepared batch asks its own question", 5,
       [](BulkCancellationTest& t) {
         std::ofstream(t.data_ + "MZ_MESPS.DTA", std::ios::binary) << std::string(29 + 29, '\0');
       },
       platform::Answer::No, "máte\rnachystán soubor měsíčních srážek po dokladech"},
      {"refunds prepared by documents", 3,
       [](BulkCancellationTest& t) {
         // The file's first record is its label; the refund follows it.
         platform::ByteRecord<payrolldata::mesp::kSize> refund;
         // Employee 1001 is none of the company's three, so the refusal does not depend on the
         // refund belonging to somebody in the master file.
         refund.set(payrolldata::mesp::ID_ZAM, 1001);
         refund.set(payrolldata::mesp::KOD, 250);
         std::ofstream(t.data_ + "MZ_MESPS.DTA", std::ios::binary)
             << std::string(payrolldata::mesp::kSize, '\0')
             << std::string(reinterpret_cast<const char*>(refund.Bytes().data()), refund.Bytes().size());
       },
       platform::Answer::Yes, "další vratky pro přihrání"},
      {"the last employee's block is missing", 4,
       [](BulkCancellationTest& t) { fs::resize_file(t.data_ + "MZ_MESP.DTA", 29 + 2 * 1914); },
       platform::Answer::Yes, "Při rušení měsíčních mzdových položek došlo k chybě\r(čtení věty měsíčních položek)"},
      {"an unknown code", 7, [](BulkCancellationTest&) {}, platform::Answer::Yes, "Nesprávně předaný parametr akce"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The damage is done before the files are read for comparison, so only changes made by the
    // cancellation itself count.
    c.arrange(*this);
    const std::string master = cancellation_file_text(data_ + "MZ_KMEN.DTA");
    const std::string items = cancellation_file_text(data_ + "MZ_MESP.DTA");
    dialogs().clear();
    dialogs().queue_answer(c.answer);
    EXPECT_FALSE(mainwindow::CancelMonthlyItems(c.code));
    EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    // Comparing inside EXPECT_TRUE keeps the binary contents of both files out of the output when
    // they differ.
    EXPECT_TRUE(cancellation_file_text(data_ + "MZ_KMEN.DTA") == master);
    EXPECT_TRUE(cancellation_file_text(data_ + "MZ_MESP.DTA") == items);
  }
}

TEST_F(BulkCancellationTest, MarkedCodesAreClearedForTheChosenEmployeesOnly) {
  struct Case {
    const char* name;
    int kind;
    std::vector<int> codes;
    std::vector<std::int32_t> chosen;  // empty: every employee offered
    std::vector<std::int32_t> offered;
    std::vector<int> deviations, wage_items, deductions, second_wage_items;
    std::vector<int> counts;
  };
  // The chosen codes are the short ones of the lists: wage item 1 is stored as 101, deduction kind
  // 10 as 210, and deviation 30 as 30. Only holders of a chosen code are offered, so the third
  // employee never is, and his wrong 4 stays. In the second row 101 is offered too but not chosen,
  // so he keeps both wage items and his 5, while 102 drops from 1 to 0.
  const Case cases[] = {
      {"wage item 1 for everybody offered", 1, {1}, {}, {101, 102}, {30}, {105}, {250, 210}, {}, {4, 0, 4}},
      {"wage item 1 for the second only", 1, {1}, {102}, {101, 102}, {30}, {101, 105}, {250, 210}, {}, {5, 0, 4}},
      {"deduction kind 10", 2, {10}, {}, {101}, {30}, {101, 105}, {250}, {101}, {4, 1, 4}},
      {"deviation 30", 3, {30}, {}, {101}, {}, {101, 105}, {250, 210}, {101}, {4, 1, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<std::int32_t> offered;
    mainwindow::TSelectedCancellationSteps steps;
    // Stands in for the list of codes and also checks that the kind reaches it unchanged.
    steps.choose_codes = [&](int kind) {
      EXPECT_EQ(kind, c.kind);
      return std::optional<std::vector<int>>(c.codes);
    };
    steps.choose_employees = [&](master::TExtObjectListKmen&, const std::vector<std::int32_t>& holders) {
      offered = holders;
      // An empty chosen list means that everybody offered is taken, not that nobody is.
      return std::optional<std::vector<std::int32_t>>(c.chosen.empty() ? holders : c.chosen);
    };
    ASSERT_TRUE(mainwindow::CancelSelectedMonthlyItems(c.kind, steps)) << dialogs().texts();
    EXPECT_NE(dialogs().texts().find(" ukončeno v pořádku"), std::string::npos) << dialogs().texts();
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(codes(1, kDeviations), c.deviations);
    EXPECT_EQ(codes(1, kWageItems), c.wage_items);
    EXPECT_EQ(codes(1, kDeductions), c.deductions);
    EXPECT_EQ(codes(2, kWageItems), c.second_wage_items);
    EXPECT_EQ(counts(), c.counts);
  }
}

TEST_F(BulkCancellationTest, ACancelledChoiceOrAFailureOfTheSelectedCancellationLeavesTheMonthAsItWas) {
  struct Case {
    const char* name;
    std::function<void(BulkCancellationTest&)> arrange;
    bool codes_chosen, employees_chosen;
    std::string message;  // "" no message at all
  };
  // In the first two cases just one list is cancelled, so the silent end can be put down to that
  // list. The entry with code 50 stands beside the second employee's valid 101, which has to
  // survive the failed run as well.
  const Case cases[] = {
      {"the code list cancelled", [](BulkCancellationTest&) {}, false, true, ""},
      {"the employee list cancelled", [](BulkCancellationTest&) {}, true, false, ""},
      {"a wage-item entry with a code below 100", [](BulkCancellationTest& t) { t.put(2, kWageItems, 2, 50); },
       true, true, "\rVše se pokusíme vrátit do původního stavu"},
      {"the last employee's block is missing",
       [](BulkCancellationTest& t) { fs::resize_file(t.data_ + "MZ_MESP.DTA", 29 + 2 * 1914); }, true, true,
       "\r(čtení věty měsíčních položek)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    const std::string master = cancellation_file_text(data_ + "MZ_KMEN.DTA");
    const std::string items = cancellation_file_text(data_ + "MZ_MESP.DTA");
    mainwindow::TSelectedCancellationSteps steps;
    steps.choose_codes = [&](int) {
      // An empty optional means the list was cancelled, which differs from an empty selection.
      // Code 1 stands for stored code 101, held by the first two employees, so the failing cases
      // have something to clear.
      return c.codes_chosen ? std::optional<std::vector<int>>(std::vector<int>{1}) : std::nullopt;
    };
    steps.choose_employees = [&](master::TExtObjectListKmen&, const std::vector<std::int32_t>& holders) {
      return c.employees_chosen ? std::optional<std::vector<std::int32_t>>(holders) : std::nullopt;
    };
    dialogs().clear();
    EXPECT_FALSE(mainwindow::CancelSelectedMonthlyItems(1, steps));
    if (c.message.empty()) {
      // Cancelling a list is the user's own decision and ends the run without any message.
      EXPECT_EQ(dialogs().texts(), "");
    } else {
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    }
    EXPECT_TRUE(cancellation_file_text(data_ + "MZ_KMEN.DTA") == master);
    EXPECT_TRUE(cancellation_file_text(data_ + "MZ_MESP.DTA") == items);
  }
}

}  // namespace

namespace {

// Reads the parameter record through a TParam of its own, so the result does not come from company
// parameters loaded earlier. EXPECT_EQ is used because the ASSERT macros need a function that
// returns void.
std::uint8_t TransferredRefundsMark() {
  auto p = params::TParam::Create();
  EXPECT_EQ(p->ReadRecord(false), base::TReadLockResult::Read);
  return p->ItemByte("P310");
}

}  // namespace

// Cancelling the tax refunds or all deductions takes back the mark that the
// refunds were transferred, so the next transfer does not ask "Znovu
// přihrát?"; the other groups leave it. A parameter record another user
// holds keeps the mark, says so, and the cancellation still ends in order.
TEST_F(BulkCancellationTest, RefundsAndDeductionsGoneTakeBackTheMarkOfTransferredRefunds) {
  struct Case {
    const char* name;
    int number;
    bool held;
    std::uint8_t mark;
    bool told;
  };
  // The mark is 1 before each run, so 0 means the cancellation took it back and 1 that it was
  // left. In the held case it stays 1 and the user is told, yet the run still returns true.
  const Case cases[] = {
      {"tax refunds", 3, false, 0, false},    {"deductions", 5, false, 0, false},
      {"wage items", 4, false, 1, false},     {"deviations", 6, false, 1, false},
      {"deductions, record held", 5, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);  // the items by key, as the program has them
    {
      auto p = params::TParam::Create();
      ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
      ASSERT_TRUE(p->SetItemByKey("P310", "1"));
      ASSERT_TRUE(p->WriteRecord(true));
    }
    // A second TParam plays the other user; its lock counts because SetUp() switched network
    // locking on. It is declared outside the if so that it still holds the record while the
    // cancellation runs.
    std::unique_ptr<params::TParam> other;
    if (c.held) {
      other = params::TParam::Create();
      ASSERT_EQ(other->ReadRecord(true), base::TReadLockResult::Read);
    }
    dialogs().clear();
    dialogs().queue_answer(platform::Answer::Yes);
    EXPECT_TRUE(mainwindow::RunCancellation(c.number)) << dialogs().texts();
    // The lock is given up before the mark is read back below.
    if (other) other->Unlock();
    EXPECT_EQ(TransferredRefundsMark(), c.mark);
    // Compared with told in both directions, so the cases without a held record also prove that
    // the message stays away.
    EXPECT_EQ(dialogs().saw("ale při ukládání této informace došlo k chybě."), c.told) << dialogs().texts();
    EXPECT_TRUE(dialogs().saw("ukončeno v pořádku")) << dialogs().texts();
  }
}
