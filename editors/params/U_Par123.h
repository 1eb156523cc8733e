#pragma once
// The computation-parameters form "Aktualizace parametrů výpočtu": the
// company parameter record of the processed period on seven pages, the
// access decided at opening (full, restricted or disabled without the
// lock), the page checks, the saving under the lock and the stamp pictures.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/current_user.h"
#include "editors/engine/ParamFormAccess.h"
#include "params/company/ComputationParamChecks.h"

class QLabel;
class QLineEdit;
class QCheckBox;
class QComboBox;
class QTabWidget;
class QAction;
class QPushButton;

namespace pel::params {
class TParam;
}
namespace ui {
class TDfdBound;
class TDFDCmbBxEdit;
}  // namespace ui
namespace pel::payrolldata {
class TExtObjectListMvpZuj;
}

namespace pel::editors {

// What the form takes from the run; ProgramParamFormContext fills it from
// the logged-in user, the start parameters and the company settings.
struct ParamFormContext {
  bool company_allowed = true;
  int run_mode = 0;
  bool has_edit_right = true;
  core::TCurrentUserFacts user{};
  std::string settings_dir;         // ending with "/"
  std::string stamp_placeholder;    // the empty picture of the suite
  double statutory_monthly_minimum = 0;
  // The year's statutory figures the first page shows (0: not announced).
  std::int32_t statutory_average_wage = 0;
  std::int32_t statutory_max_social_base = 0;
  std::int32_t statutory_solidarity_limit = 0;
  // The subsistence minimum with the housing costs of one person.
  std::int32_t statutory_subsistence_amount = 0;
  std::vector<RelabelStep> relabel = DefaultRelabelSteps();
  // The code-list picker (kind, current value) -> chosen value, empty when
  // nothing was chosen; without one the picker buttons change nothing.
  std::function<std::string(int kind, const std::string& value, bool view_only)> pick_code;
  // The picture chooser; empty when cancelled.
  std::function<std::string()> choose_picture;
  // Opens the document-folder viewer on the company folder.
  std::function<void(const std::string& folder)> open_documents;
};

class TF_Aktualizace_parametru_vypoctu : public QDialog {
 public:
  TF_Aktualizace_parametru_vypoctu(params::TParam& param, ParamFormContext context,
                                   QWidget* parent = nullptr);
  ~TF_Aktualizace_parametru_vypoctu() override;

  [[nodiscard]] ParamAccess Access() const { return access_; }
  [[nodiscard]] bool LockHeld() const { return lock_held_; }
  [[nodiscard]] bool IsChanged() const { return changed_; }
  // Keys whose definition the fields could not take (none in a sound
  // installation).
  [[nodiscard]] const std::vector<std::string>& UnboundKeys() const { return unbound_; }

  // The check of the page shown; false after its message, with the focus on
  // the field.
  bool CheckCurrentPage();
  // Stores the form and writes the record; unlock releases the lock.
  bool SaveParameters(bool unlock);
  // The close query; true when the form may close.
  bool FormCloseQuery();

  void mUlozitClick();
  void mUkoncitBezKontrolClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPages();
  // Fields the form reads and writes by hand: a text, and a check box that
  // stores `yes` or `no`.
  void AddHandText(QWidget* group, const char* caption, const char* key);
  // A text kept by hand takes no more characters than its item holds.
  void LimitToItem(QLineEdit* edit, const char* key);
  void AddHandBox(QWidget* group, const char* caption, const char* key, const char* yes, const char* no);
  QWidget* AddBound(QWidget* page, const char* name, const char* key, int kind,
                    const std::vector<std::string>& items = {});
  QWidget* Field(const char* key) const;
  [[nodiscard]] double Number(const char* key) const;
  void SetNumber(const char* key, double value);
  [[nodiscard]] std::string Text(const char* key) const;
  // The rows that hold for the processed period only.
  void ShowRowsOfThePeriod();
  void LoadFields();
  void StoreHandFields();
  void MarkChanged();
  void NastavReadOnly(QWidget* control, bool read_only);
  void SetRestrictedMode();
  void DisableAllPages();
  void ShowStatusText(const std::string& text);
  bool Fail(QWidget* field, const std::string& message);

