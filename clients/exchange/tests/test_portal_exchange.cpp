// The exchange against the test portal: what is posted arrives, the answers
// are kept, refused connections and stops end as the caller expects.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <poll.h>
#include <thread>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>
#include <zlib.h>

#include "clients/exchange/online_check.h"
#include "clients/exchange/portal_exchange.h"
#include "clients/exchange/tests/exchange_fixture.h"

namespace pel::clients::exchange::test {
namespace {

using testsupport::portal::TestPortal;

// The portal's answers are gzip inside the envelope; empty when they are not.
std::string Gunzip(const std::string& gzip) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib take a gzip wrapper and nothing else; 15 is the
  // largest window, so any gzip stream fits. Data in another format fails in inflate and ends as
  // the empty string.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  z.avail_in = static_cast<uInt>(gzip.size());
  std::string out;
  char buffer[4096];
  int rc = Z_OK;
  // Each round hands inflate an empty 4096-byte buffer and keeps what it filled. Z_OK means more
  // may follow; the end of the stream, damaged data or input that runs out each give another code
  // and end the loop.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  // Text unpacked before an error is dropped, so a cut-off stream gives an empty string and cannot
  // pass for a shorter answer.
  return rc == Z_STREAM_END ? out : std::string();
}

// The settings the tests share: they differ in the trust anchor alone. The time-outs are well
// below the defaults but long enough that a test ending in seconds shows that something other than
// a time-out ended it.
ConnectionSettings Trusting(const std::string& ca_file) {
  ConnectionSettings s;
  s.ca_file = ca_file;
  s.connect_timeout_ms = 10000;
  s.read_timeout_ms = 60000;
  s.total_timeout_ms = 120000;
  return s;
}

// Records what an exchange reports, as text and kind in order of arrival. The function from fn()
// holds a pointer to this object, so the Route must stay in place and outlive the exchange that
// was given it.
struct Route {
  std::vector<std::pair<std::string, char>> messages;
  MessageRoute fn() {
    return [this](const std::string& text, char kind) { messages.emplace_back(text, kind); };
  }
};

TEST(PortalPost, SubmissionReachesThePortalAndItsAnswerComesBack) {
  TestPortal portal(PortalOptions());
  StopFlag stop;
  const std::string envelope = Envelope();
  const PostOutcome out = PerformPost(portal.SubmissionAddress(), envelope, Trusting(Certificates().ca_file), stop);
  // The remaining checks read the answer, so a failed transfer stops the test here with its error
  // text.
  ASSERT_EQ(out.result, kPostDone) << out.error;
  EXPECT_EQ(ElementText(out.answer, "Qualifier"), "acknowledgement");
  EXPECT_EQ(ElementText(out.answer, "CorrelationID").size(), 32u);
  EXPECT_NE(out.answer.find(portal.PollAddress()), std::string::npos);
  // The recorded request must equal the envelope byte for byte: the signature and the encrypted
  // body inside it leave no room for a transfer that alters the text.
  const auto seen = portal.Exchanges();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].request, envelope);
  EXPECT_EQ(seen[0].problem, "");
  EXPECT_EQ(portal.KeptMessages(), 1u);
}

