#pragma once
// The printed wage assessment letter: one page per letter of the letter
// list's current index list, in its order, with the employee's master data,
// the base wage, the used text rows with their amounts at the letter's
// amount position, the dates and the signature of the company's
// representative. One run of a print job over the list screen's table
// view. No Qt.

#include <optional>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports {

// The variable code the letters' pages are grouped by, one letter a page.
inline constexpr int kWageLetterGroupKey = 65199;
// The first variable codes of the printed text rows and their amounts
// (row n at +n); a row whose box is not checked prints neither.
inline constexpr int kWageLetterRowText = 65110, kWageLetterRowAmount = 65120;
inline constexpr int kWageLetterPayDayLine = 65130, kWageLetterValidFromLine = 65131,
                     kWageLetterPlaceDateLine = 65132, kWageLetterBaseWage = 65133,
                     kWageLetterWageForm = 65134, kWageLetterOpening = 65135,
                     kWageLetterRepresentativeName = 65136;
// The base wage stands this far right of the text naming its kind.
inline constexpr int kWageLetterWageColumn = 205;

// The amounts stand between 5 and 165 mm from the left edge of the page,
// whatever the letter holds.
inline constexpr int kWageLetterMinAmountMm = 5, kWageLetterMaxAmountMm = 165;
[[nodiscard]] int ClampedAmountPosition(int millimetres);

// "Platový výměr" when the company parameter P004 is set and not 4, else
// "Mzdový výměr".
[[nodiscard]] std::string WageLetterTitle();

// The left edge of the premium amounts, in page units: the stored column
// width kept within 5 - 165 and times 3.9, an exact half to the even
// neighbour (2 -> 20, 15 -> 58, 200 -> 644).
[[nodiscard]] int PremiumAmountColumn(int stored_width);

// What the first letter of the current index list gives the layout of the
// whole run: the premium lines that carry something (a checked slot with an
// amount or a text), the logo, the power of attorney (also without a
// letter) and the premium amount column.
struct TWageLetterLayout {
  int premium_lines = 0;
  int logo = 0;
  bool power_of_attorney = true;
  int amount_column = 0;
};
[[nodiscard]] TWageLetterLayout WageLetterLayoutOf(payrolldata::TExtObjectListMzdVym& letters);

// The letter's computed columns by name ("_Mzda" with the amount in words,
// "_Txt1", "_Txt3", "_Txt4", "_Dne", "_Platnost", "_Txtr1".."_Txtr5",
// "_Cs1".."_Cs5", "_Jmeno", "_OsCis", "_Narozen", "_Adresa", "_Zastupce",
// "_OsOhod") for record `record` of the current index list; the wording
// follows the company's kind of pay (P004 0 or 4 wages, else salaries).
// The representative is looked up in the view's employees. nullopt for a
// name the letter does not compute or a record outside the list.
[[nodiscard]] std::optional<std::string> WageAssessmentLetterItem(tableview::TExtTableIndexFilter* view,
                                                                  payrolldata::TExtObjectListMzdVym& letters,
                                                                  int record, std::string_view key);

// Prints the letters of the current index list of `letters` over `view`.
// Without a view: "Interní chyba"; with nothing chosen the warning
// "Výběru neodpovídají žádné položky." and no job. The job is released
// when the print ends.
void PrintWageAssessmentLetters(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListMzdVym& letters);
// Frees the running job and the company parameters it created.
void FreeWageAssessmentLetterJob();

namespace wageletters {
// The text of variable `column` for record `record` of the current index
// list, as the print writes it; empty outside the list.
[[nodiscard]] std::string WageLetterColumnValue(tableview::TExtTableIndexFilter* view,
                                                payrolldata::TExtObjectListMzdVym& letters, int record, int column);
}  // namespace wageletters

}  // namespace pel::reports
