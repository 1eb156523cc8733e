#pragma once
// "Zúčtovací skupiny - účty - druhy mezd": for every posting group the wage
// types that post to it in at least one employee category, with the group's
// accounts and the categories concerned. A read-only overview ("W95T").

#include <memory>
#include <string>

#include "tableview/forms/WU_Roluj.h"

namespace pel::accounting {

inline constexpr const char* kAccountingGroupsBrowserTitle = "Zúčtovací skupiny - účty - druhy mezd";
inline constexpr int kAccountingGroupsBrowserForm = 94;

class TMzZuctSKKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads the accounting tables into the view and joins them.
  explicit TMzZuctSKKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TMzZuctSKKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] int RowCount() const;

  // The group's name column shows the posting group's own name.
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
  tableview::TExtTableIndexFilter* view_;
};

void OpenAccountingGroupsBrowser(const std::string& table_code, bool read_only, const std::string& parameter_text,
                                 int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view);
bool CloseAccountingGroupsBrowser();
[[nodiscard]] TMzZuctSKKovraRoluj* AccountingGroupsBrowserScreen();

// The browser under its form number.
void RegisterAccountingGroupsBrowser();

}  // namespace pel::accounting
