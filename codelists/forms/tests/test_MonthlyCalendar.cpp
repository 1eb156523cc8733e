// The monthly calendar of work schedules through its named controls: the
// general schedules browsed, edited, added and discarded; an employee's
// general schedule edited into his own; a schedule file that cannot be
// opened shows no calendar.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/MonthlyCalendar.h"
#include "codelists/forms/ScheduleCalendarFrame.h"
#include "codelists/forms/ScheduleList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "mainwindow/engine/HelpFile.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "base/start/StartContext.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
namespace fs = std::filesystem;

namespace {

// Fixture on a February with two general schedules on disk. Each record sits at the position equal
// to its number, so Stored(5) reads schedule 5. Tests change hooks of the application context and
// company parameters, which outlive a test, hence the cleanup in the destructor.
struct MonthlyCalendar : cl::testing::CodeListTest {
  MonthlyCalendar() : CodeListTest({.month = 2, .state = 1}) {
    path = pd::ScheduleFilePath();
    // The stream is local to the constructor, so the file is no longer held by the time a test
    // opens it; a holder still alive would turn the calendar read-only.
    auto s = pd::TRozvrhPDStream::CreateForUpdate(path, 1);
    EXPECT_TRUE(s->WriteFileLabel('R', false));
    // Numbers 2 and 5 leave gaps on purpose for the checks: the list buttons follow the schedules
    // present, so Button1 carries "2" and Button2 carries "5". Days 2 to 6 are Monday to Friday of
    // the first full week, 5 × 8 = 40 hours for the month.
    for (int n : {2, 5}) {
      pd::Type_RozvrhPD_obj r;
      r.SetNumber(n);
      r.SetScheduleKind(4);
      (void)r.SetItemByKey("Fpos", std::to_string(n));
      for (int day = 2; day <= 6; ++day) r.SetDay(day, 8, 0, 0);
      EXPECT_TRUE(s->WriteRecord(r, n, false));
      if (n == 5) general5 = r;
    }
  }
  // The leave hook may be a lambda that refers to a test's locals, so it must not survive the
  // test. Resetting the company parameters undoes what a test set there, such as P023 or P316.
  ~MonthlyCalendar() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().monthly_calendar_leave = nullptr;
    pel::params::ResetCompanyParams();
  }
  // Reads through a new shared stream, so the answer comes from the file and not from the objects
  // of an open form. It also works while a list loaded for writing is still alive. A record that
  // cannot be read fails the test, though a default object is still returned.
  pd::Type_RozvrhPD_obj Stored(int position) {
    auto s = pd::TRozvrhPDStream::CreateShared(path);
    pd::Type_RozvrhPD_obj r;
    EXPECT_EQ(s->ReadRecord(r, position, false), pd::TScheduleReadResult::Read);
    return r;
  }
  // Types into the grid cell of a day of February 2026 (day 1 is a Sunday).
  static bool Type(cl::TMesKalend& form, int day, int kind, const char* text) {
    // The grid has a row per week and three columns per day, picked by kind: 0 hours, 1 shift, 2
    // indicator. The month starts on a Sunday, so six cells come before day 1. Day 3 with kind 2
    // is cell 9: row 8 / 7 = 1, column (8 % 7) * 3 + 2 = 5. The result is the model's own: false
    // when the calendar is not being edited or the value is refused.
    auto* view = form.findChild<QTableView*>("GridMesic");
    const int cell = 6 + day;
    const QModelIndex at = view->model()->index((cell - 1) / 7, ((cell - 1) % 7) * 3 + kind);
    return view->model()->setData(at, QString::fromUtf8(text), Qt::EditRole);
  }
  static QString Page(cl::TMesKalend& form) { return form.PContr->tabText(form.PContr->indexOf(form.SchedulePage)); }
  static QString Total(cl::TMesKalend& form, const char* name) { return form.findChild<QLabel*>(name)->text(); }

  std::string path;
  // Copy of the stored schedule 5, handed to TEmployeeScheduleEdit as the general schedule an
  // employee starts from.
  pd::Type_RozvrhPD_obj general5;
};


// Opens the general calendar as the dispatcher does and answers whether it
// could be switched to editing.
bool OpensEditable(bool read_only) {
  bool shown = false, editable = true;
  // Queued before the calendar opens because ShowGeneralCalendar returns only after the window is
  // closed. The timer fires in the event loop run inside that call, notes the state and closes the
  // window, which lets the call return.
  QTimer::singleShot(0, [&] {
    if (auto* f = cl::MonthlyCalendarWindow()) {
      shown = true;
      editable = f->ZapVypUpravu->isEnabled();
      f->close();
    }
  });
  cl::ShowGeneralCalendar(read_only);
  // Without this check a calendar that never opened would be reported as editable, the initial
  // value.
  EXPECT_TRUE(shown);
  return editable;
}

}  // namespace

