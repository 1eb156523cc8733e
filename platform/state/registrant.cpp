#include "platform/state/registrant.h"

#include <stdexcept>

namespace platform {

std::string registrant_text(const std::source_location& where) {
  // The file without its folders, so the text does not depend on where the
  // sources were built.
  std::string_view file = where.file_name();
  if (const std::size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(where.function_name()) + " (" + std::string(file) + ":" + std::to_string(where.line()) + ")";
}

void refuse_double_registration(std::string_view registry, std::string_view key, std::string_view first,
                                std::string_view second) {
  throw std::logic_error(std::string(registry) + " " + std::string(key) + " is registered twice: by " +
                         std::string(first) + " and by " + std::string(second));
}

}  // namespace platform
