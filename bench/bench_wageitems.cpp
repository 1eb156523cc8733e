// The month's input: the transfer of 10,000 wage-item documents of 2,000
// employees into their blocks of MZ_MESP.DTA (the document file and the
// blocks laid out again each iteration), against a plain read() and write()
// of the same item files in the same iteration (x_plain); and the advance
// computation over 10,000 employees held in memory, against a plain pass
// over the same records that reads their advances (x_plain).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editors/monthly/wageitems/engine/WageAdvances.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "bench_main.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace kmen = pel::master::kmen;
namespace sr_row = pel::master::sr_row;
using namespace pel::payrolldata;
using namespace pel::payrolldata::mso_test;

// With kDocumentsEach this makes the 10,000 documents; ids run from 1 to this number.
constexpr int kStaff = 2000;
constexpr int kDocumentsEach = 5;

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector and no error.
std::vector<std::uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the documents once, keeps the bytes of both files, and in each iteration puts them back,
// times the transfer and then times the plain copy of the same files.
void BM_WageDocumentTransfer(benchmark::State& state) {
  MsoEnv env;
  std::vector<Employee> staff;
  // The id i + 1 is what ties an employee to the documents made for the same i below.
  for (int i = 0; i < kStaff; ++i) staff.push_back({i + 1, 1000 + i, "Zaměstnanec"});
  env.WriteStaff(staff);
  {
    // This list only produces the document file and is gone before the file is read back. Each
    // employee's five documents alternate between items 62 and 30, with values 100 to 104.
    TExtObjectListMSO list(1, env.master_stream.get(), env.links());
    for (int i = 0; i < kStaff; ++i)
      for (int d = 0; d < kDocumentsEach; ++d) list.AddFromSlot(nullptr, WageSlot(i + 1, d % 2 ? 30 : 62, 100 + d));
    if (!list.SaveAll()) state.SkipWithError("documents not written");
  }
  const std::string documents = env.dir() + "MZ_MESPM.DTA";
  const std::string blocks = env.dir() + "MZ_MESP.DTA";
  // Kept after the documents are saved and before the first transfer: this is the state every
  // iteration starts from.
  const auto documents_bytes = Read(documents);
  const auto blocks_bytes = Read(blocks);
  // The pointers are borrowed; the employees belong to env, which outlives the map.
  std::unordered_map<std::int32_t, pel::master::Type_Kmen_obj*> by_id;
  for (auto& e : env.employees) by_id.emplace(e->EmployeeId(), e.get());
  double transfer = 0, plain = 0;
  for (auto _ : state) {
    // Restored before the clock starts. Without this, the second iteration would work on the files
    // the first one left behind.
    MsoEnv::write(documents, documents_bytes);
    MsoEnv::write(blocks, blocks_bytes);
    const auto t0 = Clock::now();
    TExtObjectListMSO list(1, env.master_stream.get(), env.links());
    (void)list.LoadFile(nullptr);
    // Each record is given its employee before the merge. The map's [] would enter a null pointer
    // for an unknown id, but every document here was made for an id of the staff.
    for (int i = 0; i < list.Count(); ++i) list.RecordAt(i)->SetMaster(by_id[list.RecordAt(i)->EmployeeId()]);
    list.MergeIntoEmployeeBlocks();
    // One reading of the clock ends the transfer and starts the plain copy, which handles the
    // files as the transfer left them.
    const auto t1 = Clock::now();
    const auto d = Read(documents);
    const auto b = Read(blocks);
    MsoEnv::write(documents, d);
    MsoEnv::write(blocks, b);
    const auto t2 = Clock::now();
    transfer += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
    benchmark::DoNotOptimize(list.Count());
  }
  state.counters["documents"] = kStaff * kDocumentsEach;
  // If saving the documents failed, the loop body does not run and plain stays 0, hence the test
  // before dividing.
  state.counters["x_plain"] = plain > 0 ? transfer / plain : 0;
}
BENCHMARK(BM_WageDocumentTransfer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AdvanceComputation(benchmark::State& state) {
  MsoEnv env;  // the definition files and a company period
  constexpr int kEmployees = 10000;
  pel::master::TExtObjectListKmen list;
  for (int i = 0; i < kEmployees; ++i) {
    pel::master::KmenImage img;
    auto m = img.m();
    m.set_i32(kmen::ID_ZAM, i + 1);
    m.set_i32(kmen::OSCIS, 1000 + i);
    m.set_text(kmen::JMENOIDX, "Zaměstnanec");
    // Advances go from 1000 to 1006. Employees with an even index also get the account flag and a
    // filled SR row, so half of the list takes the account path.
    m.set_i32(kmen::ZALOHA, 1000 + i % 7);
    m.set_u8(kmen::KATZPRAC, 1);
    if (i % 2 == 0) {
      m.set_u8(kmen::ZALOHANAUCET, 1);
      m.set_u8(pel::master::Member(kmen::SR, 2, sr_row::PORADI), 99);
    }
    list.Add(pel::master::Type_Kmen_obj::CreateFromRecord(img));
  }
  pel::editors::wageitems::TAdvanceServices services;
  services.set_date = [](bool) { return true; };
  services.write_masters = [](const auto&) { return true; };
  services.write_account_file = [](const std::vector<TVetaSrazekProTisk>& r) { return !r.empty(); };
  services.remove_account_file = [] {};
  // Where each record's bytes lie, found once: the baseline reads them
  // plainly by offset.
  std::vector<const std::uint8_t*> records;
  // Collected after the last Add, because the pointers lead into the list's own records and hold
  // only as long as those stay where they are.
  for (int i = 0; i < kEmployees; ++i) records.push_back(list.RecordAt(i)->m().bytes().data());
  double computation = 0, plain = 0;
  for (auto _ : state) {
    // Paid advances are cleared outside the clock, so each iteration computes from the same
    // starting state.
    for (int i = 0; i < kEmployees; ++i) list.RecordAt(i)->m().set_i32(kmen::ZALOHAVYPL, 0);
    std::vector<pel::editors::wageitems::TProtocolLine> protocol;
    const auto t0 = Clock::now();
    const auto r = pel::editors::wageitems::ComputeWageAdvances(list, nullptr, services, true, false, protocol);
    const auto t1 = Clock::now();
    std::int64_t sum = 0;
    for (const std::uint8_t* e : records) {
      std::int32_t advance = 0;
      // Copied by memcpy because the field's offset need not be aligned for a 32-bit read.
      std::memcpy(&advance, e + kmen::ZALOHA.offset, 4);
      sum += advance + e[kmen::ZALOHANAUCET.offset];
    }
    const auto t2 = Clock::now();
    // Keeps the compiler from dropping the baseline loop, whose sum is not used otherwise.
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(r.account_total);
    computation += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["employees"] = kEmployees;
  state.counters["x_plain"] = plain > 0 ? computation / plain : 0;
}
BENCHMARK(BM_AdvanceComputation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

PEL_BENCHMARK_MAIN()
