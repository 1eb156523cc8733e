#pragma once
// The categories of school staff: the read-only code list that the
// statistical statement of the schools' staff uses (the base categories,
// then the same financed from other sources, OZD, and from the ESF), and
// the financing of the school staff: the employees of the month, from which
// the financing form of one employee opens and the financing of every
// listed employee is copied into the earlier months of the year.

#include <memory>
#include <string>
#include <vector>

#include "records/builtin/classifications.h"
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

inline constexpr const char* kSchoolStaffFinancingTitle = "Aktualizace financování školských pracovníků";
inline constexpr const char* kSchoolStaffFinancingCopyCaption = "Nahrát stejné financování i do minulých měsíců";
inline constexpr int kSchoolStaffFinancingHelpContext = 50000;

// The fifteen yes/no financing items of the master record (codes 1910 to
// 1924) in the order they are copied.
[[nodiscard]] const std::vector<int>& SchoolStaffFinancingItemCodes();

class TP104FKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TP104FKovraRoluj(const tableview::TKovraRolArgs& args);
  ~TP104FKovraRoluj() override;
  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;
  // 1: the financing form of the current row's employee; 2: the financing
  // copied into the earlier months.
  void ExecuteAction(int code) override;
  // Relabels the frame's second button to the copy.
  void SetUpSelectionFrame();
  // Months processing month - 1 down to 1, IN then OUT each; refused
  // outside the normal run mode.
  void CopyFinancingToPreviousMonths();
};

// Form 227 ("W228T"); read-only, shown once.
void OpenSchoolStaffFinancing(const std::string& form_key, bool read_only, const std::string& parameter_text,
                              tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseSchoolStaffFinancing();
[[nodiscard]] TP104FKovraRoluj* SchoolStaffFinancingScreen();

}  // namespace pel::codelists
