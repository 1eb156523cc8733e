#pragma once
// Where the employer's levies are paid ("MZ_ODVOD.TAB"): for each of the
// five other levies (form 2 "W3T") and for each health insurer (form 3
// "W4T") the bank, by abbreviation or output code, and the payee code of
// the payment order. The other levies keep their five rows; insurers may be
// added and removed, the unset insurer 99 stays as the fixed last row.

#include <memory>
#include <string>

#include "codelists/forms/FundTables.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kSocialLevyTitle = "Tabulka účtů pro odvody ( Ostatní Odvody)";
inline constexpr const char* kHealthLevyTitle = "Tabulka účtů pro odvody ( Zdravotní Pojišťovny )";
// The health table's warning when its lists fail other than in the file
// layer: most often an insurer the levy file names that no longer exists.
inline constexpr const char* kHealthLevyOpeningFailure =
    "Chyba při načítání dat do formuláře: \rTabulka účtů pro odvody ( Zdravotní Pojišťovny )\r- formulář nebude "
    "spuštěn\r( Beta verze - zřejmě zadaná neexistující zdravotní pojišťovna...prosím zatím editujte, případně "
    "opravte v Trobelin  )";
inline constexpr int kSocialLevyMaxRows = 5;
inline constexpr int kHealthLevyMaxRows = 10;

// The bank code list, the payer and payee tables and (flag 1) the insurers
// with their levy recipients or (flag 2) the other levies' recipients of
// the table view, each read once; a list that cannot be read stops the
// opening (the file layer's exception or std::runtime_error).
void EnsureLevyListsLoaded(tableview::TExtTableIndexFilter& view, int flag);

class TLevyAccountsScreen : public tableview::TKovraRol {
 public:
  TLevyAccountsScreen(tableview::TExtTableIndexFilter* data, bool health);
  ~TLevyAccountsScreen() override;
  // With lists (a negative mode) the bank, payee and insurer columns get
  // their pick lists.
  void DeclareColumns(bool lists);
  [[nodiscard]] bool IsHealth() const { return health_; }
  [[nodiscard]] int RecordCount() const;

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
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  core::TObject* GetPickListObject(int col, int index, const std::string& text) override;
  void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) override;

 private:
  [[nodiscard]] records::Type_Data_obj* RecordAt(int index) const;
  [[nodiscard]] core::TExtObjectList& List() const;
  [[nodiscard]] payrolldata::TListEditSteps EditSteps() const;

  bool health_;
  tableview::TExtTableIndexFilter* view_;
  payrolldata::TListEditWatch watch_;
  ui::TStringList bank_links_;
  ui::TStringList payee_links_;
  ui::TStringList insurer_links_;
  TSortedPickList bank_names_;
  TSortedPickList bank_outputs_;
  TSortedPickList payee_codes_;
  TSortedPickList insurer_codes_;
  TSortedPickList insurer_names_;
};

void ShowLevyAccountsTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseLevyAccountsTable();
void ShowHealthLevyAccountsTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseHealthLevyAccountsTable();
// The open screen of each table (tests).
[[nodiscard]] TLevyAccountsScreen* LevyAccountsScreen();
[[nodiscard]] TLevyAccountsScreen* HealthLevyAccountsScreen();

}  // namespace pel::codelists
