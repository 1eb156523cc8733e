/*
 * Turns a deviation code into a description of its row: which cells open, which are emptied and
 * what they offer. CodeRowSetup sorts the code into whole-day, day-with-hours or hour codes, lets
 * SetCodeDependentCells settle the ZVL and days cells, then sets the day cells. That order
 * matters, because the later steps replace some of the earlier values. Nothing is written to the
 * row here; the caller applies the returned structure when its applies flag is set.
 */
#include "editors/monthly/deviations/engine/CodeRowSetup.h"

#include <algorithm>

#include "core/statutory/statutory_values.h"

namespace pel::editors::deviations {
namespace {

bool In(int v, int from, int to) { return v >= from && v <= to; }

using TList = std::vector<std::string>;

// Both ends are included, and from greater than to gives an empty list.
TList Numbers(int from, int to) {
  TList out;
  for (int v = from; v <= to; ++v) out.push_back(std::to_string(v));
  return out;
}

// 32 and 33 are markers beyond the calendar: as a start, 32 carries on from the previous month and
// 33 follows an earlier deviation, while as an end 32 means the last day. With n = 30 and both
// flags the list is 1 to 30, 32, 33, without 31.
TList DayValues(int n, bool with32, bool with33) {
  TList out = Numbers(1, n);
  if (with32) out.push_back("32");
  if (with33) out.push_back("33");
  return out;
}

TList CareList(const TCodeRowInput& in, const TWorkingMonthMaster& k) {
  // Activity 1 gets the month entries only once the law change is in force for the processed
  // period; the other relations listed get them in every period.
  const bool with_month =
      (k.activity == 1 &&
       core::statutory::law_in_force(core::statutory::LawChange::kAgreementInsuranceFirstMonth, in.year, in.month)) ||
      k.activity == 2 || k.activity == 22 || k.activity_spec == 3 || k.activity_spec == 4;
  if (!with_month) return {"0", "90 [dlouhodobé ošetřování]", "999 [nepočítat náhradu]"};
  const std::string text = " [ měsíc vystavení OČR  ]";
  // January wraps round, so month 1 offers "1" and "12".
  const int previous = in.month == 1 ? 12 : in.month - 1;
  return {"0", std::to_string(in.month) + text, std::to_string(previous) + text, "90 [dlouhodobé ošetřování]",
          "999 [nepočítat náhradu]"};
}

// The ZVL values of the codes that take one; none for the rest.
std::optional<TList> BenefitList(int c, const TCodeRowInput& in, const TWorkingMonthMaster& k,
                                 const TPracovMes* month) {
  if (c == 1 || c == 1001) return TList{"0", "998", "999"};
  if (c == 2 || c == 4 || c == 5 || c == 1002 || In(c, 1004, 1006))
    return TList{"0", "997 [není vyloučená doba ]", "998 [nevyplácet náhradu]", "999 [neúčast na NP]"};
  if (c == 3 || c == 1003) return CareList(in, k);
  if (c == 6)
    return TList{"0", "996 [karanténa bez Izolačky]", "997 [není vyloučená doba ]", "998 [nevyplácet náhradu]",
                 "999 [neúčast na NP]"};
  if (c == 7 || c == 8 || c == 11 || c == 13 || c == 1007 || c == 1008 || c == 1013)
    return TList{"0 [placeno průměrným výdělkem]", "1 [placeno tarifem]"};
  if (c == 10) return TList{"0", "1 [dle kolentivní smlouvy]", "7 [Náhrada akce děti]"};
  if (c == 12 || c == 1012) return Numbers(0, 100);
  if (c == 21) {
    // Once paternity leave was taken the choice of 7 disappears. Without a month it counts as not
    // taken and both values are offered.
    if (month != nullptr && month->PaternityTaken()) return TList{"0"};
    return TList{"0 [rodičovská]", "7 [otcovská]"};
  }
  if (c == 1021) return TList{"7 [otcovská]"};
  if (c == 1039) return TList{"0", "2"};
  if (c == 1040) return TList{"1 [1 sazba procentem ve 2.1]", "2 [2 sazba procentem ve 2.1]"};
  if (c == 1044)
    return TList{"0 [bez kategorie]",
                 "3 [do 3. kategorie, překračovány hygienické limity (hluk, chemické látky, vibrace, fyzická zátěž ...]",
                 "4 [do 4. kategorie rizikové práce (prach, chemické látky, hluk, vibrace ...]"};
  return std::nullopt;
}

// Empties the cell even when the caller did not ask for clearing. It also locks the cell, so it
// has to run before the code that reopens it; a pick list already set is kept.
void Empty(TCodeCell& cell) {
  cell.emptied = true;
  cell.value.reset();
  cell.editable = false;
}

// The ZVL and days cells for the code.
void SetCodeDependentCells(TCodeRowSetup& r, const TCodeRowInput& in, const TWorkingMonthMaster& k,
                           const TPracovMes* month) {
  const int c = in.code;
  const int n = in.days_in_month;
  // With 30 days and 22 working days this offers 0 to 8. The max keeps the list at a single "0" if
  // the working days exceed the month.
  const TList free_day_count = Numbers(0, std::max(n - in.working_days, 0));
  const TList day_count = Numbers(0, n);
  if (auto list = BenefitList(c, in, k, month)) {
    r.zvl.pick_list = std::move(list);
    r.zvl.editable = true;
    Empty(r.days);
    // Code 12 gets no preset. The others get "0" only in an empty cell, so a ZVL already entered
    // survives.
    if (c != 12) {
      r.zvl.value = "0";
      r.zvl.value_if_empty = true;
    }
    return;
  }
  // Both cells start emptied and locked, and the branches below only reopen them. The emptied flag
  // stays set, so a value left from the previous code is dropped even where the cell opens again.
  Empty(r.zvl);
  Empty(r.days);
  if (c == 9) {
    // For categories 3 and 4 a holiday is entered as hours alone; CodeRowSetup leaves their start
    // locked and empties the end.
    if (k.category == 3 || k.category == 4) r.hours.editable = true;
  } else if (In(c, 1024, 1026) || In(c, 1032, 1034) || c == 1036 || c == 1043) {
    r.days.pick_list = In(c, 1024, 1026) ? free_day_count : day_count;
    r.days.editable = true;
  } else if (In(c, 1027, 1029) || c == 1031) {
    r.days.pick_list = c == 1031 ? day_count : free_day_count;
    r.zvl.pick_list = c == 1031 ? TList{"0", "999 [náhrada bude vypočtena]"}
                                : TList{"0", "999 [nepočítat příplatek za práci ve svátek]"};
    r.days.editable = r.zvl.editable = true;
  }
}

}  // namespace

TCodeRowSetup CodeRowSetup(const TCodeRowInput& in, const TWorkingMonthMaster& k, const TPracovMes* month) {
  TCodeRowSetup r;
  for (TCodeCell* cell : {&r.start, &r.end, &r.hour_day, &r.hours, &r.days, &r.zvl}) cell->emptied = in.clear;
  const int c = in.code;
  const int n = in.days_in_month;
  // Code 1043 is handled with the whole-day codes despite its number, and the hour ranges below
  // leave it out. It has neither start nor end and uses just its days cell.
  const bool whole_days = In(c, 1, 21) || c == 35 || In(c, 37, 39) || c == 42 || c == 45 || c == 1043;
  const bool day_hours = In(c, 1001, 1006) || c == 1021;
  const bool hour_codes =
      In(c, 1007, 1018) || In(c, 1022, 1042) || c == 1044 || c == 1045 || c == 1052 || In(c, 9024, 9026);
  // The emptied flags may already be set from `clear` here, but applies stays false, so they are
  // not meant to be acted on.
  if (!whole_days && !day_hours && !hour_codes) return r;
  r.applies = true;
  SetCodeDependentCells(r, in, k, month);
  if (whole_days) {
    Empty(r.hour_day);
    if ((c == 9 && (k.category == 3 || k.category == 4)) || c == 1043) {
      Empty(r.end);
      return r;
    }
    // Only the start opens. The end receives its pick list now and is opened by CheckDayCell once
    // a start is given.
    r.start.editable = true;
    if (In(c, 1, 6)) {
      r.start.pick_list = DayValues(n, true, true);
      r.end.pick_list = DayValues(n, true, false);
    } else if (c == 21 && month != nullptr && month->PaternityLeaveRunning()) {
      r.start.pick_list = r.end.pick_list = DayValues(n, true, false);
    } else if (In(c, 16, 21)) {
      r.start.pick_list = DayValues(n, false, false);
      r.end.pick_list = DayValues(n, true, false);
    } else {
      r.start.pick_list = r.end.pick_list = DayValues(n, false, false);
    }
  } else if (day_hours) {
    Empty(r.hour_day);
    r.start.editable = true;
    r.start.pick_list = DayValues(n, true, true);
    r.end.pick_list = DayValues(n, true, false);
    // Must come after SetCodeDependentCells, which preset "0" for every code with a ZVL list
    // except 12. With value_if_empty off, the 7 also replaces a value already in the cell.
    if (c == 1021) {
      r.zvl.value = "7";
      r.zvl.value_if_empty = false;
    }
  } else {
    r.hours.editable = true;
    // Codes booked to one day open Den(Datum) and lose the end. The rest, such as 1007 or 1036,
    // carry hours for the month, so their Den(Datum) is emptied instead.
    const bool on_a_day = c == 1009 || c == 1010 || In(c, 1014, 1018) || In(c, 1022, 1029) || In(c, 1032, 1035) ||
                          c == 1041 || c == 1042 || c == 1045;
    if (on_a_day) {
      r.hour_day.editable = true;
      Empty(r.end);
    } else {
      Empty(r.hour_day);
    }
  }
  return r;
}

}  // namespace pel::editors::deviations
