#pragma once
// The editor's judgement of what the clerk typed, without its window: the
// check run when a field is left, the check of a page when it is left, and
// the full check of all ten pages before a save in check-all mode. The
// master-data rules (payrolldata/masterrules) report their findings at once
// through the editor's check-result record; these functions choose which
// rule runs, with which values, and which control the user returns to.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "editors/master/engine/EditorBindings.h"

namespace pel::editors::master {

// What the checks read of the editor's controls, by control name. A
// control the editor lacks reads as 0, empty and the empty date.
class TCheckedControls {
 public:
  virtual ~TCheckedControls() = default;
  // A combo box's selected number, a numeric edit's value as a whole number.
  [[nodiscard]] virtual int Number(std::string_view name) const = 0;
  [[nodiscard]] virtual double Real(std::string_view name) const = 0;
  [[nodiscard]] virtual std::string Text(std::string_view name) const = 0;
  [[nodiscard]] virtual core::TYPDATUM Date(std::string_view name) const = 0;
  // The hint: item code, " - " and the item name.
  [[nodiscard]] virtual std::string Label(std::string_view name) const = 0;
  // A code-list combo box's code character: what its entry shows before
  // the first full stop, "-" when nothing is selected.
  [[nodiscard]] virtual char CodeChar(std::string_view name) const;
  // The clerk cannot change the control (read-only, or disabled as a
  // control bound to no item): a date in it may stay empty.
  [[nodiscard]] virtual bool ReadOnly(std::string_view) const { return false; }
};

struct TCheckVerdict {
  bool passes = true;
  // The control the user is put back on after a refusal, or after a
  // warning the value passes (empty: none).
  std::string focus{};
  // A date field's text as it is written back (leading zeros added).
  std::optional<std::string> rewritten_text{};
  // Other controls' texts that follow from the values checked (a child's
  // date of birth from its birth number): control name and new text. A
  // refusal carries only those of what passed before it, which stand.
  std::vector<std::pair<std::string, std::string>> follow_ups{};
  // Combo boxes the check corrected itself (a deduction row's kind), with
  // the number each now selects; the record then counts as repaired, so
  // that closing saves it without a question. Kept after a refusal too:
  // the corrections before it stand.
  std::vector<std::pair<std::string, int>> selections{};
  // Numeric edits the check filled itself (the place of payment from the
  // unit, an advance cleared): control name and the value it now shows.
  // Like the corrected selections, the record then counts as repaired.
  std::vector<std::pair<std::string, double>> values{};
};

}  // namespace pel::editors::master

namespace pel::payrolldata {
class IMasterList;
class TExtObjectListBankPrij;
}  // namespace pel::payrolldata

