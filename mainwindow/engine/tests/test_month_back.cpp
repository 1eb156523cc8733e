// The month back over a company in IN of 02/2026 whose January was computed,
// and the wind-back of the year's GDPR log to January.
#include "mainwindow/engine/MonthBack.h"

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mainwindow/engine/GdprWindBack.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TKmenStream.h"
#include "samples/run_fixture.h"

namespace fs = std::filesystem;
using namespace pel;

namespace {

// Gives each test a company whose January is computed (state 2) and whose February is the current
// period, not yet computed (state 1). The folders are real ones on disk, so the tests can check
// what was renamed, kept or removed.
class MonthBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 1});
    // January after its computation ...
    run_->write_period_files({});
    sp().EnsurePayrollLockFiles();
    // Must be read before the period moves on, because GetPeriodDataDir answers for the period set
    // at that moment.
    january_out_ = sp().GetPeriodDataDir(0);
    // ... and February before it.
    sp().SetPeriod(2, 1);
    fs::create_directories(sp().GetPeriodDataDir(0));
    // February gets January's parameter file as its own, so both periods have one to load.
    fs::copy_file(january_out_ + "MZ_PARAM.DTA", sp().GetPeriodDataDir(0) + "MZ_PARAM.DTA");
    // Placeholder text, not a master file: the tests look just at whether it is present and where
    // it ends up.
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_KMEN.DTA") << "february";
    sp().EnsurePayrollLockFiles();
    // Taken while February is current, as MonthBack changes the period. Its parent_path is the
    // month folder, from which set_aside looks for siblings.
    february_ = sp().GetMonthDir(true);
    (void)mainwindow::SetMonthBackRename({});
  }
  // Also called by hand between the refusal cases, so it must leave everything ready for another
  // SetUp.
  void TearDown() override {
    (void)mainwindow::SetMonthBackRename({});
    params::ResetCompanyParams();
    run_.reset();
  }
  base::TParamSpust_obj& sp() { return base::StartParams(); }
  // The cast holds because host_ installed a RecordingDialogHost; a test that put in a host of
  // another type could not use this accessor.
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // The folders beside February's month folder whose names begin with it.
  std::vector<std::string> set_aside() const {
    std::vector<std::string> names;
    const fs::path month = fs::path(february_).parent_path();
    for (const auto& e : fs::directory_iterator(month.parent_path())) {
      const std::string name = e.path().filename().string();
      // The underscore keeps the month folder itself out: "02" does not match,
      // "02_20260415_10233045" does.
      if (name.starts_with(month.filename().string() + "_")) names.push_back(name);
    }
    return names;
  }

  // Declared before run_, so the recording host is in place when SetUp starts and is still there
  // when run_ is destroyed.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  std::unique_ptr<samples::RunFixture> run_;

 public:
  // Public because the arrange lambdas of the refusal cases reach it through a MonthBackTest
  // reference, which protected access would not allow from a derived test class.
  std::string january_out_, february_;
};

// The normal path: the user agrees, February's folder is renamed as a whole and the period returns
// to January in state 2.
TEST_F(MonthBackTest, TheMonthIsSetAsideAndJanuaryAfterItsComputationIsCurrent) {
  // The answer has to be queued before the call, since MonthBack asks its question while it runs.
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MonthBack(false)) << dialogs().texts();
  EXPECT_EQ(sp().GetMonth(), 1);
  EXPECT_EQ(sp().GetState(), 2);
  EXPECT_FALSE(fs::exists(february_));
  const std::vector<std::string> aside = set_aside();
  ASSERT_EQ(aside.size(), 1u);
  // "02_RRRRMMDD_HHMMSSTT": nothing of the month is lost
  EXPECT_EQ(aside[0].size(), std::string("02_20260415_10233045").size()) << aside[0];
  const std::string month_root = fs::path(february_).parent_path().parent_path().string() + "/";
  // The inner IN/DTA layout is unchanged below the new name, as the whole month folder was
  // renamed.
  EXPECT_TRUE(fs::exists(month_root + aside[0] + "/IN/DTA/MZ_KMEN.DTA"));
  EXPECT_TRUE(fs::exists(january_out_ + "MZ_PARAM.DTA"));
  // The suffix starts with eight digits, an underscore and eight more digits, 17 characters in
  // all, so position 17 is where the personnel variant's mark begins.
  EXPECT_EQ(mainwindow::MonthBackSuffix(true).substr(17), "_P");
}