  void ApplyHolidayCategory();
  void RefreshRateJoinLabels();
  void ApplySickDaysType();
  void ApplyTaxSubjectType();
  // The chosen place of work's municipality and its ZÚJ name; none clears them.
  void ShowPlaceOfWorkNames();
  void HourlyChanged(int column, bool raise);
  void ShowStampPictures();
  void LoadStamp(int kind);
  void RemoveStamp(int kind);
  void PickCode(QPushButton* button, const char* key, int kind);

  bool CheckBasicDataPage();
  bool CheckRatesPage();
  bool CheckMinimumWagePage();
  bool CheckOtherSettingsPage();
  bool CheckRepresentativeCode();
  // The fields that take digits only: the check when one is left.
  bool CheckDigitsOnly(QLineEdit* field);
  // The length of the backup folder; false after its message.
  bool CheckBackupFolder();
  // The checks of single fields when the user leaves them: each answers the
  // field to go back to after its message, or null when the value passes.
  void AddExitChecks();
  void RunExitCheck(QWidget* left);
  QWidget* FailOnExit(QWidget* field, const std::string& message);
  // Brings the field's page to the front without the page check.
  void ShowPageOf(QWidget* field);

  params::TParam& param_;
  ParamFormContext ctx_;
  ParamAccess access_ = ParamAccess::Full;
  bool lock_held_ = false;
  bool changed_ = false;
  bool loading_ = true;
  bool closed_without_checks_ = false;
  bool plant_changed_ = false;
  bool closing_ = false;
  bool finished_ = false;
  int shown_page_ = 0;
  bool switching_page_ = false;
  params::HourlyMinimumWages hourly_{};

  QTabWidget* pages_ = nullptr;
  QAction* save_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* stamp_personal_ = nullptr;
  QLabel* stamp_shared_ = nullptr;
  QLineEdit* postcode_ = nullptr;
  ui::TDFDCmbBxEdit* lau1_ = nullptr;
  QLineEdit* backup_folder_ = nullptr;
  QLineEdit* documents_folder_ = nullptr;
  QCheckBox* other_medium_ = nullptr;
  QLineEdit* other_medium_folder_ = nullptr;
  struct HandText {
    const char* key;
    QLineEdit* edit;
  };
  struct HandBox {
    const char* key;
    QCheckBox* box;
    const char* yes;
    const char* no;
  };
  std::unique_ptr<payrolldata::TExtObjectListMvpZuj> places_;
  std::vector<QLineEdit*> digits_only_;
  bool checking_exit_ = false;
  // An exit check refused the leaving: the page change or saving that moved
  // the focus is refused too, until the focus is back on the field.
  bool exit_refused_ = false;
  std::map<QWidget*, std::function<QWidget*()>> exit_checks_;
  std::vector<HandText> hand_texts_;
  std::vector<HandBox> hand_boxes_;
  std::map<std::string, QWidget*> fields_;
  // The "nebo"/"min." label between an amount and its percentage, by the
  // amount's key.
  std::map<std::string, QLabel*> rate_joins_;
  std::vector<ui::TDfdBound*> bound_;
  std::vector<std::string> unbound_;
};

// The context the program opens the form over `param` with: the run mode,
// the user's rights and facts, the settings folder, the year's statutory
// figures and the code-list and document pickers.
[[nodiscard]] ParamFormContext ProgramParamFormContext(params::TParam& param, QWidget* parent = nullptr);
// The opener of table form 61 (action code 1062): the process-wide
// parameter object, or one made for the form, shown modally.
void ShowComputationParametersForm(QWidget* parent = nullptr);
// Puts that opener under table form 61 of the table dispatcher.
void RegisterComputationParametersTableForm();

}  // namespace pel::editors
