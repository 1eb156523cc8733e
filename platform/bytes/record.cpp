#include "platform/bytes/record.h"

#include <stdexcept>

namespace platform {

void StdRecordRange::OutOfRecord(std::size_t offset, std::size_t width, std::size_t size) {
  throw std::out_of_range("field " + std::to_string(offset) + "+" + std::to_string(width) +
                          " outside a record of " + std::to_string(size) + " bytes");
}

}  // namespace platform
