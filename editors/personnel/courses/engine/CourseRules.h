#pragma once
// The rules of an employee's required courses and medical checks that need
// no window: the record navigator, what a stored record must hold, the
// actual dates of a completion and the next due date of a repeated one, and
// the numbers of course templates and courses set up for several employees.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::payrolldata {
class TExtObjectListKurs;
}  // namespace pel::payrolldata

namespace pel::editors::personnel::courses {

// ---- navigator -------------------------------------------------------------------------

// Steps of the navigator buttons "<<", "<", ">", ">>"; kStay shows again.
inline constexpr int kStepFirst = -2;
inline constexpr int kStepPrevious = -1;
inline constexpr int kStepStay = 0;
inline constexpr int kStepNext = 1;
inline constexpr int kStepLast = 2;

struct TNavigatorState {
  int index = 0;
  std::string counter;        // "počet:0" or "002/015"
  bool back_enabled = false;  // "<<" and "<"
  bool forward_enabled = false;  // ">" and ">>"
  bool has_records = false;   // "Editovat", "Zrušit záznam", completion, the reports
};

// An index equal to the count (a record being entered) is kept by kStay.
[[nodiscard]] TNavigatorState StepNavigator(int index, int count, int step);
// Where the navigator stands after the record at index was removed and
// count_after records are left.
[[nodiscard]] int IndexAfterRemoval(int index, int count_after);

// ---- the record being stored ---------------------------------------------------------------

enum class TRecordCheck { Accepted, NeedsName, Nothing };

// due_date_filled: the date by which the course or check must take place.
[[nodiscard]] TRecordCheck CheckRequiredRecord(bool due_date_filled, bool text_empty, bool code_empty,
                                               bool firm_empty);
// The message of a refusal; empty for Accepted.
[[nodiscard]] std::string RefusalText(TRecordCheck check, bool medical_check);
// Before a completion: nothing the history could keep.
[[nodiscard]] bool NothingToComplete(bool due_date_filled, bool text_empty, bool code_empty);

inline constexpr std::string_view kNothingToCompleteText =
    "Nejsou vyplněny důležité údaje - není co převést do historie";
inline constexpr std::string_view kMultiEditText =
    "Zaměstnanci bylo toto školení zadáno\rv rámci zadávání více zaměstnancům (multi)\r"
    "Pokud chcete něco změnit, musíte přes záložku šablon školení";

// ---- completion dates -------------------------------------------------------------------

inline constexpr std::string_view kDateOrderText = "Skutečné datum konání OD je větší než DO";

// What leaving one of the two actual-date fields of a course does.
struct TDateOrderResult {
  bool wrong_order = false;
  // The other field's new text when it was empty; empty otherwise.
  std::string fill_other;
};

// from_text and to_text as the fields hold them ("DD.MM.RRRR" or blank);
// leaving_from: the OD field was left, else the DO field. A text that is no
// date counts as empty.
[[nodiscard]] TDateOrderResult CheckActualDateOrder(std::string_view from_text, std::string_view to_text,
                                                    bool leaving_from);
// Both dates given and OD later than DO.
[[nodiscard]] bool ActualDatesOutOfOrder(std::string_view from_text, std::string_view to_text);

// The actual date moved forward month by month (the day cut to each month's
// length), then year by year (29 February becoming 28 February).
[[nodiscard]] core::TYPDATUM NextDueDate(core::TYPDATUM actual, int months, int years);
// The number at the start of a combo box's text ("12" of "12 měsíců"); 0
// without one.
[[nodiscard]] int LeadingNumber(std::string_view text);

// A field's text as a date; the empty date for blank or invalid text.
[[nodiscard]] core::TYPDATUM FieldDate(std::string_view text);

// ---- templates and multi courses ----------------------------------------------------------

// The number a new record of a shared list of kind 3 or 4 receives: the last
// number given (the file's label) + 1, never lowered by deletions.
[[nodiscard]] std::int32_t NextCourseNumber(const payrolldata::TExtObjectListKurs& shared);

}  // namespace pel::editors::personnel::courses