TEST_F(MonthlyCalendar, EditableUnlessAskedReadOnly) {
  EXPECT_TRUE(OpensEditable(false));
  EXPECT_FALSE(OpensEditable(true));
}

TEST_F(MonthlyCalendar, AFileAnotherUserHoldsOpensReadOnlyWithTheLoadersMessage) {
  // Must stay alive across the next call: holding this stream is what makes the file busy for the
  // calendar.
  auto other = pd::TRozvrhPDStream::CreateForUpdate(path, 0);
  EXPECT_FALSE(OpensEditable(false));
  EXPECT_NE(host->texts().find("Se souborem rozvrhů pracovní doby již někdo pracuje"), std::string::npos)
      << host->texts();
}

TEST_F(MonthlyCalendar, AfterTheComputationTheGeneralSchedulesAreReadOnly) {
  // The month computed: the company parameter P023 set (in memory).
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "1"));
  // Editing is asked for here, so the parameter alone has to turn the calendar read-only.
  EXPECT_FALSE(OpensEditable(false));
}

TEST_F(MonthlyCalendar, GeneralSchedulesAreShownEditedAndSaved) {
  pd::TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadGeneralSchedules(true), pd::TScheduleLoadResult::Writable);
  cl::TMesKalend form(nullptr, true, &list);
  // The form starts on its list page; pressing a schedule's button is what brings up the schedule
  // page.
  EXPECT_EQ(form.PContr->currentWidget(), form.List);
  EXPECT_EQ(form.findChild<QPushButton*>("Button1")->text(), "2");
  form.findChild<QPushButton*>("Button2")->click();
  EXPECT_EQ(form.PContr->currentWidget(), form.SchedulePage);
  EXPECT_EQ(Page(form).toStdString(), "Kalendář ( Rozvrh ) číslo : 5");
  EXPECT_EQ(Total(form, "LbHplny"), "40.00");
  EXPECT_EQ(form.findChild<QLabel*>("LbMesic")->text().toStdString(), "ÚNOR 2026");
  // Read-only until editing is switched on.
  EXPECT_FALSE(Type(form, 2, 0, "6"));
  form.ZapVypUpravu->trigger();
  ASSERT_TRUE(form.Frame->Editing());
  // Just over the limit of 24 hours. The model refuses the value and the message quotes it as
  // typed; the totals checked below show that nothing of it was kept.
  EXPECT_FALSE(Type(form, 2, 0, "24.01"));
  EXPECT_EQ(Messages().back(), "Počet hodin nemůže být větší než 24 !!! ...Hodnota : [24.01]");
  EXPECT_TRUE(Type(form, 2, 0, "6"));
  EXPECT_TRUE(Type(form, 3, 2, "5"));
  // Day 2 went from 8 to 6 hours, so 40 - 2 = 38. Indicator 5 on day 3 leaves that day's 8 hours
  // in the full total and counts them in LbHNoc as well.
  EXPECT_EQ(Total(form, "LbHplny"), "38.00");
  EXPECT_EQ(Total(form, "LbHNoc"), "8.00");
  EXPECT_TRUE(form.UlozitZmeny->isEnabled());
  // Saving writes the record and also ends editing. The reads that follow check the file,
  // including that the neighbouring schedule 2 kept its 8 hours.
  form.UlozitZmeny->trigger();
  EXPECT_FALSE(form.Frame->Editing());
  EXPECT_DOUBLE_EQ(Stored(5).DayHours(2), 6);
  EXPECT_EQ(Stored(5).DayIndicator(3), 5);
  EXPECT_DOUBLE_EQ(Stored(2).DayHours(2), 8);
}

