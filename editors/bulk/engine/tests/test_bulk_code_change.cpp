// One code replaced across employees: the record rules as tables of cases,
// and the flow over a company's master file, its month's items and the
// deposited executions, with a second user holding records.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkCodeChange.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/mesp.h"
#include "samples/TempDir.h"

namespace pel::editors::bulk {
namespace {

using pel::master::KmenImage;
using pel::master::Member;
using pel::editors::master::testing::EditorCompany;
using pel::editors::master::testing::Person;
namespace kmen = pel::master::kmen;
namespace sr_row = pel::master::sr_row;
namespace bankrot = pel::master::bankrot;

// The monthly entry n (from 0) of a monthly file's image.
platform::ByteView EntryAt(std::string& image, std::size_t n) {
  // The view points into the string's own bytes, so a set through it changes the image directly.
  // The string must outlive the view and must not be resized meanwhile. The subspan does no bounds
  // check: n has to lie below the image size divided by kSize.
  return platform::ByteView(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(image.data()), image.size())
                                .subspan(n * payrolldata::mesp::kSize, payrolldata::mesp::kSize));
}
// Read-only twin for images that arrive const, such as file contents read back for comparison.
platform::ConstByteView EntryAt(const std::string& image, std::size_t n) {
  return platform::ConstByteView(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(image.data()), image.size())
          .subspan(n * payrolldata::mesp::kSize, payrolldata::mesp::kSize));
}

// One deduction row of a master record as plain ints, so that tables of cases can be written as
// short brace lists. In the record druh and zapis take one byte and prijemce a signed 16-bit word;
// a case value beyond that would be cut by the casts in SetRows.
struct Row {
  int druh = 0;
  int prijemce = 0;
  int zapis = 0;
};

// Fills rows from index 0 upwards and leaves those past the end of the list as they were in the
// image.
void SetRows(KmenImage& img, const std::vector<Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    img.m().set_u8(Member(kmen::SR, r, sr_row::DRUH), static_cast<std::uint8_t>(rows[i].druh));
    img.m().set_i16(Member(kmen::SR, r, sr_row::PRIJEMCE), static_cast<std::int16_t>(rows[i].prijemce));
    img.m().set_u8(Member(kmen::SR, r, sr_row::ZAPIS), static_cast<std::uint8_t>(rows[i].zapis));
  }
}

// Reads back the first count rows. The caller passes as many as it set, so rows it never wrote do
// not enter the comparison.
std::vector<Row> Rows(const KmenImage& img, int count) {
  std::vector<Row> out;
  for (int r = 0; r < count; ++r)
    out.push_back({img.m().u8(Member(kmen::SR, r, sr_row::DRUH)), img.m().i16(Member(kmen::SR, r, sr_row::PRIJEMCE)),
                   img.m().u8(Member(kmen::SR, r, sr_row::ZAPIS))});
  return out;
}

// Binary mode keeps the bytes unchanged on Windows, where text mode would translate line ends. A
// file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Lets EXPECT_EQ compare single rows, and whole vectors through the element comparison of
// std::vector.
bool operator==(const Row& a, const Row& b) {
  return a.druh == b.druh && a.prijemce == b.prijemce && a.zapis == b.zapis;
}

TEST(BulkCodeRecordRules, EachChangeTouchesOnlyWhatMatches) {
  struct Case {
    const char* name;
    TBulkCodeChange change;
    std::vector<Row> before;
    std::vector<Row> after;
    bool changed;
  };
  const TBulkChangeKind kBank = TBulkChangeKind::BankOutputCode;
  const TBulkChangeKind kKind = TBulkChangeKind::DeductionKind;
  // The creditor case shows how the two conditions combine. With kind 5 to 9 and creditor 100 to
  // 300, {5,100} becomes {9,300}, {5,200} becomes {9,200} because its creditor differs, and
  // {6,100} stays whole because its kind does not match, even though its creditor does.
  const Case cases[] = {
      {"output code: only the rows with the old code", {.kind = kBank, .old_code = 3, .new_code = 7},
       {{1, 10, 3}, {2, 10, 5}, {3, 10, 0}, {4, 11, 3}}, {{1, 10, 7}, {2, 10, 5}, {3, 10, 0}, {4, 11, 7}}, true},
      {"output code 0 is never replaced", {.kind = kBank, .old_code = 0, .new_code = 7},
       {{1, 10, 0}, {2, 10, 0}}, {{1, 10, 0}, {2, 10, 0}}, false},
      {"kind without creditor", {.kind = kKind, .old_code = 5, .new_code = 9},
       {{5, 100, 1}, {6, 100, 1}, {5, 200, 1}}, {{9, 100, 1}, {6, 100, 1}, {9, 200, 1}}, true},
      {"creditor only in the rows of the old kind",
       {.kind = kKind, .old_code = 5, .new_code = 9, .change_creditor = true, .old_creditor = 100, .new_creditor = 300},
       {{5, 100, 1}, {5, 200, 1}, {6, 100, 1}}, {{9, 300, 1}, {9, 200, 1}, {6, 100, 1}}, true},
      {"no row of the old kind", {.kind = kKind, .old_code = 8, .new_code = 9},
       {{5, 100, 1}}, {{5, 100, 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KmenImage img;
    SetRows(img, c.before);
    // The table holds two kinds of change, so whatever is not the output code goes to the
    // deduction rule. A case of another kind would need its own branch here.
    const bool changed = c.change.kind == kBank
                             ? ReplaceOutputCodeInMaster(img, c.change.old_code, c.change.new_code)
                             : ReplaceDeductionKindInMaster(img, c.change);
    EXPECT_EQ(changed, c.changed);
    // The rows are compared in the unchanged cases too, so a rule that returned false but still
    // wrote something would be caught.
    EXPECT_EQ(Rows(img, static_cast<int>(c.after.size())), c.after);
  }
}

TEST(BulkCodeRecordRules, InsolvencyBlockAndInsurer) {
  KmenImage img;
  // No deduction row is set in this test, so the change has to be found in the insolvency block,
  // which carries an output code of its own.
  img.m().set_u8(Member(kmen::BANKROT, 0, bankrot::ZAPIS), 3);
  EXPECT_TRUE(ReplaceOutputCodeInMaster(img, 3, 4));
  EXPECT_EQ(img.m().u8(Member(kmen::BANKROT, 0, bankrot::ZAPIS)), 4);

  img.m().set_u8(kmen::POJISTOVNA, 111);
  // The record holds 111 while the change looks for 201, so the rule must report no change and
  // leave the insurer alone. The second call names the code really present.
  EXPECT_FALSE(ReplaceHealthInsurerInMaster(img, 201, 205));
  EXPECT_EQ(img.m().u8(kmen::POJISTOVNA), 111);
  EXPECT_TRUE(ReplaceHealthInsurerInMaster(img, 111, 205));
  EXPECT_EQ(img.m().u8(kmen::POJISTOVNA), 205);
}

// ---- over the company's files ------------------------------------------------------

constexpr int kDeductionSlot0 = 44;  // slots 45-66 hold the deductions

// Puts a small company on disk and lets the tests run the real change over it. WriteStaff must
// come before OpenList, since the list is loaded from the file it writes. Tests about other users
// switch network locking on after the files are prepared; results are mostly checked by reading
// the files again, not from the list in memory.
class BulkCodeChangeFiles : public ::testing::Test {
 protected:
  // Employees 101-104 at records 1-4; each record changed by `edit`.
  void WriteStaff(const std::function<void(int fpos, KmenImage&)>& edit) {
    // Preparing the file is not part of what is tested, so it runs without network locks, and the
    // previous setting is put back at the end.
    const bool locking = base::IsNetworkLockingOn();
    base::SetNetworkLockingOn(false);
    std::vector<Person> people;
    for (int i = 1; i <= 4; ++i) people.push_back({.id = 100 + i, .number = i, .surname = "Novák"});
    co_.WriteMasterFile(people, 104);
    {
      // The inner block destroys the stream before the locking setting is restored, so a stream
      // opened in one mode is not closed in the other.
      auto s = pel::master::TKmenStream::CreateWithSecondFile(co_.master_path());
      for (int fpos = 1; fpos <= 4; ++fpos) {
        // Starts from the record as WriteMasterFile stored it, so the edit changes its chosen
        // fields and the employee's identity stays in place.
        KmenImage img = co_.ReadBack(fpos);
        edit(fpos, img);
        ASSERT_TRUE(s->WriteRecord(img, false));
      }
    }
    base::SetNetworkLockingOn(locking);
  }

  // One used deduction entry of the monthly file. The id is stored separately from fpos so that a
  // test can plant a block belonging to somebody else.
  struct Slot {
    int fpos;
    int slot;  // 1-22 of the deductions
    std::int32_t id;
    std::uint16_t code;
    std::uint8_t output;
  };
  void WriteMonthly(const std::vector<Slot>& slots) {
    // One leading entry and then 66 entries for each of the four records, 265 in all, zero-filled.
    // Slots a test does not name therefore have no id, no code and no output code.
    std::string file(payrolldata::mesp::kSize * (66 * 4 + 1), '\0');
    for (const Slot& s : slots) {
      // fpos * 66 - 65 is the first entry of an employee's block, after the leading entry 0.
      // Record 1, slot 1 gives 1 + 44 + 0 = 45; record 2, slot 1 gives 67 + 44 + 0 = 111; record
      // 4, slot 22 gives 199 + 44 + 21 = 264, the last entry of the file. MonthlyOutput must use
      // the same formula.
      platform::ByteView entry = EntryAt(file, s.fpos * 66 - 65 + kDeductionSlot0 + s.slot - 1);
      entry.set(payrolldata::mesp::ID_ZAM, s.id);
      entry.set(payrolldata::mesp::DRUHSRAZ, s.code);
      entry.set(payrolldata::mesp::KODVYSTB, s.output);
    }
    samples::write_file_at(co_.dir() + "MZ_MESP.DTA", file);
    samples::write_file_at(co_.dir() + "MZ_MESP.LCK", std::string(64, ' '));
  }
  std::uint8_t MonthlyOutput(int fpos, int slot) const {
    // Reads the file anew on each call, so the answer is what the change really wrote to disk.
    const std::string bytes = Slurp(co_.dir() + "MZ_MESP.DTA");
    return EntryAt(bytes, fpos * 66 - 65 + kDeductionSlot0 + slot - 1).u8(payrolldata::mesp::KODVYSTB);
  }
  std::uint8_t Insurer(int fpos) const { return co_.ReadBack(fpos).m().u8(kmen::POJISTOVNA); }

  // The locking switch is shared by the whole process. Without this reset, a test that turned it
  // on would pass it to the next one, and several tests here count on starting with it off.
  void TearDown() override { base::SetNetworkLockingOn(false); }

  EditorCompany co_;
};

TEST_F(BulkCodeChangeFiles, AllEmployeesGetTheNewInsurerInFileAndList) {
  // Employee 2 has another insurer than the one being replaced and has to come through a
  // whole-file change untouched.
  WriteStaff([](int fpos, KmenImage& img) { img.m().set_u8(kmen::POJISTOVNA, fpos == 2 ? 205 : 111); });
  base::SetNetworkLockingOn(true);
  auto list = co_.OpenList();
  const TBulkCodeChange change{.kind = TBulkChangeKind::HealthInsurer, .old_code = 111, .new_code = 201};
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, true, {}), TBulkOutcome::Done);
  EXPECT_EQ(Insurer(1), 201);
  EXPECT_EQ(Insurer(2), 205);
  EXPECT_EQ(Insurer(4), 201);
  // The list in memory must follow the file, or a later save from the same list would bring the
  // old insurer back.
  EXPECT_EQ(list->FindById(103)->m().u8(kmen::POJISTOVNA), 201);
  // Every lock went with the action: another user may lock the whole file.
  auto other = pel::master::TKmenStream::CreateWithSecondFile(co_.master_path());
  EXPECT_TRUE(other->LockWholeFile());
}

TEST_F(BulkCodeChangeFiles, AMarkedEmployeeHeldByAnotherUserStopsAllBeforeAnyWrite) {
  WriteStaff([](int, KmenImage& img) { img.m().set_u8(kmen::POJISTOVNA, 111); });
  base::SetNetworkLockingOn(true);
  auto other = co_.OpenList();
  // An assertion that ends the test, because without this foreign lock there would be nothing to
  // refuse the change below. The list named other must stay alive for as long as the lock is
  // needed.
  ASSERT_EQ(other->LockForChange(*other->FindById(103), false), base::TReadLockResult::Read);

  auto list = co_.OpenList();
  const TBulkCodeChange change{.kind = TBulkChangeKind::HealthInsurer, .old_code = 111, .new_code = 201};
  // 101 comes before the held 103 and can be locked, so this order checks that locking is finished
  // for the whole selection before the first write. Record 1 keeping insurer 111 proves it.
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, false, {101, 103, 104}), TBulkOutcome::LocksRefused);
  EXPECT_TRUE(co_.host().saw("S některými daty již pracuje jiný uživatel, zkuste měnit údaje později"));
  for (int fpos = 1; fpos <= 4; ++fpos) EXPECT_EQ(Insurer(fpos), 111) << fpos;
  // The records it had locked before the refusal are free again.
  EXPECT_EQ(other->LockForChange(*other->FindById(101), false), base::TReadLockResult::Read);

  // Whole-file: the same refusal.
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, true, {}), TBulkOutcome::LocksRefused);
  for (int fpos = 1; fpos <= 4; ++fpos) EXPECT_EQ(Insurer(fpos), 111) << fpos;
}

TEST_F(BulkCodeChangeFiles, OnlyTheMarkedEmployeesChangeAndTheirLocksHoldToTheEnd) {
  WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}, {5, 200, 3}}); });
  base::SetNetworkLockingOn(true);
  auto list = co_.OpenList();
  const TBulkCodeChange change{.kind = TBulkChangeKind::DeductionKind, .old_code = 5, .new_code = 9,
                               .change_creditor = true, .old_creditor = 100, .new_creditor = 300};
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, false, {102, 104}), TBulkOutcome::Done);
  // Both rows are of kind 5 and become 9, but just the first has creditor 100 and moves to 300.
  // The output code 3 is no part of this change and stays.
  const std::vector<Row> changed{{9, 300, 3}, {9, 200, 3}};
  const std::vector<Row> kept{{5, 100, 3}, {5, 200, 3}};
  EXPECT_EQ(Rows(co_.ReadBack(1), 2), kept);
  EXPECT_EQ(Rows(co_.ReadBack(2), 2), changed);
  EXPECT_EQ(Rows(co_.ReadBack(3), 2), kept);
  EXPECT_EQ(Rows(co_.ReadBack(4), 2), changed);
}

TEST_F(BulkCodeChangeFiles, OutputCodeReachesTheMonthsDeductionsButNeverCodeZero) {
  WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}, {6, 100, 0}}); });
  // Four entries for a change of 3 to 8. Employee 101 has a matching one in slot 1, output code 0
  // in slot 2, and in slot 3 a matching output code but deduction code 0. Employee 102 has output
  // code 4, which does not match although the master rows of that employee do.
  WriteMonthly({{1, 1, 101, 500, 3}, {1, 2, 101, 501, 0}, {1, 3, 101, 0, 3}, {2, 1, 102, 500, 4}});
  base::SetNetworkLockingOn(true);
  auto list = co_.OpenList();
  const TBulkCodeChange change{.kind = TBulkChangeKind::BankOutputCode, .old_code = 3, .new_code = 8};
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, true, {}), TBulkOutcome::Done);
  EXPECT_EQ(Rows(co_.ReadBack(1), 2), (std::vector<Row>{{5, 100, 8}, {6, 100, 0}}));
  EXPECT_EQ(MonthlyOutput(1, 1), 8);
  EXPECT_EQ(MonthlyOutput(1, 2), 0);
  EXPECT_NE(MonthlyOutput(1, 3), 8);  // a slot without its code word is not in use
  EXPECT_EQ(MonthlyOutput(2, 1), 4);
}

