// The change of a personal number, written into the master file at once,
// and the LastID comparison of two master-file labels.
#include <gtest/gtest.h>

#include <memory>

#include "payrolldata/masterrules/master_file_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/run_fixture.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Every test starts from freshly written files of three employees, so a number changed by one test
// is not seen by the next.
struct PersonalNumberChange : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before the move, because h is empty afterwards.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    base::SetNetworkLockingOn(false);
    fixture.write_period_files(samples::RunFixture::three_employees(fixture.options()));
  }
  // The locking switch lives outside the fixture. A test that turns it on and stops at a failed
  // ASSERT would otherwise leave it on for the tests after it.
  void TearDown() override { base::SetNetworkLockingOn(false); }
  // Reads the file anew on each call, so a test can tell what was stored from what only changed in
  // its own list.
  std::unique_ptr<master::TExtObjectListKmen> Load() {
    return rules_test::LoadMasterFile(fixture.data_dir() + "MZ_KMEN.DTA");
  }
  samples::RunFixture fixture{};
  rules_test::PeriodGuard period{2026, 2};
  // Not owned: dialogs holds the host, and the pointer is good only as long as dialogs is.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

}  // namespace

// The number wanted belongs to the second record. The one dialog shown is a plain message, so no
// answer has to be queued here.
TEST_F(PersonalNumberChange, ANumberOfAnotherEmployeeIsRefusedWithoutAQuestion) {
  auto list = Load();
  ASSERT_GE(list->Count(), 2);
  master::Type_Kmen_obj* first = list->RecordAt(0);
  const std::int32_t own = first->PersonalNumber();
  const std::int32_t taken = list->RecordAt(1)->PersonalNumber();
  TRecHlasErr rec = rules_test::ProtocolRecord();
  EXPECT_FALSE(ChangePersonalNumber(*list, *first, own, "1a", taken, rec));
  EXPECT_EQ(rec.Code, 3492);
  EXPECT_EQ(rec.SubCode, 1);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_FALSE(host->entries()[0].question);
  // rfind from position 0 compares only the beginning; what follows the bracket is left open.
  EXPECT_EQ(host->entries()[0].message.text.rfind("Osobní číslo: " + std::to_string(taken) + " již existuje.\r( ", 0), 0u);
}

// The duplicate check must not count the employee's own record, or the first call would be refused
// before the question. No answer of Yes, no write: the file is loaded again after each step to
// prove it.
TEST_F(PersonalNumberChange, TheAnswerDecidesAndYesWritesTheFile) {
  auto list = Load();
  master::Type_Kmen_obj* first = list->RecordAt(0);
  const std::int32_t own = first->PersonalNumber();
  TRecHlasErr rec = rules_test::ProtocolRecord();

  // The employee's own number goes to the question; No keeps the file.
  host->queue_answer(platform::Answer::No);
  EXPECT_FALSE(ChangePersonalNumber(*list, *first, own, "1a", own, rec));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_TRUE(host->entries()[0].question);
  EXPECT_EQ(host->entries()[0].message.caption, "Uložit?");
  EXPECT_EQ(host->entries()[0].message.text, "Uložit nové osobní číslo?");
  EXPECT_EQ(Load()->FindByPersonalNumber(own) != nullptr, true);

  // The answer has to be queued before the call, since the question is asked and answered inside
  // it.
  host->queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(ChangePersonalNumber(*list, *first, own, "1a", 4711, rec));
  EXPECT_EQ(first->PersonalNumber(), 4711);
  auto reloaded = Load();
  master::Type_Kmen_obj* changed = reloaded->FindByPersonalNumber(4711);
  ASSERT_NE(changed, nullptr);
  // The record keeps the number it had before the change in PUVOSCIS.
  EXPECT_EQ(changed->m().i32(master::kmen::PUVOSCIS), own);
  EXPECT_EQ(reloaded->FindByPersonalNumber(own), nullptr);
  // An equal count shows that the record was rewritten in place and not added as a second one.
  EXPECT_EQ(reloaded->Count(), list->Count());
}

