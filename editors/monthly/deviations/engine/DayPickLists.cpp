/*
 * Builds the day values offered for the start, end and hour-day cells of a deviation row.
 * DayPickList turns the row's texts into numbers and hands them to one builder per column. Each
 * builder asks the month about its days, collects the fitting ones as text, drops those outside
 * the employment and sets the message when nothing is left. The month is only read, so a list
 * shows its state at the moment of the call. Besides real days the lists may hold 32 for the
 * neighbouring month and, for a start, 33 for a linked continuation.
 */
#include "editors/monthly/deviations/engine/DayPickLists.h"

#include <charconv>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/CellRules.h"
#include "editors/monthly/deviations/engine/DeviationRows.h"

namespace pel::editors::deviations {
namespace {

bool PickCodeBetween(int v, int from, int to) { return v >= from && v <= to; }

bool IsHourCode(int c) { return c == 1009 || c == 1010 || PickCodeBetween(c, 1014, 1018) || c == 1042 || c == 1045; }

// A day the hours fit on and that continues nothing, or one inside a
// linked continuation of the code.
bool TakesHours(const TPracovMes& m, int d, int code, double h) {
  // Hour codes fit a day in state 1 or 2 with enough free hours, whatever code it already holds;
  // other codes also need the day's own code to be no continuation code. With h = 4, code 1016
  // fits a state 2 day with 8 free hours, with h = 9 it does not. The free hours are not asked for
  // in state 6, where only the continuation counts.
  const std::uint8_t s = m.DayState(d);
  if ((s == 1 || s == 2) && h <= m.DayFreeHours(d) &&
      (TPracovMes::IsNotContinuationCode(m.DayCode(d)) || IsHourCode(code)))
    return true;
  return s == 6 && m.IsContinuationOf(d, code);
}

// Also asked about slots 0 and 32, outside the month's own days, so the null test has to come
// before the state and the fund are read.
bool FreeWorkingDay(const TPracovMes& m, int d) { return m.Day(d) != nullptr && m.DayState(d) == 2 && m.DayFund(d) > 0; }

std::vector<std::string> HourDays(const TPracovMes& m, int code, double h, std::string& message) {
  std::vector<std::string> list;
  if (AllowsNoDayCode(code)) list.push_back("0");
  // Codes for any day skip the test of state and free hours, but their days still pass the
  // employment filter below.
  for (int d = 1; d <= m.DaysInMonth(); ++d)
    if (TakesHours(m, d, code, h) || IsAnyDayCode(code)) list.push_back(std::to_string(d));
  // Filtering comes before the test for empty, so the message also appears when the employment
  // removes the last day.
  RemoveDaysOutsideEmployment(list, m);
  if (list.empty()) message = "Již zadány všechny položky pro datum odchylky.";
  return list;
}

std::vector<std::string> EndDays(const TPracovMes& m, int code, int zvl, const std::string& start_text,
                                 std::string& message) {
  const int n = m.DaysInMonth();
  const int start = CellNumber(start_text);
  std::vector<std::string> list;
  // An hourly deviation ends on the day it starts: start 12 offers only 12, and start 32 offers
  // day 1. Only the linked start 33 can offer several ends.
  if (DeviationCodeKind(code) == 3) {
    if (start == 32) {
      list.push_back("1");
    } else if (start == 33) {
      (void)m.AddContinuationEndDays(list, code, true, n, 0);
      if (code != 1021 && m.CanContinueIntoNextMonth(code, n)) list.push_back("32");
    } else {
      list.push_back(core::TrimSpaces(start_text));
    }
  } else {
    bool reached_end = false;
    const auto offer = [&](int d) { list.push_back(std::to_string(d)); };
    // A day in state 0, 1 or 4 is not offered itself but decides whether the days after it are. If
    // day 5 is in state 4 and continues the code, days 6 to 8 in state 2 are offered; a state 1
    // day 9 that does not continue it closes the run until another such day opens it again.
    if (start == 33) {
      bool may = false;
      for (int d = 1; d <= n; ++d) {
        const std::uint8_t s = m.DayState(d);
        if (s == 0 || s == 1 || s == 4)
          may = m.IsContinuationOf(d, code);
        else if (may && (s == 2 || s == 3 || (s == 6 && m.IsContinuationOf(d, code))))
          offer(d);
      }
      reached_end = true;
    } else {
      const int from = start == 32 ? 1 : start;
      // This zvl allows a single day, so the next month comes into question only when that day is
      // the month's last.
      if (zvl == 997) {
        offer(from);
        reached_end = from == n;
      } else {
        // Holds until a day is refused. The run must have no gap: from start 10 with day 14
        // refused, 10 to 13 are offered and 32 is not.
        reached_end = true;
        for (int d = from; d <= n; ++d) {
          const std::uint8_t s = m.DayState(d);
          bool ok = false;
          if (code == 39)
            ok = PickCodeBetween(s, 1, 3) && m.DayMealVoucherFreeEntered(d) && m.DayMealVoucherFreeStored(d);
          else if (code == 35)
            ok = true;
          else
            ok = s == 2 || s == 3 || (s == 6 && m.IsContinuationOf(d, code));
          if (!ok) {
            reached_end = false;
            break;
          }
          offer(d);
        }
      }
    }
    // Going on into the next month needs a run up to the month's end, a free working day in slot
    // 32 and a code from 1 to 6 or 16 to 21.
    const bool paternity_over = code == 21 && zvl == 7 && m.PaternityTaken();
    if (reached_end && FreeWorkingDay(m, 32) && !paternity_over && (PickCodeBetween(code, 1, 6) || PickCodeBetween(code, 16, 21)))
      list.push_back("32");
  }
  RemoveDaysOutsideEmployment(list, m);
  if (list.empty()) message = "Již zadány všechny položky pro den konce odchylky.";
  return list;
}

// Sickness may go on from the previous month while its days still run,
// and only in a kind that continues the running one.
bool SicknessContinues(const TWorkingMonthMaster& k, int code) {
  // Code 3 and the group 1, 2, 4, 5, 6 do not continue each other: running 4 accepts code 2,
  // running 1 refuses code 3. A running code of 0 accepts either.
  if (k.running_sickness_days <= 0) return false;
  const int running = k.running_incapacity_code;
  const bool sick = code == 1 || code == 2 || PickCodeBetween(code, 4, 6);
  return running == 0 || (running == 3 && code == 3) || ((running == 1 || running == 2 || PickCodeBetween(running, 4, 6)) && sick);
}

std::vector<std::string> StartDays(const TPracovMes& m, int code, int zvl, double h, std::string& message) {
  const int n = m.DaysInMonth();
  const TWorkingMonthMaster* k = m.Master();
  std::vector<std::string> list;
  const bool hourly = DeviationCodeKind(code) == 3;
  for (int d = 1; d <= n; ++d) {
    const std::uint8_t s = m.DayState(d);
    bool ok = false;
    if (hourly)
      ok = TakesHours(m, d, code, h);
    else if (code == 39)
      ok = PickCodeBetween(s, 1, 3) && m.DayFund(d) > 0 && m.DayMealVoucherFreeEntered(d) && m.DayMealVoucherFreeStored(d);
    else
      ok = ((s == 2 || s == 3) && TPracovMes::IsNotContinuationCode(m.DayCode(d))) ||
           (s == 6 && m.IsContinuationOf(d, code)) || code == 35;
    if (ok) list.push_back(std::to_string(d));
  }
  bool previous = false;
  if (hourly) {
    // The hours must also fit the slot after the month's last day.
    if (FreeWorkingDay(m, 0) && FreeWorkingDay(m, 1) && h <= m.DayFreeHours(n + 1))
      previous = code == 1021 ? m.PaternityLeaveRunning() : (k != nullptr && k->running_sickness_days > 0);
  } else if (FreeWorkingDay(m, 0) && (m.DayState(1) == 2 || m.DayState(1) == 3)) {
    // Only codes 21, 1021 and 1 to 6 can start in the previous month here; for the rest the value
    // 32 stays out.
    if (code == 21 || code == 1021)
      previous = m.PaternityLeaveRunning();
    else if (PickCodeBetween(code, 1, 6))
      previous = k != nullptr && SicknessContinues(*k, code);
  }
  if (previous) list.push_back("32");
  const auto linked = [&] {
    // With -1 there is no day to link to, so neither 33 nor the continuation days are added.
    if (m.FirstDayAfterContinuable(code, 0, n, hourly) == -1) return;
    list.push_back("33");
    (void)m.AddSicknessContinuationDays(list, code, hourly, n, 0, zvl);
  };
  // The order differs by kind. For hourly codes the linked values are added first and pass the
  // employment filter too; for day codes they come after it, so a list the filter has emptied gets
  // no 33.
  if (hourly) {
    if (!list.empty()) linked();
    if (list.empty()) message = "Již zadány všechny položky pro den-datum začátku odchylky.";
    RemoveDaysOutsideEmployment(list, m);
    if (list.empty()) message = "Již zadány všechny položky pro den - datum odchylky.";
  } else {
    RemoveDaysOutsideEmployment(list, m);
    if (!list.empty()) linked();
    if (list.empty()) message = "Již zadány všechny položky pro den začátku odchylky.";
  }
  return list;
}

}  // namespace

std::vector<std::string> DayPickList(const TDayPickListInput& in, const TPracovMes& month, std::string& message) {
  message.clear();
  const int code = CellNumber(in.code);
  const int zvl = CellNumber(in.zvl);
  const double h = static_cast<double>(core::StrToRealDefLocale(core::TrimSpaces(in.hours), 0));
  if (in.column == kMPrDatum) return HourDays(month, code, h, message);
  if (in.column == kDenKo) return EndDays(month, code, zvl, in.start, message);
  // Any column other than the two tested above is treated as the start cell.
  return StartDays(month, code, zvl, h, message);
}

}  // namespace pel::editors::deviations
