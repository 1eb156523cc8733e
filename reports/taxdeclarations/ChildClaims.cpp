/*
 * Reads an employee's child tax relief rows into plain TChildClaim values and answers questions
 * about them by month and year. ReadChildClaims makes the values, and the other functions work on
 * those alone, without going back to the employee record. Each child carries an indicator and a
 * ZTP flag at indexes 0 to 13, where 1 to 12 are the months of the year and 13 is January of the
 * next. The marks 1, 2 and 3 stand for a claimed order, and several answers depend on that test.
 */
#include "reports/taxdeclarations/ChildClaims.h"

#include <algorithm>

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/rows/StandingItemRows.h"

namespace pel::reports::taxdecl {

namespace {

// The result of GetItem is ignored, so the text stays empty unless the call fills it.
std::string ChildClaimsRowText(payrolldata::Type_SlevaDeti_obj& row, int code) {
  double value = 0;
  std::string text;
  (void)row.GetItem({}, code, value, text, 0);
  return text;
}

bool RowFlag(payrolldata::Type_SlevaDeti_obj& row, int code) {
  double value = 0;
  std::string text;
  (void)row.GetItem({}, code, value, text, 0);
  return value != 0;
}

bool ClaimedOrder(const std::string& mark) { return mark == "1" || mark == "2" || mark == "3"; }

// Returns a reference into the child, valid only while the child lives. The empty string is static
// so that a month outside 0 to 13 can return a reference too.
const std::string& MarkChildClaims(const TChildClaim& child, int month) {
  static const std::string kNone;
  return month >= 0 && month <= 13 ? child.indicator[month] : kNone;
}

}  // namespace

TChildClaim ReadChildClaim(payrolldata::Type_SlevaDeti_obj& row) {
  TChildClaim c;
  c.birth1 = ChildClaimsRowText(row, 3001);
  c.birth2 = ChildClaimsRowText(row, 3002);
  c.first_name = ChildClaimsRowText(row, 3003);
  c.surname = ChildClaimsRowText(row, 3007);
  for (int m = 0; m <= 13; ++m) {
    // Indicators take codes 3008 to 3021 and the ZTP flags 3022 to 3035, so the two runs of
    // fourteen do not overlap. Trimming matters because marks are later compared as whole strings.
    c.indicator[m] = core::TrimSpaces(ChildClaimsRowText(row, 3008 + m));
    c.ztp[m] = RowFlag(row, 3022 + m);
  }
  return c;
}

std::vector<TChildClaim> ReadChildClaims(master::Type_Kmen_obj& employee) {
  payrolldata::TExtObjectListSlevaDeti list;
  list.FillFromMaster(employee);
  std::vector<TChildClaim> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(ReadChildClaim(*list.RecordAt(i)));
  return out;
}

// Everything except "-" and "X" counts, so an empty mark is a claim here, unlike in
// IsChildClaimedInYear, which asks for 1, 2, 3 or N. A row without a surname is no child.
bool IsChildClaimedInMonth(const TChildClaim& child, int month) {
  if (core::TrimSpaces(child.surname).empty()) return false;
  const std::string& mark = MarkChildClaims(child, month);
  return mark != "-" && mark != "X";
}

bool IsChildClaimedInYear(const TChildClaim& child) {
  if (core::TrimSpaces(child.surname).empty()) return false;
  // Indexes 0 and 13 lie outside the year and are left out.
  for (int m = 1; m <= 12; ++m)
    if (ClaimedOrder(child.indicator[m]) || child.indicator[m] == "N") return true;
  return false;
}

std::vector<TChildClaim> ClaimedInMonth(const std::vector<TChildClaim>& children, int month) {
  std::vector<TChildClaim> out;
  std::copy_if(children.begin(), children.end(), std::back_inserter(out),
               [month](const TChildClaim& c) { return IsChildClaimedInMonth(c, month); });
  return out;
}

std::vector<TChildClaim> ClaimedInYear(const std::vector<TChildClaim>& children) {
  std::vector<TChildClaim> out;
  std::copy_if(children.begin(), children.end(), std::back_inserter(out), IsChildClaimedInYear);
  return out;
}

// Walks back while the mark stays the same. With "-" in March and "1" from April to index 13,
// month 13 gives 4. The walk stops at 1, so index 0 is never part of a run.
int FirstMonthOfIndicatorRun(const TChildClaim& child, int month) {
  month = std::clamp(month, 1, 13);
  const std::string& mark = child.indicator[month];
  int first = month;
  while (first > 1 && child.indicator[first - 1] == mark) --first;
  return first;
}

int CountIndicatorMonths(const TChildClaim& child, char mark, int last_month) {
  int count = 0;
  // Index 13 can be counted too, when last_month reaches it; a last_month below 1 gives 0.
  for (int m = 1; m <= std::min(last_month, 13); ++m)
    if (child.indicator[m] == std::string(1, mark)) ++count;
  return count;
}

// Month 13 of 2025 becomes "01/2026", month 4 "04/2025".
std::string ClaimMonthText(int month, int year) {
  if (month == 13) return "01/" + std::to_string(year + 1);
  return (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(year);
}

std::string ChildBirthNumberText(const TChildClaim& child) {
  const std::string second = core::TrimSpaces(child.birth2);
  if (second.empty() || second == "0") return child.birth1;
  return child.birth1 + "/" + child.birth2;
}

// Returns -1 when the birth number is blank, "0" or yields no period. Month 13 is clamped to
// December of the given year.
int ChildAgeInYears(const TChildClaim& child, int month, int year) {
  const std::string first = core::TrimSpaces(child.birth1);
  if (first.empty() || first == "0") return -1;
  core::TYPOBDOBI born{};
  core::BirthNumberToPeriod(first, born);
  if (born.ROK == 0 || born.MES == 0) return -1;
  return core::YearsBetweenPeriods(born, core::TYPOBDOBI{static_cast<std::uint8_t>(std::clamp(month, 1, 12)),
                                                          static_cast<std::uint16_t>(year)});
}

bool IsDependantInEducation(const TChildClaim& child, int month, int year) {
  if (!ClaimedOrder(MarkChildClaims(child, month))) return false;
  const int age = ChildAgeInYears(child, month, year);
  // Ages 17 to 26 pass; an unknown age of -1 fails the lower bound.
  return age > 16 && age < 27;
}

// For a month outside 0 to 13 the chain ends before ztp is indexed.
bool IsDisabledClaimedChild(const TChildClaim& child, int month) {
  return ClaimedOrder(MarkChildClaims(child, month)) && month >= 0 && month <= 13 && child.ztp[month];
}

}  // namespace pel::reports::taxdecl
