#pragma once
// One work schedule of the processed month as a calendar: a grid of six
// weeks (Monday first) with the hours, shift and indicator of each day, the
// weekly template, and the month totals recomputed after every stored cell.
// The frame edits its own copy of the schedule record (through
// payrolldata::TScheduleCalendar) and never touches a file; its owner
// saves the record after the final check.

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/schedules/ScheduleCalendar.h"

class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace pel::codelists {

// The month grid (6 rows x 21 columns: hours, shift, indicator per weekday)
// or the template (1 row) over the calendar engine.
class TScheduleCellModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TScheduleCellModel(payrolldata::TScheduleCalendar& calendar, bool template_row, QObject* parent);
  [[nodiscard]] int TagAt(int row, int column) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void Reload();
  // Texts shown instead of the record's while a template cell is typed.
  void SetPreview(std::map<int, std::string> preview);

  std::function<void(int tag)> Stored;  // after a stored cell

 private:
  payrolldata::TScheduleCalendar& calendar_;
  bool template_row_;
  std::map<int, std::string> preview_;
};

class TFramRozKalend : public QWidget {
  Q_OBJECT
 public:
  TFramRozKalend(QWidget* parent, const payrolldata::Type_RozvrhPD_obj& record, int year, int month,
                 std::uint8_t entered_by);

  bool NactiNoveData(const payrolldata::Type_RozvrhPD_obj& record);
  // The whole record copy checked; the messages are shown. True when it may be saved.
  bool ZkontrolujAPredejData();
  void SetEditing(bool on);
  void SetModified(bool flag);
  [[nodiscard]] bool Editing() const { return calendar_.Editing(); }
  [[nodiscard]] bool Modified() const { return modified_; }
  [[nodiscard]] const payrolldata::Type_RozvrhPD_obj& Record() const { return calendar_.Record(); }
  [[nodiscard]] payrolldata::TScheduleCalendar& Calendar() { return calendar_; }
  // Hides the template and the by-week choice (employee schedules are by month).
  void HideTemplate();
  // The grid's context menus on the cell at `at`: 1, 3, 5, 7 set this value
  // on the working days, all days, Saturdays, Sundays; 2, 4, 6, 8 the same
  // for the whole day; 0 empties the day ("Vynuluj tento den").
  void ApplyMenu(int menu_tag, const QModelIndex& at);

  int EmployeeScheduleNumber = 0;
  std::function<void()> OnEscape;
  std::function<void(int number, bool activate)> OnNextSchedule;
  std::function<void(int number)> OnPreviousSchedule;
  std::function<void(int number)> OnDeleteSchedule;
  std::function<void(int number)> OnCloseSchedule;
  std::function<void(bool modified)> OnModifiedChanged;

  QPushButton *BtOdstranit, *BtZavrit, *BtPredchozi, *BtNasledujici;

  // A key in the open cell editor of `view`: moves on at the caret's ends,
  // filters what may be typed; true when the key was taken here.
  bool EditorKey(QTableView* view, QWidget* editor, QKeyEvent* key);
  // The month's cells of the template's weekday follow a template cell's
  // text while it is typed.
  void PreviewTemplate(int tag, const QString& text);

 protected:
  // The keys that move between the cells of the month and of the template.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RecomputeTotals();
  void LoadRecord();
  void ModeClicked(bool by_week);
  int Number() const;
  void MoveFrom(QTableView* view, payrolldata::TCalendarKey key);

  payrolldata::TScheduleCalendar calendar_;
  bool modified_ = false;
  TScheduleCellModel *month_model_, *template_model_;
  QTableView *month_view_, *template_view_;
  QRadioButton *by_week_, *by_month_;
  QLabel* caption_;
  std::map<std::string, QLabel*> totals_;
};

}  // namespace pel::codelists
