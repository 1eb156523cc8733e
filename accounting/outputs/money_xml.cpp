// Formats 86 and 88: the month's postings as one internal document of the
// Money import (MoneyData or S5Data) on the second line of the second file;
// format 89: the same postings as H records.
#include <algorithm>
#include <string>

#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"
#include "xml/writers/XmlTextWriter.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {


// Format 86 is the default case and splits by company: 11 when the company is on the
// received-document list, otherwise 0. Variant 0 writes MoneyData, 1 and 11 write S5Data, 12
// writes H records. The later steps branch on this number, not on the format.
int ChooseVariant(const OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  switch (ctx.format_number) {
    case 88: return 1;
    case 89: return 12;
    default: {
      const auto& list = s.money_received_company_ids;
      return std::find(list.begin(), list.end(), s.company_id) != list.end() ? 11 : 0;
    }
  }
}

// Used for MoneyData items only. Zero gives "0" with the switch off, but "0000" with it on, since
// the added zero makes "00" and that is then padded. With the switch on, 12 becomes "120" before
// padding to four. The width follows longer codes, so a five-digit one keeps its length.
std::string ActivityText(const Posting& p, const OutputSettings& s) {
  std::string text = p.Vykon != 0 ? D(p.Vykon) : std::string("0");
  if (s.activity_switch && text.size() < 4) text += "0";
  if (text != "0") text = P(text, std::max<int>(4, static_cast<int>(text.size())), '0');
  return text;
}

// Only the received document (11) recodes centres, moving the hundreds digit to the thousands: 345
// gives 3 * 1000 + 45 = 3045. Centres 1 to 100 go under 1000 instead, so 57 gives 1057 and 100
// gives 1100. Zero and centres above 999 pass unchanged.
std::int64_t CentreCode(std::int64_t centre, int variant) {
  if (variant != 11) return centre;
  if (centre >= 1 && centre <= 100) return centre + 1000;
  if (centre >= 101 && centre <= 999) return (centre / 100) * 1000 + centre % 100;
  return centre;
}

// The S5 import's document up to its first item.
void OpenS5Data(pel::xml::XmlTextWriter& w, int variant, const OutputContext& ctx) {
  // S5Data, InterniDokladList and InterniDoklad stay open on return, because the items of the
  // later postings are written inside them.
  const OutputSettings& s = ctx.settings;
  const std::string& date = ctx.run.posting_date;
  w.Open("S5Data").Open("InterniDokladList").Open("InterniDoklad");
  // The received document names its number PrijatyDoklad and belongs to a group; variant 1 uses
  // CisloDokladu and adds the company's ICO further down.
  if (variant == 11) {
    w.Element("PrijatyDoklad", U(ctx.run.document_text));
    w.Open("Group").Attribute("ID", s.money_group_id).Attribute("Kod", "MZDY").Close();
  } else {
    w.Element("CisloDokladu", U(ctx.run.document_text));
  }
  for (const char* name : {"DatumPlneni", "DatumUcetnihoPripadu", "DatumUplatneni", "DatumVystaveni", "DatumPlatby"})
    w.Element(name, date);
  w.Open("Mena").Element("Kod", "CZK").Close();
  if (variant == 1) w.Open("Adresa").Open("Firma").Element("ICO", D(s.company_id)).Close().Close();
  w.Element("Nazev", "Mzdy " + D(s.month) + "/" + D(s.year));
}

// Three digits of the main account, then four of the sub-account. An account without a sub-account
// gets zeros there: 221 gives "2210000".
std::string AccountParts(std::int64_t account) {
  const std::string d = D(account);
  if (d.size() >= 4) return P(d.substr(0, 3), 3, '0') + P(Mid(d, 4, 4), 4, '0');
  return d + "0000";
}

// One side of a posting as a fixed-column line, so every padded width counts. The day is the last
// one of the processed month.
std::string AmountRecord(const Posting& p, const OutputContext& ctx, std::int64_t account, bool credit) {
  const OutputSettings& s = ctx.settings;
  const std::string number = P(D(ctx.run.item_counter), 9, '0');
  // The two zeros are the decimal places of a whole amount: 1250 becomes "125000" before it is
  // padded to 18.
  const std::string amount = P(D(p.PKcMd) + "00", 18, '0');
  std::string r = "H/@" + Two(DaysInMonth(s.year, s.month)) + number + "000" + AccountParts(account) +
                  std::string(15, '0') + P(D(p.Vykon), 9, '0') + "00" + P(D(p.NaklS), 10, '0') +
                  std::string(13, '0');
  // Debit column first, credit column second. The unused side is filled with 18 zeros, so both
  // kinds of record have the same length.
  r += credit ? "000000000000000000 " + amount + " " : amount + " 000000000000000000 ";
  return r;
}

}  // namespace

