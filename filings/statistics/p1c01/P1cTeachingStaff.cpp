/*
 * Selects the employees of the worksheet and produces the text of each of their cells. P1cFactsOf
 * copies the needed items out of a master record and P1cQualifies decides on that copy alone, so
 * the filter can run without a record. For a row that passes, the keys from P1cColumns go one by
 * one to P1cCellText, which computes the cell, works out a working-time share or reads the master
 * item. The column lists are built once and then only read.
 */
#include "filings/statistics/p1c01/P1cTeachingStaff.h"

#include <charconv>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/bytes/computed_items.h"

namespace pel::filings::statistics::p1c01 {

namespace {

// The teaching job codes and the statement's category of each.
constexpr std::array<std::pair<int, char>, 20> kCategories{{
    {101, '1'}, {110, '1'}, {111, '1'}, {112, '1'}, {116, '1'}, {131, '1'}, {152, '1'},
    {102, '2'}, {140, '2'}, {206, '3'}, {151, '4'}, {148, '5'}, {149, '6'},
    {147, '7'}, {150, '7'}, {218, '7'}, {212, '8'}, {154, '9'}, {155, '9'}, {153, '0'},
}};

constexpr int kEndOfEmploymentItem = 636;

}  // namespace

// An empty result, not "0", means that the code is no teaching job: 153 really has the category
// "0". P1cQualifies relies on this.
std::string P1cCategory(int y6d) {
  for (const auto& [code, category] : kCategories)
    if (code == y6d) return std::string(1, category);
  return {};
}

bool P1cQualifies(const TP1cFacts& f, core::TYPOBDOBI period) {
  if (f.mppnm == 0 || f.y3f != 0 || P1cCategory(f.y6d).empty()) return false;
  // From here on the status is 10 to 30, and only 20 to 27 can still pass. Status 25 with an end
  // in September 2026 makes a row when September 2026 is processed, but none in October; the day
  // does not matter.
  if (f.y10d < 10 || f.y10d > 30) return true;
  return f.y10d >= 20 && f.y10d <= 27 && f.left.MES == period.MES && f.left.ROK == period.ROK;
}

TP1cFacts P1cFactsOf(master::Type_Kmen_obj& e) {
  TP1cFacts f;
  f.mppnm = e.MPPNM();
  f.y3f = e.ItemInteger("Y3f");
  f.y6d = e.ItemInteger("Y6d");
  f.y10d = e.ItemInteger("Y10d");
  f.left = e.ItemDateByCode(kEndOfEmploymentItem, 0, true);
  return f;
}

std::string P1cShareText(int column, int y4a, int y1c, double y5a, double y5b) {
  // Written as a negated comparison, the test on y5b rejects NaN as well as zero and negative
  // hours, so the division below has a positive divisor.
  if (column != y4a || y1c < 1 || y1c > 4 || !(y5b > 0)) return {};
  const double share = static_cast<double>(core::RoundHalfEvenToInt64(y5a / y5b * 1000.0)) / 1000.0;
  // to_chars writes "." whatever the process locale; the user's separator
  // comes in at the end.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, share, std::chars_format::fixed, 3);
  // to_chars adds no terminating zero, so the end comes from the returned pointer.
  std::string text(buffer, written.ptr);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The zeros stop at the point, so "1.000" becomes "1." and then "1", and the zero of "10.000"
  // before the point survives.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return core::ToLocaleDecimalSeparator(text);
}

const std::vector<TP1cColumn>& P1cColumns() {
  static const std::vector<TP1cColumn> columns = [] {
    std::vector<TP1cColumn> c{
        {"Y1a", "Osobní Číslo", "Os.Číslo", 7, 60, "!999990"},
        {"Jmeno", "Příjmení a jméno", "Příjmení a Jméno", 29, 140, "!Cccccccccccccccccccccccccccc"},
        {"Y1e", "Identifikátor zaměstnance", "Id Zam.", 7, 60, "!999990"},
        {"Y10d", "Pracovní stav", "Stav", 3, 42, "!90"},
        {"xP1CIVaDruhCin", "Druh činnosti", "D.č.", 5, 40, "!00000"},
        {"xP1CIVaKategorie", "Kat.", "Kat.", 5, 40, "!00000", 20013},
        {"Y4b", "Platový stupeň", "P.s.", 4, 40, "!0000"},
        {"Y4g", "Počet let započítatelné praxe", "Praxe", 8, 60, "!00000000"},
        {"xP1CIVaCisloRad", "Číslo řádku", "Č.rad.", 5, 40, "!00000"},
    };
    // The bare number serves as the key, by which P1cCellText recognises a class column.
    for (int n = kFirstSalaryClass; n <= kLastSalaryClass; ++n)
      c.push_back({std::to_string(n), std::to_string(n) + ".platová třída", std::to_string(n) + ".", 7, 40,
                   "!000000"});
    return c;
  }();
  return columns;
}

const std::vector<std::string>& P1cNotSummedColumns() {
  // These are all the fixed columns, so only the class columns are summed. A new fixed column
  // needs its key here too.
  static const std::vector<std::string> keys{"Y1a", "Jmeno", "xP1CIVaKategorie", "xP1CIVaCisloRad", "Y4g",
                                             "Y4b", "Y10d",  "xP1CIVaDruhCin",   "Y1e"};
  return keys;
}

std::string P1cCellText(master::Type_Kmen_obj& e, const std::string& key) {
  // The statement's own columns: its row number, the kind of activity no
  // record holds, and the category of the job code.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
      {"xP1CIVaCisloRad", [](master::Type_Kmen_obj&) { return std::string("4a01"); }},
      {"xP1CIVaDruhCin", [](master::Type_Kmen_obj&) { return std::string(); }},
      {"xP1CIVaKategorie", [](master::Type_Kmen_obj& r) { return P1cCategory(r.ItemInteger("Y6d")); }},
  });
  if (const auto* item = kItems.Find(key)) return item->fn(e);
  // A column named by a class number holds the employee's share in his class.
  if (!key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // The check for an empty key matters, because all_of is true for an empty text and stoi would
    // then throw.
    return P1cShareText(std::stoi(key), e.ItemInteger("Y4a"), e.ItemInteger("Y1c"), e.ItemValue("Y5a"),
                        e.ItemValue("Y5b"));
  }
  return core::TrimSpaces(e.ItemText(key));
}

}  // namespace pel::filings::statistics::p1c01
