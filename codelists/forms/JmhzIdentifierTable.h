#pragma once
// The identifiers of every employment for the monthly employer report: the
// OIČ, the ID PPV and the ČSSZ activity type, each shown twice (the stored
// value and an editable one behind it with the same identifier). Saving
// writes only the rows whose values changed, each master record read again
// under its lock; the answers to the registrations fill the editable cells;
// the saved values can be copied into the earlier months of the year.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListFormOpeners.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/forms/WU_Roluj.h"

namespace ui {
class TInfotextForm;
}

namespace pel::codelists {

inline constexpr const char* kJmhzTitle = "Úprava - import OIČ a ID PPV pro JMHZ";
inline constexpr int kJmhzHelpContext = 70013;

class TabEdJMHZUdKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TabEdJMHZUdKovraRoluj(const tableview::TKovraRolArgs& args);
  ~TabEdJMHZUdKovraRoluj() override;

  [[nodiscard]] master::TExtObjectListKmen* EmployeeRecords() const;
  // The seventeen columns; the three editable ones follow their stored twins.
  void DeclareColumns();
  bool MultiUser = false;

  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  void FormatCellText(const std::string& ident, int format_code, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;

  // The two buttons of the selection frame.
  void ImportRegistrations();
  void CopyToPreviousMonths();
  // Wires the frame's buttons: the copy is offered only in the current
  // period, after January and before the computation.
  void SetUpSelectionFrame();

  // The protocol of the last import (kept open for reading).
  [[nodiscard]] static ui::TInfotextForm* ProtocolWindow();


 private:
  // Grid columns (1-based) of the editable cells, in column order.
  [[nodiscard]] std::vector<int> EditableGridColumns() const;
  [[nodiscard]] bool HoldsUnsavedChanges() const;
  [[nodiscard]] bool RefusedOutsideNormalRun() const;

  ui::TStringList activity_values_;
};

// The dispatcher's open and close functions ("W226T", mode -22).
void OpenJmhzIdentifierTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseJmhzIdentifierTable();
[[nodiscard]] TabEdJMHZUdKovraRoluj* JmhzIdentifierScreen();

}  // namespace pel::codelists
