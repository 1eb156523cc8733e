#pragma once
// The figures of the quarterly education statement P1-04 for the whole
// facility: one pass over the employees and the months from January to the
// end of the reported quarter, then the scaling into printed numbers. The
// pass works on plain facts, so the employee table view only reads the
// records into them and everything that decides a figure is here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::reports {

// The financing sources of one employee (master items 1910-1917).
struct TP104Sources {
  bool esf = false;   // 1912
  bool npo = false;   // 1913
  bool esfx = false;  // 1914, ESF project outside employment regulation
  bool dc = false;    // 1915, supplementary activity
  bool fo = false;    // 1916, bonus fund
  bool oz = false;    // 1917, other sources
  bool hjz = false;   // 1910, paid by the founder only

  [[nodiscard]] bool Sr() const { return !esf && !npo && !dc && !fo && !oz; }
  [[nodiscard]] bool F1() const { return Sr() || esf || npo; }
  [[nodiscard]] bool F2() const { return F1() || dc || oz; }
  [[nodiscard]] bool F3() const { return F2() || fo; }
  [[nodiscard]] bool F4() const { return oz && hjz; }
};

// What the pass reads once per employee.
struct TP104Employee {
  TP104Sources sources;
  std::string message_prefix;  // "Os.číslo 12 Novák Jan "
  std::int32_t y4f = 0, y59a = 0, y1c = 0, y2e = 0, y4a = 0, y4b = 0, y12b = 0;
  std::int32_t y10d = 0;
  std::string y6g;                        // its first character "A", its text "N"
  std::array<std::int32_t, 5> standing{};  // Y13c .. Y17c
  bool y26_date = false;                  // Y26f or Y26h holds a date
  int end_day = 0, end_month = 0, end_year = 0;  // employment end, 0 none
};

inline constexpr int kP104WageItems = 180;

// What the pass reads per employee and month of the wage list.
struct TP104Month {
  std::int32_t jkp = 0;         // KD_JKP as stored (1000/2000 offsets included)
  double work_state = 0;        // pd_PracStav
  std::int32_t kind = 0;        // KD_DruhCinnosti
  std::int32_t special = 0;     // KD_SpecCinnosti
  double converted = 0;         // pd_PrepStav
  double registered = 0;        // pd_EvidStav
  double concurrent = 0;        // KD_Soubeh
  double hours_actual = 0;      // h_SkutUvazVMes
  double hours_statutory = 0;   // h_ZakonUvazVMes
  double paid_sick_days = 0;    // KD_DnyPlacenPN
  double sick_days = 0;         // KD_Nemoc
  double unpaid_sick_days = 0;  // KD_NeplNemoc
  std::array<double, kP104WageItems + 1> w{};  // wage items by number, 0 unused
};

// The statement's totals, by field number (index 0 unused).
struct TP104Totals {
  std::array<double, 61> g1{};
  std::array<std::int64_t, 6> g2{};
  std::array<double, 79> g3{};
  std::array<std::array<double, 17>, 23> g4{};  // [row][column]
  std::array<double, 34> g5{};
  std::array<double, 6> g6{};
  std::array<double, 11> g7{};
  std::array<double, 10> g19{};
};

// The reported quarter of a processed month: its last month (3, 6, 9,
// 12); 0 for months 1 and 2, which close no quarter yet.
[[nodiscard]] int P104QuarterEnd(int processed_month);

// The staff category without the 1000/2000 offset of the wage list.
[[nodiscard]] std::int32_t NormaliseP104Jkp(std::int32_t stored);
// The corrected category: a withdrawn or unknown one counts as 217 and
// gives the line for the message list (empty when the category is valid).
[[nodiscard]] std::int32_t CheckP104Jkp(std::int32_t jkp, const std::string& prefix, std::string& message);
[[nodiscard]] bool IsP104NonPedagogical(std::int32_t jkp);
// Whether a row code of the statement admits the month.
[[nodiscard]] bool P104RowAdmits(int row, const TP104Sources& s, bool pedagogical);

class TP104Collector {
 public:
  // quarter_end 3, 6, 9 or 12; year the processed year.
  TP104Collector(int quarter_end, int year);

  // Adds the months 1..quarter_end of one employee (months beyond the
  // vector count as empty).
  void AddEmployee(const TP104Employee& e, const std::vector<TP104Month>& months);
  // Scales the sums into the printed figures; once, after all employees.
  void Finalise();

  [[nodiscard]] const TP104Totals& Totals() const { return t_; }
  [[nodiscard]] TP104Totals& Totals() { return t_; }
  [[nodiscard]] const std::vector<std::string>& Messages() const { return messages_; }

 private:
  void AddMonth(const TP104Employee& e, const TP104Month& mo, int m);

  int q_, year_;
  TP104Totals t_;
  std::vector<std::string> messages_;
};

// The page kinds of the statement's pages: 1 page 1, 2 page 2, 8 page 2B,
// 3 page 3, 5 page 4, 7 page 5, 6 the first page of P1C-01.
// The printed text of a statement variable on the page kind; false when
// the page does not resolve the name.
[[nodiscard]] bool P104ValueText(const TP104Totals& t, int page_kind, std::string_view key, std::string& text);

// The variable names of a group ("_Pole5_1" ..), and the P1C-01 cells.
[[nodiscard]] std::vector<std::string> P104FieldNames(int group);
[[nodiscard]] std::string P104CellName(int row, int column);

}  // namespace pel::reports
