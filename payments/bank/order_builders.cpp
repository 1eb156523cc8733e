/*
 * Turns one deduction or levy record into a payment order, or into a reason why it cannot be one.
 * Both builders read the record through a Filler, which copies the shared account fields, checks
 * widths and ranges, and keeps the first failure in the caller's error text. They go on to the end
 * even after a failure and only then return null. Bank types 4, 11 and 17 get their own symbols or
 * text layout here, and the file writers later depend on these, so a change to such a layout has
 * to be made on both sides.
 */
#include "payments/bank/order_builders.h"

#include <algorithm>
#include <cmath>

#include "core/codepages/code_pages.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_set.h"

namespace pel::payments::bank {

namespace {

// Reads the items of one record and fills the order, noting the first value
// that does not fit.
class Filler {
 public:
  // Keeps references only, so the record, the order and the error text have to outlive the Filler.
  Filler(records::Type_Data_obj& record, Type_ObecB_obj& order, std::string& error)
      : record_(record), order_(order), error_(error) {}

  // The lookup's result is ignored: the text starts empty, so an item that is not found reads as
  // empty. With trailing_only the leading blanks survive, which matters for names and notes.
  std::string Text(const char* key, bool trailing_only = false) {
    std::string t;
    double v = 0;
    (void)record_.GetItemByKey(key, t, v);
    return trailing_only ? core::TrimRepeated(" ", t, false, true) : core::TrimSpaces(t);
  }
  double Number(const char* key) {
    std::string t;
    double v = 0;
    (void)record_.GetItemByKey(key, t, v);
    return v;
  }
  // Rounds to the nearest whole, halves away from zero: 2.5 becomes 3.
  std::int64_t Whole(const char* key) { return static_cast<std::int64_t>(std::llround(Number(key))); }

  // Numbers and codes must fit: a wider one refuses the order. Names may be
  // shortened, they carry no money.
  void PutText(int item, std::size_t width, const std::string& text, const char* what, bool may_cut = false) {
    // A text that is too wide is still stored, but the refusal makes the builder drop the order.
    // With may_cut there is no check.
    if (!may_cut && core::utf8_length(text) > width) Refuse(std::string(what) + " \"" + text + "\" je delší než " +
                                                            std::to_string(width) + " znaků");
    order_.SetText(item, text);
  }
  std::uint16_t Word(const char* key, const char* what) {
    const std::int64_t n = Whole(key);
    // Tested before the cast, which would otherwise wrap around: 70000 would become the
    // valid-looking code 4464.
    if (n < 0 || n > 65535) {
      Refuse(std::string(what) + " " + std::to_string(n) + " je mimo rozsah 0..65535");
      return 0;
    }
    return static_cast<std::uint16_t>(n);
  }
  std::int32_t Long(const char* key, const char* what) {
    const std::int64_t n = Whole(key);
    // An amount outside 32 bits is refused rather than wrapped into another amount.
    if (n < INT32_MIN || n > INT32_MAX) {
      Refuse(std::string(what) + " " + std::to_string(n) + " přesahuje rozsah 32bitového čísla");
      return 0;
    }
    return static_cast<std::int32_t>(n);
  }
  void Refuse(const std::string& why) {
    // Only the first reason is kept, so the order of the calls decides which one the user sees.
    if (error_.empty()) error_ = why;
  }

  // The orderer and recipient parts both builders share.
  void Accounts() {
    PutText(2, 6, Text("PkPre"), "Předčíslí účtu příkazce");
    PutText(3, 10, Text("PkCUc"), "Číslo účtu příkazce");
    order_.SetOrdererBankCode(Word("PkSmK", "Směrový kód příkazce"));
    PutText(5, 20, Text("PkBan", true), "Banka příkazce", true);
    PutText(6, 20, Text("PkPob", true), "Pobočka příkazce", true);
    PutText(7, 6, Text("PjPre"), "Předčíslí účtu příjemce");
    PutText(8, 10, Text("PjCUc"), "Číslo účtu příjemce");
    order_.SetRecipientBankCode(Word("PjSmK", "Směrový kód příjemce"));
    order_.SetConstantSymbol(Word("KonS", "Konstantní symbol"));
    PutText(27, 11, Text("PkSwi"), "SWIFT příkazce");
    PutText(28, 34, Text("PkIBA"), "IBAN příkazce");
    const std::int64_t payer = Whole("PkKod");
    // The code is stored in one byte. A value out of range is stored as 0 and refused on the next
    // line, so the 0 does not get into a finished order.
    order_.SetOrdererCode(static_cast<std::uint8_t>(payer >= 0 && payer <= 255 ? payer : 0));
    if (payer < 0 || payer > 255) Refuse("Kód příkazce " + std::to_string(payer) + " je mimo rozsah 0..255");
    order_.SetRecipientCode(Long("PjKod", "Kód příjemce"));
  }

