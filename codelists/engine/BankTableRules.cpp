#include "codelists/engine/BankTableRules.h"

#include <charconv>
#include <cstdint>
#include <exception>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

namespace dv = editors::deviations;

std::string Cell(const TBankRow& row, std::string_view ident) {
  const auto it = row.find(ident);
  return it == row.end() ? std::string() : core::TrimSpaces(it->second);
}

bool Refuse(std::string text, bool show, std::string& message) {
  message = std::move(text);
  if (show) ::platform::dialog_host().show_message({"Kovra", message, 'W', ::platform::MessageStyle::InformForm});
  return false;
}

bool IsWhole64(std::string_view text) {
  std::int64_t v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, v);
  return ec == std::errc() && end == last && first != last;
}

// The integer a trimmed text reads as; `fallback` when it reads as none.
int IntOr(std::string_view text, int fallback) {
  const std::string t = core::TrimSpaces(text);
  int error = 0;
  const int v = core::ValInt(t, error);
  return error != 0 || t.empty() ? fallback : v;
}

std::string WithoutLeadingZeros(const std::string& t) {
  const auto at = t.find_first_not_of('0');
  return at == std::string::npos ? std::string("0") : t.substr(at);
}

bool HasDomestic(const TBankRow& row, const char* account, const char* bank) {
  return !(Cell(row, account).empty() && Cell(row, bank).empty());
}

bool HasInternational(const TBankRow& row, const char* swift, const char* iban) {
  return !(Cell(row, swift).empty() && Cell(row, iban).empty());
}

bool IsDuplicate(const std::vector<TBankRow>& rows, std::size_t at, const char* ident) {
  const std::string mine = WithoutLeadingZeros(Cell(rows[at], ident));
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i != at && !Cell(rows[i], ident).empty() && WithoutLeadingZeros(Cell(rows[i], ident)) == mine) return true;
  return false;
}

bool IsPayerCode(std::string_view text) {
  const int v = IntOr(text, -1);
  return v >= 1 && v <= 254;
}

// A typed cell of either table under its column's check; `text` may come
// back changed.
struct TCellCheck {
  std::string& text;
  const std::string& t;  // the text trimmed
  const TBankRow& row;
  bool show;
  std::string& message;
  bool domestic = false;       // the row has a domestic account
  bool international = false;  // ... an international one
  bool require_account = false;
};

// What a recipient's column does: its check once the row passed the
// account rules of every cell, what an empty cell stores when saving and
// when updating the records for a related form, and which stored values
// it shows as empty.
struct TRecipientColumn {
  bool (*check)(TCellCheck& c) = nullptr;
  const char* saved_blank = nullptr;
  const char* updated_blank = nullptr;
  bool (*blank)(int stored) = nullptr;
};

constexpr auto kRecipientColumns = platform::MakeComputedItems<TRecipientColumn>({
    {"PjKod", {.saved_blank = "0", .updated_blank = "-1", .blank = [](int v) { return v == -1; }}},
    {"PjCUc",
     {.check = [](TCellCheck& c) {
        return c.domestic && !c.t.empty() ? dv::CheckAccountNumber(c.t, c.message, c.show) : true;
      }}},
    {"PjSmK",
     {.check = [](TCellCheck& c) { return c.domestic && !c.t.empty() ? dv::CheckBankCode(c.t, c.message, c.show) : true; },
      .saved_blank = "0",
      .updated_blank = "9999",
      .blank = [](int v) { return v == 9999 || v == 0; }}},
    {"Swift",
     {.check = [](TCellCheck& c) {
        return c.international && c.require_account && c.t.empty() ? Refuse(kNoSwiftMessage, c.show, c.message)
                                                                   : true;
      }}},
    {"IBAN",
     {.check = [](TCellCheck& c) {
        return c.international && c.require_account && c.t.empty() ? Refuse(kNoIbanMessage, c.show, c.message)
                                                                   : true;
      }}},
    {"KonS",
     {.check =
          [](TCellCheck& c) {
            if (core::TrimRepeated("0", core::RemoveSpaces(c.t), true, true).empty()) c.text.clear();
            return true;
          },
      .blank = [](int v) { return v == 0; }}},
    {"PjPre", {.check = [](TCellCheck& c) { return dv::CheckAccountPrefix(c.t, c.message, c.show); }}},
    {"HddVS",
     {.check = [](TCellCheck& c) {
        const std::string v = core::utf8_upper(c.t);
        c.text = v;
        if (v.empty() || v == "MMRRRR" || v == "RRMM" || v == "-1") return true;
        if (v == "-") {
          c.text.clear();
          return true;
        }
        return IsWhole64(v) ? true : Refuse(kVariableSymbolMessage, c.show, c.message);
      }}},
    {"SpecS",
     {.check = [](TCellCheck& c) {
        if (c.t == "-") c.text.clear();
        return true;
      }}},
    {"Nakl", {.saved_blank = "0"}},
});