TEST_F(MonthlyCalendar, TheGridsMenusFillDaysOfTheMonthOnly) {
  pd::TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadGeneralSchedules(true), pd::TScheduleLoadResult::Writable);
  cl::TMesKalend form(nullptr, true, &list);
  form.findChild<QPushButton*>("Button1")->click();
  form.ZapVypUpravu->trigger();
  auto* view = form.findChild<QTableView*>("GridMesic");
  // Monday 2 February: 7.5 hours on shift 2, then onto every working day.
  ASSERT_TRUE(Type(form, 2, 0, "7.5"));
  ASSERT_TRUE(Type(form, 2, 1, "2"));
  const QModelIndex monday = view->model()->index(1, 0);
  // Index of the menu item that copies the clicked day onto the working days. The hook below
  // returns it in place of a user's choice, so no menu has to be operated.
  int chosen = 2;
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().calendar_day_menu = [&](QMenu& menu,
                                                                                                  const QPoint&) {
    EXPECT_EQ(menu.actions().size(), 9);
    return chosen;
  };
  // The signal is emitted by hand with the centre of Monday's hours cell, since the form takes the
  // day to copy from the position clicked.
  emit view->customContextMenuRequested(view->visualRect(monday).center());
  // Cleared at once, because the lambda refers to the local variable chosen.
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().calendar_day_menu = nullptr;
  const pd::Type_RozvrhPD_obj& r = form.Frame->Record();
  for (int day = 1; day <= 28; ++day) {
    // Day 1 is a Sunday, so a remainder of 1 marks Sundays (1, 8, 15, 22) and 0 marks Saturdays
    // (7, 14, 21, 28).
    const bool weekend = day % 7 == 0 || day % 7 == 1;
    EXPECT_DOUBLE_EQ(r.DayHours(day), weekend ? 0 : 7.5) << day;
    EXPECT_EQ(r.DayShift(day), weekend ? 0 : 2) << day;
  }
  // The record has room for 31 days whatever the month; filling must stop at day 28 and leave the
  // rest at zero.
  for (int day = 29; day <= 31; ++day) EXPECT_DOUBLE_EQ(r.DayHours(day), 0) << day;
  // 20 working days at 7.5 hours.
  EXPECT_EQ(Total(form, "LbHplny"), "150.00");
  // Sundays take the value; the day is emptied again.
  form.Frame->ApplyMenu(7, monday);
  EXPECT_DOUBLE_EQ(form.Frame->Record().DayHours(1), 7.5);
  // Item 0 empties the clicked day as a whole, its shift along with its hours.
  form.Frame->ApplyMenu(0, monday);
  EXPECT_DOUBLE_EQ(form.Frame->Record().DayHours(2), 0);
  EXPECT_EQ(form.Frame->Record().DayShift(2), 0);
  EXPECT_TRUE(form.Frame->Modified());
  // The record is still modified when the form is destroyed at the end of the test. Should the
  // form ask about leaving, this answers with discard. The fixture's destructor clears the hook
  // only after the local form is gone.
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().monthly_calendar_leave =
      [](const std::string&) { return cl::kLeaveDiscard; };
}

TEST_F(MonthlyCalendar, AnEmptyScheduleIsNotSaved) {
  pd::TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadGeneralSchedules(true), pd::TScheduleLoadResult::Writable);
  cl::TMesKalend form(nullptr, true, &list);
  form.findChild<QPushButton*>("Button1")->click();
  form.ZapVypUpravu->trigger();
  // Days 2 to 6 are the ones the fixture gave hours to, so retyping these five cells is enough to
  // leave the schedule without any.
  for (int day = 2; day <= 6; ++day) ASSERT_TRUE(Type(form, day, 0, ""));
  form.UlozitZmeny->trigger();
  EXPECT_EQ(Messages().back(), pd::kEmptyScheduleMessage);
  // A refused save keeps the calendar in editing, so the user can correct the schedule, and the
  // file still has the old hours.
  EXPECT_TRUE(form.Frame->Editing());
  EXPECT_DOUBLE_EQ(Stored(2).DayHours(2), 8);
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().monthly_calendar_leave =
      [](const std::string&) { return cl::kLeaveDiscard; };
}

TEST_F(MonthlyCalendar, AnAddedScheduleThatIsDiscardedLeavesAFreeRecord) {
  pd::TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadGeneralSchedules(true), pd::TScheduleLoadResult::Writable);
  cl::TMesKalend form(nullptr, true, &list);
  auto* add = form.findChild<QComboBox*>("CbPridat");
  // Chosen by the number kept as the item's data, not by its row, so the test does not depend on
  // which numbers the box offers before 12.
  add->setCurrentIndex(add->findData(12));
  form.findChild<QPushButton*>("BtPridat")->click();
  EXPECT_EQ(form.findChild<QPushButton*>("Button3")->text(), "12");
  EXPECT_EQ(Page(form).toStdString(), "Kalendář ( Rozvrh ) číslo : 12");
  // An added schedule opens straight in editing and already counts as modified, although nothing
  // has been typed. That is why switching editing off below asks a question.
  EXPECT_TRUE(form.Frame->Editing());
  EXPECT_TRUE(form.Frame->Modified());
  std::string asked;
  pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().monthly_calendar_leave =
      [&](const std::string& text) {
        asked = text;
        return cl::kLeaveDiscard;
      };
  form.ZapVypUpravu->trigger();
  EXPECT_EQ(asked, "Konec editace rozvrhu");
  // isVisibleTo is needed because the form itself is never shown; isVisible would be false here
  // whether or not the button had been taken away.
  EXPECT_FALSE(form.findChild<QPushButton*>("Button3")->isVisibleTo(&form));
  // The record at position 12 can still be read, as Stored checks, but it no longer carries a
  // positive number. That is what marks it as free.
  EXPECT_LE(Stored(12).Number(), 0);
}