TEST_F(BulkCodeChangeFiles, AMonthlyBlockOfAnotherEmployeeStopsTheRestAndKeepsWhatWasWritten) {
  WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}}); });
  // The block at record 2 carries id 999 where the master file has 102. The work goes record by
  // record: record 1 is finished in both files, the mismatch is met at record 2, and record 3 is
  // never reached. What was written for record 1 is not taken back.
  WriteMonthly({{1, 1, 101, 500, 3}, {2, 1, 999, 500, 3}, {3, 1, 103, 500, 3}});
  auto list = co_.OpenList();
  const TBulkCodeChange change{.kind = TBulkChangeKind::BankOutputCode, .old_code = 3, .new_code = 8};
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, true, {}), TBulkOutcome::MonthlyMismatch);
  EXPECT_TRUE(co_.host().saw("Soubor kmene je nesprávně asociován se souborem měsíčních položek"));
  EXPECT_EQ(Rows(co_.ReadBack(1), 1)[0].zapis, 8);
  EXPECT_EQ(MonthlyOutput(1, 1), 8);
  EXPECT_EQ(MonthlyOutput(2, 1), 3);
  EXPECT_EQ(Rows(co_.ReadBack(3), 1)[0].zapis, 3);
  EXPECT_EQ(MonthlyOutput(3, 1), 3);
}

