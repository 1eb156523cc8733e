// The ISP binding: the root without any namespace, members created where
// they are first touched, the lists of the root and of the employer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filings/statistics/isp/ISPSchema.h"

namespace pel::filings::statistics::isp {
namespace {

// Repeated elements are listed once per occurrence, in document order.
std::vector<std::string> Names(pel::xml::TXMLNode& node) {
  std::vector<std::string> names;
  for (pel::xml::TXMLNode* c : node.ChildNodes()) names.push_back(c->LocalName());
  return names;
}

TEST(IspSchemaBinding, TheRootOfAnEmptyDocumentIsIspWithoutANamespace) {
  auto doc = pel::xml::TXMLDocument::Create();
  // Binding an empty document creates its root. A later call must return that same element and not
  // add a second one, or the year written through the first binding would be lost to the second.
  TXMLISP& root = GetISP(*doc);
  EXPECT_EQ(root.LocalName(), "ISP");
  EXPECT_EQ(root.NamespaceURI(), "");
  root.Get_rok().Add("2026");
  EXPECT_EQ(GetISP(*doc).Get_rok().Items(0), "2026");  // bound again, the same element
  const std::string bytes = doc->SaveToBytes(false);
  EXPECT_NE(bytes.find("<ISP><rok>2026</rok></ISP>"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("xmlns"), std::string::npos) << bytes;
}

TEST(IspSchemaBinding, MembersAreCreatedWhereFirstTouchedAndKeepTheirPlace) {
  auto doc = pel::xml::TXMLDocument::Create();
  TXMLZamestnanec& z = GetISP(*doc).Get_zamestnavatel().Add().Get_zamestnanec().Add();
  EXPECT_EQ(z.Get_AA0091(), "");  // a read leaves an empty element
  // AA0091 already exists from the read above, so setting it after the other two does not move it.
  // The second Set_AA0144 likewise overwrites the text in place. The order of first touch
  // therefore decides the order in the file.
  z.Set_AA0144(0);
  z.Set_AA0568("");
  z.Set_AA0091("7");
  z.Set_AA0144(245310);
  EXPECT_EQ(Names(z), (std::vector<std::string>{"AA0091", "AA0144", "AA0568"}));
  EXPECT_EQ(z.Get_AA0144(), 245310);
  EXPECT_EQ(z.Get_AA0091(), "7");
  z.Set_AA0137(0);
  EXPECT_EQ(z.FindChild("AA0137")->Text(), "0");
  z.Set_AA0137(-3);
  EXPECT_EQ(z.FindChild("AA0137")->Text(), "-3");
  // A member with no numeric content is the XML layer's error.
  z.Set_AA0085(1);
  // The text is changed behind the typed setter. The number is converted only on reading, so the
  // exception comes from the getter and not from this line.
  z.FindChild("AA0085")->SetText("x");
  EXPECT_THROW((void)z.Get_AA0085(), pel::xml::XmlError);
}

TEST(IspSchemaBinding, ListsOfTheSameTypeStaySeparateAndInsertBeforeAPosition) {
  auto doc = pel::xml::TXMLDocument::Create();
  TXMLISP& root = GetISP(*doc);
  root.Get_predkladatel().Add("Obec");
  root.Get_predkladatel().Add("Kraj");
  root.Get_autor().Add("Jana");
  // Both lists have the same parent. The insertion has to land before the first "predkladatel",
  // and counts and positions must ignore the "autor" elements.
  root.Get_predkladatel().Insert(0, "Stát");
  root.Get_autor().Insert(5, "Petr");  // beyond the end: appended
  EXPECT_EQ(root.Get_predkladatel().Count(), 3);
  EXPECT_EQ(root.Get_predkladatel().Items(0), "Stát");
  EXPECT_EQ(root.Get_predkladatel().Items(2), "Kraj");
  EXPECT_EQ(root.Get_autor().Count(), 2);
  EXPECT_EQ(root.Get_autor().Items(1), "Petr");
  EXPECT_EQ(Names(root), (std::vector<std::string>{"predkladatel", "predkladatel", "predkladatel", "autor", "autor"}));

  TXMLZamestnavatel& employer = root.Get_zamestnavatel().Add();
  employer.Get_zamestnanec().Add().Set_AA0126("11");
  employer.Get_zamestnanec().Insert(0).Set_AA0126("12");
  // Position 2 equals the current count, so this appends. The order develops as 11, then 12 11,
  // then 12 11 13.
  employer.Get_zamestnanec().Insert(2).Set_AA0126("13");
  EXPECT_EQ(employer.Get_zamestnanec().Count(), 3);
  EXPECT_EQ(employer.Get_zamestnanec().Items(0).Get_AA0126(), "12");
  EXPECT_EQ(employer.Get_zamestnanec().Items(2).Get_AA0126(), "13");
  // The same object comes back after the insertions, so a reference kept by the caller still
  // denotes the employer in the list.
  EXPECT_EQ(&root.Get_zamestnavatel()[0], &employer);
  // Reading a position of an empty list throws. Unlike a member getter, it does not create an
  // element.
  EXPECT_THROW((void)root.Get_mail().Items(0), pel::xml::XmlError);
}

}  // namespace
}  // namespace pel::filings::statistics::isp
