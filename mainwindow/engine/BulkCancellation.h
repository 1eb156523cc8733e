#pragma once
// The bulk cancellation of the open period's monthly items ("VOIDAMP.EXE"
// 3-6): every employee's tax refunds of the annual settlement, wage items,
// deductions or time deviations cleared from MZ_MESP.DTA, the master
// records' item count kept in step. The master and monthly-item files are
// copied into a backup folder first and copied back after any failure; the
// input files by documents are never touched.

namespace pel::mainwindow {

// Code 3 refunds, 4 wage items, 5 deductions, 6 deviations; asks first.
// True when the cancellation ended in order.
[[nodiscard]] bool CancelMonthlyItems(int code);

}  // namespace pel::mainwindow
