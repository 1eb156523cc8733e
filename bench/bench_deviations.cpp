// The deviation documents of a month: 2,000 documents of 1,000 employees
// (a sickness range and an hourly holiday each) loaded from MZ_MESPO.DTA
// into the screen's rows, a working month built for every employee and all
// rows rechecked against it, as the all-employee screen does on opening.
// The baseline, measured in the same run, is a plain read() of the file
// with the 29-byte slots copied into plain rows and each employee's days
// marked in a 33-day array. "x_plain" is the measured time divided by the
// baseline at its fastest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "bench_main.h"

namespace {

using namespace pel;
using namespace pel::editors::deviations;
using payrolldata::TVetaMesp;

constexpr int kEmployees = 1000;
constexpr int kDocuments = 2 * kEmployees;

// Members are initialised in the order they are declared, and later ones use earlier ones: path
// needs company, and installed needs period. Moving them would use an object before it is built.
struct Setup {
  std::unique_ptr<platform::ScopedDialogHost> dialogs =
      std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 2, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  std::string path = company.period_data_dir() + "MZ_MESPO.DTA";
  payrolldata::TExtObjectListOdchylky definitions;
  std::vector<TWorkingMonthMaster> masters;

  Setup() {
    base::SetNetworkLockingOn(false);
    for (int code : {2, 1009}) definitions.Add(payrolldata::mso_test::DeviationKind(code));
    // The file is one leading 29-byte slot followed by one slot per document, 58,029 bytes for
    // 2,000 documents. Document i therefore starts at 29 + i * 29, which the plain pass relies on
    // too.
    std::vector<std::uint8_t> file(29 + kDocuments * 29, 0);
    file[7] = 'M';
    for (int i = 0; i < kDocuments; ++i) {
      const int e = i % kEmployees;
      TVetaMesp v;
      v.set(payrolldata::mesp::ID_ZAM, 1000 + e);
      v.set(payrolldata::mesp::ZADAL, 2);
      // The first thousand documents are day ranges, the second thousand hourly ones, one of each
      // per employee. Ranges run from day 1 to 5 for e = 0 up to day 20 to 24 for e = 19, so they
      // stay inside the month and clear of day 28.
      if (i < kEmployees) {
        v.set(payrolldata::mesp::KODODCH, 2);
        v.set(payrolldata::mesp::DENZAC, static_cast<std::uint8_t>(1 + e % 20));
        v.set(payrolldata::mesp::DENKON, static_cast<std::uint8_t>(5 + e % 20));
      } else {
        v.set(payrolldata::mesp::KODODCH, 1009);
        v.set(payrolldata::mesp::DENKON, 28);
        v.set(payrolldata::mesp::HOD, 400);
      }
      std::copy(v.Bytes().begin(), v.Bytes().end(), file.begin() + 29 + i * 29);
    }
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the first load.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    masters.resize(kEmployees);
    for (int e = 0; e < kEmployees; ++e) {
      // An employee's place in masters is the personal number less 1000. Both timed passes index
      // by that rule, so the numbers must stay consecutive from 1000.
      masters[static_cast<std::size_t>(e)].personal_number = 1000 + e;
      masters[static_cast<std::size_t>(e)].daily_hours = 8;
      masters[static_cast<std::size_t>(e)].holiday_hours_of_year = 160;
      // A seven-day pattern with two free days: days 1, 7, 8, 14 and 15 have no hours, days 2 to 6
      // have eight.
      masters[static_cast<std::size_t>(e)].schedule_hours = [](int day) { return day % 7 < 2 ? 0.0 : 8.0; };
    }
  }
};

// Built on the first call and kept until the process ends. Both timed functions call it before
// they start their clock, so writing the file is never part of a figure.
Setup& setup() {
  static Setup s;
  return s;
}

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double plain_load_and_mark() {
  Setup& s = setup();
  const auto t0 = Clock::now();
  std::vector<std::uint8_t> bytes(29 + kDocuments * 29);
  const int fd = ::open(s.path.c_str(), O_RDONLY);
  if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) < 0) return 0;
  ::close(fd);
  struct Plain {
    int id, code, from, to;
    double hours;
  };
  std::vector<Plain> rows;
  rows.reserve(kDocuments);
  // The fields straight from the bytes (little-endian, as the file has them).
  for (int i = 0; i < kDocuments; ++i) {
    const std::uint8_t* b = bytes.data() + 29 + i * 29;
    std::int32_t id = 0, hours = 0;
    std::uint16_t code = 0;
    // memcpy is used because the fields sit at unaligned offsets such as 15 and 21, where reading
    // through a cast pointer would be undefined.
    std::memcpy(&id, b, 4);
    std::memcpy(&code, b + 15, 2);
    std::memcpy(&hours, b + 21, 4);
    // Hours are held in hundredths: the fixture's 400 becomes 4.0.
    rows.push_back({id, code, b[20], b[19], hours / 100.0});
  }
  std::vector<std::array<double, 33>> days(kEmployees);
  for (const Plain& r : rows) {
    auto& d = days[static_cast<std::size_t>(r.id - 1000)];
    // The start is raised to 1 and the end stops at 32, so no day byte can index outside the 33
    // entries. The added 1 leaves a mark even for a document without hours: 0 hours adds 1, 4
    // hours add 5.
    for (int x = std::max(r.from, 1); x <= r.to && x < 33; ++x) d[static_cast<std::size_t>(x)] += r.hours + 1;
  }
  benchmark::DoNotOptimize(days.data());
  return seconds_since(t0);
}

