// The clerk's month in the installed programs themselves, as processes of
// their own on the X server: the suite as `cmake --install` lays it out,
// the sample company as scripts/demo lays it, the launcher started from its
// installed file with a person loaded into it (programs/e2e/person), who
// logs in, starts her company with Enter, and in the payroll program the
// launcher starts enters a new employee into the register and types the
// month's deviations, computes the month from the tile menu by its keys,
// answering its questions, prints the payslips to a PDF from their preview,
// mails them, writes the bank orders, the postings and the JMHZ file,
// starts the new month and ends both programs. What she read and what the
// month wrote (the mails among it, as the local SMTP server received them)
// are read back here afterwards.
//
// It needs a real X server (scripts/xvfb-month runs it under Xvfb): with
// another platform it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "master/kmen/KmenRecord.h"
#include "params/company/ParamFileLayout.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/process/process.h"
#include "programs/e2e/tests/month_files.h"
#include "programs/e2e/tests/month_steps.h"
#include "programs/e2e/tests/started.h"
#include "programs/e2e/tests/new_employee.h"
#include "programs/e2e/tests/payslip_mail.h"
#include "services/backup/archive_settings.h"
#include "services/mail/tests/smtp_test_server.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/sample_company.h"
#include "testsupport/main/test_dirs.h"
#include "tools/democompany/democompany.h"

namespace {

namespace fs = std::filesystem;
using namespace pel;

// Runs a program with more variables in its environment until it ends or
// `seconds` have passed (then its process group, the programs it started
// among them, is killed); its exit code, -1 when killed.
int RunWithin(const std::string& program, const std::vector<std::string>& env, int seconds, const std::string& log) {
  e2e::Started started(program, env, log);
  return started.Wait(seconds);
}

using pel::e2e::kNewEmployeeClientNumber;
using pel::e2e::kNewEmployeeId;
using pel::e2e::kNewEmployeeName;
using pel::e2e::kNewEmploymentIdentifier;
using pel::e2e::NewEmployee;
using pel::e2e::NewEmployeeSteps;
using pel::e2e::DeviationsSteps;


// The month's deviations as the period's monthly items hold them: the
// entries of each employee's deviation group.
struct Deviation {
  std::int32_t employee = 0;
  int code = 0, from = 0, to = 0;  // whole-day kinds
  int day = 0, hours = 0;          // hourly kinds
  friend bool operator==(const Deviation&, const Deviation&) = default;
};

std::vector<Deviation> DeviationsIn(const std::string& monthly_items) {
  std::vector<Deviation> out;
  for (std::size_t block = payrolldata::kMonthlyHeaderLength;
       block + payrolldata::kMonthlyRecordLength <= monthly_items.size(); block += payrolldata::kMonthlyRecordLength)
    for (int i = 0; i < payrolldata::kMonthlyGroupEntries; ++i) {
      payrolldata::TVetaMesp e;
      const auto at = monthly_items.begin() + static_cast<std::ptrdiff_t>(block + i * payrolldata::kMonthlyEntryLength);
      std::copy(at, at + payrolldata::kMonthlyEntryLength, e.Span().begin());
      if (e.IsFree()) continue;
      Deviation d{.employee = e.i32(payrolldata::mesp::ID_ZAM), .code = e.u16(payrolldata::mesp::KODODCH)};
      if (d.code >= 1000) {
        d.day = e.u8(payrolldata::mesp::DEN);
        d.hours = e.i32(payrolldata::mesp::HOD);
      } else {
        d.from = e.u8(payrolldata::mesp::DENZAC);
        d.to = e.u8(payrolldata::mesp::DENKON);
      }
      out.push_back(d);
    }
  return out;
}

// After the programs have ended, in the computed month: the new employee
// in the master file as the clerk entered her, computed, and on her
// payslip; the deviations in the month's items as she typed them, and in
// the computed month of their employees.
void CheckNewEmployeeAndDeviations(const std::string& said, const std::string& period_dir,
                                   const std::vector<std::string>& payslip_pages) {
  namespace kmen = master::kmen;
  EXPECT_NE(said.find("Pelmora: read de_Nastup: 01.01.2026\n"), std::string::npos);
  const std::string master_file = e2e::ReadAll(period_dir + "MZ_KMEN.DTA");
  std::map<std::int32_t, std::vector<std::uint8_t>> record_of;
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= master_file.size(); off += kmen::kSize) {
    std::vector<std::uint8_t> r(master_file.begin() + static_cast<std::ptrdiff_t>(off),
                                master_file.begin() + static_cast<std::ptrdiff_t>(off + kmen::kSize));
    const std::int32_t id = master::FieldBytes(r).i32(kmen::ID_ZAM);
    record_of[id] = std::move(r);
  }
  {
    SCOPED_TRACE("the new employee");
    ASSERT_TRUE(record_of.contains(kNewEmployeeId));
    const master::FieldBytes she(record_of[kNewEmployeeId]);
    // Out of state 30 (not introduced, which the computation leaves out)
    // into working state 0 through the checks.
    EXPECT_EQ(she.u8(kmen::PRACSTAV), 0);
    EXPECT_EQ(she.i32(kmen::OSCIS), 8);
    EXPECT_EQ(she.i32(kmen::UTVAR), 1);
    EXPECT_EQ(she.date(kmen::NASTUP), (core::TYPDATUM{1, 1, 2026}));
    EXPECT_EQ(she.i32(kmen::MZDZAKLAD), 32000);
    // The hours in hundredths: 40 a week by law and in fact, 8 a day.
    EXPECT_EQ(she.i16(kmen::ZAKONUVAZEK), 4000);
    EXPECT_EQ(she.i16(kmen::SKUTUVAZEK), 4000);
    EXPECT_EQ(she.i16(kmen::DENNIUVAZ), 800);
    EXPECT_EQ(she.u8(kmen::POJISTOVNA), 111);
    // What the save's refusals made her fill.
    EXPECT_EQ(she.u8(kmen::KATZPRAC), 1);
    EXPECT_EQ(she.u8(kmen::KATZUCT), 1);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(she.at(kmen::JMHZOIC, 0, 11)), 11).find(kNewEmployeeClientNumber),
              std::string::npos);
    // A whole month at her salary, no deviation: her taxable income is her
    // salary, and her net pay is on her payslip.
    EXPECT_EQ(she.i32(kmen::ZDANPRIJEM), 32000);
    std::int32_t net = 0;
    for (const tools::DemoResult& r : tools::ReadDemoResults(master_file))
      if (r.id == kNewEmployeeId) net = r.net();
    EXPECT_GT(net, 0);
    const auto page = std::find_if(payslip_pages.begin(), payslip_pages.end(),
                                   [](const std::string& p) { return p.find(kNewEmployeeName) != std::string::npos; });
    ASSERT_NE(page, payslip_pages.end());
    EXPECT_TRUE(std::regex_search(*page, e2e::PrintedAmount(net))) << net << "\n" << *page;
  }

  // The rows she typed, every key in its cell: passed into the month's items
  // of Novák and Král as typed.
  std::map<std::string, std::int32_t> id_of;
  for (const samples::SampleEmployee& e : samples::SampleCompany::Employees(2026, 1)) id_of[e.name] = e.employee.id;
  const std::int32_t novak = id_of["Novák Jan"], kral = id_of["Král Tomáš"];
  ASSERT_NE(novak, 0);
  ASSERT_NE(kral, 0);
  const std::vector<Deviation> typed = {{.employee = novak, .code = 9, .from = 12, .to = 13},
                                        {.employee = novak, .code = 1024, .day = 14, .hours = 400},
                                        {.employee = kral, .code = 2, .from = 19, .to = 23}};
  const std::vector<Deviation> stored = DeviationsIn(e2e::ReadAll(period_dir + "MZ_MESP.DTA"));
  EXPECT_EQ(stored, typed) << [&] {
    std::ostringstream o;
    for (const Deviation& d : stored)
      o << d.employee << ": " << d.code << " " << d.from << "-" << d.to << " day " << d.day << " hours " << d.hours << "\n";
    return o.str();
  }();

  // The computed month has them: Novák's holiday drawn (two days of eight
  // hours) and his overtime (four hours, paid on top of his salary), Král's
  // sick days not paid at his salary.
  ASSERT_TRUE(record_of.contains(novak));
  ASSERT_TRUE(record_of.contains(kral));
  const master::FieldBytes n(record_of[novak]), k(record_of[kral]);
  EXPECT_EQ(n.i32(kmen::DOVCERPANIHOD), 1600);
  EXPECT_EQ(n.i32(kmen::HODPRESCROK), 400);
  EXPECT_GT(n.i32(kmen::ZDANPRIJEM), n.i32(kmen::MZDZAKLAD));
  EXPECT_GT(k.i32(kmen::ZDANPRIJEM), 0);
  EXPECT_LT(k.i32(kmen::ZDANPRIJEM), k.i32(kmen::MZDZAKLAD));
}

