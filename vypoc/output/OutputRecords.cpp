#include "vypoc/output/OutputRecords.h"

#include "core/text/S_NUM.h"

namespace pel::vypoc {

std::size_t TVetaMzInstr::DetailOff(int i) {
  if (i < 1 || i > 4) throw core::RangeError("Index mimo rozsah pole DETAIL");
  return records::instr::kDetail + static_cast<std::size_t>(i - 1) * records::instr::kDetailSize;
}

std::size_t TVetaDochazky::DayOff(int day) {
  if (day < 1 || day > 31) throw core::RangeError("Index mimo rozsah pole DEN");
  return 4 + static_cast<std::size_t>(day - 1) * 24;
}

std::size_t TVetaDochazky::SlotOff(int day, int slot) {
  if (slot < 1 || slot > 3) throw core::RangeError("Index mimo rozsah pole ODCHYLKA");
  return DayOff(day) + 4 + static_cast<std::size_t>(slot - 1) * 4;
}

}  // namespace pel::vypoc
