#pragma once
// The wage-type table ("Tabulka druhů mezd ( Aktualizace mzdových položek a
// indikací ) "): the company's wage types with their indications, of which
// only the listed ones may change; the same screen lists the wider set of
// wage types, and lends the main window the marked wage types as an index
// list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListNazMPol;
}

namespace pel::codelists {

inline constexpr const char* kWageTypeTitle = "Tabulka druhů mezd ( Aktualizace mzdových položek a indikací ) ";
inline constexpr int kWageTypeHelpContext = 30028;
inline constexpr int kWageTypeEditTable = 1;
inline constexpr int kWageTypeList = 2;

class TabMzPolKovraRoluj : public tableview::TKovraRol {
 public:
  TabMzPolKovraRoluj(tableview::TExtTableIndexFilter* data, int kind);
  ~TabMzPolKovraRoluj() override;

  [[nodiscard]] bool ListMode() const { return list_mode_; }
  [[nodiscard]] payrolldata::TExtObjectListNazMPol& Table() { return table_; }
  void DeclareColumns(bool lists);
  // Opens exactly the cells of the wage types that may change (edit table).
  void ApplyEditableCells(int variant_code);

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

  // The data object's edit table before the screen loaded its own; put
  // back when the screen closes.
  std::unique_ptr<payrolldata::TExtObjectListNazMPol> Replaced;
  bool ReplacedSet = false;

 private:
  bool list_mode_;
  payrolldata::TExtObjectListNazMPol& table_;
  payrolldata::TListEditWatch watch_;
  ui::TStringList yes_no_;
};

void ShowWageTypeTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int mode,
                       core::TObject* selection, tableview::TExtTableIndexFilter* table_view, int kind);
bool CloseWageTypeTable();
[[nodiscard]] TabMzPolKovraRoluj* WageTypeScreen();

// The key the main window gives a wage type to compare with the marked
// rows' texts of the key column.
using TWageTypeKey = std::function<std::string(core::TObject* item)>;
// After the table's form has closed: a new index list of the data object's
// edit table holding the wage types whose key equals a marked row's text,
// in the order of the marked rows; its number goes to `index_list`. True
// when a row was marked; a set selection lock comes back through `lock`.
bool SelectMarkedWageTypes(const std::string& key_column, TWageTypeKey key, int& index_list, std::uint8_t& lock);

}  // namespace pel::codelists
