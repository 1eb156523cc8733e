// Fixed-width lines of HSOF, ČSOB ("11"), KPB, GE Capital Bank, Živnobanka and EXPB: one
// line per order, fields without separators. A number wider than its field
// refuses the order (a shortened number would be another account, amount
// or symbol).
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"

namespace pel::payments::bank {

namespace {

// Right-aligned with blanks in front; a text wider than the field refuses
// the order.
std::string BlanksRight(TExtObjectListObecB& list, std::string_view what, const std::string& text, int width) {
  // ZeroFilledText is called for its width refusal alone and its result is thrown away. The text
  // then goes back uncut, so no shortened number gets into the line.
  if (static_cast<int>(core::utf8_length(text)) > width) {
    (void)ZeroFilledText(list, what, text, width);
    return text;
  }
  // "1500" in a field of 10 becomes six blanks and 1500; an empty text becomes a field of blanks,
  // not of zeros.
  return core::PadLeftToWidth(" ", text, width);
}

// Left-aligned with blanks behind. Unlike BlanksRight this neither checks the width nor refuses
// the order, so a caller whose text may be too long has to cut or check it first.
std::string BlanksLeft(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }

// Joins prefix and number with "-": "19" and "123" give "19-123". An empty prefix, or one that is
// exactly "0", is left out with its dash, giving "123"; a prefix of several zeros is kept as it
// stands.
std::string Account(const Type_ObecB_obj& o, int prefix, int number) {
  return (o.Text(prefix).empty() || o.Text(prefix) == "0" ? std::string() : o.Text(prefix) + "-") + o.Text(number);
}

}  // namespace

// Zero-fills each variable part, so the line has 133 characters before CR LF as long as every
// field fits. The result is true on every path: it does not tell the caller that a field was
// refused, that goes through the list handed to the field helpers.
bool WriteCsobLineOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int written, Type_ObecB_obj& o,
                        TOutputTexts& out) {
  // `written` counts from zero, the file from one. The four digits end at 9999; the same text is
  // used again at the end of the line, so both places must stay equal.
  const std::string seq = ZeroFilledField(list, "Pořadí", written + 1, 4);
  // Amounts are whole crowns and the "00" behind them supplies the two decimals: 1500 becomes
  // 0000000001500 and then 00.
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
  // With a prefix of 6, a number of 10 and a bank code of 4 the text is at most 6 + 1 + 10 + 1 + 4
  // = 22 characters, one less than its field.
  const std::string account =
      Account(o, 7, 8) + "/" + ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4);
  // BlanksLeft does not check widths, so the refusal has to be raised here, before the text is put
  // into the line.
  if (core::utf8_length(account) > 23) (void)ZeroFilledText(list, "Účet příjemce", account, 23);
  // This layout writes the decimal point: 1500 becomes 00000001500.00. The two symbols taken as
  // text are filled with blanks, the constant symbol with zeros.
  out.main += BlanksLeft(account, 23) + ZeroFilledField(list, "Částka", o.Amount(), 11) + ".00" +
              BlanksRight(list, "Variabilní symbol", o.Text(10), 10) +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4) +
              BlanksRight(list, "Specifický symbol", o.Text(12), 16) + "\r\n";
  ++list.orders_in_file;
  return true;
}

bool WriteGecbOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  // Payouts, other deductions and advances are labelled with item Y1a. Other groups use their
  // stored text, cut to 20 characters while it is still UTF-8, because utf8_substr could not count
  // characters after the conversion.
  const std::int32_t g = o.OrderGroup();
  const std::string name = (g == kGroupPayout || g == kGroupOtherDeduction || g == kGroupAdvance)
                               ? BlanksLeft(o.ItemText("Y1a"), 20)
                               : BlanksLeft(core::FromUtf8(core::CodeTable::Ascii, core::utf8_substr(o.Text(13), 0, 20)), 20);
  // The due date stands twice in the line, so it is formatted once.
  const std::string due = core::DateToTextMask(list.due_date, "RRRRMMDD", true);
  // The account number comes before its prefix here, for the orderer and the recipient alike, the
  // reverse of WriteCsobLineOrder. Swapping them would keep the line length at 16 digits per
  // account and still give another account. The closing label joins two items: "123" and "45" give
  // "P123 V45" and five blanks.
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

