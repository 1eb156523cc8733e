// Notifications of a received sick-leave response turned into notices of
// both generations, and the imports of their hand-over folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "base/files/tests/file_test_support.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "sickleave/xml/DzdpnConversion.h"
#include "sickleave/records/DpnList.h"
#include "sickleave/xml/DzdpnNotice.h"
#include "sickleave/xml/DzdpnNotice25.h"

namespace pel::sickleave::xml {
namespace {

namespace d25 = dpn25;

// Wraps the notifications in a response whose employer has the symbol 123. The folder tests find
// the exact text "<VS>123</VS>" in it to put another employer in, so its spelling here must not
// change alone.
std::string Response(const std::string& notifications) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved xmlns=\"") + kDzdpn20V2Namespace +
         "\"><Zamestnavatel><VS>123</VS></Zamestnavatel><Notifikace>" + notifications +
         "</Notifikace></DZDPNOdpoved>";
}

// The blanks around the first name are deliberate: the tests expect "Jiří" without them, both in
// the record and in the protocol prefix.
const std::string kEmployee =
    "<Zamestnanec><Jmeno> Jiří </Jmeno><Prijmeni>Dvořák</Prijmeni><RodneCislo>8003121234</RodneCislo>"
    "<DatumNarozeni>1980-03-12</DatumNarozeni></Zamestnanec>";
// The symbol has leading zeros, so it equals the company's 123 only after normalisation, while the
// record must keep "000123". Code and name of the activity are expected joined, as "1 -
// Zaměstnanec".
const std::string kEmployment =
    "<Zamestnani><VariabilniSymbol>000123</VariabilniSymbol><KodDruhuCinnosti>1</KodDruhuCinnosti>"
    "<NazevDruhuCinnosti>Zaměstnanec</NazevDruhuCinnosti><IdentifikacniCisloOrganizace>12345678"
    "</IdentifikacniCisloOrganizace></Zamestnani>";
// Just the content of a doctor, without an enclosing element, because the element differs by kind:
// LekarVystavil for a start, LekarPotvrdil for a duration, LekarRozhodl for an end and Lekar for a
// change.
const std::string kDoctor =
    "<NazevPzs>Poliklinika Lesná</NazevPzs><JmenoLekare>MUDr. Nováková</JmenoLekare><AdresaIcpe>"
    "<Ulice>Halasovo nám.</Ulice><CisloPopisne>1</CisloPopisne><NazevObce>Brno</NazevObce>"
    "<PostovniSmerovaciCislo>63800</PostovniSmerovaciCislo><KodStatu>CZ</KodStatu></AdresaIcpe>";

// The elements the notifications share, up to the employment. The start date 2025-03-03 is the
// first place where that text stands, which Start relies on when it replaces it. The case
// identifier has blanks at both ends that must survive the conversion.
std::string Head(const char* id) {
  return std::string("<IdNotifikace>") + id + "</IdNotifikace><CisloRozhodnuti>1234567-89</CisloRozhodnuti>"
         "<DatumVznikuNotifikace>2025-03-04T10:30:00</DatumVznikuNotifikace>"
         "<CasStazeni>2025-03-05T06:00:00</CasStazeni><IdPripadu> P-1 </IdPripadu>"
         "<DatumNeschopenOd>2025-03-03</DatumNeschopenOd>" + kEmployee + kEmployment;
}

// `from` goes in unchecked, so an empty or impossible date can be passed to see how the conversion
// takes it.
std::string Address(const char* street, const char* from) {
  return std::string("<AdresaMistaPobytu><Ulice>") + street + "</Ulice><NazevObce>Brno</NazevObce>"
         "<Dodatek>u babičky</Dodatek><PostovniSmerovaciCislo>60200</PostovniSmerovaciCislo>"
         "<DatumAdresaOd>" + from + "</DatumAdresaOd></AdresaMistaPobytu>";
}

// Times are put in as given, so short forms such as "8" and refused ones such as "25:00" can be
// tried.
std::string Interval(const char* from, const char* to) {
  return std::string("<IntervalVychazek><CasOd>") + from + "</CasOd><CasDo>" + to + "</CasDo></IntervalVychazek>";
}

// What one conversion gave: its result, the notice it filled and the lines it wrote. `ok` starts
// false, so a response that cannot be loaded looks like a refusal.
struct Converted {
  bool ok = false;
  d25::Type_Dpn_obj record;
  NoticeProtocol protocol;
};

// The first notification of the list of `kind` in a response.
Converted Convert(int kind, const std::string& notifications, const std::string& company_vs = "123") {
  const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(Response(notifications));
  // EXPECT and not ASSERT, since an ASSERT cannot leave a function that returns a value; the null
  // test below does the leaving.
  EXPECT_NE(loaded.root, nullptr) << loaded.error;
  Converted out;
  if (loaded.root == nullptr) return out;
  auto& n = loaded.root->Notifikace();
  TXMLNotifikaceAbstractV2Type* item = nullptr;
  // Picks the list that belongs to the kind and takes its first element, so the response must hold
  // a notification of that kind. There is no case for 4, which would fall to the cancellations
  // together with 6.
  switch (kind) {
    case 1: item = &n.VznikDpnInfo()[0]; break;
    case 2: item = &n.TrvaniDpnInfo()[0]; break;
    case 3: item = &n.UkonceniDpnInfo()[0]; break;
    case 5: item = &n.ZmenaDpnInfo()[0]; break;
    default: item = &n.StornoDpnInfo()[0]; break;
  }
  // The image decides where the fields are put; the conversion itself is shared with the older
  // generation. An empty `company_vs` turns the symbol check off, and the folder and file name
  // come back in the line about a differing symbol. `item` points into `loaded`, which therefore
  // has to live until this call is over.
  out.ok = dzdpn_detail::ConvertNotification(dzdpn25_detail::Image25(), kind, company_vs, *item, out.protocol,
                                             {"C:/DZDPN25/", "a.xml"}, out.record);
  return out;
}

// A text of a field constant or of a notice's table of fields.
template <class F>
std::string Text(const d25::Type_Dpn_obj& r, const F& field) {
  // Notices keep their text in Windows-1250, while the literals of these tests are UTF-8, so it is
  // converted before it is compared.
  return core::ToUtf8(core::CodeTable::Windows1250, r.Fields().text(field));
}

// Puts "E:" before an error and "I:" before any other line, so that one comparison covers the
// severity, the wording and the order.
std::string Lines(const NoticeProtocol& p) {
  std::string all;
  for (const auto& l : p.lines) all += (l.error ? "E:" : "I:") + l.text + "\n";
  return all;
}

