// The ABO accounting file (.KPC) of the Czech banks: the file header "UHL1",
// the accounting-file header "1", groups "2" per orderer account with their
// items, and the ends "3 +" and "5 +". A group's total is known only when
// the group ends: its place holds twelve blanks until the driver patches it.
#include <algorithm>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/payment_text.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments::bank {

namespace {

constexpr const char* kCrLf = "\r\n";

// Names go into the file without diacritics and in capitals.
std::string AboName(std::string_view text) {
  return core::FromUtf8(core::CodeTable::Ascii, core::utf8_upper(text));
}

std::string Ddmmyy(TYPDATUM d) { return core::DateToTextMask(d, "DDMMRR", true); }

std::string LeftInBlanks(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }

// The account as ABO writes it: for FIO prefix and number zero-filled, else
// the prefix and "-" only when there is a prefix.
std::string AboAccount(TExtObjectListObecB& list, const std::string& prefix, const std::string& number,
                       bool zero_filled) {
  // Prefix "19" and number "123457" give "000019-0000123457" when zero-filled and "19-123457"
  // otherwise.
  if (zero_filled)
    return ZeroFilledText(list, "Předčíslí účtu", prefix, 6) + "-" + ZeroFilledText(list, "Číslo účtu", number, 10);
  // Over-long parts still pass through ZeroFilledText with the list, but its result is dropped and
  // the account goes out uncut.
  if (core::utf8_length(prefix) > 6) (void)ZeroFilledText(list, "Předčíslí účtu", prefix, 6);
  if (core::utf8_length(number) > 10) (void)ZeroFilledText(list, "Číslo účtu", number, 10);
  return core::WrapIfNotZero("", prefix, "-") + number;
}

// The file number of KB: the last one + 1 on the same code date, within the
// interval; false when it cannot be had.
bool KbFileNumber(TExtObjectListObecB& list, TKonkrB& params, std::int32_t& number) {
  const std::string last_date = params.ItemText("UB124");
  const std::string code_date = core::DateToDotText(list.issue_date);
  // On a new code date the counting starts afresh, and number keeps the value the caller put in.
  // An empty last date does not count as new and takes the path below.
  if (!last_date.empty() && last_date != code_date) return true;
  number = static_cast<std::int32_t>(params.ItemValue("UB125")) + 1;
  // The next number is lifted to the start of the interval: with UB125 at 7 and UB014 at 20, the
  // file gets 20, not 8.
  number = std::max(number, static_cast<std::int32_t>(params.ItemValue("UB014")));
  const auto last = static_cast<std::int32_t>(params.ItemValue("UB016"));
  if (number <= last) return true;
  // The file header gives the number three digits, so from 1000 on widening the interval is not
  // offered.
  if (number >= 1000) {
    platform::show_message("Chyba",
                           "První číslo souboru je větší než koncový interval souboru a je větší jak 999\r"
                           "kontaktujte prosím naši firmu",
                           'E');
    list.AddErrorLine("První číslo souboru je větší než koncový interval souboru a větší jak 999");
    return false;
  }
  platform::show_message("Chyba",
                         "První číslo souboru je větší než koncový interval souboru\rBUĎ můžeme v \"Nastavení KB\" "
                         "přenastavit koncový interval na: " +
                             std::to_string(number) + "\rNEBO nás kontaktujte",
                         'E');
  if (platform::ask_yes_no("Přenastavit?", "Chcete přenastavit koncový interval?", false)) {
    // The parameters are reopened before the change, written, and then reopened for reading,
    // because WriteAboOrder goes on reading from the same object. The interval is widened just as
    // far as this number.
    params.ReopenForBankType();
    (void)params.SetItemByKey("UB016", std::to_string(number));
    params.WriteParamsToFile();
    params.ReopenForRead();
    return true;
  }
  list.AddErrorLine("První číslo souboru je větší než koncový interval souboru");
  return false;
}

}  // namespace

