// The ISP return built from employees in memory: the values the survey
// derives, who is skipped, left out or selected, the protocol and its error
// count, and the file read back against the survey's schema.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filings/statistics/isp/ISPSchema.h"
#include "filings/statistics/isp/IspExport.h"
#include "filings/statistics/params/tests/survey_company_fixture.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "testsupport/main/test_dirs.h"
#include "worktickets/settings/refund_survey.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::statistics::isp {
namespace {

using testing::IspCompanyTest;
using testing::Survey;
using testing::TypicalItems;

// Time, date and company are fixed so that the header can be compared literally. The processing
// month is separate from the number of months covered, because the average earnings depend on
// whether the two agree.
IspRunInput Input(int months, int processing_month = 6) {
  IspRunInput in;
  in.months = months;
  in.year = 2026;
  in.processing_month = processing_month;
  in.full_week_hours = 40;
  in.company_ico = 1234;
  in.created = "2026-07-13T08:11:21";
  in.stamp = "2026-07-13 08:11:21";
  in.today = "20260713";
  return in;
}

// A member's text as saved, "<none>" when the element is absent.
std::string Member(pel::xml::TXMLNode& node, const std::string& tag) {
  pel::xml::TXMLNode* child = node.FindChild(tag);
  return child == nullptr ? "<none>" : child->Text();
}

// Names come in document order and repeat for repeated elements, so one comparison checks
// presence, order and count together.
std::vector<std::string> ChildNames(pel::xml::TXMLNode& node) {
  std::vector<std::string> names;
  for (pel::xml::TXMLNode* c : node.ChildNodes()) names.push_back(c->LocalName());
  return names;
}

std::string SchemaPath() { return testsupport::SourcePath("filings/statistics/isp/tests/data/isp.xsd"); }

class IspReturnBuild : public IspCompanyTest {
 protected:
  // The processing month stays at its default of 6, so a call without arguments builds the
  // half-year in its own closing month. The employees are those last put into the fixture's list.
  IspReturn Build(int months = 6, const worktickets::TISP& survey = Survey()) {
    return BuildIspReturn(Input(months), survey, *employees);
  }
  // The references point into the document owned by r. They are valid only while that return
  // lives, and assigning a new return to the same variable ends them.
  static TXMLZamestnavatel& Employer(IspReturn& r) { return GetISP(*r.document).Get_zamestnavatel()[0]; }
  static TXMLZamestnanec& Worker(IspReturn& r, int i) { return Employer(r).Get_zamestnanec()[i]; }
};

TEST_F(IspReturnBuild, AnEmployeesHalfYearGivesTheSurveysValuesInAValidFile) {
  auto items = TypicalItems();
  items["Y23c"] = "4";
  items["Y6n"] = "1";
  items["Y6g"] = "A";
  items["Y6m"] = "2";
  items["Y6k"] = "2";
  items["Y13a"] = "3000";  // personal evaluation as an allowance
  items["Y13b"] = "2";
  items["Y13c"] = "17";
  items["Y14a"] = "1500";  // management allowance
  items["Y14b"] = "4";
  items["Y14c"] = "25";
  items["Y35a"] = "160";
  items["Y35b"] = "168";
  items["Y38b"] = "90000";
  items["Y39a"] = "30000";
  AddEmployees({items});
  for (int m = 1; m <= 6; ++m) {
    // An entry gives the month, the area letter, the item number and the value. Equal values in
    // six months make the sums easy to trace: 160 hours give 960, 30 days give 180, and pay of
    // 30000 + 500 + 100 + 1000 + 1200 = 32800 a month gives 196800 in AA0144.
    Set(0, {{m, 'H', 36, "160"}, {m, 'H', 24, "2"}, {m, 'H', 9, "8"}, {m, 'H', 2, "4"}, {m, 'H', 55, "1"},
            {m, 'P', 35, "1"}, {m, 'P', 29, "1"}, {m, 'K', 23, "30"}, {m, 'M', 10, "30000"},
            {m, 'M', 21, "500"}, {m, 'M', 24, "100"}, {m, 'M', 31, "1000"}, {m, 'M', 52, "1200"}});
  }
  // Holiday hours of June take their share from the base pay.
  Set(0, {{6, 'H', 27, "8"}});
  // The 8 holiday hours are 8/160 of June's base pay of 30000, that is 1500. Six months of base
  // pay make 180000, and AA0145 is therefore 178500.
  IspReturn r = Build();

  TXMLZamestnanec& z = Worker(r, 0);
  const struct {
    const char* tag;
    std::string value;
  } expected[] = {
      {"AA0126", "11"},      {"AA0231", "1980"},   {"AA0211", "2"},       {"AA0223", "K"},
      {"AA0033", "CZ"},      {"AA0013", "24111"},  {"AA0125", "1"},       {"AA0130", "10"},
      {"AA0131", "40"},      {"AA0132", "960"},    {"AA0133", "12"},      {"AA0134", "48"},
      {"AA0135", "48"},      {"AA0136", "1"},      {"AA0137", "1"},       {"AA0127", "10"},
      {"AA0128", "5"},       {"AA0129", "1"},      {"AA0138", "30000"},   {"AA0139", "3000"},
      {"AA0140", "1500"},    {"AA0146", "1500"},   {"AA0145", "178500"},  {"AA0239", "3000"},
      {"AA0154", "600"},     {"AA0157", "6000"},   {"AA0158", "7200"},    {"AA0159", "7200"},
      {"AA0150", "5100"},    {"AA0144", "196800"}, {"AA0091", "1"},       {"AA0745", "24"},
      {"AA0218", "180"},     {"AA0744", "72"},     {"AA1587", "6"},       {"AA0690", "CZ0207"},
      {"AA0568", ""},        {"AA0085", "1"},      {"AA1586", "2"},       {"AA1595", "600"},
      {"AA1596", "600"},     {"AA1594", "2"},      {"AA1591", "2"},       {"AA0165", "741"},
  };
  // The tag is attached to the failure, and the loop goes on after a mismatch, so one run shows
  // the whole set of differing members.
  for (const auto& e : expected) EXPECT_EQ(Member(z, e.tag), e.value) << e.tag;
  // The members stand in the order the survey reads them.
  EXPECT_EQ(ChildNames(z),
            (std::vector<std::string>{
                "AA0126", "AA0231", "AA0211", "AA0223", "AA0033", "AA0013", "AA0125", "AA0130", "AA0131", "AA0225",
                "AA0132", "AA0133", "AA0134", "AA0135", "AA0136", "AA0137", "AA0127", "AA0128", "AA0129", "AA0138",
                "AA0139", "AA0140", "AA0142", "AA0144", "AA0145", "AA0146", "AA0147", "AA0148", "AA0162", "AA0239",
                "AA0240", "AA0151", "AA0153", "AA0154", "AA0156", "AA0157", "AA0163", "AA0161", "AA0158", "AA0159",
                "AA0165", "AA0091", "AA0745", "AA0218", "AA0744", "AA1587", "AA0690", "AA0749", "AA0568", "AA0085",
                "AA1586", "AA0750", "AA1597", "AA0603", "AA1595", "AA1596", "AA1594", "AA1592", "AA1598", "AA1593",
                "AA1591", "AA0150"}));
  // 180 counted days against 2,373 days of tenure: the tenure stands.
  EXPECT_EQ(Member(z, "AA0225"), "6.51");

  TXMLZamestnavatel& employer = Employer(r);
  EXPECT_EQ(Member(employer, "AA0114"), "1");
  EXPECT_EQ(Member(employer, "AA0115"), "1");
  // With a single employee the employer's total must equal that employee's AA0144.
  EXPECT_EQ(Member(employer, "AA0118"), "196800");
  // The company number 1234 is padded with zeros to eight digits.
  EXPECT_EQ(Member(employer, "AA0017"), "00001234");
  EXPECT_EQ(Member(employer, "AA0676"), "4");
  EXPECT_EQ(r.errors, 0);

  // The schema check runs on the serialized bytes, so it covers the encoding and the escaping as
  // well as the element tree.
  const std::string bytes = r.document->SaveToBytes(true);
  EXPECT_EQ(pel::xml::SchemaErrors(SchemaPath(), bytes), "");
  EXPECT_NE(bytes.find("encoding=\"windows-1250\""), std::string::npos);
  EXPECT_NE(bytes.find("Horn\xED Doln\xED &amp; spol."), std::string::npos);  // escaped once, in Windows-1250
}

TEST_F(IspReturnBuild, TheHeaderAndTheEmployerTotalsStandWhereTheSurveyReadsThem) {
  AddEmployees({TypicalItems(), TypicalItems()});
  // One month of headcount out of six is 1/6, written as 0.167. The employer's 0.334 is the sum of
  // two rounded values, whereas rounding 2/6 only at the end would give 0.333.
  for (int e = 0; e < 2; ++e) Set(e, {{1, 'P', 35, "1"}, {1, 'M', 10, "20000"}});
  IspReturn r = Build();
  TXMLISP& root = GetISP(*r.document);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"rok", "ICOpredkladatele", "predkladatel", "autor", "mail",
                                                         "telefon", "AA0226", "vytvoreno", "zamestnavatel"}));
  EXPECT_EQ(root.Get_AA0226().Items(0), "1-6");
  // The submitter's number comes from the survey settings and differs on purpose from the 1234 of
  // the run input, which goes to the employer's AA0017. Mixing up the two sources would show here.
  EXPECT_EQ(root.Get_ICOpredkladatele().Items(0), "00004567");
  EXPECT_EQ(root.Get_vytvoreno().Items(0), "2026-07-13T08:11:21");
  EXPECT_EQ(root.NamespaceURI(), "");
  // The totals AA0114, AA0115 and AA0118 stand after the last employee, while the descriptive
  // members stand before the first.
  EXPECT_EQ(ChildNames(Employer(r)),
            (std::vector<std::string>{"AA0019", "AA0179", "AA0116", "AA0123", "AA0119", "AA0017", "AA0110", "AA0113",
                                      "AA0676", "zamestnanec", "zamestnanec", "AA0114", "AA0115", "AA0118"}));
  EXPECT_EQ(Member(Employer(r), "AA0110"), "20260713");
  // Two employees of 1/6 of the converted headcount each.
  EXPECT_EQ(Member(Employer(r), "AA0114"), "0.334");
  // The whole text is searched, so a namespace declared on a nested element would be found too.
  EXPECT_EQ(r.document->SaveToBytes(true).find("xmlns"), std::string::npos) << r.document->SaveToBytes(true).substr(0, 200);
}

