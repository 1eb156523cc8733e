#pragma once
// The demo tool of the developers: lays the sample company into the data
// folder of an installed suite twice, one month of the program year each:
// company 1 in state IN with the month's input, where the clerk works and
// computes, and company 2, a copy in OUT that the demo computes to show the
// results. It tells the period code the payroll program passes to the
// computation console, shows each employee's gross pay, levies, tax and net
// pay read back from the copy's master file after the computation, prints
// the copy's instruction protocol (MZ_INSTR.SES) in UTF-8, and starts the
// installed payroll program on company 1 while it holds the user's
// launcher session.
//
//   democompany layout   <suite root> [month]   both companies
//   democompany code     <suite root> [month]   the console's period code of the copy
//   democompany results  <suite root> [month]   of the copy
//   democompany protocol <suite root> [month]   of the copy
//   democompany pelmora  <suite root> [month]   on company 1
//   democompany gorvax   <suite root> <month> <action>   the installed console
//                        on the copy, with the user's session held

#include <cstdint>
#include <string>
#include <vector>

namespace pel::tools {

// The clerk's company, in IN before its computation.
inline constexpr int kDemoClerkCompany = 1;
// The copy the demo computes, and its name: the same company, told apart.
inline constexpr int kDemoComputedCompany = 2;
inline constexpr const char* kDemoComputedCompanyName = "Ukázková firma s.r.o. - vypočtená kopie";
// Its company ID: the launcher lists one company per ID a user's rights name.
inline constexpr std::int32_t kDemoComputedCompanyId = 12345679;

// One employee's month as the master file holds it after the computation
// (the year's totals; in January they are the month's).
struct DemoResult {
  std::int32_t id = 0;
  std::int32_t personal_number = 0;
  std::string name;
  std::int32_t gross = 0;    // income taxed by advance + by withholding
  std::int32_t levies = 0;   // the employee's social and health premiums
  std::int32_t tax = 0;      // advance + withholding tax
  std::int32_t bonus = 0;    // tax bonus paid
  [[nodiscard]] std::int32_t net() const { return gross - levies - tax + bonus; }
};

// The results of the sample's employees, in the order of the master file.
[[nodiscard]] std::vector<DemoResult> ReadDemoResults(const std::string& master_file_bytes);

// The program; the exit code.
int RunDemoCompany(const std::vector<std::string>& args);

}  // namespace pel::tools
