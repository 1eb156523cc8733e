#pragma once
// Consecutive sick leaves: whether a sickness case continues the one before
// it of the same employee, from the dates of both and from the employer's
// record of the last day worked before the new case. Both generations hand
// their cases in through the same view.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "sickleave/records/NoticeProtocol.h"

namespace pel::sickleave {

// The values of a case the checks read (through the case's item routing).
struct ContinuityCase {
  std::int32_t case_id = 0;
  std::int32_t employee_id = 0;
  std::uint8_t benefit_kind = 0;
  core::TYPDATUM start;
  core::TYPDATUM end;
  core::TYPDATUM last_worked;
  double hours_worked = 0;
  double shift_length = 0;
  bool marked_continuing = false;
  bool cancelled = false;
  // The linked employee: its ID (0 without a link) and its name.
  bool has_employee_record = false;
  std::int32_t employee_record_id = 0;
  std::string employee_name;

  [[nodiscard]] std::uint8_t GetBenefitKind() const { return benefit_kind; }
};

// Results of FindPreviousDpn.
inline constexpr int kNoPredecessor = 1;
inline constexpr int kContinuingPredecessor = 99;
inline constexpr int kPredecessorNotContinuing = 88;
inline constexpr int kSeveralPredecessors = -1;
inline constexpr int kShiftLengthMissing = 0;

// The predecessor of the current case among the sickness cases. found is
// the index into cases (or -1); text as the result code says.
[[nodiscard]] int FindPreviousDpn(const std::vector<ContinuityCase>& cases, std::int32_t current_case_id,
                                  std::int32_t employee_id, core::TYPDATUM current_start,
                                  core::TYPDATUM last_worked, double shift_length, double hours_worked, int& found,
                                  std::string& text);

// The findings of one pair of cases of one employee, previous before current.
void CheckDpnPair(const ContinuityCase& previous, const ContinuityCase& current, NoticeProtocol& protocol);

// "Protokol: Možné navazující DPN": the heading lines and the findings of
// every pair; HasFindings tells whether the window is to be shown. The 2025
// screens leave the cancelled cases out.
[[nodiscard]] NoticeProtocol ContinuityProtocol(const std::vector<ContinuityCase>& cases,
                                                bool skip_cancelled = false);
[[nodiscard]] bool HasFindings(const NoticeProtocol& protocol);

// The names the 2025 screens call them by.
[[nodiscard]] inline int FindPreviousSickLeave(const std::vector<ContinuityCase>& cases, std::int32_t own_case_id,
                                               std::int32_t employee_id, std::string& comment, int& found,
                                               double shift_length, double hours_worked, core::TYPDATUM last_worked,
                                               core::TYPDATUM start) {
  return FindPreviousDpn(cases, own_case_id, employee_id, start, last_worked, shift_length, hours_worked, found,
                         comment);
}
inline void CheckPairContinuity(const ContinuityCase& previous, const ContinuityCase& current,
                                NoticeProtocol& protocol) {
  CheckDpnPair(previous, current, protocol);
}

}  // namespace pel::sickleave