double load_and_recheck() {
  Setup& s = setup();
  const auto t0 = Clock::now();
  // The list is given a pointer to the definitions, which live in the static Setup and so outlast
  // it.
  auto list = payrolldata::TExtObjectListMSO::CreateDeviations(nullptr, &s.definitions);
  if (list->LoadFile(nullptr) != core::LoadResult::Loaded) return 0;
  std::vector<TDeviationRow> rows(static_cast<std::size_t>(list->Count()));
  for (int i = 0; i < list->Count(); ++i) {
    const payrolldata::Type_MSO_obj* d = list->RecordAt(i);
    TDeviationRow& r = rows[static_cast<std::size_t>(i)];
    const int code = d->DeviationCodeOrKept();
    r.Cell(kY1a).text = std::to_string(d->EmployeeId());
    r.Cell(kOdKod).text = std::to_string(code);
    // Codes of kind 2 carry a single date, taken from the last day. The others fill both the from
    // and to cells.
    if (DeviationCodeKind(code) == 2) {
      r.Cell(kMPrDatum).text = std::to_string(d->LastDay());
    } else {
      r.Cell(kDenZa).text = std::to_string(d->FirstDay());
      r.Cell(kDenKo).text = std::to_string(d->LastDay());
    }
    r.Cell(kHod).text = std::to_string(d->Hours());
  }
  // Each employee's rows checked again, as the screen does after loading.
  std::set<std::int32_t> employees;
  // Each employee has two rows, and the set reduces them to one entry, so the month is built and
  // rechecked 1,000 times and not 2,000. It also puts the employees in ascending order.
  for (const TDeviationRow& r : rows) employees.insert(r.Number(kY1a));
  // May 2026 with its 31 days, the same month as the period installed in Setup.
  TSezPracovMes months(5, 2026, 31);
  for (const std::int32_t employee : employees) {
    TPracovMes* month = months.GetMonth(&s.masters[static_cast<std::size_t>(employee - 1000)], nullptr, 8);
    RecheckEmployee(*month, rows, employee, -1, TEmployeeFacts{});
  }
  benchmark::DoNotOptimize(rows.data());
  return seconds_since(t0);
}

// The baseline is the fastest of ten passes, five before the loop and one after each of the five
// measured loads, while the load enters the ratio as a mean.
void BM_LoadAndRecheck2000DeviationDocuments(benchmark::State& state) {
  double plain_best = 1e9, total = 0;
  for (int i = 0; i < 5; ++i) plain_best = std::min(plain_best, plain_load_and_mark());
  for (auto _ : state) {
    const double t = load_and_recheck();
    total += t;
    // With manual timing the benchmark counts just the seconds given here, so the baseline pass
    // below can run inside the loop without adding to the reported time.
    state.SetIterationTime(t);
    plain_best = std::min(plain_best, plain_load_and_mark());
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_LoadAndRecheck2000DeviationDocuments)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

PEL_BENCHMARK_MAIN()
