// The work-schedule import: the checks of every record, the all-or-nothing
// writing behind the locks, the file read through the exchange object and
// moved by its outcome, and the writing into the master and schedule files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/scheduleimport/ScheduleFields.h"
#include "exchange/scheduleimport/ScheduleImport.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/damaged_dbf.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel;
using namespace pel::exchange;
namespace fs = std::filesystem;

namespace {

// A clean record: shifts and indicators 0, the same hours on days 1 to 30 and none on day 31,
// which fits April. Tests change single values from here, so a finding can come only from the
// change.
scheduleimport::TScheduleInputRecord Record(std::int64_t personal_number, std::int64_t general, int month = 4, int year = 2026,
                            double hours = 8) {
  scheduleimport::TScheduleInputRecord r;
  r.personal_number = personal_number;
  r.general_number = general;
  r.month = month;
  r.year = year;
  for (int d = 1; d <= 30; ++d) r.hours[static_cast<std::size_t>(d)] = hours;
  return r;
}

// The checks' surroundings without any file: processed period April 2026, user ID 7, four
// employees and one existing general schedule, number 5. Both look-ups are set for either kind, so
// one context serves all check tests.
scheduleimport::TScheduleCheckContext Context(int kind) {
  scheduleimport::TScheduleCheckContext c;
  c.kind = kind;
  c.processed_month = 4;
  c.processed_year = 2026;
  c.user_id = 7;
  c.employee = [](std::int32_t pn) -> std::optional<scheduleimport::TScheduleEmployee> {
    // 101 plain, 102 with a schedule at 120, 108 in work state 8, 103 of category 3.
    if (pn == 101) return scheduleimport::TScheduleEmployee{101, 11, 1, 1, "NOVÁK JAN", 0, nullptr};
    // Position 120 marks an existing schedule, which brings the overwriting warning and is the
    // place the new one must take.
    if (pn == 102) return scheduleimport::TScheduleEmployee{102, 12, 1, 1, "DVOŘÁK EMIL", 120, nullptr};
    if (pn == 108) return scheduleimport::TScheduleEmployee{108, 18, 8, 1, "STARÝ KAREL", 0, nullptr};
    if (pn == 103) return scheduleimport::TScheduleEmployee{103, 13, 1, 3, "MALÁ EVA", 0, nullptr};
    return std::nullopt;
  };
  c.general_exists = [](std::int32_t n) { return n == 5; };
  return c;
}

// Joins the protocol to one "kind text" line per entry, so that a test can search it and print it
// when it fails.
std::string ScheduleImportText(const core::TExtInfotext& log) {
  std::string out;
  for (const auto& l : log.Lines()) out += std::to_string(l.Kind) + " " + l.Text + "\n";
  return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// The day columns must agree with the field definitions, because the reading and the declaring
// both go by these positions. Days 1, 9 and 31 cover the first, the last with a leading zero and
// the last of the month.
TEST(ScheduleImportFields, DeclaresTheDayFieldsAtTheirPositions) {
  const auto& days = scheduleimport::InitScheduleDayColumns();
  const auto& defs = scheduleimport::ScheduleFieldDefs();
  struct Case {
    int day;
    const char* shift;
    const char* indicator;
    const char* hours;
  };
  for (const Case& c : {Case{1, "SMENA_D_01", "INDIK_D_01", "HODIN_D_01"}, Case{9, "SMENA_D_09", "INDIK_D_09", "HODIN_D_09"},
                        Case{31, "SMENA_D_31", "INDIK_D_31", "HODIN_D_31"}}) {
    const auto& col = days[static_cast<std::size_t>(c.day)];
    // Fields 0 to 3 hold personal number, general number, year and month, so day 1 has its shift
    // in field 4 and day 31 in field 34.
    EXPECT_EQ(col.shift, c.day + 3);
    EXPECT_EQ(defs[static_cast<std::size_t>(col.shift)].Name, c.shift);
    EXPECT_EQ(defs[static_cast<std::size_t>(col.indicator)].Name, c.indicator);
    EXPECT_EQ(defs[static_cast<std::size_t>(col.hours)].Name, c.hours);
    EXPECT_EQ(defs[static_cast<std::size_t>(col.hours)].Decimals, 2);
  }
  EXPECT_EQ(defs[0].Name, "OSOBNI_CIS");
  EXPECT_EQ(defs[3].Name, "MES_ZPRAC");
  payrolldata::Type_Db_obj db("x");
  // The output is only prepared and no file is created, so the folder need not exist.
  ASSERT_TRUE(db.PrepareOutput("/nonexistent/X.TXT", true, true, 4));
  std::array<std::int32_t, scheduleimport::kScheduleFieldCount> numbers{};
  EXPECT_TRUE(scheduleimport::DeclareScheduleDbfFields(db, numbers));
}

// Each case: one record changed from a clean concrete record of employee
// 101 for April 2026, and what the check must say.
TEST(ScheduleImportChecks, DayValuesAndTheirLimits) {
  // The change is a plain function pointer, which the lambdas can fill because they capture
  // nothing. The line is a part of the expected protocol text, not the whole of it.
  struct Case {
    const char* what;
    void (*change)(scheduleimport::TScheduleInputRecord&);
    bool faulty;
    const char* line;
  };
  // Limits are tested on both sides: 24 hours pass and 24.01 do not, shift 4 passes and 5 does
  // not, indicator 3 passes and 4 does not. The last cases are not faulty although they leave a
  // message: an existing schedule, an unneeded general number and a record without hours.
  const Case cases[] = {
      {"24 hours", [](scheduleimport::TScheduleInputRecord& r) { r.hours[3] = 24; }, false, "OK - konkrétní rozvrh"},
      {"24.01 hours", [](scheduleimport::TScheduleInputRecord& r) { r.hours[3] = 24.01; }, true,
       "Údaj Hodiny může nabývat pouze hodnoty mezi 0 až 24\r       {záznam č.: 1 } data položky - HODIN_D_03 [24.01]"},
      {"negative hours", [](scheduleimport::TScheduleInputRecord& r) { r.hours[2] = -0.5; }, true, "HODIN_D_02 [-0.50]"},
      {"shift 4", [](scheduleimport::TScheduleInputRecord& r) { r.shift[1] = 4; }, false, "OK - konkrétní rozvrh"},
      {"shift 5", [](scheduleimport::TScheduleInputRecord& r) { r.shift[1] = 5; }, true,
       "Chyba: Údaj Směna může nabývat pouze hodnoty 0 až 4\r       {záznam č.: 1 } data položky - SMENA_D_01 [5]"},
      {"indicator 3", [](scheduleimport::TScheduleInputRecord& r) { r.indicator[7] = 3; }, false, "OK"},
      {"indicator 4", [](scheduleimport::TScheduleInputRecord& r) { r.indicator[7] = 4; }, true, "INDIK_D_07 [4]"},
      {"month 13", [](scheduleimport::TScheduleInputRecord& r) { r.month = 13; }, true,
       "Chyba: Období 13/2026 není správně zadané, další údaje záznamu budou ignorovány"},
      {"another month", [](scheduleimport::TScheduleInputRecord& r) { r.month = 5; }, true,
       "Chyba: Aktuální období zpracování je: 04/2026. Další údaje záznamu budou ignorovány"},
      {"unknown employee", [](scheduleimport::TScheduleInputRecord& r) { r.personal_number = 999; }, true,
       "v datech jsme nenašli zaměstnance s Osobním číslem: [999]"},
      {"personal number 0", [](scheduleimport::TScheduleInputRecord& r) { r.personal_number = 0; }, true,
       "Osobní číslo je rovno 0, ale přitom požadujete import konkrétních Rozvrhů pracovní doby\r       {záznam č.: 1 } "
       "data položky - OSOBNI_CIS [OČ: 0]"},
      {"negative personal number", [](scheduleimport::TScheduleInputRecord& r) { r.personal_number = -4; }, true,
       "Osobní číslo nesmí být menší než 0"},
      {"work state 8", [](scheduleimport::TScheduleInputRecord& r) { r.personal_number = 108; }, true,
       "Chyba: Zaměstnanec OČ: 108 s Pracovním stavem: 8 nemůže mít Rozvrh pracovní doby."},
      {"category 3", [](scheduleimport::TScheduleInputRecord& r) { r.personal_number = 103; }, true, " s Kategorií zpracování: 3"},
      {"existing schedule", [](scheduleimport::TScheduleInputRecord& r) { r.personal_number = 102; }, false,
       "Upozornění: Zaměstnanec OČ: 102 už rozvrh má - přepíšeme jej novým ! "},
      {"general number given", [](scheduleimport::TScheduleInputRecord& r) { r.general_number = 3; }, false,
       "Rozvrh ignorujeme-nulujeme"},
      {"all hours zero", [](scheduleimport::TScheduleInputRecord& r) { r.hours.fill(0); }, false,
       "Rozvrh je nulový (suma hodin = 0). Nebude zpracován, přeskakujeme.\r          Konkrétní rozvrh zaměstnance s "
       "OČ: 101 {záznam č.: 1 }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a fresh clean record, so no change reaches the next case.
    scheduleimport::TScheduleInputRecord r = Record(101, 0);
    c.change(r);
    core::TExtInfotext log;
    const scheduleimport::TScheduleCheckResult result = CheckScheduleRecords({r}, Context(scheduleimport::kConcreteSchedules), log);
    const std::string text = ScheduleImportText(log);
    EXPECT_EQ(result.faulty, c.faulty) << text;
    EXPECT_TRUE(Has(text, c.line)) << text;
    // A faulty file must hand out no accepted record at all, and the protocol must say that the
    // good lines are not imported either.
    if (c.faulty) {
      EXPECT_TRUE(result.accepted.empty());
      EXPECT_TRUE(Has(text, "Ani úspěšně zkontrolované řádky nelze kvůli chybám importovat"));
    }
  }
}

// Follows one record of employee 102 from the input to the stored values, with days that pass
// unchanged, a day that is converted and a day the month does not have.
TEST(ScheduleImportChecks, AcceptedRecordsCarryTheStoredValues) {
  scheduleimport::TScheduleInputRecord r = Record(102, 0);
  r.shift[1] = 1;  // the plain one-shift day
  r.shift[2] = 3;
  // Indicator 5 is allowed although 4 is refused, so the permitted values are not one unbroken
  // range.
  r.indicator[2] = 5;
  r.hours[2] = 24;
  // Hours, shift and indicator of day 31 are all set, so each must bring its own warning and be
  // stored as 0.
  r.hours[31] = 7;  // April has 30 days
  r.shift[31] = 2;
  r.indicator[31] = 3;
  core::TExtInfotext log;
  const scheduleimport::TScheduleCheckResult result = CheckScheduleRecords({r}, Context(scheduleimport::kConcreteSchedules), log);
  const std::string text = ScheduleImportText(log);
  ASSERT_FALSE(result.faulty) << text;
  ASSERT_EQ(result.accepted.size(), 1u);
  const auto& a = result.accepted[0];
  EXPECT_EQ(a.record.Number(), 12);  // the employee's ID
  EXPECT_EQ(a.position, 120);        // his existing schedule's place
  EXPECT_EQ(a.record.Stav(), 6);
  // Shift 1 is stored as 0, while shift 3 of day 2 is kept as given.
  EXPECT_EQ(a.record.DayShift(1), 0);
  EXPECT_EQ(a.record.DayShift(2), 3);
  EXPECT_EQ(a.record.DayIndicator(2), 5);
  EXPECT_DOUBLE_EQ(a.record.DayHours(2), 24);
  EXPECT_DOUBLE_EQ(a.record.DayHours(31), 0);
  EXPECT_EQ(a.record.DayShift(31), 0);
  std::string user;
  double value = 0;
  // The look-up by key is not a const method, hence the cast. A numeric item comes back in the
  // double, here the user ID 7 of the context.
  ASSERT_TRUE(const_cast<payrolldata::Type_RozvrhPD_obj&>(a.record).GetItemByKey("Zadal", user, value));
  EXPECT_EQ(value, 7);
  // The values of day 31 are dropped with one warning each, no more.
  for (const char* what : {"údaj Směna", "údaj Indikace", "údaj Hodiny"})
    EXPECT_TRUE(Has(text, std::string("Varování: Pro období 04/2026 musí pro 31. den nabývat ") + what)) << text;
  // Warnings alone do not refuse the record: it is accepted, and the flag tells the caller that
  // there is something to ask about.
  EXPECT_TRUE(result.warnings);
  EXPECT_TRUE(Has(text, "OK - konkrétní rozvrh může být importován pro OČ: 102 DVOŘÁK EMIL {záznam č.: 1 }"));
}

// The duplicate is found by remembering the employees of earlier records, so the third record is
// the faulty one and not the first. Records 1 and 2 passed, yet the accepted list must be empty.
TEST(ScheduleImportChecks, OneFaultyRecordRefusesTheWholeFile) {
  core::TExtInfotext log;
  // The second record for employee 101 is refused; the first passed, but
  // nothing of the file may be written.
  const auto result = scheduleimport::CheckScheduleRecords({Record(101, 0), Record(102, 0), Record(101, 0)},
                                           Context(scheduleimport::kConcreteSchedules), log);
  const std::string text = ScheduleImportText(log);
  EXPECT_TRUE(result.faulty);
  EXPECT_TRUE(result.accepted.empty());
  EXPECT_TRUE(Has(text, "Rozvrh pro stejného zaměstnance OČ: 101 již byl v některém z předchozích řádků.\r"
                        "       {záznam č.: 3 }"));
  EXPECT_TRUE(Has(text, "Kontroly následujících údajů záznamu budou z důvodu předchozí chyby ignorovány {záznam č.: 3 }"));
  // Records are separated by 59 dashes, the last one not.
  std::size_t separators = 0;
  // Each comparison adds 0 or 1. Three records give two separator lines.
  for (const auto& l : log.Lines()) separators += l.Text == std::string(59, '-');
  EXPECT_EQ(separators, 2u);
}

// General schedules are checked by number: 1 to 99, not yet existing and not repeated in the file.
// The employee does not matter for this kind.
TEST(ScheduleImportChecks, GeneralSchedules) {
  struct Case {
    std::int64_t personal_number, number;
    bool faulty;
    const char* line;
  };
  // A personal number beside a general schedule is only remarked on. Number 100 is one above the
  // limit, 0 is refused with its own message, and 5 is the number the context reports as existing.
  const Case cases[] = {
      {0, 7, false, "OK - obecný rozvrh č.: 7 může být importován {záznam č.: 1 }"},
      {101, 7, false, "Je zadáno Osobní číslo, ale přitom má jít o import obecných rozvrhů."},
      {0, 100, true, "Chyba: Obecný rozvrh 100 nesmí být menší než: 0 nebo vyšší než: 99"},
      {0, 0, true, "Chyba: Obecný rozvrh nesmí být roven 0"},
      {0, 5, true, "Chyba: Požadujete import obecného rozvrhu 5 , ale tento rozvrh již existuje"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    core::TExtInfotext log;
    const auto result = scheduleimport::CheckScheduleRecords({Record(c.personal_number, c.number)}, Context(scheduleimport::kGeneralSchedules), log);
    const std::string text = ScheduleImportText(log);
    EXPECT_EQ(result.faulty, c.faulty) << text;
    EXPECT_TRUE(Has(text, c.line)) << text;
    // The message about skipped checks must appear exactly when the record is faulty.
    EXPECT_EQ(Has(text, "budou z důvodu předchozí chyby ignorovány"), c.faulty) << text;
    if (!c.faulty) {
      ASSERT_EQ(result.accepted.size(), 1u);
      // A general schedule goes to the position equal to its number, so 7 is known before any lock
      // or reservation.
      EXPECT_EQ(result.accepted[0].position, 7);
      EXPECT_EQ(result.accepted[0].record.Number(), 7);
      EXPECT_EQ(result.accepted[0].record.Stav(), 4);
    }
  }
  core::TExtInfotext log;
  // Number 8 does not exist yet, so the first record is clean and only the repetition makes the
  // file faulty.
  EXPECT_TRUE(scheduleimport::CheckScheduleRecords({Record(0, 8), Record(0, 8)}, Context(scheduleimport::kGeneralSchedules), log).faulty);
  EXPECT_TRUE(Has(ScheduleImportText(log), "Chyba: Obecný rozvrh 8 již byl uveden v některém z předchozích řádků."));
}

namespace {

// Records what the writing asks of the files; the step named fails.
struct FakeStore : scheduleimport::TScheduleStore {
  std::string fail;
  std::vector<std::string> calls;
  // The call is noted before the outcome is decided, so the failing step is in the list as well.
  // As long as fail names no step, each one succeeds.
  bool Step(const std::string& what) {
    calls.push_back(what);
    return what != fail;
  }
  bool LockGeneralPositions(const std::vector<std::int32_t>& p) override {
    return Step("lock general " + std::to_string(p.size()));
  }
  bool LockMasters(const std::vector<const scheduleimport::TScheduleEmployee*>& e) override {
    return Step("lock masters " + std::to_string(e.size()));
  }
  bool ReserveSchedulePositions(std::vector<std::int32_t>& positions) override {
    // Any new schedule gets 200, which is enough while a test brings only one; a given position
    // stays.
    for (auto& p : positions)
      if (p == 0) p = 200;
    return Step("reserve");
  }
  bool WriteMasterReference(const scheduleimport::TScheduleEmployee& e, std::int32_t position) override {
    return Step("master " + std::to_string(e.personal_number) + " " + std::to_string(position));
  }
  // Notes the record's own Fpos beside the position, so a test sees that the two agree at the time
  // of writing.
  bool WriteSchedule(const payrolldata::Type_RozvrhPD_obj& r, std::int32_t position) override {
    return Step("schedule " + std::to_string(r.Number()) + " " + std::to_string(position) + " fpos " +
                std::to_string(r.Fpos()));
  }
  void ReleaseAll() override { calls.push_back("release"); }
};

}  // namespace

// Checks the order of the writing by the recorded calls: locks, reservation, master references,
// schedules, release. A failure at any tested step must still end in the release and must leave
// the later steps out.
TEST(ScheduleImportWriting, LocksComeFirstAndAFailedLockWritesNothing) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  core::TExtInfotext log;
  auto checked = scheduleimport::CheckScheduleRecords({Record(101, 0), Record(102, 0)}, Context(scheduleimport::kConcreteSchedules), log);
  ASSERT_EQ(checked.accepted.size(), 2u);
  {
    FakeStore store;
    // Each part works on a copy, because the writing fills in the reserved positions and the next
    // part needs the unchanged records.
    auto accepted = checked.accepted;
    EXPECT_TRUE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kConcreteSchedules, accepted, store));
    // Employee 101 is new and gets 200, employee 102 keeps 120. Both master references come before
    // the first schedule, and each schedule carries the employee's ID, 11 or 12.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"lock masters 2", "reserve", "master 101 200", "master 102 120",
                                                     "schedule 11 200 fpos 200", "schedule 12 120 fpos 120",
                                                     "release"}));
  }
  for (const char* step : {"lock masters 2", "reserve"}) {
    SCOPED_TRACE(step);
    FakeStore store;
    store.fail = step;
    auto accepted = checked.accepted;
    EXPECT_FALSE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kConcreteSchedules, accepted, store));
    // Searching backwards from 0 gives 0 when the text starts with the word, else npos. The sum
    // equals twice npos only when neither word starts the call; "lock masters 2" therefore does
    // not count as a write.
    for (const auto& c : store.calls) EXPECT_EQ(c.rfind("master ", 0) + c.rfind("schedule ", 0), 2 * std::string::npos) << c;
    // The release must come last even when a lock was refused, or locks taken before it would
    // stay.
    EXPECT_EQ(store.calls.back(), "release");
  }
  // A failed master write stops before any schedule is written.
  FakeStore store;
  // The second master write fails, so the locks, the reservation and the first reference have
  // already gone through.
  store.fail = "master 102 120";
  auto accepted = checked.accepted;
  EXPECT_FALSE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kConcreteSchedules, accepted, store));
  EXPECT_EQ(store.calls.back(), "release");
  for (const auto& c : store.calls) EXPECT_NE(c.rfind("schedule ", 0), 0u) << c;

  core::TExtInfotext general_log;
  auto general = CheckScheduleRecords({Record(0, 7), Record(0, 9)}, Context(scheduleimport::kGeneralSchedules), general_log);
  FakeStore refused;
  refused.fail = "lock general 2";
  EXPECT_FALSE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kGeneralSchedules, general.accepted, refused));
  // General schedules ask for no master lock and no reservation: their positions are their
  // numbers. The refused lock is followed by the release alone.
  EXPECT_EQ(refused.calls, (std::vector<std::string>{"lock general 2", "release"}));
}

