#pragma once
// The basis for filling in income confirmations for benefit claims (report
// 67): every employee with incomes in a quarter, the year or a month, one
// line each under his department, split into the kinds the confirmations
// ask for.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class SDavTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // Kind 1..4 the quarter, 5 the year, 6 the month; months first..last of
  // the processed year.
  void SetPeriod(int kind, int first, int last, int year);
  // An amount of one month of the employee, added over the period.
  using TMonthAmount = std::int64_t (*)(master::Type_Kmen_obj& e, int month);
  [[nodiscard]] int Kind() const { return kind_; }
  [[nodiscard]] int FirstMonth() const { return first_; }
  [[nodiscard]] int LastMonth() const { return last_; }

  // "Prijem", "NahrPN", "Ucen", "Pojisteni", "Auto", "Celkem" (a value, no
  // text), "Od"; any other key goes to the employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  [[nodiscard]] std::string EmploymentFromText(master::Type_Kmen_obj& e) const;
  [[nodiscard]] std::string EmploymentToText(master::Type_Kmen_obj& e) const;

 private:
  // Its sum over the period's months.
  [[nodiscard]] std::int64_t Sum(master::Type_Kmen_obj& e, TMonthAmount of_month) const;
  int kind_ = 0, first_ = 1, last_ = 1, year_ = 0;
};

// The rows: the employees with a positive total, in list order.
class SDavKovraSes : public printtemplates::TExtKovraSes {
 public:
  static std::unique_ptr<SDavKovraSes> Create(printtemplates::TLayoutBuilder builder, int sort_number);
  // Over a view the job owns, or (owned false) one that stays the caller's.
  SDavKovraSes(printtemplates::TLayoutBuilder builder, SDavTTableIndexFilter* view, bool owned)
      : TExtKovraSes(std::move(builder), view, owned) {}
  void CollectRows(int list) override;
};

// The year's two more columns are printed only for the year.
void SetBenefitIncomeBasisLayoutYear(bool year);
void BuildBenefitIncomeBasisLayout(std::ostream& out);
// Columns, layout, rows and parameters of a job over a view whose period
// is set and whose wage sheets are loaded.
void PrepareBenefitIncomeBasisJob(SDavKovraSes& job, SDavTTableIndexFilter& view);

// Report 67 with the action parameter as its variant.
void PrintBenefitIncomeBasis();
void FreeBenefitIncomeBasis();

}  // namespace pel::reports
