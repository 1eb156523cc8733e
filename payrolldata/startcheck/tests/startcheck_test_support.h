#pragma once
// A January period of the old year's form on disk for the year-change and
// start-up check tests: the parameter file, a master file with its companion
// and lock files, and helpers to read and patch whole files.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::payrolldata::startcheck_test {

inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Record n of a master file's image of records of 16381 bytes (0 the
// label), through the master record's fields.
inline master::FieldBytes MasterAt(std::vector<std::uint8_t>& bytes, std::size_t n) {
  constexpr std::size_t kRec = 16381;
  return master::FieldBytes(std::span<std::uint8_t>(bytes).subspan(kRec * n, kRec));
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Offsets of the company parameter file used by the tests.
inline constexpr std::size_t kRestru2526FileOffset = 2971;
inline constexpr std::size_t kP326FileOffset = 2807;

struct PeriodCase : ::testing::Test {
  PeriodCase() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f.WriteParam();
    for (const char* lock : {"MZ_PARAM.LCK", "MZ_KMEN.LCK", "MZ_KMEN2.LCK", "MZ_MESP.LCK", "MZ_ZMKMA.LCK"})
      std::ofstream(f.path(lock)).flush();
  }

  base::TParamSpust_obj& start() { return base::StartParams(); }
  std::string archive_dir() { return start().GetArchiveDir(); }

  // The master file with `count` employees (IDs 11, 12 ...) and its empty
  // companion file.
  void WriteEmployees(int count) {
    std::vector<testsupport::EmployeeSpec> list;
    for (int i = 0; i < count; ++i)
      list.push_back({.id = 11 + i, .oscis = 101 + i, .name = "ZAMĚSTNANEC " + std::to_string(i)});
    f.WriteMaster(list);
    std::ofstream(f.path("MZ_KMEN2.DTA"), std::ios::binary) << std::string(16013, '\0');
  }

  void PatchParam(std::size_t offset, std::uint8_t value) {
    auto bytes = ReadAll(f.path("MZ_PARAM.DTA"));
    bytes.at(offset) = value;
    WriteAll(f.path("MZ_PARAM.DTA"), bytes);
  }
  std::uint8_t ParamByte(std::size_t offset) { return ReadAll(f.path("MZ_PARAM.DTA")).at(offset); }

  testsupport::PeriodFilesFixture f{{.month = 1, .state = 1}};
  testsupport::TestCurrentUser user{{.ID = 7, .Login = "novakova", .First = "Eva", .Last = "Nováková"}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

}  // namespace pel::payrolldata::startcheck_test
