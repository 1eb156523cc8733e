// The overview of social-insurance assessment bases (report 77) of 10,000
// employees in one month, each wage sheet holding the monthly wage, a
// refund, an item left out of the base, the base and, for every tenth, the
// premium discount. Figures: the plain baseline (plain_ms: the wage-sheet
// file read whole and the month's base of every record added by its
// offset), the time of the report's checks of its sums (check_ms: every
// row's nineteen values and the totals), the time of the whole report
// rendered without a window (render_ms: columns, running sums, layout and
// pages) with its page count, the ratios against the baseline, and the peak
// memory of the process after the load and after the report.
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
#include "records/layouts/nazmz.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/levybases/U_S_PrSP.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/stored_records.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;
using bench::PeakMegabytes;

constexpr int kEmployees = 10000;
constexpr int kMonth = 3;
constexpr std::size_t kMonthBlock = 1682;
constexpr std::size_t kAmountAt = 362;

// Where the plain baseline finds a wage item of the month in a record.
std::size_t AmountOffset(const char* alias) {
  return 4 + (kMonth - 1) * kMonthBlock + kAmountAt + 4 * static_cast<std::size_t>(payrolldata::WageItemNumberOfAlias(alias) - 1);
}

payrolldata::TWageListDRecord Sheet(std::int32_t id, std::int32_t wage, bool discount) {
  payrolldata::TWageListDRecord r{};
  namespace mzlmes = payrolldata::mzlmes;
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, kMonth));
  const auto amount = [&](const char* n, std::int32_t v) {
    b.set(mzlmes::SKUP1, payrolldata::WageItemNumberOfAlias(n), v);
  };
  amount("M_MesMzd", wage);
  amount("M_VernostOdm", 500);
  amount("M_NahrSluzVyl1", 300);
  amount("M_ZaklPojSoc", wage);
  if (discount) amount("M_VZSocPojSleva", wage);
  const int n = payrolldata::CalendarDayItemIndex("KD_SrazitPojistneSoc");
  b.set(mzlmes::SKUP4H, n, static_cast<std::uint16_t>(discount ? 2 : 1));
  b.set(mzlmes::SKUP4L, n, std::uint16_t{0});
  return r;
}

// The wage-item table as the payroll program keeps it: 18, 62-92 and 94-95
// left out of the insurance bases.
void WriteWageItemTable(const std::string& path) {
  std::string file;
  namespace nazmz = payrolldata::nazmz;
  for (int code = 10; code <= 96; ++code) {
    std::string r(nazmz::kSize, '\0');
    platform::ByteView item = samples::WritableView(r);
    item.set(nazmz::KOD, std::to_string(code));
    const bool insured = (code >= 10 && code <= 17) || (code >= 19 && code <= 61) || code == 93 || code == 96;
    item.set(nazmz::DOPODILU, "A");
    item.set(nazmz::SOCPOJ, insured ? "A" : "N");
    item.set(nazmz::PRUMZP, "A");
    file += r;
  }
  std::ofstream(path, std::ios::binary) << file;
}

std::int64_t PlainMonthBase(const std::string& path, std::vector<char>& buffer) {
  const std::size_t size = bench::PlainReadFile(path, buffer);
  const std::size_t record = sizeof(payrolldata::TWageListDRecord);
  const std::size_t at = AmountOffset("M_ZaklPojSoc");
  std::int64_t sum = 0;
  for (std::size_t r = record; r + record <= size; r += record) {
    std::int32_t v = 0;
    std::memcpy(&v, buffer.data() + r + at, sizeof v);
    sum += v;
  }
  return sum;
}

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_SocialBaseOverviewOfAMonth(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  testsupport::PeriodFilesFixture period{{.month = kMonth}};
  period.WriteParam();
  base::StartParams().EnsureParamLockFile();
  (void)params::SetCompanyParams(params::TParam::Create(period.path("MZ_PARAM.DTA")));
  WriteWageItemTable(period.path("MZ_NAZMZ.DTA"));
  const double before = PeakMegabytes();
  const std::string path = period.path("MZ_MZLMP_BENCH.DTA");
  {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    (void)s->WriteFileLabel('L', false);
    for (int i = 0; i < kEmployees; ++i)
      (void)s->WriteRecord(Sheet(i + 1, 20000 + (i * 7919) % 30000, i % 10 == 0), i + 1);
  }
  reports::levybases::PSPTTableIndexFilter view;
  view.Month = kMonth;
  view.Year = 2026;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  {
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < kEmployees; ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(kmen::ID_ZAM, i + 1);
      k->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i));
      (void)k->SetItemByKey("Y65a", "1");
      (void)payrolldata::LoadWageListsForMaster(*k, *s, 1, false);
      view.EOLKmen->Add(std::move(k));
    }
  }
  view.EnsureWageItems(0);
  const double loaded = PeakMegabytes();
  double plain = 0, check = 0, render = 0;
  int pages = 0;
  std::vector<char> buffer;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const std::int64_t plain_sum = PlainMonthBase(path, buffer);
    plain += Ms(t0);
    t0 = std::chrono::steady_clock::now();
    view.CheckTotalsFit(-1);
    check += Ms(t0);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::levybases::BuildSocialBaseLayout, view);
    job->SetOutputFile(period.path("prsp.pts"));
    t0 = std::chrono::steady_clock::now();
    reports::levybases::PrepareSocialBaseJob(*job, 0);
    job->Report().EndPage = std::max(job->Report().EndPage, 100000);
    reportengine::TSestVystup* output = job->Execute(true);
    render += Ms(t0);
    pages = output ? output->PageCount() : 0;
    if (pages == 0) state.SkipWithError("nothing was rendered");
    double v = 0;
    std::string text;
    (void)view.GetRowItemByKey(kEmployees - 1, "_SPoleZakladSP", -1, v, text);
    if (std::to_string(plain_sum) != text) state.SkipWithError("the base differs from the plain sum");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["employees"] = kEmployees;
  state.counters["pages"] = pages;
  state.counters["plain_ms"] = plain / n;
  state.counters["check_ms"] = check / n;
  state.counters["render_ms"] = render / n;
  state.counters["check_vs_plain"] = plain > 0 ? check / plain : 0;
  state.counters["render_vs_plain"] = plain > 0 ? render / plain : 0;
  state.counters["peak_MB_loaded"] = loaded - before;
  state.counters["peak_MB_total"] = PeakMegabytes();
  view.EOLKmen.reset();
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}
BENCHMARK(BM_SocialBaseOverviewOfAMonth)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

PEL_BENCHMARK_MAIN()
