#pragma once
// The monthly calendar of work schedules. General mode: the company's
// general schedules 1-99 with the selection page (the schedule list) and
// the schedule page (the calendar); the file is opened in year mode, so a
// file another user holds opens read-only, and one that cannot be opened
// not at all, with the loader's message. Employee mode: only the schedule
// page with the schedule the employee uses; editing holds its record lock
// (TEmployeeScheduleEdit) and gives him an own schedule.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "base/app/AppContext.h"
#include "payrolldata/schedules/EmployeeScheduleEdit.h"
#include "payrolldata/schedules/WorkScheduleList.h"

class QAction;
class QTabWidget;

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::mainwindow {
class TFrameMain;
}

namespace pel::codelists {

class TFramRozKalend;
class TRozvtab;

inline constexpr int kLeaveSave = 106;
inline constexpr int kLeaveDiscard = 107;

class TMesKalend : public QDialog {
  Q_OBJECT
 public:
  // General mode over a loaded list of the general schedules.
  TMesKalend(QWidget* parent, bool editable, payrolldata::TExtObjectListRozvrhPD* schedules);
  // Employee mode over the employee's schedule editing.
  TMesKalend(QWidget* parent, bool editable, payrolldata::TEmployeeScheduleEdit* edit, const std::string& employee,
             int y4d);
  ~TMesKalend() override;

  bool ToggleEditing();
  bool SaveSchedule();
  bool ShowSchedule(int number, bool activate);
  bool AddSchedule(int number);
  bool RemoveScheduleFromList(int number);
  void DeleteCurrentSchedule();
  void CloseSchedule(bool asking);
  [[nodiscard]] int CurrentNumber() const { return calendar_; }
  [[nodiscard]] bool EmployeeMode() const { return edit_ != nullptr; }


  TFramRozKalend* Frame = nullptr;
  // The schedule page: the list screens' top frame (title, edit switch)
  // above the calendar frame.
  QWidget* SchedulePage = nullptr;
  mainwindow::TFrameMain* TopFrame = nullptr;
  TRozvtab* List = nullptr;
  QTabWidget* PContr = nullptr;
  QAction *UlozitZmeny = nullptr, *ZapVypUpravu = nullptr, *ZavritRozvrh = nullptr, *Zavrit = nullptr;
  QAction *TiskFormulare = nullptr, *Aktualni = nullptr, *Obsah = nullptr, *Verze = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  void Build(const payrolldata::Type_RozvrhPD_obj& record);
  void UpdateCaptions(int number);
  bool BeginEditing(bool on);
  // The calendar frame's editing and the top frame's edit mark together.
  void SetEditing(bool on);
  [[nodiscard]] int Leave(const std::string& text) const;

  bool editable_ = false;
  int calendar_ = -1;
  int y4d_ = 0;
  bool new_pending_ = false;
  payrolldata::TExtObjectListRozvrhPD* schedules_ = nullptr;
  payrolldata::TEmployeeScheduleEdit* edit_ = nullptr;
};

// General mode (table form 40, action 1041): loads the general schedules in
// year mode and shows the form modally; a read-only calendar when another
// user holds the file, none when it cannot be opened.
void ShowGeneralCalendar(bool read_only);
// What the default schedule of an employee on no schedule is made from:
// his kind of activity ("Y3f") and weekly hours in hundredths ("Y5a").
struct TEmployeeWorkTime {
  int kind_of_activity = 0;
  int weekly_hundredths = 0;
};
// Employee mode: the master record's schedule, corrected when it is gone;
// opened only when the employee keeps a schedule to show.
void ShowEmployeeCalendar(const payrolldata::TEmployeeScheduleOwner& owner, int y4d, bool read_only,
                          const std::string& employee, const TEmployeeWorkTime& work_time = {});
// Table form 40: `selector` below 0 is the general calendar; 0 or more is
// the calendar of the first marked employee of `table` on his schedule
// "Y4d" = selector (by personal number, from the employee list), or on
// selector - 1000 (by employee ID, from the master-record editor, which
// only views it). Afterwards the employee's master object in the table
// points at the schedule the master file now names.
void ShowMonthlyCalendar(int selector, bool read_only, tableview::TExtTableIndexFilter* table);
// The calendar open now, for the callers that drive it.
[[nodiscard]] TMesKalend* MonthlyCalendarWindow();

}  // namespace pel::codelists
