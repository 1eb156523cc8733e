// Formats 86 and 88: the month's postings as one internal document of the
// Money import (MoneyData or S5Data) on the second line of the second file;
// format 89: the same postings as H records.
#include <algorithm>
#include <string>

#include "accounting/outputs/fields.h"
#include "accounting/outputs/versioned_writer.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting::outputs {

using namespace fields;

namespace {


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

std::string ActivityText(const Posting& p, const OutputSettings& s) {
  std::string text = p.Vykon != 0 ? D(p.Vykon) : std::string("0");
  if (s.activity_switch && text.size() < 4) text += "0";
  if (text != "0") text = P(text, std::max<int>(4, static_cast<int>(text.size())), '0');
  return text;
}

std::int64_t CentreCode(std::int64_t centre, int variant) {
  if (variant != 11) return centre;
  if (centre >= 1 && centre <= 100) return centre + 1000;
  if (centre >= 101 && centre <= 999) return (centre / 100) * 1000 + centre % 100;
  return centre;
}

std::string GroupElement(const OutputSettings& s) {
  return "<Group ID=\"" + XmlEscaped(W1250(s.money_group_id)) + "\" Kod=\"MZDY\" />";
}

std::string HeaderLine(int variant, const OutputContext& ctx) {
  const OutputSettings& s = ctx.settings;
  const RunValues& run = ctx.run;
  const std::string date = run.posting_date;
  if (variant == 0) {
    // The fiscal year is the processed one: a December exported in January
    // belongs to the year it was paid in.
    std::string h = "<MoneyData ICAgendy=\"" + D(s.company_id) + "\" KodAgendy=\"\" HospRokOd=\"" + D(s.year) +
                    "-01-01\" HospRokDo=\"" + D(s.year) + "-12-31\" description=\"" + W1250("interní doklady") +
                    "\" ExpZkratka=\"_ID\" ExpDate=\"" + run.export_date + "\" ExpTime=\"" + Two(s.hour) + ":" +
                    Two(s.minute) + ":00\" VyberZaznamu=\"0\">";
    h += "<SeznamIntDokl><IntDokl><Doklad>" + XmlEscaped(run.document_text) + "</Doklad>";
    h += "<Popis>Export Mezd" + Two(s.month) + "/" + D(s.year) + "</Popis>";
    h += "<DatUcPr>" + date + "</DatUcPr><DatPln>" + date + "</DatPln><DatUplDPH>" + date + "</DatUplDPH>";
    h += W1250("<CisloZapoc>0</CisloZapoc><Cleneni>19Ř00P</Cleneni><Vyroba>0</Vyroba><ZpVypDPH>1</ZpVypDPH>"
               "<SSazba>12</SSazba>");
    h += "<ZSazba>21</ZSazba><SouhrnDPH><Zaklad0>CCCCC</Zaklad0><Zaklad5>0</Zaklad5><Zaklad22>0</Zaklad22>"
         "<DPH5>0</DPH5><DPH22>0</DPH22>";
    h += "</SouhrnDPH><Celkem>CCCCC</Celkem><DRada>IDrr</DRada><DCislo>" + D(run.item_counter) + "</DCislo>";
    h += "<Vyst>" + XmlEscaped(run.exporter_text) + "</Vyst><Rezim>1</Rezim><KorekceCen>0</KorekceCen>";
    return h;
  }
  std::string h = "<S5Data><InterniDokladList><InterniDoklad>";
  if (variant == 11)
    h += "<PrijatyDoklad>" + XmlEscaped(run.document_text) + "</PrijatyDoklad>" + GroupElement(s);
  else
    h += "<CisloDokladu>" + XmlEscaped(run.document_text) + "</CisloDokladu>";
  h += "<DatumPlneni>" + date + "</DatumPlneni><DatumUcetnihoPripadu>" + date +
       "</DatumUcetnihoPripadu><DatumUplatneni>" + date + "</DatumUplatneni><DatumVystaveni>" + date +
       "</DatumVystaveni><DatumPlatby>" + date + "</DatumPlatby>";
  h += "<Mena><Kod>CZK</Kod></Mena>";
  if (variant == 1) h += "<Adresa><Firma><ICO>" + D(s.company_id) + "</ICO></Firma></Adresa>";
  h += "<Nazev>Mzdy " + D(s.month) + "/" + D(s.year) + "</Nazev>";
  return h;
}

std::string AccountParts(std::int64_t account) {
  const std::string d = D(account);
  if (d.size() >= 4) return P(d.substr(0, 3), 3, '0') + P(Mid(d, 4, 4), 4, '0');
  return d + "0000";
}

std::string AmountRecord(const Posting& p, const OutputContext& ctx, std::int64_t account, bool credit) {
  const OutputSettings& s = ctx.settings;
  const std::string number = P(D(ctx.run.item_counter), 9, '0');
  const std::string amount = P(D(p.PKcMd) + "00", 18, '0');
  std::string r = "H/@" + Two(DaysInMonth(s.year, s.month)) + number + "000" + AccountParts(account) +
                  std::string(15, '0') + P(D(p.Vykon), 9, '0') + "00" + P(D(p.NaklS), 10, '0') +
                  std::string(13, '0');
  r += credit ? "000000000000000000 " + amount + " " : amount + " 000000000000000000 ";
  return r;
}

}  // namespace

