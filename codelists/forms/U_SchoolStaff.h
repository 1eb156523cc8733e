#pragma once
// The categories of school staff: the read-only code list that the
// statistical statement of the schools' staff uses (the base categories,
// then the same financed from other sources, OZD, and from the ESF).

#include <memory>
#include <string>

#include "records/builtin/U_Klasifikace.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kSchoolStaffCategoryTitle = "Číselník kategorií školských pracovníků";
inline constexpr int kSchoolStaffCategoryMaxRows = 84;
inline constexpr int kSchoolStaffCategoryHelpContext = 20064;

class TJKPKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TJKPKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TJKPKovraRoluj() override;
  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;

 private:
  records::TObjectListJKP list_;
};

// Form 172 ("W173T"); always read-only.
void OpenSchoolStaffCategoryList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseSchoolStaffCategoryList();
[[nodiscard]] TJKPKovraRoluj* SchoolStaffCategoryScreen();

}  // namespace pel::codelists
