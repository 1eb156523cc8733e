// The ISPV survey computed from plain employees: who gets a record, the
// figures of the record and of the employer, the findings and the
// protocol, and the file read back against the schema.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "filings/statistics/ispv/IspvExport.h"
#include "filings/statistics/ispv/IspvXml.h"
#include "filings/statistics/ispv/tests/ispv_fake_employee.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

using namespace pel;
using namespace pel::filings::statistics::ispv;
using pel::filings::statistics::ispv::testing::FakeEmployee;
using pel::filings::statistics::ispv::testing::kH;
using pel::filings::statistics::ispv::testing::kKD;
using pel::filings::statistics::ispv::testing::kM;
using pel::filings::statistics::ispv::testing::kPD;

namespace {

// A full-time employee of the counted kind, in the company since 2020,
// with a wage list every month: 31 evidence days, 21 fund days of 8 hours,
// 168 hours worked and a monthly wage of 30000.
std::unique_ptr<FakeEmployee> Regular(int id) {
  auto e = std::make_unique<FakeEmployee>();
  // Y1a becomes 100 + id, so the protocol prefix of employee 3 starts with "103(3)".
  e->Set("Y1e", id).SetText("Y1a", std::to_string(100 + id)).SetText("Jmeno", "Novák Jan");
  e->Set("Y3f", 0).Set("Y3e", 0).Set("Y2c", 1980).Set("Y2e", 1).Set("Y6c", 5).Set("Y6f", 1).Set("Y6a", 51201);
  e->SetText("Y61f", "CZ").SetText("Y6e", "K").SetText("Y6p", "7941").SetText("Y6g", "N").SetText("Y6i", "CZ0100");
  e->Set("Y10d", 1).Set("Y38c", 250.5).Set("Y1c", 1);
  e->dates["Y8abc"] = core::PackDate(1, 1, 2020);
  for (int m = 1; m <= 12; ++m) e->lists.insert(m);
  // An item given without months counts in each month of the year: a run to December sums 12 x 31
  // = 372 evidence days and 12 x 30000 = 360000 of wage. Tests change a figure by setting the same
  // item again, which replaces the value given here.
  e->Item(kKD, 23, 31).Item(kPD, 23, 21).Item(kH, 54, 40).Item(kH, 36, 168).Item(kM, 10, 30000);
  e->Item(kPD, 34, 1).Item(kPD, 35, 1);
  return e;
}

// Shared input and helpers of the survey tests: a test adjusts `in`, adds employees and calls Run.
// Each test gets a fresh fixture, so changes to `in` carry over only between the runs inside one
// test.
class IspvRun : public ::testing::Test {
 protected:
  IspvRun() {
    in.company.ico = 1234;
    in.company.year = 2026;
    // 13 equals no month a run can end in, so the average of the quarter's own month stays out of
    // play until a test sets a real month.
    in.company.processing_month = 13;
    in.company.district = "CZ0207";
    in.company.street = "Dlouhá";
    in.company.house_numbers = "12/3";
    in.company.town = "Praha";
    // The blanks around the postcode, like those around the function text below, are there to be
    // trimmed: the record tests expect "11000" and "Účetní".
    in.company.postcode = " 11000 ";
    in.sender = {"Jana Malá", "mala@firma.cz", "777 123 456", "", "Firma s.r.o."};
    in.now = core::DateTimeParts{2026, 4, 15, 10, 22, 33, 0};
    in.output_path = "/export/ISPV04.xml";
    in.function_text = [](std::int32_t id) { return id == 5 ? std::string(" Účetní ") : std::string(); };
  }
  // `people` owns the employee and `in.employees` only points to it. The returned reference stays
  // valid when more employees are added, because the vector moves the owning pointers and not the
  // objects. Both lists have to be cleared together, or `in` would keep dangling pointers.
  FakeEmployee& Add(std::unique_ptr<FakeEmployee> e) {
    people.push_back(std::move(e));
    in.employees.push_back(people.back().get());
    return *people.back();
  }
  TIspvResult Run(int last_month = 12, bool small = false) {
    in.last_month = last_month;
    in.small_enterprises = small;
    TIspvResult r = BuildIspv(in);
    // Serialised before the test touches the document through the bindings, so `bytes` holds just
    // what the build produced. The next run overwrites it.
    bytes = r.document->SaveToBytes(true);
    return r;
  }
  TXMLIspv& Root(TIspvResult& r) { return GetIspv(*r.document); }
  TXMLTypeEkonomickySubjekt& Firm(TIspvResult& r) { return Root(r).zamestnavatel().ekonomickySubjekt(); }
  static std::string Schema() { return testsupport::SourcePath("filings/statistics/ispv/tests/data/ispv2017.xsd"); }

