// The salary inventory (report 104) over 10,000 employees in 50
// departments rendered without a window: the report's view computes every
// column (the scaled salary, the department total, the department and
// function names), the job formats them and the engine lays out a page per
// department and more. Figures: employees per second and the ratio against
// a plain baseline measured in the same run (the same employees' lines
// formatted with snprintf, with the department totals summed by hand).
#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reports/wages/U_S_InP.h"
#include "bench_main.h"

namespace {

using namespace pel;
namespace kmen = master::kmen;

constexpr int kEmployees = 10000;
// Must not exceed the department names created in View; 10,000 employees over 50 departments makes
// 200 in each.
constexpr int kDepartments = 50;

const char* kSurnames[] = {"Novák", "Svoboda", "Novotný", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};

// A salary is paid in the proportion actual / statutory when the two differ, and in full when they
// are equal.
struct Person {
  std::string name;
  int department;
  int salary, statutory, actual;
};

// Every fifth person has 3000 of 4000, and because the department is 1 + i % 50, these 2,000
// people fill departments 1, 6, 11 up to 46 completely while the other forty have none. Salaries
// lie between 18000 and 77999.
std::vector<Person> People() {
  std::vector<Person> people;
  for (int i = 0; i < kEmployees; ++i)
    people.push_back({std::string(kSurnames[(i * 31) % 8]) + " " + std::to_string(i), 1 + i % kDepartments,
                      18000 + (i * 7919) % 60000, 4000, i % 5 == 0 ? 3000 : 4000});
  return people;
}

std::unique_ptr<reports::InvPlatuTTableIndexFilter> View(const std::vector<Person>& people) {
  auto view = std::make_unique<reports::InvPlatuTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  int id = 1;
  for (const auto& p : people) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // The counter moves on here, so the function number set below from 1 + id % 20 already uses
    // the next value: the first person has ID 1 and function 1 + 2 % 20 = 3.
    k->m().set_i32(kmen::ID_ZAM, id++);
    k->m().set_text(kmen::PRIJMENI, p.name);
    (void)k->SetItemByKey("Y1b", std::to_string(p.department));
    (void)k->SetItemByKey("Y12a", std::to_string(p.salary));
    (void)k->SetItemByKey("Y5a", std::to_string(p.statutory));
    (void)k->SetItemByKey("Y5b", std::to_string(p.actual));
    (void)k->SetItemByKey("Y1c", "1");
    (void)k->SetItemByKey("Y4c", "0");
    (void)k->SetItemByKey("Y6c", std::to_string(1 + id % 20));
    (void)k->SetItemByKey("Y2f", "800101");
    (void)k->SetItemByKey("Y2g", "1234");
    view->EOLKmen->Add(std::move(k));
  }
  // Sorted once, after the last Add; the baseline puts its own copy in order separately.
  view->EOLKmen->SortByIndex(7, -1, false);
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  for (int d = 1; d <= kDepartments; ++d) {
    auto u = std::make_unique<payrolldata::Type_NazUt_obj>();
    u->SetNumber(d);
    u->SetName("Útvar číslo " + std::to_string(d));
    view->Departments->Add(std::move(u));
  }
  view->Functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  // Twenty entries, because 1 + id % 20 above yields the numbers 1 to 20; a larger modulus there
  // needs more entries here.
  for (int f = 1; f <= 20; ++f) {
    auto c = std::make_unique<payrolldata::Type_ExtCis_obj>();
    (void)c->SetItemByKey("ID", std::to_string(f));
    (void)c->SetItemByKey("Zkr", "Funkce " + std::to_string(f));
    view->Functions->Add(std::move(c));
  }
  return view;
}

// Takes the people by value because it sorts them; the caller's list keeps its order. The sort is
// done before the clock starts and is not part of the baseline.
double BaselineMicros(std::vector<Person> people) {
  std::sort(people.begin(), people.end(), [](const Person& a, const Person& b) {
    return a.department != b.department ? a.department < b.department : a.name < b.name;
  });
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int k = 0; k < 5; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    std::string out;
    char line[256];
    long long sum = 0;
    // Departments start at 1, so 0 matches none and the first line opens a new sum.
    int previous = 0;
    for (const auto& p : people) {
      // The product is widened before the multiplication and the division drops the fraction:
      // 57595 * 3000 / 4000 is 43196.25 and gives 43196. The statutory value must not be zero;
      // here it is 4000 for everybody.
      const long long w = p.actual != p.statutory ? (static_cast<long long>(p.salary) * p.actual) / p.statutory
                                                  : p.salary;
      // A running total that restarts when the department changes, which is why the list must be
      // sorted by department: wages 100 and 200 in one and 50 in the next print 100, 300, 50. The
      // department's full total stands on its last line.
      sum = p.department == previous ? sum + w : w;
      previous = p.department;
      std::snprintf(line, sizeof line, "%-30s %-12s %-20s %6s %10lld %10lld\r\n", p.name.c_str(), "800101/1234",
                    "Funkce", "0", w, sum);
      out += line;
    }
    benchmark::DoNotOptimize(out);
    best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0));
  }
  return best.count();
}

void BM_SalaryInventoryRender(benchmark::State& state) {
  reportengine::EnsureGuiApplication();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const auto people = People();
  auto view = View(people);
  // The process number in the name keeps two runs at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("pel_bench_inv_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The job is created on the view by reference; the view is declared earlier and so lives until
  // after the job is gone.
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildSalaryInventoryLayout, *view);
  job->SetOutputFile(folder.string() + "/inventura.pts");
  reports::PrepareSalaryInventoryJob(*job);
  (void)job->Execute(true);  // warms the font metrics
  const double baseline = BaselineMicros(people);
  double total = 0;
  int pages = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto* out = job->Execute(true);
    // A run without output counts as 0 pages; the figure reported is that of the last iteration.
    pages = out ? out->PageCount() : 0;
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
  const double per_run = total / static_cast<double>(state.iterations());
  state.counters["pages"] = pages;
  state.counters["employees_per_s"] =
      benchmark::Counter(kEmployees * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_baseline"] = per_run / baseline;
  // The job is destroyed first, while the DFD files are still loaded and the folder of its output
  // file still exists.
  job.reset();
  records::FreeDfdFiles();
  // With an error code the removal does not throw, so a folder that cannot be deleted does not end
  // the benchmark.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SalaryInventoryRender)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
