/*
 * Tests the personal-data log against real files: single records through the stream, whole files
 * through the list object, and new entries through AppendGdprLogEntry. The fixture supplies a
 * company, a signed-in user, a fixed clock and a recording dialog host, so that stored bytes and
 * shown messages can be compared exactly. Most tests write sample records straight to the log
 * path, run one operation and read the file back as raw bytes. Texts in the file are scrambled
 * Windows-1250, while the list's column texts are UTF-8, which is why the expected strings appear
 * in two encodings.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/anonym/anon_placeholders.h"
#include "core/archive/stored_text_scrambler.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"
#include "records/logs/tests/stored_file_support.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;
using GdprLogBytes = std::vector<std::uint8_t>;
using test::get_scrambled;
using test::put_scrambled;
using test::read_all;
using test::write_all;

// Builds a record as it lies in the file, with the texts already scrambled. Employee, action and
// identifier kind vary; the rest is fixed, and later expectations rely on it: user 12, period
// 3/2026, and time 46082.5, which the list shows as 2026/03/01 12:00:00.
TGdprLogFileRecord sample_record(std::int32_t employee, std::uint8_t action, std::uint8_t kind) {
  TGdprLogFileRecord r{};
  auto f = logs::Fields(r);
  f.set(gdprlog::USER_ID, 12);
  f.set(gdprlog::EMPLOYEE_ID, employee);
  f.set(gdprlog::TIME, 46082.5);
  f.set(gdprlog::ACTION, action);
  put_scrambled(r, gdprlog::FIRST_NAME, "Eva");
  put_scrambled(r, gdprlog::SURNAME, "Nov\xE1kov\xE1");
  put_scrambled(r, gdprlog::IDENTIFIER, "8555121234");
  f.set(gdprlog::IDENTIFIER_KIND, kind);
  put_scrambled(r, gdprlog::NOTE, "pozn\xE1mka");
  put_scrambled(r, gdprlog::LOGIN, "novakova");
  put_scrambled(r, gdprlog::USER_NAME, "Nov\xE1kov\xE1 Eva");
  f.set(gdprlog::PERIOD_MONTH, 3);
  f.set(gdprlog::PERIOD_YEAR, 2026);
  f.set(gdprlog::STATE, 2);
  return r;
}

// The members are built before SetUp runs, so path() already has a company to ask. SetUp then
// replaces the process-wide dialog host, company period and log clock, and TearDown must put them
// back, or later tests in the same process would inherit them.
class GdprLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::SetFileCreationDelay(0);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before ownership moves into scoped_. It is good for reading
    // recorded messages only until TearDown resets scoped_.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    (void)base::SetCompanyPeriod(&company_);
    // Appended entries take their time from this clock, so a fixed value keeps the results the
    // same from run to run.
    logs::SetLogClock([] { return 46082.5; });
    fs::create_directories(fs::path(path()).parent_path());
  }
  void TearDown() override {
    logs::SetLogClock({});
    (void)base::SetCompanyPeriod(nullptr);
    scoped_.reset();
  }
  [[nodiscard]] std::string path() const { return fixture_.params().GetGdprLogFilePath(0); }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  testsupport::TestCurrentUser user_{{.ID = 12, .Task = 0, .Login = "novakova", .First = "Eva", .Last = "Nováková"}};
  samples::TestCompanyPeriod company_{{.year = 2026, .month = 3, .company_id = 25596641}};
};

TEST_F(GdprLogTest, RecordsRoundTripByteForByteAndAppendsFollowTheCount) {
  const TGdprLogFileRecord original = sample_record(41, 8, 1);
  write_all(path(), GdprLogBytes(original.begin(), original.end()));
  {
    auto stream = TGdprLogStream::CreateSharedReadWrite(path());
    TGdprLogEntry entry{};
    ASSERT_TRUE(stream->ReadEntry(entry, 0));
    EXPECT_EQ(logs::Fields(entry).i32(gdprlog::ENTRY_NUMBER), 0);
    // The entry number chooses the place in the file. Changing it from 0 to 1 makes WriteEntry put
    // the same content behind the first record instead of over it.
    logs::Fields(entry).set(gdprlog::ENTRY_NUMBER, 1);
    ASSERT_TRUE(stream->WriteEntry(entry, false));
  }
  GdprLogBytes bytes = read_all(path());
  ASSERT_EQ(bytes.size(), 2u * kGdprLogRecordSize);
  // Reading unscrambles the texts and writing scrambles them again, so equal bytes show that the
  // two steps cancel out exactly. They also show that the changed entry number does not alter the
  // stored bytes.
  EXPECT_TRUE(std::equal(original.begin(), original.end(), bytes.begin() + kGdprLogRecordSize));

  // Only the employee's data is passed in. User 12, login, period month 3 and state 2 must be
  // filled in from the current user and company, which the checks below confirm.
  ASSERT_TRUE(AppendGdprLogEntry({.employee_id = 77, .action = 6, .first_name = "Jan", .surname = "Černý",
                                  .identifier = "8001010001", .identifier_kind = 1}));
  bytes = read_all(path());
  ASSERT_EQ(bytes.size(), 3u * kGdprLogRecordSize);
  const TGdprLogFileRecord third = test::record_at<kGdprLogRecordSize>(bytes, 2);
  const auto f = logs::Fields(third);
  EXPECT_EQ(f.i32(gdprlog::EMPLOYEE_ID), 77);
  EXPECT_EQ(f.i32(gdprlog::USER_ID), 12);
  // The literal is split because a hex escape takes in all hex digits that follow: in "\xC8ern"
  // the letter e would become part of the number.
  EXPECT_EQ(get_scrambled(third, gdprlog::SURNAME), "\xC8" "ern\xFD");
  EXPECT_EQ(get_scrambled(third, gdprlog::LOGIN), "novakova");
  EXPECT_EQ(f.u8(gdprlog::PERIOD_MONTH), 3);
  EXPECT_EQ(f.u8(gdprlog::STATE), 2);
  // The bytes from 231 to the end of the 293-byte record, 62 in all, must be zero in a fresh entry
  // rather than hold leftovers from memory.
  EXPECT_TRUE(std::all_of(third.begin() + 231, third.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(GdprLogTest, ItemsSortsAndNotes) {
  GdprLogBytes file;
  // File order is record 0 = employee 5 with action 6, record 1 = employee 5 with action 8, record
  // 2 = employee 3 with action 15. The sort below reverses this, so that list position and record
  // number differ.
  for (const auto& r : {sample_record(5, 6, 1), sample_record(5, 8, 2), sample_record(3, 15, 3)})
    file.insert(file.end(), r.begin(), r.end());
  write_all(path(), file);

  TExtObjectListGdprLog list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  Type_GdprLog_obj* first = list.RecordAt(0);
  double value = 0;
  std::string text;
  struct Case {
    int code;
    std::string text;
  };
  for (const Case& c : {Case{10294, "2026/03 OUT"}, Case{10295, "0"}, Case{10296, "Zavedení"},
                        Case{10297, "Nováková Eva"}, Case{10298, "Rodné číslo"},
                        Case{10299, "2026/03/01 12:00:00"}}) {
    ASSERT_TRUE(first->GetItem("", c.code, value, text, 0)) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
  }
  EXPECT_EQ(first->Description(), "Zavedení; 2026/03 OUT; Rodné číslo: 8555121234");
  EXPECT_EQ(first->Detail(), "zam.: Nováková Eva; ID: 5; poznámka");
  // The action column is read-only through this call, while the note column 10208 further down
  // accepts a new text.
  EXPECT_FALSE(first->SetItemByCode(10296, 0, "x"));
  EXPECT_EQ(list.RecordAt(3), nullptr);
  // The message gives the last valid index and then the one asked for: with three entries, index 3
  // reads as 2 < 3.
  EXPECT_EQ(host_->entries().back().message.text, "CHYBA: Počet prvků GdprLog je menší než hledaný Index: 2 < 3");

  // Sort 1: within one employee and period the higher action comes first.
  list.SortByIndex(1, -1, false);
  // Employee 3 comes before employee 5, and within employee 5 action 8 comes before 6, so the list
  // now holds records 2, 1, 0.
  EXPECT_EQ(list.RecordAt(0)->EmployeeId(), 3);
  EXPECT_EQ(list.RecordAt(1)->ActionCode(), 8);
  EXPECT_EQ(list.RecordAt(2)->ActionCode(), 6);

  // The same note (trailing blanks aside) changes nothing; a new one is saved
  // at its own record and nowhere else.
  Type_GdprLog_obj* e = list.FindByRecordNumber(0);
  // Record 0 is now last in the list, so a save that went by list position would hit the wrong
  // record.
  ASSERT_TRUE(e->SetItemByCode(10208, 0, "poznámka   "));
  EXPECT_FALSE(e->IsChanged());
  ASSERT_TRUE(e->SetItemByCode(10208, 0, "nová"));
  EXPECT_TRUE(e->IsChanged());
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
  EXPECT_FALSE(e->IsChanged());
  const GdprLogBytes after = read_all(path());
  ASSERT_EQ(after.size(), file.size());
  EXPECT_EQ(get_scrambled(test::record_at<kGdprLogRecordSize>(after, 0), gdprlog::NOTE), "nov\xE1");
  // Records 1 and 2 must stay identical byte for byte, although SaveAll ran over the whole list.
  EXPECT_TRUE(std::equal(file.begin() + kGdprLogRecordSize, file.end(), after.begin() + kGdprLogRecordSize));
}

TEST_F(GdprLogTest, WriteWithUnlockOfAnUnlockedRecordIsRefused) {
  const TGdprLogFileRecord r = sample_record(5, 6, 1);
  write_all(path(), GdprLogBytes(r.begin(), r.end()));
  auto stream = TGdprLogStream::CreateSharedReadWrite(path());
  TGdprLogEntry entry{};
  ASSERT_TRUE(stream->ReadEntry(entry, 0));
  logs::Fields(entry).set(gdprlog::ACTION, 9);
  // The second argument asks to release a lock after writing. The entry was read without taking
  // one, so the write is refused before anything reaches the disk.
  EXPECT_FALSE(stream->WriteEntry(entry, true));
  EXPECT_EQ(host_->entries().back().message.text, "Nastaveno \"Odemknout\" a není zamknuto");
  // The file still holds action 6; the 9 was set only in the entry in memory.
  EXPECT_EQ(logs::Fields(test::record_at<kGdprLogRecordSize>(read_all(path()), 0)).u8(gdprlog::ACTION), 6);
}

// Each process adds its entries by its own calls, so choosing the next record and writing it must
// not interleave between processes. An overlap would leave a shorter file or a missing employee
// number.
TEST_F(GdprLogTest, ProcessesAppendingAtOnceNeverShareARecord) {
  constexpr int kProcesses = 4;
  constexpr int kPerProcess = 250;
  // A fatal assertion inside a helper leaves only the helper, so the macro is needed to stop this
  // test as well.
  ASSERT_NO_FATAL_FAILURE(test::run_in_processes(kProcesses, [](int p) {
    bool ok = true;
    for (int i = 0; i < kPerProcess; ++i) {
      TGdprLogEvent event;
      // Gives the processes separate ranges: process 0 uses 1000 to 1249 and process 3 uses 4000
      // to 4249. Each entry is therefore unique and a lost one can be noticed.
      event.employee_id = (p + 1) * 1000 + i;
      event.action = 6;
      // The append stands on the left of && so that it still runs after an earlier failure.
      ok = AppendGdprLogEntry(event) && ok;
    }
    return ok;
  }));
  const GdprLogBytes bytes = read_all(path());
  // 4 times 250 entries of 293 bytes make 293000 bytes.
  ASSERT_EQ(bytes.size(), kProcesses * kPerProcess * kGdprLogRecordSize);
  std::set<std::int32_t> ids;
  for (std::size_t n = 0; n < kProcesses * kPerProcess; ++n)
    ids.insert(logs::Fields(test::record_at<kGdprLogRecordSize>(bytes, n)).i32(gdprlog::EMPLOYEE_ID));
  EXPECT_EQ(ids.size(), kProcesses * kPerProcess);
}

TEST_F(GdprLogTest, AnonymisedRecordKeepsItsShape) {
  core::AnonReplacementMaps maps;
  // Both maps are keyed by the employee number as text. Employee 5 is listed, while employee 9,
  // used further down, is not.
  maps.AnonPersonMap = {{"5", "5"}};
  maps.AnonBirthNumberMap = {{"5", "8555129876"}};
  // AnonymizeGdprLogRecord takes no maps as an argument; it works with those of the run that is in
  // scope.
  core::AnonRunScope run(maps);

  TGdprLogFileRecord kind1 = sample_record(5, 6, 1);
  put_scrambled(kind1, gdprlog::LOGIN, "");
  // Sets the login's length byte to zero directly, so that the record has a truly empty login and
  // not one made of padding.
  kind1[gdprlog::LOGIN.kOffset] = 0;
  AnonymizeGdprLogRecord(kind1);
  // The replacement 8555129876 from the map is stored in the written form, with a slash after the
  // sixth digit.
  EXPECT_EQ(get_scrambled(kind1, gdprlog::IDENTIFIER), "855512/9876");
  EXPECT_EQ(get_scrambled(kind1, gdprlog::SURNAME), "P\xF8\xEDjmen\xED" "5");
  EXPECT_EQ(get_scrambled(kind1, gdprlog::FIRST_NAME), "Jm\xE9no");
  EXPECT_EQ(logs::StoredLength(kind1, gdprlog::LOGIN), 0);  // an empty login stays empty
  EXPECT_EQ(get_scrambled(kind1, gdprlog::USER_NAME), "\xDA\xE8" "etn\xED jm\xE9no  12");
  EXPECT_EQ(get_scrambled(kind1, gdprlog::NOTE), "pozn\xE1mka");

  TGdprLogFileRecord kind2 = sample_record(9, 6, 2);
  AnonymizeGdprLogRecord(kind2);
  EXPECT_EQ(get_scrambled(kind2, gdprlog::IDENTIFIER), "XXXXX");
  // Employee 9 has no replacement, so the surname is built from the employee's own number with an
  // e behind it, giving 9e.
  EXPECT_EQ(get_scrambled(kind2, gdprlog::SURNAME), "P\xF8\xEDjmen\xED" "9e");
  EXPECT_EQ(get_scrambled(kind2, gdprlog::LOGIN), " 12");
}

TEST_F(GdprLogTest, NoteIsReachedThroughTheDefinitionFile) {
  // The definition files must be loaded before items can be asked for by key, as ItemText and
  // ItemInteger do below.
  InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const TGdprLogFileRecord r = sample_record(5, 6, 1);
  write_all(path(), GdprLogBytes(r.begin(), r.end()));
  TExtObjectListGdprLog list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  EXPECT_EQ(list.RecordAt(0)->ItemText("GLPoz"), "poznámka");
  EXPECT_EQ(list.RecordAt(0)->ItemInteger("GLIdZ"), 5);
  EXPECT_EQ(list.RecordAt(0)->ItemInteger("GLFP"), 0);
  FreeDfdFiles();
}

}  // namespace
}  // namespace pel::records

namespace pel::records {
namespace {

// A position means the place in the file, not in the list. Dropping record 1 leaves employee 43 at
// list index 1, yet it must still be found under position 2.
TEST_F(GdprLogTest, FindByPositionAnswersTheEntryStoredThere) {
  GdprLogBytes file;
  for (std::int32_t employee : {41, 42, 43}) {
    const auto r = sample_record(employee, 1, 1);
    file.insert(file.end(), r.begin(), r.end());
  }
  write_all(path(), file);
  TExtObjectListGdprLog list;
  ASSERT_EQ(list.Load([](core::TObject*, std::int32_t n) { return n != 1; }), core::LoadResult::Loaded);
  struct Case {
    std::int32_t position;
    std::int32_t employee;  // 0: none found
  };
  // Position 1 is stored but was filtered out of the list.
  for (const Case& c : {Case{0, 41}, Case{2, 43}, Case{1, 0}, Case{3, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.position);
    Type_GdprLog_obj* e = list.FindByPosition(c.position);
    // A null result is turned into 0, so the filtered-out position and those outside the file
    // share one expectation.
    EXPECT_EQ(e ? e->EmployeeId() : 0, c.employee);
  }
}

}  // namespace
}  // namespace pel::records