namespace {

// A text line of the 97 fields: the days of `days` with 8 hours, shift and
// indicator as given for day 1.
std::string Line(std::int64_t pn, std::int64_t general, int month, const std::string& day1_hours = "8,00",
                 int day1_shift = 0) {
  std::string s = std::to_string(pn) + ";" + std::to_string(general) + ";2026;" + std::to_string(month);
  // Three groups of 31 follow the 4 leading fields: shifts, indicators, hours. This makes 4 + 93 =
  // 97 fields.
  for (int d = 1; d <= 31; ++d) s += ";" + std::string(d == 1 ? std::to_string(day1_shift) : "0");
  for (int d = 1; d <= 31; ++d) s += ";0";
  // Day 1 takes the given hours, days 2 to 30 get 8,00 and day 31 gets 0. The decimal comma
  // belongs to the default settings the tests use.
  for (int d = 1; d <= 31; ++d) s += ";" + std::string(d == 1 ? day1_hours : d <= 30 ? "8,00" : "0");
  return s + "\r\n";
}

// Gives a test a real import folder in a temporary directory, text import by default, and a
// recording dialog host that takes the messages. The settings may be changed before the import is
// made, which receives its own copy.
struct ScheduleFolder : ::testing::Test {
  ScheduleFolder() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    settings_ = payrolldata::DefaultExchangeSettings(0);
    settings_.Folder = dir_.path() + "RPD/";
    fs::create_directories(settings_.Folder);
  }
  void Write(const std::string& name, const std::string& content) {
    samples::write_file_at(settings_.Folder + name, content);
  }
  // The subfolder is given with its closing slash, as the parts are simply joined.
  bool In(const std::string& sub, const std::string& name) const { return fs::exists(settings_.Folder + sub + name); }
  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  payrolldata::Type_ParamDb_obj settings_;
};

}  // namespace

