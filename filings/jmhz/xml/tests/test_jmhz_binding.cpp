#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "filings/jmhz/xml/JmhzPodani.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::jmhz::xml {
namespace {

using pel::xml::TXMLDocument;
using pel::xml::XmlError;

std::string Saved(const TXMLDocument& document) { return document.SaveToBytes(false); }

// The element names of a node's children, in document order.
std::string ChildNames(TXMLNode& node) {
  std::string names;
  for (TXMLNode* child : node.ChildNodes()) names += (names.empty() ? "" : " ") + child->LocalName();
  return names;
}

TEST(JmhzBindingRoot, AnEmptyDocumentGetsOneRootInTheSubmissionNamespaceDeclaredAsDefault) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  EXPECT_EQ(root.LocalName(), "jmhz");
  EXPECT_EQ(root.NamespaceURI(), kJmhzPodaniNamespace);
  const std::string empty = Saved(*document);
  EXPECT_NE(empty.find("<jmhz xmlns=\"http://schemas.cssz.cz/JMHZ/podani/1.0\"/>"), std::string::npos) << empty;

  // A second binding wraps the same root; a read of verze adds it, empty.
  TXMLJmhzType& again = GetJmhz(*document);
  EXPECT_EQ(again.DomNode(), root.DomNode());
  EXPECT_EQ(again.Get_verze(), "");
  EXPECT_NE(Saved(*document).find("<jmhz xmlns=\"http://schemas.cssz.cz/JMHZ/podani/1.0\" verze=\"\"/>"),
            std::string::npos);
}

TEST(JmhzBindingRoot, AForeignRootIsRefused) {
  auto document = TXMLDocument::Create();
  document->LoadFromBytes("<jmhz xmlns=\"http://example.test/other\"/>");
  EXPECT_THROW((void)GetJmhz(*document), XmlError);
}

// The binding orders nothing: children stand as first touched, a member
// that was only read stays, and two kind bodies can stand in one form.
TEST(JmhzBindingOrder, ChildrenStandInTheOrderOfFirstTouch) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  root.Get_VENDOR().Set_productName("Mzdy Kovra");
  (void)root.Get_souhrn().Get_danUdajeMesic().Get_danBonus();
  root.Get_hlavicka().Set_rok("2026");
  root.Get_hlavicka().Set_idPodani("x");
  EXPECT_EQ(ChildNames(root), "VENDOR souhrn hlavicka");
  EXPECT_EQ(&root.Get_hlavicka(), &root.Get_hlavicka());
  EXPECT_EQ(ChildNames(root.Get_hlavicka()), "rok idPodani");
  EXPECT_EQ(Saved(*document).find("<VENDOR productName=\"Mzdy Kovra\"/>") != std::string::npos, true);

  auto& form = root.Get_formulareOsob().Add();
  (void)form.Get_bezPriznaku();
  (void)form.Get_pestoun();
  EXPECT_EQ(ChildNames(form), "bezPriznaku pestoun");
}

