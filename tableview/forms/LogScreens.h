#pragma once
// The log screens: the GDPR log (GDPRLOG.DTA, only the notes can be
// changed), the company log (FIRMLOG.DTA) and the yearly user-action log
// (JXR<year>.LOG), each a list screen with one grid row per entry. Saving a
// GDPR note writes it back at the file position the row's technical "P."
// column shows. One screen of each kind at a time, shown modally and freed by
// its close call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/users/login_records.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/event_log.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {

inline constexpr const char* kLogScreenTitle = "Logování údaju údajů o zaměstnancích";

class TTabGdprLogTableIndexFilter : public TExtTableIndexFilter {};
class TTabFirmaLogTableIndexFilter : public TExtTableIndexFilter {};
class TTabKovraLogTableIndexFilter : public TExtTableIndexFilter {};

// What the three log screens share: the suite's user list kept beside the
// log, the cell texts read from the log's records by item code, and the
// hooks that do nothing for a log.
class TLogKovraRol : public TKovraRol {
 public:
  [[nodiscard]] virtual int LogCount() const = 0;
  [[nodiscard]] virtual records::Type_DataStdRec_obj* LogRecordAt(int index) const = 0;

  void ProcessSelection(int code, const std::string& text, bool& result) override;
  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  void OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                       const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const TRolTexts& col_texts,
                       const TRolTexts& row_texts) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 protected:
  // Loads the user list and closes its file; throws when it cannot be read.
  explicit TLogKovraRol(const TKovraRolArgs& args);
  // The text of one cell after it is read; the GDPR log marks the type.
  virtual void AdjustCellText(int code, std::string& text) const;

 private:
  std::unique_ptr<params::TExtObjectListWPass> users_;
};

class TabGdprLogKovraRoluj : public TLogKovraRol {
 public:
  // Loads the whole log of the context's company; throws when it cannot be read.
  explicit TabGdprLogKovraRoluj(TExtTableIndexFilter* data, base::AppContext& context = base::CurrentAppContext());

  [[nodiscard]] records::TExtObjectListGdprLog& LogList() { return *log_; }
  [[nodiscard]] int LogCount() const override { return log_->Count(); }
  [[nodiscard]] records::Type_DataStdRec_obj* LogRecordAt(int index) const override { return log_->RecordAt(index); }

  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;

 protected:
  void AdjustCellText(int code, std::string& text) const override;

 private:
  std::unique_ptr<records::TExtObjectListGdprLog> log_;
};

// Read-only: no column is editable and nothing is saved; the log file is
// never opened for writing, so users logging in meanwhile are not held up.
class TabFirmaLogKovraRoluj : public TLogKovraRol {
 public:
  explicit TabFirmaLogKovraRoluj(TExtTableIndexFilter* data);
  [[nodiscard]] records::TExtObjectListFirmaLog& LogList() { return *log_; }
  [[nodiscard]] int LogCount() const override { return log_->Count(); }
  [[nodiscard]] records::Type_DataStdRec_obj* LogRecordAt(int index) const override { return log_->RecordAt(index); }

 private:
  std::unique_ptr<records::TExtObjectListFirmaLog> log_;
};

class TabKovraLogKovraRoluj : public TLogKovraRol {
 public:
  // The year's log; the first logged year's predecessor (2017) stands for
  // every year from the first logged one to the processing year.
  TabKovraLogKovraRoluj(TExtTableIndexFilter* data, int year);
  [[nodiscard]] records::TExtObjectListKovraLog& LogList() { return *log_; }
  [[nodiscard]] int LogCount() const override { return log_->Count(); }
  [[nodiscard]] records::Type_DataStdRec_obj* LogRecordAt(int index) const override { return log_->RecordAt(index); }

 private:
  std::unique_ptr<records::TExtObjectListKovraLog> log_;
};

// The year the user-action log screen shows for its parameter text: 2017
// (all years) to the processing year as given, anything else the
// processing year.
[[nodiscard]] int UserActionLogYear(const std::string& parameter_text);

// Each builds its screen and shows it modally; an opening failure shows its
// warning and no form. The read-only flag is not used.
void OpenGdprLogScreen(const std::string& form_key, bool read_only, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// The GDPR log of the context's company: the screen reads and saves it
// with that context current (the one above opens it in the current one).
void OpenGdprLogScreen(base::AppContext& context, const std::string& form_key, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection);
void OpenCompanyLogScreen(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// Takes its year from the parameter text and hands the form an empty one.
void OpenUserActionLogScreen(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// Free the form and the screen; answer the reopen (closed) flag.
bool CloseGdprLogScreen();
bool CloseCompanyLogScreen();
bool CloseUserActionLogScreen();
// The number of entries of the loaded log (0 without a screen).
[[nodiscard]] int GdprLogRowCount();
[[nodiscard]] int CompanyLogRowCount();
[[nodiscard]] int UserActionLogRowCount();
// The screens being shown, for the callers that drive them.
[[nodiscard]] TabGdprLogKovraRoluj* GdprLogScreen();
[[nodiscard]] TabFirmaLogKovraRoluj* CompanyLogScreen();
[[nodiscard]] TabKovraLogKovraRoluj* UserActionLogScreen();

}  // namespace pel::tableview