// Account parts, bank codes and the constant symbol are filled with zeros; the variable and
// specific symbols and the amount are filled with blanks. The line has 84 characters before CR LF
// when all fields fit.
bool WriteZibaOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  // The amount's blanks stand before its digits and the decimals follow directly: 1500 becomes six
  // blanks, 1500 and 00.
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
  std::string a = Account(o, prefix, number);
  // "123456-1234567890" has 17 characters and becomes "1234561234567890". With a prefix of at most
  // 6 and a number of at most 10, only the full pair exceeds 16, so the character dropped is the
  // dash and not a digit.
  if (core::utf8_length(a) > 16) a = core::utf8_substr(a, 0, 6) + core::utf8_substr(a, 7, 255);
  return a;
}

}  // namespace

// Changes the order as well as the output: the two leading characters are taken off its stored
// text. It must therefore run once per order; a second run would take two more characters.
bool WriteExpbOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  // The order's deduction kind stands in the first two characters of its
  // text (put there when the order was made); it leaves the text here.
  const std::string text = o.Text(13);
  // A text shorter than two characters, or one starting with a letter with diacritics, gives a
  // byte count other than 2 and so fails the size test below.
  const std::string lead = core::utf8_substr(text, 0, 2);
  int code = 0;
  // Both characters have to be digits, otherwise the kind is 0: "15ABC" gives 15. The size test
  // comes first so that both indexes exist, and the cast keeps isdigit away from negative char
  // values. ValInt's error code is not read, as the digits are already proved.
  const int kind = (lead.size() == 2 && std::isdigit(static_cast<unsigned char>(lead[0])) &&
                    std::isdigit(static_cast<unsigned char>(lead[1])))
                       ? core::ValInt(lead, code)
                       : 0;
  // Must come before the name is read from text 13 below, or the kind's digits would be printed as
  // part of the name.
  o.SetText(13, core::utf8_substr(text, 2, 255));
  // Both accounts are checked before the line is built, since BlanksLeft would not refuse a wide
  // one. The label chooses items 7 and 8 for the recipient, 2 and 3 for the orderer.
  for (const auto* account : {"recipient", "orderer"}) {
    const bool recipient = std::string_view(account) == "recipient";
    const std::string a = ExpbAccount(o, recipient ? 7 : 2, recipient ? 8 : 3);
    if (core::utf8_length(a) > 16) (void)ZeroFilledText(list, recipient ? "Účet příjemce" : "Účet příkazce", a, 16);
  }
  // Cut to 20 characters before the conversion, while characters can still be counted as UTF-8.
  const std::string name = core::FromUtf8(core::CodeTable::Kamenicky, core::utf8_substr(o.Text(13), 0, 20));
  // The decimals are joined to the amount before its width is checked, so a field of 12 leaves ten
  // digits for whole crowns: 1500 becomes six blanks and 150000. A kind of 0 ends the line as a
  // blank and 0.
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

