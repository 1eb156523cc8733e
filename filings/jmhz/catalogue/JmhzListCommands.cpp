/*
 * Runs two commands directly on the screen's report list. One shows the employer editor through a
 * callback and then refreshes two items in memory; the other changes a record's mark in memory,
 * writes that record and takes the change back if the write fails. The mark command also swaps the
 * list's file from reading to writing, so each return after its CloseFile goes through
 * ReopenForReading first.
 */
#include "filings/jmhz/catalogue/JmhzListCommands.h"

#include <exception>

#include "core/app/app_helpers.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"

namespace pel::filings::jmhz {

namespace {

// A null header gives an empty text, and the item's numeric value is dropped.
std::string HeaderItem(Type_ParJMHZHlas_obj* header, const char* key) {
  std::string text;
  double value = 0;
  if (header != nullptr) (void)header->GetItemByKey(key, text, value);
  return text;
}

// Back to reading, as the screen expects its file; a failure here leaves
// the file closed, which the next command of the screen opens again.
void ReopenForReading(TExtObjectListJMHZHlas26& list) {
  list.CloseFile();
  try {
    list.OpenForRead();
  } catch (const std::exception&) {
    list.CloseFile();
  }
}

}  // namespace

Type_JMHZHlas_obj* OpenJmhzEmployerEditor(TExtObjectListJMHZHlas26& list, const TJmhzEmployerEditorOpener& open,
                                          bool& saved, bool& header_item_changed) {
  // Set before the count is checked, so the kind changes even when the list is empty and no form
  // is shown.
  SetPropertyCatalogueKind(kCatalogueJmhzEmployerItems);
  if (list.Count() == 0) return nullptr;
  Type_JMHZHlas_obj* record = JMHZHlasRecordAt(list, 0, -1);
  if (record == nullptr) return nullptr;
  const TJmhzEmployerEditorResult result = open(*record, kJmhzEmployerEditorCaption);
  saved = result.Saved;
  header_item_changed = result.HeaderItemChanged;

  int position = -1;
  // Looked up by number after the form closes; the caller still gets the record that was shown,
  // whether or not this one is found.
  if (Type_JMHZHlas_obj* employer = FindJMHZHlasByNumber(list, 0, position, -1)) {
    (void)employer->SetItemByKey("3E80", HeaderItem(list.ParHlas(), "1B58"));
    (void)employer->SetItemByKey("2EE0", HeaderItem(list.ParHlas(), "3E8"));
  }
  return record;
}

bool SetJmhzRecordMark(TExtObjectListJMHZHlas26& list, int value, const std::vector<std::int32_t>& selection) {
  // Checked before the file is closed, so the error leaves it as it was, and selection.front()
  // below needs an element.
  if (selection.empty()) throw core::RangeError("Index 0 mimo rozsah pole!");
  list.CloseFile();
  try {
    list.OpenForWrite();
  } catch (const std::exception&) {
    core::InformOk("Info", "S daty se již pracuje nebo jiná chyba");
    ReopenForReading(list);
    return false;
  }
  int position = -1;
  Type_JMHZHlas_obj* record = FindJMHZHlasByNumber(list, selection.front(), position, -1);
  if (record == nullptr) {
    ReopenForReading(list);
    return false;
  }
  const std::uint8_t before = record->CancelMark();
  record->SetCancelMark(static_cast<std::uint8_t>(value));
  bool written = false;
  try {
    // A missing stream counts as a failed write, just like an exception.
    written = list.GetFileStream() != nullptr && list.GetFileStream()->WriteRecord(record->Record());
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    // The list shows what the file holds.
    record->SetCancelMark(before);
    core::InformOk("Chyba", "Značku zrušení hlášení JMHZ se nepodařilo zapsat do souboru " + list.GetFileName() +
                                ". Hlášení zůstává beze změny.");
  }
  ReopenForReading(list);
  return written;
}

bool SetJmhzRecordMark(TExtObjectListJMHZHlas26& list, int value) {
  return SetJmhzRecordMark(list, value, core::GlobalIntList());
}

}  // namespace pel::filings::jmhz