// A start that carries more than a notice can hold and some values that cannot be read. The
// surplus is dropped without a word, the unreadable values leave their fields empty with a
// protocol line, and the notice is still accepted.
TEST(DzdpnNotice25, AStartFillsTheNoticeWithItsDoctorTwoAddressesAndSixIntervals) {
  const std::string start =
      "<VznikDpnInfo>" + Head("V1") + "<LekarVystavil>" + kDoctor + "</LekarVystavil>"
      "<UpresneniNeschopnosti><KodDruhuNemoci>urz</KodDruhuNemoci><PracovniUraz>a</PracovniUraz>"
      "<UrazJinaOsoba>N</UrazJinaOsoba><AlkoholOmamneLatky>x</AlkoholOmamneLatky></UpresneniNeschopnosti>" +
      Address("Lidická 1", "2025-03-03") + Address("Cejl 2", "2025-02-31") + Address("Třetí 3", "2025-03-05") +
      "<Vychazky><DatumVychazkyOd>2025-03-03</DatumVychazkyOd><DatumVychazkyDo>2025-03-20</DatumVychazkyDo>" +
      Interval("8", "10:30") + Interval("25:00", "14:00") + Interval("15:00", "16:00") + Interval("17", "18") +
      Interval("19", "20") + Interval("20:15", "21:00") + Interval("22", "23") + "</Vychazky>"
      "<Vychazky><DatumVychazkyOd>2025-03-21</DatumVychazkyOd>" + Interval("9", "11") + "</Vychazky>"
      "</VznikDpnInfo>";
  const Converted c = Convert(1, start);
  ASSERT_TRUE(c.ok) << Lines(c.protocol);
  const d25::Type_Dpn_obj& r = c.record;
  EXPECT_EQ(r.GetKind(), 1);
  EXPECT_EQ(r.GetNotificationId(), "V1");
  EXPECT_EQ(r.GetDecisionNumber(), "1234567-89");
  // The download time 2025-03-05T06:00:00 is kept as a date alone.
  EXPECT_EQ(r.Fields().get(d25::DOWNLOADED), core::PackDate(5, 3, 2025));
  // Days counted from 30.12.1899: 45720 is the date, and 10.5 hours of 24 make the fraction
  // 0.4375.
  EXPECT_NEAR(r.GetNoticeDateTime(), 45720.4375, 1e-6);  // 4.3.2025 10:30
  EXPECT_EQ(Text(r, d25::PERSON_FIRST_NAME), "Jiří");
  EXPECT_EQ(Text(r, d25::PERSON_SURNAME), "Dvořák");
  EXPECT_EQ(r.Fields().get(d25::PERSON_BIRTH_DATE), core::PackDate(12, 3, 1980));
  EXPECT_EQ(Text(r, d25::ACTIVITY_KIND), "1 - Zaměstnanec");
  EXPECT_EQ(Text(r, d25::VARIABLE_SYMBOL), "000123");
  EXPECT_EQ(Text(r, d25::CASE_ID), " P-1 ");  // as it stands
  EXPECT_EQ(r.Fields().get(d25::INCAPACITY_FROM), core::PackDate(3, 3, 2025));
  EXPECT_EQ(Text(r, d25::kDoctor.provider), "Poliklinika Lesná");
  EXPECT_EQ(Text(r, d25::kDoctor.name), "MUDr. Nováková");
  EXPECT_EQ(Text(r, d25::kDoctor.street), "Halasovo nám.");
  EXPECT_EQ(Text(r, d25::kDoctor.postcode), "63800");
  EXPECT_EQ(Text(r, d25::kDoctor.country), "CZ");
  // The code is "urz" in small letters here, so the match has to ignore case.
  EXPECT_EQ(r.Fields().u8(d25::DISEASE_KIND), 1);
  // The three answers are "a", "N" and "x": yes in either case gives 1, while no and an unknown
  // letter both give 0.
  EXPECT_EQ(r.Fields().u8(d25::WORK_INJURY), 1);
  EXPECT_EQ(r.Fields().u8(d25::INJURY_BY_OTHER), 0);
  EXPECT_EQ(r.Fields().u8(d25::ALCOHOL_OR_DRUGS), 0);
  // Of three addresses the first two; the second's impossible date stays empty.
  EXPECT_EQ(Text(r, d25::kStayAddress[0].street), "Lidická 1");
  EXPECT_EQ(Text(r, d25::kStayAddress[0].supplement), "u babičky");
  EXPECT_EQ(r.Fields().get(d25::STAY_1_VALID_FROM), core::PackDate(3, 3, 2025));
  EXPECT_EQ(Text(r, d25::kStayAddress[1].street), "Cejl 2");
  // 31 February does not exist, so the date stays empty although the street of the same address
  // was taken.
  EXPECT_EQ(r.Fields().get(d25::STAY_2_VALID_FROM), core::TYPDATUM{});
  // Of seven intervals the first six; "8" is eight o'clock, hour 25 is refused.
  EXPECT_EQ(r.Fields().get(d25::OUTING_TO, 0), core::PackDate(20, 3, 2025));
  EXPECT_EQ(r.Fields().get(d25::OUTING_TIME_FROM, 0, 0), (core::TYPHODMINSEK{8, 0, 0}));
  EXPECT_EQ(r.Fields().get(d25::OUTING_TIME_TO, 0, 0), (core::TYPHODMINSEK{10, 30, 0}));
  // The second interval starts at "25:00"; its start stays at zero and the intervals after it keep
  // their own places.
  EXPECT_EQ(r.Fields().get(d25::OUTING_TIME_FROM, 0, 1), core::TYPHODMINSEK{});
  // Index 5 is the sixth interval, 20:15 to 21:00. Had the seventh taken its place, 23:00 would
  // stand here.
  EXPECT_EQ(r.Fields().get(d25::OUTING_TIME_TO, 0, 5), (core::TYPHODMINSEK{21, 0, 0}));
  EXPECT_EQ(r.Fields().get(d25::STAY_1_VALID_FROM), core::PackDate(3, 3, 2025));  // not overrun by a 7th
  // The second section has its own row of dates and times. It gives no end date, and the protocol
  // below has no line about that.
  EXPECT_EQ(r.Fields().get(d25::OUTING_FROM, 1), core::PackDate(21, 3, 2025));
  EXPECT_EQ(r.Fields().get(d25::OUTING_TIME_TO, 1, 0), (core::TYPHODMINSEK{11, 0, 0}));
  // The prefix has no blank at its end, so the message follows the birth number directly.
  const std::string p = "V notifikaci: V1 zaměstnance Dvořák Jiří 8003121234";
  // The whole protocol is compared: the third address, the seventh interval and the unknown letter
  // "x" leave no line.
  EXPECT_EQ(Lines(c.protocol),
            "I:" + p + "Je pro Adresu místa pobytu č.2 - Datum Od uvedeno chybné datum, nelze jej naplnit\n"
            "I:" + p + "Není 2. čas první sekce vycházek: Vycházky Od správně, nelze jej naplnit\n");
}

