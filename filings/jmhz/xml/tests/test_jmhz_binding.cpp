#include <gtest/gtest.h>

#include <string>

#include "filings/jmhz/xml/JmhzPodani.h"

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

// The binding orders nothing: children stand as first touched, and a
// member that was only read stays.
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
}

// The value kinds of the frame: what each writes and what each reads back or refuses.
TEST(JmhzBindingKinds, EachKindWritesItsTextAndReadsOrRefusesAsItSays) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);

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

  // Attributes: a read adds the missing one with empty text.
  auto& vendor = root.Get_VENDOR();
  EXPECT_EQ(vendor.Get_productVersion(), "");
  EXPECT_NE(Saved(*document).find("productVersion=\"\""), std::string::npos);
  vendor.Set_productVersion("2026.2");
  EXPECT_EQ(vendor.Get_productVersion(), "2026.2");
}

// A touched value holds a text node and keeps both tags; an element only
// reached as a parent stays an empty-element tag, and the form that marks
// where the forms go is one.
TEST(JmhzBindingOrder, ReadValuesKeepBothTagsAndReachedBlocksStayEmptyElements) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  (void)root.Get_hlavicka().Get_rok();
  (void)root.Get_souhrn().Get_danUdajeMesic();
  (void)root.Get_formulareOsob().Add();
  const std::string saved = Saved(*document);
  EXPECT_NE(saved.find("<hlavicka><rok></rok></hlavicka>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<souhrn><danUdajeMesic/></souhrn>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<formulareOsob><formularOsoby/></formulareOsob>"), std::string::npos) << saved;
  EXPECT_TRUE(root.RemoveChildElement("formulareOsob"));
  EXPECT_EQ(Saved(*document).find("formular"), std::string::npos);
}

TEST(JmhzBindingLists, ItemsAreAddedInsertedAndReadByPosition) {
  auto document = TXMLDocument::Create();
  TXMLJmhzType& root = GetJmhz(*document);
  auto& agreements = root.Get_souhrn().Get_zamestnavatelUdajeRok().Get_kolektivniSmlouvy();
  agreements.Add().Set_typKolektSmlouvy("P");
  agreements.Add().Set_typKolektSmlouvy("V");
  agreements.Insert(0).Set_typKolektSmlouvy("N");
  ASSERT_EQ(agreements.Count(), 3);
  EXPECT_EQ(agreements.Get_Item(0).Get_typKolektSmlouvy(), "N");
  EXPECT_EQ(agreements.Get_Item(1).Get_typKolektSmlouvy(), "P");
  EXPECT_THROW((void)agreements.Get_Item(3), XmlError);
  EXPECT_EQ(ChildNames(agreements), "kolektivniSmlouva kolektivniSmlouva kolektivniSmlouva");
}

}  // namespace
}  // namespace pel::filings::jmhz::xml