  TIspvInput in;
  std::vector<std::unique_ptr<FakeEmployee>> people;
  std::string bytes;
};

// The month is the last one of the quarter. The regular survey lists employees only for months 6
// and 12, the small-enterprise survey for months 3 and 9 too; the number counted is 2 in all the
// cases, since it does not depend on whether records are written.
TEST_F(IspvRun, RegularSurveyHasEmployeesOnlyInTheSecondAndFourthQuarter) {
  Add(Regular(1));
  Add(Regular(2));
  struct Case {
    int month;
    bool small;
    int written;
  };
  for (const Case c : {Case{3, false, 0}, Case{6, false, 2}, Case{9, false, 0}, Case{12, false, 2},
                       Case{3, true, 2}, Case{9, true, 2}}) {
    SCOPED_TRACE(std::to_string(c.month) + (c.small ? " MP" : ""));
    TIspvResult r = Run(c.month, c.small);
    EXPECT_EQ(r.written, c.written);
    EXPECT_EQ(r.counted, 2);
    // The count of written employees closes the protocol here because the firm's name fits. A
    // finding about an overlong name would come after it.
    EXPECT_EQ(r.protocol.at(r.protocol.size() - 1), "Počet uvedených zaměstnanců:" + std::to_string(c.written));
    EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "") << bytes;
    // Elements stand in the order they were first touched, so the list's place shows when the
    // build reached it: before the employer if there are records, after it if there are none.
    const auto employer = bytes.find("<zamestnavatel");
    const auto list = bytes.find("<zamestnanci");
    if (c.written == 0) {
      // Only the attribute, and after the employer.
      EXPECT_NE(bytes.find("<zamestnanci ico=\"00001234\"/>"), std::string::npos) << bytes;
      EXPECT_GT(list, employer);
    } else {
      EXPECT_LT(list, employer);
    }
  }
  // The small-enterprise record of the first quarter holds January to March.
  TIspvResult r = Run(3, true);
  // Three months of the regular employee: 3 x 31 = 93 days, 3 x 168 = 504 hours, 3 x 30000 =
  // 90000. The employer's total covers both employees, hence 180000.
  auto& z = Root(r).zamestnanci()[0];
  EXPECT_EQ(z.eviddny(), "93");
  EXPECT_EQ(z.odpracd(), "504");
  EXPECT_EQ(z.mzda(), "90000");
  EXPECT_EQ(z.fondsta(), "504");
  EXPECT_EQ(Firm(r).hrmzdyq(), "180000");
  EXPECT_EQ(Firm(r).pocfyzq(), "2");
}

