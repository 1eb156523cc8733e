#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/insuranceperiods/InsurancePeriods.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::reports::insuranceperiods {
namespace {

core::TYPDATUM InsurancePeriodsD(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

// Twelve marks from a text of at most twelve characters, blanks after it.
std::array<char, 12> Marks(const std::string& text) {
  std::array<char, 12> out{};
  out.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < 12; ++i) out[i] = text[i];
  return out;
}

PeriodScanInputs Inputs(const std::string& before_last, const std::string& last, const std::string& current) {
  PeriodScanInputs in;
  in.marks = {Marks(before_last), Marks(last), Marks(current)};
  in.period = {2026, 5, false};
  in.label = "7 Novák Jan";
  in.mode = 1;
  return in;
}

struct ScanCase {
  const char* what;
  PeriodScanInputs in;
  std::vector<PeriodRow> rows;
};

TEST(InsurancePeriodScan, PeriodsFollowTheMarks) {
  std::vector<ScanCase> cases;
  {
    // Insured as employment since 1.1.2025; May and June of 2025 blank,
    // nothing this year (OUT): two rows of last year.
    ScanCase c{"gap in last year", Inputs("", "AAAA  AAAAAA", ""), {}};
    c.in.insured_as_employment = true;
    c.in.entry = InsurancePeriodsD(1, 1, 2025);
    c.rows = {{InsurancePeriodsD(1, 1, 2025), InsurancePeriodsD(30, 4, 2025)}, {InsurancePeriodsD(1, 7, 2025), InsurancePeriodsD(31, 12, 2025)}};
    cases.push_back(c);
  }
  {
    // Lower-case marks count, 'X' does not: a, b in Jan-Feb 2024, X in
    // March; 'B' in Nov-Dec 2024 runs on into 'A' Jan 2025.
    ScanCase c{"letter case and X", Inputs("abX       BB", "A", ""), {}};
    c.in.insured_as_employment = true;
    c.in.entry = InsurancePeriodsD(15, 1, 2024);
    c.rows = {{InsurancePeriodsD(15, 1, 2024), InsurancePeriodsD(29, 2, 2024)}, {InsurancePeriodsD(1, 11, 2024), InsurancePeriodsD(31, 1, 2025)}};
    cases.push_back(c);
  }
  {
    // Entered in 2020, insured all along: row 1 starts on the entry date
    // and runs from before the examined years through May 2026 (OUT: the
    // processing month ends on its last day).
    ScanCase c{"entered before the examined years", Inputs("AAAAAAAAAAAA", "AAAAAAAAAAAA", "AAAAA"), {}};
    c.in.insured_as_employment = true;
    c.in.entry = InsurancePeriodsD(3, 2, 2020);
    c.rows = {{InsurancePeriodsD(3, 2, 2020), InsurancePeriodsD(31, 5, 2026)}};
    cases.push_back(c);
  }
  {
    // Same, but not insured in January 2024: the first row is closed at
    // the end of 2023 and a new one opens in February 2024.
    ScanCase c{"entered earlier, first month blank", Inputs(" AAAAAAAAAAA", "", ""), {}};
    c.in.insured_as_employment = true;
    c.in.entry = InsurancePeriodsD(3, 2, 2020);
    c.rows = {{InsurancePeriodsD(3, 2, 2020), InsurancePeriodsD(31, 12, 2023)}, {InsurancePeriodsD(1, 2, 2024), InsurancePeriodsD(31, 12, 2024)}};
    cases.push_back(c);
  }
  {
    // Not insured as employment (a DPP), last day 20.5.2026 in the
    // processing month: the scan starts 1.5.2024 (two years before), the
    // processing month ends on the last day of employment.
    ScanCase c{"not insured, ends in the month", Inputs("AAAAAAAAAAAA", "", "   AA"), {}};
    c.in.entry = InsurancePeriodsD(1, 1, 2023);
    c.in.last_day = InsurancePeriodsD(20, 5, 2026);
    c.rows = {{InsurancePeriodsD(1, 5, 2024), InsurancePeriodsD(31, 12, 2024)}, {InsurancePeriodsD(1, 4, 2026), InsurancePeriodsD(20, 5, 2026)}};
    cases.push_back(c);
  }
  {
    // An actual exit on 10.3.2026, before the processing month: March ends
    // on the exit date; a stray mark in April opens nothing.
    ScanCase c{"actual exit before the month", Inputs("", "", "AAAA"), {}};
    c.in.insured_as_employment = true;
    c.in.entry = InsurancePeriodsD(1, 1, 2026);
    c.in.actual_exit = InsurancePeriodsD(10, 3, 2026);
    c.rows = {{InsurancePeriodsD(1, 1, 2026), InsurancePeriodsD(10, 3, 2026)}};
    cases.push_back(c);
  }
  {
    // In state IN the processing month of an insured employee counts
    // without its mark.
    ScanCase c{"state IN counts the processing month", Inputs("", "", "AAAA"), {}};
    c.in.insured_as_employment = true;
    c.in.period.state_in = true;
    c.in.entry = InsurancePeriodsD(1, 1, 2026);
    c.rows = {{InsurancePeriodsD(1, 1, 2026), InsurancePeriodsD(31, 5, 2026)}};
    cases.push_back(c);
  }
  {
    // Work status 10: one row from the entry to the last day, marks aside.
    ScanCase c{"work status 10", Inputs("", "", ""), {}};
    c.in.insured_as_employment = true;
    c.in.work_status = 10;
    c.in.entry = InsurancePeriodsD(1, 9, 2019);
    c.in.last_day = InsurancePeriodsD(31, 7, 2026);
    c.rows = {{InsurancePeriodsD(1, 9, 2019), InsurancePeriodsD(31, 7, 2026)}};
    cases.push_back(c);
  }
  for (const ScanCase& c : cases) {
    const PeriodScanResult r = ScanInsurancePeriods(c.in);
    EXPECT_EQ(r.rows, c.rows) << c.what;
    EXPECT_EQ(r.periods_present, !c.rows.empty()) << c.what;
  }
}

TEST(InsurancePeriodScan, PeriodsBeyondTheRowsAreListed) {
  // Six periods (every other month of 2025) for a certificate: four rows,
  // the fifth and sixth listed after the notice line.
  PeriodScanInputs in = Inputs("", "A A A A A A ", "");
  in.insured_as_employment = true;
  in.entry = InsurancePeriodsD(1, 1, 2025);
  const PeriodScanResult r = ScanInsurancePeriods(in);
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(r.rows[3], (PeriodRow{InsurancePeriodsD(1, 7, 2025), InsurancePeriodsD(31, 7, 2025)}));
  const std::vector<ProtocolLine> want = {
      {kInfoLine, "Zaměstnanec 7 Novák Jan potřebuje v sekci Důch. pojištění Od-Do navíc další řádek (řádky):"},
      {kInfoLine, "     od 01.09.2025     do 30.09.2025"},
      {kInfoLine, "     od 01.11.2025     do 30.11.2025"}};
  EXPECT_EQ(r.lines, want);

  // A registration keeps twelve rows: 14 periods over the three years
  // leave two for the protocol.
  PeriodScanInputs reg = Inputs("A A A A A A ", "A A A A A A ", "A A");
  reg.mode = 0;
  reg.insured_as_employment = true;
  reg.entry = InsurancePeriodsD(1, 1, 2024);
  const PeriodScanResult rr = ScanInsurancePeriods(reg);
  EXPECT_EQ(rr.rows.size(), 12u);
  ASSERT_EQ(rr.lines.size(), 3u);
  EXPECT_EQ(rr.lines[1].text, "     od 01.01.2026     do 31.01.2026");
  EXPECT_EQ(rr.lines[2].text, "     od 01.03.2026     do 31.03.2026");
}

TEST(InsurancePeriodScan, WarningsOfAnEmployeeNotInsuredAsEmployment) {
  struct Case {
    bool state_in;
    core::TYPDATUM last_day;
    const char* tail;  // empty: no warning
  } cases[] = {
      {false, InsurancePeriodsD(15, 6, 2026),
       " - není pojištěn jako PP a ukončení zaměstnání je až další měsíc. Doba důchodového pojištění nezahrnuje "
       "následující měsíc. Lze zjistit až po jeho výpočtu !"},
      {true, InsurancePeriodsD(15, 5, 2026),
       " - není pojištěn jako PP a mzdy jsou před výpočtem. Doba důchodového pojištění nezahrnuje měsíc "
       "zpracování. Lze zjistit až po výpočtu !"},
      {true, InsurancePeriodsD(15, 6, 2026),
       " - není pojištěn jako PP a ukončení zaměstnání až další měsíc. Doba důchodového pojištění nezahrnuje měsíc "
       "zpracování, ani následující měsíc.Lze zjistit až po výpočtu následujícího měsíce !"},
      {false, InsurancePeriodsD(15, 5, 2026), ""},
      {true, InsurancePeriodsD(15, 8, 2026), ""},
  };
  for (const Case& c : cases) {
    PeriodScanInputs in = Inputs("", "", "AAAA");
    in.period.state_in = c.state_in;
    in.entry = InsurancePeriodsD(1, 1, 2026);
    in.last_day = c.last_day;
    const PeriodScanResult r = ScanInsurancePeriods(in);
    std::vector<ProtocolLine> want;
    if (*c.tail != '\0') want.push_back({kErrorLine, std::string("Varování: 7 Novák Jan") + c.tail});
    EXPECT_EQ(r.lines, want) << c.state_in << " " << int{c.last_day.MES};
  }
  // Insured as employment: no warning at all.
  PeriodScanInputs in = Inputs("", "", "AAAA");
  in.insured_as_employment = true;
  in.entry = InsurancePeriodsD(1, 1, 2026);
  in.last_day = InsurancePeriodsD(15, 6, 2026);
  EXPECT_TRUE(ScanInsurancePeriods(in).lines.empty());
}

TEST(InsurancePeriodScan, EntryBeforeTheTwoYearsIsToldForTheCreditCertificate) {
  PeriodScanInputs in = Inputs("AAAAAAAAAAAA", "", "");
  in.mode = 2;
  in.entry = InsurancePeriodsD(1, 1, 2020);
  in.last_day = InsurancePeriodsD(20, 5, 2026);
  const PeriodScanResult r = ScanInsurancePeriods(in);
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines[0].text,
            "Zaměstnanec 7 Novák Jan má Vstup dříve než 01.05.2024. Před tímto datem si případné Pojištění Od-Do "
            "najděte v konkrétní verzi předešlých let");
  in.mode = 1;
  EXPECT_TRUE(ScanInsurancePeriods(in).lines.empty());
}

