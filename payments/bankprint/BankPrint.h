#pragma once
// The bank module's printed outputs of one stored order set, through the
// suite's print job: the payment order forms of a paper-order bank
// (collective forms "HROMADNÝ  PŘÍKAZ  K  ÚHRADĚ" of up to 17 orders, single
// forms "PŘÍKAZ  K  ÚHRADĚ") and the list of deductions and levies of any
// bank, grouped by orderer and closed by the box of counts and sums.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "printtemplates/KovraSes.h"

namespace pel::reportengine {
class TSestVystup;
}

namespace pel::payments::bankprint {

class TBankyTableIndexFilter;

// Where a run's reports go: without a sink to the preview (and from there
// to the printer); with one they are rendered without a window and handed
// over one by one. The template file of the job is the program's own in
// the print template folder unless given.
struct TBankPrintOptions {
  std::function<void(reportengine::TSestVystup&)> sink;
  std::string template_file;
};

// The print jobs of the forms and of the list: their base behaviour, one
// instance per run, kept until the caller frees it.
class THPKovraSes : public printtemplates::TExtKovraSes {
 public:
  static std::unique_ptr<THPKovraSes> Create(printtemplates::TLayoutBuilder builder,
                                             tableview::TExtTableIndexFilter& view);

 private:
  using TExtKovraSes::TExtKovraSes;
};
class THPSKovraSes : public printtemplates::TExtKovraSes {
 public:
  static std::unique_ptr<THPSKovraSes> Create(printtemplates::TLayoutBuilder builder,
                                              tableview::TExtTableIndexFilter& view);

 private:
  using TExtKovraSes::TExtKovraSes;
};

// The bank type of the paper orders.
inline constexpr std::uint8_t kPaperOrderBank = 3;

// Prints the stored orders of the kinds set of the paper-order bank: the
// collective forms, then the single ones; when both are due the user is
// told once before anything prints. The view loads the order set when it
// holds none and keeps it for the next run.
void PrintPaymentOrderForms(TBankyTableIndexFilter& view, std::uint16_t kinds, std::uint8_t accounting_kind,
                            const TBankPrintOptions& options = {});
void FreePaymentOrderJob();

// Prints the list of the stored orders of the bank type and kinds set; the
// IBAN layout for bank types 23 and 28.
void PrintDeductionList(TBankyTableIndexFilter& view, std::uint16_t kinds, std::uint8_t accounting_kind,
                        std::uint8_t bank_type, const TBankPrintOptions& options = {});
void FreeDeductionListJob();

// The page templates (written in the .pts form of the print templates).
void BuildCollectiveOrderLayout(std::ostream& out);
void BuildSingleOrderLayout(std::ostream& out);
// The list's template; the layout follows the bank type (23 and 28 IBAN)
// and whether every orderer starts on a new sheet.
void BuildDeductionListLayout(std::ostream& out, bool domestic, bool new_sheet_per_orderer);

// The amount text of the list's parameters: thousands separated by blanks,
// then ",00".
[[nodiscard]] std::string ListAmountText(std::int64_t crowns);

}  // namespace pel::payments::bankprint
