/*
 * Builds certificate files for small made-up staffs and checks the stored records, the collected
 * warnings, the dialog texts and the files left in the folder. Most cases put master records into
 * an in-memory list, run VytvorPotUP on a temporary folder and read MZ_NUP.DTA back, either as raw
 * bytes or through TExtObjectListPotUP. A recording dialog host stands in for the user, so an
 * answer has to be queued before the build that asks for it. The later cases run on a company
 * period with its own parameters and use the sources of that period, down to the amounts of the
 * average net earnings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "reports/leavercerts/LeaverCertificates.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "base/files/CompanyPeriod.h"
#include "testsupport/main/test_dirs.h"

using namespace pel;

namespace {

std::string ReadAllLeaverCertificates(const std::string& path) {
  // Binary mode keeps the bytes and the length as stored, which the size checks in whole records
  // rely on. A file that can't be opened gives an empty string instead of an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The few master fields a case varies; designated initializers set what matters and the defaults
// describe an employee who started on 1.3.2020 and stays. An empty end date means no last day at
// all.
struct LeaverCertificatesEmployee {
  std::int32_t id = 0;
  std::string surname;
  core::TYPDATUM end{};  // the end date; the last day is the day before
  std::uint8_t relationship = 0;
  std::uint8_t reason = 0;
  core::TYPDATUM start{1, 3, 2020};
};

// Common ground for the folder-based cases: an empty temporary folder, an empty employee list and
// the default sources, all fresh for each test. The record definitions are global, so they are
// loaded in the constructor and freed in the destructor.
struct LeaverCertificates : ::testing::Test {
  LeaverCertificates() : host(std::make_unique<platform::RecordingDialogHost>()) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  ~LeaverCertificates() override { records::FreeDfdFiles(); }
  // The cast holds because the constructor installs a RecordingDialogHost and the tests of this
  // fixture put no other host in its place.
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  // Edits a copy of the record image and hands it back with SetRecord, since changes to the copy
  // alone wouldn't reach the employee. The list takes ownership; the returned reference is to the
  // item just appended and is valid as long as the list keeps it.
  master::Type_Kmen_obj& Add(const LeaverCertificatesEmployee& e) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(master::kmen::ID_ZAM, e.id);
    f.set_text(master::kmen::PRIJMENI, e.surname);
    f.set_text(master::kmen::KRESTNI, "Jan");
    f.set_date(master::kmen::VYSTUP, e.end);
    f.set_date(master::kmen::NASTUP, e.start);
    f.set_u8(master::kmen::PRACPOMER, e.relationship);
    f.set_u8(master::kmen::DUVVYSTUPU, e.reason);
    k->SetRecord(image, false);
    employees.Add(std::move(k));
    return *static_cast<master::Type_Kmen_obj*>(employees.Items(employees.Count() - 1));
  }

  // The certificates of the built file, in record order.
  std::vector<payrolldata::Type_PotUP_obj> Built() {
    // Loads through the same list class the application uses, with no employee filter. The leading
    // zero record isn't among the items, so a file of four records gives three certificates.
    payrolldata::TExtObjectListPotUP list(dir.path());
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<payrolldata::Type_PotUP_obj> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(*list.GetItem(i));
    return out;
  }

  // The omitted members keep their defaults: a run for an ordinary month in a single-user
  // installation.
  reports::leavercerts::CertificateBuild Build() { return {.kind = reports::leavercerts::kLabourOfficeKind, .folder = dir.path(), .processing_year = 2026}; }

  // The folder path is joined directly with file names throughout, so it has to end in a
  // separator.
  samples::TempDir dir;
  platform::ScopedDialogHost host;
  master::TExtObjectListKmen employees;
  reports::leavercerts::CertificateSources sources;
  std::vector<std::string> warnings;
};

// The first mark says whether the employment ended for one of the listed reasons, the second which
// one. The second is therefore 0 whenever the first is 0 or 2; code 31 gives 2 and 0, code 20
// gives 1 and 2.
TEST(LeaverCertificateMarks, ReasonOfLeavingGivesTheConfirmationsMarks) {
  struct Case {
    int code;
    reports::leavercerts::LeavingReasonMarks marks;
  };
  // Several codes share one result, for example 32 and 33 both give reason 4, and code 0 leaves
  // both marks at 0.
  for (const Case& c : {Case{0, {0, 0}}, Case{31, {2, 0}}, Case{4, {2, 0}}, Case{12, {2, 0}}, Case{34, {2, 0}},
                        Case{8, {1, 1}}, Case{27, {1, 1}}, Case{20, {1, 2}}, Case{5, {1, 3}}, Case{32, {1, 4}},
                        Case{33, {1, 4}}, Case{10, {1, 5}}, Case{26, {1, 6}}, Case{29, {1, 7}}, Case{1, {1, 7}}})
    EXPECT_EQ(reports::leavercerts::MapLeavingReason(c.code), c.marks) << "code " << c.code;
  // The first element is written as std::pair so that the element type can be deduced; the others
  // are then built from plain braces. Codes 3, 5 and 21 all fall into kind 3, while 22 keeps its
  // own value.
  for (auto [code, kind] : {std::pair{0, 0}, {1, 1}, {2, 2}, {22, 22}, {3, 3}, {5, 3}, {21, 3}})
    EXPECT_EQ(reports::leavercerts::RelationshipKindOf(code), kind) << "code " << code;
}

// The stored end date is the day after the last day, so the year boundary is where a mistake would
// show: an end date of 1.1.2026 belongs to 2025 and is out of both runs for 2026.
TEST_F(LeaverCertificates, CandidatesByLastDayAndMonthOfTheRun) {
  master::Type_Kmen_obj& staying = Add({.id = 1, .surname = "A"});
  master::Type_Kmen_obj& left_last_year = Add({.id = 2, .surname = "B", .end = {1, 1, 2026}});  // last day 31.12.2025
  master::Type_Kmen_obj& january = Add({.id = 3, .surname = "C", .end = {1, 2, 2026}});  // last day 31.1.2026
  master::Type_Kmen_obj& june = Add({.id = 4, .surname = "D", .end = {16, 6, 2026}});
  struct Case {
    master::Type_Kmen_obj* e;
    bool month, annual;
  };
  // The January leaver is the one case in both runs. The June leaver and the one who stays count
  // only in a monthly run, because the annual close takes last days in January of the processing
  // year.
  for (const Case& c : {Case{&staying, true, false}, Case{&left_last_year, false, false}, Case{&january, true, true},
                        Case{&june, true, false}}) {
    EXPECT_EQ(reports::leavercerts::IsCertificateCandidate(*c.e, 2026, false), c.month) << c.e->EmployeeId();
    EXPECT_EQ(reports::leavercerts::IsCertificateCandidate(*c.e, 2026, true), c.annual) << c.e->EmployeeId();
  }
  EXPECT_EQ(reports::leavercerts::ListModeOfKind(reports::leavercerts::kLabourOfficeKind), 0);
  EXPECT_EQ(reports::leavercerts::ListModeOfKind(reports::leavercerts::kCreditCertificateKind), 1);
}

// The employees are added in neither name nor id order, so the expected order 9, 10, 7 can only
// come from sorting by name. Adam would sort first, which shows that a skipped employee uses up no
// sequence number.
TEST_F(LeaverCertificates, BuildWritesOneRecordPerCandidateInNameOrder) {
  Add({.id = 7, .surname = "Šimek", .end = {16, 6, 2026}, .relationship = 5, .reason = 32});
  Add({.id = 8, .surname = "Adam", .end = {1, 1, 2026}});  // left last year: no record
  Add({.id = 9, .surname = "Čermák", .relationship = 22, .reason = 31});
  Add({.id = 10, .surname = "Sýkora", .end = {1, 7, 2026}, .relationship = 0, .reason = 11});
  ASSERT_TRUE(reports::leavercerts::VytvorPotUP(Build(), employees, sources, warnings));

  const std::string file = ReadAllLeaverCertificates(dir.path() + "MZ_NUP.DTA");
  // Four records for three candidates: record 0 is filled with zero bytes, so the certificate with
  // sequence number 1 sits at record number 1.
  ASSERT_EQ(file.size(), 4u * payrolldata::kPotUPFileRecordLength);
  EXPECT_EQ(file.substr(0, payrolldata::kPotUPFileRecordLength), std::string(payrolldata::kPotUPFileRecordLength, '\0'));
  const std::vector<payrolldata::Type_PotUP_obj> built = Built();
  ASSERT_EQ(built.size(), 3u);
  // Czech order: Č after C, Š after S; the sequence numbers run 1, 2, 3.
  std::vector<std::int32_t> ids, positions;
  for (const auto& r : built) ids.push_back(r.EmployeeId()), positions.push_back(r.Position());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{9, 10, 7}));
  EXPECT_EQ(positions, (std::vector<std::int32_t>{1, 2, 3}));

  const payrolldata::Type_PotUP_obj& cermak = built[0];
  EXPECT_EQ(cermak.Byte(payrolldata::kPupRelationship), 22);
  EXPECT_EQ(cermak.Byte(payrolldata::kPupEndedForReason), 2);
  EXPECT_EQ(cermak.Byte(payrolldata::kPupListedReason), 0);
  EXPECT_EQ(cermak.Date(payrolldata::kPupEmployedUntil), core::TYPDATUM{});
  EXPECT_EQ(cermak.Date(payrolldata::kPupProcessedOn), core::TYPDATUM{});  // no end date and P406 off
  const payrolldata::Type_PotUP_obj& sykora = built[1];
  // Reason code 11 gives listed reason 6, and the end date 1.7.2026 becomes the last day
  // 30.6.2026. That day is used as the employed-until date, the processing date and the end of the
  // insurance period.
  EXPECT_EQ(sykora.Byte(payrolldata::kPupListedReason), 6);
  EXPECT_EQ(sykora.Date(payrolldata::kPupEmployedUntil), (core::TYPDATUM{30, 6, 2026}));
  EXPECT_EQ(sykora.Date(payrolldata::kPupProcessedOn), (core::TYPDATUM{30, 6, 2026}));
  EXPECT_EQ(sykora.Byte(payrolldata::kPupInsured), 1);
  EXPECT_EQ(sykora.Date(payrolldata::kPupPeriodFirst), (core::TYPDATUM{1, 3, 2020}));
  // The dates of a period lie next to each other: the first index holds its start and the
  // following one its end.
  EXPECT_EQ(sykora.Date(payrolldata::kPupPeriodFirst + 1), (core::TYPDATUM{30, 6, 2026}));
  const payrolldata::Type_PotUP_obj& simek = built[2];
  EXPECT_EQ(simek.Byte(payrolldata::kPupRelationship), 3);  // a cooperative member's code 5
  EXPECT_EQ(simek.Byte(payrolldata::kPupEndedForReason), 1);
  EXPECT_EQ(simek.Byte(payrolldata::kPupListedReason), 4);
  // Kind 3 isn't insured under the default sources, unlike kind 0 of the record before.
  EXPECT_EQ(simek.Byte(payrolldata::kPupInsured), 0);
  // A build that succeeds with no edited file in the folder shows no dialog.
  EXPECT_EQ(Host().texts(), "");
}

// Sources that answer every company question differently from the defaults, with a fixed day as
// today so that the result doesn't depend on the clock. BuildInsurancePeriods isn't overridden and
// keeps its default.
struct TodaySources : reports::leavercerts::CertificateSources {
  bool ProcessedTodayWhenStaying() override { return true; }
  bool SeveranceMultiplesMissing() override { return true; }
  core::TYPDATUM Today() override { return {29, 12, 2026}; }
  std::int32_t AverageNetEarningsChecked(master::Type_Kmen_obj& e, std::vector<std::string>& w) override {
    w.push_back("průměr " + std::to_string(e.EmployeeId()));
    return 31250;
  }
  // Ten characters longer than the 120 the certificate stores, so the test sees the text cut.
  std::string ProfessionText(std::int32_t) override { return std::string(130, 'x'); }
};

TEST_F(LeaverCertificates, CompanySettingsAndResultsFillTheirItems) {
  Add({.id = 1, .surname = "Novák"});
  TodaySources today;
  ASSERT_TRUE(reports::leavercerts::VytvorPotUP(Build(), employees, today, warnings));
  const std::vector<payrolldata::Type_PotUP_obj> built = Built();
  ASSERT_EQ(built.size(), 1u);
  // The fixed today is used because the employee has no end date; a leaver gets his last day
  // instead.
  EXPECT_EQ(built[0].Date(payrolldata::kPupProcessedOn), (core::TYPDATUM{29, 12, 2026}));
  EXPECT_EQ(built[0].AverageNet(), 31250);
  EXPECT_EQ(built[0].Text(payrolldata::kPupJob), std::string(120, 'x'));
  // The order matters: the severance warning concerns the whole build and comes once, ahead of the
  // remarks of the single employees.
  EXPECT_EQ(warnings, (std::vector<std::string>{reports::leavercerts::kSeveranceWarning, "průměr 1"}));
}

// The file is built once and then loaded under both rules. Which records are shown is decided at
// load from the master list passed in, not from the certificates, so the change made to the
// employee after the build still takes effect.
TEST_F(LeaverCertificates, ListModeZeroShowsEveryRecordModeOneTheMonthsLeavers) {
  Add({.id = 1, .surname = "A"});
  master::Type_Kmen_obj& leaver = Add({.id = 2, .surname = "B", .end = {1, 7, 2026}});
  Add({.id = 3, .surname = "C", .end = {1, 6, 2026}});
  ASSERT_TRUE(reports::leavercerts::VytvorPotUP(Build(), employees, sources, warnings));
  // The actual end of employment (master item 636) of the June leaver.
  master::KmenImage image = leaver.Image();
  // Unlike the planned end date, this field holds the last day itself: 30.6.2026 here against
  // 1.7.2026 there.
  image.rec.f().set_date(master::kmen::SKUTVYSTUP, {30, 6, 2026});
  leaver.SetRecord(image, false);
  samples::TestCompanyPeriod june{{.year = 2026, .month = 6}};
  // The period object is declared first because its address is handed over here; it must outlive
  // the installation, and locals are destroyed in reverse order.
  base::ScopedCompanyPeriod installed{&june};
  // The inner {2} is a list with the single id 2, not a length. Employee 3 left on 31.5.2026 and
  // so is missing from June's leavers.
  for (auto [mode, ids] : {std::pair{0, std::vector<std::int32_t>{1, 2, 3}}, {1, {2}}}) {
    payrolldata::TExtObjectListPotUP list(dir.path());
    ASSERT_EQ(list.LoadForEmployees(reports::leavercerts::CertificateLoadRule(mode), employees), core::LoadResult::Loaded);
    std::vector<std::int32_t> shown;
    for (int i = 0; i < list.Count(); ++i) shown.push_back(list.GetItem(i)->EmployeeId());
    EXPECT_EQ(shown, ids) << "mode " << mode;
  }
}

// MZ_EUP.DTA holds the user's edits and its presence makes the build ask first. No still returns
// true, because there is a file to show, and touches neither file; Yes removes the edited file and
// writes a new one.
TEST_F(LeaverCertificates, AnEditedFileIsRebuiltOnlyAfterYes) {
  Add({.id = 1, .surname = "Novák"});
  dir.write_file("MZ_NUP.DTA", "generated");
  dir.write_file("MZ_EUP.DTA", "edited");
  Host().queue_answer(platform::Answer::No);
  EXPECT_TRUE(reports::leavercerts::VytvorPotUP(Build(), employees, sources, warnings));  // the edited file is shown
  EXPECT_EQ(ReadAllLeaverCertificates(dir.path() + "MZ_NUP.DTA"), "generated");
  EXPECT_EQ(ReadAllLeaverCertificates(dir.path() + "MZ_EUP.DTA"), "edited");
  EXPECT_NE(Host().texts().find("V tomto případě tedy zobrazujeme vámi poeditovaný soubor"), std::string::npos);

  Host().queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(reports::leavercerts::VytvorPotUP(Build(), employees, sources, warnings));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_EUP.DTA"));
  // The zero record and one certificate.
  EXPECT_EQ(ReadAllLeaverCertificates(dir.path() + "MZ_NUP.DTA").size(), 2u * payrolldata::kPotUPFileRecordLength);
}

TEST_F(LeaverCertificates, AFailedBuildLeavesNoFileToList) {
  Add({.id = 1, .surname = "Novák"});
  dir.write_file("MZ_NUP.DTA", "old");
  // Makes the write itself fail, after the records have been assembled. The hook is global, so the
  // previous one is put back right after the build, and the check in between is an EXPECT so that
  // a failure doesn't skip that step.
  platform::SafeWriteFailureHook previous =
      platform::set_safe_write_failure_hook([](platform::SafeWriteStage s) { return s == platform::SafeWriteStage::Write; });
  EXPECT_FALSE(reports::leavercerts::VytvorPotUP(Build(), employees, sources, warnings));
  platform::set_safe_write_failure_hook(previous);
  EXPECT_NE(Host().texts().find("Nepodařilo se uložit"), std::string::npos);
  // Neither the old file nor a half-written one is left for the list.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_NUP.DTA"));
  std::size_t left = 0;
  // Counts whatever is left in the folder, so a leftover temporary file of the write would be
  // noticed under any name.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++left;
  EXPECT_EQ(left, 0u);

  // An exception from the sources must not leave VytvorPotUP: it becomes a dialog text and a false
  // result, and no file appears.
  struct Throwing : reports::leavercerts::CertificateSources {
    std::int32_t AverageNetEarningsChecked(master::Type_Kmen_obj&, std::vector<std::string>&) override {
      throw std::runtime_error("no wage list");
    }
  } throwing;
  EXPECT_FALSE(reports::leavercerts::VytvorPotUP(Build(), employees, throwing, warnings));
  EXPECT_NE(Host().texts().find("Nepodařilo se vytvořit vše správně"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_NUP.DTA"));
}

// A file another program holds is not deleted under it: in a multi-user
// installation the list shows the other user's file, else the build fails.
TEST_F(LeaverCertificates, AHeldFileIsLeftToItsUser) {
  Add({.id = 1, .surname = "Novák"});
  dir.write_file("MZ_NUP.DTA", "theirs");
  platform::SharedFile other;
  // The handle stays open through both runs. It shares reading and writing but not deletion, so
  // the test can still read the contents while the build can't remove the file.
  ASSERT_EQ(other.open_existing(dir.path() + "MZ_NUP.DTA", platform::FileAccess::ReadWrite,
                                platform::FileShare::ReadWrite),
            platform::OpenError::None);
  for (bool multi_user : {true, false}) {
    reports::leavercerts::CertificateBuild b = Build();
    b.multi_user = multi_user;
    // The same held file gives opposite results: true with the multi-user flag, since the old file
    // may be listed, and false without it. The contents stay the same either way.
    EXPECT_EQ(reports::leavercerts::VytvorPotUP(b, employees, sources, warnings), multi_user);
    EXPECT_EQ(ReadAllLeaverCertificates(dir.path() + "MZ_NUP.DTA"), "theirs");
  }
  EXPECT_NE(Host().texts().find("Pravděpodobně pracuje jiný uživatel s údaji, zobrazíme jejich původní verzi"),
            std::string::npos);
  EXPECT_NE(Host().texts().find("Při mazání souboru došlo k chybě"), std::string::npos);
}

TEST_F(LeaverCertificates, ReservedKindsAreRefused) {
  // The list is empty here, so the refusal can depend on the kind alone. In the message the kind
  // is promoted to int and appears as digits, such as 253.
  for (std::uint8_t kind : {253, 254}) {
    reports::leavercerts::CertificateBuild b = Build();
    b.kind = kind;
    EXPECT_FALSE(reports::leavercerts::VytvorPotUP(b, employees, sources, warnings));
    EXPECT_NE(Host().texts().find("funkce: VytvorPotUP volána s chybným parametrem: " + std::to_string(kind)),
              std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_NUP.DTA"));
}

}  // namespace

#include "params/company/TParam.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace {

// Runs the build on the company period of the base class, with the parameters read by
// PeriodCertificateSources instead of overridden answers.
class LeaverCertificatesOfThePeriod : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P406", "1"));
    ASSERT_TRUE(p.SetItemByKey("P318", "1"));
    ASSERT_TRUE(p.SetItemByKey("P319", "2"));
    // A single multiple of 0 is enough for the severance warning; the other two are filled in.
    ASSERT_TRUE(p.SetItemByKey("P320", "0"));
  }
};

TEST_F(LeaverCertificatesOfThePeriod, BuildsFromTheMasterFileWithTheCompanysSettings) {
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
  std::vector<std::string> warnings;
  // This overload gets just the kind and takes the employees, year, month and folder from the
  // current period, so the master file has to be written before the call.
  ASSERT_TRUE(reports::leavercerts::VytvorPotUP(reports::leavercerts::kCreditCertificateKind, warnings));
  // P320 is 0: the severance section is reported as missing.
  EXPECT_EQ(warnings, std::vector<std::string>{reports::leavercerts::kSeveranceWarning});
  payrolldata::TExtObjectListPotUP list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list.GetItem(i)->Position(), i + 1);
    EXPECT_EQ(list.GetItem(i)->Date(payrolldata::kPupProcessedOn), core::TodayDate());  // P406: today for those who stay
  }
  // The ids 11 and 12 add up to 23, which shows that both employees are present without fixing
  // their order.
  EXPECT_EQ(list.GetItem(0)->EmployeeId() + list.GetItem(1)->EmployeeId(), 23);
}

}  // namespace

#include "reports/insuranceperiods/WarningProtocols.h"

namespace {

// The period's own sources: March 2026 before the computation, severance
// multiples 1, 2 and 3 by the length of employment.
class LeaverCertificateSourcesOfThePeriod : public testsupport::ReportCompanyTest {
 protected:
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P318", "1"));
    ASSERT_TRUE(p.SetItemByKey("P319", "2"));
    ASSERT_TRUE(p.SetItemByKey("P320", "3"));
    ASSERT_TRUE(p.SetItemByKey("P020", "I"));
  }
  // Makes an employee with full working hours and both insurance deductions. The callback runs
  // after the common fields and before SetRecord, so it can add to them or overwrite them.
  static std::unique_ptr<master::Type_Kmen_obj> LeaverCertificatesEmployee(const std::function<void(master::FieldBytes&)>& fill) {
    namespace km = master::kmen;
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(km::ID_ZAM, 21);
    f.set_i32(km::OSCIS, 5);
    f.set_text(km::PRIJMENI, "Dvořák");
    f.set_text(km::KRESTNI, "Petr");
    // Hours are kept in hundredths, so 4000 is 40 hours; the hourly average of 15000 set below is
    // likewise 150.00.
    f.set_i16(km::SKUTUVAZEK, 4000);
    f.set_i16(km::ZAKONUVAZEK, 4000);
    f.set_u8(km::SRAZITPOJISTNESOC, 1);
    f.set_u8(km::SRAZITZDRAVPOJ, 1);
    f.set_i32(km::PRUMZP, 15000);
    fill(f);
    k->SetRecord(image, false);
    return k;
  }
};

TEST_F(LeaverCertificateSourcesOfThePeriod, PeriodsSeveranceAndAverageOfTheLeaver) {
  namespace km = master::kmen;
  ASSERT_EQ(base::CompanyPeriod()->PeriodYear(), 2026);
  ASSERT_EQ(base::CompanyPeriod()->PeriodMonth(), 3);
  // Entered 1.9.2025, left for organisational reasons on 28.2.2026 (end
  // date 1.3.2026): under a year, so P318 = 1. Insured September 2025 to
  // February 2026; the exit in February ends the period on its day.
  auto leaver = LeaverCertificatesEmployee([](master::FieldBytes& f) {
    f.set_u8(km::PRACSTAV, 20);
    f.set_u8(km::DUVVYSTUPU, 3);
    f.set_date(km::VSTUP, {1, 9, 2025});
    f.set_date(km::VYSTUP, {1, 3, 2026});
    // The actual end is the last day, one day before the end date of the line above.
    f.set_date(km::SKUTVYSTUP, {28, 2, 2026});
    // Last year's marks and this year's are in separate fields, both indexed by month: 9 to 12
    // here, then 1 and 2. The expected period runs from 1.9.2025 to 28.2.2026 across both, so the
    // turn of the year must not split it.
    for (int month = 9; month <= 12; ++month) f.set_ch(km::LONIROCNIUCASTDP, 'A', month);
    f.set_ch(km::ROCNIUCASTDP, 'A', 1);
    f.set_ch(km::ROCNIUCASTDP, 'a', 2);
  });
  // The checked average writes its remarks to the current protocol, so the three protocols have to
  // exist before the sources are used and are still needed for the last check.
  reports::insuranceperiods::ScopedWarningProtocols protocols(3);
  reports::leavercerts::PeriodCertificateSources sources;
  std::vector<std::string> warnings;
  const payrolldata::Type_PotUP_obj record = reports::leavercerts::FillCertificateRecord(*leaver, 1, reports::leavercerts::kLabourOfficeKind, sources, warnings);
  EXPECT_EQ(record.Date(payrolldata::kPupEmployedUntil), (core::TYPDATUM{28, 2, 2026}));
  EXPECT_EQ(record.Byte(payrolldata::kPupInsured), 1);
  EXPECT_EQ(record.Date(payrolldata::kPupPeriodFirst), (core::TYPDATUM{1, 9, 2025}));
  EXPECT_EQ(record.Date(payrolldata::kPupPeriodFirst + 1), (core::TYPDATUM{28, 2, 2026}));
  EXPECT_EQ(record.Byte(payrolldata::kPupSeverancePaid), 1);
  EXPECT_EQ(record.Byte(payrolldata::kPupSeveranceKind), 1);
  // The multiple is stored as text, so the parameter's value 1 is compared as a string.
  EXPECT_EQ(record.Text(payrolldata::kPupSeveranceMultiple), "1");
  // 150.00 × 40 × 4.348 = 26088 less 1853 + 1174 and 26100 × 15 % = 3915
  // (February's items: no declaration).
  EXPECT_EQ(record.AverageNet(), 19146);
  EXPECT_FALSE(reports::insuranceperiods::CurrentWarningProtocol()->HasMarkedLines());
}

// Both calls use one employee and differ only in the last day, so the gap between 21716 and 19146
// is exactly the tax credit of 2570.
TEST_F(LeaverCertificateSourcesOfThePeriod, TheFormsAverageUsesTheTypedLastDay) {
  namespace km = master::kmen;
  // Staying, declaration signed now and for March, not for January.
  auto staying = LeaverCertificatesEmployee([](master::FieldBytes& f) {
    f.set_u8(km::UPLATNENISLEVY, 1);
    // Sets month 3 alone. An empty last day uses the current month, March, and finds the
    // declaration; a last day in January looks at month 1 and finds none.
    f.set_u8(km::SLEVAMES, 1, 3);
  });
  // No end: 26088 - 1853 - 1174 - (3915 - 2570) = 21716.
  EXPECT_EQ(reports::leavercerts::AverageNetWithLastDay(*staying, {}), 21716);
  // Leaving on 31.1.2026: January's items without the declaration give
  // 26088 - 1853 - 1174 - 3915; the employee's own record keeps no end.
  EXPECT_EQ(reports::leavercerts::AverageNetWithLastDay(*staying, {31, 1, 2026}), 19146);
  EXPECT_TRUE(core::IsEmptyDate(staying->m().date(km::VYSTUP)));
}

}  // namespace
