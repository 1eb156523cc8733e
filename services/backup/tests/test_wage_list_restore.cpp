// The wage-list restore: merged employee by employee at the positions the
// master keeps, the sick-leave register taken whole, and the period's three
// files replaced together or not at all, whatever step fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/param.h"
#include "samples/stored_records.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "samples/CompanyFixture.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

// Record length of the wage-list file in bytes; record n starts at n times this length, with the
// label as record 0.
constexpr std::size_t kWl = 20201;
// Record length of the holiday file, which is laid out in the same way.
constexpr std::size_t kDov = 6301;

// A record file: the label, then one record per ID (in its ID field, the
// first four bytes) whose following bytes carry a tag.
template <class F>
std::string wageListRestoreRecords(std::size_t length, const F& id_field, const std::vector<std::int32_t>& ids,
                    const std::string& tag) {
  // One record more than there are IDs, for the label; three IDs in the wage list give 4 * 20201 =
  // 80804 bytes. The zero fill also ends each tag.
  std::string file(length * (ids.size() + 1), '\0');
  file.replace(0, 5, "LABEL");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::size_t at = length * (i + 1);
    ::platform::ByteView(samples::WritableView(file).Span().subspan(at, length)).set(id_field, ids[i]);
    // The replaced stretch is exactly as long as the new text, so the file keeps its size and
    // later records stay in place. ID 11 with the tag "bak-wl-" gives "bak-wl-11" right after the
    // four ID bytes.
    file.replace(at + 4, tag.size() + std::to_string(ids[i]).size(), tag + std::to_string(ids[i]));
  }
  return file;
}

// The tag of record n.
std::string tag_at(const std::string& file, std::size_t length, std::size_t n) {
  // Record n must lie wholly within the file. A shorter file gives a marker that no real tag
  // equals, so a truncated file fails the comparison instead of being read past its end.
  if (file.size() < length * (n + 1)) return "<none>";
  // Building from a C string stops at the first zero byte after the tag, which leaves out the rest
  // of the record.
  return std::string(file.c_str() + length * n + 4);
}

