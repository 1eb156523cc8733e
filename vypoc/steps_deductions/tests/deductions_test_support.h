#pragma once
// One employee's month for the tests of the deductions: a run context of the
// processed month with an employee in a full-time contract, the deduction
// rows, bankruptcy record and month's items a case needs, and the
// instruction and deduction files open in a temporary folder so that what
// the deductions write can be read back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kontroly/files/KmenVeta.h"
#include "testsupport/fixtures/TempDir.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputRecords.h"

namespace pel::vypoc::deductions_test {

namespace kmen = master::kmen;

// One deduction row of the master record.
struct Radek {
  int index = 0;  // 0 ... 49
  std::uint8_t poradi = 1;
  std::uint8_t druh = 0;
  std::int32_t sazba = 0;
  std::int32_t zustatek = 0;
  std::uint8_t zapis = 1;  // 0: deposited with the employer
  std::int32_t deponovano = 0;
  std::int32_t penustav = 0;
  bool bez_narizeni = false;
  std::string cisdokl{};
};

// One deduction item of the month's input (code 200 + kind).
struct Polozka {
  std::uint16_t kod = 0;
  std::int32_t kc = 0;
  std::uint16_t veritel = 0;
  std::int32_t kodprij = 0;
  std::uint8_t kodvystb = 0;
};

class Mesic {
 public:
  explicit Mesic(int year, int month = 2);

  TRunContext& ctx() { return *ctx_; }
  kontroly::TKmenVeta mz() { return ctx_->Mz(); }

  // Gross wage as wage item 10 and the employee's premiums and tax advance;
  // the paid wage is what is left of them.
  void Mzda(std::int32_t hruba, std::int32_t socialni = 0, std::int32_t zdravotni = 0, std::int32_t dan = 0);
  void Pridej(const Radek& r);
  void Pridej(const Polozka& p);
  void Odbory(std::uint8_t roh, std::int16_t sazba_promile, std::int16_t minimum = 0, std::int16_t maximum = 0);

  [[nodiscard]] std::int32_t RadekI32(int index, const master::Field& f);
  [[nodiscard]] std::uint8_t RadekU8(int index, const master::Field& f);

  struct Instr {
    std::string text;
    std::string d1, k1, d2, k2;
  };
  [[nodiscard]] std::vector<Instr> Instructions();
  [[nodiscard]] bool HasInstruction(const std::string& prefix);
  [[nodiscard]] std::vector<TVetaSrazekProTisk> Deductions();

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<TRunContext> ctx_;
};

}  // namespace pel::vypoc::deductions_test
