#pragma once
// "Poznámky k ročnímu zúčtování daně": for the chosen employees whose
// annual settlement carries a note, a block with the personal number, the
// full name with titles, the birth number and the note.

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "tableview/engine/U_WTIF.h"

namespace pel::payrolldata {
class TExtObjectListRZD;
class Type_RZD_obj;
}  // namespace pel::payrolldata
namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings::annualtax {

// Whether the note counts: neither empty nor "0" once trimmed.
[[nodiscard]] bool HasSettlementNote(const payrolldata::Type_RZD_obj& settlement);

// The rows printed: for each chosen ID in its order, every settlement of
// that employee with a note.
[[nodiscard]] std::vector<int> NotedSettlementRows(const payrolldata::TExtObjectListRZD& settlements,
                                                   const std::vector<std::int32_t>& chosen_ids);

class RZDTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The caller's settlements (not owned) read through Rows; else the
  // filter's own, all of them.
  payrolldata::TExtObjectListRZD* Borrowed = nullptr;
  std::vector<int> Rows;

  int RowCount(int list) override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
};

void BuildAnnualSettlementNotesLayout(std::ostream& out);

// The print over the list screen's settlements and its chosen employees,
// or, without a list, over the settlement file read here. An empty
// choice is refused by the print job with its own message.
void PrintAnnualSettlementNotes(payrolldata::TExtObjectListRZD* settlements,
                                const std::vector<std::int32_t>& chosen_ids);
// Frees the job; a list handed in stays with its owner.
void FreeAnnualSettlementNotes();
[[nodiscard]] printtemplates::TExtKovraSes* AnnualSettlementNotesJob();

}  // namespace pel::filings::annualtax
