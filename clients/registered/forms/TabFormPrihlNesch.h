#pragma once
// The form in which the user keeps the registered benefit cases: the list
// of the table, the edit fields of the current case, and the commands that
// queue registration and deregistration requests into "RN.CSV".

#include <QDialog>
#include <optional>

#include "clients/registered/RegistrationChecks.h"
#include "clients/registered/RequestLists.h"

class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace pel::clients::registered::forms {

class TTabFormPrihlNesch : public QDialog {
  Q_OBJECT

 public:
  explicit TTabFormPrihlNesch(RegistrationPaths paths, QWidget* parent = nullptr);

  // Opens the table and merges the sent requests and the answers into it;
  // false (with the message shown) when the table cannot be read.
  bool Open();
  [[nodiscard]] bool editing() const { return editing_; }
  [[nodiscard]] const std::optional<RegistrationIndex>& index() const { return index_; }

  bool UlozData(bool by_user);
  bool ZapisRegistraci(bool deregistration);
  void done(int result) override;

 private:
  void FillGrid();
  void ShowRow(int row);
  void DataChange(bool editing);
  [[nodiscard]] CaseFields Fields() const;
  void AddNew();
  void Cancel();
  void Delete();

  RegistrationPaths paths_;
  std::optional<RegisteredTable> table_;
  std::optional<RegistrationIndex> index_;
  int current_ = -1;
  int row_before_new_ = -1;
  bool new_row_ = false;
  bool editing_ = false;
  bool changed_ = false;
  bool filling_ = false;

  QTableWidget* grid_ = nullptr;
  QLineEdit* decision_ = nullptr;
  QComboBox* benefit_ = nullptr;
  QLineEdit* surname_ = nullptr;
  QLineEdit* first_name_ = nullptr;
  QLineEdit* birth_date_ = nullptr;
  QLineEdit* birth_number_ = nullptr;
  QLineEdit* personal_ = nullptr;
  QLineEdit* employee_surname_ = nullptr;
  QLineEdit* employee_first_name_ = nullptr;
  QLabel* age_ = nullptr;
  QLabel* cancelled_ = nullptr;
  QLabel* state_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* send_off_ = nullptr;
  QAction* menu_save_ = nullptr;
  QAction* menu_cancel_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace pel::clients::registered::forms
