/*
 * Lets a test steer an import run through public fields and see afterwards what the run asked for.
 * A test sets the failure flags, certificates, answers or refused names, starts the run, and then
 * reads the recorded bytes, questions and files. The objects are handed to the run by pointer, so
 * a change made between two runs takes effect in the next one.
 */
#pragma once
// Stand-ins for the seams of the import run: a certificate unit that signs
// and encrypts by recognisable rules, dialogs that answer from a script, and
// a store in memory.

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clients/submission/SubmissionImport.h"
#include "core/files/base64.h"

namespace pel::clients::submission::fakes {

// Input is recorded before the failure flag is looked at, so a failed call still shows what it was
// given. Empty signed_bytes therefore tell that no data reached Sign.
class FakeCrypto : public TSubmissionCrypto {
 public:
  std::optional<std::string> Sign(std::string_view bytes, bool detached, bool outside_signer) override {
    signed_bytes = std::string(bytes);
    last_detached = detached;
    last_outside_signer = outside_signer;
    if (fail_sign) return std::nullopt;
    return core::EncodeBase64Standard("SIGNATURE:" + std::to_string(bytes.size()));
  }
  std::optional<std::string> EncryptForAuthority(std::string_view bytes, bool gzip_first) override {
    encrypted_bytes = std::string(bytes);
    ++encrypt_calls;
    last_gzip_first = gzip_first;
    if (fail_encrypt) return std::nullopt;
    return core::EncodeBase64Standard("ENVELOPED:" + std::string(bytes));
  }
  std::optional<std::string> TextDigestMd5Hex(std::string_view bytes) override {
    if (fail_digest) return std::nullopt;
    // Depends on the length alone: 100 bytes give "D100", and two texts of equal length share a
    // digest.
    return "D" + std::to_string(bytes.size());
  }

  bool fail_sign = false;
  bool fail_encrypt = false;
  bool fail_digest = false;
  std::string signed_bytes;
  std::string encrypted_bytes;
  int encrypt_calls = 0;
  bool last_detached = false;
  bool last_outside_signer = false;
  // Starts as true so that a test expecting false also proves that the encryption was called.
  bool last_gzip_first = true;
};

inline TLocatedCertificate ValidCertificate(const std::string& subject) {
  TLocatedCertificate c;
  c.status = TLocatedCertificate::TStatus::Found;
  c.serial = "0A1B";
  // Differs from the serial above only in letter case, so a run passes without a question only if
  // the comparison ignores case.
  c.configured_serial = "0a1b";
  c.subject = subject;
  c.not_after = std::chrono::system_clock::now() + std::chrono::hours(24 * 365);
  return c;
}

// Switching to the default only counts the call and returns default_works; the encryption field
// stays as the test set it.
class FakeCertificates : public TSubmissionCertificates {
 public:
  TLocatedCertificate LocateSigning() override { return signing; }
  TLocatedCertificate LocateEncryption() override { return encryption; }
  bool UseDefaultEncryption() override {
    ++default_calls;
    return default_works;
  }
  std::string SigningCertificateBase64() override { return "Q0VSVElGSUNBVEU="; }

  TLocatedCertificate signing = ValidCertificate("CN=Jana Mzdová");
  TLocatedCertificate encryption = ValidCertificate("CN=CSSZ sifrovani, O=CSSZ");
  bool default_works = true;
  int default_calls = 0;
};

// Answers questions from a map (unlisted: "Ne") and input boxes from a queue
// (empty queue: "Storno"); records everything shown.
class ScriptedDialogs : public TImportDialogs {
 public:
  void Message(const std::string& text, char kind) override { messages.emplace_back(kind, text); }
  bool Ask(const std::string& question) override {
    // Recorded before the lookup, so a test can take the exact wording of an unanswered question
    // from here and answer it in a second run.
    questions.push_back(question);
    const auto it = answers.find(question);
    return it != answers.end() && it->second;
  }
  std::optional<std::string> Input(const std::string& caption, const std::string&, const std::string& proposal) override {
    inputs.emplace_back(caption, proposal);
    if (input_answers.empty()) return std::nullopt;
    auto answer = input_answers.front();
    input_answers.pop_front();
    return answer;
  }
  // Compares the whole text and ignores the kind of the box.
  [[nodiscard]] bool Shown(const std::string& text) const {
    for (const auto& m : messages)
      if (m.second == text) return true;
    return false;
  }

  std::map<std::string, bool> answers;
  std::deque<std::optional<std::string>> input_answers;
  std::vector<std::pair<char, std::string>> messages;
  std::vector<std::string> questions;
  std::vector<std::pair<std::string, std::string>> inputs;
};

// Files are keyed by folder and name. A refused name fails in all folders and leaves an earlier
// content untouched; otherwise saving overwrites.
class MemoryStore : public TSubmissionStore {
 public:
  bool FileExists(TStoreFolder folder, const std::string& name) override { return files.count({folder, name}) != 0; }
  bool Save(TStoreFolder folder, const std::string& name, const std::string& bytes) override {
    if (refused.count(name) != 0) return false;
    files[{folder, name}] = bytes;
    return true;
  }
  // An absent file gives nullopt and an empty one an empty string, so tests can tell the two
  // apart.
  [[nodiscard]] std::optional<std::string> Get(TStoreFolder folder, const std::string& name) const {
    const auto it = files.find({folder, name});
    if (it == files.end()) return std::nullopt;
    return it->second;
  }

  std::map<std::pair<TStoreFolder, std::string>, std::string> files;
  std::set<std::string> refused;
};

}  // namespace pel::clients::submission::fakes
