// Saving a bulk change of one personnel item over a company's master and
// personnel files: held and missing personnel records are reported and
// skipped while the others are written, "PE019" stores the digest of the
// typed text and "PE020" sets the master record's mail switch as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/digests.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "editors/master/engine/tests/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/files/S_Soubor.h"
#include "params/start/TParamSpust_obj.h"

namespace pel::editors::bulk {
namespace {

using pel::editors::master::testing::EditorCompany;
using pel::editors::master::testing::Person;
namespace pm = pel::master;

class BulkPersonnelSave : public ::testing::Test {
 protected:
  // Employees 101-104; the personnel file holds records of 101, 102 and 104
  // at positions 1-3 (103 has none).
  void SetUp() override {
    std::vector<Person> people;
    for (int i = 1; i <= 4; ++i) people.push_back({.id = 100 + i, .number = i, .surname = "Novák"});
    co_.WriteMasterFile(people, 104);
    path_ = co_.company().params().GetPersonnelMasterPathByKind(pm::TExtObjectListPers::kCurrentFile);
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    std::ofstream(std::filesystem::path(path_).replace_extension(".LCK")).put('\0');
    auto s = pm::TPersStream::Create(path_, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (std::int32_t id : {101, 102, 104}) {
      pm::TPersMemRecord r;
      r.SetI32(0, id);
      r.SetI32(pm::kPersPositionOffset, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
    s.reset();
    params::SetNetworkLockingOn(true);
  }
  void TearDown() override { params::SetNetworkLockingOn(false); }

  std::unique_ptr<pm::TExtObjectListPers> LoadPersonnel() const {
    auto p = std::make_unique<pm::TExtObjectListPers>();
    EXPECT_EQ(p->Load(nullptr), core::LoadResult::Loaded);
    return p;
  }
  std::string Stored(std::int32_t id, const std::string& key) const {
    return LoadPersonnel()->FindByEmployeeId(id)->ItemText(key);
  }
  std::uintmax_t LogSize() const {
    std::error_code ec;
    const auto n = std::filesystem::file_size(co_.dir() + "MZ_ZMKMA.DTA", ec);
    return ec ? 0 : n;
  }

  EditorCompany co_;
  std::string path_;
};

TEST_F(BulkPersonnelSave, HeldAndMissingRecordsAreReportedAndSkippedTheOthersWritten) {
  auto other = pm::TPersStream::CreateShared(path_);
  pm::TPersMemRecord held;
  ASSERT_EQ(other->ReadRecord(held, 2, 102, true, "XX", 0), pm::TPersReadResult::Read);
  auto list = co_.OpenList();
  auto personnel = LoadPersonnel();
  std::vector<TBulkItemRow> rows{{"101", "0", "7"}, {"102", "0", "7"}, {"103", "0", "7"}, {"104", "0", "0"}};
  EXPECT_FALSE(SaveBulkPersonnelItem(*list, *personnel, "PE008", rows, {.multi_user = true}));
  EXPECT_EQ(Stored(101, "PE008"), "7");
  EXPECT_EQ(Stored(102, "PE008"), "0");
  EXPECT_TRUE(rows[0].saved);
  EXPECT_FALSE(rows[1].saved || rows[2].saved || rows[3].saved);
  EXPECT_EQ(rows[0].old_value, "7");
  EXPECT_TRUE(co_.host().saw("Personální data zaměstnance Idzam :102"));
  EXPECT_TRUE(co_.host().saw("(nebo jiná chyba - návaznost dat Kmen x Pers)"));
  EXPECT_TRUE(co_.host().saw("Chyba - Personální data zaměstnance Idzam :103 nelze načíst a uložit"));
  // No master record was touched, nothing logged; the save's locks are gone.
  EXPECT_EQ(LogSize(), 0u);
  pm::TPersMemRecord again;
  EXPECT_EQ(other->ReadRecord(again, 1, 101, true, "XX", 0), pm::TPersReadResult::Read);
}

TEST_F(BulkPersonnelSave, ThePasswordIsStoredAsItsDigestAndTheSecondIdGoesIntoTheMasterRecord) {
  auto list = co_.OpenList();
  auto personnel = LoadPersonnel();
  std::vector<TBulkItemRow> password{{"101", "", " tajné heslo "}};
  ASSERT_TRUE(SaveBulkPersonnelItem(*list, *personnel, "PE019", password, {.multi_user = true}));
  const std::string digest = core::Md5Hex("tajné heslo");
  EXPECT_EQ(Stored(101, "PE019"), digest.substr(0, Stored(101, "PE019").size()));
  EXPECT_FALSE(Stored(101, "PE019").empty());
  EXPECT_EQ(password[0].old_value, Stored(101, "PE019"));

  // Payslips by e-mail: the personnel item and the master record's switch.
  std::vector<TBulkItemRow> mail{{"104", "0", "1"}};
  ASSERT_TRUE(SaveBulkPersonnelItem(*list, *personnel, "PE020", mail, {.multi_user = true}));
  EXPECT_EQ(Stored(104, "PE020"), "1");
  EXPECT_EQ(co_.ReadBack(4).m().u8(pm::kmen::VYPLATNILISTKYMAILEM), 1);
  EXPECT_GE(LogSize(), 101u);
}

}  // namespace
}  // namespace pel::editors::bulk
