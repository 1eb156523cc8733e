// The P3-04 statement basis over a company of 10,000 employees in 50
// departments with twelve months of wage lists: a KZAM code per month, the
// headcounts, days of the working-time fund, leave, hours and the wage
// items of the sections. Figures: the plain sum of one wage item over
// every employee-month through the wage-list accessor (plain_ms, the
// baseline), the department pages over the whole year (fill_ms) and the
// report rendered without a window (render_ms), each also as a ratio to the
// baseline (x_plain_...), with the page count and the peak memory after the
// load and after the report.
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
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/statements/U_S_P304.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

// Stays within 65535, because each employee's file position, i + 1, is stored in a 16-bit field
// below.
constexpr int kEmployees = 10000;
constexpr int kDepartments = 50;

using bench::PeakMegabytes;

// Builds one employee's whole year in memory, with the same figures in each of the twelve months.
// Only the id, the salary, the KZAM code and the kind differ between employees.
payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary, std::int32_t kzam, int kind) {
  namespace mzlmes = payrolldata::mzlmes;
  payrolldata::TWageListDRecord r{};
  // A view onto r, not a second record: what is set through it, or through the month views taken
  // from it, is in r when r is returned.
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  // The item numbers do not depend on the month, so they are looked up by name once, ahead of the
  // loop.
  const int u_kzam = payrolldata::WageListUItemIndex("u_KZAM");
  const int h_total = payrolldata::HourItemIndex("h_HodCelkem");
  const int h_overtime = payrolldata::HourItemIndex("h_Prescas1");
  const int kd_kind = payrolldata::CalendarDayItemIndex("KD_DruhCinnosti");
  const int kd_fund = payrolldata::CalendarDayItemIndex("KD_ZFPDskutecny");
  const int pd_headcount = payrolldata::WorkingDayItemIndex("pd_EvidStav");
  const int pd_converted = payrolldata::WorkingDayItemIndex("pd_PrepStav");
  const int pd_last_day = payrolldata::WorkingDayItemIndex("pd_EvStav");
  const int pd_worked = payrolldata::WorkingDayItemIndex("pd_PocetOdprDnu");
  const int pd_leave = payrolldata::WorkingDayItemIndex("pd_DovolenaDny");
  const int m_salary = payrolldata::WageItemNumberOfAlias("M_MesMzd");
  const int m_bonus = payrolldata::WageItemNumberOfAlias("M_Prem_Nakl");
  const int m_agreement = payrolldata::WageItemNumberOfAlias("M_OdmDohPrace");
  for (int m = 1; m <= 12; ++m) {
    // Months count from 1 here. The view covers month m's part of the sheet, so the same item
    // numbers address a different month on each pass.
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    const auto hours = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP2, n, v); };
    const auto high = [&](int n, std::uint16_t v) { b.set(mzlmes::SKUP4H, n, v); };
    const auto low = [&](int n, std::uint16_t v) { b.set(mzlmes::SKUP4L, n, v); };
    const auto amount = [&](int n, std::int32_t v) { b.set(mzlmes::SKUP1, n, v); };
    b.set(mzlmes::SKUP5, u_kzam, kzam);
    hours(h_total, 16000);
    hours(h_overtime, 200);
    high(kd_kind, static_cast<std::uint16_t>(kind));
    high(kd_fund, 21);
    low(pd_headcount, 100);
    low(pd_converted, 100);
    low(pd_last_day, 1);
    low(pd_worked, 19);
    low(pd_leave, 15);
    amount(m_salary, salary);
    // Whole-number division: a salary of 12676 gives a bonus of 1267.
    amount(m_bonus, salary / 10);
    // An agreement employee gets this amount on top of the salary and bonus, not in their place.
    if (kind == 2) amount(m_agreement, 3000);
  }
  return r;
}

