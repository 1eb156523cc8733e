#pragma once
// Rules over the claim of the basic tax discount, students and the rows of
// the children table. A row has a child when the first part of its birth
// number is not blank.

#include <array>
#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

bool CheckTaxDiscountClaim(std::uint8_t kz, std::uint8_t dc, std::uint8_t residency,
                           std::uint8_t claim, const std::string& items, TRecHlasErr& rec);
bool CheckStudentEndOfStudy(std::uint8_t kz, std::uint8_t ps, TYPDATUM end_of_study,
                            std::uint8_t student, const std::string& items, TRecHlasErr& rec);
bool CheckStudentAge(std::uint8_t kz, TYPDATUM birth, std::uint8_t student,
                     const std::string& items, TRecHlasErr& rec);
bool CheckChildrenInMainEmployment(std::uint8_t kz, const std::string& birth_number,
                                   bool concurrent, const std::string& items, TRecHlasErr& rec);
// Report under their code, then leave Code 1 (year missing) or 2 (month
// missing) for the editor to mark the control.
bool CheckDiscountEndGiven(std::uint8_t kz, const std::string& birth_number,
                           std::uint16_t end_year, std::uint8_t end_month,
                           const std::string& items, TRecHlasErr& rec);
bool CheckDiscountStartGiven(std::uint8_t kz, const std::string& birth_number,
                             std::uint16_t start_year, std::uint8_t start_month,
                             const std::string& items, TRecHlasErr& rec);
bool CheckDiscountEndWithoutStart(std::uint8_t kz, std::uint8_t ps,
                                  const std::string& birth_number, std::uint8_t end_month,
                                  std::uint16_t end_year, std::uint8_t start_month,
                                  std::uint16_t start_year, const std::string& items,
                                  TRecHlasErr& rec);
bool CheckDiscountEndAfterStart(std::uint8_t kz, const std::string& birth_number,
                                std::uint16_t start_year, std::uint8_t start_month,
                                std::uint16_t end_year, std::uint8_t end_month,
                                const std::string& items, TRecHlasErr& rec);
bool CheckDiscountStartNotBeforeBirthYear(std::uint8_t kz, std::uint16_t start_year,
                                          const std::string& birth_number,
                                          const std::string& items, TRecHlasErr& rec);
bool CheckDiscountStartAfterBirth(std::uint8_t kz, const std::string& birth_number,
                                  std::uint16_t start_year, std::uint8_t start_month,
                                  const std::string& items, TRecHlasErr& rec);
bool CheckChildAge26(std::uint8_t kz, const std::string& birth_number, bool concurrent,
                     std::uint8_t end_month, std::uint16_t end_year, std::uint16_t start_year,
                     const std::string& items, TRecHlasErr& rec);
bool CheckDiscountEndAt26(std::uint8_t kz, const std::string& birth_number,
                          std::uint16_t end_year, std::uint8_t end_month,
                          const std::string& items, TRecHlasErr& rec);

// Whether a child with this birth number has reached 26 before the period:
// the month of the 26th birthday (the month before it for a child born on
// the 1st) is before the period.
[[nodiscard]] bool Age26ReachedByPeriod(const std::string& birth_number, int month, int year);

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// One row of the children table.
struct ChildRow {
  std::string birth_first;   // six characters; blank: no child on the row
  std::string birth_second;  // four characters
  std::uint8_t from_month = 0;
  std::uint16_t from_year = 0;
  std::uint8_t to_month = 0;
  std::uint16_t to_year = 0;
  // Marks of months 1 to 12 and 13 (January of the next year), index 0 =
  // month 1: '-', 'N', 'X', '1', '2' or '3'.
  std::array<char, 13> marks{'-', '-', '-', '-', '-', '-', '-', '-', '-', '-', '-', '-', '-'};
  std::array<bool, 13> ztp_p{};
};
using ChildrenTable = std::array<ChildRow, 12>;

// Row and month (Column) of a failing mark are left in the record.
bool CheckTaxBenefitMark(int row, std::uint8_t from_month, std::uint16_t from_year,
                         char mark_of_processing_month, std::uint16_t to_year,
                         std::uint8_t to_month, const std::string& items, TRecHlasErr& rec);
bool CheckChildRowMarks(std::uint8_t kz, std::uint8_t ps, std::uint8_t claim,
                        const std::string& items, TRecHlasErr& rec, int last_month,
                        int first_month, const ChildrenTable& table, std::uint8_t residency,
                        int row);
// Rows 1 to 12, stopping at the first failing row.
bool CheckChildTableMarks(std::uint8_t kz, std::uint8_t ps, std::uint8_t claim,
                          const std::string& items, TRecHlasErr& rec, int last_month,
                          int first_month, const ChildrenTable& table, std::uint8_t residency);

}  // namespace pel::payrolldata