TEST_F(IspReturnBuild, TheDateWindowSkipsWhoIsNotYetInWithoutALine) {
  auto last_day = TypicalItems();
  last_day["Y8abc"] = "30.06.2026";
  // Only the leaving date differs from the first employee. Someone who enters on the last day of
  // the period is taken when a leaving date is known and skipped when it is not. An entry on 1
  // July lies outside the period either way.
  auto last_day_leaving = last_day;
  last_day_leaving["Y10abc"] = "15.07.2026";
  auto later = TypicalItems();
  later["Y8abc"] = "01.07.2026";
  AddEmployees({last_day, last_day_leaving, later});
  for (int e = 0; e < 3; ++e) Set(e, {{6, 'P', 35, "1"}, {6, 'M', 10, "1000"}});
  IspReturn r = Build();
  EXPECT_EQ(r.exported, 1);
  int lines = 0;
  // The three employees share the typical name, so counting the lines that contain it counts
  // anyone who got a line. One line means the two skipped employees left no trace.
  for (const auto& l : r.protocol) lines += l.find("Nováková") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  // One day in: the tenure is the shortest the survey knows.
  EXPECT_EQ(Member(Worker(r, 0), "AA0225"), "0.01");
}

TEST_F(IspReturnBuild, TenureInYearsRoundsUpFromTheHundredthsItPassed) {
  const struct {
    std::string entry;
    std::string tenure;
  } cases[] = {
      {"30.06.2026", "0.01"},  // D = 1
      {"27.05.2025", "1.1"},   // D = 400: 1.0959 years
      {"01.07.2025", "1"},     // D = 365
      {"30.06.2025", "1.01"},  // D = 366: 1.0027 years, up to the next hundredth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // A fresh list for each case keeps the employee under test at index 0, which Set and Worker
    // address.
    employees = std::make_unique<master::TExtObjectListKmen>();
    auto items = TypicalItems();
    items["Y8abc"] = c.entry;
    // An entry on the last day without a leaving date would be skipped, and there would be no
    // worker to read the tenure from.
    if (c.entry == "30.06.2026") items["Y10abc"] = "31.12.2026";
    AddEmployees({items});
    // June pay alone is enough to get the employee exported. No headcount is set in this test.
    Set(0, {{6, 'M', 10, "1000"}});
    IspReturn r = Build();
    ASSERT_EQ(r.exported, 1);
    EXPECT_EQ(Member(Worker(r, 0), "AA0225"), c.tenure);
  }
}

