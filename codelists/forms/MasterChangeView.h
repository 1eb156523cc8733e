#pragma once
// The log of changes of the employees' master data ("MZ_ZMKMA.DTA") as a
// read-only list: when, whose record, which item with its name, the old and
// the new value, and who made the change. Entries whose old and new values
// differ only in blanks at either end are not listed.

#include <memory>
#include <string>

#include "core/app/app_helpers.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/users/login_records.h"
#include "records/logs/master_change_log.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kMasterChangeTitle = "Prohlížení změn kmenových údajů ";
inline constexpr int kMasterChangeHelpContext = 50000;

class TabZKUKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the log and every employee (cancelled ones too); the users are
  // read when they can be, else the user names show "--".
  explicit TabZKUKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TabZKUKovraRoluj() override;

  [[nodiscard]] records::TExtObjectListZmenKmenUd& Log() { return *log_; }
  [[nodiscard]] bool HasUsers() const { return users_ != nullptr; }
  void DeclareColumns();
  // The top frame's settings, kept while the form lives.
  [[nodiscard]] const core::TParamFramu* Frames();

  // Any failure reading a cell shows "Chyba" in it alone.
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  [[nodiscard]] std::string UserName(std::int32_t id);

  std::unique_ptr<master::TExtObjectListKmen> employees_;
  std::unique_ptr<records::TExtObjectListZmenKmenUd> log_;
  std::unique_ptr<params::TExtObjectListWPass> users_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// The name the master-file definitions give an item key, trimmed; "--"
// for a key they do not know.
[[nodiscard]] std::string MasterItemName(const std::string& key);

void OpenMasterChangeView(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
// The table dispatcher's entry.
void OpenMasterChangeViewAll(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseMasterChangeView();
[[nodiscard]] TabZKUKovraRoluj* MasterChangeScreen();

}  // namespace pel::codelists
