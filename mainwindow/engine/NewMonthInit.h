#pragma once
// The data of a new payroll month once its IN folders exist and the start
// parameters point at them: the company parameter record moves on to the
// new month and every employee's master record drops what belonged to the
// closed month and carries its history one month on. The master file is
// rewritten whole (never record by record), so a failure leaves the file
// the carry-over made and the new month's rollback discards it.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/engine/NewPeriod.h"
#include "master/kmen/KmenRecord.h"

namespace pel::payrolldata {
class TExtObjectListZarucMzd;
class TExtObjectListRZD;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// Slot 12 of the 12-month assessment history takes the month just processed
// (slot 13) and the window starts in the new month of the year before.
void CloseAssessmentHistoryMonth(master::FieldBytes m, const TNewPeriod& period);
// The assessment history moves one month on; an employee who entered in the
// month just closed without continuing a previous employment starts with an
// empty history. Ends with CloseAssessmentHistoryMonth.
void ShiftAssessmentHistory(master::FieldBytes m, const TNewPeriod& period);
// What the first month of a quarter needs besides the record.
struct TQuarterContext {
  const payrolldata::TExtObjectListZarucMzd* guaranteed_wages = nullptr;
  bool has_wage_classification = false;
};

// The average hourly earnings (hundredths of a crown) of the quarter just
// closed, at least the guaranteed wage; 0 for a quarter without hours or
// when it cannot be computed.
[[nodiscard]] std::int32_t ComputeQuarterAverageEarnings(const master::FieldBytes& m, const TNewPeriod& period,
                                                         const TQuarterContext& quarter);
// The quarter's average becomes the previous one, the new average is
// computed and the quarter's sums start again (status 8 and above: nothing).
void RollQuarterAverageEarnings(master::FieldBytes m, const TNewPeriod& period, const TQuarterContext& quarter);
// TPD_Q (ten times the weekly hours) of the quarter before the new month
// from the weekly hours of its months, weighed by days where they changed.
void ComputeQuarterWeeklyTime(master::FieldBytes m, const TNewPeriod& period);
// TPD_Q of an agreement to complete a job, which has no weekly hours of its
// own, from the hours it worked in the quarter before the new month, where
// the law asks for it and nothing was carried.
void ComputeQuarterWeeklyTimeFromHours(master::FieldBytes m, const TNewPeriod& period);

// Everything one employee's working record changes at every month change
// (in a January after the year's own steps).
void ResetEmployeeForNewMonth(master::FieldBytes m, const TNewPeriod& period, const TQuarterContext& quarter = {});

// The wage values entered for the next month (the clients that keep them)
// become the employee's own, unless he has left or none is set. True when
// they were taken.
bool TakeNextMonthWageValues(master::FieldBytes m);

// The new public-service salary tariffs of April 2026: an employee of
// salary scale 1 or 2 with a pay step and class and a monthly or mixed wage
// form (status 0-7, 10 or 30) takes the tariff of table `table_version` as
// base salary. A tariff the built-in table does not know leaves the salary.
// True when the salary was set.
bool ApplyPublicSalaryTariffOfApril(master::FieldBytes m, int table_version);

// The year change, one employee (the holiday balances of the closed year,
// in hours): what was taken is drawn first from the additional holiday,
// then from the holiday transferred into the year; what is left of the
// year's entitlement joins the remainder of the years before.
void CarryOverHolidayBalances(master::FieldBytes m);
// A pension contribution entry of kind L with rate type 3.
[[nodiscard]] bool HasPensionContributionOfKindL(const master::FieldBytes& m);
// Whether the closed year's tax reconciliation takes the employee.
[[nodiscard]] bool TakesPartInTaxReconciliation(const master::FieldBytes& m);
// Everything one employee's record changes at the year change before the
// month's own steps: last year's wage-list links (`position` is the
// record's place in the master file, which is its place in the closed
// year's wage lists), the year's weekly hours kept as last year's, the
// tax base moved to last year, the holiday balances carried, the yearly
// counters cleared and the children's marks of the new year. A long
// departed employee nothing keeps is cancelled (99, logged as cancelled by
// the month's steps). `period` is the January being opened; the paternity
// days stay only for an employee whose December wage sheet has them.
// The closed year's reconciliation list the year change fills, and last
// year's, whose notes the new records keep (none when there is no file).
struct TTaxReconciliationLists {
  payrolldata::TExtObjectListRZD* closed_year = nullptr;
  const payrolldata::TExtObjectListRZD* last_year = nullptr;
};
// The closed year's reconciliation base of one employee, appended to the
// closed year's list: true when the employee takes part.
bool BuildTaxReconciliationBase(const master::FieldBytes& m, TTaxReconciliationLists& lists);
void ResetEmployeeForNewYear(master::FieldBytes m, std::int32_t position, const TNewPeriod& period,
                             bool paternity_in_december = false, TTaxReconciliationLists* reconciliation = nullptr);

// The initialisation the new month runs (its `initialise` step): true when
// the parameter record and the master file are the new month's. Leaving
// December it runs the year change first: the closed year's wage lists go
// into the archive, where the records' links find them. The archive moves
// are kept until the new month is kept or rolled back.
[[nodiscard]] bool InitNewMonthData(bool december);
// The archive files the year change moved go back where they were (a new
// month that failed after the initialisation); nothing when none moved.
void UndoYearChangeFiles();
// The year change's archive moves stay; the files they replaced stay
// beside them under their aside names.
void KeepYearChangeFiles();

// The year change's moves of the closed year's wage lists, in the order it
// makes them, for the January it opens (month 13 of the closed year): the
// one table both the year change and the month back from that January use.
struct TYearChangeMove {
  std::string from, to;
  std::string failure;  // the year change's message when the move fails
};
[[nodiscard]] std::vector<TYearChangeMove> YearChangeArchiveMoves(const base::TParamSpust_obj& january);
// Where the year change keeps the file it found at a move's target.
[[nodiscard]] std::string YearChangeAsideName(const std::string& path);
// The month back from that January: every move undone, the last first, and
// the file each replaced put back at its target; `done` lists the renames
// (from, to) made. A failed move is told and what was put back goes
// forward again, so the January stays as it was.
using TYearChangePutBack = std::vector<std::pair<std::string, std::string>>;
// `before` hears of each rename before it is made (the month back's
// journal); its false stops the put-back as a failed move does.
using TYearChangeRenameNote = std::function<bool(const std::string& from, const std::string& to)>;
[[nodiscard]] bool PutYearChangeFilesBack(const base::TParamSpust_obj& january, TYearChangePutBack& done,
                                          const TYearChangeRenameNote& before = {});
// The renames of a put-back undone, the last first (a later step of the
// month back failed).
void PutYearChangeFilesForward(TYearChangePutBack& done);

}  // namespace pel::mainwindow
