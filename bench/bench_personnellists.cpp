// The e-mail list (report 90) and the headcounts by department (report
// 118) over 10,000 employees in 50 departments, each with a personal
// record. Figures: the plain read of the name and the work e-mail of every
// employee through the base view (plain_ms, the baseline), the e-mail
// list's rows with its replaced cells read the same way (rows90_ms), the
// e-mail list rendered without a window (render90_ms), the headcounts'
// counting (count118_ms) and their report rendered (render118_ms), each
// also as a ratio to the baseline (x_plain_...), with the page counts and
// the peak memory after the load and after the reports.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/personnellists/Headcounts.h"
#include "reports/personnellists/PersonnelLists.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;
namespace pl = reports::personnellists;

// A multiple of kDepartments, so Load gives each department the same 200 employees.
constexpr int kEmployees = 10000;
constexpr int kDepartments = 50;

using bench::PeakMegabytes;

// The process id in the name keeps two runs at the same time from writing into each other's
// folder.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_pers_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Numbers run from 1 to kDepartments, the same range Load writes into UTVAR, so every employee's
// department has an entry here.
std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments() {
  auto list = std::make_unique<payrolldata::TExtObjectListNazUt>();
  for (int d = 1; d <= kDepartments; ++d) {
    auto unit = std::make_unique<payrolldata::Type_NazUt_obj>();
    unit->SetNumber(d);
    unit->SetName("Útvar číslo " + std::to_string(d));
    list->Add(std::move(unit));
  }
  return list;
}

// The employees in department order, each linked to its personal record.
void Load(tableview::TExtTableIndexFilter& view, std::vector<std::unique_ptr<master::Type_Pers_obj>>& personal) {
  // The view owns the employees, while the personal records stay with the caller in `personal`,
  // which has to outlive every read through the view.
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, i + 1);
    k->m().set_i32(kmen::OSCIS, i + 1);
    k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
    k->m().set_text(kmen::KRESTNI, "Jan");
    // Integer division cuts the employees into consecutive blocks: 0 to 199 get department 1, 200
    // gives 1 + 10000 / 10000 = 2, and 9999 gives 1 + 49 = 50.
    k->m().set_i32(kmen::UTVAR, 1 + i * kDepartments / kEmployees);
    k->m().set_u8(kmen::POHLAVI, static_cast<std::uint8_t>(i % 2));
    k->m().set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(i % 17 == 0 ? 1 : 0));
    auto p = std::make_unique<master::Type_Pers_obj>();
    // Every third employee, starting with 0, gets no PE010, so 3334 of the 10,000 go through the
    // reads without one.
    if (i % 3 != 0) (void)p->SetItemByKey("PE010", "zamestnanec" + std::to_string(i) + "@firma.cz");
    (void)p->SetItemByKey("PE020", i % 2 == 0 ? "1" : "0");
    // The employee gets a plain pointer, taken before the move below empties `p`. Growth of the
    // vector moves only the owning pointers, so the record's address stays valid.
    k->SetPersonalRecord(p.get());
    personal.push_back(std::move(p));
    view.EOLKmen->Add(std::move(k));
  }
}

