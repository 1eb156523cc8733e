// The sick-leave notices: loading MZ_DPN25.DTA of 60,000 notices (six for
// each of 10,000 employees) into the list with its case keys, building the
// cases from it with their current states already up to date (10,000 more
// records, nothing written), and merging a batch of 2,000 received notices into it
// (each run on a fresh copy of the file); loading the older MZ_DPN.DTA of
// 60,000 notices with every notice matched to one of 10,000 employees and
// its cases built. The baseline reads the same file plainly and counts the
// notices per decision number by offsets.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <map>

#include "bench_main.h"
#include "bench_plain.h"
#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/records/DpnList.h"
#include "sickleave/records/EmployeeMatching.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using namespace pel::sickleave::dpn25;
namespace fs = std::filesystem;

constexpr int kEmployees = 10000;
// Must equal the number of kinds listed in the loops of Folder and OlderFolder, since the checks
// and counters multiply by it.
constexpr int kPerEmployee = 6;
// Every second received notice goes to employee i * 4, at most 1998 * 4 = 7992, which has to stay
// below kEmployees for the notice to meet a stored case.
constexpr int kReceived = 2000;

// The decision number depends on the employee alone, so all notices of one employee belong to one
// case; the notification number comes from id and differs for each notice. Employee 5 gets
// decision R100005 and internal number 6.
Type_Dpn_obj notice(int employee, int kind, int id) {
  Type_Dpn_obj r;
  r.SetDecisionNumber("R" + std::to_string(100000 + employee));
  r.SetKind(static_cast<std::uint8_t>(kind));
  r.SetNotificationId(std::to_string(1000000 + id));
  r.SetInternalId(employee + 1);
  r.SetEmployeeId(employee + 1);
  // Only kind 2 carries a second date, packed as day, month from bit 8 and year from bit 16. The
  // day is id % 28 + 1, valid in any month: id 49 gives 22 March 2026.
  if (kind == 2)
    r.Fields().set(SECOND_DATE, pel::core::WordToDate(static_cast<std::uint32_t>((id % 28 + 1) | (3 << 8) | (2026 << 16))));
  r.Fields().set(EMPLOYEE_SURNAME, "Zaměstnanec" + std::to_string(employee));
  r.Fields().set(EMPLOYEE_FIRST_NAME, "Jan");
  r.Fields().set(PERSON_SURNAME, "Zaměstnanec" + std::to_string(employee));
  r.Fields().set(kDoctor.provider, "Nemocnice Na Kopci");
  r.Fields().set(kStayAddress[0].street, "Dlouhá 12");
  return r;
}

