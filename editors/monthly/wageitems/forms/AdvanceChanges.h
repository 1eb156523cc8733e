#pragma once
// The month's changes of advances ("W118T", `TZmenZalohKovraRoluj`): one
// grid row per change of MZ_ZALOH.DTA, the employee's standing advance
// beside the new one. A file the list could not read whole opens for
// viewing only, so that a save never drops the changes it did not read.

#include <memory>
#include <string>
#include <vector>

#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::payrolldata {
class TExtObjectListZmenZaloh;
}

namespace pel::editors::wageitems {

inline constexpr const char* kAdvanceChangesTitle = "Aktualizace souboru změn záloh ( měsíčních )";
inline constexpr int kAdvanceChangesRowLimit = 1500;

class TZmenZalohKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TZmenZalohKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TZmenZalohKovraRoluj() override;

  [[nodiscard]] bool ReadWhole() const { return read_whole_; }
  [[nodiscard]] payrolldata::TExtObjectListZmenZaloh& Changes() { return *changes_; }
  void DeclareColumns(bool lists);
  // The frames of the window: the top frame and the totals of the standing
  // and the new advances; kept while the window is open.
  std::unique_ptr<core::TParamFramu> FrameSettings;

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListZmenZaloh> changes_;
  bool read_whole_ = false;
};

void ShowAdvanceChanges(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                        tableview::TExtTableIndexFilter* data);
bool CloseAdvanceChanges();
[[nodiscard]] TZmenZalohKovraRoluj* AdvanceChangesScreen();
// Registers form 117 with the table dispatcher.
void RegisterAdvanceChangesTableForm();

}  // namespace pel::editors::wageitems
