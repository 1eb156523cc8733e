/*
 * Gives the posting tests an in-memory store, a message recorder and settings aimed at a local
 * portal. A test makes Settings from its running TestPortal, passes MemoryStore and the Route of
 * Messages to the code under test, and then reads files and shown directly. HeaderOf looks into
 * the requests the portal received.
 */
#pragma once
// What the posting tests share: the item store in memory, the test portal
// with its certificates (those of the exchange tests), the settings that
// trust its CA, and the messages the client showed.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "clients/exchange/tests/exchange_fixture.h"
#include "clients/kovralink/posting/AnswerProcessing.h"
#include "clients/kovralink/posting/CommunicationStep.h"
#include "clients/kovralink/posting/Postman.h"
#include "samples/TempDir.h"
#include "testsupport/portal/test_portal.h"

namespace pel::clients::kovralink::posting::test {

using exchange::test::Certificates;
using testsupport::portal::TestPortal;

class MemoryStore : public PostingStore {
 public:
  std::map<std::string, std::string> files;
  bool Exists(const std::string& name) override { return files.count(name) > 0; }
  // A name that was not stored throws std::out_of_range, so a test that forgets to prepare a file
  // fails loudly.
  std::string Load(const std::string& name) override { return files.at(name); }
  void SaveLines(const std::string& name, const std::vector<std::string>& lines) override {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    files[name] = text;
  }
  void SaveText(const std::string& name, const std::string& bytes) override { files[name] = bytes; }
  // Undoes SaveLines: "a\r\n" gives one line, not a second empty one, while "a\r\nb" gives two
  // because the unfinished rest is kept.
  [[nodiscard]] std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> out;
    const std::string& t = files.at(name);
    std::size_t start = 0;
    for (std::size_t at = t.find("\r\n"); at != std::string::npos; at = t.find("\r\n", start)) {
      out.push_back(t.substr(start, at - start));
      start = at + 2;
    }
    if (start < t.size()) out.push_back(t.substr(start));
    return out;
  }
};

struct Messages {
  std::vector<std::pair<std::string, char>> shown;
  // The returned function refers to this object, which must outlive whatever holds the route.
  exchange::MessageRoute Route() {
    return [this](const std::string& text, char kind) { shown.emplace_back(text, kind); };
  }
  [[nodiscard]] int Count(const std::string& text) const {
    int n = 0;
    for (const auto& m : shown) n += m.first == text;
    return n;
  }
};

inline PostingSettings Settings(const TestPortal& portal, bool test_environment = true) {
  PostingSettings s;
  s.connection.ca_file = Certificates().ca_file;
  s.connection.connect_timeout_ms = 5000;
  s.connection.read_timeout_ms = 5000;
  s.connection.total_timeout_ms = 20000;
  // The blanks around the address are part of the test data.
  s.submission_address = " " + portal.SubmissionAddress() + " ";
  s.test_environment = test_environment;
  s.mpsv_host = "127.0.0.1:" + std::to_string(portal.port());
  // The first character tells the environment (0 reference, 1 production) and the second the key
  // group, so a wrong index shows in the header.
  s.mpsv_keys = {"0a0a0a0a-1111-4111-8111-00000000000a", "0b0b0b0b-1111-4111-8111-00000000000b",
                 "0c0c0c0c-1111-4111-8111-00000000000c", "1a1a1a1a-2222-4222-8222-00000000001a",
                 "1b1b1b1b-2222-4222-8222-00000000001b", "1c1c1c1c-2222-4222-8222-00000000001c"};
  return s;
}

// The header line of that name in a request's head, empty when missing.
inline std::string HeaderOf(const std::string& head, const std::string& name) {
  // Lowering the case byte by byte keeps the length, so a position found here is also valid in
  // head.
  std::string lower_head;
  for (char c : head) lower_head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The leading line break ties the match to the start of a line; the tail of a longer header name
  // does not match.
  std::string key = "\r\n";
  for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  key += ": ";
  const auto at = lower_head.find(key);
  if (at == std::string::npos) return {};
  const auto start = at + key.size();
  // Without a closing line break the find gives npos and the value runs to the end of head.
  return head.substr(start, head.find("\r\n", start) - start);
}

}  // namespace pel::clients::kovralink::posting::test
