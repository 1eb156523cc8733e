// The general schedule list: numbered buttons in order, the add and remove
// functions through their controls, the context menu removing the schedule
// of the button it was opened on, and the functions open in each state.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <string>
#include <vector>

#include "codelists/forms/ScheduleList.h"
#include "codelists/forms/tests/code_list_test.h"

namespace cl = pel::codelists;
using platform::Answer;

namespace {

// Each test drives a real list widget through its child controls, found by object name, and reads
// the results back from the visible buttons and the recording handlers. The constructor seeds
// schedules 2, 5 and 9 and opens editing before the handlers are set, so seeding leaves no entry
// in the asked vectors. The add and remove handlers note the number and return true, which lets
// the list carry the change out. Confirmation questions take their answers from the host's queue,
// so an answer has to be queued before the click that asks.
struct ScheduleList : cl::testing::CodeListTest {
  ScheduleList() {
    for (int n : {2, 5, 9}) list.AddKalendID(n, true);
    list.NastavBtEnable(true);
    list.OnAddSchedule = [this](int n) {
      asked_add.push_back(n);
      return true;
    };
    list.OnRemoveSchedule = [this](int n) {
      asked_remove.push_back(n);
      return true;
    };
    list.OnSelectSchedule = [this](int n) { selected.push_back(n); };
  }
  ~ScheduleList() override {
    // The opener lives in the application context, which outlasts the fixture, so a lambda set by
    // one test would otherwise still be there for the next.
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().schedule_button_menu = nullptr;
  }
  template <class W>
  W* Find(const char* name) {
    auto* w = list.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    // Buttons are numbered from 1 and filled without gaps, so the first hidden one ends the list:
    // with 2, 5 and 9 the loop stops at Button4. isVisibleTo asks whether the button would show if
    // the list did, so the list itself need not be on screen.
    for (int i = 1; i <= 99; ++i) {
      auto* b = Find<QPushButton>(("Button" + std::to_string(i)).c_str());
      if (!b->isVisibleTo(&list)) break;
      out.push_back(b->text().toStdString());
    }
    return out;
  }
  void Choose(const char* combo, int number) {
    auto* c = Find<QComboBox>(combo);
    // The number is looked up in the item data, not the text. A number the box doesn't offer gives
    // -1, which clears the choice.
    c->setCurrentIndex(c->findData(number));
  }

  cl::TRozvtab list;
  std::vector<int> asked_add, asked_remove, selected;
};

}  // namespace

TEST_F(ScheduleList, ButtonsFollowTheNumbersAddedAndRemoved) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"2", "5", "9"}));
  // 7 belongs between 5 and 9, so the new schedule has to be sorted in rather than appended.
  Choose("CbPridat", 7);
  Find<QPushButton>("BtPridat")->click();
  EXPECT_EQ(asked_add, std::vector<int>{7});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"2", "5", "7", "9"}));
  host->queue_answer(Answer::Yes);
  Choose("CbSmaz", 2);
  Find<QPushButton>("BtSmaz")->click();
  EXPECT_EQ(asked_remove, std::vector<int>{2});
  EXPECT_EQ(Messages().back(), "Opravdu chcete odstranit rozvrh č.: 2");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5", "7", "9"}));
  // Removing 2 from four schedules leaves three, so the fourth button has to be hidden again, not
  // just left blank.
  EXPECT_FALSE(Find<QPushButton>("Button4")->isVisibleTo(&list));
  // A "No" removes nothing.
  host->queue_answer(Answer::No);
  Find<QPushButton>("BtSmaz")->click();
  EXPECT_EQ(asked_remove, std::vector<int>{2});
}

// The context menu of a numbered button removes that button's schedule,
// whichever button the mouse passed over before.
TEST_F(ScheduleList, TheContextMenuRemovesTheScheduleOfItsButton) {
  // Stands in for showing the menu: returning true without running it is enough for the removal to
  // go ahead.
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().schedule_button_menu =
      [](QMenu&, const QPoint&) { return true; };
  host->queue_answer(Answer::Yes);
  // The third button carries schedule 9, so the recorded number shows that the button's schedule
  // is removed and not its position.
  QPushButton* third = Find<QPushButton>("Button3");
  emit third->customContextMenuRequested(QPoint(2, 2));
  EXPECT_EQ(asked_remove, std::vector<int>{9});
  EXPECT_EQ(Messages().back(), "Opravdu chcete odstranit rozvrh č.: 9");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"2", "5"}));
  host->queue_answer(Answer::Yes);
  emit Find<QPushButton>("Button1")->customContextMenuRequested(QPoint(2, 2));
  EXPECT_EQ(asked_remove, (std::vector<int>{9, 2}));
  // A hidden button has no schedule to remove.
  emit third->customContextMenuRequested(QPoint(2, 2));
  EXPECT_EQ(asked_remove.size(), 2U);
}

TEST_F(ScheduleList, RemovingTheLastScheduleSelectsNone) {
  // Every removal asks its own question, so one answer is queued per pass.
  for (int n : {2, 5, 9}) {
    host->queue_answer(Answer::Yes);
    Choose("CbSmaz", n);
    Find<QPushButton>("BtSmaz")->click();
  }
  // -1 is the number the select event carries when no schedule is left.
  EXPECT_EQ(selected.back(), -1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Find<QPushButton>("BtZobraz")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("BtSmaz")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("BtPridat")->isEnabled());
}

TEST_F(ScheduleList, FunctionsOpenByState) {
  list.NastavBtEnable(false);
  EXPECT_TRUE(Find<QPushButton>("BtZobraz")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("BtPridat")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("CbSmaz")->isEnabled());
  EXPECT_EQ(Find<QComboBox>("CbSmaz")->currentIndex(), -1);
  // 2, 5 and 9 are added a second time here. Button99 reading 99 below shows that the repeats took
  // no button of their own, and with no number left to add, the add button closes.
  for (int n = 1; n <= 99; ++n) list.AddKalendID(n, true);
  list.NastavBtEnable(true);
  EXPECT_FALSE(Find<QPushButton>("BtPridat")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("BtSmaz")->isEnabled());
  EXPECT_EQ(Find<QPushButton>("Button99")->text(), "99");
  // The show button raises the show event with the chosen number.
  std::vector<int> shown;
  list.OnShowSchedule = [&](int n, bool) { shown.push_back(n); };
  Choose("CbZobraz", 42);
  Find<QPushButton>("BtZobraz")->click();
  // A numbered button raises the same event as the show button, without using the combo box.
  Find<QPushButton>("Button7")->click();
  EXPECT_EQ(shown, (std::vector<int>{42, 7}));
  // The search for the next schedule wraps round: after 99 comes 1.
  EXPECT_EQ(list.GetNextRovrh(99, false), 1);
}
