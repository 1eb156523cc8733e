/*
 * Runs the year sheet's period rules on one employee's wage values for a single month and leaves
 * the outcome in the global EldpRowTable. In mode 8 control passes from CreateEldpData through
 * both BuildMonthSheet overloads into BuildSheetRows, whose hooks call FillMonthRowValues while
 * the rows are being decided. BuildMonthSheet then copies codes over, totals the day values, lets
 * AdjustMonthRow clear rows and places the base last. Each build overwrites the table, so a caller
 * must read it before building the next employee.
 */
#include "filings/eldp/creation/EldpMonthPeriods.h"

#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/record_sheets.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::eldpcreation {

namespace km = master::kmen;

namespace {

// Packs a date into one decimal number so that plain comparison follows the calendar: 5 March 2024
// gives 20240305.
std::int64_t SortableDate(core::TYPDATUM d) { return static_cast<std::int64_t>(d.ROK) * 10000 + d.MES * 100 + d.DEN; }
bool IsNoDate(core::TYPDATUM d) { return core::IsEmptyDate(d); }

// Rows are numbered from 1 as in the B19_ and B22_ items; at() throws for anything outside 1 to 3.
EldpTableRow& RowOf(int row) { return EldpRowTable.at(static_cast<std::size_t>(row - 1)); }

enum class Entitlement { Ahead, Reached, InsideMonth };

// Places the Y63abc date against the period. For May 2024, 1 June or no date is Ahead, 1 May is
// Reached because the whole month lies after it, and 2 May is InsideMonth, which splits the month
// between rows.
Entitlement EntitlementOf(master::Type_Kmen_obj& e, const EldpPeriod& p) {
  const core::TYPDATUM n = e.ItemDate("Y63abc", true);
  if (IsNoDate(n) || n.ROK > p.year || (n.ROK == p.year && n.MES > p.month)) return Entitlement::Ahead;
  if (n.ROK < p.year || n.MES < p.month || n.DEN <= 1) return Entitlement::Reached;
  return Entitlement::InsideMonth;
}

// Both bounds are included.
void Zero(EldpTableRow& r, int from, int to) {
  for (int v = from; v <= to; ++v) r.value[static_cast<std::size_t>(v)] = 0;
}

}  // namespace

// The two functions keep a pointer to the employee and read the wage list at each call, so the
// employee must outlive the source; the base is read once, here.
EldpMonthSource MonthSourceOf(master::Type_Kmen_obj& e, int month) {
  EldpMonthSource s;
  master::Type_Kmen_obj* k = &e;
  s.calendar_days = [k, month](int n) { return payrolldata::WageListInteger(*k, month, 3, n, {}, "MzlKD", 0); };
  s.days_after_entitlement = [k, month](int n) {
    return payrolldata::WageListInteger(*k, month, 3, n, {}, "MzlPD", 0);
  };
  s.base = payrolldata::WageListInteger(e, month, 1, 100, {}, "MzlHo", 0);
  return s;
}

bool EmployedInProcessedMonth(master::Type_Kmen_obj& e, const EldpPeriod& period) {
  // Statuses 8 to 19 and above 27 count as not employed whatever the end date says.
  const int status = e.m().u8(km::PRACSTAV);
  if (status <= 7) return true;
  if (status < 20 || status > 27) return false;
  const core::TYPDATUM end = e.ItemDate("Y10abc", true);
  return !IsNoDate(end) && end.ROK == period.year && end.MES == period.month;
}