TEST_F(MonthlyCalendar, EditingAnEmployeesGeneralScheduleGivesHimHisOwn) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .kalendar = 5}});
  // The 11 is the employee's ID, not his personal number 101. The same 11 becomes the number of
  // his own schedule record.
  const pd::TEmployeeScheduleOwner owner{fixture.company().params().GetMasterFilePath(), 1, 11};
  std::int32_t position = 0;
  {
    // Declared before the form, which works on it through a pointer, so that it is destroyed after
    // the form. The enclosing block ends both before the lock is tried below.
    pd::TEmployeeScheduleEdit edit(path, owner, 5, general5);
    cl::TMesKalend form(nullptr, true, &edit, "NOVÁK JAN", 5);
    EXPECT_EQ(Page(form).toStdString(), "Kalendář ( Rozvrh ) číslo : 5");
    // The employee is still on general schedule 5, so there is no schedule of his own to delete.
    EXPECT_FALSE(form.findChild<QPushButton*>("BtOdstranit")->isEnabled());
    form.ZapVypUpravu->trigger();
    ASSERT_TRUE(form.Frame->Editing());
    // Read while the edit object is alive and after editing has begun; the position is compared
    // below with the one stored in the master record.
    position = edit.Schedule().Fpos();
    ASSERT_TRUE(Type(form, 2, 0, "4"));
    form.UlozitZmeny->trigger();
    // An own schedule is numbered 100 above the general one it came from: 5 becomes 105. The tab
    // then shows the employee's ID with that number in brackets.
    EXPECT_EQ(form.CurrentNumber(), 105);
    EXPECT_EQ(Page(form).toStdString(), "Kalendář ( Rozvrh ) číslo : 11 [105]");
    form.close();
  }
  auto master = pel::master::TKmenStream::CreateForRead(owner.master_path);
  pel::master::KmenImage image;
  ASSERT_EQ(master->ReadRecord(image, 1, false, true), pel::base::TReadLockResult::Read);
  // Saving has to change two files consistently: the master record gets 105 and the position of
  // the new record, and the schedule file holds that record under number 11. General schedule 5
  // keeps its 8 hours for everyone else.
  EXPECT_EQ(image.m().u8(pel::master::kmen::KALENDAR), 105);
  EXPECT_EQ(image.m().u16(pel::master::kmen::KALPOS), position);
  EXPECT_EQ(Stored(position).Number(), 11);
  EXPECT_DOUBLE_EQ(Stored(position).DayHours(2), 4);
  EXPECT_DOUBLE_EQ(Stored(5).DayHours(2), 8);
  // Closing released the lock.
  auto other = pd::TRozvrhPDStream::CreateSharedReadWrite(path);
  EXPECT_TRUE(other->LockRecord(position));
  other->UnlockAll();
}

TEST_F(MonthlyCalendar, DeletingTheOwnScheduleReturnsToTheGeneralOne) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .kalendar = 5}});
  const pd::TEmployeeScheduleOwner owner{fixture.company().params().GetMasterFilePath(), 1, 11};
  pd::TEmployeeScheduleEdit edit(path, owner, 5, general5);
  // Gives the employee his own schedule without a form: Begin, Save of the unchanged copy, End.
  // The form is then opened on the resulting number 105.
  ASSERT_TRUE(edit.Begin());
  ASSERT_TRUE(edit.Save(edit.Schedule()));
  edit.End();
  cl::TMesKalend form(nullptr, true, &edit, "NOVÁK JAN", 105);
  auto* remove = form.findChild<QPushButton*>("BtOdstranit");
  ASSERT_TRUE(remove->isEnabled());
  // Queued before the click, because the click asks its question and needs the answer before it
  // returns.
  host->queue_answer(platform::Answer::Yes);
  remove->click();
  EXPECT_EQ(Messages().back(), "Opravdu chcete odstranit rozvrh č.: 11 [105]");
  // Back from 105 to 5: the own number still tells which general schedule it was made from. The
  // master record must follow, which is checked in the file.
  EXPECT_EQ(form.CurrentNumber(), 5);
  auto master = pel::master::TKmenStream::CreateForRead(owner.master_path);
  pel::master::KmenImage image;
  ASSERT_EQ(master->ReadRecord(image, 1, false, true), pel::base::TReadLockResult::Read);
  EXPECT_EQ(image.m().u8(pel::master::kmen::KALENDAR), 5);
}