// Rows of one notification each, lacking one or more parts. A missing part that the kind cannot do
// without refuses the notice with an error line; a part it can do without leaves an information
// line and the notice is accepted.
TEST(DzdpnNotice25, EachKindIsRefusedOrNotedForWhatItLacks) {
  const std::string p = "V notifikaci: X zaměstnance Dvořák Jiří 8003121234";
  // The doctor of a change, in the element that kind uses. A change that names "lekar" among its
  // attributes must bring it, while one that does not name it is merely noted.
  const std::string doctor = std::string("<Lekar>") + kDoctor + "</Lekar>";
  // `lines` is the complete protocol of the row. `changed` is a set of bits for the attributes a
  // change names: 1 the start date, 2 the end date, 8 the outings, 16 the doctor, 32 the details.
  // The change of dates, doctor and details thus gives 1 + 2 + 16 + 32 = 51. Where two things are
  // missing, the row also fixes which is told first: a start without doctor and details reports
  // the doctor, and a duration with a bad date and no doctor reports the date.
  const struct {
    const char* what;
    int kind;
    std::string body;
    bool ok;
    std::string lines;
    int changed;
    const char* company_vs = "123";
  } cases[] = {
      {"start without its doctor", 1, "<VznikDpnInfo>" + Head("X") + "</VznikDpnInfo>", false,
       "E:" + p + "chybí záznamy o Lékaři, který Vznik neschopnosti vystavil. Notifikace nebude načtena.\n", 0},
      {"start without details", 1,
       "<VznikDpnInfo>" + Head("X") + "<LekarVystavil>" + kDoctor + "</LekarVystavil></VznikDpnInfo>", false,
       "E:" + p + "chybí pro Vznik záznamy Upřesnění neschopnosti. Notifikace nebude načtena.\n", 0},
      {"start without an address", 1,
       "<VznikDpnInfo>" + Head("X") + "<LekarVystavil>" + kDoctor + "</LekarVystavil><UpresneniNeschopnosti>"
       "<KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti></VznikDpnInfo>", true,
       "I:" + p + "nejsou pro Vznik uvedeny záznamy Adresa místa pobytu\n", 0},
      {"duration with a bad as-of date", 2,
       "<TrvaniDpnInfo>" + Head("X") + "<DatumVystaveniKeDni>3.3</DatumVystaveniKeDni></TrvaniDpnInfo>", false,
       "E:" + p + "není u Trvání neschopnosti datum Vystavení Ke dni správně. Notifikace nebude načtena.\n", 0},
      {"duration without its doctor", 2, "<TrvaniDpnInfo>" + Head("X") + "</TrvaniDpnInfo>", false,
       "E:" + p + "chybí záznamy o Lékaři, který Trvání neschopnosti potvrdil. Notifikace nebude načtena.\n", 0},
      {"end with a bad end date", 3,
       "<UkonceniDpnInfo>" + Head("X") + "<DatumNeschopenDo>x</DatumNeschopenDo></UkonceniDpnInfo>", false,
       "E:" + p + "není u Ukončení neschopnosti datum Neschopen Do správně. Notifikace nebude načtena.\n", 0},
      {"end without its doctor", 3, "<UkonceniDpnInfo>" + Head("X") + "</UkonceniDpnInfo>", false,
       "E:" + p + "chybí záznamy o Lékaři, který o Ukončení neschopnosti rozhodl. Notifikace nebude načtena.\n", 0},
      {"change listing its doctor without one", 5,
       "<ZmenaDpnInfo>" + Head("X") + "<ZmenaAtributu>lekar</ZmenaAtributu></ZmenaDpnInfo>", false,
       "E:" + p + "chybí záznamy o Změně ošetřujícího lékaře. Notifikace nebude načtena.\n", 0},
      {"change with no doctor not listing one", 5,
       "<ZmenaDpnInfo>" + Head("X") + "<ZmenaAtributu>Vychazky</ZmenaAtributu><Vychazky><DatumVychazkyOd>1.2"
       "</DatumVychazkyOd></Vychazky></ZmenaDpnInfo>", true,
       "I:" + p + "chybí záznamy o Lékaři, který Změnu neschopnosti zaslal.\n"
       "I:" + p + "Není v první sekci Změna vycházek: Datum vycházky Od správně, nelze jej naplnit\n", 8},
      {"change with no attribute named", 5, "<ZmenaDpnInfo>" + Head("X") + doctor + "</ZmenaDpnInfo>", true,
       "I:" + p + " není uvedena žádná položka: Změna atributu. Zkontrolujte si prosím po importu: Karanténu, "
       "Izolaci.\n", 0},
      {"change of dates, doctor and details", 5,
       "<ZmenaDpnInfo>" + Head("X") + "<DatumNeschopenDo>2025-03-09</DatumNeschopenDo><ZmenaAtributu>"
       "DatumNeschopenOd</ZmenaAtributu><ZmenaAtributu>DatumNeschopenDo</ZmenaAtributu><ZmenaAtributu>Lekar"
       "</ZmenaAtributu><ZmenaAtributu>UpresneniNeschopnosti</ZmenaAtributu>" + doctor +
       "<UpresneniNeschopnosti><KodDruhuNemoci>URZ</KodDruhuNemoci></UpresneniNeschopnosti></ZmenaDpnInfo>",
       true, "", 1 | 2 | 16 | 32},
      {"change listing an empty end date", 5,
       "<ZmenaDpnInfo>" + Head("X") + "<ZmenaAtributu>DatumNeschopenDo</ZmenaAtributu>" + doctor +
       "</ZmenaDpnInfo>", false,
       "E:" + p + "není u Změny neschopnosti datum Neschopen Do správně. Notifikace nebude načtena.\n", 0},
      {"change listing addresses without one", 5,
       "<ZmenaDpnInfo>" + Head("X") + "<ZmenaAtributu>AdresaMistaPobytu</ZmenaAtributu>" + doctor +
       "</ZmenaDpnInfo>", false,
       "E:" + p + "chybí záznam u Změny neschopnosti: Adresa místa pobytu. Notifikace nebude načtena.\n", 0},
      {"cancellation", 6, "<StornoDpnInfo>" + Head("X") + "</StornoDpnInfo>", true, "", 0},
      {"no employee", 6, "<StornoDpnInfo><IdNotifikace>X</IdNotifikace>" + kEmployment + "</StornoDpnInfo>", false,
       "E:V notifikaci: X chybí záznamy o zaměstnanci, nebude načtena.\n", 0},
      {"no employment", 6,
       "<StornoDpnInfo><IdNotifikace>X</IdNotifikace><Zamestnanec><Prijmeni>Dvořák</Prijmeni></Zamestnanec>"
       "</StornoDpnInfo>", false,
       "I:V notifikaci: X zaměstnance Dvořák  není vyplněno ani Rodné číslo, ani Datum narození\n"
       "E:V notifikaci: X zaměstnance Dvořák  chybí záznamy o Zaměstnání-zaměstnavateli. Notifikace nebude "
       "načtena.\n", 0, ""},  // with the check off, as the symbol check would come first
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as the assertions below are the same for the whole
    // table.
    SCOPED_TRACE(c.what);
    const Converted got = Convert(c.kind, c.body, c.company_vs);
    EXPECT_EQ(got.ok, c.ok);
    EXPECT_EQ(Lines(got.protocol), c.lines);
    // A refused notice may be partly filled, so its attributes are not compared.
    if (c.ok) {
      EXPECT_EQ(got.record.Fields().u8(d25::CHANGED_ATTRIBUTES), c.changed);
    }
  }
}