void FillMonthRowValues(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpMonthSource& src, int row) {
  const auto KD = [&](int n) { return src.calendar_days ? src.calendar_days(n) : 0; };
  const auto PD = [&](int n) { return src.days_after_entitlement ? src.days_after_entitlement(n) : 0; };
  const auto Y = [&](const char* key) { return e.ItemInteger(key); };
  EldpTableRow& r = RowOf(row);
  auto& v = r.value;
  // KD(29) is taken out here and added to value 14, and KD(58) moves from 14 to 13, so the three
  // values keep one total. With KD(16)=8, KD(1)=4 and KD(29)=3, value 12 is 5 and value 14 is 7.
  v[12] = KD(14) + KD(16) + KD(17) + KD(18) + KD(19) + KD(20) + KD(21) - KD(29);
  v[13] = KD(58);
  v[14] = KD(1) + KD(2) + KD(3) + KD(4) + KD(5) + KD(6) - KD(58) + KD(29);

  const core::TYPDATUM first_day = core::PackDate(1, ctx.period.month, ctx.period.year);
  const core::TYPDATUM leave = e.ItemDate("Y54m", true);
  const core::TYPDATUM leave_from = e.ItemDate("Y54ghi", true);
  const bool no_leave_days = Y("Y2e") == 1 || (!IsNoDate(leave) && leave == leave_from);
  const auto after_entitlement = [&] {
    v[16] = Y("Y57b");
    v[17] = Y("Y57i");
    v[18] = Y("Y57c");
    v[19] = Y("Y57m");
    v[20] = Y("Y57h");
    v[21] = Y("Y57o");
    v[22] = Y("Y57n");
  };
  // Must run after after_entitlement, since it totals values 21 and 22 and then wipes 16 to 20.
  const auto special_care = [&] {
    v[15] = v[21] + v[22];
    Zero(r, 5, 9);
    Zero(r, 16, 20);
  };

  switch (EntitlementOf(e, ctx.period)) {
    case Entitlement::Ahead:
      // Later rows keep just values 12 to 14 here.
      if (row != 1) return;
      v[5] = KD(46);
      if (IsNoDate(leave) || SortableDate(leave) < SortableDate(leave_from)) {
        v[7] = KD(1);
      } else if (KD(1) > 0) {
        // The Y54m day itself is not counted. Within one month, from the 5th to the 20th gives 15;
        // a start on or before the 1st gives 20 - 1 = 19.
        if (SortableDate(leave) <= SortableDate(first_day)) v[7] = 0;
        else if (SortableDate(leave_from) <= SortableDate(first_day)) v[7] = leave.DEN - 1;
        else v[7] = leave.DEN - leave_from.DEN;
      }
      if (no_leave_days) v[7] = 0;
      v[5] += v[7];
      v[6] = Y("Y57s");
      v[8] = Y("Y57r");
      v[9] = KD(29);
      v[11] = KD(43);
      if (KD(52) > 0 || KD(54) > 0) Zero(r, 5, 9);
      return;
    case Entitlement::Reached:
      if (row != 1) return;
      v[5] = PD(46);
      v[6] = Y("Y57b");
      v[8] = Y("Y57c");
      v[9] = KD(29);
      v[11] = KD(43);
      v[15] = PD(46) + PD(47);
      after_entitlement();
      if (KD(53) > 0) special_care();
      return;
    case Entitlement::InsideMonth:
      if (row == 1) {
        v[5] = KD(46);
        if (no_leave_days) v[7] = 0;
        v[6] = Y("Y57s");
        v[11] = KD(43);
        v[8] = Y("Y57r");
        // The KD(29) days are split at the entitlement date: with KD(29)=10 and Y57h=4 this row
        // gets 6 and the later row 4.
        v[9] = KD(29) - Y("Y57h");
      } else {
        v[5] = PD(46);
        v[11] = KD(43);
        v[15] = PD(46) + PD(47);
        after_entitlement();
        // Values 6, 8 and 9 repeat 16, 18 and 20, so after_entitlement has to come first.
        v[6] = v[16];
        v[8] = v[18];
        v[9] = v[20];
        if (KD(52) > 0 || KD(54) > 0) Zero(r, 5, 9);
        if (KD(53) > 0) special_care();
      }
      return;
  }
}

// Two tests in sequence, the second overriding the first: a row marked for removal keeps its code
// and dates, with cleared values, when the second also holds. Values 11 to 14, 23 and 24 survive
// either way.
bool AdjustMonthRow(master::Type_Kmen_obj& e, const EldpSheetContext& ctx, const EldpMonthSource& src, int row) {
  const auto KD = [&](int n) { return src.calendar_days ? src.calendar_days(n) : 0; };
  const auto PD = [&](int n) { return src.days_after_entitlement ? src.days_after_entitlement(n) : 0; };
  EldpTableRow& r = RowOf(row);
  bool remove = false;
  const auto clear = [&] {
    Zero(r, 3, 10);
    Zero(r, 15, 22);
  };
  if (e.m().u8(km::DUCHODCE) == 4 || KD(30) == 0 || KD(30) == 2) {
    clear();
    remove = true;
  }
  const core::TYPDATUM first_day = core::PackDate(1, ctx.period.month, ctx.period.year);
  if (KD(45) + PD(45) == 0 &&
      (KD(1) + KD(21) - KD(29) == KD(23) || KD(23) == r.value[12] ||
       (KD(1) == KD(23) && SortableDate(e.ItemDate("Y54m", true)) <= SortableDate(first_day)))) {
    clear();
    remove = false;
  }
  if (remove) {
    // The code becomes an empty string, not kEmptyRowCode; BuildMonthSheet relies on that to see
    // that the row was removed.
    r.code.clear();
    r.from = {};
    r.to = {};
  }
  return remove;
}

