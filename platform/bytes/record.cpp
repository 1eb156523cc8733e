#include "platform/bytes/record.h"

#include <stdexcept>
#include <string>

namespace platform {

void StdRecordRange::OutOfRecord(std::size_t offset, std::size_t width, std::size_t size) {
  throw std::out_of_range("field " + std::to_string(offset) + "+" + std::to_string(width) +
                          " outside a record of " + std::to_string(size) + " bytes");
}

void StdRecordRange::OutOfIndex(std::string_view key, int index, int first, int last) {
  throw std::out_of_range("field " + std::string(key) + ": index " + std::to_string(index) + " outside " +
                          std::to_string(first) + "-" + std::to_string(last));
}

}  // namespace platform