// STORED.DTA is written once and only copied from afterwards; the lists work on MZ_DPN25.DTA, so
// what a run writes there is undone by the next fresh().
struct Folder {
  Folder() {
    dir = fs::temp_directory_path() / ("pel_bench_dpn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "MZ_DPN25.LCK");
    std::ofstream out(dir / "STORED.DTA", std::ios::binary);
    std::array<std::uint8_t, kFileRecordLength> f{};
    int id = 0;
    for (int e = 0; e < kEmployees; ++e) {
      // One start, three notices of kind 2, then kinds 5 and 3, with id running on across
      // employees: employee 8 has ids 48 to 53, the first of kind 2 being 49.
      // BM_MergeReceivedNotices relies on this order.
      for (int k : {1, 2, 2, 2, 5, 3}) {
        ImageToFile(notice(e, k, id++).RecordBuffer(), f);
        out.write(reinterpret_cast<const char*>(f.data()), f.size());
      }
    }
  }
  ~Folder() { fs::remove_all(dir); }
  // Returns the same path each time and overwrites the file there, so no list from an earlier call
  // should still be in use.
  std::string fresh() const {
    fs::copy_file(dir / "STORED.DTA", dir / "MZ_DPN25.DTA", fs::copy_options::overwrite_existing);
    return (dir / "MZ_DPN25.DTA").string();
  }
  fs::path dir;
};

// Built on first use and shared by all the benchmarks; the directory is deleted when the program
// ends.
const Folder& folder() {
  static const Folder f;
  return f;
}

// The older file of the same notices, each naming its person by birth
// number for the matching.
pel::sickleave::dpn::Type_Dpn_obj older_notice(int employee, int kind, int id) {
  pel::sickleave::dpn::Type_Dpn_obj r;
  r.SetDecisionNumber("R" + std::to_string(100000 + employee));
  r.SetKind(static_cast<std::uint8_t>(kind));
  r.SetNotificationId(std::to_string(1000000 + id));
  r.SetInternalId(employee + 1);
  if (kind == 2) r.SetSecondDate(static_cast<std::uint32_t>((id % 28 + 1) | (3 << 8) | (2026 << 16)));
  // The birth number is the link to employees(), which must form it in the same way. It needs LL
  // because 8001010000 is beyond a 32-bit int.
  r.SetPerson("Jan", "Zaměstnanec" + std::to_string(employee), std::to_string(8001010000LL + employee), 0);
  r.Fields().set(pel::sickleave::dpn::kDoctor.provider, "Nemocnice Na Kopci");
  r.Fields().set(pel::sickleave::dpn::kStayAddress[0].street, "Dlouhá 12");
  return r;
}

// The file lies in the directory of folder(), which is therefore constructed first and destroyed
// last; its destructor removes this file too.
struct OlderFolder {
  OlderFolder() {
    path = (folder().dir / "MZ_DPN.DTA").string();
    std::ofstream(folder().dir / "MZ_DPN.LCK");
    std::ofstream out(path, std::ios::binary);
    std::array<std::uint8_t, pel::sickleave::dpn::kFileRecordLength> f{};
    int id = 0;
    for (int e = 0; e < kEmployees; ++e) {
      for (int k : {1, 2, 2, 2, 5, 3}) {
        pel::sickleave::dpn::ImageToFile(older_notice(e, k, id++).RecordBuffer(), f);
        out.write(reinterpret_cast<const char*>(f.data()), f.size());
      }
    }
  }
  std::string path;
};

const OlderFolder& older_folder() {
  static const OlderFolder f;
  return f;
}

// Numbers and names follow the same pattern as older_notice, so each of the 10,000 identities fits
// exactly six notices.
std::vector<pel::sickleave::EmployeeIdentity> employees() {
  std::vector<pel::sickleave::EmployeeIdentity> out;
  for (int e = 0; e < kEmployees; ++e) {
    pel::sickleave::EmployeeIdentity i;
    i.id = e + 1;
    i.birth_number = std::to_string(8001010000LL + e);
    i.surname = "Zaměstnanec" + std::to_string(e);
    i.first_name = "Jan";
    out.push_back(std::move(i));
  }
  return out;
}

// The baseline: the file read whole, the kind and the decision number of
// every record taken by offset, the records counted per decision number.
void BM_PlainCountNotices(benchmark::State& state) {
  const std::string path = folder().fresh();
  // Kept outside the loop so that its memory can be reused from one read to the next.
  std::vector<char> buffer;
  for (auto _ : state) {
    const std::size_t size = pel::bench::PlainReadFile(path, buffer);
    std::map<std::string, int> per_decision;
    // The condition leaves out an incomplete record at the end of the file.
    for (std::size_t at = 0; at + kFileRecordLength <= size; at += kFileRecordLength) {
      const auto* r = reinterpret_cast<const unsigned char*>(buffer.data() + at);
      // The kinds written by Folder are 1, 2, 3 and 5, so none of its records is skipped here.
      if (r[8] > 6) continue;
      // The text is stored as a length byte at 87 followed by the characters; the length is capped
      // at 18 so that a larger byte cannot pull in the data behind the field. R100000 has length
      // 7.
      ++per_decision[std::string(reinterpret_cast<const char*>(r + 88), std::min<std::size_t>(r[87], 18))];
    }
    if (per_decision.size() != kEmployees) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(per_decision.size());
  }
  state.counters["notices"] = kEmployees * kPerEmployee;
}
BENCHMARK(BM_PlainCountNotices)->Unit(benchmark::kMillisecond);

void BM_LoadNoticesAndBuildCases(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  const std::string path = folder().fresh();
  {
    // The first load writes the current state of every case; the runs
    // measured find them current and write nothing.
    TExtObjectListDpn25 list(path);
    if (list.Load({}) != pel::core::LoadResult::Loaded) state.SkipWithError("not loaded");
    TExtObjectListNeschopenka25 cases(list);
    (void)cases.Load({});
  }
  // Taken after the first load, so it already includes the 10,000 state records; a state appended
  // during a measured run would make the file longer and fail the check below.
  const auto size = fs::file_size(path);
  for (auto _ : state) {
    TExtObjectListDpn25 list(path);
    list.EnableDecisionKeys();
    if (list.Load({}) != pel::core::LoadResult::Loaded) state.SkipWithError("not loaded");
    // The cases are built on the list and declared after it, so they are destroyed before it.
    TExtObjectListNeschopenka25 cases(list);
    if (cases.Load({}) != pel::core::LoadResult::Loaded || cases.Count() != kEmployees)
      state.SkipWithError("cases not built");
    if (fs::file_size(path) != size) state.SkipWithError("a current state was written");
    benchmark::DoNotOptimize(cases.Count());
  }
  // Seven records for each employee, the six notices and the state written by the first load:
  // 70,000 in all.
  state.counters["notices"] = kEmployees * (kPerEmployee + 1);
}
BENCHMARK(BM_LoadNoticesAndBuildCases)->Unit(benchmark::kMillisecond);

void BM_LoadOlderNoticesMatchAndBuildCases(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  // Unlike the newer file, this one is read in place without a fresh copy for each call.
  const std::string path = older_folder().path;
  // The index is built once, outside the timing; only the lookups in it are measured.
  const pel::sickleave::EmployeeIndex index(employees());
  for (auto _ : state) {
    // A new matcher for each run, so that Assignments() can be compared with the 60,000 notices of
    // a single load.
    pel::sickleave::OlderNoticeMatcher matcher(index);
    pel::sickleave::dpn::TExtObjectListDpn list(path);
    list.EnableDecisionKeys();
    if (list.Load({}) != pel::core::LoadResult::Loaded) state.SkipWithError("not loaded");
    // Every notice gets its employee before the cases are built from the list.
    for (int i = 0; i < list.Count(); ++i) matcher.AssignEmployee(*list.At(i));
    if (matcher.Assignments() != kEmployees * kPerEmployee) state.SkipWithError("not every notice matched");
    pel::sickleave::dpn::TExtObjectListNeschopenka cases(list);
    if (cases.Load({}) != pel::core::LoadResult::Loaded || cases.Count() != kEmployees)
      state.SkipWithError("cases not built");
    benchmark::DoNotOptimize(cases.Count());
  }
  state.counters["notices"] = kEmployees * kPerEmployee;
}
BENCHMARK(BM_LoadOlderNoticesMatchAndBuildCases)->Unit(benchmark::kMillisecond);

// This file has no state records yet, so it loads 60,000 where BM_LoadNoticesAndBuildCases loads
// 70,000; the difference between the two is not the building of cases alone.
void BM_LoadNotices(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  const std::string path = folder().fresh();
  for (auto _ : state) {
    TExtObjectListDpn25 list(path);
    list.EnableDecisionKeys();
    if (list.Load({}) != pel::core::LoadResult::Loaded || list.Count() != kEmployees * kPerEmployee)
      state.SkipWithError("not loaded");
    list.SortByIndex(kOrderStored, -1, false);
    benchmark::DoNotOptimize(list.Count());
  }
  state.counters["notices"] = kEmployees * kPerEmployee;
}
BENCHMARK(BM_LoadNotices)->Unit(benchmark::kMillisecond);

void BM_MergeReceivedNotices(benchmark::State& state) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  for (auto _ : state) {
    // Copying, loading, sorting and preparing the batch are not timed. The timer runs again from
    // ResumeTiming to the end of the body, so the destruction of the lists is included with the
    // merge.
    state.PauseTiming();
    const std::string path = folder().fresh();
    TExtObjectListDpn25 list(path);
    list.EnableDecisionKeys();
    if (list.Load({}) != pel::core::LoadResult::Loaded) state.SkipWithError("not loaded");
    list.SortByIndex(kOrderStored, -1, false);
    TExtObjectListDpn25 batch("");
    // Half newer durations of stored cases, half starts of new cases.
    for (int i = 0; i < kReceived; ++i) {
      // Even i gives employees 0, 8, 16 up to 7992, who have stored cases; odd i gives 10001 to
      // 11999, who have none. Ids from 9000000 keep the notification numbers clear of the stored
      // ones.
      Type_Dpn_obj r = i % 2 == 0 ? notice(i * 4, 2, 9000000 + i) : notice(kEmployees + i, 1, 9000000 + i);
      // Replaces the date derived from the new id by that of the employee's first stored notice of
      // kind 2, whose id is employee * 6 + 1. For i = 2 that is employee 8, id 49 and day 22,
      // where the new id would have given day 19.
      if (i % 2 == 0)
        r.Fields().set(SECOND_DATE, pel::core::WordToDate(static_cast<std::uint32_t>(((i * 4 * kPerEmployee + 1) % 28 + 1) |
                                                                          (3 << 8) | (2026 << 16))));
      batch.Add(std::make_unique<Type_Dpn_obj>(r.RecordBuffer()));
    }
    batch.SortByIndex(kOrderBatch, -1, false);
    pel::sickleave::NoticeProtocol protocol;
    state.ResumeTiming();
    const auto added = list.AddReceivedNotices(batch, nullptr, &protocol);
    // The result is tested before its size is read; all 2,000 must be added, none dropped as a
    // duplicate.
    if (!added || added->size() != kReceived) state.SkipWithError("not every notice was added");
  }
  state.counters["received"] = kReceived;
}
// The count is fixed because the library would otherwise repeat the whole untimed load until
// enough timed work had been gathered.
BENCHMARK(BM_MergeReceivedNotices)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
