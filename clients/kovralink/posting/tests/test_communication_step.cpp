/*
 * Drives CommunicateItem through the life of a submission against a test portal: a ready item is
 * sent, a waiting one is polled, an accepted one is deleted at the portal and closed. The fixture
 * joins an in-memory store, a message log, Postman and AnswerContext to that portal, and a fixed
 * clock makes the next due time exact. Step runs one transition on a shared item, so the order of
 * calls and the state left by the previous one matter within a test. The last tests call the
 * envelope builder, the communication log and the gauge directly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::clients::kovralink::posting::test {
namespace {

constexpr Millis kNow = 1798700000000;

// Members are built in declaration order and depend on it: settings reads the portal, answers
// needs dir and items, and services takes postman and answers. Moving a member above one it uses
// would hand it an unconstructed object.
struct KovraStep : ::testing::Test {
  TestPortal portal{exchange::test::PortalOptions()};
  MemoryStore store;
  Messages messages;
  samples::TempDir dir;
  PostingSettings settings = Settings(portal);
  exchange::PortalExchange portal_exchange{store, messages.Route(), exchange::ClientKind::Submission};
  Postman postman{portal_exchange, messages.Route()};
  std::vector<SubmissionItem> items;
  AnswerContext answers{store, messages.Route(), [] { return kNow; }, true,
                        PayrollFolders{dir.path() + "DZDPN25", dir.path() + "DZMH", dir.path() + "RegZec"},
                        nullptr, &items};
  StepServices services{postman, answers};
  // The blanks around the number are deliberate: the list request test expects them gone from the
  // key it sends.
  std::optional<PvsLogin> login = PvsLogin{" 1234567890 ", "pvs-Heslo-9"};
  int shown = 0;
  SubmissionItem item = [] {
    SubmissionItem i;
    i.name = "Přihlášky 12/2026";
    // The file id gives the names of the item's files: "7" leads to O7.Xml for the request, C7.Rep
    // for the record and E7.Rep for the error report.
    i.file_id = "7";
    i.kind = 2;
    i.state = kReady;
    // In seconds, while next_time is in milliseconds: 180 puts the first poll at kNow + 180000.
    i.interval = 180;
    i.size = "1200";
    return i;
  }();
  std::string message;

  void SetUp() override {
    // Settings are fetched through this call, so a test can change the member after SetUp and
    // still affect later sends.
    postman.SetSettingsSource([this] { return settings; });
    services.has_items = [this] { return !items.empty(); };
    services.portal_address = [this] { return " " + portal.SubmissionAddress() + " "; };
    services.show_transfer_window = [] { return true; };
    services.show_posting_form = [this] { ++shown; };
    services.organisation_login = [this] { return login; };
    services.now_text = [] { return std::string("29.12.2026 10:00:00"); };
    // The list gets a copy. Step works on the fixture's own item, so changes to that one do not
    // show in items[0].
    items.push_back(item);
    store.files["O7.Xml"] = exchange::test::Envelope();
  }
  // A nonzero code is a list request and goes without an item; code 0 processes the fixture's item
  // according to its state.
  bool Step(int code = 0) { return CommunicateItem(services, code ? nullptr : &item, message, code); }
  [[nodiscard]] std::vector<std::string> Tail(const std::string& file, std::size_t n) const {
    const auto lines = store.Lines(file);
    // The min keeps the start inside the vector when the file has fewer than n lines, so the
    // result may be shorter than asked for.
    return {lines.end() - static_cast<long>(std::min(n, lines.size())), lines.end()};
  }
};

TEST_F(KovraStep, AnItemIsSentPolledAcceptedAndDeleted) {
  ASSERT_TRUE(Step());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(item.state, kWaiting);
  EXPECT_EQ(item.identifier.size(), 32u);
  EXPECT_EQ(item.address, portal.PollAddress());
  EXPECT_EQ(item.next_time, kNow + 180000);
  EXPECT_EQ(Tail("C7.Rep", 1), std::vector<std::string>{"</GovTalkMessage>"});
  const auto record = store.Lines("C7.Rep");
  // Stops the test here if the record is short, because the indexes below would otherwise read
  // past its end.
  ASSERT_GE(record.size(), 5u);
  EXPECT_EQ(record[0], " ");
  EXPECT_EQ(record[1], "  29.12.2026 10:00:00------------------------------------------------------");
  EXPECT_EQ(record[3], "Zprac result : 3");

  ASSERT_TRUE(Step());  // the portal acknowledges the first poll again
  EXPECT_EQ(item.state, kWaiting);
  // The second wait is 300 s, no longer the 180 s the item started with.
  EXPECT_EQ(item.next_time, kNow + 300000);
  const auto exchanges = portal.Exchanges();
  EXPECT_NE(exchanges.back().request.find("<Qualifier>poll</Qualifier>"), std::string::npos);
  EXPECT_NE(exchanges.back().request.find("<CorrelationID>" + item.identifier + "</CorrelationID>"), std::string::npos);
  EXPECT_NE(exchanges.back().request.find("<Class>CSSZ_PRIHL</Class>"), std::string::npos);

  // Moves the portal's clock, not kNow. After it the same poll gets the final answer instead of
  // another acknowledgement.
  portal.AdvanceClock(std::chrono::seconds(120));
  ASSERT_TRUE(Step());
  EXPECT_EQ(item.state, kAccepted);
  EXPECT_EQ(item.state_text, kTextAccepted);

  item.note = "Podáno";
  // On an accepted item that still has an address, a step sends the delete request. Closing it
  // then sets the address to "-1", clears the due time and adds " *" to the note.
  ASSERT_TRUE(Step());
  EXPECT_NE(portal.Exchanges().back().request.find("<Function>delete</Function>"), std::string::npos);
  EXPECT_NE(store.files.at("X.Rep").find("<Function>delete</Function>"), std::string::npos);
  // The item's own answer file, read again, finishes it.
  EXPECT_EQ(item.address, "-1");
  EXPECT_EQ(item.note, "Podáno *");
  EXPECT_EQ(item.next_time, 0);
  EXPECT_EQ(portal.KeptMessages(), 0u);
}

TEST_F(KovraStep, AnErrorAnswerRejectsTheItemWithItsReport) {
  portal.FailSubmissionsWith(300);
  ASSERT_TRUE(Step());
  EXPECT_EQ(item.state, kRejected);
  // Error 300 is worded as a duplicate in the note, while 1001 further down appears as its number.
  EXPECT_EQ(item.note, "(chyba duplicita) ");
  EXPECT_NE(store.files.at("E7.Rep").find("Číslo chyby : 300"), std::string::npos);
  EXPECT_EQ(store.Lines("C7.Rep"), std::vector<std::string>{}) << "an error answer is not logged twice";

  portal.FailSubmissionsWith(0);
  store.files["O7.Xml"] = "<GovTalkMessage";  // not well-formed: the portal says 1001
  // The item was left rejected, and a rejected item is not sent. Back in kReady it goes out again,
  // and the new error is put in front of the old note instead of replacing it.
  item.state = kReady;
  item.state_text.clear();
  ASSERT_TRUE(Step());
  EXPECT_EQ(item.note, "(chyba 1001) (chyba duplicita) ");
  EXPECT_NE(store.files.at("E7.Rep").find("(Dokument nebyl ověřen pomocí GovTalk schematu, nejspíš špatný formát.)"),
            std::string::npos);
}

// Kind 26 is decided by the direct answer to the post: there is no poll, and both outcomes leave
// "-" as the address.
TEST_F(KovraStep, AnIncomeReportIsSettledByTheMinistrysAnswer) {
  struct Case {
    int status;
    const char* body;
    int state;
    const char* note;
  };
  const Case cases[] = {
      {200, "<odpoved><status>OK</status></odpoved>", kAccepted, "Zpracování podání ukončeno OK (test server) "},
      {400, "<odpoved><status>ERROR</status><popis>Chybné IČO</popis></odpoved>", kRejected,
       "Zpracování podání ukončeno chybně (test server) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    portal.AnswerPath("/empinc/reference/v1/postIncome", c.status, c.body);
    item.kind = 26;
    item.state = kReady;
    item.note.clear();
    // Without this, a report left by an earlier case would satisfy or spoil the count below.
    store.files.erase("E7.Rep");
    ASSERT_TRUE(Step());
    EXPECT_EQ(item.state, c.state);
    EXPECT_EQ(item.note, c.note);
    EXPECT_EQ(item.address, "-") << "nothing more to ask";
    EXPECT_EQ(store.files.count("E7.Rep"), c.state == kRejected ? 1u : 0u);
    EXPECT_EQ(HeaderOf(portal.Exchanges().back().head, "testCaseId"), "TC2");
  }
  EXPECT_NE(store.files.at("E7.Rep").find("popis: Chybné IČO"), std::string::npos);
  // The subscription keys travel in a request header and must not end up in any stored file,
  // whether record, answer or report.
  for (const auto& [name, bytes] : store.files)
    for (const std::string& key : settings.mpsv_keys) EXPECT_EQ(bytes.find(key), std::string::npos) << name;
}

// An unreadable answer is no verdict: the step succeeds, the item keeps waiting, and the raw text
// is logged under result -3 for the user to see.
TEST_F(KovraStep, AnAnswerThatIsNoXmlStaysInTheRecord) {
  item.state = kWaiting;
  item.address = portal.PollAddress();
  portal.AnswerPath("/VREP/poll", 200, "Služba je dočasně nedostupná");
  ASSERT_TRUE(Step());
  EXPECT_EQ(item.state, kWaiting);
  EXPECT_EQ(Tail("C7.Rep", 2), (std::vector<std::string>{"Zprac result : -3", "Služba je dočasně nedostupná"}));
  EXPECT_EQ(messages.Count(kAnswerNotXmlMessage), 1);
}

TEST_F(KovraStep, AFailedSendEndsTheRecordWithItsResultAndTheAnswer) {
  portal.AnswerHttpStatus(404);
  EXPECT_FALSE(Step());
  EXPECT_EQ(Tail("C7.Rep", 2), (std::vector<std::string>{"Zprac result : -6", "Error : HTTP/1.1 404 Not Found"}));
  // A failed send leaves the item ready, so a later step can try it again.
  EXPECT_EQ(item.state, kReady);
}

TEST_F(KovraStep, OnlyAFileOverTheLimitWarnsBeforeItIsSent) {
  // The limit itself is still allowed: 200000 passes silently and 200001 warns once.
  for (const auto& [size, warnings] : std::vector<std::pair<std::string, int>>{{"200000", 0}, {"200001", 1}}) {
    SCOPED_TRACE(size);
    // Messages pile up over the loop, so the count would otherwise include the previous size.
    messages.shown.clear();
    item.state = kReady;
    item.size = size;
    portal.AnswerHttpStatus(404);  // the warning comes before the send, whatever becomes of it
    EXPECT_FALSE(Step());
    EXPECT_EQ(messages.Count("Z důvodu přenosu dat se na okamžik sníží odezva programu."), warnings);
    // After a failed send the next attempt is due in 120 s, whatever the item's own interval of
    // 180 s says.
    EXPECT_EQ(item.next_time, kNow + 120000);
    EXPECT_EQ(Tail("C7.Rep", 2)[0], "Zprac result : -6");
  }
}

// What a missing address means depends on the state: waiting and rejected items fail with a
// message, accepted and partly accepted ones are closed as finished, and a stopped one succeeds
// untouched. None of these paths contacts the portal.
TEST_F(KovraStep, ItemsWithoutAnAddressAreNotPolledAndFinishedOnesEnd) {
  item.state = kWaiting;
  item.address = "-";
  EXPECT_FALSE(Step());
  EXPECT_EQ(message, "Chybná adresa odpovědi serveru -Přihlášky 12/2026");
  EXPECT_EQ(item.address, "-");

  item.state = kRejected;
  EXPECT_FALSE(Step());
  EXPECT_EQ(message, "Chybná adresa odpovědi serveru-Přihlášky 12/2026");

  for (const int state : {kAccepted, kPartlyAccepted}) {
    item.state = state;
    item.address = "nikam";
    item.note = "n";
    item.next_time = 5;
    EXPECT_TRUE(Step());
    EXPECT_EQ(item.address, "-1");
    EXPECT_EQ(item.next_time, 0);
    EXPECT_EQ(item.interval, 10);
    // The explanation goes in front of the existing note "n", which is kept.
    EXPECT_EQ(item.note, "Zpracování podání ukončeno(není adresa) n");
  }
  item.state = kStopped;
  EXPECT_TRUE(Step());
  EXPECT_TRUE(portal.Exchanges().empty());
}

TEST_F(KovraStep, TheArchiveInstanceAndAnEmptyListDoNothing) {
  services.archive_instance = true;
  EXPECT_FALSE(Step(4));
  EXPECT_FALSE(Step());
  services.archive_instance = false;
  // With has_items now false even a ready item passed in directly is refused.
  items.clear();
  EXPECT_FALSE(Step());
  EXPECT_TRUE(portal.Exchanges().empty());
  EXPECT_FALSE(CommunicateItem(services, nullptr, message, 0));
}

// Code 4 asks for class CSSZ_RELDP, and a record not yet in the list is added as a new item of
// kind 1. One item from SetUp plus one from the portal makes two.
TEST_F(KovraStep, AListRequestCompletesTheItemsFromThePortal) {
  portal.AddListRecord("C0FFEE01", "SUBMISSION_RESPONSE");
  ASSERT_TRUE(Step(4));
  const std::string request = portal.Exchanges().back().request;
  EXPECT_NE(request.find("<Class>CSSZ_RELDP</Class>"), std::string::npos);
  EXPECT_NE(request.find("<Function>list</Function>"), std::string::npos);
  EXPECT_NE(request.find("<Key Type=\"vars\">1234567890</Key>"), std::string::npos);
  EXPECT_NE(request.find("<Value>pvs-Heslo-9</Value>"), std::string::npos);
  EXPECT_NE(request.find("\r\n"), std::string::npos);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].identifier, "C0FFEE01");
  EXPECT_EQ(items[1].kind, 1);
  EXPECT_EQ(Tail("CReport.Rep", 1), std::vector<std::string>{"</GovTalkMessage>"});
  // The password has to be in the request sent above, but neither the stored files nor the
  // messages may repeat it.
  for (const auto& [name, bytes] : store.files) EXPECT_EQ(bytes.find("pvs-Heslo-9"), std::string::npos) << name;
  for (const auto& m : messages.shown) EXPECT_EQ(m.first.find("pvs-Heslo-9"), std::string::npos);
}

TEST_F(KovraStep, EnvelopesCarryTheirRequest) {
  item.identifier = "ABC";
  const std::string poll = BuildGovTalkRequest(&item, kPollRequest, nullptr, kNow);
  EXPECT_NE(poll.find("<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"), std::string::npos);
  for (const char* part : {"<EnvelopeVersion>2.0</EnvelopeVersion>", "<Class>CSSZ_PRIHL</Class>",
                           "<Qualifier>poll</Qualifier>", "<Function>submit</Function>",
                           "<CorrelationID>ABC</CorrelationID>", "<Transformation>XML</Transformation>",
                           "<TimestampVersion>xmldsig</TimestampVersion>", "<ResponseEndPoint/>"})
    EXPECT_NE(poll.find(part), std::string::npos) << part;
  const std::string del = BuildGovTalkRequest(&item, kDeleteRequest, nullptr, kNow);
  EXPECT_NE(del.find("<Qualifier>request</Qualifier>"), std::string::npos);
  EXPECT_NE(del.find("<Function>delete</Function>"), std::string::npos);

  // The markup characters in the password check escaping: a<b&c must come out as a&lt;b&amp;c, or
  // the envelope would not be well-formed.
  const PvsLogin pvs{"42", "a<b&c"};
  const std::string list = BuildGovTalkRequest(nullptr, 9, &pvs, kNow);
  for (const char* part : {"<Class>CSSZ_NEM_PRI</Class>", "<Method>clear</Method>", "<Value>a&lt;b&amp;c</Value>",
                           "<StartDate>2008-01-01</StartDate>", "<StartTime>00:00:00</StartTime>",
                           "<SenderID>AAA</SenderID>"})
    EXPECT_NE(list.find(part), std::string::npos) << part;
  EXPECT_EQ(BuildGovTalkRequest(nullptr, 9, nullptr, kNow), "") << "a refused number leaves it empty";
  const std::string xsd = testsupport::SourcePath("clients/kovralink/posting/tests/data/govtalk-requests.xsd");
  for (const std::string* envelope : {&poll, &del, &list}) EXPECT_EQ(xml::SchemaErrors(xsd, *envelope), "") << *envelope;
  // A bare envelope has to fail, which shows that the empty results above come from a schema that
  // really rejects something.
  EXPECT_NE(xml::SchemaErrors(xsd, "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"/>"), "");

  // The action code cannot be computed from the request code: 4, 5, 7 and 8 map to 3 less, but 9
  // maps to 29.
  const std::pair<int, ListRequest> codes[] = {
      {4, {"CSSZ_RELDP", 1}}, {5, {"CSSZ_PRIHL", 2}}, {7, {"CSSZ_ONZ", 4}}, {8, {"CSSZ_PVPOJ", 5}}, {9, {"CSSZ_NEM_PRI", 29}}};
  for (const auto& [code, expected] : codes) {
    EXPECT_STREQ(ListRequestOf(code).govtalk_class, expected.govtalk_class);
    EXPECT_EQ(ListRequestOf(code).action_code, expected.action_code);
  }
}

TEST_F(KovraStep, TheRecordTakesTheAnswerOnlyForCodesBelowTen) {
  store.files["R1.Rep"] = "<a/>\r\n<b/>\r\n";
  store.files["C1.Rep"] = "starší\r\n";
  AppendCommunicationLog(store, "R1.Rep", "C1.Rep", 10, "t");
  EXPECT_EQ(store.Lines("C1.Rep"), (std::vector<std::string>{"starší", " ", "  t------------------------------------------------------",
                                                             " ", "Zprac result : 10"}));
  AppendCommunicationLog(store, "R1.Rep", "C1.Rep", 4, "t");
  EXPECT_EQ(Tail("C1.Rep", 3), (std::vector<std::string>{"Zprac result : 4", "<a/>", "<b/>"}));
  AppendCommunicationLog(store, "R9.Rep", "C1.Rep", 4, "t");
  // Counts up as 1 old line, 4 for the entry with code 10, then 4 plus 2 answer lines for code 4,
  // giving 11. The call with the missing R9.Rep adds not even a heading.
  EXPECT_EQ(store.Lines("C1.Rep").size(), 11u) << "nothing without the answer file";
}

TEST_F(KovraStep, TheSendingGaugeSwingsBetweenItsEnds) {
  SendGauge g;
  g.Start();
  EXPECT_TRUE(g.visible);
  // Each call moves the gauge by 100, so 30 calls reach the upper end at 3000 and the next one
  // turns back to 2900.
  for (int i = 0; i < 30; ++i) g.Progress();
  EXPECT_EQ(g.position, 3000);
  g.Progress();
  EXPECT_EQ(g.position, 2900);
  g.End();
  EXPECT_FALSE(g.visible);
  EXPECT_EQ(g.position, 0);
}

}  // namespace
}  // namespace pel::clients::kovralink::posting::test
