#pragma once
// "Mzdový list": the yearly wage sheet of an employee, one page per
// employee and relation, with a block of personal data and a grid of 93
// fixed wage rows by month of the processed year (plus the total), then
// the children claimed for the tax rebate. Report number 0 and action 113
// of the employee list. When more than one ledger is printed, the register
// "Seznam mzdových listů" follows.
//
// Every figure is computed here from the employee's wage lists of the year
// (`LedgerItemValue`, `ComputeEmployeeLedger`), so tests check them on
// wage lists held in memory without a print job.
//
// Report 214 prints last year's ledgers after the year change through the
// same view, rows and layout: its row book (`TLedgerBook::LastYear`) has
// 94 wage rows and 95 output rows, read from last December's files while
// the run holds that period as the current one (`RunLastYearLedger`).

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/ledger/LedgerSettings.h"
#include "reports/payslips/PayslipBlocks.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kLedgerTotal = 13;  // the column of the total
inline constexpr int kNoChildRow = 255;

// The output rows of a book (93 or 95); its wage rows are one fewer.
[[nodiscard]] int LedgerRowCount(TLedgerBook book);

// The output of one employee: rows in print order, months 1-12 and the
// total (index 13) of each, and their titles.
struct TLedgerData {
  std::array<std::array<double, 14>, kMaxLedgerRows + 1> values{};  // [row 1..95][month 1..13]
  std::array<std::string, kMaxLedgerRows + 1> titles{};
  int count = 0;
  int first_child = kNoChildRow;
  std::array<bool, 2> relation_marks{};  // the two employer levies carry "(*)"
};

// The title of wage row 1-93 as it is held (blank-padded).
[[nodiscard]] std::string LedgerRowTitle(int row);
[[nodiscard]] std::string LedgerRowTitle(TLedgerBook book, int row);
// The month value of wage row 1-93 (0 for row 93), or of last year's
// rows 1-95 with that book.
[[nodiscard]] double LedgerItemValue(master::Type_Kmen_obj& employee, int row, int month,
                                     const TLedgerSettings& settings);
// Fills the output of one employee. `too_many_children` is told the
// message when a child no longer fits into the 93 rows (caption, text).
using TLedgerNotice = std::function<void(const std::string& caption, const std::string& text)>;
void ComputeEmployeeLedger(master::Type_Kmen_obj& employee, const TLedgerSettings& settings, TLedgerData& out,
                           const TLedgerNotice& too_many_children = {});
// The printed text of output row 1..count, month 1-13.
[[nodiscard]] std::string LedgerCellText(const TLedgerData& data, int row, int month);
// The column numbers of output row r: month m (13 the total), and title.
[[nodiscard]] constexpr int LedgerCellColumn(int row, int month) { return 59980 + 20 * row + month; }
[[nodiscard]] constexpr int LedgerTitleColumn(int row) { return 63000 + row; }

[[nodiscard]] const std::vector<std::string>& LedgerVoucherCompanyIds();

// One printed ledger in the register; every ledger of the run has its
// entry, however many employees were chosen.
struct TLedgerRegisterEntry {
  std::string name, department, personal_number;
  int order = 0;
};

// How many employees a run of the ledgers read a block at a time holds at
// once.
inline constexpr int kLedgerBlock = 2000;

// The ledger's view: the employees with their wage lists, personal data,
// department names and insurers; loaded whole, or a block at a time
// (ReadRowsInBlocks, each block's wage sheets read employee by employee as
// his ledger is worked out and his personal record linked where
// PersonalDataInBlocks).
class MZLTTableIndexFilter : public TPayslipBlockView {
 public:
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
  // Variant 1 the employees of the list, 2 the register's entries.
  [[nodiscard]] int RowCount(int list) override;

  // The personal-data columns (65001-65018, 10998): true with the text;
  // the identity document (65017) needs the employee's personal record linked.
  bool PersonalColumn(master::Type_Kmen_obj& employee, int column, std::string& text);
  [[nodiscard]] std::string DepartmentText(master::Type_Kmen_obj& employee);
  // The next cell computes its employee afresh (new settings, new job).
  void Recompute() { computed_ = nullptr; }

  TLedgerSettings Settings;
  TLedgerData Data;
  int LayoutVariant = 1;
  bool DepartmentNames = false;  // "P325"
  std::vector<TLedgerRegisterEntry> Register;
  TLedgerNotice Notice;
  bool PersonalDataInBlocks = false;

