// The tagged and delimited files of Citibank (the DTA tag file, Citi Online
// and "#CZ#DFT#"), HypoVereinsbank's "D;MNL;" lines and the Czech National
// Bank's "FS5;" file.
#include <filesystem>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"

namespace pel::payments::bank {

namespace {

std::string Join(const std::vector<std::string>& fields, char separator) {
  std::string out;
  // The separator goes before every field but the first, so an empty field still keeps its place:
  // "a", "" and "b" joined with ';' give "a;;b". An empty list gives an empty string.
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i == 0 ? "" : std::string(1, separator)) + fields[i];
  return out;
}

// Only the exact text "0" counts as absent besides the empty one; "00" is present.
bool Present(const std::string& text) { return !text.empty() && text != "0"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Month, then the last two digits of the year: month 3 of 2024 gives "0324".
std::string Mmyy(const ExportContext& ctx) {
  return core::IntToStrPadLeft("0", ctx.month, 2) + core::IntToStrPadLeft("0", ctx.year % 100, 2);
}

}  // namespace

// Appends one order to the text in out, in the layout the output type selects: 1 tagged lines, 2
// quoted comma rows, anything else '#' fields. written is the number of orders already written, so
// 0 means the first.
bool WriteCitiOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                    Type_ObecB_obj& o, TOutputTexts& out) {
  // The error line does not end the call: the order is still appended and counted below.
  if (!o.Text(2).empty())
    list.AddErrorLine(o.Text(13) + " " + o.Text(2) + " - dle CitiBank nesmí mít ABO příkazce předčíslí");
  const int output = params.GET_TypVystupu();
  const bool last = written + 1 >= list.orders_to_write;
  std::string& t = out.main;
  if (output == 1) {
    const std::string base = std::filesystem::path(list.working_file).stem().string();
    // Each tag takes two lines, its number and then its value.
    auto tag = [&](const char* name, const std::string& value) { t += std::string(name) + "\r\n" + value + "\r\n"; };
    tag("0", "CZK");
    tag("1", std::to_string(o.Amount()) + ".00");
    tag("2", core::DateToTextMask(list.due_date, "DD/MM/RR", true));
    tag("3", Mmyy(ctx) + core::utf8_substr(base, 3, 5));
    tag("4", ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10));
    tag("10", ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4));
    tag("11", o.Text(8));
    // An optional value that is absent drops both lines of its tag, not just the value.
    if (Present(o.Text(7))) tag("12", o.Text(7));
    if (Present(o.Text(12))) tag("13", o.Text(12));
    if (Present(o.Text(10))) tag("14", o.Text(10));
    tag("16", "11");
    tag("17", ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4));
    // "-1" closes each order; after the last one no line break follows, so the file ends right on
    // it.
    t += last ? "-1" : "-1\r\n";
  } else if (output == 2) {
    const std::string account = ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10);
    // The first order sets the payer account for the whole file. Later rows repeat that stored
    // account, and a differing one is only reported.
    if (written == 0)
      list.citi_account = account;
    else if (account != list.citi_account)
      list.AddErrorLine("Pro Citi Online musí být jediný příkazce");
    const std::string client = core::FromUtf8(core::CodeTable::Ascii, core::utf8_upper(core::TrimSpaces(params.ItemText("UB041"))));
    const std::string number = core::IntToStrPadLeft("0", written + 1, 3);
    t += Join({"1", Quoted(number), Quoted(list.citi_account), Quoted(""),
               Quoted(core::DateToTextMask(list.due_date, "DDMMRRRR", true)), std::to_string(o.Amount()) + ".00",
               Quoted(o.Text(7)), Quoted(ZeroFilledText(list, "Číslo účtu příjemce", o.Text(8), 10)),
               Quoted(ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4)),
               Quoted(ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4)),
               Quoted(ZeroFilledText(list, "Variabilní symbol", o.Text(10), 10)), Quoted(o.Text(12)),
               Quoted(client + " M" + Mmyy(ctx))},
              ',') +
         "\r\n";
    // Row numbers start at 1, so the number of the last row is also the count of rows in this
    // closing line.
    if (last) t += "9," + Quoted(number) + "," + std::to_string(list.SumOfWrittenOrders()) + ".00\r\n";
  } else {
    // Fields are placed by index and the unset ones stay empty. Since f[0] is empty, the line
    // starts "#CZ#DFT#"; changing the size or an index shifts what the reader finds.
    std::vector<std::string> f(92);
    f[1] = "CZ";
    f[2] = "DFT";
    f[3] = core::DateToTextMask(list.due_date, "RRRRMMDD", true);
    f[7] = "11";
    f[8] = "CZK";
    f[9] = std::to_string(o.Amount()) + ".00";
    f[11] = o.Text(3);
    f[16] = o.Text(10);
    f[17] = o.Text(12);
    f[18] = std::to_string(o.ConstantSymbol());
    f[24] = "CZ-DFT";
    // The prefix and its dash appear only when there is a prefix: "19" and "123" give "19-123",
    // while "0" and "123" give "123".
    f[43] = (Present(o.Text(7)) ? o.Text(7) + "-" : std::string()) + o.Text(8);
    f[44] = "MZDY" + Mmyy(ctx);
    f[50] = ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4);
    t += Join(f, '#') + "\r\n";
  }
  ++list.orders_in_file;
  return true;
}

