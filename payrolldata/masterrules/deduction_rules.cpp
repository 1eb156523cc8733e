/*
 * Tests one deduction row or one personal-bankruptcy block per call. A rule answers true when the
 * row passes or the rule does not apply; otherwise it returns through Fail, which takes the code,
 * sub code and text of the finding. The two kind rules can change the kind of an order-99 row, so
 * they belong before the rules that read the kind. Where a rule takes both the editor flag and kz,
 * the editor is checked at any kz, while other callers are let through from kz 9 up. Orders 1 to
 * 49 and order 99 are treated apart.
 */
#include "payrolldata/masterrules/deduction_rules.h"

#include "core/text/S_STR.h"
#include "payrolldata/banks/PayeeTables.h"

namespace pel::payrolldata {

namespace {
std::string deductionRulesQ(const std::string& v) { return "\"" + v + "\""; }
// Kinds for orders 1 to 49. Kind 22 is left out on purpose of the ranges, as it belongs to order
// 99. The ranges are repeated as text in kRegularKinds, so a change here must be made there too.
bool allowed_regular_kind(int kind) {
  return (kind >= 1 && kind <= 17) || kind == 24 || kind == 27 || (kind >= 30 && kind <= 44) ||
         kind == 59 || (kind >= 61 && kind <= 90);
}
constexpr const char* kRegularKinds = "1 až 17, 24, 27, 30 až 44, 59, 61 až 90";
// P125 values under which an order-99 row may carry a kind other than 22. The set is wider than
// the one in CheckDeductionKindGiven: with 91 a missing kind is still filled with 22, but a
// different kind already entered is kept.
bool keeps_order99_kind(std::uint8_t p125) { return p125 == 11 || p125 == 61 || p125 == 91; }
// Output codes 0, 2 and those above 31 need no payee. Shared by the deduction rows and the
// bankruptcy block, so both change together.
bool needs_payee(std::uint8_t output_code) { return output_code == 1 || (output_code >= 3 && output_code <= 31); }
}  // namespace

// Looks only at rows with an order and kind 0. Outside the editor nothing is filled in: a missing
// kind is an error below kz 9, for order 99 as well.
bool CheckDeductionKindGiven(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                             bool& kind_filled, const std::string& items, std::uint8_t& kind) {
  if (order == 0 || kind != 0) return true;
  const std::uint8_t p125 = CurrentRuleSettings().deduction_p125;
  // In the editor an order-99 row without a kind gets 22, or keeps no kind
  // where the company pays the rest its own way (P125 11 or 61).
  if (order == 99 && editor) {
    if (p125 != 11 && p125 != 61) {
      kind = 22;
      // Tells the caller that kind was changed through the reference. The flag is not cleared
      // here, so the caller sets it to false beforehand.
      kind_filled = true;
    }
    return true;
  }
  if (kz < 9 || editor) return Fail(rec, 3921, 0, kCaptionError, items, "Nevyplněn druh srážky");
  return true;
}

// Orders 1 to 49 are held to the regular kinds and order 99 to kind 22; orders 50 to 98 pass with
// any kind. A kind of 0 on a regular order is refused here as well, with 3922 instead of 3921.
bool CheckDeductionKindAllowed(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               bool& kind_filled, const std::string& items, std::uint8_t& kind) {
  if (!editor && kz >= 9) return true;
  // Cleared even when the row then passes. A row let through by the line above keeps the sub code
  // it came with.
  rec.SubCode = 0;
  if (order >= 1 && order <= 49 && !allowed_regular_kind(kind))
    return Fail(rec, 3922, 0, kCaptionError, items,
                editor ? "Přípustný druh srážky je " + std::string(kRegularKinds) + "\r a zadáno je " + deductionRulesQ(std::to_string(kind))
                       : "Zadáno " + deductionRulesQ(std::to_string(kind)) + " a povoleno " + kRegularKinds);
  if (order == 99 && kind != 22 && !keeps_order99_kind(CurrentRuleSettings().deduction_p125)) {
    // The editor gets the kind replaced, even one the user typed, and the row passes; other
    // callers get the error and the kind stays as it was.
    if (editor) {
      kind = 22;
      kind_filled = true;
      return true;
    }
    return Fail(rec, 3922, 0, kCaptionError, items,
                "Pro Pořadí 99 může být Druh pouze 22. Máte " + deductionRulesQ(std::to_string(kind)));
  }
  return true;
}

bool CheckDeductionRateNonZero(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, bool rate_not_zero, std::uint8_t kind) {
  if ((!editor && kz >= 9) || order == 0 || order >= 50 || rate_not_zero) return true;
  // Kinds that may stand with a zero rate. The list is repeated in the editor's message below. For
  // example, order 3 with kind 75 and no rate passes, while kind 5 gives 3940.
  if (kind == 2 || kind == 15 || kind == 17 || kind == 24 || kind == 27 || (kind >= 74 && kind <= 76)) return true;
  return Fail(rec, 3940, 0, kCaptionError, items,
              editor ? "Pro jiný druh srážky než 2, 15, 17, 24, 27, 74 až 76\rje nutné mít nenulovou sazbu"
                     : "Pro Druh srážky=" + std::to_string(kind) + " musí být nenulová sazba");
}

// The editor has a stricter test for order 99 with kind 22, where both codes must be given
// whatever the output code is. With output code 2 and no payee the editor reports sub code 3,
// while another caller passes, because code 2 needs no payee.
bool CheckDeduction22PayeeCodes(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                                const std::string& payee_items, const std::string& output_items,
                                bool payee_code_given, std::uint8_t output_code, std::uint8_t kind) {
  if (order == 0 || (!editor && kz > 8)) return true;
  if (!editor) {
    if (needs_payee(output_code) && !payee_code_given)
      return Fail(rec, 3950, 0, kCaptionError, payee_items, "Není zadáno (pro nenulové Pořadí a Výstup)");
    return true;
  }
  if (order == 99 && kind == 22) {
    // What was reported is what the rule answers: the row cannot pass
    // with a message that says it is incomplete.
    std::string message = "Pro srážku 22 s pořadím 99 (doplatek na účet) musí být zadán ";
    // Tested before the payee alone, so that a row lacking both codes gets one message naming both
    // (sub code 4).
    if (output_code == 0) {
      if (!payee_code_given)
        return Fail(rec, 3950, 4, kCaptionError, output_items + " + " + payee_items,
                    message + "Kód výstupu i Kód příjemce");
      return Fail(rec, 3950, 2, kCaptionError, output_items, message + "Kód výstupu");
    }
    if (!payee_code_given) return Fail(rec, 3950, 3, kCaptionError, payee_items, message + "Kód příjemce");
  }
  if (needs_payee(output_code) && !payee_code_given)
    return Fail(rec, 3950, 1, kCaptionError, payee_items, "Chybí kód příjemce (pro nenulové Pořadí a Výstup)");
  return true;
}

// Sub code 1 means the payee code was not found, 2 that it was found with another bank. The table
// is borrowed and may be null.
bool CheckDeductionPayeeExists(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, std::int32_t payee_code,
                               payrolldata::TExtObjectListBankPrij* payees, std::uint8_t kind) {
  if ((!editor && kz >= 9) || order == 0 || kind != 11) return true;
  const std::string row = "\r(Pro pořadí srážky " + std::to_string(order) + ")";
  payrolldata::Type_BankPrij_obj* payee = payees ? payees->FindByRecipientCodeReported(payee_code) : nullptr;
  if (payee == nullptr)
    return Fail(rec, 3962, 1, kCaptionError, items,
                editor ? "Hodnota neexistuje v tabulce příjemců" + row
                       : "Hodnota=" + std::to_string(payee_code) + " neexistuje v tabulce příjemců");
  // Bank codes are compared as numbers, so 0800 is 800 here.
  if (payee->BankCode() != 800)
    return Fail(rec, 3962, 2, kCaptionError, items,
                editor ? "Hodnota Směrový kód není Českou spořitelnou v tabulce příjemců" + row
                       : "V tabulce příjemců není Směrový kód České spořitelny");
  return true;
}

bool CheckDeductionOrderSequence(bool editor, std::uint8_t ps, bool advance_to_account,
                                 TRecHlasErr& rec, const std::string& items, int& found_row,
                                 const std::vector<std::uint8_t>& orders) {
  // Set before the early return, so the index is defined on every path. True with -1 means the
  // rule did not apply; false with -1 means the row is missing. With several rows of order 99 the
  // first one is taken.
  found_row = -1;
  if (ps >= 8 || !advance_to_account) return true;
  // Orders are compared as two-digit texts, as the list of orders shows them.
  for (std::size_t i = 0; i < orders.size(); ++i)
    if (core::PadLeftToWidth("0", std::to_string(orders[i]), 2) == "99") {
      found_row = static_cast<int>(i);
      return true;
    }
  const std::string named = editor ? items + std::string(1, rec.Separator) + "chybí srážka s pořadím 99"
                                   : items + " chybí srážka s pořadím 99 (záloha)";
  return Fail(rec, 3982, 0, kCaptionError, named, " (není v seznamu, není uvedeno)");
}

// A row may refer only to a row with an order other than 0 and 99. The kind of that row is left to
// CheckDeductionReferenceKind, which uses the order just for its message, so a full check of a
// reference needs both calls.
bool CheckDeductionReferenceOrder(std::uint8_t referenced_order, int referenced_row,
                                  const std::string& items, TRecHlasErr& rec) {
  if (referenced_order != 0 && referenced_order != 99) return true;
  return Fail(rec, 3951, 0, kCaptionError, items,
              ": odkazuje na řádek srážky: [ " + std::to_string(referenced_row) + " ] s Pořadím: [ " +
                  std::to_string(referenced_order) + " ] - není povoleno");
}

bool CheckDeductionReferenceKind(std::uint8_t referenced_order, std::uint8_t referenced_kind,
                                 int referenced_row, TRecHlasErr& rec, const std::string& items) {
  if (referenced_kind == 2 || referenced_kind == 27) return true;
  return Fail(rec, 3952, 0, kCaptionError, items,
              ": odkazuje na řádek srážky: [ " + std::to_string(referenced_row) + " ] s Pořadím: [ " +
                  std::to_string(referenced_order) + " ], s nepřípustným Druhem srážky: [ " +
                  std::to_string(referenced_kind) + " ]. Povolen pouze 2 a 27");
}

bool CheckDeductionDebtBalance(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, bool balance_not_zero, std::uint8_t kind) {
  // Kinds 2, 11 and 27 work against a remaining balance, so a zero one is an error; other kinds
  // pass with any balance.
  if ((!editor && kz >= 9) || order == 0 || (kind != 2 && kind != 11 && kind != 27) || balance_not_zero)
    return true;
  return Fail(rec, 3963, 0, kCaptionError, items,
              editor ? "Pro druh srážky 2, 11, 27 (pro nenulové Pořadí)\rje nutné mít nenulový zůstatek dluhu nebo výkonu rozhodnutí"
                     : "Nesmí být =0, pro druh srážky =" + std::to_string(kind));
}

bool CheckBankruptcyDeductionKind(std::uint8_t order, std::uint8_t rate, std::uint8_t kind,
                                  TRecHlasErr& rec, const std::string& items) {
  // Kinds 15, 24 and 74 pass while their rate is 0. Kind 15 with rate 0 is accepted, with rate 5
  // it gives the notice.
  if (order == 0 || order >= 50 || ((kind == 15 || kind == 24 || kind == 74) && rate == 0)) return true;
  return Fail(rec, 3923, 0, kCaptionNotice, items,
              "Osobní bankrot. Neprovede se srážka=" + std::to_string(kind) + ". Pouze: 22,25 (případně MP 87,88,89)");
}

bool CheckBankruptcyOutputCode(std::uint8_t kz, std::uint8_t order, std::int32_t payee_code,
                               TRecHlasErr& rec, const std::string& items, std::uint8_t output_code) {
  if (kz > 8) return true;
  // Code 1, which the ordinary deduction rows accept, is refused in a bankruptcy.
  if (output_code == 1 || output_code > 31)
    return Fail(rec, 3930, 1, kCaptionError, items, "Přípustné hodnoty 0, 2, 3 až 31");
  if (order == 99 && payee_code != 0 && output_code == 0)
    return Fail(rec, 3930, 2, kCaptionNotice, items, "Není vyplněno");
  return true;
}

// The debt decides which way the block is checked. With a debt above 0 a payee may be required;
// with a zero or negative debt the other items must be empty.
bool CheckPersonalBankruptcyItems(double debt, TYPDATUM start, const std::string& creditor,
                                  TRecHlasErr& rec, const std::string& items, double paid,
                                  std::int32_t payee_code, std::uint8_t output_code,
                                  const std::string& note) {
  if (debt > 0) {
    if (needs_payee(output_code) && payee_code == 0)
      return Fail(rec, 3950, 11, kCaptionError, items,
                  "Chybí kód příjemce (pro zadané údaje bankrot - 8Ac:Dluh a 7Ad:KódVyst)");
    return true;
  }
  // The sub code names the first filled item in this sequence, not all of them. With no debt,
  // output code 3 and payee 12 the result is 13, and 14 appears once the output code is cleared.
  // Texts of blanks count as empty.
  int sub = 0;
  if (IsFilled(start)) sub = 12;
  else if (!core::TrimSpaces(creditor).empty()) sub = 17;
  else if (output_code != 0) sub = 13;
  else if (payee_code != 0) sub = 14;
  else if (paid != 0) sub = 15;
  else if (!core::TrimSpaces(note).empty()) sub = 16;
  if (sub == 0) return true;
  return Fail(rec, 3950, sub, kCaptionError, items, "Nemůže být zadáno (pro nezadaný údaj bankrot - 8Ac:Dluh)");
}

bool CheckDepositedBankruptcy(TYPDATUM start, double debt, double deposited, TRecHlasErr& rec,
                              const std::string& items, std::uint8_t output_code) {
  // Applies to a started bankruptcy with a debt or a deposited amount; one of the two above 0 is
  // enough.
  if (!IsFilled(start) || (deposited <= 0 && debt <= 0) || output_code != 0) return true;
  return Fail(rec, 3953, 0, kCaptionNotice, items, "Deponovaný bankrot (Kód výstupu=0) - neobvyklé. Kontaktujte nás.");
}

bool CheckBankruptcyFiveYears(std::uint8_t ps, TYPDATUM start, double debt, TRecHlasErr& rec,
                              const std::string& items) {
  if (ps > 7 || debt < 1 || !IsFilled(start)) return true;
  // Measured against the computer's date, not the processing month. The comparison is strict: the
  // fifth anniversary itself passes and the notice starts the day after.
  if (Ymd(core::AddYearsToDate(start, 5)) < Ymd(core::TodayDate()))
    return Fail(rec, 3954, 1, kCaptionNotice, items,
                "Od Začátku bankrotu již uplynulo pět let (dle aktuálního data v počítači). Zjistěte zda a kdy se má ukončit");
  return true;
}

bool CheckBankruptcyDebtGiven(std::uint8_t kz, TYPDATUM start, std::uint8_t output_code,
                              TRecHlasErr& rec, const std::string& items, double debt,
                              std::int32_t item_500) {
  if (kz >= 9) return true;
  // Any one of the three items asks for a debt. Just a debt of exactly 0 counts as missing.
  if ((IsFilled(start) || output_code != 0 || item_500 != 0) && debt == 0)
    return Fail(rec, 3924, 0, kCaptionNotice, items, "Pro Osobní bankrot chybí Dluh");
  return true;
}

}  // namespace pel::payrolldata
