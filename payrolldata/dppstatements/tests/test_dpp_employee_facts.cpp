// The DPP statement filter and comparison, and the foreigner-notice tests,
// run on an employee's master record and the company parameters: the items
// are read from the fields that hold them.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/bytes/record.h"
#include "params/company/Type_Param_obj.h"
#include "payrolldata/dppstatements/DppEmployeeFacts.h"
#include "payrolldata/foreignnotices/ForeignEmployeeFactsOf.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/vpdpp.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::payrolldata {
namespace {

namespace kmen = master::kmen;
using Fields = std::function<void(master::KmenImage&)>;

// Ties the tests to one baseline: the company period is installed as March 2025, Make() builds an
// employee and Statement() a form record that agrees with it field by field. A test then alters
// one side and checks what changes. A value changed in either builder has to be changed in the
// other, or the comparison test starts from a difference.
struct Employee : ::testing::Test {
  // The fixture's members are built before this body runs, and the destructor body frees the
  // definitions before those members are destroyed, so no member may need the DFD files while it
  // is constructed or destroyed.
  Employee() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~Employee() override { records::FreeDfdFiles(); }

  // A DPP employee of the fixture company, started on 3.2.2025, who matches
  // the statement made by Statement(); `change` alters the master record.
  std::unique_ptr<master::Type_Kmen_obj> Make(const Fields& change = {}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // The edits go into a separate image that reaches the employee only through SetRecord at the
    // end. A line added after that call would leave the returned record unchanged.
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(kmen::ID_ZAM, 7);
    f.set_u8(kmen::PRACPOMER, 2);
    f.set_u8(kmen::PRACSTAV, 3);
    f.set_text(kmen::PRIJMENI, "Nováková");
    f.set_text(kmen::KRESTNI, "Jana");
    f.set_u8(kmen::NAROZEND, 9);
    f.set_u8(kmen::NAROZENM, 11);
    f.set_u16(kmen::NAROZENR, 1985);
    // The birth number is held in two parts that read 8561091234 when joined. 856109 stands for
    // 9.11.1985 with 50 added to the month, as Czech birth numbers do for women, so it has to
    // agree with the date and sex fields set around it.
    f.set_text(kmen::RODNECIS1, "856109");
    f.set_text(kmen::RODNECIS2, "1234");
    f.set_u8(kmen::POHLAVI, 1);
    f.set_text(kmen::RODNEJMENO, "Malá");
    f.set_u8(kmen::POJISTOVNA, 111);
    f.set_text(kmen::STOBCANSTVI, "CZ");
    f.set_text(kmen::MISTONAR, "Brno");
    f.set_u8(kmen::VSTUPD, 3);
    f.set_u8(kmen::VSTUPM, 2);
    f.set_u16(kmen::VSTUPR, 2025);
    // The field takes two characters, while a statement has room for one: "ZA" is reduced to 'Z',
    // the code that Statement() sets.
    f.set_text(kmen::DRUHCINNOSTIPROCSSZS2, "ZA");
    // Runs after the baseline values, so a case can override any of them; run earlier, its change
    // would be overwritten.
    if (change) change(image);
    k->SetRecord(image, false);
    return k;
  }
  // Carries no linked record, end date or income. A test has to link a master record itself before
  // it can compare.
  static Type_VpDpp_obj Statement() {
    Type_VpDpp_obj s;
    s.SetSurname("Nováková");
    s.SetFirstName("Jana");
    s.SetBirthDate({9, 11, 1985});
    // The blanks around the number must not count as a difference: the master record gives the
    // bare ten digits, and the comparison test expects the two to match.
    s.SetBirthNumber(" 8561091234 ");
    s.SetWoman(true);
    s.SetBirthSurname("Malá");
    s.SetInsurerCode(111);
    s.SetCitizenship("CZ");
    s.SetPlaceOfBirth("Brno");
    s.SetStartDate({3, 2, 2025});
    s.SetDppCode('Z');
    return s;
  }
  // Gives the parameters and the form header the same four values, so that a later change to one
  // of them is the only difference. ASSERT_TRUE needs a void function and leaves only this one: if
  // a parameter is refused, the calling test is marked as failed but runs on with the header
  // unfilled.
  void FillCompany() {
    ASSERT_TRUE(company.SetItemByKey("P001", "Stavby Brno s.r.o."));
    ASSERT_TRUE(company.SetItemByKey("P002", "12345"));
    ASSERT_TRUE(company.SetItemByKey("P088", "998877"));
    ASSERT_TRUE(company.SetItemByKey("P059", "111"));
    header.SetOfficeCode(111);
    header.SetCompanyName("Stavby Brno s.r.o.");
    header.SetCompanyId(12345);
    header.SetVariableSymbol("998877");
  }

  // Must stay declared before `installed`, which takes its address: members are built in this
  // order and destroyed in reverse, so the period outlives its installation.
  testsupport::TestCompanyPeriod period{{.year = 2025, .month = 3}};
  params::ScopedCompanyPeriod installed{&period};
  params::Type_Param_obj company;
  Type_VpDppHeader_obj header;
};

// Checks the overload that takes a master record and gathers the facts itself. With March 2025
// installed, the baseline start of 3.2.2025 lies in the past; setting the month to 5 moves it to
// 3.5.2025, and the employee drops out.
TEST_F(Employee, StatementFilterReadsTheMasterRecord) {
  struct Case {
    const char* what;
    Fields change;
    bool listed;
  } cases[] = {
      {"DPP, working, started before", {}, true},
      {"relation kind 22", [](auto& i) { i.rec.f().set_u8(kmen::PRACPOMER, 22); }, true},
      {"another relation kind", [](auto& i) { i.rec.f().set_u8(kmen::PRACPOMER, 4); }, false},
      {"status 10", [](auto& i) { i.rec.f().set_u8(kmen::PRACSTAV, 10); }, false},
      {"starts in a later month of the year", [](auto& i) { i.rec.f().set_u8(kmen::VSTUPM, 5); }, false},
      {"ended before 7/2024",
       [](auto& i) {
         // An end on 30.6.2024 is the last day before July 2024, so this case sits right at the
         // limit its title names.
         i.rec.f().set_u8(kmen::PRACSTAV, 22);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {30, 6, 2024});
       },
       false},
      {"left this month without income",
       [](auto& i) {
         // Status 22 does not decide alone. With an end on 31.3.2025, inside the processed month,
         // the employee is listed even without income; the next case keeps the status, moves the
         // end to 30.4.2025 and is refused.
         i.rec.f().set_u8(kmen::PRACSTAV, 22);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {31, 3, 2025});
       },
       true},
      {"leaves next month without income",
       [](auto& i) {
         i.rec.f().set_u8(kmen::PRACSTAV, 22);
         i.rec.f().set_date(kmen::SKUTVYSTUP, {30, 4, 2025});
       },
       false},
  };
  for (const Case& c : cases) {
    auto k = Make(c.change);
    EXPECT_EQ(IsDppStatementEmployee(*k), c.listed) << c.what;
  }
}

