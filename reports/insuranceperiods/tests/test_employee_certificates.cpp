#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/insuranceperiods/InsurancePeriods.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/main/test_dirs.h"

namespace pel::reports::insuranceperiods {
namespace {

namespace km = master::kmen;
using payrolldata::Type_PotUP_obj;

core::TYPDATUM EmployeeCertificatesD(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

char MarkOf(const std::string& marks, int month) {
  return month <= static_cast<int>(marks.size()) ? marks[static_cast<std::size_t>(month - 1)] : ' ';
}

struct Leaver {
  std::uint8_t relationship = 0;
  std::uint8_t status = 0;
  std::uint8_t reason = 0;
  core::TYPDATUM entry = EmployeeCertificatesD(1, 1, 2025);
  core::TYPDATUM end{};          // the end date; the last day is the day before
  core::TYPDATUM actual_exit{};
  const char* last_year = "AAAAAAAAAAAA";
  const char* this_year = "AAAA";
  std::int32_t average = 0;      // hundredths
  std::int16_t weekly = 4000;
  std::uint8_t health_mode = 1;
};

class EmployeeCertificates : public ::testing::Test {
 protected:
  EmployeeCertificates() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  ~EmployeeCertificates() override { records::FreeDfdFiles(); }

  std::unique_ptr<master::Type_Kmen_obj> Make(const Leaver& l) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(km::ID_ZAM, 12);
    f.set_i32(km::OSCIS, 7);
    f.set_text(km::PRIJMENI, "Novák");
    f.set_text(km::KRESTNI, "Jan");
    f.set_u8(km::PRACPOMER, l.relationship);
    f.set_u8(km::PRACSTAV, l.status);
    f.set_u8(km::DUVVYSTUPU, l.reason);
    f.set_date(km::VSTUP, l.entry);
    f.set_date(km::NASTUP, EmployeeCertificatesD(1, 3, 2019));  // the start of employment (item 17) is not the entry
    f.set_date(km::VYSTUP, l.end);
    f.set_date(km::SKUTVYSTUP, l.actual_exit);
    for (int j = 1; j <= 12; ++j) {
      f.set_ch(km::LONIROCNIUCASTDP, MarkOf(l.last_year, j), j);
      f.set_ch(km::ROCNIUCASTDP, MarkOf(l.this_year, j), j);
    }
    f.set_i32(km::PRUMZP, l.average);
    f.set_i16(km::SKUTUVAZEK, l.weekly);
    f.set_i16(km::ZAKONUVAZEK, 4000);
    f.set_u8(km::SRAZITPOJISTNESOC, 1);
    f.set_u8(km::SRAZITZDRAVPOJ, l.health_mode);
    k->SetRecord(image, false);
    return k;
  }

  static std::vector<std::string> Texts(int protocol) {
    std::vector<std::string> out;
    for (const core::TInfoDruh& line : WarningProtocol(protocol)->Lines()) out.push_back(line.Text);
    return out;
  }

  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'O'}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_ = period_.Install();
  platform::ScopedDialogHost host_;
  ScopedWarningProtocols protocols_{3};
};

TEST_F(EmployeeCertificates, RelationshipKindAndPeriodsOfTheRecord) {
  // Relationship codes 0, 1, 2 and 22 stay, every other one is stored 3.
  const struct {
    std::uint8_t code, stored;
  } kinds[] = {{0, 0}, {1, 1}, {2, 2}, {22, 22}, {3, 3}, {4, 3}, {5, 3}, {9, 3}, {21, 3}};
  for (const auto& k : kinds) {
    Leaver l;
    l.relationship = k.code;
    l.end = EmployeeCertificatesD(16, 5, 2026);
    auto e = Make(l);
    Type_PotUP_obj record;
    core::TYPDATUM entry{};
    BuildInsurancePeriods(*e, 1, entry, 3, nullptr, &record);
    EXPECT_EQ(record.Byte(payrolldata::kPupRelationship), k.stored) << int{k.code};
    EXPECT_EQ(record.Date(payrolldata::kPupEmployedUntil), EmployeeCertificatesD(15, 5, 2026)) << int{k.code};
  }

  // An employee insured as an employment: one period from his entry on
  // 1.1.2025 through the marks of 2025 and January-April 2026; May after
  // the computation without its mark closes it at the end of April.
  Leaver l;
  l.end = EmployeeCertificatesD(16, 5, 2026);
  auto e = Make(l);
  Type_PotUP_obj record;
  core::TYPDATUM entry{};
  BuildInsurancePeriods(*e, 1, entry, 3, nullptr, &record);
  EXPECT_EQ(entry, EmployeeCertificatesD(1, 1, 2025));
  EXPECT_EQ(record.Byte(payrolldata::kPupInsured), 1);
  EXPECT_EQ(record.Date(payrolldata::kPupPeriodFirst), EmployeeCertificatesD(1, 1, 2025));
  EXPECT_EQ(record.Date(payrolldata::kPupPeriodFirst + 1), EmployeeCertificatesD(30, 4, 2026));
  EXPECT_TRUE(core::IsEmptyDate(record.Date(payrolldata::kPupPeriodFirst + 2)));
}

TEST_F(EmployeeCertificates, SeveranceUnlessWorkStatusIsTen) {
  const struct {
    std::uint8_t status, reason, paid, kind;
    const char* multiple;
  } cases[] = {
      {20, 22, 1, 2, "12"},
      {20, 33, 1, 2, "12"},
      {10, 22, 0, 0, ""},  // work status 10: the severance fields stay untouched
      {20, 4, 0, 0, ""},
  };
  for (const auto& c : cases) {
    Leaver l;
    l.status = c.status;
    l.reason = c.reason;
    l.end = EmployeeCertificatesD(16, 5, 2026);
    auto e = Make(l);
    Type_PotUP_obj record;
    core::TYPDATUM entry{};
    BuildInsurancePeriods(*e, 2, entry, 3, nullptr, &record);
    EXPECT_EQ(record.Byte(payrolldata::kPupSeverancePaid), c.paid) << int{c.status} << "/" << int{c.reason};
    EXPECT_EQ(record.Byte(payrolldata::kPupSeveranceKind), c.kind) << int{c.status} << "/" << int{c.reason};
    EXPECT_EQ(record.Text(payrolldata::kPupSeveranceMultiple), c.multiple) << int{c.status} << "/" << int{c.reason};
  }
}

TEST_F(EmployeeCertificates, WarningsReachTheProtocolsOfTheEmployment) {
  // A DPP (not insured as employment) whose actual end lies in May, the
  // processing month, and whose last day is in June: the warning goes to
  // the certificates' protocol and to that of the month's endings.
  Leaver l;
  l.relationship = 2;
  l.end = EmployeeCertificatesD(16, 6, 2026);
  l.actual_exit = EmployeeCertificatesD(20, 5, 2026);
  auto e = Make(l);
  Type_PotUP_obj record;
  core::TYPDATUM entry{};
  BuildInsurancePeriods(*e, 1, entry, 3, nullptr, &record);
  const std::string want =
      "Varování: 7 Novák Jan - není pojištěn jako PP a ukončení zaměstnání je až další měsíc. Doba důchodového "
      "pojištění nezahrnuje následující měsíc. Lze zjistit až po jeho výpočtu !";
  EXPECT_EQ(Texts(3), std::vector<std::string>{want});
  EXPECT_EQ(Texts(1), std::vector<std::string>{want});
  EXPECT_TRUE(Texts(2).empty());
  EXPECT_EQ(WarningProtocol(3)->Lines()[0].Kind, kErrorLine);
}

TEST_F(EmployeeCertificates, RegistrationWithoutPeriodsIsTold) {
  Leaver l;
  l.status = 3;
  l.last_year = "";
  l.this_year = "";
  l.entry = EmployeeCertificatesD(1, 1, 2026);
  auto e = Make(l);
  std::array<PeriodRow, 12> rows{};
  rows[0] = {EmployeeCertificatesD(1, 1, 2000), EmployeeCertificatesD(2, 2, 2000)};
  core::TYPDATUM entry{};
  BuildInsurancePeriods(*e, 0, entry, 3, &rows, nullptr);
  EXPECT_EQ(rows[0], PeriodRow{});
  const std::vector<std::string> lines = Texts(3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Zaměstnanec 7 - " + e->NameField() + ": Zaměstnanec je na rodičovské dovolené. Za "
                           "posledních 24 měsíců není k dispozici doba důchodového pojištění. ",
                           0),
            0u)
      << lines[0];
  EXPECT_NE(lines[0].find("zadejte: Doba důchodového pojištění Od - Do"), std::string::npos);
  // The registration never routes to the protocols of the endings.
  EXPECT_TRUE(Texts(1).empty());
}

