// What the sick-leave client hands over is what the payroll's import of the
// hand-over folders reads: a decoded answer written by the client's
// hand-over, in the Windows-1250 form the client writes, is imported from
// both folders and moved to "UsedXML/".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "clients/store/HandOver.h"
#include "clients/sync/AnswerServicesJoin.h"
#include "core/codepages/code_pages.h"
#include "base/files/tests/file_test_support.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/xml/DzdpnNotice.h"
#include "sickleave/xml/DzdpnNotice25.h"

namespace pel::sickleave::xml {
namespace {

namespace fs = std::filesystem;

std::string Lines(const NoticeProtocol& p) {
  std::string all;
  for (const auto& l : p.lines) all += (l.error ? "E:" : "I:") + l.text + "\n";
  return all;
}

// A decoded answer with one start of incapacity on 10.1.2025 (new to both
// notice files: the older takes starts up to January 2025, the 2025 one
// starts from 2025 on).
std::string DecodedAnswer() {
  const std::string utf8 =
      std::string("<?xml version=\"1.0\" encoding=\"windows-1250\"?><DZDPNOdpoved xmlns=\"") + kDzdpn20V2Namespace +
      "\"><Zamestnavatel><VS>123</VS></Zamestnavatel><Notifikace><VznikDpnInfo>"
      "<IdNotifikace>N-77</IdNotifikace><CisloRozhodnuti>1234567-89</CisloRozhodnuti>"
      "<DatumVznikuNotifikace>2025-01-11T10:30:00</DatumVznikuNotifikace>"
      "<CasStazeni>2025-01-12T06:00:00</CasStazeni><IdPripadu>P-1</IdPripadu>"
      "<DatumNeschopenOd>2025-01-10</DatumNeschopenOd>"
      "<Zamestnanec><Jmeno>Jiří</Jmeno><Prijmeni>Dvořák</Prijmeni><RodneCislo>8003121234</RodneCislo>"
      "<DatumNarozeni>1980-03-12</DatumNarozeni></Zamestnanec>"
      "<Zamestnani><VariabilniSymbol>000123</VariabilniSymbol><KodDruhuCinnosti>1</KodDruhuCinnosti>"
      "<NazevDruhuCinnosti>Zaměstnanec</NazevDruhuCinnosti><IdentifikacniCisloOrganizace>12345678"
      "</IdentifikacniCisloOrganizace></Zamestnani>"
      "<LekarVystavil><NazevPzs>Poliklinika Lesná</NazevPzs><JmenoLekare>MUDr. Nováková</JmenoLekare><AdresaIcpe>"
      "<Ulice>Halasovo nám.</Ulice><CisloPopisne>1</CisloPopisne><NazevObce>Brno</NazevObce>"
      "<PostovniSmerovaciCislo>63800</PostovniSmerovaciCislo><KodStatu>CZ</KodStatu></AdresaIcpe></LekarVystavil>"
      "<UpresneniNeschopnosti><KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti>"
      "<AdresaMistaPobytu><Ulice>Lidická 1</Ulice><NazevObce>Brno</NazevObce>"
      "<PostovniSmerovaciCislo>60200</PostovniSmerovaciCislo></AdresaMistaPobytu>"
      "</VznikDpnInfo></Notifikace></DZDPNOdpoved>";
  return core::FromUtf8(core::CodeTable::Windows1250, utf8);
}

class ClientHandOverImport : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    for (const char* name : {"MZ_DPN.LCK", "MZ_DPN.DTA", "MZ_DPN25.LCK", "MZ_DPN25.DTA"}) make(name, "");
  }
  [[nodiscard]] clients::store::HandOverFolders folders() const {
    return {path("DZDPN") + "/", path("DZDPN25") + "/"};
  }
};

TEST_F(ClientHandOverImport, BothFoldersOfASickLeaveAnswerAreImported) {
  ASSERT_TRUE(clients::sync::SaveHandOverFile(
      folders(), "202501120600_05_30.xml", DecodedAnswer(), false));

  const DzdpnImportOutcome older = ImportNoticeFiles({path("DZDPN") + "/", path("MZ_DPN.DTA"), "123", true, nullptr});
  EXPECT_TRUE(older.messages.empty());
  EXPECT_EQ(older.added, 1) << Lines(older.protocol);
  EXPECT_TRUE(fs::exists(path("DZDPN/UsedXML/202501120600_05_30.xml")));

  const DzdpnImportOutcome current =
      ImportDzdpnNotifications25({path("DZDPN25") + "/", path("MZ_DPN25.DTA"), "123", true, nullptr});
  EXPECT_TRUE(current.messages.empty());
  EXPECT_EQ(current.added, 1) << Lines(current.protocol);
  EXPECT_TRUE(fs::exists(path("DZDPN25/UsedXML/202501120600_05_30.xml")));
}

// A name already handed over, or already taken by the payroll, is not
// free for the next answer; a DZNP answer looks only where it goes.
TEST_F(ClientHandOverImport, ANameIsTakenWhileItsFileWaitsOrWasTaken) {
  const std::string name = "202501120600_05_30.xml";
  EXPECT_FALSE(clients::sync::HandOverFileExists(folders(), name, false));
  ASSERT_TRUE(clients::sync::SaveHandOverFile(folders(), name, DecodedAnswer(), false));
  EXPECT_TRUE(clients::sync::HandOverFileExists(folders(), name, false));
  const DzdpnImportOutcome older = ImportNoticeFiles({path("DZDPN") + "/", path("MZ_DPN.DTA"), "123", true, nullptr});
  ASSERT_TRUE(fs::exists(path("DZDPN/UsedXML/") + name)) << Lines(older.protocol);
  fs::remove(path("DZDPN25/") + name);
  EXPECT_TRUE(clients::sync::HandOverFileExists(folders(), name, false)) << "taken by the payroll";
  EXPECT_FALSE(clients::sync::HandOverFileExists(folders(), name, true)) << "DZNP goes to the 2025 folder only";
}

}  // namespace
}  // namespace pel::sickleave::xml
