/*
 * Leads from the GUID of a form to a label naming its employee: the code list gives a code, the
 * code the employee ID, and the context's look-up the name. Where a step finds nothing, the result
 * is 0 or an empty text.
 */
#include "filings/jmhz/dzmh/JmhzAnswerContext.h"

#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"

namespace pel::filings::jmhz::dzmh {

std::string TrimControls(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

std::function<std::optional<std::string>(std::int32_t)> MasterListNames(master::TExtObjectListKmen* employees) {
  // The returned function keeps the bare pointer, so the list has to outlive it; a null list names
  // nobody.
  return [employees](std::int32_t id) -> std::optional<std::string> {
    if (employees == nullptr) return std::nullopt;
    master::Type_Kmen_obj* found = employees->FindById(id);
    if (found == nullptr) return std::nullopt;
    return found->FullName(false);
  };
}

std::int32_t EmployeeIdOfFormGuid(const std::vector<TFormGuidEntry>* list, std::string_view guid) {
  const std::string wanted = core::utf8_upper(TrimControls(guid));
  if (list == nullptr || wanted.empty()) return 0;
  for (const TFormGuidEntry& entry : *list) {
    if (core::utf8_upper(entry.text).find(wanted) != std::string::npos) {
      // The division drops the four form and history digits: code 1230102 gives employee 123.
      return static_cast<std::int32_t>(entry.code / 10000);
    }
  }
  return 0;
}

std::string EmployeeLabelOfFormGuid(const TJmhzAnswerContext* context, std::string_view guid, std::int32_t* id) {
  if (id != nullptr) *id = 0;
  if (context == nullptr || context->form_guids == nullptr || TrimControls(guid).empty()) return {};
  const std::int32_t found = EmployeeIdOfFormGuid(context->form_guids, guid);
  if (found == 0 || !context->employee_name) return {};
  const std::optional<std::string> name = context->employee_name(found);
  if (!name) return {};
  // Set only once the name is known, so a non-zero ID always comes with a label.
  if (id != nullptr) *id = found;
  return "( IdZam:" + std::to_string(found) + " " + *name + " )";
}

}  // namespace pel::filings::jmhz::dzmh
