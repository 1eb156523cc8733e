#pragma once
// A processing period installed for a test and a finding record of the
// checks before computation (protocol layout, never shown).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "samples/TestCompanyPeriod.h"

namespace rules_test {

inline pel::core::TYPDATUM D(int day, int month, int year) {
  return pel::core::PackDate(day, month, year);
}

struct PeriodGuard {
  explicit PeriodGuard(int year, int month)
      : period({.year = static_cast<std::uint16_t>(year), .month = static_cast<std::uint8_t>(month)}),
        installed(period.Install()) {}
  pel::samples::TestCompanyPeriod period;
  std::unique_ptr<pel::base::ScopedCompanyPeriod> installed;
};

// The master file loaded as the editor loads it, with every status kept.
inline std::unique_ptr<pel::master::TExtObjectListKmen> LoadMasterFile(const std::string& path) {
  auto list = std::make_unique<pel::master::TExtObjectListKmen>();
  list->SourceKind = 3;
  list->KeepStatus30 = true;
  list->KeepStatus40 = true;
  list->SetFileName(path);
  EXPECT_EQ(list->Load(nullptr), pel::core::LoadResult::Loaded);
  return list;
}

inline pel::core::TRecHlasErr ProtocolRecord() {
  pel::core::TRecHlasErr rec;
  rec.ProtocolForm = 1;
  rec.Separator = ' ';
  return rec;
}

// One rule case: the period it runs in, the rule, the expected code and
// subcode (0: the rule passes) and the protocol text (empty: not compared).
// A passing rule must leave the record's code as it was.
struct Case {
  const char* name;
  int year, month;
  std::function<bool(pel::core::TRecHlasErr&)> rule;
  int code, sub;
  std::string text;
};

inline void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    PeriodGuard period(c.year, c.month);
    pel::core::TRecHlasErr rec = ProtocolRecord();
    rec.Code = 77;
    const bool passed = c.rule(rec);
    EXPECT_EQ(passed, c.code == 0) << c.name;
    EXPECT_EQ(rec.Code, c.code == 0 ? 77 : c.code) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    }
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
}

}  // namespace rules_test