// The symbol of the notification is 000123. It must match a company's 123, be ignored when the
// company's symbol is empty, and be refused against 124.
TEST(DzdpnNotice25, TheVariableSymbolIsComparedWithoutLeadingZerosWhenTheCheckIsOn) {
  const std::string storno = "<StornoDpnInfo>" + Head("S1") + "</StornoDpnInfo>";
  EXPECT_TRUE(Convert(6, storno, "123").ok);  // 000123 is 123
  EXPECT_TRUE(Convert(6, storno, "").ok);     // the check is off
  const Converted other = Convert(6, storno, "124");
  EXPECT_FALSE(other.ok);
  // The line shows the normalised symbol, 123 and not 000123, before that of the company, then the
  // notification's identifier and where it was read.
  EXPECT_EQ(Lines(other.protocol),
            "E:Nesouhlasí variabilní symbol v notifikaci (123<>124)S1(C:/DZDPN25/a.xml). Notifikace nebude načtena.\n");
  // A notification without a symbol differs from a company that has one.
  const Converted bare = Convert(
      6, "<StornoDpnInfo><IdNotifikace>S2</IdNotifikace>" + kEmployee + "<Zamestnani/></StornoDpnInfo>", "123");
  // The employment element is there but empty, so it is the symbol that is missing and not the
  // employment.
  EXPECT_FALSE(bare.ok);
  // Blanks go first, as the zeros behind them could not be reached otherwise; the zero at the end
  // is part of the number and stays.
  EXPECT_EQ(NormalisedVariableSymbol("  000120 "), "120");
}

// A hand-over folder DZDPN25 beside an empty data file, and helpers to see where a file of the
// folder ended and how many notices were stored.
class DzdpnFolderImport : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    // The base comes first, because the folder and both files are made through what it provides.
    FileLayerTest::SetUp();
    std::filesystem::create_directories(dir_ / "DZDPN25");
    make("MZ_DPN25.LCK", "");
    make("MZ_DPN25.DTA", "");
  }
  void file(const std::string& name, const std::string& bytes) const { make("DZDPN25/" + name, bytes); }
  // True while a file still lies in the hand-over folder, where a later run can find it again.
  [[nodiscard]] bool waiting(const std::string& name) const { return std::filesystem::exists(dir_ / "DZDPN25" / name); }
  // True once the import has moved the file to the UsedXML subfolder. The tests ask both
  // questions, since a copied file would answer yes to each.
  [[nodiscard]] bool used(const std::string& name) const {
    return std::filesystem::exists(dir_ / "DZDPN25" / "UsedXML" / name);
  }
  // The records have a fixed length, so the size divided by it is their count. The division drops
  // a remainder, so a record cut short would not be counted.
  [[nodiscard]] std::size_t stored() const { return slurp(path("MZ_DPN25.DTA")).size() / d25::kFileRecordLength; }
  DzdpnImportOutcome run(bool check_vs = true) const {
    // The company's symbol is given with blanks and zeros on purpose: it must still equal the 123
    // of the responses, and the refusal lines show it as 123.
    return ImportDzdpnNotifications25({path("DZDPN25") + "/", path("MZ_DPN25.DTA"), " 000123 ", check_vs, nullptr});
  }
  static std::string WithEmployer(const char* vs, const std::string& notifications) {
    std::string r = Response(notifications);
    // The replaced text "<VS>123</VS>" is 12 characters long. If Response spelled it differently,
    // find would give npos and replace would throw.
    r.replace(r.find("<VS>123</VS>"), 12, std::string("<VS>") + vs + "</VS>");
    return r;
  }
  static std::string Start(const char* id, const char* from) {
    std::string head = Head(id);
    // Replaces the 10 characters of the start date in Head; the dates standing before it there are
    // of 4 and 5 March and are not touched.
    head.replace(head.find("2025-03-03"), 10, from);
    return "<VznikDpnInfo>" + head + "<LekarVystavil>" + kDoctor + "</LekarVystavil><UpresneniNeschopnosti>"
           "<KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti>" + Address("Lidická 1", "") + "</VznikDpnInfo>";
  }
};

// One run over six files: two good responses that share a notification, one of another employer,
// one cut off, one about other benefits and one that is not an XML file by its name. The test
// fixes which are counted, which are stored and which are moved.
TEST_F(DzdpnFolderImport, ResponsesOfTheFolderAreMergedOnceAndTheirFilesMoved) {
  const std::string end = "<UkonceniDpnInfo>" + Head("U1") + "<DatumNeschopenDo>2025-03-20</DatumNeschopenDo>"
                          "<LekarRozhodl>" + kDoctor + "</LekarRozhodl></UkonceniDpnInfo>";
  // OLD began on 30.12.2024 and is left out of this generation, but the file it came in still
  // counts as dealt with.
  file("20250305_a.xml", Response(Start("V1", "2025-03-03") + Start("OLD", "2024-12-30")));
  file("20250306_b.xml", Response(Start("V1", "2025-03-03") + end));  // V1 a second time
  file("20250307_c.xml", WithEmployer("0999", Start("V9", "2025-03-03")));
  // Longer than 58 bytes and with the root element of a sick-leave response in its head, so it is
  // recognised as one and fails only when it is parsed.
  file("20250308_d.xml", "<?xml version=\"1.0\"?><DZDPNOdpoved><Notifikace><VznikDpnInfo>cut off here, no end");
  // SniffNotificationFileKind gives 2 for this one, by its root element.
  const std::string other = "<?xml version=\"1.0\"?><DZNPOdpoved xmlns=\"x\"><a>an answer of another benefit</a></DZNPOdpoved>";
  file("20250309_e.xml", other);
  file("notes.txt", Response(Start("V2", "2025-03-03")));

  const DzdpnImportOutcome out = run();
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.added, 2) << Lines(out.protocol);  // V1 once and U1; OLD began before 2025
  // Read from the size of the data file, so the outcome's own count is not taken on trust.
  EXPECT_EQ(stored(), 2u);
  EXPECT_TRUE(out.show_protocol);
  const std::string lines = Lines(out.protocol);
  // rfind from position 0 tests that the protocol begins with this text. The four files are a to
  // d: the answer about another benefit and the text file are not counted.
  EXPECT_EQ(lines.rfind("I:Zahájen import notifikací NEM PN do mezd.\nI:Počet importovaných souborů : 4\n", 0), 0u)
      << lines;
  // The symbol 0999 of the file is shown normalised, as 999.
  EXPECT_NE(lines.find("E:Nesouhlasí variabilní symbol v souboru (999<>123) - " + path("DZDPN25") +
                       "/20250307_c.xml, nebude načten.\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("E:Při načítání XML e-neschopenek došlo k chybě - soubor " + path("DZDPN25") + "/20250308_d.xml"),
            std::string::npos);
  // A notification left out for its start date is not mentioned at all.
  EXPECT_EQ(lines.find("OLD"), std::string::npos);
  EXPECT_NE(lines.find("I:Počet nových notifikací NEM pracovních nechopností : 2\nI:Import ukončen.\n"),
            std::string::npos);
  // The file cut off is moved as well, after its error line, so it is not read again by the next
  // run.
  for (const char* name : {"20250305_a.xml", "20250306_b.xml", "20250308_d.xml"}) {
    EXPECT_TRUE(used(name)) << name;
    EXPECT_FALSE(waiting(name)) << name;
  }
  // Another employer's file, or the company's symbol wrong: it waits to be
  // imported once that is put right.
  EXPECT_TRUE(waiting("20250307_c.xml"));
  EXPECT_FALSE(used("20250307_c.xml"));
  EXPECT_TRUE(waiting("20250309_e.xml"));  // the other benefits have their own pass
  EXPECT_TRUE(waiting("notes.txt"));

  // A second run adds nothing and tells the refusal again.
  const DzdpnImportOutcome again = run();
  // Just the file of the other employer is left to try, and it is refused again.
  EXPECT_EQ(again.added, 0);
  EXPECT_NE(Lines(again.protocol).find("20250307_c.xml, nebude načten."), std::string::npos) << Lines(again.protocol);
  EXPECT_EQ(stored(), 2u);
  // With the check off the waiting file is taken.
  const DzdpnImportOutcome unchecked = run(false);
  // V9 is taken from the file that waited, so a refusal loses nothing: the same file is imported
  // once the check no longer stops it.
  EXPECT_EQ(unchecked.added, 1) << Lines(unchecked.protocol);
  EXPECT_TRUE(used("20250307_c.xml"));
}