// One import object handles several files in turn, as the window does. The clean file reaches the
// store and "Uspech/", the faulty ones reach "Neuspech/" without a single call to the store.
TEST_F(ScheduleFolder, CleanAndFaultyFilesMoveByTheirOutcome) {
  scheduleimport::TScheduleImport import(Context(scheduleimport::kConcreteSchedules), settings_, 0);
  FakeStore store;
  // Exactly 24 hours on day 1 is still allowed, so both records pass.
  Write("KROZVRHY.TXT", Line(101, 0, 4, "24,00", 1) + Line(102, 0, 4));
  EXPECT_EQ(import.CandidateFiles(), std::vector<std::string>{"KROZVRHY.TXT"});
  EXPECT_TRUE(import.ImportRPD("KROZVRHY.TXT", store)) << import.LastProtocol();
  EXPECT_TRUE(import.Imported());
  EXPECT_TRUE(In("Uspech/", "KROZVRHY.TXT"));
  // The protocol is kept beside the moved file under the same name with the extension rtf.
  EXPECT_TRUE(In("Uspech/", "KROZVRHY.rtf"));
  EXPECT_FALSE(fs::exists(settings_.Folder + "KROZVRHY.TXT"));
  // Seven calls for two employees: the master lock, the reservation, two references, two schedules
  // and the release.
  EXPECT_EQ(store.calls.size(), 7u);

  // 24.01 hours in one record: nothing written, the file refused.
  Write("KROZVRHY.TXT", Line(101, 0, 4, "24,01") + Line(102, 0, 4));
  // Shared by the refused files that follow, so its empty call list at the end speaks for each of
  // them.
  FakeStore untouched;
  EXPECT_FALSE(import.ImportRPD("KROZVRHY.TXT", untouched));
  EXPECT_TRUE(untouched.calls.empty());
  EXPECT_TRUE(In("Neuspech/", "KROZVRHY.TXT"));
  EXPECT_TRUE(Has(import.LastProtocol(), "HODIN_D_01 [24.01]")) << import.LastProtocol();

  // The next processed file of the same name never overwrites the earlier.
  Write("KROZVRHY.TXT", Line(101, 0, 5));
  // Refused for its period: the file is for May while April is processed.
  EXPECT_FALSE(import.ImportRPD("KROZVRHY.TXT", untouched));
  // Hours that are not a number refuse the file as well, rather than counting as 0.
  Write("KROZVRHY.TXT", Line(101, 0, 4, "x"));
  EXPECT_FALSE(import.ImportRPD("KROZVRHY.TXT", untouched));
  EXPECT_TRUE(In("Neuspech/", "KROZVRHY_001.TXT"));
  EXPECT_TRUE(In("Neuspech/", "KROZVRHY_002.TXT"));
  EXPECT_TRUE(In("Neuspech/", "KROZVRHY_003.TXT"));
  EXPECT_TRUE(untouched.calls.empty());
}