TEST_F(MonthlyCalendar, AScheduleFileThatCannotBeOpenedShowsNoCalendar) {
  std::filesystem::remove(path);
  // A directory in place of the file makes opening fail although the path exists.
  std::filesystem::create_directories(path);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (auto* f = cl::MonthlyCalendarWindow()) {
      shown = true;
      f->close();
    }
  });
  cl::ShowGeneralCalendar(false);
  EXPECT_FALSE(shown);
  EXPECT_NE(host->texts().find("Nepodařilo se otevřít soubor obecných rozvrhů"), std::string::npos) << host->texts();
  std::filesystem::remove(path);
}

TEST_F(MonthlyCalendar, OpensAsTableForm40) {
  // The openers are a registry shared by the whole program, so it is emptied before registering
  // and again at the end, to keep this test's entries from reaching others.
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(40);
  ASSERT_NE(opener, nullptr);
  QString first;
  bool editable = true;
  QTimer::singleShot(0, [&] {
    if (auto* f = cl::MonthlyCalendarWindow()) {
      first = f->findChild<QPushButton*>("Button1")->text();
      editable = f->ZapVypUpravu->isEnabled();
      f->close();
    }
  });
  // No parameter is set, so form 40 means the general calendar here and not an employee's.
  tv::TTableFormCall call;
  call.form = 40;
  call.table_code = "W41T";
  call.read_only = true;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(first, "2");
  EXPECT_FALSE(editable);
  tv::ClearTableFormOpeners();
}

// Form 40 with a schedule number is the calendar of the marked employee:
// from the employee list by personal number and editable, from the
// master-record editor (1000 + n) by employee ID and for viewing only.
TEST_F(MonthlyCalendar, AnEmployeesCalendarOpensFromTheListForEditingAndFromTheEditorForViewing) {
  // ID and personal number differ, so each case below shows which of the two the calendar looked
  // up.
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .kalendar = 5}});
  tv::TExtTableIndexFilter table;
  table.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  ASSERT_EQ(table.EOLKmen->Load({}), pel::core::LoadResult::Loaded);
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(40);
  ASSERT_NE(opener, nullptr);
  struct Case {
    const char* parameter;
    std::int32_t marked;
    bool shown;
    bool editable;
  };
  // The editing case must stay last: it moves the employee from schedule 5 to 105, while the cases
  // before it expect to find him on 5.
  const Case cases[] = {
      {"1005", 11, true, false},   // the editor: employee ID 11, viewing
      {"1005", 101, false, false},  // a personal number is no employee ID
      {"5", 11, false, false},     // the list: personal number 11 is nobody
      {"5", 101, true, true},      // the list: personal number 101, edited below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parameter) + " marked " + std::to_string(c.marked));
    tv::SelectedEmployees().numbers = {c.marked};
    bool shown = false, editable = false, employee_mode = false;
    QString page;
    // A timer of this case only: a calendar that does not open leaves none behind.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      cl::TMesKalend* f = cl::MonthlyCalendarWindow();
      if (f == nullptr) return;
      shown = true;
      employee_mode = f->EmployeeMode();
      // Taken before the edit below, so the page still names schedule 5 even in the case that goes
      // on to save an own one.
      page = Page(*f);
      editable = f->ZapVypUpravu->isEnabled();
      if (editable) {
        f->ZapVypUpravu->trigger();
        EXPECT_TRUE(Type(*f, 2, 0, "4"));
        f->UlozitZmeny->trigger();
      }
      f->close();
    });
    timer.start(0);
    tv::TTableFormCall call;
    call.form = 40;
    call.table_code = "W41T";
    call.parameter = c.parameter;
    call.filter = &table;
    EXPECT_FALSE((*opener)(call));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(editable, c.editable);
    if (c.shown) {
      EXPECT_TRUE(employee_mode);
      EXPECT_EQ(page.toStdString(), "Kalendář ( Rozvrh ) číslo : 5");
    }
  }
  // The saved own schedule is what the file and the employee's object name.
  auto master = pel::master::TKmenStream::CreateForRead(fixture.company().params().GetMasterFilePath());
  pel::master::KmenImage image;
  ASSERT_EQ(master->ReadRecord(image, 1, false, true), pel::base::TReadLockResult::Read);
  EXPECT_EQ(image.m().u8(pel::master::kmen::KALENDAR), 105);
  // The employee list in memory must be updated with the file; otherwise the table would go on
  // showing schedule 5 and the old position.
  EXPECT_EQ(table.EOLKmen->FindById(11)->m().u8(pel::master::kmen::KALENDAR), 105);
  EXPECT_EQ(table.EOLKmen->FindById(11)->m().u16(pel::master::kmen::KALPOS), image.m().u16(pel::master::kmen::KALPOS));
  EXPECT_DOUBLE_EQ(Stored(5).DayHours(2), 8);
  tv::ClearTableFormOpeners();
}

