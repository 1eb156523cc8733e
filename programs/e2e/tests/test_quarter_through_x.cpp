// A quarter of the sample company in the installed programs, worked only
// through the X server as a person at its keyboard and mouse works them:
// the launcher started from its installed file, which starts the payroll
// program; a driver outside both (x_desk.h) reads where their controls are
// shown (the map they publish when PEL_WIDGET_MAP asks) and sends XTest
// keys and clicks there, answering the real message boxes by what they
// say. January: the new employee, the deviations (a sickness of Král to the
// month's end among them), the computation, the payslips, the bank orders,
// the postings, the JMHZ report and the new month; February: Král's
// sickness going on, a leaver, a day the month does not have refused, the
// whole month's end again; March: a change of salary and the month's end.
// After each month what it wrote is read back as its receivers read it:
// the payslips' PDF by pdftotext and qpdf, the bank file's orders against
// the net pay, the postings' CSV, the JMHZ file by xmllint against the
// published schema.
//
// It needs a real X server, xdotool and xwd (scripts/xvfb-month runs it
// under Xvfb): without them it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "platform/process/process.h"
#include "programs/e2e/tests/month_files.h"
#include "programs/e2e/tests/month_steps.h"
#include "programs/e2e/tests/started.h"
#include "programs/e2e/tests/x_desk.h"
#include "samples/TempDir.h"
#include "samples/sample_company.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"
#include "tools/democompany/democompany.h"

namespace {

namespace quarter_x {

namespace fs = std::filesystem;
using namespace pel;

bool OnPath(const char* tool) {
  return testsupport::RunTool({"sh", "-c", std::string("command -v ") + tool}).exit_code == 0;
}

// A month of the quarter: what the clerk does in it beyond the month's end
// and what she reads back.
struct Month {
  int month = 1;
  std::string before;  // her steps before the computation
  std::string due;     // the bank orders' date
};

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The master editor of the employee `name` from the payroll window, and
// back there after `steps` in it; `closing` answers what closing it asks.
std::string InMasterEditor(const std::string& name, const std::string& steps, const std::string& closing = "") {
  return "window MzdyForm\n"
         "key Ctrl+D\n"
         "focus KovraMenu1\n"
         "key 1\n"
         "key 1\n"
         "window THrprik\n"
         "cell Stringgrid | Příjmení a Jméno | " + name + "\n"
         "open BTkmenS | F_Aktualizace_kmene\n" +
         steps +
         "window F_Aktualizace_kmene\n"
         "menubar Zavřít\n" +
         closing +
         "window THrprik\n"
         "key Escape\n"
         "window MzdyForm\n"
         "key Ctrl+D\n";
}

// The month's own results of its employees: the master file keeps the
// year's sums, so the month's are what it holds after the computation less
// what it held before.
std::vector<tools::DemoResult> MonthsResults(const std::string& period) {
  std::map<std::int32_t, tools::DemoResult> before;
  for (const tools::DemoResult& r : tools::ReadDemoResults(e2e::ReadAll(period + "IN/DTA/MZ_KMEN.DTA"))) before[r.id] = r;
  std::vector<tools::DemoResult> month;
  for (tools::DemoResult r : tools::ReadDemoResults(e2e::ReadAll(period + "OUT/DTA/MZ_KMEN.DTA"))) {
    if (const auto b = before.find(r.id); b != before.end()) {
      r.gross -= b->second.gross;
      r.levies -= b->second.levies;
      r.tax -= b->second.tax;
      r.bonus -= b->second.bonus;
    }
    month.push_back(r);
  }
  return month;
}

// The base wage (12a) the master file holds for the employee of `id`.
std::int32_t BaseWageOf(const std::string& bytes, std::int32_t id) {
  namespace kmen = master::kmen;
  for (std::size_t off = kmen::kSize; off + kmen::kSize <= bytes.size(); off += kmen::kSize) {
    std::vector<std::uint8_t> record(bytes.begin() + static_cast<std::ptrdiff_t>(off),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(off + kmen::kSize));
    const master::FieldBytes m(record);
    if (m.i32(kmen::ID_ZAM) == id) return m.i32(kmen::MZDZAKLAD);
  }
  return -1;
}

// What a month's end wrote, read back as its receivers read it; failures
// are noted on the desk.
// `names` are the employees' names by their ids; `banked` those paid to
// their accounts.
void CheckMonth(e2e::XDesk& desk, const std::string& root, int month, const std::string& pdf, const std::string& bank_dir,
                const std::string& jmhz_file, const std::map<std::int32_t, std::string>& names,
                const std::set<std::int32_t>& banked) {
  const std::string period = root + "KOVRA/DATA/001/2026/MZDY/" + Two(month) + "/";
  const std::string where = "month " + Two(month) + ": ";
  const std::string before = desk.failures();
  std::vector<tools::DemoResult> computed;
  for (tools::DemoResult r : MonthsResults(period)) {
    if (r.net() <= 0) continue;
    const auto name = names.find(r.id);
    if (name == names.end()) {
      desk.Note(where + "an employee of id " + std::to_string(r.id) + " the office does not have was paid");
      continue;
    }
    r.name = name->second;
    computed.push_back(r);
  }
  if (computed.size() < 3) desk.Note(where + "only " + std::to_string(computed.size()) + " employees computed");

  // The payslips: a PDF qpdf finds sound, a page naming each computed
  // employee with his net pay.
  if (testsupport::RunTool({"qpdf", "--check", pdf}).exit_code != 0) desk.Note(where + "qpdf refuses " + pdf);
  const std::vector<std::string> pages = e2e::PdfPages(pdf);
  for (const tools::DemoResult& r : computed) {
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& p) { return p.find(r.name) != std::string::npos; });
    if (page == pages.end()) desk.Note(where + "no payslip of " + r.name);
    else if (!std::regex_search(*page, e2e::PrintedAmount(r.net())))
      desk.Note(where + "the payslip of " + r.name + " lacks his net pay " + std::to_string(r.net()) + ":\n" + *page);
  }

