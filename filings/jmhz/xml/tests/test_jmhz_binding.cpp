#include <gtest/gtest.h>

#include <string>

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
  EXPECT_EQ(ChildNames(root.Get_hlavicka()), "rok idPodani");
  EXPECT_EQ(Saved(*document).find("<VENDOR productName=\"Mzdy Kovra\"/>") != std::string::npos, true);

  auto& form = root.Get_formulareOsob().Add();
  (void)form.Get_bezPriznaku();
  (void)form.Get_pestoun();
  EXPECT_EQ(ChildNames(form), "bezPriznaku pestoun");
}

}  // namespace
}  // namespace pel::filings::jmhz::xml
