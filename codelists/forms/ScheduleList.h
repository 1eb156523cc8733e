#pragma once
// The selection page of the monthly calendar for the company's general
// work schedules: a numbered button per existing schedule (1-99) and the
// show, add and remove functions with their lists of numbers. What a number
// means, and whether adding or removing succeeds, is the owner's answer to
// the events.

#include <QWidget>
#include <functional>
#include <vector>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/schedules/ScheduleNumbers.h"

class QComboBox;
class QMenu;
class QPushButton;

namespace pel::codelists {

class TRozvtab : public QWidget {
  Q_OBJECT
 public:
  explicit TRozvtab(QWidget* parent = nullptr);

  std::function<void(int number, bool activate)> OnShowSchedule;
  std::function<bool(int number)> OnAddSchedule;
  std::function<bool(int number)> OnRemoveSchedule;
  std::function<void(int number)> OnSelectSchedule;  // -1 when no schedule is left

  // While loading, the numbers come in ascending order.
  void AddKalendID(int number, bool loading);
  void RemKalendID(int number);
  void NastavBtEnable(bool editable);
  void NastavKalendar();
  [[nodiscard]] int GetNextRovrh(int number, bool backwards) const { return numbers_.Next(number, backwards); }
  [[nodiscard]] int GetPocetDostupnychNactenychKalendaru() const { return numbers_.Count(); }
  // The owner deleted the schedule elsewhere.
  void SmazExternClick(int number);
  [[nodiscard]] const payrolldata::TScheduleNumbers& Numbers() const { return numbers_; }

 private:
  void Relabel();
  void Refill();
  void RemoveAsked(int number);
  void ButtonContextMenu(QPushButton* button, const QPoint& at);

  payrolldata::TScheduleNumbers numbers_;
  bool editable_ = false;
  std::vector<QPushButton*> buttons_;
  QComboBox *show_list_, *add_list_, *remove_list_;
  QPushButton *show_button_, *add_button_, *remove_button_;
};

}  // namespace pel::codelists
