#pragma once
// A company folder with the parameter definitions loaded, a recording
// dialog host and a parameter file of 3000 bytes in the period folder.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "samples/CompanyFixture.h"

namespace pel::params::testing {

inline std::string read_text_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ParamTest : public ::testing::Test {
 protected:
  explicit ParamTest(samples::CompanyOptions options = {}) : company_(options) {}

  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    dfd_dir_ = company_.root() + "dfd/";
    std::filesystem::create_directories(dfd_dir_);
    const auto source = read_text_file(std::filesystem::path(PEL_SOURCE_DIR) / "records/definitions/DFD017.txt");
    records::WriteDfdFile(records::ParseDfdSource(source, "DFD017"), dfd_dir_);
    records::InitDfdFiles(dfd_dir_, dfd_dir_);
    ResetParamServices();
    path_ = company_.params().GetParamFilePath();
    write_bytes(path_, std::vector<std::uint8_t>(kParamFileRecordSize, 0));
    // The start-up lays the record-lock companions out beside the data files.
    write_bytes(company_.params().GetParamLockFilePath(), std::vector<std::uint8_t>(16, 0));
  }
  void TearDown() override {
    ResetCompanyParams();
    ResetParamServices();
    records::FreeDfdFiles();
    scoped_.reset();
  }

  // The file with some bytes changed.
  void patch(int offset, std::vector<std::uint8_t> bytes) {
    auto f = read_bytes(path_);
    std::copy(bytes.begin(), bytes.end(), f.begin() + offset);
    write_bytes(path_, f);
  }

  samples::CompanyFixture company_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::string dfd_dir_;
  std::string path_;
};

}  // namespace pel::params::testing
