#pragma once
// Report 33 "Skladba mezd a docházky do práce": the wages and the working
// time of a range of months broken down by the month's department and
// wage-composition category. One report row is one block of up to 90 lines
// (wage items grouped into basic wages, supplements, compensations,
// bonuses, rewards and other wages, the working-time fund, headcounts and
// worked, paid and unpaid hours); blocks per department and category, then
// a total per department, per category and for the company.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

// Report 33 keeps its classes in a namespace of its own: the wage-structure
// report 32 has namesakes of them.
namespace pel::reports::sklp {

inline constexpr int kSklpGroups = 12;
inline constexpr int kSklpLines = 35;
inline constexpr int kSklpRowLines = 90;

// Cell (group, line) at [group - 1][line - 1].
using TSklpMatrix = std::array<std::array<double, kSklpLines>, kSklpGroups>;
void ClearSklpMatrix(TSklpMatrix& m);

// A group of lines: its labels in line order with the title after the
// lines of values and, in group 5 only, three summary lines after it.
struct TSklpGroup {
  std::vector<std::string> labels;
  int summaries = 0;
  [[nodiscard]] int Count() const { return static_cast<int>(labels.size()); }
  [[nodiscard]] int TitleLine() const { return Count() - summaries; }
  [[nodiscard]] const std::string& Title() const { return labels[static_cast<std::size_t>(TitleLine() - 1)]; }
};
[[nodiscard]] const std::array<TSklpGroup, kSklpGroups>& SklpGroups();

// A block of one department and category.
struct Type_UtvarSklMzHodnoty_obj {
  std::int32_t Department = 0;
  std::int32_t Category = 0;
  TSklpMatrix Values{};
};
// A block of one category over all departments.
struct Type_SklMzHodnoty_obj {
  std::int32_t Category = 0;
  TSklpMatrix Values{};
};

// Blocks ordered by department, then category; a block of a key already
// there is added to it cell by cell.
class TEOLUtvarSklMzHodnoty {
 public:
  void AddOrMerge(std::unique_ptr<Type_UtvarSklMzHodnoty_obj> block);
  // Nothing, after a message, for an index beyond the count.
  [[nodiscard]] Type_UtvarSklMzHodnoty_obj* GetItem(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<Type_UtvarSklMzHodnoty_obj>> items_;
};
class TEOLSklMzHodnoty {
 public:
  void AddOrMerge(std::unique_ptr<Type_SklMzHodnoty_obj> block);
  [[nodiscard]] Type_SklMzHodnoty_obj* GetItem(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<Type_SklMzHodnoty_obj>> items_;
};

// One printed line of a block.
struct TSklpLine {
  std::string heading, item, value;
};
// The 90 lines of a block: each group's title, its non-zero lines, its
// totals ("CELKEM ..."), empty lines to the end. With `totals` every line
// taken is also added to it, whether or not it still fits the block.
// `overflowed` tells whether the notice line took the last place.
struct TSklpBlockLines {
  std::vector<TSklpLine> lines;
  bool overflowed = false;
};
[[nodiscard]] TSklpBlockLines SklpEmitBlockLines(const TSklpMatrix& values, TSklpMatrix* totals, int months,
                                                 const std::function<std::string(int)>& item_name);

// The employees the report reads: with a first wage list, not skipped by
// the loader.
[[nodiscard]] bool SklpAcceptEmployee(master::Type_Kmen_obj& e);
// The month's department (8 digits) and category (2 digits); numbers that
// do not fit are a core::RangeError, as they would mix blocks.
[[nodiscard]] std::string SklpSortKey(master::Type_Kmen_obj& e, int month);

class SKLMTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  SKLMTTableIndexFilter();
  ~SKLMTTableIndexFilter() override;

  // The value of (group, line) for an employee-month; 0 outside the
  // table and, for the lines of the period's end, in any month but the
  // last.
  [[nodiscard]] double CellValue(master::Type_Kmen_obj& e, int month, int group, int line);
  void AddToBlock(int group, int line, double value);
  void AddToCompany(int group, int line, double value);
  // Every employee-month into the blocks of its department and category
  // and the company's.
  void Collect(TEOLUtvarSklMzHodnoty& blocks);

  int Year = 0;
  int FirstMonth = 1;
  int LastMonth = 1;
  TSklpMatrix Block{};
  TSklpMatrix Company{};
  [[nodiscard]] int MonthCount() const { return LastMonth >= FirstMonth ? LastMonth - FirstMonth + 1 : 1; }
};

class SKLMTKovraSes : public printtemplates::TExtKovraSes {
 public:
  SKLMTKovraSes(printtemplates::TLayoutBuilder builder, SKLMTTableIndexFilter& view);
  ~SKLMTKovraSes() override;
  void CollectRows(int start) override;

 private:
  void AddRow(const std::string& key, const std::string& org, const std::string& department,
              const std::string& category, const TSklpMatrix& values, TSklpMatrix* totals);
  SKLMTTableIndexFilter& view_;
};

// "_Nadpis_" + n, "_Polozka_" + n, "_Hodnota_" + n for n = 1..90.
struct TSklpLineColumns {
  std::array<std::string, kSklpRowLines> heading, item, value;
};
[[nodiscard]] const TSklpLineColumns& FillSklpLineColumnNames();
// "Skladba mezd a docházky do práce za období  03 / 2026" or "... 01 - 03 / 2026".
[[nodiscard]] std::string SklpPeriodText(int first, int last, int year);
void BuildSklpLayout(std::ostream& out);
// Columns, layout, rows and parameters of a job over a loaded view.
void PrepareSklpJob(SKLMTKovraSes& job);

void RunSklpReport();
void ReleaseSklpReport();

}  // namespace pel::reports::sklp