// Taking a file over and writing schedules are two different results: the import returns true and
// the file goes to "Uspech/", while Imported stays false.
TEST_F(ScheduleFolder, AFileWithNothingToWriteIsTakenOver) {
  scheduleimport::TScheduleImport import(Context(scheduleimport::kConcreteSchedules), settings_, 0);
  FakeStore store;
  // Day 1 gets its zero hours here, the other days below. The replacement is as long as the text
  // it replaces, so the line keeps its form.
  std::string zero = Line(101, 0, 4, "0,00");
  // Every day without hours.
  for (std::size_t at = 0; (at = zero.find("8,00", at)) != std::string::npos;) zero.replace(at, 4, "0,00");
  Write("KROZVRHY.TXT", zero);
  EXPECT_TRUE(import.ImportRPD("KROZVRHY.TXT", store));
  EXPECT_FALSE(import.Imported());
  // Not even a lock is asked for when no record is left to write.
  EXPECT_TRUE(store.calls.empty());
  EXPECT_TRUE(In("Uspech/", "KROZVRHY.TXT"));
}

TEST_F(ScheduleFolder, ShortAndOddFilesAreRefusedWithoutACrash) {
  scheduleimport::TScheduleImport import(Context(scheduleimport::kConcreteSchedules), settings_, 0);
  FakeStore store;
  const std::string good = Line(101, 0, 4);
  // In turn: a line of 3 fields, a good line cut by 10 characters, a good line followed by a short
  // one, a byte order mark before a line of 2 fields, and a line of 99 fields. The cut takes the
  // line end, day 31, day 30 and the last digit of day 29, so 95 fields remain.
  for (const std::string& content : {std::string("101;0;2026\r\n"), good.substr(0, good.size() - 10) + "\r\n",
                                     good + "1;2;3\r\n", std::string("\xEF\xBB\xBF") + "x;y\r\n",
                                     good.substr(0, good.size() - 2) + ";9;9\r\n"}) {
    Write("KROZVRHY.TXT", content);
    EXPECT_FALSE(import.ImportRPD("KROZVRHY.TXT", store));
    EXPECT_TRUE(store.calls.empty());
  }
  // Each refused file was moved away, so none is left under the original name.
  EXPECT_FALSE(fs::exists(settings_.Folder + "KROZVRHY.TXT"));
  // A name the folder does not offer is never read.
  Write("KROZVRHY.TXT", good);
  // The path leads back to the same folder and would reach the file, but a name with a path is
  // refused. The file also stays where it is, since it was never taken up.
  EXPECT_FALSE(import.ImportRPD("../RPD/KROZVRHY.TXT", store));
  EXPECT_TRUE(fs::exists(settings_.Folder + "KROZVRHY.TXT"));
}

