#pragma once
// The company's departments ("MZ_NAZUT.DTA": number and name, edited) with
// three read-only counts of their employees: in the headcount, out of it
// and cancelled, taken when the screen opens.

#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "codelists/engine/DepartmentCounts.h"
#include "payrolldata/departments/Departments.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kDepartmentCountsTitle = "Počet zaměstnanců v seznamu středisek";
inline constexpr int kDepartmentMaxRows = 1999;
inline constexpr int kDepartmentHelpContext = 50000;

class TSesStrKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TSesStrKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TSesStrKovraRoluj() override;

  [[nodiscard]] payrolldata::TExtObjectListNazUt& Departments() { return *list_; }
  [[nodiscard]] const TDepartmentCounts& Counts() const { return counts_; }
  void DeclareColumns();


  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListNazUt> list_;
  payrolldata::TListEditWatch watch_;
  TDepartmentCounts counts_;
};

// Modes 5, 6 and 14 open the form as mode 4.
void OpenDepartmentCounts(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseDepartmentCounts();
[[nodiscard]] TSesStrKovraRoluj* DepartmentCountsScreen();

}  // namespace pel::codelists
