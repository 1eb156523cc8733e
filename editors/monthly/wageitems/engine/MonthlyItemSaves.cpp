/*
 * Turns the text rows of an input grid into payroll records, for a whole document list or for one
 * employee. Each save function passes the rows through CheckRows, which hands them to the wage or
 * the deduction checks, and returns at the first refusal with the caller's refusal filled.
 * CheckCodesKnown then looks the codes up in the lists that the record list is linked to. Only
 * after that are records deleted, added or rebuilt, with WriteRow filling each one, and the last
 * call writes the list out.
 */
#include "editors/monthly/wageitems/engine/MonthlyItemSaves.h"

#include <memory>
#include <optional>

#include "editors/monthly/wageitems/engine/DeductionRules.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"

namespace pel::editors::wageitems {

namespace {

// Rows of these modes carry DruhS, KcS and Verit; rows of the other modes are read through Kod,
// KcM and Obdob.
bool IsDeductionMode(int mode) { return mode == 2 || mode == 6; }

// The columns a row writes into its record; the others are shown only.
bool IsStoredColumn(const std::string& column) {
  // Y1a is not among them: the personal number reaches the record as the employee's id, which
  // WriteRow sets.
  return column == "Kod" || column == "KcM" || column == "Obdob" || column == "NakSt" || column == "DruhS" ||
         column == "KcS" || column == "Verit" || column == "bcKVy" || column == "PjKod";
}

// Copies the cells that matter into the row type of the matching rule set. A column missing from a
// row arrives as empty text, so the checks judge it like an empty cell.
std::optional<TRowRefusal> CheckRows(bool deductions, bool one_employee, const std::vector<TGridRow>& rows,
                                     const TEmployeeExists& exists) {
  if (deductions) {
    std::vector<TDeductionRow> d;
    d.reserve(rows.size());
    for (const auto& r : rows)
      d.push_back({CellOf(r, "Y1a"), CellOf(r, "DruhS"), CellOf(r, "KcS"), CellOf(r, "Verit")});
    return CheckDeductionRowsReadable(one_employee ? TDeductionScreen::Employee : TDeductionScreen::Deductions, d,
                                      exists);
  }
  std::vector<TWageRow> w;
  w.reserve(rows.size());
  for (const auto& r : rows) w.push_back({CellOf(r, "Y1a"), CellOf(r, "Kod"), CellOf(r, "KcM"), CellOf(r, "Obdob")});
  return CheckRowsReadable(one_employee ? TWageScreen::Employee : TWageScreen::Documents, w, exists);
}

// A code or kind that its code list does not hold would be stored as 0:
// such a row is refused instead.
std::optional<TSaveRefusal> CheckCodesKnown(const payrolldata::TMsoLinks& links, bool deductions,
                                            const std::vector<TGridRow>& rows) {
  const std::string column = deductions ? "DruhS" : "Kod";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string t = TrimSpaces(CellOf(rows[i], column));
    // An empty code is not looked up; for wage rows CheckRowsReadable has already refused it.
    if (t.empty()) continue;
    const int code = static_cast<int>(ParseWhole(t).value_or(0));
    // A code list that is not linked counts as one that does not hold the code, so the row is
    // refused instead of being stored unchecked.
    const bool known = deductions ? links.accounts && links.accounts->FindDeductionAccount(code & 0xFF) != nullptr
                                  : links.wage_items && links.wage_items->FindByNumber(code & 0xFF) != nullptr;
    if (!known)
      return TSaveRefusal{static_cast<int>(i + 1), column,
                          "Řádek " + std::to_string(i + 1) + ": " +
                              (deductions ? "druh srážky " : "mzdová položka ") + t +
                              " není v číselníku - řádek nelze uložit."};
  }
  return std::nullopt;
}

void WriteRow(payrolldata::Type_MSO_obj& record, const TGridRow& row, ::pel::master::Type_Kmen_obj& employee) {
  record.SetMaster(&employee);
  record.SetEmployeeId(employee.EmployeeId());
  for (const auto& [column, text] : row) {
    if (!IsStoredColumn(column)) continue;
    const std::string t = TrimSpaces(text);
    // The rows were checked: every number here reads.
    const auto whole = [&t] { return static_cast<std::int32_t>(ParseWhole(t).value_or(0)); };
    // KcM of the wage rows and KcS of the deduction rows fill the same amount.
    if (column == "KcM" || column == "KcS")
      record.SetAmount(whole());
    else if (column == "NakSt")
      record.SetCostCentre(whole());
    else
      (void)record.SetItemByKey(column, t);
  }
}

}  // namespace