TEST_F(EmployeeCertificates, CheckedAverageNetEarnings) {
  // Two hours a week at 100.00 on the minimum health base: 1120 gross less
  // 80 + 2924 insurance and 168 withheld = -2052 (worked by hand in the
  // table of NetAverageEarnings).
  Leaver l;
  l.average = 10000;
  l.weekly = 200;
  l.health_mode = 2;
  auto e = Make(l);
  EXPECT_EQ(AverageNetEarningsChecked(*e, false, 3), -2052);
  const std::vector<std::string> lines = Texts(3);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Zaměstnanec 7 - Novák Jan má skutečný úvazek: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" a průměrný čistý výdělek: -2052"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], kAverageUnknownText);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(WarningProtocol(3)->Lines()[0].Kind, kInfoLine);

  // Without a stored average before the computation: 0, nothing computed.
  installed_.reset();
  period_.state = 'I';
  installed_ = period_.Install();
  l.average = 0;
  auto none = Make(l);
  EXPECT_EQ(AverageNetEarningsChecked(*none, false, 3), 0);
  EXPECT_EQ(Texts(3).size(), 3u);

  // After it, on parental leave without a stored average: told, yet 0.
  installed_.reset();
  period_.state = 'O';
  installed_ = period_.Install();
  l.status = 3;
  auto leave = Make(l);
  EXPECT_EQ(AverageNetEarningsChecked(*leave, false, 3), 0);
  EXPECT_EQ(Texts(3).size(), 6u);
  // With a stored average parental leave keeps the computed value.
  l.average = 10000;
  auto stored = Make(l);
  EXPECT_EQ(AverageNetEarningsChecked(*stored, true, 3), -2052);
}

}  // namespace
}  // namespace pel::reports::insuranceperiods
