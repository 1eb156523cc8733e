#pragma once
// The order keys by which a received sick-leave notice finds its employee
// and by which the notice list sorts (its sort functions 1 to 3), and the
// row filter of the premium-discount list. Keys are Windows-1250 byte
// texts of fixed length compared by code value, so Czech capitals order
// as the stored files do.
//
// The keys take the items they need as plain values; the callers read them
// from the master record and the notice.

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::worktickets {

struct TEmployeeKeyItems {
  std::string Surname;      // PRIJMENI, UTF-8
  std::string FirstName;    // KRESTNI
  std::string BirthNumber1; // RODNECIS1
  std::string BirthNumber2; // RODNECIS2
  core::TYPDATUM BirthDate; // item 6
  core::TYPDATUM EndDate;   // Y10abc; empty while employed
};

// 66 characters: birth number (10), surname (28), first name (20), end
// complement (8).
[[nodiscard]] std::string EmployeeKeyByBirthNumber(const TEmployeeKeyItems& e);
// 64 characters: birth date "RRRRMMDD" (8), surname, first name, end complement.
[[nodiscard]] std::string EmployeeKeyByBirthDate(const TEmployeeKeyItems& e);
[[nodiscard]] int CompareEmployeesByBirthNumber(const TEmployeeKeyItems& a, const TEmployeeKeyItems& b);
[[nodiscard]] int CompareEmployeesByBirthDate(const TEmployeeKeyItems& a, const TEmployeeKeyItems& b);

struct TNoticeKeyItems {
  std::uint8_t NotificationType = 0;  // 11502
  std::string DecisionNumber;         // 11504
  core::TYPDATUM BirthDate;           // 11507
  std::string BirthNumber;            // 11508
  core::TYPDATUM Start;               // 11549
};

// 39: person (10), decision (18), type (3), start (8).
[[nodiscard]] std::string NoticeKeyByPersonAndDecision(const TNoticeKeyItems& n);
// 29: decision, type, start.
[[nodiscard]] std::string NoticeKeyByDecisionAndType(const TNoticeKeyItems& n);
// 18: decision.
[[nodiscard]] std::string NoticeKeyByDecision(const TNoticeKeyItems& n);
[[nodiscard]] int CompareNoticesByPersonAndDecision(const TNoticeKeyItems& a, const TNoticeKeyItems& b);
[[nodiscard]] int CompareNoticesByDecisionAndType(const TNoticeKeyItems& a, const TNoticeKeyItems& b);
[[nodiscard]] int CompareNoticesByDecision(const TNoticeKeyItems& a, const TNoticeKeyItems& b);

// The premium-discount list keeps the employees with Y65a 2 that the
// master-list loader did not mark.
[[nodiscard]] bool HasSocialInsuranceDiscount(std::uint8_t y65a, std::uint8_t load_marker);

}  // namespace pel::worktickets