// Called once per posting. The "909" record is written first, for blank postings too; the first
// posting that is not blank also asks for the numbers and opens the document. Everything kept
// between calls lives in ctx.
void WriteMoneyPosting(int pass, Posting& p, OutputContext& ctx) {
  WritePostingRecord909(pass, p, ctx);
  const int variant = ChooseVariant(ctx);
  ctx.run.money_variant = variant;
  // Blank means no name, centre, activity, kind or KJ; the amount and accounts are not looked at.
  // Such a posting neither opens the document nor adds to the total.
  if (p.Nazev.empty() && p.NaklS == 0 && p.Vykon == 0 && p.Druh == 0 && TextAsNumber(p.KJ) == 0) return;
  const OutputSettings& s = ctx.settings;
  RunValues& run = ctx.run;
  // An empty list marks the first posting of the output. Both branches below push lines, so the
  // questions are not asked again.
  if (ctx.second_lines.empty()) {
    ctx.xml_total = 0;
    if (variant == 0 || variant == 1) {
      const std::int64_t number = AskNumber(ctx, "Číslo dokladu", "Zadejte prosím číslo dokladu :", 1);
      run.document_text = "ID" + D(s.today_year % 100) + Z(number, 3);
      // Held one below the answer because S5 items raise the counter before writing it: answer 1,
      // held 0, first item 1. MoneyData does not raise it and writes the held value as DCislo.
      run.item_counter = AskNumber(ctx, "Index dokladu", "Zadejte počáteční index dokladu :", 1) - 1;
    } else if (variant == 11) {
      // The received document asks nothing: March 2024 gives "ID202403", and its items count from
      // 1.
      run.document_text = "ID" + D(s.year) + Two(s.month);
      run.item_counter = 0;
    } else {
      // This number is not raised later, so all H records of the run carry the same one. The
      // processed month is offered as the default.
      run.item_counter = AskNumber(ctx, "Číslo dokladu", "Zadejte prosím číslo dokladu :", s.month);
    }
    run.posting_date = PostingDateIso(s);
    run.export_date = TodayIso(s);
    // Kept as Windows-1250 like the posting texts, since OpenMoneyData passes it through U.
    run.exporter_text = W1250(s.exporter_text);
    if (variant == 12) {
      ctx.second_lines.push_back("5/@" + D(s.company_id) + "00" + Two(s.month) + "000MZZN");
      ctx.second_lines.push_back("6/@" + D(s.company_id) + Two(s.month) + "00 0 " + D(s.year));
    } else {
      // The declaration must be element 0 and the document element 1, because later postings
      // append to second_lines[1].
      ctx.second_lines.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
      // The writer is kept in ctx because its open elements must last from one posting to the
      // next.
      ctx.money_xml = std::make_shared<pel::xml::XmlTextWriter>(pel::xml::XmlTextWriter::Fragment());
      if (variant == 0)
        OpenMoneyData(*ctx.money_xml, s, run.posting_date, run.export_date, run.document_text, run.item_counter,
                      run.exporter_text);
      else
        OpenS5Data(*ctx.money_xml, variant, ctx);
      ctx.second_lines.push_back(ctx.money_xml->TakeWritten());
    }
  }
  // Summed for every variant, after the blank test, so it covers just the postings that were
  // written.
  ctx.xml_total += p.PKcMd;
  if (variant == 0) {
    WriteMoneyDataItem(*ctx.money_xml, T(p.Nazev), p.PUcet, p.Ducet, p.PKcMd, p.NaklS, ActivityText(p, s));
    ctx.second_lines[1] += ctx.money_xml->TakeWritten();
  } else if (variant == 1 || variant == 11) {
    run.item_counter += 1;
    pel::xml::XmlTextWriter& w = *ctx.money_xml;
    w.Open("Polozky").Open("PolozkaInternihoDokladu");
    w.Element("CisloPolozky", D(run.item_counter));
    // The month and year follow the name directly, with no separator added here.
    w.Element("Nazev", U(T(p.Nazev)) + D(s.month) + "/" + D(s.year));
    w.Element("Mnozstvi", "1");
    w.Open("Stredisko").Element("Kod", D(CentreCode(p.NaklS, variant))).Close();
    // The quantity is fixed at 1, so the unit price carries the whole amount.
    w.Element("JednCena", D(p.PKcMd)).Element("TypCeny", "2");
    w.Open("DPH").Element("Sazba", "0.00").Close();
    w.Element("TypObsahu", "0");
    // Ducet is the credit account and PUcet the debit one, as in the other variants.
    w.Open("UcetDal").Element("CisloUctu", D(p.Ducet)).Close();
    w.Open("UcetMD").Element("CisloUctu", D(p.PUcet)).Close();
    w.Open("CleneniDPH").Open("Kod").Close().Close();
    w.Close().Close();
    ctx.second_lines[1] += w.TakeWritten();
  } else {
    // Changes the caller's posting, so the name stays "mzdy" after the call.
    if (p.Nazev.empty()) p.Nazev = "mzdy";
    const std::string number = P(D(run.item_counter), 9, '0');
    // Four lines per posting: the credit amount with its text line $0001, then the debit amount
    // with $0002. Both pairs share the number.
    ctx.second_lines.push_back(AmountRecord(p, ctx, p.Ducet, true));
    ctx.second_lines.push_back("H/$0001" + number + p.Nazev);
    ctx.second_lines.push_back(AmountRecord(p, ctx, p.PUcet, false));
    ctx.second_lines.push_back("H/$0002" + number + p.Nazev);
  }
}

