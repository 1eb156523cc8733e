// The employee's own schedule at a save and at the close of the editor:
// freed in the schedule file when he was given a general one or none,
// under the record's lock and only while it is still his; told when it
// cannot be freed or when the own schedule chosen is not his of the opening.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/master/engine/OwnSchedule.h"
#include "testsupport/editors/editor_test_support.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "payrolldata/schedules/WorkScheduleList.h"

namespace pel::editors::master::testing {
namespace {

using payrolldata::TRozvrhPDStream;
using payrolldata::TScheduleReadResult;
using payrolldata::Type_RozvrhPD_obj;

class OwnScheduleReconcile : public ::testing::Test {
 protected:
  OwnScheduleReconcile() { base::SetNetworkLockingOn(true); }
  std::string path() const { return company.dir() + "MZ_ROZPD.DTA"; }
  // The number the file holds at a position (-1: a free record) and its kind.
  std::pair<int, int> Stored(int position) const {
    auto s = TRozvrhPDStream::CreateShared(path());
    Type_RozvrhPD_obj r;
    EXPECT_EQ(s->ReadRecord(r, position, false), TScheduleReadResult::Read);
    return {r.Number(), r.Stav()};
  }
  EditorCompany company;
};

TEST_F(OwnScheduleReconcile, AGivenUpOwnScheduleIsFreedAtTheCloseOnlyAndNothingElseIsTouched) {
  constexpr const char* kNone = "";
  constexpr const char* kChyba = "Chyba: Změnili jsme rozvrh pracovní doby, ale v uloženém souboru se nepodařil "
                                 "konkrétní rozvrh zaměstnance zrušit\rNemělo by být kritické";
  constexpr const char* kInternal = "Interní chyba: Aktuálně vybraný rozvrh je pro zaměstnance konkrétní, ale liší "
                                    "se od konkrétního rozvrhu, se kterým se spouštělo\rKontaktujte prosím naši firmu";
  using O = TOwnScheduleOutcome;
  struct Case {
    const char* what;
    std::int32_t employee = 101;
    TOwnSchedule own{100, 100};
    int chosen = 0;
    int saved = 0;
    bool closing = true;
    bool held_by_other = false;
    bool no_list = false;
    int at_100 = 101;  // whose schedule the file holds at position 100 beforehand
    O outcome = O::Freed;
    const char* told = kNone;
    bool forgotten = true;   // the own schedule is no longer remembered
    int left_at_100 = -1;    // the number at position 100 afterwards
  };
  const Case cases[] = {
      {.what = "given up for none, at the close"},
      {.what = "given up for general 5, at the close", .chosen = 5, .saved = 5},
      {.what = "given up at a save the editor stays open after", .closing = false, .outcome = O::Untouched,
       .forgotten = false, .left_at_100 = 101},
      {.what = "kept", .chosen = 100, .saved = 100, .outcome = O::Untouched, .forgotten = false,
       .left_at_100 = 101},
      {.what = "given up but never saved: the master file still names it", .saved = 100, .outcome = O::Untouched,
       .forgotten = false, .left_at_100 = 101},
      {.what = "a general schedule at the opening", .own = {0, 0}, .chosen = 7, .saved = 7,
       .outcome = O::Untouched, .left_at_100 = 101},
      // Employee 7 would match general schedule 7 by his ID.
      {.what = "an own number pointing at a general position", .employee = 7, .own = {100, 7},
       .outcome = O::Untouched, .left_at_100 = 101},
      {.what = "its record lock held by another user", .held_by_other = true, .outcome = O::NotFreed,
       .told = kChyba, .left_at_100 = 101},
      {.what = "no schedule list to write through", .no_list = true, .outcome = O::NotFreed, .told = kChyba,
       .left_at_100 = 101},
      {.what = "its record given to another employee since", .at_100 = 202, .left_at_100 = 202},
      {.what = "another own schedule chosen, at the close", .chosen = 101, .saved = 101, .outcome = O::Differs,
       .told = kInternal, .forgotten = false, .left_at_100 = 101},
      {.what = "another own schedule chosen, at a save", .chosen = 101, .saved = 101, .closing = false,
       .outcome = O::Differs, .told = kInternal, .forgotten = false, .left_at_100 = 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path());
    company.WriteSchedules({5, 7}, {{c.at_100, 100}});
    payrolldata::TExtObjectListRozvrhPD list;
    ASSERT_EQ(list.LoadAll(), payrolldata::TScheduleLoadResult::Writable);
    std::unique_ptr<TRozvrhPDStream> other;
    if (c.held_by_other) {
      other = TRozvrhPDStream::CreateSharedReadWrite(path());
      ASSERT_TRUE(other->LockRecord(100));
    }
    TOwnSchedule own = c.own;
    if (own.number != 0) own.record = list.FindByNumber(c.employee);
    const std::size_t before = company.Messages().size();

    EXPECT_EQ(ReconcileOwnSchedule(own, c.employee, static_cast<std::uint8_t>(c.chosen),
                                   static_cast<std::uint8_t>(c.saved), c.closing, c.no_list ? nullptr : &list),
              c.outcome);

    const std::vector<std::string> told = company.Messages();
    ASSERT_EQ(told.size(), before + (*c.told != '\0' ? 1 : 0)) << ::testing::PrintToString(told);
    if (*c.told != '\0') { EXPECT_EQ(told.back(), c.told); }
    EXPECT_EQ(own.number == 0 && own.position == 0 && own.record == nullptr, c.forgotten);
    if (!c.forgotten) { EXPECT_EQ(own.number, c.own.number); }
    const auto [number, kind] = Stored(100);
    EXPECT_EQ(number, c.left_at_100);
    if (c.left_at_100 == -1) { EXPECT_EQ(kind, 0); }
    // The general schedules are never touched.
    EXPECT_EQ(Stored(5).first, 5);
    EXPECT_EQ(Stored(7).first, 7);
    // The list shows what the file holds.
    if (c.outcome == O::Freed && c.at_100 == c.employee) { EXPECT_EQ(list.FindByNumber(c.employee), nullptr); }
    if (other) other->UnlockAll();
    // Whatever happened, no lock of the schedule file is left behind.
    ASSERT_NE(list.Stream(), nullptr);
    EXPECT_FALSE(list.Stream()->HasAnyLock());
  }
}

}  // namespace
}  // namespace pel::editors::master::testing