// The import is all or nothing. The first file is good and comes first by name, yet the failure in
// the second keeps its notice out of the data file and leaves both files where they were.
TEST_F(DzdpnFolderImport, AFailedConversionStoresNothingAndMovesNoFile) {
  file("20250305_a.xml", Response(Start("V1", "2025-03-03")));
  // An element stands where the identifier's text is expected. The XML is well formed, so loading
  // succeeds and the trouble comes with the conversion, unlike the file cut off in the test above.
  file("20250306_b.xml", Response("<StornoDpnInfo><IdNotifikace><b>nested</b></IdNotifikace>" + kEmployee + kEmployment +
                                  "</StornoDpnInfo>"));
  const DzdpnImportOutcome out = run();
  // ASSERT, because the next lines read the first message.
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].kind, 'W');
  EXPECT_EQ(out.messages[0].text.rfind("Chyba ", 0), 0u);
  EXPECT_EQ(out.added, 0);
  // The message takes the place of the protocol.
  EXPECT_FALSE(out.show_protocol);
  EXPECT_EQ(stored(), 0u);
  EXPECT_TRUE(waiting("20250305_a.xml"));
  EXPECT_TRUE(waiting("20250306_b.xml"));
}

// A file with nothing for this generation is still moved, and as no notice was added and nothing
// went wrong, no protocol is to be shown.
TEST_F(DzdpnFolderImport, OnlyNotificationsBegunBefore2025AreMovedWithoutAWindow) {
  // The employer is 77 and not 123, so the file would be refused and would stay if the check were
  // on.
  file("20250105_a.xml", WithEmployer("77", Start("OLD", "2024-12-30")));
  // The employer's symbol is not compared while the check is off.
  const DzdpnImportOutcome out = run(false);
  EXPECT_EQ(out.added, 0);
  EXPECT_FALSE(out.show_protocol) << Lines(out.protocol);
  EXPECT_TRUE(used("20250105_a.xml"));
  make(kVariableSymbolCheckOffMarker, "");
}

// Both the ISO form and the day-first form are read. A day that does not exist, such as 30
// February, and an empty text count as not reaching 2025, just like an earlier date.
TEST(DzdpnDates, OnlyAValidDateFrom2025OnCounts) {
  EXPECT_TRUE(IsDateOnOrAfter2025("2025-01-01"));
  EXPECT_TRUE(IsDateOnOrAfter2025("1.2.2026"));
  EXPECT_FALSE(IsDateOnOrAfter2025("2024-12-31"));
  EXPECT_FALSE(IsDateOnOrAfter2025("2025-02-30"));
  EXPECT_FALSE(IsDateOnOrAfter2025(""));
}

// ---- The older generation ----

namespace od = dpn;

// The counterpart of Converted with the older notice. The two record types share a name but come
// from different namespaces and have different places for their fields.
struct ConvertedOlder {
  bool ok = false;
  od::Type_Dpn_obj record;
  NoticeProtocol protocol;
};

// Takes the same path as Convert, but with the older image and the older record, so a difference
// in the results comes from the generation and not from the input.
ConvertedOlder ConvertOlder(int kind, const std::string& notifications, const std::string& company_vs = "123") {
  const DzdpnOdpoved loaded = LoadDzdpnOdpovedFromStream(Response(notifications));
  EXPECT_NE(loaded.root, nullptr) << loaded.error;
  ConvertedOlder out;
  if (loaded.root == nullptr) return out;
  auto& n = loaded.root->Notifikace();
  // The lists share a base type, so one pointer serves whichever kind is chosen.
  TXMLNotifikaceAbstractV2Type* item = nullptr;
  switch (kind) {
    case 1: item = &n.VznikDpnInfo()[0]; break;
    case 2: item = &n.TrvaniDpnInfo()[0]; break;
    case 3: item = &n.UkonceniDpnInfo()[0]; break;
    case 5: item = &n.ZmenaDpnInfo()[0]; break;
    default: item = &n.StornoDpnInfo()[0]; break;
  }
  // The folder is DZDPN here; the expected lines about a differing symbol contain it.
  out.ok = dzdpn_detail::ConvertNotification(dzdpn_older_detail::OlderImage(), kind, company_vs, *item, out.protocol,
                                             {"C:/DZDPN/", "a.xml"}, out.record);
  return out;
}

// The older fields are of one type, so no template is needed as in Text.
std::string OlderText(const od::Type_Dpn_obj& r, const platform::StoredTextField& field) {
  return core::ToUtf8(core::CodeTable::Windows1250, r.Fields().text(field));
}

// Head() with another start date (empty for none).
std::string HeadFrom(const char* id, const char* from) {
  // An empty `from` removes the whole element instead of leaving it empty. That lets a test tell a
  // missing start date, which a start accepts, from an unreadable one, which it refuses.
  std::string head = Head(id);
  const std::string element = "<DatumNeschopenOd>2025-03-03</DatumNeschopenOd>";
  head.replace(head.find(element), element.size(),
               *from == 0 ? std::string() : std::string("<DatumNeschopenOd>") + from + "</DatumNeschopenOd>");
  return head;
}

// A complete start for the older image, with two addresses and two sections of outings. The
// letters "A" and "a" both mean yes, and "urz" is in small letters, so the reading must ignore
// case. An impossible `from` spoils just the start date and leaves the rest valid.
std::string OlderStart(const char* id, const char* from) {
  return "<VznikDpnInfo>" + HeadFrom(id, from) + "<LekarVystavil>" + kDoctor + "</LekarVystavil>"
         "<UpresneniNeschopnosti><KodDruhuNemoci>urz</KodDruhuNemoci><PracovniUraz>A</PracovniUraz>"
         "<UrazJinaOsoba>a</UrazJinaOsoba><AlkoholOmamneLatky>N</AlkoholOmamneLatky></UpresneniNeschopnosti>" +
         Address("Lidická 1", "2025-01-03") + Address("Cejl 2", "2025-01-10") +
         "<Vychazky><DatumVychazkyOd>2025-01-03</DatumVychazkyOd><DatumVychazkyDo>2025-01-20</DatumVychazkyDo>" +
         Interval("8", "10:30") + Interval("15:00", "16:00") + "</Vychazky>"
         "<Vychazky><DatumVychazkyOd>2025-01-21</DatumVychazkyOd>" + Interval("9", "11") + "</Vychazky>"
         "</VznikDpnInfo>";
}

