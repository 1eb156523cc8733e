#pragma once
// The export of an order set: the per-order checks, the writer of the bank
// type and output type, the payment file written order by order (with the
// patches by which a writer fills in a total known only later), the file's
// name by the bank's rule, the copies to the targets the bank parameters
// name, and the accounting file "MZBANK" + month + ".CSV".
//
// A run that meets an error (a refused order, a failed write) leaves no
// working file behind: the file is deleted and the protocol tells why.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "payments/bank/order_set.h"

namespace pel::payrolldata {
class TExtObjectListUcSraz;
}

namespace pel::payments::bank {

class TKonkrB;

// What one written order adds to the payment file: the main text at the
// current position; the patch text over the place noted before (the place
// then moving to the current position); the tail text; and the end patch
// text at the noted place.
struct TOutputTexts {
  std::string main;
  std::string tail;
  std::string patch;
  std::string end_patch;
  void Clear() { *this = TOutputTexts{}; }
};

// What the export takes of the company and the period.
struct ExportContext {
  int year = 0;                 // processing year, four digits
  int month = 0;                // processing month 1..12
  std::string company_name;     // P001
  std::string company_id;       // identification number
  std::string plant_name;       // P006
  int plant_number = 0;         // P007
  std::string street_line;      // street, house numbers and part of town, as the address formatter gives them
  std::string town;             // P012
  char backup_drive = 'A';      // the diskette drive of the company parameters
  std::string data_root;        // where relative bank folders lie (BankFolderOnDisk)
  int variant_code = 0;         // P018: Deutsche Bank's variant 40 names each order by its deduction kind
  // The client lists of the installation the company is on:
  bool ipb_kind_texts = false;       // its IPB orders carry the kind texts " AV:MZDY" ...
  bool tagged_employee_ids = false;  // bank type 24 names the recipient by the employee ID
  bool tagged_kind_texts = false;    // bank type 9 names the deduction kind beside the description
  // The deduction kinds whose abbreviations the kind texts take (none: no
  // abbreviation); the creation loads them for the files that name kinds.
  const payrolldata::TExtObjectListUcSraz* deduction_kinds = nullptr;
};

using TOrderWriter = std::function<bool(TExtObjectListObecB&, TKonkrB&, const ExportContext&, int written,
                                        Type_ObecB_obj&, TOutputTexts&)>;

// The writer of a bank type and output type; empty when the type writes no
// order lines (below 4 or above 31); nullopt when no writer serves it.
[[nodiscard]] std::optional<TOrderWriter> FindOrderWriter(int bank_type, int output_type);

// The zero-filled text of a number in a field of `width` digits. A number
// wider than its field is never cut (that would be another amount, account
// or symbol): the order is refused with an error line and the list's error
// flag, and the full number is answered.
[[nodiscard]] std::string ZeroFilledField(TExtObjectListObecB& list, std::string_view what, std::int64_t number,
                                          int width);
[[nodiscard]] std::string ZeroFilledText(TExtObjectListObecB& list, std::string_view what, std::string_view digits,
                                         int width);

// Prepares the run: orders to write, the per-file limit, split-file number,
// the count of the current file and the writers' state.
void PrepareRun(TExtObjectListObecB& list, TKonkrB& params);
// The checks of one order (specific symbol, orderer bank code); each failure
// is an error line and sets the error flag.
void CheckOrder(TExtObjectListObecB& list, const Type_ObecB_obj& order, std::uint16_t bank_code_of_type);

// Writes the payment file of the list into the working file, names it and
// copies it to the targets. False (the working file deleted) when a writer
// refused, a write failed, the error flag was set or a copy failed.
// bank_code_of_type is the bank code of the bank type in the bank code list.
[[nodiscard]] bool WritePaymentFile(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx,
                                    const std::string& working_file, std::uint16_t bank_code_of_type);

// The final name of the payment file by the bank's rule; nullopt (after an
// error line) when a name taken from the bank parameters is no plain file
// name.
[[nodiscard]] std::optional<std::string> PaymentFileName(TExtObjectListObecB& list, TKonkrB& params,
                                                         const ExportContext& ctx);

// Copies a finished file to the targets of the bank parameters under the
// name: the diskette (UB001; the medium asked for once per run), the second
// medium's folder (UB090, UB091) and the backup folder (UB002). The targets
// are folders, created when missing; the name must be a plain file name.
[[nodiscard]] bool CopyToTargets(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx,
                                 const std::string& file, const std::string& target_name);

// The account checks made as an order is written: a Czech account (the
// prefix of at most six digits and the number each pass modulo 11; no
// prefix passes) and an IBAN (ISO 7064 mod 97-10). A failing account is an
// error line naming whose it is, and the file is not written; false then.
bool CheckCzechAccount(TExtObjectListObecB& list, const std::string& whose, std::string_view prefix,
                       std::string_view number);
bool CheckIban(TExtObjectListObecB& list, const std::string& whose, std::string_view iban);

// The accounting line of an order ("2026;03;19-1234567;0100;...;123,00;0\r\n").
[[nodiscard]] std::string AccountingCsvLine(Type_ObecB_obj& order, const ExportContext& ctx);
// Writes the accounting file of the list (kind 56: one CSV line per written
// order) beside the working payment file and copies it as "MZBANK" + MM +
// ".CSV"; false (the file deleted) on failure.
[[nodiscard]] bool WriteAccountingFile(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx,
                                       const std::string& working_file);

// Where an export puts its files: the bank data folder (the stored order
// file) and the bank report-set folder (the working payment and accounting
// files).
struct ExportFolders {
  std::string data_dir;
  std::string report_dir;
};

// The whole export of a list whose dates and numbers are set: the stored
// order file, the payment file, the accounting file, and the dates, file
// number and sort numbers kept in the bank parameters, as one step under a
// journal (below): a run stopped part way is finished or undone by the next
// creation, which makes nothing new after finishing one. On any failure
// nothing of the run stays (the earlier set, its files and the parameters
// as they were) and the protocol is shown; false then.
[[nodiscard]] bool ExportOrders(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx,
                                const ExportFolders& folders, std::uint16_t bank_code_of_type);

namespace bankexport_detail {
// A run's journal ("<set>.JRN" beside the stored set "<set>.DTA") names its
// working files and every copy before it is made; once the new set is staged
// whole ("<set>.NEW") it says so and carries the parameters the run keeps.
// A journal found is finished (the parameters written, the set put in place:
// Completed) or undone (the copies and working files removed: Undone), and
// what the killed writes left beside the files goes. Unusable: a damaged
// journal (told) or a step that failed; nothing may be created then.
enum class ExportRecovery : std::uint8_t { None, Completed, Undone, Unusable };
[[nodiscard]] ExportRecovery RecoverInterruptedExport(const std::string& stored, TKonkrB& params);
}  // namespace bankexport_detail

// The writers.
bool WriteAboOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                   Type_ObecB_obj& order, TOutputTexts& out);
bool WriteTaggedOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                      Type_ObecB_obj& order, TOutputTexts& out);
bool WriteSingleLineOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                          Type_ObecB_obj& order, TOutputTexts& out);
bool WriteDeutscheBankOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                            Type_ObecB_obj& order, TOutputTexts& out);
bool WriteMt100Order(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                     Type_ObecB_obj& order, TOutputTexts& out);
bool WriteCitiOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& order, TOutputTexts& out);
bool WriteHypoMnlOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                       Type_ObecB_obj& order, TOutputTexts& out);
bool WriteCnbOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                   Type_ObecB_obj& order, TOutputTexts& out);
bool WriteCsobLineOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                        Type_ObecB_obj& order, TOutputTexts& out);
bool WriteKpbOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                   Type_ObecB_obj& order, TOutputTexts& out);
bool WriteGecbOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& order, TOutputTexts& out);
bool WriteZibaOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& order, TOutputTexts& out);
bool WriteExpbOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& order, TOutputTexts& out);
bool WriteHsofOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& order, TOutputTexts& out);
bool WriteNcsOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                   Type_ObecB_obj& order, TOutputTexts& out);
// NCS's header lines before the first order and its closing line after the
// last; the two records the run leaves for the Spořitel module.
[[nodiscard]] std::string NcsHeader(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx);
[[nodiscard]] std::string NcsTrailer(TExtObjectListObecB& list);
[[nodiscard]] std::vector<std::unique_ptr<Type_ObecB_obj>> BuildSporitelRecords(TExtObjectListObecB& list,
                                                                             TKonkrB& params);
bool WriteSepaOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& order, TOutputTexts& out);
// The ABO file name (bank types 5, 6, 8, 9 with output type 3, 13 with 1
// and 3, 27).
[[nodiscard]] std::optional<std::string> AboFileName(TExtObjectListObecB& list, TKonkrB& params,
                                                     const ExportContext& ctx);

}  // namespace pel::payments::bank
