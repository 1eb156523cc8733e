/*
 * Tests Postman on its own: which address, key and headers a kind of submission gets, and what its
 * answer or failure leaves in the answer file and in the messages. Sending takes two calls:
 * SendSoubor or SendString prepares the request and names the answer file, then Send transfers it.
 * A failure or a stop blocks further sends until something is prepared again. The fixture's portal
 * records the requests it receives, so the tests compare both ends of the exchange.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "clients/kovralink/posting/tests/posting_fixture.h"
#include "core/files/base64.h"
#include "testsupport/portal/basic_auth_proxy.h"

namespace pel::clients::kovralink::posting::test {
namespace {

struct KovraPostman : ::testing::Test {
  TestPortal portal{exchange::test::PortalOptions()};
  MemoryStore store;
  Messages messages;
  PostingSettings settings = Settings(portal);
  exchange::PortalExchange portal_exchange{store, messages.Route(), exchange::ClientKind::Submission};
  Postman postman{portal_exchange, messages.Route()};
  void SetUp() override {
    postman.SetSettingsSource([this] { return settings; });
    // The answer files must exist beforehand, because preparing with a missing one shows a warning
    // and several tests expect no messages at all.
    store.files["C1.Rep"] = "";
    store.files["R1.Rep"] = "";
    store.files["O1.Xml"] = exchange::test::Envelope();
  }
  // Needs at least one recorded exchange; calling back() on an empty list is undefined, so the
  // tests assert a successful send first.
  TestPortal::Exchange Last() const { return portal.Exchanges().back(); }
};

TEST_F(KovraPostman, MpsvActionsGoToTheirServiceWithTheKeyOfTheirGroupAndEnvironment) {
  struct Case {
    int code;
    const char* reference;
    const char* production;
    // Index of the key for the reference environment. The production keys follow three places
    // later, so code 31 uses key 2 for reference and key 5 for production.
    std::size_t key;
    const char* test_case;
  };
  const Case cases[] = {
      {26, "/empinc/reference/v1/postIncome", "/empinc/production/v1/postIncome", 0, "TC2"},
      {27, "/foreigners/reference/v1/informace", "/foreigners/production/v1/informace", 1, "TC1"},
      {28, "/foreigners/reference/v1/sdeleni", "/foreigners/production/v1/sdeleni", 1, "TC2"},
      {31, "/foreigners/reference/v2/informace", "/foreigners/production/v2/informace", 2, "TC1"},
      {32, "/foreigners/reference/v2/sdeleni/nastup", "/foreigners/production/v2/sdeleni/nastup", 2, "TC2"},
      {33, "/foreigners/reference/v2/sdeleni/ukonceni", "/foreigners/production/v2/sdeleni/ukonceni", 2, "TC3"},
  };
  for (const Case& c : cases) {
    for (const bool test : {true, false}) {
      SCOPED_TRACE(std::to_string(c.code) + (test ? " reference" : " production"));
      settings.test_environment = test;
      const std::string path = test ? c.reference : c.production;
      portal.AnswerPath(path, 200, "<odpoved><status>OK</status></odpoved>");
      // Prepared anew in each round, since the target and headers depend on both the code and the
      // environment just set.
      ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", c.code));
      ASSERT_TRUE(postman.Send(0, c.code));
      const auto ex = Last();
      EXPECT_EQ(ex.path, path);
      EXPECT_EQ(HeaderOf(ex.head, "Ocp-Apim-Subscription-Key"), settings.mpsv_keys[c.key + (test ? 0 : 3)]);
      // The test case header belongs to the reference environment; in production it has to be
      // empty.
      EXPECT_EQ(HeaderOf(ex.head, "testCaseId"), test ? c.test_case : "");
      EXPECT_EQ(HeaderOf(ex.head, "Content-Type"), "application/xml");
      EXPECT_EQ(HeaderOf(ex.head, "Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
      EXPECT_EQ(HeaderOf(ex.head, "User-Agent"), "Kovra");
      EXPECT_EQ(HeaderOf(ex.head, "Cache-Control"), "no-cache");
      EXPECT_EQ(ex.request, exchange::test::Envelope().size() ? store.files["O1.Xml"] : "");
      // Twelve sends share this answer file, yet it holds a single line: an answer replaces the
      // one before it.
      EXPECT_EQ(store.Lines("R1.Rep"), std::vector<std::string>{"<odpoved><status>OK</status></odpoved>"});
    }
  }
  // 29 and 30 lie between the handled codes 28 and 31, so the check must not be a plain range.
  EXPECT_FALSE(IsMpsvKind(29));
  EXPECT_FALSE(IsMpsvKind(30));
  EXPECT_TRUE(messages.shown.empty());
}

// The same Postman serves both services, so the key, test case and content type set for the first
// send must be gone by the second.
TEST_F(KovraPostman, NothingOfAnMpsvRequestReachesTheNextCsszSend) {
  portal.AnswerPath("/empinc/reference/v1/postIncome", 200, "<status>OK</status>");
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 26));
  ASSERT_TRUE(postman.Send(0, 26));
  EXPECT_EQ(HeaderOf(Last().head, "testCaseId"), "TC2");

  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 22));
  ASSERT_TRUE(postman.Send(0, 22));
  const auto ex = Last();
  EXPECT_EQ(ex.path, "/VREP/submission") << "the address of the settings, trimmed";
  EXPECT_EQ(HeaderOf(ex.head, "Ocp-Apim-Subscription-Key"), "");
  EXPECT_EQ(HeaderOf(ex.head, "testCaseId"), "");
  EXPECT_EQ(HeaderOf(ex.head, "Content-Type"), "text/xml");
  EXPECT_EQ(HeaderOf(ex.head, "Accept"), "text/html, */*");
  EXPECT_NE(store.files["R1.Rep"].find("<CorrelationID>"), std::string::npos);
  for (const auto& m : messages.shown) EXPECT_EQ(m.first.find(settings.mpsv_keys[0]), std::string::npos);
}

