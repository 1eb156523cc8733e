#pragma once
// Replacing one code by another in the master records of every employee or
// of the marked ones: the bank output code (with the month's deduction
// items), the deduction kind with, optionally, its creditor, and the health
// insurer. No windows here: the dialogs and the employee selection come in
// through TBulkChangeUi, so the tests and the Qt forms drive the same flow.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
struct KmenImage;
}  // namespace pel::master
namespace pel::payrolldata {
class Type_DosMSO_obj;
}

namespace pel::editors::bulk {

enum class TBulkChangeKind : std::uint8_t { BankOutputCode, DeductionKind, HealthInsurer };

// The dialogs' modal results.
inline constexpr int kResultAll = 1;       // "OK, všem zam." (plain "OK" of the creditor dialog)
inline constexpr int kResultSelected = 6;  // "OK, vybraným zam."
inline constexpr int kResultCancel = 2;    // "Storno"

struct TBulkCodeChange {
  TBulkChangeKind kind = TBulkChangeKind::HealthInsurer;
  int old_code = 0;
  int new_code = 0;
  bool change_creditor = false;
  int old_creditor = 0;
  int new_creditor = 0;
};

// ---- record changes (true when anything changed) ------------------------------

// ZAPIS of the 50 deduction rows and of the insolvency block; 0 never matches.
bool ReplaceOutputCodeInMaster(pel::master::KmenImage& image, int old_code, int new_code);
// DRUH of the deduction rows, and PRIJEMCE of those same rows when asked.
bool ReplaceDeductionKindInMaster(pel::master::KmenImage& image, const TBulkCodeChange& change);
bool ReplaceHealthInsurerInMaster(pel::master::KmenImage& image, int old_code, int new_code);

enum class TMonthlySlotsResult : std::uint8_t { Unchanged, Changed, ForeignEmployee };
// KODVYSTB of the deduction slots in use of one monthly block; a slot in use
// of another employee than id_zam stops it before anything is changed.
TMonthlySlotsResult ReplaceOutputCodeInMonthlyBlock(payrolldata::Type_DosMSO_obj& block, std::int32_t id_zam,
                                                    int old_code, int new_code);

// ---- the flow --------------------------------------------------------------------

enum class TBulkOutcome : std::uint8_t {
  Done,              // every record of the working set went through
  Cancelled,         // a dialog or the selection was left; nothing changed
  LocksRefused,      // another user holds a record; nothing written
  MonthlyNotLoaded,  // the month's items could not be read; nothing written
  MonthlyMismatch,   // a monthly block of another employee; earlier ones stay written
  Failed,            // a read, write or other failure; earlier ones stay written
};

// Locks the working set (the whole master file for all employees, one record
// lock each for the marked ones), changes and writes every record that
// changes under that lock, reloads the changed employee objects and releases
// the locks on every path. selected_ids empty with all = false: nothing to do.
TBulkOutcome ApplyBulkCodeChange(pel::master::TExtObjectListKmen& list, const TBulkCodeChange& change, bool all,
                                 const std::vector<std::int32_t>& selected_ids);

struct TBulkChangeUi {
  // The code dialog of the action: fills old and new for results 1 and 6.
  std::function<int(TBulkChangeKind kind, int& old_code, int& new_code)> ask_codes;
  // The creditor dialog "Pro konkrétní srážku změní Věřitele": result 1 fills both.
  std::function<int(int& old_creditor, int& new_creditor)> ask_creditor;
  // The employee selection over the list: the marked employees' identifiers,
  // nullopt when it was left without a choice.
  std::function<std::optional<std::vector<std::int32_t>>(pel::master::TExtObjectListKmen& list)> choose_employees;
  // The follow-up questions after a changed bank output code (levy tables,
  // funds, deposited executions); true = do that change.
  std::function<bool(const char* caption, const char* text)> ask_yes_no;
  // After a changed bank output code, before the deposited executions: the
  // levy and fund tables, each on its own question.
  std::function<void(int old_code, int new_code)> change_levy_tables;
};

// The whole action: the dialog, the selection, the creditor questions, the
// change and the closing message, with the master list loaded only after the
// dialog was answered with a choice; a list that cannot be loaded (nullptr)
// ends the action. True when it ran to its end.
using TMasterListLoader = std::function<pel::master::TExtObjectListKmen*()>;
bool RunBulkCodeChange(const TMasterListLoader& load, TBulkChangeKind kind, const TBulkChangeUi& ui);

// The success text of an action.
[[nodiscard]] const char* BulkChangeDoneText(TBulkChangeKind kind);

// MZ_MESPE.DTA, the deposited executions: each record whose non-zero output
// code is old_code gets new_code, written in place; records written before a
// failure stay written. False after a failure (with its message).
bool ReplaceOutputCodeInDepositedExecutions(const std::string& path, int old_code, int new_code);

}  // namespace pel::editors::bulk

namespace pel::editors::bulk {

// Which dialog of the family: the three code dialogs and the creditor one.
enum class TBulkDialog : std::uint8_t { OutputCode, DeductionKind, HealthInsurer, Creditor };

struct TBulkDialogRefusal {
  std::string message;  // shown under "Info"
  bool focus_new = false;  // the focus goes to the new value, else the old one
};

// The checks of a dialog closing with any result but "Storno", in their
// order; the first failure, or nullopt when both values pass. A value is the
// integer before the first "." of its text (0 for no number).
[[nodiscard]] std::optional<TBulkDialogRefusal> CheckBulkDialog(TBulkDialog dialog, const std::string& old_text,
                                                                const std::string& new_text);
// The integer of a list line or edit text before its first "." (0 when none).
[[nodiscard]] int BulkDialogValue(const std::string& text);

}  // namespace pel::editors::bulk
