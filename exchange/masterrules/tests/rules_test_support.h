#pragma once
// A processing period installed for a test and a finding record of the
// checks before computation (protocol layout, never shown).

#include <memory>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"

namespace rules_test {

inline pel::core::TYPDATUM D(int day, int month, int year) {
  return pel::core::PackDate(day, month, year);
}

struct PeriodGuard {
  explicit PeriodGuard(int year, int month)
      : period({.year = static_cast<std::uint16_t>(year), .month = static_cast<std::uint8_t>(month)}),
        installed(period.Install()) {}
  pel::testsupport::TestCompanyPeriod period;
  std::unique_ptr<pel::params::ScopedCompanyPeriod> installed;
};

inline pel::core::TRecHlasErr ProtocolRecord() {
  pel::core::TRecHlasErr rec;
  rec.ProtocolForm = 1;
  rec.Separator = ' ';
  return rec;
}

}  // namespace rules_test