// The fields of a start at the places of the older image: a place one off
// would read another field's bytes here.
TEST(DzdpnNoticeOlder, AStartFillsTheOlderImageAtItsOwnPlaces) {
  const ConvertedOlder c = ConvertOlder(1, OlderStart("V1", "2025-01-03"));
  ASSERT_TRUE(c.ok) << Lines(c.protocol);
  // With nothing missing and nothing unreadable, the protocol stays empty.
  EXPECT_EQ(Lines(c.protocol), "");
  const od::Type_Dpn_obj& r = c.record;
  EXPECT_EQ(r.GetKind(), 1);
  // The notice has been converted but not stored, and its number is -1.
  EXPECT_EQ(r.GetRecordNumber(), -1);
  // The values differ from field to field wherever possible, so that a wrong place shows. Both
  // addresses are in Brno, which is why the street and not the town tells the second from the
  // first.
  const struct {
    platform::StoredTextField field;
    const char* text;
  } texts[] = {
      {od::NOTIFICATION_ID, "V1"},         {od::DECISION_NUMBER, "1234567-89"},
      {od::FIRST_NAME, "Jiří"},           {od::SURNAME, "Dvořák"},
      {od::BIRTH_NUMBER, "8003121234"},    {od::VARIABLE_SYMBOL, "000123"},
      {od::ACTIVITY_KIND, "1 - Zaměstnanec"}, {od::ORGANISATION, "12345678"},
      {od::CASE_ID, " P-1 "},              {od::kDoctor.provider, "Poliklinika Lesná"},
      {od::kDoctor.name, "MUDr. Nováková"},   {od::kDoctor.street, "Halasovo nám."},
      {od::kDoctor.house, "1"},                {od::kDoctor.town, "Brno"},
      {od::kDoctor.postcode, "63800"},          {od::kDoctor.country, "CZ"},
      {od::kStayAddress[0].street, "Lidická 1"}, {od::kStayAddress[0].supplement, "u babičky"},
      {od::kStayAddress[0].postcode, "60200"},  {od::kStayAddress[1].street, "Cejl 2"},
      {od::kStayAddress[1].town, "Brno"},
  };
  // The field's key is printed on failure, as the loop gives no other hint of the row.
  for (const auto& t : texts) EXPECT_EQ(OlderText(r, t.field), t.text) << t.field.key;
  const auto& f = r.Fields();
  // The fields are read while the table is built, each beside its name and the expected date.
  // SECOND_DATE has to be empty: a start has neither an as-of date nor an end date to put there.
  const struct {
    const char* field;
    core::TYPDATUM got, date;
  } dates[] = {
      {"BIRTH_DATE", f.get(od::BIRTH_DATE), core::PackDate(12, 3, 1980)},
      {"INCAPACITY_FROM", f.get(od::INCAPACITY_FROM), core::PackDate(3, 1, 2025)},
      {"SECOND_DATE", f.get(od::SECOND_DATE), core::TYPDATUM{}},
      {"DOWNLOAD_DATE", f.get(od::DOWNLOAD_DATE), core::PackDate(5, 3, 2025)},
      {"STAY_1_VALID_FROM", f.get(od::STAY_1_VALID_FROM), core::PackDate(3, 1, 2025)},
      {"STAY_2_VALID_FROM", f.get(od::STAY_2_VALID_FROM), core::PackDate(10, 1, 2025)},
      {"OUTING_FROM 0", f.get(od::OUTING_FROM, 0), core::PackDate(3, 1, 2025)},
      {"OUTING_TO 0", f.get(od::OUTING_TO, 0), core::PackDate(20, 1, 2025)},
      {"OUTING_FROM 1", f.get(od::OUTING_FROM, 1), core::PackDate(21, 1, 2025)},
  };
  for (const auto& d : dates) EXPECT_EQ(d.got, d.date) << d.field;
  EXPECT_EQ(r.Fields().get(od::OUTING_TIME_FROM, 0, 0), (core::TYPHODMINSEK{8, 0, 0}));
  EXPECT_EQ(r.Fields().get(od::OUTING_TIME_TO, 0, 0), (core::TYPHODMINSEK{10, 30, 0}));
  // The last index is the interval and the one before it the section: this is the end of the first
  // section's second interval.
  EXPECT_EQ(r.Fields().get(od::OUTING_TIME_TO, 0, 1), (core::TYPHODMINSEK{16, 0, 0}));
  EXPECT_EQ(r.Fields().get(od::OUTING_TIME_FROM, 1, 0), (core::TYPHODMINSEK{9, 0, 0}));
  EXPECT_NEAR(r.GetNoticeDateTime(), 45720.4375, 1e-6);
  // Set for the end of a sick leave and for no other kind tried here.
  EXPECT_EQ(r.Fields().u8(od::END_DATA), 0);
  EXPECT_EQ(r.Fields().u8(od::DISEASE_KIND), 1);  // "urz"
  EXPECT_EQ(r.Fields().u8(od::WORK_INJURY), 1);
  EXPECT_EQ(r.Fields().u8(od::INJURY_BY_OTHER), 1);  // "a"
  EXPECT_EQ(r.Fields().u8(od::ALCOHOL_OR_DRUGS), 0);
  EXPECT_EQ(r.Fields().u8(od::CHANGED_ATTRIBUTES), 0);
}