TEST_F(IspReturnBuild, AnEmployeeWithoutHeadcountOrWagesIsNotExportedButStillChecked) {
  // No wage-list values are set, so both reasons to export the employee are missing. The master
  // items are emptied to prove that the checks on them run all the same.
  auto items = TypicalItems();
  items["Y6e"] = "-";
  items["Y6a"] = "0";
  items["Y4a"] = "0";
  items["Y4b"] = "0";
  AddEmployees({items});
  IspReturn r = Build();
  EXPECT_EQ(r.exported, 0);
  EXPECT_EQ(Employer(r).Get_zamestnanec().Count(), 0);
  // "1234(1) Nováková Jana" has 21 characters, and 14 spaces fill the prefix to 35.
  const std::string prefix = "1234(1) Nováková Jana" + std::string(14, ' ');
  // Six lines of heading precede the employees and four closing lines follow them. A change to
  // either block shifts the positions used here and in the other protocol checks.
  std::vector<std::string> body(r.protocol.begin() + 6, r.protocol.end() - 4);
  EXPECT_EQ(body, (std::vector<std::string>{prefix + " Chybí vzdělání", prefix + " Chybí KZAM",
                                            prefix + " Chybí tarifní třída", prefix + " Chybí tarifní stupeň",
                                            prefix + " Nezařazen"}));
  // Five lines were written. The KZAM line and the closing "Nezařazen" are not errors, which
  // leaves education, tariff class and tariff grade.
  EXPECT_EQ(r.errors, 3);  // the KZAM finding does not count
  EXPECT_EQ(r.protocol.back(), "Celkový počet vět :0");
}

