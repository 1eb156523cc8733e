#pragma once
// The re-posted wage items as the user keeps them: an amount of one wage item
// of one employee charged to another cost centre. Form 171 ("W172T") edits
// the company's own items (MZ_EdUcPol.DTA); form 175 ("W176") shows, view
// only, those entered before the computation (MZ_EdUcPolMzp.DTA, with the
// company parameter P905 only). A row whose personal number no employee has
// is refused at save, and an import takes only rows of known employees.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/engine/reposted_items.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class Type_NazMPol_obj;
}

namespace pel::accounting {

inline constexpr int kRePostedOwnItemsForm = 171;
inline constexpr int kRePostedBeforeComputationForm = 175;
inline constexpr std::string_view kRePostedOwnItemsTitle = "Přeúčtováné mzdové položky - vlastní mimo mzdy";
inline constexpr std::string_view kRePostedBeforeComputationTitle =
    "Přeúčtováné mzdové položky - zadané před výpočtem (nelze v out změnit)";
inline constexpr std::string_view kRePostedBeforeComputationFile = "MZ_EdUcPolMzp.DTA";
inline constexpr int kRePostedRowLimit = 2000;

class TEdUcPoKovraRoluj : public tableview::TKovraRol {
 public:
  // Mode -1 the own items, any other the items entered before the
  // computation. Reads the file (the own items' file is made when missing).
  TEdUcPoKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);
  ~TEdUcPoKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] bool BeforeComputation() const { return before_computation_; }
  [[nodiscard]] int ItemCount() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] const std::vector<RePostedItem>& Items() const { return items_; }
  [[nodiscard]] const RePostedEmployee* EmployeeOfNumber(std::int32_t personal_number) const;
  [[nodiscard]] const core::TParamFramu* Frames();

  // The check of an imported grid (row 0 names the columns) and its rows
  // put after the screen's rows; the lines for the message window.
  bool ImportGrid(std::vector<std::vector<std::string>> grid, std::vector<RePostedImportLine>& lines);
  // The menu's import: the semicolon file (Windows-1250, row 0 the column
  // names) read into a grid and handed to ImportGrid; the lines are shown
  // in the message window. False when the file cannot be read or is refused.
  // The menu's import asks the context for the file
  // (TAccountingFormOpeners::choose_reposted_import_file), else the file
  // dialog.
  bool ImportFile(const std::string& path);

  // The pick lists as the columns offer them.
  [[nodiscard]] const ui::TStringList& NumberPicks() const { return numbers_; }
  [[nodiscard]] const ui::TStringList& NamePicks() const { return names_; }
  [[nodiscard]] const ui::TStringList& CodePicks() const { return codes_; }
  [[nodiscard]] const ui::TStringList& AbbreviationPicks() const { return abbreviations_; }
  [[nodiscard]] const ui::TStringList& DepartmentPicks() const { return departments_; }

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
  void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted, const std::string& alias,
                       const std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  [[nodiscard]] int PreviousRowValueMode(const std::string& alias, std::string& text) override;
  bool TransferData() override;
  void RowSelected(core::TObject* detail, const tableview::TRolTexts& row_texts, int zero, int grid_col,
                   int grid_row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  [[nodiscard]] std::vector<RePostedRow> GridRows() const;
  [[nodiscard]] std::string WageItemAbbreviation(int number) const;
  void BuildPickLists();
  void SetEditable(const char* ident, int grid_row, bool editable);
  [[nodiscard]] std::string Cell(const char* ident, int grid_row);
  // The cells a row opens as it fills: the wage item once the row has an
  // employee, the amount and the centre once it has a wage item.
  void ApplyRowCellStates(int grid_row);
  [[nodiscard]] const RePostedEmployee* EmployeeOfRow(int grid_row);

  bool before_computation_ = false;
  std::unique_ptr<RePostedItemsFile> file_;
  std::vector<RePostedItem> items_;
  std::map<std::int32_t, RePostedEmployee> by_number_;
  std::map<std::int32_t, std::int32_t> number_of_id_;
  std::unique_ptr<core::TParamFramu> frames_;
  // The pick lists, in the order of the objects they stand for.
  ui::TStringList numbers_, names_, codes_, abbreviations_, departments_;
  ui::TStringList employee_group_, code_group_;
  std::vector<master::Type_Kmen_obj*> pick_employees_;
  std::vector<payrolldata::Type_NazMPol_obj*> pick_items_;
};

void OpenRePostedItems(const std::string& table_code, bool read_only, const std::string& parameter_text, int mode,
                       tableview::TExtTableIndexFilter* table_view);
bool CloseRePostedItems();
[[nodiscard]] TEdUcPoKovraRoluj* RePostedItemsScreen();

// Forms 171 (mode -1) and 175 (mode 2) under the dispatcher.
void RegisterRePostedItemsScreens();

}  // namespace pel::accounting