// Each order is a complete line on its own, with no header or closing line, so neither the
// parameters nor the position in the export matter here.
bool WriteHypoMnlOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext&, int, Type_ObecB_obj& o,
                       TOutputTexts& out) {
  // All 22 fields are written, the unset ones as empty text between semicolons.
  std::vector<std::string> f(22);
  f[0] = "D";
  f[1] = "MNL";
  // The decimal separator is a comma here, unlike the point in the Citibank layouts.
  f[2] = std::to_string(o.Amount()) + ",00";
  f[3] = "11";
  f[4] = core::DateToTextMask(list.due_date, "RRRRMMDD", true);
  f[5] = o.Text(3);
  f[6] = ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4);
  f[7] = o.Text(7);
  f[8] = o.Text(8);
  f[9] = o.Text(10);
  f[10] = ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4);
  f[11] = o.Text(12);
  f[17] = "MZDY";
  out.main += Join(f, ';') + "\r\n";
  ++list.orders_in_file;
  return true;
}

bool WriteCnbOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                   Type_ObecB_obj& o, TOutputTexts& out) {
  auto& s = list.state;
  std::string& t = out.main;
  // An empty file gets its header first, and the running count and total kept in the list restart
  // with it. This relies on orders_in_file being raised only at the end of the call.
  if (list.orders_in_file == 0) {
    s.count = 0;
    s.total = 0;
    t += Join({"FS5", core::TrimSpaces(params.ItemText("UB133")), core::DateToTextMask(list.issue_date, "DDMMRR", true),
               ZeroFilledField(list, "Pořadové číslo", static_cast<std::int64_t>(params.ItemValue("UB134")), 2), "B",
               "0", "B"},
              ';') +
         "\r\n";
  }
  ++s.count;
  s.total = AddAmounts(s.total, o.Amount());
  // A constant symbol of zero fills up to "0000", which the row below turns into an empty field.
  const std::string constant = ZeroFilledField(list, "Konstantní symbol", o.ConstantSymbol(), 4);
  const std::string period = core::IntToStrPadLeft("0", ctx.month, 2) + "/" + core::IntToStrPadLeft("0", ctx.year, 4);
  // Prefix and account number are joined without a dash, 6 and 10 digits wide: "19" and "123" give
  // "0000190000000123".
  t += Join({"PRT", std::to_string(s.count), "", "U",
             ZeroFilledText(list, "Předčíslí účtu příkazce", o.Text(2), 6) +
                 ZeroFilledText(list, "Číslo účtu příkazce", o.Text(3), 10),
             ZeroFilledText(list, "Předčíslí účtu příjemce", o.Text(7), 6) +
                 ZeroFilledText(list, "Číslo účtu příjemce", o.Text(8), 10),
             ZeroFilledField(list, "Směrový kód příjemce", o.RecipientBankCode(), 4), std::to_string(o.Amount()), "CZK",
             core::DateToTextMask(list.due_date, "DDMMRR", true), o.Text(10), constant == "0000" ? "" : constant,
             o.Text(12), "MZDY " + period},
            ';') +
       "\r\n";
  ++list.orders_in_file;
  // The closing line needs this order already added above: amounts 1500 and 2000 end in
  // "KON;2;3500".
  if (written + 1 >= list.orders_to_write) t += "KON;" + std::to_string(s.count) + ";" + std::to_string(s.total) + "\r\n";
  return true;
}

}  // namespace pel::payments::bank