TEST_F(BulkCodeChangeFiles, UnreadableMonthlyItemsWriteNothing) {
  WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}}); });
  WriteMonthly({});
  // Replaces the data file that WriteMonthly made and leaves its lock file in place. The 1000
  // bytes after the first 29 are neither a whole number of 29-byte entries nor a full block of 66
  // entries, which would take 1914.
  samples::write_file_at(co_.dir() + "MZ_MESP.DTA", std::string(29 + 1000, '\0'));  // a cut-off block
  auto list = co_.OpenList();
  const TBulkCodeChange change{.kind = TBulkChangeKind::BankOutputCode, .old_code = 3, .new_code = 8};
  EXPECT_EQ(ApplyBulkCodeChange(*list, change, true, {}), TBulkOutcome::MonthlyNotLoaded);
  EXPECT_TRUE(co_.host().saw("Nepodařilo se načíst měsíční MSO data"));
  // The monthly items have to be loaded before the first master record is written. Otherwise the
  // output code here would already be 8 with no monthly counterpart.
  EXPECT_EQ(Rows(co_.ReadBack(1), 1)[0].zapis, 3);
}

// ---- the whole action through its dialogs ------------------------------------------

struct Script {
  int result = kResultAll;
  int old_code = 111;
  int new_code = 201;
  // An empty optional means the employee selection was left without a choice; a list holds the ids
  // of the marked employees.
  std::optional<std::vector<std::int32_t>> marked{};
  // Taken from the front, one for each yes/no question, in the order the action asks them.
  std::vector<bool> answers{};
  int creditor_result = kResultCancel;
  std::vector<std::string> asked{};
};

// The callbacks hold the script by reference. It must outlive the returned object, and in return a
// test can look into asked once the action has ended.
TBulkChangeUi UiOf(Script& s) {
  TBulkChangeUi ui;
  ui.ask_codes = [&s](TBulkChangeKind, int& o, int& n) {
    // A cancelled dialog leaves both codes as the caller passed them.
    if (s.result != kResultCancel) o = s.old_code, n = s.new_code;
    return s.result;
  };
  ui.choose_employees = [&s](pel::master::TExtObjectListKmen&) { return s.marked; };
  ui.ask_creditor = [&s](int& o, int& n) {
    // The numbers are filled in even when the scripted result is a cancel, so the action has to
    // judge by the result and not by whether the values changed.
    o = 100, n = 300;
    return s.creditor_result;
  };
  ui.ask_yes_no = [&s](const char* caption, const char*) {
    // The caption is recorded before the answer is looked up, so a question the script did not
    // foresee still shows in asked. It is then answered with no.
    s.asked.emplace_back(caption);
    if (s.answers.empty()) return false;
    const bool a = s.answers.front();
    s.answers.erase(s.answers.begin());
    return a;
  };
  return ui;
}

