// Payments abroad as a batch of SWIFT MT100 messages (ČSOB .W1SE,
// Raiffeisen .CFA): a batch header with numbered tags, then one message per
// order in block notation, separated by "$". The header's total and count
// are known only after the last message; the driver patches them in at
// position 10, behind ":01:", CR LF and ":02:".
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"

namespace pel::payments::bank {

namespace {

// Only a to z are upper-cased: letters with diacritics keep their case.
std::string UpperAsciiLetters(std::string text) {
  // The bytes of a multi-byte UTF-8 letter all lie above "z", so they pass through untouched.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Joins up to four settings with CR LF. The first line is kept even when empty, later empty ones
// are skipped: "A", "", "C", "" give A and C on two lines. Upper-casing precedes the conversion.
std::string DesignationLines(TKonkrB& params, bool csob) {
  const char* keys[2][4] = {{"UB093", "UB094", "UB095", "UB096"}, {"UB128", "UB129", "UB130", "UB131"}};
  std::string lines;
  for (int i = 0; i < 4; ++i) {
    const std::string line = core::TrimSpaces(params.ItemText(keys[csob ? 0 : 1][i]));
    if (i > 0 && line.empty()) continue;
    if (i > 0) lines += "\r\n";
    lines += csob ? core::FromUtf8(core::CodeTable::Iso8859_2, line)
                  : core::FromUtf8(core::CodeTable::PcLatin2, UpperAsciiLetters(line));
  }
  return lines;
}

}  // namespace

// Must be called in order starting with written 0: that call writes the batch header and resets
// the running count and total in list.state, which the call for the last order turns into the
// header's patch.
bool WriteMt100Order(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                     Type_ObecB_obj& o, TOutputTexts& out) {
  const bool csob = list.BankType() == 23;
  auto& s = list.state;
  const std::string swift = core::TrimSpaces(o.Text(21));
  const std::string iban = core::TrimSpaces(o.Text(22));
  // Characters 5 and 6 of a SWIFT code are its country, as are the first two of an IBAN. A
  // difference is reported, but the message is still written.
  const std::string cc = core::utf8_substr(swift, 4, 2);
  if (cc != core::utf8_substr(iban, 0, 2))
    list.AddErrorLine("Kód země v IBAN zaměstnance je různý od kódu země ve SWIFT zaměstnance.\r" +
                      core::utf8_substr(iban, 0, 2) + " <> " + cc);
  const std::string account = ZeroFilledText(list, "Předčíslí účtu příkazce", o.Text(2), 6) +
                              ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10);
  const std::string designation = DesignationLines(params, csob);
  const std::string period = core::IntToStrPadLeft("0", ctx.month, 2) + "/" + core::IntToStrPadLeft("0", ctx.year, 4);
  std::string& t = out.main;
  // Without the reset the count and total of an earlier export would run on into this one.
  if (written == 0) {
    s.count = 0;
    s.total = 0;
    // The 17 blanks and the five zeros hold the place for the total and the count. end_patch below
    // is built to exactly the same widths; changing one side alone would overwrite the tags that
    // follow.
    t += ":01:\r\n:02:" + std::string(17, ' ') + "\r\n:03:00000\r\n:04:" +
         core::TrimSpaces(params.ItemText(csob ? "UB092" : "UB127")) + "\r\n:05:" + designation + "\r\n:07:" +
         (csob ? std::string()
               : core::DateToTextMask(list.issue_date, "RRMMDD", true) +
                     ZeroFilledField(list, "Rozlišující číslo", static_cast<std::int64_t>(params.ItemValue("UB132")), 2) +
                     ".CFA") +
         "\r\n";
  } else {
    t += "$";
  }
  const std::string sender = csob ? core::TrimSpaces(params.ItemText("UB092")) : std::to_string(o.OrdererBankCode()) + "XXXXAXXX";
  const std::string receiver = csob ? swift : swift + "AXXX";
  t += "{1:F01" + sender + "0001" + ZeroFilledField(list, "Pořadí zprávy", written + 1, 6) + "}";
  t += "{2:I100" + receiver + "N1}";
  t += "{4:\r\n" + std::string(csob ? "" : ":20:" + std::string(16, ' ')) + "\r\n";
  t += ":32A:" + core::DateToTextMask(list.due_date, "RRMMDD", true) + "CZK" + std::to_string(o.Amount()) + ",00\r\n";
  t += ":50:" + designation + "\r\n";
  t += ":52D:" + (csob ? account + "\r\n\r\nCZK\r\n " + cc + " " + cc + "\r\n"
                       : account + "\r\n" + account + "\r\nCZK CZK\r\n000 " + cc + " " + cc + "\r\n");
  // A SWIFT code of 8 to 10 characters is filled with blanks to 11 for the second format; other
  // lengths are left alone.
  const std::string swift57 = !csob && swift.size() >= 8 && swift.size() <= 10 ? core::PadRightToWidth(" ", swift, 11) : swift;
  t += ":57A:" + swift57 + "\r\n";
  if (!csob) t += ":57D:SLOVENSKA SPORITELNA,A.S.\r\nX\r\nX\r\n";
  t += ":59:/" + iban + "\r\n";
  // An order with no employee attached falls back to the number stored in the order.
  const std::string id = o.Employee() ? o.ItemText("Y1e") : std::to_string(o.EmployeeId());
  t += "ID" + id + "\r\nOC" + o.ItemText("Y1a") + "\r\n";
  if (!csob) t += ":70:MZDA " + period + "\r\n";
  t += csob ? ":71A:SHA\r\n" : ":71A:BN1\r\n";
  t += csob ? ":72:01 00 00 00\r\n\r\n\r\n" : ":72:00 00 00 00\r\n" + std::string(35, ' ') + "\r\n" + std::string(35, ' ') + "\r\n";
  t += "-}";
  ++s.count;
  // The total is added up through AddAmounts and not with a plain plus.
  s.total = AddAmounts(s.total, o.Amount());
  // True for the last order only, provided orders_to_write is right. A total of 1500 gives
  // "1500,00" and ten blanks, then the :03: tag with the count in five digits.
  if (written + 1 >= list.orders_to_write)
    out.end_patch = core::PadRightToWidth(" ", std::to_string(s.total) + ",00", 17) + "\r\n:03:" +
                    ZeroFilledField(list, "Počet zpráv", s.count, 5);
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank
