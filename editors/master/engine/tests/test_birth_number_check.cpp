/*
 * Runs the birth number check against five master records and compares its return value, the
 * employee ids passed to the show_matches callback and the messages the host recorded. The fixture
 * writes the records, opens the list and then stores a two-part number in each record. One list
 * plays both the active list and the archive, so a record's status and the caller's flags decide
 * what is found. Recorded messages outlive a call, so both loops clear the host before the next
 * one.
 */
#include <gtest/gtest.h>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/newemployee/BirthNumberCheck.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

class BirthNumberCheck : public ::testing::Test {
 protected:
  BirthNumberCheck() {
    // 101 active, 102 ended (status 20), 103 an active concurrent employment
    // of another person, 104 archived (status 50), 105 archived with status 30.
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .status = 1, .ppos = 1},
                             {.id = 102, .number = 2, .surname = "Bílý", .status = 20, .ppos = 2},
                             {.id = 103, .number = 3, .surname = "Cach", .status = 7, .ppos = 3, .concurrent = 1},
                             {.id = 104, .number = 4, .surname = "Dvořák", .status = 50, .ppos = 4},
                             {.id = 105, .number = 5, .surname = "Egr", .status = 30, .ppos = 5}});
    master = company.OpenList();
    const char* numbers[][2] = {{"850101", "1234"}, {"860202", "2345"}, {"870303", "3456"}, {"880404", "4567"},
                                {"890505", "5678"}};
    // Row i belongs to employee 101 + i, so i = 3 gives 880404/4567 to employee 104. Each id must
    // exist in the file written above, because the lookup result is dereferenced at once.
    for (int i = 0; i < 5; ++i) {
      auto m = master->FindById(101 + i)->m();
      m.set_text(kmen::RODNECIS1, numbers[i][0]);
      m.set_text(kmen::RODNECIS2, numbers[i][1]);
    }
    // lists only borrows the pointer. The list is owned by master, which is declared before lists
    // and therefore destroyed after it.
    lists.master = master.get();
    lists.archive = master.get();  // the statuses tell the archive's records apart here
    // Copies ids instead of keeping record pointers. When nothing is found and the callback isn't
    // run, shown keeps its old content.
    lists.show_matches = [this](const std::vector<pel::master::Type_Kmen_obj*>& found) {
      shown.clear();
      for (auto* e : found) shown.push_back(e->EmployeeId());
    };
  }
  EditorCompany company;
  std::unique_ptr<pel::master::TExtObjectListKmen> master;
  TBirthNumberLists lists;
  std::vector<std::int32_t> shown;
};

TEST_F(BirthNumberCheck, FindsActiveOrArchivedEmploymentsByTheFiltersOfEachCaller) {
  struct Case {
    const char* name;
    const char* part1;
    const char* part2;
    bool for_new, in_archive, skip_concurrent;
    bool stop;
    std::vector<std::int32_t> shown;
    // nullptr demands that no message at all was recorded; it doesn't mean that messages are
    // ignored.
    const char* message;
  };
  // Neighbouring cases differ in little, to isolate one filter. Employee 103 stops the check for a
  // new employee but not once skip_concurrent is set, and in the archive status 50 matches while
  // status 30 doesn't. The last case stops although 850101/1234 exists, and shows nobody.
  const Case cases[] = {
      {"active employee found for a new one", "850101", "1234", true, false, false, true, {101},
       "Toto rodné číslo již bylo NEBO je zavedeno."},
      {"ended employment is not active", "860202", "2345", true, false, false, false, {}, nullptr},
      {"concurrent counted for a new employee", "870303", "3456", true, false, false, true, {103},
       "Toto rodné číslo již bylo NEBO je zavedeno."},
      {"concurrent skipped from the editor", "870303", "3456", false, false, true, false, {}, nullptr},
      {"active found from the editor", "850101", "1234", false, false, true, true, {101},
       "Zaměstnanec se stejným rodným číslem již je zaveden."},
      {"archive with status 50", "880404", "4567", true, true, false, true, {104},
       "Zaměstnance s tímto rodným číslem jsme našli v archívu."},
      {"archive with another status", "890505", "5678", true, true, false, false, {}, nullptr},
      {"a part with a space around it never matches", " 850101", "1234", true, false, false, false, {}, nullptr},
      {"archive without a new employee is refused", "850101", "1234", false, true, false, true, {},
       "je použita s nepovolenou kombinací argumentů"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.host().clear();
    // Without this, id 101 from the first case would still be there when the second expects an
    // empty list.
    shown.clear();
    EXPECT_EQ(JeRodCisPouzitoPlusZobrazTytoZam(c.part1, c.part2, lists, c.for_new, c.in_archive, c.skip_concurrent),
              c.stop);
    EXPECT_EQ(shown, c.shown);
    if (c.message != nullptr) EXPECT_TRUE(company.host().saw(c.message));
    else EXPECT_TRUE(company.Messages().empty());
  }
}

// A part made of zeros or blanks counts as missing. The answer alone then decides the result: Yes
// returns false, No returns true.
TEST_F(BirthNumberCheck, AMissingPartAsksAndOnlyYesGoesOnWithoutSearching) {
  struct Case {
    const char* part1;
    const char* part2;
    platform::Answer answer;
    bool stop;
  };
  const Case cases[] = {{"850101", "0000", platform::Answer::Yes, false},
                        {"850101", "0000", platform::Answer::No, true},
                        {"  ", "1234", platform::Answer::No, true},
                        {"", "1234", platform::Answer::Yes, false},
                        {"000000", "1234", platform::Answer::Yes, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part1) + "/" + c.part2);
    company.host().clear();
    // Queued before the call, since the question is asked and answered inside it.
    company.host().queue_answer(c.answer);
    EXPECT_EQ(JeRodCisPouzitoPlusZobrazTytoZam(c.part1, c.part2, lists, true, false, false), c.stop);
    EXPECT_TRUE(company.host().saw("nelze provést kontrolu na souběh"));
    // Not cleared in this loop: it starts empty with the new fixture, and a callback run with
    // matches in any case would make it fail.
    EXPECT_TRUE(shown.empty());
  }
  // Without a list nothing is found.
  EXPECT_FALSE(JeRodCisPouzitoPlusZobrazTytoZam("850101", "1234", TBirthNumberLists{}, true, false, false));
}

}  // namespace
}  // namespace pel::editors::master
