// The payroll ledgers of 10,000 employees with wage sheets in all twelve
// months: the rows of every employee's ledger computed from the wage lists
// (this year's and last year's row books), and the whole ledger job, whose
// engine lays out one page an employee. Figures: time per 1,000 ledgers,
// the ratio against a plain baseline measured in the same run (the twelve
// month blocks of each wage sheet read by pread() and a dozen row sums
// written with snprintf) and the peak memory of the process after each
// stage.
//
// BM_LedgerRunFromFiles/N is report 0 as the menu runs it, from the
// period's master and wage-list files of N employees (written before the
// clock and the peak start; the period is December before its
// computation, so the ledgers are of January to November, as the user is
// told): the report number through the dispatcher, every employee chosen
// from the selection list offered by its key items, the ledgers' output
// shown in the preview (a stand-in that takes it) and then their
// register's, against the same baseline over the same N sheets. peak_MB is
// the process's high-water mark over the run (reset before it),
// peak_MB_over_start what the run added to the memory resident at its
// start. The preview is handed the whole output, so the run holds every
// page. With PEL_BENCH_LEDGER_TEXT set, the ledgers' printed text is
// written to that file, with PEL_BENCH_LEDGER_PAGES each page's enhanced
// metafile as the stored report set draws it, one after the other (to
// compare two builds' output byte for byte).
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "platform/dialogs/dialog_host.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportUnits.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/payslips/PayslipRun.h"
#include "tableview/engine/EmployeeChoiceRows.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "reportengine/definition/TakingReportHost.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;
using bench::PeakMegabytes;
using bench::ResetPeak;
using bench::ResidentMegabytes;

constexpr int kEmployees = 10000;
const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};

// Where the plain baseline finds a month of a wage sheet: the month's block
// in the record and, in the block, the hours, the amounts and the deductions.
constexpr std::size_t kMonthBlock = 1682;
constexpr std::size_t kHourAt = 42, kAmountAt = 362, kDeductionAt = 1082;
constexpr auto kSheetBytes = static_cast<std::size_t>(payrolldata::kWageListDRecordLength);

std::size_t MonthAt(int month) { return 4 + static_cast<std::size_t>(month - 1) * kMonthBlock; }
std::string Name(int i) { return std::string(kSurnames[(i * 31) % 8]) + " " + std::to_string(i); }

// Twelve months of salary, bonus, insurance bases, levies, tax and hours.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary) {
  payrolldata::TWageListDRecord r{};
  namespace mzlmes = payrolldata::mzlmes;
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    auto amount = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP1, n, v); };
    auto deduction = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP3, n, v); };
    auto hours = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP2, n, v); };
    const int pay = salary + 100 * m;
    amount(10, pay);
    amount(31, pay / 10);
    amount(3, pay);
    amount(4, pay);
    amount(5, pay);
    amount(118, pay * 15 / 100);
    amount(111, pay + pay / 10);
    deduction(18, pay * 71 / 1000);
    deduction(19, pay * 45 / 1000);
    deduction(23, pay * 15 / 100 - 2570);
    hours(36, 16800);
    hours(9, 800);
  }
  return r;
}

struct Data {
  std::string folder;
  std::string sheets;  // the wage-list file
  std::unique_ptr<reports::MZLTTableIndexFilter> view;
};

Data Build() {
  Data d;
  d.folder = (std::filesystem::temp_directory_path() / ("pel_bench_mzl_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(d.folder);
  d.sheets = d.folder + "/MZ_MZLMP.DTA";
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(d.sheets, 1);
    (void)s->WriteFileLabel('L', false);
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 18000 + (i * 7919) % 60000), i + 1);
  }
  bench::CacheAsReadFromDisk(d.sheets);
  d.view = std::make_unique<reports::MZLTTableIndexFilter>();
  d.view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto s = payrolldata::TMzlPolStream::CreateForRead(d.sheets, 0);
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, i + 1);
    k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
    k->m().set_i32(kmen::VFPOS, i + 1);
    k->m().set_text(kmen::PRIJMENI, Name(i));
    (void)k->SetItemByKey("Y1a", std::to_string(1000 + i));
    (void)k->SetItemByCode(2, 0, std::to_string(100000 + i));  // the ledger group's key
    (void)k->SetItemByKey("Y1b", std::to_string(1 + i % 50));
    (void)payrolldata::LoadWageListsForMaster(*k, *s, 3, false);
    k->SetSpecMzl(2);
    d.view->EOLKmen->Add(std::move(k));
  }
  return d;
}