namespace {

// The period's master file with employees 101 (ID 111) and 102 (ID 112, his
// own schedule at position 100) and a schedule file holding that schedule.
struct ScheduleFiles : ::testing::Test {
  // Prepares real files and loads the lists the way the opener does, so the tests cover the store,
  // the look-ups and the locks together. It is SetUp rather than a constructor because it uses
  // ASSERT.
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before the ownership moves on; it stays valid as long as the
    // dialogs member lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    files.WriteParam();
    files.WriteMaster({{.id = 111, .oscis = 101, .name = "NOVÁK JAN"},
                       {.id = 112, .oscis = 102, .name = "DVOŘÁK EMIL", .kalendar = 100}});
    {
      // The inner block closes this stream before the lists open the same file.
      auto s = payrolldata::TRozvrhPDStream::CreateForUpdate(files.path("MZ_ROZPD.DTA"), 1);
      ASSERT_TRUE(s->WriteFileLabel('R', false));
      payrolldata::Type_RozvrhPD_obj own;
      // The schedule carries the employee ID 112, which is how the look-up finds it for employee
      // 102.
      own.SetNumber(112);
      own.SetScheduleKind(6);
      (void)own.SetItemByKey("Fpos", "100");
      for (int d = 1; d <= 30; ++d) own.SetDay(d, 4, 0, 0);
      ASSERT_TRUE(s->WriteRecord(own, 100, false));
    }
    ASSERT_EQ(masters.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(schedules.LoadEmployeeSchedules(), payrolldata::TScheduleLoadResult::Writable);
    context = Context(scheduleimport::kConcreteSchedules);
    // Replaces the fixed employees of the shared context by the look-up over the loaded lists. The
    // accepted records then carry the real master records, which the store needs.
    context.employee = scheduleimport::EmployeeLookup(masters, schedules);
  }
  // Reads the two linking fields from the master file through a stream of its own, so the result
  // is what was written and not what the loaded list holds.
  std::pair<int, int> Reference(int position) {
    auto s = master::TKmenStream::CreateWithSecondFile(files.company().params().GetMasterFilePath());
    master::KmenImage image;
    EXPECT_EQ(s->ReadRecord(image, position, false, true), base::TReadLockResult::Read);
    return {image.m().u8(master::kmen::KALENDAR), image.m().u16(master::kmen::KALPOS)};
  }
  // Opens the schedule file anew for each call, for the same reason: it shows the stored record,
  // independent of the list under test.
  payrolldata::Type_RozvrhPD_obj Stored(int position) {
    auto s = payrolldata::TRozvrhPDStream::CreateShared(files.path("MZ_ROZPD.DTA"));
    payrolldata::Type_RozvrhPD_obj r;
    EXPECT_EQ(s->ReadRecord(r, position, false), payrolldata::TScheduleReadResult::Read);
    return r;
  }
  testsupport::PeriodFilesFixture files{{.month = 4, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  master::TExtObjectListKmen masters;
  payrolldata::TExtObjectListRozvrhPD schedules;
  // Declared after both lists, because its look-up refers to them and must not outlive them.
  scheduleimport::TScheduleCheckContext context;
};

}  // namespace

TEST_F(ScheduleFiles, ConcreteSchedulesAreWrittenAndLinked) {
  core::TExtInfotext log;
  // Different hours for the two employees, 7.5 and 6, tell the stored records apart later.
  auto checked = scheduleimport::CheckScheduleRecords({Record(101, 0, 4, 2026, 7.5), Record(102, 0, 4, 2026, 6)}, context, log);
  ASSERT_EQ(checked.accepted.size(), 2u) << ScheduleImportText(log);
  EXPECT_EQ(checked.accepted[1].position, 100);
  scheduleimport::TFileScheduleStore store(&masters, schedules);
  ASSERT_TRUE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kConcreteSchedules, checked.accepted, store))
      << (host->entries().empty() ? "" : host->entries().back().message.text);
  // The writing puts the reserved position back into the accepted record, which held 0 until then.
  const int new_position = checked.accepted[0].position;
  EXPECT_GT(new_position, 100);
  // 100 in the first field marks a schedule of the employee's own, the second field says where it
  // lies. Employee 102 keeps position 100, so both of his values are 100.
  EXPECT_EQ(Reference(1), std::make_pair(100, new_position));
  EXPECT_EQ(Reference(2), std::make_pair(100, 100));
  EXPECT_EQ(Stored(new_position).Number(), 111);
  EXPECT_DOUBLE_EQ(Stored(new_position).DayHours(30), 7.5);
  EXPECT_DOUBLE_EQ(Stored(100).DayHours(1), 6);  // the old schedule replaced
  // No lock is left behind.
  auto other = payrolldata::TRozvrhPDStream::CreateSharedReadWrite(files.path("MZ_ROZPD.DTA"));
  // A second stream can take the lock only if the store has given it back.
  EXPECT_TRUE(other->LockRecord(new_position));
  auto master_other = master::TKmenStream::CreateWithSecondFile(files.company().params().GetMasterFilePath());
  EXPECT_TRUE(master_other->LockRecord(1));
}

