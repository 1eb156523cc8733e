// Fixed-width lines of ČSOB ("11"), KPB, GE Capital Bank and Živnobanka: one
// line per order, fields without separators. A number wider than its field
// refuses the order (a shortened number would be another account, amount
// or symbol).
#include <cctype>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/U_BankExport.h"
#include "payments/bank/U_KonkrB.h"

namespace pel::payments::bank {

namespace {

// Right-aligned with blanks in front; a text wider than the field refuses
// the order.
std::string BlanksRight(TExtObjectListObecB& list, std::string_view what, const std::string& text, int width) {
  // The width is counted in characters, not bytes, so an accented letter takes one place.
  // ZeroFilledText is called here for its refusal and its result is dropped; the text then goes
  // back uncut. A text that fits is padded: "123" in 5 places becomes two blanks and "123".
  if (static_cast<int>(core::utf8_length(text)) > width) {
    (void)ZeroFilledText(list, what, text, width);
    return text;
  }
  return core::PadLeftToWidth(" ", text, width);
}

// Unlike BlanksRight this refuses nothing, so a caller whose field must not be shortened has to
// check the length first, as WriteKpbOrder and WriteExpbOrder do for the accounts.
std::string BlanksLeft(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }

// A prefix that is empty or exactly "0" is left out together with its dash: "0" and "123" give
// "123", while "19" and "123" give "19-123". The number is taken as it stands, with no zeros put
// in front.
std::string Account(const Type_ObecB_obj& o, int prefix, int number) {
  return (o.Text(prefix).empty() || o.Text(prefix) == "0" ? std::string() : o.Text(prefix) + "-") + o.Text(number);
}

}  // namespace

bool WriteCsobLineOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int written, Type_ObecB_obj& o,
                        TOutputTexts& out) {
  // The place of the order in the file counts from 1, so written 0 gives "0001". The line carries
  // it twice, behind the currency and at its very end.
  const std::string seq = ZeroFilledField(list, "Pořadí", written + 1, 4);
  // The amount goes in as a whole number with "00" behind it: 1500 becomes "0000000001500" and
  // "00". The sequence of the joined parts is the format itself, so a part can be neither moved
  // nor resized without shifting the fields behind it.
  out.main += "11" + ZeroFilledField(list, "Částka", o.Amount(), 13) + "00" +
              core::DateToTextMask(list.due_date, "RRMMDD", true) + "CZK" + seq +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 10) +
              ZeroFilledText(list, "Předčíslí účtu příkazce", o.Text(2), 6) +
              ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10) + std::string(20, '0') +
              ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4) + "   " +
              ZeroFilledText(list, "Předčíslí účtu příjemce", o.Text(7), 6) +
              ZeroFilledText(list, "Číslo účtu příjemce", o.Text(8), 10) +
              ZeroFilledText(list, "Specifický symbol", o.Text(12), 10) +
              ZeroFilledText(list, "Variabilní symbol", o.Text(10), 10) +
              core::IntToStrPadLeft("0", core::NowDosDateTime(), 10) + seq + "\r\n";
  ++list.orders_in_file;
  return true;
}

bool WriteKpbOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                   TOutputTexts& out) {
  // A prefix of 6 and a number of 10 digits give 6 + 1 + 10 + 1 + 4 = 22 characters, which still
  // fits the field of 23.
  const std::string account =
      Account(o, 7, 8) + "/" + ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4);
  // BlanksLeft would not refuse an account that is too long, so the refusal is raised here through
  // ZeroFilledText, whose result is not needed.
  if (core::utf8_length(account) > 23) (void)ZeroFilledText(list, "Účet příjemce", account, 23);
  out.main += BlanksLeft(account, 23) + ZeroFilledField(list, "Částka", o.Amount(), 11) + ".00" +
              BlanksRight(list, "Variabilní symbol", o.Text(10), 10) +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4) +
              BlanksRight(list, "Specifický symbol", o.Text(12), 16) + "\r\n";
  ++list.orders_in_file;
  return true;
}

bool WriteGecbOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  const std::int32_t g = o.OrderGroup();
  // Three groups carry the item Y1a in the name field, the others the start of text 13. That text
  // is cut to 20 characters while it is still UTF-8 and converted afterwards, so the cut cannot
  // split a letter of several bytes.
  const std::string name = (g == kGroupPayout || g == kGroupOtherDeduction || g == kGroupAdvance)
                               ? BlanksLeft(o.ItemText("Y1a"), 20)
                               : BlanksLeft(core::FromUtf8(core::CodeTable::Ascii, core::utf8_substr(o.Text(13), 0, 20)), 20);
  const std::string due = core::DateToTextMask(list.due_date, "RRRRMMDD", true);
  // In this format the account number stands before its prefix, the reverse of the other writers.
  // The due date is written twice. The closing field joins two items: "123" and "45" give "P123
  // V45" and five blanks up to 13 places.
  out.main += ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10) +
              ZeroFilledText(list, "Předčíslí účtu příkazce", o.Text(2), 6) +
              ZeroFilledText(list, "Číslo účtu příjemce", o.Text(8), 10) +
              ZeroFilledText(list, "Předčíslí účtu příjemce", o.Text(7), 6) +
              ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4) + "000" + std::string(10, '0') +
              ZeroFilledText(list, "Specifický symbol", o.Text(12), 10) + std::string(10, '0') +
              ZeroFilledText(list, "Variabilní symbol", o.Text(10), 10) +
              BlanksLeft(core::FromUtf8(core::CodeTable::Ascii, core::utf8_substr(o.Text(5), 0, 20)), 20) + name +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 10) +
              ZeroFilledField(list, "Částka", o.Amount(), 12) + "00 " + due + "CZK1" + "000" + "00" + "     " +
              std::string(8, '0') + due +
              BlanksLeft("P" + o.ItemText("Y1a") + " V" + o.ItemText("v_ob_Veritel"), 13) + "\r\n";
  ++list.orders_in_file;
  return true;
}

