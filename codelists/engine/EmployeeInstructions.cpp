/*
 * Holds a loaded protocol and answers questions about one employee by binary search. `sorted_`
 * holds plain pointers to records owned by `log_`, ordered by MzErrorLogSubNumber; Mark and TextOf
 * depend on that order. Whatever changes the list must call Index again before the next lookup, as
 * Remove does.
 */
#include "codelists/engine/EmployeeInstructions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/text/S_STR.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/ProtocolText.h"

namespace pel::codelists {

using payrolldata::Type_MzErrorLog_obj;

TEmployeeInstructions::TEmployeeInstructions(std::unique_ptr<payrolldata::TExtObjectListMzErrorLog> log)
    : log_(std::move(log)) {
  Index();
}

std::unique_ptr<TEmployeeInstructions> TEmployeeInstructions::Load(const std::string& file) {
  const std::string found = platform::resolve_path_case(file);
  std::error_code ec;
  if (!std::filesystem::exists(found, ec)) return nullptr;
  try {
    auto log = std::make_unique<payrolldata::TExtObjectListMzErrorLog>(false, found);
    // The protocol belongs to the computation: the list only reads it.
    log->SetDeleteFileOnDestroy(false);
    if (log->Load(nullptr) != core::LoadResult::Loaded || log->Count() == 0) return nullptr;
    log->CloseFile();
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<TEmployeeInstructions>(new TEmployeeInstructions(std::move(log)));
  } catch (const std::exception&) {
    return nullptr;
  }
}

void TEmployeeInstructions::Index() {
  sorted_.clear();
  for (int i = 0; i < log_->Count(); ++i)
    if (Type_MzErrorLog_obj* e = log_->RecordAt(i)) sorted_.push_back(e);
  // The sort must be stable: entries with the same number keep the file's order, which decides the
  // entry Mark judges by and the order of the texts in TextOf.
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Type_MzErrorLog_obj* a, const Type_MzErrorLog_obj* b) {
    return a->MzErrorLogSubNumber() < b->MzErrorLogSubNumber();
  });
}

int TEmployeeInstructions::Mark(std::int32_t personal_number) const {
  const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), personal_number,
                                   [](const Type_MzErrorLog_obj* e, std::int32_t n) { return e->MzErrorLogSubNumber() < n; });
  // lower_bound gives the first entry not below the number: among 5, 9, 9 a search for 7 stops at
  // the first 9, so equality has to be tested as well.
  if (it == sorted_.end() || (*it)->MzErrorLogSubNumber() != personal_number) return 0;
  return (*it)->MzErrorLogSeverity() == 1 ? 1 : 2;
}

std::string TEmployeeInstructions::TextOf(const std::string& key) const {
  const std::string trimmed = core::TrimSpaces(key);
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
  // The whole key must be a number: "12a" is refused because parsing ends before the "a", and
  // "-12" parses but is refused as negative.
  if (trimmed.empty() || ec != std::errc() || end != trimmed.data() + trimmed.size() || number < 0) return {};
  std::string text;
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), number,
                             [](const Type_MzErrorLog_obj* e, std::int32_t n) { return e->MzErrorLogSubNumber() < n; });
  for (; it != sorted_.end() && (*it)->MzErrorLogSubNumber() == number; ++it) {
    const std::string line = tableview::NormalizeProtocolText((*it)->MzErrorLogMessage(), false);
    // An empty line is always found, so an entry without text adds no separator.
    if (text.find(line) != std::string::npos) continue;
    if (!text.empty()) text += "\r";
    text += line;
  }
  return text;
}

bool TEmployeeInstructions::Remove(std::int32_t personal_number) {
  // Number 0 counts as done without touching the protocol.
  if (personal_number == 0) return true;
  const bool removed = log_->RemoveEmployees({std::to_string(personal_number)});
  log_->CloseFile();
  // The old pointers may refer to removed records, so the index is rebuilt whether or not the
  // removal succeeded.
  Index();
  return removed;
}

}  // namespace pel::codelists
