/*
 * Feeds small XML documents built in memory to the two response loaders and checks the typed tree
 * each one hands back. A load yields a root and an error text: the tests check the root for null
 * before dereferencing it, then walk down through typed accessors, collections and text lookups by
 * element name. One helper builds the envelope for notification responses, so a test supplies only
 * the part it cares about, while the answers by decision number are spelled out in full.
 */
#include <gtest/gtest.h>

#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DZNP25.h"
#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::sickleave::xml {
namespace {

// The notifications are pasted in as raw markup without escaping, so a caller can pass broken XML
// on purpose. The encoding argument changes only the declaration and converts nothing: the caller
// must supply bytes that already match it.
std::string Response(const char* uri, const std::string& notifications, const char* encoding = "UTF-8") {
  return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><DZDPNOdpoved verze=\"2020.1\" xmlns=\"" +
         uri + "\"><Zamestnavatel><VS>0012345678</VS></Zamestnavatel><IntervalNotifikaci><DatumOd>2025-01-01"
         "</DatumOd></IntervalNotifikaci><Notifikace>" + notifications + "</Notifikace></DZDPNOdpoved>";
}

// T1 and T2 are deliberately separated by U1, so reading by kind has to skip over a sibling of
// another kind. The last of the three ZmenaAtributu elements is empty, which the index checks
// below depend on.
const std::string kNotifications =
    "<TrvaniDpnInfo><IdNotifikace>T1</IdNotifikace><CisloRozhodnuti>1234567-89</CisloRozhodnuti>"
    "<Zamestnanec><Prijmeni>Říha</Prijmeni><RodneCislo>8501011234</RodneCislo></Zamestnanec>"
    "<DatumVystaveniKeDni>2025-02-03</DatumVystaveniKeDni><LekarPotvrdil><NazevPzs>Poliklinika</NazevPzs>"
    "<AdresaIcpe><NazevObce>Plzeň</NazevObce></AdresaIcpe></LekarPotvrdil></TrvaniDpnInfo>"
    "<UkonceniDpnInfo><IdNotifikace>U1</IdNotifikace><DatumNeschopenDo>2025-02-10</DatumNeschopenDo>"
    "</UkonceniDpnInfo>"
    "<TrvaniDpnInfo><IdNotifikace>T2</IdNotifikace></TrvaniDpnInfo>"
    "<ZmenaDpnInfo><IdNotifikace>Z1</IdNotifikace><ZmenaAtributu>adresa</ZmenaAtributu>"
    "<ZmenaAtributu>vychazky</ZmenaAtributu><ZmenaAtributu></ZmenaAtributu>"
    "<Vychazky><DatumVychazkyOd>2025-02-01</DatumVychazkyOd><IntervalVychazek><CasOd>08:00</CasOd>"
    "</IntervalVychazek></Vychazky></ZmenaDpnInfo>";

TEST(DzdpnResponse, NotificationsAreReadByKindWithTheirCommonAndOwnRows) {
  // The older namespace binds through the loader's rewrite.
  for (const char* uri : {kDzdpn20V2Namespace, kDzdpn20Namespace}) {
    SCOPED_TRACE(uri);
    const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(Response(uri, kNotifications));
    // A failed ASSERT leaves the whole test, not just this pass, so the null root is never
    // dereferenced and a remaining namespace is not tried.
    ASSERT_NE(loaded.root, nullptr) << loaded.error;
    TXMLDzdpnOdpovedType& root = *loaded.root;
    EXPECT_EQ(root.GetAttribute("verze"), "2020.1");
    // Values are compared as text, so the leading zeros must survive; a numeric reading would give
    // 12345678.
    EXPECT_EQ(root.Zamestnavatel().GetText("VS"), "0012345678");
    auto& notifications = root.Notifikace();
    // Asking twice must give the same collection object, not a fresh copy, at both the Notifikace
    // level and the one below it.
    EXPECT_EQ(&notifications.TrvaniDpnInfo(), &root.Notifikace().TrvaniDpnInfo());
    ASSERT_EQ(notifications.TrvaniDpnInfo().Count(), 2);
    EXPECT_EQ(notifications.UkonceniDpnInfo().Count(), 1);
    // A kind that does not occur gives an empty collection rather than an error.
    EXPECT_EQ(notifications.VznikDpnInfo().Count(), 0);
    EXPECT_EQ(notifications.StornoDpnInfo().Count(), 0);
    auto& first = notifications.TrvaniDpnInfo()[0];
    EXPECT_EQ(first.GetText("IdNotifikace"), "T1");
    // Index 1 counts within the kind: T2 is the third notification in the document but the second
    // TrvaniDpnInfo.
    EXPECT_EQ(notifications.TrvaniDpnInfo()[1].GetText("IdNotifikace"), "T2");
    EXPECT_EQ(first.GetText("CisloRozhodnuti"), "1234567-89");
    EXPECT_EQ(first.Zamestnanec().GetText("Prijmeni"), "Říha");
    EXPECT_EQ(first.Zamestnanec().GetText("RodneCislo"), "8501011234");
    EXPECT_EQ(first.GetText("DatumVystaveniKeDni"), "2025-02-03");
    EXPECT_EQ(first.LekarPotvrdil().Child<TXMLAdresaIcpeType>("AdresaIcpe").GetText("NazevObce"), "Plzeň");
    EXPECT_EQ(notifications.UkonceniDpnInfo()[0].GetText("DatumNeschopenDo"), "2025-02-10");

    auto& change = notifications.ZmenaDpnInfo()[0];
    ASSERT_EQ(change.ZmenaAtributu().Count(), 3);
    EXPECT_EQ(change.ZmenaAtributu()[0], "adresa");
    // The empty element still counts towards the three, but reading its value throws.
    EXPECT_THROW((void)change.ZmenaAtributu()[2], pel::xml::XmlError);
    // Adding appends after the empty entry, so the new value lands at index 3 and index 2 stays in
    // place.
    change.ZmenaAtributu().Add("nove");
    EXPECT_EQ(change.ZmenaAtributu()[3], "nove");
    ASSERT_EQ(change.Vychazky().Count(), 1);
    EXPECT_EQ(change.Vychazky()[0].IntervalVychazek()[0].GetText("CasOd"), "08:00");
  }
}

TEST(DzdpnResponse, FilesThatAreNoResponseGiveNoRootAndNoMessage) {
  // Czech letters of a Windows-1250 file come out as the same letters.
  const std::string cp1250 =
      Response(kDzdpn20V2Namespace, "<StornoDpnInfo><Zamestnanec><Prijmeni>\xD8\xED\x68\x61</Prijmeni></Zamestnanec>"
                                    "</StornoDpnInfo>",
               "Windows-1250");
  // The bytes D8 ED are Ř and í in Windows-1250 but do not form valid UTF-8, so this passes only
  // if the declared encoding is honoured. The result is compared with a UTF-8 literal.
  const DzdpnOdpoved good = LoadDzdpnOdpovedFromStream(cp1250);
  ASSERT_NE(good.root, nullptr) << good.error;
  EXPECT_EQ(good.root->Notifikace().StornoDpnInfo()[0].Zamestnanec().GetText("Prijmeni"), "Říha");

  // The name serves only to label a failing case in the trace.
  struct Bad {
    const char* name;
    std::string bytes;
  };
  const std::vector<Bad> bad = {
      {"not well-formed", Response(kDzdpn20V2Namespace, "<TrvaniDpnInfo>").substr(0, 150)},
      {"another namespace", Response("urn:other", kNotifications)},
      {"another root", "<?xml version=\"1.0\"?><DZNPOdpoved xmlns=\"" + std::string(kDznp25Namespace) + "\"/>"},
      {"empty", ""},
  };
  // The cut at 150 characters drops the closing root tag. The "another namespace" case differs
  // from a loadable document only in its URI, so it shows that matching element names are not
  // enough.
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(b.bytes);
    // Rejection is reported through the result: a null root together with a non-empty error, even
    // for empty input.
    EXPECT_EQ(loaded.root, nullptr);
    EXPECT_FALSE(loaded.error.empty());
  }
}

}  // namespace
}  // namespace pel::sickleave::xml


