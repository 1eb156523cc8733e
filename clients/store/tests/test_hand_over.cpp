// The hand-over files of decoded answers and the resend of a stored answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/store/HandOver.h"
#include "clients/store/tests/store_test_support.h"
#include "samples/TempDir.h"

namespace pel::clients::store {
namespace {

namespace fs = std::filesystem;
using testing::RecordingClient;
using testing::Slurp;

// A folder that does not exist gives an empty list: the error code form of the iterator does not
// throw on a failed open. The names are sorted because directory order is unspecified and the
// tests compare whole vectors.
std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SickLeaveHandOver : public ::testing::Test {
 protected:
  // The two folders are only named here, not created. The resend test relies on that when it
  // checks that nothing appears before there is an answer.
  void SetUp() override { folders_ = {dir_.path() + "2026/DZDPN/", dir_.path() + "2026/DZDPN25/"}; }
  samples::TempDir dir_;
  HandOverFolders folders_;
};

TEST_F(SickLeaveHandOver, FileNamesCarryTheTime) {
  const core::DateTimeParts t{2025, 12, 15, 12, 30, 45, 7};
  // The name stops at the minute: 45 and 7 leave no trace in it, so two resends at 12:30 share one
  // file.
  EXPECT_EQ(ResendFileName(t), "2025_12_15_12_30.xml");
}

TEST_F(SickLeaveHandOver, TheResendCopiesTheStoredAnswerIntoBothFolders) {
  const std::string client = dir_.make_dir("Febrix");
  const ClientFolders places{client + "Data/In/", client + "Data/Out/", client + "Data/Rep/", client + "Data/Set/",
                             client + "Export/"};
  ClientStore plain(client, kDefaultStorePassword, false);
  RecordingClient user(true);
  user.now = {2025, 12, 15, 12, 30, 45, 7};
  QueryItem item;
  item.file_ident = "15";

  // No answer yet: nothing written, nothing said.
  ResendAnswerToPayroll(plain, places, &item, folders_, user.messages);
  // A null item is accepted and is as silent as an item without a stored answer.
  ResendAnswerToPayroll(plain, places, nullptr, folders_, user.messages);
  EXPECT_FALSE(fs::exists(folders_.dzdpn));
  EXPECT_TRUE(user.boxes.empty());

  // "V" + ident + ".Rep" is the path ItemFilePath gives for kind 8, so the ident "15" of the item
  // leads the resend to this file.
  plain.SaveBytes("<DZDPNOdpoved>all of it</DZDPNOdpoved>", places.rep + "V15.Rep");
  ResendAnswerToPayroll(plain, places, &item, folders_, user.messages);
  user.now.second = 59;  // again within the minute: the same names, overwritten
  ResendAnswerToPayroll(plain, places, &item, folders_, user.messages);
  EXPECT_EQ(Files(folders_.dzdpn), std::vector<std::string>{"2025_12_15_12_30.xml"});
  EXPECT_EQ(Files(folders_.dzdpn25), std::vector<std::string>{"2025_12_15_12_30.xml"});
  EXPECT_EQ(Slurp(folders_.dzdpn25 + "2025_12_15_12_30.xml"), "<DZDPNOdpoved>all of it</DZDPNOdpoved>");
  EXPECT_TRUE(user.boxes.empty());

  // DZDPN25 cannot be made: the first file stays and the user is warned.
  fs::remove_all(folders_.dzdpn25);
  // A plain file under the folder's name makes creating the folder fail. The real folder has to be
  // removed first, since the resends above created it.
  samples::write_file_at(dir_.path() + "2026/DZDPN25", "a file");
  // A new minute gives a new name, so the file found below can only come from this call.
  user.now.minute = 31;
  ResendAnswerToPayroll(plain, places, &item, folders_, user.messages);
  EXPECT_TRUE(fs::exists(folders_.dzdpn + "2025_12_15_12_31.xml"));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "Chyba při kopii souboru.");
  EXPECT_EQ(user.boxes[0].kind, 'W');
}

}  // namespace
}  // namespace pel::clients::store
