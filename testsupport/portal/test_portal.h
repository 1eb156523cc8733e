#pragma once
// A small HTTPS portal for the client's tests, served from its own thread on
// 127.0.0.1 at a port the system picks. It reads the posted GovTalk message,
// decrypts the submission with the authority's key, checks its detached
// signature and speaks the submit / poll / delete exchange: a submission is
// acknowledged with a CorrelationID and the poll address, the first poll is
// acknowledged again, a poll after the processing time (on the portal's own
// clock, which the test moves) gets the answer the test's hook makes,
// packed as gzip and encrypted for the certificate named in the query, and
// a delete confirms.
// Switches give an authentication error for submissions, hold answers
// unanswered (until the client goes away) and redirect every request.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/pki/pki.h"

namespace pel::testsupport::portal {

class TestPortal {
 public:
  struct Options {
    pki::Identity server;     // the TLS certificate (127.0.0.1 in its names)
    pki::Identity authority;  // the key submissions are encrypted for
    std::string signer_ca_pem;  // when set, the signer's chain must lead here
    std::chrono::seconds processing{60};
    // Filings (record sheets, notices) name no answer certificate: taken
    // without one, their final response is the acceptance without data.
    // Off, such a submission is refused (3001) as a query must be.
    bool filings_without_answer_certificate = false;
  };
  // The query bytes as decrypted in, the answer document out. It runs on
  // the portal's thread while the portal holds its lock: it must not call
  // the portal.
  using AnswerHook = std::function<std::string(const std::string& query)>;

  explicit TestPortal(Options options);
  ~TestPortal();
  TestPortal(const TestPortal&) = delete;
  TestPortal& operator=(const TestPortal&) = delete;

  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string Base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] std::string SubmissionAddress() const { return Base() + "/VREP/submission"; }
  [[nodiscard]] std::string PollAddress() const { return Base() + "/VREP/poll"; }

  void SetAnswerHook(AnswerHook hook);
  // 0 switches it off; e.g. 1046 answers every submission with that error.
  void FailSubmissionsWith(int number);
  // Requests are read but not answered until switched off or the client
  // hangs up.
  void StallAnswers(bool on);
  // Every request is answered "302 Found" to this address (empty: off).
  void RedirectTo(std::string location);
  // Every request is answered with this HTTP status and an empty body
  // (0: off), e.g. 422 as the portal refuses a filing it cannot read; a
  // reason phrase of the test's own in its status line when one is given.
  void AnswerHttpStatus(int status, std::string reason_phrase = {});
  void AdvanceClock(std::chrono::seconds by);
  // Every request to this path (the labour ministry's B2B service, say) is
  // answered with this status and body until the path is answered anew;
  // an empty body and status 0 end it.
  void AnswerPath(const std::string& path, int status, std::string body);
  // A list request (Qualifier "request", Function "list") is answered with
  // a StatusReport of the kept submissions of its Class and these records
  // (CorrelationID, Status) as well.
  void AddListRecord(std::string correlation_id, std::string status);

  struct Exchange {
    std::string path;
    std::string head;  // the request line and the header lines as they came
    std::string request;
    std::string answer;   // empty for a stalled or refused one
    std::string problem;  // what the portal found wrong, empty when nothing
  };
  [[nodiscard]] std::vector<Exchange> Exchanges() const;
  [[nodiscard]] std::size_t KeptMessages() const;
  // Requests being held right now by StallAnswers.
  [[nodiscard]] int Stalled() const { return stalled_.load(); }

 private:
  struct Kept {
    std::string class_name;
    std::string query;
    std::string answer_cert_der;
    std::chrono::system_clock::time_point ready;
    int polls = 0;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::string location;
    bool stall = false;
  };

  void Serve();
  void Handle(int fd);
  Reply Answer(const std::string& path, const std::string& body, Exchange& ex);
  Reply Submit(const std::string& body, Exchange& ex);
  [[nodiscard]] std::chrono::system_clock::time_point Now() const;
  [[nodiscard]] std::string Timestamp() const;

  Options options_;
  void* ctx_ = nullptr;  // SSL_CTX
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> stalled_{0};
  std::thread server_;
  std::vector<std::thread> connections_;

  mutable std::mutex mutex_;
  std::condition_variable stall_released_;
  AnswerHook hook_;
  int fail_number_ = 0;
  bool stall_ = false;
  std::string redirect_;
  int http_status_ = 0;
  std::string http_reason_;
  std::chrono::seconds clock_offset_{0};
  int next_id_ = 1;
  std::map<std::string, Kept> kept_;
  std::map<std::string, std::pair<int, std::string>> path_answers_;
  std::vector<std::pair<std::string, std::string>> list_records_;
  std::vector<Exchange> exchanges_;
};

}  // namespace pel::testsupport::portal
