#pragma once
// The other assessment periods an attachment may take when the twelve
// months before the start of the event hold too few counted days: the
// whole calendar years before the start (before the previous year for a
// start in January), newest first, back to 2019 and while the January
// after the year is not before the employee's entry month, followed by the
// standard window.

#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::sickleave::screens {

struct TAssessmentVariant {
  std::string text;            // "MM/RRRR - MM/RRRR", the window's first and last month
  int months_back = 0;         // at most 255
  core::TYPOBDOBI period{};    // the month the variant's data are taken from
  bool standard = false;       // the twelve months before the start: nothing changes
};

struct TAssessmentVariants {
  // False when the entry month lies after the January that ends the
  // newest year: no choice is offered.
  bool possible = true;
  std::vector<TAssessmentVariant> variants;  // the standard window last
};

[[nodiscard]] TAssessmentVariants AssessmentPeriodVariants(core::TYPDATUM start, core::TYPDATUM entry_date,
                                                           int months_back, core::TYPOBDOBI period);
// The variant taken: its months back and period, and the start on the same
// day of the variant's month; the standard window changes nothing.
void ApplyAssessmentVariant(const TAssessmentVariant& v, core::TYPDATUM& start, int& months_back,
                            core::TYPOBDOBI& period);
// The prompt of the choice, naming the standard window.
[[nodiscard]] std::string AssessmentVariantsPrompt(const TAssessmentVariants& v);

}  // namespace pel::sickleave::screens
