#pragma once
// The company's wage tariff table ("MZ_TARIF.TAB": a monthly and an hourly
// rate per grade) and the statutory guaranteed wage by group of work, which
// also shows the hourly rate for the shorter weekly working times. Both
// offer for the grade or group column only the numbers 1-16 no other row
// holds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/accounting/wage_tariffs.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kTariffTitle = "Aktualizace tabulky tarifů";
inline constexpr const char* kGuaranteedWageTitle = "Tabulky zaručeného platu";
inline constexpr int kTariffMaxRows = 16;
inline constexpr int kTariffHelpContext = 50000;

// The screens' common part: the grade column's pick list and the rights.
class TGradeTableScreen : public tableview::TKovraRol {
 public:
  explicit TGradeTableScreen(tableview::TExtTableIndexFilter* data);
  ~TGradeTableScreen() override;

  [[nodiscard]] int FindRowById(int id) override;
  // "0", the cell's own grade, then every grade 1-16 no cell of the column holds.
  const ui::TStringList* GetPickList(const ui::TStringList* cell_list, const tableview::TRolTexts& row_texts,
                                     std::string& message, int grid_row, const std::string& alias,
                                     const tableview::TRolTexts& col_texts) override;

 protected:
  [[nodiscard]] virtual const char* GradeColumn() const = 0;
  void GradeColumnZeroWarning(const std::string& text, bool show_messages);

 private:
  ui::TStringList grades_;
};

class TMzTarifKovraRoluj : public TGradeTableScreen {
 public:
  explicit TMzTarifKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TMzTarifKovraRoluj() override;
  [[nodiscard]] payrolldata::TObjectListMzTarif& Tariffs() { return *list_; }
  void DeclareColumns();

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 protected:
  [[nodiscard]] const char* GradeColumn() const override { return "Stup"; }

 private:
  std::unique_ptr<payrolldata::TObjectListMzTarif> list_;
  payrolldata::TListEditWatch watch_;
};

class TZarucMzdKovraRoluj : public TGradeTableScreen {
 public:
  // Kind 1 views the table, kind 2 edits it.
  TZarucMzdKovraRoluj(tableview::TExtTableIndexFilter* data, int kind);
  ~TZarucMzdKovraRoluj() override;
  [[nodiscard]] payrolldata::TExtObjectListZarucMzd& Groups() { return *list_; }
  // The group column's caption follows the company's salary scheme.
  void DeclareColumns(bool salary_groups);

  // The three shorter-week columns are derived from the 40-hour rate.
  void GetCellText(int row, int col, std::string& text) override;
  // Writes the group, the monthly and the 40-hour rate; the derived
  // columns never reach the list.
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 protected:
  [[nodiscard]] const char* GradeColumn() const override { return "ZSkup"; }

 private:
  int kind_;
  std::unique_ptr<payrolldata::TExtObjectListZarucMzd> list_;
  payrolldata::TListEditWatch watch_;
};

void OpenWageTariffTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                         tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseWageTariffTable();
[[nodiscard]] TMzTarifKovraRoluj* WageTariffScreen();

// Kind 1 (form 17) is always viewed; kind 2 (form 199) edits with the right;
// any other kind shows an internal-error warning and no form.
void OpenGuaranteedWageTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             int kind, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                             int mode);
bool CloseGuaranteedWageTable();
[[nodiscard]] TZarucMzdKovraRoluj* GuaranteedWageScreen();

}  // namespace pel::codelists