TEST_F(IspReturnBuild, ConcurrentEmploymentTakesTheMainIdAndIsNeverSelected) {
  auto items = TypicalItems();
  // Y3j marks the concurrent job and Y3g holds the ID of the main one. The exported identifier is
  // built from that: 1234 + 10 = 1244 instead of 1 + 10 = 11.
  items["Y3j"] = "1";
  items["Y3g"] = "1234";
  AddEmployees({items});
  // Item 29 of the days area is set to 1, so the zero in AA0115 is due to the concurrent job and
  // not to missing headcount.
  Set(0, {{6, 'P', 35, "1"}, {6, 'P', 29, "1"}, {6, 'M', 10, "1000"}});
  IspReturn r = Build();
  EXPECT_EQ(Member(Worker(r, 0), "AA0126"), "1244");
  EXPECT_EQ(Member(Employer(r), "AA0115"), "0");
  EXPECT_NE(r.protocol[6].find(" Ve stavu :N  Mzda celkem (AA0144):1000"), std::string::npos) << r.protocol[6];
}

TEST_F(IspReturnBuild, PartTimePayIsRecalculatedToTheStatutoryWeekOnlyForTheTariffSystem) {
  const struct {
    std::string wage_system;
    // With 20 hours a week out of 40, wage system 0 turns 20000 into 20000 × 40 / 20 = 40000.
    // System 2 passes the amount on as it is.
    std::string basic;
  } cases[] = {{"0", "40000"}, {"2", "20000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wage_system);
    employees = std::make_unique<master::TExtObjectListKmen>();
    auto items = TypicalItems();
    items["Y12a"] = "20000";
    items["Y5a"] = "20";
    items["Y5b"] = "40";
    items["Y4c"] = c.wage_system;
    AddEmployees({items});
    Set(0, {{6, 'M', 10, "20000"}});
    IspReturn r = Build();
    EXPECT_EQ(Member(Worker(r, 0), "AA0138"), c.basic);
  }
}

TEST_F(IspReturnBuild, DisabilityManagementAndWorkGroupCodesWithTheirFindings) {
  const struct {
    // The inputs fall into three independent groups: Y23c with Y6n decides AA0085, Y6g with Y6m
    // decides AA1591, and Y6k with the environment allowance decides AA1594. A row exercises one
    // group and leaves the others at values that add no error.
    std::string y23c, y6n, y6g, y6m, y6k, environment;
    std::string aa0085, aa1591, aa1594;
    int errors;
  } cases[] = {
      {"4", "1", "N", "0", "0", "0", "1", "0", "0", 0},
      {"2", "0", "N", "0", "0", "0", "1", "0", "0", 1},
      {"2", "3", "N", "0", "0", "0", "3", "0", "0", 1},
      {"4", "2", "N", "0", "0", "0", "2", "0", "0", 0},
      {"5", "0", "N", "0", "0", "0", "3", "0", "0", 0},
      {"0", "2", "A", "0", "0", "0", "0", "1", "0", 1},   // a manager without a level
      {"0", "0", "A", "3", "0", "0", "0", "3", "0", 0},
      {"0", "0", "N", "0", "0", "100", "0", "0", "1", 1}, // environment allowance without a group
      {"0", "0", "N", "0", "3", "100", "0", "0", "3", 0},
      {"0", "0", "N", "0", "3", "0", "0", "0", "0", 0},   // no allowance: the group is not read
  };
  // In the first group Y23c = 0 gives 0 whatever Y6n says, and Y23c = 5 gives 3 even with Y6n = 0.
  // Y23c = 2 counts an error in both of its rows: with Y6n = 0 the result is 1, with Y6n = 3 it is
  // 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y23c + "/" + c.y6n + "/" + c.y6g + c.y6m + "/" + c.y6k + "/" + c.environment);
    employees = std::make_unique<master::TExtObjectListKmen>();
    auto items = TypicalItems();
    items["Y23c"] = c.y23c;
    items["Y6n"] = c.y6n;
    items["Y6g"] = c.y6g;
    items["Y6m"] = c.y6m;
    items["Y6k"] = c.y6k;
    AddEmployees({items});
    // The pay of 1000 gets the employee exported. Item 24 carries the environment allowance, and
    // "0" in it stands for a month without one.
    Set(0, {{6, 'M', 10, "1000"}, {6, 'M', 24, c.environment}});
    IspReturn r = Build();
    EXPECT_EQ(Member(Worker(r, 0), "AA0085"), c.aa0085);
    EXPECT_EQ(Member(Worker(r, 0), "AA1591"), c.aa1591);
    EXPECT_EQ(Member(Worker(r, 0), "AA1594"), c.aa1594);
    EXPECT_EQ(r.errors, c.errors);
  }
}

