// The one-line-per-order files: the fixed-width single line several banks
// take (Raiffeisen, HypoVereinsbank, Volksbank, Commerzbank, PPF banka) and
// Deutsche Bank's semicolon file with the rules that bank sets.
#include <array>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"

namespace pel::payments::bank {

// Banks share the first 111 characters and differ only in the closing message: bank type 9 gets it
// padded to 60, type 16 gets none, all others get it padded to 140. A full line is thus 171, 111
// or 251 characters before CR LF.
bool WriteSingleLineOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext& ctx, int written,
                          Type_ObecB_obj& o, TOutputTexts& out) {
  const int type = list.BankType();
  auto z = [&](const char* what, const std::string& digits, int width) { return ZeroFilledText(list, what, digits, width); };
  // Both dates are written, the issue date near the front and the due date behind the amount. The
  // accounts close the shared part, prefix before number, orderer before recipient.
  std::string line = core::IntToStrPadLeft("0", written + 1, 6) + "11" +
                     core::DateToTextMask(list.issue_date, "RRMMDD", true) +
                     ZeroFilledField(list, "Směrový kód příkazce", o.OrdererBankCode(), 4) + "   " +
                     ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4) + "   " +
                     ZeroFilledField(list, "Částka", o.Amount(), 13) + "00" +
                     core::DateToTextMask(list.due_date, "RRMMDD", true) +
                     ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 10) +
                     z("Variabilní symbol", o.Text(10), 10) + z("Specifický symbol", o.Text(12), 10) +
                     z("Předčíslí účtu příkazce", o.Text(2), 6) + z("Číslo účtu příkazce", o.Text(3), 10) +
                     z("Předčíslí účtu příjemce", o.Text(7), 6) + z("Číslo účtu příjemce", o.Text(8), 10);
  // March 2024 gives "MZDY 03/24".
  const std::string message = "MZDY " + core::IntToStrPadLeft("0", ctx.month, 2) + "/" +
                              core::IntToStrPadLeft("0", ctx.year % 100, 2);
  if (type == 9) line += core::PadRightToWidth(" ", message, 60);
  else if (type != 16) line += core::PadRightToWidth(" ", message, 140);
  out.main += line + "\r\n";
  ++list.orders_in_file;
  return true;
}

namespace {

// One row of the table below. Number and prefix are compared as exact text, so an account stored
// with leading zeros would not match.
struct FundText {
  const char* number;
  const char* prefix;  // nullptr: any
  const char* text;
};

// The collective payments to the funds by the funds' own accounts.
constexpr std::array<FundText, 7> kFundTexts{{
    {"111222992", nullptr, "CQPF hrom. platba PF CONSEQ"},
    {"7142110004", nullptr, "CPF hrom. platba PF C.POJISTOVNA"},
    {"1840220297", "27", "SPF hrom. platba CSAS"},
    {"2106990187", nullptr, "COPS hrom. platba CSOB PS"},
    {"213031003", nullptr, "CSOS hrom. platba PF CSOB Stabilita"},
    {"5005004433", nullptr, "ING hrom. platba NN"},
    {"2000686339", "35", "KBF hrom. platba PF KOMERCNI BANKA"},
}};

// The bank's file has no quoting: a separator or a line break inside a typed
// text would move every later field of the order (the amount among them) or
// start a new order, so they become a comma and a blank.
std::string CsvField(std::string text) {
  // Working byte by byte does no harm to converted or UTF-8 text, as the three characters are
  // ASCII, and the length stays the same.
  for (char& c : text) {
    if (c == ';')
      c = ',';
    else if (c == '\r' || c == '\n')
      c = ' ';
  }
  return text;
}

}  // namespace

// Breaches of the bank's rules are reported through AddErrorLine and do not end the method: the
// line is still appended and counted, and the result is true.
bool WriteDeutscheBankOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int, Type_ObecB_obj& o,
                            TOutputTexts& out) {
  const std::string p = o.Text(7);
  const std::string a = o.Text(8);
  const std::string personal = o.ItemText("Y1a");
  const std::string creditor = o.ItemText("v_ob_Veritel");
  // Without the setting the text is put together from numbers, with "0" for an empty one: "OC 123
  // KP 45 VER 0". It can then never be empty, so the check below concerns the stored text alone.
  std::string t = params.ItemValue("UB122") != 0
                      ? o.Text(13)
                      : "OC " + (personal.empty() ? std::string("0") : personal) + " KP " +
                            std::to_string(o.RecipientCode()) + " VER " + (creditor.empty() ? std::string("0") : creditor);
  if (t.empty())
    list.AddErrorLine("Pro účet číslo " + p + " " + a +
                      "\r\n    Není vyplněna hodnota položky: \"PrijemcePozn\" (Jméno protistrany) - dle Deutsche bank "
                      "musí být vyplněno");
  if (!o.Text(2).empty()) list.AddErrorLine(t + " " + o.Text(2) + " - dle Deutsche bank nesmí mít příkazce předčíslí");
  // Blanks go first, otherwise they would hide the zeros behind them: " 00123" becomes "123".
  const std::string variable = core::TrimLeadingZeros(core::TrimSpaces(o.Text(10)));
  if (variable.empty())
    list.AddErrorLine("Není vyplněna hodnota položky: \"variabilní symbol\" (Jméno protistrany){interní chyba?} - dle "
                      "Deutsche bank musí být vyplněno");
  // ASCII is valid UTF-8 too, so utf8_substr can still be used on the text below.
  t = core::FromUtf8(core::CodeTable::Ascii, t);
  // Decides what is printed as the payment's text. A fund order takes the table's text for its
  // account, a levy keeps the text built above, and the remaining groups have it replaced.
  if (o.OrderGroup() == kGroupFund) {
    bool matched = false;
    for (const FundText& f : kFundTexts)
      if (a == f.number && (!f.prefix || p == f.prefix)) {
        t = f.text;
        matched = true;
        break;
      }
    // Only funds missing from the table get here. A leading "WINT" is replaced along with the one
    // character after it, since the rest is taken from the sixth character on.
    if (!matched) {
      if (t.starts_with("WINT")) t = "AXA " + core::utf8_substr(t, 5, 255);
      else if (a == "3033") t += " ALLIANZ";
    }
  } else if (o.OrderGroup() != kGroupLevy) {
    // Variant 40's bank is told what each payment is for; wages say "MZDA".
    t = ctx.variant_code == 40 ? payrolldata::MarkPaymentText(ctx.deduction_kinds, o.DeductionKind(), true, t, 35, true)
                               : std::string("MZDY");
  }
  const std::string bank = ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4);
  const std::string constant = ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4);
  // Done after the last change to the text, so that separators in a text from MarkPaymentText are
  // caught as well.
  t = CsvField(t);
  // The payment text is printed in two fields. Empty fields keep their semicolons, because a field
  // is known by its position alone.
  out.main += CsvField(o.Text(3)) + ";" + CsvField(a) + ";" + CsvField(p) + ";" + CsvField(o.Text(12)) + ";" + bank +
              ";" + t + ";;;" + CsvField(variable) + ";" + t + ";;;" + constant + ";;;;;" + std::to_string(o.Amount()) +
              ",00;\r\n";
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank
