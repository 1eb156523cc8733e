#pragma once
// What the tax file tests share: whole files in and out, a short string
// put the way the records keep it, and a fixture with a temporary folder
// and a dialog host that records what the user would have been shown.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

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
// The same into a field's bytes: the length byte and the characters, the
// rest of the field as it was (noise stays noise).
inline void PutText(std::span<std::uint8_t> field, const std::string& text) {
  if (text.size() + 1 > field.size()) throw std::length_error("text longer than its field");
  field[0] = static_cast<std::uint8_t>(text.size());
  std::memcpy(field.data() + 1, text.data(), text.size());
}

// length bytes of noise from seed; unless noise_in_gaps, the gaps (offset,
// length) are zero, as a clean file leaves what it does not store.
inline Bytes NoiseFile(unsigned seed, std::size_t length,
                       std::initializer_list<std::pair<std::size_t, std::size_t>> gaps, bool noise_in_gaps) {
  std::mt19937 random(seed);
  Bytes b(length, 0);
  for (auto& x : b) x = static_cast<std::uint8_t>(random());
  if (!noise_in_gaps)
    for (auto [at, n] : gaps) std::memset(b.data() + at, 0, n);
  return b;
}

class TaxFileTest : public ::testing::Test {
 protected:
  TaxFileTest() : host_(std::make_unique<platform::RecordingDialogHost>()) {}
  platform::RecordingDialogHost& host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
};

}  // namespace pel::filings::tax::testfiles
