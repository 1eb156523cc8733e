#pragma once
// What the master-file code reads of the company parameters: the processing
// period, the company ID, the length of the balancing period of the
// working-time account (P919) and a few switches. The period, company and
// plant come from the installed company period (base::CompanyPeriod()),
// the rest from the process-wide company parameters when they are loaded.
// Without a period the parameters count as not loaded.

#include <cstdint>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::master {

struct MasterParamValues {
  core::TYPOBDOBI period{};             // processing month and year (P016, P015)
  std::uint32_t company_id = 0;         // the company's ID
  std::uint8_t plant_number = 0;        // for the file labels written here
  char state_letter = 'I';              // processing state of the period
  int balancing_months = 0;             // P919: months of a balancing period
  bool keeps_next_month_fields = false; // the company is on the next-month client list
  bool has_wage_classification = false; // the company has a wage classification
  bool names_with_titles = false;       // P324: full names with both titles
  std::string company_town;             // P012: the town of the company address
};

// The values now, or nothing when no parameters are loaded.
[[nodiscard]] std::optional<MasterParamValues> CurrentMasterParams();
// CurrentMasterParams()->names_with_titles (false without parameters),
// read alone: an employee's name asks for it once a record.
[[nodiscard]] bool CurrentNamesWithTitles();

// The fewest calendar days a sickness-benefit reference period needs: 30
// when the processing period shifted by shift months (-1, 0, 1) is February
// 2018 or later, else 7.
[[nodiscard]] int MinCalendarDays(int shift);

}  // namespace pel::master