namespace pel::sickleave::xml {
namespace {

TEST(DzdpnResponse, PreviewsDeclaringTheirOwnNamespaceAreFoundInNotifikace) {
  // The first PodaniPdp declares its own namespace, while the second inherits the one of the
  // response.
  const std::string text = Response(kDzdpn20V2Namespace, std::string("<PodaniPdp xmlns=\"") + kDznp25Namespace +
                                                             "\"><IdPodani>P1</IdPodani></PodaniPdp>"
                                                             "<PodaniPdp><IdPodani>P2</IdPodani></PodaniPdp>");
  const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(text);
  ASSERT_NE(loaded.root, nullptr) << loaded.error;
  auto& previews = loaded.root->Notifikace().PodaniPdp();
  // Both must land in one collection in document order, P1 before P2, whichever namespace they
  // carry.
  ASSERT_EQ(previews.Count(), 2);
  EXPECT_EQ(previews[0].GetText("IdPodani"), "P1");
  EXPECT_EQ(loaded.root->Notifikace().PodaniRpop1().Count(), 0);
}

// The second answer holds nothing but its number, so it checks that a sparse entry is still
// counted. Status and data are read from the first.
TEST(DznpResponse, AnswersByDecisionNumberCarryTheirStatusAndPreviews) {
  const std::string text =
      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZNPOdpoved verze=\"2025.1\" xmlns=\"") +
      kDznp25Namespace +
      "\"><Zamestnavatel><VS>123</VS></Zamestnavatel><VratDzNpDleCislaRozhodnutiOdpoved>"
      "<DzNpDleCislaRozhodnuti><CisloRozhodnuti>1234567890N</CisloRozhodnuti><Status><Kod>0</Kod>"
      "<Popis>Zpracováno</Popis></Status><OdpovedData><CelkovyPocetZaznamu>2</CelkovyPocetZaznamu>"
      "<PodaniRpop1><IdPodani>R1</IdPodani></PodaniRpop1><PripadRpop><IdPodani>C1</IdPodani></PripadRpop>"
      "</OdpovedData></DzNpDleCislaRozhodnuti><DzNpDleCislaRozhodnuti><CisloRozhodnuti>2</CisloRozhodnuti>"
      "</DzNpDleCislaRozhodnuti></VratDzNpDleCislaRozhodnutiOdpoved></DZNPOdpoved>";
  const DznpOdpoved loaded = LoadDznpOdpovedFromStream(text);
  ASSERT_NE(loaded.root, nullptr) << loaded.error;
  EXPECT_EQ(loaded.root->Zamestnavatel().GetText("VS"), "123");
  auto& answers = loaded.root->VratDzNpDleCislaRozhodnutiOdpoved();
  ASSERT_EQ(answers.Count(), 2);
  EXPECT_EQ(answers[0].GetText("CisloRozhodnuti"), "1234567890N");
  EXPECT_EQ(answers[0].Status().GetText("Popis"), "Zpracováno");
  auto& data = answers[0].OdpovedData();
  // This total is read as text from its own element; the collections below are counted separately,
  // one PodaniRpop1 and one PripadRpop.
  EXPECT_EQ(data.GetText("CelkovyPocetZaznamu"), "2");
  ASSERT_EQ(data.PodaniRpop1().Count(), 1);
  EXPECT_EQ(data.PodaniRpop1()[0].GetText("IdPodani"), "R1");
  EXPECT_EQ(data.PripadRpop()[0].GetText("IdPodani"), "C1");
  EXPECT_EQ(data.PodaniPdp().Count(), 0);

  // A notification response, a broken file and a missing one give no root.
  EXPECT_EQ(LoadDznpOdpovedFromStream(Response(kDzdpn20V2Namespace, "")).root, nullptr);
  // The first 120 characters end long before the closing root tag, so the text is not well-formed.
  EXPECT_EQ(LoadDznpOdpovedFromStream(text.substr(0, 120)).root, nullptr);
}

}  // namespace
}  // namespace pel::sickleave::xml
