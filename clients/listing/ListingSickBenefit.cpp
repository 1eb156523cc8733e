// The listings of the element formats: the attachment to a sick-benefit
// claim, the end-of-sick-leave notice, the sick-leave query, the premium
// discount notice and the income statement of work agreements.

#include <string>

#include "clients/listing/ListingKinds.h"

namespace pel::clients::listing::detail {
namespace {


// A labelled value: written only when the record holds the element.
struct TRow {
  // benefit_rows joins the text directly to the label, so the label has to bring its own colon and
  // closing blank. A label of one blank without an element serves as a spacing line.
  const char* label;
  const char* element;  // null: the label alone, always
};

// The order of the list is the order of the lines. The test is whether the element exists, not
// whether it has text: with "nazevZamestnavatel" holding "Alfa" the line is "Firma : Alfa", and
// without the element there is no line. Headings and spacing rows stay even when the rows around
// them drop out.
void benefit_rows(TKindContext& c, const XmlNode* record, std::initializer_list<TRow> list) {
  for (const TRow& r : list) {
    if (r.element == nullptr) {
      c.out(r.label);
      continue;
    }
    if (const XmlNode* e = FindBelow(record, r.element)) c.out(std::string(r.label) + ElementText(e));
  }
}

// Joins two elements in one line, which a TRow cannot do; the listings therefore break their row
// lists where the name belongs. The line is written even when both parts are missing, and a
// surname alone keeps the joining blank in front of it.
void benefit_name_line(TKindContext& c, const XmlNode* record) {
  std::string name;
  if (const XmlNode* j = FindBelow(record, "jmeno")) name = ElementText(j);
  if (const XmlNode* p = FindBelow(record, "prijmeni")) name += " " + ElementText(p);
  c.out("Zaměstnanec : " + name);
}

// The callers return before this when there are no records, so a listing without records has
// neither heading nor count.
void numbered_heading(TKindContext& c, const char* title, std::size_t count) {
  c.out(title);
  c.out(kMainSeparator);
  c.out("Počet odesílaných položek : " + std::to_string(count));
  c.out(kMainSeparator);
}

// Month 3, year 2024, income 25000 and 2 days give "Období : 3/2024 započítatelný příjem : 25000
// vyloučené dny : 2". The parts bring their own separators, so a missing one leaves no gap, but an
// item without a month begins with "/".
std::string item_line(const XmlNode* item) {
  std::string s;
  if (const XmlNode* e = FindBelow(item, "kalendarniMesic")) s += "Období : " + ElementText(e);
  if (const XmlNode* e = FindBelow(item, "kalendarniRok")) s += "/" + ElementText(e);
  if (const XmlNode* e = FindBelow(item, "zapocitatelnyPrijem")) s += " započítatelný příjem : " + ElementText(e);
  if (const XmlNode* e = FindBelow(item, "vylouceneDny")) s += " vyloučené dny : " + ElementText(e);
  return s;
}

// A payment way: its line when the record names it, its details only when
// it is chosen ("A").
void payment(TKindContext& c, const XmlNode* record, const char* label, const char* element,
             std::initializer_list<TRow> details) {
  // Without this element the way is not mentioned at all. With a text other than "A" the line
  // shows that text and the details are held back.
  const XmlNode* opening = FindBelow(record, element);
  if (opening == nullptr) return;
  const std::string chosen = ElementText(opening);
  c.out(std::string(label) + chosen);
  // The details are looked up from the record and not from the opening element. Ways that list the
  // same name, such as "ucetCislo" or "obec", therefore read it from the same place.
  if (chosen == "A") benefit_rows(c, record, details);
}

// The four ways are tested one by one and do not exclude each other, so a record may show several.
// ListSickBenefitAttachment calls this for the newer client alone.
void payment_blocks(TKindContext& c, const XmlNode* r) {
  payment(c, r, "Vyplatit na účet ČR : ", "vyplatitUcetCR",
          {{"Předčíslí : ", "predcisli"},
           {"Číslo účtu : ", "ucetCislo"},
           {"Specifický symbol : ", "specSymbol"},
           {"Id kód banky : ", "bankaKod"}});
  payment(c, r, "Vyplatit na účet mimo ČR : ", "vyplatitUcetCizina",
          {{"Stát : ", "stat"},
           {"IBAN : ", "IBAN"},
           {"Číslo účtu : ", "ucetCislo"},
           {"Název účtu příjemce  : ", "ucetNazev"},
           {"Název peněžního ústavu : ", "bankaNazev"},
           {"Typ ID banky : ", "bankaTypId"},
           {"Id kód banky : ", "bankaKod"},
           {"Obec : ", "obec"},
           {"Ulice : ", "ulice"},
           {"Číslo domu popisné : ", "cisloPopis"},
           {"Číslo domu orientační : ", "cisloOrient"},
           {"PSČ : ", "psc"}});
  payment(c, r, "Vyplácení na adresu : ", "vyplatitAdresa",
          {{"Obec : ", "obec"},
           {"Ulice : ", "ulice"},
           {"Číslo domu popisné : ", "cisloPopis"},
           {"Číslo domu orientační : ", "cisloOrient"},
           {"PSČ : ", "psc"}});
  // Cash needs no further data, hence the empty list: the line with the choice is the whole block.
  payment(c, r, "Vyplácení v hotovost : ", "vyplatitHotovost", {});
}

}  // namespace

// Serves several kinds in both dispatch tables. The row lists are split where the two clients
// differ and where a line needs more than one element, so the order of the calls is the order on
// the screen.
void ListSickBenefitAttachment(TKindContext& c) {
  const XmlNode* filing = FindFrom(c.root, "NEMPRI");
  const auto records = FindAllBelow(filing, "datovaVeta");
  if (records.empty()) return;
  // Read once for the whole listing. For the older client the correction and note, the enforcement
  // and insolvency rows and the payment block are left out.
  const bool older = c.older();
  numbered_heading(c, "Elektronické podání příloh k žádosti o dávku nemocenského pojištění (NEMPRI): ",
                   records.size());
  for (std::size_t n = 0; n < records.size(); ++n) {
    const XmlNode* r = records[n];
    c.out(std::to_string(n + 1) + ")");
    benefit_rows(c, r, {{"Číslo rozhodnutí : ", "cisloPotvrzeni"}, {"Druh žádosti : ", "druhDavky"}});
    if (!older) benefit_rows(c, r, {{"Opravné podání : ", "opravnePodani"}, {"Poznámka : ", "poznamka"}});
    benefit_rows(c, r,
                 {{"Pro OSSZ kód : ", "kodOSSZ"},
          {"Pro OSSZ název : ", "nazevOSSZ"},
          {" ", nullptr},
          {"Zaměstnavatel : ", nullptr},
          {"Firma : ", "nazevZamestnavatel"},
          {"Variabilní symbol : ", "VSZamestnavatel"},
          {" ", nullptr}});
    // Stands between two row lists because the name is put together from two elements; it has to
    // follow the employer block and come before the birth number.
    benefit_name_line(c, r);
    benefit_rows(c, r,
                 {{"rč. : ", "rodneCislo"},
          {"Zaměstnán od : ", "zamestnanOd"},
          {"Zaměstnán do : ", "zamestnanDo"},
          {"Druh činnosti: ", "druhCinnosti"},
          {" ", nullptr},
          {"Rozhodné období od : ", "rozhodneObdobiOd"},
          {"Rozhodné období do : ", "rozhodneObdobiDo"}});
    // One line for each month of the decisive period, between its dates and the totals. A record
    // without "polozka" elements goes straight on to the totals.
    for (const XmlNode* item : FindAllBelow(r, "polozka")) c.out(item_line(item));
    // The totals are read from the record's own elements and not summed from the item lines above,
    // so both show what the filing states.
    benefit_rows(c, r,
                 {{" ", nullptr},
          {"Započítatelný příjem celkem : ", "zapocitatelnyPrijemCelkem"},
          {"Vyloučené dny celkem : ", "vylouceneDnyCelkem"},
          {"Pravděpodobná výše příjmu : ", "pravdepodobnaVysePrijmu"},
          {"Počet odpracovaných hodin : ", "pocetOdpracovanychHodin"},
          {"Pracovní doba : ", "pracovniDoba"},
          {"Pracoval v den soc.události : ", "pracoval"},
          {"Pobírá důchod : ", "pobiraDuchod"},
          {"Druch důchodu : ", "druhDuchodu"},
          {"Je student : ", "jeStudentem"},
          {"Spadá zaměstnání do prázdnin : ", "spadaDoPrazdnin"},
          {"Je v době volna v prvním zaměstnání : ", "dobaVolnaPrvniZamestnani"},
          {"Pracovní volno od : ", "volnoBezNahradyOd"},
          {"Pracovní volno do : ", "volnoBezNahradyDo"},
          {"Nastupuje na PPM : ", "nastupujePPM"},
          {"Datum narozeni dítěte : ", "narozeniDitete"},
          {"Neredukovaný DVZ pro PPM : ", "neredukovanyDVZPPM"},
          {"Převedení na jinou práci : ", "prevedenaNaJinouPraci"}});
    if (!older) benefit_rows(c, r, {{"Je exekuce : ", "exekuce"}, {"Je insolvence : ", "insolvence"}});
    benefit_rows(c, r, {{"Další sdělení : ", "dalsiSdeleni"}, {" ", nullptr}});
    // The older client gets a plain heading for the contact person in place of the payment block.
    // The contact rows after the branch are common to both.
    if (!older) {
      c.out("Platební údaje : ");
      payment_blocks(c, r);
      c.out(kEmptyLine);
    } else {
      c.out("Kontaktní pracovník :");
    }
    benefit_rows(c, r,
                 {{"Kontaktní pracovník : ", "kontaktniPracovnik"},
          {"Kontaktní telefon : ", "kontaktniTelefon"},
          {" ", nullptr},
          {"Podáno v  : ", "podanoV"},
          {" ", nullptr}});
  }
}

// "PodaniHZUPN" serves as a gate only: without it nothing is listed, but the forms are then looked
// up from the root. There is no branch for the older client here, since its dispatch table does
// not lead to this listing.
void ListEndOfSickLeave(TKindContext& c) {
  if (FindFrom(c.root, "PodaniHZUPN") == nullptr) return;
  const auto records = FindAllFrom(c.root, "FormularHZUPN");
  if (records.empty()) return;
  numbered_heading(c, "Elektronické podání hlášení zaměstnavatele pojištěné při ukončení DPN: ", records.size());
  for (std::size_t n = 0; n < records.size(); ++n) {
    const XmlNode* r = records[n];
    c.out(std::to_string(n + 1) + ")");
    benefit_rows(c, r,
                 {{"Číslo potvrzení : ", "cisloPotvrzeni"},
          {"Opravné podání : ", "opravnePodani"},
          {"Pro OSSZ kód : ", "kodOSSZ"},
          {"Pro OSSZ název : ", "nazevOSSZ"},
          {" ", nullptr},
          {"Zaměstnavatel : ", nullptr},
          {"Firma : ", "nazevZamestnavatel"},
          {"IČ : ", "ICZamestnavatel"},
          {" ", nullptr},
          {"Variabilní symbol : ", "variabilniSymbol"},
          {" ", nullptr}});
    benefit_name_line(c, r);
    // The element names differ between the formats: "rodCislo" here is "rodneCislo" in the
    // attachment, and the variable symbol has another name too. That is why each listing keeps its
    // own rows and a list cannot be reused unchecked.
    benefit_rows(c, r,
                 {{"rč. : ", "rodCislo"},
          {"Zaměstnán od : ", "zamestnanOd"},
          {"Zaměstnán do : ", "zamestnanDo"},
          {"Druh činnosti: ", "druhCinnosti"},
          {" ", nullptr},
          {"Rozhodné období od : ", "rozhodneObdobiOd"},
          {"Rozhodné období do : ", "rozhodneObdobiDo"},
          {"Zaměstnanec začal vykonávat zaměstnání : ", "navratDoPrace"},
          {"Zaměstnanec nezačal vykonávat zaměstnání z důvodu : ", "duvodNavratDoPrace"},
          {"Datum návratu do práce : ", "datumNavratDoPrace"},
          {"Počet odpr. hod. zaměstnancem poslední den DPN : ", "pocetOdpracHodinPoslDenPD"},
          {"Pracovní doba zaměstnance poslední den DP DPN : ", "pracovniDobaPoslDenPD"},
          {"Datum práce od : ", "pracovalOd"},
          {"Datum práce do : ", "pracovalDo"}});
  }
}

// The title is written before the query element is looked for, so a document without "DZDPN" shows
// the title alone. A query has no records to count or number.
void ListSickLeaveQuery(TKindContext& c) {
  c.out("Dotaz na dočasnou pracovní neschopnost.");
  if (const XmlNode* q = FindFrom(c.root, "DZDPN"))
    benefit_rows(c, q, {{"Dotaz DPN od : ", "DatumOd"}, {"Dotaz DPN do : ", "DatumDo"}});
}

// Lists a single notice, so there is no count and no numbering. The title comes first and remains
// as the only line when "podaniOzuspoj" is not found.
void ListPremiumDiscountNotice(TKindContext& c) {
  c.out("Oznámení záměru uplatňovat slevu na pojistném.");
  const XmlNode* r = FindFrom(c.root, "podaniOzuspoj");
  if (r == nullptr) return;
  if (const XmlNode* t = FindBelow(r, "typpodani")) {
    const std::string type = ElementText(t);
    // The codes 1, 2 and 3 become a sentence for start, end and cancellation. Another code writes
    // no line at all, and the rest of the notice is listed as usual.
    if (type == "1") c.out("Uplatnění - přihlášení záměru");
    else if (type == "2") c.out("Skončení záměru");
    else if (type == "3") c.out("Storno záměru");
  }
  benefit_rows(c, r,
               {{"Záměr uplatňovat slevu na pojistném ode dne : ", "datumOd"},
        {"Skončení uplatňování slevy na pojistném ke dni : ", "datumDo"},
        {"Pro OSSZ kód : ", "kodOSSZ"},
        {" ", nullptr},
        {"Zaměstnavatel : ", nullptr},
        {"Firma : ", "nazev"},
        {"IČ : ", "IC"},
        {"Variabilní symbol : ", "vs"},
        {" ", nullptr}});
  benefit_name_line(c, r);
  benefit_rows(c, r, {{"rč. : ", "rodneCislo"}, {"Datum narození : ", "datumNarozeni"}});
  // Looked up from the root and not from the notice, so the person who filled it in is found
  // outside "podaniOzuspoj" as well. The name is given surname first here, the other way round
  // than in benefit_name_line.
  if (const XmlNode* w = FindBelow(c.root, "pracovnik")) {
    c.out("Vyplnil : " + ElementText(FindBelow(w, "prijmeni")) + " " + ElementText(FindBelow(w, "jmeno")));
    benefit_rows(c, w, {{"Telefon : ", "telefon"}, {"e-mail : ", "email"}});
  }
}

// Works like ListEndOfSickLeave: the outer element has to exist, the records are then collected
// from the root and numbered from 1.
void ListWorkAgreementIncome(TKindContext& c) {
  if (FindFrom(c.root, "podaniVpdpp") == nullptr) return;
  const auto records = FindAllFrom(c.root, "formularVpdpp");
  if (records.empty()) return;
  numbered_heading(c, "Elektronické podání výkaz příjmů zaměstnancůna základě dohody o provedení práce : ",
                   records.size());
  for (std::size_t n = 0; n < records.size(); ++n) {
    const XmlNode* r = records[n];
    c.out(std::to_string(n + 1) + ")");
    std::string period = "Za období : " + ElementText(FindBelow(r, "obdobiMesic"));
    // The separator is added with the year: month 3 and year 2024 give "Za období : 3\2024", and
    // without a year the line ends after the month.
    if (const XmlNode* y = FindBelow(r, "obdobiRok")) period += "\\" + ElementText(y);
    c.out(std::move(period));
    // Names such as "kodOssz" and "ico" are spelled differently from "kodOSSZ" and "IC" in the
    // other formats. XML names are case-sensitive, so the spelling has to stay as this format has
    // it.
    benefit_rows(c, r,
                 {{"Pro OSSZ kód : ", "kodOssz"},
          {"Zaměstnavatel : ", nullptr},
          {"Firma : ", "nazev"},
          {"IČ : ", "ico"},
          {" ", nullptr},
          {"Variabilní symbol : ", "vs"},
          {" ", nullptr}});
    benefit_name_line(c, r);
    benefit_rows(c, r,
                 {{"Rodné příjmení : ", "rodnePrijmeni"},
          {"RČ : ", "rodneCislo"},
          {"Dat. nar. : ", "datumNarozeni"},
          {"Místo nar. : ", "mistoNarozen"},
          {"St. občanství : ", "statniObcanstvi"},
          {"Pohlaví : ", "pohlavi"},
          {"ZP : ", "kodZdravotniPojistovny"},
          {"Akce : ", "akce"},
          {"Zaměstnán od : ", "zamestnaniOd"},
          {"Zaměstnán do : ", "zamestnaniDo"},
          {"Kód DPP: ", "kodDpp"},
          {" ", nullptr},
          {"MR : ", "zmr"},
          {"Příjmy : ", "prijmyZuctovane"},
          {"Příjem po skončení : ", "prijemPoSkonceni"}});
  }
}

}  // namespace pel::clients::listing::detail
