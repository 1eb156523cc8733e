/*
 * Feeds hand-built DZDPN and DZNP answers to the decoders and checks the summary, the hand-over
 * document, the kept notifications and the messages that come out. The string helpers make the
 * XML, and the Fixture supplies a store in memory, a fixed clock and recorders, over which a
 * KeptAnswers is opened. State carries over between decodes: a key saved by one decode makes the
 * same notification known to the next, even through a second KeptAnswers on the same store. The
 * last test covers the step before decoding, where decrypted text is recoded so that the XML
 * binding can load it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "clients/answers/AnswerDecoder.h"
#include "core/codepages/code_pages.h"
#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "samples/TempDir.h"

namespace pel::clients::answers {
namespace {

// Expected stamps, names and day numbers are worked out from this moment: 2025-02-04 10:20:30 in
// the hand-over, 20250204_102030 in a file name, 45692.4309027778 in the answers list. Changing it
// means changing those literals too.
const LocalTime kNow{2025, 2, 4, 10, 20, 30};

// The client's store in memory; a save can be made to fail by name.
struct MemoryStore : IAnswerStore {
  std::map<std::string, std::string> files;
  std::string failing;
  int saves = 0;
  // A missing file gives nullopt while an empty one gives an empty string, so the caller can tell
  // a first start from a file without content.
  std::optional<std::string> Load(const std::string& folder, const std::string& name) override {
    const auto found = files.find(folder + "/" + name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool Save(const std::string& folder, const std::string& name, std::string_view bytes) override {
    // The match is by substring: "Odpovedy" stops the kept answers and their dated copies,
    // "Odpovedy_" just the copies. The check for an empty name is needed because searching for an
    // empty string succeeds at position 0, which would make each save fail.
    if (!failing.empty() && name.find(failing) != std::string::npos) return false;
    ++saves;
    files[folder + "/" + name] = std::string(bytes);
    return true;
  }
};

// The list name becomes the element name and so picks the kind of notification. Values go in
// unescaped, so they must hold no markup characters. Two calls that differ in id or decision give
// two keys.
std::string Notification(const char* list, const std::string& id, const std::string& decision = "1234567890") {
  return std::string("<") + list + "><IdNotifikace>" + id + "</IdNotifikace><CisloRozhodnuti>" + decision +
         "</CisloRozhodnuti><Zamestnanec><Prijmeni>Říha</Prijmeni></Zamestnanec></" + list + ">";
}

// The default variable symbol equals the one in the Fixture's context; a test that passes another
// one gets its answer refused.
std::string DzdpnAnswer(const std::string& notifications, const std::string& vs = "0012345678") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved verze=\"2020.1\" xmlns=\"") +
         sickleave::xml::kDzdpn20V2Namespace + "\"><Zamestnavatel><VS>" + vs + "</VS></Zamestnavatel><Notifikace>" +
         notifications + "</Notifikace></DZDPNOdpoved>";
}

// The callbacks capture this, so a Fixture must stay where it was built; a copied or moved one
// would still report to the first object.
struct Fixture {
  MemoryStore store;
  std::vector<std::string> messages;
  int refills = 0;
  samples::TempDir dir;
  DecodeContext context;
  Fixture() {
    context.variable_symbol = "0012345678";
    context.message = [this](char kind, const std::string& text) { messages.push_back(std::string(1, kind) + text); };
    context.clock = [] { return kNow; };
    context.answers_list_path = dir.path() + "RS.CSV";
    context.refill_notification_list = [this] { ++refills; };
  }
  // Each call opens a new KeptAnswers on the same store. A second call therefore acts like a
  // restart of the client: it knows what was saved and nothing that was held in memory.
  KeptAnswers Kept() {
    return KeptAnswers(store, context.message, context.clock);
  }
  // The keys as the last save wrote them.
  std::size_t SavedKeys() const {
    // Each key is saved with a line end behind it, so counting line feeds counts keys. A file that
    // was never saved counts as 0, the same as an empty one.
    const auto found = store.files.find("Set/NotStr.Rep");
    if (found == store.files.end()) return 0;
    return static_cast<std::size_t>(std::count(found->second.begin(), found->second.end(), '\n'));
  }
  // Binary mode keeps the \r\n line ends and the Windows-1250 bytes as they were written. A list
  // that does not exist reads as an empty string.
  std::string AnswersList() const {
    std::ifstream in(context.answers_list_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The search resumes one character after the last hit, so overlapping hits would count too; the
// element names and words sought here cannot overlap themselves.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A key is the identifier in 38 characters, a star and the decision number in 18. Both are
// trimmed, filled with zeros on the left and cut on the right: "123" gets 35 zeros, while the 42
// characters of the third case lose their last four and its 20-digit decision loses "90".
TEST(ClientAnswerDecoding, NotificationKeys) {
  struct Case {
    std::string identifier;
    std::string decision;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"123", "X1", std::string(35, '0') + "123*" + std::string(16, '0') + "X1"},
      {" 123 ", " X1 ", std::string(35, '0') + "123*" + std::string(16, '0') + "X1"},
      {std::string(40, '7') + "89", "12345678901234567890", std::string(38, '7') + "*123456789012345678"},
      {"", "", std::string(38, '0') + "*" + std::string(18, '0')},
  };
  for (const Case& c : cases) EXPECT_EQ(NotificationKey(c.identifier, c.decision), c.key) << c.identifier;
}

TEST(ClientAnswerDecoding, NewNotificationsAreKeptAndKnownOnesLeaveTheAnswer) {
  Fixture f;
  KeptAnswers kept = f.Kept();
  // T1 twice with one key: the later one (walked first) is kept.
  const std::string first = DzdpnAnswer(Notification("VznikDpnInfo", "A1") + Notification("VznikDpnInfo", "A2") +
                                        "<TrvaniDpnInfo><IdNotifikace>T1</IdNotifikace><CisloRozhodnuti>1234567890"
                                        "</CisloRozhodnuti><Poznamka>earlier</Poznamka></TrvaniDpnInfo>" +
                                        "<TrvaniDpnInfo><IdNotifikace>T1</IdNotifikace><CisloRozhodnuti>1234567890"
                                        "</CisloRozhodnuti><Poznamka>later</Poznamka></TrvaniDpnInfo>");
  const DecodeResult decoded = DecodeDzdpnAnswer(kept, first, f.context);
  // The summary counts what the answer contained, the repeated T1 included: 2 + 2 = 4. The
  // hand-over and the saved keys count distinct notifications, so they stop at 3.
  EXPECT_EQ(decoded.summary, "4( Vz.:2 Tr.:2 )");
  EXPECT_TRUE(decoded.new_notifications);
  ASSERT_TRUE(decoded.handover.has_value());
  EXPECT_EQ(Count(*decoded.handover, "<IdNotifikace>"), 3);
  EXPECT_EQ(Count(*decoded.handover, "earlier"), 0);
  EXPECT_EQ(Count(*decoded.handover, "<TypNotifikace>2</TypNotifikace>"), 1);
  EXPECT_EQ(Count(*decoded.handover, "<CasStazeni>2025-02-04 10:20:30</CasStazeni>"), 3);
  EXPECT_EQ(f.SavedKeys(), 3U);
  // The notification list is refilled once for the whole answer and not once per new notification.
  EXPECT_EQ(f.refills, 1);
  EXPECT_TRUE(f.messages.empty());

  // The kept answers: the copies with their processing elements, in the
  // kept answers' namespace, stamped.
  auto* root = kept.Root();
  // Root is asserted before it is used, since the checks below go through the pointer. LastUpdate
  // is stamped to the minute, unlike CasStazeni, which has seconds.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetAttribute("LastUpdate"), "2025-02-04 10:20");
  EXPECT_EQ(root->Notifikace().VznikDpnInfo().Count(), 2);
  ASSERT_EQ(root->Notifikace().TrvaniDpnInfo().Count(), 1);
  EXPECT_EQ(root->Notifikace().TrvaniDpnInfo()[0].GetText("Poznamka"), "later");
  EXPECT_EQ(root->Notifikace().TrvaniDpnInfo()[0].GetText("StavZpracovaniNotifikace"), "0");

  // The same answer again, one key differing in letter case: all known.
  std::string again = first;
  // Only the first A1 is replaced, which turns the first notification's identifier into a1. Keys
  // are compared without regard to case, so it must still be found.
  again.replace(again.find("A1"), 2, "a1");
  const DecodeResult repeated = DecodeDzdpnAnswer(kept, again, f.context);
  EXPECT_EQ(repeated.summary, "4( Vz.:2 Tr.:2 )");
  EXPECT_FALSE(repeated.new_notifications);
  // With nothing new there is no hand-over at all, instead of a document with empty lists.
  EXPECT_FALSE(repeated.handover.has_value());
  EXPECT_EQ(f.SavedKeys(), 3U);
  EXPECT_EQ(kept.Root()->Notifikace().VznikDpnInfo().Count(), 2);
  // An empty Notifikace element gives "0". An answer that lacks the element gives "Nezjištěno", as
  // the rejected cases show.
  EXPECT_EQ(DecodeDzdpnAnswer(kept, DzdpnAnswer(""), f.context).summary, "0");
}

TEST(ClientAnswerDecoding, KeptAnswersAndKeysSurviveASaveAndALoad) {
  Fixture f;
  {
    // The inner scope ends this object before the store is read again, so what the second
    // KeptAnswers knows can come from the saved files alone.
    KeptAnswers kept = f.Kept();
    (void)DecodeDzdpnAnswer(kept, DzdpnAnswer(Notification("StornoDpnInfo", "S1", "x2") +
                                              Notification("ZmenaDpnInfo", "Z1")),
                            f.context);
  }
  const std::string keys = f.store.files.at("Set/NotStr.Rep");
  // The comparison is of whole file content: one key per line, \r\n behind the last one too.
  // SavedKeys depends on that final line end.
  EXPECT_EQ(keys, NotificationKey("S1", "x2") + "\r\n" + NotificationKey("Z1", "1234567890") + "\r\n");
  KeptAnswers loaded = f.Kept();
  EXPECT_TRUE(loaded.HasKey(NotificationKey("s1", "X2")));
  EXPECT_TRUE(loaded.HasKey(NotificationKey("Z1", "1234567890")));
  ASSERT_NE(loaded.Root(), nullptr);
  EXPECT_EQ(loaded.Root()->Notifikace().StornoDpnInfo().Count(), 1);
  EXPECT_EQ(loaded.Root()->Notifikace().ZmenaDpnInfo()[0].GetText("TypNotifikace"), "4");
  // Known after the reload: nothing new.
  const DecodeResult again = DecodeDzdpnAnswer(loaded, DzdpnAnswer(Notification("ZmenaDpnInfo", "Z1")), f.context);
  EXPECT_FALSE(again.new_notifications);
  // A failing save says so and keeps the state for the next one.
  f.store.failing = "Odpovedy";
  // Earlier messages are dropped so that the comparison below proves the failed save reports
  // exactly once.
  f.messages.clear();
  EXPECT_FALSE(loaded.Save());
  EXPECT_EQ(f.messages, std::vector<std::string>{std::string("E") + kKeptAnswersSaveFailed});
}

TEST(ClientAnswerDecoding, UnreadableKeptAnswersAreMovedAsideAndStartAnew) {
  Fixture f;
  const std::string broken = "<?xml version=\"1.0\"?><DZDPNOdpoved><Notifikace><VznikDpnInfo>";
  // The text breaks off inside open elements, so it cannot be parsed. The keys are in a file of
  // their own and are not touched by this damage.
  f.store.files["Set/Odpovedy.xml"] = broken;
  f.store.files["Set/NotStr.Rep"] = NotificationKey("OLD", "1") + "\r\n";
  KeptAnswers kept = f.Kept();
  const DecodeResult decoded = DecodeDzdpnAnswer(kept, DzdpnAnswer(Notification("VznikDpnInfo", "N1")), f.context);
  EXPECT_TRUE(decoded.new_notifications);
  EXPECT_TRUE(decoded.handover.has_value());
  // The old content is stored byte for byte under a name with the current time before a new
  // Odpovedy.xml takes its place, and the user is told that name.
  EXPECT_EQ(f.store.files.at("Set/Odpovedy_20250204_102030.xml"), broken);
  ASSERT_EQ(f.messages.size(), 1U);
  EXPECT_NE(f.messages[0].find("Odpovedy_20250204_102030.xml"), std::string::npos);
  EXPECT_EQ(f.messages[0][0], 'E');
  // The new file reads, holds the new notification, and the old keys stay.
  const auto reread = sickleave::xml::LoadDzdpnOdpovedFromStream(f.store.files.at("Set/Odpovedy.xml"));
  ASSERT_NE(reread.root, nullptr) << reread.error;
  EXPECT_EQ(reread.root->Notifikace().VznikDpnInfo().Count(), 1);
  // The key outlives the file it belonged to, so a notification already handed over does not come
  // back as new merely because the kept answers had to start again.
  EXPECT_TRUE(kept.HasKey(NotificationKey("OLD", "1")));
}

TEST(ClientAnswerDecoding, UnreadableKeptAnswersThatCannotBeMovedStayUntouched) {
  Fixture f;
  const std::string broken = "not xml at all";
  f.store.files["Set/Odpovedy.xml"] = broken;
  // This pattern fails the dated copy but would let Odpovedy.xml itself be saved. That the broken
  // text is still there afterwards thus shows the decoder held back, not that the store refused.
  f.store.failing = "Odpovedy_";
  KeptAnswers kept = f.Kept();
  const DecodeResult decoded = DecodeDzdpnAnswer(kept, DzdpnAnswer(Notification("VznikDpnInfo", "N1")), f.context);
  EXPECT_FALSE(decoded.new_notifications);
  EXPECT_FALSE(decoded.handover.has_value());
  EXPECT_EQ(f.store.files.at("Set/Odpovedy.xml"), broken);
  // No key may be saved here. A saved key would make N1 known although it was neither kept nor
  // handed over, and the next answer would pass over it.
  EXPECT_EQ(f.SavedKeys(), 0U);
  ASSERT_FALSE(f.messages.empty());
  EXPECT_NE(f.messages[0].find("nelze načíst"), std::string::npos);
}

TEST(ClientAnswerDecoding, RejectedAnswersKeepNothing) {
  struct Case {
    const char* what;
    std::string answer;
    std::string summary;
    std::vector<std::string> messages;
  };
  const std::string one = Notification("VznikDpnInfo", "V1");
  // Variable symbols are compared as text: 012345678 and 0012345678 are the same number, yet the
  // answer is refused. The last case carries the foreign symbol 1 but gets "Nezjištěno" and no
  // message, so a missing Notifikace element outranks the symbol.
  const std::vector<Case> cases = {
      {"another employer", DzdpnAnswer(one, "012345678"), "Chybný VS",
       {"ENelze načíst odpověď na e-neschopenky, nesouhlasí VS (012345678<>0012345678)"}},
      {"leading zero added", DzdpnAnswer(one, "00012345678"), "Chybný VS",
       {"ENelze načíst odpověď na e-neschopenky, nesouhlasí VS (00012345678<>0012345678)"}},
      {"cut", DzdpnAnswer(one).substr(0, 200), "???", {}},
      {"wrong root", "<Jiny xmlns=\"urn:x\"/>", "???", {}},
      {"no notifications", std::string("<DZDPNOdpoved xmlns=\"") + sickleave::xml::kDzdpn20V2Namespace +
                               "\"><Zamestnavatel><VS>1</VS></Zamestnavatel></DZDPNOdpoved>",
       "Nezjištěno", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Fixture per case keeps keys and messages of one case out of the next.
    Fixture f;
    KeptAnswers kept = f.Kept();
    const DecodeResult decoded = DecodeDzdpnAnswer(kept, c.answer, f.context);
    EXPECT_EQ(decoded.summary, c.summary);
    EXPECT_FALSE(decoded.new_notifications);
    EXPECT_FALSE(decoded.handover.has_value());
    EXPECT_EQ(f.SavedKeys(), 0U);
    EXPECT_EQ(f.messages, c.messages);
    EXPECT_TRUE(f.store.files.count("Set/Odpovedy.xml"));  // saved all the same
  }
  // Blanks around the variable symbol do not matter.
  Fixture f;
  KeptAnswers kept = f.Kept();
  EXPECT_TRUE(DecodeDzdpnAnswer(kept, DzdpnAnswer(one, " 0012345678 "), f.context).new_notifications);
}

// The content goes directly under the root, beside Zamestnavatel, because DZNP answers bring their
// own wrapper elements instead of a Notifikace list.
std::string DznpAnswer(const std::string& content, const std::string& vs = "0012345678") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZNPOdpoved verze=\"2025.0\" xmlns=\"") +
         sickleave::xml::kDznp25Namespace + "\"><Zamestnavatel><VS>" + vs + "</VS></Zamestnavatel>" + content +
         "</DZNPOdpoved>";
}

TEST(ClientAnswerDecoding, DznpNotificationsTakeTheirIdentifiersFromTheirDates) {
  Fixture f;
  KeptAnswers kept = f.Kept();
  const std::string data =
      "<VratDzNpZaObdobiOdpoved><OdpovedData>"
      "<PodaniPdp><CisloRozhodnuti>111</CisloRozhodnuti><DatumPrijeti>2025-01-02T10:11:12</DatumPrijeti></PodaniPdp>"
      "<PodaniRpdp1 atr=\"1\"><CisloRozhodnuti>222</CisloRozhodnuti><DatumPrijeti>bez data</DatumPrijeti>"
      "</PodaniRpdp1>"
      "<PripadRpop><CisloRozhodnuti>333</CisloRozhodnuti><DatumPapirovehoPodani>2025-01-01</DatumPapirovehoPodani>"
      "<DatumOd>2025-01-02</DatumOd><DatumDo></DatumDo><TrvaniKeDni>x</TrvaniKeDni><StavPripadu>OTV</StavPripadu>"
      "</PripadRpop>"
      "<PodaniPuvz><CisloRozhodnuti>444</CisloRozhodnuti><DatumVystaveni>2025-01-03</DatumVystaveni></PodaniPuvz>"
      "</OdpovedData></VratDzNpZaObdobiOdpoved>";
  // These notifications have no IdNotifikace, so one is built from their own fields. It must come
  // out the same on each download, or the reloaded KeptAnswers at the end would take known
  // notifications for new.
  const DecodeResult decoded = DecodeDznpAnswer(kept, DznpAnswer(data), f.context);
  EXPECT_EQ(decoded.summary, "4");
  EXPECT_TRUE(decoded.new_notifications);
  // The identifier is the digits of the date and time: 2025-01-02T10:11:12 becomes 20250102101112.
  EXPECT_TRUE(kept.HasKey(NotificationKey("20250102101112", "111")));
  // "bez data" contains no digits, so the identifier is empty and the key rests on decision 222
  // alone.
  EXPECT_TRUE(kept.HasKey(NotificationKey("", "222")));
  // The dates are added up as numbers, an empty or unreadable one counting 0, and StavPripadu is
  // put behind the sum. A changed state therefore gives a new key for the same case.
  EXPECT_TRUE(kept.HasKey(NotificationKey("40500203OTV", "333")));  // 20250101 + 20250102 + 0 + 0
  EXPECT_TRUE(kept.HasKey(NotificationKey("20250103", "444")));
  ASSERT_TRUE(decoded.handover.has_value());
  EXPECT_NE(decoded.handover->find("<IdNotifikace>20250102101112</IdNotifikace>"), std::string::npos);
  EXPECT_NE(decoded.handover->find("<TypOdpovedi>28</TypOdpovedi>"), std::string::npos);
  // The attribute on PodaniRpdp1 is not carried into the hand-over.
  EXPECT_EQ(decoded.handover->find("atr="), std::string::npos);
  // In the kept answers they stand under Notifikace, read by the binding.
  auto& lists = kept.Root()->Notifikace();
  EXPECT_EQ(lists.PodaniPdp().Count(), 1);
  EXPECT_EQ(lists.PripadRpop().Count(), 1);
  EXPECT_EQ(lists.PodaniPuvz()[0].TypOdpovedi(), "30");
  EXPECT_EQ(lists.PodaniPdp()[0].StavZpracovaniOdpovedi(), "0");
  // Reloaded the same.
  KeptAnswers loaded = f.Kept();
  EXPECT_EQ(loaded.Root()->Notifikace().PodaniRpdp1().Count(), 1);
  EXPECT_FALSE(DecodeDznpAnswer(loaded, DznpAnswer(data), f.context).new_notifications);
}

TEST(ClientAnswerDecoding, DznpWithdrawalsAndDecisionAnswersAreListed) {
  Fixture f;
  KeptAnswers kept = f.Kept();
  const std::string decisions =
      "<VratDzNpDleCislaRozhodnutiOdpoved>"
      "<DzNpDleCislaRozhodnuti><CisloRozhodnuti>D1</CisloRozhodnuti><Status><Kod>chyba</Kod><Popis>první</Popis>"
      "</Status></DzNpDleCislaRozhodnuti>"
      "<DzNpDleCislaRozhodnuti><CisloRozhodnuti>D2</CisloRozhodnuti><Status><Kod>OK</Kod></Status><OdpovedData>"
      "<PodaniPdp><CisloRozhodnuti>D2</CisloRozhodnuti><DatumPrijeti>2025-01-01</DatumPrijeti></PodaniPdp>"
      "<PodaniPdp><CisloRozhodnuti>D2</CisloRozhodnuti><DatumPrijeti>2025-01-02</DatumPrijeti></PodaniPdp>"
      "<PodaniPtNp><CisloRozhodnuti>D2</CisloRozhodnuti><DatumPrijeti>2025-01-03</DatumPrijeti></PodaniPtNp>"
      "</OdpovedData></DzNpDleCislaRozhodnuti>"
      "<DzNpDleCislaRozhodnuti><CisloRozhodnuti>D3</CisloRozhodnuti><Status><Kod>CHYBA</Kod><Popis>poslední</Popis>"
      "</Status></DzNpDleCislaRozhodnuti>"
      "</VratDzNpDleCislaRozhodnutiOdpoved>";
  const DecodeResult decoded = DecodeDznpAnswer(kept, DznpAnswer(decisions), f.context);
  EXPECT_EQ(decoded.summary, "3( s varováním )");
  // D1 and D3 both report an error; the text of the first one stands and the later one does not
  // replace it.
  EXPECT_EQ(decoded.error_text, "první");
  EXPECT_TRUE(decoded.new_notifications);
  // D2 has three notifications but gets one line. The number is days since 1899-12-30 with the
  // time as a fraction: 10:20:30 is 37230 of 86400 seconds, or 0.4309027778.
  EXPECT_EQ(f.AnswersList(), "D2=P45692.4309027778\r\n");

  // A withdrawal is all that is read of an answer that has one.
  const std::string withdrawal =
      "<ZrusVraceniZmenOdpoved><ZrusVraceniZmen><CisloRozhodnuti>Ř1</CisloRozhodnuti><Status><Kod>OK</Kod></Status>"
      "</ZrusVraceniZmen></ZrusVraceniZmenOdpoved>";
  // The decisions are sent along again to show that they are passed over: the list gains the Z
  // line and D2's line stays as it was.
  const DecodeResult withdrawn = DecodeDznpAnswer(kept, DznpAnswer(withdrawal + decisions), f.context);
  EXPECT_EQ(withdrawn.summary, "Odhlášen(OK)");
  EXPECT_FALSE(withdrawn.new_notifications);
  // The list is written in Windows-1250, so the Ř of the decision number is converted before
  // comparing.
  EXPECT_EQ(f.AnswersList(), "D2=P45692.4309027778\r\n" + core::FromUtf8(core::CodeTable::Windows1250, "Ř1") +
                                 "=Z45692.4309027778\r\n");
  EXPECT_EQ(DecodeDznpAnswer(kept, "<DZNPOdpoved xmlns=\"http://schemas.cssz.cz/nem/DZNP/2025\"/>", f.context).summary,
            "???");
}

TEST(ClientAnswerDecoding, DecryptedAnswersAreBroughtToTheBindingsForm) {
  std::vector<std::string> messages;
  const ClientMessage message = [&](char kind, const std::string& text) { messages.push_back(kind + text); };
  const std::string utf8 =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns0:DZDPNOdpoved xmlns:ns0=\"http://schemas.cssz.cz/nem/DZDPN20\">"
      "<ns0:Zamestnavatel><ns0:VS>1</ns0:VS></ns0:Zamestnavatel><ns0:Notifikace><ns0:VznikDpnInfo>"
      "<ns0:IdNotifikace>Ž1</ns0:IdNotifikace></ns0:VznikDpnInfo></ns0:Notifikace></ns0:DZDPNOdpoved>";
  std::string seen;
  const AnswerDecryptor decrypt = [&](std::string_view data) {
    seen = std::string(data);
    return std::optional<std::string>(utf8);
  };
  // Blanks and line ends around the data are removed before the decryptor sees it. The result is
  // declared and encoded as Windows-1250, which is why Ž is looked for as its byte in that code
  // page.
  const std::string text = DecryptAnswerData(decrypt, "  QUJD \r\n", kDzdpnMode, message);
  EXPECT_EQ(seen, "QUJD");
  EXPECT_NE(text.find("Windows-1250"), std::string::npos);
  EXPECT_NE(text.find(core::FromUtf8(core::CodeTable::Windows1250, "Ž1")), std::string::npos);
  const auto bound = sickleave::xml::LoadDzdpnOdpovedFromStream(text);
  ASSERT_NE(bound.root, nullptr) << bound.error << "\n" << text;
  EXPECT_EQ(bound.root->Notifikace().VznikDpnInfo().Count(), 1);

  // A failed decryption and a result of nothing but blanks both give an empty string without a
  // message. Telling the user is left to the caller.
  EXPECT_EQ(DecryptAnswerData([](std::string_view) { return std::optional<std::string>(); }, "x", 0, message), "");
  EXPECT_EQ(DecryptAnswerData([](std::string_view) { return std::optional<std::string>(" \r\n"); }, "x", 2, message),
            "");
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace pel::clients::answers
