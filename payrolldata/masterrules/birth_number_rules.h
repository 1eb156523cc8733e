#pragma once
// Rules over the birth number, the birth date and the birth surname.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

bool CheckBirthDateYear(TYPDATUM birth, TYPDATUM arising, std::uint8_t kz, TRecHlasErr& rec,
                        const std::string& items);
bool CheckBirthDateMinimumAge(std::uint8_t kz, std::uint8_t ps, TYPDATUM arising,
                              TRecHlasErr& rec, const std::string& items, TYPDATUM birth);
bool CheckBirthNumber(const std::string& first_part, std::uint8_t kz, bool foreigner,
                      TRecHlasErr& rec, const std::string& items, std::uint8_t dc);
// female: 1 for a woman.
bool CheckBirthNumberSuffix(const std::string& second_part, std::uint8_t kz, std::uint8_t female,
                            TRecHlasErr& rec, const std::string& items, std::uint8_t dc,
                            const std::string& citizenship, bool foreigner, TYPDATUM birth,
                            const std::string& first_part);
bool CheckBirthNumberMatchesBirthDate(bool editor, std::uint8_t ps, const std::string& first_part,
                                      TRecHlasErr& rec, const std::string& items, std::uint8_t dc,
                                      std::uint8_t female, bool foreigner, std::uint8_t kz,
                                      TYPDATUM birth, const std::string& second_part);
// An empty birth surname takes the first 25 characters of the surname;
// true when it changed.
bool FillBirthSurname(std::string& birth_surname, const std::string& surname);

}  // namespace pel::payrolldata
