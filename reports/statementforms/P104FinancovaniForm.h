#pragma once
// "P104 - financování zaměstnance": the financing sources of one employee
// for the education statement P1-04 as check boxes, stepping through the
// employees of the calling list screen and saving into the master record.
// The rules of the boxes are P104Financing's; the form shows and enables.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/monthly/FinancingFormOpener.h"
#include "reports/frame/report_fwd.h"
#include "reports/statements/P104Financing.h"

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

namespace pel::reports {

inline constexpr const char* kP104FinancingCaption = "P104 - financování zaměstnance";
inline constexpr const char* kP104SaveFailed = "Chyba ukládání dat.";

// What the opening list screen gives the form.
struct TP104FinancingContext {
  // The record of a row number of the view's list (null: none).
  std::function<master::Type_Kmen_obj*(int row)> employee_at;
  // The calling screen's row numbers, texts of integers, and the position
  // of the current one.
  std::vector<std::string> rows;
  int current = 0;
  // State OUT: nothing may be changed.
  bool read_only = false;
  // Reads an employee's flags; writes them, throwing when it cannot.
  std::function<TP104FinancovaniRec(master::Type_Kmen_obj&)> load = LoadFinancingFromEmployee;
  std::function<void(master::Type_Kmen_obj&, const TP104FinancovaniRec&)> save;
};

// The save into the master file of the list: the items into the record
// (a record without them is a failure), then the record locked whole.
[[nodiscard]] std::function<void(master::Type_Kmen_obj&, const TP104FinancovaniRec&)> P104SaveToMasterFile(
    master::TExtObjectListKmen& list);

// The form the staff-financing screen opens through the opener of the
// monthly input (editors::OpenEmployeeFinancingForm).
class TFormP104Financovani : public editors::TFormP104Financovani {
  Q_OBJECT
 public:
  explicit TFormP104Financovani(TP104FinancingContext context, QWidget* owner = nullptr);

  void SetSteppingEnabled(bool enabled) override;

  [[nodiscard]] QCheckBox* Box(int tag) const { return boxes_[static_cast<std::size_t>(tag)]; }
  [[nodiscard]] const TP104FinancovaniRec& Record() const { return rec_; }
  [[nodiscard]] int CurrentPosition() const { return context_.current; }

  // Menu "Uložit": false (after "Chyba ukládání dat.") when the write failed.
  bool SaveFinancing();
  // Before leaving changes: true to go on.
  bool AskSaveFinancing();
  void NextFinancingEmployee();
  void PreviousFinancingEmployee();

  QAction* M_Ulozit = nullptr;
  QAction* M_Zavrit = nullptr;
  QToolButton* SPPrev = nullptr;
  QToolButton* SPNext = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override { close(); }

 private:
  void AnyClick(int tag);
  void ReloadFinancing();
  void ShowFinancing();
  void EnableFinancing();
  void GoToFinancingEmployee(int position, int direction);

  TP104FinancingContext context_;
  TP104FinancovaniRec rec_;
  master::Type_Kmen_obj* employee_ = nullptr;
  std::array<QCheckBox*, kP104FinancingBoxes + 1> boxes_{};
  QCheckBox* cbJeNepedagog_ = nullptr;
  QLabel* number_label_ = nullptr;
  QLabel* name_label_ = nullptr;
  bool setting_ = false;
};

// Installs the form as the one the financing opener shows: over the
// opener's employee, its calling list's rows and position, read-only in
// state OUT, saving into the master file of the opener's list.
void InstallP104FinancingForm();

}  // namespace pel::reports