TEST_F(Employee, ComparisonReadsTheMasterRecordAndFillsTheWindow) {
  FillCompany();
  auto same = Make();
  Type_VpDpp_obj statement = Statement();
  // Without a linked record the comparison answers false and creates no window, so
  // ComparisonLines() stays null.
  EXPECT_FALSE(CompareWithMasterAndParameters(statement, header, company)) << "no linked record";
  EXPECT_EQ(statement.ComparisonLines(), nullptr);

  statement.SetLinkedRecord(same.get());
  ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
  EXPECT_FALSE(statement.DiffersFromMaster());
  EXPECT_FALSE(statement.DiffersFromParameters());
  const core::TExtInfotext* window = statement.ComparisonLines();
  ASSERT_NE(window, nullptr);
  // Four lines are the frame that appears even when nothing differs, with the caption at index 1.
  // A difference adds a block of four more, so one block gives 8 lines: its title at index 4, the
  // master or parameter value at 5 and the form's value at 6.
  ASSERT_EQ(window->Count(), 4);
  EXPECT_EQ(window->GetStoredLine(1).Text, kDppComparisonCaption);
  EXPECT_EQ(window->GetStoredLine(1).Kind, core::kLineHeading);
  EXPECT_EQ(statement.ComparisonWindowSettings().caption, kDppComparisonCaption);
  EXPECT_TRUE(statement.ComparisonWindowSettings().show_error_filter);

  // Each case alters one field of the master record, so at most one block can appear and its lines
  // have fixed indexes.
  struct Case {
    const char* title;  // "" when the change gives no block
    Fields change;
    const char* master_line;
  } cases[] = {
      {"PŘÍJMENÍ:", [](auto& i) { i.rec.f().set_text(kmen::PRIJMENI, "Nová"); }, "Kmen -  \tNová"},
      {"DATUM NAROZENÍ:", [](auto& i) { i.rec.f().set_u8(kmen::NAROZEND, 8); }, "Kmen -  \t08.11.1985"},
      {"RODNÉ ČÍSLO:", [](auto& i) { i.rec.f().set_text(kmen::RODNECIS2, "1235"); }, "Kmen -  \t8561091235"},
      {"POHLAVÍ:", [](auto& i) { i.rec.f().set_u8(kmen::POHLAVI, 0); }, "Kmen -  \tmuž"},
      {"KÓD ZDRAVOTNÍ POJIŠŤOVNY:", [](auto& i) { i.rec.f().set_u8(kmen::POJISTOVNA, 211); }, "Kmen -  \t211"},
      {"STÁTNÍ OBČANSTVÍ:", [](auto& i) { i.rec.f().set_text(kmen::STOBCANSTVI, "SK"); }, "Kmen -  \tSK"},
      {"DATUM NÁSTUPU DO ZAMĚSTNÁNÍ:", [](auto& i) { i.rec.f().set_u8(kmen::VSTUPD, 4); },
       "Kmen -  \t04.02.2025"},
      {"DATUM SKONČENÍ ZAMĚSTNÁNÍ:", [](auto& i) { i.rec.f().set_date(kmen::SKUTVYSTUP, {31, 3, 2025}); },
       "Kmen -  \t31.03.2025"},
      // An end in the next period is not yet the statement's.
      {"", [](auto& i) { i.rec.f().set_date(kmen::SKUTVYSTUP, {30, 4, 2025}); }, ""},
      {"KÓD DPP (PRO ČSSZ):", [](auto& i) { i.rec.f().set_text(kmen::DRUHCINNOSTIPROCSSZS2, "T"); },
       "Kmen -  \tT"},
  };
  for (const Case& c : cases) {
    auto k = Make(c.change);
    // The statement keeps a plain pointer and `k` is destroyed at the end of each pass, so the
    // link has to be renewed before every comparison, and again after the loop.
    statement.SetLinkedRecord(k.get());
    ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
    // Has to be fetched again after each comparison: the new window replaces the old one, and a
    // pointer kept from before may no longer be valid.
    window = statement.ComparisonLines();
    if (*c.title == '\0') {
      // Only the four frame lines exist here, so the pass ends early instead of reading block
      // lines at 4 and 5.
      EXPECT_EQ(window->Count(), 4) << c.master_line;
      EXPECT_FALSE(statement.DiffersFromMaster());
      continue;
    }
    ASSERT_EQ(window->Count(), 8) << c.title;
    EXPECT_EQ(window->GetStoredLine(4).Text, c.title);
    EXPECT_EQ(window->GetStoredLine(5).Text, c.master_line) << c.title;
    EXPECT_TRUE(statement.DiffersFromMaster()) << c.title;
    EXPECT_FALSE(statement.DiffersFromParameters()) << c.title;
  }

  // The company parameters against the form header.
  statement.SetLinkedRecord(same.get());
  // Now the header differs from P002 (12346 against 12345) while the master record agrees again,
  // so the two flags swap: parameters true, master false.
  header.SetCompanyId(12346);
  ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
  window = statement.ComparisonLines();
  ASSERT_EQ(window->Count(), 8);
  EXPECT_EQ(window->GetStoredLine(4).Text, "IČ:");
  EXPECT_EQ(window->GetStoredLine(5).Text, "Parametry - \t12345");
  EXPECT_TRUE(statement.DiffersFromParameters());
  EXPECT_FALSE(statement.DiffersFromMaster());

  // Restored before the office is changed; otherwise the company number would add a second block
  // and the count of 8 would fail.
  header.SetCompanyId(12345);
  header.SetOfficeCode(112);
  ASSERT_TRUE(CompareWithMasterAndParameters(statement, header, company));
  window = statement.ComparisonLines();
  ASSERT_EQ(window->Count(), 8);
  EXPECT_EQ(window->GetStoredLine(4).Text, "OSSZ:");
  // Offices are shown by name, not by code: 111 from the parameters reads "Praha 1" and 112 from
  // the header "Praha 2".
  EXPECT_EQ(window->GetStoredLine(5).Text, "Parametry - \tPraha 1");
  EXPECT_EQ(window->GetStoredLine(6).Text, "Formulář - \tPraha 2");

  // The window goes to the protocol viewer with its caption and filter.
  auto viewer = std::make_unique<core::RecordingProtocolViewer>();
  // Taken before the move, since `viewer` is null afterwards. It may be used only while `scoped`
  // exists.
  core::RecordingProtocolViewer* shown = viewer.get();
  core::ScopedProtocolViewer scoped(std::move(viewer));
  EXPECT_EQ(statement.ShowComparison(), 1);
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].settings.caption, kDppComparisonCaption);
  EXPECT_TRUE(shown->shown[0].settings.show_error_filter);
  // These are the lines of the last comparison: four of the frame and four of the office block.
  EXPECT_EQ(shown->shown[0].lines.size(), 8u);
  // A statement that was never compared answers 0 without reaching the viewer, which is why the
  // recorded count stays at 1.
  EXPECT_EQ(Type_VpDpp_obj().ShowComparison(), 0);
  EXPECT_EQ(shown->shown.size(), 1u);
}