// What a payer's column checks; `domestic` checks run only once the row,
// with the typed text, has an account number or a bank code (a payer
// paying only abroad has neither).
struct TPayerColumn {
  bool (*check)(TCellCheck& c) = nullptr;
  bool domestic = false;
};

constexpr auto kPayerColumns = platform::MakeComputedItems<TPayerColumn>({
    {"PkPre", {.check = [](TCellCheck& c) { return dv::CheckAccountPrefix(c.t, c.message, c.show); }}},
    {"PkKod",
     {.check = [](TCellCheck& c) { return IsPayerCode(c.t) ? true : Refuse(kPayerCodeMessage, c.show, c.message); }}},
    {"PkSmK", {.check = [](TCellCheck& c) { return dv::CheckBankCode(c.t, c.message, c.show); }, .domestic = true}},
    {"PkCUc",
     {.check =
          [](TCellCheck& c) {
            return Cell(c.row, "PkPre") != "XXXXXX" ? dv::CheckAccountNumber(c.t, c.message, c.show) : true;
          },
      .domestic = true}},
});

}  // namespace

bool CheckRecipientCell(std::string_view ident, std::string& text, const TBankRow& row, bool require_account,
                        bool show, std::string& message) {
  message.clear();
  if (Cell(row, "PjKod") == "0") return true;
  const bool domestic = HasDomestic(row, "PjCUc", "PjSmK");
  const bool international = HasInternational(row, "Swift", "IBAN");
  if (require_account && !domestic && !international) return Refuse(kNoAccountMessage, show, message);
  const auto* column = kRecipientColumns.Find(ident);
  if (column == nullptr || column->fn.check == nullptr) return true;
  const std::string t = core::TrimSpaces(text);
  TCellCheck c{text, t, row, show, message, domestic, international, require_account};
  return column->fn.check(c);
}

bool CheckPayerCell(std::string_view ident, std::string& text, const TBankRow& row, bool show,
                    std::string& message) {
  message.clear();
  const auto* column = kPayerColumns.Find(ident);
  if (column == nullptr) return true;
  const std::string t = core::TrimSpaces(text);
  if (column->fn.domestic) {
    TBankRow with_typed = row;
    with_typed[std::string(ident)] = t;
    if (!HasDomestic(with_typed, "PkCUc", "PkSmK")) return true;
  }
  TCellCheck c{text, t, row, show, message};
  return column->fn.check(c);
}

std::optional<TRowRefusal> CheckRecipientsBeforeSave(const std::vector<TBankRow>& rows, bool show) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TBankRow& row = rows[i];
    const std::string code = Cell(row, "PjKod");
    if (code.empty() || code == "0") continue;
    TRowRefusal r;
    r.row = static_cast<int>(i);
    const auto stop = [&](const char* column, std::string message) {
      r.column = column;
      if (!message.empty()) (void)Refuse(std::move(message), show, r.message);
      return r;
    };
    if (IsDuplicate(rows, i, "PjKod")) return stop("PjKod", kRecipientDuplicateMessage);
    const bool domestic = HasDomestic(row, "PjCUc", "PjSmK");
    const bool international = HasInternational(row, "Swift", "IBAN");
    if (!domestic && !international) return stop("PjCUc", kNoAccountMessage);
    if (domestic) {
      if (!dv::CheckBankCode(Cell(row, "PjSmK"), r.message, show)) return stop("PjSmK", {});
      if (!dv::CheckAccountNumber(Cell(row, "PjCUc"), r.message, show)) return stop("PjCUc", {});
    }
    if (international) {
      if (Cell(row, "Swift").empty()) return stop("Swift", kNoSwiftMessage);
      if (Cell(row, "IBAN").empty()) return stop("IBAN", kNoIbanMessage);
    }
  }
  return std::nullopt;
}

