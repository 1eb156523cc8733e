#pragma once
// The fund module's month outputs over the generic fund writer: creating
// them (every fund's payment file, the protocol and the joint file
// MZ_FOND.DTA for the bank payments), cancelling them (the joint file
// only), and the title of a fund's list of deductions and contributions.

#include <functional>
#include <string>
#include <vector>

namespace pel::payrolldata {
class TExtObjectListSpolFond;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::payments {

class TFondy_obj;
struct TFundDeduction;

// The month's fund deductions of all employees, each with its master record.
using TFundDeductionSource = std::function<std::vector<TFundDeduction*>()>;

// Asks first when the joint file exists ("Vytvořit znovu?"; only Ano goes
// on, anything else answers true and changes nothing); the old joint file
// goes, then every fund company's writer exports its deductions. False when
// the old joint file cannot be deleted or the run fails (after its
// message); the writers' deduction lists are released on every way out.
bool CreateFundOutputs(TFondy_obj& all, payrolldata::TExtObjectListSpolFond& companies,
                       const TFundDeductionSource& deductions, const std::string& joint_file);
// The run over the fund table: the employees (all of them, unless the
// table lists its own) and the month's deductions whose creditor is a fund
// company, loaded into the table for the run and released after it, handed
// to the writers of the companies by their fund.
bool CreateFundOutputs(TFondy_obj& all, payrolldata::TExtObjectListSpolFond& companies,
                       tableview::TExtTableIndexFilter& table, const std::string& joint_file);
// The same with the table's own list of the active fund companies (made over
// the fund code list and the bank lists when missing), whose banks the
// joint file's records name.
bool CreateFundOutputs(TFondy_obj& all, tableview::TExtTableIndexFilter& table, const std::string& joint_file);
// Deletes the joint file after the user agreed ("Zrušit?"); true when it is
// gone or never was, or when the user declined.
bool CancelFundOutputs(const std::string& joint_file);

// "Seznam srážek a příspěvků za: MM/YYYY pro <fund code> na období MM/YYYY"
// of the period and the one after it.
[[nodiscard]] std::string FundListTitle(int month, int year, const std::string& fund_code);

}  // namespace pel::payments
