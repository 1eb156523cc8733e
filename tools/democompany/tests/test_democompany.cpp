// The demo's companies on the suite as `cmake --install` lays it out: the
// clerk's month in IN with its input and nothing computed, the copy in OUT
// computed by the installed console, both a company a payroll office would
// recognise (names with diacritics, birth dates, the minimum-wage table).
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/TPersStream.h"
#include "params/company/ParamFileLayout.h"
#include "master/kmen/KmenRecord.h"
#include "params/users/login_records.h"
#include "platform/bytes/record.h"
#include "platform/process/process.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/second_account.h"
#include "samples/sample_company.h"
#include "tools/democompany/democompany.h"
#include "records/layouts/param.h"
#include "records/layouts/persmem.h"
#include "records/layouts/ucmdsraz.h"
#include "records/layouts/wpass.h"
#include "records/layouts/wright.h"
#include "samples/stored_records.h"
#include "accounting/engine/accounting_run.h"
#include "accounting/loader/accounting_loader.h"
#include "accounting/outputs/output_dispatch.h"
#include "accounting/outputs/posting_lists.h"
#include "params/company/TParam.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/company/clerks_deviations.h"

namespace {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A personal text of a stored master record, in UTF-8.
std::string PersonalText(const std::string& file, std::size_t record, const pel::master::Field& f) {
  const std::size_t at = record * kmen::kSize + f.offset;
  const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(file.at(at)));
  const std::string stored = pel::core::UnscrambleStoredText(std::string_view(file).substr(at + 1, length));
  return pel::core::TrimSpaces(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky, stored));
}

class DemoCompany : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installation lies at a path of 150 characters, as a clone in a
    // project folder of a home folder may: nothing of the layout may need a
    // shorter one.
    root_ = dir_.path();
    if (root_.size() < kRootLength) {
      root_ += std::string(kRootLength - root_.size() - 1, 'k') + "/";
      fs::create_directories(root_);
    }
    const platform::ProcessResult installed =
        platform::run_process(PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root_});
    ASSERT_EQ(installed.status, platform::ProcessStatus::Exited);
    ASSERT_EQ(installed.exit_code, 0);
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "democompany");
    return pel::tools::RunDemoCompany(args);
  }
  std::string Period(int company, const char* state) const {
    return root_ + "KOVRA/DATA/00" + std::to_string(company) + "/2026/MZDY/01/" + state + "/DTA/";
  }

  static constexpr std::size_t kRootLength = 150;
  pel::samples::TempDir dir_;
  std::string root_;
};

TEST_F(DemoCompany, TheClerksMonthIsInInAndTheCopyIsComputedInOut) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(Run({"layout", root_, "1"}), 0);
  (void)testing::internal::GetCapturedStdout();

  // The launcher lists a company by its ID in the user's rights: the two
  // companies have IDs of their own, and the clerk has rights in both.
  const std::string rights = ReadAll(root_ + "KOVRA/DATA/GLOBAL/ZRQ.EXE");
  std::set<std::int32_t> companies;
  for (std::size_t at = 0; at + 20 <= rights.size(); at += 20) {
    const auto r = pel::samples::StoredView(std::string_view(rights).substr(at, pel::params::wright::kSize));
    if (r.i32(pel::params::wright::USER) == pel::samples::kSampleUserId)
      companies.insert(r.i32(pel::params::wright::COMPANY));
  }
  EXPECT_EQ(companies, (std::set<std::int32_t>{pel::samples::SampleCompanyOptions{}.company_id,
                                               pel::tools::kDemoComputedCompanyId}));

  // The clerk's company: the month before its computation, with its input.
  for (const char* file : {"MZ_PARAM.DTA", "MZ_KMEN.DTA", "MZ_MESP.DTA"})
    EXPECT_TRUE(fs::exists(Period(1, "IN") + file)) << file;
  EXPECT_FALSE(fs::exists(Period(1, "OUT") + "MZ_PARAM.DTA"));
  const std::string master = ReadAll(Period(1, "IN") + "MZ_KMEN.DTA");
  EXPECT_EQ(master.at(12), 'I');  // the master file's label names the state

  // The copy computes through the installed console.
  for (const char* action : {"224", "225"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"gorvax", root_, "1", action}), 0) << action;
    (void)testing::internal::GetCapturedStdout();
  }
  // The computation ends as the payroll program ends it: the month's report
  // sets made, the wage sheets the windows over the month read among them.
  EXPECT_TRUE(fs::exists(Period(2, "OUT") + "MZ_MZLMP.DTA"));
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"protocol", root_, "1"}), 0);
  const std::string protocol = testing::internal::GetCapturedStdout();
  // The company's own minimum-wage table is filled: no warning of the statutory one.
  EXPECT_EQ(protocol.find("chybí minimální mzda"), std::string::npos) << protocol;
  // The clerk's month stays as it was.
  EXPECT_EQ(ReadAll(Period(1, "IN") + "MZ_KMEN.DTA"), master);
  EXPECT_FALSE(fs::exists(Period(1, "OUT") + "MZ_PARAM.DTA"));
}