// Whatever stops the month back, the period, February's files and the folder names must be the
// same as before the call.
TEST_F(MonthBackTest, RefusalsLeaveThePeriodAsItWas) {
  struct Case {
    const char* name;
    std::function<void(MonthBackTest&)> arrange;
    platform::Answer answer;
    std::string message;  // empty: none
  };
  // The held folder is simulated by a rename function that reports failure, so no real lock on the
  // disk is needed.
  const Case cases[] = {
      {"declined", [](MonthBackTest&) {}, platform::Answer::No, ""},
      {"no computed previous month",
       [](MonthBackTest& t) { fs::remove(t.january_out_ + "MZ_PARAM.DTA"); }, platform::Answer::Yes,
       "Nelze načíst soubor parametrů OUT předchozího měsíce"},
      {"month folder held",
       [](MonthBackTest&) { (void)mainwindow::SetMonthBackRename([](const std::string&, const std::string&) { return false; }); },
       platform::Answer::Yes, "Adresář ve MZDY nelze přejmenovat."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each case tears that down and builds
    // afresh. Without it, the January parameter file removed by the second case would also be
    // absent in the third. The framework's own TearDown cleans up after the last case.
    TearDown();
    SetUp();
    // The dialog host outlives the rebuilt company, so texts recorded by the previous case would
    // otherwise be searched again below.
    dialogs().clear();
    c.arrange(*this);
    dialogs().queue_answer(c.answer);
    EXPECT_FALSE(mainwindow::MonthBack(false));
    if (!c.message.empty()) {
      EXPECT_NE(dialogs().texts().find(c.message), std::string::npos) << dialogs().texts();
    }
    EXPECT_EQ(sp().GetMonth(), 2);
    EXPECT_EQ(sp().GetState(), 1);
    EXPECT_TRUE(fs::exists(sp().GetPeriodDataDir(0) + "MZ_KMEN.DTA"));
    EXPECT_TRUE(set_aside().empty());
  }
}

// With true, MonthBack accepts January's IN state when the computed one cannot be loaded. A second
// call from January must then refuse.
TEST_F(MonthBackTest, ThePersonnelVariantFallsBackToInAndMonthOneHasNoPrevious) {
  // January never computed: only its IN exists
  base::TParamSpust_obj january(sp());
  // Set on a copy, so that February stays the current period while January's IN folder is filled.
  january.SetPeriod(1, 1);
  fs::create_directories(january.GetPeriodDataDir(0));
  fs::copy_file(january_out_ + "MZ_PARAM.DTA", january.GetPeriodDataDir(0) + "MZ_PARAM.DTA");
  fs::copy_file(january_out_ + "MZ_PARAM.LCK", january.GetPeriodDataDir(0) + "MZ_PARAM.LCK");
  // The files had to be copied out first. The path ends in a separator, so parent_path drops just
  // that and the data folder itself is removed.
  fs::remove_all(fs::path(january_out_).parent_path());
  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MonthBack(true)) << dialogs().texts();
  EXPECT_NE(dialogs().texts().find("vrátíme se do něj"), std::string::npos);
  EXPECT_EQ(sp().GetMonth(), 1);
  // State 1 shows that the IN state was taken; the normal path ends in state 2.
  EXPECT_EQ(sp().GetState(), 1);
  ASSERT_EQ(set_aside().size(), 1u);
  EXPECT_TRUE(set_aside()[0].ends_with("_P"));

  // from January there is nowhere to go back to
  dialogs().clear();
  // Agreeing again makes sure that the refusal comes from the absent previous month and not from
  // the user's answer.
  dialogs().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(mainwindow::MonthBack(true));
  EXPECT_NE(dialogs().texts().find("nelze načíst ani soubor parametrů stavu IN předchozího měsíce"),
            std::string::npos);
  EXPECT_EQ(sp().GetMonth(), 1);
  EXPECT_TRUE(fs::exists(january.GetPeriodDataDir(0) + "MZ_PARAM.DTA"));
}

}  // namespace


