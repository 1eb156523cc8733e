/*
 * Starts the local SMTP server for a test and reads back what it stored. SmtpTestServer passes a
 * temporary folder to the script as its first option, and messages() turns the files found there
 * into Received records. It reads the folder anew on each call, so the result covers all messages
 * since the server started.
 */
#pragma once
// The local SMTP server of the mail tests (smtp_stand_in.py on aiosmtpd)
// and what it received, parsed by Python's e-mail package.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "samples/TempDir.h"
#include "testsupport/fixtures/https_stand_in.h"

namespace pel::services::mail::testing {

struct Received {
  // A header or recipient can occur several times. get returns the first value or an empty string,
  // while all returns every value in the order the file had them.
  std::multimap<std::string, std::string> env;
  std::string body;
  std::vector<std::string> attachment_bytes;
  std::string raw;
  [[nodiscard]] std::string get(const std::string& key) const {
    const auto it = env.find(key);
    return it == env.end() ? std::string() : it->second;
  }
  [[nodiscard]] std::vector<std::string> all(const std::string& key) const {
    std::vector<std::string> out;
    for (auto [a, b] = env.equal_range(key); a != b; ++a) out.push_back(a->second);
    return out;
  }
};

// A file that cannot be opened gives an empty string, not an error.
inline std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The server module is a Debian package (python3-aiosmtpd, installed by
// scripts/setup) of the system's python; without it the tests fail, they do
// not skip.
inline bool SmtpServerModulePresent() {
  return std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") == 0;
}
// A macro because ASSERT_TRUE returns from the function it stands in: the test itself has to end
// here.
#define REQUIRE_SMTP_SERVER_MODULE()                                                                   \
  ASSERT_TRUE(::pel::services::mail::testing::SmtpServerModulePresent())                                          \
      << "python3-aiosmtpd is missing for /usr/bin/python3: run scripts/setup (apt-get install "         \
         "python3-aiosmtpd)"

class SmtpTestServer {
 public:
  explicit SmtpTestServer(std::vector<std::string> options)
      : server_(std::string(PEL_SOURCE_DIR) + "/services/mail/tests/smtp_stand_in.py", with_out(options), "/usr/bin/python3") {}

  [[nodiscard]] bool ok() const { return server_.ok(); }
  [[nodiscard]] int port() const { return std::stoi(server_.base().substr(server_.base().rfind(':') + 1)); }
  [[nodiscard]] std::string ca() const { return server_.ca(); }

  [[nodiscard]] std::vector<Received> messages() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(out_.path()))
      if (e.path().extension() == ".env") names.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; the tests pick messages by index and need a stable
    // one.
    std::sort(names.begin(), names.end());
    std::vector<Received> out;
    for (const std::string& n : names) {
      Received r;
      std::ifstream in(out_.path() + n + ".env");
      for (std::string line; std::getline(in, line);) {
        // Splits at the first '=' only, so a value may contain more of them: "subject=a=b" gives
        // the value "a=b".
        const auto eq = line.find('=');
        if (eq != std::string::npos) r.env.emplace(line.substr(0, eq), line.substr(eq + 1));
      }
      r.body = read_all(out_.path() + n + ".body");
      // Attachments are numbered from 0 without gaps; the first missing number ends the loop.
      for (int k = 0; std::filesystem::exists(out_.path() + n + ".att" + std::to_string(k)); ++k)
        r.attachment_bytes.push_back(read_all(out_.path() + n + ".att" + std::to_string(k)));
      r.raw = read_all(out_.path() + n + ".eml");
      out.push_back(std::move(r));
    }
    return out;
  }

 private:
  std::vector<std::string> with_out(std::vector<std::string> options) {
    options.insert(options.begin(), out_.path());
    return options;
  }
  // Declared before server_, because with_out reads its path while server_ is being constructed.
  // It is also destroyed after the server, which writes into it.
  samples::TempDir out_;
  testsupport::HttpsStandIn server_;
};

}  // namespace pel::services::mail::testing
