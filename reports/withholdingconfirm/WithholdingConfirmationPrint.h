#pragma once
// The print of the withholding income confirmations chosen on their list
// screen: each confirmation on the tax administration's form (one page per
// confirmation over the picture of the form) and, for more than one, the
// list of the printed ones ("Seznam PZP"). Both are runs of one print job
// over the screen's table view; the confirmations printed are those of the
// current index list of the view's confirmation list, in its order. No Qt.

#include <iosfwd>
#include <string>

#include "payrolldata/payrolldata_fwd.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::withholdingconfirm {

// The print modes: the confirmation forms, the list.
inline constexpr int kWithholdingFormPrint = 1;
inline constexpr int kWithholdingListPrint = 2;

// The print's own values (16-bit codes read as unsigned).
inline constexpr int kPzpsGroupKey = 10998;
inline constexpr int kPzpsResidentCz = 65040;
inline constexpr int kPzpsResidentEu = 65041;
inline constexpr int kPzpsMonthsOfYear = 65105;
inline constexpr int kPzpsListName = 65101;
inline constexpr int kPzpsListNumber = 65102;
inline constexpr int kPzpsListOrder = 65104;

// The confirmation list the view owns; nullptr when it holds none.
[[nodiscard]] payrolldata::TExtObjectListPotZdPs* WithholdingConfirmationsOf(tableview::TExtTableIndexFilter& view);

// The forms, then the list when more than one confirmation was printed.
// Answers the number of confirmations printed (0: nothing printed).
int PrintChosenWithholdingConfirmations(tableview::TExtTableIndexFilter& view);
int PrintWithholdingConfirmationForms(tableview::TExtTableIndexFilter& view);
void PrintWithholdingConfirmationList(tableview::TExtTableIndexFilter& view);

// The state the layout and the values read.
[[nodiscard]] int WithholdingPrintMode();
void SetWithholdingPrintMode(int mode);
// The job's rows: the confirmations of the current index list in mode 1,
// the filled list entries in mode 2.
[[nodiscard]] int WithholdingPrintRowCount(tableview::TExtTableIndexFilter& view);

// The text of a code for record `record` of the current index list (mode 1)
// or of the list's entry `record` (mode 2).
[[nodiscard]] std::string WithholdingConfirmationValue(payrolldata::TExtObjectListPotZdPs& list, int record, int code);
// The job's column of a code ("AA" and the code).
[[nodiscard]] std::string WithholdingColumn(int code);

// The template of the running print mode.
void BuildWithholdingConfirmationLayout(std::ostream& out);

}  // namespace pel::reports::withholdingconfirm
