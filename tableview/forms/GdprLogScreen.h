#pragma once
// The GDPR log screen: one grid row per entry of the company's GDPR log
// (GDPRLOG.DTA); only the note of an entry can be changed. Saving writes
// each note back at the file position the row's technical "P." column shows.
// One screen at a time, shown modally and freed by the close call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/users/U_WPass.h"
#include "records/logs/U_GdprLog.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {

inline constexpr const char* kLogScreenTitle = "Logování údaju údajů o zaměstnancích";

class TTabGdprLogTableIndexFilter : public TExtTableIndexFilter {};

class TabGdprLogKovraRoluj : public TKovraRol {
 public:
  // Loads the whole log and the suite's user list; throws when either
  // cannot be read.
  explicit TabGdprLogKovraRoluj(TExtTableIndexFilter* data);

  [[nodiscard]] records::TExtObjectListGdprLog& LogList() { return *log_; }
  // The "P." values of the rows whose note could not be stored at the last
  // save: no entry of the log has that position.
  [[nodiscard]] const std::vector<std::string>& UnmatchedNotes() const { return unmatched_; }

  void ProcessSelection(int code, const std::string& text, bool& result) override;
  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                       const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const TRolTexts& col_texts,
                       const TRolTexts& row_texts) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

  static inline std::function<void(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                                    const std::string& alias)>
      OpenTableForm;

 private:
  std::unique_ptr<records::TExtObjectListGdprLog> log_;
  std::unique_ptr<params::TExtObjectListWPass> users_;
  std::vector<std::string> unmatched_;
};

// Builds the screen and shows it modally; an opening failure shows its
// warning and no form. The read-only flag is not used: only notes change.
void OpenGdprLogScreen(const std::string& form_key, bool read_only, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// Frees the form and the screen; answers the reopen (closed) flag.
bool CloseGdprLogScreen();
// The number of entries of the loaded log (0 without a screen).
[[nodiscard]] int GdprLogRowCount();
[[nodiscard]] TabGdprLogKovraRoluj* GdprLogScreen();

}  // namespace pel::tableview