  // The bank file: an order of each employee's net pay by his number.
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(bank_dir, ec))
    if (f.path().extension() == ".KPC") files.push_back(f.path().string());
  if (files.size() != 1) {
    desk.Note(where + std::to_string(files.size()) + " bank files in " + bank_dir);
  } else {
    const e2e::BankOrders o = e2e::ReadBankOrders(files[0]);
    if (o.repeated || o.sum != o.group_total) desk.Note(where + "the bank file's orders do not add up: " + files[0]);
    for (const tools::DemoResult& r : computed) {
      if (!banked.contains(r.id)) continue;
      const auto at = o.by_number.find(r.personal_number);
      if (at == o.by_number.end() || at->second != 100LL * r.net())
        desk.Note(where + "no order of the net pay of " + r.name + " (" + std::to_string(r.net()) + ")");
    }
    // The next month's orders go to the bank's folder afresh.
    fs::rename(files[0], root + "orders-" + Two(month) + ".KPC", ec);
  }

  // The postings for the accounting program: a line per posting, an
  // account and an amount in each.
  // The postings' file is named by the month ("MZUCE02.CSV").
  const std::string csv_name = "MZUCE" + Two(month) + ".CSV";
  const std::string csv =
      e2e::ReadAll(period + "OUT/DTA/" + csv_name).empty() ? period + csv_name : period + "OUT/DTA/" + csv_name;
  std::string postings = e2e::ReadAll(csv);
  if (postings.empty())
    for (const auto& f : fs::recursive_directory_iterator(period, ec))
      if (f.path().filename() == csv_name) postings = e2e::ReadAll(f.path().string());
  if (std::count(postings.begin(), postings.end(), '\n') < static_cast<long>(computed.size()))
    desk.Note(where + "the postings' CSV holds too few lines:\n" + postings);

  // The JMHZ report: valid against the published schema, a form for each
  // computed employee.
  const testsupport::ToolResult valid = testsupport::RunTool(
      {"xmllint", "--noout", "--nonet", "--schema", testsupport::SourcePath("filings/schemas/cssz/jmhz-1.4.3.4/jmhzPodani.xsd"),
       jmhz_file});
  if (valid.exit_code != 0) desk.Note(where + "the JMHZ file is not valid: " + valid.output.substr(0, 2000));
  const std::string xml = e2e::ReadAll(jmhz_file);
  const std::regex form("<([A-Za-z0-9_]+:)?formularOsoby[ >]");
  const auto forms = static_cast<std::size_t>(std::distance(std::sregex_iterator(xml.begin(), xml.end(), form), std::sregex_iterator()));
  if (forms < computed.size())
    desk.Note(where + "the JMHZ file has " + std::to_string(forms) + " forms for " + std::to_string(computed.size()) + " employees");

  // The new month is open in its state before the computation.
  const int next = month + 1;
  if (!fs::exists(root + "KOVRA/DATA/001/2026/MZDY/" + Two(next) + "/IN/DTA/MZ_KMEN.DTA"))
    desk.Note(where + "no month " + Two(next) + " after the new month");

  // What the month wrote that did not read back, kept beside the pictures.
  if (desk.failures() != before && !desk.shots().empty()) {
    std::error_code copied;
    for (const std::string& f : {pdf, jmhz_file, csv})
      fs::copy_file(f, desk.shots() + "/" + Two(month) + "-" + fs::path(f).filename().string(),
                    fs::copy_options::overwrite_existing, copied);
  }
}