// The keys move the current cell of the month grid: day 2 of February 2026
// (Monday, second row) a week down and back up, and to the month's ends.
TEST_F(MonthlyCalendar, ArrowKeysMoveBetweenTheDaysOfTheMonth) {
  pd::TExtObjectListRozvrhPD schedules;
  ASSERT_NE(schedules.LoadGeneralSchedules(false), pd::TScheduleLoadResult::Failed);
  cl::TMesKalend form(nullptr, false, &schedules);
  auto* view = form.findChild<QTableView*>("GridMesic");
  view->setCurrentIndex(view->model()->index(1, 0));  // day 2's hours
  struct Case {
    Qt::Key key;
    int row, column;
  };
  // Movement wraps inside the month. Up from Monday 2 goes to the last Monday, the 23rd, in row 4.
  // Home goes to the hours of day 1, row 0, column 18. Left from there wraps to the indicator of
  // day 28, row 4, column 5 * 3 + 2 = 17, and Return moves forward again to day 1. Each case
  // starts where the previous one ended.
  const Case cases[] = {{Qt::Key_Down, 2, 0}, {Qt::Key_Up, 1, 0}, {Qt::Key_Up, 4, 0},
                        {Qt::Key_Home, 0, 18}, {Qt::Key_Left, 4, 17}, {Qt::Key_Return, 0, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QTest::keyClick(view, c.key);
    EXPECT_EQ(view->currentIndex().row(), c.row);
    EXPECT_EQ(view->currentIndex().column(), c.column);
  }
}

namespace {

// The open cell editor of a view (the one an earlier move closed is gone).
QLineEdit* Editor(QTableView* view) {
  // A view deletes a closed editor later, through a posted event. Delivering these events first
  // keeps a closed editor from being found by its name. The visibility test needs the form to be
  // shown, so callers call show() beforehand; null means no cell is open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QLineEdit* e : view->findChildren<QLineEdit*>("CellEditor"))
    if (e->isVisible()) return e;
  return nullptr;
}

}  // namespace

// In an open cell the caret's ends lead to the neighbouring cells once the
// value is stored (a refused value keeps the caret in its cell); only
// digits are typed, the separator aligns the hours and nothing is pasted.
TEST_F(MonthlyCalendar, CellEditorsMoveOnAtTheCaretsEndsAndTakeOnlyDigits) {
  pd::TExtObjectListRozvrhPD schedules;
  ASSERT_NE(schedules.LoadGeneralSchedules(false), pd::TScheduleLoadResult::Failed);
  cl::TMesKalend form(nullptr, true, &schedules);
  form.show();
  ASSERT_TRUE(form.ShowSchedule(2, true));
  form.ZapVypUpravu->trigger();
  ASSERT_TRUE(form.Frame->Editing());
  auto* view = form.findChild<QTableView*>("GridMesic");
  const QModelIndex day2 = view->model()->index(1, 0);  // Monday 2 February, hours
  view->setCurrentIndex(day2);
  view->edit(day2);
  QLineEdit* hours = Editor(view);
  ASSERT_NE(hours, nullptr);
  hours->clear();
  // The letter is dropped, and the comma becomes a decimal point that moves the 7 into the units
  // place, with the empty tens place shown as an underscore.
  QTest::keyClicks(hours, "7a,5");
  EXPECT_EQ(hours->text().toStdString(), "_7.5");
  QTest::keyClick(hours, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(form.Frame->Record().DayHours(2), 7.5);
  EXPECT_EQ(view->currentIndex(), view->model()->index(1, 1));
  QLineEdit* shift = Editor(view);
  ASSERT_NE(shift, nullptr);
  // A digit, which the cell would accept if typed, so a paste that got through would show.
  QApplication::clipboard()->setText("3");
  shift->setCursorPosition(0);
  QTest::keyClick(shift, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(shift, Qt::Key_Period);
  EXPECT_EQ(shift->text().toStdString(), "");
  QTest::keyClick(shift, Qt::Key_Left);
  EXPECT_EQ(view->currentIndex(), day2);
  hours = Editor(view);
  ASSERT_NE(hours, nullptr);
  // Over the limit of 24, with the caret left at the end of the text, so Right tries to leave the
  // cell and store the value.
  hours->setText("25");
  const std::size_t told = Messages().size();
  QTest::keyClick(hours, Qt::Key_Right);
  // Exactly one more message: the refusal must not be reported a second time on the way out of the
  // cell.
  ASSERT_EQ(Messages().size(), told + 1);
  EXPECT_EQ(Messages().back().rfind("Počet hodin nemůže být větší než 24 !!!", 0), 0u) << Messages().back();
  EXPECT_EQ(view->currentIndex(), day2);
  EXPECT_NE(Editor(view), nullptr);
  EXPECT_DOUBLE_EQ(form.Frame->Record().DayHours(2), 7.5);
  // Closing a form with a modified record would ask about leaving; clearing the mark lets the test
  // end without a question.
  form.Frame->SetModified(false);
}

// While a template cell is typed the month's days of its weekday show the
// text; leaving it without storing shows the stored month again.
TEST_F(MonthlyCalendar, TheMonthFollowsATemplateCellWhileItIsTyped) {
  pd::TExtObjectListRozvrhPD schedules;
  ASSERT_NE(schedules.LoadGeneralSchedules(false), pd::TScheduleLoadResult::Failed);
  cl::TMesKalend form(nullptr, true, &schedules);
  form.show();
  ASSERT_TRUE(form.ShowSchedule(5, true));
  form.ZapVypUpravu->trigger();
  auto* month = form.findChild<QTableView*>("GridMesic");
  auto* weekly = form.findChild<QTableView*>("GridSablona");
  // Same cell arithmetic as Type, but reading the text the grid displays, which may differ from
  // the record while a template cell is open.
  const auto shown = [&](int day, int kind) {
    const int cell = 6 + day;
    return month->model()->index((cell - 1) / 7, ((cell - 1) % 7) * 3 + kind).data().toString().toStdString();
  };
  form.findChild<QRadioButton*>("RbDleTydne")->click();  // the template drives the month now
  ASSERT_TRUE(weekly->isEnabled());
  weekly->setCurrentIndex(weekly->model()->index(0, 0));  // Monday's hours
  weekly->edit(weekly->currentIndex());
  QLineEdit* editor = Editor(weekly);
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "6");
  // The month shows the raw text "6", not a formatted "6.00", because the value is not stored yet.
  // The record itself still has 0 for day 9, as checked below.
  for (int monday : {2, 9, 16, 23}) EXPECT_EQ(shown(monday, 0), "6") << monday;
  EXPECT_EQ(shown(3, 0), "0.00");  // Tuesday
  EXPECT_DOUBLE_EQ(form.Frame->Record().DayHours(9), 0);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(shown(9, 0), "0.00");
  EXPECT_DOUBLE_EQ(form.Frame->Record().DayHours(9), 0);
  form.Frame->SetModified(false);
}

// "Tisk Formuláře " prints the window after the print dialog; help opens
// the calendar's topic and the contents.
TEST_F(MonthlyCalendar, TheMenusPrintTheFormAndOpenHelp) {
  const fs::path pdf = fixture.path("kalendar.pdf");
  int asked = 0;
  // Stands in for the print dialog: it directs the printer to a PDF file and returns true as an
  // accepted dialog would, so a printed form can be checked by the file it leaves.
  ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    return true;
  });
  std::vector<int> contexts;
  pel::base::CurrentAppContext().openers.show_help = [&](int context) { contexts.push_back(context); };
  {
    pd::TExtObjectListRozvrhPD schedules;
    ASSERT_NE(schedules.LoadGeneralSchedules(false), pd::TScheduleLoadResult::Failed);
    cl::TMesKalend form(nullptr, false, &schedules);
    form.resize(800, 600);
    form.TiskFormulare->trigger();
    form.Aktualni->trigger();
    form.Obsah->trigger();
    EXPECT_EQ(form.Verze->text().toStdString(), "&Verze   ");
  }
  // Both hooks refer to locals of this test and are removed before those go out of scope.
  pel::base::CurrentAppContext().openers.show_help = nullptr;
  ui::SetPrintDialogAsk({});
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 0u);
  EXPECT_EQ(contexts, (std::vector<int>{70014, 50000}));
}

