#pragma once
// The employee's deduction rows between the master record and the row
// objects: a slot (0-49) or the insolvency record (index 99, row number
// 100, order 100, kind 25) as a 233-byte row, the selections by kind, and
// the lists of editable and report rows that the employee object keeps (Type_Kmen_obj::EditableDeductionRows,
// DeductionReportRows).

#include <cstdint>

#include "payrolldata/rows/DeductionRowRecords.h"

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}

namespace pel::payrolldata {

class TExtObjectListUcSraz;
class TExtObjectListBankyC;
class TExtObjectListBankPrij;
class TExtObjectListSpolFond;
class TExtObjectListKmenRadekMzdPol;

inline constexpr int kInsolvencyRowIndex = 99;
inline constexpr int kInsolvencyRowNumber = 100;
inline constexpr int kInsolvencyDeductionKind = 25;

using TDeductionRow = Type_WKmenRadekSrazky_obj::Buffer;

// Slot index 0-49, or 99 for the insolvency row; the row number is index + 1.
// core::RangeError for any other index.
[[nodiscard]] TDeductionRow DeductionRowFromRecord(const master::Type_Kmen_obj& kmen, int index);
// The insolvency row, of order 100 only while there is a debt; the row
// number is left as the caller set it.
void InsolvencyRowFromRecord(const master::Type_Kmen_obj& kmen, TDeductionRow& row);

[[nodiscard]] bool IsEmptyDeductionRow(const TDeductionRow& row);
// Selection kinds 0-12 as the deduction editors and reports ask; 13-255 keep
// every row.
[[nodiscard]] bool DeductionRowMatchesSelection(int kind, const TDeductionRow& row);

// The editable rows of the selection (the insolvency row first when asked;
// in selections 7-10 a matching insolvency row stands alone), kept by the
// employee object; sorted by order in selections 7-10.
TExtObjectListWKmenRadekSrazky& BuildDeductionRows(master::Type_Kmen_obj& kmen, int kind, bool with_insolvency);

// A report row of the master row, linked to its deduction kind (by DRUH),
// bank (by ZAPIS) and payee (by PENUSTAV); nullptr when selection 2 finds no
// payee or selection 3 finds one.
[[nodiscard]] std::unique_ptr<Type_KmenRadekSrazky_obj> FillDeductionReportRow(
    const TDeductionRow& row, int kind, const TExtObjectListUcSraz* kinds, const TExtObjectListBankyC* banks,
    const TExtObjectListBankPrij* payees);

// The report rows of the selection that this month's deductions of the
// employee (Type_Kmen_obj::MonthDeductions) confirm, each linked to its
// month's record; selection 10 adds the deductions left unpaid (101) that
// the month's deduction items carry. Sorted by order and balance in
// selections 7-10; kept by the employee object. False when a row was
// required and none was kept.
bool BuildDeductionReportRows(master::Type_Kmen_obj& kmen, int kind, const TExtObjectListUcSraz* kinds,
                              bool with_insolvency, bool require_row, const TExtObjectListBankPrij* payees,
                              const TExtObjectListBankyC* banks);

// The ranges of BuildAllDeductionReportRows (inclusive).
struct TDeductionRowRange {
  std::uint8_t kind_from = 0, kind_to = 255;
  std::uint16_t recipient_from = 0, recipient_to = 65535;
  std::uint8_t order_from = 0, order_to = 255;
  std::uint8_t bank_from = 0, bank_to = 255;
};

// Every ordinary row inside the ranges as a report row, the pension-fund
// kinds (15, 24, 74) linked to their fund; with wage-item rows, the
// employer's contributions paired by order with their wage items; kept by
// the employee object.
TExtObjectListKmenRadekSrazky& BuildAllDeductionReportRows(
    master::Type_Kmen_obj& kmen, const TDeductionRowRange& range, const TExtObjectListUcSraz* kinds,
    const TExtObjectListBankyC* banks, const TExtObjectListBankPrij* payees,
    const TExtObjectListKmenRadekMzdPol* wage_item_rows, const TExtObjectListSpolFond* funds,
    bool sort_by_row_number);

// What FillDeductionLists hands to each employee's BuildDeductionReportRows.
struct TDeductionRowLists {
  const TExtObjectListUcSraz* kinds = nullptr;
  const TExtObjectListBankPrij* payees = nullptr;
  const TExtObjectListBankyC* banks = nullptr;
  bool with_insolvency = false;
  bool require_row = false;
};

// The report rows of the selection for every employee of the index list
// (-1 the list itself), under the progress caption "Plnění seznamu srážek".
// With result_list -2 a new empty index list is made, its number returned
// in result_list, and every employee whose fill succeeds is added to it
// (the others are skipped); otherwise the first failure ends with false.
bool FillDeductionLists(master::TExtObjectListKmen& list, int selection, const TDeductionRowLists& lists,
                        int index_list, int& result_list);

}  // namespace pel::payrolldata
