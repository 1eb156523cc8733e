#pragma once
// The windows of the premium statement: the small dialog through which the
// user prints, edits or recomputes the statement of the processing month,
// and the edit form of the statement.

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "filings/pvpoj/PvpojEditing.h"
#include "filings/pvpoj/PvpojStatement.h"
#include "base/app/AppContext.h"

class QAction;
class QComboBox;
class QLineEdit;
class QLabel;
class QWidget;

namespace pel::filings::pvpoj {

inline constexpr const char* kExportWarning = "Upozornění - PVPOJ již neposílá (je v JMHZ)...export přerušen.";
inline constexpr const char* kSaveQuestion = "Chcete uložit provedené změny?";
inline constexpr const char* kFixQuestion = "Na formuláři jsou chybné údaje, chcete je opravit?";

// The person who edits: his name and phone stamp the first change.
struct PvpojContact {
  std::string surname, first_name, phone, email;
};

class TF_25PrehledVysePojistneho : public QDialog {
  Q_OBJECT

 public:
  // Opens the current statement of the folder (view-only when another user
  // edits it); std::runtime_error when it cannot be read at all.
  TF_25PrehledVysePojistneho(QWidget* owner, const std::string& period_dir, const PvpojRates& rates);
  ~TF_25PrehledVysePojistneho() override;

  [[nodiscard]] bool ViewOnly() const { return file_->ViewOnly(); }
  [[nodiscard]] bool Modified() const { return modified_; }
  [[nodiscard]] const TPvpSPRec& Record() const { return record_; }
  // Checks with their messages, then writes the statement; false when a
  // check or the write failed.
  bool SaveStatement();
  // Whether the form may close now (asks about unsaved changes).
  bool FormCloseQuery();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Edited(int item, QWidget* control);
  void KindChanged();
  void ShowRecord();
  void FirstChange();
  bool MissingItemMessage();
  // Edits the rebate list and takes its count and assessment base in.
  void BtnSlevaSeznamClick();
  // The company the form was opened for (the context current then).
  base::AppContext& context_ = base::CurrentAppContext();
  std::unique_ptr<PvpojStatementFile> file_;
  TPvpSPRec record_;
  PvpojRates rates_;
  std::map<int, QWidget*> controls_;
  QAction* save_ = nullptr;
  QLabel* period_ = nullptr;
  bool modified_ = false;
  bool filling_ = false;
};

// Opens the form modally; false when the statement could not be opened.
bool ShowPvpojStatementForm(QWidget* owner, const std::string& period_dir, const PvpojRates& rates);

// The statement of the folder printed with its rebate list as one output
// (the list left out while it is empty).
void PrintPvpojStatementWithRebates(QWidget* owner, const std::string& period_dir);
// The edit form over the folder's statement at the rates of its period.
void EditPvpojStatementAtItsRates(QWidget* owner, const std::string& period_dir);

// What the statement's windows ask through their company's context
// (base::AppContext::LayerOpeners); unset, each does its own.
struct TPvpojFormOpeners {
  // Who edits, for the first change's stamp; unset, the logged-in user.
  std::function<PvpojContact()> current_contact;
  // The day of the first change's stamp; unset, the system's.
  std::function<core::TYPDATUM()> today;
  // The dialog's print; unset, PrintPvpojStatementWithRebates.
  std::function<void(QWidget* owner, const std::string& period_dir)> print_statement;
  // The dialog's edit; unset, EditPvpojStatementAtItsRates.
  std::function<void(QWidget* owner, const std::string& period_dir)> edit_statement;
  // "Editace seznamu zaměstnanců se slevou": the list screen of the
  // employees with a premium rebate, edited until it closes; unset, nothing
  // is opened and the list is read again as it is.
  std::function<void()> edit_rebate_list;
  // The rebate list as it is now; unset, CompanyPvpojRebateList.
  std::function<std::optional<PvpojRebateList>()> rebate_list;
};

class TMPSV_PVPOJDIAL : public QDialog {
  Q_OBJECT

 public:
  TMPSV_PVPOJDIAL(QWidget* owner, std::string period_dir, PvpojSource source);

  void BtTiskClick();
  void BtExportClick();
  void BtEditaceClick();
  void BtObnovaDataClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  base::AppContext& context_ = base::CurrentAppContext();
  std::string period_dir_;
  PvpojSource source_;
};

// Makes the statement the dialog shows: the edited one is read as it is,
// else the computed one is removed and computed again. False (with its
// message) when there is none to show.
[[nodiscard]] bool PreparePvpojDialog(const std::string& period_dir, const PvpojSource& source);
// Prepares the statement and shows the dialog modally.
void OpenPvpojDialog(QWidget* owner, const std::string& period_dir, const PvpojSource& source);
// The dispatcher does not open the dialog again.
[[nodiscard]] inline bool ClosePvpojDialog() { return false; }

inline constexpr int kPvpojDialogForm = 198;
inline constexpr int kRebateListRebuildForm = 205;
// Registers form 198 with the table dispatcher: the dialog over the
// processing period's folder, computed from the company's own payroll data
// (CompanyPvpojSource); and the rebuild of the rebate list that form 205
// runs before the list screen.
void RegisterPvpojDialogForm();

}  // namespace pel::filings::pvpoj
