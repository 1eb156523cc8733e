// Preparing the wage-assessment documents over a fixture period: the
// documents from the default one, when they are made again and when not,
// a failed write that keeps the user's changed documents, and the default
// file made when missing.
#include <gtest/gtest.h>
#include "core/progress/TShowObject.h"
#include "testsupport/main/test_dirs.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "editors/monthly/overviews/engine/WageAssessmentDocuments.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "platform/bytes/record.h"
#include "platform/clock/clock.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::editors::overviews {
namespace {

namespace fs = std::filesystem;
namespace kmen = ::pel::master::kmen;

// Builds a local time at 10 o'clock on the given day. The C structure counts years from 1900 and
// months from 0, hence the two subtractions, and -1 leaves it to mktime to find out whether
// daylight saving applies.
platform::WallTime At(int day, int month, int year) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 10;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Turns a date into day, month and year in a vector, which the test macros can compare and print.
std::vector<int> DateOf(core::TYPDATUM d) { return {d.DEN, d.MES, d.ROK}; }

// Record n of a letters' file (0 = the label) through the fields of its kind.
platform::ConstByteView Letter(const std::vector<std::uint8_t>& file, std::size_t n) {
  // Records have a fixed length, so record n starts at n times that length; the view covers just
  // the kSize bytes that hold fields. It points into the caller's vector and is valid only as long
  // as that vector lives.
  const std::size_t at = n * static_cast<std::size_t>(payrolldata::kMzdVymFileRecordLength);
  return platform::ConstByteView(std::span(file).subspan(at, payrolldata::mzvym::kSize));
}

// The document date is the default's date if one is set, otherwise today. The wage in the default
// wins unless it is 0, in which case the employee's own is taken. Validity starts on the first day
// of the month after today, even with a set date: on 3 March with 20 February set it is 1 April,
// not 1 March.
TEST(WageAssessmentDocument, DatesAndBasicWageFollowTheDefaultOrTheEmployee) {
  struct Case {
    const char* what;
    platform::WallTime today;
    std::int32_t default_wage;
    std::vector<int> default_date;  // day, month, year; year 0 = none
    std::int32_t wage;
    std::vector<int> document_date, valid_from;
  } const cases[] = {
      {"31 January", At(31, 1, 2026), 0, {0, 0, 0}, 30000, {31, 1, 2026}, {1, 2, 2026}},
      {"15 December", At(15, 12, 2026), 0, {0, 0, 0}, 30000, {15, 12, 2026}, {1, 1, 2027}},
      {"a set date, no wage", At(3, 3, 2026), 0, {20, 2, 2026}, 30000, {20, 2, 2026}, {1, 4, 2026}},
      {"a wage in the default", At(3, 3, 2026), 25000, {0, 0, 0}, 25000, {3, 3, 2026}, {1, 4, 2026}},
  };
  for (const auto& c : cases) {
    // Fixes today's date until the end of this round, so the expected dates do not depend on the
    // day the test runs.
    const platform::ScopedFixedClock clock(c.today);
    payrolldata::Type_MzdVym_obj defaults;
    // A wage of 0 here and a date with year 0 below both mean that the default leaves the value
    // open.
    defaults.SetBaseWage(c.default_wage);
    defaults.SetLetterDate({static_cast<std::uint8_t>(c.default_date[0]), static_cast<std::uint8_t>(c.default_date[1]),
                            static_cast<std::uint16_t>(c.default_date[2])});
    defaults.SetText(2, "Osobní ohodnocení");
    defaults.SetOption(2, true);
    master::KmenImage img;
    img.m().set_i32(kmen::ID_ZAM, 117);
    img.m().set_i32(kmen::MZDZAKLAD, 30000);
    auto employee = std::make_unique<master::Type_Kmen_obj>();
    employee->SetRecord(img, true);
    const auto d = WageAssessmentDocumentFor(defaults, *employee);
    EXPECT_EQ(d.EmployeeId(), 117) << c.what;
    EXPECT_EQ(d.BaseWage(), c.wage) << c.what;
    EXPECT_EQ(DateOf(d.LetterDate()), c.document_date) << c.what;
    EXPECT_EQ(DateOf(d.ValidFrom()), c.valid_from) << c.what;
    // Texts and options have no counterpart in the master record; they must arrive from the
    // default unchanged.
    EXPECT_EQ(d.Text(2), "Osobní ohodnocení") << c.what;
    EXPECT_TRUE(d.Option(2)) << c.what;
  }
}

// A period of month 1 with three employees and a fixed clock at 31 January 2026. The questions and
// messages the code raises go to a recording host, which answers from a queue and keeps what was
// said.
struct WageAssessmentFiles : ::testing::Test {
  WageAssessmentFiles() : clock(At(31, 1, 2026)) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    fixture.WriteMaster({{.id = 101, .oscis = 1, .name = "NOVÁK JAN"},
                         {.id = 102, .oscis = 2, .name = "DVOŘÁK PETR"},
                         {.id = 103, .oscis = 3, .name = "SVOBODA IVO"}});
    // Basic wages 20000, 21000, 22000 in the master records.
    const std::string path = fixture.path("MZ_KMEN.DTA");
    // Opening for both reading and writing keeps the file's content; opening for writing alone
    // would empty it before the wages are patched in.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    // Each employee gets a different wage, 19000 + 1000 * e, so a document built from the wrong
    // record shows up.
    for (int e = 1; e <= 3; ++e)
      master::testing::EditStoredMasterRecord(
          f, e, [e](master::StoredFieldBytes& m) { m.set_i32(kmen::MZDZAKLAD, 19000 + 1000 * e); });
  }
  ~WageAssessmentFiles() override {
    // This runs before the members are destroyed, so the company parameters and the file
    // descriptions are released while the fixture still exists.
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  std::vector<std::uint8_t> Read(const std::string& name) const { return fixture.ReadFile(name); }
  bool Has(const std::string& name) const { return fs::exists(fixture.path(name)); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(fixture.path(name), std::ios::binary) << bytes;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  // Members are built in this order and destroyed in reverse: the clock is fixed before the period
  // files are set up and is released last.
  platform::ScopedFixedClock clock;
  // The plain pointer is for looking at the recorded entries. Ownership passes to `scoped` on the
  // next line, so this must be declared first and never deleted here.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
};

TEST_F(WageAssessmentFiles, EveryEmployeeGetsADocumentInListOrder) {
  ASSERT_TRUE(CreateWageAssessmentDocuments(1));
  const auto bytes = Read("MZ_EMZVYM.DTA");
  // One label record and three documents, 4 * 509 = 2036 bytes.
  ASSERT_EQ(bytes.size(), 4U * 509U);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 509), std::vector<std::uint8_t>(509, 0))
      << "an empty label";
  for (int n = 1; n <= 3; ++n) {
    const platform::ConstByteView r = Letter(bytes, static_cast<std::size_t>(n));
    // Document n belongs to the n-th employee of the list, with IDs 101 to 103.
    EXPECT_EQ(r.i32(payrolldata::mzvym::ID_ZAM), 100 + n) << n;
    EXPECT_EQ(r.i32(payrolldata::mzvym::ZAKLMZDA), 19000 + 1000 * n) << "no default file: the employee's basic wage";
    EXPECT_EQ(DateOf(r.get(payrolldata::mzvym::DATDOPISU)), (std::vector<int>{31, 1, 2026}));
    EXPECT_EQ(DateOf(r.get(payrolldata::mzvym::PLATIOD)), (std::vector<int>{1, 2, 2026}));
  }
  EXPECT_TRUE(Messages().empty());
  // The pass showed its bar and took it away again.
  ASSERT_NE(core::ShowObject().Window(), nullptr);
  // The window itself may stay; what must be gone is the bar.
  EXPECT_EQ(core::ShowObject().Window()->BarCount(), 0U);
}