// The two refusals happen at different depths: the untrusted certificate ends the TLS handshake
// before any request is sent, while the redirect is refused after the portal has received one.
// That is why the portal counts a single exchange for two cases.
TEST(PortalPost, RefusedConnectionsEndAsFailuresWithoutAnAnswer) {
  TestPortal portal(PortalOptions());
  struct Case {
    const char* what;
    std::string ca_file;
    std::string redirect;  // where the portal sends every request
  };
  // Declared outside the loop because its address goes into the case table and its connection
  // count is read after both cases.
  PlainHttpListener http;
  const Case cases[] = {
      {"a portal certificate from a CA the client does not trust", Certificates().stranger_file, ""},
      {"a redirect to plain http", Certificates().ca_file, http.Address()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    portal.RedirectTo(c.redirect);
    StopFlag stop;
    const PostOutcome out = PerformPost(portal.SubmissionAddress(), Envelope(), Trusting(c.ca_file), stop);
    EXPECT_EQ(out.result, kPostFailed);
    EXPECT_FALSE(out.error.empty());
    EXPECT_EQ(out.answer, "");
  }
  // The redirect went nowhere: only the first leg reached the portal.
  EXPECT_EQ(portal.Exchanges().size(), 1u);
  // The listener would have answered 200 with an acknowledgement, so the count proves that the
  // client refused before connecting and did not merely fail on a poor answer.
  EXPECT_EQ(http.Connections(), 0);
  EXPECT_EQ(portal.KeptMessages(), 0u);
}

// The counterpart of the refused redirect: with https on both legs and a trusted certificate at
// each end, the message arrives at the second portal.
TEST(PortalPost, RedirectToHttpsIsFollowed) {
  TestPortal portal(PortalOptions());
  TestPortal target(PortalOptions());
  portal.RedirectTo(target.SubmissionAddress());
  StopFlag stop;
  const PostOutcome out = PerformPost(portal.SubmissionAddress(), Envelope(), Trusting(Certificates().ca_file), stop);
  EXPECT_EQ(out.result, kPostDone) << out.error;
  EXPECT_EQ(target.Exchanges().size(), 1u);
}

TEST(PortalPost, StopEndsAStalledAnswerLongBeforeTheTimeOuts) {
  TestPortal portal(PortalOptions());
  StopFlag stop;
  const auto settings = Trusting(Certificates().ca_file);
  // A real submission comes first, while answers still flow, because the poll needs the
  // correlation number of a message the portal holds.
  const PostOutcome ack = PerformPost(portal.SubmissionAddress(), Envelope(), settings, stop);
  const std::string id = ElementText(ack.answer, "CorrelationID");
  portal.StallAnswers(true);
  const auto started = std::chrono::steady_clock::now();
  // PerformPost blocks its thread, so the poll runs on another one and leaves this thread free to
  // set the flag. The lambda works on this test's locals by reference; the future is waited for
  // before they go.
  auto running = std::async(std::launch::async, [&] {
    return PerformPost(portal.PollAddress(), Request("poll", "submit", id), settings, stop);
  });
  while (portal.Stalled() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Set after the portal has reported a stalled answer, so the stop meets a transfer that is
  // already waiting and not one still connecting.
  stop.Stop();
  // Ten seconds against a read time-out of 60: a transfer that ignored the flag would still be
  // running here.
  ASSERT_EQ(running.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const PostOutcome out = running.get();
  EXPECT_EQ(out.result, kPostStopped);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(settings.read_timeout_ms));
}

TEST(PortalPost, ASilentAnswerEndsAtTheTimeOut) {
  TestPortal portal(PortalOptions());
  ConnectionSettings settings = Trusting(Certificates().ca_file);
  StopFlag stop;
  const PostOutcome ack = PerformPost(portal.SubmissionAddress(), Envelope(), settings, stop);
  portal.StallAnswers(true);
  // Shortened after the submission, which keeps its two minutes. The poll then ends after 1.5
  // seconds by the bound on the whole exchange, long before the 60 seconds of silence. The flag is
  // still running, so the result is a failure and not a stop.
  settings.total_timeout_ms = 1500;
  const PostOutcome out =
      PerformPost(portal.PollAddress(), Request("poll", "submit", ElementText(ack.answer, "CorrelationID")), settings,
                  stop);
  EXPECT_EQ(out.result, kPostFailed);
  EXPECT_FALSE(out.error.empty());
  EXPECT_EQ(out.answer, "");
}

TEST(PortalPost, ProxyCredentialsStayOutOfTheFailureText) {
  // A proxy that is not there: the failure names the proxy, never the
  // password it was given.
  const int closed = [] {
    // Finds a port with no listener: binding with port 0 lets the system choose a free one,
    // getsockname tells which, and the socket is closed again before the number is used.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
  }();
  ConnectionSettings s = Trusting(Certificates().ca_file);
  // The blanks around the host check the trimming as well; an untrimmed name would not lead to the
  // proxy.
  s.proxy_server = " 127.0.0.1 ";
  s.proxy_port = std::to_string(closed);
  s.proxy_user = "proxyuser";
  s.proxy_password = "Pr0xy-Secret";
  StopFlag stop;
  const PostOutcome out = PerformPost("https://127.0.0.1:1/VREP/submission", "<x/>", s, stop);
  EXPECT_EQ(out.result, kPostFailed);
  EXPECT_EQ(out.error.find("Pr0xy-Secret"), std::string::npos) << out.error;
}

// A proxy that asks for its login in one scheme and records how the
// client answered it (then refuses the tunnel: the login is what counts).
class LoginProxy {
 public:
  // The thread starts last, once the socket listens and the port is known, so Serve and callers of
  // port() see finished values.
  explicit LoginProxy(std::string scheme) : scheme_(std::move(scheme)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The order matters: the flag ends the loop, the join waits for it, and then the socket is
  // closed, so Serve never polls a descriptor that is gone. An idle loop sees the flag within
  // about 20 ms.
  ~LoginProxy() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  [[nodiscard]] int port() const { return port_; }
  // Returns a copy made under the lock, since Serve writes the text on its own thread.
  [[nodiscard]] std::string Authorization() {
    std::lock_guard lock(mutex_);
    return authorization_;
  }

 private:
  // Serves one connection at a time. A request without a login gets 407 and the connection stays
  // open for the next try; the first one with a login is recorded, refused with 403 and ends the
  // connection.
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      // A client that sends nothing for two seconds makes recv fail, which ends the connection.
      // Without this the destructor could wait in join for as long as the client stayed silent.
      timeval tv{2, 0};
      ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      std::string in;
      char buf[4096];
      while (true) {
        // The buffer is searched before each read, as a request may come in several pieces and one
        // read may bring more than one request.
        const auto end = in.find("\r\n\r\n");
        if (end != std::string::npos) {
          // Two of the four end characters are kept, so the last header line still has its line
          // end and the search for the end of the login finds one wherever that header stands.
          const std::string head = in.substr(0, end + 2);
          // Drops the request with its blank line and keeps whatever followed, which belongs to
          // the next request.
          in.erase(0, end + 4);
          const auto at = head.find("Proxy-Authorization: ");
          std::string out;
          if (at == std::string::npos) {
            // The zero length tells the client that the answer is complete, so it can send its
            // login on the same connection.
            out = "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: " + scheme_ +
                  "\r\nContent-Length: 0\r\n\r\n";
          } else {
            std::lock_guard lock(mutex_);
            // 21 is the length of "Proxy-Authorization: ". With the header at 40 and its line end
            // at 71, the value starts at 61 and is 71 - 40 - 21 = 10 characters long.
            authorization_ = head.substr(at + 21, head.find("\r\n", at) - at - 21);
            out = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          }
          (void)::send(c, out.data(), out.size(), MSG_NOSIGNAL);
          if (at != std::string::npos) break;
          continue;
        }
        const auto n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        in.append(buf, static_cast<std::size_t>(n));
      }
      ::close(c);
    }
  }
  std::string scheme_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Guards authorization_, which the proxy's thread writes and the test's thread reads.
  std::mutex mutex_;
  std::string authorization_;
  std::thread thread_;
};

TEST(PortalPost, ProxyLoginAnswersTheSchemeTheProxyAsksFor) {
  struct Case {
    const char* asks;
    std::string answer_begins;
  };
  // Basic is fixed by user and password, so the whole value is compared. A Digest login also holds
  // values made for the one request, so just its start is compared.
  const Case cases[] = {
      {"Basic realm=\"office\"", "Basic " + core::EncodeBase64Standard("proxyuser:Pr0xy-Secret")},
      {"Digest realm=\"office\", nonce=\"5f1c\", qop=\"auth\"", "Digest username=\"proxyuser\""},
      // The first message of the NTLM handshake, made with the configured
      // user in place of the desktop's login.
      {"NTLM", "NTLM TlRMTVNTUAAB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asks);
    LoginProxy proxy(c.asks);
    ConnectionSettings s = Trusting(Certificates().ca_file);
    s.proxy_server = " 127.0.0.1 ";
    // Blanks around the port are trimmed too; if they were not, the text would count as no number
    // and 443 would be used in place of the proxy's port.
    s.proxy_port = " " + std::to_string(proxy.port()) + " ";
    s.proxy_user = "proxyuser";
    s.proxy_password = "Pr0xy-Secret";
    StopFlag stop;
    // The reserved domain "invalid" does not resolve. That does no harm, as the client passes the
    // name to the proxy in its tunnel request and the login takes place before anyone looks it up.
    const PostOutcome out = PerformPost("https://portal.invalid/VREP/submission", "<x/>", s, stop);
    EXPECT_EQ(out.result, kPostFailed);
    EXPECT_EQ(out.error.find("Pr0xy-Secret"), std::string::npos) << out.error;
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // a prefix.
    EXPECT_EQ(proxy.Authorization().rfind(c.answer_begins, 0), 0u) << proxy.Authorization();
  }
}

TEST(PortalPost, ProxyPortAndAddressChecks) {
  // The whole trimmed text must be a number: "80a" gives 443 and not 80. "-1" and "70000" are
  // numbers outside the range of ports and fall back as well.
  const std::pair<const char*, long> ports[] = {
      {"8080", 8080}, {" 3128 ", 3128}, {"", 443}, {"80a", 443}, {"-1", 443}, {"70000", 443}, {"proxy", 443}};
  for (const auto& [text, port] : ports) EXPECT_EQ(ProxyPortNumber(text), port) << text;
  const std::pair<const char*, bool> addresses[] = {{"https://portal/x", true},
                                                    {"HTTPS://PORTAL", true},
                                                    {"  hTtP://portal", true},
                                                    {"see https://portal", true},
                                                    {"ftp://portal", false},
                                                    {"portal/VREP/submission", false},
                                                    {"https:/portal", false},
                                                    {"", false}};
  for (const auto& [text, ok] : addresses) EXPECT_EQ(HasPortalScheme(text), ok) << text;
}

// The exchange as the cycle uses it: prepare, send, read the
// communication file.
class PortalExchangeTest : public ::testing::Test {
 protected:
  // The order of these members counts: the exchange refers to the store and the route, so they are
  // built before it and destroyed after it.
  TestPortal portal{PortalOptions()};
  MemoryStore store;
  Route route;
  PortalExchange exchange{store, route.fn()};
  std::vector<std::string> calls;

  // Both communication files exist from the start, though empty, so that a preparation gives no
  // warning and tests can expect an empty list of messages.
  void SetUp() override {
    store.files["Rep/O0A01.Rep"] = Envelope();
    store.files["Rep/C0A01.Rep"] = "";
    store.files["Rep/R0A01.Rep"] = "";
    exchange.SetSettingsSource([this] {
      ExchangeSettings s;
      s.connection = Trusting(Certificates().ca_file);
      // The blanks around the address make each submission check that it is trimmed before use.
      s.submission_address = "  " + portal.SubmissionAddress() + " ";
      return s;
    });
    exchange.hooks.before = [this](int tag) { calls.push_back("before " + std::to_string(tag)); };
    exchange.hooks.after = [this](int tag) { calls.push_back("after " + std::to_string(tag)); };
  }
  // Reads what the exchange saved, not the files it loads; the store keeps the two apart. If
  // nothing was saved yet, at() throws and the test fails.
  std::string Answer() const {
    std::string text;
    for (const auto& l : store.written.at("Rep/R0A01.Rep")) text += l + "\n";
    return text;
  }
  // Prepares a message for the portal's poll address and sends it. A failed preparation returns
  // false without sending; 7 is the tag the hooks receive.
  bool Post(const std::string& text) {
    return exchange.SendString(text, "Rep/R0A01.Rep", portal.PollAddress()) && exchange.Send(7);
  }
};

TEST_F(PortalExchangeTest, SubmitPollAndDeleteWalkThePortalsExchange) {
  std::string answer_to;
  // The portal calls this with the query as it decrypted it and sends the returned text back as
  // its answer. Keeping the query lets the test compare it with the one that was encrypted.
  portal.SetAnswerHook([&](const std::string& query) {
    answer_to = query;
    return std::string("<DZDPNOdpoved><Zamestnavatel><VS>1234567890</VS></Zamestnavatel></DZDPNOdpoved>");
  });
  ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  ASSERT_TRUE(exchange.Send(7));
  // The hooks ran once each, around the transfer and with the tag given to Send.
  EXPECT_EQ((std::vector<std::string>{"before 7", "after 7"}), calls);
  EXPECT_EQ(ElementText(Answer(), "Qualifier"), "acknowledgement");
  const std::string id = ElementText(Answer(), "CorrelationID");
  ASSERT_FALSE(id.empty());

  // The first poll is acknowledged; so is one before the processing time.
  ASSERT_TRUE(Post(Request("poll", "submit", id)));
  EXPECT_EQ(ElementText(Answer(), "Qualifier"), "acknowledgement");
  // The portal's clock is moved by hand, so the test does not wait. After 30 seconds the message
  // is still in process; a further 31 make 61, and the next poll gets the response.
  portal.AdvanceClock(std::chrono::seconds(30));
  ASSERT_TRUE(Post(Request("poll", "submit", id)));
  EXPECT_EQ(ElementText(Answer(), "Qualifier"), "acknowledgement");
  portal.AdvanceClock(std::chrono::seconds(31));
  ASSERT_TRUE(Post(Request("poll", "submit", id)));
  EXPECT_EQ(ElementText(Answer(), "Qualifier"), "response");
  EXPECT_EQ(answer_to, Query());
  // The answer is undone layer by layer: base64, then decryption with the employer's key, whose
  // certificate the query named, then gzip.
  const auto data = core::DecodeBase64Strict(ElementText(Answer(), "Data"));
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(Gunzip(pki::Decrypt(*data, Certificates().employer)),
            "<DZDPNOdpoved><Zamestnavatel><VS>1234567890</VS></Zamestnavatel></DZDPNOdpoved>");

  ASSERT_TRUE(Post(Request("request", "delete", id)));
  EXPECT_EQ(ElementText(Answer(), "Qualifier"), "response");
  EXPECT_EQ(ElementText(Answer(), "Function"), "delete");
  // A delivered response stays at the portal until the delete message removes it.
  EXPECT_EQ(portal.KeptMessages(), 0u);
  EXPECT_TRUE(route.messages.empty());
}

// An error message from the portal is a successful transfer: Send returns true and the error is
// kept in the communication file like any other answer.
TEST_F(PortalExchangeTest, PortalErrorsAreAnswersToKeep) {
  struct Case {
    const char* what;
    std::string envelope;
    int fail_with;
    const char* number;
  };
  const auto& c = Certificates();
  std::string no_certificate = Query();
  // Cuts out the whole certificate element. 22 is the length of its closing tag, so the erased
  // range runs from the opening tag to just behind the closing one.
  no_certificate.erase(no_certificate.find("<SifrovaciCertifikat>"),
                       no_certificate.find("</SifrovaciCertifikat>") + 22 - no_certificate.find("<SifrovaciCertifikat>"));
  // In the first case the portal is told to fail. In the others the message itself is at fault: a
  // single added blank, for instance, makes the signed content differ from the encrypted query.
  const Case cases[] = {
      {"the user is not authorised", Envelope(), 1046, "1046"},
      {"a signature over other data", Envelope(Query(), Query() + " "), 0, "1002"},
      {"a signer the portal does not trust", Envelope(Query(), Query(), &c.stranger_signer), 0, "1002"},
      {"data encrypted for someone else", Envelope(Query(), Query(), nullptr, &c.employer), 0, "3001"},
      {"a query without the answer certificate", Envelope(no_certificate, no_certificate), 0, "3001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew in each round, so the number forced in the first case does not hide what the portal
    // finds in the next ones.
    portal.FailSubmissionsWith(c.fail_with);
    store.files["Rep/O0A01.Rep"] = c.envelope;
    ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
    EXPECT_TRUE(exchange.Send(1));
    EXPECT_EQ(ElementText(Answer(), "Qualifier"), "error");
    EXPECT_EQ(ElementText(Answer(), "Number"), c.number);
  }
  EXPECT_EQ(portal.KeptMessages(), 0u);
  // An unknown correlation number on a poll is the portal's error too.
  EXPECT_TRUE(Post(Request("poll", "submit", "0123")));
  EXPECT_EQ(ElementText(Answer(), "Number"), "2000");
}

TEST_F(PortalExchangeTest, NothingIsSentWithoutAnAddressOrAfterAStop) {
  const char* addresses[] = {"ftp://127.0.0.1/VREP", "127.0.0.1/VREP/submission", ""};
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    // An old answer is put there first, so that the check below shows it was replaced and not just
    // absent.
    store.written["Rep/R0A01.Rep"] = {"old answer"};
    ASSERT_TRUE(exchange.SendString(Request("poll", "submit", "1"), "Rep/R0A01.Rep", address));
    EXPECT_FALSE(exchange.Send(2));
    // The communication file is still written, with the cleared text.
    EXPECT_TRUE(store.written.at("Rep/R0A01.Rep").empty());
  }
  ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  // A stop between preparing and sending must hold: Send may not start the exchange afresh,
  // although the prepared message and address are good.
  exchange.Stop();
  EXPECT_FALSE(exchange.Send(2));
  EXPECT_TRUE(portal.Exchanges().empty());
  // Neither hook ran in the three rounds nor after the stop, so callers may rely on "before"
  // meaning that an attempt is made.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(route.messages.empty());
  EXPECT_FALSE(exchange.StopEnabled());
}

TEST_F(PortalExchangeTest, MissingFilesOfThePreparation) {
  // No communication file yet: only a warning, the store makes it.
  store.files.erase("Rep/C0A01.Rep");
  // A missing communication file does not prevent the preparation, unlike a missing file to send,
  // which makes it return false.
  ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/C0A01.Rep"));
  EXPECT_TRUE(exchange.Send(1));
  EXPECT_TRUE(store.written.count("Rep/C0A01.Rep"));
  ASSERT_EQ(route.messages.size(), 1u);
  EXPECT_EQ(route.messages[0], std::make_pair(std::string(" Nenalezen soubor pro zápis komunikace : Rep/C0A01.Rep"), 'W'));
  // No file to send: false at once, nothing goes out.
  route.messages.clear();
  EXPECT_FALSE(exchange.SendSoubor("Rep/O0A02.Rep", "Rep/C0A01.Rep"));
  // The reason also stands in the lines of the exchange, so a caller that ignores the reported
  // messages can still show it.
  EXPECT_EQ(exchange.Lines(), std::vector<std::string>{"Nenalezen soubor pro odeslání : Rep/O0A02.Rep"});
  ASSERT_EQ(route.messages.size(), 1u);
  EXPECT_EQ(route.messages[0].second, 'W');
  EXPECT_EQ(portal.Exchanges().size(), 1u);
}

TEST_F(PortalExchangeTest, StopDuringAStalledAnswerEndsTheSendAsBroken) {
  ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  ASSERT_TRUE(exchange.Send(1));
  const std::string id = ElementText(Answer(), "CorrelationID");
  portal.StallAnswers(true);
  int waits = 0;
  exchange.hooks.waiting = [&](int) { ++waits; };
  ASSERT_TRUE(exchange.SendString(Request("poll", "submit", id), "Rep/R0A01.Rep", portal.PollAddress()));
  // The stop comes from the window's event processing, as the button's would.
  const bool sent = exchange.Send(3, [&] {
    // Send calls this while it waits. Stopping once the portal holds the answer back makes sure
    // that an open transfer is broken off and not one about to start.
    if (portal.Stalled() > 0 && exchange.StopEnabled()) exchange.Stop();
  });
  EXPECT_FALSE(sent);
  EXPECT_GT(waits, 0);
  // The caller finds the failure in the communication file as a single "Error : " line, in place
  // of an answer.
  EXPECT_EQ(store.written.at("Rep/R0A01.Rep"), std::vector<std::string>{"Error : Spojení přerušeno"});
  ASSERT_EQ(route.messages.size(), 1u);
  EXPECT_EQ(route.messages[0], std::make_pair(std::string("Chyba při komunikaci s portálem : Spojení přerušeno"), 'E'));
}

TEST_F(PortalExchangeTest, FailuresOfTheLineAndOfTheCallersThread) {
  // A portal the client does not trust.
  exchange.SetSettingsSource([this] {
    ExchangeSettings s;
    s.connection = Trusting(Certificates().stranger_file);
    s.submission_address = portal.SubmissionAddress();
    return s;
  });
  ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  EXPECT_FALSE(exchange.Send(1));
  ASSERT_EQ(store.written.at("Rep/R0A01.Rep").size(), 1u);
  // Just the beginning is compared, since the rest is the text of the failed connection.
  EXPECT_EQ(store.written.at("Rep/R0A01.Rep")[0].rfind("Error : ", 0), 0u);
  ASSERT_EQ(route.messages.size(), 1u);
  EXPECT_EQ(route.messages[0].first.rfind("Chyba při komunikaci s portálem : ", 0), 0u);
  // The tag tells a failure from a stop by the user, which would leave kStopped.
  EXPECT_EQ(exchange.StopTag(), StopFlag::kFailed);

  // A hook that raises on the caller's thread ends the same way.
  route.messages.clear();
  // The exception must not leave Send: it becomes a false result, one report and an error line.
  // The blanks around its text are trimmed, giving "Error : store is gone".
  exchange.hooks.before = [](int) { throw std::runtime_error(" store is gone "); };
  ASSERT_TRUE(exchange.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  EXPECT_FALSE(exchange.Send(1));
  EXPECT_EQ(store.written.at("Rep/R0A01.Rep"), std::vector<std::string>{"Error : store is gone"});
  EXPECT_EQ(route.messages.size(), 1u);
}

TEST_F(PortalExchangeTest, UnprocessableEntityIsTheSubmissionClientsAnswer) {
  struct Case {
    ClientKind kind;
    std::string reason;
    bool sent;
    std::string line;
    std::vector<std::pair<std::string, char>> reports;
  };
  const std::string status = "HTTP/1.1 422 Unprocessable Entity";
  // The same status is read in two ways. For SickLeave it is a failure with an error report; for
  // Submission it is an answer, wrapped in XML as a list of errors, and Send returns true without
  // a report.
  const Case cases[] = {
      {ClientKind::SickLeave, {}, false, "Error : " + status, {{"Chyba při komunikaci s portálem : " + status, 'E'}}},
      {ClientKind::Submission, {}, true,
       "<chyby><chyba>Chybná struktura XML souboru</chyba><chyba>" + status + "</chyba></chyby>", {}},
      // The portal's own words stay text of the answer the payroll reads.
      {ClientKind::Submission, "Unprocessable Entity <a> & \"b\"", true,
       "<chyby><chyba>Chybná struktura XML souboru</chyba><chyba>HTTP/1.1 422 Unprocessable Entity &lt;a&gt; &amp; "
       "&quot;b&quot;</chyba></chyby>",
       {}},
  };
  for (const auto& c : cases) {
    portal.AnswerHttpStatus(422, c.reason);
    // Declared before the exchange, which therefore goes first, and new in each round so that
    // reports of one case do not reach the next.
    Route r;
    PortalExchange ex(store, r.fn(), c.kind);
    ex.SetSettingsSource([this] {
      ExchangeSettings s;
      s.connection = Trusting(Certificates().ca_file);
      s.submission_address = portal.SubmissionAddress();
      return s;
    });
    ASSERT_TRUE(ex.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
    EXPECT_EQ(ex.Send(1), c.sent);
    EXPECT_EQ(ex.Lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(r.messages, c.reports);
  }
  // Other failures are warnings there, and a stop is quiet.
  portal.AnswerHttpStatus(0);
  Route r;
  PortalExchange ex(store, r.fn(), ClientKind::Submission);
  ex.SetSettingsSource([this] {
    ExchangeSettings s;
    s.connection = Trusting(Certificates().stranger_file);
    s.submission_address = portal.SubmissionAddress();
    return s;
  });
  ASSERT_TRUE(ex.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  EXPECT_FALSE(ex.Send(1));
  ASSERT_EQ(r.messages.size(), 1u);
  // The failure of an untrusted certificate is a warning for this kind of client, where the
  // fixture's exchange reports 'E'.
  EXPECT_EQ(r.messages[0].second, 'W');
  r.messages.clear();
  ex.SetSettingsSource([this] {
    ExchangeSettings s;
    s.connection = Trusting(Certificates().ca_file);
    s.submission_address = portal.SubmissionAddress();
    return s;
  });
  portal.StallAnswers(true);
  ASSERT_TRUE(ex.SendSoubor("Rep/O0A01.Rep", "Rep/R0A01.Rep"));
  EXPECT_TRUE(ex.Send(1));  // a submission is not held, only its answer
  std::string ack;
  // The lines are joined without breaks; the search for an element needs none.
  for (const auto& l : ex.Lines()) ack += l;
  const std::string id = ElementText(ack, "CorrelationID");
  ASSERT_TRUE(ex.SendString(Request("poll", "submit", id), "Rep/R0A01.Rep", portal.PollAddress()));
  EXPECT_FALSE(ex.Send(1, [&] {
    if (portal.Stalled() > 0 && ex.StopEnabled()) ex.Stop();
  }));
  // After a stop this client leaves no error line and no report, while the fixture's exchange
  // gives both for the same stop.
  EXPECT_TRUE(ex.Lines().empty());
  EXPECT_TRUE(r.messages.empty());
}

TEST(PortalExchangeText, TextMessagesGoLineByLineWithCrLf) {
  // CR LF, a lone LF and a lone CR each end one line, so two CRs in a row give an empty line
  // between. The last line gets its line end even if the text had none, and an empty text stays
  // empty.
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\nb", "a\r\nb\r\n"}, {"a\nb\n", "a\r\nb\r\n"}, {"a\r\rb", "a\r\n\r\nb\r\n"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(LinesWithCrLf(in), out) << in;
}

TEST(PortalSigningWorker, StateFollowsTheJob) {
  // A job that returns false, one that throws and an empty function all end in -1, so a caller has
  // one failure state to check.
  const std::pair<std::function<bool()>, int> cases[] = {
      {[] { return true; }, 0},
      {[] { return false; }, -1},
      {[]() -> bool { throw std::runtime_error("no key"); }, -1},
      {{}, -1}};
  for (const auto& [job, state] : cases) {
    SigningWorker w(job);
    // The state is above 0 while the job runs. An empty pump is allowed here: there is no window
    // whose events need processing.
    WaitWhile([&] { return w.State() > 0; }, {});
    EXPECT_EQ(w.State(), state);
  }
}

TEST(PortalOnlineCheck, ConnectsToAnOpenPortOnly) {
  TestPortal portal(PortalOptions());
  const HostPort open = HostPortOf(portal.Base() + "/VREP/submission");
  EXPECT_EQ(open.host, "127.0.0.1");
  EXPECT_EQ(open.port, portal.port());
  EXPECT_TRUE(CanConnect(open.host, open.port, 2000));
  // Takes a port from the system and gives it back, so that the connection below meets a port with
  // no listener.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);  // bound once, nobody listens now
  EXPECT_FALSE(CanConnect("127.0.0.1", ntohs(a.sin_port), 2000));
  // An empty host and port 0 are what HostPortOf gives for an address it cannot use, so its result
  // can be passed on unchecked and counts as not reachable.
  EXPECT_FALSE(CanConnect("", 443, 100));
  EXPECT_FALSE(CanConnect("127.0.0.1", 0, 100));
}

TEST(PortalOnlineCheck, HostAndPortOfAnAddress) {
  struct Case {
    const char* address;
    const char* host;
    int port;
  };
  // Without a port the scheme decides: 443 for https, 80 for http. A user part and the brackets of
  // an IPv6 address are removed. If the port is out of range, the host empty or the scheme
  // missing, both fields are cleared, so no half-valid pair comes back.
  const Case cases[] = {{"https://portal.example/VREP/submission", "portal.example", 443},
                        {" HTTPS://portal.example:8443/x?y", "portal.example", 8443},
                        {"http://portal.example", "portal.example", 80},
                        {"https://user@[::1]:9000/", "::1", 9000},
                        {"https://portal.example:99999/", "", 0},
                        {"https://:443/", "", 0},
                        {"portal.example", "", 0}};
  for (const auto& c : cases) {
    const HostPort hp = HostPortOf(c.address);
    EXPECT_EQ(hp.host, c.host) << c.address;
    EXPECT_EQ(hp.port, c.port) << c.address;
  }
}

}  // namespace
}  // namespace pel::clients::exchange::test