// The change needs the exclusive action for itself and tries for it before it asks. While another
// user holds it, the result is finding 3492 and no question.
TEST_F(PersonalNumberChange, AnotherUsersExclusiveActionRefusesTheChange) {
  auto list = Load();
  master::Type_Kmen_obj* first = list->RecordAt(0);
  const std::int32_t own = first->PersonalNumber();
  base::SetNetworkLockingOn(true);
  // Holds the other user's action open; it has to live until EndRunExclusiveAction gets it back.
  std::unique_ptr<base::TCommonFileStream> other;
  const auto quiet = [](std::int32_t, std::int32_t, const std::string&, const std::string&) {};
  ASSERT_TRUE(base::RunExclusiveAction(quiet, base::StartParams(), "svoboda", other, 'M'));
  TRecHlasErr rec = rules_test::ProtocolRecord();
  EXPECT_FALSE(ChangePersonalNumber(*list, *first, own, "1a", 4711, rec));
  EXPECT_EQ(rec.Code, 3492);
  for (const auto& entry : host->entries()) EXPECT_FALSE(entry.question);  // refused before the question
  base::EndRunExclusiveAction(base::StartParams(), other);
  // Once the other user is done, the change gets as far as the question.
  host->clear();
  host->queue_answer(platform::Answer::No);
  EXPECT_FALSE(ChangePersonalNumber(*list, *first, own, "1a", 4711, rec));
  // The host was cleared after the refusal, so these entries come from the second attempt alone.
  // The last one is examined because messages may come before the question.
  ASSERT_FALSE(host->entries().empty());
  EXPECT_TRUE(host->entries().back().question);
  base::SetNetworkLockingOn(false);
  // The answer was No, so both the record in memory and the one in the file must still have the
  // old number.
  EXPECT_EQ(first->PersonalNumber(), own);
  EXPECT_NE(Load()->FindByPersonalNumber(own), nullptr);
}

// One pair of labels goes through all the steps, and the host's entries add up without being
// cleared. Equal values pass silently; different ones are refused and left alone unless the last
// argument asks for the repair.
TEST(MasterLastId, EqualDifferentAndRepaired) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost installed(std::move(h));
  base::TFileLabel a, b;
  a.SetExtraValue(130);
  b.SetExtraValue(130);
  bool changed = false;
  EXPECT_TRUE(CheckMasterLastIdEqual(a, b, "IN a OUT", changed, false));
  EXPECT_TRUE(host->entries().empty());

  b.SetExtraValue(127);
  EXPECT_FALSE(CheckMasterLastIdEqual(a, b, "IN a OUT", changed, false));
  EXPECT_FALSE(changed);
  EXPECT_EQ(b.ExtraValue(), 127u);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host->entries()[0].message.text,
            "Údaj \"LastID\" ve jmenovkách souborů kmene se liší\rIN a OUT\rProsíme, informujte co nejdříve naši firmu!");

  // With the repair on, the call reports the difference first and still returns true: the second
  // label goes from 127 to 130 and the first stays at 130.
  EXPECT_TRUE(CheckMasterLastIdEqual(a, b, "IN=>OUT a IPE", changed, true));
  EXPECT_TRUE(changed);
  EXPECT_EQ(a.ExtraValue(), 130u);
  EXPECT_EQ(b.ExtraValue(), 130u);
  EXPECT_EQ(host->entries()[1].message.text,
            "Údaj \"LastID\" ve jmenovkách souborů kmene se liší\rIN=>OUT a IPE\rPo stisku OK údaje opravíme\r"
            "Prosíme, informujte co nejdříve naši firmu!");

  // Without a pair text nothing is shown.
  a.SetExtraValue(140);
  // Reset because the repair above left it true.
  changed = false;
  EXPECT_FALSE(CheckMasterLastIdEqual(a, b, "", changed, false));
  // Still the two dialogs from before: 140 against 130 is refused, but only through the return
  // value.
  EXPECT_EQ(host->entries().size(), 2u);
}