TEST_F(Employee, ForeignerTestsReadTheMasterRecord) {
  struct Case {
    const char* what;
    Fields change;
    // Expected answers of the three candidate tests, for March 2025. A case that sets VSTUPM to 3
    // moves the start from 3.2.2025 to 3.3.2025, into the processed month.
    bool eu_start, non_eu_start, non_eu_end;
  } cases[] = {
      {"not a foreigner", {}, false, false, false},
      {"kind 2 from UA starting now",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_u8(kmen::VSTUPM, 3);
       },
       false, true, false},
      {"kind 2 from UA under temporary protection",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_u8(kmen::VSTUPM, 3);
         // This one field moves the employee from the second start test to the first; the rest
         // equals the case above.
         i.rec.f().set_u8(kmen::DOCASNAOCHRANACIZINEC, 1);
       },
       true, false, false},
      {"kind 2 from US starting next month",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "US");
         // The start becomes 3.4.2025, a month after the processed one, and the first start test
         // still accepts it.
         i.rec.f().set_u8(kmen::VSTUPM, 4);
       },
       true, false, false},
      {"kind 2 from UA starting and ending now",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_u8(kmen::VSTUPM, 3);
         // Start (3.3.) and end (20.3.) share the month, and only the start is reported. In the
         // next case the start stays in February, so the same end date is reported as an end.
         i.rec.f().set_date(kmen::SKUTVYSTUP, {20, 3, 2025});
       },
       false, true, false},
      {"kind 2 from UA ending now",
       [](auto& i) {
         i.rec.f().set_u8(kmen::CIZINEC, 2);
         i.rec.f().set_text(kmen::STOBCANSTVI, "UA");
         i.rec.f().set_date(kmen::SKUTVYSTUP, {20, 3, 2025});
       },
       false, false, true},
  };
  for (const Case& c : cases) {
    auto k = Make(c.change);
    const ForeignEmployeeFacts f = ForeignEmployeeFactsOf(*k);
    EXPECT_EQ(IsEuStartCandidate(f), c.eu_start) << c.what;
    EXPECT_EQ(IsNonEuStartCandidate(f), c.non_eu_start) << c.what;
    EXPECT_EQ(IsNonEuEndCandidate(f), c.non_eu_end) << c.what;
  }
  Type_NastVystCiz_obj notice;
  EXPECT_FALSE(StartsAndEndsInSamePeriod(notice));
  // No foreigner kind is set here, and the answer is still true once the record is linked: it
  // follows from the start of 3.3.2025 and the end of 20.3.2025.
  auto both = Make([](auto& i) {
    i.rec.f().set_u8(kmen::VSTUPM, 3);
    i.rec.f().set_date(kmen::SKUTVYSTUP, {20, 3, 2025});
  });
  notice.SetLinkedRecord(both.get());
  EXPECT_TRUE(StartsAndEndsInSamePeriod(notice));
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