void write_at_wage_list_restore(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string read_at_wage_list_restore(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture replaces two hooks of the restore, the period check and the lookup of an employee's
// position, with ones driven by its members. A test changes these members to steer the next
// restore without installing new hooks.
class WageListRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    const char* tmp = std::getenv("TMPDIR");
    old_tmpdir_ = tmp ? std::optional<std::string>(tmp) : std::nullopt;
    fs::create_directories(f_.root() + "systemp");
    setenv("TMPDIR", (f_.root() + "systemp").c_str(), 1);
    f_.params().InitTempDir();
    data_ = f_.params().GetPeriodDataDir(0);
    // The lambda reads the flags when it is called, so they may change between restores. The throw
    // is tested first and wins over check_passes_.
    previous_checks_ = SetPeriodDataChecks([this] {
      if (check_throws_) throw std::runtime_error("broken");
      return check_passes_;
    });
    previous_lookup_ = SetWageListLookup([this](std::int32_t id) -> std::optional<TWageListEmployee> {
      // An ID missing from the map, such as 99, gives no position; that is how an employee who has
      // left looks to the restore.
      const auto it = positions_.find(id);
      if (it == positions_.end()) return std::nullopt;
      return TWageListEmployee{it->second, "NOVÁK JAN"};
    });
    // A complete parameter record, for the period check.
    std::string param(3000, '\0');
    param[0] = 5;
    param.replace(1, 5, "FIRMA");
    samples::WritableView(param).set(params::param::ROKZPRAC, 2026);
    param[629] = 3;
    param[689] = 'I';
    write_at_wage_list_restore(data_ + "MZ_PARAM.DTA", param);
    write_at_wage_list_restore(data_ + "MZ_PARAM.LCK", "");
    write_current();
    ManipState().BackupFolder = f_.root() + "backup/";
    ManipState().ArchiveName = "MZIN0326.ZIP";
    fs::create_directories(ManipState().BackupFolder);
  }
  // Both hooks hold a pointer to this fixture, so the previous ones must be put back before it is
  // destroyed; otherwise a later restore would call into a dead object.
  void TearDown() override {
    (void)SetPeriodDataChecks(std::move(previous_checks_));
    (void)SetWageListLookup(std::move(previous_lookup_));
    if (old_tmpdir_) {
      setenv("TMPDIR", old_tmpdir_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // Employees 11, 12 and 13 at positions 1 to 3.
  void write_current() {
    write_at_wage_list_restore(data_ + "MZ_MZLMP.DTA", wageListRestoreRecords(kWl, payrolldata::mzlmp::ID_ZAM, {11, 12, 13}, "cur-wl-"));
    write_at_wage_list_restore(data_ + "MZ_DOVOL.DTA", wageListRestoreRecords(kDov, payrolldata::dovol::ID_ZAM, {11, 12, 13}, "cur-dov-"));
    write_at_wage_list_restore(data_ + "MZ_PNROK.DTA", "current sick leave");
    // The snapshot is taken after all three files are written, and again on each later call, so
    // before_ describes the state this function last produced.
    before_ = files();
  }
  // The backup: 11, an employee who has left (99), then 12.
  void make_backup(std::size_t holiday_records = 3, bool with_sick_leave = true) {
    const std::string staging = f_.root() + "staging/";
    // A file from an earlier call would otherwise still be in the folder and get into the archive,
    // which would spoil the case without the sick-leave file.
    fs::remove_all(staging);
    write_at_wage_list_restore(staging + "MZ_MZLMP.DTA", wageListRestoreRecords(kWl, payrolldata::mzlmp::ID_ZAM, {11, 99, 12}, "bak-wl-"));
    // The leaver stands in the middle, so 12 is record 3 in the backup but position 2 in the
    // master. A merge that copied by record number would put it in the wrong place.
    std::vector<std::int32_t> dov = {11, 99, 12};
    // With 2 the list becomes {11, 99}, so the holiday file has one record fewer than the wage
    // list.
    dov.resize(holiday_records);
    write_at_wage_list_restore(staging + "MZ_DOVOL.DTA", wageListRestoreRecords(kDov, payrolldata::dovol::ID_ZAM, dov, "bak-dov-"));
    if (with_sick_leave) write_at_wage_list_restore(staging + "MZ_PNROK.DTA", "backup sick leave");
    write_at_wage_list_restore(staging + "MZ_KMEN.DTA", "not taken");
    ASSERT_TRUE(core::ZipFiles(ManipState().BackupFolder + ManipState().ArchiveName, staging + "*.*", false,
                               false, true, "Plumb*Vestra*Kolo"));
  }
  // Reduces each file to its size and a hash, so two states compare in one step and a failure
  // prints short strings instead of whole record files.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const char* f : {"MZ_MZLMP.DTA", "MZ_DOVOL.DTA", "MZ_PNROK.DTA"}) {
      const std::string c = read_at_wage_list_restore(data_ + f);
      out[f] = std::to_string(c.size()) + "#" + std::to_string(std::hash<std::string>{}(c));
    }
    return out;
  }
  // Positions 1 and 2 come from the backup, 12 from its third record. Position 3 keeps the current
  // data because 13 is not in the backup. The sick-leave file has no merge and must equal the
  // backup's.
  bool restored() const {
    const std::string wl = read_at_wage_list_restore(data_ + "MZ_MZLMP.DTA");
    const std::string dov = read_at_wage_list_restore(data_ + "MZ_DOVOL.DTA");
    return tag_at(wl, kWl, 1) == "bak-wl-11" && tag_at(wl, kWl, 2) == "bak-wl-12" &&
           tag_at(wl, kWl, 3) == "cur-wl-13" && tag_at(dov, kDov, 1) == "bak-dov-11" &&
           tag_at(dov, kDov, 2) == "bak-dov-12" && tag_at(dov, kDov, 3) == "cur-dov-13" &&
           read_at_wage_list_restore(data_ + "MZ_PNROK.DTA") == "backup sick leave";
  }
  // Only subfolders count as leftovers; plain files in the temporary folder do not fail the check.
  bool temp_clean() {
    for (const auto& e : fs::directory_iterator(f_.params().GetTempDir()))
      if (e.is_directory()) return false;
    return true;
  }

  samples::CompanyFixture f_{{.company = 5, .month = 3, .state = 1}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  std::optional<std::string> old_tmpdir_;
  TPeriodDataChecks previous_checks_;
  TWageListLookup previous_lookup_;
  std::string data_;
  // Employee ID to record position. Positions start at 1 because record 0 is the label.
  std::map<std::int32_t, int> positions_{{11, 1}, {12, 2}, {13, 3}};
  std::map<std::string, std::string> before_;
  bool check_passes_ = true;
  bool check_throws_ = false;
};

TEST_F(WageListRestoreTest, MergesAtTheMasterPositionsAndSkipsLeavers) {
  make_backup();
  ASSERT_TRUE(RestoreWageLists({}));
  EXPECT_TRUE(restored());
  EXPECT_TRUE(host_->saw("V záloze je zaměstnanec s ID: 99, ale v aktuálním kmenu není"));
  EXPECT_TRUE(host_->saw("Obnova v pořádku provedena"));
  // No file under this underscore name may remain in the data folder once the new wage list is in
  // place.
  EXPECT_FALSE(fs::exists(data_ + "_MZ_MZLMP.DTA"));
  EXPECT_TRUE(temp_clean());
}

// Each case spoils one condition and leaves the others good, so the expected message points to
// that condition alone.
TEST_F(WageListRestoreTest, RefusedRestoresChangeNothing) {
  struct Case {
    const char* name;
    std::size_t holiday_records;
    bool sick_leave;
    int position_of_12;
    bool check_passes;
    bool check_throws;
    const char* message;
  };
  // With position 3 the master sends employee 12 to the record that carries ID 13; with position 7
  // it points beyond the three records in the file. The default position is 2.
  const Case cases[] = {
      {"different record counts", 2, true, 2, true, false, "nemají stejný počet prvků"},
      {"file missing in the backup", 3, false, 2, true, false, "Nepodařilo se rozzipovat záložní soubor"},
      {"master points at another employee", 3, true, 3, true, false,
       "NOVÁK JANodkazují na chybnou pozici ve mzdových listech"},
      {"master points past the file", 3, true, 7, true, false, "Mzdový list zaměstnance: NOVÁK JAN nelze přečíst"},
      {"period check fails", 3, true, 2, false, false, ""},
      {"period check throws", 3, true, 2, true, true, "Interní chyba: (init před razizuza )"},
  };
  // The cases share one set of files and one snapshot. That works because each refused restore
  // must leave the files as they were, so the next case starts from the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the recorded texts, so a message from the previous case cannot satisfy the check
    // below.
    host_->clear();
    make_backup(c.holiday_records, c.sick_leave);
    positions_[12] = c.position_of_12;
    check_passes_ = c.check_passes;
    check_throws_ = c.check_throws;
    EXPECT_FALSE(RestoreWageLists({}));
    EXPECT_EQ(files(), before_);
    EXPECT_TRUE(host_->saw(c.message)) << host_->texts();
    // The working folder must be gone after a refusal too, not just after a successful restore.
    EXPECT_TRUE(temp_clean());
  }
}

// A failure after any step leaves the three files all old or all restored.
TEST_F(WageListRestoreTest, AFailureAfterAnyStepLeavesOnePeriodWhole) {
  make_backup();
  // The progress values at which the callback throws, one restore for each.
  for (int failing : {10, 11, 12, 16, 18, 19}) {
    SCOPED_TRACE(failing);
    // The exception leaves through the progress callback. The restore has to catch it and return
    // false, since the test only looks at the return value.
    const auto bar = [&](std::string_view, int p) {
      if (p == failing) throw std::runtime_error("stopped");
    };
    EXPECT_FALSE(RestoreWageLists(bar));
    // Below 19 the old files must still be in place, whatever was already prepared. At 19 the
    // exchange is complete: the call still returns false, but the three files must all be the
    // restored ones.
    if (failing < 19) {
      EXPECT_EQ(files(), before_);
    } else {
      EXPECT_TRUE(restored());
      // Puts the current files and their snapshot back, so a value added after 19 would start from
      // the same state as the others.
      write_current();
    }
    EXPECT_TRUE(temp_clean());
  }
}

}  // namespace
}  // namespace pel::services
