// The payment recapitulation ("Rekapitulace výplat") of 10,000 employees in
// 50 departments over the twelve months of the year, every month's wage
// sheet holding base pay, supplements, premiums, the insurance bases and
// the payout. Figures: the time of the test whether each employee is listed
// (filter_ms), the time of the sums alone (sums_ms: 104 items in
// four columns, the departments' and the company's running sums and the
// employer's levy of every month), the time of the whole report rendered
// without a window (render_ms: columns, sums, layout and pages) with its
// page count, and the peak memory of the process after the load and after
// the report.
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
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/recap/WageRecap.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

constexpr int kEmployees = 10000;
constexpr int kDepartments = 50;

using bench::PeakMegabytes;

payrolldata::TWageListDRecord Sheet(std::int32_t id, int salary, int activity) {
  namespace mzlmes = payrolldata::mzlmes;
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  const auto m_item = [](const char* n) { return payrolldata::WageItemNumberOfAlias(n); };
  const int kd_activity = payrolldata::CalendarDayItemIndex("KD_DruhCinnosti");
  const int kd_insured = payrolldata::CalendarDayItemIndex("KD_JePojisten");
  const int kd_participation = payrolldata::CalendarDayItemIndex("KD_SrazitPojistneSoc");
  for (int m = 1; m <= 12; ++m) {
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    const auto amount = [&](const char* n, std::int32_t v) { b.set(mzlmes::SKUP1, m_item(n), v); };
    const auto deduction = [&](const char* n, std::int32_t v) {
      b.set(mzlmes::SKUP3, payrolldata::DeductionVariableIndex(n), v);
    };
    // The calendar-day items keep their value in the high half of the day entry.
    const auto days = [&](int n, std::uint16_t v) {
      b.set(mzlmes::SKUP4H, n, v);
      b.set(mzlmes::SKUP4L, n, std::uint16_t{0});
    };
    amount("M_MesMzd", salary);
    amount("M_PripPresc", salary / 20);
    amount("M_PripNoc", salary / 50);
    amount("M_Prem_Nakl", salary / 10);
    amount("M_NahrDovolena", salary / 15);
    amount("M_ZaklPojSoc", salary + salary / 10);
    amount("M_ZaklPojZdrav", salary + salary / 10);
    amount("M_SrazZPzamnec", salary * 45 / 1000);
    amount("M_VyplacenaMzd ", salary * 3 / 4);
    deduction("S_DanZeMzdy", salary * 15 / 100);
    deduction("S_ZdrPoj", salary * 45 / 1000);
    deduction("S_Srz60", 150);
    days(kd_activity, static_cast<std::uint16_t>(activity));
    days(kd_insured, 1);
    days(kd_participation, 1);
  }
  return r;
}

struct Data {
  std::string folder;
  std::unique_ptr<reports::RVLTTableIndexFilter> view;
};

Data Build() {
  Data d;
  d.folder = (std::filesystem::temp_directory_path() / ("pel_bench_rvl_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(d.folder);
  const std::string path = d.folder + "/MZ_MZLMP.DTA";
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    for (int i = 0; i < kEmployees; ++i) {
      const int activity = i % 10 == 0 ? 2 : (i % 10 == 1 ? 1 : 0);
      // The company's year must stay within the report's 32-bit sums (about
      // 2.1 milliards a column): wages of 9 000 to 13 000 a month.
      (void)s->WriteRecord(Sheet(i + 1, 9000 + (i * 7919) % 4000, activity), i + 1);
    }
  }
  d.view = std::make_unique<reports::RVLTTableIndexFilter>();
  d.view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  d.view->FromMonth = 1;
  d.view->ToMonth = 12;
  d.view->Mode = 3;
  d.view->Year = 2026;
  auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
  for (int i = 0; i < kEmployees; ++i) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, i + 1);
    k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
    k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
    // The departments one after another, as the run's sort leaves them.
    k->m().set_i32(kmen::UTVAR, 1 + i * kDepartments / kEmployees);
    (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
    d.view->EOLKmen->Add(std::move(k));
  }
  return d;
}

void BM_PaymentRecapOfAYear(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const double before = PeakMegabytes();
  Data d = Build();
  const double loaded = PeakMegabytes();
  double filter = 0, sums = 0, render = 0;
  int pages = 0, listed = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    listed = 0;
    for (int i = 0; i < kEmployees; ++i)
      listed += reports::PaymentRecapRowFilter(*d.view->EOLKmen->RecordAt(i, -1), 3, 1, 12) ? 1 : 0;
    filter += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    t0 = std::chrono::steady_clock::now();
    d.view->PrepareSums(-1);
    sums += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaymentRecapLayout, *d.view);
    job->SetOutputFile(d.folder + "/rekapitulace.pts");
    t0 = std::chrono::steady_clock::now();
    reports::PreparePaymentRecapJob(*job, *d.view);
    job->Report().EndPage = std::max(job->Report().EndPage, 100000);
    reportengine::TSestVystup* output = job->Execute(true);
    render += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    pages = output ? output->PageCount() : 0;
    if (pages == 0) state.SkipWithError("nothing was rendered");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["months"] = 12;
  state.counters["pages"] = pages;
  state.counters["listed"] = listed;
  state.counters["filter_ms"] = filter / n;
  state.counters["sums_ms"] = sums / n;
  state.counters["render_ms"] = render / n;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  d.view.reset();
  records::FreeDfdFiles();
  std::error_code ec;
  std::filesystem::remove_all(d.folder, ec);
}
BENCHMARK(BM_PaymentRecapOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