std::optional<TRowRefusal> CheckPayersBeforeSave(const std::vector<TBankRow>& rows, bool show) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TBankRow& row = rows[i];
    const std::string code = Cell(row, "PkKod");
    if (code.empty() || code == "0") continue;
    TRowRefusal r;
    r.row = static_cast<int>(i);
    const auto stop = [&](const char* column, std::string message) {
      r.column = column;
      if (!message.empty()) (void)Refuse(std::move(message), show, r.message);
      return r;
    };
    if (IsDuplicate(rows, i, "PkKod")) return stop("PkKod", kPayerDuplicateMessage);
    if (!IsPayerCode(code)) return stop("PkKod", kPayerCodeMessage);
    const bool domestic = HasDomestic(row, "PkCUc", "PkSmK");
    const bool international = HasInternational(row, "PkSwi", "PkIBA");
    if (!domestic && !international) return stop("PkCUc", kNoAccountMessage);
    if (domestic) {
      if (!dv::CheckBankCode(Cell(row, "PkSmK"), r.message, show)) return stop("PkSmK", {});
      if (!dv::CheckAccountNumber(Cell(row, "PkCUc"), r.message, show)) return stop("PkCUc", {});
    }
    if (international) {
      if (Cell(row, "PkSwi").empty()) return stop("PkSwi", kNoSwiftMessage);
      if (Cell(row, "PkIBA").empty()) return stop("PkIBA", kNoIbanMessage);
    }
  }
  return std::nullopt;
}

std::string BankRecipientCellValue(std::string_view ident, std::string_view text, bool saving) {
  std::string v = core::TrimRepeated(" ", std::string(text), false, true);
  if (!v.empty()) return v;
  // A recipient saved without a code is left out of the file (code 0), not
  // stored under the placeholder -1 an earlier update gave it.
  const auto* column = kRecipientColumns.Find(ident);
  if (column == nullptr) return v;
  const char* blank = saving ? column->fn.saved_blank : column->fn.updated_blank;
  return blank != nullptr ? std::string(blank) : v;
}

bool IsBlankRecipientValue(std::string_view ident, std::string_view stored) {
  const auto* column = kRecipientColumns.Find(ident);
  return column != nullptr && column->fn.blank != nullptr && column->fn.blank(IntOr(stored, -2));
}

std::optional<TRowRefusal> CheckLevyPayeeCodes(const std::vector<TLevyPayeeRow>& rows) {
  // The levy record keeps the output code in one byte: a larger number would
  // stop the save half way, so it is refused here with the row named.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string t = core::TrimSpaces(rows[i].output_code);
    int error = 0;
    std::int64_t v = 0;
    try {
      v = core::ValInt(t, error);
    } catch (const std::exception&) {
      error = 1;
    }
    if (t.empty() || (error == 0 && v >= 0 && v <= 255)) continue;
    if (error != 0 && t.find_first_not_of("+-0123456789") != std::string::npos) continue;  // no number: stores 0
    TRowRefusal r;
    r.row = static_cast<int>(i) + 1;
    r.column = "bcKVy";
    r.message = "Kód výstupu na řádku " + std::to_string(r.row) + " musí být v rozsahu 0 až 255";
    return r;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (IntOr(rows[i].output_code, -1) > 0 && IntOr(rows[i].payee_code, -1) == 0) {
      TRowRefusal r;
      r.row = static_cast<int>(i) + 1;
      r.column = "PjKod";
      r.message = "Doplňte si prosím kód příjemce na řádku " + std::to_string(r.row) + "\r\n" +
                  "( pokud je zadán kód výstupu, tak musí být zadán i kód příjemce)";
      return r;
    }
  }
  return std::nullopt;
}

}  // namespace pel::codelists
