// The record sheets of 10,000 employees built from master records held in
// memory and written to LZ_ELDP.DTA, against the plain baseline of filling
// the same number of 1000-byte file records with memcpy and writing them
// out with one write().

#include <benchmark/benchmark.h>
#include "testsupport/main/test_dirs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "filings/eldp/creation/EldpCreation.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

namespace km = pel::master::kmen;
namespace ec = pel::filings::eldpcreation;

constexpr int kEmployees = 10000;

pel::samples::TempDir& Dir() {
  static pel::samples::TempDir dir{pel::samples::TempDir::AtProcessStart{}};
  return dir;
}

// The employees are built once, on the first call, and owned by this vector for the rest of the
// process. The benchmark fetches them before its loop, which keeps their construction out of the
// measured time.
std::vector<std::unique_ptr<pel::master::Type_Kmen_obj>>& Employees() {
  static std::vector<std::unique_ptr<pel::master::Type_Kmen_obj>> people = [] {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    std::vector<std::unique_ptr<pel::master::Type_Kmen_obj>> out;
    out.reserve(kEmployees);
    for (int n = 1; n <= kEmployees; ++n) {
      auto k = std::make_unique<pel::master::Type_Kmen_obj>();
      // The fields are written into an image, which SetRecord then hands back to the employee. The
      // dated items are set after that, on top of the finished record.
      pel::master::KmenImage image = k->Image();
      auto f = image.rec.f();
      f.set_i32(km::OSCIS, n);
      f.set_i32(km::ID_ZAM, 100000 + n);
      f.set_text(km::PRIJMENI, "PŘÍJMENÍ " + std::to_string(n));
      f.set_text(km::KRESTNI, "jméno");
      f.set_text(km::RODNECIS1, "856121");
      f.set_text(km::RODNECIS2, "1234");
      f.set_text(km::ADRESAOBEC, "Žďár nad Sázavou");
      f.set_text(km::ADRESAULICE, "Dlouhá");
      f.set_text(km::ADRESACISLO, std::to_string(n % 200 + 1));
      f.set_text(km::ADRESAPSC, "59101");
      f.set_u8(km::PRACPOMER, 1);
      // Every tenth employee gets state 20, an amount in MZDPOSKONCENIPP and a Y10 date, and every
      // twenty-fifth a Y63 date. That makes 1,000 and 400 employees, and 200 of them, the
      // multiples of 50, have both.
      f.set_u8(km::PRACSTAV, n % 10 == 0 ? 20 : 0);
      f.set_u8(km::SRAZITPOJISTNESOC, 1);
      f.set_i32(km::MZDPRODUCHOD, 400000 + n);
      f.set_i16(km::KDNYPOJISTENI, 365);
      f.set_i16(km::KDNYVYLOUCDOBY, static_cast<std::int16_t>(n % 7));
      f.set_i32(km::MZDPOSKONCENIPP, n % 10 == 0 ? 5000 : 0);
      for (int m = 1; m <= 12; ++m) f.set_ch(km::ROCNIUCASTDP, 'X', m);
      k->SetRecord(image, false);
      (void)k->SetItemByKey("Y3abc", "01.03.2015");
      if (n % 10 == 0) (void)k->SetItemByKey("Y10abc", "01.10.2026");
      if (n % 25 == 0) (void)k->SetItemByKey("Y63abc", "01.07.2026");
      out.push_back(std::move(k));
    }
    return out;
  }();
  return people;
}

// The plain records are equal except for their first four bytes, which take the running number.
// One pass writes 10,000,000 bytes.
void BM_PlainSheetRecords(benchmark::State& state) {
  const std::string path = Dir().path() + "PLAIN.DTA";
  std::vector<std::uint8_t> record(1000, 0);
  std::memcpy(record.data() + 8, "8561211234", 10);
  std::vector<std::uint8_t> file;
  for (auto _ : state) {
    // clear keeps the capacity, so the buffer is allocated in the first pass and reserve does
    // nothing in later ones.
    file.clear();
    file.reserve(static_cast<std::size_t>(kEmployees) * 1000);
    for (int n = 1; n <= kEmployees; ++n) {
      std::memcpy(record.data(), &n, sizeof n);
      file.insert(file.end(), record.begin(), record.end());
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A short write counts as a failure too, because a partly written file would make the baseline
    // look faster than it is.
    if (fd < 0 || ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) state.SkipWithError("write");
    if (fd >= 0) ::close(fd);
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_PlainSheetRecords)->Unit(benchmark::kMillisecond);

void BM_EldpCreation(benchmark::State& state) {
  ::platform::ScopedDialogHost host{std::make_unique<::platform::RecordingDialogHost>()};
  auto& people = Employees();
  // The inputs are assembled anew in each pass, so collecting the 10,000 pointers is part of the
  // measured time. They are borrowed: the static vector still owns the employees.
  for (auto _ : state) {
    ec::EldpCreationInputs in;
    in.generated_path = Dir().path() + "LZ_ELDP.DTA";
    in.edited_path = Dir().path() + "LZ_ELDPA.DTA";
    in.context.period = {2026, 12, true};
    // A fixed date after the end of the 2026 period, so the work does not depend on the day the
    // benchmark is run.
    in.context.today = pel::core::PackDate(15, 1, 2027);
    in.context.activity = [](pel::master::Type_Kmen_obj&) { return '1'; };
    for (auto& k : people) in.employees.push_back(k.get());
    ec::EldpCreationResult result;
    // One sheet per employee is expected. Without the count, a run that passed over some employees
    // would report a flattering time.
    if (!ec::CreateEldpSheets(5, in, result) || result.sheets != kEmployees) state.SkipWithError("creation");
  }
  state.counters["records"] = kEmployees;
}
BENCHMARK(BM_EldpCreation)->Unit(benchmark::kMillisecond);

}  // namespace

PEL_BENCHMARK_MAIN()
