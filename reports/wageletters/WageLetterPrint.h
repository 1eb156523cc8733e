#pragma once
// The printed wage assessment letter: one page per letter of the letter
// list's current index list, in its order, with the employee's master data,
// the base wage, the used text rows with their amounts at the letter's
// amount position, the dates and the signature of the company's
// representative. One run of a print job over the list screen's table
// view. No Qt.

#include <string>

namespace pel::payrolldata {
class TExtObjectListMzdVym;
}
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
                     kWageLetterPlaceDateLine = 65132, kWageLetterBaseWage = 65133;

// The amounts stand between 5 and 165 mm from the left edge of the page,
// whatever the letter holds.
inline constexpr int kWageLetterMinAmountMm = 5, kWageLetterMaxAmountMm = 165;
[[nodiscard]] int ClampedAmountPosition(int millimetres);

// "Platový výměr" when the company parameter P004 is set and not 4, else
// "Mzdový výměr".
[[nodiscard]] std::string WageLetterTitle();

// Prints the letters of the current index list of `letters` over `view`.
// Without a view: "Interní chyba"; with nothing chosen the warning
// "Výběru neodpovídají žádné položky." and no job. The job is released
// when the print ends.
void PrintWageAssessmentLetters(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListMzdVym& letters);
// Frees the running job and the company parameters it created.
void FreeWageAssessmentLetterJob();

// The text of variable `column` for record `record` of the current index
// list; empty outside the list.
[[nodiscard]] std::string WageLetterItemValue(payrolldata::TExtObjectListMzdVym& letters, int record, int column);

}  // namespace pel::reports
