// The definitions file of the user-defined employee items: a missing file is
// made with empty entries, texts survive a save in the single-byte code page
// and are cut to their widths, a short file is reported and left as it is,
// and a second editor cannot open the file for update; a save of another
// editor between the load and the open is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/userdata/UserDataDefinitions.h"
#include "platform/bytes/record.h"
#include "records/layouts/duzd.h"
#include "testsupport/fixtures/killed_child.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

std::vector<std::uint8_t> UserDataDefinitionsBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class UserDataDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    dir_ = std::filesystem::temp_directory_path() /
           ("pel_duzd_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "WP_DUZD.DTA").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(UserDataDefinitions, MissingFileIsMadeEmptyAndTextsSurviveASave) {
  TDefUzivData defs(path_);
  ASSERT_EQ(defs.Load(), 0);
  auto bytes = UserDataDefinitionsBytes(path_);
  ASSERT_EQ(bytes.size(), 5020u);
  for (int i = 0; i < kUserDataItems; ++i) {
    const std::uint8_t* e = bytes.data() + i * kUserDataEntrySize;
    EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(bytes).first(duzd::kSize)).i32(duzd::CISLO, i + 1), i + 1);
    EXPECT_EQ(e[5], 20);   // name: length byte and 20 spaces
    EXPECT_EQ(e[6], ' ');
    EXPECT_EQ(e[93], 15);  // date 2 caption
  }
  EXPECT_EQ(defs.definitions[0], TUserDataEntry{});

  ASSERT_TRUE(defs.OpenForUpdate());
  TUserDataEntry& third = defs.definitions[2];
  third.used = true;
  third.name = "Řidičský průkaz";
  third.short_text_used = true;
  third.short_text_caption = "Skupina";
  third.date2_used = true;
  third.date2_caption = "Platnost do konce roku";  // 22 characters: cut to 15
  ASSERT_TRUE(defs.WriteDefinitions());
  defs.CloseStream();
  bytes = UserDataDefinitionsBytes(path_);
  EXPECT_EQ(bytes[2 * kUserDataEntrySize + 6], 0xD8);  // "Ř" in the single-byte code page

  TDefUzivData again(path_);
  ASSERT_EQ(again.Load(), 0);
  EXPECT_EQ(again.definitions[2].name, "Řidičský průkaz");
  EXPECT_EQ(again.definitions[2].date2_caption, "Platnost do kon");
  EXPECT_TRUE(again.definitions[2].date2_used);
  EXPECT_FALSE(again.definitions[2].long_text_used);
  EXPECT_EQ(again.definitions[3], TUserDataEntry{});
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(UserDataDefinitions, ShortFileIsReportedAndKept) {
  const std::vector<std::uint8_t> damaged(300, 'x');
  std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), 300);
  TDefUzivData defs(path_);
  EXPECT_EQ(defs.Load(), 3);
  EXPECT_TRUE(host_->saw("Nepodařilo se načíst soubor definicí uživatelských dat"));
  EXPECT_EQ(defs.definitions[0], TUserDataEntry{});
  EXPECT_EQ(UserDataDefinitionsBytes(path_), damaged);
}

TEST_F(UserDataDefinitions, SecondEditorCannotOpenForUpdateButCanRead) {
  TDefUzivData first(path_);
  ASSERT_EQ(first.Load(), 0);
  ASSERT_TRUE(first.OpenForUpdate());
  TDefUzivData second(path_);
  EXPECT_EQ(second.Load(), 0);
  EXPECT_FALSE(second.OpenForUpdate());
  first.CloseStream();
  EXPECT_TRUE(second.OpenForUpdate());
}

// Two editors in two processes: the second saves between the first one's
// load and its taking the file for update. The first edits what the file
// holds then, and its save keeps the second one's entry.
TEST_F(UserDataDefinitions, ASaveOfAnotherEditorBetweenTheLoadAndTheOpenIsKept) {
  TDefUzivData first(path_);
  ASSERT_EQ(first.Load(), 0);
  const std::string path = path_;
  ASSERT_EQ(testsupport::RunInChild([&path] {
              TDefUzivData second(path);
              if (second.Load() != 0 || !second.OpenForUpdate()) return false;
              second.definitions[4].used = true;
              second.definitions[4].name = "Kurz BOZP";
              return second.WriteDefinitions();
            }),
            0);
  ASSERT_TRUE(first.OpenForUpdate());
  EXPECT_EQ(first.definitions[4].name, "Kurz BOZP");
  first.definitions[2].used = true;
  first.definitions[2].name = "Řidičský průkaz";
  ASSERT_TRUE(first.WriteDefinitions());
  first.CloseStream();
  TDefUzivData again(path_);
  ASSERT_EQ(again.Load(), 0);
  EXPECT_EQ(again.definitions[4].name, "Kurz BOZP");
  EXPECT_TRUE(again.definitions[4].used);
  EXPECT_EQ(again.definitions[2].name, "Řidičský průkaz");
}

}  // namespace
}  // namespace pel::payrolldata
