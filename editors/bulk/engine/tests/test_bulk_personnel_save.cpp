// Saving a bulk change of one personnel item over a company's master and
// personnel files: held and missing personnel records are reported and
// skipped while the others are written, "PE019" stores the digest of the
// typed text and "PE020" sets the master record's mail switch as well. The
// user-defined items: a held record stops all before any write, the others
// are read again and written whole. An item another user saved since the
// screen showed it is refused for that employee.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/digests.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "testsupport/fixtures/killed_child.h"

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
      r.set(pm::persmem::ID_ZAMESTNANCE, id);
      r.set(pm::persmem::POZICE, position++);
      ASSERT_TRUE(s->WriteRecord(r, false));
    }
    s.reset();
    base::SetNetworkLockingOn(true);
  }
  void TearDown() override { base::SetNetworkLockingOn(false); }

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

// The user-defined items: the values file holds records of 101, 102 and 104
// at the numbers of their personnel records (1-3).
class BulkUserDataSave : public BulkPersonnelSave {
 protected:
  void SetUp() override {
    BulkPersonnelSave::SetUp();
    values_path_ = base::StartParams().GetPersonnelUzdFilePath(1);
    std::ofstream out(values_path_, std::ios::binary | std::ios::trunc);
    out << std::string(payrolldata::kUzivDataFileRecordLength, '\0');
    for (auto [id, text] : {std::pair<std::int32_t, const char*>{101, "a"}, {102, "b"}, {104, "d"}})
      WriteValues(out, id, text);
  }
  static void WriteValues(std::ostream& out, std::int32_t id, const char* text) {
    payrolldata::Type_UzivData_obj r;
    r.employee_id = id;
    r.values[0].short_text = text;
    r.values[0].long_text = std::string("dlouhý ") + text;
    const auto bytes = r.ToFileRecord();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::unique_ptr<payrolldata::TExtObjectListUzivData> LoadValues() const {
    auto v = std::make_unique<payrolldata::TExtObjectListUzivData>();
    v->Load();
    return v;
  }
  std::string Value(int number, int field) const {
    const auto v = LoadValues();
    const payrolldata::Type_UzivData_obj* r = v->FindByRecordNumber(number);
    if (r == nullptr) return "(none)";
    return field == 0 ? r->values[0].short_text : r->values[0].long_text;
  }
  std::string values_path_;
};

TEST_F(BulkUserDataSave, ARecordHeldByAnotherUserStopsAllBeforeAnyWrite) {
  auto other = pm::TPersStream::CreateShared(path_);
  pm::TPersMemRecord held;
  ASSERT_EQ(other->ReadRecord(held, 2, 102, true, "XX", 0), pm::TPersReadResult::Read);
  auto list = co_.OpenList();
  auto personnel = LoadPersonnel();
  auto values = LoadValues();
  std::vector<TBulkItemRow> rows{{"101", "a", "x"}, {"102", "b", "y"}};
  EXPECT_FALSE(SaveBulkUserDataItem(*list, *personnel, *values, "PEUD_st01", rows, {.multi_user = true}));
  EXPECT_TRUE(co_.host().saw("S některými daty již pracuje jiný uživatel, zkuste měnit údaje později"));
  EXPECT_EQ(Value(1, 0), "a");
  EXPECT_EQ(Value(2, 0), "b");
  EXPECT_FALSE(rows[0].saved || rows[1].saved);
  EXPECT_EQ(values->FindByEmployeeId(101)->values[0].short_text, "a");
  // The locks it took before the refusal are gone.
  pm::TPersMemRecord again;
  EXPECT_EQ(other->ReadRecord(again, 1, 101, true, "XX", 0), pm::TPersReadResult::Read);
}

TEST_F(BulkUserDataSave, EachChangedRecordIsWrittenWholeWithWhatOthersChangedMeanwhile) {
  auto list = co_.OpenList();
  auto personnel = LoadPersonnel();
  auto values = LoadValues();
  {
    // After the screen read the file: another user changed 101's long text,
    // and record 3 now belongs to an employee the list does not know.
    std::fstream f(values_path_, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(payrolldata::kUzivDataFileRecordLength);
    payrolldata::Type_UzivData_obj r = *values->FindByEmployeeId(101);
    r.values[0].long_text = "jiný";
    const auto bytes = r.ToFileRecord();
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    f.seekp(3 * payrolldata::kUzivDataFileRecordLength);
    WriteValues(f, 999, "cizí");
  }
  std::vector<TBulkItemRow> rows{
      {"101", "a", " Řidič "}, {"102", "b", "b"}, {"103", "", "z"}, {"104", "d", "w"}};
  EXPECT_FALSE(SaveBulkUserDataItem(*list, *personnel, *values, "PEUD_st01", rows, {.multi_user = true}));
  EXPECT_EQ(Value(1, 0), "Řidič");
  EXPECT_EQ(Value(1, 1), "jiný");
  EXPECT_EQ(Value(2, 0), "b");
  EXPECT_EQ(Value(3, 0), "cizí");
  EXPECT_TRUE(rows[0].saved);
  EXPECT_EQ(rows[0].old_value, "Řidič");
  EXPECT_EQ(values->FindByEmployeeId(101)->values[0].long_text, "jiný");
  EXPECT_FALSE(rows[1].saved || rows[2].saved || rows[3].saved);
  EXPECT_TRUE(co_.host().saw("Chyba - Personální data zaměstnance Idzam :103 nelze načíst a uložit"));
  EXPECT_TRUE(co_.host().saw("Chyba - Personální uživatelská data zaměstnance Idzam :104 nelze načíst a uložit"));
  EXPECT_EQ(std::filesystem::file_size(values_path_), 4u * payrolldata::kUzivDataFileRecordLength);
  EXPECT_EQ(LogSize(), 0u);
  // A value its item cannot take is refused before any lock: nothing written.
  std::vector<TBulkItemRow> number{{"102", "", "5"}};
  EXPECT_FALSE(SaveBulkUserDataItem(*list, *personnel, *values, "PEUD_id01", number, {.multi_user = true}));
  EXPECT_TRUE(co_.host().saw("Při přípravě dat pro uložení došlo k chybě, data nebudou uložena"));
  EXPECT_FALSE(number[0].saved);
}

// A write that fails (the disk refuses the file's growth) is reported and
// counted; the records written before it stay whole and the rows after it
// are still written.
TEST_F(BulkUserDataSave, AFailedWriteIsReportedAndTheRecordsWrittenBeforeStayWhole) {
  // 104's values are not in the file yet: they go to record 3, past its end.
  std::filesystem::resize_file(values_path_, 3u * payrolldata::kUzivDataFileRecordLength);
  auto list = co_.OpenList();
  auto personnel = LoadPersonnel();
  auto values = LoadValues();
  auto made = std::make_unique<payrolldata::Type_UzivData_obj>();
  made->employee_id = 104;
  values->Add(std::move(made));
  std::vector<TBulkItemRow> rows{{"101", "a", "x"}, {"104", "", "w"}, {"102", "b", "y"}};
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 3 * payrolldata::kUzivDataFileRecordLength;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SaveBulkUserDataItem(*list, *personnel, *values, "PEUD_st01", rows, {.multi_user = true});
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(co_.host().saw("Chyba při ukládání personálních dat.\n\r(Nelze uložit údaj - PEUD_st01 pro zaměstnance "
                             "IdZam : 104)"));
  EXPECT_TRUE(rows[0].saved);
  EXPECT_FALSE(rows[1].saved);
  EXPECT_TRUE(rows[2].saved);
  EXPECT_EQ(std::filesystem::file_size(values_path_), 3u * payrolldata::kUzivDataFileRecordLength);
  EXPECT_EQ(Value(1, 0), "x");
  EXPECT_EQ(Value(1, 1), "dlouhý a");
  EXPECT_EQ(Value(2, 0), "y");
  EXPECT_EQ(values->FindByEmployeeId(104)->values[0].short_text, "");
}

// Another user's program saves an item of employee 101 after the screen
// read it. The very item the screen changes: 101's row is refused and
// named, 102's saved, and the file keeps the other user's value. Another
// item: both changes are kept. With record locks and without them.
TEST_F(BulkUserDataSave, AnItemAnotherUserSavedSinceTheScreenShowedItIsRefusedForThatEmployee) {
  struct Case {
    const char* key;        // the screen's item
    const char* other_key;  // the item the other user saves
    bool refused;
  };
  const Case cases[] = {{"PE008", "PE008", true}, {"PE008", "PE009", false}, {"PEUD_st01", "PEUD_st01", true}};
  int round = 0;
  for (const bool multi_user : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " / " + c.other_key + (multi_user ? ", record locks" : ", no record locks"));
      ++round;
      base::SetNetworkLockingOn(multi_user);
      co_.host().clear();
      const bool personal = std::string(c.key).rfind("PEUD", 0) != 0;
      const auto stored = [&](std::int32_t id, const std::string& key) {
        return personal ? Stored(id, key) : Value(id == 101 ? 1 : 2, 0);
      };
      auto list = co_.OpenList();
      auto personnel = LoadPersonnel();
      auto values = LoadValues();
      const std::string shown_101 = stored(101, c.key), shown_102 = stored(102, c.key);
      const std::string theirs = personal ? std::to_string(round % 5 + 1) : "jejich" + std::to_string(round);
      const std::string mine = personal ? (shown_101 == "9" ? "8" : "9") : "moje" + std::to_string(round);
      const std::string mine_102 = personal ? (shown_102 == "6" ? "7" : "6") : "moje" + std::to_string(round);
      const std::string path = path_, values_path = values_path_;
      ASSERT_EQ(testsupport::RunInChild([&] {
                  auto s = pm::TPersStream::CreateShared(path);
                  pm::TPersMemRecord r;
                  if (s->ReadRecord(r, 1, 101, multi_user, "XX", 0) != pm::TPersReadResult::Read) return false;
                  if (personal) {
                    pm::Type_Pers_obj p(r);
                    if (!p.SetItemByKey(c.other_key, theirs)) return false;
                    p.CopyRecordTo(r);
                    return s->WriteRecord(r, true);
                  }
                  payrolldata::TExtObjectListUzivData now;
                  now.Load();
                  payrolldata::Type_UzivData_obj v = *now.FindByEmployeeId(101);
                  v.values[0].short_text = theirs;
                  std::fstream f(values_path, std::ios::binary | std::ios::in | std::ios::out);
                  f.seekp(payrolldata::kUzivDataFileRecordLength);
                  const auto bytes = v.ToFileRecord();
                  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                  s->UnlockAll();
                  return f.good();
                }),
                0);
      std::vector<TBulkItemRow> rows{{"101", shown_101, mine}, {"102", shown_102, mine_102}};
      const TBulkItemSaveContext ctx{.multi_user = multi_user};
      const bool saved = personal ? SaveBulkPersonnelItem(*list, *personnel, c.key, rows, ctx)
                                  : SaveBulkUserDataItem(*list, *personnel, *values, c.key, rows, ctx);
      EXPECT_EQ(saved, !c.refused);
      EXPECT_EQ(rows[0].saved, !c.refused);
      EXPECT_TRUE(rows[1].saved);
      EXPECT_EQ(stored(101, c.key), c.refused ? theirs : mine);
      if (personal) {
        EXPECT_EQ(Stored(101, c.other_key), theirs);
      }
      EXPECT_EQ(stored(102, c.key), mine_102);
      EXPECT_EQ(co_.host().saw("Tabulku mezitím uložil jiný uživatel."), c.refused);
      EXPECT_EQ(co_.host().saw(std::string(c.key) + " pro zaměstnance IdZam : 101 Novák"), c.refused)
          << ::testing::PrintToString(co_.Messages());
    }
  }
}