// Items by code of a statement and a notice: the master's items through the
// link, the sex and birth-number forms, the dates of 12006/12007, and
// nothing from the master without a link.
TEST_F(Employee, StatementAndNoticeItemsReadTheLinkedMasterRecord) {
  auto k = Make();
  Type_VpDpp_obj statement = Statement();
  Type_NastVystCiz_obj notice;
  // Takes the common base class, so one helper reaches the GetItem override of both the statement
  // and the notice.
  const auto item = [](records::Type_Data_obj& r, int code) {
    double value = 0;
    std::string text;
    const bool found = r.GetItem({}, code, value, text, 0);
    return std::pair{found, text};
  };
  // 377 belongs to the master's range and 12199 is derived from the master's sex, so neither is
  // found before a record is linked.
  EXPECT_FALSE(item(statement, 377).first);
  EXPECT_FALSE(item(statement, 12199).first);
  EXPECT_EQ(item(notice, 12035).second, "");
  EXPECT_FALSE(item(notice, 41).first);

  statement.SetLinkedRecord(k.get());
  notice.SetLinkedRecord(k.get());
  EXPECT_EQ(item(statement, 377), std::pair(true, k->ItemTextByCode(377, 0)));
  EXPECT_EQ(item(statement, 12199), std::pair(true, std::string("Z")));
  // Only the statement is linked to `man`; the notice stays with `k`, which the date and birth
  // number checks below rely on.
  auto man = Make([](master::KmenImage& image) { image.rec.f().set_u8(kmen::POHLAVI, 0); });
  statement.SetLinkedRecord(man.get());
  EXPECT_EQ(item(statement, 12199).second, "M");
  EXPECT_EQ(item(notice, 12006).second, k->ItemTextByCode(41, 0));
  EXPECT_EQ(item(notice, 12007).second, k->ItemTextByCode(636, 0));
  const std::string birth_number = core::TrimSpaces(k->ItemTextByCode(2995, 0));
  // Guards the next check, which would also pass if both texts were empty.
  ASSERT_FALSE(birth_number.empty());
  EXPECT_EQ(item(notice, 12035).second, birth_number);
  EXPECT_EQ(item(notice, 12036).second, "");
  // The statement's own difference mark is still its own.
  statement.SetDifferences(true, false);
  // The mark comes from the statement's own flags, and one of the two is enough to give "X".
  EXPECT_EQ(item(statement, kVpDppDiffers), std::pair(true, std::string("X")));
}

