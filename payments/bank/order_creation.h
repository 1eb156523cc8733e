#pragma once
// Creating the payment orders of one bank from the processed month: the
// employee table view collects the advances, deductions, net pays to
// accounts, fund contributions, levies and Spořitel records of the chosen
// kinds for the bank, the order builders turn each into an order, and the
// order set is sorted, summed and exported (the dates and numbers the bank's
// format needs asked first).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/order_set.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::payments::bank {

class TKonkrB;

// The order set of the kinds for the bank, collected through the view: every
// row of each kind built into an order, those the list takes added (a
// positive amount, or an admitted negative correction), then sorted by the
// sort number and summed per recipient. An order the builder refuses (a
// value too wide for its field) is an error line of the set's protocol and
// sets its error flag, so that the export refuses to write anything.
// `bank_data_dir` holds the Spořitel files of kinds bits 4 and 6. Without a
// view: the message "Interní chyba, nealokováno "zvenku": TIF" and nullptr.
[[nodiscard]] std::unique_ptr<TExtObjectListObecB> CreateFromTable(tableview::TExtTableIndexFilter* view,
                                                                  std::uint8_t accounting_kind,
                                                                  std::uint8_t sort_number, std::uint8_t bank_type,
                                                                  std::uint16_t kinds, TKonkrB& params,
                                                                  const std::string& bank_data_dir);

// How the export asks for its dates and numbers; each answers nullopt when
// the user cancels. A date question gets the word of its prompt ("vystavení",
// "splatnosti", "kódu", "odeslání" or the whole "Datum odeslání"), its default
// (none: the empty field) and whether the empty date may be confirmed; a
// number question its prompt, its most digits and its default.
struct TExportQuestions {
  std::function<std::optional<TYPDATUM>(const std::string& prompt, std::optional<TYPDATUM> preset,
                                        bool allow_empty)>
      date;
  std::function<std::optional<std::int64_t>(const std::string& prompt, int digits, std::int64_t preset)> number;
};
// The questions through the suite's text and number input dialogs
// ("Zadejte datum", "Zadejte číslo").
[[nodiscard]] TExportQuestions DefaultExportQuestions();

// Asks the dates and numbers the bank type needs into the list; false when a
// question was cancelled. The numbers NCS, RFBZ and ČNB keep in their
// parameters (UB104, UB132, UB134) are stored at once, also when the export
// fails later.
[[nodiscard]] bool AskExportParameters(TExtObjectListObecB& list, TKonkrB& params, const TExportQuestions& ask,
                                       TYPDATUM today);

// What creating orders takes besides the view.
struct TCreateOrdersSetup {
  ExportContext ctx;
  ExportFolders folders;
  TExportQuestions questions;
  TYPDATUM today{};
  // The bank-format parameters; none: the format's file in the period's bank
  // table folder.
  TKonkrB* params = nullptr;
};
// The context, folders and questions of the current company and period.
[[nodiscard]] TCreateOrdersSetup CurrentCreateOrdersSetup();

// "Vytvoření příkazů": collects the order set and, when it holds an order,
// asks the export parameters and exports it; without an order "Nenalezena
// žádná částka pro banku..." and nothing is produced. A cancelled question
// ends with "Vaše data nebyla vytvořena". The new set is answered in every
// case (nullptr only without a view).
std::unique_ptr<TExtObjectListObecB> CreateOrders(tableview::TExtTableIndexFilter* view, std::uint8_t bank_type,
                                                  std::uint8_t accounting_kind, std::uint8_t sort_number,
                                                  std::uint16_t kinds, const TCreateOrdersSetup& setup);

}  // namespace pel::payments::bank