bool BuildMonthSheet(master::Type_Kmen_obj& e, const EldpSheetContext& given, const EldpMonthSource& src) {
  // Reset before the selection, so a rejected employee doesn't leave the previous one's rows
  // behind.
  ResetEldpRowTable();
  if (!SelectInsuredEmployee(e)) return false;
  EldpSheetContext ctx = given;
  ctx.mode = 8;
  const int P = ctx.period.year, M = ctx.period.month;
  const auto KD = [&](int n) { return src.calendar_days ? src.calendar_days(n) : 0; };
  const auto PD = [&](int n) { return src.days_after_entitlement ? src.days_after_entitlement(n) : 0; };

  EldpAccumulations a;
  a.insured_days = KD(45);
  a.excluded_days = KD(46);
  a.excluded_more = e.m().u8(km::KDNYVYLOUCDOBYMD);
  a.base = src.base;
  a.days_after_entitlement = PD(45);
  a.sick_after_entitlement = PD(46);
  a.unpaid_after_entitlement = PD(47);
  const bool employed = EmployedInProcessedMonth(e, ctx.period);
  a.after_leaving = employed ? 0 : a.base;
  // Someone no longer employed gets rows only for a positive base; otherwise the result is true
  // with an empty table.
  if (!employed && a.base <= 0) return true;

  EldpRowHooks hooks;
  hooks.regular_row = [&](int row) { FillMonthRowValues(e, ctx, src, row); };
  hooks.entitlement_row = hooks.regular_row;
  hooks.income_row = [&](int row) {
    RowOf(row).value[23] = P;
    RowOf(row).value[24] = M;
  };
  // Scratch records: codes and the B22 days are read back from the first one, and neither is
  // stored.
  payrolldata::Type_EvList_obj first, second;
  (void)BuildSheetRows(e, ctx, a, hooks, first, second, nullptr);

  int rows = 0;
  // Takes the highest row with a code, so gaps are allowed: codes in rows 1 and 3 give 3.
  for (int k = 1; k <= 3; ++k)
    if (!core::TrimSpaces(first.ItemText("B19_" + std::to_string(k))).empty()) rows = k;
  int last_coded = 0;
  for (int k = 1; k <= rows; ++k) {
    const std::string n = std::to_string(k);
    const std::string code = core::TrimSpaces(first.ItemText("B19_" + n));
    if (code.empty() || code == "0") continue;
    EldpTableRow& r = RowOf(k);
    r.code = code;
    // A period that began in another month is cut to this one: a 1 January start becomes 1 May
    // when May is processed, while a 15 May start stays.
    if (r.from.MES != M) r.from = core::PackDate(1, M, P);
    std::int32_t s = 0;
    // Replaces the interim totals left in 5 and 15 by the row filling with sums of the final
    // parts.
    for (int v = 6; v <= 10; ++v) s += r.value[static_cast<std::size_t>(v)];
    r.value[5] = s;
    s = 0;
    for (int v = 16; v <= 22; ++v) s += r.value[static_cast<std::size_t>(v)];
    r.value[15] = s;
    r.value[3] = first.ItemInteger("B22_" + n);
    last_coded = k;
  }
  // Has to follow the loop above, which would write code and value 3 back into a cleared row.
  for (int k = 1; k <= rows; ++k) (void)AdjustMonthRow(e, ctx, src, k);
  // The whole month's base goes to the last coded row, after the adjustment because that zeroes
  // value 4. If that row was removed, no row receives it here.
  if (last_coded > 0 && !RowOf(last_coded).code.empty()) {
    const int pensioner = e.m().u8(km::DUCHODCE);
    RowOf(last_coded).value[4] = last_coded == 1 && (pensioner == 4 || pensioner == 1) ? 0 : src.base;
  }
  return true;
}

bool BuildMonthSheet(master::Type_Kmen_obj& e, std::function<char(master::Type_Kmen_obj&)> activity) {
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the table is still emptied and the answer still follows the
  // selection.
  if (p == nullptr) {
    ResetEldpRowTable();
    return SelectInsuredEmployee(e);
  }
  EldpSheetContext ctx;
  ctx.period = {p->PeriodYear(), p->PeriodMonth(), p->IsStateOut()};
  ctx.today = core::TodayDate();
  ctx.activity = std::move(activity);
  return BuildMonthSheet(e, ctx, MonthSourceOf(e, ctx.period.month));
}

bool CreateEldpData(int mode, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* holder) {
  if (mode != 8) return CreateYearEldpData(mode);
  // Returns before any reset, so EldpRowTable keeps its earlier content.
  if (employee == nullptr || holder == nullptr) return true;
  master::TExtObjectListKmen* list = holder->EOLKmen.get();
  return BuildMonthSheet(*employee, [list](master::Type_Kmen_obj& e) { return ActivityLetterOf(list, e); });
}

// Passes no employee, so mode 8 does nothing here and returns true.
bool RunCreateEldpData(int mode) { return CreateEldpData(mode, nullptr, nullptr); }

}  // namespace pel::filings::eldpcreation