// Another account of the office makes the clerk's session file itself and
// starts the console as the clerk: the users file maps the clerk to the
// installing account alone, so the computation is refused and the copy
// stays as it was; the installing account's own session computes.
TEST_F(DemoCompany, AnotherAccountsSessionFileComputesNothing) {
  std::string why;
  const std::optional<pel::testsupport::OfficeAccount> office = pel::testsupport::SecondOfficeAccount(&why);
  if (!office) GTEST_SKIP() << why;
  testing::internal::CaptureStdout();
  ASSERT_EQ(Run({"layout", root_, "1"}), 0);
  (void)testing::internal::GetCapturedStdout();
  // The suite open to the office as far as files go, the session folder
  // sticky: only the mapping stands between the account and the clerk.
  auto open_to_office = [&] {
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
      if (e.is_symlink()) continue;
      if (e.is_directory()) ::chmod(e.path().c_str(), 01777);
      else if ((e.status().permissions() & fs::perms::owner_exec) == fs::perms::none) ::chmod(e.path().c_str(), 0666);
    }
    ::chmod(dir_.path().c_str(), 01777);  // the long root's parent
    ::chmod(root_.c_str(), 01777);
    ::chmod((root_ + "KOVRA/DATA/GLOBAL/ZUQ.EXE").c_str(), 0644);
  };
  const std::string computed = Period(2, "OUT") + "MZ_KMEN.DTA";
  const std::string laid_out = ReadAll(computed);

  for (const char* action : {"224", "225"}) {
    SCOPED_TRACE(action);
    const std::string before = ReadAll(computed);
    fs::remove(root_ + "KOVRA/NOVAK.USR");  // the clerk logged out
    open_to_office();
    const pel::testsupport::ToolResult foreign =
        pel::testsupport::RunAsAccount(*office, {PEL_DEMOCOMPANY, "gorvax", root_, "1", action});
    EXPECT_NE(foreign.exit_code, 0) << foreign.output;
    EXPECT_NE(foreign.output.find("Uživatel není přiřazen účtu počítače"), std::string::npos) << foreign.output;
    EXPECT_TRUE(ReadAll(computed) == before);
    fs::remove(root_ + "KOVRA/NOVAK.USR");
    testing::internal::CaptureStdout();
    const int own = Run({"gorvax", root_, "1", action});
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(own, 0) << said;
  }
  EXPECT_TRUE(ReadAll(computed) != laid_out);

  // Nor does the payroll program start as the clerk for that account (in
  // a build with windows).
  if (!fs::exists(root_ + "KOVRA/2026/MZDY/Win/Pelmora")) return;
  fs::remove(root_ + "KOVRA/NOVAK.USR");
  open_to_office();
  const pel::testsupport::ToolResult payroll = pel::testsupport::RunAsAccount(
      *office, {PEL_DEMOCOMPANY, "pelmora", root_, "1"}, {"QT_QPA_PLATFORM=offscreen", "PEL_DIALOG_HOST=console"});
  EXPECT_NE(payroll.exit_code, 0) << payroll.output;
  EXPECT_NE(payroll.output.find("Uživatel není přiřazen účtu počítače"), std::string::npos) << payroll.output;
}

