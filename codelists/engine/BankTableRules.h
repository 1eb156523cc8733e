#pragma once
// The rules of the bank tables' grids, without a window: what a typed or
// loaded cell of the recipients and payers tables may hold, what must hold
// of every row before the tables are saved, what a recipient's cell stores,
// and the payee code the levy accounts need beside a bank's output code.
// A refusal is said in the "Kovra" warning box when asked to show it.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::codelists {

// One grid row by column identifier ("PjKod", "PjCUc" ...); a column the
// row lacks reads as empty.
using TBankRow = std::map<std::string, std::string, std::less<>>;

inline constexpr const char* kNoAccountMessage =
    "Není zadán žádný účet( tuzemský či mezinárodní formát).\n\r- zadejte si";
inline constexpr const char* kNoSwiftMessage = "Není zadán Swift (BIC) kód banky.\n\r- zadejte si";
inline constexpr const char* kNoIbanMessage = "Není zadán IBAN - mezinárodní číslo bankovního účtu.\n\r- zadejte si";
inline constexpr const char* kVariableSymbolMessage =
    "Chyba, variabilní symbol může být pouze číslo nebo text MMRRRR či RRMM. \n\r- opravte si";
inline constexpr const char* kRecipientDuplicateMessage =
    "Duplicita kódu příjemce...nesmí být stejné(už je ve sloupci použit).\n\rOpravte si.";
inline constexpr const char* kPayerDuplicateMessage =
    "Duplicita kódu příkazce...nesmí být stejné(už je ve sloupci použit).\n\rOpravte si.";
inline constexpr const char* kPayerCodeMessage = "Kód příkazce musí být vyplněn v rosahu 1 až 254 !!!";

// Where a save stops: the 0-based row of the rows given, the column and why.
struct TRowRefusal {
  int row = -1;
  std::string column;
  std::string message;
};

// A recipient's cell `ident` holding `text` in `row`. `text` may come back
// changed (a constant symbol of zeros, a "-" symbol emptied, the variable
// symbol trimmed and upper-cased). With `require_account` a row without any
// account is refused, and an international account needs both Swift and
// IBAN.
[[nodiscard]] bool CheckRecipientCell(std::string_view ident, std::string& text, const TBankRow& row,
                                      bool require_account, bool show, std::string& message);
// A payer's cell: the code 1-254, the prefix, and, once the row has an
// account number or a bank code, the checks of both (no account check under
// the prefix "XXXXXX").
[[nodiscard]] bool CheckPayerCell(std::string_view ident, std::string& text, const TBankRow& row, bool show,
                                  std::string& message);

// The first row that stops the save (rows with an empty or "0" code are not
// tested), shown in the "Kovra" box; none when every row passes.
[[nodiscard]] std::optional<TRowRefusal> CheckRecipientsBeforeSave(const std::vector<TBankRow>& rows, bool show);
[[nodiscard]] std::optional<TRowRefusal> CheckPayersBeforeSave(const std::vector<TBankRow>& rows, bool show);

// What a recipient's cell stores: trailing blanks removed; when saving an
// empty code, bank code or charge becomes "0"; when only updating the records for
// a related form an empty code becomes "-1" and an empty bank code "9999".
[[nodiscard]] std::string BankRecipientCellValue(std::string_view ident, std::string_view text, bool saving);
// Whether a stored recipient value is shown as an empty cell (code -1,
// bank code 9999 or 0, constant symbol 0).
[[nodiscard]] bool IsBlankRecipientValue(std::string_view ident, std::string_view stored);

// The levy accounts: first a row (1-based) whose output code is a number
// outside 0..255 (column "bcKVy"), then a row whose output code reads as a
// number above 0 while its payee code reads as exactly 0; the warning names it.
struct TLevyPayeeRow {
  std::string output_code;
  std::string payee_code;
};
[[nodiscard]] std::optional<TRowRefusal> CheckLevyPayeeCodes(const std::vector<TLevyPayeeRow>& rows);

}  // namespace pel::codelists
