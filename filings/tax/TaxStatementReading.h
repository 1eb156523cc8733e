#pragma once
// What the statement of withheld tax and the monthly tax-bonus request are
// generated from, read out of the company's period: the company
// parameters, the employees' master and personal records with their wage
// lists, the tax adjustments of MZ_DANFI.DAT, the places of work and the
// bank payers. The readers fill the generators' plain input; the runs read
// the period and hand that input to the generators, which write the files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "filings/tax/BonusRequestGenerator.h"
#include "filings/tax/TaxStatementGenerator.h"

namespace pel::params {
class TParam;
}
namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::payrolldata {
class TExtObjectListMvpZuj;
class TExtObjectListBankPrik;
}  // namespace pel::payrolldata

namespace pel::filings::tax {

// The parameters both filings are filled from (P016 the processed month,
// the state OUT after the computation).
[[nodiscard]] TTaxStatementCompany ReadTaxStatementCompany(params::TParam& params);

// An employee the statement looks at: a wage list somewhere in the year and
// a record that is not cancelled.
[[nodiscard]] bool TaxStatementEmployeeFilter(master::Type_Kmen_obj& employee);
// An employee annex 2 looks at: a non-resident (item 94) still employed in
// the year or later.
[[nodiscard]] bool TaxStatementAnnex2EmployeeFilter(master::Type_Kmen_obj& employee, int year);

// One employee's months 1..processed month from the loaded wage lists (kept
// by number, a load of mode 0 or 1) and the master items annex 1 counts by.
[[nodiscard]] TTaxStatementEmployee ReadTaxStatementEmployee(master::Type_Kmen_obj& employee, int processed_month);

// The statement's employees of a view whose employee list holds the wage
// lists of months 1..processed month by number (of the input's company) and whose
// tax payments are loaded (both lists of each month), appended to the
// input in the list's order with the adjustments they concern: a run
// reading the company a block at a time adds each block's.
void AddTaxStatementEmployees(tableview::TExtTableIndexFilter& view, std::uint16_t year, TTaxStatementInput& in);
// How many master records the statement reads at a time. A block's records
// with their companions take some 32 KB an employee, memory the record pool
// gives the next block again: 500 (16 MB) can stay in the processor's last
// cache, so that the next block's read and zeroed companions are written
// there, where 2,000 (64 MB) went out to memory each time; and a company of
// 1,000 has the kernel make half the pages for its first run.
inline constexpr std::int32_t kTaxStatementBlock = 500;
// The rest of the input once every employee is added: the places of work
// (those with a number other than 0), the default place and the
// settlement day; the adjustments put in the order of the month they
// concern.
void FinishTaxStatementInput(params::TParam& params, const payrolldata::TExtObjectListMvpZuj& places,
                             TTaxStatementInput& in);

// Annex 2's employees of the view (wage lists loaded, personal records
// linked), sorted by the name key.
[[nodiscard]] std::vector<TTaxAnnex2Employee> ReadTaxAnnex2Employees(tableview::TExtTableIndexFilter& view,
                                                                     int processed_month);

// The bonus request's input from the view's employees with the wage lists
// of the processed month and the bank payers (the first one pays).
[[nodiscard]] TBonusRequestInput ReadBonusRequestInput(params::TParam& params, tableview::TExtTableIndexFilter& view,
                                                       const payrolldata::TExtObjectListBankPrik* payers);

// The runs over the installed company period: read everything, then the
// generators (which ask their questions and write the files). False after
// the message when the period cannot be read or the generator fails. The
// statement's protocol ("Protokol hlášení a chyb") is shown at the end when
// annex 2 left warnings or errors in it. The piece is the whole statement,
// the statement with annexes 1, 3 and 4 (CreateTaxStatementFiles), or one
// annex alone; a piece reads only what it is made from.
enum class TaxStatementPiece { All, Statement, Annex1, Annex2, Annex3, Annex4 };
[[nodiscard]] bool GenerateTaxStatementPiece(const TTaxStatementPaths& paths, TaxStatementPiece piece);
[[nodiscard]] bool GenerateBonusRequest(const std::string& new_path, const std::string& edited_path);
// The bonus file of the period exists (edited or new), or is made now.
[[nodiscard]] bool EnsureBonusFile(const std::string& new_path, const std::string& edited_path);

}  // namespace pel::filings::tax