TEST(QuarterThroughX, ThreeMonthsOfTheSampleCompanyByTheKeysAndClicksOfTheWindowSystem) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::string(platform) != "xcb" || std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "the quarter through the window system needs a real X server (scripts/xvfb-month)";
  if (!OnPath("xdotool") || !OnPath("xwd")) GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup)";
  samples::TempDir dir;
  const std::string root = dir.path();
  ASSERT_EQ(platform::run_process(PEL_CMAKE_COMMAND, {"--install", PEL_BINARY_DIR, "--prefix", root}).exit_code, 0);
  ASSERT_EQ(platform::run_process(testsupport::BuiltPath("tools/democompany/democompany"), {"layout", root, "1"}).exit_code,
            0);
  const std::string kovra = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  ASSERT_TRUE(fs::is_regular_file(kovra));
  const std::string maps = root + "maps";
  fs::create_directories(maps);
  const char* shots = std::getenv("PEL_SHOTS_DIR");
  e2e::XDesk desk(maps, shots != nullptr ? shots : "");

  std::map<std::string, std::int32_t> id_of;
  std::map<std::int32_t, std::string> names;
  std::set<std::int32_t> banked;
  for (const samples::SampleEmployee& e : samples::SampleCompany::Employees(2026, 1)) {
    id_of[e.name] = e.employee.id;
    names[e.employee.id] = e.name;
    banked.insert(e.employee.id);
  }
  // The new employee is paid in cash.
  names[e2e::kNewEmployeeId] = e2e::kNewEmployeeName;
  const samples::SampleEmployee leaver = samples::SampleCompany::Employees(2026, 1).back();

  const std::vector<Month> months = {
      {.month = 1,
       .before = e2e::NewEmployeeSteps() +
                 // Novák's holiday and overtime; Král sick from the 26th on
                 // past the month's end ("32").
                 e2e::DeviationsSteps({{"1", "9", "12", "13"}, {"4", "2", "26", "32"}, {"1", "1024", "14", "4"}}),
       .due = "10.02.2026"},
      {.month = 2,
       .before =
           // The leaver's last day: the 31st refused, the 28th taken.
           InMasterEditor(leaver.name, "focus de_SkutVystup\n"
                                       "key Ctrl+A\n"
                                       "type 31.02.2026\n"
                                       "key Tab\n"
                                       "message 31.02.2026 | OK\n"
                                       "shot refused-date\n"
                                       "focus de_SkutVystup\n"
                                       "key Ctrl+A\n"
                                       "type 28.02.2026\n"
                                       "key Tab\n"
                                       // The agreement ended by the parties.
                                       "choose cb_DuvVystupu | 1\n"
                                       "menubar Uložit\n"
                                       "see SB_AktKmene | Údaje zaměstnance uloženy\n") +
           // Král's sickness goes on from January ("32": from the month
           // before) to the 6th; a holiday of Novák from
           // the 30th, a day February does not have, is refused where she
           // types it, and she types the 27th over it.
           "window MzdyForm\n"
           "key Ctrl+D\n"
           "focus KovraMenu1\n"
           "key 1\n"
           "key 2\n"
           "key 3\n"
           "window THrprik\n"
           "cell Stringgrid | Os.Číslo | 1\n"
           "type 4\nkey Tab\ntype 2\nkey Tab\ntype 32\nkey Tab\ntype 6\nkey Tab\n"
           "key Down\nkey Home\n"
           "type 1\nkey Tab\ntype 9\nkey Tab\ntype 30\nkey Tab\n"
           "message 28 dní | OK\n"
           "shot refused-day\n"
           "type 27\nkey Tab\ntype 27\nkey Tab\n"
           "shot deviations-typed\n"
           "menubar Zavřít\n"
           "window TOdchodPar\n"
           "click BtMain\n"
           "window MzdyForm\n"
           "key Ctrl+D\n",
       .due = "10.03.2026"},
      {.month = 3,
       .before = InMasterEditor("Novák Jan", "focus ne_MzdZaklad\n"
                                             "key Ctrl+A\n"
                                             "type 45000\n"
                                             "key Tab\n"
                                             "menubar Uložit\n"
                                             "see SB_AktKmene | Údaje zaměstnance uloženy\n"),
       .due = "10.04.2026"},
  };

  const std::string log = root + "kovra.log";
  e2e::Started programs(kovra, {"PEL_WIDGET_MAP=" + maps}, log);
  desk.Run(std::string("window F_EditPass | 60\n"
                       "shot login\n") +
           "type " + samples::kSampleUserLogin + "\n"
           "key Tab\n"
           "type " + samples::kSampleUserPassword + "\n"
           "key Return\n"
           "row Lb_Multi | 001\n"
           "shot launcher\n"
           "key Return\n"
           "window MzdyForm | 60\n"
           "shot payroll\n");
  for (const Month& m : months) {
    if (desk.failed()) break;
    const std::string pdf = root + "vyplatni_listky_" + Two(m.month) + ".pdf";
    const std::string jmhz = root + "JMHZ_" + Two(m.month) + ".XML";
    desk.Run("read L_MesicRok\n");
    desk.Run(m.before + e2e::ComputeSteps() + e2e::PayslipPdfSteps(pdf) +
             e2e::MonthAfterTheMailSteps(m.due, jmhz, Two(m.month) + "26"));
    if (desk.failed()) break;
    CheckMonth(desk, root, m.month, pdf, root + "KOVRA/DATA/BANKA", jmhz, names, banked);
    if (m.month == 3) {
      // Novák's new salary is what March paid him.
      bool paid = false;
      for (const tools::DemoResult& r : MonthsResults(root + "KOVRA/DATA/001/2026/MZDY/03/"))
        if (r.id == id_of["Novák Jan"]) paid = r.gross >= 45000;
      if (!paid) desk.Note("month 03: Novák's new salary of 45000 was not paid");
    }
  }
  // Letters typed into the salary, then saved: refused with a message
  // naming the field; she closes the editor without saving and the salary
  // stays what March left.
  if (!desk.failed()) {
    desk.Run(InMasterEditor("Novák Jan",
                            "focus ne_MzdZaklad\n"
                            "key Ctrl+A\n"
                            "type 35OOOx\n"
                            // Refused as she leaves the field, and again
                            // when she saves.
                            "key Tab\n"
                            "message 12a - Základní mzda: není správně zadáno \"35OOOx\" | OK | 10\n"
                            "shot refused-number\n"
                            "menubar Uložit\n"
                            "message 12a - Základní mzda | OK | 10\n",
                            "message Chcete uložit provedené změny | Ne\n"));
    const std::int32_t wage =
        BaseWageOf(e2e::ReadAll(root + "KOVRA/DATA/001/2026/MZDY/04/IN/DTA/MZ_KMEN.DTA"), id_of["Novák Jan"]);
    if (!desk.failed() && wage != 45000) desk.Note("the refused letters left Novák's salary at " + std::to_string(wage));
  }
  if (!desk.failed()) {
    desk.Run("window MzdyForm\n"
             "menubar Konec\n"
             "message Provést K O P I I souborů do zálohy | Ne\n"
             "message Ukončit program | Ano\n"
             "window F_Application | 60\n");
    // The launcher's "Konec", the boxes it asks answered; a click it took
    // while it was coming back onto the screen is made again, as a hand
    // does when the window stays.
    const auto box = [](const std::vector<e2e::Shown>& sc) -> std::optional<e2e::Shown> {
      const std::optional<e2e::Shown> f = e2e::XDesk::Front(sc);
      if (f && (f->cls == "QMessageBox" || f->name == "F_Informuj")) return f;
      return std::nullopt;
    };
    for (int click = 0; click < 3 && !desk.failed() && !programs.ended(); ++click) {
      desk.Run("click b_Konec\n");
      while (!desk.failed() && desk.Watch(box, 3)) (void)desk.AnswerUntil({"Ano", "OK"}, "", 10);
      (void)programs.Wait(10);
    }
  }
  // What the programs showed when a step failed, kept beside the pictures.
  if (desk.failed() && shots != nullptr) {
    std::error_code ec;
    fs::copy(maps, std::string(shots) + "/maps", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  }
  const int rc = programs.Wait(desk.failed() ? 2 : 60);
  std::cout << "what she did:\n" << desk.log() << "programs' output:\n" << e2e::ReadAll(log) << "\n";
  EXPECT_EQ(desk.failures(), "");
  if (!desk.failed()) {
    EXPECT_EQ(rc, 0);
  }
}

}  // namespace quarter_x

}  // namespace
