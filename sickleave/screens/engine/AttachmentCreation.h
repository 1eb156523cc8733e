#pragma once
// The creation of a case's attachment to a benefit claim from the payroll
// data: the month rules around the start of the event, the assessment
// month (the payroll data of an earlier month taken for it and given back
// on every way out), the thirty counted days, and what the creation adds to
// the record the fill from the employee master makes: the last day worked,
// the child under four of section (g), the unpaid leave of each assessment
// row, the place of signature and the creation date.
//
// The window asks the questions before (the unsaved changes, the employee
// link, the combination of parts, a creation again, the record lock) and
// writes and shows the record after; everything here needs no window.
// Messages go through the program's message box; warnings about the
// employee's data are collected and shown once at the end of a pass.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/screens/engine/FirstDayShift.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListBankPrij;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::sickleave::screens {

// The start's month against the processing period P: an earlier month
// gives the months back to it; the month after P only once the payroll is
// computed; later, or before 01/2020, is refused with its message.
[[nodiscard]] bool CheckStartMonthAgainstPeriod(core::TYPDATUM start, core::TYPOBDOBI processing, bool computed,
                                                int& months_back);

// The choice among assessment periods: the index chosen, -1 cancel.
using TPeriodChooser = std::function<int(const std::string& caption, const std::string& prompt,
                                         const std::vector<std::string>& items, int preselect)>;

// The assessment windows of a care with closed schools (the extended
// kind): twelve months sliding back a month at a time from the start (from
// the processing month for a start in the month after it) to 12/2021.
// 0 or 1 taken (months back and the start moved back by the chosen
// index), 101 a start before 12/2021, 102 a start two or more months
// after P, 103 cancelled.
[[nodiscard]] int OfferOcrClosedSchoolsPeriods(core::TYPDATUM& start, int& months_back, core::TYPOBDOBI processing,
                                               const TPeriodChooser& choose);

// (a): the last day worked before the incapacity against its start.
struct TLastDayWorked {
  bool worked = false;
  double hours = 0;
};
[[nodiscard]] TLastDayWorked LastDayWorkedRule(core::TYPDATUM last_worked, double hours, core::TYPDATUM start,
                                               const std::string& employee, core::TExtInfotext& lines);

// (g): the last child's age at the month of the event (the month after row
// 12, or P when row 12 is empty), for maternity only.
struct TChildUnderFour {
  int code = 0;                    // -1, 0, 1, 2 or 3; 0 when not maternity
  bool starts_within_four = false;
  core::TYPDATUM birth{};          // cleared for a child older than four years and a month
};
[[nodiscard]] TChildUnderFour ChildUnderFourRule(int benefit_kind, core::TYPDATUM birth, core::TYPOBDOBI row12,
                                                 core::TYPOBDOBI processing, int delta, core::TYPDATUM start,
                                                 const std::string& employee, core::TExtInfotext& lines);

// The unpaid leave days of every assessment row that holds a month, from
// the wage lists (last year's for rows of 2025, and for rows of 2026 in
// January 2027; this year's otherwise, rows of 2024 none, in January 2027
// no other row) and the text of rows 1 to 12 that have some. `days` gives
// the sum of the four day counters of a month (none: the record could not
// be read, counted as 0).
struct TUnpaidLeave {
  std::array<std::uint8_t, 14> days{};
  std::string text;  // at most 200 characters
};
using TUnpaidDaysLookup = std::function<std::optional<int>(bool last_year, core::TYPOBDOBI month)>;
[[nodiscard]] TUnpaidLeave UnpaidLeaveRule(const std::array<core::TYPOBDOBI, 14>& rows, core::TYPOBDOBI current,
                                           const TUnpaidDaysLookup& days);

