#pragma once
// The print of the taxable-income confirmations chosen on their list
// screen: the form page of each confirmation over the picture of the form
// (Czech or English), the English second page, the annex of the children
// beyond the form's four rows and, for more than one confirmation, the list
// of the printed ones. Every page kind is one run of a print job over the
// screen's table view; the confirmations printed are those of the current
// index list of the view's confirmation list, in its order. No Qt.

#include <iosfwd>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports {

// Page kinds of the confirmation print; the layout and the value function
// read the one of the running job.
inline constexpr int kConfirmationFormPage = 1;
inline constexpr int kConfirmationAnnexPage = 2;
inline constexpr int kConfirmationListPage = 3;
inline constexpr int kConfirmationEnglishSecondPage = 5;

// The variable codes of the print's own values (16-bit codes read as
// unsigned).
inline constexpr int kPzpGroupKey = 10998;
inline constexpr int kPzpAnnexTitle = 65201;
inline constexpr int kPzpListName = 65101;
inline constexpr int kPzpListNumber = 65102;
inline constexpr int kPzpListPosition = 65104;
inline constexpr int kPzpListAnnex = 65105;

// The confirmation list the view owns; nullptr when it holds none.
[[nodiscard]] payrolldata::TExtObjectListPotZdP* ConfirmationsOf(tableview::TExtTableIndexFilter& view);

// What the print of the confirmation pages found.
struct TConfirmationPrintResult {
  bool has_annex = false;      // a printed confirmation has annex children
  bool more_than_one = false;  // more than one confirmation printed
};

// The runs of one print command, in the order the list screen calls them.
TConfirmationPrintResult PrintIncomeConfirmations(tableview::TExtTableIndexFilter& view, bool english);
void PrintConfirmationEnglishPage(tableview::TExtTableIndexFilter& view);
// Makes the confirmations with annex children the current index list;
// EndConfirmationAnnex frees it and puts the previous one back.
void PrintConfirmationAnnex(tableview::TExtTableIndexFilter& view);
void EndConfirmationAnnex(tableview::TExtTableIndexFilter& view);
void PrintConfirmationList(tableview::TExtTableIndexFilter& view);
// The whole print command: the pages, the English second page (english),
// the annex when needed and the list when more than one was printed.
void PrintChosenConfirmations(tableview::TExtTableIndexFilter& view, bool english);

// The job's column of a variable code ("AA" and the code), whose values the
// job asks by the code.
[[nodiscard]] std::string ConfirmationColumn(int code);

// The state the layout reads; each run sets it for its page kind.
[[nodiscard]] int ConfirmationPageKind();
[[nodiscard]] bool ConfirmationEnglish();
void SetConfirmationPageKind(int kind, bool english);

// The text of a variable code for record `record` of the current index
// list, as the running page kind prints it.
[[nodiscard]] std::string IncomeConfirmationValue(payrolldata::TExtObjectListPotZdP& list, int record, int code);

// The annex children of a confirmation: its annex entries whose first
// name, surname or birth number is filled.
[[nodiscard]] int AnnexChildCount(const payrolldata::Type_PotZdP_obj& confirmation);

// The layout of the running page kind.
void BuildIncomeConfirmationLayout(std::ostream& out);

}  // namespace pel::reports
