#pragma once
// The bank module's folders of a period: the table, data and report-set
// folders made when missing, and a new month's empty table folder filled
// from the previous month's (the bank formats' parameters carry over).

namespace pel::payments::bank {

// False after "Chyba" when the previous month's tables could not be copied;
// the payroll start step and the bank window stop then.
[[nodiscard]] bool PrepareBankFolders();

}  // namespace pel::payments::bank