// What the month after its payslips left, read once the programs ended:
// `said` is the person's report, `root` the installed suite, `net_of` the
// net pay of each employee (by ID) as the computation stored it.
void CheckTheMonthAfterThePayslips(const std::string& root, const std::string& said,
                                   const std::vector<services::mail::testing::Received>& got,
                                   const std::map<std::int32_t, std::int32_t>& net_of, const std::string& jmhz_file) {
  const auto employees = samples::SampleCompany::Employees(2026, 1);
  const std::string month = root + "KOVRA/DATA/001/2026/MZDY/01/";
  // Every employee got his payslip, once: a PDF that opens with his own
  // password only and shows his name and his net pay.
  std::set<std::string> addressed;
  for (const services::mail::testing::Received& r : got) EXPECT_TRUE(addressed.insert(r.get("rcpt")).second) << r.get("rcpt");
  for (const samples::SampleEmployee& e : employees) {
    SCOPED_TRACE("mail to " + e.name);
    const std::string pdf = root + "priloha.pdf";
    if (e2e::PayslipMailOf(got, e, pdf) == nullptr) continue;
    const std::string open = root + "priloha-otevrena.pdf";
    ASSERT_EQ(testsupport::RunTool({"qpdf", "--password=" + samples::SampleCompany::PayslipPassword(e), "--decrypt", pdf, open})
                  .exit_code,
              0);
    const testsupport::ToolResult text = testsupport::RunTool({"pdftotext", "-enc", "UTF-8", open, "-"});
    EXPECT_NE(text.output.find(e.name), std::string::npos) << text.output.substr(0, 1000);
    EXPECT_TRUE(std::regex_search(text.output, e2e::PrintedAmount(net_of.at(e.employee.id)))) << text.output.substr(0, 2000);
  }

  // The bank orders in the bank's folder (no diskette asked for): one ABO
  // file, an order for each employee's net pay in hellers by his personal
  // number, their sum in the group's line. She was asked the code's date
  // and then the due date.
  const std::size_t code_date = said.find("read F_EdDat: Datum kódu");
  EXPECT_NE(code_date, std::string::npos);
  EXPECT_NE(said.find("read F_EdDat: Datum splatnosti", code_date), std::string::npos);
  std::vector<std::string> orders;
  if (fs::is_directory(root + "KOVRA/DATA/BANKA"))
    for (const auto& f : fs::directory_iterator(root + "KOVRA/DATA/BANKA"))
      if (f.path().extension() == ".KPC") orders.push_back(f.path().string());
  ASSERT_EQ(orders.size(), 1u);
  {
    const e2e::BankOrders o = e2e::ReadBankOrders(orders[0]);
    EXPECT_FALSE(o.repeated);
    EXPECT_EQ(o.sum, o.group_total);
    for (const samples::SampleEmployee& e : employees) {
      SCOPED_TRACE("order of " + e.name);
      ASSERT_TRUE(o.by_number.contains(e.employee.personal_number)) << e2e::ReadAll(orders[0]);
      EXPECT_EQ(o.by_number.at(e.employee.personal_number), 100LL * net_of.at(e.employee.id));
    }
  }

  // The postings: the run's account ended without errors, the posting
  // records of wages and deductions and the output for the company's
  // accounting program written.
  const std::size_t run = said.find("read AccountingRunWindow: ");
  ASSERT_NE(run, std::string::npos);
  const std::string account = said.substr(run, said.find('\n', run) - run);
  EXPECT_NE(account.find("Účetní výstup ukončen."), std::string::npos) << account;
  EXPECT_EQ(account.find("Chyb"), std::string::npos) << account;
  std::map<std::string, std::uintmax_t> posted;
  for (const auto& f : fs::recursive_directory_iterator(month))
    if (f.is_regular_file()) posted[f.path().filename().string()] = f.file_size();
  for (const char* file : {"MZ_UCETM.DTA", "MZ_UCETS.DTA", "MZUCE01.CSV"}) EXPECT_GT(posted[file], 0u) << file;

  // The JMHZ file: valid against the published schema, one form for each
  // employee of the month, each by the identifier of his employment; the
  // export's log names each as he is written.
  const std::size_t log = said.find("read ExtInfotextForm: ");
  ASSERT_NE(log, std::string::npos);
  const std::string log_text = said.substr(log, said.find('\n', log) - log);
  ASSERT_TRUE(fs::exists(jmhz_file)) << log_text;
  const testsupport::ToolResult valid = testsupport::RunTool(
      {"xmllint", "--noout", "--nonet", "--schema", testsupport::SourcePath("filings/schemas/cssz/jmhz-1.4.3.4/jmhzPodani.xsd"),
       jmhz_file});
  EXPECT_EQ(valid.exit_code, 0) << valid.output;
  const std::string xml = e2e::ReadAll(jmhz_file);
  const std::regex form("<([A-Za-z0-9_]+:)?formularOsoby[ >]");
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::sregex_iterator(xml.begin(), xml.end(), form), std::sregex_iterator())),
            net_of.size())
      << xml.substr(0, 4000);
  for (const samples::SampleEmployee& e : employees) {
    EXPECT_TRUE(std::regex_search(xml, std::regex("idPpv>2026000" + std::to_string(e.employee.id) + "<"))) << e.name;
    EXPECT_NE(log_text.find("( " + e.name + " )"), std::string::npos) << e.name << "\n" << log_text;
  }

  // The new month: the payroll window's period moved on to February, in
  // its state before the computation.
  const std::size_t january = said.find("Pelmora: read L_MesicRok: 01 / 2026");
  EXPECT_NE(january, std::string::npos);
  EXPECT_NE(said.find("Pelmora: read L_MesicRok: 02 / 2026", january), std::string::npos);
  EXPECT_NE(said.find("Pelmora: read L_Stav: IN", january), std::string::npos);
  EXPECT_TRUE(fs::exists(root + "KOVRA/DATA/001/2026/MZDY/02/IN/DTA/MZ_KMEN.DTA"));
  // The new month's parameters still name the company's archive folder at
  // its whole length, wider than the record's item.
  {
    const std::string february = e2e::ReadAll(root + "KOVRA/DATA/001/2026/MZDY/02/IN/DTA/MZ_PARAM.DTA");
    const std::size_t field = params::mzparam::KOPIEDISK80.file_offset;
    ASSERT_GT(february.size(), field + 81);
    EXPECT_EQ(february.substr(field + 1, static_cast<std::uint8_t>(february[field])), root + "KOVRA/ARCHIV001");
  }

  // The new month's backup in the company's own archive folder inside the
  // installation: January before and after its computation, each archive
  // opened with the installation's archive password, the master file of
  // its state in it as the month left it.
  ASSERT_TRUE(services::LoadArchiveSettings(root + "KOVRA/2026/GLOBAL/WIN/ARCHIV.INI"));
  const std::string password = services::GetArchiveSettings().period_password;
  services::ResetArchiveSettings();
  for (const auto& [archive, state] : {std::pair<const char*, const char*>{"MZIN0126.ZIP", "IN"}, {"MZOU0126.ZIP", "OUT"}}) {
    SCOPED_TRACE(archive);
    const std::string path = root + "KOVRA/ARCHIV001/" + archive;
    ASSERT_TRUE(fs::exists(path));
    EXPECT_NE(said.find(path + " V pořádku vytvořeno"), std::string::npos);
    core::TKovraUnZipper zip(path);
    zip.set_password(password);
    std::vector<std::uint8_t> master;
    ASSERT_NO_THROW(master = zip.read_entry("MZ_KMEN.DTA", false));
    const std::string kept = e2e::ReadAll(month + state + "/DTA/MZ_KMEN.DTA");
    EXPECT_FALSE(kept.empty());
    EXPECT_TRUE(std::string(master.begin(), master.end()) == kept) << master.size() << " bytes, kept " << kept.size();
  }
}

