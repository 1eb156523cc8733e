#pragma once
// What the tax file tests share: whole files in and out, a short string
// put the way the records keep it, and a fixture with a temporary folder
// and a dialog host that records what the user would have been shown.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"

namespace pel::filings::tax::testfiles {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A length byte, then the text.
inline void PutText(Bytes& b, std::size_t at, const std::string& text) {
  b[at] = static_cast<std::uint8_t>(text.size());
  std::memcpy(b.data() + at + 1, text.data(), text.size());
}

class TaxFileTest : public ::testing::Test {
 protected:
  TaxFileTest() : host_(std::make_unique<platform::RecordingDialogHost>()) {}
  platform::RecordingDialogHost& host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  testsupport::TempDir dir_;
  platform::ScopedDialogHost host_;
};

}  // namespace pel::filings::tax::testfiles