bool WriteZibaOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  // Accounts and bank codes are filled with zeros, but the amount and two of the symbols with
  // blanks: 1500 becomes six blanks, "1500" and then "00".
  out.main += ZeroFilledText(list, "Předčíslí účtu příkazce", o.Text(2), 6) +
              ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10) +
              ZeroFilledField(list, "Směrový kód příkazce", o.OrdererBankCode(), 4) +
              ZeroFilledText(list, "Předčíslí účtu příjemce", o.Text(7), 6) +
              ZeroFilledText(list, "Číslo účtu příjemce", o.Text(8), 10) +
              ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4) +
              BlanksRight(list, "Variabilní symbol", o.Text(10), 10) +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4) +
              BlanksRight(list, "Specifický symbol", o.Text(12), 10) +
              BlanksRight(list, "Částka", std::to_string(o.Amount()), 10) + "00" +
              core::DateToTextMask(list.due_date, "DDMMRRRR", true) + "\r\n";
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank

namespace pel::payments::bank {

namespace {

// EXPB's account: prefix "-" number, the 7th character dropped when the
// text is longer than 16 (a full prefix and number then go without "-").
std::string ExpbAccount(const Type_ObecB_obj& o, int prefix, int number) {
  // A prefix of 6 and a number of 10 digits make 17 characters with the dash: "123456-1234567890"
  // becomes "1234561234567890", exactly 16. A shorter prefix with such a number fits and keeps its
  // dash.
  std::string a = Account(o, prefix, number);
  if (core::utf8_length(a) > 16) a = core::utf8_substr(a, 0, 6) + core::utf8_substr(a, 7, 255);
  return a;
}

}  // namespace

bool WriteExpbOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  // The order's deduction kind stands in the first two characters of its
  // text (put there when the order was made); it leaves the text here.
  const std::string text = o.Text(13);
  const std::string lead = core::utf8_substr(text, 0, 2);
  int code = 0;
  // Both bytes must be digits, otherwise the kind is 0; "05" gives 5. The size test also turns
  // away two letters that take more than two bytes.
  const int kind = (lead.size() == 2 && std::isdigit(static_cast<unsigned char>(lead[0])) &&
                    std::isdigit(static_cast<unsigned char>(lead[1])))
                       ? core::ValInt(lead, code)
                       : 0;
  // The two characters are cut whether or not they were digits, and the order itself is changed,
  // so this may run once per order. It has to come before the name is taken from text 13 below.
  o.SetText(13, core::utf8_substr(text, 2, 255));
  for (const auto* account : {"recipient", "orderer"}) {
    const bool recipient = std::string_view(account) == "recipient";
    const std::string a = ExpbAccount(o, recipient ? 7 : 2, recipient ? 8 : 3);
    // Both accounts are checked before the line is joined, because BlanksLeft pads them there
    // without refusing.
    if (core::utf8_length(a) > 16) (void)ZeroFilledText(list, recipient ? "Účet příjemce" : "Účet příkazce", a, 16);
  }
  const std::string name = core::FromUtf8(core::CodeTable::Kamenicky, core::utf8_substr(o.Text(13), 0, 20));
  // The amount gets its "00" before the width is checked, so 12 places leave room for ten digits
  // of the whole amount. The dates have 8 characters and are padded to 10.
  out.main += ZeroFilledText(list, "Středisko", o.ItemText("Y1b"), 6) +
              ZeroFilledText(list, "Osobní číslo", o.ItemText("Y1a"), 6) + BlanksLeft(name, 20) +
              BlanksLeft(ExpbAccount(o, 7, 8), 16) +
              ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4) +
              BlanksLeft(ExpbAccount(o, 2, 3), 16) +
              ZeroFilledField(list, "Směrový kód příkazce", o.OrdererBankCode(), 4) +
              BlanksRight(list, "Variabilní symbol", o.Text(10), 10) +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4) +
              BlanksRight(list, "Specifický symbol", o.Text(12), 12) +
              BlanksRight(list, "Částka", std::to_string(o.Amount()) + "00", 12) +
              BlanksLeft(core::DateToTextMask(list.due_date, "DDMMRRRR", true), 10) +
              BlanksLeft(core::DateToTextMask(list.issue_date, "DDMMRRRR", true), 10) +
              core::PadLeftToWidth(" ", std::to_string(kind), 2) + "\r\n";
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank
