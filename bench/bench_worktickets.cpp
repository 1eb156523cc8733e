// The work-ticket module's batch work: merging a set of workplaces into the
// period's gross wages and report set (10,000 employees over ten
// workplaces, three records each), and recomputing a time-ticket file with
// the rebuild of its index (10,000 tickets of the 1,500 employees a
// recomputation takes at most). Each beside a plain baseline in the same
// run: the same bytes read with pread(), the fields changed by offset and
// the files written with write(), fsync() and rename() like the suite's
// safe writes.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_plain.h"
#include "platform/bytes/record.h"
#include "records/layouts/dazud.h"
#include "samples/TempDir.h"
#include "worktickets/files/employees.h"
#include "worktickets/files/report_set.h"
#include "worktickets/files/tickets.h"
#include "worktickets/pricing/recompute.h"
#include "worktickets/transfer/hmz_import.h"

namespace pel::worktickets {
namespace {

constexpr int kWorkplaces = 10;
constexpr int kMergeEmployees = 10000;
constexpr int kRecordsPerEmployee = 3;
// Tied to the limit of the recomputation, so that the benchmark stays at the largest permitted set
// when the limit changes.
constexpr int kRecomputeEmployees = static_cast<int>(kRecomputeMaxEmployees);
constexpr int kRecomputeTickets = 10000;
const TPayrollPeriod kPeriod{3, 2026, 11, 'I'};
// Its first three values repeat those of kPeriod. The files are labelled with this one while the
// merge is asked for kPeriod, so the two are to be changed together.
const TWtLabel kLabel{3, 2026, 11, false};

// Writes a temporary file beside the target and renames it over the target. Any failure up to the
// rename aborts the process, because a time measured over an incomplete write would mean nothing.
void PlainWrite(const std::string& path, const std::vector<char>& bytes) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  // write() may take fewer bytes than offered; the loop goes on from where it stopped.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the swap, and the folder after it, as every safe
  // write of the suite's files is.
  if (::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
  // The folder with its slash: "/tmp/a/plain.idx" gives "/tmp/a/". Without a slash rfind returns
  // npos, npos + 1 wraps to 0 and the text is empty; the open then fails and the folder flush is
  // left out.
  const std::string dir = path.substr(0, path.rfind('/') + 1);
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Ten workplace pairs in a period folder, employees 1 ... 10,000 spread
// over them; every personal number n has the ID n + 500,000.
struct MergeSet {
  MergeSet() {
    folder = dir.make_dir("mzdy");
    // File names are joined to the folder with a bare +, so it has to end with a slash.
    if (folder.back() != '/') folder += '/';
    for (int w = 1; w <= kWorkplaces; ++w) {
      // Only the gross-wage file starts with a label record; the report set starts directly with
      // its first record. The plain walk below depends on this difference.
      Bytes gross = MakeLabelRecord(kLabel, kGrossWageRecordLength, 'H');
      Bytes sessions;
      // Workplace w takes every tenth employee starting at w: workplace 3 has 3, 13 and so on up
      // to 9993. That makes 1,000 employees and 3,000 records in each file, with no employee in
      // two workplaces.
      for (int e = w; e <= kMergeEmployees; e += kWorkplaces) {
        for (int r = 0; r < kRecordsPerEmployee; ++r) {
          // The filler byte is 10, 11 or 12, so that the three records of an employee differ. The
          // number is set afterwards, since the filler covers the whole record.
          Bytes g(kGrossWageRecordLength, static_cast<std::uint8_t>(r + 10));
          platform::ByteView(std::span<std::uint8_t>(g)).set(payrolldata::dazud::OSCIS, e);
          gross.insert(gross.end(), g.begin(), g.end());
          Bytes s(hmzses::kSize, static_cast<std::uint8_t>(r + 1));
          platform::ByteView(std::span<std::uint8_t>(s)).set(hmzses::EMPLOYEE, e);
          sessions.insert(sessions.end(), s.begin(), s.end());
        }
      }
      WriteWholeFile(folder + GrossWageFileOf(w), gross);
      WriteWholeFile(folder + ReportSetFileOf(w), sessions);
    }
    // The ID differs from the personal number for every employee, so the merge has to look up and
    // replace each number and cannot just copy the records.
    for (int e = 1; e <= kMergeEmployees; ++e) ids.emplace(e, e + 500000);
  }
  samples::TempDir dir;
  std::string folder;
  std::unordered_map<std::int32_t, std::int32_t> ids;
};

// Built at the first call and shared by the merge and its baseline, which both read the same
// workplace files from it.
MergeSet& Merge() {
  static MergeSet set;
  return set;
}

void BM_MergeWorkplaceSet(benchmark::State& state) {
  auto& set = Merge();
  // A personal number that is not in the table yields no ID. The plain baseline skips such
  // records; here every number is known.
  const TEmployeeIdOf id_of = [&set](std::int32_t pn) -> std::optional<std::int32_t> {
    const auto f = set.ids.find(pn);
    if (f == set.ids.end()) return std::nullopt;
    return f->second;
  };
  for (auto _ : state) {
    // Finding the workplaces is part of each pass and is timed with the merge.
    const auto loaded = LoadedWorkplaces(set.folder);
    const auto gross = MergeGrossWages(set.folder, loaded, kPeriod, id_of);
    const bool sessions = MergeReportSets(set.folder, loaded, id_of);
    // 30,000 records go in but one position per employee is expected, hence the comparison with
    // 10,000.
    if (!gross.Ok || !sessions || gross.Positions.size() != kMergeEmployees) state.SkipWithError("merge failed");
    benchmark::DoNotOptimize(gross.Positions.size());
  }
  state.counters["employees"] = kMergeEmployees;
}

void BM_MergeWorkplaceSet_Plain(benchmark::State& state) {
  auto& set = Merge();
  std::vector<char> in;
  for (auto _ : state) {
    std::vector<char> gross;
    std::vector<char> sessions;
    // For each ID the record number of its first gross wage; emplace leaves an existing entry
    // alone, so the second and third record change nothing.
    std::unordered_map<std::int32_t, std::int32_t> first;
    for (int w = 1; w <= kWorkplaces; ++w) {
      const std::size_t g = bench::PlainReadFile(set.folder + GrossWageFileOf(w), in);
      // The label is taken from the first workplace only; after that gross is no longer empty.
      if (gross.empty()) gross.assign(in.begin(), in.begin() + kGrossWageRecordLength);
      // Starts behind the label and stops before an incomplete record at the end.
      for (std::size_t p = kGrossWageRecordLength; p + kGrossWageRecordLength <= g; p += kGrossWageRecordLength) {
        const auto f = set.ids.find(bench::PlainI32(&in[p]));
        if (f == set.ids.end()) continue;
        // Has to run before the record is appended: the size then gives the number the record is
        // about to get, with the label as record 0. Employee 1 gets 1 and employee 11, after three
        // records, gets 4.
        first.emplace(f->second, static_cast<std::int32_t>(gross.size() / kGrossWageRecordLength));
        const std::size_t at = gross.size();
        gross.insert(gross.end(), in.begin() + static_cast<std::ptrdiff_t>(p),
                     in.begin() + static_cast<std::ptrdiff_t>(p + kGrossWageRecordLength));
        // The copied record still carries the personal number in its first four bytes; the ID goes
        // over it in the copy, and the input stays as read.
        std::memcpy(&gross[at], &f->second, 4);
      }
      // This reuses the buffer of the gross wages, which is possible only because all their wanted
      // records have been copied out by now.
      const std::size_t s = bench::PlainReadFile(set.folder + ReportSetFileOf(w), in);
      // Records of 42 bytes with the number at byte 5, and no label to step over.
      for (std::size_t p = 0; p + 42 <= s; p += 42) {
        const auto f = set.ids.find(bench::PlainI32(&in[p + 5]));
        if (f == set.ids.end()) continue;
        const std::size_t at = sessions.size();
        sessions.insert(sessions.end(), in.begin() + static_cast<std::ptrdiff_t>(p),
                        in.begin() + static_cast<std::ptrdiff_t>(p + 42));
        std::memcpy(&sessions[at + 5], &f->second, 4);
      }
    }
    // Names of their own, so the workplace files that every pass reads are not overwritten.
    PlainWrite(set.folder + "plain_dazud.dta", gross);
    PlainWrite(set.folder + "plain_ses.dta", sessions);
    benchmark::DoNotOptimize(first.size());
  }
  state.counters["employees"] = kMergeEmployees;
}

// A module folder: 1,500 employees and 10,000 time tickets of rate type 1
// (the employee's hourly wage), 7.50 hours each, spread over them.
struct RecomputeSet {
  RecomputeSet() {
    folder = dir.path();
    if (folder.back() != '/') folder += '/';
    employees.LoadIndexFile(folder + kEmployeeListFileName);
    for (int e = 1; e <= kRecomputeEmployees; ++e) {
      Type_DazudNdx_obj x;
      x.PersonalNumber = e;
      x.Name = "Zaměstnanec " + std::to_string(e);
      // Wages run from 15001 to 16500, which also fit the 16-bit rate field that the plain
      // baseline writes. wage_of repeats them for its lookup.
      x.HourlyWage = 15000 + e;
      x.AverageEarnings = 20000;
      x.DailyHours = 800;
      x.IndexPosition = static_cast<std::uint16_t>(e);
      employees.Records().push_back(x);
      wage_of.emplace(e, x.HourlyWage);
    }
    if (!employees.SaveAll()) std::abort();
    TTicketFile file;
    file.Label = MakeLabelRecord(kLabel, kTicketRecordLength, 'C');
    for (int t = 0; t < kRecomputeTickets; ++t) {
      Type_HCUM_obj ticket;
      // Tickets are dealt out in turn: 10,000 over 1,500 employees gives seven each to employees 1
      // to 1000 and six to the others.
      ticket.SetPersonalNumber(t % kRecomputeEmployees + 1);
      ticket.SetWageKind(10);
      ticket.SetRateType(1);
      ticket.SetHours(750);
      file.Records.push_back(ticket);
    }
    WriteTicketFile(folder + kTimeTicketFileName, file, 0);
    params.Set(201, 2500);
    // Zero bytes in the size of 1,501 employee records; the baseline writes them out just for
    // their volume.
    list_bytes.assign(static_cast<std::size_t>(kRecomputeEmployees + 1) * kEmployeeRecordLength, 0);
  }
  samples::TempDir dir;
  std::string folder;
  TExtObjectListDazudNda employees;
  TSupplementParams params;
  std::unordered_map<std::int32_t, std::int32_t> wage_of;
  std::vector<char> list_bytes;
};

RecomputeSet& Recompute() {
  static RecomputeSet set;
  return set;
}

// The folder and the employee list are not reset between passes, so each pass starts from what the
// one before left.
void BM_RecomputeTimeFile(benchmark::State& state) {
  auto& set = Recompute();
  for (auto _ : state) {
    if (!RecomputeWageTables(1, {set.folder, set.folder, set.folder}, kLabel, set.employees, set.params, 0)) {
      state.SkipWithError("recomputation refused");
    }
  }
  state.counters["employees"] = kRecomputeEmployees;
  state.counters["tickets"] = kRecomputeTickets;
}

void BM_RecomputeTimeFile_Plain(benchmark::State& state) {
  auto& set = Recompute();
  std::vector<char> in;
  for (auto _ : state) {
    const std::size_t size = bench::PlainReadFile(set.folder + kTimeTicketFileName, in);
    // A copy of the whole file with its label; the fields are then changed in place and the copy
    // is written out as it is.
    std::vector<char> out(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(size));
    // Entries are found by personal number, not by order of arrival. Number 1500 needs the entry
    // at 1500, hence one more than there are employees; entry 0 stays zero.
    std::vector<char> index((kRecomputeEmployees + 1) * kIndexRecordLength, 0);
    std::vector<std::uint8_t> counts(kRecomputeEmployees + 1, 0);
    std::size_t n = 0;
    // n is counted in the loop header, so a ticket skipped with continue still uses up its number
    // and later slots keep matching positions in the file.
    for (std::size_t p = kTicketRecordLength; p + kTicketRecordLength <= size; p += kTicketRecordLength, ++n) {
      char* t = &out[p];
      const std::int32_t pn = bench::PlainI32(t + 1);
      const auto f = set.wage_of.find(pn);
      // This also guards the index: only numbers from 1 to 1500 are in the table, so a foreign
      // number cannot reach outside the vectors.
      if (f == set.wage_of.end()) continue;
      std::int16_t hours = 0;
      std::memcpy(&hours, t + 12, 2);
      const auto rate = static_cast<std::uint16_t>(f->second);
      // Hours are in hundredths and the wage comes out in whole units of a hundredth of the rate:
      // 15001 * 750 / 10000 = 1125.075 gives 1125. In the default rounding mode a half goes to the
      // even number, so 15020, which gives 1126.5, becomes 1126.
      const auto wage = static_cast<std::int32_t>(std::nearbyint(f->second * static_cast<double>(hours) / 10000.0));
      std::memcpy(t + 26, &rate, 2);
      std::memcpy(t + 45, &wage, 4);
      char* entry = &index[static_cast<std::size_t>(pn) * kIndexRecordLength];
      std::memcpy(entry, &pn, 4);
      const auto slot = static_cast<std::int32_t>(n + 1);
      // An entry holds the number in bytes 0 to 3, the count in byte 4 and the slots from byte 5.
      // The count is raised only after the slot is stored: employee 1 gets slot 1 at byte 5, then
      // slot 1501 at byte 9.
      std::memcpy(entry + 5 + 4 * counts[static_cast<std::size_t>(pn)], &slot, 4);
      entry[4] = static_cast<char>(++counts[static_cast<std::size_t>(pn)]);
    }
    // Three files, each with its own flush and rename, which makes up a good part of the
    // baseline's work.
    PlainWrite(set.folder + "plain.idx", index);
    PlainWrite(set.folder + "plain_plc.dta", out);
    PlainWrite(set.folder + "plain_mzdy.dtx", set.list_bytes);
  }
  state.counters["employees"] = kRecomputeEmployees;
  state.counters["tickets"] = kRecomputeTickets;
}

BENCHMARK(BM_MergeWorkplaceSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeWorkplaceSet_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeTimeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecomputeTimeFile_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pel::worktickets

PEL_BENCHMARK_MAIN()
