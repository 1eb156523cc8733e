#pragma once
// The folder of one employee's documents: the company's documents folder
// (parameter P329, as stored) with the employee ID below it, each made
// when missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pel::codelists {

// The folder as a native path with its closing separator; nullopt after
// "Cesta pro dokumenty ( ... ) nenalezena." naming the folder that is
// missing and cannot be made (a stored folder that is not a whole path, or
// names "." or "..", is refused with its own message).
[[nodiscard]] std::optional<std::string> EmployeeDocumentsFolder(std::string_view stored, std::int32_t employee_id);

}  // namespace pel::codelists
