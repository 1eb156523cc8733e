#pragma once
// The editor of the language table ("LANGSTR.DTA"): one grid row per text
// with its three translations, saved back whole under the table's data
// lock. One editor at a time, shown modally and freed by a second call.

#include <functional>
#include <memory>
#include <string>

#include "payrolldata/accounting/translated_texts.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {

inline constexpr const char* kLangStrTitle = "Aktualizace tabulky jazyků - překladů";
inline constexpr int kLangStrMaxRows = 1999;

class TLangStrKovraRoluj : public TKovraRol {
 public:
  explicit TLangStrKovraRoluj(TExtTableIndexFilter* data);

  // The language list the screen edits; read anew for every screen, so
  // that texts another user saved meanwhile are never overwritten by a
  // stale copy.
  [[nodiscard]] payrolldata::TExtObjectListLangStr& LangStrList() { return *list_; }

  void ProcessSelection(int code, const std::string& text, bool& result) override;
  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  // Writes the grid back over the list (rows beyond the list appended,
  // records beyond the rows deleted) and saves the whole file.
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                       const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const TRolTexts& col_texts,
                       const TRolTexts& row_texts) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListLangStr> list_;
  payrolldata::TListEditWatch watch_;
};

// Builds the editor and shows it modally; an opening failure shows its
// warning and shows no form. The read-only flag makes the table a view.
void OpenLangStrScreen(const std::string& form_key, bool read_only, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// Frees the form and the screen; answers the reopen (closed) flag.
bool CloseLangStrScreen();
// The number of records of the loaded language list (0 without a screen).
[[nodiscard]] int LangStrRowCount();
// The editor being shown, for the callers that drive it.
[[nodiscard]] TLangStrKovraRoluj* LangStrScreen();

}  // namespace pel::tableview