namespace pel::payments::bank {

namespace {

// A null record and a failed lookup both give an empty text, so callers can ask without testing
// the record first. The numeric value is not used.
std::string KindItem(records::Type_Data_obj* kind, std::string_view key) {
  std::string t;
  double v = 0;
  if (kind == nullptr || !kind->GetItemByKey(key, t, v)) return {};
  return core::TrimSpaces(t);
}

// The deduction kind's invoice month: FakM1, followed by the processing
// month when FakM2 says "mm", six characters.
std::string InvoiceNumber(records::Type_Data_obj* kind, int month) {
  // FakM1 "12" with FakM2 "mm" in March gives "1203" and then "001203"; without "mm" the result is
  // "000012".
  std::string t = KindItem(kind, "FakM1");
  if (KindItem(kind, "FakM2") == "mm") t += core::IntToStrPadLeft("0", month, 2);
  return core::PadLeftToWidth("0", t, 6);
}

// The plant number where the kind's cost centre asks for it ("zz").
std::string PlantField(records::Type_Data_obj* kind, int plant) {
  // Either of the two items is enough. Plant 7 gives "07" and then "000007"; where the plant is
  // not wanted the field is six zeros.
  const bool plant_wanted = KindItem(kind, "OsUc3") == "zz" || KindItem(kind, "OsUc2") == "zz";
  return core::PadLeftToWidth("0", plant_wanted ? core::IntToStrPadLeft("0", plant, 2) : std::string("0000"), 6);
}

// The accounting fields of one order. The initial values are also the final ones for an order
// outside the funds that has no kind record; the debit account has no fixed width here,
// WriteHsofOrder checks it.
struct HsofValues {
  std::string invoice = "000000";
  std::string account6 = "000000";
  std::string debit = "0";
};

// Takes the values from the deduction kind's record when there is one, whatever the order's group.
// Only a fund order without a record goes on to the wage item and the common debit account.
HsofValues HsofAccounting(Type_ObecB_obj& o, const ExportContext& ctx) {
  HsofValues v;
  records::Type_Data_obj* kind = o.DeductionKindRecord();
  // Past this block the order is surely a fund order with no kind record, which the lines below
  // rely on.
  if (o.OrderGroup() != kGroupFund || kind != nullptr) {
    if (kind == nullptr) return v;
    v.invoice = InvoiceNumber(kind, ctx.month);
    v.account6 = PlantField(kind, ctx.plant_number);
    // An empty account in the record leaves the initial "0" in place.
    const std::string d = KindItem(kind, "UcetD");
    if (!d.empty()) v.debit = d;
    return v;
  }
  v.invoice = core::IntToStrPadLeft("0", ctx.month, 6);
  v.account6 = core::IntToStrPadLeft("0", ctx.plant_number, 6);
  // The wage item's own account goes before the common one, and "0" remains when both are empty. A
  // missing wage item is no special case, as KindItem returns an empty text for null.
  const std::string item_debit = KindItem(o.WageItem(), "THPr.UcetD");
  if (!item_debit.empty())
    v.debit = item_debit;
  else if (!o.CommonDebitAccount().empty())
    v.debit = o.CommonDebitAccount();
  return v;
}

}  // namespace

// Writes one of two layouts, chosen by list.seiwin5. The shared fields are built before the
// branch, so their width checks are the same in both.
bool WriteHsofOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int, Type_ObecB_obj& o,
                    TOutputTexts& out) {
  const HsofValues acc = HsofAccounting(o, ctx);
  std::string name = o.Text(13);
  // The stored text is shortened here, so a second run over the same order would find no name. The
  // cut at 15 and the 13 characters after it match the text BuildOrderFromLevy makes for bank type
  // 4; change both together.
  if (o.OrderGroup() == kGroupLevy) {
    // The levy's recipient stands in characters 16 to 28 of its text; the
    // stored order keeps only the deduction kind's part before it.
    const std::string text = name;
    name = core::utf8_substr(text, 15, 13);
    o.SetText(13, core::utf8_substr(text, 0, 15));
  }
  // Cut and padded while still UTF-8, so the width counts characters; each layout then converts
  // the finished field to its own code table.
  name = BlanksLeft(core::utf8_substr(name, 0, 20), 20);
  // Prefix (6), "-" and number (10) always fit the 18 characters.
  const std::string recipient_account = BlanksLeft(o.ItemText("vg_HSOFucetPJ"), 18);
  const std::string bank = ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4);
  const std::string variable = BlanksRight(list, "Variabilní symbol", o.Text(10), 10);
  // The constant symbol is read as text and filled with blanks, so an empty one stays blank
  // instead of becoming zeros.
  const std::string constant = BlanksRight(list, "Konstantní symbol", o.ItemText("OBB11"), 10);
  const std::string specific = BlanksRight(list, "Specifický symbol", o.Text(12), 10);
  const std::string plant = ZeroFilledField(list, "Číslo závodu", ctx.plant_number, 3);
  // Needed for the first layout, which only pads the account and does not check it.
  if (core::utf8_length(acc.debit) > 6) (void)ZeroFilledText(list, "Účet MD", acc.debit, 6);
  if (list.seiwin5) {
    // The debit account gets its zeros behind it: "321" becomes 321000. The other layout puts them
    // in front, 000321, so the two fields cannot share one text.
    out.main += "4" + ZeroFilledField(list, "Rok", ctx.year, 4) + ZeroFilledField(list, "Měsíc", ctx.month, 2) +
                plant + std::string(8, ' ') + BlanksRight(list, "Středisko", acc.account6, 10) + "   " +
                core::FromUtf8(core::CodeTable::Windows1250, name) + core::PadRightToWidth("0", acc.debit, 6) +
                core::DateToTextMask(list.issue_date, "RRRRMMDD", true) +
                core::DateToTextMask(list.due_date, "RRRRMMDD", true) + recipient_account + bank + variable +
                constant + BlanksRight(list, "Kód příkazce", std::to_string(o.OrdererCode()), 2) + "00  " +
                specific + std::string(10, ' ') + BlanksRight(list, "Částka", std::to_string(o.Amount()), 12) +
                ",00" + std::string(25, ' ') + "\r\n";
  } else {
    // The code table is a setting; a number that is no known table falls back to table 4.
    const int table = static_cast<int>(params.ItemValue("UB077"));
    const std::string converted = core::FromUtf8(core::IsCodeTableNumber(table) ? table : 4, name);
    // Two digits of the year are enough here, 2024 becoming 24, where the first layout writes all
    // four.
    out.main += "3" + ZeroFilledField(list, "Rok", ctx.year % 100, 2) + ZeroFilledField(list, "Měsíc", ctx.month, 2) +
                "00" + plant + "00" + acc.invoice + "0000" + acc.account6 + "000" + converted +
                ZeroFilledText(list, "Účet MD", acc.debit, 6) +
                core::DateToTextMask(list.issue_date, "DDMMRRRR", true) +
                core::DateToTextMask(list.due_date, "DDMMRRRR", true) + recipient_account + bank + variable +
                constant + specific + " " + std::to_string(o.OrdererCode()) + " 4" +
                ZeroFilledField(list, "Částka", o.Amount(), 12) + ".00" + std::string(12, '0') + ".00\r\n";
  }
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank

namespace pel::payments::bank {

namespace {

// Converting comes last: the cut and the padding count UTF-8 characters, which the converted bytes
// no longer are.
std::string NcsText(std::string_view text, int width) {
  return core::FromUtf8(core::CodeTable::PcLatin2, BlanksLeft(core::utf8_substr(text, 0, static_cast<std::size_t>(width)), width));
}

}  // namespace

// Two lines to open the file, "UZ:" and "NP:". The issue date appears whole and then once more as
// year and month only: March 2024 gives 2403. The company name is cut to 20 characters but not
// padded.
std::string NcsHeader(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx) {
  return "UZ:" + std::string(params.ItemValue("UB110") != 0 ? "A" : "N") + "000000" +
         ZeroFilledText(list, "Číslo sběrného účtu", core::TrimSpaces(params.ItemText("UB101")), 10) +
         ZeroFilledField(list, "Pořadové číslo souboru", static_cast<std::int64_t>(params.ItemValue("UB104")), 4) +
         core::DateToTextMask(list.issue_date, "RRMMDD", true) +
         core::IntToStrPadLeft("0", list.issue_date.ROK % 100, 2) + core::IntToStrPadLeft("0", list.issue_date.MES, 2) +
         ZeroFilledText(list, "Číslo podniku", core::TrimSpaces(params.ItemText("UB100")), 5) + "6500\r\n" + "NP:" +
         core::FromUtf8(core::CodeTable::PcLatin2, core::utf8_substr(ctx.company_name, 0, 20)) + "\r\n";
}

// One order takes four lines, BZ, TE, VK and VS. The VS symbol comes from the settings and so is
// the same for each order, while VK carries the order's own.
bool WriteNcsOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext&, int, Type_ObecB_obj& o,
                   TOutputTexts& out) {
  // The stored text keeps no trailing blank: a blank keeps it apart from
  // the name.
  std::string text = core::TrimSpaces(params.ItemText("UB102"));
  // The employee's name is preferred and the order's text serves when no employee is attached. The
  // blank is added only between two non-empty parts: "MZDY" and "ABC" give "MZDY ABC", which
  // NcsText pads to 17.
  if (params.ItemValue("UB109") != 0) {
    const std::string name = o.Employee() != nullptr ? o.ItemText("Jmeno") : o.Text(13);
    text += (text.empty() || name.empty() ? "" : " ") + name;
  }
  // The due date is the order's own, not list.due_date as in WriteCsobLineOrder. The bank code is
  // widened to seven digits: 800 becomes 0000800.
  out.main += "BZ:11" + ZeroFilledField(list, "Částka", o.Amount(), 13) + "00" +
              core::DateToTextMask(o.DueDate(), "RRMMDD", true) +
              ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 7) +
              ZeroFilledText(list, "Předčíslí účtu příjemce", o.Text(7), 6) +
              ZeroFilledText(list, "Číslo účtu příjemce", o.Text(8), 10) +
              ZeroFilledText(list, "Specifický symbol", o.Text(12), 10) +
              ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4) + "\r\n" + "TE:" + NcsText(text, 17) +
              "\r\n" + "VK:" + ZeroFilledText(list, "Variabilní symbol", o.Text(10), 10) + "\r\n" + "VS:" +
              ZeroFilledText(list, "Variabilní symbol NCS", core::TrimSpaces(params.ItemText("vVarS")), 10) + "\r\n";
  ++list.orders_in_file;
  return true;
}