// Appends one order per call, keeping group and file state in list.state between calls. The file
// is main followed by tail: a group header is split so that the twelve blanks for its total open
// the tail. False comes only from a refused KB file number, before anything is appended or
// counted.
bool WriteAboOrder(TExtObjectListObecB& list, TKonkrB& params, const ExportContext& ctx, int written,
                   Type_ObecB_obj& order, TOutputTexts& out) {
  const int type = list.BankType();
  auto& s = list.state;
  const bool fio = type == 27;
  const bool names = params.ItemValue("UB122") != 0;

  // 1. File start.
  if (list.orders_in_file == 0) {
    s.group_orderer = 0;
    s.account = "000000-0000000000/0000";
    s.count = 0;
    s.total = 0;
    // Keeps "3 +" from being written ahead of the first group, when there is nothing to close.
    s.first_line = true;
    // A number set on the list goes before the configured start; KbFileNumber may then replace
    // either for bank type 5.
    std::int32_t number = list.file_number != 0 ? list.file_number : params.GET_IntStart();
    if (type == 5) {
      if (!KbFileNumber(list, params, number)) return false;
      list.kb_file_number = number;
    }
    out.main += "UHL1" + Ddmmyy(list.issue_date) + LeftInBlanks(AboName(params.GET_NazKlient()), 20) +
                ZeroFilledText(list, "Číslo klienta", params.GET_CisKlient(), 10) +
                ZeroFilledField(list, "Začátek intervalu", params.GET_IntFirst(), 3) +
                ZeroFilledField(list, "Konec intervalu", params.GET_IntLast(), 3);
    if (!fio) {
      out.main += core::SpacesToZeros(ZeroFilledText(list, "Pevný klíč", params.GET_PevnyKlic(), 6));
      // The key number agreed with the bank: six digits, never cut.
      const std::string key = std::to_string(list.sequence_number);
      if (key.size() > 6) (void)ZeroFilledText(list, "Klíč pro datum kódu", key, 6);
      // Zeros go on the right, so key 123 is written as "123000".
      out.main += core::PadRightToWidth("0", key, 6);
    }
    out.main += kCrLf;
    out.main += "1 " + ZeroFilledField(list, "Druh dat", params.GET_DruhDat(), 4) + " " +
                ZeroFilledField(list, "Číslo souboru", number, 3) +
                ZeroFilledField(list, "Číslo pobočky", params.GET_CisPobSPB(), 3) + " " +
                ZeroFilledField(list, "Směrový kód příkazce", order.OrdererBankCode(), 4) + kCrLf;
  }

  // 2. Group change.
  const std::string account = order.OrdererAccountText();
  bool in_tail = false;
  // For type 5 a group takes at most 19 items, so the 20th opens a new one even for the same
  // orderer and account.
  if (order.OrdererCode() != s.group_orderer || account != s.account || (type == 5 && s.count >= 19)) {
    if (s.first_line)
      s.first_line = false;
    else
      out.main += "3 +\r\n";
    (void)CheckCzechAccount(list, "příkazce (kód " + std::to_string(order.OrdererCode()) + ")", order.Text(2),
                            order.Text(3));
    out.main += "2 " + AboAccount(list, order.Text(2), order.Text(3), fio) + " ";
    // This is the total of the group that has just ended, so it must be taken before s.total is
    // reset below. For the first group in a file it is twelve zeros.
    out.patch = core::IntToStrPadLeft("0", s.total, 12);
    // Amounts are whole crowns and "00" adds the hundredths: a patched total of 1500 reads
    // 00000000150000.
    out.tail += std::string(12, ' ') + "00 " + Ddmmyy(list.due_date);
    if (type == 6 || type == 13) {
      const std::int32_t symbol = params.GET_KonSymb();
      if (symbol != 0) out.tail += " " + ZeroFilledField(list, "Konstantní symbol", symbol, 4);
    }
    out.tail += kCrLf;
    s.group_orderer = order.OrdererCode();
    s.account = account;
    s.count = 0;
    s.total = 0;
    in_tail = true;
  }

  // 3. The item.
  ++s.count;
  s.total = AddAmounts(s.total, order.Amount());
  // The order is reported but still written and counted in the total.
  if (order.Amount() < 0)
    list.AddErrorLine("Záporná částka " + std::to_string(order.Amount()) + ". Kód příjemce: " +
                      std::to_string(order.RecipientCode()));
  (void)CheckCzechAccount(list, "příjemce (kód " + std::to_string(order.RecipientCode()) + ")", order.Text(7),
                          order.Text(8));
  std::string item = AboAccount(list, order.Text(7), order.Text(8), fio) + " " + std::to_string(order.Amount()) +
                     "00 " + core::SymbolOrZero(order.Text(10)) + " " +
                     ZeroFilledField(list, "Směrový kód příjemce", order.RecipientBankCode(), 4) +
                     ZeroFilledField(list, "Konstantní symbol", order.ConstantSymbol(), 4);
  const std::string spec = order.Text(12);
  // A blank or zero symbol is left out. Type 13 with names fills the place with ten zeros instead,
  // because the name after it carries no "AV:" mark.
  if (!core::TrimSpaces(spec).empty() && core::TrimSpaces(spec) != "0")
    item += " " + spec;
  else if (type == 13 && names)
    item += " 0000000000";
  if (names) {
    if (type == 5 || type == 6)
      item += " AV:" + AboName(order.Text(13));
    else if (type == 13)
      item += " " + AboName(order.Text(13));
  } else if (type == 6 && ctx.ipb_kind_texts) {
    if (order.OrderGroup() == kGroupAdvance)
      item += " AV:ZALOHY";
    else if (order.OrderGroup() == kGroupPayout)
      item += " AV:MZDY";
    else {
      // Advances and payouts are handled above, so v_ob_Veritel has a value here just for other
      // deductions and funds. Empty parts become "0", as in "AV:OC 0 KP 12 VER 0", which keeps the
      // number of words fixed.
      const std::string personal = order.ItemText("Y1a");
      const std::string creditor = order.ItemText("v_ob_Veritel");
      item += " AV:OC " + (personal.empty() ? std::string("0") : personal) + " KP " +
              std::to_string(order.RecipientCode()) + " VER " + (creditor.empty() ? std::string("0") : creditor);
    }
  }
  // An item whose group header was opened in this call must follow it into the tail; otherwise it
  // continues the group already in main.
  item += kCrLf;
  (in_tail ? out.tail : out.main) += item;

  // 4. File end.
  if (list.orders_in_file + 1 >= list.orders_per_file || written >= list.orders_to_write - 1) {
    const std::string total = core::IntToStrPadLeft("0", s.total, 12);
    // If this order opened the group, out.patch already holds the previous group's total, so the
    // closing total needs its own slot. Otherwise the group still open is the one that out.patch
    // completes.
    if (in_tail)
      out.end_patch = total;
    else
      out.patch = total;
    out.tail += "3 +\r\n5 +\r\n";
  }
  // 5. The count of the current file.
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank
