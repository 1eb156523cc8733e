#pragma once
// The deposited garnishments a save of the master record hands to the
// table of released deposits (MZ_MESPE.DTA, from which the payment orders
// of menu 1.2.7 are made): a garnishment row that now names its output and
// payee where the record held it deposited with the employer is released;
// one whose output was cleared again is taken back out of the table.
#include <cstdint>
#include <vector>

#include "payrolldata/rows/DeductionRows.h"

namespace pel::master {
class TKmenStream;
}

namespace pel::payrolldata {
class IDeductionAccounts;
class TExtObjectListBankyC;
class TExtObjectListBankPrij;
}  // namespace pel::payrolldata

namespace pel::editors::master {

struct TReleaseRows {
  std::vector<payrolldata::TDeductionRow> to_add;
  std::vector<payrolldata::TDeductionRow> to_remove;
};

// The rows the editor shows (its 50 rows, then the bankruptcy row built
// from the bankruptcy group) against the rows the record held before the
// save (its rows that are not empty, then its stored bankruptcy row).
// Only garnishment kinds 1, 2, 11, 25 and 27 take part. Where the document
// numbers cannot tell a row from another, the user is asked. Each editor
// row is released or taken back once, however many stored rows match it:
// a deposit released twice would be paid twice.
[[nodiscard]] TReleaseRows DepositedRowsToRelease(const std::vector<payrolldata::TDeductionRow>& editor,
                                                  const std::vector<payrolldata::TDeductionRow>& stored);

// The record's rows that a release compares with: its non-empty rows and
// its bankruptcy row, whose rate always counts as 0.
[[nodiscard]] std::vector<payrolldata::TDeductionRow> StoredReleaseRows(const pel::master::Type_Kmen_obj& record);

// The lists an entry of the table links to (none owned; each may be
// missing: the entry then keeps its codes only).
struct TReleaseLinks {
  pel::master::TKmenStream* master_stream = nullptr;
  payrolldata::IDeductionAccounts* accounts = nullptr;
  payrolldata::TExtObjectListBankyC* banks = nullptr;
  payrolldata::TExtObjectListBankPrij* payees = nullptr;
};

// Adds an entry of the employee for each row to add and removes the
// entries of each row to take back, the table held against other users
// while it is changed and written back whole. A table another user holds
// is offered again as long as the user answers "Ano"; false when he gave
// up or the table could not be written: the record must not be saved then.
[[nodiscard]] bool UpdateReleaseTable(const TReleaseRows& rows, std::int32_t employee_id,
                                      const TReleaseLinks& links);

}  // namespace pel::editors::master