 private:
  records::Type_Data_obj& record_;
  Type_ObecB_obj& order_;
  std::string& error_;
};

// Gives an empty text for a null record, so callers need not test for one.
std::string ItemOf(records::Type_Data_obj* r, const char* key) {
  std::string t;
  double v = 0;
  if (r) (void)r->GetItemByKey(key, t, v);
  return core::TrimSpaces(t);
}

// The order's text is stored in the Kamenický code page, which has no
// letters of other scripts (nor does any bank format written from it): such
// a name would reach the bank as question marks.
bool RecordCarries(std::string_view text) {
  // Counts are compared, not mere presence, so a name with a question mark of its own still
  // passes: "A?" has one before and one after.
  const std::string stored = core::FromUtf8(core::CodeTable::Kamenicky, text);
  return std::count(stored.begin(), stored.end(), '?') == std::count(text.begin(), text.end(), '?');
}

std::string TwoDigits(int n) { return core::IntToStrPadLeft("0", n, 2); }

// The lookups in the sources may be unset, so each is tested before it is called. A kind outside
// the two groups leaves the order without a reference.
void SetKindReferences(Type_ObecB_obj& o, int kind, const OrderSources& s) {
  if ((kind == 15 || kind == 24 || kind == 74) && s.deduction_kind) o.SetDeductionKindRecord(s.deduction_kind(kind));
  if ((kind == 87 || kind == 88 || kind == 89) && s.wage_item) o.SetWageItem(s.wage_item(kind));
}

}  // namespace

// Returns null with the reason in `error`, or a finished order with `error` empty. Fund payments
// take their symbols and text from the v_sfz items, other modes from the deduction and the
// employee.
std::unique_ptr<Type_ObecB_obj> BuildOrderFromDeduction(records::Type_Data_obj& deduction, DeductionMode mode,
                                                        TKonkrB& params, const OrderSources& s, std::string& error) {
  error.clear();
  auto o = std::make_unique<Type_ObecB_obj>(0, 0);
  Filler f(deduction, *o, error);
  const int bank = static_cast<int>(f.Whole("bcKVy"));
  // Starts from an empty image, before the setters below fill it.
  o->SetRecord(Type_ObecB_obj::Image{});
  o->SetBankType(static_cast<std::uint8_t>(bank));
  o->SetAmount(f.Long("sSraz", "Částka"));
  f.Accounts();
  f.PutText(21, 11, f.Text("Swift"), "SWIFT příjemce");
  f.PutText(22, 34, f.Text("IBAN"), "IBAN příjemce");
  o->SetCharges(static_cast<std::uint8_t>(f.Whole("Nakl")));

  // The specific symbol; NCS takes it only for accounts ending in 8.
  const std::string spec_source = core::utf8_substr(f.Text("SpecS"), 0, 35);
  std::string spec = spec_source;
  if (bank == 11 && mode != DeductionMode::Fund) {
    spec = "0000000000";
    // The last seven digits are kept behind three zeros: 1234567890 is padded to 001234567890 and
    // gives 0004567890. Other accounts keep the ten zeros.
    if (core::PadLeftToWidth("0", f.Text("PjCUc"), 10).ends_with("8"))
      spec = "000" + core::utf8_substr(core::PadLeftToWidth("0", spec_source, 12), 5, 7);
  }
  f.PutText(12, 10, spec, "Specifický symbol");
  o->SetSummed(s.sort_kind <= 3 && f.Number("Souct") != 0);

  const bool names = params.ItemValue("UB082") != 0;
  if (mode == DeductionMode::Fund) {
    o->SetOrderGroup(kGroupFund);
    f.PutText(10, 10, f.Text("v_sfz_VSfond"), "Variabilní symbol fondu");
    // Replaces the specific symbol put above, which has already passed its own width check.
    f.PutText(12, 10, f.Text("sCisD"), "Číslo smlouvy");
    // Packs two numbers into one: fund 3 with code 5 gives 3 * 65536 + 5 = 196613.
    o->SetCreditor(static_cast<std::int32_t>(f.Whole("v_sfz_CisloFond") * 65536 + f.Whole("v_sfz_KodFond")));
    int kind = static_cast<int>(f.Whole("v_sfz_DruhSrazFond"));
    std::string note = f.Text("v_sfz_PoznFond", true);
    if (note.starts_with("WINT")) note = "AXA " + core::utf8_substr(note, 5, 255);
    if (!names) note = core::PadRightToWidth(" ", core::utf8_substr(note, 0, 6) + ItemOf(s.employee, "Y1a"), 20);
    if (bank == 17) {
      // Kinds 87, 88 and 89 are translated before the two digits go in front of the note;
      // WriteExpbOrder takes two such digits off again.
      kind = kind == 87 ? 15 : kind == 88 ? 74 : kind == 89 ? 24 : kind;
      note = TwoDigits(kind) + note;
    }
    o->SetText(13, note);
    // Uses the kind as translated above, so at bank type 17 an 87 leads to the deduction kind 15
    // and not to a wage item.
    if (bank == 4 || s.accounting_output != 0) SetKindReferences(*o, kind, s);
  } else {
    const int k = static_cast<int>(f.Whole("sDruh"));
    // The mode goes first: an advance stays an advance even when its kind is 22.
    o->SetOrderGroup(mode == DeductionMode::Advance ? kGroupAdvance : k == 22 ? kGroupPayout : kGroupOtherDeduction);
    f.PutText(10, 10, f.Text("VarS"), "Variabilní symbol");
    o->SetCreditor(f.Long("sVeri", "Věřitel"));
    if (params.ItemValue("UB005") != 0 && (k == 15 || k == 17 || k == 24 || k == 74 || k == 75 || k == 76))
      o->SetAmount(AddAmounts(o->Amount(), f.Long("sZust", "Zůstatek")));
    o->SetEmployee(s.employee);
    // A variable symbol of "-1" is a marker: the specific symbol moves into its place and its own
    // field is emptied.
    if (o->Text(10) == "-1") {
      o->SetText(10, o->Text(12));
      o->SetText(12, "");
    } else if (o->Text(10).empty() && params.ItemValue("UB075") != 0 && s.employee) {
      f.PutText(10, 10, ItemOf(s.employee, "Y1a"), "Osobní číslo");
    }
    std::string name = names ? ItemOf(s.employee, "Jmeno") : std::string(20, ' ');
    // Checked while the text is still the bare name, before a short text or the kind's digits
    // change it.
    if (!RecordCarries(name))
      f.Refuse("Jméno \"" + name + "\" obsahuje písmena, která příkaz k úhradě nemůže nést; příkaz nelze vytvořit");
    records::Type_Data_obj* kind_record = s.deduction_kind ? s.deduction_kind(k) : nullptr;
    if (bank == 4) {
      o->SetDeductionKindRecord(kind_record);
      // A summed order bears the deduction kind's short text instead of one employee's name.
      if (o->IsSummedOrder()) name = ItemOf(kind_record, "ZkrSr");
    } else if (bank == 17) {
      name = TwoDigits(k) + name;
    }
    if (bank != 4 && s.accounting_output != 0) o->SetDeductionKindRecord(kind_record);
    o->SetText(13, name);
    o->SetDeductionKind(static_cast<std::uint8_t>(k));
  }
  // Asked once, after all fields have been tried; the half-filled order is freed with its pointer.
  if (!error.empty()) return nullptr;
  return o;
}

// Works like BuildOrderFromDeduction, but with the kind record handed in. That record may be null:
// the kind is then 0, and bank type 17 gets "00" before its note.
std::unique_ptr<Type_ObecB_obj> BuildOrderFromLevy(records::Type_Data_obj& levy, records::Type_Data_obj* kind_record,
                                                   std::string& error) {
  error.clear();
  auto o = std::make_unique<Type_ObecB_obj>(0, kKindLevies);
  Filler f(levy, *o, error);
  const int bank = static_cast<int>(f.Whole("bcKVy"));
  o->SetBankType(static_cast<std::uint8_t>(bank));
  o->SetAmount(f.Long("Kc", "Částka"));
  f.Accounts();
  f.PutText(10, 10, f.Text("VarS"), "Variabilní symbol");
  f.PutText(12, 10, f.Text("SpecS"), "Specifický symbol");
  std::string note = f.Text("Pozn", true);
  o->SetOrderGroup(kGroupLevy);
  o->SetDeductionKindRecord(kind_record);
  std::string kind_text;
  double kind_value = 0;
  if (kind_record) (void)kind_record->GetItemByKey("DruhS", kind_text, kind_value);
  const int kind = static_cast<int>(std::llround(kind_value));
  // Two fixed parts, 15 characters for the note and 13 for the kind's short text. WriteHsofOrder
  // cuts a levy's text at the same place.
  if (bank == 4)
    note = core::PadRightToWidth(" ", note, 15) + core::PadRightToWidth(" ", kind != 0 ? ItemOf(kind_record, "ZkrSr") : "", 13);
  else if (bank == 17)
    note = TwoDigits(kind) + note;
  o->SetText(13, note);
  if (!error.empty()) return nullptr;
  return o;
}

}  // namespace pel::payments::bank