// A new statement's action and end date by where the start, the
// registration and the end fall against the processed period, and the two
// refusals; the income is rounded to a whole number.
TEST(DppNewStatement, StatusAndEndFollowThePeriod) {
  const core::TYPDATUM none{};
  // Action 2 needs a registration in the processed month: entry on 5.3.2025 gives 2 if registered
  // that day, but 1 if registered on 1.2.2025. A start wins over an end in the same month, though
  // the end date is still written. An end on 10.4.2025 is left out of a March statement.
  struct Case {
    const char* what;
    int year, month;
    core::TYPDATUM start, registered, end;
    double income;
    DppStatementBuild result;
    int action;
    core::TYPDATUM written_end;
    bool ended_before;
  } cases[] = {
      {"continuing", 2025, 3, core::PackDate(3, 2, 2025), core::PackDate(3, 2, 2025), none, 1234.6,
       DppStatementBuild::Built, 1, none, false},
      {"entered and registered now", 2025, 3, core::PackDate(5, 3, 2025), core::PackDate(5, 3, 2025), none, 0,
       DppStatementBuild::Built, 2, none, false},
      {"entered now, registered earlier", 2025, 3, core::PackDate(5, 3, 2025), core::PackDate(1, 2, 2025), none, 0,
       DppStatementBuild::Built, 1, none, false},
      {"07/2024 starts everyone registered then", 2024, 7, core::PackDate(1, 1, 2024), core::PackDate(10, 7, 2024),
       none, 0, DppStatementBuild::Built, 2, none, false},
      {"07/2024, registered before", 2024, 7, core::PackDate(1, 1, 2024), core::PackDate(1, 1, 2024), none, 0,
       DppStatementBuild::Built, 1, none, false},
      {"ends now", 2025, 3, core::PackDate(3, 2, 2025), core::PackDate(3, 2, 2025), core::PackDate(20, 3, 2025), 0,
       DppStatementBuild::Built, 3, core::PackDate(20, 3, 2025), false},
      {"enters and ends now: a start", 2025, 3, core::PackDate(5, 3, 2025), core::PackDate(5, 3, 2025),
       core::PackDate(20, 3, 2025), 0, DppStatementBuild::Built, 2, core::PackDate(20, 3, 2025), false},
      {"ends next month", 2025, 3, core::PackDate(3, 2, 2025), core::PackDate(3, 2, 2025), core::PackDate(10, 4, 2025),
       0, DppStatementBuild::Built, 1, none, false},
      {"ended before, income now", 2025, 3, core::PackDate(3, 2, 2024), core::PackDate(3, 2, 2024),
       core::PackDate(31, 1, 2025), 800, DppStatementBuild::Built, 1, core::PackDate(31, 1, 2025), true},
      {"ended before, income rounds to 0", 2025, 3, core::PackDate(3, 2, 2024), core::PackDate(3, 2, 2024),
       core::PackDate(31, 1, 2025), 0.4, DppStatementBuild::EndedBeforeWithoutIncome, 0, none, false},
      {"not registered", 2025, 3, core::PackDate(3, 2, 2025), none, none, 500, DppStatementBuild::NotRegistered, 0,
       none, false},
      {"not registered, ended before without income", 2025, 3, core::PackDate(3, 2, 2024), none,
       core::PackDate(31, 1, 2025), 0, DppStatementBuild::EndedBeforeWithoutIncome, 0, none, false},
  };
  for (const Case& c : cases) {
    DppMasterFacts f;
    f.employee_id = 7;
    f.processing_year = c.year;
    f.processing_month = c.month;
    f.start_date = c.start;
    f.registration_date = c.registered;
    f.end_date = c.end;
    f.month_income = c.income;
    Type_VpDpp_obj s;
    // The id 99 and the `true` below are deliberately wrong starting values: a build that left
    // either of them alone would fail the checks.
    s.SetEmployeeId(99);
    bool ended_before = true;
    // The ended employment is judged before the registration: an unregistered employee who ended
    // on 31.1.2025 without income gets EndedBeforeWithoutIncome, not NotRegistered. Income counts
    // after rounding, so 0.4 is none while 800 still builds a statement.
    EXPECT_EQ(BuildDppStatement(f, s, ended_before), c.result) << c.what;
    EXPECT_EQ(ended_before, c.ended_before) << c.what;
    if (c.result != DppStatementBuild::Built) {
      EXPECT_EQ(s.Record(), Type_VpDpp_obj::Data{}) << c.what << ": a refused statement stays empty";
      continue;
    }
    EXPECT_EQ(s.Action(), c.action) << c.what;
    EXPECT_EQ(s.EndDate(), c.written_end) << c.what;
    // std::lround rounds halves away from zero; the first case turns 1234.6 into 1235.
    EXPECT_EQ(s.Income(), static_cast<std::int32_t>(std::lround(c.income))) << c.what;
  }
}

TEST(DppNewStatement, InsurerMarkerKeepsCodesAndFilesForeignersWithoutOneUnder999) {
  struct Case {
    std::uint16_t insurer;
    int foreigner_kind;
    std::uint16_t marker;
  } cases[] = {{111, 0, 111}, {99, 0, 0}, {0, 0, 0}, {99, 1, 999}, {0, 2, 999}, {211, 2, 211}};
  // The two rules chain: 99 first becomes 0, and 0 with a nonzero foreigner kind becomes 999, so
  // {99, 1} ends as 999 and {99, 0} as 0. A real code such as 211 passes unchanged, foreigner or
  // not.
  for (const Case& c : cases)
    EXPECT_EQ(DppInsurerMarker(c.insurer, c.foreigner_kind), c.marker) << c.insurer << " kind " << c.foreigner_kind;
}

