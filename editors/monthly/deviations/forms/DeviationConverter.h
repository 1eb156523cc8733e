#pragma once
// The deviation-code converter of the attendance import (table form 206,
// "W207T"): one row per entry of MZ_PrevOdch.TAB in file order, the input
// code of the attendance system (at most 10 characters, compared exactly)
// and the payroll's deviation kind it stands for, picked by its code or its
// abbreviation (one choice fills both). The save writes the grid over the
// table: rows beyond the entries are appended, entries beyond the rows are
// deleted, and a code that is not in the deviation list is kept as no link.

#include <memory>
#include <string>

#include "editors/monthly/deviations/engine/DeviationCodePicks.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TObjectListPrevOdch;
}

namespace pel::editors::deviations {

inline constexpr int kDeviationConverterForm = 206;
inline constexpr const char* kDeviationConverterTitle = "Aktualizace převodníku odchylek pro import docházky";
inline constexpr int kDeviationConverterHelpContext = 30017;
inline constexpr int kDeviationConverterMaxRows = 999;

class TPrevOdchKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TPrevOdchKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TPrevOdchKovraRoluj() override;

  // `lists`: the code columns offer the deviation kinds (a negative mode).
  void DeclareColumns(bool lists);
  [[nodiscard]] payrolldata::TObjectListPrevOdch& Table() { return *table_; }

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  std::unique_ptr<payrolldata::TObjectListPrevOdch> table_;
  TDeviationCodePicks picks_;
};

// Shows the screen modally over a table view of its own; the caller's data
// object is not used.
void OpenDeviationConverterTable(const std::string& table_code, bool read_only, const std::string& parameter_text,
                                 core::TObject* selection, int mode);
// Frees the screen; answers its reopen request (false without a screen).
bool CloseDeviationConverterTable();
[[nodiscard]] TPrevOdchKovraRoluj* DeviationConverterScreen();
// Table form 206 through the dispatcher.
void RegisterDeviationConverterTableForm();

}  // namespace pel::editors::deviations