 protected:
  void ReadBlock(const tableview::TEmployeeFilter& in_block, int last_month, bool keep_marked,
                 const std::vector<std::int32_t>& records) override;
  bool ReadBesideBlock() override;
  [[nodiscard]] std::string NotMadeText() const override { return "mzdové listy nebudou vytvořeny"; }

 private:
  const master::Type_Kmen_obj* computed_ = nullptr;
};

// The layout writer of both jobs (variant 1 the ledger, 2 the register).
void WritePayrollLedgerLayout(std::ostream& out);
// The template title: "MZL" + year for the whole year, else "MZL_" + from
// + "do" + to + "_" + year.
[[nodiscard]] std::string PayrollLedgerTitle(int from, int to, int year);

// The first pass of a run read a block at a time: the period's master
// file read in order, each employee converted and shown to `filter` (his
// wage sheets not read) and let go; of those who pass, where their records
// lie and their IDs, in file order, and each added to the offer, where
// there is one, for a selection list to show. False when the view would
// not read the files (the shared master serves it, or there is no
// wage-list file): the run then loads its employees whole.
bool FindLedgerEmployees(MZLTTableIndexFilter& view, const tableview::TEmployeeFilter& filter, int last_month,
                         std::vector<TPayslipBlockRow>& rows, tableview::TEmployeeChoiceRows* offer = nullptr);

// The view the layout writer reads (the running one).
[[nodiscard]] MZLTTableIndexFilter* PayrollLedgerView();
void SetPayrollLedgerView(MZLTTableIndexFilter* view);

// The jobs over a loaded view: register, columns, layout and parameters
// (`mode` 3 titles the chosen months; 4 is last year's ledger of one
// employee, which leaves the children's label blank).
void PreparePayrollLedgerJob(printtemplates::TExtKovraSes& job, MZLTTableIndexFilter& view, int mode);
void PrepareLedgerRegisterJob(printtemplates::TExtKovraSes& job, MZLTTableIndexFilter& view);
// Prints the ledgers of a loaded view, and their register when there is more
// than one.
void PrintLedgersAndRegister(MZLTTableIndexFilter& view, int mode);

// The month range of a run: 1 to the processing month, one month less
// while the last month is not computed or its reports not created (the
// refusal shown once per run; the "before computation" one only for all
// employees).
void LedgerMonthRange(bool all_employees, bool& refusal_shown, int& from, int& to);

// The company switches of the rows ("P004", "P018", "P124", the voucher's
// company IDs), the department names ("P325"), the insurers and the notice
// of children left out, from the company parameters in force; `mode` 2
// keeps row 84's own title.
void LoadLedgerCompanySettings(MZLTTableIndexFilter& view, int mode);

// Mode 3 asks for the months within 1..to (installed by the window
// programs; without one the whole range is used); false when cancelled.
using TLedgerMonthAsker = std::function<bool(int to, int& from_month, int& to_month)>;
TLedgerMonthAsker SetLedgerMonthAsker(TLedgerMonthAsker asker);

// Mode 2 prints the employees of chosen cost centres: the chooser (installed
// by the window programs; without one mode 2 prints nothing) shows its
// table over the view and calls `run` with the numbers of the marked cost
// centres at each confirmation.
using TLedgerCostCentreRun = std::function<void(const std::vector<std::int32_t>& centres)>;
using TLedgerCostCentreChooser =
    std::function<void(tableview::TExtTableIndexFilter& view, const TLedgerCostCentreRun& run)>;
TLedgerCostCentreChooser SetLedgerCostCentreChooser(TLedgerCostCentreChooser chooser);

// The run procedure: employee id, -1 for all employees with a wage list.
void RunPayrollLedger(std::int32_t employee_id);

// Report 214: last year's ledgers from last December's OUT files. Without
// an employee the user chooses employees (the view is made and freed by
// the run); with one, that employee's ledger is printed at once over the
// view in `cell`, made there when empty and kept for the next call (the
// caller frees it). The start parameters, company parameters and the
// shared-master flags of the program are put back on every path.
void RunLastYearLedger(std::unique_ptr<MZLTTableIndexFilter>& cell, master::Type_Kmen_obj* employee);
// Whether last December's wage-list file (state OUT) of the company is
// there; the program's start parameters stay as they are.
[[nodiscard]] bool LastYearWageListExists();

}  // namespace pel::reports
