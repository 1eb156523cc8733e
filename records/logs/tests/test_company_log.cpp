/*
 * Checks the company log from AddCompanyLogEvent, which gathers the user, the company period, the
 * start parameters and the clock into one 199-byte record, to the list that loads such records and
 * the items computed from them. Failures are followed through the recorded dialog messages and
 * waits. The program's own event log is tested beside it, with raw records of the same length.
 * User, company, clock and scrambling are process-wide settings, so the fixture sets them for each
 * test and takes them back afterwards.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/stored_text_scrambler.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/company_log.h"
#include "records/logs/event_log.h"
#include "records/logs/log_record_io.h"
#include "records/logs/tests/stored_file_support.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "samples/stored_records.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;
using CompanyLogBytes = std::vector<std::uint8_t>;
using test::read_all;

// Replaces each source that AddCompanyLogEvent draws on. The waits are collected in waits_ instead
// of being slept through, so a test can check how often and how long the code would have paused.
class CompanyLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::SetFileCreationDelay(0);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    (void)base::SetCompanyPeriod(&company_);
    SetCompanyLogSources({
        .now = [] { return 46082.5; },  // 1 March 2026, noon
        .wait = [this](int ms) { waits_.push_back(ms); },
    });
    core::SetStoredTextScrambling(true);
  }
  // The wait source holds a pointer to this fixture and the period points to its member company_,
  // so both must be withdrawn before the fixture is destroyed. Scrambling is switched on again
  // because a test may have turned it off.
  void TearDown() override {
    ResetCompanyLogSources();
    (void)base::SetCompanyPeriod(nullptr);
    core::SetStoredTextScrambling(true);
    scoped_.reset();
  }
  [[nodiscard]] std::string log_path() const { return fixture_.params().GetCompanyLogFilePath(0); }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2, .run_mode = 2, .kind = 5}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  testsupport::TestCurrentUser user_{{.ID = 12, .Task = 0, .Login = "novakova", .First = "Eva", .Last = "Nováková"}};
  samples::TestCompanyPeriod company_{{.year = 2026, .month = 3, .company_id = 25596641}};
  std::vector<int> waits_;
};

TEST_F(CompanyLogTest, OneEventIsTheDocumentedRecordByteForByte) {
  core::SetStoredTextScrambling(false);  // so that the texts can be read in the expected bytes
  ASSERT_TRUE(AddCompanyLogEvent(2));

  // Starts as zeros, so the unused bytes behind each text and at the record's end must be written
  // as zeros too.
  CompanyLogBytes expected(199, 0);
  expected[0] = 12;  // user number
  samples::StoreDouble(expected.data() + 4, 46082.5);
  expected[12] = 2;   // "Výpočet"
  expected[13] = 0;   // spare text empty
  expected[24] = 15;  // task 0 is logged as the payroll program
  const std::string login = "novakova";
  expected[25] = static_cast<std::uint8_t>(login.size());
  std::copy(login.begin(), login.end(), expected.begin() + 26);
  const std::string name = "Nov\xE1kov\xE1 Eva";  // Windows-1250
  expected[46] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), expected.begin() + 47);
  const std::uint32_t ico = 25596641;
  // Lowest byte first: the number is 0x018692E1, stored as E1 92 86 01. The year below follows the
  // same order, 2026 = 0x07EA as EA 07.
  for (int i = 0; i < 4; ++i) expected[96 + i] = static_cast<std::uint8_t>(ico >> (8 * i));
  expected[100] = 2;  // run mode
  expected[101] = 3;  // period month
  expected[102] = 2026 & 0xFF;
  expected[103] = 2026 >> 8;
  expected[104] = 2;  // OUT
  expected[105] = 5;  // computation kind of the start parameters

  EXPECT_EQ(read_all(log_path()), expected);
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
}

TEST_F(CompanyLogTest, AppendsKeepEarlierRecordsAndTextsAreStoredScrambled) {
  // The 26 letters must be cut to the field's 20 before scrambling, which is why the stored bytes
  // are compared with the scrambled form of the first 20.
  user_.facts->Login = "abcdefghijklmnopqrstuvwxyz";  // cut to 20
  ASSERT_TRUE(AddCompanyLogEvent(1));
  ASSERT_TRUE(AddCompanyLogEvent(13));
  const CompanyLogBytes file = read_all(log_path());
  ASSERT_EQ(file.size(), 398u);
  EXPECT_EQ(file[12], 1);
  // The second record starts at byte 199, so its event number is at 199 + 12.
  EXPECT_EQ(file[199 + 12], 13);
  const std::string stored(file.begin() + 26, file.begin() + 26 + file[25]);
  EXPECT_EQ(stored, core::ScrambleStoredText("abcdefghijklmnopqrst"));
  EXPECT_NE(stored, "abcdefghijklmnopqrst");

  TExtObjectListFirmaLog list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  Type_FirmaLog_obj* second = list.RecordAt(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->UserLogin(), "abcdefghijklmnopqrst");
  EXPECT_EQ(second->ActionCode(), 13);
  EXPECT_EQ(list.RecordAt(2), nullptr);
  // Asking past the end gives null and also a message, with the last valid index 1 against the
  // requested 2.
  EXPECT_TRUE(host_->saw("CHYBA: Počet prvků FirmaLog je menší než hledaný Index: 1 < 2"));
}

TEST_F(CompanyLogTest, HeldFileGetsTheSecondAttemptThenTheMessage) {
  ASSERT_TRUE(AddCompanyLogEvent(1));
  {
    // Keeps the log open for the length of the block, so both attempts of the append fail; the
    // block's end releases it before the file is read.
    auto holder = TFirmaLogStream::CreateForUpdate(log_path(), 0);  // another user's append
    EXPECT_FALSE(AddCompanyLogEvent(2));
  }
  // Exactly one pause of 500 ms, so there are two attempts and no more.
  EXPECT_EQ(waits_, std::vector<int>{500});
  EXPECT_TRUE(host_->saw("a opakovaně se nedaří soubor otevřít nebo založit."));
  EXPECT_EQ(read_all(log_path()).size(), 199u);  // nothing lost, nothing half-written
}

TEST_F(CompanyLogTest, MissingLogFolderOfANewYearIsCreated) {
  // Removes the folder together with any log in it. The append has to create both at the first
  // attempt, as the empty waits_ shows.
  fs::remove_all(fs::path(log_path()).parent_path());
  ASSERT_TRUE(AddCompanyLogEvent(6));
  EXPECT_EQ(read_all(log_path()).size(), 199u);
  EXPECT_TRUE(waits_.empty());
}

TEST_F(CompanyLogTest, MissingObjectsAreReportedAndNothingIsWritten) {
  struct Case {
    bool user;
    bool company;
    const char* fragment;
  };
  for (const Case& c : {Case{false, true, "není naplněn objekt Uživatele"},
                        Case{true, false, "není naplněn objekt Parametrů firmy"}}) {
    // One object is taken away per case and both are put back at the end of the round, so each
    // refusal has a single cause.
    auto saved_user = user_.facts;
    if (!c.user) user_.facts.reset();
    if (!c.company) (void)base::SetCompanyPeriod(nullptr);
    EXPECT_FALSE(AddCompanyLogEvent(1));
    EXPECT_TRUE(host_->saw(c.fragment));
    user_.facts = saved_user;
    (void)base::SetCompanyPeriod(&company_);
  }
  // The refusal comes before the log is opened; otherwise an empty file would have been created.
  EXPECT_FALSE(fs::exists(log_path()));
}

TEST_F(CompanyLogTest, ComputedItemsAndDescription) {
  TFirmaLogEntry entry{};
  // A view onto entry: each set writes straight into the record's bytes.
  auto fields = logs::Fields(entry);
  fields.set(firmalog::EVENT, 2);
  fields.set(firmalog::RUN_MODE, 1);
  fields.set(firmalog::PERIOD_MONTH, 3);
  fields.set(firmalog::PERIOD_YEAR, 2026);
  fields.set(firmalog::STATE, 2);
  fields.set(firmalog::COMPUTATION_KIND, 3);
  fields.set(firmalog::COMPANY_ID, 7);
  fields.set(firmalog::TIME, 46082.5);
  auto obj = Type_FirmaLog_obj::CreateFromRecord(entry);

  struct Case {
    int code;
    const char* text;
    double value;
  };
  for (const Case& c : {Case{10395, "Výpočet", 0}, Case{10396, "2026/03 OUT", 0}, Case{10397, "PouzeČtení", 0},
                        Case{10399, "2026/03/01 12:00:00", 0}, Case{10311, "Všichni", 3}}) {
    // Neither starting value is a valid answer, so the call must fill both the text and the
    // number. Most of these items carry 0 as their number; only the computation kind returns its
    // stored 3.
    double value = -1;
    std::string text;
    ASSERT_TRUE(obj->GetItem("", c.code, value, text, 0));
    EXPECT_EQ(text, c.text) << c.code;
    EXPECT_EQ(value, c.value) << c.code;
  }
  fields.set(firmalog::COMPUTATION_KIND, 5);
  // 40 has no event text and the user texts were not set, so the description below begins with
  // empty parts whose separators remain.
  fields.set(firmalog::EVENT, 40);
  obj->AssignRecord(entry);
  double value = 0;
  std::string text;
  ASSERT_TRUE(obj->GetItem("", 10311, value, text, 0));
  EXPECT_EQ(text, "Skupina");
  // The event text is derived from the event number, so setting it is refused.
  EXPECT_FALSE(obj->SetItemByCode(10395, 0, "x"));
  EXPECT_EQ(obj->Description(), "; ; 2026/03 OUT; PouzeČtení; Skupina; IČ: 7");
}

TEST_F(CompanyLogTest, ProgramEventLogItemsAndAllYears) {
  TKovraLogEntry entry{};
  auto fields = logs::Fields(entry);
  fields.set(kovralog::EVENT, 9);
  fields.set(kovralog::APP_KIND, 20);
  fields.set(kovralog::YEAR, 2026);
  fields.set(kovralog::COMPANY, 7);
  auto obj = Type_KovraLog_obj::CreateFromRecord(entry);
  double value = 0;
  std::string text;
  ASSERT_TRUE(obj->GetItem("", 10407, value, text, 0));
  // Company numbers are padded to three digits. 0xFFFF, set further below, shows as an empty text
  // while the number still comes back as 65535.
  EXPECT_EQ(text, "007");
  ASSERT_TRUE(obj->GetItem("", 10498, value, text, 0));
  EXPECT_EQ(text, "KOVRA");
  EXPECT_EQ(obj->Description(), "verze 2026; KOVRA; 007; neznámá akce č. 9");
  fields.set(kovralog::COMPANY, 0xFFFF);
  obj->AssignRecord(entry);
  ASSERT_TRUE(obj->GetItem("", 10407, value, text, 0));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 65535);

  // Only this year's log exists; one record written by the launcher.
  const std::string path = fixture_.params().GetProgramLogFilePath(2026);
  CompanyLogBytes record(199, 0);
  record[12] = 3;
  record[13] = 20;
  // The trailing blanks are scrambled along with the text; TaskText must drop them after
  // unscrambling.
  const std::string task = core::ScrambleStoredText("Mzdy   ");
  record[89] = static_cast<std::uint8_t>(task.size());
  std::copy(task.begin(), task.end(), record.begin() + 90);
  {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
  TExtObjectListKovraLog list;
  // Goes through the yearly logs and must count the missing ones as empty instead of failing, so
  // the single record of 2026 is all that is found.
  ASSERT_EQ(list.LoadAllYears({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RecordAt(0)->TaskText(), "Mzdy");
  // Loading also leaves a log on disk for each earlier year from 2018 on, though the test wrote
  // only the one for 2026.
  for (int year = 2018; year <= 2025; ++year)
    EXPECT_TRUE(fs::exists(fixture_.params().GetProgramLogFilePath(static_cast<std::uint16_t>(year)))) << year;
}

TEST_F(CompanyLogTest, DefinitionFilesReachTheEntryBuffers) {
  // ItemText and ItemInteger look items up by key in the definition files, which therefore have to
  // be loaded first. The expected values are the fixture's user and company, so a definition
  // pointing to the wrong place in the entry would show.
  InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  ASSERT_TRUE(AddCompanyLogEvent(8));
  TExtObjectListFirmaLog list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.RecordAt(0)->ItemText("FLLog"), "novakova");
  EXPECT_EQ(list.RecordAt(0)->ItemInteger("FLIco"), 25596641);
  EXPECT_EQ(list.RecordAt(0)->ItemInteger("FLPoz"), 0);
  FreeDfdFiles();
}

}  // namespace
}  // namespace pel::records
