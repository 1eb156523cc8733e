/*
 * Stores an ELDP sheet list as the edited copy and opens the sheet editor on it. MoveToEditedCopy
 * has to come before OpenEldpSheetEditor: it writes the list whole through WriteEditedSheets and
 * then points the list at the new file, so that edits in place land there.
 */
#include "filings/eldp/forms/EldpEditedSheets.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "filings/eldp/forms/EldpFormOpeners.h"
#include "payrolldata/accounting/record_sheets.h"
#include "platform/files/shared_file.h"
#include "reports/insuranceforms/F_EvList.h"

namespace pel::filings::eldpforms {

namespace pd = payrolldata;

std::string EditedSheetsPath() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start ? start->GetEldpAFilePath() : std::string();
}

bool WriteEditedSheets(pd::TExtObjectListEvList& list, const std::string& path, std::string& error) {
  // Both halves of a sheet stand at the file record they were read from:
  // the sheet editor writes a sheet back at that record, so the file keeps
  // its order.
  std::map<std::int32_t, std::pair<pd::Type_EvList_obj*, pd::Type_EvList_obj*>> by_position;
  for (int i = 0; i < list.Count(); ++i) {
    pd::Type_EvList_obj* half = list.RecordAt(i, -1);
    if (half == nullptr) continue;
    // An odd order number is the first half of its pair, an even one the second. The map sorts by
    // file position, whatever order the list is in.
    auto& pair = by_position[half->FilePosition()];
    (half->OrderNumber() % 2 == 1 ? pair.first : pair.second) = half;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(by_position.size() * pd::kEvListFileRecordLength);
  std::int32_t expected = 0;
  try {
    for (const auto& [position, pair] : by_position) {
      // Positions must run 0, 1, 2 without a gap. With 0, 1 and 3 the third pass expects 2, finds
      // 3 and reports sheet 4.
      if (position != expected++ || pair.first == nullptr || pair.second == nullptr) {
        error = "Listy ELDP nejsou úplné (list číslo " + std::to_string(position + 1) + ")";
        return false;
      }
      pd::TEvListRecord first, second;
      pair.first->CopyToRecord(first);
      pair.second->CopyToRecord(second);
      pd::TEvListFileRecord file;
      pd::SheetToFileRecord(first, second, file);
      bytes.insert(bytes.end(), file.begin(), file.end());
    }
  } catch (const core::RangeError& e) {
    error = e.what();
    return false;
  }
  // Everything was converted in memory first, so a value out of range has returned before the file
  // is touched.
  return platform::write_file_atomically(path, bytes, &error, platform::FileModeRule::DataFile);
}

bool MoveToEditedCopy(pd::TExtObjectListEvList& sheets) {
  // The editor writes the sheet in place: it gets the edited copy, never
  // the computation's file.
  const std::string edited = EditedSheetsPath();
  // True without writing: there is no path, or the list already works on the copy.
  if (edited.empty() || sheets.GetFileName() == edited) return true;
  std::string error;
  if (!WriteEditedSheets(sheets, edited, error)) {
    core::InformOk("Chyba", std::string(kEldpSaveFailed) + (error.empty() ? "" : "\r" + error));
    return false;
  }
  // Reached only after a successful write. If reopening fails, the list still carries the new name
  // and the result stays true.
  sheets.CloseFile();
  sheets.SetFileName(edited);
  try {
    sheets.OpenForRead();
  } catch (const std::exception&) {
  }
  return true;
}

bool OpenEldpSheetEditor(const base::AppContext& context, pd::TExtObjectListEvList& list, std::int32_t key) {
  if (const auto* openers = context.FindLayerOpeners<TEldpFormOpeners>();
      openers != nullptr && openers->open_sheet_editor)
    return openers->open_sheet_editor(list, key);
  reports::ShowRegistrationListsForm(list, key);
  return true;
}

}  // namespace pel::filings::eldpforms
