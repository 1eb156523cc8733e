// The DPFDP6 binding as a writer meets it: the root without a namespace,
// elements in the order they are first touched, attributes in the order
// they are first set, the lists beside the single elements of a name that
// differs only in case, and the texts as the saved file holds them.
#include <gtest/gtest.h>

#include <string>

#include "filings/tax/dpfdp6/dpfdp6_epo2.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::tax::dpfdp6 {
namespace {

std::string Saved(const xml::TXMLDocument& d) { return d.SaveToBytes(false); }

// What follows the declaration.
std::string Body(const std::string& bytes) { return bytes.substr(bytes.find("?>") + 3); }

TEST(Dpfdp6Binding, RootWithoutNamespaceAndTheOrderOfFirstTouch) {
  xml::TXMLDocument d;
  TXMLPisemnost& root = GetPisemnost(d);
  EXPECT_EQ(&GetPisemnost(d), &root);
  root.Set_nazevSW("Kovra");
  root.Set_verzeSW("24.01");
  TXMLDPFDP6& form = root.Form();
  form.VetaP().Set_jmeno("Jan");
  form.VetaD().Set_rok("2026");
  // Touching an element again neither moves nor doubles it.
  form.VetaP().Set_prijmeni("Novák");
  (void)root.Kontrola();
  EXPECT_EQ(Body(Saved(d)),
            "<Pisemnost nazevSW=\"Kovra\" verzeSW=\"24.01\"><DPFDP7><VetaP jmeno=\"Jan\" prijmeni=\"Novák\"/>"
            "<VetaD rok=\"2026\"/></DPFDP7><Kontrola/></Pisemnost>\n");
  EXPECT_EQ(Saved(d).find("xmlns"), std::string::npos);
  EXPECT_TRUE(root.NamespaceURI().empty());
}

TEST(Dpfdp6Binding, ListsStandBesideTheSingleElementsOfTheirName) {
  xml::TXMLDocument d;
  TXMLDPFDP6& form = GetPisemnost(d).Form();
  form.VetaD().Set_rok("2026");
  for (const char* name : {"Eva", "Petr", "Ivo"}) form.VetaA().Add().Set_vyzdite_jmeno(name);
  form.VetaB().Set_pril_ztraty("0");
  form.Vetab().Add().Set_kc_prij6p("305");
  EXPECT_EQ(form.VetaA().Count(), 3);
  EXPECT_EQ(form.VetaA()[0].Get_vyzdite_jmeno(), "Eva");
  EXPECT_EQ(form.Vetab().Count(), 1);
  // Inserted at a child position of DPFDP6 (VetaD is position 0).
  form.VetaA().Insert(1).Set_vyzdite_jmeno("Adam");
  form.Prilohy().PredepsanaPriloha().Add().Set_kod("X");
  EXPECT_EQ(Body(Saved(d)),
            "<Pisemnost><DPFDP7><VetaD rok=\"2026\"/><VetaA vyzdite_jmeno=\"Adam\"/><VetaA vyzdite_jmeno=\"Eva\"/>"
            "<VetaA vyzdite_jmeno=\"Petr\"/><VetaA vyzdite_jmeno=\"Ivo\"/><VetaB pril_ztraty=\"0\"/>"
            "<Vetab kc_prij6p=\"305\"/><Prilohy><PredepsanaPriloha kod=\"X\"/></Prilohy></DPFDP7></Pisemnost>\n");
  EXPECT_EQ(form.VetaA().Remove(form.VetaA()[0]), 0);
  EXPECT_EQ(form.VetaA().Count(), 3);
  EXPECT_EQ(form.VetaA()[0].Get_vyzdite_jmeno(), "Eva");
  EXPECT_EQ(form.VetaB().Get_pril_ztraty(), "0");
}

TEST(Dpfdp6Binding, AttributeTextsEmptyReplacedEscapedAndInWindows1250) {
  xml::TXMLDocument d;
  // The form's one required record comes first.
  TXMLVetaD& v = GetPisemnost(d).Form().VetaD();
  v.Set_dokument(kDpfdpDocumentMark);
  v.Set_k_uladis("DPF");
  v.Set_c_ufo_cil("451");
  v.Set_rok("2026");
  v.Set_audit("N");
  v.Set_dap_typ("B");
  v.Set_pln_moc("N");
  TXMLVetaP& p = GetPisemnost(d).Form().VetaP();
  p.Set_email("");
  p.Set_ulice("Pod Lesem");
  p.Set_email("a&b<c@x.cz");
  p.Set_naz_obce("ČESKÉ BUDĚJOVICE");
  EXPECT_EQ(p.Get_email(), "a&b<c@x.cz");
  EXPECT_EQ(p.Get_titul(), "");
  d.SetDeclaration("1.0", "Windows-1250");
  const std::string bytes = Saved(d);
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>", 0), 0u) << bytes;
  // The empty attribute was set first and keeps its place when replaced;
  // "&" and "<" are escaped once; Č and É are single bytes of the code page.
  EXPECT_NE(bytes.find("<VetaP email=\"a&amp;b&lt;c@x.cz\" ulice=\"Pod Lesem\" naz_obce=\"\xC8"
                       "ESK\xC9 BUD\xCCJOVICE\"/>"),
            std::string::npos)
      << bytes;
  // A reading document gets the texts back.
  xml::TXMLDocument again;
  again.LoadFromBytes(bytes);
  EXPECT_EQ(GetPisemnost(again).Form().VetaP().Get_naz_obce(), "ČESKÉ BUDĚJOVICE");
  const std::string xsd = testsupport::SourcePath("filings/schemas/mfcr/dpfdp7_epo2.xsd");
  EXPECT_EQ(xml::SchemaErrors(xsd, bytes), "");
}

}  // namespace
}  // namespace pel::filings::tax::dpfdp6