// A new company's prepared parameter file is the sample's record with its
// own name and ID, as the installation helper's command N takes it; what
// does not fit is refused by its field and nothing is written.
TEST_F(DemoCompany, APreparedParameterFileOfANewCompany) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(Run({"layout", root_, "1"}), 0);
  (void)testing::internal::GetCapturedStdout();
  const std::string target = root_ + "KOVRA/2026/GLOBAL/EXE/PARAML3.DTA";
  testing::internal::CaptureStdout();
  ASSERT_EQ(Run({"paraml", root_, "3", "27074358", "Pekárna", "Čížek", "s.r.o."}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), target + "\n");
  const std::string bytes = ReadAll(target);
  ASSERT_EQ(bytes.size(), pel::params::param::kSize);
  std::vector<std::uint8_t> record(bytes.begin(), bytes.end());
  const platform::ByteView p(record);
  EXPECT_EQ(p.get(pel::params::param::PODNNAZEV), "Pekárna Čížek s.r.o.");
  EXPECT_EQ(p.get(pel::params::param::ICO), 27074358);
  // The rest is the sample's own record.
  const std::string sample = ReadAll(Period(1, "IN") + "MZ_PARAM.DTA");
  EXPECT_EQ(bytes.substr(200), sample.substr(200));

  struct Refused {
    std::vector<std::string> args;
    const char* said;
  };
  const Refused refused[] = {
      {{"paraml", root_, "150", "27074358", "Firma"}, "1 až 149"},
      {{"paraml", root_, "4", "123456789", "Firma"}, "8 číslic"},
      {{"paraml", root_, "4", "abc", "Firma"}, "musí být čísla"},
      {{"paraml", root_, "4", "27074358", std::string(71, 'x')}, "delší než 70 znaků"},
  };
  for (const Refused& r : refused) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(r.args), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(r.said), std::string::npos) << r.said;
  }
  EXPECT_FALSE(fs::exists(root_ + "KOVRA/2026/GLOBAL/EXE/PARAML4.DTA"));
}

TEST_F(DemoCompany, TheSampleIsAPlausibleCzechCompany) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(Run({"layout", root_, "1"}), 0);
  (void)testing::internal::GetCapturedStdout();

  const std::string params = ReadAll(Period(1, "IN") + "MZ_PARAM.DTA");
  const auto& name_field = pel::params::mzparam::PODNNAZEV;
  const auto name_length = static_cast<std::size_t>(static_cast<std::uint8_t>(params.at(name_field.file_offset)));
  EXPECT_EQ(pel::core::TrimSpaces(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky,
                                                    params.substr(name_field.file_offset + 1u, name_length))),
            pel::samples::kSampleCompanyName);
  const auto fields = pel::samples::StoredView(params);
  EXPECT_EQ(fields.i16(pel::params::param::TABMMMES, 1), 22400);
  EXPECT_EQ(fields.i16(pel::params::param::TABMMHOD, 1, 1), 13440);
  // The place of work an employee entered during the month starts at: the
  // company's one, where everyone else works.
  EXPECT_EQ(fields.i32(pel::params::param::FU_KODMISTOVYKONUZUJOBCE), 1);

  // The department list keeps its names in the Kamenický code page, as the
  // editor and the employee list read it.
  const std::string departments = ReadAll(Period(1, "IN") + "MZ_NAZUT.DTA");
  ASSERT_GT(departments.size(), 5u);
  EXPECT_EQ(pel::core::ToUtf8(pel::core::CodeTable::Kamenicky,
                              departments.substr(5, static_cast<std::uint8_t>(departments.at(4)))),
            "Výroba");

  std::string master = ReadAll(Period(1, "IN") + "MZ_KMEN.DTA");
  const auto employees = pel::samples::SampleCompany::Employees(2026, 1);
  ASSERT_EQ(master.size(), (employees.size() + 1) * kmen::kSize);
  std::set<std::string> births;
  for (std::size_t i = 0; i < employees.size(); ++i) {
    SCOPED_TRACE(employees[i].name);
    // The list, the editor and the payslip read these names.
    EXPECT_EQ(PersonalText(master, i + 1, kmen::PRIJMENI) + " " + PersonalText(master, i + 1, kmen::KRESTNI),
              employees[i].name);
    births.insert(PersonalText(master, i + 1, kmen::RODNECIS1));
  }
  EXPECT_EQ(births.size(), employees.size());  // no two born on one day
  EXPECT_EQ(PersonalText(master, 3, kmen::PRIJMENI), "Dvořák");

  // Each employee has his personnel record with the address his payslip
  // goes to, and his master record points at it.
  std::string personnel_path;
  for (const auto& entry : fs::recursive_directory_iterator(root_ + "KOVRA/DATA/001/"))
    if (entry.path().filename() == "WP_KMEN.DTA") personnel_path = entry.path().string();
  ASSERT_FALSE(personnel_path.empty());
  auto personnel = pel::master::TPersStream::CreateForRead(personnel_path);
  for (std::size_t i = 0; i < employees.size(); ++i) {
    SCOPED_TRACE(employees[i].name);
    const pel::master::StoredFieldBytes record(
        pel::samples::WritableView(master).Span().subspan((i + 1) * kmen::kSize, kmen::kSize));
    const std::int32_t position = record.i32(kmen::PPOS);
    // Item 62m, which the monthly report to the authorities needs.
    EXPECT_EQ(record.text_bytes(kmen::DRUHCINNOSTIPROCSSZS2), i + 1 == employees.size() ? "T" : "1");
    // Its identifier of the employee, ten digits dividing by eleven, and
    // the place of work it names.
    const std::string ik = record.text_bytes(kmen::JMHZOIC);
    ASSERT_EQ(ik.size(), 10u);
    EXPECT_EQ(std::stoll(ik) % 11, 0);
    EXPECT_EQ(record.i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA), 1);
    EXPECT_EQ(position, static_cast<std::int32_t>(i + 1));
    pel::master::TPersMemRecord stored;
    ASSERT_EQ(personnel->ReadRecord(stored, position, employees[i].employee.id, false, "", 0),
              pel::master::TPersReadResult::Read);
    // PE010, the e-mail, at its place in the record (definition file 34).
    EXPECT_EQ(stored.text(pel::master::persmem::E_MAIL_ZAMESTNANCE), pel::samples::SampleCompany::MailAddress(employees[i]));
    EXPECT_EQ(stored.Span()[pel::master::kPersMailSwitch], 1);
  }
  EXPECT_EQ(pel::samples::SampleCompany::MailAddress(employees[2]), "petr.dvorak@ukazkova-firma.cz");

  // The clerk's mail goes out from her own address, and the mail form
  // offers a text for the payslips.
  const std::string users = ReadAll(root_ + "KOVRA/DATA/GLOBAL/ZUQ.EXE");
  const auto clerk = pel::samples::StoredView(
      users, static_cast<std::size_t>(pel::samples::kSampleUserId - 1) * pel::params::kWPassStoredSize,
      pel::params::kWPassStoredSize);
  EXPECT_EQ(pel::core::TrimSpaces(clerk.text(pel::params::wpass::EMAIL)), "mzdy@ukazkova-firma.cz");
  std::string letter;
  for (const auto& entry : fs::recursive_directory_iterator(root_ + "KOVRA/"))
    if (entry.path().filename() == "Postrel.dat") letter = ReadAll(entry.path().string());
  EXPECT_NE(letter.find("MemPro="), std::string::npos) << letter;

  // The postings find a group for each levy and an account for each
  // deduction: wage types 97 and 98 are booked, the recapitulation's debit
  // accounts are given.
  std::string wage_types_path, recap_path;
  for (const auto& entry : fs::recursive_directory_iterator(root_ + "KOVRA/DATA/001/")) {
    if (entry.path().filename() == "MZ_UCET1.TAB") wage_types_path = entry.path().string();
    if (entry.path().filename() == "MZ_UCET5.TAB") recap_path = entry.path().string();
  }
  const std::string wage_types = ReadAll(wage_types_path);
  std::set<std::string> booked;
  for (std::size_t at = 0; at + 109 <= wage_types.size(); at += 109)
    booked.insert(wage_types.substr(at + 1, static_cast<std::uint8_t>(wage_types.at(at))));
  EXPECT_TRUE(booked.count("97") == 1 && booked.count("98") == 1) << wage_types_path;
  const std::string recap = ReadAll(recap_path);
  ASSERT_GE(recap.size(), 16u) << recap_path;
  EXPECT_NE(pel::samples::StoredView(recap).i32(pel::payrolldata::ucmdsraz::UCZAM), 0);
}

