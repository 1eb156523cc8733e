#pragma once
// The edited copy of the period's record sheets (LZ_ELDPA.DTA) that both
// list screens write, and the sheet editor they open on a half: the
// computation's LZ_ELDP.DTA is never written by a window.

#include <cstdint>
#include <string>

namespace pel::base {
class AppContext;
}
namespace pel::payrolldata {
class TExtObjectListEvList;
}

namespace pel::filings::eldpforms {

inline constexpr const char* kEldpSaveFailed = "List ELDP se nepodařilo uložit. Změny zůstaly neuložené.";

// The edited copy's path of the current period; empty without start
// parameters.
[[nodiscard]] std::string EditedSheetsPath();

// Writes every half of the list, two by two as file records, as the
// edited copy at `path` in one atomic replace; false with `error` filled
// when the list cannot be stored (an odd number of halves, a value the
// file cannot hold) or the write failed, the file then as it was.
[[nodiscard]] bool WriteEditedSheets(payrolldata::TExtObjectListEvList& list, const std::string& path,
                                     std::string& error);

// Before the sheet editor writes a sheet in place, the list moves to the
// edited copy (written whole first); false after telling the user when the
// copy cannot be written.
[[nodiscard]] bool MoveToEditedCopy(payrolldata::TExtObjectListEvList& list);

// The context's sheet editor, else ShowRegistrationListsForm.
bool OpenEldpSheetEditor(const base::AppContext& context, payrolldata::TExtObjectListEvList& list, std::int32_t key);

}  // namespace pel::filings::eldpforms