// The process id keeps runs going on at the same time out of each other's files. The function only
// forms the name; the caller creates the folder and removes it.
std::string Folder() {
  return (std::filesystem::temp_directory_path() / ("pel_bench_p304_" + std::to_string(getpid()))).string();
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_P304StatementOfAYear(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = 12}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  const std::string folder = Folder();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/MZ_MZLMP.DTA";
  {
    // The enclosing block ends the writer's life before the same file is opened again for reading.
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    // Employee i is written as record i + 1 with id i + 1, and the loading loop relies on that
    // numbering. For i = 4 the KZAM code is 51111, the kind is 2 and the salary is 9000 + 31676 %
    // 4000 = 12676.
    for (int i = 0; i < kEmployees; ++i) {
      // Every ninth employee works under an agreement; the others spread
      // over the nine KZAM classes.
      const std::int32_t kzam = 10000 * (1 + i % 9) + 1111;
      (void)s->WriteRecord(Sheet(i + 1, 9000 + (i * 7919) % 4000, kzam, i % 9 == 4 ? 2 : 0), i + 1);
    }
  }
  // Taken after the file is written, so that peak_MB_loaded leaves out the memory the writing
  // needed.
  const double before = PeakMegabytes();
  reports::P304TTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  {
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
      // Integer division cuts the employees into unbroken blocks of 200: i = 0 to 199 fall in
      // department 1, i = 200 starts department 2 and i = 9999 is in department 50.
      k->m().set_i32(kmen::UTVAR, 1 + i * kDepartments / kEmployees);
      // All twelve months point to the same record number, since one record holds the whole year.
      for (int m = 1; m <= 12; ++m) k->m().set_i32(kmen::MZLPOSNENUL_A, i + 1, m);
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
      // The list takes ownership here, so k must not be used afterwards. Adding in order of i lets
      // the baseline loop reach every employee by index.
      view.EOLKmen->Add(std::move(k));
    }
  }
  const double loaded = PeakMegabytes();
  const int m_salary = payrolldata::WageItemNumberOfAlias("M_MesMzd");
  double plain = 0, fill = 0, render = 0, plain_sum = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Reset on each pass, so that the counter shows the sum of one pass however many iterations
    // run.
    plain_sum = 0;
    for (int i = 0; i < kEmployees; ++i)
      for (int m = 1; m <= 12; ++m)
        plain_sum += payrolldata::WageListInteger(*view.EOLKmen->RecordAt(i, -1), m, 1, m_salary, {}, "MzlHo", 0);
    plain += Ms(t0);

    view.Run = {};
    view.Run.FirstMonth = 1;
    view.Run.LastMonth = 12;
    // Fill mode is on only while the departments are collected, and is switched off again before
    // the report job is made from the same view.
    view.FillMode = true;
    t0 = std::chrono::steady_clock::now();
    view.FillDepartments();
    fill += Ms(t0);
    view.FillMode = false;
    // For 50 departments 51 entries are expected. SkipWithError marks the run as failed but does
    // not leave the loop body, so the rendering below still runs.
    if (view.Utvary.size() != kDepartments + 1) state.SkipWithError("a department is missing");
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildP304Layout, view);
    job->SetOutputFile(folder + "/p304.pts");
    // The clock restarts after the job is created and its output file set; render_ms therefore
    // covers only the preparation and the execution.
    t0 = std::chrono::steady_clock::now();
    reports::PrepareP304Job(*job, 2026);
    reportengine::TSestVystup* output = job->Execute(true);
    render += Ms(t0);
    // A null output counts as zero pages, which the next check reports as an error.
    pages = output ? output->PageCount() : 0;
    if (pages == 0) state.SkipWithError("nothing was rendered");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["months"] = 12;
  state.counters["plain_salaries"] = plain_sum;
  state.counters["plain_ms"] = plain / n;
  state.counters["fill_ms"] = fill / n;
  state.counters["render_ms"] = render / n;
  // Both times are totals over the same iterations, so their ratio needs no division by n. The
  // test avoids dividing by zero.
  state.counters["x_plain_fill"] = plain > 0 ? fill / plain : 0;
  state.counters["x_plain_render"] = plain > 0 ? render / plain : 0;
  state.counters["pages"] = pages;
  // This is growth since the file was written, while peak_MB_total is the peak of the whole
  // process, setup included.
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  // The view outlives the loop, so its departments and employees are released by hand while the
  // company parameters and record descriptions are still in place.
  view.Utvary.clear();
  view.EOLKmen.reset();
  (void)params::SetCompanyParams(nullptr);
  records::FreeDfdFiles();
  std::error_code ec;
  // With an error code passed in, a failed removal does not throw and is simply ignored.
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_P304StatementOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