// Employee 101 could be locked, employee 102 is held. Since the locks come before any write, both
// files must stay byte for byte as they were.
TEST_F(ScheduleFiles, AMasterRecordHeldByAnotherUserRefusesTheWholeImport) {
  core::TExtInfotext log;
  auto checked = scheduleimport::CheckScheduleRecords({Record(101, 0), Record(102, 0)}, context, log);
  ASSERT_EQ(checked.accepted.size(), 2u);
  // Whole files are compared, so a change in any record or in the file label would show.
  const auto schedule_bytes = files.ReadFile("MZ_ROZPD.DTA");
  const auto master_bytes = files.ReadFile("MZ_KMEN.DTA");
  auto holder = master::TKmenStream::CreateWithSecondFile(files.company().params().GetMasterFilePath());
  // Record 2 belongs to employee 102, the second one written by the fixture.
  ASSERT_TRUE(holder->LockRecord(2));
  scheduleimport::TFileScheduleStore store(&masters, schedules);
  EXPECT_FALSE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kConcreteSchedules, checked.accepted, store));
  EXPECT_EQ(files.ReadFile("MZ_ROZPD.DTA"), schedule_bytes);
  EXPECT_EQ(files.ReadFile("MZ_KMEN.DTA"), master_bytes);
  ASSERT_FALSE(host->entries().empty());
  // Found at 0 means that the message starts with this text; what follows it is left open.
  EXPECT_EQ(host->entries().back().message.text.rfind("Nepodařilo se \"zamknout\" záznamy požadovaných zaměstnanců", 0),
            0u);
  // The first employee's lock was given back.
  holder->UnlockAll();
  auto again = master::TKmenStream::CreateWithSecondFile(files.company().params().GetMasterFilePath());
  EXPECT_TRUE(again->LockRecord(1));
}

