// The listing of the employer's premium statement in the schema versions
// 2009 to 2023: one record whose sections depend on the version (the kind).

#include <string>

#include "clients/listing/ListingKinds.h"

namespace pel::clients::listing::detail {
namespace {


// Writes one premium statement from top to bottom as labelled lines. Two things shape it: the kind
// k opens or closes sections, and the client, through older, moves or drops some premium lines.
// Values are looked up by element name from the document root through find, row and text, so a
// section does not depend on where its elements stand; only the discount's employees are read
// below their own element. any_of serves the section tests that follow the totals.
bool any_of(int k, std::initializer_list<int> kinds) {
  for (int x : kinds)
    if (x == k) return true;
  return false;
}

}  // namespace

// Without pvpoj nothing is written; with pvpoj but no prehled below it the listing ends after the
// title and separator. Neither case touches c.data_error.
void ListPremiumStatement(TKindContext& c, int k) {
  XmlNode* p = FindFrom(c.root, "pvpoj");
  if (p == nullptr) return;
  // Outside the discount's employee loop every value is the first of its
  // name anywhere in the document.
  const auto find = [&](std::string_view name) { return FindFrom(c.root, name); };
  // A missing element drops its whole line, while one that is present but empty still shows the
  // label.
  const auto row = [&](std::string_view label, std::string_view element) {
    if (const XmlNode* e = find(element)) c.out(std::string(label) + ElementText(e));
  };
  // Meant for lines joined from several values; the address line, for one, is written whichever of
  // its parts were found.
  const auto text = [&](std::string_view element) { return ElementText(find(element)); };
  const bool older = c.older();

  c.out("Elektronické přehledu o výši pojistného (PVPOJ): ");
  c.out(kMainSeparator);
  const XmlNode* h = FindBelow(p, "prehled");
  if (h == nullptr) return;
  const std::string type = Attr(h, "typPrehledu");
  // Stays for a missing type or any other first letter. Only the first character counts, and case
  // matters: "N" gives řádný, "n" does not.
  std::string type_text = "nezjištěno";
  if (!type.empty() && type[0] == 'N') type_text = "řádný";
  if (!type.empty() && type[0] == 'S') type_text = "storno";
  if (!type.empty() && type[0] == 'Z') type_text = "opravný";
  c.out("Typ podání : " + type_text);
  c.out("CorrId stornovaneho zaznamu : " + Attr(h, "corrIDStorna"));
  // The year decides about the line: rok 2022 with mesic 3 gives "Období 3/2022", a month alone
  // gives nothing.
  if (const XmlNode* year = find("rok")) c.out("Období " + text("mesic") + "/" + ElementText(year));

  c.out(kEmptyLine);
  c.out("Identifikační údaje zaměstnavatele :");
  c.out(Repeat('-', 47));
  row("Název zaměstnavatele : ", "nazev");
  row("IČ : ", "IC");
  row("Variabilní symbol :", "vs");
  c.out("Adresa :");
  c.out("Ulice: " + text("ulice") + " " + text("cisloDomu"));
  row("Obec : ", "obec");
  row("Psč : ", "PSC");
  row("Stát : ", "stat");
  c.out(kEmptyLine);
  c.out("Pojistné :");
  row("Úhrn vyměřovacích základů bez ds. : ", "uhrnVymerovacichZakladuPbezDS");
  if (k != 23) row("Úhrn vyměřovacích základů s ds. : ", "uhrnVymerovacichZakladuPsDS");
  // The employee's premium has one place per client: here for the older form, after the employer's
  // totals for the other.
  if (older) row("Pojistné zaměstnance : ", "pojistneZamestnance");
  row("Pojistné zaměstnavatel : ", "pojistneZamestnavatele");
  row("Úhrn pojistného bez ds. : ", "uhrnPojistnehoPbezDS");
  row("Úhrn pojistného s ds. : ", "uhrnPojistnehoPsDS");
  row("Úhrn vyměřovacích základů : ", "uhrnVymerovacichZakladu");
  row("Úhrn pojistného na pojistné na nemocenské : ", "uhrnPojistneho");
  row("Pojistné pouze na důchodové pojištění – Úhrn vyměřovacích základů : ", "uhrnVymerovacichZakladuDuchodove");
  row("Pojistné pouze na důchodové pojištění – Úhrn pojistného : ", "uhrnPojistnehoDuchodove");
  if (!older) {
    row("Úhrn vyměřovacích základů běžní : ", "uhrnVymerovacichZakladuBezni");
    row("Pojistné běžní celkem : ", "pojistneZamestnavateleBezni");
    row("Úhrn vyměřovacích základů záchranáři : ", "uhrnVymerovacichZakladuZachranari");
    row("Pojistné záchranáři celkem : ", "pojistneZamestnavateleZachranari");
    row("Pojistné zaměstnavatele celkem : ", "pojistneZamestnavateleCelkem");
    row("Pojistné zaměstnance : ", "pojistneZamestnance");
  }
  row("Pojistné celkem : ", "pojistneCelkem");
  // All three conditions must hold: a kind 23 filing without a sleva element has no discount part,
  // and the sick-leave client never shows one.
  if (!older && k == 23 && find("sleva") != nullptr) {
    row("Počet zaměstnanců s upl. slevou : ", "pocetZamestnancu");
    row("Úhrn vyměřovacích základů s upl. slevou : ", "uhrnVymerovacichZakladu");
    row("Sleva na pojistném s upl. slevou : ", "pojistneSleva");
    const auto people = FindAllFrom(c.root, "zamestnanec");
    if (!people.empty()) {
      c.out("Zaměstnanci se slevou :");
      for (const XmlNode* z : people) {
        c.out(Repeat('-', 43));
        if (const XmlNode* surname = FindBelow(z, "prijmeni"))
          c.out(ElementText(surname) + " " + ElementText(FindBelow(z, "jmeno")));
        // Searches below this employee only; row would repeat the document's first value of that
        // name for every person.
        const auto own = [&](std::string_view label, std::string_view element) {
          if (const XmlNode* e = FindBelow(z, element)) c.out(std::string(label) + ElementText(e));
        };
        own("Datum narození : ", "datumNarozeni");
        own("Rodné číslo : ", "rodneCislo");
        own("Vyměřovací základ : ", "vymerovaciZaklad");
        own("Důvod uplatnění slevy : ", "duvodSlevy");
        own("Rozsah kratší pracovní doby : ", "kratsiPracovniDoba");
        c.out(Repeat('-', 43));
      }
    }
  }
  if (!older && k == 20) {
    row("Uplatňovat snížení vym. základu : ", "uplatneniSnizeniVymerovacihoZakladu");
    row("Snížený vym. základ : ", "snizenyVymerovaciZakladZamestnavatele");
  }
  if (!older && k == 21) {
    row("Počet zaměstnanců s karanténním příspěvkem : ", "pocetZamestancu");
    row("Úhrn odečítaných karanténních příspěvků : ", "uhrnOdecitanychKarantennichPrispevku");
    row("Pojistné úhrada : ", "pojistneUhrada");
  }
  // From here on the section tests look at the kind alone, for both clients. Kind 9 gets
  // discounts, wage compensation and benefits; 20 goes without wage compensation; 23 keeps only
  // the discounts; 7 has wage compensation and its own difference line.
  if (!any_of(k, {6, 7})) {
    row("Úhrn slev na pojistném podle § 21a zákona - Počet zaměstnanců : ", "slevyPocetZamestnancu");
    row("Úhrn slev na pojistném podle § 21a zákona - Výše slevy : ", "slevyVyse");
    row("Rozdíl mezi pojistným celkem a slevami na pojistném : ", "rozdilPojistneSlevy");
  }
  if (!any_of(k, {11, 13, 20, 21, 23})) {
    // The kind alone brings the heading, even when no row below it finds its element.
    c.out(kEmptyLine);
    c.out("Náhrady mzdy :");
    row("Úhrn zúčtovaných náhrad mzdy : ", "uhrnZuctovanychNahrad");
    row("Polovina zúčtovaných náhrad mzdy : ", "polovinaZuctovanychNahrad");
  }
  // Same label as the last benefits line but another element. The two conditions exclude each
  // other, so a listing shows at most one of them.
  if (any_of(k, {6, 7})) row("Rozdíl mezi pojistným celkem : ", "rozdilPojistneNahrady");
  if (!any_of(k, {6, 7, 21, 23})) {
    c.out(kEmptyLine);
    c.out("Dávky :");
    row("Počet proplacených dnů nemocenské : ", "nemocenskeDny");
    row("Počet proplacených dnů ošetřovné : ", "osetrovneDny");
    row("Částka vyplacených dávek ošetřovné : ", "osetrovneCastka");
    row("Počet nových případů peněžitá - pomoc v mateřství : ", "vypomocMaterstviPripady");
    row("Částka vyplacených dávek - peněžitá pomoc v mateřství : ", "vypomocMaterstviCastka");
    row("Počet proplacených případů - vyrovnávací příspěvek v těhotenství a mateřství : ",
        "vyrovnavaciPrispevekMaterstviPripady");
    row("Částka vyplacených dávek - vyrovnávací příspěvek v těhotenství a mateřství : ",
        "vyrovnavaciPrispevekMaterstviCastka");
    row("Úhrn vyplacených dávek : ", "uhrnVyplacenychDavek");
    row("Rozdíl mezi pojistným celkem : ", "rozdilPojistneSlevyDavky");
  }
  c.out(kEmptyLine);
  // The blank line goes with the account, so a missing one leaves no second gap; the office name
  // and the fill date work the same way.
  if (const XmlNode* account = find("bankaCisloUctu")) {
    c.out("Číslo účtu (nebo) IBAN : " + ElementText(account));
    c.out(kEmptyLine);
  }
  c.out("OSSZ :");
  row("Kód OSSZ z číselníku okresů : ", "kodOSSZ");
  if (const XmlNode* office = find("nazevOSSZ")) {
    c.out("Název-Místně příslušná OSSZ (ÚP PSSZ) : " + ElementText(office));
    c.out(kEmptyLine);
  }
  c.out("Vyplnil : " + text("prijmeni") + " " + text("jmeno"));
  row("Telefon : ", "telefon");
  row("e-mail : ", "email");
  c.out(kEmptyLine);
  c.out(kEmptyLine);
  if (const XmlNode* filled = find("datumVyplneni")) {
    c.out("Datum vyplnění : " + ElementText(filled));
    c.out(kEmptyLine);
  }
  if (const XmlNode* note = find("poznamka")) {
    const std::string t = ElementText(note);
    // Unlike in row, an empty value drops the label as well.
    if (!t.empty()) c.out("Poznámka : " + t);
  }
}

}  // namespace pel::clients::listing::detail