TEST_F(IspReturnBuild, LeaversWithoutHeadcountAreMarkedGoneWithTheirAdjustedDate) {
  auto items = TypicalItems();
  // The exported date is the day before the stored one: 16.05.2026 becomes 20260515. Comparing the
  // two directly would look one day off.
  items["Y10abc"] = "16.05.2026";
  AddEmployees({items});
  // May's pay keeps the leaver in the file. April has 30 counted days but no headcount, and such
  // days must not reach AA0218.
  Set(0, {{5, 'M', 10, "30000"}, {4, 'K', 23, "30"}});
  IspReturn r = Build();
  TXMLZamestnanec& z = Worker(r, 0);
  EXPECT_EQ(Member(z, "AA0136"), "0");
  EXPECT_EQ(Member(z, "AA0137"), "2");
  EXPECT_EQ(Member(z, "AA0218"), "0");  // no counted days without headcount
  EXPECT_EQ(Member(z, "AA0568"), "20260515");
}

TEST_F(IspReturnBuild, MissingCollectiveAgreementAndStatusCountAsErrors) {
  auto items = TypicalItems();
  items["Y6f"] = "0";
  AddEmployees({items});
  Set(0, {{6, 'M', 10, "1000"}});
  // The argument 0 leaves the type of collective agreement unset. It is reported among the heading
  // lines, before any employee, and still adds to the same error count.
  IspReturn r = Build(6, Survey(0));
  EXPECT_EQ(r.protocol[2], "V parametrech ISP není vyplněn typ kolektivní AA0676 smlouvy.");
  EXPECT_EQ(r.protocol[8], "1234(1) Nováková Jana" + std::string(14, ' ') + "Chybí kód postavení v zaměstnání 6f");
  // One error comes from the survey parameters and one from the employee's missing status.
  EXPECT_EQ(r.errors, 2);
  EXPECT_EQ(r.protocol[1], "Protokol o tvorbě souboru ISP1POL.XML");
}

