#pragma once
// A run context for one employee of the wage steps: the processed period,
// an instruction file in a temporary folder and setters of the master
// record's rows; the instruction lines are read back as texts.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kontroly/files/KmenVeta.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/param_fields.h"
#include "vypoc/context/TRunContext.h"

namespace pel::vypoc::wages_test {

namespace kmen = master::kmen;

struct TInstrukce {
  std::string text;
  std::array<std::string, 4> label;
  std::array<std::string, 4> value;
};

class WagesContext {
 public:
  explicit WagesContext(int rok = 2026, int mes = 3);

  TRunContext ctx;
  [[nodiscard]] kontroly::TKmenVeta mz() { return ctx.Mz(); }
  void Set(const master::Field& f, std::int32_t v, int index = 0) { mz().set_num(f, v, index); }
  [[nodiscard]] std::int32_t Get(const master::Field& f, int index = 0) { return mz().num(f, index); }
  void Pr(const char* name, std::int32_t v) { pel::testsupport::SetParamNumber(ctx.PR, name, v); }
  // Supplement row 1 ... 5 of the master record.
  void Pp(int radek, int druh, int typ, std::int32_t sazba);
  // Deduction row 0 ... 49.
  void Sr(int radek, int poradi, int druh, std::int32_t zustatek);
  [[nodiscard]] std::int32_t Zustatek(int radek);
  // TABMMHOD[row][1].
  void MinMzdaHod(int row, std::int16_t v);
  // The instruction lines written so far, in UTF-8.
  [[nodiscard]] std::vector<TInstrukce> Instrukce();
  [[nodiscard]] bool MaInstrukci(const std::string& text_start);

 private:
  samples::TempDir dir_;
};

}  // namespace pel::vypoc::wages_test
