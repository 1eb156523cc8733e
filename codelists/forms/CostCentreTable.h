#pragma once
// The cost-centre table (number and name): edited in update mode, chosen
// from in choice mode, where reports take the current or the marked cost
// centres. A number 0 is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListNazUt;
}

namespace pel::codelists::costcentres {

inline constexpr const char* kUpdateTitle = "Seznam Středisek ( Aktualizace tabulky středisek )";
inline constexpr const char* kChoiceTitle = "Tabulka pro výběr střediska";
inline constexpr int kMaxRows = 1999;
inline constexpr int kHelpContext = 50000;

// What a report runs on each choice while the table stays open (the index
// handed on); none: a choice closes the table.
using TCostCentreAction = std::function<void(int index)>;
TCostCentreAction& CostCentreActionHandler();

class TSesStrKovraRoluj : public tableview::TKovraRol {
 public:
  TSesStrKovraRoluj(tableview::TExtTableIndexFilter* data, bool choice, bool read_only);
  ~TSesStrKovraRoluj() override;

  [[nodiscard]] bool ChoiceMode() const { return choice_; }
  [[nodiscard]] payrolldata::TExtObjectListNazUt& Centres() { return centres_; }
  void DeclareColumns();

  void ProcessSelection(int code, const std::string& text, bool& result) override;
  void ExecuteAction(int code) override;
  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  bool choice_;
  payrolldata::TExtObjectListNazUt& centres_;
  payrolldata::TListEditWatch watch_;
};

void OpenCostCentreTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int mode,
                         core::TObject* selection, tableview::TExtTableIndexFilter* table_view, bool choice);
void ShowCostCentreUpdateTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                               int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view);
void ShowCostCentreTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int mode,
                         core::TObject* selection, tableview::TExtTableIndexFilter* table_view);
// The numbers of the marked rows of the open (or closed, not yet freed)
// table; false without a mark, and false with the lock when the form's
// selection lock is set.
bool CostCentreTableMarkedColumnIntegers(const std::string& column, std::vector<std::int32_t>& values,
                                         std::uint8_t& lock);
bool CloseCostCentreTable();
[[nodiscard]] TSesStrKovraRoluj* CostCentreScreen();

}  // namespace pel::codelists::costcentres