// One employee with complete data gives a record without findings. The employee's figures run from
// January to the end of the quarter, while the employer's fields ending in q cover the quarter
// alone.
TEST_F(IspvRun, RecordFieldsAndEmployerInTheirOrder) {
  Add(Regular(7));
  TIspvResult r = Run(12);
  ASSERT_EQ(r.written, 1);
  EXPECT_EQ(r.findings, 0);
  EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "") << bytes;
  auto& z = Root(r).zamestnanci()[0];
  EXPECT_EQ(z.idzam(), "7");
  EXPECT_EQ(z.pohlavi(), "Z");
  EXPECT_EQ(z.stobc(), "CZ");
  EXPECT_EQ(z.vzdelani(), "K");
  EXPECT_EQ(z.nazpoz(), "Účetní");
  EXPECT_EQ(z.invald(), "Z");
  EXPECT_EQ(z.mistovp(), "CZ0100");
  EXPECT_EQ(z.kontopd(), "N");
  EXPECT_EQ(z.konecep(), "0");
  EXPECT_EQ(z.eviddny(), "372");
  EXPECT_EQ(z.mzda(), "360000");
  EXPECT_EQ(z.prumvyd(), "250.5");
  const std::vector<std::string> order = {"idzam", "roknar", "pohlavi", "stobc", "vzdelani", "oborvzd", "nazpoz",
                                          "invald", "mistovp", "czicse", "czisco", "vedouci", "kontopd", "dobazam",
                                          "eviddny", "konecep", "fondsta", "fondsje", "odpracd", "prescas",
                                          "abscelk", "absplac", "absdovol", "absnemoc", "absnemz", "mzda",
                                          "poprav", "poneprav", "prippcas", "priplat", "nahrady", "nahrnemz",
                                          "pohotov", "prumvyd", "nazev", "ulicecp", "misto", "psc", "lau1",
                                          "hrmzdyq", "poneq", "odpracdq", "prescasq", "abscelkq", "absplacq",
                                          "pocfyzq", "pocprepq", "oonq", "odmdpcq", "hoddpcq", "odmdppq",
                                          "hoddppq", "odmstatq", "odstupq"};
  // Each search starts where the previous name was found, so one pass proves the order of all the
  // elements. The closing bracket in the pattern keeps "prescas" from matching "prescasq". The
  // employer's fields can follow the employee's in one list because the employer comes last when
  // there are records.
  std::size_t at = bytes.find("<zamestnanec>");
  for (const auto& name : order) {
    const std::size_t next = bytes.find("<" + name + ">", at);
    ASSERT_NE(next, std::string::npos) << name;
    at = next;
  }
  auto& firm = Firm(r);
  EXPECT_EQ(firm.ulicecp(), "Dlouhá 12/3");
  EXPECT_EQ(firm.psc(), "11000");
  EXPECT_EQ(firm.lau1(), "CZ0207");
  // The quarter only: 3 x 30000 = 90000 and 3 x 168 = 504, against 360000 for the year in the
  // employee's record.
  EXPECT_EQ(firm.hrmzdyq(), "90000");
  EXPECT_EQ(firm.odpracdq(), "504");
  EXPECT_EQ(Root(r).zamestnavatel().ico(), "00001234");
  EXPECT_EQ(Root(r).struktura(), "2016");
  EXPECT_EQ(Root(r).odesilatel().zprava(), "2026-04-15T10:22:33");
  EXPECT_EQ(bytes.find("<parametry"), std::string::npos);
  EXPECT_EQ(bytes.find("verze="), std::string::npos);
}