TEST(SeveranceMonths, ByReasonAndLengthOfEmployment) {
  const SeveranceTable three{1, 2, 3, 0};
  const SeveranceTable six{1, 2, 3, 59};
  const core::TYPDATUM end = InsurancePeriodsD(1, 7, 2026);
  struct Case {
    int reason;
    core::TYPDATUM entry;
    int extra;
    SeveranceTable table;
    Severance want;
  } cases[] = {
      {3, InsurancePeriodsD(2, 7, 2025), 0, three, {1, 1, 1}},   // a day short of one year: P318
      {3, InsurancePeriodsD(1, 7, 2025), 0, three, {1, 1, 2}},   // exactly one year: P319
      {5, InsurancePeriodsD(1, 1, 2025), 2, three, {1, 1, 4}},   // 18 months: P319 + 2
      {3, InsurancePeriodsD(1, 7, 2024), 0, three, {1, 1, 3}},   // two years: P320
      {3, InsurancePeriodsD(1, 1, 2000), 0, three, {1, 1, 3}},   // long: P320
      {3, InsurancePeriodsD(1, 7, 2022), 0, six, {1, 1, 3}},     // 4 years with the variant: P320
      {3, InsurancePeriodsD(1, 7, 2019), 1, six, {1, 1, 5}},     // 7 years: 4 + 1
      {3, InsurancePeriodsD(1, 7, 2012), 0, six, {1, 1, 5}},     // 14 years: 5
      {3, InsurancePeriodsD(1, 7, 2000), 0, six, {1, 1, 6}},     // 26 years: 6
      {22, InsurancePeriodsD(1, 6, 2026), 1, three, {1, 2, 13}}, // whatever the length: 12 + 1
      {17, InsurancePeriodsD(1, 1, 1990), 0, three, {1, 2, 12}},
      {32, InsurancePeriodsD(1, 1, 2026), 0, three, {1, 2, 12}},
      {33, InsurancePeriodsD(1, 1, 2026), 0, three, {1, 2, 12}},
      {4, InsurancePeriodsD(1, 1, 2020), 5, three, {0, 0, 0}},
      {0, InsurancePeriodsD(1, 1, 2020), 5, three, {0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SeveranceFor(c.reason, c.entry, end, c.extra, c.table), c.want)
        << c.reason << " from " << int{c.entry.DEN} << "." << int{c.entry.MES} << "." << c.entry.ROK;
}

TEST(WarningProtocolRouting, LinesGoWhereTheirFlagsSay) {
  EXPECT_EQ(WarningProtocol(3), nullptr);
  AddWarningLine(true, true, true, kInfoLine, "lost", 3);  // no protocols: nothing happens
  ScopedWarningProtocols protocols(2);
  EXPECT_EQ(CurrentWarningProtocolNumber(), 2);
  AddWarningLine(false, false, false, kInfoLine, "only the certificates", 3);
  AddWarningLine(false, true, false, kErrorLine, "ends this month", 3);
  AddWarningLine(false, false, true, core::kLinePlain, "ended", 3);
  AddWarningLine(true, false, false, core::kLinePlain, "to all", 3);
  AddWarningLine(false, false, true, core::kLinePlain, "ended, target 2", 2);
  const auto texts = [](int n) {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : WarningProtocol(n)->Lines()) out.push_back(l.Text);
    return out;
  };
  EXPECT_EQ(texts(1), (std::vector<std::string>{"ends this month", "to all"}));
  EXPECT_EQ(texts(2), (std::vector<std::string>{"ended", "to all", "ended, target 2"}));
  EXPECT_EQ(texts(3), (std::vector<std::string>{"only the certificates", "ends this month", "ended", "to all"}));
  EXPECT_EQ(WarningProtocol(7), WarningProtocol(3));

  // Shown only with marked lines, with its caption and the filter button.
  auto viewer = std::make_unique<core::RecordingProtocolViewer>();
  core::RecordingProtocolViewer* seen = viewer.get();
  core::ScopedProtocolViewer scoped(std::move(viewer));
  SelectWarningProtocol(2);  // plain lines only
  EXPECT_FALSE(ShowProtocolErrorFilter());
  SelectWarningProtocol(1);
  EXPECT_TRUE(ShowProtocolErrorFilter());
  ASSERT_EQ(seen->shown.size(), 1u);
  EXPECT_EQ(seen->shown[0].settings.caption, "Protokol varování/Ukončení v měsíci");
  EXPECT_TRUE(seen->shown[0].settings.show_error_filter);
  FreeWarningProtocols();
  EXPECT_FALSE(ShowProtocolErrorFilter());
}

}  // namespace
}  // namespace pel::reports::insuranceperiods