// The first column of that name wins. A missing column and an empty cell both give an empty text,
// and callers cannot tell them apart.
std::string CellOf(const TGridRow& row, const std::string& column) {
  for (const auto& [c, t] : row)
    if (c == column) return t;
  return {};
}

bool SaveDocumentRows(payrolldata::TExtObjectListMSO& documents, const std::vector<TGridRow>& rows,
                      const TEmployeeByNumber& find, TSaveRefusal& refusal) {
  // Cleared first, so that a refusal left from an earlier call is not taken for a row error when
  // only SaveAll fails.
  refusal = {};
  const bool deductions = IsDeductionMode(documents.Mode());
  const auto exists = [&find](std::int32_t n) { return find && find(n) != nullptr; };
  if (auto r = CheckRows(deductions, false, rows, exists)) {
    refusal = {r->row, r->column, r->message};
    return false;
  }
  if (auto r = CheckCodesKnown(documents.Links(), deductions, rows)) {
    refusal = *r;
    return false;
  }
  const int n = static_cast<int>(rows.size());
  // Deleting from the end keeps the lower indexes valid: with 5 records and 3 rows, records 4 and
  // 3 go and 0 to 2 are rewritten.
  for (int i = documents.Count() - 1; i >= n; --i) documents.Delete(i);
  for (int i = 0; i < n; ++i) {
    // Nothing is tested here: the number and the employee must have been established by CheckRows
    // above, which asked the same find.
    auto* employee = find(static_cast<std::int32_t>(*ParseWhole(TrimSpaces(CellOf(rows[static_cast<std::size_t>(i)], "Y1a")))));
    // Surplus rows append one record at a time, so RecordAt(i) exists when the row is written.
    if (i >= documents.Count())
      documents.Add(std::make_unique<payrolldata::Type_MSO_obj>(documents.Mode(), documents.Links()));
    WriteRow(*documents.RecordAt(i), rows[static_cast<std::size_t>(i)], *employee);
  }
  return documents.SaveAll();
}

bool SaveEmployeeRows(::pel::master::Type_Kmen_obj& employee, int kind, const std::vector<TGridRow>& rows,
                      TSaveRefusal& refusal) {
  refusal = {};
  // The lookup is left empty because the rows belong to the employee passed in; the wage check
  // does not read Y1a on the Employee screen.
  if (auto r = CheckRows(kind == 2, true, rows, {})) {
    refusal = {r->row, r->column, r->message};
    return false;
  }
  // The refusal points at the first row beyond the limit and names no column.
  if (static_cast<int>(rows.size()) > kMaxItemsPerEmployee) {
    refusal = {kMaxItemsPerEmployee + 1, {},
               "U zaměstnance ( Osobní čís.:" + std::to_string(employee.PersonalNumber()) +
                   " ) již zádán maximální počet položek( 22 )!!!"};
    return false;
  }
  const auto* items = payrolldata::MonthlyItemsOf(employee);
  // The code check needs linked code lists before the new list exists, so it borrows those of the
  // list the employee holds now.
  const payrolldata::TExtObjectListMSO* current =
      items == nullptr ? nullptr : kind == 2 ? items->deductions.get() : items->wage_items.get();
  if (current != nullptr) {
    if (auto r = CheckCodesKnown(current->Links(), kind == 2, rows)) {
      refusal = *r;
      return false;
    }
  }
  // From here on the employee's list is rebuilt. A further check that may refuse the rows belongs
  // above this call.
  payrolldata::TExtObjectListMSO* list = payrolldata::RecreateMonthlyItemList(employee, kind);
  if (list == nullptr) return false;
  for (const auto& row : rows) {
    auto record = std::make_unique<payrolldata::Type_MSO_obj>(kind, list->Links());
    WriteRow(*record, row, employee);
    list->Add(std::move(record));
  }
  return payrolldata::SaveMonthlyItems(employee, kind);
}

}  // namespace pel::editors::wageitems