TEST_F(IspReturnBuild, ActivityKindFiveTakesTheWeekFromTheCompanyCappedAtIt) {
  auto items = TypicalItems();
  items["Y3e"] = "5";
  // Both employees have identical master items, so the different weeks can come only from the
  // monthly values set below.
  AddEmployees({items, items});
  // Half a converted headcount over the half-year and 100 counted days:
  // 40 × 0.5 × 181 / 100 = 36.2 → 36; a full one over 100 days caps at 40.
  for (int m = 1; m <= 6; ++m) Set(0, {{m, 'P', 35, "0.5"}, {m, 'M', 10, "1000"}});
  // The 100 counted days are all entered in January, because only their sum over the period enters
  // the formula. For the second employee it gives 40 × 1 × 181 / 100 = 72.4, which is cut to 40.
  Set(0, {{1, 'K', 23, "100"}});
  for (int m = 1; m <= 6; ++m) Set(1, {{m, 'P', 35, "1"}, {m, 'M', 10, "1000"}});
  Set(1, {{1, 'K', 23, "100"}});
  IspReturn r = Build();
  EXPECT_EQ(Member(Worker(r, 0), "AA0131"), "36");
  EXPECT_EQ(Member(Worker(r, 1), "AA0131"), "40");
}

TEST_F(IspReturnBuild, AverageHourlyEarningsOfTheCurrentMonthOrTheStoredOneOtherwise) {
  auto items = TypicalItems();
  items["Y35a"] = "160";
  items["Y35b"] = "0";
  items["Y39a"] = "1000";  // 6.25 an hour, below the minimum wage
  // The stored average differs clearly from the computed one, so the exported value tells which
  // source was read: 201.6 is written as 202.
  items["Y38c"] = "201.6";
  AddEmployees({items});
  // Pay in May lies inside both periods tested below, 1–5 and 1–6, so the employee is exported in
  // both.
  Set(0, {{5, 'M', 10, "1000"}});
  master::Type_Kmen_obj& e = Employee(0);
  const double minimum = payrolldata::MinHourlyWageForWeeklyHours(0, 40, 2026);
  // This guards the premise. If the minimum were not above 1000 / 160 = 6.25, the next check would
  // no longer prove that the result is raised to it.
  ASSERT_GT(minimum, 6.25);
  EXPECT_DOUBLE_EQ(IspAverageHourlyEarnings(&e, 2026), minimum);
  // A missing employee is a permitted argument and yields zero.
  EXPECT_EQ(IspAverageHourlyEarnings(nullptr, 2026), 0);
  // A return of months 1-5 in June takes the average the master holds.
  IspReturn r = BuildIspReturn(Input(5, 6), Survey(), *employees);
  EXPECT_EQ(Member(Worker(r, 0), "AA0165"), "202");
  // Now the period ends in the processing month, so the average is computed anew, raised to the
  // minimum wage and written without decimals.
  r = BuildIspReturn(Input(6, 6), Survey(), *employees);
  EXPECT_EQ(Member(Worker(r, 0), "AA0165"), IspDecimal(minimum, 0));
}