// The count is taken from orders_to_write, not from the running orders_in_file.
std::string NcsTrailer(TExtObjectListObecB& list) {
  return "KZ:" + ZeroFilledField(list, "Počet příkazů", list.orders_to_write, 7) +
         ZeroFilledField(list, "Celková částka", list.SumOfWrittenOrders(), 13) + "00" + "0000000" +
         std::string(15, '0') + "\r\n";
}

// Builds two orders and hands them to the caller: the first carries the sum of the written orders
// to the collecting account named in NcsHeader, the second the fees for them.
std::vector<std::unique_ptr<Type_ObecB_obj>> BuildSporitelRecords(TExtObjectListObecB& list, TKonkrB& params) {
  std::vector<std::unique_ptr<Type_ObecB_obj>> records;
  // An empty list gives null, and the orderer's fields then stay as the new order has them.
  const Type_ObecB_obj* first = list.Count() > 0 ? list.OrderAt(0) : nullptr;
  const auto bank = static_cast<std::uint8_t>(params.ItemValue("UB099"));
  const std::string variable = core::TrimSpaces(params.ItemText("vVarS"));
  const bool deductions = (list.Kinds() & (kKindAllDeductions | kKindOtherDeductions | kKindPayouts)) != 0;
  // The fee is charged per order and rounded once, on the total: 2.5 for each of 7 orders is 17.5,
  // which llround makes 18.
  const double fee = params.ItemValue("UB103") * list.orders_to_write;
  for (int r = 0; r < 2; ++r) {
    auto o = std::make_unique<Type_ObecB_obj>(bank, list.Kinds());
    o->SetAmount(r == 0 ? list.SumOfWrittenOrders() : static_cast<std::int32_t>(std::llround(fee)));
    // The orderer's account, bank and branch are copied from the first order, so the list is taken
    // to have a single orderer.
    if (first) {
      for (int item : {2, 3, 5, 6}) o->SetText(item, first->Text(item));
      o->SetOrdererBankCode(first->OrdererBankCode());
    }
    // The sum goes to account UB101 without a prefix, the fees to UB106 with prefix UB105.
    o->SetText(7, r == 0 ? std::string() : core::TrimSpaces(params.ItemText("UB105")));
    o->SetText(8, core::TrimSpaces(params.ItemText(r == 0 ? "UB101" : "UB106")));
    o->SetRecipientBankCode(800);
    o->SetText(10, variable);
    o->SetConstantSymbol(138);
    o->SetText(12, params.ItemValue("UB108") != 0 ? variable : std::string());
    o->SetText(13, r == 0 ? "Úhrady modul Spořitel" : "Poplatky modul Spořitel");
    o->SetOrderGroup(deductions ? -3 : -6);
    records.push_back(std::move(o));
  }
  return records;
}

}  // namespace pel::payments::bank
