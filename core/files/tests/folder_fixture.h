#pragma once
// A temporary folder with a recording dialog host, for the tests of the file
// utilities, the safe transaction, the archives and the drives; and a second
// process that keeps a data file open with its share mode, as another user's
// program does.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::core::testing {

class FolderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A path below the temporary root.
  [[nodiscard]] std::string p(const std::string& rel) const;
  // The same as a folder, ending with "/".
  [[nodiscard]] std::string d(const std::string& rel) const;
  void write(const std::string& rel, const std::string& content) const;
  [[nodiscard]] std::string read(const std::string& rel) const;
  [[nodiscard]] bool exists(const std::string& rel) const;
  // Every file below a folder with its content, "a/b=content", sorted.
  [[nodiscard]] std::vector<std::string> tree(const std::string& rel) const;

  std::filesystem::path root_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

// Another process holding a file open (read-write, others may read) until
// the object goes.
class HeldByOtherProcess {
 public:
  explicit HeldByOtherProcess(const std::string& path);
  ~HeldByOtherProcess();
  HeldByOtherProcess(const HeldByOtherProcess&) = delete;
  HeldByOtherProcess& operator=(const HeldByOtherProcess&) = delete;
  [[nodiscard]] bool holding() const { return holding_; }

 private:
  pid_t pid_ = -1;
  int release_fd_ = -1;
  bool holding_ = false;
};

}  // namespace pel::core::testing
