#pragma once
// The month's payment overview per health insurer computed from what the
// employees' master records and wage sheets say, and its file MZ_PPPoj.DTA.
// The file is replaced whole: until the new overview is complete on disk the
// old one stays as it was, and one that another user holds open is not
// touched at all.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "payrolldata/wagelist/LevyTotals.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}

namespace pel::filings::healthoverview {

// What the computation reads of one employee for the processing month.
struct THealthOverviewEmployee {
  int insurer = 0;                  // Y65c as a number; 0 when it is none
  int insured_kind = 0;             // KD_JePojisten of the wage sheet
  int item986 = 0;                  // Y986
  bool further_employment = false;  // Y3j: linked to another master record
  int work_status = 0;              // Y10d
  core::TYPDATUM end_date{};        // Y10abc; all zero when none
  std::int32_t base = 0;            // M_ZaklPojZdrav
  std::int32_t actual_days = 0;     // KD_ZFPDskutecny
  std::string identity_key;         // IdentityKeyOf
};

// The person behind an employment: the separate insurers' number with the
// birth number when the person has one (Y2h), else the birth number.
[[nodiscard]] std::string IdentityKeyOf(std::string_view y2f, std::string_view y2g, bool y2h, std::string_view y2i,
                                        std::string_view y2j);

// The master items and the month's wage-sheet items of one employee.
[[nodiscard]] THealthOverviewEmployee HealthOverviewEmployeeOf(master::Type_Kmen_obj& employee,
                                                               const payrolldata::WageListMonthReader& read);
// Whether the employee has a health insurer at all (Y65c as a 16-bit number
// is not 0); the others are not read.
[[nodiscard]] bool HasHealthInsurerCode(master::Type_Kmen_obj& employee);

// The premium of a base: Round(rate × base + 0.499), halves to even.
[[nodiscard]] std::int32_t HealthPremiumOf(std::int32_t base, int year);

// One overview record.
struct THealthOverviewTotals {
  int insurer = 0;              // P_PojK
  std::int32_t counted = 0;     // P_PocetZamPlatci
  std::int32_t insured = 0;     // P_PocetZamPrehled: distinct persons
  std::int32_t bases = 0;       // P_VymZakladZP
  std::int32_t premium = 0;     // P_Pojistne
  std::string due_date;         // P_Splatnost, DD.MM.RRRR
};

// The insurers of the built-in list in its order; 99 is "Nenastavená ZP".
[[nodiscard]] const std::vector<int>& OverviewInsurerOrder();

// The records of the month in the insurers' order: an insurer keeps its
// record when it has an insured person or a premium. first_day: the
// processing month's first day; due_date: VP002 of the parameters.
[[nodiscard]] std::vector<THealthOverviewTotals> ComputeOverviewTotals(
    const std::vector<THealthOverviewEmployee>& employees, const core::TYPDATUM& first_day, int year,
    std::string_view due_date);

// The month's wage sheet of an employee (the levy run's reader by default).
using THealthWageSheet = std::function<payrolldata::WageListMonthReader(master::Type_Kmen_obj&, int month)>;
// The overview of the employees of the list with a health insurer, written
// as MZ_PPPoj.DTA (WriteHealthPaymentOverview); false when not written.
bool BuildHealthPaymentOverview(master::TExtObjectListKmen& list, int month, int year, const core::TYPDATUM& first_day,
                                std::string_view due_date, const std::string& path,
                                const THealthWageSheet& wage_sheet = {});

// Writes the records as MZ_PPPoj.DTA. A file held by another user is left
// alone with the warning "Soubor (...) nelze přepsat ..."; a failed write
// leaves the old file, says why and gives false.
bool WriteHealthPaymentOverview(const std::string& path, const std::vector<THealthOverviewTotals>& records);

// The overview of the installed company's processing month: the period's
// employees with a health insurer and their wage sheets of the month read
// from its files, the due date VP002 of the parameters, written as the
// period's MZ_PPPoj.DTA. The old file stays whole until the new one is
// complete; false (after its message) when nothing was written.
bool ComputeHealthPaymentOverview();

}  // namespace pel::filings::healthoverview