// Entry and exit dates decide who is skipped, the years of employment and
// the end of employment.
TEST_F(IspvRun, DatesSkipOrShapeTheRecord) {
  struct Case {
    const char* what;
    core::TYPDATUM entry, exit;
    int status;
    bool skipped;
    const char* dobazam;
    const char* konecep;
  };
  const core::TYPDATUM none{};
  // Employment is measured up to the end of the quarter or the exit, in years with two decimals:
  // 364 of 365 days are 0.997 and come out as "1". The exit date is the first day after the
  // employment, so 1 March gives the end 20260228. An exit after the quarter, as on 1 May, leaves
  // the end at "0".
  const Case cases[] = {
      {"entered after the quarter", core::PackDate(1, 4, 2026), none, 1, true, "", ""},
      {"entered on the last day, no exit", core::PackDate(31, 3, 2026), none, 1, true, "", ""},
      {"entered on the last day, exit set", core::PackDate(31, 3, 2026), core::PackDate(1, 5, 2026), 1, false, "0",
       "0"},
      {"364 days", core::PackDate(1, 4, 2025), none, 1, false, "1", "0"},
      {"182 days", core::PackDate(29, 9, 2025), none, 1, false, "0.5", "0"},
      {"left in the quarter", core::PackDate(1, 1, 2026), core::PackDate(1, 3, 2026), 25, false, "0.16",
       "20260228"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the previous employee has to go from the owning list and
    // from the input.
    people.clear();
    in.employees.clear();
    auto& e = Add(Regular(1));
    e.dates["Y8abc"] = c.entry;
    // A zero year marks a date that is not set; the employee then keeps no exit date at all.
    if (c.exit.ROK != 0) e.dates["Y10abc"] = c.exit;
    e.Set("Y10d", c.status);
    // The small-enterprise survey is used because the regular one writes no records for the first
    // quarter, which would hide the difference between skipped and written.
    TIspvResult r = Run(3, true);
    // A skipped employee is missing from the count as well, and adds nothing to the employer's
    // wages.
    EXPECT_EQ(r.counted, c.skipped ? 0 : 1);
    if (c.skipped) {
      EXPECT_EQ(r.written, 0);
      EXPECT_EQ(Firm(r).hrmzdyq(), "0");
      continue;
    }
    ASSERT_EQ(r.written, 1);
    auto& z = Root(r).zamestnanci()[0];
    EXPECT_EQ(z.dobazam(), c.dobazam);
    EXPECT_EQ(z.konecep(), c.konecep);
  }
}

// Three gaps in the employee's data and one overlong firm name make four findings. The missing
// workplace is none, because a district stands in for it.
TEST_F(IspvRun, MissingDataAreFindingsWithTheEmployeesPrefix) {
  auto& e = Add(Regular(3));
  e.SetText("Y6e", "--").Set("Y6f", 0).Set("Y6a", 0).SetText("Jmeno", "Dlouhé příjmení a ještě delší jméno osoby");
  e.SetText("Y6i", "--");
  in.sender.organisation = std::string(46, 'x');
  TIspvResult r = Run(12);
  EXPECT_EQ(r.findings, 4);
  // The prefix is 35 characters (not bytes) whatever the name.
  const std::string prefix = "103(3) Dlouhé příjmení a ještě delš";
  ASSERT_GE(r.protocol.size(), 8u);
  EXPECT_EQ(r.protocol[0], "2026-04-15 10:22:33");
  EXPECT_EQ(r.protocol[1], "Protokol o tvorbě souboru ISPV /export/ISPV04.xml");
  EXPECT_EQ(r.protocol[2], " ");
  EXPECT_EQ(r.protocol[3], prefix + " Chybí vzdělání");
  EXPECT_EQ(r.protocol[4], prefix + " Chybí postavení v zaměstnání(CZICSE). ");
  EXPECT_EQ(r.protocol[5], prefix + " Chybí kód klasifikace zaměstnání(KZAM)dle CZISCO. ");
  EXPECT_EQ(r.protocol[6], "Počet započtených zaměstnanců:1");
  EXPECT_EQ(r.protocol[7], "Počet uvedených zaměstnanců:1");
  // The firm's name is checked after the employees, so its finding follows the two counts and
  // carries no employee prefix. The name itself is cut to 45 characters.
  EXPECT_EQ(r.protocol[8], "Délka názvu firmy přesahuje 45 znaků");
  EXPECT_EQ(Firm(r).nazev(), std::string(45, 'x'));
  auto& z = Root(r).zamestnanci()[0];
  // Missing codes are still written, as "-" and "0", and the file stays valid against the schema.
  EXPECT_EQ(z.vzdelani(), "-");
  EXPECT_EQ(z.czicse(), "0");
  // "--" and no district in the survey record: the company's P097.
  EXPECT_EQ(z.mistovp(), "CZ0207");
  EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "") << bytes;

  // 45 characters pass; the survey record's district wins over P097.
  in.sender.organisation = std::string(45, 'y');
  // The sender's district replaces the company's in two places: the workplace of an employee
  // without one, and the employer's own lau1.
  in.sender.district = "CZ0631";
  TIspvResult again = Run(12);
  EXPECT_EQ(again.findings, 3);
  EXPECT_EQ(Firm(again).nazev(), std::string(45, 'y'));
  EXPECT_EQ(Root(again).zamestnanci()[0].mistovp(), "CZ0631");
  EXPECT_EQ(Firm(again).lau1(), "CZ0631");
}

