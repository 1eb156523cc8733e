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

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "platform/process/process.h"
#include "programs/e2e/tests/month_files.h"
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

// Runs a program with more variables in its environment, in a process
// group of its own, until it ends or `seconds` have passed (then the group,
// the programs it started among them, is killed); its exit code, -1 when
// killed.
int RunWithin(const std::string& program, const std::vector<std::string>& env, int seconds, const std::string& log) {
  const pid_t pid = ::fork();
  if (pid < 0) return -2;
  if (pid == 0) {
    ::setpgid(0, 0);
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

using pel::e2e::kNewEmployeeClientNumber;
using pel::e2e::kNewEmployeeId;
using pel::e2e::kNewEmployeeName;
using pel::e2e::kNewEmploymentIdentifier;
using pel::e2e::NewEmployee;

// A field of a form filled as she fills it: clicked into, its text
// replaced by what she types.
std::string Fill(const std::string& field, const std::string& text) {
  return "focus " + field + "\nkey Ctrl+A\ntype " + text + "\n";
}

// In the payroll program before the computation, from its window with the
// tile menu at the first level and back there: a new employee into the
// register and the month's deviations typed into their grid.
//
// The register ("Pořízení a aktualizace vstupních souborů", "Aktualizace
// základních údajů zaměstnanců"): "Nový zaměstnanec", her name, birth
// number, personal number and start typed into the entry form (the date as
// people write it), which puts her into the register in state 30; then her
// master data: "Převést zaměstnance do stavu" with the working state 0, her
// salary, hours, schedule and insurer, "Uložit" through the checks (each
// refusal answered and its field filled, as it puts her there), the items
// of her other pages, saved again, and her payslips by e-mail.
//
// The deviations ("Měsíční položky po dokladech", "Odchylky od ZFPD po
// dokladech"), typed from the first row's number cell at a person's speed,
// Tab from cell to cell, Down and Home to the fresh row below: a holiday of
// Novák (1) on the 12th and 13th, a sickness of Král (4) from the 19th to
// the 23rd, four hours of Novák's overtime on the 14th; on leaving, passed
// into the month's items.
std::string NewEmployeeAndDeviationsSteps() {
  const samples::SampleEmployee she = NewEmployee();
  std::ostringstream s;
  s << "focus KovraMenu1\n"
       "key 1\n"
       "key 1\n"
       "window THrprik\n"
       "shot employee-list\n"
       "click BtNovZam\n"
       "window F_ZavZam\n"
    << Fill("se_Prijmeni", "Nová") << Fill("se_Krestni", "Jana") << Fill("se_RodneCis1", "955120")
    << Fill("se_RodneCis2", "0010") << Fill("ne_OsCis", "8") << Fill("de_Nastup", "1.1.2026")
    << "shot new-employee\n"
       "press OK\n"
       // The list has her; her master data.
       "cell Stringgrid | Příjmení a Jméno | "
    << kNewEmployeeName
    << "\n"
       "click BTkmenS\n"
       "window F_Aktualizace_kmene\n"
       "click bb_ZamDoStavu\n"
       "choose cb_PracStav | 0\n"
    << Fill("de_Nastup", "1.1.2026") << Fill("ne_MzdZaklad", "32000")
    // The date as she typed it, in the date edit's own form once left.
    << "read de_Nastup\n"
    << Fill("ne_ZakonUvazek", "40,00")
    << Fill("ne_SkutUvazek", "40,00") << Fill("ne_SkutDenUvaz", "8,00")
    << "choose cb_RozvrhPracDoby | 1\n"
       "choose cb_Pojistovna | 111\n"
       "shot register-filled\n"
       // "Uložit" runs the checks: what they refuse she fills where they
       // put her, and saves again.
       "menubar Uložit\n"
       "message Kategorie zpracování nesmí být nulová | OK\n"
       "choose cb_KatZprac | 1\n"
       "menubar Uložit\n"
       "message Kategorie zúčtování nesmí být nulová | OK\n"
       "choose cb_KatZuct | 1\n"
       "menubar Uložit\n"
       // What her wages are booked under and what the monthly report
       // tells of her, on their own pages.
       "page Nápočty\n"
       "choose cb_DruhCinnostiProCSSZ | 1\n"
       "page Dovolená a nemocenská\n"
    << Fill("ne_DenniUvaz", "8,00") << "page JMHZ údaje\n"
    << Fill("DFDStrEdit_OIC", kNewEmployeeClientNumber) << Fill("DFDStrEdit_IDPPV", kNewEmploymentIdentifier)
    << "shot register-jmhz\n"
       "menubar Uložit\n"
       // Her payslips by e-mail: her address, the wish, the PDF and its
       // password.
       "page Cizinec\n"
       "press Výplatní lístky e-mailem...\n"
    << Fill("ed_Email", samples::SampleCompany::MailAddress(she))
    << Fill("ed_HesloPdf", samples::SampleCompany::PayslipPassword(she))
    << "tick chb_ListkyEmailem\n"
       "tick chb_PrilohaPdf\n"
       "shot payslip-mail\n"
       "press Uložit\n"
       "message Údaje pro zasílání výplatních lístků byly uloženy | OK\n"
       "window F_Aktualizace_kmene\n"
       "menubar Zavřít\n"
       "window THrprik\n"
       "key Escape\n"
       "window MzdyForm\n"
       "key Ctrl+D\n"
       // The deviations.
       "focus KovraMenu1\n"
       "key 1\n"
       "key 2\n"
       "key 3\n"
       "window THrprik\n"
       "shot deviations-empty\n"
       "cell Stringgrid | Os.Číslo | 1\n";
  // Each row's cells; Novák's holiday is within his entitlement of the
  // year, so no check stops a row.
  const std::vector<std::vector<std::string>> rows = {
      {"1", "9", "12", "13"}, {"4", "2", "19", "23"}, {"1", "1024", "14", "4"}};
  for (const std::vector<std::string>& row : rows) {
    for (const std::string& text : row) s << "type " << text << "\nkey Tab\n";
    s << "key Down\nkey Home\n";
  }
  s << "shot deviations-typed\n"
       "menubar Zavřít\n"
       "window TOdchodPar\n"
       "click BtMain\n"
       "window MzdyForm\n"
       "key Ctrl+D\n";
  return s.str();
}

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

// A group of the tile menu's first level lies past the keys of its tiles
// (1-9, A-Z): she goes to it from the first tile (Home) or the last (End)
// by the arrows, opens it by Enter and then the item by its key.
std::string GroupByArrows(const char* from, int steps, const std::vector<const char*>& keys) {
  std::string s = "window MzdyForm\nkey Ctrl+D\nfocus KovraMenu1\nkey " + std::string(from) + "\n";
  const std::string arrow = std::string(from) == "Home" ? "key Down\n" : "key Up\n";
  for (int i = 0; i < steps; ++i) s += arrow;
  s += "key Return\n";
  for (const char* k : keys) s += "key " + std::string(k) + "\n";
  return s;
}

// The month after its payslips, in the payroll program: the payslips by
// e-mail to the office's mail server (the local one at `smtp_port`), the
// bank orders written to the bank's folder, the accounting postings, the
// JMHZ report made and written to `jmhz_file`, and the new month.
std::string MonthAfterThePayslips(int smtp_port, const std::string& jmhz_file) {
  std::string s =
      // "Odeslat sestavu e-mailem přes modul" from the payslips' preview,
      // every page to its own employee; the office's server in the mail
      // form's "Nastavení": the relay inside the office takes mail without
      // TLS and log-in. The form's "Zavřít" comes back once the sending
      // is over.
      "window MzdyForm\n"
      "key Ctrl+D\n"
      "focus KovraMenu1\n"
      "key 5\nkey 3\nkey 2\nkey 2\n"
      "press Všechny\n"
      "window FormSestP\n"
      "rightclick\n"
      "popup Odeslat sestavu e-mailem přes modul\n"
      "popup Všechny stránky jednotlivým zaměstnancům\n"
      "window PostrelForm\n"
      "shot mail-form\n"
      "menubar Nastavení\n"
      "window FmEmailNastav\n"
      "focus EdSmtpServer\nkey Ctrl+A\ntype localhost\n"
      "focus EdSmtpPort\nkey Ctrl+A\n"
      "type " + std::to_string(smtp_port) + "\n"
      "tick ChbUseSsl | off\n"
      "tick ChbAlwaysRequireLogin | off\n"
      "shot mail-settings\n"
      "press Uložit\n"
      "press Zavřít\n"
      "window PostrelForm\n"
      "press Odeslat\n"
      "menubar Zavřít\n"
      "window FormSestP\n"
      "press Zavřít náhled\n";
  // "Přechod do úlohy BANKY" (the 32nd group from the end, its 2nd item),
  // "Akce", "Vytvoření příkazů" of the net pay to the accounts, "Srážky -
  // V - výplaty, doplatek na účet", the order's dates as she writes them.
  s += GroupByArrows("End", 31, {"2"}) +
       "window F_BankMenu\n"
       "shot bank-module\n"
       "menubar Akce\n"
       "popup Vytvoření příkazů\n"
       "window F_VyberVytvSFO\n"
       "tick chb_VyplatySrazky | on\n"
       "press OK\n"
       "window F_VyberTridB\n"
       "press OK\n";
  for (int date = 0; date < 2; ++date)
    s += "window F_EdDat\n"
         "read F_EdDat\n"
         "key Ctrl+A\n"
         "type 10.02.2026\n"
         "press OK\n";
  s += "message Vaše data byla v pořádku vytvořena | OK\n"
       "window F_BankMenu\n"
       "menubar Konec\n";
  // "Účetní sestavy" (the 63rd group), "Vytvoření nebo opětovné vytvoření
  // podkladů": the employer's insurance posted too, by cost centre.
  s += GroupByArrows("Home", 62, {"1"}) +
       "message Má se zaúčtovat sociální a zdravotní pojistné | Ano\n"
       "message účtovat po střediscích | Ano\n"
       "message rozúčtování na výkon | Ano\n"
       "window AccountingRunWindow\n"
       "shot postings-run\n"
       "read AccountingRunWindow\n"
       "press Zavřít\n";
  // "JMHZ" (the 14th group from the end), "Vytvoření JMHZ": no statements
  // of last year to fill in, the protocol of the making read and closed;
  // then its list's "Export", "--> XML", "Všechny", the file named, the
  // parts of the filing as the list offers them, the export's log read.
  s += GroupByArrows("End", 13, {"2"}) +
       "message zálohová + srážková | Ano\n"
       "message srážková() | Ano\n"
       "window ExtInfotextForm\n"
       "press Zavřít\n"
       "window THrprik\n"
       "shot jmhz-list\n"
       "menubar Export\n"
       "popup --> XML\n"
       "popup Všechny\n"
       "window QFileDialog\n"
       "focus fileNameEdit\n"
       "key Ctrl+A\n"
       "type " + jmhz_file + "\n"
       "key Return\n"
       "window VolbaExportuJMHZ\n"
       "shot jmhz-parts\n"
       "press Pokračovat\n"
       "read ExtInfotextForm\n"
       "shot jmhz-export-log\n"
       // The log closed by its "Zavřít", then the list by its own.
       "menubar Zavřít\n"
       "gone ExtInfotextForm | 5\n"
       "window THrprik\n"
       "menubar Zavřít\n";
  // "Zahájení měsíčního zpracování" (the 43rd group from the end),
  // "Mzdové zahájení měsíčního zpracování", confirmed; the month's backup
  // on the way goes to the company's archive disk.
  s += "window MzdyForm\n"
       "read L_MesicRok\n" +
       GroupByArrows("End", 42, {"1"}) +
       "window F_VarovaniNovMes\n"
       "press Ano\n"
       "message Provést K O P I I souborů na záložní disk | Ano\n"
       // The month before the computation first, then the month computed.
       "message MZIN0126.ZIP | OK | 60\n"
       "message MZOU0126.ZIP | OK | 60\n"
       "message Zahájení nového měsíce proběhlo úspěšně | OK | 60\n"
       "window MzdyForm\n"
       "shot new-month\n"
       "read L_MesicRok\n"
       "read L_Stav\n";
  return s;
}

// What the month after its payslips left, read once the programs ended:
// `said` is the person's report, `root` the installed suite, `net_of` the
// net pay of each employee (by ID) as the computation stored it.
void CheckTheMonthAfterThePayslips(const std::string& root, const std::string& said,
                                   const std::vector<mail::testing::Received>& got,
                                   const std::map<std::int32_t, std::int32_t>& net_of, const std::string& jmhz_file) {
  const auto employees = samples::SampleCompany::Employees(2026, 1);
  const std::string month = root + "KOVRA/DATA/001/2026/MZDY/01/";
  // Every employee got his payslip, once: a PDF that opens with his own
  // password only and shows his name and his net pay.
  std::set<std::string> addressed;
  for (const mail::testing::Received& r : got) EXPECT_TRUE(addressed.insert(r.get("rcpt")).second) << r.get("rcpt");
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
    std::istringstream lines(e2e::ReadAll(orders[0]));
    std::int64_t group_total = -1, sum = 0;
    std::map<std::int32_t, std::int64_t> by_number;
    const std::regex group(R"(^2 \d+ (\d+) \d+)"), item(R"(^\d{6,} (\d+) (\d+) \d+)");
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (std::regex_search(line, m, group)) group_total = std::stoll(m[1]);
      else if (std::regex_search(line, m, item)) {
        EXPECT_TRUE(by_number.emplace(std::stoi(m[2]), std::stoll(m[1])).second) << line;
        sum += std::stoll(m[1]);
      }
    }
    EXPECT_EQ(sum, group_total);
    for (const samples::SampleEmployee& e : employees) {
      SCOPED_TRACE("order of " + e.name);
      ASSERT_TRUE(by_number.contains(e.employee.personal_number)) << e2e::ReadAll(orders[0]);
      EXPECT_EQ(by_number[e.employee.personal_number], 100LL * net_of.at(e.employee.id));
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

  // The new month's backup on the company's archive disk inside the
  // installation: January before and after its computation, each archive
  // opened with the installation's archive password, the master file of
  // its state in it as the month left it.
  ASSERT_TRUE(services::LoadArchiveSettings(root + "KOVRA/2026/GLOBAL/WIN/ARCHIV.INI"));
  const std::string password = services::GetArchiveSettings().period_password;
  services::ResetArchiveSettings();
  for (const auto& [archive, state] : {std::pair<const char*, const char*>{"MZIN0126.ZIP", "IN"}, {"MZOU0126.ZIP", "OUT"}}) {
    SCOPED_TRACE(archive);
    const std::string path = root + "KOVRA/ARCHIV/" + archive;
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
  mail::testing::SmtpTestServer smtp({});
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
        << NewEmployeeAndDeviationsSteps() <<
           // "Výpočet mezd a záloh", "Výpočet čistých mezd", "Výpočet -
           // všichni zaměstnanci": the tiles' keys.
           "focus KovraMenu1\n"
           "key 3\n"
           "key 3\n"
           "key 2\n"
           "message Provést K O P I I souborů IN | Ne\n"
           "message Výpočet proběhl | OK | 90\n"
           "shot computed\n"
           "read L_Stav\n"
           // The instructions the computation shows, read and closed.
           "press Zavřít | StoredReportView\n"
           // Back to the first level, "Vyúčtování", "Výplatní lístky",
           // "Jeden lístek na stránku", "Jeden lístek na stránku - A4".
           "window MzdyForm\n"
           "key Ctrl+D\n"
           "focus KovraMenu1\n"
           "key 5\n"
           "key 3\n"
           "key 2\n"
           "key 2\n"
           "press Všechny\n"
           "window FormSestP\n"
           "shot payslips\n"
           "rightclick\n"
           "popup Uložit do souboru\n"
           "popup Všechny stránky jako PDF\n"
           "window QFileDialog\n"
           "focus fileNameEdit\n"
           "key Ctrl+A\n"
        << "type " << pdf << "\n"
        << "key Return\n"
           "message zašifrovat | Ne\n"
           "press Zavřít náhled\n"
        << MonthAfterThePayslips(smtp.port(), jmhz_file)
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
  const testsupport::ToolResult text = testsupport::RunTool({"pdftotext", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  std::vector<std::string> pages;
  for (std::size_t from = 0; from < text.output.size();) {
    const std::size_t to = std::min(text.output.find('\f', from), text.output.size());
    pages.push_back(text.output.substr(from, to - from));
    from = to + 1;
  }
  const auto employees = samples::SampleCompany::Employees(2026, 1);
  ASSERT_FALSE(employees.empty());
  for (const samples::SampleEmployee& e : employees) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(net_of.contains(e.employee.id));
    const std::int32_t net = net_of[e.employee.id];
    EXPECT_GT(net, 0);
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& p) { return p.find(e.name) != std::string::npos; });
    ASSERT_NE(page, pages.end()) << text.output.substr(0, 2000);
    EXPECT_TRUE(std::regex_search(*page, e2e::PrintedAmount(net))) << net << "\n" << *page;
  }
  CheckNewEmployeeAndDeviations(said, root + "KOVRA/DATA/001/2026/MZDY/01/OUT/DTA/", pages);
  CheckTheMonthAfterThePayslips(root, said, smtp.messages(), net_of, jmhz_file);
}

}  // namespace