// The clerk's month as she types it into the copy (Novák's holiday on the
// 12th and 13th and four hours of overtime at the first rate on the 14th,
// Král sick from the 19th to the 23rd), computed by the installed console
// and posted by the accounting run.
//
// By hand: Novák's salary of 42 000 is 238.64 Kč an hour of January's 176;
// his average of the fourth quarter is 258.20 Kč. The two days of holiday
// (16 h) are paid at the average, 4 131 Kč, in place of 3 818 Kč of salary;
// the overtime is 955 Kč of salary and, at the company's 25 %, a premium
// of 258 Kč: 38 182 + 4 131 + 955 + 258 = 43 526 Kč. Král's wage, lowered
// by his sickness, no longer takes the rebates for his two children whole:
// the rest is paid as the tax bonus, which the postings settle with the tax
// office (342000 against the wages payable, 331000) and not as a wage cost.
TEST_F(DemoCompany, TheClerksInputIsPaidAndPostedAsAPayrollOfficeDoes) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(Run({"layout", root_, "1"}), 0);
  (void)testing::internal::GetCapturedStdout();
  pel::testsupport::WriteClerksDeviations(Period(2, "OUT") + "MZ_MESP.DTA");
  for (const char* action : {"224", "225"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"gorvax", root_, "1", action}), 0) << action;
    (void)testing::internal::GetCapturedStdout();
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"protocol", root_, "1"}), 0);
  const std::string protocol = testing::internal::GetCapturedStdout();
  EXPECT_EQ(protocol.find("chybí sazba"), std::string::npos) << protocol;
  const std::string master = ReadAll(Period(2, "OUT") + "MZ_KMEN.DTA");
  const auto results = pel::tools::ReadDemoResults(master);
  std::map<std::int32_t, pel::tools::DemoResult> by_id;
  for (const auto& r : results) by_id[r.id] = r;
  ASSERT_TRUE(by_id.contains(101) && by_id.contains(104));
  EXPECT_EQ(by_id[101].gross, 43526);
  const std::int32_t bonus = by_id[104].bonus;
  ASSERT_GT(bonus, 0) << "Král's month pays no tax bonus";

  // The accounting run of the computed copy, as its window starts it.
  pel::samples::SampleCompany copy({.root = root_, .company = pel::tools::kDemoComputedCompany, .month = 1,
                                    .company_id = pel::tools::kDemoComputedCompanyId, .state = 2,
                                    .name = pel::tools::kDemoComputedCompanyName});
  const std::string global_win = copy.run().company().params().GetGlobalWinDir();
  pel::records::InitDfdFiles(global_win, global_win);
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  copy.run().company().params().EnsurePayrollLockFiles();
  (void)pel::params::SetCompanyParams(pel::params::TParam::Create());
  auto input = pel::accounting::LoadAccountingRunInputOfCompany();
  ASSERT_TRUE(input);
  const pel::accounting::AccountingRunUi ui{.ask = [](std::string_view) { return true; },
                                           .warn = [](std::string_view) {}};
  const pel::accounting::AccountingRunResult result =
      pel::accounting::AccountingRun(*input, ui, pel::accounting::CompanyOutputStep());
  std::string said;
  for (const auto& line : result.messages.Lines()) said += line.text + "\n";
  EXPECT_TRUE(result.succeeded) << said;
  const auto lists = pel::accounting::outputs::LoadPostingLists(input->data_dir, input->format_code);
  pel::params::ResetCompanyParams();
  pel::records::FreeDfdFiles();
  ASSERT_TRUE(lists.wage_items) << said;
  // The amounts debited and credited to each account.
  std::map<std::int32_t, std::int64_t> debit, credit;
  for (const auto& r : *lists.wage_items) {
    debit[r.MDuc] += r.KcMD;
    credit[r.Ducet] += r.KcD;
  }
  const std::string shown = ::testing::PrintToString(debit) + " / " + ::testing::PrintToString(credit);
  // The wage costs are the gross wages, the bonus not among them; the
  // employees are owed both.
  std::int64_t gross = 0;
  for (const auto& r : results) gross += r.gross;
  EXPECT_EQ(debit[342000], bonus) << shown;
  EXPECT_EQ(debit[521100] + debit[521200] + debit[521300], gross) << shown;
  EXPECT_EQ(credit[331000], gross + bonus) << shown;
}

