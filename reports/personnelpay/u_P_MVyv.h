#pragma once
// Report 114's rows and spreadsheet: the records of the chosen employees'
// salary and function history whose change date lies in a range of
// months, one main row per record and a row per premium that is set, and
// the minimal spreadsheet some companies take instead of the report. No
// Qt.

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::personnelpay {

struct TPayPeriod {
  int month = 1, year = 0;
};
// The widest range the report offers: January of `year` - 20 to December
// of `year` (the processed year).
[[nodiscard]] std::pair<TPayPeriod, TPayPeriod> PayDevelopmentRange(int year);
// Whether the month of a change date "DD.MM.RRRR" lies in from..to.
[[nodiscard]] bool InPayDevelopmentRange(int month, int year, TPayPeriod from, TPayPeriod to);

// Every employee whose work status Y10d is not 20.
[[nodiscard]] bool AcceptPayDevelopmentEmployee(master::Type_Kmen_obj& employee);

// The report's columns in their order.
inline constexpr std::array<const char*, 16> kPayDevelopmentColumns = {
    "JmenoTituly", "Y1a",  "Y1b",  "NUT02", "PFMzS", "PFTSt",      "PFTTr",      "PFSPT",
    "PFMzd",       "PFOsO", "PFSkU", "PFFun", "PFZmD", "_TextPripl", "_PriplHodn", "_PriplText"};
using TPayDevelopmentRow = std::array<std::string, 16>;

// The rows of the view's employees in the order of `index_list`: for each
// history record in the range a main row (the last record of a history
// "aktuální" in the date column) and, for each premium 1..5 with an amount
// other than 0, a premium row with the employee's numbers, "Příplatky:"
// in the first of the record, its amount and its text. An employee
// without a loaded history has no rows.
[[nodiscard]] std::vector<TPayDevelopmentRow> PayDevelopmentRows(tableview::TExtTableIndexFilter& view,
                                                                 int index_list, TPayPeriod from, TPayPeriod to);

// The spreadsheet (BIFF, code page 1250): the captions "OsČís", "Útvar",
// "Jméno", "DatZměny", "Úvazek", "Mzda", "OsOhod", "Třída", "Zařazení" in
// row 0, then a row per history record in the range: the personal and
// department numbers as number cells, the rest as text cells. Premiums
// are not written.
[[nodiscard]] std::string PayDevelopmentSheet(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from,
                                              TPayPeriod to);

// Whether the company (ID "P002") may take the spreadsheet instead of the
// report: the installation's client list "PayDevelopmentSheet", empty by
// default.
[[nodiscard]] bool IsPayDevelopmentSheetCompany(const std::string& company_id);

// The save dialog of the spreadsheet: given the starting folder and the
// proposed name "PlatovyFunkcniVyvoj", the chosen path, or empty when
// cancelled. The window programs install theirs; without one the export
// is cancelled. Answers the chooser it replaced.
using TPayDevelopmentSheetChooser = std::function<std::string(const std::string& folder, const std::string& name)>;
TPayDevelopmentSheetChooser SetPayDevelopmentSheetChooser(TPayDevelopmentSheetChooser chooser);

// Writes the spreadsheet of the view's list to the file the user chooses
// (replaced whole, so a failed write keeps the old file); "Akce byla
// přerušena" when the dialog is cancelled. True when the file was written.
bool ExportPayDevelopmentSheet(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from,
                               TPayPeriod to);

// The print job of report 114: its rows are the records, not the
// employees.
class TMzVyvojKovraSes : public printtemplates::TExtKovraSes {
 public:
  static std::unique_ptr<TMzVyvojKovraSes> Create(printtemplates::TLayoutBuilder builder);
  // Over a view the job owns, or (owned false) one that stays the caller's.
  TMzVyvojKovraSes(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view, bool owned)
      : TExtKovraSes(std::move(builder), view, owned) {}
  void SetRange(TPayPeriod from, TPayPeriod to) {
    from_ = from;
    to_ = to;
  }
  void CollectRows(int list) override;

 private:
  TPayPeriod from_, to_;
};

// The range is asked through `personnelcourses::ChooseAllOrPeriod`, the
// one choice of all records or a period of the personnel reports.

void BuildPayDevelopmentLayout(std::ostream& out);
// Columns, layout, the rows of the view's list `list` and the parameters.
void PreparePayDevelopmentJob(TMzVyvojKovraSes& job, int list, TPayPeriod from, TPayPeriod to);
// Report 114 printed: for a company of the spreadsheet list the question
// whether a spreadsheet should be made instead, the range, the selection
// "S08T" (closed: nothing), the histories of the chosen employees and the
// departments, then the report of their records or the spreadsheet.
void RunPayDevelopment();
void FreePayDevelopment();

}  // namespace pel::reports::personnelpay