// The action loads the list only once the dialog is answered; here it is
// already loaded.
TMasterListLoader Loaded(pel::master::TExtObjectListKmen& list) {
  // Captures the list by reference and hands out its address; the list must live until the action
  // has ended.
  return [&list] { return &list; };
}

TEST_F(BulkCodeChangeFiles, ActionEndsQuietlyOnStornoOrAnEmptySelection) {
  WriteStaff([](int, KmenImage& img) { img.m().set_u8(kmen::POJISTOVNA, 111); });
  auto list = co_.OpenList();
  // The first script cancels the code dialog, the second gets past it and leaves the employee
  // selection. Both must end with false, without a message and without a write.
  for (Script s : {Script{.result = kResultCancel}, Script{.result = kResultSelected, .marked = std::nullopt}}) {
    EXPECT_FALSE(RunBulkCodeChange(Loaded(*list), TBulkChangeKind::HealthInsurer, UiOf(s)));
  }
  EXPECT_TRUE(co_.host().entries().empty());
  EXPECT_EQ(Insurer(1), 111);

  Script marked{.result = kResultSelected, .marked = std::vector<std::int32_t>{102}};
  EXPECT_TRUE(RunBulkCodeChange(Loaded(*list), TBulkChangeKind::HealthInsurer, UiOf(marked)));
  EXPECT_EQ(Insurer(1), 111);
  EXPECT_EQ(Insurer(2), 201);
  EXPECT_TRUE(co_.host().saw("Kódy zdravotních pojišťoven byly všem vybraným zaměstnancům změněny"));
}

TEST_F(BulkCodeChangeFiles, CreditorQuestionsDecideWhetherTheActionGoesOn) {
  struct Case {
    const char* name;
    std::vector<bool> answers;
    int creditor_result;
    bool finished;
    Row first_row;
  };
  // The first answer says whether to change the creditor too. After a no, or after a yes whose
  // creditor dialog is cancelled, a second question asks whether to go on without it. Thus {true,
  // true} with a cancel ends in {9, 100, 3}: the kind changes and the creditor stays. {false,
  // false} stops before anything is written.
  const Case cases[] = {
      {"creditor changed", {true}, kResultAll, true, {9, 300, 3}},
      {"no creditor, go on", {false, true}, kResultCancel, true, {9, 100, 3}},
      {"creditor dialog left, go on", {true, true}, kResultCancel, true, {9, 100, 3}},
      {"no creditor, stop", {false, false}, kResultCancel, false, {5, 100, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier cases have already changed the file, so it is written afresh, and the list is
    // opened after that to load the fresh records.
    WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}}); });
    auto list = co_.OpenList();
    Script s{.old_code = 5, .new_code = 9, .answers = c.answers, .creditor_result = c.creditor_result};
    EXPECT_EQ(RunBulkCodeChange(Loaded(*list), TBulkChangeKind::DeductionKind, UiOf(s)), c.finished);
    EXPECT_EQ(Rows(co_.ReadBack(1), 1)[0], c.first_row);
  }
}