// The counted days of the assessment window chosen by delta (-1, 0, 1):
// false (after "Zvláštní chyba") when row 12 is not the month before the
// current period; not_enough when fewer than 30 days (7 before 02/2018)
// were counted and the counting left the processing year.
struct TCountedDaysInput {
  std::array<core::TYPOBDOBI, 14> months{};
  std::array<int, 14> days{};
  core::TYPOBDOBI current{};       // the period of the (possibly switched) parameters
  bool computed = false;           // state OUT
  int current_month_days = 0;      // the counted days of the current month (delta 1)
  core::TYPOBDOBI employment_start{};
  int processing_year = 0;         // P015
};
[[nodiscard]] bool CheckThirtyCountedDays(const TCountedDaysInput& in, int delta, bool& not_enough);

// The employee's telephone and e-mail a 2025 attachment states (UTF-8):
// the current state's, each taken from the employee's personal data when
// the state has none, cut to the attachment's 20 and 50 characters.
struct TAttachmentContacts {
  std::string telephone, email;
};
[[nodiscard]] TAttachmentContacts AttachmentContacts(const std::string& state_telephone, const std::string& state_email,
                                                     const std::string& personal_telephone,
                                                     const std::string& personal_email);

struct TAttachmentCreation;
// What the first-day shift check of a creation is given: the dates and
// hours of the case's main record, the employee's date of entry, whether he
// works by a schedule (master item 25) and his daily hours (item 5c), and
// the look-ups of his schedule in the processing month and of an earlier
// month's shifts, the creation's own or the employee's files.
[[nodiscard]] TFirstDayInput FirstDayShiftInput(master::Type_Kmen_obj* employee, core::TYPDATUM start,
                                                core::TYPDATUM last_worked, double hours_worked,
                                                double entered_length, const TAttachmentCreation& how);

// What the creation is made from besides the records of the case.
struct TAttachmentCreation {
  int benefit_kind = 0;
  int combination = 0;               // the variant the window chose (2025 only)
  std::int32_t record_position = -1;  // the locked place of the attachment
  core::TYPOBDOBI processing{};      // P
  bool computed = false;             // the payroll of P is computed (OUT)
  std::string sign_place;            // company parameter P405
  core::TYPDATUM today{};
  master::Type_Kmen_obj* employee = nullptr;  // the main record's master record
  const payrolldata::TExtObjectListBankPrij* payees = nullptr;
  // The shift check of the first day (step by benefit kind); none: the
  // check over the records with the employee's daily hours (item 5c) and
  // no schedule or earlier month's data known.
  std::function<TFirstDayShift(core::TYPDATUM start, const TFirstDayInput& in)> first_day_shift;
  // The shift hours of a day in the employee's work schedule of the
  // processing month (none: his schedule in the processing month's schedule
  // file), and of a day of an earlier, computed month (none: that month's
  // master record and schedule); nullopt when they cannot be read.
  std::function<std::optional<double>(core::TYPDATUM day)> schedule_hours;
  std::function<std::optional<double>(core::TYPDATUM day)> earlier_shift_hours;
  // The unpaid leave days of a month (none: the employee's wage lists).
  TUnpaidDaysLookup unpaid_days;
  // The choice among the assessment variants and windows (none: cancelled).
  TPeriodChooser choose;
  // Runs once the data of the assessment month stand (the switched
  // parameters and table): a test's way to fail inside the creation.
  std::function<void()> in_assessment_data;
};

// Builds the attachment of the case into `out` (kind 4, not yet written).
// False, after its message, on every refusal; the caller's parameters and
// table stand as before on every way out. `table` is where the window
// keeps its employee table.
[[nodiscard]] bool CreateAttachmentRecord(const dpn25::Type_Neschopenka_obj& c, const dpn25::Type_Dpn_obj& main,
                                          const TAttachmentCreation& how, tableview::TExtTableIndexFilter*& table,
                                          dpn25::Type_Dpn_obj& out);
// The older generation: the same rules over the older record, without the
// combination variant and without the summary's fields.
[[nodiscard]] bool CreateAttachmentRecord(const dpn::Type_Neschopenka_obj& c, const dpn::Type_Dpn_obj& main,
                                          const TAttachmentCreation& how, tableview::TExtTableIndexFilter*& table,
                                          dpn::Type_Dpn_obj& out);

}  // namespace pel::sickleave::screens
