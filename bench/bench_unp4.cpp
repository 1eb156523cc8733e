// The labour-cost statement ÚNP 4-01 (report 164) of a company of 10,000
// employees with twelve months of wage sheets (every tenth under an
// agreement to complete a job, the districts spread over the regions):
// the statement computed over the year from the sheets through the
// wage-list accessors, then its three sub-reports rendered without a
// window. Baseline (plain_ms): the plain sum of one wage item over every
// employee-month through the same accessor. Figures: compute_ms,
// render_ms (the three jobs together), their ratios to the baseline, and
// the peak memory after the load and after the run.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/statements/U_S_UNP4.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// Also the highest record position, which is stored in 16 bits in FPOS below; more than 65,535
// employees would wrap there.
constexpr int kEmployees = 10000;
// The last entry is empty, so every ninth employee has no district. The load below indexes with i
// % 9, the length of this array, and has to follow if an entry is added.
const char* kDistricts[] = {"CZ0100", "CZ0201", "CZ0311", "CZ0421", "CZ0513", "CZ0642", "CZ0713", "CZ0806", ""};

using bench::PeakMegabytes;

// Builds the record of one employee for the whole year, with the same values in all twelve months.
// Under an agreement the salary argument is not used.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary, bool agreement) {
  namespace mzlmes = payrolldata::mzlmes;
  // Zeroed first, so each item that is not set below reads as 0.
  payrolldata::TWageListDRecord r{};
  // A view onto the bytes of r, not a copy: what is set through it, and through the month views
  // made from it, ends up in the returned record.
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  // The item numbers are looked up by name once, ahead of the month loop; only the money items are
  // looked up at each call.
  const int h_total = payrolldata::HourItemIndex("h_HodCelkem");
  const int h_holiday = payrolldata::HourItemIndex("h_Dovolena");
  const int h_overtime = payrolldata::HourItemIndex("h_Prescas1");
  const int kd_kind = payrolldata::CalendarDayItemIndex("KD_DruhCinnosti");
  const int pd_headcount = payrolldata::WorkingDayItemIndex("pd_EvidStav");
  const int pd_converted = payrolldata::WorkingDayItemIndex("pd_PrepStav");
  for (int m = 1; m <= 12; ++m) {
    // The view of month m inside the year's record; months count from 1.
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    const auto hours = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP2, n, v); };
    const auto money = [&](const char* name, std::int32_t v) {
      b.set(mzlmes::SKUP1, payrolldata::WageItemNumberOfAlias(name), v);
    };
    hours(h_total, agreement ? 2000 : 16000);
    hours(h_holiday, 800);
    hours(h_overtime, 200);
    // An agreement month ends here with its kind and a wage of 4000. The headcount items and the
    // assessment bases stay 0, so these employees differ from the others in more than the amount.
    if (agreement) {
      b.set(mzlmes::SKUP4H, kd_kind, std::uint16_t{2});
      money("M_MesMzd", 4000);
      continue;
    }
    b.set(mzlmes::SKUP4L, pd_headcount, std::uint16_t{100});
    b.set(mzlmes::SKUP4L, pd_converted, std::uint16_t{100});
    money("M_MesMzd", salary);
    money("M_NahrDovolena", 1500);
    // The three bases are the salary plus the 1500 of holiday pay set above: a salary of 28757
    // gives 30257. A changed holiday amount has to be changed here as well.
    money("M_ZaklPojSoc", salary + 1500);
    money("M_ZaklPojZdrav", salary + 1500);
    money("M_ZaklSPSkutecny", salary + 1500);
  }
  return r;
}

