#pragma once
// The employee selection table: the read-only grid in which the user
// chooses the employees a report or an action processes. A caller opens it
// over its own employee table view, the user marks rows (or all rows, or
// the checked ones), and the caller takes the chosen employees back as a
// new index list of its view, in the order the rows stand in the grid. One
// screen at a time; the main window opens it as table "WS1T" (form 70).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "mainwindow/engine/EmployeeSelectionOrder.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::mainwindow {

class TabAkKmUdKovraRoluj : public tableview::TKovraRol {
 public:
  TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* data, int kind);
  [[nodiscard]] int Kind() const { return kind_; }
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  // The row action: the current row's employee ID (kinds 11 and 18) or
  // personal number (every other kind) becomes the only entry of the
  // marked-employee array, and the form closes.
  void ExecuteAction(int code) override;
  // The frame's choice without closing: the process callback, when one is
  // set, gets the action's text.
  void ProcessSelection(int code, const std::string& text, bool& result) override;

 private:
  [[nodiscard]] pel::master::Type_Kmen_obj* EmployeeOfRow(int row) const;
  int kind_;
};

// The caller's kind mapped to the print frame variant, the form type and
// the kind the screen keeps.
struct TSelectionKind {
  int print_frame = 2;
  int form_type = 0;
  int stored_kind = 0;
};
[[nodiscard]] TSelectionKind SelectionKindOf(int kind);

// Builds the screen and shows it modally; returns when the form closes.
void ShowEmployeeSelection(const std::string& table_code, bool read_only, bool sort, const std::string& parameter,
                           int kind, core::TObject* selection, tableview::TExtTableIndexFilter* data,
                           int personal_flag);
// The employee items the table shows for a caller (its columns, the
// user's own ones of the table code among them, and the keys its row
// action and marks read): what a caller that offers its employees by
// these items alone (the view's ChoiceRows, without EOLKmen) keeps of
// each. Such a caller finds the chosen rows in ChoiceRows->Chosen.
[[nodiscard]] std::vector<std::string> EmployeeSelectionItemKeys(const std::string& table_code, int kind,
                                                                 int personal_flag);
// The same with sorting allowed.
void SelectEmployees(const std::string& table_code, bool read_only, const std::string& parameter, int kind,
                     core::TObject* selection, tableview::TExtTableIndexFilter* data, int personal_flag);

// The marked rows' key values, in grid order, become a new index list of
// the data object's employees (its number in index_list). True when values
// were taken; cancelled gets the form's cancelled flag when it is set,
// is cleared when values are taken and left alone when no row is marked.
// Mode text "xxx" takes the bookmarked rows instead.
bool ApplyEmployeeSelection(const std::string& key_column, const TEmployeeKeyFunction& key,
                            const std::string& mode_text, int& index_list, bool& cancelled);
bool ApplyEmployeeSelectionDefault(const std::string& key_column, const TEmployeeKeyFunction& key, int& index_list,
                                   bool& cancelled);
// The current row's key value as a new index list (as above); false when
// the list has no current row.
bool ApplyEmployeeSelectionCurrentRow(const std::string& key_column, const TEmployeeKeyFunction& key,
                                      int& index_list);
bool ApplyBookmarkedEmployeeSelection(const std::string& key_column, const TEmployeeKeyFunction& key,
                                      int& index_list, bool& cancelled);
// The personal numbers of the marked rows into the marked-employee array.
bool MarkedPersonalNumbersToList(bool& cancelled);

// The three option boxes of the print frame; false without one.
[[nodiscard]] bool EmployeeSelectionLabelOption();
[[nodiscard]] bool EmployeeSelectionColourLabelOption();
[[nodiscard]] bool EmployeeSelectionYearOption();
[[nodiscard]] bool EmployeeSelectionHasMarkedRows();
// Frees the form and the screen; answers the closed flag (false without a screen).
bool CloseEmployeeSelection();
// The screen being shown (tests and callers that drive it).
[[nodiscard]] TabAkKmUdKovraRoluj* EmployeeSelectionScreen();

// The form shown modally; tests replace it to drive the form and close it.
using TSelectionShow = std::function<void(TabAkKmUdKovraRoluj& screen)>;
void SetEmployeeSelectionShow(TSelectionShow show);

// What a report prints from the list while it stays open: the process
// callback hands it the action's code as text (in mode 33 the selection
// frame's buttons give their numbers, "1" to "3"). Answers the action it
// replaces.
using TSelectionPrintAction = std::function<void(const std::string& action_code)>;
TSelectionPrintAction SetEmployeeSelectionPrintAction(TSelectionPrintAction action);

// "W14T" over the view's current employees for marking (kind 4): the IDs
// ("Y1e") of the chosen employees in the order of their rows; nullopt when
// the list was left without a choice. The view's current index list is
// put back afterwards.
[[nodiscard]] std::optional<std::vector<std::int32_t>> ChooseEmployeeIds(tableview::TExtTableIndexFilter& view,
                                                                         int kind = 4);
// The same over the employees of `list` whose IDs are given, for a caller
// that holds a list but no view; the list's current index list is put back.
[[nodiscard]] std::optional<std::vector<std::int32_t>> ChooseEmployeeIdsAmong(pel::master::TExtObjectListKmen& list,
                                                                              const std::vector<std::int32_t>& ids,
                                                                              int kind = 4);
// "W14T" for one employee (kinds 10, 11 and 18): the number the row action
// handed back (the employee ID for 11 and 18, the personal number for 10),
// or nullopt when the list was closed without one. A failure inside the
// list counts as no choice. The list starts on the employee whose ID is
// current_id (0: none).
[[nodiscard]] std::optional<std::int32_t> PickEmployee(tableview::TExtTableIndexFilter& view, int kind,
                                                       std::int32_t current_id = 0);
// The same over the employees of `list` whose IDs are given, for a caller
// that holds a list but no view; the list's current index list is put back.
[[nodiscard]] std::optional<std::int32_t> PickEmployeeAmong(pel::master::TExtObjectListKmen& list,
                                                            const std::vector<std::int32_t>& ids, int kind,
                                                            std::int32_t current_id = 0);

// The dates of the wage assessment asked once and written into the
// personnel records (PE029 valid from, PE030 issued) of the employees of the
// marked-employee array, whose personal numbers it holds; a number the view
// lacks, or an employee without a personnel record, is skipped. True when
// the dates were entered.
bool ChangeWageAssessmentDates(tableview::TExtTableIndexFilter& view);
// The dialog asking for the two dates; the program's by default, tests
// replace it (true with the dates when confirmed).
using TAssessmentDatesAsk = std::function<bool(core::TYPDATUM& valid_from, core::TYPDATUM& issued)>;
void SetWageAssessmentDatesAsk(TAssessmentDatesAsk ask);

// Registers table forms 70 ("WS1T") and 103 ("W104T", the employees with
// their personnel data, under the personnel file's lock) with the table
// dispatcher.
void RegisterEmployeeSelectionTableForm();

}  // namespace pel::mainwindow