// The master file's records after its label: an empty place (no employee
// number) is passed over, and each employee's figures come from his fields.
TEST(DemoResults, EachEmployeesFiguresComeFromHisRecord) {
  std::string file(3 * kmen::kSize, '\0');
  std::vector<std::uint8_t> record(kmen::kSize, 0);
  pel::master::FieldBytes m(record);
  const struct {
    const pel::master::Field& field;
    std::int32_t value;
  } values[] = {{kmen::ID_ZAM, 7},          {kmen::OSCIS, 1207},         {kmen::ZDANPRIJEM, 30000},
                {kmen::PRIJEMSRAZDAN, 2000}, {kmen::POJISTNEZAMNEC, 3700}, {kmen::DANZALOHA, 4100},
                {kmen::DANSRAZKOU, 300},     {kmen::DANBONUS, -1}};
  for (const auto& v : values) m.set_i32(v.field, v.value);
  file.replace(2 * kmen::kSize, kmen::kSize, std::string(record.begin(), record.end()));
  file += "cut";  // a record cut short at the end is no employee's
  const std::vector<pel::tools::DemoResult> results = pel::tools::ReadDemoResults(file);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].id, 7);
  EXPECT_EQ(results[0].personal_number, 1207);
  EXPECT_EQ(results[0].gross, 32000);
  EXPECT_EQ(results[0].levies, 3700);
  EXPECT_EQ(results[0].tax, 4400);
  EXPECT_EQ(results[0].bonus, -1);
}

}  // namespace
