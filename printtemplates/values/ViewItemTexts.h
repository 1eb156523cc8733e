#pragma once
// The text forms and abbreviations of coded master items over an employee
// table view: the fixed tables as the master-record editor offers them, the
// work states, and the company's code lists (job functions, personnel code
// lists, departments, employee groups, wage-item names, deduction kinds).
// Each list is read on its first use and kept; the view's own slots hold
// those the view keeps, so they live as long as the view.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "printtemplates/rtf/SystemVariables.h"

namespace pel::payrolldata {
class TExtObjectListPersCis;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::printtemplates::values {

class ViewItemTexts final : public rtf::ItemTextSource {
 public:
  // The pension table depends on the processing year.
  ViewItemTexts(tableview::TExtTableIndexFilter& view, int processing_year);
  ~ViewItemTexts() override;

  [[nodiscard]] std::vector<std::string> FixedTable(std::string_view item_code) override;
  [[nodiscard]] std::string WorkStateName(int number) override;
  [[nodiscard]] std::string JobPositionText(std::string_view code) override;
  [[nodiscard]] std::string JobPositionAbbrev(std::string_view code) override;
  [[nodiscard]] std::string PersonnelCodeText(int list, std::string_view code) override;
  [[nodiscard]] std::string DepartmentName(int number) override;
  [[nodiscard]] std::string GroupName(int number) override;
  [[nodiscard]] std::string WageItemName(int number) override;
  [[nodiscard]] std::string WageItemAbbrev(int number) override;
  [[nodiscard]] std::string DeductionText(int number) override;
  [[nodiscard]] std::string DeductionAbbrev(int number) override;

 private:
  // Whether a list was tried already (a missing file is not read again).
  bool FirstTry(const char* list);
  bool JobPositions();
  bool WageItems();
  bool Deductions();

  tableview::TExtTableIndexFilter& view_;
  int year_;
  std::set<std::string> tried_;
  std::map<int, std::unique_ptr<payrolldata::TExtObjectListPersCis>> personnel_;
};

// The fixed table of an item code ("56c", "10e", "4c", "2e", "2d", "6e",
// "3f"), empty for any other code.
[[nodiscard]] std::vector<std::string> FixedItemTable(std::string_view item_code, int processing_year);

}  // namespace pel::printtemplates::values