TEST_F(BulkCodeChangeFiles, DepositedExecutionsAreOfferedOnlyWhenTheFileExists) {
  WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}}); });
  WriteMonthly({});
  auto list = co_.OpenList();
  // A yes is ready in the script, so an empty asked list shows that the question was not put at
  // all, rather than put and declined.
  Script none{.old_code = 3, .new_code = 8, .answers = {true}};
  EXPECT_TRUE(RunBulkCodeChange(Loaded(*list), TBulkChangeKind::BankOutputCode, UiOf(none)));
  EXPECT_TRUE(none.asked.empty());
  EXPECT_TRUE(co_.host().saw("Kódy výstupu byly všem vybraným zaměstnancům změněny"));

  std::string deposited(payrolldata::mesp::kSize * 4, '\0');
  // Entry 0 is left blank and the records start at entry 1. One of them has the code to be
  // replaced, one a different code and one zero.
  EntryAt(deposited, 1).set(payrolldata::mesp::KODVYSTB, 8);
  EntryAt(deposited, 2).set(payrolldata::mesp::KODVYSTB, 5);
  EntryAt(deposited, 3).set(payrolldata::mesp::KODVYSTB, 0);
  samples::write_file_at(co_.dir() + "MZ_MESPE.DTA", deposited);
  // The first run turned the master's output code 3 into 8, so this run replaces 8 by 6 and the
  // master record must end at 6.
  Script yes{.old_code = 8, .new_code = 6, .answers = {true}};
  EXPECT_TRUE(RunBulkCodeChange(Loaded(*list), TBulkChangeKind::BankOutputCode, UiOf(yes)));
  EXPECT_EQ(yes.asked, std::vector<std::string>{"Změnit v tabulce \"oddeponovaných\" exekucí?"});
  const std::string after = Slurp(co_.dir() + "MZ_MESPE.DTA");
  EXPECT_EQ(EntryAt(after, 1).u8(payrolldata::mesp::KODVYSTB), 6);
  EXPECT_EQ(EntryAt(after, 2).u8(payrolldata::mesp::KODVYSTB), 5);
  EXPECT_EQ(EntryAt(after, 3).u8(payrolldata::mesp::KODVYSTB), 0);
  EXPECT_EQ(Rows(co_.ReadBack(1), 1)[0].zapis, 6);
}

TEST_F(BulkCodeChangeFiles, ADamagedDepositedExecutionsFileKeepsItsBytes) {
  WriteStaff([](int, KmenImage& img) { SetRows(img, {{5, 100, 3}}); });
  WriteMonthly({});
  auto list = co_.OpenList();
  // Two whole records after the label, then a piece of a third.
  std::string deposited(29 * 3 + 10, '\0');
  // Byte 19 of a 29-byte record is its output code. Both whole records get the code to be
  // replaced, and so does a byte of the ten-byte tail, which would change if the tail were treated
  // as a record.
  deposited[29 * 1 + 19] = 3;
  deposited[29 * 2 + 19] = 3;
  deposited[29 * 3 + 5] = 3;
  samples::write_file_at(co_.dir() + "MZ_MESPE.DTA", deposited);
  Script yes{.old_code = 3, .new_code = 8, .answers = {true}};
  EXPECT_TRUE(RunBulkCodeChange(Loaded(*list), TBulkChangeKind::BankOutputCode, UiOf(yes)));
  const std::string after = Slurp(co_.dir() + "MZ_MESPE.DTA");
  // Ends the test on a wrong size, because the indexing and substr calls below rely on the file
  // still having its full length.
  ASSERT_EQ(after.size(), deposited.size());
  EXPECT_EQ(after[29 * 1 + 19], 8);
  EXPECT_EQ(after[29 * 2 + 19], 8);
  EXPECT_EQ(after.substr(29 * 3), deposited.substr(29 * 3));
  EXPECT_EQ(Rows(co_.ReadBack(1), 1)[0].zapis, 8);
}