// The same rule for general schedules: position 7 is free, 9 is held, so neither may be written.
// The second attempt reuses the same records and store, which shows that a refusal leaves both
// usable.
TEST_F(ScheduleFiles, AGeneralPositionHeldByAnotherUserRefusesTheImport) {
  payrolldata::TExtObjectListRozvrhPD general;
  ASSERT_EQ(general.LoadGeneralSchedules(false), payrolldata::TScheduleLoadResult::Writable);
  scheduleimport::TScheduleCheckContext ctx = Context(scheduleimport::kGeneralSchedules);
  // Asks the loaded list instead of the fixed number 5, so 7 and 9 count as free because the file
  // does not hold them.
  ctx.general_exists = scheduleimport::GeneralScheduleLookup(general);
  core::TExtInfotext log;
  auto checked = scheduleimport::CheckScheduleRecords({Record(0, 7), Record(0, 9)}, ctx, log);
  ASSERT_EQ(checked.accepted.size(), 2u) << ScheduleImportText(log);
  const auto before = files.ReadFile("MZ_ROZPD.DTA");
  auto holder = payrolldata::TRozvrhPDStream::CreateSharedReadWrite(files.path("MZ_ROZPD.DTA"));
  ASSERT_TRUE(holder->LockRecord(9));
  // No master list is needed, as general schedules link no employee.
  scheduleimport::TFileScheduleStore store(nullptr, general);
  EXPECT_FALSE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kGeneralSchedules, checked.accepted, store));
  EXPECT_EQ(files.ReadFile("MZ_ROZPD.DTA"), before);
  holder->UnlockAll();
  // Free again, both are written at their numbers.
  EXPECT_TRUE(scheduleimport::WriteAcceptedSchedules(scheduleimport::kGeneralSchedules, checked.accepted, store));
  EXPECT_EQ(Stored(7).Number(), 7);
  EXPECT_EQ(Stored(9).Number(), 9);
  EXPECT_EQ(Stored(9).Stav(), 3);  // read back as a general schedule
}

namespace {

// A DBF of the schedule fields in reverse order (a DBF is read by field
// name), without the field `drop`.
void WriteScheduleDbf(const std::string& path, const std::vector<std::vector<std::string>>& records,
                      const std::string& drop = "") {
  payrolldata::TypStruktDBF def;
  ASSERT_TRUE(payrolldata::DbfTxtWriterInit(def, path, false, 1));
  const auto& defs = scheduleimport::ScheduleFieldDefs();
  // The index must be signed, because the loop runs down and ends below 0.
  for (int i = scheduleimport::kScheduleFieldCount - 1; i >= 0; --i) {
    const payrolldata::TDbfFieldDef& f = defs[static_cast<std::size_t>(i)];
    if (f.Name != drop) {
      ASSERT_TRUE(payrolldata::DbfTxtWriterAddField(def, f.Name, 'S', f.Decimals, f.Length, f.FieldType));
    }
  }
  ASSERT_TRUE(payrolldata::DbfTxtWriterCreateFile(def, "T"));
  for (const auto& values : records) {
    // The values come in the order of the field definitions and are put by name, so the reversed
    // order in the file does not matter. A record must not have more values than there are fields.
    for (std::size_t i = 0; i < values.size(); ++i)
      if (defs[i].Name != drop) {
        ASSERT_TRUE(payrolldata::DbfTxtWriterPutField(def, defs[i].Name, values[i]));
      }
    ASSERT_TRUE(payrolldata::DbfTxtWriterWriteRecord(def, "T"));
  }
  ASSERT_TRUE(payrolldata::DbfTxtWriterClose(def, "T"));
}

// One record as texts in the order of the field definitions, for April 2026. The general number in
// field 1 stays 0, and the decimals are written with a point, unlike in the text lines.
std::vector<std::string> DbfRecord(const std::string& pn, const std::string& day1_hours, const std::string& day1_shift) {
  std::vector<std::string> v(scheduleimport::kScheduleFieldCount, "0");
  v[0] = pn;
  v[2] = "2026";
  v[3] = "4";
  v[4] = day1_shift;
  // Hours start at field 66, so day 1 is 1 + 65 = 66 and day 30 is 95. Field 96, day 31, keeps its
  // 0.
  for (int d = 1; d <= 30; ++d) v[static_cast<std::size_t>(d + 65)] = d == 1 ? day1_hours : "8.00";
  return v;
}

}  // namespace