// The value kinds: what each writes and what each reads back or refuses.
TEST(JmhzBindingKinds, EachKindWritesItsTextAndReadsOrRefusesAsItSays) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  auto& form = root.Get_formulareOsob().Add();
  auto& head = form.Get_hlavicka();

  // Boolean: lower-case words out; words in any case and numbers in.
  head.Set_primarniPpv(true);
  EXPECT_EQ(head.GetText("primarniPpv"), "true");
  head.Set_primarniPpv(false);
  EXPECT_EQ(head.GetText("primarniPpv"), "false");
  struct BoolCase {
    const char* text;
    bool value;
  };
  for (const BoolCase& c : {BoolCase{"1", true}, BoolCase{"0", false}, BoolCase{"TRUE", true}, BoolCase{"False", false},
                            BoolCase{"-3", true}}) {
    head.SetText("primarniPpv", c.text);
    EXPECT_EQ(head.Get_primarniPpv(), c.value) << c.text;
  }
  for (const char* bad : {"", "ano", "1.5"}) {
    head.SetText("primarniPpv", bad);
    EXPECT_THROW((void)head.Get_primarniPpv(), XmlError) << bad;
  }

  // Decimal text: kept as written, read with "." for ",".
  auto& ozp = root.Get_souhrn().Get_zamestnavatelUdajeRok().Get_zamestnavaniOzp();
  ozp.Set_zecPocetPrepRok("12,5");
  EXPECT_EQ(ozp.GetText("zecPocetPrepRok"), "12,5");
  EXPECT_EQ(ozp.Get_zecPocetPrepRok(), "12.5");
  EXPECT_EQ(ozp.Get_podilZamZtp(), "");

  // Unsigned: plain digits, also above the signed range.
  auto& header = root.Get_hlavicka();
  header.Set_formularePocetCelkem(1);
  EXPECT_EQ(header.GetText("formularePocetCelkem"), "1");
  header.Set_formularePocetCelkem(2147483648U);
  EXPECT_EQ(header.GetText("formularePocetCelkem"), "2147483648");
  EXPECT_EQ(header.Get_formularePocetCelkem(), 2147483648U);
  for (const char* bad : {"abc", ""}) {
    header.SetText("formularePocetCelkem", bad);
    EXPECT_THROW((void)header.Get_formularePocetCelkem(), XmlError) << bad;
  }

  // Integer: a read of a missing member adds it empty and fails.
  auto& result = form.Get_bezPriznaku().Get_souhrnDataZec().Get_rocniUhrny().Get_vysledekRocnihoZuctovani();
  try {
    (void)result.Get_preplatekRok();
    ADD_FAILURE() << "an empty integer was read";
  } catch (const XmlError& e) {
    EXPECT_STREQ(e.what(), "'' není platná celočíselná hodnota");
  }
  EXPECT_EQ(ChildNames(result), "preplatekRok");
  result.Set_preplatekRok(-250);
  EXPECT_EQ(result.GetText("preplatekRok"), "-250");
  result.SetText("danPreplatekRok", "12a");
  EXPECT_THROW((void)result.Get_danPreplatekRok(), XmlError);

  // Employer contributions: four integers, three texts.
  auto& contribution = form.Get_bezPriznaku().Get_souhrnDataZec().Get_prijmy().Get_prispevekZamestnavatele();
  contribution.Set_prispevekPenzPripoj(0);
  contribution.Set_prispevekZivotPoj("0,50");
  EXPECT_EQ(contribution.Get_prispevekPenzPripoj(), 0);
  EXPECT_EQ(contribution.Get_prispevekZivotPoj(), "0,50");

  // The child's ZTP/P card: a Boolean in the month's declaration, a text
  // (months) in the annual settlement.
  auto& monthly = form.Get_bezPriznaku()
                      .Get_souhrnDataZec()
                      .Get_prohlaseniPoplatnikaDane()
                      .Get_zvyhodneniDetiMesic()
                      .Get_vyzivovaneDeti()
                      .Add();
  monthly.Set_prukazZtpp(true);
  EXPECT_EQ(monthly.GetText("prukazZtpp"), "true");
  auto& annual = result.Get_zvyhodneniNaDeti().Get_vyzivovaneDeti().Add();
  annual.Set_prukazZtpp("AANNNNNNNNNN");
  EXPECT_EQ(annual.Get_prukazZtpp(), "AANNNNNNNNNN");

  // A false flag is written, never left out.
  auto& discount = form.Get_bezPriznaku().Get_pojisteni().Get_slevaZamestnance();
  discount.Set_slevaZamestnanceEvidovana(false);
  EXPECT_NE(Saved(*document).find("<slevaZamestnanceEvidovana>false</slevaZamestnanceEvidovana>"),
            std::string::npos);

  // Attributes: a read adds the missing one with empty text.
  auto& vendor = root.Get_VENDOR();
  EXPECT_EQ(vendor.Get_productVersion(), "");
  EXPECT_NE(Saved(*document).find("productVersion=\"\""), std::string::npos);
  vendor.Set_productVersion("2026.2");
  EXPECT_EQ(vendor.Get_productVersion(), "2026.2");
}

// A touched value holds a text node and keeps both tags; an element only
// reached as a parent or through a block getter stays an empty-element tag.
TEST(JmhzBindingOrder, ReadValuesKeepBothTagsAndReachedBlocksStayEmptyElements) {
  auto document = TXMLDocument::Create();
  auto& body = GetJmhz(*document).Get_formulareOsob().Add().Get_bezPriznaku();
  (void)body.Get_identifikace().Get_jmeno();
  (void)body.Get_prubehZamestnani().Get_odpracovaneHodiny().Get_rozpad();
  (void)body.Get_souhrnDataZec().Get_zalohaNaDan();
  const std::string saved = Saved(*document);
  EXPECT_NE(saved.find("<identifikace><jmeno></jmeno></identifikace>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<odpracovaneHodiny><rozpad/></odpracovaneHodiny>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<souhrnDataZec><zalohaNaDan/></souhrnDataZec>"), std::string::npos) << saved;
}