TEST_F(BulkCodeChangeFiles, LevyTablesComeAfterTheMasterRecordsAndBeforeTheDepositedExecutionsOnlyForTheOutputCode) {
  // Every record gets both an output code and an insurer that match, so each of the two runs has
  // something to change. The output code run leaves the insurer at 111 for the second one.
  WriteStaff([](int, KmenImage& img) {
    SetRows(img, {{5, 100, 3}});
    img.m().set_u8(kmen::POJISTOVNA, 111);
  });
  WriteMonthly({});
  // With this file present the output code run offers its question, which the test needs in order
  // to see it come last.
  samples::write_file_at(co_.dir() + "MZ_MESPE.DTA", std::string(29 * 2, '\0'));
  auto list = co_.OpenList();
  struct Case {
    TBulkChangeKind kind;
    int old_code, new_code;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {TBulkChangeKind::BankOutputCode, 3, 8,
       {"master written: 8", "levy tables 3->8", "Změnit v tabulce \"oddeponovaných\" exekucí?"}},
      {TBulkChangeKind::HealthInsurer, 111, 201, {}},
  };
  for (const Case& c : cases) {
    Script s{.old_code = c.old_code, .new_code = c.new_code};
    TBulkChangeUi ui = UiOf(s);
    std::vector<std::string> order;
    ui.change_levy_tables = [&](int o, int n) {
      // Reads the record from disk inside the callback. The 8 in the expected text proves that the
      // master file was already written when the levy tables were called for.
      order.push_back("master written: " + std::to_string(Rows(co_.ReadBack(1), 1)[0].zapis));
      order.push_back("levy tables " + std::to_string(o) + "->" + std::to_string(n));
    };
    // Copies the scripted callback before it is replaced. The new lambda calls the copy; calling
    // ui.ask_yes_no from inside it would recurse without end.
    const auto ask = ui.ask_yes_no;
    ui.ask_yes_no = [&](const char* caption, const char* text) {
      order.emplace_back(caption);
      return ask(caption, text);
    };
    // The scripts hold no answers, so the question about deposited executions is answered with no,
    // and the action still counts as finished.
    EXPECT_TRUE(RunBulkCodeChange(Loaded(*list), c.kind, ui));
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
}  // namespace pel::editors::bulk

namespace pel::editors::bulk {
namespace {

TEST(BulkCodeDialogChecks, FirstFailureInTheirOrder) {
  struct Case {
    TBulkDialog dialog;
    const char* old_text;
    const char* new_text;
    const char* message;  // empty: passes
    bool focus_new;
  };
  // Several rows fail more than one check and so fix the order: 0 against 0 reports the zero old
  // code before the equality. The insurer dialog differs: 0 against 0 is refused merely as equal,
  // and 99 is accepted as the old code but not as the new one. For creditors both ends of the
  // range are tried, 1 and 9999 passing, 0 and 10000 refused.
  const Case cases[] = {
      {TBulkDialog::OutputCode, "0 ... ", "0 ... ", "Původní kód nesmí být roven nule", false},
      {TBulkDialog::OutputCode, "3 ... KB", "0 ... ", "Nový kód nesmí být roven nule", true},
      {TBulkDialog::OutputCode, "3 ... KB", "3 ... KB", "Původní kód a nový kód se rovnají...", true},
      {TBulkDialog::OutputCode, "3 ... KB", "7 ... CS", "", false},
      {TBulkDialog::DeductionKind, "0 ... ", "5 ... ", "Původní druh nesmí být roven nule", false},
      {TBulkDialog::DeductionKind, "5 ... ", "5 ... ", "Původní druh a nový druh se rovnají...", true},
      {TBulkDialog::HealthInsurer, "99 ... ", "111 ... VZP", "", false},
      {TBulkDialog::HealthInsurer, "111 ... VZP", "99 ... ", "Nový kód nesmí být nenastaven", true},
      {TBulkDialog::HealthInsurer, "0 ... ", "0 ... ", "Původní kód a nový kód se rovnají...", true},
      {TBulkDialog::Creditor, "1", "9999", "", false},
      {TBulkDialog::Creditor, "0", "5", "Původní věřitel musí být číslo,\rmusí být v rozmezí 1 až 9999", false},
      {TBulkDialog::Creditor, "abc", "5", "Původní věřitel musí být číslo,\rmusí být v rozmezí 1 až 9999", false},
      {TBulkDialog::Creditor, "5", "10000", "Nový věřitel musí být číslo,\rmusí být v rozmezí 1 až 9999", true},
      {TBulkDialog::Creditor, "5", "5", "Původní věřitel a nový věřitel se rovnají...", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.old_text) + " -> " + c.new_text);
    const auto r = CheckBulkDialog(c.dialog, c.old_text, c.new_text);
    // No result means the check passed and is compared as an empty message.
    EXPECT_EQ(r ? r->message : std::string(), c.message);
    if (r) {
      // The field to focus matters just when there is a message, so the flag in the passing rows
      // is not compared.
      EXPECT_EQ(r->focus_new, c.focus_new);
    }
  }
}

}  // namespace
}  // namespace pel::editors::bulk
