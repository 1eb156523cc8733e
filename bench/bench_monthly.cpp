// The month's items of 10,000 employees: merging an item file of 50,000
// wage-item rows (five per employee) into the employee blocks, filling
// every employee's three item lists through one open stream of the blocks,
// and filling every employee's wage-list month tables (twelve months, 34
// values a month) through one open stream of the wage-list file.
// Each is set against a plain baseline measured in the same run: for the
// merge, pread/pwrite of each row's block and master record with the row
// copied in; for the fills, a plain read() of the block or wage-list file.
// "x_plain" is the measured time divided by the baseline at its fastest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "base/layouts/jmenovka.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "bench_main.h"
#include "bench_plain.h"

namespace {

using namespace pel;
using namespace pel::payrolldata;

constexpr int kEmployees = 10000;
constexpr int kRowsPerEmployee = 5;
// 50,000 rows; the merge and the fill both compare their counts with it.
constexpr int kRows = kEmployees * kRowsPerEmployee;
constexpr std::size_t kMaster = master::kmen::kSize;
constexpr std::size_t kBlock = kMonthlyRecordLength;

// The label of a file's record 0, of which the streams check only the kind
// letter.
void put_kind_letter(std::vector<std::uint8_t>& file, char letter) {
  namespace jmenovka = base::jmenovka;
  // Only the label's span is handed to the view, so the setter works within the first record.
  platform::ByteView(std::span<std::uint8_t>(file).first(jmenovka::kSize)).set(jmenovka::IDENTSOUBORU, letter);
}

// The stream is a temporary, closed at the end of the statement, so the data has left its buffer
// before the caller starts a clock or opens the file.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The members depend on their order: they are built from top to bottom, so installed can use
// period and dir can use company, and they are destroyed in reverse, which ends the installed
// period before the object it came from.
struct Setup {
  std::unique_ptr<platform::ScopedDialogHost> dialogs =
      std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 2, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  std::string dir = company.period_data_dir();
  std::vector<std::uint8_t> item_file;
  std::vector<std::uint8_t> empty_blocks;
  std::vector<std::uint8_t> full_blocks;

  Setup() {
    base::SetNetworkLockingOn(false);
    // Record 0 is the label, so employee e sits in record e and the file has one record more than
    // there are employees.
    std::vector<std::uint8_t> kmen((kEmployees + 1) * kMaster, 0);
    put_kind_letter(kmen, 'K');
    for (int e = 1; e <= kEmployees; ++e) {
      master::FieldBytes r(std::span<std::uint8_t>(kmen).subspan(static_cast<std::size_t>(e) * kMaster, kMaster));
      r.set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(e));
      // The ids run from 1001 to 11000. The offsets in plain_merge() and the size of by_id rest on
      // this range.
      r.set_i32(master::kmen::ID_ZAM, 1000 + e);
    }
    write_file(dir + "MZ_KMEN.DTA", kmen);
    std::vector<std::uint8_t> kmen2(master::kmen2::kSize, 0);
    put_kind_letter(kmen2, 'K');
    write_file(dir + "MZ_KMEN2.DTA", kmen2);
    write_file(dir + "MZ_KMEN.LCK", {});
    write_file(dir + "MZ_MESP.LCK", {});
    // A label of 29 bytes, then one block per employee without gaps: the block of employee e
    // starts at 29 + (e - 1) * kBlock.
    empty_blocks.assign(29 + kEmployees * kBlock, 0);
    put_kind_letter(empty_blocks, 'M');
    item_file.assign(29 + kRows * 29, 0);
    put_kind_letter(item_file, 'M');
    full_blocks = empty_blocks;
    for (int i = 0; i < kRows; ++i) {
      // The rows go round the whole staff five times, so rows of one employee lie 10,000 apart:
      // employee 1 owns rows 0, 10000, 20000, 30000 and 40000.
      const int e = 1 + i % kEmployees;
      TVetaMesp v;
      v.set(mesp::ID_ZAM, 1000 + e);
      v.set(mesp::KC, 100 + i);
      v.set(mesp::KODMPOL, 105);
      std::copy(v.Bytes().begin(), v.Bytes().end(), item_file.begin() + 29 + i * 29);
      // The round decides the slot, 23 to 27 counted from 1. Row 10000 belongs to employee 1 and
      // goes to slot 24, which is 23 * 29 = 667 bytes into the block.
      const int slot = 23 + i / kEmployees;
      std::copy(v.Bytes().begin(), v.Bytes().end(), full_blocks.begin() + 29 + (e - 1) * kBlock + (slot - 1) * 29);
    }
  }
};

// Built by the first benchmark that asks and kept for the rest, so files that a benchmark changes
// must be written anew by whoever needs them fresh.
Setup& setup() {
  static Setup s;
  return s;
}

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Each row: its block read, the row copied into the first free slot, the
// block written back, the master record read and written back.
double plain_merge() {
  Setup& s = setup();
  // Starts from empty blocks and ahead of the clock; blocks filled by an earlier run would push
  // the search for a free slot further on.
  write_file(s.dir + "MZ_MESP.DTA", s.empty_blocks);
  const auto t0 = Clock::now();
  const int items = ::open((s.dir + "MZ_MESPM.DTA").c_str(), O_RDONLY);
  const int blocks = ::open((s.dir + "MZ_MESP.DTA").c_str(), O_RDWR);
  const int kmen = ::open((s.dir + "MZ_KMEN.DTA").c_str(), O_RDWR);
  std::vector<std::uint8_t> rows(s.item_file.size());
  if (::read(items, rows.data(), rows.size()) < 0) return 0;
  std::vector<std::uint8_t> block(kBlock), master(kMaster);
  // From the last row to the first, so employee 1 gets row 40000 in his first free slot and row 0
  // in his fifth.
  for (int i = kRows - 1; i >= 0; --i) {
    const std::int32_t id = bench::PlainI32(rows.data() + 29 + i * 29);
    // The first id, 1001, has block 0 right behind the label, at offset 29.
    const off_t at = 29 + static_cast<off_t>(id - 1001) * kBlock;
    if (::pread(blocks, block.data(), kBlock, at) != static_cast<ssize_t>(kBlock)) return 0;
    // Index 22 is slot 23 counted from 1. A slot is free while the id at its start is zero. The
    // search has no bound of its own: it relies on blocks that began empty and on five rows per
    // employee, so it stops at index 26 at the latest.
    int free_slot = 22;
    while (bench::PlainI32(block.data() + free_slot * 29) != 0) ++free_slot;
    std::copy_n(rows.data() + 29 + i * 29, 29, block.data() + free_slot * 29);
    if (::pwrite(blocks, block.data(), kBlock, at) != static_cast<ssize_t>(kBlock)) return 0;
    // Here 1000 is subtracted, not 1001, because record 0 of the master file is the label: id 1001
    // is record 1.
    const off_t m = static_cast<off_t>(id - 1000) * kMaster;
    if (::pread(kmen, master.data(), kMaster, m) != static_cast<ssize_t>(kMaster)) return 0;
    // The number of slots now taken, 1 after the employee's first row and 5 after his last.
    master[20] = static_cast<std::uint8_t>(free_slot - 21);
    if (::pwrite(kmen, master.data(), kMaster, m) != static_cast<ssize_t>(kMaster)) return 0;
  }
  ::close(items);
  ::close(blocks);
  ::close(kmen);
  return seconds_since(t0);
}

// Only the merge itself is timed. Writing the files, reading the staff, loading the rows and
// binding them are repeated for each iteration outside the clock.
void BM_MergeItemFileOf50000Rows(benchmark::State& state) {
  Setup& s = setup();
  double plain_best = 1e9, total = 0;
  for (auto _ : state) {
    // Written again each time because the merge is expected to leave no item file behind, as the
    // check at the end of the loop demands.
    write_file(s.dir + "MZ_MESPM.DTA", s.item_file);
    plain_best = std::min(plain_best, plain_merge());
    // The plain merge has just filled these blocks, so they are emptied again to give the measured
    // merge the same start.
    write_file(s.dir + "MZ_MESP.DTA", s.empty_blocks);
    auto ms = master::TKmenStream::CreateWithSecondFile(s.dir + "MZ_KMEN.DTA");
    std::vector<std::unique_ptr<master::Type_Kmen_obj>> staff;
    for (int e = 1; e <= kEmployees; ++e) {
      master::KmenImage image;
      (void)ms->ReadRecord(image, e, false, false);
      staff.push_back(master::Type_Kmen_obj::CreateFromRecord(image));
    }
    auto list = TExtObjectListMSO::CreateWageItems(ms.get(), nullptr);
    if (list->LoadFile(nullptr) != core::LoadResult::Loaded || list->Count() != kRows)
      state.SkipWithError("item file not loaded");
    // Bound as the caller binds: the rows of each employee to its object.
    std::vector<master::Type_Kmen_obj*> by_id(kEmployees + 1001, nullptr);
    // Indexed by the id itself; the highest, 11000, is the last of the 11,001 elements.
    for (auto& k : staff) by_id[k->EmployeeId()] = k.get();
    for (int i = 0; i < list->Count(); ++i) list->RecordAt(i)->SetMaster(by_id[list->RecordAt(i)->EmployeeId()]);
    const auto t0 = Clock::now();
    list->MergeIntoEmployeeBlocks();
    const double t = seconds_since(t0);
    state.SetIterationTime(t);
    total += t;
    // The list is gone before the look at the folder, so the check sees the state after its
    // destructor too.
    list.reset();
    if (std::filesystem::exists(s.dir + "MZ_MESPM.DTA")) state.SkipWithError("rows left in the item file");
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  // The mean of the merges over the fastest plain run, so a slow baseline run does not flatter the
  // result.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_MergeItemFileOf50000Rows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The caller sizes the buffer to the file's length. Short reads are continued until the buffer is
// full, or until read() reports the end or an error.
double plain_read_file(const std::string& path, std::vector<char>& buffer) {
  const auto t0 = Clock::now();
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::size_t got = 0;
  while (fd >= 0 && got < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (fd >= 0) ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
  return seconds_since(t0);
}

void BM_FillMonthlyItemsOf10000Employees(benchmark::State& state) {
  Setup& s = setup();
  // Once is enough: the loop only reads this file.
  write_file(s.dir + "MZ_MESP.DTA", s.full_blocks);
  auto ms = master::TKmenStream::CreateWithSecondFile(s.dir + "MZ_KMEN.DTA");
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> staff;
  for (int e = 1; e <= kEmployees; ++e) {
    master::KmenImage image;
    (void)ms->ReadRecord(image, e, false, false);
    staff.push_back(master::Type_Kmen_obj::CreateFromRecord(image));
  }
  std::vector<char> buffer(s.full_blocks.size());
  double plain_best = 1e9, total = 0;
  // Some reads ahead of the loop, so that the best baseline is not left to a first read from a
  // cold cache.
  for (int i = 0; i < 5; ++i) plain_best = std::min(plain_best, plain_read_file(s.dir + "MZ_MESP.DTA", buffer));
  for (auto _ : state) {
    plain_best = std::min(plain_best, plain_read_file(s.dir + "MZ_MESP.DTA", buffer));
    // Frees the lists of the previous iteration before the clock starts, so each fill begins
    // without them and the freeing is not measured.
    for (auto& k : staff) FreeMonthlyItemLists(*k);
    const auto t0 = Clock::now();
    // Opening the stream is part of the measured time, but it happens once for the whole staff.
    auto stream = TMSOstream::Create(s.dir + "MZ_MESP.DTA");
    int items = 0;
    for (auto& k : staff) {
      (void)LoadMonthlyItemsFromStream(*k, ms.get(), *stream, TMsoLinks{}, {});
      items += MonthlyItemsOf(*k)->wage_items->Count();
    }
    const double t = seconds_since(t0);
    // Guards against a fill that is fast because it loaded too little: five items for each of
    // 10,000 employees must come to 50,000.
    if (items != kRows) state.SkipWithError("wrong item count");
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_FillMonthlyItemsOf10000Employees)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

// The items expected per month, 34 in all. Over twelve months and 10,000 employees the fill must
// deliver 4,080,000, so a change to the groups written below has to be matched here.
constexpr int kWageValuesPerMonth = 4 + 10 + 15 + 4 + 1;

void BM_FillWageListsOf10000Employees(benchmark::State& state) {
  Setup& s = setup();
  const std::string path = s.dir + "MZ_MZLMP.DTA";
  {
    std::vector<std::uint8_t> file((kEmployees + 1) * static_cast<std::size_t>(kWageListDRecordLength), 0);
    put_kind_letter(file, 'L');
    for (int e = 1; e <= kEmployees; ++e) {
      // One sheet per employee behind the label record, so employee e starts at e times the record
      // length.
      platform::ByteView sheet = WageListFields(std::span<std::uint8_t>(file).subspan(
          static_cast<std::size_t>(e) * kWageListDRecordLength, static_cast<std::size_t>(kWageListDRecordLength)));
      sheet.set(mzlmp::ID_ZAM, 1000 + e);
      for (int m = 1; m <= 12; ++m) {
        // The month's block is a writable view into the sheet, so the values set below land
        // directly in the file image.
        platform::ByteView block = WageListFields(sheet.writable_bytes(mzlmp::MESIC, m));
        block.set(mzlmes::SKUP5, 1, e);
        for (int i = 0; i < 10; ++i) block.set(mzlmes::SKUP2, 1 + i, 100 + i);
        // Spread over the group instead of side by side: positions 1, 8, 15 and so on up to 99.
        for (int i = 0; i < 15; ++i) block.set(mzlmes::SKUP1, 1 + 7 * i, 1000 + i);
        for (int i = 0; i < 4; ++i) block.set(mzlmes::SKUP3, 1 + i, 5);
        block.set(mzlmes::SKUP4L, 1, std::uint16_t{1});
      }
    }
    write_file(path, file);
  }
  auto ms = master::TKmenStream::CreateWithSecondFile(s.dir + "MZ_KMEN.DTA");
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> staff;
  for (int e = 1; e <= kEmployees; ++e) {
    master::KmenImage image;
    (void)ms->ReadRecord(image, e, false, false);
    staff.push_back(master::Type_Kmen_obj::CreateFromRecord(image));
  }
  // Exactly the file's length, label included, so the plain read covers the whole file.
  std::vector<char> buffer((kEmployees + 1) * static_cast<std::size_t>(kWageListDRecordLength));
  double plain_best = 1e9, total = 0;
  for (int i = 0; i < 3; ++i) plain_best = std::min(plain_best, plain_read_file(path, buffer));
  for (auto _ : state) {
    plain_best = std::min(plain_best, plain_read_file(path, buffer));
    // Outside the clock, as in the item fill, so that every iteration builds the tables anew.
    for (auto& k : staff) FreeWageListTables(*k);
    const auto t0 = Clock::now();
    auto stream = TMzlPolStream::CreateForRead(path, 0);
    std::int64_t items = 0;
    for (auto& k : staff) {
      (void)LoadWageListsForMaster(*k, *stream, 0, false);
      items += WageListTablesOrNull(*k)->full_items->Count();
    }
    const double t = seconds_since(t0);
    // The product is formed in 64 bits from its first factor on, to match the type of the count.
    if (items != static_cast<std::int64_t>(kEmployees) * 12 * kWageValuesPerMonth) state.SkipWithError("wrong item count");
    state.SetIterationTime(t);
    total += t;
  }
  // The tables of the last iteration are still there. Freeing them takes the employee objects, so
  // it must come before staff is destroyed.
  for (auto& k : staff) FreeWageListTables(*k);
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
}
BENCHMARK(BM_FillWageListsOf10000Employees)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