// The process id in the name keeps simultaneous runs from writing to each other's files.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_unp4_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Runs in stages: company parameters, a file with the wage sheets, the employees loaded from that
// file, then the three timed parts. Only the last stage is inside the loop, so the costly
// preparation does not count.
void BM_LabourCostStatementOfAYear(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 12}};
  // The period's parameters are written before TParam is created from its MZ_PARAM.DTA and
  // installed for the company; the end of the benchmark takes them away again with a null pointer.
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/MZ_MZLMP.DTA";
  {
    // The block ends the life of the writing stream before the same file is opened for reading.
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    // Employee i gets id and record position i + 1. Salaries run from 25000 to 44999, index 3 for
    // example gets 25000 + 23757 % 20000 = 28757. Indexes divisible by 10 are the agreements.
    for (int i = 0; i < kEmployees; ++i) (void)s->WriteRecord(Sheet(i + 1, 25000 + (i * 7919) % 20000, i % 10 == 0), i + 1);
  }
  // Taken after the file is written, so the peak reached by the writing is already in it and
  // peak_MB_loaded shows only how far the load raised it.
  const double before = PeakMegabytes();
  reports::TUNP4TableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  {
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      // The same position under which the employee's sheet was written above, so the two loops
      // must number alike.
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i % 5000));
      k->m().set_text(kmen::LAU1, kDistricts[i % 9]);
      // Every fourth employee gets 3000 against 4000, three quarters; the others have equal
      // values.
      k->m().set_i16(kmen::SKUTUVAZEK, i % 4 == 0 ? 3000 : 4000);
      k->m().set_i16(kmen::ZAKONUVAZEK, 4000);
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
      view.EOLKmen->Add(std::move(k));
    }
  }
  const double loaded = PeakMegabytes();
  const auto lists = reports::BuildUnp4ItemLists(reports::DefaultUnp4ItemTexts());
  // Looked up once outside the clock, so the baseline pays for the accessor and not for the search
  // by name.
  const int m_salary = payrolldata::WageItemNumberOfAlias("M_MesMzd");
  double plain = 0, compute = 0, render = 0, plain_sum = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Reset in each iteration, so the plain_sum figure is the sum of one year however many
    // iterations run.
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i)
      for (int m = 1; m <= 12; ++m)
        plain_sum += payrolldata::WageListValue(*view.EOLKmen->RecordAt(i, -1), m, 1, m_salary, {}, "MzlHo", 0);
    plain += Ms(t0);

    t0 = std::chrono::steady_clock::now();
    view.ComputeStatement(1, 12, lists, {2026, 40, 4, ""});
    compute += Ms(t0);
    // The result is read through Unp4Statement(), not from the view. The check keeps a computation
    // that found nobody from passing as a fast one; SkipWithError only marks the run, and the rest
    // of this pass still executes.
    if (reports::Unp4Statement().a101[0] <= 0) state.SkipWithError("no headcount");

    t0 = std::chrono::steady_clock::now();
    pages = 0;
    for (int sub : {1, 2, 3}) {
      // A new job for each sub-report, so render_ms includes creating and preparing it. All three
      // write to the same file name, and each job is destroyed before the next one is created.
      auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildUnp4Layout, view);
      job->SetOutputFile(folder + "/unp4.pts");
      reports::PrepareUnp4Job(*job, sub, reports::Unp4Title(1, 12, 2026));
      reportengine::TSestVystup* output = job->Execute(true);
      pages += output ? output->PageCount() : 0;
    }
    render += Ms(t0);
    // Three sub-reports of at least one page make 3 or more, so a smaller sum means that one of
    // them gave no page.
    if (pages < 3) state.SkipWithError("a sub-report was not rendered");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["months"] = 12;
  state.counters["plain_sum"] = plain_sum;
  state.counters["plain_ms"] = plain / n;
  state.counters["compute_ms"] = compute / n;
  state.counters["render_ms"] = render / n;
  state.counters["x_plain_compute"] = plain > 0 ? compute / plain : 0;
  state.counters["x_plain_render"] = plain > 0 ? render / plain : 0;
  state.counters["pages"] = pages;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // The employees are released while the parameters and the definition files still exist; view
  // itself lives to the end of the function.
  view.EOLKmen.reset();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
// One iteration, so the means above are the figures of a single pass.
BENCHMARK(BM_LabourCostStatementOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
