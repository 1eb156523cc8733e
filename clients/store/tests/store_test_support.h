#pragma once
// Shared bits of the store tests: a message routing that records what it
// would show, a settable clock, and whole-file reads.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clients/store/ClientMessages.h"

namespace pel::clients::store {
// The password of the settings' default, under which the stores of
// earlier installations were written.
inline constexpr const char* kDefaultStorePassword = "ZVXPrivetLinden";
}  // namespace pel::clients::store

namespace pel::clients::store::testing {

struct Shown {
  std::string text;
  char kind;
};

// A client whose boxes, questions and notifications are recorded; the
// clock stands where the test puts it.
struct RecordingClient {
  explicit RecordingClient(bool interactive, bool answer_yes = true)
      : messages(interactive, MessageSeams{
                                  [this](const std::string& text, char kind, const void*) {
                                    boxes.push_back({text, kind});
                                    return true;
                                  },
                                  [this, answer_yes](const std::string& text) {
                                    questions.push_back(text);
                                    return answer_yes;
                                  },
                                  [this](const std::string& app, const std::string& title, const std::string& body) {
                                    notifications.push_back(app + "|" + title + "|" + body);
                                  },
                                  [this] { return now; }}) {}
  core::DateTimeParts now{2026, 3, 5, 14, 7, 9, 45};
  std::vector<Shown> boxes;
  std::vector<std::string> questions;
  std::vector<std::string> notifications;
  ClientMessages messages;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace pel::clients::store::testing
