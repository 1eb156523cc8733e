#pragma once
// The hourly-wage reports over the gross wages the work-ticket module hands
// over to the payroll (HMZ_SES.DTA of the period): reports 167, 168, 169,
// 170, 171 and 177. They print summary lines only: one line per wage kind
// within its innermost group, the footers of the outer groups and the
// company total. The reports differ only in how the lines are grouped;
// reports 168 and 169 add an approximate social- and health-insurance
// levy to the footers of their two outer groups.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/dates/S_DATE.h"
#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"
#include "worktickets/files/report_set.h"

namespace pel::reports {

// The items of a row that a group is keyed by.
enum class THMzKey : std::uint8_t { CostCentre, Employee, WageKind, Unit, WorkType };

struct THMzGroup {
  std::string word;             // "NaklStr", "OsCis", "KalkJednice", "DruhPrace", "DruhMzdy"
  std::vector<THMzKey> keys;    // its own key item and those of the groups outside it
};

// What one report of the family is: its groups (outermost first, the wage
// kind last), its measures and what it fills.
struct THMzReport {
  int number = 0;
  std::vector<THMzGroup> groups;
  bool norm_hours = true;        // report 170 has no norm-hours measure
  bool employees = false;        // personal number and name filled
  bool levy = false;             // the approximate levy of the two outer groups
  bool abbreviation_94 = true;   // report 169 gives wage kind 94 no abbreviation
  int sort = 0;                  // sort order of the gross-wage list
  std::string title;             // of the header parameter 1
  std::string progress;
};
// The report of the number (167 to 171 or 177); nullptr for another.
[[nodiscard]] const THMzReport* HourlyWageReport(int number);

// Wage kinds whose hours are hours worked; the others' are premium and
// compensation hours.
[[nodiscard]] bool IsWorkedHoursKind(int kind);
// Wage kinds that print the abbreviation of their wage item.
[[nodiscard]] bool HasWageKindAbbreviation(int kind, bool with_94);

// The employer's levy on insurable wages at the processing period: the
// ordinary social rate plus the employer's health rate.
[[nodiscard]] double ApproximateLevyRate(core::TYPOBDOBI period);

class THMzTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  explicit THMzTTableIndexFilter(const THMzReport& report);
  ~THMzTTableIndexFilter() override;

  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // Sorts the gross-wage list as the report orders it and makes one row
  // per line (the employee reports first write the personal number of the
  // bound employee into the line). Uses EOLNazMPol and, for the employee
  // reports, EOLKmen.
  void FillRows(core::TYPOBDOBI period);

  [[nodiscard]] const THMzReport& Report() const { return report_; }
  [[nodiscard]] const std::vector<worktickets::Type_DAzudSes_obj>& Rows() const { return rows_; }

  std::unique_ptr<worktickets::TExtObjectListHrubeMzdySes> GrossWages;

 private:
  // norm hours, hours worked, premium hours, amount, insurable amount
  using TSums = TRunningSums<5>;
  // What a computed column answers.
  struct TComputed {
    enum class TKind : std::uint8_t { Sum, Levy, LevyWithBase, Label, KindAndCentre } kind = TKind::Label;
    int measure = 0;              // of a sum: 0..3 as in TSums
    int group = -1;               // of a sum or levy; -1 the company total
    const char* words = "";       // of a label, before the item's text
    std::string_view item;        // of a label
  };
  struct TKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  const TSums::TAt& SumsAt(int group, int row);
  [[nodiscard]] bool SameKeys(const THMzGroup& group, int row) const;
  [[nodiscard]] std::int64_t KeyValue(THMzKey key, const worktickets::TWVetaDAzudSes& r) const;

  const THMzReport& report_;
  core::TYPOBDOBI period_{};
  std::vector<worktickets::Type_DAzudSes_obj> rows_;
  std::vector<bool> insurable_;
  std::vector<TSums> sums_;
  std::unordered_map<std::string, TComputed, TKeyHash, std::equal_to<>> computed_;
  double levy_rate_ = 0;
  int list_serial_ = 0;
};

// The sum column of a measure word and a group word ("_SumaMzdaSkupinaCelkem").
[[nodiscard]] std::string HourlyWageSumKey(const std::string& measure, const std::string& group);

void BuildHourlyWageLayout(const THMzReport& report, std::ostream& out);
// Progress, columns, layout and header parameters of a job over a filled filter.
void PrepareHourlyWageJob(printtemplates::TExtKovraSes& job);

// The run procedure of report `number`, and its free procedure.
void RunHourlyWageReport(int number);
void FreeHourlyWageReport();
// The units U_S_HMz1 to U_S_HMz5 with the report dispatcher.
void RegisterHourlyWageReportUnits();

}  // namespace pel::reports
