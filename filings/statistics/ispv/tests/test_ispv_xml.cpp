// The ISPV file's binding: root and namespace, creation order, the
// employee list with its own attribute, escaping.
#include <gtest/gtest.h>

#include <string>

#include "filings/statistics/ispv/IspvXml.h"

using namespace pel;
using namespace pel::filings::statistics::ispv;

namespace {

std::string Saved(xml::TXMLDocument& doc) { return doc.SaveToBytes(false); }

TEST(IspvBinding, RootInTheSurveyNamespaceDeclaredAsDefault) {
  auto doc = xml::TXMLDocument::Create();
  TXMLIspv& root = GetIspv(*doc);
  EXPECT_EQ(root.LocalName(), "ispv");
  EXPECT_EQ(root.NamespaceURI(), kIspvNamespace);
  // A second call binds the same element.
  EXPECT_EQ(GetIspv(*doc).DomNode(), root.DomNode());
  root.odesilatel().Set_jmeno("Jana");
  const std::string text = Saved(*doc);
  EXPECT_NE(text.find(std::string("<ispv xmlns=\"") + kIspvNamespace + "\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<odesilatel><jmeno>Jana</jmeno></odesilatel>"), std::string::npos) << text;

  // A document read back binds its existing root to the same class.
  auto again = xml::TXMLDocument::Create();
  again->LoadFromBytes(text);
  EXPECT_EQ(GetIspv(*again).odesilatel().jmeno(), "Jana");
}

// Children stand in the order first touched, not in the schema's order.
TEST(IspvBinding, ElementsInTheOrderFirstTouched) {
  auto doc = xml::TXMLDocument::Create();
  TXMLIspv& root = GetIspv(*doc);
  root.odesilatel().Set_jmeno("J");
  root.odesilatel().Set_firma("F");
  root.zamestnavatel().Set_ico("00001234");
  root.zamestnavatel().ekonomickySubjekt().Set_lau1("CZ0100");
  const std::string text = Saved(*doc);
  EXPECT_LT(text.find("<jmeno>"), text.find("<firma>"));
  EXPECT_NE(text.find("<zamestnavatel ico=\"00001234\"><ekonomickySubjekt><lau1>CZ0100</lau1>"),
            std::string::npos)
      << text;
}

TEST(IspvBinding, EmployeeListIsAnElementWithItsOwnIco) {
  auto doc = xml::TXMLDocument::Create();
  TXMLIspv& root = GetIspv(*doc);
  root.zamestnanci().Set_ico("00000042");
  EXPECT_NE(Saved(*doc).find("<zamestnanci ico=\"00000042\"/>"), std::string::npos) << Saved(*doc);

  TXMLZamestnanci& list = root.zamestnanci();
  list.Add().Set_idzam("1");
  list.Add().Set_idzam("2");
  list.Add().Set_idzam("3");
  list.Insert(0).Set_idzam("0");
  ASSERT_EQ(list.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list[i].idzam(), std::to_string(i));
  const std::string text = Saved(*doc);
  EXPECT_LT(text.find("<idzam>0</idzam>"), text.find("<idzam>1</idzam>"));
  EXPECT_LT(text.find("<idzam>2</idzam>"), text.find("<idzam>3</idzam>"));
  // Both elements carry an attribute of the same name, each its own.
  root.zamestnavatel().Set_ico("00000007");
  EXPECT_EQ(root.zamestnanci().ico(), "00000042");
  EXPECT_EQ(root.zamestnavatel().ico(), "00000007");
}

TEST(IspvBinding, SpecialCharactersEscapedOnce) {
  auto doc = xml::TXMLDocument::Create();
  GetIspv(*doc).zamestnavatel().ekonomickySubjekt().Set_nazev("Dvořák & syn <s.r.o.>");
  const std::string text = Saved(*doc);
  EXPECT_NE(text.find("Dvořák &amp; syn &lt;s.r.o.&gt;"), std::string::npos) << text;
  EXPECT_EQ(text.find("&amp;amp;"), std::string::npos);
}

}  // namespace
