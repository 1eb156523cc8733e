#pragma once
// A temporary GLOBAL\WIN folder with definition files written from source
// texts, the container bound to it and a recording dialog host.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::records::testing {

class DfdFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("pel_dfd_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    InitDfdFiles(dir_, dir_);
  }
  void TearDown() override {
    FreeDfdFiles();
    scoped_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes the definition file of a source text into the folder.
  std::filesystem::path Write(const std::string& source) {
    return WriteDfdFile(ParseDfdSource(source, "test"), dir_);
  }

  std::filesystem::path dir_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

}  // namespace pel::records::testing
