/*
 * Builds a complete JMHZ submission through the typed binding and validates it against the schema.
 * The Fill functions each write one block into a binding object they are handed, and
 * BuildFullFiling calls them to assemble the header, the summary, the PVPOJ statement and eight
 * person forms. The binding places an element where it is first touched, so the order of calls in
 * this code is the order of elements in the document and must follow the schema. The saved text
 * carries one namespace, so WithPartNamespaces adds those of the parts before validation. A second
 * test shows that swapping two header members is enough to be refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "filings/jmhz/xml/JmhzPodani.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::jmhz::xml {
namespace {

using pel::xml::TXMLDocument;

std::string JmhzXsd() { return testsupport::SourcePath("filings/jmhz/xml/tests/data/jmhz/jmhzPodani.xsd"); }

// What the writer does to the saved text: the parts' default namespaces.
std::string WithPartNamespaces(std::string text) {
  // A default namespace holds for the element that declares it and for its descendants, so one
  // declaration on the top element of a part moves the whole part. The root, the header and the
  // form wrappers keep the submission namespace.
  text = pel::xml::InjectNamespace(text, "souhrn", kJmhzSouhrnNamespace);
  text = pel::xml::InjectNamespace(text, "PVPOJ", kJmhzPvpojNamespace);
  // Has to name each form body the filing uses; a kind left out would stay in the submission
  // namespace. A kind that does not occur is harmless: the header-only filing in the last test
  // goes through here and validates.
  for (const char* kind : {"bezPriznaku", "pestoun", "cinnostKS", "vezen", "mezinarodniPronajemSily", "jinyPrijem",
                           "ozpTpp", "odlozenyPrijem"}) {
    text = pel::xml::InjectNamespace(text, kind, kJmhzFormNamespace);
  }
  return text;
}

// Serves children, partners and other supporting persons alike. Only the first name varies, so
// several persons in one filing share a rodneCislo, which the schema accepts.
void FillPerson(TXMLOsobaType& person, const char* name) {
  person.Set_jmeno(name);
  person.Set_prijmeni("Nováková");
  person.Set_datumNarozeni("2015-04-01");
  person.Set_rodneCislo("1554010123");
}

// Used for seven of the eight form kinds. The cinnostKS form identifies its person by ikMpsv and
// idPpv instead.
void FillIdentification(TXMLIdentifikaceType& id) {
  id.Set_prijmeni("Dvořák");
  id.Set_jmeno("Jiří");
  id.Set_datumNarozeni("1980-05-17");
  id.Set_datumNastupu("2020-01-01");
  id.Set_druhCinnosti("1");
}

// Call it before touching the form's body, so that hlavicka stands first in the form. The guid_end
// argument completes the last group of the identifier: "0305e82c33" plus "01" gives the twelve
// digits "0305e82c3301". It must therefore be two characters, and different for each form to keep
// the identifiers apart.
void FillHeader(TXMLJmhzType_formulareOsob_formularOsoby& form, const char* guid_end) {
  auto& head = form.Get_hlavicka();
  head.Set_idFormulare(std::string("3f2504e0-4f89-11d3-9a0c-0305e82c33") + guid_end);
  head.Set_typFormulare("R");
  head.Set_primarniPpv(true);
}

// The fullest income block, shared by the bezPriznaku, cinnostKS and odlozenyPrijem forms. Its
// setters are of two kinds: some amounts are passed as text and some as numbers.
void FillPrijmy(TXMLPrijmyBezPriznakuType& income) {
  income.Set_zuctovanoCelkem("42000");
  income.Set_osvobozenoCelkem("1000");
  income.Set_odmenyNerezident("0");
  auto& contribution = income.Get_prispevekZamestnavatele();
  contribution.Set_prispevekZelSporeniOsvob(500);
  contribution.Set_prispevekZelPojDlPece("0");
  contribution.Set_prispevekPenzPripoj(1000);
  contribution.Set_prispevekDoplnPenzPripoj(0);
  // A negative amount, to show that the number is written with its sign and that the schema takes
  // it.
  contribution.Set_prispevekPenzPoj(-200);
  contribution.Set_prispevekZivotPoj("300");
  contribution.Set_prispevekDip("400");
}

// The amounts agree with each other: 6300 is 15 percent of 42000, and 3730 is 6300 less the 2570
// that FillProhlaseni sets as zakladniSleva.
void FillZaloha(TXMLZalohaNaDanType& advance) {
  advance.Set_zakladDane("42000");
  advance.Set_vypoctenaZaloha("6300");
  advance.Set_danZalohaPoSleve("3730");
  advance.Set_danBonus("0");
}

void FillZvlastniSazba(TXMLZvlastniSazbaDaneBezPriznakuType& special) {
  // 15 percent of 11999 is 1799.85, which the next amount holds as the whole number 1800.
  special.Set_zakladDane("11999");
  special.Set_srazenaDan("1800");
  special.Set_odmenaNerezident("0");
  special.Set_srazenaDanNerezident("0");
}

// Writes the declaration in full, with one other supporting person and one child. Some callers set
// prohlaseniPoplatnika to false and still call this, and the schema accepts the pair.
void FillProhlaseni(TXMLProhlaseniPoplatnikaDaneType& declaration) {
  declaration.Set_zakladniSleva("2570");
  declaration.Set_zakladniSlevaInvalidita12("0");
  declaration.Set_rozsirenaSlevaInvalidita3("0");
  declaration.Set_slevaZTPP("0");
  declaration.Set_danoveZvyhodneniDetiMesic("1267");
  // The block follows the flat amount of nearly the same name set just above; they are two
  // separate elements.
  auto& benefit = declaration.Get_zvyhodneniDetiMesic();
  benefit.Set_vyzivujeJinaOsoba(true);
  FillPerson(benefit.Get_jineOsoby().Add(), "Petr");
  auto& child = benefit.Get_vyzivovaneDeti().Add();
  FillPerson(child.Get_dite(), "Eva");
  child.Set_prukazZtpp(false);
  child.Set_poradi("1");
  // Stays after the nested block: set earlier, the element would be created ahead of
  // zvyhodneniDetiMesic.
  declaration.Set_slevaDite("1267");
}

// The yearly income of 504000 is twelve times the monthly 42000. Both optional branches of the
// yearly result, partner and children, are filled so that their nested lists are validated as
// well.
void FillRocniUhrny(TXMLRocniUhrnyType& totals) {
  totals.Set_prijemSrazkDanZvlSazba("0");
  totals.Set_danSrazenaZvlSazba("0");
  totals.Set_prijemZdanitelnyCelkem("504000");
  totals.Set_prijemZdanitelnyDoplatek("0");
  totals.Set_zalohaPrijmy("504000");
  totals.Set_zalohaDoplatky("0");
  totals.Set_rocniZuctovaniZadost(true);
  totals.Set_rocniZuctovaniProvedeno(true);
  auto& result = totals.Get_vysledekRocnihoZuctovani();
  // Another signed value: this result may be negative, while the two after it are given as 1200
  // and 0.
  result.Set_preplatekRok(-250);
  result.Set_danPreplatekRok(1200);
  result.Set_danBonusPreplatekRok(0);
  result.Set_uplatnenaSlevaNaPartnera(true);
  // One partner entry has its own list of children, filled here with two to cover repetition. The
  // partner's person data must be touched before that list.
  auto& partner = result.Get_slevaNaPartnera().Add();
  FillPerson(partner.Get_partnerUdaje(), "Jana");
  FillPerson(partner.Get_deti().Add(), "Eva");
  FillPerson(partner.Get_deti().Add(), "Adam");
  partner.Set_prukazZtpp(false);
  partner.Set_slevaPocetMesicu("12");
  partner.Set_slevaPocetMesicuZtpp("0");
  result.Set_uplatnenoZvyhodneniNaDeti(true);
  auto& children = result.Get_zvyhodneniNaDeti();
  children.Set_vyzivujeJinaOsoba(true);
  auto& other = children.Get_jineOsoby().Add();
  FillPerson(other.Get_osoba(), "Petr");
  // The yearly block uses texts of twelve characters where the monthly declaration uses a single
  // value. "AAANNNNNNNNN" is three A and nine N. In the same way prukazZtpp of a child is twelve
  // letters here but a bool in FillProhlaseni, and poradi is twelve digits instead of one.
  other.Set_mesiceVyzivovani("AAANNNNNNNNN");
  auto& child = children.Get_vyzivovaneDeti().Add();
  FillPerson(child.Get_dite(), "Eva");
  child.Set_prukazZtpp("NNNNNNNNNNNN");
  child.Set_poradi("111111111111");
}

void FillMzdaCista(TXMLMzdaCistaBezPriznakuType& net) {
  net.Set_mzdaCista("32000");
  // The flag goes with the srazky block filled at the end of this function. The vezen form sets it
  // to false and leaves that block out, so both combinations are validated.
  net.Set_srazkyZeMzdyEvidovany(true);
  auto& ozp = net.Get_vydelekOZP();
  ozp.Set_mzdaOzpUhradaDatum("2026-02-10");
  ozp.Set_mzdaOzpHotovost(false);
  ozp.Set_mzdaOzpSrazka(false);
  auto& deductions = net.Get_srazky();
  deductions.Set_srazkaPlneniZel("0");
  deductions.Set_srazkaSkodaZec("0");
  deductions.Set_srazkaStrava("1200");
  deductions.Set_srazkaZavazkyZec("0");
}

// Writes one line in one of two shapes. With full set, all the day counts are written; without it
// eleven of them are left out, six under vylouceneDny and five under odecitaneDny. Only the vezen
// form asks for the short shape.
void FillEldp(TXMLEldp& line, bool full) {
  line.Set_kod("101");
  line.Set_platnostOd("2026-01-01");
  line.Set_platnostDo("2026-01-31");
  // Both end dates count: from 1 to 31 January is 31 days.
  line.Set_pocetDnu("31");
  line.Set_vymerovaciZaklad("42000");
  auto& excluded = line.Get_vylouceneDny();
  // The total equals the parts below it: 2 for docasNeschopnost and 0 for the rest.
  excluded.Set_vylouceneDobyCelkem("2");
  excluded.Set_docasNeschopnost("2");
  excluded.Set_penezitaPomocMaterstvi("0");
  // The optional counts are split into two groups because vyloucenePar18, written in both shapes,
  // stands between them. Merging the two conditions would move that element out of its place.
  if (full) {
    excluded.Set_osetrovaniClenaRodiny("0");
    excluded.Set_otcovska("0");
    excluded.Set_vyloucenePar16("0");
  }
  excluded.Set_vyloucenePar18("0");
  if (full) {
    excluded.Set_omluvenaNepritomnost("0");
    excluded.Set_pracovniNeschopnost("0");
    excluded.Set_vyplaceniDavek("0");
  }
  auto& deducted = line.Get_odecitaneDny();
  deducted.Set_odecitaneDobyCelkem("0");
  deducted.Set_pracovniNeschopnost("0");
  deducted.Set_materstvi("0");
  if (full) {
    deducted.Set_osetrovaniSNarokem("0");
    deducted.Set_osetrovaniBezNaroku("0");
    deducted.Set_otcovska("0");
    deducted.Set_neplaceneVolno("0");
    deducted.Set_neomluveneAbsence("0");
  }
}

// Shows both answers to the same kind of question: the first flag is true and is followed by its
// details, the second is false and has none.
void FillSlevaZamestnance(TXMLSlevaZamestnanceType& discount) {
  discount.Set_slevaZamestnanceEvidovana(true);
  discount.Get_slevaZamestnance().Set_vyseSlevy("100");
  discount.Set_slevaZamestnanceOvoZelEvidovana(false);
}

void FillSlevaZamestnavatele(TXMLSlevaZamestnavateleType& discount) {
  discount.Set_slevaZamestnavateleEvidovana(true);
  discount.Get_slevaZamestnavateleRozpad().Set_pracovniDobaKratsi("20");
  discount.Get_slevaZamestnavateleRozpad().Set_duvodUplatneni("A");
}

// Filled for the bezPriznaku and cinnostKS forms. All the sub-blocks are written, so a change in
// the schema for any of them shows up through either form.
void FillPozice(TXMLVykonavanaPoziceType& position) {
  auto& place = position.Get_mistoVykonuPrace();
  place.Set_obec("Brno");
  place.Set_kodObce("582786");
  place.Set_kodStatu("CZ");
  position.Set_uplatnujiPrispevekApz(false);
  position.Set_funkcniPozitky(false);
  position.Set_docasnePrideleniEvidovano(true);
  auto& assignments = position.Get_docasnePrideleni();
  // The two list items take the two shapes of an entry: the first is named by its ico alone, the
  // second by a zahranicniOsoba block.
  assignments.Add().Set_ico("12345678");
  auto& foreign = assignments.Add().Get_zahranicniOsoba();
  foreign.Set_kodStatu("SK");
  foreign.Set_identifikace("12345678");
  foreign.Set_nazev("Firma s.r.o.");
  auto& fund = position.Get_fondPracovniDoby();
  fund.Set_stanovenyFond("168");
  fund.Set_sjednanyFond("168");
  fund.Set_stanovenaTydenniDoba("40");
}

void FillOdpracovaneHodiny(TXMLOdpracovaneHodinyType& hours) {
  hours.Set_pocet("160");
  auto& breakdown = hours.Get_rozpad();
  breakdown.Set_prescas("8");
  auto& mining = breakdown.Get_hornictvi();
  mining.Set_smenyUran("0");
  mining.Set_smenyOstatni("2");
  mining.Set_expoziceNpeDosazeniDatum("2026-01-20");
  auto& risk = breakdown.Get_riziko();
  risk.Set_hodinyOdpracovanePocet("40");
  // This list holds plain values, so Add takes the text itself, unlike the lists whose Add is
  // called empty and returns an element to fill.
  risk.Get_kategorizaceRizika().Add("3");
  risk.Get_kategorizaceRizika().Add("4");
}

// Shared by every form kind except ozpTpp, which has no prijem block here.
void FillPrijem(TXMLPrijemType& income) {
  income.Get_dan().Set_zakladDane("42000");
  income.Get_specifickaSkutecnost().Set_vyplatniTermin("2026-02-10");
}

// The richest of the form bodies. The blocks are touched in the order identification, summary,
// insurance, position, course of employment, income and wage; moving one call moves the element in
// the document.
void FillBezPriznaku(TXMLBezPriznakuType& body) {
  FillIdentification(body.Get_identifikace());
  auto& summary = body.Get_souhrnDataZec();
  FillPrijmy(summary.Get_prijmy());
  FillZaloha(summary.Get_zalohaNaDan());
  FillZvlastniSazba(summary.Get_zvlastniSazbaDane());
  // Set between the tax blocks and the declaration because the flag is an element of its own that
  // stands there.
  summary.Set_prohlaseniPoplatnika(true);
  FillProhlaseni(summary.Get_prohlaseniPoplatnikaDane());
  FillRocniUhrny(summary.Get_rocniUhrny());
  FillMzdaCista(summary.Get_mzdaCista());
  summary.Get_zdravPojZamestnavatel().Set_zdravotniPojisteni("3780");
  summary.Get_zdravPojZamestnanec().Set_zdravotniPojisteni("1890");

  auto& insurance = body.Get_pojisteni();
  insurance.Get_trvani().Set_pojisteniOd("2020-01-01");
  insurance.Get_trvani().Set_pojisteniDo("2026-01-31");
  insurance.Get_vymerovaciZaklad().Set_castkaOdvodPojistneho("42000");
  insurance.Get_vymerovaciZaklad().Set_prijemNepojistenaCinnost("0");
  // Held as a separate reference, yet created only here, after vymerovaciZaklad. Fetching it
  // earlier would already create the element and put it in front.
  auto& letters = insurance.Get_vymerovaciZakladParagraf5();
  letters.Set_pismenoA("42000");
  letters.Set_pismenoB("0");
  letters.Set_pismenoC("0");
  FillEldp(insurance.Get_eldpSeznam().Add(), true);
  insurance.Get_pojisteniZamestnanec().Set_socialniPojisteni("3010");
  insurance.Get_pojisteniZamestnavatel().Set_socialniPojisteni("10500");
  FillSlevaZamestnance(insurance.Get_slevaZamestnance());
  FillSlevaZamestnavatele(insurance.Get_slevaZamestnavatele());

  FillPozice(body.Get_vykonavanaPozice());
  auto& course = body.Get_prubehZamestnani();
  course.Get_odpracovaneDny().Set_dnyEvidencniStav("31");
  course.Get_odpracovaneDny().Set_dnyOdpracovanePocet("20");
  FillOdpracovaneHodiny(course.Get_odpracovaneHodiny());
  auto& missed = course.Get_neodpracovaneHodiny();
  // The total is the sum of its parts: 16 is 8 for hodinyNeodpracNahrada and 8 for
  // hodinyNeodpracNeschop, with the others at 0.
  missed.Set_hodinyNeodpracCelkem("16");
  missed.Set_hodinyNeodpracNahrada("8");
  missed.Set_hodinyNeodpracBezNahrady("0");
  missed.Set_hodinyNeodpracNeschop("8");
  missed.Set_hodinyNeodpracDovol("0");
  missed.Set_hodinyNeodpracOcr("0");
  course.Get_prekazkyVPraci().Set_prekazkaZamestnanec("0");
  course.Get_prekazkyVPraci().Set_prekazkaZamestnavatel("0");
  FillPrijem(body.Get_prijem());

  auto& wage = body.Get_mzda();
  // The wage adds up: 42000 is tarif 38000, odmenyPravidelne 2000 and priplatky 2000, and
  // priplatky is itself 1000, 500, 500 and 0.
  wage.Set_mzdaZuctovana("42000");
  auto& split = wage.Get_mzdaRozpad();
  split.Set_tarif("38000");
  split.Set_odmenyPravidelne("2000");
  split.Set_odmenyNepravidelne("0");
  auto& extras = split.Get_priplatky();
  extras.Set_celkem("2000");
  extras.Set_prescas("1000");
  extras.Set_nocni("500");
  extras.Set_sobotaNedele("500");
  extras.Set_svatek("0");
  auto& compensation = wage.Get_nahrady();
  compensation.Set_mzdyZuctovane("2000");
  compensation.Set_dovolena("2000");
  compensation.Set_svatky("0");
  compensation.Set_prekazkyZamestnavatel("0");
  compensation.Set_prekazkyZamestnanec("0");
  compensation.Set_docasnaNeschopnost("0");
  wage.Get_odmeny().Set_pohotovost("0");
  wage.Get_vydelek().Set_vydelekPrumernyHod("250.5");
}

// A smaller insurance block than the one in FillBezPriznaku, for the pestoun and cinnostKS forms.
// It has no vymerovaciZakladParagraf5 and no slevaZamestnavatele.
void FillPojisteni(TXMLPojisteniType& insurance) {
  insurance.Get_trvani().Set_pojisteniOd("2026-01-01");
  insurance.Get_trvani().Set_pojisteniDo("2026-01-31");
  insurance.Get_vymerovaciZaklad().Set_castkaOdvodPojistneho("20000");
  FillEldp(insurance.Get_eldpSeznam().Add(), true);
  insurance.Get_pojisteniZamestnanec().Set_socialniPojisteni("1430");
  insurance.Get_pojisteniZamestnavatel().Set_socialniPojisteni("4960");
  FillSlevaZamestnance(insurance.Get_slevaZamestnance());
}

// The part of the summary that the pestoun, vezen and jinyPrijem forms have in common. Call it
// first: what a form adds, such as the health insurance or mzdaCista, comes after these elements.
// The income is 20000 while FillZaloha writes a base of 42000, and the filing still validates, so
// the schema does not compare the two.
void FillSouhrnBase(TXMLSouhrnDataZecType& summary) {
  summary.Get_prijmy().Set_zuctovanoCelkem("20000");
  summary.Get_prijmy().Set_osvobozenoCelkem("0");
  FillZaloha(summary.Get_zalohaNaDan());
  summary.Get_zvlastniSazbaDane().Set_zakladDane("0");
  summary.Get_zvlastniSazbaDane().Set_srazenaDan("0");
  summary.Set_prohlaseniPoplatnika(false);
  FillProhlaseni(summary.Get_prohlaseniPoplatnikaDane());
  FillRocniUhrny(summary.Get_rocniUhrny());
}

// One document of every part: header, summary, PVPOJ and a person form of
// each of the eight kinds, touched in the schema's order.
std::string BuildFullFiling() {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  root.Set_verze("01.04.03");
  root.Get_VENDOR().Set_productName("Mzdy Kovra");
  root.Get_VENDOR().Set_productVersion("2026.2");
  root.Get_SENDER().Set_EmailNotifikace("mzdy@example.cz");
  // An attribute or element given empty text is still written, and the schema accepts this one
  // empty.
  root.Get_SENDER().Set_ISDSreport("");
  root.Get_SENDER().Set_VerzeProtokolu("1");

  auto& head = root.Get_hlavicka();
  head.Set_idPodani("0f8fad5b-d9cb-469f-a165-70867728950e");
  head.Set_typPodani("R");
  head.Set_variabilniSymbol("1234567890");
  head.Set_mesic("1");
  head.Set_rok("2026");
  head.Set_datumVyplneni("2026-02-09T17:40:12");
  head.Set_balikPoradi("1");
  head.Set_balikyPocet("1");
  head.Set_formularePocetVBaliku("10");
  // The total is passed as a number, whereas the count in the line above is text; the binding
  // gives the two members different types.
  head.Set_formularePocetCelkem(10);

  auto& summary = root.Get_souhrn();
  summary.Get_danUdajeMesic().Set_danZalohaPoSleve("3730");
  summary.Get_danUdajeMesic().Set_danBonus("0");
  summary.Get_danUdajeRok().Set_danPreplatek("1200");
  summary.Get_danUdajeRok().Set_danBonusDoplatek("0");
  auto& year = summary.Get_zamestnavatelUdajeRok();
  year.Set_formaVlastnictvi("1");
  year.Get_zamestnavaniOzp().Set_zecPocetPrepRok("12.5");
  year.Get_zamestnavaniOzp().Set_zecPocetPrepOzpRok("1.25");
  year.Get_zamestnavaniOzp().Set_podilZamZtp("4.00");
  year.Get_kolektivniSmlouvy().Add().Set_typKolektSmlouvy("P");
  year.Get_kolektivniSmlouvy().Add().Set_typKolektSmlouvy("V");
  summary.Get_specifickaSkutecnost().Set_typ("1");
  summary.Get_specifickaSkutecnost().Set_datum("2026-01-15");

  auto& statement = root.Get_PVPOJ();
  auto& premium = statement.Get_pojistne();
  // The sums agree: the base 62000 is the 42000 and 20000 used in the forms, the employer's total
  // 15376 is that of group A as B and C are 0, and 15376 plus 4340 gives 19716.
  premium.Set_zakladZamestnavateleA("62000");
  premium.Set_pojistneZamestnavateleA("15376");
  premium.Set_zakladZamestnavateleB("0");
  premium.Set_pojistneZamestnavateleB("0");
  premium.Set_zakladZamestnavateleC("0");
  premium.Set_pojistneZamestnavateleC("0");
  premium.Set_pojistneZamestnavateleCelkem("15376");
  premium.Set_pojistneZamestnance("4340");
  premium.Set_pojistneCelkem("19716");
  // The getters create the three elements while the braced list is built, and the language
  // evaluates such a list from left to right, so their order is fixed before the loop fills any of
  // them.
  for (TXMLSlevaType_pvpoj* discount :
       {&statement.Get_slevaZamestnavatele(), &statement.Get_slevyZamestnancu(), &statement.Get_slevyZamestnancuOvoZel()}) {
    discount->Set_pocetZamestnancu("1");
    discount->Set_uhrnVymerovacichZakladu("42000");
    discount->Set_pojistneSleva("100");
  }
  // Comes after the loop so that the element follows the three discounts.
  statement.Set_pojistneUhrada("19516");

  auto& forms = root.Get_formulareOsob();
  {
    // Each form sits in its own braces so that the names form and body can be used again. Every
    // block keeps the same steps: add the form, write its header, then touch exactly one body.
    auto& form = forms.Add();
    FillHeader(form, "01");
    FillBezPriznaku(form.Get_bezPriznaku());
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "02");
    auto& body = form.Get_pestoun();
    FillIdentification(body.Get_identifikace());
    auto& summary_data = body.Get_souhrnDataZec();
    FillSouhrnBase(summary_data);
    summary_data.Get_zdravPojZamestnavatel().Set_zdravotniPojisteni("1800");
    summary_data.Get_zdravPojZamestnanec().Set_zdravotniPojisteni("900");
    FillPojisteni(body.Get_pojisteni());
    FillPrijem(body.Get_prijem());
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "03");
    auto& body = form.Get_cinnostKS();
    // This kind is identified by two numbers and not by name and birth date, so FillIdentification
    // is not called.
    body.Get_identifikace().Set_ikMpsv("1234567890");
    body.Get_identifikace().Set_idPpv("77");
    auto& summary_data = body.Get_souhrnDataZec();
    FillPrijmy(summary_data.Get_prijmy());
    FillZaloha(summary_data.Get_zalohaNaDan());
    FillZvlastniSazba(summary_data.Get_zvlastniSazbaDane());
    summary_data.Set_prohlaseniPoplatnika(true);
    FillProhlaseni(summary_data.Get_prohlaseniPoplatnikaDane());
    FillRocniUhrny(summary_data.Get_rocniUhrny());
    // Only the employee's share is written for this kind; the pestoun form above writes the
    // employer's share first.
    summary_data.Get_zdravPojZamestnanec().Set_zdravotniPojisteni("900");
    FillPojisteni(body.Get_pojisteni());
    FillPozice(body.Get_vykonavanaPozice());
    FillPrijem(body.Get_prijem());
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "04");
    auto& body = form.Get_vezen();
    FillIdentification(body.Get_identifikace());
    auto& summary_data = body.Get_souhrnDataZec();
    FillSouhrnBase(summary_data);
    summary_data.Get_mzdaCista().Set_mzdaCista("5000");
    summary_data.Get_mzdaCista().Set_srazkyZeMzdyEvidovany(false);
    auto& insurance = body.Get_pojisteni();
    insurance.Get_trvani().Set_pojisteniOd("2026-01-01");
    insurance.Get_trvani().Set_pojisteniDo("2026-01-31");
    // The one call with false: this form validates with the short line, in which eleven day counts
    // are missing.
    FillEldp(insurance.Get_eldpSeznam().Add(), false);
    FillSlevaZamestnance(insurance.Get_slevaZamestnance());
    FillOdpracovaneHodiny(body.Get_prubehZamestnani().Get_odpracovaneHodiny());
    FillPrijem(body.Get_prijem());
    body.Get_mzda().Get_nahrady().Set_docasnaNeschopnost("0");
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "05");
    auto& body = form.Get_mezinarodniPronajemSily();
    FillIdentification(body.Get_identifikace());
    auto& summary_data = body.Get_souhrnDataZec();
    // Filled by hand because this kind carries fewer elements than the shared functions write: one
    // income amount, an advance without danBonus and a declaration with zakladniSleva alone.
    summary_data.Get_prijmy().Set_zuctovanoCelkem("30000");
    summary_data.Get_zalohaNaDan().Set_zakladDane("30000");
    summary_data.Get_zalohaNaDan().Set_vypoctenaZaloha("4500");
    // 4500 is 15 percent of 30000, and less the 2570 set below it leaves 1930. The yearly 360000
    // is likewise twelve times 30000.
    summary_data.Get_zalohaNaDan().Set_danZalohaPoSleve("1930");
    summary_data.Get_zvlastniSazbaDane().Set_zakladDane("0");
    summary_data.Get_zvlastniSazbaDane().Set_srazenaDan("0");
    summary_data.Set_prohlaseniPoplatnika(true);
    summary_data.Get_prohlaseniPoplatnikaDane().Set_zakladniSleva("2570");
    auto& totals = summary_data.Get_rocniUhrny();
    totals.Set_prijemSrazkDanZvlSazba("0");
    totals.Set_danSrazenaZvlSazba("0");
    totals.Set_prijemZdanitelnyCelkem("360000");
    totals.Set_zalohaPrijmy("360000");
    totals.Set_rocniZuctovaniZadost(false);
    totals.Set_rocniZuctovaniProvedeno(false);
    FillPrijem(body.Get_prijem());
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "06");
    auto& body = form.Get_jinyPrijem();
    FillIdentification(body.Get_identifikace());
    // The shared base is the entire summary for this kind, and no insurance block follows.
    FillSouhrnBase(body.Get_souhrnDataZec());
    FillPrijem(body.Get_prijem());
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "07");
    auto& body = form.Get_ozpTpp();
    FillIdentification(body.Get_identifikace());
    // The ozpTpp body has neither summary nor income, just the person and a list of periods, here
    // with a single one.
    auto& period = body.Get_teoretickaPraktickaPriprava().Add();
    period.Set_datumOd("2026-01-05");
    period.Set_datumDo("2026-01-30");
  }
  {
    auto& form = forms.Add();
    FillHeader(form, "08");
    auto& body = form.Get_odlozenyPrijem();
    // The only body that begins with an element of its own, so it must be set before the
    // identification.
    body.Set_typ("1");
    FillIdentification(body.Get_identifikace());
    auto& summary_data = body.Get_souhrnDataZec();
    FillPrijmy(summary_data.Get_prijmy());
    FillZaloha(summary_data.Get_zalohaNaDan());
    FillZvlastniSazba(summary_data.Get_zvlastniSazbaDane());
    summary_data.Set_prohlaseniPoplatnika(false);
    FillProhlaseni(summary_data.Get_prohlaseniPoplatnikaDane());
    FillRocniUhrny(summary_data.Get_rocniUhrny());
    FillMzdaCista(summary_data.Get_mzdaCista());
    summary_data.Get_zdravPojZamestnavatel().Set_zdravotniPojisteni("450");
    summary_data.Get_zdravPojZamestnanec().Set_zdravotniPojisteni("225");
    auto& insurance = body.Get_pojisteni();
    insurance.Get_vymerovaciZaklad().Set_castkaOdvodPojistneho("10000");
    insurance.Get_vymerovaciZakladParagraf5().Set_pismenoA("10000");
    // Here the insurance lines are grouped by month: each eldpObdobi entry names its month and
    // year and then holds its own eldpSeznam, one level deeper than in the other forms.
    auto& month = insurance.Get_eldpObdobi().Add();
    month.Set_mesic("12");
    month.Set_rok("2025");
    FillEldp(month.Get_eldpSeznam().Add(), true);
    insurance.Get_pojisteniZamestnanec().Set_socialniPojisteni("710");
    insurance.Get_pojisteniZamestnavatel().Set_socialniPojisteni("2480");
    FillSlevaZamestnance(insurance.Get_slevaZamestnance());
    FillSlevaZamestnavatele(insurance.Get_slevaZamestnavatele());
    FillPrijem(body.Get_prijem());
  }
  // Must precede the save, as the bytes are produced by the next call.
  document->SetDeclaration("1.0", "UTF-8");
  return document->SaveToBytes(true);
}

// Counts every place where the text occurs. The search resumes one character after each hit, so
// overlapping hits count too: "aa" occurs twice in "aaa". An empty search text matches at each
// position and at the end, which gives size + 1, and the loop still ends.
std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Runs the full filing through both stages: refused as the binding saves it, accepted once the
// namespaces are added. The refusal matters as much as the success, for it shows that the schema
// check notices a missing namespace.
TEST(JmhzFilingSchema, AFilingOfEveryPartAndFormKindValidatesOnceThePartsHaveTheirNamespaces) {
  const std::string saved = BuildFullFiling();
  // As the binding leaves it: one namespace, declared on the root only.
  EXPECT_EQ(CountOf(saved, "xmlns"), 1U);
  EXPECT_NE(saved.find("<jmhz xmlns=\"http://schemas.cssz.cz/JMHZ/podani/1.0\" verze=\"01.04.03\">"),
            std::string::npos);
  EXPECT_NE(pel::xml::SchemaErrors(JmhzXsd(), saved), "");

  const std::string filing = WithPartNamespaces(saved);
  // The whole filing is printed on failure, because the schema's message alone may not show where
  // an element went astray.
  EXPECT_EQ(pel::xml::SchemaErrors(JmhzXsd(), filing), "") << filing;
  // The summary, the statement and each of the eight bodies once.
  EXPECT_EQ(CountOf(filing, "xmlns="), 11U);
  EXPECT_EQ(CountOf(filing, std::string("xmlns=\"") + kJmhzFormNamespace + "\""), 8U);
  EXPECT_NE(filing.find(std::string("<souhrn xmlns=\"") + kJmhzSouhrnNamespace + "\">"), std::string::npos);
  EXPECT_NE(filing.find(std::string("<PVPOJ xmlns=\"") + kJmhzPvpojNamespace + "\">"), std::string::npos);
}

// Touched out of the schema's order, the same members make a filing the
// schema refuses: the binding keeps the order of first touch.
TEST(JmhzFilingSchema, MembersTouchedOutOfOrderStandOutOfOrder) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  auto& head = root.Get_hlavicka();
  // The one departure from the schema's order: typPodani is touched before idPodani. The remaining
  // four follow as they should.
  head.Set_typPodani("R");
  head.Set_idPodani("0f8fad5b-d9cb-469f-a165-70867728950e");
  head.Set_variabilniSymbol("1234567890");
  head.Set_mesic("1");
  head.Set_rok("2026");
  head.Set_datumVyplneni("2026-02-09T17:40:12");
  const std::string errors = pel::xml::SchemaErrors(JmhzXsd(), WithPartNamespaces(document->SaveToBytes(false)));
  // Looks for the element's name in the message, so that a refusal for some unrelated reason does
  // not pass the test.
  EXPECT_NE(errors.find("typPodani"), std::string::npos) << errors;

  // The counterpart with idPodani first. It also shows that a header alone is a valid filing,
  // without summary, statement or forms. It uses the type S where the refused one uses R, but R is
  // accepted in the full filing above, so that value is not what the schema objects to.
  auto ordered = TXMLDocument::Create();
  auto& head2 = GetJmhz(*ordered).Get_hlavicka();
  head2.Set_idPodani("0f8fad5b-d9cb-469f-a165-70867728950e");
  head2.Set_typPodani("S");
  head2.Set_variabilniSymbol("1234567890");
  head2.Set_mesic("1");
  head2.Set_rok("2026");
  head2.Set_datumVyplneni("2026-02-09T17:40:12");
  EXPECT_EQ(pel::xml::SchemaErrors(JmhzXsd(), WithPartNamespaces(ordered->SaveToBytes(false))), "");
}

}  // namespace
}  // namespace pel::filings::jmhz::xml