// Loads two separate views once, then times each stage with its own clock. The library's own time
// covers the whole loop body, including job creation that the stage figures leave out, so the
// counters are the figures to compare.
void BM_EmailListAndHeadcountsOfTenThousand(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 3}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);

  // Taken after the field files and company parameters are set up, so their memory stays out of
  // peak_MB_loaded.
  const double before = PeakMegabytes();
  // Declared before the view that points into it, and therefore destroyed after it.
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
  pl::EMailTTableIndexFilter email;
  Load(email, personal);
  email.Departments = Departments();
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal118;
  pl::StavPrTTableIndexFilter headcounts;
  Load(headcounts, personal118);
  headcounts.Departments = Departments();
  const double loaded = PeakMegabytes();

  double plain = 0, rows90 = 0, render90 = 0, count118 = 0, render118 = 0;
  std::size_t plain_chars = 0, row_chars = 0;
  int pages90 = 0, pages118 = 0;
  for (auto _ : state) {
    double value = 0;
    std::string text;
    auto t0 = std::chrono::steady_clock::now();
    // Reset in every pass, so the character counters describe one pass while the times add up over
    // all of them.
    plain_chars = 0;
    for (int i = 0; i < kEmployees; ++i)
      for (const char* key : {"JmenoTituly", "PE010"}) {
        (void)email.tableview::TExtTableIndexFilter::GetRowItemByKey(i, key, -1, value, text);
        // Counts bytes, so an accented letter stored in several bytes adds more than one.
        plain_chars += text.size();
      }
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    row_chars = 0;
    // Six cells per employee against two in the baseline, 60,000 reads against 20,000. Equal cost
    // per cell would therefore show as a ratio of 3, not 1.
    for (int i = 0; i < kEmployees; ++i)
      for (const char* key : {"_Utvar", "_Nazev", "JmenoTituly", "Y1a", "PE010", "PE020"}) {
        (void)email.GetRowItemByKey(i, key, -1, value, text);
        row_chars += text.size();
      }
    rows90 += Ms(t0);

    {
      auto job = printtemplates::TExtKovraSes::CreateWithFilter(pl::BuildEmailListLayout, email);
      job->SetOutputFile(folder + "/email.pts");
      // The clock starts after the job exists, so the figure covers columns, layout, parameters
      // and rendering.
      t0 = std::chrono::steady_clock::now();
      job->BeginProgress("Seznam zaměstnanců - email", 60);
      for (const char* c : {"_Utvar", "_Nazev", "JmenoTituly", "Y1a", "PE010", "PE020"}) job->AddColumn(c, 1);
      job->ProgressInitialized();
      job->BuildLayout();
      pl::AddListParameters(*job, "E-mail zaměstnání - seznam zaměstnanců ");
      job->PublishColumnNames();
      // Raises the last page so that a lower limit cannot cut the report short and flatter the
      // time; a higher limit is kept.
      job->Report().EndPage = std::max(job->Report().EndPage, 100000);
      reportengine::TSestVystup* output = job->Execute(true);
      render90 += Ms(t0);
      // A null output counts as 0 pages, which the check at the end of the pass turns into an
      // error.
      pages90 = output ? output->PageCount() : 0;
    }

    t0 = std::chrono::steady_clock::now();
    pl::CountHeadcounts(headcounts, 3, 2026);
    count118 += Ms(t0);
    // Every department has employees, so 50 slots are expected. SkipWithError only marks the run
    // as failed; the rest of this pass still executes.
    if (headcounts.Slots.size() != kDepartments) state.SkipWithError("a department is missing");
    auto job = pl::StavPrTKovraSes::CreateOver(headcounts);
    job->SetOutputFile(folder + "/stavy.pts");
    // Restarted so that creating the job falls into neither count118 nor render118.
    t0 = std::chrono::steady_clock::now();
    pl::PrepareHeadcountsJob(*job);
    job->Report().EndPage = std::max(job->Report().EndPage, 100000);
    reportengine::TSestVystup* output = job->Execute(true);
    render118 += Ms(t0);
    pages118 = output ? output->PageCount() : 0;
    if (pages90 == 0 || pages118 == 0) state.SkipWithError("nothing was rendered");
  }
  // Averages per pass, so the figures stay comparable if the iteration count is raised.
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["plain_chars"] = static_cast<double>(plain_chars);
  state.counters["row_chars"] = static_cast<double>(row_chars);
  state.counters["plain_ms"] = plain / n;
  state.counters["rows90_ms"] = rows90 / n;
  state.counters["render90_ms"] = render90 / n;
  state.counters["count118_ms"] = count118 / n;
  state.counters["render118_ms"] = render118 / n;
  state.counters["x_plain_rows90"] = plain > 0 ? rows90 / plain : 0;
  state.counters["x_plain_render90"] = plain > 0 ? render90 / plain : 0;
  state.counters["x_plain_count118"] = plain > 0 ? count118 / plain : 0;
  state.counters["pages90"] = pages90;
  state.counters["pages118"] = pages118;
  // Growth of the peak during loading, covering both views and so 20,000 employees with their
  // records. The total below is the absolute peak, without `before` subtracted.
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // The employees go while the personal records they point to still exist, and before the company
  // parameters and field files are released.
  email.EOLKmen.reset();
  headcounts.EOLKmen.reset();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  // The error code overload reports a failed removal through `ec` instead of throwing, so leftover
  // files do not end the run.
  std::filesystem::remove_all(folder, ec);
}
// One fixed pass, instead of letting the library repeat this long body until its timing settles.
BENCHMARK(BM_EmailListAndHeadcountsOfTenThousand)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