// The personnel records and the user-defined values keep their texts in
// Windows-1250: a letter it lacks in any row refuses the save before
// anything is written, told with the item, the employee and the letter.
// The attachment password is kept as its digest, which any letter gives.
TEST_F(BulkUserDataSave, ALetterWindows1250LacksRefusesTheSaveBeforeAnyRowIsWritten) {
  struct Case {
    const char* key;
    bool user_data;
    const char* item;  // how the message names it; empty: not refused
  };
  const Case cases[] = {{"PE010", false, "PE010 - E-mail zaměstnance"},
                        {"PEUD_st01", true, "PEUD_st01"},
                        {"PE019", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    co_.host().clear();
    auto list = co_.OpenList();
    auto personnel = LoadPersonnel();
    auto values = LoadValues();
    const auto stored = [&](std::int32_t id) { return c.user_data ? Value(id == 101 ? 1 : 2, 0) : Stored(id, c.key); };
    const std::string before_101 = stored(101), before_102 = stored(102);
    std::vector<TBulkItemRow> rows{{"101", before_101, "Šťastná"}, {"102", before_102, "Пётр"}};
    const bool saved = c.user_data ? SaveBulkUserDataItem(*list, *personnel, *values, c.key, rows, {.multi_user = true})
                                   : SaveBulkPersonnelItem(*list, *personnel, c.key, rows, {.multi_user = true});
    const bool refused = *c.item != '\0';
    EXPECT_EQ(saved, !refused);
    EXPECT_EQ(co_.host().saw(std::string(c.item) + ": nelze uložit znak „П“ (kódování Windows-1250 ho nemá)"), refused)
        << ::testing::PrintToString(co_.Messages());
    if (!refused) {
      EXPECT_EQ(stored(102), core::Md5Hex("Пётр").substr(0, stored(102).size()));
      continue;
    }
    EXPECT_TRUE(co_.host().saw(std::string("Nelze uložit údaj - ") + c.key + " pro zaměstnance IdZam : 102"));
    EXPECT_FALSE(rows[0].saved || rows[1].saved);
    EXPECT_EQ(stored(101), before_101);
    EXPECT_EQ(stored(102), before_102);
  }
  EXPECT_EQ(LogSize(), 0u);
}

}  // namespace
}  // namespace pel::editors::bulk
