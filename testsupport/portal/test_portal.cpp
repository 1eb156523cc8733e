#include "testsupport/portal/test_portal.h"

#include <arpa/inet.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "core/files/base64.h"
#include "testsupport/portal/portal_messages.h"

namespace pel::testsupport::portal {
namespace {

// The portal packs every answer document as one gzip member before it
// encrypts it, as the authority does; the client unpacks after decrypting.
std::string Gzip(const std::string& bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: deflateInit2");
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate");
  return out;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The parsed request: no network, no DTD, no entity expansion.
struct Doc {
  xmlDocPtr doc = nullptr;
  explicit Doc(const std::string& text)
      : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
  ~Doc() {
    if (doc) xmlFreeDoc(doc);
  }
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;
};

xmlNodePtr portalFind(xmlNodePtr node, const char* name) {
  for (xmlNodePtr n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0) return n;
    if (xmlNodePtr inner = portalFind(n->children, name)) return inner;
  }
  return nullptr;
}

std::string text_of(xmlNodePtr node) {
  if (!node) return {};
  xmlChar* t = xmlNodeGetContent(node);
  std::string out = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return trimmed(out);
}

std::string text_at(xmlDocPtr doc, const char* name) { return text_of(portalFind(xmlDocGetRootElement(doc), name)); }

void* make_context(const pki::Identity& server) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx) throw std::runtime_error("portal: SSL context");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  BIO* cb = BIO_new_mem_buf(server.cert_pem.data(), static_cast<int>(server.cert_pem.size()));
  X509* cert = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
  BIO_free(cb);
  BIO* kb = BIO_new_mem_buf(server.key_pem.data(), static_cast<int>(server.key_pem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
  BIO_free(kb);
  const bool ok = cert && key && SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1;
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) {
    SSL_CTX_free(ctx);
    throw std::runtime_error("portal: server certificate");
  }
  return ctx;
}

std::string reason(int status) {
  switch (status) {
    case 200: return " OK";
    case 302: return " Found";
    case 404: return " Not Found";
    case 400: return " Bad Request";
    case 422: return " Unprocessable Entity";
    default: return " Error";
  }
}

bool peer_gone(int fd) {
  pollfd p{fd, POLLIN, 0};
  // The client that gave up either closes or sends its TLS alert; a
  // request is complete before this is asked, so anything readable means
  // it is done with us.
  return ::poll(&p, 1, 0) > 0;
}

}  // namespace

TestPortal::TestPortal(Options options) : options_(std::move(options)) {
  ctx_ = make_context(options_.server);
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_fd_, 16) != 0) {
    ::close(listen_fd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
    throw std::runtime_error("portal: cannot listen on 127.0.0.1");
  }
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  server_ = std::thread([this] { Serve(); });
}

TestPortal::~TestPortal() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stall_released_.notify_all();
  server_.join();
  for (auto& t : connections_) t.join();
  ::close(listen_fd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void TestPortal::SetAnswerHook(AnswerHook hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}
void TestPortal::FailSubmissionsWith(int number) {
  std::lock_guard lock(mutex_);
  fail_number_ = number;
}
void TestPortal::StallAnswers(bool on) {
  {
    std::lock_guard lock(mutex_);
    stall_ = on;
  }
  stall_released_.notify_all();
}
void TestPortal::RedirectTo(std::string location) {
  std::lock_guard lock(mutex_);
  redirect_ = std::move(location);
}
void TestPortal::AnswerHttpStatus(int status, std::string reason_phrase) {
  std::lock_guard lock(mutex_);
  http_status_ = status;
  http_reason_ = std::move(reason_phrase);
}
void TestPortal::AnswerPath(const std::string& path, int status, std::string body) {
  std::lock_guard lock(mutex_);
  if (status == 0 && body.empty()) {
    path_answers_.erase(path);
  } else {
    path_answers_[path] = {status, std::move(body)};
  }
}

void TestPortal::AddListRecord(std::string correlation_id, std::string status) {
  std::lock_guard lock(mutex_);
  list_records_.emplace_back(std::move(correlation_id), std::move(status));
}

void TestPortal::AdvanceClock(std::chrono::seconds by) {
  std::lock_guard lock(mutex_);
  clock_offset_ += by;
}
std::vector<TestPortal::Exchange> TestPortal::Exchanges() const {
  std::lock_guard lock(mutex_);
  return exchanges_;
}
std::size_t TestPortal::KeptMessages() const {
  std::lock_guard lock(mutex_);
  return kept_.size();
}

std::chrono::system_clock::time_point TestPortal::Now() const { return std::chrono::system_clock::now() + clock_offset_; }

std::string TestPortal::Timestamp() const {
  const std::time_t t = std::chrono::system_clock::to_time_t(Now());
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.000", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

void TestPortal::Serve() {
  while (!stopping_) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] { Handle(fd); });
  }
}

