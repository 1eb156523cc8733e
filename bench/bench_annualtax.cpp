// Vendrimo's ImportPayRZD.csv of 10,000 employees into a settlement list of
// 10,000 records (read, sorted, checked, written into the records and the
// list saved), against the plain baseline of reading the same file, sorting
// its lines and parsing the fields into an array found by personal number.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_main.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/annualtax/maintenance/SettlementImport.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "testsupport/editors/editor_test_support.h"

namespace {

namespace pd = pel::payrolldata;
namespace rzd = ::pel::payrolldata::rzd;
constexpr int kEmployees = 10000;

// The CSV is written once, when the object is made, while each call of Settlements gives a new
// list. The company member is constructed before the constructor's body asks the start parameters
// for the folder.
struct TBenchCompany {
  pel::editors::master::testing::EditorCompany company;
  std::string csv;
  std::string settlements;
  TBenchCompany() {
    const std::string dir = pel::base::StartParams().GetTaxReconciliationDir();
    std::filesystem::create_directories(dir);
    settlements = dir + "RZ25RD.DTA";
    csv = dir + "ImportPayRZD.csv";
    std::ofstream out(csv, std::ios::binary);
    out << "\xEF\xBB\xBFOsobní číslo;Příjmení a jméno;Úhrn příjmů;Daň po slevách;Daňové bonusy;"
           "Doplňkové penzijní spoření;Životní;ÚrokDo2021;RZD dar;Manželka;Děti\r\n";
    // Numbers go down from 10,000, so the sort has real work to do. Employee 3 gives "3;PŘÍJMENÍ3
    // Jan;100003;15003;0;3;3;0;3;24840;0", eleven fields as in the header.
    for (int n = kEmployees; n >= 1; --n)
      out << n << ";PŘÍJMENÍ" << n << " Jan;" << 100000 + n << ";" << 15000 + n % 100 << ";0;" << n % 48000 << ";"
          << n % 1000 << ";0;" << n % 5000 << ";" << (n % 3 == 0 ? 24840 : 0) << ";" << n % 3 << "\r\n";
  }
  // A fresh settlement list of every employee, as the list screen holds it.
  [[nodiscard]] std::unique_ptr<pd::TExtObjectListRZD> Settlements() const {
    // An import saves the list under this name, so the file of the last run must go before Load;
    // otherwise its records could be joined by another 10,000.
    std::filesystem::remove(settlements);
    auto list = std::make_unique<pd::TExtObjectListRZD>(2026);
    list->SetFileName(settlements);
    (void)list->Load(nullptr);
    for (int n = 1; n <= kEmployees; ++n) {
      auto r = std::make_unique<pd::Type_RZD_obj>();
      // The internal number differs from the personal one: employee 7 has 100007 here and 7 in
      // OSCIS, which is the number in the CSV's first column.
      r->Fields().set(rzd::ID_ZAM, 100000 + n);
      r->Fields().set(rzd::OSCIS, n);
      r->Fields().set(rzd::PRIJMENI, "Příjmení" + std::to_string(n));
      r->Record()[120] = n % 2;
      r->Record()[169] = 2;
      r->Fields().set(rzd::PRIJEM, 300000);
      r->Fields().set(rzd::ZALOHY, 50000);
      list->Add(std::move(r));
    }
    return list;
  }
};

// Built at the first call and shared by both benchmarks, which call it before their loops so that
// writing the CSV is not timed.
TBenchCompany& Company() {
  static TBenchCompany company;
  return company;
}

void BM_PlainCsvParse(benchmark::State& state) {
  TBenchCompany& c = Company();
  for (auto _ : state) {
    state.PauseTiming();
    // One slot more than employees, so that the personal number is the index itself; slot 0 stays
    // zero.
    std::vector<std::array<std::int32_t, 10>> records(kEmployees + 1);
    std::unordered_map<std::int32_t, std::size_t> by_number;
    for (int n = 1; n <= kEmployees; ++n) by_number[n] = static_cast<std::size_t>(n);
    state.ResumeTiming();
    std::ifstream in(c.csv, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') {
        // The extra 1 drops the '\r' before the '\n'. Text after the last '\n' would be left out,
        // but the CSV ends with a line end.
        lines.emplace_back(bytes, start, i - start - 1);
        start = i + 1;
      }
    // The header stays first and is skipped below with its byte order mark. The order is that of
    // text, not of numbers: "10;" comes before "1;", since '0' is less than ';'.
    std::sort(lines.begin() + 1, lines.end());
    for (std::size_t l = 1; l < lines.size(); ++l) {
      const std::string& line = lines[l];
      std::array<std::int32_t, 10> v{};
      std::size_t field = 0, from = 0;
      // The index runs up to line.size() itself to close the last field, which has no semicolon
      // after it.
      for (std::size_t i = 0; i <= line.size() && field < 11; ++i)
        if (i == line.size() || line[i] == ';') {
          // Eleven fields go into ten slots: field 0 to v[0], the name in field 1 is passed over,
          // fields 2 to 10 go to v[1] to v[9]. Text that is not a number leaves 0.
          if (field != 1) (void)std::from_chars(line.data() + from, line.data() + i, v[field == 0 ? 0 : field - 1]);
          ++field;
          from = i + 1;
        }
      const auto it = by_number.find(v[0]);
      if (it != by_number.end()) records[it->second] = v;
    }
    benchmark::DoNotOptimize(records.data());
    std::ofstream out(c.settlements + ".plain", std::ios::binary);
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size() * sizeof(records[0])));
  }
  state.counters["lines"] = kEmployees;
}
BENCHMARK(BM_PlainCsvParse)->Unit(benchmark::kMillisecond);

void BM_VendrimoImport(benchmark::State& state) {
  TBenchCompany& c = Company();
  for (auto _ : state) {
    state.PauseTiming();
    // The import changes the records, so each run needs an untouched list, made while the timer is
    // paused. Freeing it at the end of the iteration is timed.
    auto list = c.Settlements();
    pel::core::TExtInfotext protocol;
    state.ResumeTiming();
    // A failed import marks the run as an error, so its short time is not taken for a result.
    if (!pel::filings::annualtax::ImportVendrimoCsv(list.get(), c.csv, protocol, {}))
      state.SkipWithError("nothing imported");
  }
  state.counters["lines"] = kEmployees;
}
BENCHMARK(BM_VendrimoImport)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