namespace pel::editors::master {

struct TCheckModes {
  bool checks_off = false;
  bool check_all = false;
  bool read_only = false;
  // The processed period: a child may not be born after it.
  int processed_month = 0;
  int processed_year = 0;
  // The edited employee has been paid (a first wage month): he can no
  // longer be one who has not started.
  bool has_wage_months = false;
  // The company's unit of the health-leave days: above 2 hours, else days.
  int sick_days_type = 0;
  // The recipients table the deduction rows pay to (none: the rows' codes
  // are not looked up).
  payrolldata::TExtObjectListBankPrij* payees = nullptr;
  // The employee is being put into the active state: the working-state
  // check then also gives the first period of his sickness-insurance base,
  // handed to write_first_base_period (unset: kept nowhere).
  bool activation_check = false;
  std::function<void(core::TYPOBDOBI)> write_first_base_period{};
  // Items of the record as it was loaded, not as the controls show them:
  // the exit already set by a computation (50), and the activity kind and
  // the closer kind of the employment (428, 429).
  std::uint8_t stored_exit_set = 0;
  std::uint8_t stored_activity = 0;
  std::uint8_t stored_specification = 0;
  // The master list a concurrent employment's main employment is looked up
  // in (none: those checks are not run).
  const payrolldata::IMasterList* master_list = nullptr;
};

// The check a control runs when it is left; a control without one passes.
[[nodiscard]] TCheckVerdict CheckFieldOnExit(std::string_view control, const TCheckedControls& c,
                                             const TCheckModes& modes);
// A change of the activity kind ("cb_DruhCinnosti") or of its sub-kind
// ("cb_SpecCinnosti"), judged at once: the sub-kind against the kind,
// back to the control changed, and for a new kind the warning that a
// statutory representative lacks the "S" of 62e (the kind loaded at the
// opening tells whether it was chosen now). A change of the activity kind
// for the social-security office ("cb_DruhCinnostiProCSSZ") judges the
// start of kind 22. Any other control passes.
[[nodiscard]] TCheckVerdict CheckActivityChange(std::string_view control, const TCheckedControls& c,
                                                const TCheckModes& modes, int loaded_activity);
// The employer's insurance discount (65a 2) against its reason, period,
// registration and the employee's disability and age; a refusal puts the
// user on the item the finding is about.
[[nodiscard]] TCheckVerdict ValidEmployerInsuranceDiscount(const TCheckedControls& c, const TCheckModes& modes);
// The exits that check the start of the employment ("de_Nastup"): its own
// and those of the dates that share its handler.
[[nodiscard]] bool SharesStartDateExit(std::string_view control);
// Leaving the bankruptcy debt ("ne_DluhBankrot"): the notice that the
// personal bankruptcy was set (the loaded debt 0, the record's stored debt
// 0) or deactivated (the debt cleared). The caller takes the debt as
// loaded afterwards, so every later change is noticed once more.
void NotifyPersonalBankruptcy(std::int32_t loaded_debt, std::int32_t debt, std::int32_t stored_debt);
// The date check of a date edit: whether it may stay empty, and its text.
[[nodiscard]] bool DateFieldMayBeEmpty(std::string_view control);

inline constexpr int kChildrenPage = 7;

// The month slots of the children's discount marks that are judged: the
// first and the last, and those read from the month grid. The slot of the
// processed month always comes from the current-month controls. With the
// corrections view off only the processed month is judged, or the next one
// where the grid shows it (an employee starting next month, a discount
// claimed as 3); with it on also the past months of the year.
struct TChildMonthSlots {
  int first = 0;
  int last = 0;
  std::vector<int> from_grid{};
  friend bool operator==(const TChildMonthSlots&, const TChildMonthSlots&) = default;
};
[[nodiscard]] TChildMonthSlots ChildDiscountMonthSlots(bool corrections, int work_status, int discount_claim,
                                                       int processed_month);
// The grid's corrections view is on: the button that leaves it carries
// neither of the captions that open it.
[[nodiscard]] bool ChildCorrectionsViewOn(const TCheckedControls& c);
// The discount marks of the children's months, the last check of the
// children page and the one run before the corrections view is left. A
// warning that a number is due next month passes.
[[nodiscard]] TCheckVerdict ValidChildDiscountMonths(const TCheckedControls& c, const TCheckModes& modes);

// The change, check and done marks of the ten pages and the page checks
// over them.
class TEditorPageChecks {
 public:
  TCheckModes Modes{};
  std::array<bool, kEditorPageCount> PageChanged{};
  std::array<bool, kEditorPageCount> PageChecked{};
  std::array<bool, kEditorPageCount> PageDone{};
  bool RecordChanged = false;

  // A value of the page changed.
  void MarkPageChanged(int page);
  // Everything cleared, as at an opening.
  void Reset();
  // The check of one page; item_check runs the checks of the focused
  // control (of every listed control in check-all mode).
  [[nodiscard]] TCheckVerdict CheckPage(int page, bool item_check, std::string_view focused,
                                        const TCheckedControls& c);
  // The page is left, or the record saved or closed from it.
  [[nodiscard]] TCheckVerdict CheckActivePage(int page, std::string_view focused,
                                              const TCheckedControls& c);
  // Every page not yet done, in order; show_page makes a page the active
  // one before it is checked. Stops at the first refusal; a later call goes
  // on from that page. Check-all mode ends when all ten passed.
  [[nodiscard]] TCheckVerdict CheckAllPages(const TCheckedControls& c,
                                            const std::function<void(int)>& show_page);
};

}  // namespace pel::editors::master