TEST(InstalledMonth, TheClerkComputesAndPrintsThePayslipsInTheInstalledPrograms) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::string(platform) != "xcb" || std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "the installed programs by hand need a real X server (scripts/xvfb-month)";
  samples::TempDir dir;
  const std::string root = dir.path();
  ASSERT_EQ(platform::run_process(PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root}).exit_code, 0);
  ASSERT_EQ(platform::run_process(testsupport::BuiltPath("tools/democompany/democompany"), {"layout", root, "1"}).exit_code,
            0);
  const std::string kovra = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  ASSERT_TRUE(fs::is_regular_file(kovra));

  REQUIRE_SMTP_SERVER_MODULE();
  services::mail::testing::SmtpTestServer smtp({});
  ASSERT_TRUE(smtp.ok());
  const std::string jmhz_file = root + "JMHZ_leden.XML";

  const std::string pdf = root + "vyplatni_listky.pdf";
  const std::string script = root + "person.txt";
  const std::string report = root + "person-report.txt";
  {
    std::ofstream out(script);
    out << "[Kovra]\n"
           "window F_EditPass\n"
           "shot login\n"
        << "type " << samples::kSampleUserLogin << "\n"
        << "key Tab\n"
        << "type " << samples::kSampleUserPassword << "\n"
        << "key Return\n"
           "row Lb_Multi | 001\n"
           "shot launcher\n"
           "key Return\n"
           // The launcher steps aside while the payroll program runs.
           "gone F_Application | 20\n"
           "window F_Application | 120\n"
           "click b_Konec\n"
           "answer Ano, OK | end | 10\n"
           "[Pelmora]\n"
           "window MzdyForm | 60\n"
           "shot payroll\n"
           "read L_Stav\n"
        << NewEmployeeSteps()
        // Novák's holiday (1) on the 12th and 13th within his entitlement of
        // the year, so no check stops a row; a sickness of Král (4) from the
        // 19th to the 23rd; four hours of Novák's overtime on the 14th.
        << DeviationsSteps({{"1", "9", "12", "13"}, {"4", "2", "19", "23"}, {"1", "1024", "14", "4"}})
        << e2e::ComputeSteps() << e2e::PayslipPdfSteps(pdf)
        << e2e::PayslipMailSteps(smtp.port()) << e2e::MonthAfterTheMailSteps("10.02.2026", jmhz_file, "0126")
        << "window MzdyForm\n"
           "menubar Konec\n"
           "message Provést K O P I I souborů do zálohy | Ne\n"
           "message Ukončit program | Ano\n";
  }
  const std::string log = root + "kovra.log";
  const int rc = RunWithin(kovra,
                           {"LD_PRELOAD=" + std::string(PEL_PERSON_PRELOAD), "PEL_PERSON_SCRIPT=" + script,
                            "PEL_PERSON_REPORT=" + report},
                           150, log);
  const std::string said = e2e::ReadAll(report);
  std::cout << "what the person did:\n" << said << "programs' output:\n" << e2e::ReadAll(log) << "\n";
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(said.find(": FAIL "), std::string::npos);
  EXPECT_NE(said.find("Kovra: end\n"), std::string::npos);
  EXPECT_NE(said.find("Pelmora: end\n"), std::string::npos);
  // The payroll window showed her the month before the computation and
  // after it.
  const std::size_t before = said.find("Pelmora: read L_Stav: IN");
  EXPECT_NE(before, std::string::npos);
  EXPECT_NE(said.find("Pelmora: read L_Stav: OUT - po výpočtu", before), std::string::npos);
  // The launcher gave up her session as she ended it.
  EXPECT_FALSE(fs::exists(root + "KOVRA/NOVAK.USR"));

  // The month computed: the company's period after the computation.
  const std::string master = e2e::ReadAll(root + "KOVRA/DATA/001/2026/MZDY/01/OUT/DTA/MZ_KMEN.DTA");
  ASSERT_FALSE(master.empty());
  std::map<std::int32_t, std::int32_t> net_of;
  for (const tools::DemoResult& r : tools::ReadDemoResults(master)) net_of[r.id] = r.net();

  // The payslips of this run, a page each: every employee's page holds his
  // name and his net pay as the computation stored it.
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(testsupport::RunTool({"qpdf", "--check", pdf}).exit_code, 0);
  const std::vector<std::string> pages = e2e::PdfPages(pdf);
  ASSERT_FALSE(pages.empty());
  const auto employees = samples::SampleCompany::Employees(2026, 1);
  ASSERT_FALSE(employees.empty());
  for (const samples::SampleEmployee& e : employees) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(net_of.contains(e.employee.id));
    const std::int32_t net = net_of[e.employee.id];
    EXPECT_GT(net, 0);
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& p) { return p.find(e.name) != std::string::npos; });
    ASSERT_NE(page, pages.end()) << pages.front().substr(0, 2000);
    EXPECT_TRUE(std::regex_search(*page, e2e::PrintedAmount(net))) << net << "\n" << *page;
  }
  CheckNewEmployeeAndDeviations(said, root + "KOVRA/DATA/001/2026/MZDY/01/OUT/DTA/", pages);
  CheckTheMonthAfterThePayslips(root, said, smtp.messages(), net_of, jmhz_file);
}

}  // namespace