namespace {


// One log entry in short form. kind is stored as the action, and time needs no real date because
// small ascending numbers are enough to order the entries.
struct LogRecord {
  int employee;
  int kind;
  int month;
  double time;
};

// The label record, then one file record per entry.
void write_log(const std::string& path, const std::vector<LogRecord>& records) {
  // The buffer starts as one zero-filled record standing for the label, so data begins at the
  // second record, where read_log starts too.
  std::vector<std::uint8_t> bytes(pel::records::kGdprLogRecordSize, 0);
  for (const LogRecord& r : records) {
    pel::records::TGdprLogFileRecord rec{};
    auto f = pel::records::logs::Fields(rec);
    f.set(pel::records::gdprlog::EMPLOYEE_ID, r.employee);
    f.set(pel::records::gdprlog::TIME, r.time);
    f.set(pel::records::gdprlog::ACTION, static_cast<std::uint8_t>(r.kind));
    f.set(pel::records::gdprlog::PERIOD_MONTH, static_cast<std::uint8_t>(r.month));
    // An entry without a month gets no year either; the others all belong to 2026.
    f.set(pel::records::gdprlog::PERIOD_YEAR, r.month == 0 ? 0 : 2026);
    bytes.insert(bytes.end(), rec.begin(), rec.end());
  }
  fs::create_directories(fs::path(path).parent_path());
  // Opening the file this way empties it, so each case starts from its own entries alone.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// (employee, kind) of every data record.
std::vector<std::pair<int, int>> read_log(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::pair<int, int>> out;
  // Skips the label and stops before an incomplete record. A file of three record lengths gives
  // two pairs; a file with just the label, or none at all, gives an empty list.
  for (std::size_t at = pel::records::kGdprLogRecordSize; at + pel::records::kGdprLogRecordSize <= bytes.size();
       at += pel::records::kGdprLogRecordSize) {
    pel::records::TGdprLogFileRecord rec{};
    std::memcpy(rec.data(), bytes.data() + at, rec.size());
    const auto f = pel::records::logs::Fields(rec);
    out.emplace_back(f.i32(pel::records::gdprlog::EMPLOYEE_ID), f.u8(pel::records::gdprlog::ACTION));
  }
  return out;
}

// Winds the log back to January 2026 and checks three results: the entries left in the file,
// whether the archive was touched, and which employees have to be taken out of it again.
TEST_F(MonthBackTest, TheGdprLogLosesTheAbandonedMonthOnly) {
  const std::string path = sp().GetGdprLogFilePath(0);
  struct Case {
    const char* name;
    std::vector<LogRecord> log;
    std::vector<std::pair<int, int>> left;
    bool archive_touched;
    // Compared with its order: the first case expects 5 before 6, although the entry moving 6 has
    // the earlier time.
    std::vector<std::int32_t> unarchived;
  };
  // In the first case employees 4 and 5 both have a kind 15 entry in February. Only 5 also has a
  // kind 14 entry, so his pair goes and he is reported, while the lone entry of 4 stays. Employee
  // 6 has kind 14 alone and is reported too.
  const Case cases[] = {
      {"abandoned February",
       {{1, 8, 1, 1}, {2, 9, 1, 2}, {3, 8, 2, 3}, {4, 15, 2, 5}, {5, 15, 2, 6}, {5, 14, 2, 7}, {6, 14, 2, 4}},
       // January's entry stays; an exit of January written in February goes
       // with February; an erasure without its move to the archive stays
       {{1, 8}, {4, 15}},
       true,
       {5, 6}},
      {"nothing after the returned-to month", {{1, 8, 12, 1}, {2, 8, 1, 2}}, {{1, 8}, {2, 8}}, false, {}},
      {"only the abandoned month", {{3, 8, 2, 3}, {4, 11, 2, 4}}, {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_log(path, c.log);
    const mainwindow::TGdprWindBack r = mainwindow::WindBackGdprLog(path, 1, 2026);
    EXPECT_FALSE(r.error) << dialogs().texts();
    EXPECT_EQ(read_log(path), c.left);
    EXPECT_EQ(r.archive_touched, c.archive_touched);
    EXPECT_EQ(r.unarchived, c.unarchived);
    // The file must really shrink, label included: two entries left make three record lengths,
    // none left makes one.
    EXPECT_EQ(fs::file_size(path), (c.left.size() + 1) * pel::records::kGdprLogRecordSize);
  }
  // A log that does not exist is no error, and the wind-back must not create one.
  fs::remove(path);
  EXPECT_FALSE(mainwindow::WindBackGdprLog(path, 1, 2026).error);
  EXPECT_FALSE(fs::exists(path));
}

// An employee moved to the archive in the abandoned month has his archive
// record marked void, so that he is not in the archive twice when January's
// next month moves him again; the others of the archive stay as they were.
// Without an archive to mark the user is told and the month back goes on.
TEST_F(MonthBackTest, TheMonthBackMarksVoidTheArchiveRecordsOfTheAbandonedMonth) {
  // The three employees' master file serves as the archive.
  run_->write_period_files(samples::RunFixture::three_employees());
  const std::string written = run_->data_dir();
  const std::string archive = sp().GetMasterArchiveFilePath(0);
  fs::create_directories(fs::path(archive).parent_path());
  fs::copy_file(written + "MZ_KMEN.DTA", archive);
  // The companion file is copied when there is one, under the name the stream derives from the
  // archive's path, so that both parts are found together.
  if (fs::exists(written + "MZ_KMEN2.DTA"))
    fs::copy_file(written + "MZ_KMEN2.DTA", master::TKmenStream::CompanionPathOf(archive));
  // (employee, first name, surname) of every archive record.
  const auto names = [&archive] {
    std::vector<std::tuple<int, std::string, std::string>> out;
    auto stream = master::TKmenStream::CreateForRead(archive);
    // Record 0 is not an employee and is passed over; three employees therefore mean a record
    // count of four.
    for (std::int32_t n = 1; n < stream->GetRecordCount(); ++n) {
      master::KmenImage image;
      EXPECT_EQ(stream->ReadRecord(image, n, false, false), base::TReadLockResult::Read);
      out.emplace_back(image.m().i32(master::kmen::ID_ZAM), image.m().text(master::kmen::KRESTNI),
                       image.m().text(master::kmen::PRIJMENI));
    }
    return out;
  };
  // The expectation is the archive as it was before the call with one entry replaced, so a change
  // to the name of another employee fails the comparison as well.
  auto expected = names();
  ASSERT_EQ(expected.size(), 3u);
  // Guards the index: the entry overwritten next must be the employee whom the log below moves to
  // the archive.
  ASSERT_EQ(std::get<0>(expected[1]), 102);
  // The number stays, so the record can still be found by it. The names are replaced by the month
  // returned to and a note that the record was cancelled.
  expected[1] = {102, "Do: 01/2026", "Zrušeno. Měsíc zpět"};
  // 102 went to the archive in February, 101 left in January.
  const std::string log = sp().GetGdprLogFilePath(0);
  write_log(log, {{101, 8, 1, 1}, {102, 14, 2, 2}});

  dialogs().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(mainwindow::MonthBack(false)) << dialogs().texts();
  EXPECT_EQ(names(), expected);
  // The February entry for 102 leaves the log in the same call that marks his archive record, so
  // log and archive agree again.
  EXPECT_EQ(read_log(log), (std::vector<std::pair<int, int>>{{101, 8}}));

  fs::remove(archive);
  // Called directly with the archive removed: the result is 0 and the user gets a message, with no
  // exception to stop the caller.
  EXPECT_EQ(mainwindow::MarkArchivedEmployeesMonthBack(archive, {102}, 1, 2026), 0);
  EXPECT_NE(dialogs().texts().find("Nepodařilo se otevřít archív kmene. Pokud jste pracovali s archívem"),
            std::string::npos)
      << dialogs().texts();
}

}  // namespace