TEST_F(KovraPostman, ErrorStatusesAreAnswersOfTheMpsvServiceAndFailuresOfCssz) {
  // The B2B gateway's 4xx body is its verdict, which the answer processing reads.
  portal.AnswerPath("/foreigners/reference/v1/sdeleni", 400, "<chyby><chyba>Neplatné IČO</chyba></chyby>");
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 28));
  // For this service a 400 still counts as sent: Send returns true, shows nothing and stores the
  // body. The same kind of status fails a ČSSZ send further down.
  EXPECT_TRUE(postman.Send(0, 28));
  EXPECT_EQ(store.Lines("R1.Rep"), std::vector<std::string>{"<chyby><chyba>Neplatné IČO</chyba></chyby>"});
  EXPECT_TRUE(messages.shown.empty());

  // ČSSZ: "UNPROCESSABLE ENTITY" is kept as the error list, the send counts.
  portal.AnswerHttpStatus(422);
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 22));
  EXPECT_TRUE(postman.Send(0, 22));
  ASSERT_EQ(store.Lines("R1.Rep").size(), 1u);
  // Using rfind with position 0 tests the start of the line; what follows the second tag is left
  // open.
  EXPECT_EQ(store.Lines("R1.Rep")[0].rfind("<chyby><chyba>Chybná struktura XML souboru</chyba><chyba>", 0), 0u);
  EXPECT_TRUE(messages.shown.empty());

  // Any other error status fails the send with the status line.
  portal.AnswerHttpStatus(404);
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 22));
  EXPECT_FALSE(postman.Send(0, 22));
  EXPECT_EQ(store.Lines("R1.Rep"), std::vector<std::string>{"Error : HTTP/1.1 404 Not Found"});
  EXPECT_EQ(messages.Count("Chyba při komunikaci s portálem : HTTP/1.1 404 Not Found"), 1);
  // The failure puts the Postman into the stopped state, which is what makes the repeated Send
  // below return false.
  EXPECT_TRUE(postman.IsStopped());
  EXPECT_FALSE(postman.Send(0, 22)) << "a failed send is not repeated without preparing anew";
}

