/*
 * Tests the switches that depend on one installation: empty marker files in a tests folder, lists
 * of company numbers, and the check that refuses some actions to listed companies. A marker counts
 * by its presence, a list by an exact match of the number, and KontrolaAkceIco joins both, since a
 * marker can exempt a whole list. Lists are set through free functions, from code or from an ini
 * file, so each test fills those it relies on before it asks. The fixture supplies the folders,
 * the user files and the recorded dialogs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "params/users/tests/users_test_support.h"

using namespace pel::params;
using namespace pel::params::test;

namespace {

// One switch and the file it looks for. The test expects on_without_file while the file is missing
// and the opposite once it exists, so a switch of reversed sense would fit the table too.
struct Marker {
  const char* file;
  bool (*fn)();
  bool on_without_file;
};

const Marker kMarkers[] = {
    {"OldVLbvst.txt", MarkerOldVLbvstExists, false}, {"EditMzl.txt", MarkerEditMzlExists, false},
    {"NRodCis.txt", MarkerNRodCisExists, false},     {"NovZam.txt", MarkerNovZamExists, false},
    {"Vyuct.txt", MarkerVyuctExists, false},         {"PveAkce.txt", MarkerPveAkceExists, false},
    {"RZDPay.txt", MarkerRZDPayExists, false},       {"PersNovMes.txt", MarkerPersNovMesExists, false},
    {"ZmenaDpp.txt", MarkerZmenaDppExists, false},   {"SpecPril.txt", MarkerSpecPrilExists, false},
};

}  // namespace

class SwitchTest : public UsersTest {
 protected:
  // The file is empty because only its presence matters. The folder's path is joined to the name
  // without a separator, so it has to end with one.
  void put_marker(const std::string& name) {
    fixture_->write_file(relative(sp().GetTestsDir()) + name, "");
  }
};

TEST_F(SwitchTest, MarkerFilesOfTheTestsFolder) {
  // The folder itself must be missing here, so that the first loop covers a missing folder and not
  // just a missing file.
  ASSERT_FALSE(std::filesystem::exists(sp().GetTestsDir()));
  for (const Marker& m : kMarkers) EXPECT_EQ(m.fn(), m.on_without_file) << m.file;
  // One marker exists at a time, so a function that looked for another row's file would fail on
  // its own row. The removal also frees the name EditMzl.txt, which becomes a folder below.
  for (const Marker& m : kMarkers) {
    put_marker(m.file);
    EXPECT_EQ(m.fn(), !m.on_without_file) << m.file;
    std::filesystem::remove(sp().GetTestsDir() + m.file);
  }
  // The console is installed as MZDY/EXE/Gorvax; a stray file of the
  // documented Windows name is not the program.
  fixture_->write_file(relative(sp().GetPayrollExeDir()) + "Gorvax.EXE", "");
  fixture_->write_file(relative(sp().GetPayrollExeDir()) + "Gorvax", "");
  // A folder of the marker's name is not the marker; names are never paths.
  std::filesystem::create_directories(sp().GetTestsDir() + "EditMzl.txt");
  EXPECT_FALSE(MarkerEditMzlExists());
  EXPECT_FALSE(TestsFolderFileExists("../Testy/NovZam.txt"));
  EXPECT_TRUE(AlwaysTrue());
  EXPECT_TRUE(AlwaysTrueSwitch2());
  EXPECT_FALSE(AlwaysFalseSwitch());
}

// Rights 15 are 1+2+4+8: start, both views and reports, without edit (16) or compute (32). Task 15
// is graded, so the stored mask counts as it stands, and with all markers present the user must
// still get exactly that.
TEST_F(SwitchTest, MarkersNeverWidenAUsersRights) {
  write_standard_users();
  hold_session("novak");
  write_rights({{.user = 5, .rights = 15, .task = 15}});
  for (const Marker& m : kMarkers) put_marker(m.file);
  put_marker("Orvo.txt");
  put_marker("Brastel.txt");
  ASSERT_TRUE(LoadLoggedInUser(15));
  EXPECT_EQ(LoggedInUser()->Rights(), 15);
  EXPECT_FALSE(UserMayEdit(false, true));
  // The result is left in AccessState: 15 and 32 share no bit, so the state becomes
  // kAccessNoRight.
  LoggedInUser()->EvaluateAccess(kRightCompute, false);
  EXPECT_EQ(LoggedInUser()->AccessState(), kAccessNoRight);
  // Nor do they lift a record of no rights.
  write_rights({{.user = 2, .rights = -1, .task = 15}, {.user = 5, .rights = 0, .task = 15}});
  // User 5 has a record with the word 0, so the rule that a user without a record has every right
  // does not apply, and the load itself fails.
  EXPECT_FALSE(LoadLoggedInUser(15));
}

TEST_F(SwitchTest, ClientListsCompareExactlyAndIncludeTheirMembers) {
  SetClientIdList(ClientIdSet::A, {"00012345", "27082440"});
  SetClientIdList(ClientIdSet::D, {"11111111"});
  SetClientIdList(ClientIdSet::G, {"22222222"});
  SetClientIdList(ClientIdSet::P, {"33333333"});
  SetClientIdList(ClientIdSet::K, {"44444444"});
  SetClientIdList(ClientIdSet::H, {"55555555"});
  struct Case {
    bool (*fn)(std::string_view);
    const char* ico;
    bool expected;
  };
  // Numbers are compared as text: a leading space or dropped zeros make another number, so "12345"
  // does not match "00012345". Membership of G does not count as membership of D.
  const Case cases[] = {
      {IsClientIdSetA, "00012345", true},  {IsClientIdSetA, " 00012345", false},
      {IsClientIdSetA, "12345", false},    {IsClientIdSetA, "27082440", true},
      {IsClientIdSetB, "00012345", false},
      {IsClientIdSetD, "22222222", false}, {IsTestCompanyId, "00012345", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.ico), c.expected) << c.ico;
}

TEST_F(SwitchTest, ClientListsFromTheInstallationsFile) {
  // Covers what the reader must accept: another section before its own, a comment line, a blank
  // line, spaces around the equals sign and after a comma. B stands only under CompanyLists, so
  // list B must stay without it.
  const std::string good = fixture_->write_file(
      "lists.ini",
      "[CompanyLists]\r\nB=12345678\r\n"  // the distribution's own lists are others
      "[ClientLists]\r\n; client lists\r\nA = 12345678, 87654321\r\nTest=00000001\r\n\r\nRestricted2=99999999\r\n"
      "QoFuel=27654321\r\nHolidayExport1=11111111\r\nHolidayExport2=22222222\r\nPensionIncrease=44444444\r\n"
      "PayDevelopmentSheet=55555555\r\nPayslipVoucher=66666666,77777777\r\n");
  ASSERT_TRUE(LoadClientIdLists(good));
  EXPECT_TRUE(IsClientIdSetA("87654321"));
  EXPECT_EQ(ClientIdList(ClientIdSet::QoFuel), std::vector<std::string>{"27654321"});
  EXPECT_TRUE(IsTestCompanyId("00000001"));
  EXPECT_TRUE(ClientMarkerFileSwitch("99999999"));
  // The holiday export's variant by the list the company is on.
  EXPECT_EQ(HolidayExportVariant("11111111"), 1);
  EXPECT_EQ(HolidayExportVariant("22222222"), 2);
  EXPECT_EQ(HolidayExportVariant("87654321"), 0);
  EXPECT_TRUE(IsPensionIncreaseClient("44444444"));
  EXPECT_FALSE(IsPensionIncreaseClient("87654321"));
  EXPECT_TRUE(IsPayDevelopmentSheetClient("55555555"));
  EXPECT_FALSE(IsPayDevelopmentSheetClient("44444444"));
  EXPECT_EQ(ClientIdList(ClientIdSet::PayslipVoucher), (std::vector<std::string>{"66666666", "77777777"}));
  EXPECT_TRUE(ClientIdList(ClientIdSet::PayslipC1).empty());
  EXPECT_FALSE(IsClientIdSetB("12345678"));
  // An unknown key, a number of seven digits, a semicolon as separator, and a valid number
  // followed by a bad one. The last shows that a file is taken whole or not at all: 12345678 must
  // not reach list B.
  for (const char* bad : {"Q=12345678\n", "A=1234567\n", "A=12345678;87654321\n", "B=12345678,x\n"}) {
    const std::string path = fixture_->write_file("bad.ini", std::string("[ClientLists]\n") + bad);
    EXPECT_FALSE(LoadClientIdLists(path)) << bad;
    EXPECT_TRUE(IsClientIdSetA("87654321")) << bad;  // nothing changed
    EXPECT_FALSE(IsClientIdSetB("12345678")) << bad;
  }
  EXPECT_FALSE(LoadClientIdLists(fixture_->root() + "missing.ini"));
}

TEST_F(SwitchTest, KontrolaAkceIco) {
  SetClientIdList(ClientIdSet::Restricted1, {"10000001", "10000002"});
  SetClientIdList(ClientIdSet::Restricted2, {"20000001"});
  struct Case {
    const char* name;
    std::vector<std::string> markers;
    int action;
    const char* ico;
    bool show;
    bool allowed;
    const char* message;  // nullptr: no message
  };
  // Orvo.txt lifts the first list and Brastel.txt the second. The action picks the message; for
  // the edit actions 7 and 10 it appears only with show set, while other refusals appear without
  // it.
  const Case cases[] = {
      {"unlisted company", {}, 1, "12345678", true, true, nullptr},
      {"first list", {}, 1, "10000001", false, false, "Zavedení nového zaměstnance není povoleno"},
      {"first list, action 6", {}, 6, "10000002", false, false,
       "Přečíslování celého útvaru není povoleno"},
      {"second list", {}, 5, "20000001", false, false, "Obnoveni celého útvaru není povoleno"},
      {"edit without show is silent", {}, 7, "10000001", false, false, nullptr},
      {"edit with show", {}, 10, "10000001", true, false,
       "Editace parametrů - pro některé položky není povolena"},
      {"Orvo exempts the first list", {"Orvo.txt"}, 2, "10000001", true, true, nullptr},
      {"Orvo does not exempt the second list", {"Orvo.txt"}, 3, "20000001", true, false,
       "Obnovení pracovního poměru není povoleno"},
      {"Brastel exempts the second list", {"Brastel.txt"}, 8, "20000001", true, true, nullptr},
      {"both exempt", {"Orvo.txt", "Brastel.txt"}, 9, "10000001", true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Markers of the row before would exempt this row's company, so the folder goes each time.
    std::filesystem::remove_all(sp().GetTestsDir());
    for (const std::string& m : c.markers) put_marker(m);
    dialogs_->clear();
    EXPECT_EQ(KontrolaAkceIco(c.action, c.ico, c.show), c.allowed);
    // The switch knows neither action nor show: it is true for a listed company whose list is not
    // exempted. It runs before the dialogs are counted, so it must not show one itself.
    EXPECT_EQ(ClientMarkerFileSwitch(c.ico), !c.allowed);
    if (c.message == nullptr) {
      EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
    } else {
      ASSERT_EQ(dialogs_->entries().size(), 1u);
      EXPECT_EQ(dialogs_->entries()[0].message.caption, "Info");
      EXPECT_EQ(dialogs_->entries()[0].message.text, c.message);
    }
  }
  // Numbers just outside 1 to 10 are refused even for an unlisted company, and the message appears
  // although show is false.
  for (int action : {0, 11}) {
    dialogs_->clear();
    EXPECT_FALSE(KontrolaAkceIco(action, "12345678", false));
    ASSERT_EQ(dialogs_->entries().size(), 1u);
    EXPECT_EQ(dialogs_->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(dialogs_->entries()[0].message.text,
              "Ve funkci \"KontrolaAkceIco\" použit neznámý parametr");
  }
}