TEST_F(IspReturnBuild, TheFilterLeavesOutWhoTheSurveyDoesNotCover) {
  const struct {
    const char* key;
    const char* value;
    bool taken;
  } cases[] = {
      {nullptr, nullptr, true}, {"Y10d", "10", false}, {"Y10d", "30", false}, {"Y10d", "20", true},
      {"Y3f", "1", false},      {"Y1c", "9", false},   {"Y1c", "8", true},    {"Y23a", "4", false},
      {"Y23a", "3", true},      {"Y4c", "1", false},   {"Y4c", "2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key != nullptr ? std::string(c.key) + "=" + c.value : std::string("typical"));
    employees = std::make_unique<master::TExtObjectListKmen>();
    auto items = TypicalItems();
    if (c.key != nullptr) items[c.key] = c.value;
    AddEmployees({items});
    master::Type_Kmen_obj& e = Employee(0);
    // The same employee is refused before the first month with values is recorded and judged by
    // the table afterwards. The field is thus a condition of its own, checked in every case.
    EXPECT_FALSE(IspEmployeeFilter(e));  // no wage list with values yet
    e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
    EXPECT_EQ(IspEmployeeFilter(e), c.taken);
  }
  (void)Employee(0).SetLoadMarker(1);
  // The list still holds the employee of the last case, who was just accepted, so the refusal is
  // due to the load marker alone.
  EXPECT_FALSE(IspEmployeeFilter(Employee(0)));
}

// Half a year and a full year have names of their own, and the other months from 1 to 12 give a
// two-digit number. Outside that range the name is empty, so a caller has to check for it before
// building a path.
TEST(IspReturnNames, DefaultFileNamesByMonthsCovered) {
  const struct {
    int months;
    std::string name;
  } cases[] = {{1, "ISP01.XML"}, {5, "ISP05.XML"}, {6, "ISP1POL.XML"}, {7, "ISP07.XML"},
               {11, "ISP11.XML"}, {12, "ISPROK.XML"}, {0, ""}, {13, ""}};
  for (const auto& c : cases) EXPECT_EQ(IspDefaultFileName(c.months), c.name) << c.months;
}

// Ties go to the even digit: 2.5 gives 2 and 3.5 gives 4. Trailing zeros are dropped, and a small
// negative value that rounds away is written as 0 without a sign.
TEST(IspReturnNames, DecimalsAreWrittenShortWithAPointWhateverTheLocale) {
  const struct {
    double value;
    int places;
    std::string text;
  } cases[] = {{12.5, 3, "12.5"}, {160, 2, "160"}, {0.01, 2, "0.01"}, {2.5, 0, "2"}, {3.5, 0, "4"},
               {-0.001, 2, "0"},  {1.23456, 4, "1.2346"}, {999999.994, 2, "999999.99"}, {0, 3, "0"}};
  // If the locale is not installed, the call fails and leaves the current one in force. The cases
  // then still pass but prove nothing about the comma.
  std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");  // where installed, a comma locale
  for (const auto& c : cases) EXPECT_EQ(IspDecimal(c.value, c.places), c.text) << c.value;
  // The locale belongs to the whole process, so it is set back for the tests that run after this
  // one.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace pel::filings::statistics::isp

namespace pel::filings::statistics::isp {
namespace {

// The survey reads the wage lists by item number: each number must be the
// item the program's tables give that name.
TEST(IspReturnItems, TheItemNumbersReadAreTheNamedItems) {
  // The name tables must be loaded before the lookups below and are released at the end of the
  // test. The expectations in between do not abort it, so the release is reached after a mismatch
  // too.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const struct {
    char area;
    const char* name;
    int number;
  } cases[] = {
      {'H', "h_Nemoc", 2},          {'H', "h_UrazNeprac", 4},      {'H', "h_UrazPrac", 5},
      {'H', "h_Karantena", 6},      {'H', "h_Prostoje", 7},        {'H', "h_Dovolena", 9},
      {'H', "h_Refundace", 13},     {'H', "h_MimVolnoNepl", 16},   {'H', "h_StudiumNepl", 18},
      {'H', "h_Vojna", 20},         {'H', "h_HodSoNe2", 22},       {'H', "h_Prescas1", 24},
      {'H', "h_Prescas3", 26},      {'H', "h_SvatekSmena", 27},    {'H', "h_SvatekPresc2", 29},
      {'H', "h_HodUkol", 30},       {'H', "h_HodCelkem", 36},      {'H', "h_HodPrekPocasi", 37},
      {'H', "x_h_HodNahrKarantena", 39}, {'H', "h_HodPrvni3DnyNem", 55}, {'H', "h_HodPlacNahrPN", 57},
      {'P', "pd_EvStav", 29},       {'P', "pd_PrepStav", 35},      {'K', "KD_Materska", 1},
      {'K', "KD_Refundace", 13},    {'K', "KD_Trest", 17},         {'K', "KD_MimoEvStav", 19},
      {'K', "KD_RodDovol", 21},     {'K', "KD_ZFPDskutecny", 23},  {'M', "M_MesMzd", 10},
      {'M', "M_StalaMzda", 14},     {'M', "M_ZaklMzdPresc", 15},   {'M', "M_MOsOhod", 17},
      {'M', "M_DoplMinMzda", 19},   {'M', "M_PripPresc", 21},      {'M', "M_PripSobNed", 22},
      {'M', "M_PripProstredi", 24}, {'M', "M_PripVedeni", 25},     {'M', "M_PripRezimy", 26},
      {'M', "M_PripNoc", 28},       {'M', "M_DoplTarifPrum", 29},  {'M', "M_Prem_Nakl", 30},
      {'M', "M_OdmPohotovost", 40}, {'M', "M_Odmena1", 43},        {'M', "M_Odmena6", 48},
      {'M', "M_OdmStatOrg", 49},    {'M', "M_NahrDovolena", 52},   {'M', "M_NahrNevybrDov", 57},
      {'M', "M_NahrNPVZakVysi", 86},
  };
  for (const auto& c : cases) {
    // The area letter selects the table, because numbers are unique only within an area: 29 is
    // h_SvatekPresc2 among the hours, pd_EvStav among the days and M_DoplTarifPrum among the
    // amounts. Any letter other than H, P and K falls through to the amounts.
    const int n = c.area == 'H'   ? payrolldata::HourItemIndex(c.name)
                  : c.area == 'P' ? payrolldata::WorkingDayItemIndex(c.name)
                  : c.area == 'K' ? payrolldata::CalendarDayItemIndex(c.name)
                                  : payrolldata::WageItemNumberOfAlias(c.name);
    EXPECT_EQ(n, c.number) << c.name;
  }
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::statistics::isp
