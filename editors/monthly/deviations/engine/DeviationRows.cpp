/*
 * Turns the rows typed on the deviation screens into sort keys, checks them against the employee's
 * working month and copies them into deviation records. DeviationRowKey fixes the order and
 * CollectRows applies it for both the recheck and the saving, so both walk the rows alike. The
 * recheck empties the month's entered layer and its holiday counters, then enters the rows one by
 * one; later rows are judged against what earlier ones booked. Results go back into the rows as
 * cell errors and, for some codes, as a rewritten hours text.
 */
#include "editors/monthly/deviations/engine/DeviationRows.h"

#include <algorithm>
#include <cstdio>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/DayCellRules.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/month_items.h"

namespace pel::editors::deviations {
namespace {

// Indexed by TDeviationColumn, so the order must follow that enum; a shifted entry would send a
// cell's text to another item of the record.
constexpr std::array<std::string_view, kDeviationColumns> kIds = {
    "Y1a", "Jmeno", "OdKod", "DenZa", "DenKo", "MPrDatum", "Hod", "Dnu", "ZvlDN", "OdZkr", "Y1b"};

// Pads on the left so that numbers of one width sort correctly as text: "5" at width 2 becomes
// "05" and sorts before "12". A text longer than the width is returned uncut.
std::string Padded(std::string text, std::size_t width, char pad) {
  if (text.size() < width) text.insert(0, width - text.size(), pad);
  return text;
}

std::string Trimmed(const TDeviationRow& row, int c) { return core::TrimSpaces(row.Text(c)); }

bool Filled(const TDeviationRow& row, int c) { return !Trimmed(row, c).empty(); }

// Not through the C library: a Czech process locale would change its
// decimal separator.
std::string TwoDecimals(double v) { return core::FormatRealFixed(0, 2, false, v); }

bool IsSickness(int code) { return code == 2 || code == 4 || code == 5; }

// A continuation written as a new start on the day after the previous row's
// end: the row must be linked (33) instead.
void CheckLinkedStart(TDeviationRow& row, bool wrong, int number, const char* text) {
  // An error is cleared only when it carries this check's own number. Two link checks run one
  // after the other on the same row, and without the test the check for 517 would wipe a 514 set
  // just before.
  TDeviationCell& dz = row.Cell(kDenZa);
  if (wrong) {
    dz.SetError(text);
    row.Cell(kDenKo).SetError(text);
  } else if (ReadCellErrorCode(dz.message) == number) {
    dz.ClearError();
    row.Cell(kDenKo).ClearError();
  }
}

// The end day against the employee's dates, silently: a failure stays on DK.
void CheckEndDay(const TPracovMes& month, TDeviationRow& row) {
  const TWorkingMonthMaster* k = month.Master();
  if (k == nullptr) return;
  TDayCellInput in;
  in.end_cell = true;
  in.start = row.Text(kDenZa);
  in.end = row.Text(kDenKo);
  in.code = row.Text(kOdKod);
  in.zvl = row.Number(kZvlDN);
  in.year = month.Year();
  in.month = month.Month();
  in.days_in_month = month.DaysInMonth();
  TDayCellEffects effects;
  std::string message;
  // This sets an error but does not clear one, so in the recheck it runs after the entry step,
  // which may clear the same cell. The effects reported by the check are dropped.
  if (!CheckDayCell(in, *k, &month, effects, message)) row.Cell(kDenKo).SetError(message);
}

}  // namespace

std::string_view DeviationColumnId(int column) {
  return column >= 0 && column < kDeviationColumns ? kIds[static_cast<std::size_t>(column)] : std::string_view{};
}

int TDeviationRow::Number(int c) const {
  int code = 0;
  const std::int32_t v = core::ValIntBlankZero(core::TrimSpaces(Text(c)), code);
  return code == 0 ? v : 0;
}

// Hours that cannot be read give 0, as an empty cell does; a caller that must tell an empty cell
// from zero hours tests the text with Filled.
double TDeviationRow::Hours() const {
  int code = 0;
  const double v = core::ValReal(core::TrimSpaces(Text(kHod)), code);
  return code == 0 ? v : 0;
}

int ReadCellErrorCode(std::string_view m) {
  // Exactly three digits are needed: "(E514)U" gives 514, while "(E14)U" has no bracket in sixth
  // place and gives 0.
  if (m.size() < 6 || m[0] != '(' || m[1] != 'E' || m[5] != ')') return 0;
  int n = 0;
  for (std::size_t i = 2; i < 5; ++i) {
    if (m[i] < '0' || m[i] > '9') return 0;
    n = n * 10 + (m[i] - '0');
  }
  return n;
}

// The parts are padded to fixed widths, so plain string order sorts by employee, code group,
// start, end and code. The grid row at the end keeps the keys distinct and leaves otherwise equal
// rows in screen order.
std::string DeviationRowKey(const TDeviationRow& row, int grid_row, bool all_employees) {
  const std::string code_text = Trimmed(row, kOdKod);
  if (code_text.empty()) return {};
  if (all_employees && Trimmed(row, kY1a).empty()) return {};
  const int code = row.Number(kOdKod);
  const bool tracked = DeviationCodeKind(code) != 0;
  std::string key;
  if (all_employees) key += Padded(std::to_string(row.Number(kY1a)), 7, '0') + "\n";
  // Tracked codes share the group 99999, so they are sorted among themselves by day before code.
  // The link checks rely on this, because they compare a row with the one just before it.
  key += (tracked ? std::string("99999") : Padded(std::to_string(code), 5, '0')) + "\n";
  std::string start = Filled(row, kDenZa) ? Trimmed(row, kDenZa) : Trimmed(row, kMPrDatum);
  // A start of 32 sorts ahead of day 1. A linked row (33) takes its end day instead: 33 to 14
  // sorts as 14, behind the row from 5 to 9 that it continues.
  if (start == "32") start = "0";
  if (start == "33") start = Trimmed(row, kDenKo);
  key += Padded(start, 2, '0') + "\n";
  key += Padded(Filled(row, kDenKo) ? Trimmed(row, kDenKo) : Trimmed(row, kMPrDatum), 2, '0') + "\n";
  // The thousand is dropped so that a code and its counterpart sort alike: 2 and 1002 both give
  // 99992.
  key += (tracked ? Padded(std::to_string(code > 1000 ? code - 1000 : code), 5, '9')
                  : Padded(std::to_string(code), 5, '0')) +
         "\n";
  key += Padded(Trimmed(row, kDnu), 4, '0') + "\n";
  key += Padded(Trimmed(row, kZvlDN), 4, '0') + "\n";
  key += Padded(Trimmed(row, kHod), 7, '0') + "\n";
  key += Padded(std::to_string(grid_row), 4, '0');
  return key;
}

std::vector<int> CollectRows(const std::vector<TDeviationRow>& rows, bool all_employees, std::int32_t personal_number) {
  std::vector<std::pair<std::string, int>> keyed;
  keyed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A negative personal_number switches the filter off; RecheckEmployee passes -1 this way when
    // the rows belong to one employee.
    if (personal_number >= 0 && rows[i].Number(kY1a) != personal_number) continue;
    // The key counts grid rows from 1, but the result holds indexes into rows, which start at 0.
    std::string key = DeviationRowKey(rows[i], static_cast<int>(i) + 1, all_employees);
    if (!key.empty()) keyed.emplace_back(std::move(key), static_cast<int>(i));
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<int> out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

bool CheckDeviationCode(int code, const TEmployeeFacts& f, std::string& message) {
  // The status check comes first and a failure there skips the second check, so message comes from
  // the first check that failed.
  return CheckWorkStatusForDeviations(code, f.work_status, false, message) &&
         CheckDeviationCodeForEmployee(code, f.category, f.activity, false, message);
}

void RecheckEmployee(TPracovMes& month, std::vector<TDeviationRow>& rows, std::int32_t personal_number,
                     int current_row, const TEmployeeFacts& facts, bool all_employees, bool check_end_days) {
  RecheckEmployeeRows(month, rows, CollectRows(rows, all_employees, all_employees ? personal_number : -1),
                      current_row, facts, check_end_days);
}

void RecheckEmployeeRows(TPracovMes& month, std::vector<TDeviationRow>& rows, const std::vector<int>& order,
                         int current_row, const TEmployeeFacts& facts, bool check_end_days) {
  // The entered layer and the three counters are emptied together, because the loop books the rows
  // anew; leftovers would count the same holiday twice.
  month.ResetEnteredDeviations();
  month.old_days_drawn_entered = 0;
  month.hours_drawn_entered = 0;
  month.zvl_hours_entered = 0;
  bool paternity_met = false;
  int prev_code = 0, prev_zvl = 0, prev_dk = 0, rechecked = 0;
  // Worked out at each call, since the loop adds to the entered days: 5 old days with 2 stored and
  // 1 entered leave 2.
  const auto old_left = [&] {
    return month.old_balance_days - month.old_days_drawn_entered - month.old_days_drawn_stored;
  };
  for (const int r : order) {
    TDeviationRow& row = rows[static_cast<std::size_t>(r)];
    const int code = row.Number(kOdKod);
    const int zvl = row.Number(kZvlDN);
    const int dz = row.Number(kDenZa);
    const int dk = row.Number(kDenKo);
    const bool paternity = code == 21 && zvl == 7;
    // The current row is neither entered into the month nor counted as rechecked, but its code and
    // zvl still become the previous values for the row after it.
    if (r == current_row) {
      if (paternity) {
        if (paternity_met)
          row.Cell(kZvlDN).SetError("(E511)Otcovská může být zadána pouze jednou.");
        else
          paternity_met = true;
      }
      prev_code = code;
      prev_zvl = zvl;
      continue;
    }
    ++rechecked;
    if (paternity) {
      if (paternity_met) {
        row.Cell(kZvlDN).SetError("(E512)Otcovská může být zadána pouze jednou.");
      } else {
        paternity_met = true;
        // Only error 512 is removed, so a message from another check on this cell survives.
        if (ReadCellErrorCode(row.Cell(kZvlDN).message) == 512) row.Cell(kZvlDN).ClearError();
      }
    }
    std::string msg;
    if (Filled(row, kOdKod)) {
      if (!CheckDeviationCode(code, facts, msg)) row.Cell(kOdKod).SetError(msg);
      // True when the row starts on the day after the previous end without being linked, such as
      // 15 after 14. The test for 33 matters after an end of 32, where a proper link would
      // otherwise look like the next day.
      const bool linked_wrong_base = prev_dk >= 1 && dz != 33 && dz == prev_dk + 1;
      switch (DeviationCodeKind(code)) {
        case 1: {
          if (Filled(row, kDenZa) && Filled(row, kDenKo)) {
            long double h = 0, d = 0;
            // The split is asked for before the row is entered, but its hours and days are booked
            // only if the entry succeeds.
            const bool split = code == 9 && month.SplitHolidayDays(dz, dk, h, d, static_cast<double>(old_left()));
            if (!month.EnterFullDayDeviation(dz, dk, code, 0, zvl, msg)) {
              row.Cell(kDenZa).SetError(msg);
              row.Cell(kDenKo).SetError(msg);
            } else {
              // Cleared ahead of the link and end-day checks, which write to the same cells;
              // clearing later would erase their findings.
              row.Cell(kDenZa).ClearError();
              row.Cell(kDenKo).ClearError();
              if (split) {
                month.hours_drawn_entered += static_cast<double>(h);
                month.old_days_drawn_entered += d;
                row.Cell(kHod).text = TwoDecimals(static_cast<double>(h));
              }
            }
          }
          // These hours feed OpenPeriodHolidayBalances, which divides them by the daily hours to
          // take off old days. That is why missing daily hours are an error while there is an old
          // balance.
          if (code == 9 && (facts.category == 3 || facts.category == 4) && row.Hours() > 0) {
            if (month.old_balance_days > 0) {
              if (month.Master() && month.Master()->daily_hours > 0)
                row.Cell(kHod).ClearError();
              else
                row.Cell(kHod).SetError(
                    "(E513)Zaměstnanec nemá vyplněn úvazek 52e - nelze čerpat loňskou dovolenou");
            }
            month.zvl_hours_entered += row.Hours();
          }
          // Both rows must have code 2, 4 or 5: a 2 ending on 14 followed by a 4 starting on 15
          // gets error 514.
          CheckLinkedStart(row, IsSickness(code) && IsSickness(prev_code) && linked_wrong_base, 514,
                           "(E514)U navazujících odchylek (2,4,5,1002,1004,1005) musí být DZ = 33");
          CheckLinkedStart(row, paternity && prev_code == 1021 && linked_wrong_base, 517,
                           "(E517)U navazujících odchylek otcovské (21 a 1021) musí být DZ = 33");
          if (check_end_days) CheckEndDay(month, row);
          prev_dk = dk;
          break;
        }
        case 2: {
          const int day = row.Number(kMPrDatum);
          double hours = row.Hours();
          // An entry of 881 is replaced by half the day's scheduled hours, so 8 scheduled hours
          // leave 4. Without a day the cell is emptied, and the Filled test below then skips the
          // entry although hours still holds 881.
          if (hours == 881) {
            if (!Filled(row, kMPrDatum)) {
              row.Cell(kHod).text.clear();
            } else {
              hours = month.Day(day) ? month.ScheduledHours(day) / 2 : 0;
              row.Cell(kHod).text = TwoDecimals(hours);
            }
          }
          // An hourly row has no end day to continue from, so the next row is not measured against
          // an earlier span.
          prev_dk = 0;
          if (Filled(row, kMPrDatum) && Filled(row, kHod)) {
            if (!month.EnterHourlyDeviation(day, -1, hours, code, 1, zvl, msg)) {
              row.Cell(kMPrDatum).SetError(msg);
              row.Cell(kHod).SetError(msg);
            } else {
              if (code == 1009 && hours > 0) {
                // Half a day comes off the old days while any remain; after that the hours
                // themselves are booked. Earlier rows already lower old_left, so row order decides
                // which applies.
                if (old_left() > 0)
                  month.old_days_drawn_entered += 0.5L;
                else
                  month.hours_drawn_entered += hours;
              }
              row.Cell(kMPrDatum).ClearError();
              row.Cell(kHod).ClearError();
            }
          }
          break;
        }
        case 3:
          if (Filled(row, kDenZa) && Filled(row, kDenKo) && Filled(row, kHod)) {
            // Kind 3 books its hours on the end day and passes the start as second argument, where
            // kind 2 passes -1.
            if (!month.EnterHourlyDeviation(dk, dz, row.Hours(), code, 1, zvl, msg)) {
              row.Cell(kDenKo).SetError(msg);
              row.Cell(kHod).SetError(msg);
            } else if (const int e = ReadCellErrorCode(row.Cell(kHod).message); e >= 518 && e <= 524) {
              row.Cell(kDenKo).ClearError();
              row.Cell(kHod).ClearError();
            }
            if (check_end_days) CheckEndDay(month, row);
            // Here the link checks follow the end-day check, so a link error is the one left on
            // the end cell; for kind 1 the end-day error wins.
            CheckLinkedStart(row,
                             code != 1001 && code != 1003 && code != 1006 && IsSickness(prev_code) &&
                                 linked_wrong_base,
                             515, "(E515)U navazujících odchylek (2,4,5,1002,1004,1005) musí být DZ = 33");
            CheckLinkedStart(row, code == 1021 && prev_code == 21 && prev_zvl == 7 && linked_wrong_base, 516,
                             "(E516)U navazujících odchylek otcovské (21 a 1021) musí být DZ = 33");
            prev_dk = dk;
          }
          break;
        default:
          break;
      }
    }
    prev_code = code;
    prev_zvl = zvl;
  }
  // Counts the rows visited apart from the current one, including those that got errors.
  month.entered_deviation_count = rechecked;
}

bool CheckEmployeeItemLimit(const std::vector<TDeviationRow>& rows, int column, std::string_view text,
                            int stored_items, std::string& message) {
  const std::string wanted = core::TrimSpaces(text);
  if (wanted.empty() || wanted == "0") return true;
  int same = 0;
  for (const TDeviationRow& row : rows)
    if (Trimmed(row, column) == wanted) ++same;
  // The sum must stay under 22: 15 matching rows with 6 stored items pass, 16 with 6 are refused.
  // Rows match by trimmed text, so 12 and 012 count separately.
  if (same + stored_items < kMaxItemsPerEmployee) return true;
  message = column == kJmeno ? "U zaměstnance ( " + wanted + " ) již zádán maximální počet položek( 22 )!!!"
                             : "U zaměstnance ( Osobní čís.:" + wanted + " ) již zádán maximální počet položek( 22 )!!!";
  return false;
}

void FillDeviationRecord(payrolldata::Type_MSO_obj& rec, const TDeviationRow& row, ::pel::master::Type_Kmen_obj* employee) {
  // Emptied first because WriteRowsToDocuments reuses records that held another row; a column
  // skipped below would otherwise keep its old value.
  rec.SetRecord(payrolldata::TMsoRecord{});
  rec.SetDeviation(nullptr);
  rec.SetMaster(employee);
  rec.SetEmployeeId(employee ? employee->EmployeeId() : 0);
  const int code = row.Number(kOdKod);
  const int category = employee ? employee->m().u8(::pel::master::kmen::KATZPRAC) : 0;
  // The code column precedes the day and hour columns in the enum, so the code is stored before
  // them.
  for (int c = 0; c < kDeviationColumns; ++c) {
    if (c == kY1a || c == kOdZkr || c == kJmeno || c == kY1b) continue;
    std::string id(DeviationColumnId(c));
    if (!IsDeviationColumnApplicable(code, id, category)) continue;
    std::string text = row.Text(c);
    // For a text of blanks, find_last_not_of returns npos and npos + 1 wraps to 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    (void)rec.SetItemByKey(id, text);
  }
  // A code the definitions lack keeps its number rather than becoming 0.
  if (rec.Deviation() == nullptr) rec.SetKeptCode(static_cast<std::uint16_t>(code));
}

int WriteRowsToDocuments(const std::vector<TDeviationRow>& rows, payrolldata::TExtObjectListMSO& documents,
                         const std::function<::pel::master::Type_Kmen_obj*(std::int32_t)>& find_employee) {
  int written = 0;
  for (const int r : CollectRows(rows, true)) {
    const TDeviationRow& row = rows[static_cast<std::size_t>(r)];
    // Equality means the existing records are used up, so one must be appended before
    // Items(written) is read.
    if (written == documents.Count())
      documents.Add(payrolldata::Type_MSO_obj::CreateDeviation(documents.DeviationList()));
    auto* rec = static_cast<payrolldata::Type_MSO_obj*>(documents.Items(written));
    ++written;
    FillDeviationRecord(*rec, row, find_employee ? find_employee(row.Number(kY1a)) : nullptr);
  }
  while (documents.Count() > written) documents.Delete(documents.Count() - 1);
  return written;
}

}  // namespace pel::editors::deviations