// The sources are tried in turn: Y38c, then the previous average Y994, then an estimate from the
// base wage Y12a. A zero means the source has nothing and the next one is tried.
TEST_F(IspvRun, AverageHourlyEarningsAndItsFallbacks) {
  struct Case {
    const char* what;
    double y38c, y994;
    int system;
    double base, weekly;
    const char* written;
    int findings;
  };
  // Wage system 1 takes the base as an hourly rate. The monthly estimates fit 4.348 weeks a month:
  // 30000 / (40 x 4.348) = 172.49 and 30000 / (37.5 x 4.348) = 183.99. Without weekly hours there
  // is nothing to divide by, so "0" is written and a finding is raised.
  const Case cases[] = {
      {"capped", 1234567.5, 0, 0, 0, 40, "999999.99", 0},
      {"previous average", 0, 210.25, 0, 0, 40, "210.25", 0},
      {"wage system 1 takes the base wage", 0, 0, 1, 180.5, 40, "180.5", 0},
      {"monthly wage over weekly hours", 0, 0, 0, 30000, 40, "172.49", 0},
      {"wage system 2 over statutory hours", 0, 0, 2, 30000, 37.5, "183.99", 0},
      {"no weekly hours: no estimate", 0, 0, 0, 30000, 0, "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    people.clear();
    in.employees.clear();
    auto& e = Add(Regular(1));
    e.Set("Y38c", c.y38c).Set("Y994", c.y994).Set("Y4c", c.system).Set("Y12a", c.base);
    e.Set("Y5a", c.weekly).Set("Y5b", c.weekly);
    TIspvResult r = Run(12);
    EXPECT_EQ(Root(r).zamestnanci()[0].prumvyd(), c.written);
    EXPECT_EQ(r.findings, c.findings);
    EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "") << bytes;
  }
  // In the quarter's own month the ISP average; in the second half-year the
  // July average of the wage list stands for the first.
  people.clear();
  in.employees.clear();
  auto& e = Add(Regular(1));
  // This average has to win over the 250.5 that Regular puts into Y38c; that value is still set,
  // so a wrong order of sources would show.
  e.average = 321.45;
  e.Item(kM, 129, 299.99, 7, 7);
  in.company.processing_month = 12;
  TIspvResult own = Run(12);
  EXPECT_EQ(Root(own).zamestnanci()[0].prumvyd(), "321.45");
  // Processing month 9 lies in the second half-year while the run ends in June, so the item valid
  // in July alone supplies the figure.
  in.company.processing_month = 9;
  TIspvResult half = Run(6);
  EXPECT_EQ(Root(half).zamestnanci()[0].prumvyd(), "299.99");
}