TEST(JmhzBindingLists, ItemsAreAddedInsertedAndReadByPosition) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  auto& forms = root.Get_formulareOsob();
  forms.Add().Get_hlavicka().Set_idFormulare("first");
  forms.Add().Get_hlavicka().Set_idFormulare("second");
  forms.Insert(0).Get_hlavicka().Set_idFormulare("inserted");
  ASSERT_EQ(forms.Count(), 3);
  EXPECT_EQ(forms.Get_Item(0).Get_hlavicka().Get_idFormulare(), "inserted");
  EXPECT_EQ(forms.Get_Item(1).Get_hlavicka().Get_idFormulare(), "first");
  EXPECT_THROW((void)forms.Get_Item(3), XmlError);
  EXPECT_EQ(ChildNames(root), "formulareOsob");
  EXPECT_EQ(ChildNames(forms), "formularOsoby formularOsoby formularOsoby");

  // A partner: its person first, then the children's list of two.
  auto& partner = forms.Get_Item(1)
                      .Get_bezPriznaku()
                      .Get_souhrnDataZec()
                      .Get_rocniUhrny()
                      .Get_vysledekRocnihoZuctovani()
                      .Get_slevaNaPartnera()
                      .Add();
  partner.Get_partnerUdaje().Set_jmeno("Jana");
  partner.Get_deti().Add().Set_jmeno("Eva");
  partner.Get_deti().Add().Set_jmeno("Adam");
  EXPECT_EQ(ChildNames(partner), "partnerUdaje deti");
  EXPECT_EQ(ChildNames(partner.Get_deti()), "dite dite");
  EXPECT_EQ(partner.Get_deti().Get_Item(1).Get_jmeno(), "Adam");

  // The collective agreements of the summary.
  auto& agreements = root.Get_souhrn().Get_zamestnavatelUdajeRok().Get_kolektivniSmlouvy();
  agreements.Add().Set_typKolektSmlouvy("P");
  EXPECT_EQ(agreements.Get_Item(0).Get_typKolektSmlouvy(), "P");
}

// The risk categories stand directly in riziko beside its hours, in the
// order added; the hours stand where they were first touched.
TEST(JmhzBindingLists, RiskCategoriesAreSiblingsOfTheHoursInTheOrderTouched) {
  auto document = TXMLDocument::Create();
  auto& breakdown =
      GetJmhz(*document).Get_formulareOsob().Add().Get_bezPriznaku().Get_prubehZamestnani().Get_odpracovaneHodiny().Get_rozpad();
  auto& late = breakdown.Get_riziko();
  late.Get_kategorizaceRizika().Add("3");
  late.Get_kategorizaceRizika().Add("2R");
  late.Set_hodinyOdpracovanePocet("40");
  EXPECT_EQ(ChildNames(late), "kategorizaceRizika kategorizaceRizika hodinyOdpracovanePocet");
  EXPECT_EQ(late.Get_kategorizaceRizika().Count(), 2);
  EXPECT_EQ(late.Get_kategorizaceRizika().Get_Item(0), "3");
  EXPECT_EQ(late.Get_kategorizaceRizika().Get_Item(1), "2R");
  late.Get_kategorizaceRizika().Insert(0, "4");
  EXPECT_EQ(late.Get_kategorizaceRizika().Get_Item(0), "4");
  EXPECT_THROW((void)late.Get_kategorizaceRizika().Get_Item(3), XmlError);

  auto other = TXMLDocument::Create();
  auto& early =
      GetJmhz(*other).Get_formulareOsob().Add().Get_vezen().Get_prubehZamestnani().Get_odpracovaneHodiny().Get_rozpad().Get_riziko();
  early.Set_hodinyOdpracovanePocet("40");
  early.Get_kategorizaceRizika().Add("3");
  EXPECT_EQ(ChildNames(early), "hodinyOdpracovanePocet kategorizaceRizika");
}

