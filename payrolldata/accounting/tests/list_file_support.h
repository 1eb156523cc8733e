#pragma once
// What the tests of the payroll lists and tables share: record files built
// from their records, the dialogs of a save recorded, and a save made the
// way a window makes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata::test {

inline std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& records) {
  std::vector<std::uint8_t> all;
  for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
  return all;
}

inline void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// For files in folders a fresh company does not have yet.
inline void write_bytes_making_folder(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  write_bytes(path, bytes);
}

// Puts a recording host in place for as long as `scope` lives and returns it.
inline platform::RecordingDialogHost* record_dialogs(std::unique_ptr<platform::ScopedDialogHost>& scope) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = h.get();
  scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  return host;
}

// Saves the whole list inside an edit; `end_must_succeed` also checks the
// end of the edit.
template <class List>
bool save_in_edit(List& list, bool end_must_succeed) {
  EXPECT_TRUE(list.BeginEdit());
  const bool ok = list.SaveAll();
  if (end_must_succeed) {
    EXPECT_TRUE(list.EndEdit());
  } else {
    list.EndEdit();
  }
  return ok;
}

}  // namespace pel::payrolldata::test
