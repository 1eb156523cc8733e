/*
 * Checks the employee group list against a real MZ_SKZAM.TAB in a fixture company's period
 * directory. Each test writes raw records or leaves the file missing, loads a list through a stub
 * user directory, and compares the objects or the bytes saved back. The fixture installs the stub
 * as a factory before each test and removes it afterwards. The logged-in user is 3, which decides
 * which groups the load filter keeps and which contacts count as someone else's.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "platform/bytes/record.h"
#include "records/groups/EmployeeGroupFile.h"
#include "records/layouts/skupzamfile.h"
#include "records/logs/tests/stored_file_support.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/group_records.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;
using GroupsBytes = std::vector<std::uint8_t>;
using test::read_all;

// The name goes in as raw Windows-1250 bytes and nothing is converted here. Bytes that are not set
// stay zero.
std::array<std::uint8_t, kSkupZamRecordSize> group_record(std::int32_t number, const std::string& cp1250,
                                                           std::int32_t contact) {
  std::array<std::uint8_t, kSkupZamRecordSize> r{};
  platform::ByteView stored{std::span<std::uint8_t>(r)};
  stored.set(skupzamfile::CISLO, number);
  stored.set(skupzamfile::NAZEV, cp1250);
  stored.set(skupzamfile::KONTAKT, contact);
  return r;
}

// Users 3 and 4; a contact with any other ID no longer exists.
class User : public Type_Data_obj {
 public:
  User(int id, std::string login) : id_(id), login_(std::move(login)) {}
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = key == "ID" ? id_ : 0;
    text = key == "ID" ? std::to_string(id_) : key == "Login" ? login_ : "";
    return true;
  }

 private:
  int id_;
  std::string login_;
};

// FindById hands out pointers into this object's own map, so a contact taken from it is valid only
// while this directory lives.
class Users : public IGroupUserDirectory {
 public:
  explicit Users(bool loads) : loads_(loads) {}
  bool Load() override { return loads_; }
  Type_Data_obj* FindById(std::int32_t id) override {
    auto it = users_.find(id);
    return it == users_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> IdTexts() override { return {"3", "4"}; }
  std::vector<std::string> LoginTexts() override { return {"eva", "jan"}; }

 private:
  bool loads_;
  std::map<int, User> users_{{3, User(3, "eva")}, {4, User(4, "jan")}};
};

class GroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::SetFileCreationDelay(0);
    // The lambda reads users_load_ when it is called, so a test can change the flag after SetUp.
    // It holds this fixture's address, which is why TearDown has to replace the factory.
    SetGroupUserDirectoryFactory([this] { return std::make_unique<Users>(users_load_); });
  }
  void TearDown() override { SetGroupUserDirectoryFactory({}); }
  [[nodiscard]] std::string path() const { return fixture_.params().GetPeriodTabDir(true) + "MZ_SKZAM.TAB"; }
  void write_groups(std::initializer_list<std::array<std::uint8_t, kSkupZamRecordSize>> records) const {
    fs::create_directories(fs::path(path()).parent_path());
    std::ofstream out(path(), std::ios::binary);
    for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.data()), kSkupZamRecordSize);
  }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2}};
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::TestCurrentUser user_{{.ID = 3, .Login = "eva"}};
  bool users_load_ = true;
};

// Loading with no file creates an empty one, and the list then holds group 0 alone, with position
// -1 because no record backs it. When the users cannot be loaded, even group 0 is absent.
TEST_F(GroupsTest, MissingFileHoldsOnlyTheBuiltInGroupAndUsersThatFailStopTheLoad) {
  TExtObjectListSkupZam list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RecordAt(0)->GroupName(), "Není členem skupiny");
  EXPECT_EQ(list.RecordAt(0)->FilePosition(), -1);
  EXPECT_TRUE(fs::exists(path()));
  EXPECT_EQ(fs::file_size(path()), 0u);

  users_load_ = false;
  TExtObjectListSkupZam failing;
  EXPECT_EQ(failing.Load({}), core::LoadResult::NotLoaded);
  EXPECT_EQ(failing.Count(), 0);
}

TEST_F(GroupsTest, LoadSortsByNumberAndSaveWritesAllButGroupZero) {
  // Byte 0xEC is ě in Windows-1250, so the first name must read back as the UTF-8 text "Pět". The
  // records are deliberately not in number order.
  write_groups({group_record(5, "P\xEC" "t", 3), group_record(2, "Dva", 9), group_record(9, "Dev\xEC" "t", 4)});
  TExtObjectListSkupZam list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  EXPECT_EQ(list.FillCodeList(), (std::vector<std::string>{"0", "2", "5", "9"}));
  Type_SkupZam_obj* five = list.FindByNumber(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->GroupName(), "Pět");
  EXPECT_EQ(five->ItemText("Login"), "eva");
  EXPECT_EQ(five->ItemInteger("SKZFP"), 0);
  EXPECT_EQ(list.FindByNumber(2)->Contact(), nullptr);  // user 9 is gone
  // Group 5 has the logged-in user 3 as contact, and groups 0 and 2 have none, so only group 9
  // with user 4 remains.
  EXPECT_EQ(list.OtherContactGroupNumbers(), (std::vector<std::string>{"9"}));
  EXPECT_EQ(list.RecordAt(4), nullptr);

  five->SetGroupName(std::string(35, 'a'));
  ASSERT_TRUE(list.FindByNumber(2)->SetItemWithUsers("ID", list.UserList(), "4"));
  // Delete takes a list index, not a group number: after sorting, the order is 0, 2, 5, 9, so
  // index 2 is group 5.
  list.Delete(2);  // group 5
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  const GroupsBytes bytes = read_all(path());
  // Two records of 97 bytes: groups 2 and 9. Group 0 is in the list but not in the file.
  ASSERT_EQ(bytes.size(), 194u);
  const auto stored = [&](std::size_t n) {
    return platform::ConstByteView(std::span<const std::uint8_t>(bytes).subspan(n * skupzamfile::kSize, skupzamfile::kSize));
  };
  EXPECT_EQ(stored(0).i32(skupzamfile::CISLO), 2);
  EXPECT_EQ(stored(0).i32(skupzamfile::KONTAKT), 4);
  EXPECT_EQ(stored(1).i32(skupzamfile::CISLO), 9);
}

// The filter keeps group 5 (contact 3) and rejects 2 (contact 4) and 9 (no contact). After saving
// the short list, an unfiltered load must still find all three, with the new name in group 5.
TEST_F(GroupsTest, FilteredLoadNeverSavesAwayTheGroupsItLeftOut) {
  write_groups({group_record(5, "Moje", 3), group_record(2, "Cizí", 4), group_record(9, "Bez", 0)});
  TExtObjectListSkupZam mine;
  ASSERT_EQ(mine.Load(&IsGroupOfCurrentUser), core::LoadResult::Loaded);
  EXPECT_EQ(mine.FillCodeList(), (std::vector<std::string>{"0", "5"}));

  mine.FindByNumber(5)->SetGroupName("Moje nová");
  ASSERT_TRUE(mine.BeginEdit());
  ASSERT_TRUE(mine.SaveAll());
  ASSERT_TRUE(mine.EndEdit());

  TExtObjectListSkupZam all;
  ASSERT_EQ(all.Load({}), core::LoadResult::Loaded);
  EXPECT_EQ(all.FillCodeList(), (std::vector<std::string>{"0", "2", "5", "9"}));
  EXPECT_EQ(all.FindByNumber(5)->GroupName(), "Moje nová");
  EXPECT_EQ(all.FindByNumber(2)->ItemText("Login"), "jan");
}

TEST_F(GroupsTest, DefinitionFileAddressesNumberAndName) {
  // The SKZ01 and SKZ02 keys are resolved through the definition files, so these must be loaded
  // before the items are read and are freed at the end.
  InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  Type_SkupZam_obj g;
  testsupport::SetGroupNumber(g, 12);
  g.SetGroupName("Údržba");
  EXPECT_EQ(g.ItemInteger("SKZ01"), 12);
  EXPECT_EQ(g.ItemText("SKZ02"), "Údržba");
  EXPECT_EQ(g.GroupNumber(), 12);
  FreeDfdFiles();
}

}  // namespace
}  // namespace pel::records
