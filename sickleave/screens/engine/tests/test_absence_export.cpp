/*
 * Runs ExportSickDays on made-up sick-leave cases with December 2026 as the processing month and
 * checks the records, the protocol lines, the stamping and the lock. The rule tests export one
 * case at a time into a fresh TFakeTarget, so a record or an error line can come from that case
 * alone. The run tests make single steps of the target or the run fail and check what was still
 * added, stamped and unlocked. The last test sends a case through TAbsenceFileTarget and compares
 * the written file byte for byte.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text/S_NUM.h"
#include "payrolldata/monthly/month_input_file.h"
#include "sickleave/screens/engine/AbsenceExport.h"
#include "samples/TempDir.h"

namespace pel::sickleave::screens {
namespace {

using core::PackDate;

// A target that keeps the records and can refuse each step.
class TFakeTarget : public IAbsenceTarget {
 public:
  // By default the target accepts each step; a test turns one flag to make just that step fail.
  bool load_ok = true, lock_ok = true, save_ok = true, save_throws = false;
  // Starts true and can only fall to false, so it says something only after at least one Add.
  bool locked = false, was_locked_while_adding = true;
  int unlocks = 0;
  std::vector<AbsenceRecord> added;
  bool Load() override { return load_ok; }
  // The assignment inside the return is intended: a refused lock is also remembered as not held.
  bool Lock() override { return locked = lock_ok; }
  void Add(const AbsenceRecord& r) override {
    // One Add outside the lock leaves this false for good, even when later ones are made under it.
    was_locked_while_adding = was_locked_while_adding && locked;
    added.push_back(r);
  }
  bool Save() override {
    // Comes before save_ok is looked at, so save_throws wins when both are set.
    if (save_throws) throw std::runtime_error("disk");
    return save_ok;
  }
  void Unlock() override {
    locked = false;
    // Counted even when no lock is held, so a stray Unlock after a refused Lock shows up as well.
    ++unlocks;
  }
};

// December 2026 is the processing month.
AbsenceExportRun DecemberRun(std::vector<std::int32_t>* stamped = nullptr) {
  AbsenceExportRun run;
  run.period_first = PackDate(1, 12, 2026);
  run.period_last = PackDate(31, 12, 2026);
  // The lambda keeps the bare pointer, so the vector must outlive the run. With null the ids are
  // dropped, but the stamp still succeeds and is counted.
  run.stamp = [stamped](std::int32_t id, core::TYPDATUM p) {
    // The stamp is expected to get the last day of the processing month, not the case's own dates.
    EXPECT_EQ(p, PackDate(31, 12, 2026));
    if (stamped) stamped->push_back(id);
    return true;
  };
  return run;
}

// Builds a case that exports as it stands, so a test changes only the field it is about. An empty
// `end` makes an open case; the employee id follows from the case id, 1 giving 101.
SickDaysCase NemCase(std::int32_t id, core::TYPDATUM start, core::TYPDATUM end) {
  SickDaysCase c;
  c.id = id;
  c.kind = 0;
  c.linked = true;
  c.employee_id = 100 + id;
  c.personal_number = "1234";
  c.full_name = "Novák Jan";
  c.start = start;
  c.end = end;
  // The day is ignored: Saturdays and Sundays have 8 hours too.
  c.schedule_hours = [](core::TYPDATUM) { return 8.0; };
  return c;
}

struct Rec {
  int code, den_za, den_ko;
  double hours;
};

std::vector<Rec> Records(const AbsenceExportOutcome& out) {
  std::vector<Rec> r;
  for (const AbsenceRecord& a : out.records) r.push_back({a.code, a.den_za, a.den_ko, a.hours});
  return r;
}

// Order counts as well as content. The sizes are compared first, which keeps b[i] in range; hours
// are compared with a tolerance because they are doubles.
bool SameRecords(const std::vector<Rec>& a, const std::vector<Rec>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].code != b[i].code || a[i].den_za != b[i].den_za || a[i].den_ko != b[i].den_ko ||
        std::abs(a[i].hours - b[i].hours) > 1e-9)
      return false;
  return true;
}

// Each line ends with a newline, so an expected text with a single "\n" also proves that no second
// error was written.
std::string ErrorLines(const AbsenceExportOutcome& out) {
  std::string s;
  for (const ProtocolLine& l : out.protocol)
    if (l.kind == ProtocolLine::Kind::Error) s += l.text + "\n";
  return s;
}

TEST(SickDaysAbsenceRules, CasesGiveTheirRecords) {
  struct Row {
    const char* name;
    SickDaysCase c;
    std::vector<Rec> records;
  };
  // The start lies before 1 December and there is no end, and the expected record has 32 in both
  // den_za and den_ko instead of a day of the month.
  auto open_before = NemCase(1, PackDate(20, 11, 2026), {});
  open_before.confirmed_to = PackDate(31, 12, 2026);
  // 8 hours of shift less 4 worked leave 4 hours for the record of the 10th; the days after it go
  // into a second record, whose den_za is 33 rather than 11.
  auto first_half = NemCase(2, PackDate(10, 12, 2026), PackDate(14, 12, 2026));
  first_half.last_worked = PackDate(10, 12, 2026);
  first_half.worked = 4;
  first_half.shift = 8;
  // Copied so that only the worked hours differ. With 8 of 8 worked nothing is left for the 10th:
  // the hours record disappears and the case starts on the 11th.
  auto first_whole = first_half;
  first_whole.worked = 8;
  // 8 hours less 3 worked give the 5 hours of the 14th, and the whole days then end on the 13th.
  // The hours record is expected first although its day is the later one.
  auto returned = NemCase(3, PackDate(10, 12, 2026), PackDate(14, 12, 2026));
  returned.returned = true;
  returned.return_date = PackDate(14, 12, 2026);
  returned.last_day_time = 8;
  returned.last_day_worked = 3;
  auto ppm = NemCase(4, PackDate(1, 10, 2026), PackDate(1, 3, 2027));
  ppm.kind = 3;
  auto injury = NemCase(5, PackDate(3, 12, 2026), PackDate(5, 12, 2026));
  injury.work_injury = true;
  auto other = NemCase(6, PackDate(3, 12, 2026), PackDate(5, 12, 2026));
  other.other_person = true;
  // The two notes differ in case and position: here the word is in capitals after another word, in
  // the next case it stands alone in small letters. Both turn code 2 into 6.
  auto quarantine = NemCase(7, PackDate(3, 12, 2026), PackDate(5, 12, 2026));
  quarantine.note = "Nařízená KARANTÉNA";
  auto isolation = NemCase(8, PackDate(3, 12, 2026), PackDate(5, 12, 2026));
  isolation.note = "izolace";
  // An end on 5 January gives den_ko 32, while the paternity below ends on 31 December itself and
  // keeps 31.
  auto ose = NemCase(9, PackDate(3, 12, 2026), PackDate(5, 1, 2027));
  ose.kind = 2;
  auto opp = NemCase(10, PackDate(3, 12, 2026), PackDate(31, 12, 2026));
  opp.kind = 5;
  const std::vector<Row> rows = {
      {"open from an earlier month, confirmed past the month", open_before, {{2, 32, 32, 0}}},
      {"10th to 14th", NemCase(11, PackDate(10, 12, 2026), PackDate(14, 12, 2026)), {{2, 10, 14, 0}}},
      {"4 of 8 hours worked on the first day", first_half, {{1002, 10, 10, 4}, {2, 33, 14, 0}}},
      {"whole first day worked moves the start", first_whole, {{2, 11, 14, 0}}},
      {"returned on the last day after 3 of 8 hours", returned, {{1002, 33, 14, 5}, {2, 10, 13, 0}}},
      {"maternity through the whole month", ppm, {}},
      {"work injury", injury, {{5, 3, 5, 0}}},
      {"caused by another person", other, {{4, 3, 5, 0}}},
      {"quarantine in the note", quarantine, {{6, 3, 5, 0}}},
      {"isolation in the note", isolation, {{6, 3, 5, 0}}},
      {"care ending next month", ose, {{3, 3, 32, 0}}},
      {"paternity ending on the month's last day", opp, {{21, 3, 31, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFakeTarget target;
    const AbsenceExportOutcome out = ExportSickDays({row.c}, target, DecemberRun());
    EXPECT_TRUE(SameRecords(Records(out), row.records)) << ErrorLines(out);
    // Matters most for the maternity row: no records and no error, so a case with nothing to
    // export differs from a refused one.
    EXPECT_EQ(ErrorLines(out), "");
  }
}

TEST(SickDaysAbsenceRules, RefusalsWriteTheirLine) {
  struct Row {
    const char* name;
    SickDaysCase c;
    const char* line;
  };
  auto unlinked = NemCase(1, PackDate(3, 12, 2026), {});
  unlinked.linked = false;
  auto cancelled = NemCase(2, PackDate(3, 12, 2026), {});
  cancelled.cancelled = true;
  auto vpm = NemCase(3, PackDate(3, 12, 2026), {});
  // Kinds 4 and 1 get the same refusal; the kinds exported in the test above are 0, 2, 3 and 5.
  vpm.kind = 4;
  auto unset = NemCase(4, PackDate(3, 12, 2026), {});
  unset.kind = 1;
  // A fully worked first day moves the start on by one. Here that would be 4 December, after the
  // end on the 3rd, so the case is refused instead.
  auto one_day = NemCase(7, PackDate(3, 12, 2026), PackDate(3, 12, 2026));
  one_day.last_worked = PackDate(3, 12, 2026);
  one_day.worked = 8;
  // The date rows sit near the edges of the month: 30 November is one day before it, 2 January
  // just after it. Each expected line carries the id of its own case.
  const std::vector<Row> rows = {
      {"no master", unlinked, "Chyba - neschopenka ID - 1 nelze exportovat, nemá navázané kmenové údaje."},
      {"cancelled", cancelled, "Chyba - stornovaná neschopenka ID - 2 nelze exportovat."},
      {"VPM", vpm,
       "Chyba - neschopenka ID - 3 automaticky lze exportovat jen nemocenské, mateřské, OČR a otcovská."},
      {"kind not chosen", unset,
       "Chyba - neschopenka ID - 4 automaticky lze exportovat jen nemocenské, mateřské, OČR a otcovská."},
      {"no start", NemCase(5, {}, {}), "Chyba - neschopenka ID - 5 není zadán vznik neschopnosti - nelze exportovat."},
      {"starts next month", NemCase(6, PackDate(2, 1, 2027), {}),
       "Chyba - neschopenka ID - 6 vznik neschopnosti po obobí zpracování - nelze exportovat."},
      {"whole shift on its only day", one_day,
       "Chyba - neschopenka ID - 7 nelze vytvořit neschopenku, ve stejný den byla odpracována celá pracovní "
       "doba."},
      {"ended before the month", NemCase(8, PackDate(3, 11, 2026), PackDate(30, 11, 2026)),
       "Chyba - neschopenka ID - 8 ukončení neschopnosti před obobím zpracování - nelze exportovat."},
      {"end before start", NemCase(9, PackDate(14, 12, 2026), PackDate(10, 12, 2026)),
       "Chyba - neschopenka ID - 9 Do > Od - nelze exportovat."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFakeTarget target;
    std::vector<std::int32_t> stamped;
    const AbsenceExportOutcome out = ExportSickDays({row.c}, target, DecemberRun(&stamped));
    EXPECT_TRUE(out.records.empty());
    EXPECT_EQ(ErrorLines(out), std::string(row.line) + "\n");
    // A refused case must not reach the stamp callback, although the run itself went through.
    EXPECT_TRUE(stamped.empty());
  }
}

TEST(SickDaysAbsenceRun, StampsOnlyAfterTheListIsSaved) {
  std::vector<SickDaysCase> cases = {NemCase(1, PackDate(10, 12, 2026), PackDate(14, 12, 2026)),
                                     NemCase(2, PackDate(3, 12, 2026), PackDate(5, 12, 2026))};
  {
    TFakeTarget target;
    std::vector<std::int32_t> stamped;
    const AbsenceExportOutcome out = ExportSickDays(cases, target, DecemberRun(&stamped));
    EXPECT_EQ(out.stamped, 2);
    // Stamps come in the order of the cases, one for each.
    EXPECT_EQ(stamped, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(target.was_locked_while_adding);
    EXPECT_EQ(target.unlocks, 1);
    EXPECT_EQ(out.protocol.back().text, "Export ukončen.");
    // The index is fixed: two protocol lines stand before the first case's, so a new line at the
    // head would shift it.
    EXPECT_EQ(out.protocol[2].text, "1)exportována neschopenka ID - 1 Novák Jan kód 2 od 10 do 14");
  }
  // A save can fail by returning false or by throwing. The call is not wrapped in EXPECT_THROW, so
  // the export has to turn the exception into the same error line itself.
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "save throws" : "save fails");
    TFakeTarget target;
    target.save_ok = false;
    target.save_throws = throws;
    std::vector<std::int32_t> stamped;
    const AbsenceExportOutcome out = ExportSickDays(cases, target, DecemberRun(&stamped));
    EXPECT_TRUE(stamped.empty());
    EXPECT_EQ(out.stamped, 0);
    EXPECT_EQ(ErrorLines(out), "Chyba při ukládání souboru odchylek ... export ukončen.\n");
    // The lock is released exactly once, also when Save throws.
    EXPECT_EQ(target.unlocks, 1);
  }
}

TEST(SickDaysAbsenceRun, StopsAfter250StampedCases) {
  std::vector<SickDaysCase> cases;
  // Two cases more than the limit. The first 250 stay exported and stamped, the rest are left out,
  // and one line reports it.
  for (int i = 1; i <= 252; ++i) cases.push_back(NemCase(i, PackDate(3, 12, 2026), PackDate(5, 12, 2026)));
  TFakeTarget target;
  std::vector<std::int32_t> stamped;
  AbsenceExportOutcome out = ExportSickDays(cases, target, DecemberRun(&stamped));
  EXPECT_EQ(out.stamped, 250);
  EXPECT_EQ(target.added.size(), 250u);
  EXPECT_EQ(ErrorLines(out), "Přesažen exportní limit - lze exportovat maximálně 250 položek.\n");
  // Exactly 250 cases fit without the line.
  cases.resize(250);
  // A new target, because the first one still holds its 250 records.
  TFakeTarget exact;
  out = ExportSickDays(cases, exact, DecemberRun());
  EXPECT_EQ(out.stamped, 250);
  EXPECT_EQ(ErrorLines(out), "");
}

// Each row stops the run at a different step before the first record. No lock was obtained in
// these rows, so Unlock must not be called either.
TEST(SickDaysAbsenceRun, EarlyEndsKeepTheListFree) {
  const std::vector<SickDaysCase> cases = {NemCase(1, PackDate(10, 12, 2026), PackDate(14, 12, 2026))};
  struct Row {
    const char* name;
    // Gets both the target and the run, since some of the stops are set on one and some on the
    // other.
    std::function<void(TFakeTarget&, AbsenceExportRun&)> setup;
    const char* error;
    int unlocks;
  };
  const std::vector<Row> rows = {
      {"after computation", [](TFakeTarget&, AbsenceExportRun& r) { r.after_computation = true; },
       "Po výpočtu nelze exportovat.\n", 0},
      {"list not loaded", [](TFakeTarget& t, AbsenceExportRun&) { t.load_ok = false; },
       "Chyba při načtení souboru odchylek.\n", 0},
      {"schedules", [](TFakeTarget&, AbsenceExportRun& r) { r.load_schedules = [] { return false; }; },
       "Chyba v rozvrzích u zaměstnanců.\n", 0},
      {"held by another user", [](TFakeTarget& t, AbsenceExportRun&) { t.lock_ok = false; },
       "Chyba při ukládání dat - nelze výhradně uzamknout soubor.\n", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFakeTarget target;
    AbsenceExportRun run = DecemberRun();
    row.setup(target, run);
    const AbsenceExportOutcome out = ExportSickDays(cases, target, run);
    EXPECT_EQ(ErrorLines(out), row.error);
    EXPECT_TRUE(target.added.empty());
    EXPECT_EQ(target.unlocks, row.unlocks);
  }
  TFakeTarget target;
  AbsenceExportRun run = DecemberRun();
  // With next_month set but not to_file the run ends after a single line; the file test below sets
  // both and gets its records.
  run.next_month = true;
  const AbsenceExportOutcome out = ExportSickDays(cases, target, run);
  // ASSERT rather than EXPECT, because the next line indexes the first entry.
  ASSERT_EQ(out.protocol.size(), 1u);
  EXPECT_EQ(out.protocol[0].text, "Export ukončen s externí chybou");
}

TEST(SickDaysAbsenceFile, DefaultNamesAndLines) {
  // The date is written as day, month and two-digit year, 15 December 2026 giving 151226; the true
  // flag puts a B in front.
  EXPECT_EQ(DefaultAbsenceFileName(PackDate(15, 12, 2026), false), "Odch_151226.CSV");
  EXPECT_EQ(DefaultAbsenceFileName(PackDate(5, 1, 2027), true), "BOdch_050127.CSV");

  // The separator is shared by the whole program, so the old one is kept here and set again at the
  // end; the expected texts below need the comma.
  const char old_sep = core::DecimalSeparator();
  core::SetDecimalSeparator(',');
  samples::TempDir dir;
  payrolldata::TExtObjectListOdchylky kinds;
  ASSERT_EQ(kinds.Load({}), core::LoadResult::Loaded);
  // 3.5 hours on the 15th of next month, as hours and minutes and as decimals.
  auto c = NemCase(1, PackDate(15, 1, 2027), PackDate(20, 1, 2027));
  c.last_worked = PackDate(15, 1, 2027);
  // 8 daily hours less 4.5 worked leave the 3.5 hours of the first record.
  c.worked = 4.5;
  c.daily_hours = 8;
  for (const bool hsv : {false, true}) {
    SCOPED_TRACE(hsv ? "HSV" : "CSV");
    const std::string path = dir.path() + (hsv ? "a.HSV" : "a.CSV");
    TAbsenceFileTarget target(path, hsv, kinds);
    AbsenceExportRun run = DecemberRun();
    run.to_file = true;
    run.next_month = true;
    const AbsenceExportOutcome out = ExportSickDays({c}, target, run);
    // An export to a file stamps no case, even though the stamp callback is set.
    EXPECT_EQ(out.stamped, 0);
    // Read as binary so that the "\r\n" line ends are compared as written on any platform.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The same 3.5 hours are 3,5 as decimals in the HSV file and 3,3 in the CSV file, that is 3
    // hours 30 minutes without the closing zero.
    EXPECT_EQ(text.str(), hsv ? "1234;1002;15;15;3,5;0;\r\n1234;2;33;20;0;0;\r\n"
                              : "1234;1002;15;15;3,3;0;\r\n1234;2;33;20;0;0;\r\n");
  }
  core::SetDecimalSeparator(old_sep);
}

}  // namespace
}  // namespace pel::sickleave::screens
