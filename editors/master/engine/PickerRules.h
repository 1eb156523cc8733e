#pragma once
// The pick buttons of the master-record editor, without a window: which
// code list each button opens, which field it writes and how, the codes
// some of them refuse, what the salary-scale button shows, and what a pick
// over a list the user may edit in the opened screen leaves in its field.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pel::editors::master {

// How the chosen code goes into the field.
enum class TPickWrite : std::uint8_t {
  ComboNumber,     // the entry whose leading number is the code
  ComboCodeText,   // the entry that starts with the code text (LAU1 "CZ0100")
  ComboFirstChar,  // the entry that starts with the code's first character
  PlainNumber,     // a number field takes the code
};

// The codes a picker accepts; Any takes every code.
enum class TPickSet : std::uint8_t { Any, SupplementWageKind, MonthlyPremium, TimePremium, DeductionKind };

// When a picker opens its list for viewing only besides read-only mode.
enum class TPickViewOnly : std::uint8_t { Never, ActivityLocked, Category3or4, Concurrent };

// The lists the user may edit in the screen the picker opens: the field is
// checked against the list again afterwards.
enum class TMaintainedList : std::uint8_t { None, Units, Functions, PlacesOfWork, EmployeeGroups, Recipients, Creditors };

struct TPicker {
  const char* button;  // the button, or the prefix of a row's button
  const char* field;   // the field written, or the prefix of a row's field
  int first_row = -1;  // -1: one button
  int last_row = -1;
  int kind = 0;        // the code-list kind opened
  TPickWrite write = TPickWrite::ComboNumber;
  TPickSet set = TPickSet::Any;
  TPickViewOnly view_only = TPickViewOnly::Never;
  TMaintainedList maintained = TMaintainedList::None;
};

[[nodiscard]] std::span<const TPicker> Pickers();

// The personal-bankruptcy buttons stand for row 100 of their columns.
inline constexpr int kBankruptcyPickRow = 100;

struct TPickerTarget {
  const TPicker* picker = nullptr;
  int row = -1;       // -1 for a button without rows
  std::string field;  // the control written
};
// The picker of a button by its name ("b_SR_Druh_12" gives the deduction
// kind of row 12); none for another name or a row out of range.
[[nodiscard]] std::optional<TPickerTarget> FindPicker(std::string_view button);

// Whether the code may be chosen with the picker's set; `custom_variant`
// is the company's customer variant (64 adds three time premiums).
[[nodiscard]] bool IsAdmissiblePick(TPickSet set, int code, int custom_variant);
// "Hodnotu 41 nelze vybrat v této nabídce".
[[nodiscard]] std::string RefusedPickText(const std::string& code);
inline constexpr const char* kRefusedPickCaption = "Nepovolená hodnota";

// "4f - Stupnice plat. tarifů": the salary table shown for a scale (its
// code-list kind), or the message that replaces it.
struct TSalaryScaleAction {
  int kind = 0;  // 0: nothing opened
  std::string caption;
  std::string text;
};
[[nodiscard]] TSalaryScaleAction SalaryScaleAction(int scale);

// What a pick over a maintained list leaves in the field. Without a change
// of the list in a single-user installation the chosen code is selected
// and nothing more happens; otherwise the field's entries are rebuilt and
// the previous value is checked against the list when nothing was chosen.
struct TMaintainedPickOutcome {
  bool rebuild_entries = false;
  std::optional<int> select;    // the value to select; none leaves the field
  bool restore_marks = false;   // the value stays: the change marks as before the pick
  bool cancelled = false;       // the previous value is gone: tell, select 0
};
[[nodiscard]] TMaintainedPickOutcome MaintainedPickOutcome(bool list_changed, bool multi_user,
                                                           std::optional<int> chosen, int previous,
                                                           bool previous_in_list);
// The message of a value whose row was cancelled in the list's screen; the
// deduction rows name their order (`order`, 0 none) and the bankruptcy
// group is `bankruptcy`.
[[nodiscard]] std::string CancelledValueMessage(TMaintainedList list, int value, bool bankruptcy = false,
                                                int order = 0);

}  // namespace pel::editors::master
