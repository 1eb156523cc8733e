#pragma once
// The table dispatcher: every table screen, editor and small tool that is
// not a report has a form number 0 .. 228, and this is the one place that
// knows, per number, the screen's table code, its read-only rule, its fixed
// arguments, whether it is reopened when it asks for that, and what is said
// for the withdrawn numbers. The screens themselves register their openers
// by form number (tableview/engine/TableFormOpeners.h); a number whose
// screen is not registered says that it is not available in this version.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::core {
class TObject;
}

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::mainwindow {

// The highest form number with an entry.
inline constexpr int kLastTableForm = 228;

inline constexpr const char* kInvalidTableParameter = "Neplatné spuštění programu (nesprávný parametr)!!!";
inline constexpr const char* kMissingTableParameter = "Neplatné spuštění programu (bez parametru)!!!";

// How a form's read-only flag is worked out at each opening.
enum class TableReadOnlyRule : std::uint8_t {
  Asked,    // the caller's flag
  Edit,     // forced on unless the user may edit in this run (auxiliary edit counts)
  EditIn,   // as Edit, and forced on once the month is computed
  Always,
  Never,
  Funds,    // form 26: asked, strict edit right, or computed with the funds file present
};

// What a form number does.
enum class TableRowKind : std::uint8_t {
  Invalid,    // "Neplatné spuštění programu (nesprávný parametr)!!!"
  Withdrawn,  // its own message
  Silent,     // nothing at all
  Screen,     // the registered opener, in the reopen loop unless `once`
  Prepared,   // the registered preparation, then another form (`then_form`)
};

struct TTableRow {
  TableRowKind kind = TableRowKind::Invalid;
  const char* code = "";     // table code; "" for forms without one
  TableReadOnlyRule read_only = TableReadOnlyRule::Asked;
  bool wide_lists = false;   // turns the wide combo lists on for its screen
  bool pass_variant = false; // the screen is given the table variant
  bool has_extra = false;
  int extra = 0;
  bool fixed_mode = false;
  int mode = 0;
  bool pass_row_id = false;
  bool once = false;         // opened a single time, no reopen loop
  bool bare = false;         // no parameter, filter or selection list
  const char* message = "";  // withdrawn forms
  int then_form = -1;        // prepared forms: what opens after a True preparation
};

// The row of a form number; numbers outside 0 .. 228 give the invalid row.
[[nodiscard]] const TTableRow& TableRowOf(int form);

// The process-wide switch of the wide combo-box lists and the table variant
// the router sets before a table action.
[[nodiscard]] bool WideComboLists();
void SetWideComboLists(bool on);
[[nodiscard]] std::uint8_t TableVariant();
void SetTableVariant(std::uint8_t variant);

// What the employee list of form 7 leaves behind when it closes: the
// follow-up the user chose (0 none; 108, 109, 120 compute the marked
// employees; 110 compute; 111 return before the computation) and the ids of
// the marked employees.
[[nodiscard]] int EmployeeListFollowUp();
void SetEmployeeListFollowUp(int follow_up, std::vector<std::string> selected_ids = {});
[[nodiscard]] const std::vector<std::string>& SelectedEmployeeIds();
// Runs the follow-up through the main window, which installs it; answers
// whether the employee list opens again. Without one nothing more happens.
using TEmployeeListFollowUpRunner = std::function<bool(int follow_up, const std::vector<std::string>& ids)>;
void SetEmployeeListFollowUpRunner(TEmployeeListFollowUpRunner runner);

// The dispatcher. Everything it reports goes to the user; exceptions of the
// screens pass to the caller, with the wide-lists switch restored. `link` is
// what the screen is opened from (a grid form asking for related data): the
// screen's grid form gets it as its link object.
void DispatchTableForm(int form, bool read_only, const std::string& parameter, int row_id,
                       tableview::TExtTableIndexFilter* filter, std::vector<std::string>* selection, int mode,
                       core::TObject* link = nullptr);
// The short entry point: row id 0.
void OpenTableForm(int form, bool read_only, const std::string& parameter, tableview::TExtTableIndexFilter* filter,
                   std::vector<std::string>* selection, int mode, core::TObject* link = nullptr);

// Table action types (action code - 1000) open form type - 1 with the
// read-only flag and mode of the type's row; only a few types pass the
// filter on. Types of 0 or less are refused without a parameter, types
// above 229 as invalid (never wrapped round to a low form).
void RunTableActionWithFilter(int action_type, tableview::TExtTableIndexFilter* filter);
void RunTableAction(int action_type);
void RunTableActionWithFlag(int action_type, std::uint8_t variant);

// The code-list pickers of the editors. The chosen value is line `column`
// of the list the screen leaves (empty when it holds fewer lines).
void SelectFromCodeListTable(int kind, int column, const std::string& current, std::string& chosen, bool read_only,
                             bool no_return, tableview::TExtTableIndexFilter* filter);
void PickCodeListValueFiltered(int kind, bool recreate_parameters, int column, std::string& chosen, bool no_return,
                               tableview::TExtTableIndexFilter* filter, const std::string& current);
void PickCodeListValueAt(int kind, bool recreate_parameters, int column, std::string& chosen, bool no_return,
                         const std::string& current);
void PickCodeListValue(int kind, bool recreate_parameters, const std::string& current, std::string& chosen,
                       bool no_return);
// The form a code-list kind opens, or -1.
[[nodiscard]] int CodeListForm(int kind);

}  // namespace pel::mainwindow