void TestPortal::Handle(int fd) {
  timeval tv{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {  // e.g. a client that does not trust us
    ERR_clear_error();
    SSL_free(ssl);
    ::close(fd);
    return;
  }
  std::string in;
  char buf[16384];
  std::size_t head_end = std::string::npos;
  std::size_t length = 0;
  while (true) {
    if (head_end == std::string::npos) {
      head_end = in.find("\r\n\r\n");
      if (head_end != std::string::npos) {
        const std::string head = upper(in.substr(0, head_end));
        const auto cl = head.find("\r\nCONTENT-LENGTH:");
        if (cl != std::string::npos) length = std::stoul(head.substr(cl + 17));
      }
    }
    if (head_end != std::string::npos && in.size() >= head_end + 4 + length) break;
    const int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) break;
    in.append(buf, static_cast<std::size_t>(n));
  }
  if (head_end != std::string::npos) {
    const std::string request_line = in.substr(0, in.find("\r\n"));
    const auto sp1 = request_line.find(' ');
    const auto sp2 = request_line.find(' ', sp1 + 1);
    Exchange ex;
    ex.path = sp1 == std::string::npos ? "" : request_line.substr(sp1 + 1, sp2 - sp1 - 1);
    ex.head = in.substr(0, head_end);
    ex.request = in.substr(head_end + 4, length);
    Reply reply = Answer(ex.path, ex.request, ex);
    if (reply.stall) {
      ++stalled_;
      std::unique_lock lock(mutex_);
      while (stall_ && !stopping_ && !peer_gone(fd))
        stall_released_.wait_for(lock, std::chrono::milliseconds(20));
      lock.unlock();
      --stalled_;
      std::lock_guard again(mutex_);
      exchanges_.push_back(ex);
    } else {
      std::string phrase = reason(reply.status);
      {
        std::lock_guard own(mutex_);
        if (reply.status == http_status_ && !http_reason_.empty()) phrase = " " + http_reason_;
      }
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + phrase + "\r\n";
      if (!reply.location.empty()) out += "Location: " + reply.location + "\r\n";
      out += "Content-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
             std::to_string(reply.body.size()) + "\r\n\r\n" + reply.body;
      SSL_write(ssl, out.data(), static_cast<int>(out.size()));
      ex.answer = reply.body;
      std::lock_guard lock(mutex_);
      exchanges_.push_back(ex);
    }
  }
  SSL_shutdown(ssl);
  ERR_clear_error();
  SSL_free(ssl);
  ::close(fd);
}

