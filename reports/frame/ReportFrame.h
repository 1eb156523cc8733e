#pragma once
// What every numbered report of the levy, deduction and wage reports shares
// around its print job: the check that the period's payroll sheets exist,
// the company parameters a run creates and its free procedure frees, the
// sort choice, the recurring header parameters, and the guarded writing of
// a template whose anchors may clash.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"

namespace pel::reports {

// Ends the job's preparation: the progress set up, the layout built, and
// the rows collected over the whole view into a new row table. A template,
// so that a job type of a report's own keeps its own steps.
template <class Job>
void LayOutAndCollectRows(Job& job) {
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(-1);
}
// The same; false, after "Sestavě nevyhovuje ani jeden zaměstnanec", when
// no row qualifies.
[[nodiscard]] bool CollectEmployeeRows(printtemplates::TExtKovraSes& job);

// False, after "Neexistuje soubor mzdových listů. Sestava nebude
// vytvořena." (caption "Info"), when the period's payroll-sheet file is
// missing.
[[nodiscard]] bool WageSheetFileExists();

// The company parameters of one report run: created when missing, and then
// freed again by the report's free procedure.
class TReportCompanyParams {
 public:
  void Ensure();
  void Free();
  [[nodiscard]] bool CreatedByRun() const { return created_; }

 private:
  bool created_ = false;
};

// What a report unit of one print job keeps from its run to its release:
// the job and the company parameters it reads. A unit derives a type of its
// own from it, so that its state stands apart in the application context.
template <class Job>
struct TJobRun {
  // The job goes first, then the parameters the run made.
  void Free() {
    job.reset();
    params.Free();
  }

  std::unique_ptr<Job> job;
  TReportCompanyParams params;
};
using TJobRunState = TJobRun<printtemplates::TExtKovraSes>;

// The same for a unit whose job reads a view of its own: the job goes first,
// then the view, then the parameters.
template <class Job, class View>
struct TJobViewRunState {
  void Free() {
    job.reset();
    view.reset();
    params.Free();
  }

  std::unique_ptr<Job> job;
  std::unique_ptr<View> view;
  TReportCompanyParams params;
};

// A company parameter's text, trimmed; empty without company parameters.
[[nodiscard]] std::string CompanyParameterText(const std::string& key);
// A company parameter's value as a whole number, by its key; 0 without
// company parameters or without the item.
[[nodiscard]] int CompanyParameterInteger(const char* key);
// A wage-sheet item's number looked up by its name: core::RangeError
// "<report>: neznámá položka mzdového listu <name>" when the tables do not
// know the name, so a misspelt item never reads as a zero.
[[nodiscard]] int KnownWageSheetItem(int number, std::string_view report, std::string_view name);
// An item of the logged-in user by its key ("Ucetni", "Phone" ...),
// trimmed; empty without a logged-in user or without the item.
[[nodiscard]] std::string LoggedInUserText(const char* key);
// The processed month as a plain number ("3").
[[nodiscard]] std::string ProcessedMonthText();

// The sort choice: numbered lines ("1 - Jméno") under "Vyberte třídění ...
// :"; the chosen line from 1, 0 or less when closed without a choice. The
// window programs install the selection dialog; without one the choice is
// closed.
using TSortChooser =
    std::function<int(const std::vector<std::string>& lines, const std::string& caption, const std::string& note)>;
TSortChooser SetSortChooser(TSortChooser chooser);
[[nodiscard]] int ChooseSortOrder(const std::vector<std::string>& lines);
// The same under a caption of the report's own.
[[nodiscard]] int ChooseSortOrder(const std::vector<std::string>& lines, const std::string& caption);
// The same with a line selected when the choice opens (from 1). The window
// programs install a dialog that can select it; without one the plain
// choice above is asked.
using TSortChooserFrom = std::function<int(const std::vector<std::string>& lines, int first_index,
                                           const std::string& caption, const std::string& note)>;
TSortChooserFrom SetSortChooserFrom(TSortChooserFrom chooser);
[[nodiscard]] int ChooseSortOrderFrom(const std::vector<std::string>& lines, int first_line);
// The same under a caption of the caller's own (empty: the dialog's own),
// for a choice that is not a sort order.
[[nodiscard]] int ChooseSortOrderFrom(const std::vector<std::string>& lines, int first_line, const std::string& caption);

// The month range of a report of the processed year: the window programs
// install the dialog "Sestava bude vytvořena za období"; false when the
// user cancels. Without a dialog installed the range is the current month
// alone.
using TReportMonthRangeAsker = std::function<bool(int current_month, int& from_month, int& to_month)>;
TReportMonthRangeAsker SetReportMonthRangeAsker(TReportMonthRangeAsker asker);
[[nodiscard]] bool AskReportMonths(int current_month, int& from_month, int& to_month);

// The months "Od" to "Do" of 1 .. last (on entry the highest month
// offered), in the dialog "Sestava bude vytvořena za měsíce" the window
// programs install. A last month below 2 gives 1 to 1 without asking;
// without a dialog installed the range is all the months offered.
using TReportMonthsFromToAsker = std::function<bool(int& first_month, int& last_month)>;
TReportMonthsFromToAsker SetReportMonthsFromToAsker(TReportMonthsFromToAsker asker);
[[nodiscard]] bool AskReportMonthsFromTo(int& first_month, int& last_month);

// The last month a report over the year's months from January may cover:
// before the computation, or after it while the month's reports are not
// made, the processed month is left out after a word (the second under
// `no_reports_caption`); in January that leaves nothing, and the report is
// refused after its word (0).
[[nodiscard]] int LastMonthAfterStateCheck(int month, bool after_computation, bool reports_made,
                                           const std::string& no_reports_caption);

// Builds a template with `fill` and writes it. An anchor error is shown in
// a message box and nothing is written (false); other errors pass on.
bool WriteTemplateGuarded(std::ostream& out, const std::string& title,
                          const std::function<void(printtemplates::TptsSestava&)>& fill);
// The processed period as the end of a template's title ("03_2026"); empty
// without the company's parameters.
[[nodiscard]] std::string PeriodTitleSuffix();

}  // namespace pel::reports