TEST_F(KovraPostman, AnUnknownKindPostsNothingAndSaysSo) {
  ASSERT_TRUE(postman.SendString("<dotaz/>", "C1.Rep", portal.PollAddress(), kUnknownKind));
  // Send returns true although nothing was posted, so its result alone does not prove a transfer.
  // The error line and the warning tell the user.
  EXPECT_TRUE(postman.Send(0, kUnknownKind));
  EXPECT_TRUE(portal.Exchanges().empty());
  EXPECT_EQ(store.Lines("C1.Rep"), std::vector<std::string>{"Error : podání není identifikováno"});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], (std::pair<std::string, char>{"Chyba při komunikaci s portálem - neznámé podání", 'W'}));
}

TEST_F(KovraPostman, TextRequestsArriveWithCrLfLineEnds) {
  ASSERT_TRUE(postman.SendString("<a>\n<b/>\r\n</a>", "R1.Rep", portal.PollAddress(), 22));
  EXPECT_TRUE(postman.Send(0, 22));
  // A lone LF becomes CRLF, an existing CRLF is not doubled, and the last line gets an ending too,
  // so three lines arrive with three CRLF pairs.
  EXPECT_EQ(Last().request, "<a>\r\n<b/>\r\n</a>\r\n");
}

TEST_F(KovraPostman, PreparingWarnsOfMissingFilesAndRefusesAddressesWithoutScheme) {
  // A missing file to send makes preparation fail, while a missing answer file merely warns, as
  // the SendString call below shows by returning true.
  EXPECT_FALSE(postman.SendSoubor("O9.Xml", "C9.Rep", 22));
  EXPECT_EQ(postman.Lines(), std::vector<std::string>{"Nenalezen soubor pro odeslání : O9.Xml"});
  EXPECT_EQ(messages.Count(" Nenalezen soubor pro zápis komunikace : C9.Rep"), 1);
  EXPECT_EQ(messages.Count("Nenalezen soubor pro odeslání : O9.Xml"), 1);

  EXPECT_TRUE(postman.SendString("<x/>", "C8.Rep", "ftp://127.0.0.1/", 22));
  EXPECT_EQ(messages.Count("Nenalezen soubor pro zápis komunikace : C8.Rep"), 1);
  // The scheme is judged here rather than during preparation: the ftp address was accepted above,
  // but Send fails before reaching the portal.
  EXPECT_FALSE(postman.Send(0, 22));
  EXPECT_TRUE(portal.Exchanges().empty());
  EXPECT_EQ(store.files["C8.Rep"], "") << "the cleared pane is still written";

  for (const auto& [text, ok] : std::vector<std::pair<std::string, bool>>{
           {"https://portal/x", true}, {"see hTTps://portal", true}, {"http://x", true}, {"portal/x", false}})
    EXPECT_EQ(IsHttpAddress(text), ok) << text;
}

TEST_F(KovraPostman, StopEndsAStalledTransferWithoutAWarningAndTheNextSendAtOnce) {
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 22));
  ASSERT_TRUE(postman.Send(0, 22));
  // The poll needs the identifier of a submission the portal really holds, hence the ordinary send
  // first.
  const std::string id = exchange::test::ElementText(store.files["R1.Rep"], "CorrelationID");
  ASSERT_FALSE(id.empty());
  portal.StallAnswers(true);
  ASSERT_TRUE(postman.SendString(exchange::test::Request("poll", "submit", id), "R1.Rep", portal.PollAddress(), 22));
  bool stopped = false;
  const auto started = std::chrono::steady_clock::now();
  const bool result = postman.Send(0, 22, [&] {
    // Stops once the portal reports a held answer, so the transfer is certainly under way and not
    // just about to begin.
    if (!stopped && portal.Stalled() > 0) {
      postman.Stop();
      stopped = true;
    }
    // Keeps the test from hanging if no stall is ever seen. The flag stays false in that case, so
    // the expectation below reports it.
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(15)) postman.Stop();
  });
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(result);
  // Stopping is the user's own choice, so unlike other failures it shows no message.
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(postman.Send(0, 22));
  portal.StallAnswers(false);
}