// Kind 2 leaves existing documents alone without asking. Kind 1 makes them again, and asks first
// only if MZ_NMZVYM.DTA, the user's changed documents, is there. Answering No is not a failure:
// the call still returns true and both files stay.
TEST_F(WageAssessmentFiles, ExistingDocumentsAreMadeAgainOnlyAsTheKindAndTheUserSay) {
  struct Case {
    const char* what;
    std::uint8_t kind;
    bool edited;
    platform::Answer answer;
    bool recreated;
    bool edited_after;
    std::size_t questions;
  } const cases[] = {
      {"kind 2, documents there", 2, false, platform::Answer::Yes, false, false, 0},
      {"kind 2, changed documents there", 2, true, platform::Answer::Yes, false, true, 0},
      {"kind 1, only the made documents", 1, false, platform::Answer::No, true, false, 0},
      {"kind 1, changed documents, No", 1, true, platform::Answer::No, false, true, 1},
      {"kind 1, changed documents, Yes", 1, true, platform::Answer::Yes, true, false, 1},
  };
  for (const auto& c : cases) {
    host->clear();
    // The planted file is two records long, while a fresh one has four, so the size alone tells
    // whether the documents were made again.
    Write("MZ_EMZVYM.DTA", std::string(509 * 2, 'x'));
    if (c.edited) Write("MZ_NMZVYM.DTA", std::string(509 * 2, 'y'));
    // An answer is queued just for the cases that expect a question; the number of recorded
    // entries below shows whether one was asked.
    if (c.questions > 0) host->queue_answer(c.answer);
    EXPECT_TRUE(CreateWageAssessmentDocuments(c.kind)) << c.what;
    EXPECT_EQ(Read("MZ_EMZVYM.DTA").size() == 4U * 509U, c.recreated) << c.what;
    EXPECT_EQ(Has("MZ_NMZVYM.DTA"), c.edited_after) << c.what;
    EXPECT_EQ(host->entries().size(), c.questions) << c.what;
    if (c.questions > 0) {
      EXPECT_EQ(host->entries()[0].message.caption, "Vytvořit znovu?") << c.what;
    }
    // The changed documents are removed so that the next case starts without them, whichever way
    // this one ended.
    fs::remove(fixture.path("MZ_NMZVYM.DTA"));
  }
  EXPECT_TRUE(CreateWageAssessmentDocuments(2)) << "kind 2 with nothing there creates";
}