TEST_F(ScheduleFolder, DbfFilesAreReadByFieldName) {
  // Set before the import is made, because the import takes the settings by value. The same folder
  // then offers the DBF file and not the text file.
  settings_.FileKind = 1;
  scheduleimport::TScheduleImport import(Context(scheduleimport::kConcreteSchedules), settings_, 0);
  FakeStore store;
  WriteScheduleDbf(settings_.Folder + "KROZVRHY.DBF", {DbfRecord("101", "24.00", "1"), DbfRecord("102", "6.50", "2")});
  EXPECT_EQ(import.CandidateFiles(), std::vector<std::string>{"KROZVRHY.DBF"});
  EXPECT_TRUE(import.ImportRPD("KROZVRHY.DBF", store)) << import.LastProtocol();
  // The same seven calls as for a text file with two employees, so the reversed field order was
  // read correctly.
  EXPECT_EQ(store.calls.size(), 7u);
  EXPECT_TRUE(In("Uspech/", "KROZVRHY.DBF"));
  // A field missing from the file refuses it before any record is checked.
  WriteScheduleDbf(settings_.Folder + "KROZVRHY.DBF", {DbfRecord("101", "8.00", "0")}, "HODIN_D_31");
  // A missing last field counts like any other; the store must not be reached although the rest of
  // the record is good.
  FakeStore untouched;
  EXPECT_FALSE(import.ImportRPD("KROZVRHY.DBF", untouched));
  EXPECT_TRUE(untouched.calls.empty());
  EXPECT_TRUE(In("Neuspech/", "KROZVRHY.DBF"));
  // Not a DBF at all.
  Write("KROZVRHY.DBF", "KROZVRHY");
  // Eight bytes are too few even for the fixed 32-byte header of a DBF.
  EXPECT_FALSE(import.ImportRPD("KROZVRHY.DBF", untouched));
  EXPECT_TRUE(untouched.calls.empty());
}

// A table whose header's sizes the file does not bear is refused whole,
// with the file named, before a record is stored.
TEST_F(ScheduleFolder, ADbfWhoseHeaderTheFileDoesNotBearStoresNothing) {
  settings_.FileKind = 1;
  const std::string path = settings_.Folder + "KROZVRHY.DBF";
  WriteScheduleDbf(path, {DbfRecord("101", "24.00", "1"), DbfRecord("102", "6.50", "2")});
  std::string good;
  {
    std::ifstream in(path, std::ios::binary);
    // The good table is read as raw bytes and the damaged forms are made from it, so each differs
    // from a readable file only by its damage.
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto& host = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  for (const testsupport::DamagedDbf& d : testsupport::DamagedDbfForms(good)) {
    SCOPED_TRACE(d.what);
    host.clear();
    Write("KROZVRHY.DBF", d.bytes);
    scheduleimport::TScheduleImport import(Context(scheduleimport::kConcreteSchedules), settings_, 0);
    FakeStore untouched;
    EXPECT_FALSE(import.ImportRPD("KROZVRHY.DBF", untouched));
    EXPECT_TRUE(untouched.calls.empty());
    // The message must name the file by its full path as well as the reason that belongs to this
    // damage.
    EXPECT_TRUE(host.saw(testsupport::DbfRefusalOf(path))) << host.texts();
    EXPECT_TRUE(host.saw(d.why)) << host.texts();
  }
}

TEST_F(ScheduleFolder, CancellingOverAWarningWritesNothing) {
  auto& host = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  scheduleimport::TScheduleImport import(Context(scheduleimport::kConcreteSchedules), settings_, 0);
  // Employee 102 already has a schedule: a warning, and the user cancels.
  Write("KROZVRHY.TXT", Line(102, 0, 4));
  // The question asks whether to cancel, so Yes ends the import and No goes on.
  host.queue_answer(platform::Answer::Yes);
  FakeStore store;
  EXPECT_FALSE(import.ImportRPD("KROZVRHY.TXT", store));
  EXPECT_TRUE(store.calls.empty());
  EXPECT_TRUE(Has(import.LastProtocol(), "Uživatel zrušil import kvůli varovnému hlášení")) << import.LastProtocol();
  // A cancelled file counts as not taken over and is moved like a faulty one.
  EXPECT_TRUE(In("Neuspech/", "KROZVRHY.TXT"));
  // Going on over it writes the schedule at his old one's place.
  Write("KROZVRHY.TXT", Line(102, 0, 4));
  host.queue_answer(platform::Answer::No);
  EXPECT_TRUE(import.ImportRPD("KROZVRHY.TXT", store));
  // The store took no call in the cancelled attempt, so the list holds this attempt alone.
  // Position 120 is the old schedule's place, kept by the reservation.
  EXPECT_EQ(store.calls, (std::vector<std::string>{"lock masters 1", "reserve", "master 102 120",
                                                   "schedule 12 120 fpos 120", "release"}));
}
