#pragma once
// What the screens of the wage assessment letters read and write of a
// letter: its items by code (10151 - 10173, and the master items its
// linked employee answers), the logo list, and the values the letter form
// stores, with the rules the form keeps (rows chosen only in the parameter
// letter, the logo only for the companies that have the logos).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "payrolldata/payrolldata_fwd.h"

namespace pel::reports::wageletters {

inline constexpr const char* kLetterListTitle = "Mzdové výměry zaměstnanců - Aktualizace/Tisk sestavy";
inline constexpr const char* kNoChosenLetters = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kNoChosenLetterRows = "Výběru neodpovídají žádné položky ( řádky ) !!!";
inline constexpr const char* kLetterPrintUnavailable = "Tisk mzdových výměrů není k dispozici.";
// The key column of every selection: the employee ID.
inline constexpr const char* kLetterKeyColumn = "4";

// The customer variant (company parameter P018) whose letters carry a logo
// and the power-of-attorney text.
inline constexpr int kLogoVariant = 56;
[[nodiscard]] const std::array<const char*, 5>& LetterLogos();

// The item of a letter as text; master items through the linked employee
// (empty without one). nullopt for a code the letter does not have.
[[nodiscard]] std::optional<std::string> LetterItemText(const payrolldata::Type_MzdVym_obj& letter, int code);

// What the letter form holds.
struct TLetterValues {
  int logo = 0;
  std::int32_t base_wage = 0;
  std::array<std::int32_t, 5> amounts{};
  std::array<std::string, 5> texts{};
  std::array<bool, 5> rows_used{};
  core::TYPDATUM letter_date{}, valid_from{};
  int pay_day = 0;
  int amount_position = 0;
  bool power_of_attorney = false;
};
[[nodiscard]] TLetterValues LetterValuesOf(const payrolldata::Type_MzdVym_obj& letter);

// Checks the values as the form stores them: an empty text when they may
// be stored, else the message. The pay day is a day of the month (0 for
// none), the amount position fits a page.
[[nodiscard]] std::string LetterValuesProblem(const TLetterValues& v);

// Stores the values into the letter. Only the parameter letter chooses the
// rows, the logo, the power of attorney and the amount position; a
// company without the logo variant always stores logo 0. Texts are cut to
// 50 characters.
void StoreLetterValues(payrolldata::Type_MzdVym_obj& letter, const TLetterValues& v, bool parameter_letter,
                       int customer_variant);

}  // namespace pel::reports::wageletters