// How the older generation treats the two dates of a notification. An impossible start date
// refuses a start, a duration and an end, while a cancellation is accepted whatever stands there.
TEST(DzdpnNoticeOlder, EachKindIsReadOrRefusedByItsDates) {
  const std::string p = "V notifikaci: X zaměstnance Dvořák Jiří 8003121234";
  const std::string doctor = std::string("<Lekar>") + kDoctor + "</Lekar>";
  const std::string end_doctor = std::string("<LekarRozhodl>") + kDoctor + "</LekarRozhodl>";
  // `from` and `second` are the dates expected in the notice, empty unless the row says otherwise.
  // The second date holds the as-of date of a duration and the end date of an end or a change. For
  // a change, an unreadable end date matters only if the change names it: 32.1.2025 is refused
  // when DatumNeschopenDo is listed and left empty when just the doctor is. The names are matched
  // without regard to case and to blanks around them, so " datumneschopendo " still sets bit 2.
  const struct {
    const char* what;
    int kind;
    std::string body;
    bool ok;
    std::string lines;
    core::TYPDATUM from{}, second{};
    int changed = 0;
  } cases[] = {
      {"start without a start date", 1, OlderStart("X", ""), true, ""},
      {"start with an impossible start date", 1, OlderStart("X", "31.13.2024"), false,
       "E:" + p + "není u Vzniku neschopnosti datum Neschopen Od správně. Notifikace nebude načtena.\n"},
      {"duration with an impossible start date", 2,
       "<TrvaniDpnInfo>" + HeadFrom("X", "2025-13-01") + "<DatumVystaveniKeDni>2025-01-10</DatumVystaveniKeDni>"
       "<LekarPotvrdil>" + kDoctor + "</LekarPotvrdil></TrvaniDpnInfo>", false,
       "E:" + p + "není u Trvání neschopnosti datum Neschopen Od správně. Notifikace nebude načtena.\n"},
      {"duration", 2,
       "<TrvaniDpnInfo>" + HeadFrom("X", "2025-01-03") + "<DatumVystaveniKeDni>2025-01-10</DatumVystaveniKeDni>"
       "<LekarPotvrdil>" + kDoctor + "</LekarPotvrdil></TrvaniDpnInfo>", true, "",
       core::PackDate(3, 1, 2025), core::PackDate(10, 1, 2025)},
      {"end with an impossible start date", 3,
       "<UkonceniDpnInfo>" + HeadFrom("X", "x") + "<DatumNeschopenDo>2025-01-20</DatumNeschopenDo>" + end_doctor +
       "</UkonceniDpnInfo>", false,
       "E:" + p + "není u Ukončení neschopnosti datum Neschopen Od správně. Notifikace nebude načtena.\n"},
      {"end", 3,
       "<UkonceniDpnInfo>" + HeadFrom("X", "2025-01-03") + "<DatumNeschopenDo>2025-01-20</DatumNeschopenDo>" +
       end_doctor + "</UkonceniDpnInfo>", true, "", core::PackDate(3, 1, 2025), core::PackDate(20, 1, 2025)},
      {"change not naming an unreadable end", 5,
       "<ZmenaDpnInfo>" + HeadFrom("X", "2025-01-03") + "<DatumNeschopenDo>32.1.2025</DatumNeschopenDo>"
       "<ZmenaAtributu>lekar</ZmenaAtributu>" + doctor + "</ZmenaDpnInfo>", true, "",
       core::PackDate(3, 1, 2025), core::TYPDATUM{}, 16},
      {"change naming an unreadable end", 5,
       "<ZmenaDpnInfo>" + HeadFrom("X", "2025-01-03") + "<DatumNeschopenDo>32.1.2025</DatumNeschopenDo>"
       "<ZmenaAtributu>DatumNeschopenDo</ZmenaAtributu>" + doctor + "</ZmenaDpnInfo>", false,
       "E:" + p + "není u Změny neschopnosti datum Neschopen Do správně. Notifikace nebude načtena.\n"},
      {"change naming a missing start", 5,
       "<ZmenaDpnInfo>" + HeadFrom("X", "") + "<ZmenaAtributu>DATUMNESCHOPENOD</ZmenaAtributu>" + doctor +
       "</ZmenaDpnInfo>", false,
       "E:" + p + "není u Změny neschopnosti datum Neschopen Od správně. Notifikace nebude načtena.\n"},
      {"change of both dates", 5,
       "<ZmenaDpnInfo>" + HeadFrom("X", "2025-01-04") + "<DatumNeschopenDo>2025-01-25</DatumNeschopenDo>"
       "<ZmenaAtributu>DatumNeschopenOd</ZmenaAtributu><ZmenaAtributu> datumneschopendo </ZmenaAtributu>" + doctor +
       "</ZmenaDpnInfo>", true, "", core::PackDate(4, 1, 2025), core::PackDate(25, 1, 2025), 1 | 2},
      {"cancellation whatever its dates", 6, "<StornoDpnInfo>" + HeadFrom("X", "x") + "</StornoDpnInfo>", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ConvertedOlder got = ConvertOlder(c.kind, c.body);
    EXPECT_EQ(got.ok, c.ok);
    EXPECT_EQ(Lines(got.protocol), c.lines);
    // The fields of a refused notice are left unchecked.
    if (!c.ok) continue;
    // The start accepted without a date and the cancellation with "x" both leave this empty.
    EXPECT_EQ(got.record.Fields().get(od::INCAPACITY_FROM), c.from);
    EXPECT_EQ(got.record.Fields().get(od::SECOND_DATE), c.second);
    EXPECT_EQ(got.record.Fields().u8(od::CHANGED_ATTRIBUTES), c.changed);
    // Kind 3 is the end, the one kind that sets this field.
    EXPECT_EQ(got.record.Fields().u8(od::END_DATA), c.kind == 3 ? 1 : 0);
    // Holds for the cancellation too: converting it does not mark its own record as cancelled.
    EXPECT_FALSE(got.record.GetCancelled());
  }
}

// The older lines differ from the newer ones in their punctuation, here ". . " after the bracket,
// and shorten a long identifier. They are compared to the letter so that work on the shared
// conversion does not change them.
TEST(DzdpnNoticeOlder, ItsProtocolLinesTakeTheOlderWordsAndLengths) {
  const std::string storno = "<StornoDpnInfo>" + Head("S1") + "</StornoDpnInfo>";
  const ConvertedOlder other = ConvertOlder(6, storno, "124");
  EXPECT_FALSE(other.ok);
  EXPECT_EQ(Lines(other.protocol),
            "E:Nesouhlasí variabilní symbol v notifikaci (123<>124)S1(C:/DZDPN/a.xml). . Notifikace nebude načtena.\n");
  // Without a symbol of its own a notice differs from the company's.
  const ConvertedOlder bare = ConvertOlder(
      6, "<StornoDpnInfo><IdNotifikace>S2</IdNotifikace>" + kEmployee + "<Zamestnani/></StornoDpnInfo>", "123");
  // The empty employment has no symbol, so the line below shows nothing before "<>".
  EXPECT_FALSE(bare.ok);
  EXPECT_EQ(Lines(bare.protocol),
            "E:Nesouhlasí variabilní symbol v notifikaci (<>123)S2(C:/DZDPN/a.xml). . Notifikace nebude načtena.\n");
  // An identifier longer than its field is cut in the prefix: "V notifikaci: "
  // and the identifier make at most 52 characters.
  const std::string id(45, 'Q');
  // The impossible start date is there to get an error line that shows the prefix. "V notifikaci:
  // " has 14 characters, which leaves 38 of the 52 for the identifier, so 7 of the 45 letters are
  // lost.
  const ConvertedOlder long_id = ConvertOlder(1, OlderStart(id.c_str(), "31.13.2024"));
  EXPECT_EQ(Lines(long_id.protocol), "E:V notifikaci: " + std::string(38, 'Q') +
                                         " zaměstnance Dvořák Jiří 8003121234není u Vzniku neschopnosti datum "
                                         "Neschopen Od správně. Notifikace nebude načtena.\n");
}

TEST(DzdpnNoticeOlder, TheCutOffIsTheFirstOfFebruary2025AndAttributesMatchCaseAside) {
  // The last day of January is still before the cut-off and 1 February is past it. Empty and
  // unreadable texts count as before it, and a date written with slashes is recognised too.
  const struct {
    const char* text;
    bool after;
  } dates[] = {{"2025-01-31", false}, {"1.2.2025", true}, {"2026-01-01", true}, {"2024-12-31", false},
               {"", false},           {"x", false},       {"31/12/2030", true}};
  for (const auto& d : dates) EXPECT_EQ(IsAfterJanuary2025(d.text), d.after) << d.text;

}

// The older import has a folder and a data file of its own, so the fixture repeats the helpers of
// DzdpnFolderImport with those names.
class DzdpnOlderFolderImport : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    std::filesystem::create_directories(dir_ / "DZDPN");
    // Both files are made empty, so a notice found later in the data file must come from the
    // import.
    make("MZ_DPN.LCK", "");
    make("MZ_DPN.DTA", "");
  }
  void file(const std::string& name, const std::string& bytes) const { make("DZDPN/" + name, bytes); }
  [[nodiscard]] bool waiting(const std::string& name) const { return std::filesystem::exists(dir_ / "DZDPN" / name); }
  [[nodiscard]] bool used(const std::string& name) const {
    return std::filesystem::exists(dir_ / "DZDPN" / "UsedXML" / name);
  }
  DzdpnImportOutcome run(bool check_vs = true) const {
    // As in the newer fixture, the company's symbol carries blanks and zeros that the comparison
    // has to remove.
    return ImportNoticeFiles({path("DZDPN") + "/", path("MZ_DPN.DTA"), " 000123 ", check_vs, nullptr});
  }
  static std::string Cancellation(const char* id, const char* decision) {
    // The start date lies after the cut-off of this generation, and the cancellation is
    // nevertheless expected to be stored.
    std::string head = HeadFrom(id, "2025-03-01");
    // The decision number in Head is 10 characters long. Another one keeps the cancellation apart
    // from the starts, which share 1234567-89.
    head.replace(head.find("1234567-89"), 10, decision);
    return "<StornoDpnInfo>" + head + "</StornoDpnInfo>";
  }
};