TEST_F(WageAssessmentFiles, AFailedWriteKeepsTheChangedDocuments) {
  // The made documents cannot be replaced (a folder stands in their place).
  fs::create_directories(fixture.path("MZ_EMZVYM.DTA") + "/x");
  // The folder standing in for the made documents contains "x", so it is not empty and a simple
  // remove could not clear it away.
  Write("MZ_NMZVYM.DTA", std::string(509 * 2, 'y'));
  host->queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(CreateWageAssessmentDocuments(1));
  // The order of steps matters: the changed documents may be dropped only after the new ones are
  // written. Deleting them right after the Yes would lose the user's work here.
  EXPECT_EQ(Read("MZ_NMZVYM.DTA"), std::vector<std::uint8_t>(509 * 2, 'y')) << "the user's changes stay";
  // The first message is the question, the second the failure.
  ASSERT_EQ(Messages().size(), 2U);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the text and leaves the rest open.
  EXPECT_EQ(Messages()[1].rfind("Nepodařilo se uložit jmenovku souboru:\r", 0), 0U) << Messages()[1];
  ASSERT_NE(core::ShowObject().Window(), nullptr);
  EXPECT_EQ(core::ShowObject().Window()->BarCount(), 0U) << "no bar is left behind by a failure";
}

TEST_F(WageAssessmentFiles, TheDefaultFileIsMadeOnlyWhenMissing) {
  ASSERT_TRUE(EnsureWageAssessmentParameters());
  const auto bytes = Read("MZ_MZVYMPAR.DTA");
  ASSERT_EQ(bytes.size(), 2U * 509U);
  std::vector<std::uint8_t> expected(2 * 509, 0);
  // The view writes straight into `expected`, in the record after the label. All bytes stay zero
  // except the two fields set below.
  platform::ByteView defaults{std::span(expected).subspan(509, payrolldata::mzvym::kSize)};
  defaults.set(payrolldata::mzvym::ID_ZAM, -1);
  defaults.set(payrolldata::mzvym::POZICECASTEK, std::uint8_t{122});
  EXPECT_EQ(bytes, expected);
  // An all-zero file differs from a freshly made one, which has -1 and 122 in it, so finding the
  // zeros again proves that it was not replaced.
  Write("MZ_MZVYMPAR.DTA", std::string(509 * 2, '\0'));
  ASSERT_TRUE(EnsureWageAssessmentParameters());
  EXPECT_EQ(Read("MZ_MZVYMPAR.DTA"), std::vector<std::uint8_t>(2 * 509, 0)) << "an existing file stays";
  // Documents made over this default: the default's basic wage 0 gives the employees' own.
  ASSERT_TRUE(CreateWageAssessmentDocuments(1));
  // The bytes returned by Read live until the end of this statement, long enough for the view to
  // read the number from them.
  EXPECT_EQ(Letter(Read("MZ_EMZVYM.DTA"), 1).i32(payrolldata::mzvym::ZAKLMZDA), 20000);
}

}  // namespace
}  // namespace pel::editors::overviews