// Bonuses: the items of the employee's own rates are regular; the variant
// 40 leaves M 35 out of the bonuses but not out of the wage.
TEST_F(IspvRun, BonusSplitAndVariantForty) {
  auto& e = Add(Regular(1));
  // The items hold for October to December only, so the year and the quarter get the same bonuses:
  // 3 x 1000, 3 x 500 and 3 x 10.
  e.Item(kM, 31, 1000, 10, 12).Item(kM, 35, 500, 10, 12).Item(kM, 16, 10, 10, 12);
  // Y20c names item 31 as the employee's own rate, which makes its 3000 regular. Items 35 and 16
  // remain irregular: 1500 + 30 = 1530.
  e.Set("Y20c", 31);
  TIspvResult r = Run(12);
  auto& z = Root(r).zamestnanci()[0];
  EXPECT_EQ(z.poprav(), "3000");
  EXPECT_EQ(z.poneprav(), "1530");
  EXPECT_EQ(Firm(r).poneq(), "1530");
  EXPECT_EQ(z.mzda(), std::to_string(360000 + 3000 + 1500 + 30));
  EXPECT_EQ(Firm(r).hrmzdyq(), std::to_string(90000 + 3000 + 1500 + 30));

  // Only the irregular bonuses change, from 1530 to 30; both wage totals still contain the 1500 of
  // M 35.
  in.company.variant = 40;
  TIspvResult v = Run(12);
  auto& w = Root(v).zamestnanci()[0];
  EXPECT_EQ(w.poprav(), "3000");
  EXPECT_EQ(w.poneprav(), "30");
  EXPECT_EQ(Firm(v).poneq(), "30");
  EXPECT_EQ(w.mzda(), std::to_string(360000 + 3000 + 1500 + 30));
  EXPECT_EQ(Firm(v).hrmzdyq(), std::to_string(90000 + 3000 + 1500 + 30));
}

TEST_F(IspvRun, HoursOfHolidaysOvertimeAndTimeOff) {
  auto& e = Add(Regular(1));
  // December: 8 paid holiday hours, in a month of KD 26 = 1 they stay worked.
  e.Item(kH, 42, 8, 12, 12).Item(kKD, 26, 1, 12, 12);
  // November: 8 paid holiday hours subtracted from the worked hours.
  e.Item(kH, 42, 8, 11, 11);
  e.Item(kH, 24, 10, 10, 12).Item(kH, 48, 2, 10, 12).Item(kH, 49, 3, 10, 12);
  TIspvResult r = Run(12);
  auto& z = Root(r).zamestnanci()[0];
  // Only November's 8 hours are taken off: 2016 - 8 = 2008 for the year and 504 - 8 = 496 for the
  // quarter.
  EXPECT_EQ(z.odpracd(), std::to_string(168 * 12 - 8));
  EXPECT_EQ(Firm(r).odpracdq(), std::to_string(168 * 3 - 8));
  // H 48 counts with opposite signs: it lowers the employee's overtime, 3 x (10 - 2 + 3) = 33, and
  // raises the employer's, 3 x (10 + 2 + 3) = 45.
  EXPECT_EQ(z.prescas(), std::to_string(3 * (10 - 2 + 3)));
  EXPECT_EQ(Firm(r).prescasq(), std::to_string(3 * (10 + 2 + 3)));
  // Paid absence takes the holiday hours of both months, 8 + 8, including December's, which also
  // stay in the hours worked.
  EXPECT_EQ(z.absplac(), "16");
  EXPECT_EQ(Firm(r).abscelkq(), "16");
}

TEST_F(IspvRun, NoAgreedFundMeansNoRecord) {
  auto& e = Add(Regular(1));
  // The zero replaces the 168 hours from Regular. The employee is still counted, so the two
  // numbers of the protocol can differ.
  e.Item(kH, 36, 0);
  TIspvResult r = Run(12);
  EXPECT_EQ(r.counted, 1);
  EXPECT_EQ(r.written, 0);
}

// Y3f tells the agreements apart: 2 is the DPP and 1 the DPČ. Both workers are counted, but they
// get no record and stay out of the employer's regular wages and hours.
TEST_F(IspvRun, AgreementWorkersEnterOnlyTheAgreementTotals) {
  auto& dpp = Add(Regular(1));
  dpp.Set("Y3f", 2);
  dpp.Item(kH, 36, 20).Item(kM, 10, 0).Item(kM, 61, 4000).Item(kM, 66, 100).Item(kM, 67, 50).Item(kM, 60, 7);
  auto& dpc = Add(Regular(2));
  dpc.Set("Y3f", 1);
  // The DPČ pay joins M 10 and M 60: 3 x (1000 + 200) = 3600.
  dpc.Item(kH, 36, 30).Item(kM, 10, 1000).Item(kM, 60, 200);
  TIspvResult r = Run(12);
  EXPECT_EQ(r.counted, 2);
  EXPECT_EQ(r.written, 0);
  auto& f = Firm(r);
  EXPECT_EQ(f.hrmzdyq(), "0");
  EXPECT_EQ(f.odpracdq(), "0");
  EXPECT_EQ(f.hoddppq(), "60");
  EXPECT_EQ(f.odmdppq(), "12000");
  EXPECT_EQ(f.odmstatq(), "300");
  EXPECT_EQ(f.odstupq(), "150");
  EXPECT_EQ(f.hoddpcq(), "90");
  EXPECT_EQ(f.odmdpcq(), "3600");
  // Other personal costs of the DPP worker (M 60, 61, 66, 67) and the DPČ pay.
  EXPECT_EQ(f.oonq(), std::to_string(3 * (7 + 4000 + 100 + 50) + 3600));
}

