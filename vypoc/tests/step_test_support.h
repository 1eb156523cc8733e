#pragma once
// What the tests of the pay steps share.  One employee's month: a run
// context of the processed period with an employee in a full-time contract,
// the files the steps write open in a temporary folder and read back with
// their texts decoded.  A table of cases run each on a fresh context.  For
// whole runs, the company's files set and read in their stored bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/U_WDKJXR.h"
#include "master/kmen/KmenLayout.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/param_fields.h"
#include "samples/run_fixture.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputRecords.h"

namespace pel::vypoc::step_test {

// Every record of a period file, in order.
template <class Rec>
[[nodiscard]] std::vector<Rec> ReadAll(const std::unique_ptr<kontroly::TPeriodFile>& file) {
  std::vector<Rec> out;
  for (std::int32_t i = 0; i < file->RecordCount(); ++i) {
    Rec r;
    file->ReadRecord(i, r);
    out.push_back(r);
  }
  return out;
}

// A text of an output file as the clerk reads it: unscrambled, in UTF-8.
[[nodiscard]] inline std::string Decoded(const std::string& stored) {
  return core::ToUtf8(core::CodeTable::Kamenicky, kontroly::JXRDEKODUJSTR(stored));
}

// The days of a month of the Gregorian calendar.
[[nodiscard]] inline int DnyVMesici(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : d[m - 1];
}

// One employee's month.  The employee (ID_ZAM 7, personal number 107) is of
// category 1 in an employment contract; the steps' tests add what their
// cases need and open the files their steps write.
class StepMonth {
 public:
  StepMonth(int year, int month) : ctx_(std::make_unique<TRunContext>()) {
    namespace kmen = master::kmen;
    TRunContext& c = *ctx_;
    pel::testsupport::SetParamNumber(c.PR, "ROKZPRAC", year);
    pel::testsupport::SetParamNumber(c.PR, "MESZPRAC", month);
    c.FMT = 2;
    kontroly::TKmenVeta m = c.Mz();
    m.set_i32(kmen::ID_ZAM, 7);
    m.set_i32(kmen::OSCIS, 107);
    m.set_u8(kmen::KATZPRAC, 1);
    m.set_u8(kmen::PRACSTAV, 0);
    m.set_u8(kmen::PRACPOMER, 0);
    c.PRACSTAV = 0;
  }

  TRunContext& ctx() { return *ctx_; }
  kontroly::TKmenVeta mz() { return ctx_->Mz(); }

