// The change notices derived from the master data: which codes at which
// dates, the identifiers of foreigners, and the stored file.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/file_utils.h"
#include "filings/healthnotices/ChangeNoticeBuilder.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::healthnotices {
namespace {

using core::TYPDATUM;

// The casts are needed because the fields are narrower than int and braces do not allow a
// narrowing conversion. Values are not checked, so the caller must pass a real date.
TYPDATUM D(int day, int month, int year) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

// An employee in work since 2020, insured with 201 in both months.
NoticeEmployee Employee(std::int32_t id = 100) {
  // The baseline of all the rules: unchanged, this employee gives no notice for February 2026, so
  // whatever a test gets comes from the fields it changes. The two birth number parts join to
  // 8001011234, the identifier expected further down.
  NoticeEmployee e;
  e.id = id;
  e.birth = D(1, 1, 1980);
  e.start = D(1, 3, 2020);
  // Equal to the start, meaning the insurance is already running. Tests that want a registration
  // clear this field and move the start into the month.
  e.insured_from = e.start;
  e.insurer = 201;
  e.insured = 1;
  e.insured_last_month = 1;
  e.birth_number1 = "800101";
  e.birth_number2 = "1234";
  e.surname = "Novák";
  e.first_name = "Jan";
  e.street = "Dlouhá";
  e.house_number = "12";
  e.town = "Brno";
  e.postcode = "60200";
  e.full_name = "Novák Jan";
  return e;
}

// "P 201 01.02.2026" per notice.
std::vector<std::string> Codes(const std::vector<payrolldata::TWVetaHlaseniZmen>& notices) {
  std::vector<std::string> out;
  for (const auto& n : notices) {
    // A text such as "P 201 01.02.2026" takes 16 characters and the terminator; snprintf would cut
    // a longer one instead of running over the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%c %d %02d.%02d.%04d", n.KodZmeny, n.Poj, n.DatZmeny.DEN, n.DatZmeny.MES,
                  n.DatZmeny.ROK);
    out.emplace_back(text);
  }
  return out;
}

std::vector<std::string> Notices(const NoticeEmployee& e, int month = 2, bool out = false,
                                 const std::vector<NoticeEmployee>& others = {}) {
  // The rules take the whole staff besides the employee in question, so the employee is added to
  // the others. The year is fixed at 2026, and the dates in the tests have to fit it.
  std::vector<NoticeEmployee> all = others;
  all.push_back(e);
  return Codes(CollectEmployeeChangeNotices(e, all, {month, 2026, out}));
}

using Strings = std::vector<std::string>;

TEST(HealthChangeNoticeRules, CodesAndDatesOfTypicalChanges) {
  struct Case {
    const char* what;
    NoticeEmployee employee;
    int month;
    Strings expected;
  };
  std::vector<Case> cases;
  {
    NoticeEmployee e = Employee();
    // push_back copies the employee. The blocks below rely on this when they change `e` again and
    // add it as a further case.
    cases.push_back({"nothing changes", e, 2, {}});
  }
  {
    NoticeEmployee e = Employee();
    e.start = D(10, 2, 2026);
    // With no insurance start the employee counts as new, and P falls on the day work starts, the
    // 10th. Being a pensioner adds D with the same date.
    e.insured_from = {};
    e.pensioner = 1;
    cases.push_back({"new employee, a pensioner", e, 2, {"P 201 10.02.2026", "D 201 10.02.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    // A changed insurer is reported in January and July but not in February, although the fields
    // are the same. The new insurer gets P on the first of the month and the old one O on the day
    // before, which for January is 31.12.2025.
    e.insurer_last_month = 111;
    cases.push_back({"insurer changed in January", e, 1, {"P 201 01.01.2026", "O 111 31.12.2025"}});
    cases.push_back({"insurer changed in February", e, 2, {}});
    cases.push_back({"insurer changed in July", e, 7, {"P 201 01.07.2026", "O 111 30.06.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    // The end date is the first day no longer insured: an end on the 16th deregisters on the 15th.
    e.end = D(16, 2, 2026);
    cases.push_back({"employment ends", e, 2, {"O 201 15.02.2026"}});
    // `e` still has its end date, so J comes in addition to O and takes the same day.
    e.job_seeker = 2;
    cases.push_back({"employment ends, a job seeker", e, 2, {"O 201 15.02.2026", "J 201 15.02.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    e.end = D(5, 2, 2026);
    // The pension would start on the 10th, five days after the end, so neither its own notice nor
    // any other is added to O on the 4th.
    e.pension_from2 = D(10, 2, 2026);
    e.pensioner = 5;
    cases.push_back({"a pension after the end is dropped and no later one made", e, 2, {"O 201 04.02.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    // A deviation is a kind, a first day and a last day. Kind 1 from 10 to 20 gives M on the 10th
    // and U on the 20th; the second, identical entry must not double the pair.
    e.deviations = {{1, 10, 20}, {1, 10, 20}};
    cases.push_back({"the same leave day twice", e, 2, {"M 201 10.02.2026", "U 201 20.02.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    // Day 12 gives O on the 11th. The last day is 0 and brings no closing notice.
    e.deviations = {{19, 12, 0}};
    cases.push_back({"deviation 19 deregisters the day before", e, 2, {"O 201 11.02.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    e.work_status = 1;
    // Day 0 stands for no end within the month and must not be turned into a date; 15 gives U on
    // 15.02.2026.
    e.leave_end_day = 0;
    cases.push_back({"no leave end on day 0", e, 2, {}});
    e.leave_end_day = 15;
    cases.push_back({"leave ends on its day", e, 2, {"U 201 15.02.2026"}});
  }
  {
    NoticeEmployee e = Employee();
    // In January the changed insurer alone would give P and O, as in the case further up. Status
    // 22 with an end in April holds both back.
    e.work_status = 22;
    e.end = D(1, 4, 2026);
    e.insurer_last_month = 111;
    cases.push_back({"leaving later than the month", e, 1, {}});
  }
  {
    NoticeEmployee e = Employee();
    // 2000 + 26 = 2026, so the birthday falls inside the tested month and F takes its date.
    e.birth = D(14, 2, 2000);
    e.student = 1;
    cases.push_back({"26th birthday of a student", e, 2, {"F 201 14.02.2026"}});
  }
  // EXPECT and not ASSERT, so one broken rule does not hide the others; `what` tells which case it
  // was.
  for (const Case& c : cases) EXPECT_EQ(Notices(c.employee, c.month), c.expected) << c.what;
}

TEST(HealthChangeNoticeRules, ForeignersIdentifiers) {
  struct Case {
    int foreigner;
    std::string insurance_number1;
    int sex;
    std::string identifier;
    char code;
  };
  // Without an insurance number a foreigner gets a letter, M for sex 0 or Z for sex 1, the birth
  // date as DDMMYYYY and two blanks, 11 characters in all. With one, the parts are filled with
  // zeros to six and four digits: 1234 and 56 give 001234 and 0056. The code then stays P.
  for (const Case& c : std::vector<Case>{{0, "", 0, "8001011234", 'P'},
                                         {1, "", 0, "M01011980  ", 'E'},
                                         {2, "", 1, "Z01011980  ", 'C'},
                                         {1, "1234", 0, "0012340056", 'P'}}) {
    NoticeEmployee e = Employee();
    e.start = D(3, 2, 2026);
    e.insured_from = {};
    e.foreigner = c.foreigner;
    e.sex = c.sex;
    e.insurance_number1 = c.insurance_number1;
    e.insurance_number2 = "56";
    // Start and end in the same month give two notices, which lets the test see that only the
    // registration changes its code while the identifier is the same in both.
    e.end = D(21, 2, 2026);
    const auto notices = CollectEmployeeChangeNotices(e, {e}, {2, 2026, false});
    // ASSERT, because the lines below index both notices.
    ASSERT_EQ(notices.size(), 2u) << c.identifier;
    EXPECT_EQ(notices[0].RodCis, c.identifier);
    EXPECT_EQ(notices[0].KodZmeny, c.code);
    EXPECT_EQ(notices[1].KodZmeny, 'O') << "other notices keep their codes";
    EXPECT_EQ(notices[1].RodCis, c.identifier);
  }
}

TEST(HealthChangeNoticeRules, CandidatesOfTheList) {
  NoticeEmployee e = Employee();
  EXPECT_TRUE(IsChangeNoticeCandidate(e));
  // Each change is made alone on a fresh employee, so each of the four conditions must reject by
  // itself. The lambdas capture nothing and therefore convert to plain function pointers.
  for (const auto& change : std::vector<void (*)(NoticeEmployee&)>{
           [](NoticeEmployee& x) { x.end_reason = 31; }, [](NoticeEmployee& x) { x.list_group = 9; },
           [](NoticeEmployee& x) { x.load_marker = true; }, [](NoticeEmployee& x) { x.employment_item = 6; }}) {
    NoticeEmployee x = Employee();
    change(x);
    EXPECT_FALSE(IsChangeNoticeCandidate(x));
  }
}

TEST(HealthChangeNoticeRules, MasterRecordGivesTheRulesTheirValues) {
  records::InitDfdFiles(testsupport::DfdDir(), testsupport::DfdDir());
  // Frees the DFD files on every way out, including a failed ASSERT. It is declared before `k`, so
  // the master record is destroyed first and the files after it.
  struct FreeDfd {
    ~FreeDfd() { records::FreeDfdFiles(); }
  } free_dfd;
  namespace f = master::kmen;
  master::Type_Kmen_obj k;
  auto m = k.m();
  // `m` writes into the record `k`; the values set here are the ones NoticeEmployeeFromMaster()
  // reads below.
  m.set_i32(f::ID_ZAM, 77);
  m.set_u8(f::POJISTOVNA, 205);
  m.set_u8(f::POJISTENMES, 1);
  m.set_u8(f::POJISTENMINMES, 0);
  m.set_u8(f::CIZINEC, 2);
  m.set_u8(f::POHLAVI, 1);
  m.set_text(f::PRIJMENI, "Kowalska");
  m.set_text(f::KRESTNI, "Anna");
  m.set_text(f::ADRESAULICE, "Polní");
  m.set_text(f::ADRESACISLO, "7");
  m.set_text(f::ADRESAOBEC, "Opava");
  m.set_text(f::ADRESAPSC, "74601");
  // Dates go in as dotted text under their item keys. The checks below tie them to their meaning:
  // Y2abc comes back as the birth date and Y3abc as the start.
  ASSERT_TRUE(k.SetItemByKey("Y2abc", core::DateToDotText(D(9, 11, 1995))));
  ASSERT_TRUE(k.SetItemByKey("Y3abc", core::DateToDotText(D(16, 2, 2026))));
  const NoticeEmployee e = NoticeEmployeeFromMaster(k);
  EXPECT_EQ(e.id, 77);
  EXPECT_EQ(e.start, D(16, 2, 2026));
  EXPECT_EQ(e.birth, D(9, 11, 1995));
  EXPECT_TRUE(IsChangeNoticeCandidate(e));
  const auto notices = CollectEmployeeChangeNotices(e, {e}, {2, 2026, false});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].KodZmeny, 'C');
  EXPECT_EQ(notices[0].Poj, 205);
  // Same rule as for the foreigners above: POHLAVI 1 gives Z, then 09.11.1995 without dots and two
  // blanks, as no insurance number is set.
  EXPECT_EQ(notices[0].RodCis, "Z09111995  ");
  EXPECT_EQ(notices[0].DatZmeny, D(16, 2, 2026));
  EXPECT_EQ(notices[0].Prijmeni, "Kowalska");
  EXPECT_EQ(notices[0].Obec, "Opava");
  // Street and house number share one field. Only their presence is checked, not how they are
  // joined.
  EXPECT_NE(notices[0].Ulice.find("Polní"), std::string::npos);
  EXPECT_NE(notices[0].Ulice.find('7'), std::string::npos);
  EXPECT_EQ(notices[0].Psc, "74601");
}

// ---- the stored list -----------------------------------------------------------

struct Dialogs {
  // The default answer is no. It is read when the question is asked, so a test may set it at any
  // time before the build.
  bool answer = false;
  std::vector<std::string> messages;
  // Both callbacks point back to this object, so it must stay in place until the build has
  // returned. Only messages are recorded, as caption|text; a question leaves no trace in the list.
  ChangeNoticeDialogs Get() {
    return {[this](const std::string&, const std::string&) { return answer; },
            [this](const std::string& caption, const std::string& text) { messages.push_back(caption + "|" + text); }};
  }
};

std::vector<payrolldata::TWVetaHlaseniZmen> ReadBack(const std::string& path) {
  const std::string bytes = core::ReadFileToString(path);
  std::vector<payrolldata::TWVetaHlaseniZmen> out;
  // Reads whole records only: a remainder shorter than a record at the end is dropped, and an
  // empty file gives an empty list.
  for (std::size_t at = 0; at + payrolldata::kHlaseniZmenRecordLength <= bytes.size();
       at += payrolldata::kHlaseniZmenRecordLength) {
    payrolldata::TWVetaHlaseniZmen r;
    payrolldata::NoticeFromFileRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), r);
    out.push_back(r);
  }
  return out;
}

TEST(HealthChangeNoticeFile, NoEmployeesGiveEmptyFile) {
  samples::TempDir dir;
  // The file starts out with content, so the test can tell an emptied file from one that was left
  // alone.
  const std::string generated = dir.write_file("MZ_HLASP.DTA", std::string(149, 'x'));
  Dialogs dialogs;
  EXPECT_TRUE(BuildHealthInsurerChangeNotices({}, {2, 2026, false}, generated, dir.path() + "/MZ_HLEZP.DTA",
                                              dialogs.Get()));
  // The file must remain, with length 0; having no notices does not mean having no file.
  EXPECT_TRUE(std::filesystem::exists(generated));
  EXPECT_EQ(core::ReadFileToString(generated), "");
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(HealthChangeNoticeFile, NoticesOfCandidatesAreStoredInOrder) {
  samples::TempDir dir;
  NoticeEmployee a = Employee(100);
  a.start = D(2, 2, 2026);
  a.insured_from = {};
  NoticeEmployee skipped = Employee(101);
  // Same start as `a`, so this employee would be registered too. Only list_group 9 keeps the
  // notice out.
  skipped.start = a.start;
  skipped.insured_from = {};
  skipped.list_group = 9;
  NoticeEmployee b = Employee(102);
  b.end = D(11, 2, 2026);
  // Letters outside ASCII, to show that the surname survives being written to the record and read
  // back.
  b.surname = "Černý";
  Dialogs dialogs;
  const std::string generated = dir.path() + "/MZ_HLASP.DTA";
  ASSERT_TRUE(BuildHealthInsurerChangeNotices({a, skipped, b}, {2, 2026, false}, generated,
                                              dir.path() + "/MZ_HLEZP.DTA", dialogs.Get()));
  const auto stored = ReadBack(generated);
  // Three employees, two notices, in the order of the input: 100 and then 102.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].IDZam, 100);
  EXPECT_EQ(stored[0].KodZmeny, 'P');
  EXPECT_EQ(stored[1].IDZam, 102);
  EXPECT_EQ(stored[1].KodZmeny, 'O');
  EXPECT_EQ(stored[1].DatZmeny, D(10, 2, 2026));
  EXPECT_EQ(stored[1].Prijmeni, "Černý");
  EXPECT_EQ(stored[1].RodCis, "8001011234");
}

TEST(HealthChangeNoticeFile, ConcurrentEmploymentNeedsItsMainEmployment) {
  samples::TempDir dir;
  NoticeEmployee side = Employee(200);
  side.start = D(2, 2, 2026);
  side.insured_from = {};
  side.concurrent = true;
  // No employee with the number 300 is passed in the first build. The employee is then left out
  // with a message, while the build itself still succeeds.
  side.main_id = 300;
  Dialogs dialogs;
  const std::string generated = dir.path() + "/MZ_HLASP.DTA";
  ASSERT_TRUE(BuildHealthInsurerChangeNotices({side}, {2, 2026, false}, generated, dir.path() + "/MZ_HLEZP.DTA",
                                              dialogs.Get()));
  EXPECT_TRUE(ReadBack(generated).empty());
  EXPECT_EQ(dialogs.messages, Strings{"Chyba|Zaměstnanec je souběhem, ale nelze nalézt Hlavní PP (Novák Jan)"});

  NoticeEmployee main = Employee(300);
  main.employment_item = 0;
  Dialogs quiet;
  ASSERT_TRUE(BuildHealthInsurerChangeNotices({main, side}, {2, 2026, false}, generated,
                                              dir.path() + "/MZ_HLEZP.DTA", quiet.Get()));
  EXPECT_TRUE(ReadBack(generated).empty()) << "a main employment of another kind: skipped silently";
  EXPECT_TRUE(quiet.messages.empty());
  // Now the main employment qualifies, and the registration of `side` is the one notice. `main`
  // adds none, as nothing changes for it in February.
  main.employment_item = 1;
  ASSERT_TRUE(BuildHealthInsurerChangeNotices({main, side}, {2, 2026, false}, generated,
                                              dir.path() + "/MZ_HLEZP.DTA", quiet.Get()));
  EXPECT_EQ(ReadBack(generated).size(), 1u);
}

TEST(HealthChangeNoticeFile, EditedListIsKeptUnlessTheUserRebuilds) {
  samples::TempDir dir;
  const std::string generated = dir.write_file("MZ_HLASP.DTA", "old");
  const std::string edited = dir.write_file("MZ_HLEZP.DTA", "edited");
  NoticeEmployee e = Employee();
  e.end = D(11, 2, 2026);
  Dialogs no;
  // Refusing still returns true: the edited file stays, the generated one is not rebuilt, and the
  // user is told which list is shown.
  EXPECT_TRUE(BuildHealthInsurerChangeNotices({e}, {2, 2026, false}, generated, edited, no.Get()));
  EXPECT_EQ(core::ReadFileToString(edited), "edited");
  EXPECT_EQ(core::ReadFileToString(generated), "old");
  EXPECT_EQ(no.messages, Strings{"Info|V tomto případě tedy zobrazujeme vámi poeditovaný soubor"});

  Dialogs yes;
  yes.answer = true;
  EXPECT_TRUE(BuildHealthInsurerChangeNotices({e}, {2, 2026, false}, generated, edited, yes.Get()));
  // Agreeing removes the edited file, so that the rebuilt list is the one in force from then on.
  EXPECT_FALSE(std::filesystem::exists(edited));
  EXPECT_EQ(ReadBack(generated).size(), 1u);
}

TEST(HealthChangeNoticeFile, FailedWriteKeepsTheOldNotices) {
  samples::TempDir dir;
  const std::string generated = dir.write_file("MZ_HLASP.DTA", "old notices");
  // The hook holds for the whole process, so the destructor puts the earlier one back even if the
  // test ends early. It fails the Rename stage alone, the step at which the new content would
  // replace the old file.
  struct FailRename {
    platform::SafeWriteFailureHook previous = platform::set_safe_write_failure_hook(
        [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; });
    ~FailRename() { platform::set_safe_write_failure_hook(previous); }
  } failing;
  NoticeEmployee e = Employee();
  e.end = D(11, 2, 2026);
  Dialogs dialogs;
  EXPECT_FALSE(BuildHealthInsurerChangeNotices({e}, {2, 2026, false}, generated, dir.path() + "/MZ_HLEZP.DTA",
                                               dialogs.Get()));
  EXPECT_EQ(core::ReadFileToString(generated), "old notices");
  // The caller hears of the failure twice: through the false result and through a message with the
  // full path after a carriage return.
  EXPECT_EQ(dialogs.messages, Strings{"Chyba|Nepodařilo se uložit soubor\r" + generated});
}

}  // namespace
}  // namespace pel::filings::healthnotices