// The schedule page carries the list screens' top frame: its edit switch
// starts and ends the calendar's editing and shows its state, and a
// read-only calendar leaves it off.
TEST_F(MonthlyCalendar, TheTopFrameSwitchesEditingOnTheSchedulePage) {
  pd::TExtObjectListRozvrhPD list;
  ASSERT_EQ(list.LoadGeneralSchedules(true), pd::TScheduleLoadResult::Writable);
  {
    cl::TMesKalend form(nullptr, true, &list);
    ASSERT_NE(form.TopFrame, nullptr);
    EXPECT_TRUE(form.SchedulePage->isAncestorOf(form.TopFrame));
    EXPECT_EQ(form.TopFrame->LabelHorni->text().toStdString(), "Aktualizace měsíčního kalendáře ( rozvrhu )");
    form.findChild<QPushButton*>("Button2")->click();  // schedule 5
    form.TopFrame->EditCheck->click();
    EXPECT_TRUE(form.Frame->Editing());
    EXPECT_TRUE(form.TopFrame->EditCheck->isChecked());
    // Nothing was typed, so editing ends without the question about unsaved changes.
    form.ZapVypUpravu->trigger();  // the menu's switch marks the frame too
    EXPECT_FALSE(form.Frame->Editing());
    EXPECT_FALSE(form.TopFrame->EditCheck->isChecked());
  }
  // The list was loaded for writing, so it is the form's own false that disables the switch.
  cl::TMesKalend viewing(nullptr, false, &list);
  EXPECT_FALSE(viewing.TopFrame->EditCheck->isEnabled());

  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .kalendar = 5}});
  const pd::TEmployeeScheduleOwner owner{fixture.company().params().GetMasterFilePath(), 1, 11};
  pd::TEmployeeScheduleEdit edit(path, owner, 5, general5);
  // The text is shown as passed in, personal number included, both in the frame's label and in the
  // window title.
  cl::TMesKalend employee(nullptr, false, &edit, "NOVÁK JAN  Oč.: 101", 5);
  EXPECT_EQ(employee.TopFrame->LabelHorni->text().toStdString(),
            "Aktualizace měsíčního kalendáře ( rozvrhu )   Zam.: NOVÁK JAN  Oč.: 101");
  EXPECT_EQ(employee.windowTitle().toStdString(), "Měsíční kalendář(rozvrh) -   Zaměstnanec : NOVÁK JAN  Oč.: 101");
}

