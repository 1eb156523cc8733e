#pragma once
// What the answer reports borrow from the JMHZ list screen to name the
// employee behind a form: the code list of the month's form GUIDs (code =
// employee ID * 10000 + form and history digits, text holding the GUID) and
// a look-up of the employee's full name in the master list.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::filings::jmhz::dzmh {

struct TFormGuidEntry {
  std::int64_t code = 0;
  std::string text;
};

struct TJmhzAnswerContext {
  // Null: no list (the employee stays unnamed).
  const std::vector<TFormGuidEntry>* form_guids = nullptr;
  // The full name (surname first) of the employee with the ID; none when
  // the master list has no such employee, or is absent.
  std::function<std::optional<std::string>(std::int32_t id)> employee_name;
};

// The name look-up over a loaded master list (not owned).
[[nodiscard]] std::function<std::optional<std::string>(std::int32_t)> MasterListNames(
    master::TExtObjectListKmen* employees);

// The employee ID of the first entry whose text, in upper case, contains the
// trimmed GUID in upper case (its code / 10000); 0 when none does, for an
// empty GUID and without a list.
[[nodiscard]] std::int32_t EmployeeIdOfFormGuid(const std::vector<TFormGuidEntry>* list, std::string_view guid);

// "( IdZam:" + ID + " " + name + " )" for a found employee; empty otherwise.
[[nodiscard]] std::string EmployeeLabelOfFormGuid(const TJmhzAnswerContext* context, std::string_view guid,
                                                  std::int32_t* id = nullptr);

// Text without leading and trailing spaces and control characters.
[[nodiscard]] std::string TrimControls(std::string_view text);

}  // namespace pel::filings::jmhz::dzmh