// The file's decimals are the schema's, whatever the user's locale says.
TEST(IspvDecimalText, PlainWithAPointInAnyLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // The text is copied at once, because a later setlocale call may overwrite the string the
  // pointer refers to.
  const std::string saved = old ? old : "C";
  const bool czech = std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr;
  struct Case {
    double value;
    const char* text;
  };
  // The values aim at the usual slips of number formatting: a negative zero, an exponent for 1e7,
  // and the binary remainder of 0.1 + 0.2.
  for (const Case c : {Case{0, "0"}, Case{-0.0, "0"}, Case{0.5, "0.5"}, Case{1, "1"}, Case{180.5, "180.5"},
                       Case{999999.99, "999999.99"}, Case{1e7, "10000000"}, Case{-12.25, "-12.25"},
                       Case{IspvRound2(0.1 + 0.2), "0.3"}}) {
    EXPECT_EQ(IspvDecimal(c.value), c.text) << c.value;
  }
  // Halves go to the even neighbour.
  EXPECT_EQ(IspvRound(2.5), 2);
  EXPECT_EQ(IspvRound(3.5), 4);
  // The locale belongs to the whole process, so it is restored before the skip, which leaves the
  // function. The checks above do not stop the test on failure, so this line is reached either
  // way.
  std::setlocale(LC_ALL, saved.c_str());
  if (!czech) GTEST_SKIP() << "no Czech locale here; the point was checked in the C locale only";
}

TEST_F(IspvRun, SavedFilesAreWindows1250) {
  // A name gets into the protocol only through the prefix of a finding, so the search for "101(1)"
  // below needs this employee to have one.
  Add(Regular(1)).SetText("Jmeno", "Žluťoučký kůň").SetText("Y6e", "");
  TIspvResult r = Run(12);
  samples::TempDir dir;
  std::string error;
  ASSERT_TRUE(SaveIspv(r, dir.path() + "ISPV.ses", dir.path() + "ISPV04.xml", &error)) << error;
  std::string ses, xml_bytes;
  ASSERT_TRUE(core::ReadFileBytes(dir.path() + "ISPV.ses", ses));
  ASSERT_TRUE(core::ReadFileBytes(dir.path() + "ISPV04.xml", xml_bytes));
  // The literals here are UTF-8, so the protocol is converted back before the comparison; for the
  // XML below, the expected word is converted to Windows-1250 instead.
  EXPECT_NE(core::ToUtf8(core::CodeTable::Windows1250, ses).find("101(1) Žluťoučký kůň"), std::string::npos);
  EXPECT_NE(ses.find("\r\n"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so nothing may precede
  // the declaration.
  EXPECT_EQ(xml_bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\"?>", 0), 0u) << xml_bytes.substr(0, 80);
  EXPECT_NE(xml_bytes.find(core::FromUtf8(core::CodeTable::Windows1250, "Dlouhá")), std::string::npos);
  EXPECT_EQ(xml::SchemaErrors(IspvRun::Schema(), xml_bytes), "");

  // A file that cannot be written is reported, not taken for made.
  EXPECT_FALSE(SaveIspv(r, dir.path() + "ISPV.ses", dir.path() + "missing/ISPV04.xml", &error));
}

}  // namespace
