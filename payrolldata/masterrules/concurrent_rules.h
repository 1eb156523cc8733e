#pragma once
// Rules over concurrent employments: the reference to the main relation,
// the items that must agree with it, and the relations of one person
// whose monthly items would be lost.

#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

// What the rules read of a master record of the list.
struct RelationItems {
  std::int32_t employee_id = 0;
  std::int32_t personal_number = 0;
  std::int32_t unit = 0;
  bool concurrent = false;     // Y3j
  std::uint8_t ps = 0;         // Y10d
  std::int32_t insurer = 0;    // Y65c
  std::uint8_t claim_23a = 0;  // Y23a
  char education = '-';        // Y6e, "-" when none
  std::string birth_12;        // item 12, first part of the birth number
  std::string birth_13;        // item 13, second part
  std::string text_376;
};

// The master list as the rules look into it.
class IMasterList {
 public:
  virtual ~IMasterList() = default;
  [[nodiscard]] virtual const RelationItems* FindByPersonalNumber(std::int32_t number) const = 0;
  [[nodiscard]] virtual const RelationItems* FindById(std::int32_t employee_id) const = 0;
};

// by_personal_number: the editor's reference (3g); else the stored main
// relation's employee ID (item 20).
bool CheckConcurrentMainEmployment(bool by_personal_number, std::uint8_t kz, std::uint8_t ps,
                                   const IMasterList& list, bool concurrent,
                                   std::int32_t reference, const std::string& items,
                                   TRecHlasErr& rec);
bool CheckConcurrentInsurerAndClaim(std::uint8_t kz, std::uint8_t ps, std::uint8_t payer_65b,
                                    const IMasterList& list, bool concurrent,
                                    std::int32_t main_personal_number, std::uint8_t claim_23a,
                                    std::int32_t insurer, const std::string& items,
                                    TRecHlasErr& rec);
bool CheckConcurrentEducationCode(std::uint8_t kz, std::uint8_t dc,
                                  std::int32_t main_personal_number, const IMasterList& list,
                                  char education, bool concurrent, const std::string& items,
                                  TRecHlasErr& rec);

// The key of a person: item 12 padded to 6 and item 13 to 4 with "0" on
// the left, blanks removed.
[[nodiscard]] std::string BirthNumberKey(const std::string& birth_12, const std::string& birth_13);

// One person's relations (concurrent ones left out): ended with monthly
// items (A) and active (B). Writes the matching protocol entry, if any.
void ReportEndedWithItems(const std::vector<const RelationItems*>& ended_with_items,
                          const std::vector<const RelationItems*>& active,
                          std::vector<ProtocolEntry>& protocol);

inline constexpr std::int16_t kSamePersonCode = 3010;
// From the position after the employee in a list ordered by the birth
// number key: a 3010 warning for each further active relation of the same
// person; false after at least one.
bool CheckSameBirthNumberRelations(std::size_t start, const RelationItems& employee,
                                   const std::vector<RelationItems>& list,
                                   std::vector<ProtocolEntry>& protocol);

}  // namespace pel::payrolldata