// The calendar's help is the company's help file: the folder of the
// company's help setting when it holds "Kovradesk.chm", else the year's
// shared program folder.
TEST_F(MonthlyCalendar, TheHelpFileIsTheCompanys) {
  const std::string help = fixture.company().root() + "help/";
  fs::create_directories(help);
  // One byte is enough, since the choice of folder depends on the file being there. The temporary
  // stream closes the file at the end of the statement.
  std::ofstream(help + "Kovradesk.chm", std::ios::binary) << "x";
  struct Case {
    std::string folder;
    std::string expected;
  };
  const Case cases[] = {
      {fixture.company().root() + "help", help + "Kovradesk.chm"},
      {"", pel::base::StartParams().GetGlobalWinDir() + "Kovradesk.chm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P316", c.folder));
    pd::TExtObjectListRozvrhPD list;
    ASSERT_NE(list.LoadGeneralSchedules(false), pd::TScheduleLoadResult::Failed);
    // Emptied for each case, so the path found afterwards was set by the form constructed next and
    // not left from the case before.
    pel::mainwindow::ApplicationHelpFile().clear();
    cl::TMesKalend form(nullptr, false, &list);
    EXPECT_EQ(pel::mainwindow::ApplicationHelpFile(), c.expected);
  }
  pel::mainwindow::ApplicationHelpFile().clear();
}

// An employee on no schedule is shown the schedule of his weekly hours
// (37.5 h, kept as 3750): 7.50 on each of the 20 working days of February.
TEST_F(MonthlyCalendar, AnEmployeeOnNoScheduleStartsFromHisWeeklyHours) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .kalendar = 0}});
  tv::TExtTableIndexFilter table;
  table.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  ASSERT_EQ(table.EOLKmen->Load({}), pel::core::LoadResult::Loaded);
  // Set on the loaded object only, not in the master file, so the hours below can come only from
  // the employee in the table's list.
  table.EOLKmen->FindById(11)->m().set_i16(pel::master::kmen::SKUTUVAZEK, 3750);
  tv::SelectedEmployees().numbers = {101};
  // Starting at -1 keeps a calendar that never opened from passing, since 0 is the expected value
  // for Sunday.
  double monday = -1, sunday = -1;
  QString fund, page;
  QTimer::singleShot(0, [&] {
    if (cl::TMesKalend* f = cl::MonthlyCalendarWindow()) {
      monday = f->Frame->Record().DayHours(2);
      sunday = f->Frame->Record().DayHours(1);
      fund = Total(*f, "LbHplny");
      page = Page(*f);
      f->close();
    }
  });
  // 3750 stands for 37.5 hours; over five working days that is 7.5 a day, and 20 × 7.5 gives the
  // 150.00 of the total.
  cl::ShowMonthlyCalendar(0, false, &table);
  EXPECT_DOUBLE_EQ(monday, 7.5);
  EXPECT_DOUBLE_EQ(sunday, 0);
  EXPECT_EQ(fund.toStdString(), "150.00");
  EXPECT_EQ(page.toStdString(), "Kalendář ( Rozvrh ) číslo : 0");
}