// The same course as for the newer generation, with the cut-off at the end of January 2025: V1 of
// 31 January is stored, NEW of 1 February is left out.
TEST_F(DzdpnOlderFolderImport, NoticesBegunUpToJanuary2025AreStoredOnceAndTheirFilesMoved) {
  file("20250201_a.xml", Response(OlderStart("V1", "2025-01-31") + OlderStart("NEW", "2025-02-01")));
  file("20250202_B.xml", Response(OlderStart("V1", "2025-01-31") + Cancellation("S9", "9999999-99")));
  std::string foreign = Response(OlderStart("V7", "2025-01-10"));
  // Changes the employer of the file but not the symbol inside its notification, so it is the
  // comparison for the whole file that refuses it.
  foreign.replace(foreign.find("<VS>123</VS>"), 12, "<VS>0999</VS>");
  file("20250203_c.xml", foreign);
  file("20250204_d.xml", "<?xml version=\"1.0\"?><DZDPNOdpoved><Notifikace><VznikDpnInfo>cut off here");
  file("notes.txt", Response(OlderStart("V2", "2025-01-03")));

  const DzdpnImportOutcome out = run();
  EXPECT_TRUE(out.messages.empty());
  const std::string lines = Lines(out.protocol);
  EXPECT_EQ(out.added, 2) << lines;  // V1 once and the cancellation S9; NEW belongs to 2025
  EXPECT_TRUE(out.show_protocol);
  // Counts the files a to d, the one named with a capital B among them; notes.txt is not one of
  // them.
  EXPECT_EQ(lines.rfind("I:Zahájen import notifikací do mezd.\nI:Počet importovaných souborů : 4\n", 0), 0u) << lines;
  EXPECT_NE(lines.find("E:Nesouhlasí variabilní symbol v souboru (999<>123) - " + path("DZDPN") +
                       "/20250203_c.xml, nebude načten.\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("E:Při načítání XML e-neschopenek došlo k chybě - soubor " + path("DZDPN") + "/20250204_d.xml"),
            std::string::npos);
  // A start that belongs to the other generation is passed over without a line.
  EXPECT_EQ(lines.find("NEW"), std::string::npos);
  EXPECT_NE(lines.find("I:Počet nových notifikací : 2\nI:Import ukončen.\n"), std::string::npos) << lines;
  // The file with NEW in it is moved as well, although that notification was not stored.
  for (const char* name : {"20250201_a.xml", "20250202_B.xml", "20250204_d.xml"}) {
    EXPECT_TRUE(used(name)) << name;
    EXPECT_FALSE(waiting(name)) << name;
  }
  EXPECT_TRUE(waiting("20250203_c.xml"));  // refused by its symbol, it waits
  EXPECT_TRUE(waiting("notes.txt"));

  // What the file holds comes back through the older stream with the
  // start's own fields where the image keeps them.
  od::TExtObjectListDpn stored(path("MZ_DPN.DTA"));
  // The records are checked by loading the data file again, which also proves that it was written
  // in the form the older list reads.
  ASSERT_EQ(stored.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(stored.Count(), 2);
  // The order of the two records is not promised here, so the start is looked up by its kind, and
  // the next line makes sure that it was found.
  const od::Type_Dpn_obj* start = stored.At(0)->GetKind() == 1 ? stored.At(0) : stored.At(1);
  ASSERT_EQ(start->GetKind(), 1);
  EXPECT_EQ(start->GetNotificationId(), "V1");
  EXPECT_EQ(start->Fields().get(od::INCAPACITY_FROM), core::PackDate(31, 1, 2025));
  EXPECT_EQ(OlderText(*start, od::kStayAddress[1].street), "Cejl 2");
  // Section 1, interval 0: the end of "9" to "11", which lies far into the record and would show a
  // shift of the fields before it.
  EXPECT_EQ(start->Fields().get(od::OUTING_TIME_TO, 1, 0), (core::TYPHODMINSEK{11, 0, 0}));
  EXPECT_EQ(start->Fields().u8(od::INJURY_BY_OTHER), 1);

  const DzdpnImportOutcome again = run();
  // The files read in the first run are gone from the folder, and the one that is left is refused
  // as before.
  EXPECT_EQ(again.added, 0);
  EXPECT_NE(Lines(again.protocol).find("20250203_c.xml, nebude načten."), std::string::npos) << Lines(again.protocol);
}

// The older import is all or nothing as well: the good notice of the first file must not be stored
// when the second cannot be converted.
TEST_F(DzdpnOlderFolderImport, AFailedConversionStoresNothingAndMovesNoFile) {
  file("20250105_a.xml", Response(OlderStart("V1", "2025-01-03")));
  file("20250106_b.xml", Response("<StornoDpnInfo><IdNotifikace><b>nested</b></IdNotifikace>" + kEmployee +
                                  kEmployment + "</StornoDpnInfo>"));
  const DzdpnImportOutcome out = run();
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].kind, 'W');
  EXPECT_EQ(out.messages[0].text.rfind("Chyba ", 0), 0u);
  EXPECT_EQ(out.added, 0);
  EXPECT_FALSE(out.show_protocol);
  // The data file is still as SetUp made it, so nothing was written before the failure.
  EXPECT_EQ(slurp(path("MZ_DPN.DTA")).size(), 0u);
  EXPECT_TRUE(waiting("20250105_a.xml"));
  EXPECT_TRUE(waiting("20250106_b.xml"));
}

TEST_F(DzdpnOlderFolderImport, WithTheCheckOffAnySymbolIsReadAndAnEmptyFolderShowsNothing) {
  // Nothing has been put in the folder yet, so both runs end with no notice, and the second shows
  // that no protocol is offered.
  EXPECT_EQ(run().added, 0);
  EXPECT_FALSE(run().show_protocol);
  std::string foreign = Response(OlderStart("V3", "2025-01-10"));
  foreign.replace(foreign.find("<VS>123</VS>"), 12, "<VS>77</VS>");
  // Changes the symbol of the notification too. With 77 for the employer and 88 here, the file
  // would fail both comparisons, so its import proves that the switch turns off the two of them.
  foreign.replace(foreign.find("000123"), 6, "88");
  file("20250110_a.xml", foreign);
  const DzdpnImportOutcome out = run(false);
  EXPECT_EQ(out.added, 1) << Lines(out.protocol);
  EXPECT_TRUE(used("20250110_a.xml"));
}

}  // namespace
}  // namespace pel::sickleave::xml