// The baseline: each employee's twelve month blocks read from the
// wage-list file by pread() and twelve monthly sums of a dozen rows written
// with snprintf, held as plain strings. Best of three, in microseconds; 0
// where the file is not as written.
double BaselineMicros(const std::string& sheets, int employees = kEmployees) {
  const int fd = ::open(sheets.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  std::vector<std::uint8_t> record(kSheetBytes);
  auto figure = [&](int month, std::size_t at, int n) {
    std::int32_t v = 0;
    std::memcpy(&v, record.data() + MonthAt(month) + at + 4 * static_cast<std::size_t>(n - 1), 4);
    return static_cast<long long>(v);
  };
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 3; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[512];
    for (int r = 0; r < employees; ++r) {
      const auto at = static_cast<off_t>(static_cast<std::size_t>(r + 1) * kSheetBytes);
      if (::pread(fd, record.data(), kSheetBytes, at) != static_cast<ssize_t>(kSheetBytes)) {
        ::close(fd);
        return 0;
      }
      for (const auto& [area, item] : {std::pair{kAmountAt, 10}, {kAmountAt, 31}, {kAmountAt, 3}, {kAmountAt, 4},
                                       {kAmountAt, 5}, {kAmountAt, 118}, {kAmountAt, 111}, {kDeductionAt, 18},
                                       {kDeductionAt, 19}, {kDeductionAt, 23}, {kHourAt, 36}, {kHourAt, 9}}) {
        long long total = 0;
        int n = 0;
        for (int m = 1; m <= 12; ++m) {
          const long long v = figure(m, area, item);
          total += v;
          n += std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%8lld", v);
        }
        std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%10lld\r\n", total);
        out += line;
      }
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  ::close(fd);
  return best.count();
}

reports::TLedgerSettings Year(reports::TLedgerBook book) {
  reports::TLedgerSettings s;
  s.from_month = 1;
  s.to_month = 12;
  s.year = book == reports::TLedgerBook::LastYear ? 2025 : 2026;
  s.book = book;
  return s;
}

// The rows of every employee's ledger, this year's book and last year's.
void BM_LedgerRowsOf10000Employees(benchmark::State& state) {
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const double before = PeakMegabytes();
  Data d = Build();
  const double loaded = PeakMegabytes();
  const double baseline = BaselineMicros(d.sheets);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  double this_year = 0, last_year = 0;
  int rows = 0;
  for (auto _ : state) {
    for (const auto book : {reports::TLedgerBook::ThisYear, reports::TLedgerBook::LastYear}) {
      const reports::TLedgerSettings settings = Year(book);
      reports::TLedgerData data;
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < kEmployees; ++i) {
        reports::ComputeEmployeeLedger(*d.view->EOLKmen->RecordAt(i, -1), settings, data);
        rows += data.count;
      }
      const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      (book == reports::TLedgerBook::ThisYear ? this_year : last_year) += took;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(rows) / n;
  state.counters["this_year_ms_per_1000"] = this_year / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["last_year_ms_per_1000"] = last_year / n / 1000.0 / (kEmployees / 1000.0);
  state.counters["x_baseline_this_year"] = this_year / n / baseline;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  d.view.reset();
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(d.folder, ec);
}
BENCHMARK(BM_LedgerRowsOf10000Employees)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole ledger job of the 10,000 employees: columns, register, layout
// and the engine's pages, one a ledger.
void BM_LedgerPagesOf10000Employees(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const double before = PeakMegabytes();
  Data d = Build();
  const double loaded = PeakMegabytes();
  const double baseline = BaselineMicros(d.sheets);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  d.view->Settings = Year(reports::TLedgerBook::ThisYear);
  d.view->AktIndexOL = -1;
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::WritePayrollLedgerLayout, *d.view);
    job->SetOutputFile(d.folder + "/mzl.pts");
    reports::PreparePayrollLedgerJob(*job, *d.view, 1);
    job->Report().EndPage = std::max(job->Report().EndPage, kEmployees);
    reportengine::TSestVystup* output = job->Execute(true);
    pages = output ? output->PageCount() : 0;
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  if (pages != kEmployees) state.SkipWithError("not one page a ledger");
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["ms_per_1000"] = per_run / 1000.0 / (kEmployees / 1000.0);
  state.counters["x_baseline"] = per_run / baseline;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  reports::SetPayrollLedgerView(nullptr);
  d.view.reset();
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(d.folder, ec);
}
BENCHMARK(BM_LedgerPagesOf10000Employees)->Unit(benchmark::kMillisecond)->Iterations(1);

// The company's files of the run: its parameters, the master file of
// `employees` and their wage-list file, a sheet each at its master
// record's place.
struct RunCompany {
  explicit RunCompany(int employees) {
    files.WriteParam();
    // The run holds the company's parameters (its master file's companion
    // is labelled from them).
    std::ofstream(files.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    std::vector<testsupport::EmployeeSpec> specs;
    specs.reserve(static_cast<std::size_t>(employees));
    for (int i = 0; i < employees; ++i)
      specs.push_back({.id = i + 1, .oscis = 100000 + i, .utvar = 1 + i % 50, .name = Name(i)});
    files.WriteMaster(specs, employees);
    // Each master record names his sheet's place, as the month's
    // computation leaves it: the program prints a ledger only for those.
    std::vector<std::uint8_t> master = files.ReadFile("MZ_KMEN.DTA");
    for (int i = 0; i < employees; ++i) {
      std::uint8_t* at = master.data() + kmen::kSize * static_cast<std::size_t>(i + 1);
      master::KmenImage image;
      std::memcpy(image.rec.bytes().data(), at, kmen::kSize);
      master::ConvertMasterRecordFromFile(image, -1);
      image.m().set_i32(kmen::MZLPOSPRVNINENULMES, i + 1);
      master::ConvertMasterRecordToFile(image);
      std::memcpy(at, image.rec.bytes().data(), kmen::kSize);
    }
    std::ofstream(files.path("MZ_KMEN.DTA"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(master.data()), static_cast<std::streamsize>(master.size()));
    sheets = files.company().params().GetWageListFilePath(false);
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(sheets, 1);
      (void)s->WriteFileLabel('L', false);
      for (int i = 0; i < employees; ++i) (void)s->WriteRecord(Sheet(i + 1, 18000 + (i * 7919) % 60000), i + 1);
    }
    for (const std::string& p : {files.path("MZ_KMEN.DTA"), sheets}) bench::CacheAsReadFromDisk(p);
  }
  testsupport::PeriodFilesFixture files{{.month = 12, .state = 1}};
  std::string sheets;
};

// The preview of report 0 as the program shows it: the ledgers' output,
// then their register's. The ledgers' pages are counted and, for a
// comparison of two builds, their text and metafiles written out.
class LedgerPreview : public reportengine::TTakingReportHost {
 public:
  std::ofstream* text = nullptr;
  std::ofstream* metafiles = nullptr;
  int shown = 0, pages = 0;

 private:
  void Take(reportengine::TPreviewRequest& request) override {
    if (!request.output || shown++ > 0) return;
    const reportengine::TSestVystup& output = *request.output;
    pages = output.PageCount();
    for (int page = 0; page < pages && (text || metafiles); ++page) {
      std::string bytes;
      if (text) {
        (void)output.WriteText(bytes, page + 1, page + 1, 1, {});  // pages count from 1 there
        text->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      }
      if (metafiles) {
        (void)output.WritePageMetafile(bytes, page, true);
        metafiles->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      }
    }
  }
};

void BM_LedgerRunFromFiles(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const int employees = static_cast<int>(state.range(0));
  std::optional<RunCompany> company(std::in_place, employees);
  const double baseline = BaselineMicros(company->sheets, employees);
  if (baseline <= 0) state.SkipWithError("the wage-list file is not as written");
  // The printed text of the pages, for a comparison of two builds' output
  // (a run that writes it is not one to time).
  std::optional<std::ofstream> text, metafiles;
  if (const char* path = std::getenv("PEL_BENCH_LEDGER_TEXT")) text.emplace(path, std::ios::binary | std::ios::trunc);
  if (const char* path = std::getenv("PEL_BENCH_LEDGER_PAGES"))
    metafiles.emplace(path, std::ios::binary | std::ios::trunc);
  // Report 0 from the menu, every employee chosen from the selection list
  // offered by its key items (as the program installs it), the user's
  // messages kept instead of shown.
  reports::RegisterReportUnits();
  base::StartParams().SetActionParameter(1);
  const auto keys = reports::SetEmployeeChoiceKeys(
      [](const reports::TEmployeeChoice&) { return std::vector<std::string>{"Y1a"}; });
  const auto chooser = reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter& view,
                                                      const reports::TEmployeeChoice&, int&) {
    if (!view.ChoiceRows) return false;
    view.ChoiceRows->Chosen.resize(static_cast<std::size_t>(view.ChoiceRows->Count()));
    std::iota(view.ChoiceRows->Chosen.begin(), view.ChoiceRows->Chosen.end(), 0);
    return true;
  });
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  LedgerPreview preview;
  preview.text = text ? &*text : nullptr;
  preview.metafiles = metafiles ? &*metafiles : nullptr;
  reportengine::ScopedReportHost host(&preview);
  double total = 0, peak = 0, start = 0;
  for (auto _ : state) {
    preview.shown = preview.pages = 0;
    ResetPeak();
    start = ResidentMegabytes();
    const auto t0 = std::chrono::steady_clock::now();
    reportengine::dispatch::DispatchReport(0, -1);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    peak = PeakMegabytes();
  }
  if (preview.pages != employees || preview.shown != 2) state.SkipWithError("not one page a ledger and the register");
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = preview.pages;
  state.counters["ms"] = per_run / 1000.0;
  state.counters["baseline_ms"] = baseline / 1000.0;
  state.counters["x_baseline"] = per_run / baseline;
  state.counters["peak_MB"] = peak;
  state.counters["peak_MB_over_start"] = peak - start;
  (void)reports::SetEmployeeChooser(chooser);
  (void)reports::SetEmployeeChoiceKeys(keys);
  base::StartParams().SetActionParameter(0);
  reportengine::dispatch::ClearReportUnits();
  params::ResetCompanyParams();
  company.reset();
  records::FreeDfdFiles();
}
BENCHMARK(BM_LedgerRunFromFiles)->Arg(300)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN();