  // One instruction line; the first two detail pairs, decoded.
  struct Instr {
    std::string text;
    std::string d1, k1, d2, k2;
  };
  [[nodiscard]] std::vector<Instr> Instructions() {
    std::vector<Instr> out;
    for (const TVetaMzInstr& r : ReadAll<TVetaMzInstr>(ctx_->files.INSTR)) {
      out.push_back(Instr{Decoded(r.text(instr::POPIS)), Decoded(r.text(instr::DETAIL_TEXT, 1)),
                          Decoded(r.text(instr::DETAIL_VALUE, 1)), Decoded(r.text(instr::DETAIL_TEXT, 2)),
                          Decoded(r.text(instr::DETAIL_VALUE, 2))});
    }
    return out;
  }
  [[nodiscard]] bool HasInstruction(const std::string& prefix) {
    for (const Instr& i : Instructions()) {
      if (i.text.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  [[nodiscard]] std::vector<TVetaSrazekProTisk> Deductions() { return ReadAll<TVetaSrazekProTisk>(ctx_->files.SRAZ); }

 protected:
  // A new, empty period file of the month in the temporary folder.
  void Create(std::unique_ptr<kontroly::TPeriodFile>& file, const std::string& name, std::int32_t length) {
    file = std::make_unique<kontroly::TPeriodFile>(dir_.path() + name, length, false,
                                                   kontroly::TPeriodFile::Mode::Create);
  }

  samples::TempDir dir_;
  std::unique_ptr<TRunContext> ctx_;
};

// One case of a table: its own set-up and its checks.
template <class Context>
struct StepCase {
  const char* name;
  std::function<void(Context&)> setup;
  std::function<void(Context&)> check;
};

// Each case on a fresh context: the set-up all cases share, the case's own,
// the step, the case's checks.
template <class Context>
void RunCases(const std::vector<StepCase<Context>>& cases,
              const std::type_identity_t<std::function<void(Context&)>>& step,
              const std::type_identity_t<std::function<void(Context&)>>& common = {}) {
  for (const StepCase<Context>& c : cases) {
    SCOPED_TRACE(c.name);
    Context w;
    if (common) common(w);
    c.setup(w);
    step(w);
    c.check(w);
  }
}

// --- Whole runs: the company's files in their stored bytes ----------------

constexpr std::size_t kKmen = 16381;  // a master record of MZ_KMEN.DTA
constexpr std::size_t kMesp = 29;     // an item of MZ_MESP.DTA

// A little-endian whole number of 1, 2 or 4 bytes (signed) at off.
[[nodiscard]] inline std::int64_t Get(const std::string& s, std::size_t off, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) {
    v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(s.at(off + i))) << (8 * i);
  }
  if (width == 4) return static_cast<std::int32_t>(v);
  if (width == 2) return static_cast<std::int16_t>(v);
  return static_cast<std::int64_t>(v);
}

inline void Put(std::string& s, std::size_t off, std::int64_t v, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) s.at(off + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A field of master record n (1 ...) in the file's bytes.
[[nodiscard]] inline std::size_t At(int n, const master::Field& f) {
  return static_cast<std::size_t>(n) * kKmen + f.offset;
}

// One item of the month's input as the file stores it.
struct MespItem {
  int slot;  // 1-22 deviations, 23-44 wage items, 45-66 deductions
  int code;
  int kc = 0;
  int word17 = 0;
  int byte19 = 0;  // last day of a deviation
  int byte20 = 0;  // first day of a deviation
};

// A full-day deviation from day `od` to day `do_`.
[[nodiscard]] inline MespItem FullDayDeviation(int slot, int code, int od, int do_) {
  return MespItem{slot, code, 0, 0, do_, od};
}

// The items of master record fpos in MZ_MESP.DTA, the file grown as needed.
inline void WriteItems(const samples::RunFixture& f, int fpos, std::int32_t id,
                       const std::vector<MespItem>& items) {
  std::string mesp = f.read_data_file("MZ_MESP.DTA");
  const std::size_t need = kMesp * (static_cast<std::size_t>(fpos) * 66 + 1);
  if (mesp.size() < need) mesp.resize(need, '\0');
  for (const MespItem& it : items) {
    const std::size_t off = kMesp * static_cast<std::size_t>(fpos * 66 - 65 + it.slot - 1);
    Put(mesp, off, id, 4);
    Put(mesp, off + 4, it.kc, 4);
    Put(mesp, off + 15, it.code, 2);
    Put(mesp, off + 17, it.word17, 2);
    Put(mesp, off + 19, it.byte19, 1);
    Put(mesp, off + 20, it.byte20, 1);
  }
  samples::write_file_at(f.data_dir() + "MZ_MESP.DTA", mesp);
}

// The run's instruction lines: personal number and decoded text.
[[nodiscard]] inline std::vector<std::pair<std::int32_t, std::string>> RunInstructions(
    const samples::RunFixture& f) {
  std::vector<std::pair<std::int32_t, std::string>> out;
  const std::string instr = f.read_data_file("MZ_INSTR.DTA");
  const auto delka = static_cast<std::size_t>(kDelkaInstr);
  for (std::size_t off = 0; off + delka <= instr.size(); off += delka) {
    TVetaMzInstr r;
    std::copy(instr.begin() + static_cast<std::ptrdiff_t>(off), instr.begin() + static_cast<std::ptrdiff_t>(off + delka),
              r.Bytes().begin());
    out.emplace_back(r.i32(instr::OSCIS), Decoded(r.text(instr::POPIS)));
  }
  return out;
}

}  // namespace pel::vypoc::step_test
