#pragma once
// The certificates of the exchange tests, made once per program (RSA keys
// take a while): a CA the client trusts, another CA it does not, the
// portal's server, the authority's encryption key, the signer and the
// employer's answer key named in every query. Also a store in memory and a
// GovTalk submission built by hand as the client's envelope would be.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "clients/exchange/portal_exchange.h"
#include "core/files/base64.h"
#include "samples/TempDir.h"
#include "testsupport/pki/pki.h"
#include "testsupport/portal/test_portal.h"

namespace pel::clients::exchange::test {

namespace pki = pel::testsupport::pki;

struct Pki {
  pki::Identity ca = pki::MakeCa("Exchange test CA");
  pki::Identity stranger_ca = pki::MakeCa("Some other CA");
  pki::Identity server = pki::MakeLoopbackServer(ca);
  pki::Identity authority = pki::MakeLeaf(ca, "Test CSSZ encryption");
  pki::Identity signer = pki::MakeLeaf(ca, "Test signer");
  pki::Identity employer = pki::MakeLeaf(ca, "Test employer answers");
  pki::Identity stranger_signer = pki::MakeLeaf(stranger_ca, "Signer of another CA");
  samples::TempDir dir;
  std::string ca_file = [this] {
    pki::WriteFile(dir.path() + "ca.pem", ca.cert_pem);
    return dir.path() + "ca.pem";
  }();
  std::string stranger_file = [this] {
    pki::WriteFile(dir.path() + "other.pem", stranger_ca.cert_pem);
    return dir.path() + "other.pem";
  }();
};

inline Pki& Certificates() {
  static Pki p;
  return p;
}

inline std::string Query() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DZDPN verze=\"2020.1\"><Zamestnavatel><VS>1234567890</VS>"
         "</Zamestnavatel><IntervalNotifikaci><DatumOd>2026-11-28</DatumOd><DatumDo>2026-12-29</DatumDo>"
         "</IntervalNotifikaci><SifrovaciCertifikat>" +
         core::EncodeBase64Standard(Certificates().employer.CertDer()) + "</SifrovaciCertifikat></DZDPN>\r\n";
}

// The submission as the portal receives it: the query signed (detached)
// and, apart, encrypted for the authority.
inline std::string Envelope(const std::string& query, const std::string& signed_content,
                            const pki::Identity* signer = nullptr, const pki::Identity* recipient = nullptr) {
  const auto& c = Certificates();
  return "<?xml version=\"1.0\"?>\r\n<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"
         "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_DZDPN</Class>"
         "<Qualifier>request</Qualifier><Function>submit</Function><CorrelationID></CorrelationID>"
         "</MessageDetails></Header><GovTalkDetails><Keys><Key Type=\"vars\">1234567890</Key></Keys>"
         "</GovTalkDetails><Body><Message xmlns=\"http://schemas.cssz.cz/XMLSchema/envelope\" version=\"1.2\" "
         "eType=\"DZDPN20\"><Header><Signature xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" "
         "dt:dt=\"bin.base64\">" +
         core::EncodeBase64Standard(pki::SignDetached(signed_content, signer ? *signer : c.signer)) +
         "</Signature></Header><Body xmlns:dt=\"urn:schemas-microsoft-com:datatypes\" encrypted=\"yes\" "
         "contentEncoding=\"raw\" dt:dt=\"bin.base64\">" +
         core::EncodeBase64Standard(pki::EncryptFor(query, (recipient ? *recipient : c.authority).CertDer())) +
         "</Body></Message></Body></GovTalkMessage>\r\n";
}
inline std::string Envelope() { return Envelope(Query(), Query()); }

// A poll or delete message as the cycle builds it.
inline std::string Request(const std::string& qualifier, const std::string& function, const std::string& id) {
  return "<?xml version=\"1.0\"?>\r\n<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"
         "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_DZDPN</Class><Qualifier>" +
         qualifier + "</Qualifier><Function>" + function + "</Function><CorrelationID>" + id +
         "</CorrelationID></MessageDetails></Header><Body></Body></GovTalkMessage>";
}

inline testsupport::portal::TestPortal::Options PortalOptions() {
  testsupport::portal::TestPortal::Options o;
  o.server = Certificates().server;
  o.authority = Certificates().authority;
  o.signer_ca_pem = Certificates().ca.cert_pem;
  return o;
}

class MemoryStore : public ExchangeStore {
 public:
  std::map<std::string, std::string> files;
  std::map<std::string, std::vector<std::string>> written;
  bool Exists(const std::string& name) override { return files.count(name) > 0 || written.count(name) > 0; }
  std::string Load(const std::string& name) override { return files.at(name); }
  void SaveLines(const std::string& name, const std::vector<std::string>& lines) override { written[name] = lines; }
};

// A plain-http server on 127.0.0.1 that answers every request "200 OK"
// with an acknowledgement: where a client that followed a redirect to
// http would end up, well answered.
class PlainHttpListener {
 public:
  PlainHttpListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        ++connections_;
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);
        const std::string answer = "<Qualifier>acknowledgement</Qualifier>";
        const std::string out = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer.size()) +
                                "\r\nConnection: close\r\n\r\n" + answer;
        (void)::send(c, out.data(), out.size(), MSG_NOSIGNAL);
        ::close(c);
      }
    });
  }
  ~PlainHttpListener() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  PlainHttpListener(const PlainHttpListener&) = delete;
  PlainHttpListener& operator=(const PlainHttpListener&) = delete;
  [[nodiscard]] std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/VREP/submission"; }
  [[nodiscard]] int Connections() const { return connections_.load(); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// The text of the first element of that name in an answer.
inline std::string ElementText(const std::string& xml, const std::string& name) {
  const auto open = xml.find("<" + name);
  if (open == std::string::npos) return {};
  const auto start = xml.find('>', open) + 1;
  const auto end = xml.find("</" + name + ">", start);
  return end == std::string::npos ? std::string() : xml.substr(start, end - start);
}

}  // namespace pel::clients::exchange::test
