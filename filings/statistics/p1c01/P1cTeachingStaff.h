#pragma once
// The worksheet of section IVa of statement P1c-01: the teaching staff paid
// from the state budget by salary class and grade. Which employees make a
// row, their category and the working-time share each puts into the column
// of his salary class; the list screen (forms/) shows them with a totals
// row that sums the shares per class.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::statistics::p1c01 {

inline constexpr const char* kP1cTitle =
    "IVa. Pedagogičtí pracovníci (jen ze státního rozpočtu) podle platových tříd a platových stupňů";
inline constexpr const char* kNotSeptemberWarning =
    "Upozornění : jako podklad pro výkaz P1c-01, by se tabulka měla používat v období zpracování mezd 09 po "
    "výpočtu.";
inline constexpr int kFirstSalaryClass = 4, kLastSalaryClass = 14;

// What the row filter reads of an employee's master record.
struct TP1cFacts {
  std::int32_t mppnm = 0;  // first non-empty wage-list month
  int y3f = 0;             // employment relation
  int y6d = 0;             // job classification (JKP)
  int y10d = 0;            // work status
  core::TYPDATUM left{};   // item 636, the actual end of employment
};

// A row of the worksheet: a wage list this year, the relation 0, one of
// the teaching job codes, and a work status below 10 or above 30, or 20-27
// with the employment ending in the processing month.
[[nodiscard]] bool P1cQualifies(const TP1cFacts& facts, core::TYPOBDOBI period);
[[nodiscard]] TP1cFacts P1cFactsOf(master::Type_Kmen_obj& employee);

// The statement's category of a teaching job code ("1" ... "9", "0");
// empty for any other code.
[[nodiscard]] std::string P1cCategory(int y6d);

// The share in the column of salary class `column`: Y5a / Y5b to three
// decimals (halves to even in the thousandths), written shortest with the
// locale's decimal separator ("1", "0,5", "0,333"); empty unless the
// column is the employee's class Y4a, his category Y1c is 1 to 4 and Y5b
// is above 0.
[[nodiscard]] std::string P1cShareText(int column, int y4a, int y1c, double y5a, double y5b);

struct TP1cColumn {
  std::string key;  // the item key, or the salary class "4" ... "14"
  std::string long_caption, header;
  int length = 0, width = 0;
  std::string mask;
  int numeric_id = -1;
};
// The columns in their order.
[[nodiscard]] const std::vector<TP1cColumn>& P1cColumns();
// The columns whose totals cell shows "-".
[[nodiscard]] const std::vector<std::string>& P1cNotSummedColumns();

// The cell of a column for the employee.
[[nodiscard]] std::string P1cCellText(master::Type_Kmen_obj& employee, const std::string& key);

}  // namespace pel::filings::statistics::p1c01
