#pragma once
// One employee's month for the tests of the deductions: a run context of the
// processed month with an employee in a full-time contract, the deduction
// rows, bankruptcy record and month's items a case needs, and the
// instruction and deduction files open in a temporary folder so that what
// the deductions write can be read back.

#include <cstdint>
#include <string>

#include "vypoc/tests/step_test_support.h"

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

class Mesic : public step_test::StepMonth {
 public:
  explicit Mesic(int year, int month = 2);

  // Gross wage as wage item 10 and the employee's premiums and tax advance;
  // the paid wage is what is left of them.
  void Mzda(std::int32_t hruba, std::int32_t socialni = 0, std::int32_t zdravotni = 0, std::int32_t dan = 0);
  void Pridej(const Radek& r);
  void Pridej(const Polozka& p);
  void Odbory(std::uint8_t roh, std::int16_t sazba_promile, std::int16_t minimum = 0, std::int16_t maximum = 0);

  [[nodiscard]] std::int32_t RadekI32(int index, const master::Field& f);
  [[nodiscard]] std::uint8_t RadekU8(int index, const master::Field& f);
};

}  // namespace pel::vypoc::deductions_test