// Writes the document head once and leaves MoneyData, SeznamIntDokl and IntDokl open for the
// items. The document and exporter texts come in as Windows-1250.
void OpenMoneyData(pel::xml::XmlTextWriter& w, const OutputSettings& s, const std::string& date,
                   const std::string& export_date, const std::string& document, std::int64_t index,
                   const std::string& exporter) {
  // The fiscal year is the processed one: a December exported in January
  // belongs to the year it was paid in.
  w.Open("MoneyData")
      .Attribute("ICAgendy", D(s.company_id))
      .Attribute("KodAgendy", "")
      .Attribute("HospRokOd", D(s.year) + "-01-01")
      .Attribute("HospRokDo", D(s.year) + "-12-31")
      .Attribute("description", "interní doklady")
      .Attribute("ExpZkratka", "_ID")
      .Attribute("ExpDate", export_date)
      .Attribute("ExpTime", Two(s.hour) + ":" + Two(s.minute) + ":00")
      .Attribute("VyberZaznamu", "0");
  w.Open("SeznamIntDokl").Open("IntDokl");
  w.Element("Doklad", U(document));
  w.Element("Popis", "Export Mezd" + Two(s.month) + "/" + D(s.year));
  for (const char* name : {"DatUcPr", "DatPln", "DatUplDPH"}) w.Element(name, date);
  w.Element("CisloZapoc", "0").Element("Cleneni", "19Ř00P").Element("Vyroba", "0").Element("ZpVypDPH", "1");
  w.Element("SSazba", "12").Element("ZSazba", "21");
  w.Open("SouhrnDPH");
  // A mark stands here and in Celkem instead of an amount, because the head is written at the
  // first posting, before the total is known.
  w.Element("Zaklad0", kMoneyTotalMark).Element("Zaklad5", "0").Element("Zaklad22", "0");
  w.Element("DPH5", "0").Element("DPH22", "0");
  w.Close();
  w.Element("Celkem", kMoneyTotalMark).Element("DRada", "IDrr").Element("DCislo", D(index));
  w.Element("Vyst", U(exporter)).Element("Rezim", "1").Element("KorekceCen", "0");
}

// Writes one closed item into the open IntDokl. The text is expected in Windows-1250; the activity
// arrives already padded.
void WriteMoneyDataItem(pel::xml::XmlTextWriter& w, const std::string& text, std::int64_t debit_account,
                        std::int64_t credit_account, std::int64_t amount, std::int64_t centre,
                        const std::string& activity) {
  w.Open("RozuctPolozka");
  w.Element("Popis", U(text)).Element("UcMD", D(debit_account)).Element("UcD", D(credit_account));
  w.Element("Castka", D(amount)).Element("Stred", D(centre)).Element("Cinnost", activity);
  w.Element("TypCena", "0").Element("SazbaDPH", "0");
  w.Close();
}

}  // namespace pel::accounting::outputs
