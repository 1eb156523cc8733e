// The SEPA credit transfer initiation (ISO 20022 pain.001.001.03) of the
// domestic CZK payments: one group header, one payment-information block per
// orderer IBAN/BIC, one transaction per written order. Every element on a
// line of its own, one tab per level, CR LF.
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/payment_text.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::payments::bank {

namespace {

// One level of nesting is one tab further in, as the line layout of
// the file has always been.
class Lines {
 public:
  // The level numbers and the tag name given to Close() are not used: the writer nests by its own
  // open elements, so each Close() ends the innermost one. A missing or swapped Close() puts later
  // elements in the wrong parent, whatever tag or level is written beside it.
  explicit Lines(pel::xml::XmlTextWriter& w) : w_(w) {}
  void Open(int, std::string_view tag) { w_.Open(tag); }
  void Close(int, std::string_view) { w_.Close(); }
  void Element(int, std::string_view tag, std::string_view value) { w_.Element(tag, value); }
  pel::xml::XmlTextWriter& Writer() { return w_; }

 private:
  pel::xml::XmlTextWriter& w_;
};

// Company names go in without diacritics, as the banks' systems read them.
std::string PlainName(std::string_view text) { return core::FromUtf8(core::CodeTable::Ascii, text); }

// Amounts are whole crowns, so the decimals are a fixed text: 1250 becomes "1250.00".
std::string Crowns(std::int32_t amount) { return std::to_string(amount) + ".00"; }

std::string PeriodText(const ExportContext& ctx) {
  return core::IntToStrPadLeft("0", ctx.month, 2) + "/" + core::IntToStrPadLeft("0", ctx.year, 4);
}

}  // namespace

// Called once per written order, with `written` as the number of orders already put out. The open
// document lives in list.state between the calls, so the calls for one file must run in sequence
// on the same list, starting with 0.
bool WriteSepaOrder(TExtObjectListObecB& list, TKonkrB&, const ExportContext& ctx, int written, Type_ObecB_obj& order,
                    TOutputTexts& out) {
  auto& s = list.state;
  const std::string company = PlainName(core::TrimSpaces(ctx.company_name));

  if (written == 0) {
    list.ResetWriterState();
    // Taken once per file and kept in the state, because the header and the InstrId of each later
    // transaction carry the same value.
    s.message_id = core::ShortTimeStampId();
    // The header precedes the transactions, so its total has to come from a pass over the whole
    // list before the first one is written. Summary orders are left out: they stand for orders
    // that are in the list themselves and would count twice.
    std::int32_t sum = 0;
    for (int i = 0; i < list.Count(); ++i)
      if (!list.OrderAt(i)->IsSummary()) sum = AddAmounts(sum, list.OrderAt(i)->Amount());
    s.xml = std::make_shared<pel::xml::XmlTextWriter>("utf-8", pel::xml::XmlLayout{"\t", "\r\n"});
    s.xml->Open("Document")
        .Attribute("xmlns", "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03")
        .Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance")
        .Attribute("xsi:schemaLocation", "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");
    Lines x(*s.xml);
    x.Open(1, "CstmrCdtTrfInitn");
    x.Open(2, "GrpHdr");
    x.Element(3, "MsgId", s.message_id);
    x.Element(3, "CreDtTm", core::NowIsoDateTime());
    // The same count decides below when the document is finished, so orders_to_write must be set
    // before the first call.
    x.Element(3, "NbOfTxs", std::to_string(list.orders_to_write));
    x.Element(3, "CtrlSum", Crowns(sum));
    x.Open(3, "InitgPty");
    x.Element(4, "Nm", company);
    x.Close(3, "InitgPty");
    x.Close(2, "GrpHdr");
  }

  // There is no writer when the first call did not have `written` 0, or when the document was
  // already finished.
  if (!s.xml) return false;
  Lines x(*s.xml);
  const std::string iban = core::TrimSpaces(order.Text(28));
  const std::string bic = core::TrimSpaces(order.Text(27));
  const std::string key = order.Text(28) + "/" + order.Text(27);
  const std::string orderer = std::to_string(order.OrdererCode());
  // The key is compared with that of the preceding order alone, so orders of one IBAN/BIC share a
  // block only when they stand next to each other: A, A, B gives two blocks, A, B, A gives three.
  if (key != s.long_account) {
    // The first block has no predecessor to close. Later ones end the block left open by the
    // orders before; the last block gets no Close() here and is left to Finish().
    if (s.first_line)
      s.first_line = false;
    else
      x.Close(2, "PmtInf");
    s.long_account = key;
    s.count = 0;
    ++s.blocks;
    // These checks sit inside the block change, so a bad orderer account is reported once per
    // block and not for each of its orders. They add error lines but do not stop the writing.
    if (iban.empty()) list.AddErrorLine("Není vyplněn IBAN příkazce pro Kód příkazce: " + orderer + "\r");
    else (void)CheckIban(list, "příkazce (kód " + orderer + ")", iban);
    if (bic.empty()) list.AddErrorLine("Není vyplněn SWIFT (BIC) příkazce pro Kód příkazce: " + orderer + "\r");
    // Characters 5 and 6 of a BIC are its country, as are the first two of an IBAN: "AAAACZPP" and
    // "CZ65..." both give "CZ". With just one of the two filled in, this line is added to the one
    // about the missing value.
    if (core::utf8_substr(bic, 4, 2) != core::utf8_substr(iban, 0, 2))
      list.AddErrorLine("Kód země v IBAN příkazce je různý od kódu země ve SWIFT (BIC) příkazce.\r" + iban + " ; " + bic);
    x.Open(2, "PmtInf");
    x.Element(3, "PmtInfId", "PMTID" + core::IntToStrPadLeft("0", order.OrdererCode(), 3));
    x.Element(3, "PmtMtd", "TRF");
    // The date is that of the list, shared by all blocks, not the order's own DueDate().
    x.Element(3, "ReqdExctnDt", core::DateToTextMask(list.due_date, "RRRR-MM-DD", true));
    x.Open(3, "Dbtr");
    x.Element(4, "Nm", company);
    x.Close(3, "Dbtr");
    x.Open(3, "DbtrAcct");
    x.Open(4, "Id");
    x.Element(5, "IBAN", iban);
    x.Close(4, "Id");
    x.Element(4, "Ccy", "CZK");
    x.Close(3, "DbtrAcct");
    x.Open(3, "DbtrAgt");
    x.Open(4, "FinInstnId");
    x.Element(5, "BIC", bic);
    x.Open(5, "ClrSysMmbId");
    x.Element(6, "MmbId", "7910");
    x.Close(5, "ClrSysMmbId");
    x.Open(5, "PstlAdr");
    x.Element(6, "Ctry", "CZ");
    x.Close(5, "PstlAdr");
    x.Close(4, "FinInstnId");
    x.Close(3, "DbtrAgt");
  }

  // s.count starts again with each block, while s.written runs through the whole file and triggers
  // the finish below.
  ++s.count;
  ++s.written;
  const std::string recipient = std::to_string(order.RecipientCode());
  (void)CheckCzechAccount(list, "příjemce (kód " + recipient + ")", order.Text(7), order.Text(8));
  const std::string prefix = ZeroFilledText(list, "Předčíslí účtu příjemce " + recipient, order.Text(7), 6);
  const std::string number = ZeroFilledText(list, "Číslo účtu příjemce " + recipient, order.Text(8), 10);
  const std::string specific = ZeroFilledText(list, "Specifický symbol příjemce " + recipient, order.Text(12), 10);
  const std::string constant = ZeroFilledField(list, "Konstantní symbol příjemce " + recipient, order.ConstantSymbol(), 4);
  const std::string variable = ZeroFilledText(list, "Variabilní symbol příjemce " + recipient, order.Text(10), 10);
  std::string account;
  // The comparisons here and below rely on the zero fill above: a prefix counts as absent when all
  // six digits are zero, a specific symbol when all ten are.
  const bool no_prefix = prefix == "000000";
  // The specific symbol travels inside the account text. Number 0000123456 with prefix 000019
  // gives "000019-0000123456", and with symbol 42 "000019-0000123456-0000000042". Without a prefix
  // the symbol form keeps a leading hyphen, "-0000123456-0000000042", so that the number stays the
  // second part.
  if (specific != "0000000000")
    account = (no_prefix ? std::string("-") : prefix + "-") + number + "-" + specific;
  else
    account = no_prefix ? number : prefix + "-" + number;

  x.Open(3, "CdtTrfTxInf");
  x.Open(4, "PmtId");
  // Orderer 7 and recipient 42 give "007-000042-" followed by the message identification.
  x.Element(5, "InstrId", core::IntToStrPadLeft("0", order.OrdererCode(), 3) + "-" +
                              ZeroFilledField(list, "Kód příjemce", order.RecipientCode(), 6) + "-" + s.message_id);
  x.Element(5, "EndToEndId", "NOTPROVIDED");
  x.Close(4, "PmtId");
  x.Open(4, "Amt");
  // Goes to the writer directly, since Element() has no way to add the currency attribute.
  x.Writer().Open("InstdAmt").Attribute("Ccy", "CZK").Text(Crowns(order.Amount())).Close();
  x.Close(4, "Amt");
  x.Open(4, "CdtrAgt");
  x.Open(5, "FinInstnId");
  x.Open(6, "ClrSysMmbId");
  x.Element(7, "MmbId", ZeroFilledField(list, "Směrový kód příjemce " + recipient, order.RecipientBankCode(), 4));
  x.Close(6, "ClrSysMmbId");
  x.Open(6, "PstlAdr");
  x.Element(7, "Ctry", "CZ");
  x.Close(6, "PstlAdr");
  x.Close(5, "FinInstnId");
  x.Close(4, "CdtrAgt");
  x.Open(4, "Cdtr");
  // The name element carries codes instead of a name: personal number 123, recipient 42 and
  // creditor 5 give "C000123P000042V0005".
  x.Element(5, "Nm", "C" + ZeroFilledText(list, "Osobní číslo", order.ItemText("Y1a"), 6) + "P" +
                         ZeroFilledField(list, "Kód příjemce", order.RecipientCode(), 6) + "V" +
                         ZeroFilledText(list, "Věřitel", order.ItemText("v_ob_Veritel"), 4));
  x.Close(4, "Cdtr");
  x.Open(4, "CdtrAcct");
  x.Open(5, "Id");
  x.Open(6, "Othr");
  x.Element(7, "Id", account);
  x.Close(6, "Othr");
  x.Close(5, "Id");
  x.Close(4, "CdtrAcct");
  x.Open(4, "RgltryRptg");
  x.Open(5, "Dtls");
  x.Element(6, "Cd", constant);
  x.Close(5, "Dtls");
  x.Close(4, "RgltryRptg");
  x.Open(4, "RmtInf");
  x.Element(5, "Ustrd", "MZDY " + PeriodText(ctx));
  x.Open(5, "Strd");
  x.Open(6, "CdtrRefInf");
  x.Element(7, "Ref", variable);
  x.Close(6, "CdtrRefInf");
  x.Close(5, "Strd");
  x.Close(4, "RmtInf");
  x.Close(3, "CdtTrfTxInf");

  // The finished text is taken before the writer is dropped. Until then each call hands over what
  // was written so far, so out.main is a complete document only after the last order; with fewer
  // calls than orders_to_write it stays unclosed.
  if (s.written >= list.orders_to_write) {
    out.main += s.xml->Finish();
    s.xml.reset();
  } else {
    out.main += s.xml->TakeWritten();
  }
  ++list.orders_in_file;
  return true;
}

}  // namespace pel::payments::bank