// Every value the new statement takes from the master record, at its
// bytes; what it has no place for leaves the bytes between untouched.
TEST_F(Employee, NewStatementTakesTheMasterRecordFieldByField) {
  // The registration date is required, since Make() sets none and the build would be refused. The
  // other changes lead to insurer code 999 and, with the end on 28.3.2025, to action 3.
  auto k = Make([](master::KmenImage& i) {
    i.rec.f().set_date(kmen::DATUMPRIHLSP, {3, 2, 2025});
    i.rec.f().set_u8(kmen::CIZINEC, 1);
    i.rec.f().set_u8(kmen::POJISTOVNA, 99);
    i.rec.f().set_date(kmen::SKUTVYSTUP, {28, 3, 2025});
  });
  const DppMasterFacts facts = DppMasterFactsOf(*k);
  EXPECT_EQ(facts.personal_number, k->ItemTextByCode(2, 0));
  Type_VpDpp_obj s;
  bool ended_before = false;
  ASSERT_EQ(BuildDppStatement(facts, s, ended_before), DppStatementBuild::Built);
  // `r` and `stored` look into the statement's own bytes, so they show whatever `s` holds at the
  // time and are valid only as long as it exists.
  const std::uint8_t* r = s.Record().data();
  const platform::ConstByteView stored{std::span<const std::uint8_t>(s.Record())};
  EXPECT_EQ(stored.i32(vpdpp::ID_ZAM), 7);
  // Texts are stored as a length byte followed by the characters, here 10 and ten digits. The
  // literal is split because the digits would otherwise be read as part of the \x escape; "CZ" and
  // "Brno" below start with hex digits too and need the same split.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 4), 11), "\x0a" "8561091234");
  EXPECT_EQ(core::GetTypDatum(r + 17), core::TYPDATUM{}) << "no start date is given to a new statement";
  EXPECT_EQ(core::GetTypDatum(r + 21), (core::TYPDATUM{28, 3, 2025}));
  EXPECT_EQ(r[25], 'Z');
  EXPECT_EQ(r[26], 3) << "ends in the period";
  EXPECT_EQ(stored.i32(vpdpp::PRIJEM), 0) << "no wage lists loaded";
  // Lies between the income, which fills bytes 27 to 30, and the birth date at 32.
  EXPECT_EQ(r[31], 0);
  EXPECT_EQ(core::GetTypDatum(r + 32), (core::TYPDATUM{9, 11, 1985}));
  EXPECT_EQ(r[36], 0);
  // Accented letters take one byte each in the record (\xe1 for "á"), so the length is 8, where
  // UTF-8 would need 10 bytes.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 37), 9), "\x08Nov\xe1kov\xe1");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 66), 5), "\x04Jana");
  EXPECT_EQ(r[87], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 88), 5), "\x04Mal\xe1");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 114), 3), "\x02" "CZ");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 117), 5), "\x04" "Brno");
  EXPECT_EQ(r[160], 0);
  EXPECT_EQ(r[161], 0);
  EXPECT_EQ(stored.u16(vpdpp::KODPOJ), 999) << "a foreigner without an insurer";

  // Texts are cut to their fields; a birth number without both parts
  // stays empty.
  DppMasterFacts longer = facts;
  // Each text is longer than its field. The limits follow from the offsets checked above, less the
  // length byte: the surname runs from 37 to 65, so 28 characters of 30 remain, and the first name
  // from 66 to 86, so 20 of 25.
  longer.surname = std::string(30, 'S');
  longer.first_name = std::string(25, 'F');
  longer.birth_surname = std::string(30, 'B');
  longer.citizenship = "CZE";
  longer.place_of_birth = std::string(40, 'P');
  longer.birth_number = "123456789012";
  ASSERT_EQ(BuildDppStatement(longer, s, ended_before), DppStatementBuild::Built);
  EXPECT_EQ(s.Surname(), std::string(28, 'S'));
  EXPECT_EQ(s.FirstName(), std::string(20, 'F'));
  EXPECT_EQ(s.BirthSurname(), std::string(25, 'B'));
  EXPECT_EQ(s.Citizenship(), "CZ");
  EXPECT_EQ(s.PlaceOfBirth(), std::string(30, 'P'));
  EXPECT_EQ(s.BirthNumber(), "12345678901");
  // The number itself is still filled in; the flag alone keeps it out. `s` is reused and held
  // eleven characters from the build before, so the empty result also shows that old content is
  // cleared.
  longer.birth_number_complete = false;
  ASSERT_EQ(BuildDppStatement(longer, s, ended_before), DppStatementBuild::Built);
  EXPECT_EQ(s.BirthNumber(), "");
}

}  // namespace
}  // namespace pel::payrolldata
