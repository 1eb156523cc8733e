#pragma once
// One employee's month for the tests of the end-of-month steps: a run
// context with the processed month, a master record in the employee list
// (a small master file in a temporary folder), and the instruction, output
// item, attendance and protocol files open there so that what the steps
// write can be read back.

#include <cstdint>
#include <string>
#include <vector>

#include "kontroly/files/PeriodRecords.h"
#include "vypoc/steps_outputs/VetaVystupu.h"
#include "vypoc/tests/step_test_support.h"

namespace pel::vypoc::outputs_test {

namespace kmen = master::kmen;

// One record of the gross-wage file: wage item, crowns, hours, days.
struct Listek {
  std::uint8_t druh = 0;
  std::int32_t kc = 0;
  std::int32_t hod = 0;
  std::int32_t dny = 0;
};

class Mesic : public step_test::StepMonth {
 public:
  Mesic(int year, int month);

  // Puts the current master record (and the others given, each with its
  // own ID_ZAM) into a master file and the employee list; the current one
  // is entry 1.
  void DoSeznamu(const std::vector<kontroly::TKmenRecord>& dalsi = {});
  // Writes the employee's block of the gross-wage file (header with the
  // records' count, then the records) and links it from the list entry.
  void HrubeMzdy(const std::vector<Listek>& listky, int pocet_v_hlavicce = -1);

  [[nodiscard]] std::vector<TVetaVystupu> Vystupy();
  [[nodiscard]] std::vector<TVetaDochazky> Dochazka();
  [[nodiscard]] std::vector<kontroly::TVetaProtokoluChyb> Protokol();
  // Scrambled in the program's code page, as master texts are stored.
  [[nodiscard]] static std::string Ulozeny(const std::string& utf8);
};

}  // namespace pel::vypoc::outputs_test
