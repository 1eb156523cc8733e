// The line-tagged domestic order file (.CFD) most Czech banks take: ten
// tagged lines per order ("HD:" ... "AV:"), continuation lines indented by
// three blanks, and the sum line "S1:" with the closing "S3:" after the last
// order. The banks differ in their information lines, the message, the
// record number, the amount's width and the end lines.
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments::bank {

namespace {

// Upper case comes first, while the text is still UTF-8; the result of the conversion is in the
// target code page and must not go through the UTF-8 functions again.
std::string AsciiUpper(std::string_view text) { return core::FromUtf8(core::CodeTable::Ascii, core::utf8_upper(text)); }
std::string Cp852Upper(std::string_view text) {
  return core::FromUtf8(core::CodeTable::PcLatin2, core::utf8_upper(text));
}
std::string L(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }
// Keeps a code from leaving a gap in its line when the record has none.
std::string OrZero(const std::string& text) { return text.empty() ? std::string("0") : text; }

using Lines = std::vector<std::string>;

// The first line follows the tag directly and the others get three blanks, the width of a tag such
// as "DI:", so their texts line up. An empty list still gives the tag and a line end.
void Put(std::string& out, const char* tag, const Lines& lines) {
  out += tag;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "   ") + lines[i] + "\r\n";
  if (lines.empty()) out += "\r\n";
}

}  // namespace

// `written` is the number of orders already put out. A bank type without a case in the switch
// returns false before the output or the order count is touched, though error lines may have been
// added by then.
bool WriteTaggedOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                      Type_ObecB_obj& order, TOutputTexts& out) {
  const int type = list.BankType();
  // Switches the information lines from personal and recipient codes to the name text of the
  // order.
  const bool names = params.ItemValue("UB122") != 0;
  const std::string company = AsciiUpper(core::TrimSpaces(ctx.company_name));
  const std::string plant = core::TrimSpaces(ctx.plant_name);
  // A plant name of "0" counts as not filled in.
  const bool has_plant = !plant.empty() && plant != "0";
  const std::string recipient_code = std::to_string(order.RecipientCode());
  const std::string personal = OrZero(order.ItemText("Y1a"));
  // Both forms are needed: the raw one may stay empty behind a fixed text, the other puts "0" in
  // its place.
  const std::string creditor_raw = order.ItemText("v_ob_Veritel");
  const std::string creditor = OrZero(creditor_raw);

  // 1. The common values.
  const std::string amount = (type == 7 || type == 30) ? std::to_string(order.Amount())
                                                       : ZeroFilledField(list, "Částka", order.Amount(), 13);
  std::string orderer = order.Text(2) + " " + ZeroFilledText(list, "Číslo účtu příkazce", order.Text(3), 10);
  if (type == 24) orderer += " " + L(company, 20);
  const std::string recipient = order.Text(7) + " " + ZeroFilledText(list, "Číslo účtu příjemce", order.Text(8), 10);
  std::string specific = order.Text(12);
  // Called for its check alone. The result is dropped, and the AK line carries the symbol as it
  // stands, without zero fill.
  if (core::utf8_length(specific) > 10) (void)ZeroFilledText(list, "Specifický symbol", specific, 10);
  std::string constant = ZeroFilledField(list, "Konstantní symbol", order.ConstantSymbol(), 4);
  std::string variable = ZeroFilledText(list, "Variabilní symbol", order.Text(10), 10);
  // These two types take a single "0" for an empty symbol. The comparisons need the full-width
  // zeros made above, so this has to come after the fill.
  if (type == 9 || type == 30) {
    if (specific.empty()) specific = "0";
    if (constant == "0000") constant = "0";
    if (variable == "0000000000") variable = "0";
  }
  // Compared after the zero fill, so ten nines match exactly. The nine that remain are not filled
  // up again, which would put a leading zero before them.
  if (type == 15 && variable == "9999999999") {
    platform::show_message("Info",
                           "V příkazu s kódem příjemce " + recipient_code + " je ve Variabilním symbolu " + variable +
                               "\rTakový VS Unicreditbank zakazuje. Z tohoto důvodu jsme VS o jednu devítku zkrátili...",
                           'I');
    variable = "999999999";
  }
  if (type == 9 && order.Text(5).empty())
    list.AddErrorLine("Není vyplněn název banky v tabulce příkazců s kódem: " + std::to_string(order.OrdererCode()));
  // Types 24 and 30 number their orders 1, 2, 3 and so on; the others put 1 in each header.
  const int sequence = (type == 24 || type == 30) ? written + 1 : 1;

  // 3. The recipient lines and the message.
  // OC names the employee by his personal number, ID (for the companies
  // whose bank knows them by it) by his employee ID.
  auto named = [&](const std::string& tag, const std::string& number, const std::string& text, int width) {
    // `text` is used only with names: "V0" and creditor 12 give "V012". Without names the lines
    // are "OC 123 KP 42" and "VER 12". Width 20 pads the first line; the second keeps its length.
    Lines l = names ? Lines{AsciiUpper(order.Text(13)), text + creditor_raw}
                    : Lines{tag + " " + number + " KP " + recipient_code, "VER " + creditor};
    if (width == 20) l[0] = L(l[0], 20);
    return l;
  };
  auto oc = [&](const std::string& text, int width) { return named("OC", personal, text, width); };
  auto id = [&](const std::string& text, int width) {
    return named("ID", OrZero(order.ItemText("Y1e")), text, width);
  };
  // The order's name text wins, then the bank's own parameter text, and the codes are used when
  // that parameter is blank.
  auto bank_lines = [&](const char* key) {
    if (names) return Lines{AsciiUpper(order.Text(13)), "VER " + creditor_raw};
    const std::string text = core::TrimSpaces(AsciiUpper(params.ItemText(key)));
    if (!text.empty()) return Lines{text, "VER " + creditor};
    return Lines{"OC " + personal + " KP " + recipient_code, "VER " + creditor};
  };
  const std::string period = core::IntToStrPadLeft("0", ctx.month, 2) + "/" + core::IntToStrPadLeft("0", ctx.year, 4);
  // Upper case first, so a pattern typed as "mm/rrrr" is found too. Filling the period in after
  // the padding keeps the width of 35, since "MM/RRRR" and "03/2024" are equally long.
  auto message = [&](const std::string& text, bool wide) {
    std::string m = AsciiUpper(text);
    m = wide ? L(m, 35) : core::TrimSpaces(m);
    return core::ReplaceAllText(m, "MM/RRRR", period);
  };
  auto plant_lines = [&](Lines l) {
    if (has_plant) l.push_back(AsciiUpper(plant));
    return l;
  };

  Lines di;
  Lines ki;
  std::string av;
  // Each case sets the DI and KI lines, and some the AV message. For types 19, 20, 22, 24 and 31
  // the message stays empty and the AV line is written with the bare tag.
  switch (type) {
    case 7:
    case 15:
      // Both lines go out even when the second text is empty; type 9 below leaves an empty one
      // out.
      di = {AsciiUpper(order.Text(5)), AsciiUpper(order.Text(6))};
      ki = bank_lines(type == 7 ? "UB137" : "UB139");
      av = message(params.ItemText(type == 7 ? "UB136" : "UB138"), false);
      break;
    case 9:
      di = {L(AsciiUpper(order.Text(5)), 35)};
      if (!order.Text(6).empty()) di.push_back(L(AsciiUpper(order.Text(6)), 35));
      // The second line holds the recipient code, so the replacement of ki[0] below must follow
      // this assignment and leaves that code in place.
      ki = {L(names ? AsciiUpper(order.Text(13)) : AsciiUpper(params.ItemText("UB037")), 35), "POMKP - " + recipient_code};
      // The client's bank is told what a payout or a deduction is for.
      if (names && ctx.tagged_kind_texts &&
          (order.OrderGroup() == kGroupPayout || order.OrderGroup() == kGroupOtherDeduction))
        ki[0] = L(payrolldata::MarkPaymentText(ctx.deduction_kinds, order.DeductionKind(), false, order.Text(13), 35,
                                               true),
                  35);
      av = L(AsciiUpper(params.ItemText("UB035")), 35);
      break;
    case 13:
      di = plant_lines({L(company, 35)});
      ki = {L(names ? AsciiUpper(order.Text(13)) : AsciiUpper(params.ItemText("UB116")), 35)};
      av = message(params.ItemText("UB115"), true);
      break;
    case 19:
      di = {AsciiUpper(params.ItemText("UB067"))};
      // Empty parameters are skipped and the rest move up: with just UB069 filled in, its text
      // becomes the second DI line.
      for (const char* key : {"UB068", "UB069", "UB070"})
        if (!params.ItemText(key).empty()) di.push_back(AsciiUpper(params.ItemText(key)));
      ki = oc("V0", 20);
      break;
    case 20:
      di = {AsciiUpper(params.ItemText("UB080"))};
      ki = oc("VERITEL 0", 20);
      break;
    case 22:
    case 24:
      di = plant_lines({L(company, 35)});
      // Width 0 leaves the first line unpadded. The employee ID is used for type 24 alone, and
      // only when the context asks for it.
      ki = type == 24 && ctx.tagged_employee_ids ? id("VER 0", 0) : oc("VER 0", 0);
      break;
    case 30:
      // This type takes its names in code page 852, so diacritics are kept where the other types
      // get plain ASCII.
      di = {L(Cp852Upper(core::TrimSpaces(ctx.company_name)), 35)};
      if (has_plant) di.push_back(Cp852Upper(plant));
      ki = {names ? Cp852Upper(order.Text(13)) : "OC " + personal + " KP " + recipient_code, "VER " + creditor};
      av = message("MZDA MM/RRRR", false);
      break;
    case 31:
      // The company name was converted above; blank street or town lines are left out, giving one
      // to three lines.
      di = {company};
      if (!core::TrimSpaces(ctx.street_line).empty()) di.push_back(AsciiUpper(core::TrimSpaces(ctx.street_line)));
      if (!core::TrimSpaces(ctx.town).empty()) di.push_back(AsciiUpper(core::TrimSpaces(ctx.town)));
      ki = oc("V0", 20);
      break;
    default:
      return false;
  }

  // 2. The record.
  std::string& t = out.main;
  // For a due date of 15 March 2024 and bank codes 1234 and 5678 the line is "HD:11 240315 1234 1
  // 5678" when the sequence is 1.
  t += "HD:11 " + core::DateToTextMask(list.due_date, "RRMMDD", true) + " " +
       ZeroFilledField(list, "Směrový kód příkazce", order.OrdererBankCode(), 4) + " " + std::to_string(sequence) +
       " " + ZeroFilledField(list, "Směrový kód příjemce", order.RecipientBankCode(), 4) + "\r\n";
  // The amount is in whole crowns and the "00" adds the hundredths: 1250 becomes "125000" for
  // types 7 and 30, and 000000000125000 for the others.
  t += "KC:" + amount + "00 000000 CZK\r\n";
  t += "UD:" + orderer + "\r\n";
  Put(t, "DI:", di);
  t += "UK:" + recipient + "\r\n";
  t += "AK:" + specific + "\r\n";
  Put(t, "KI:", ki);
  t += "EC:" + constant + "\r\n";
  t += "ZK:" + variable + "\r\n";
  t += "AV:" + av + "\r\n";

  // 7. The end lines.
  ++list.orders_in_file;
  // Reached with the last order, so orders_to_write must be right or the end lines come too early
  // or not at all. Three orders totalling 4500 crowns give "S1:000000003 450000". Type 31 has no
  // end lines.
  if (written + 1 >= list.orders_to_write && type != 31) {
    t += "S1:" + core::IntToStrPadLeft("0", written + 1, 9) + " " + std::to_string(list.SumOfWrittenOrders()) + "00";
    // The file's last characters differ by bank type: type 19 stops after the sum without a line
    // end, type 20 closes with a single "0", and of the rest only 7 and 15 end with CR LF.
    if (type != 19) {
      t += "\r\nS3:000000000 " + std::string(type == 20 ? "0" : "000");
      if (type == 7 || type == 15) t += "\r\n";
    }
  }
  return true;
}

}  // namespace pel::payments::bank
