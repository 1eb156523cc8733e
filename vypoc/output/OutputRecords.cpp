#include "vypoc/output/OutputRecords.h"

#include "core/text/S_NUM.h"

namespace pel::vypoc {

std::size_t TVetaMzInstr::DetailOff(int i) {
  if (i < 1 || i > 4) throw core::RangeError("Index mimo rozsah pole DETAIL");
  return records::instr::kDetail + static_cast<std::size_t>(i - 1) * records::instr::kDetailSize;
}

void TVetaDochazky::OutOfRange(const char* array) {
  throw core::RangeError(std::string("Index mimo rozsah pole ") + array);
}

}  // namespace pel::vypoc
