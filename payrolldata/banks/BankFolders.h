#pragma once
// The bank and fund modules' folders of the current period, made before
// their windows open; a new month starts from the previous month's tables.

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::payrolldata {

// Creates the bank module's data, report and table folders when missing;
// when the table folder is empty and the month is above 1, copies into it
// the files of the previous month's table folder. A failed copy is told
// ("Chyba") and gives false. Then the payer and payee tables (PRIKAZCI.TAB,
// PRIJNOVA.TAB) are read once, each made when missing; a damaged one is
// told by its list and left as it is. True.
[[nodiscard]] bool EnsureBankFolders(const base::TParamSpust_obj& sp);

// Creates the funds module's table and data folders when missing; an empty
// table folder of a month above 1 takes the files of the previous month's
// (each fund's parameter file "_NF.TAB" among them). A failed copy is told
// ("Chyba") and gives false.
[[nodiscard]] bool EnsureFundFolders(const base::TParamSpust_obj& sp);

}  // namespace pel::payrolldata