// Names that mean different things under different parents are bound by
// the parent's class.
TEST(JmhzBindingNames, EachNameIsBoundWithinItsParent) {
  auto document = TXMLDocument::Create();
  auto& forms = GetJmhz(*document).Get_formulareOsob();
  auto& ordinary = forms.Add().Get_bezPriznaku();

  // The inner slevaZamestnance is the amount block, not the outer block.
  auto& outer = ordinary.Get_pojisteni().Get_slevaZamestnance();
  auto& inner = outer.Get_slevaZamestnance();
  EXPECT_NE(inner.DomNode(), outer.DomNode());
  inner.Set_vyseSlevy("100");
  EXPECT_EQ(ChildNames(outer), "slevaZamestnance");
  EXPECT_EQ(ChildNames(inner), "vyseSlevy");

  // vymerovaciZaklad: a block in pojisteni, a text in a record line.
  auto& line = ordinary.Get_pojisteni().Get_eldpSeznam().Add();
  line.Set_vymerovaciZaklad("42000");
  EXPECT_EQ(line.Get_vymerovaciZaklad(), "42000");
  ordinary.Get_pojisteni().Get_vymerovaciZaklad().Set_castkaOdvodPojistneho("42000");

  // identifikace: a text of a foreign user, a block of every kind.
  auto& user = ordinary.Get_vykonavanaPozice().Get_docasnePrideleni().Add();
  user.Get_zahranicniOsoba().Set_identifikace("12345678");
  EXPECT_EQ(user.Get_zahranicniOsoba().Get_identifikace(), "12345678");

  // The prisoner's record lines are the same record line class.
  auto& prisoner_line = forms.Add().Get_vezen().Get_pojisteni().Get_eldpSeznam().Add();
  prisoner_line.Get_vylouceneDny().Set_docasNeschopnost("2");
  EXPECT_EQ(typeid(prisoner_line), typeid(line));

  // obdobi: dates in the preparation, month, year and lines in deferred income.
  auto& preparation = forms.Add().Get_ozpTpp().Get_teoretickaPraktickaPriprava().Add();
  preparation.Set_datumOd("2026-01-05");
  auto& deferred = forms.Add().Get_odlozenyPrijem();
  deferred.Set_typ("1");
  (void)deferred.Get_identifikace();
  auto& month = deferred.Get_pojisteni().Get_eldpObdobi().Add();
  month.Set_mesic("12");
  month.Get_eldpSeznam().Add().Set_kod("101");
  EXPECT_EQ(ChildNames(month), "mesic eldpSeznam");
  EXPECT_EQ(ChildNames(deferred), "typ identifikace pojisteni");
  EXPECT_EQ(ChildNames(deferred.Get_pojisteni()), "eldpObdobi");

  // The net wage: two children in the prisoner's summary, four elsewhere.
  auto& prisoner_net = forms.Get_Item(1).Get_vezen().Get_souhrnDataZec().Get_mzdaCista();
  EXPECT_EQ(dynamic_cast<TXMLMzdaCistaBezPriznakuType*>(&prisoner_net), nullptr);
  auto& deferred_net = deferred.Get_souhrnDataZec().Get_mzdaCista();
  deferred_net.Get_vydelekOZP().Set_mzdaOzpHotovost(true);
  deferred_net.Get_srazky().Set_srazkaStrava("100");
  EXPECT_EQ(ChildNames(deferred_net), "vydelekOZP srazky");
}

TEST(JmhzBindingEdits, RemoveChildElementDropsTheDayBreakdownsOfARecordLine) {
  auto document = TXMLDocument::Create();
  auto& line = GetJmhz(*document).Get_formulareOsob().Add().Get_bezPriznaku().Get_pojisteni().Get_eldpSeznam().Add();
  line.Set_kod("101");
  (void)line.Get_vylouceneDny();
  (void)line.Get_odecitaneDny();
  EXPECT_FALSE(line.RemoveChildElement("nic"));
  EXPECT_EQ(ChildNames(line), "kod vylouceneDny odecitaneDny");
  EXPECT_TRUE(line.RemoveChildElement("vylouceneDny"));
  EXPECT_TRUE(line.RemoveChildElement("odecitaneDny"));
  EXPECT_EQ(ChildNames(line), "kod");
  EXPECT_EQ(Saved(*document).find("Dny"), std::string::npos);
}

}  // namespace
}  // namespace pel::filings::jmhz::xml