TestPortal::Reply TestPortal::Answer(const std::string& path, const std::string& body, Exchange& ex) {
  std::lock_guard lock(mutex_);
  if (!redirect_.empty()) return Reply{302, {}, redirect_, false};
  if (http_status_ != 0) return Reply{http_status_, {}, {}, false};
  if (auto scripted = path_answers_.find(path); scripted != path_answers_.end())
    return Reply{scripted->second.first, scripted->second.second, {}, false};
  if (path != "/VREP/submission" && path != "/VREP/poll") return Reply{404, {}, {}, false};
  Doc doc(body);
  if (!doc.doc) {
    ex.problem = "not well-formed";
    return Reply{200, AnswerMessage({"", "error", "submit", "", "", 0, Timestamp()}, "",
                                    GovTalkErrors(1001, PortalErrorText(1001))),
                 {}, false};
  }
  const std::string qualifier = upper(text_at(doc.doc, "Qualifier"));
  const std::string function = upper(text_at(doc.doc, "Function"));
  const std::string class_name = text_at(doc.doc, "Class");
  const std::string id = upper(text_at(doc.doc, "CorrelationID"));
  AnswerHeader h{class_name, "", "", id, "", 0, Timestamp()};
  auto error = [&](const char* fn, int number) {
    h.qualifier = "error";
    h.function = fn;
    return Reply{200, AnswerMessage(h, "", GovTalkErrors(number, PortalErrorText(number))), {}, false};
  };
  if (qualifier == "REQUEST" && function == "SUBMIT") {
    if (fail_number_ != 0) return error("submit", fail_number_);
    return Submit(body, ex);
  }
  auto it = kept_.find(id);
  if (qualifier == "POLL" && function == "SUBMIT") {
    if (it == kept_.end()) return error("submit", 2000);
    if (stall_) return Reply{200, {}, {}, true};
    Kept& k = it->second;
    h.class_name = k.class_name;
    h.response_end_point = PollAddress();
    h.poll_interval = 10;
    if (k.polls++ == 0 || Now() < k.ready) {
      h.qualifier = "acknowledgement";
      h.function = "submit";
      return Reply{200, AnswerMessage(h, ""), {}, false};
    }
    if (k.answer_cert_der.empty()) {
      h.qualifier = "response";
      h.function = "submit";
      return Reply{200, AnswerMessage(h, ""), {}, false};
    }
    std::string document = hook_ ? hook_(k.query) : std::string("<Odpoved/>");
    std::string data;
    try {
      data = core::EncodeBase64Standard(pki::EncryptFor(Gzip(document), k.answer_cert_der));
    } catch (const std::exception& e) {
      ex.problem = e.what();
      return error("submit", 3000);
    }
    h.qualifier = "response";
    h.function = "submit";
    return Reply{200, AnswerMessage(h, DataBody(data)), {}, false};
  }
  if (qualifier == "REQUEST" && function == "LIST") {
    std::string records;
    auto record = [&](const std::string& cid, const std::string& status) {
      records += "<StatusRecord><TimeStamp>" + Timestamp() + "</TimeStamp><CorrelationID>" + cid +
                 "</CorrelationID><Status>" + status + "</Status></StatusRecord>";
    };
    for (const auto& [cid, k] : kept_)
      if (upper(k.class_name) == upper(class_name)) record(cid, "SUBMISSION_RESPONSE");
    for (const auto& [cid, status] : list_records_) record(cid, status);
    h.qualifier = "response";
    h.function = "list";
    h.response_end_point = PollAddress();
    return Reply{200, AnswerMessage(h, "<StatusReport>" + records + "</StatusReport>"), {}, false};
  }
  if (qualifier == "REQUEST" && function == "DELETE") {
    if (it == kept_.end()) return error("delete", 2000);
    h.class_name = it->second.class_name;
    kept_.erase(it);
    h.qualifier = "response";
    h.function = "delete";
    return Reply{200, AnswerMessage(h, ""), {}, false};
  }
  ex.problem = "unknown Qualifier/Function " + qualifier + "/" + function;
  return error("submit", 1029);
}

TestPortal::Reply TestPortal::Submit(const std::string& body, Exchange& ex) {
  Doc doc(body);
  xmlNodePtr message = portalFind(xmlDocGetRootElement(doc.doc), "Message");
  const std::string class_name = text_at(doc.doc, "Class");
  AnswerHeader h{class_name, "error", "submit", "", "", 0, Timestamp()};
  auto error = [&](int number, std::string problem) {
    ex.problem = std::move(problem);
    return Reply{200, AnswerMessage(h, "", GovTalkErrors(number, PortalErrorText(number))), {}, false};
  };
  if (!message || class_name.empty()) return error(1001, "no Message or Class");
  const auto signature = core::DecodeBase64Strict(text_of(portalFind(message->children, "Signature")));
  const auto encrypted = core::DecodeBase64Strict(text_of(portalFind(message->children, "Body")));
  if (!signature || !encrypted || encrypted->empty()) return error(1001, "Signature or Body is no Base64");
  std::string query;
  try {
    query = pki::Decrypt(*encrypted, options_.authority);
  } catch (const std::exception&) {
    return error(3001, "the Body is not encrypted for the authority");
  }
  if (!pki::VerifyDetached(*signature, query, options_.signer_ca_pem)) return error(1002, "signature does not hold");
  Doc q(query);
  const auto cert = q.doc ? core::DecodeBase64Strict(text_at(q.doc, "SifrovaciCertifikat")) : std::nullopt;
  const bool has_cert = cert && !cert->empty();
  if (!has_cert && !options_.filings_without_answer_certificate)
    return error(3001, "the query names no answer certificate");

  char id[40];
  std::snprintf(id, sizeof id, "%032X", next_id_++);
  kept_[id] = Kept{class_name, query, has_cert ? *cert : std::string(), Now() + options_.processing, 0};
  h.qualifier = "acknowledgement";
  h.correlation_id = id;
  h.response_end_point = PollAddress();
  h.poll_interval = 10;
  return Reply{200, AnswerMessage(h, ""), {}, false};
}

}  // namespace pel::testsupport::portal