TEST_F(KovraPostman, AFailureBeforeTheTransferIsReportedNotTakenForSuccess) {
  // The store cannot give the file after it was prepared: no answer came,
  // so the send failed whatever the answer pane holds.
  struct Failing : MemoryStore {
    // Fails for the request file alone; other files load normally, so the error can still be
    // written to the answer file.
    std::string Load(const std::string& name) override {
      if (name == "O1.Xml") throw std::runtime_error("soubor nelze přečíst");
      return MemoryStore::Load(name);
    }
  } failing;
  failing.files = store.files;
  // The fixture's exchange is bound to the ordinary store, so the failing one needs its own
  // exchange and Postman.
  exchange::PortalExchange failing_exchange(failing, messages.Route(), exchange::ClientKind::Submission);
  Postman p(failing_exchange, messages.Route());
  p.SetSettingsSource([this] { return settings; });
  ASSERT_TRUE(p.SendSoubor("O1.Xml", "R1.Rep", 22));
  EXPECT_FALSE(p.Send(0, 22));
  EXPECT_EQ(failing.Lines("R1.Rep"), std::vector<std::string>{"Error : soubor nelze přečíst"});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].first, "Chyba při komunikaci s portálem : soubor nelze přečíst");
  EXPECT_TRUE(portal.Exchanges().empty());
}

TEST_F(KovraPostman, ABasicLoginProxyTunnelsToThePortalWithTheConfiguredUser) {
  testsupport::portal::BasicAuthProxy proxy("proxyuser", "Pr0xy-Secret");
  // The blanks around the server and user check trimming: the header expected below is built from
  // "proxyuser" without them.
  settings.connection.proxy_server = " 127.0.0.1 ";
  settings.connection.proxy_port = std::to_string(proxy.port());
  settings.connection.proxy_user = " proxyuser ";
  settings.connection.proxy_password = "Pr0xy-Secret";
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 22));
  ASSERT_TRUE(postman.Send(0, 22));
  EXPECT_EQ(proxy.Tunnels(), 1);
  ASSERT_FALSE(proxy.Authorizations().empty());
  EXPECT_EQ(proxy.Authorizations().back(), "Basic " + core::EncodeBase64Standard("proxyuser:Pr0xy-Secret"));
  EXPECT_NE(store.files["R1.Rep"].find("acknowledgement"), std::string::npos);

  // A wrong password: the proxy refuses, the send fails, the password
  // appears in no message.
  settings.connection.proxy_password = "wrong-one";
  ASSERT_TRUE(postman.SendSoubor("O1.Xml", "R1.Rep", 22));
  EXPECT_FALSE(postman.Send(0, 22));
  // Still 1 from the first send: the refused login opened no second tunnel.
  EXPECT_EQ(proxy.Tunnels(), 1);
  for (const auto& m : messages.shown) {
    EXPECT_EQ(m.first.find("wrong-one"), std::string::npos) << m.first;
    EXPECT_EQ(m.first.find("Pr0xy-Secret"), std::string::npos) << m.first;
  }
  // The answer file receives the error text as well, so it is checked for the password along with
  // the messages.
  for (const auto& line : store.Lines("R1.Rep")) EXPECT_EQ(line.find("wrong-one"), std::string::npos);
}

}  // namespace
}  // namespace pel::clients::kovralink::posting::test
