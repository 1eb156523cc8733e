#pragma once
// The run of the request for the refund of the wage compensation paid for
// leave at events for children and youth (report 212) over the employees
// who took such leave, and the request data the payroll does not know
// (report 213: whether the refund goes to an account, the account and the
// number of attachments), kept in the period's MZ_PZAD.TAB. The amounts and
// the page layout are those of reports/insurance/U_S_ZadostAkceDeti; the
// window of the request data is installed by the window programs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::reports {

// The compensation paid for children's-events leave in a month of the
// processed year: the wage item M174 ("M_NahrAkceDeti") of the wage sheet.
[[nodiscard]] std::int32_t WageRefundCompensation(master::Type_Kmen_obj& employee, int month);

// The employee's leave dates (up to seven, in the master record) that lie
// in the request period's year, in a month from `from` to `to`, and have a
// compensation of at least 1 crown in that month.
[[nodiscard]] std::vector<core::TYPDATUM> WageRefundLeaveDates(master::Type_Kmen_obj& employee, core::TYPOBDOBI from,
                                                               core::TYPOBDOBI to);

// Whether the employee enters the request: he has a wage list, the master
// loader did not mark him, and at least one leave date of the period has
// its compensation.
[[nodiscard]] bool IsWageRefundEmployee(master::Type_Kmen_obj& employee, core::TYPOBDOBI from, core::TYPOBDOBI to);

class ZADTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The printed value of a column for the employee at `row` of `list`.
  [[nodiscard]] std::string RowValue(int row, std::string_view key, int list);
  // The compensation of every employee of the current index list over the
  // months of the request period; kept in Total.
  std::int64_t TotalRefund();

  core::TYPOBDOBI From{};
  core::TYPOBDOBI To{};
  int ProcessedMonth = 0;
  int ProcessedYear = 0;
  std::int64_t Total = 0;
  worktickets::TZAD Request;
};

// ---- report 212 -----------------------------------------------------------------
// Mode 1 prints the request; the layout builds its elements only then.
void RunWageRefundRequest(int mode);
void PrintWageRefundRequest();
void FreeWageRefundRequest();

// ---- report 213 -----------------------------------------------------------------
// The window of the request data, modal, over the record loaded from
// `path`; it saves the record itself. Installed by the window programs;
// without one the report shows nothing.
using TWageRefundForm = std::function<void(worktickets::TZAD& request, const std::string& path)>;
TWageRefundForm SetWageRefundForm(TWageRefundForm form);
// Loads the request record (a record that cannot be read leaves the
// fields empty) and shows the window; anything that goes wrong is told as
// "Chyba ZADPar.".
void ShowWageRefundRequestForm(int mode);
void ShowWageRefundRequestParameters();

// Registers reports 212 and 213 with the report dispatcher.
void RegisterWageRefundReportUnits();

}  // namespace pel::reports