void WriteMoneyPosting(int pass, Posting& p, OutputContext& ctx) {
  WritePostingRecord909(pass, p, ctx);
  const int variant = ChooseVariant(ctx);
  ctx.run.money_variant = variant;
  if (p.Nazev.empty() && p.NaklS == 0 && p.Vykon == 0 && p.Druh == 0 && TextAsNumber(p.KJ) == 0) return;
  const OutputSettings& s = ctx.settings;
  RunValues& run = ctx.run;
  if (ctx.second_lines.empty()) {
    ctx.xml_total = 0;
    if (variant == 0 || variant == 1) {
      const std::int64_t number = AskNumber(ctx, "Číslo dokladu", "Zadejte prosím číslo dokladu :", 1);
      run.document_text = "ID" + D(s.today_year % 100) + Z(number, 3);
      run.item_counter = AskNumber(ctx, "Index dokladu", "Zadejte počáteční index dokladu :", 1) - 1;
    } else if (variant == 11) {
      run.document_text = "ID" + D(s.year) + Two(s.month);
      run.item_counter = 0;
    } else {
      run.item_counter = AskNumber(ctx, "Číslo dokladu", "Zadejte prosím číslo dokladu :", s.month);
    }
    run.posting_date = PostingDateIso(s);
    run.export_date = TodayIso(s);
    run.exporter_text = W1250(s.exporter_text);
    if (variant == 12) {
      ctx.second_lines.push_back("5/@" + D(s.company_id) + "00" + Two(s.month) + "000MZZN");
      ctx.second_lines.push_back("6/@" + D(s.company_id) + Two(s.month) + "00 0 " + D(s.year));
    } else {
      ctx.second_lines.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
      ctx.second_lines.push_back(HeaderLine(variant, ctx));
    }
  }
  ctx.xml_total += p.PKcMd;
  if (variant == 0) {
    ctx.second_lines[1] += "<RozuctPolozka><Popis>" + XmlEscaped(T(p.Nazev)) + "</Popis><UcMD>" + D(p.PUcet) +
                           "</UcMD><UcD>" + D(p.Ducet) + "</UcD><Castka>" + D(p.PKcMd) + "</Castka><Stred>" +
                           D(p.NaklS) + "</Stred><Cinnost>" + ActivityText(p, s) +
                           "</Cinnost><TypCena>0</TypCena><SazbaDPH>0</SazbaDPH></RozuctPolozka>";
  } else if (variant == 1 || variant == 11) {
    run.item_counter += 1;
    ctx.second_lines[1] += "<Polozky><PolozkaInternihoDokladu><CisloPolozky>" + D(run.item_counter) +
                           "</CisloPolozky><Nazev>" + XmlEscaped(T(p.Nazev) + D(s.month) + "/" + D(s.year)) +
                           "</Nazev><Mnozstvi>1</Mnozstvi><Stredisko><Kod>" + D(CentreCode(p.NaklS, variant)) +
                           "</Kod></Stredisko><JednCena>" + D(p.PKcMd) +
                           "</JednCena><TypCeny>2</TypCeny><DPH><Sazba>0.00</Sazba></DPH><TypObsahu>0</TypObsahu>"
                           "<UcetDal><CisloUctu>" +
                           D(p.Ducet) + "</CisloUctu></UcetDal><UcetMD><CisloUctu>" + D(p.PUcet) +
                           "</CisloUctu></UcetMD><CleneniDPH><Kod/></CleneniDPH></PolozkaInternihoDokladu></Polozky>";
  } else {
    if (p.Nazev.empty()) p.Nazev = "mzdy";
    const std::string number = P(D(run.item_counter), 9, '0');
    ctx.second_lines.push_back(AmountRecord(p, ctx, p.Ducet, true));
    ctx.second_lines.push_back("H/$0001" + number + p.Nazev);
    ctx.second_lines.push_back(AmountRecord(p, ctx, p.PUcet, false));
    ctx.second_lines.push_back("H/$0002" + number + p.Nazev);
  }
}

}  // namespace pel::accounting::outputs
