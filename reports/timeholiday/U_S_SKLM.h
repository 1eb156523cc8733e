#pragma once
// Report 32 "Skladba mezd a docházky do práce": for a range of months of
// the processed year the wages by the payroll sheet's wage kinds, the
// working-time fund, headcounts, hours worked and hours of absence, summed
// per department of the month and wage-structure category, then per
// department, per category and for the organisation. Every block is a
// page of 142 captioned values in twelve sections.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kSklmSections = 12;
// Items of section 1..12 (the last ones its totals or heading).
[[nodiscard]] int SklmItemCount(int section);
// The totals after the section total (3 in section 5).
[[nodiscard]] int SklmExtraTotals(int section);
[[nodiscard]] int SklmRegularCount(int section);
// The fixed text printed beside item (s, i).
[[nodiscard]] const std::string& SklmCaption(int section, int item);
// "_Text_Odd1_Pol1", "_Hodn_Odd12_Pol8".
[[nodiscard]] std::string SklmCaptionKey(int section, int item);
[[nodiscard]] std::string SklmValueKey(int section, int item);

// Sections 1..12 by items 1..36; cells beyond a section's count stay 0.
using TSklmValues = std::array<std::array<double, 37>, 13>;
void ClearSklmValues(TSklmValues& values);

// The sums of one department and category.
struct Type_UtvarSklMzHodnoty_obj {
  Type_UtvarSklMzHodnoty_obj(std::int32_t department, std::int32_t category, const TSklmValues& values)
      : Department(department), Category(category), Values(values) {}
  std::int32_t Department;
  std::int32_t Category;
  TSklmValues Values;
};
// The sums of one category over all departments.
struct Type_SklMzHodnoty_obj {
  Type_SklMzHodnoty_obj(std::int32_t category, const TSklmValues& values) : Category(category), Values(values) {}
  std::int32_t Category;
  TSklmValues Values;
};

// Kept in ascending department, then category; a block met again adds
// its values into the one there.
class TEOLUtvarSklMzHodnoty {
 public:
  void AddOrMerge(std::unique_ptr<Type_UtvarSklMzHodnoty_obj> record);
  // nullptr, after the list's bounds message, for an index not below the count.
  [[nodiscard]] Type_UtvarSklMzHodnoty_obj* GetItem(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<Type_UtvarSklMzHodnoty_obj>> items_;
};
class TEOLSklMzHodnoty {
 public:
  void AddOrMerge(std::unique_ptr<Type_SklMzHodnoty_obj> record);
  [[nodiscard]] Type_SklMzHodnoty_obj* GetItem(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<Type_SklMzHodnoty_obj>> items_;
};

class SKLMTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  SKLMTTableIndexFilter();
  ~SKLMTTableIndexFilter() override;

  // The value of regular item (s, i) of an employee in month m; 0 for any
  // other item.
  [[nodiscard]] double ItemValue(master::Type_Kmen_obj& employee, int month, int item, int section) const;
  void AddToGroupSums(int section, int item, double value) { GroupSums[section][item] += value; }
  void AddToCompanySums(int section, int item, double value) { CompanySums[section][item] += value; }

  int FirstMonth = 1;
  int LastMonth = 1;
  TSklmValues GroupSums{};
  TSklmValues CompanySums{};
};

// The report's rows over the employees of `list` (the list is sorted
// month by month): the four block cells, then caption and value of every
// item. Always ends with the organisation's row.
[[nodiscard]] std::vector<std::vector<std::string>> CollectSklmRows(SKLMTTableIndexFilter& view, int list);
// The first and last month of the range: months 0 and 1 give 1..1 without
// a dialog; a range past December stops at December. False when cancelled.
[[nodiscard]] bool SklmMonthRange(int processing_month, int& first, int& last);
// "03 / 2026", "01 - 03 / 2026".
[[nodiscard]] std::string SklmPeriodText(int first, int last, int year);

class SKLMTKovraSes : public printtemplates::TExtKovraSes {
 public:
  SKLMTKovraSes(printtemplates::TLayoutBuilder builder, SKLMTTableIndexFilter& view);
  ~SKLMTKovraSes() override;
  void CollectRows(int list) override;

 private:
  SKLMTTableIndexFilter& view_;
};

// No load marker and a first wage sheet.
[[nodiscard]] bool SklmEmployeeTest(master::Type_Kmen_obj& employee);

void BuildSklmLayout(std::ostream& out);
// Columns, layout, rows and parameters.
void PrepareSklmJob(SKLMTKovraSes& job, int year);

void RunWageStructureReport();
void FreeWageStructureReport();

}  // namespace pel::reports
