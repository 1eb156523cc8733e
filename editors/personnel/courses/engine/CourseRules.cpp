/*
 * Turns plain values of the courses page (positions, counts, filled or empty flags, field texts)
 * into results for the caller to show or act on; the functions keep no state and open no dialog.
 * Both date checks read their texts through FieldDate, so blank and invalid text count alike as no
 * date. Date arithmetic and formatting are left to core, and course numbers build on the one the
 * shared list holds.
 */
#include "editors/personnel/courses/engine/CourseRules.h"

#include <algorithm>
#include <cstdio>

#include "core/dates/S_DATETEXT.h"
#include "payrolldata/courses/Courses.h"

namespace pel::editors::personnel::courses {

TNavigatorState StepNavigator(int index, int count, int step) {
  TNavigatorState s;
  if (count <= 0) {
    s.counter = "počet:0";
    return s;
  }
  switch (step) {
    case kStepFirst: index = 0; break;
    case kStepPrevious: index = std::max(0, index - 1); break;
    case kStepNext: index = std::min(count - 1, index + 1); break;
    case kStepLast: index = count - 1; break;
    // Staying clamps to count, not count - 1, so the place behind the last record survives: 3 of 3
    // shows 004/003, while a next step from there falls back to 003/003.
    default: index = std::clamp(index, 0, count); break;
  }
  s.index = index;
  char text[32];
  std::snprintf(text, sizeof text, "%03d/%03d", index + 1, count);
  s.counter = text;
  s.back_enabled = index > 0;
  s.forward_enabled = index < count - 1;
  s.has_records = true;
  return s;
}

int IndexAfterRemoval(int index, int count_after) {
  if (count_after <= 0) return 0;
  return std::min(index, count_after - 1);
}

TRecordCheck CheckRequiredRecord(bool due_date_filled, bool text_empty, bool code_empty, bool firm_empty) {
  // A firm is no substitute for a name here, yet without a due date a firm alone is enough to be
  // stored.
  if (due_date_filled && text_empty && code_empty) return TRecordCheck::NeedsName;
  if (!due_date_filled && text_empty && code_empty && firm_empty) return TRecordCheck::Nothing;
  return TRecordCheck::Accepted;
}

std::string RefusalText(TRecordCheck check, bool medical_check) {
  switch (check) {
    case TRecordCheck::NeedsName:
      return medical_check ? "Pokud je vyplněno datum pro prohlídku,\rtak musí být vyplněn buď obecný název prohlídky "
                             "z číselníku\rnebo aspoň upresňující název pod ním"
                           : "Pokud je vyplněno datum pro povinné přezkoušení,\rtak musí být vyplněn buď obecný název "
                             "kurzu z číselníku\rnebo aspoň upresňující název pod ním";
    case TRecordCheck::Nothing:
      return "Není vyplněn ani jeden údaj.\rBuď údaje vyplňte nebo zvolte tlačítko Storno";
    case TRecordCheck::Accepted:
      break;
  }
  return {};
}

bool NothingToComplete(bool due_date_filled, bool text_empty, bool code_empty) {
  return !due_date_filled && text_empty && code_empty;
}

core::TYPDATUM FieldDate(std::string_view text) {
  core::TYPDATUM date = core::EmptyDate();
  if (!core::TypedDotTextToDate(text, true, date)) return core::EmptyDate();
  return date;
}

namespace {
bool Blank(core::TYPDATUM d) { return core::IsEmptyDate(d); }
}  // namespace

bool ActualDatesOutOfOrder(std::string_view from_text, std::string_view to_text) {
  const core::TYPDATUM from = FieldDate(from_text);
  const core::TYPDATUM to = FieldDate(to_text);
  if (Blank(from) || Blank(to)) return false;
  // With the year first, text order is date order, so 28.12.2025 sorts before 02.01.2026; equal
  // dates are in order.
  return core::DateToYmdText(from) > core::DateToYmdText(to);
}

TDateOrderResult CheckActualDateOrder(std::string_view from_text, std::string_view to_text, bool leaving_from) {
  TDateOrderResult r;
  const core::TYPDATUM left = FieldDate(leaving_from ? from_text : to_text);
  const core::TYPDATUM other = FieldDate(leaving_from ? to_text : from_text);
  // An emptied field is not refilled from its neighbour; only the field just left can supply a
  // value.
  if (Blank(left)) return r;
  if (Blank(other)) {
    r.fill_other = core::DateToDotText(left);
    return r;
  }
  r.wrong_order = ActualDatesOutOfOrder(from_text, to_text);
  return r;
}

core::TYPDATUM NextDueDate(core::TYPDATUM actual, int months, int years) {
  if (Blank(actual)) return core::EmptyDate();
  // Months go first and the order matters: 29.02.2028 plus one month and one year gives
  // 29.03.2029, while years first would give 28.03.2029. Negative counts act as 0.
  return core::AddYearsToDate(core::AddMonthsToDate(actual, std::max(0, months)), std::max(0, years));
}

int LeadingNumber(std::string_view text) {
  int n = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

std::int32_t NextCourseNumber(const payrolldata::TExtObjectListKurs& shared) { return shared.OwnerNumber() + 1; }

}  // namespace pel::editors::personnel::courses
