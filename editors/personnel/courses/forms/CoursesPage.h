#pragma once
// The personnel editor's page "Školení - Lékaři": the employee's required
// courses (" Kurzy, školení neuskutečněné - budoucí ") and required medical
// checks ("Lékařské prohlídky neuskutečněné - budoucí"), each with its
// navigator, its edit panel and the move into the history through the
// completion dialogs. Every store writes the employee's file at once; the
// editor's "Uložit" has nothing to do with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "editors/personnel/pages/PersonnelPage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::payrolldata {
class TExtObjectListCis;
class TExtObjectListKurs;
class TExtObjectListLekProhl;
class Type_Kurs_obj;
class Type_LekProhl_obj;
}  // namespace pel::payrolldata

namespace pel::editors::personnel::courses {

// Where the page reaches out of itself; the one who builds the page sets
// them (the reports and dialogs have defaults, the screens none).
struct TCoursesPageCalls {
  // Report 99 (courses) or 100 (checks) for the editor's employee over a
  // file kind: 2 or 1, 6 or 5.
  std::function<void(int file_kind, std::int32_t employee_id)> course_report;
  std::function<void(int file_kind, std::int32_t employee_id)> check_report;
  // The history list screens (table forms 13 and 65) over the loaded list.
  std::function<void(payrolldata::TExtObjectListKurs& history)> course_history_table;
  std::function<void(payrolldata::TExtObjectListLekProhl& history)> check_history_table;
  // The code-list screen for choosing (54 courses, 65 checks, 69 firms)
  // with the current code first: the chosen line ("" none); changed tells
  // whether the code list was edited there.
  std::function<std::string(int code_list, std::int32_t current, bool& changed)> code_list_table;
  // The course templates and multi courses, no employee chosen.
  std::function<void()> course_templates;
  std::function<bool(payrolldata::Type_Kurs_obj&, core::TYPDATUM&, bool&)> course_completion;
  std::function<bool(payrolldata::Type_LekProhl_obj&, core::TYPDATUM&, bool&)> check_completion;
};

class TRequiredGroupBase;

// The context (its master record and view) must outlive the page, which
// gives the lists it loaded back when it is freed.
class TCoursesPage : public TPersonnelPage {
  Q_OBJECT
 public:
  TCoursesPage(TPersonnelEditorContext& context, QWidget* parent = nullptr);
  ~TCoursesPage() override;

  TCoursesPageCalls& Calls() { return calls_; }

  // Entering the page: loads the lists and shows the last record of each;
  // false when a list cannot be loaded (the editor returns to the page it
  // came from).
  [[nodiscard]] bool EnterPage();
  // Leaving it frees the lists; they are loaded again on the next entry.
  void LeavePage();
  // A record is being entered or changed: no page change, no close.
  [[nodiscard]] bool Editing() const;
  [[nodiscard]] bool CourseGroupActive() const { return course_active_; }

  void ShowValues() override;
  bool CollectValues() override { return true; }
  bool Modified() const override { return false; }
  void ClearModified() override {}
  void SetReadOnly(bool readOnly) override;

  // The frames' clicks.
  void gb_SkoleniClick();
  void gb_LekProhlClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TRequiredGroupBase;
  void Activate(bool courses);
  // Reads a code list anew after its screen changed it and gives every
  // loaded record its entry of the same number again.
  void ReloadCodeList(payrolldata::TExtObjectListCis& list);

  TCoursesPageCalls calls_;
  std::unique_ptr<payrolldata::TExtObjectListCis> check_kinds_;  // personnel code list 7
  std::unique_ptr<TRequiredGroupBase> courses_;
  std::unique_ptr<TRequiredGroupBase> checks_;
  QGroupBox* gb_Skoleni = nullptr;
  QGroupBox* gb_LekProhl = nullptr;
  bool course_active_ = true;
  bool loaded_ = false;
  bool read_only_ = false;
};

// The page as the editor embeds it; its calls reach reports 99 and 100 and
// the completion dialogs, the screens stay for the builder to set.
TPersonnelPage* MakeCoursesPage(TPersonnelEditorContext& context, QWidget* parent);

}  // namespace pel::editors::personnel::courses
