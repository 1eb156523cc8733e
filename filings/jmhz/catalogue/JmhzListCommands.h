#pragma once
// The two commands of the JMHZ report list screen done over its report
// list: the employer part's editor (submission header, summary, PVPOJ) and
// the cancellation mark of report records.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "filings/records/JmhzReportList.h"

namespace pel::filings::jmhz {

inline constexpr const char* kJmhzEmployerEditorCaption = "Editace JMHZ...údajů za podání(Souhrn/PVPOJ/Firma)";

// What the employer-part form answers when it closes: whether it saved the
// report file, and whether it changed item 10001 or 10007 while the header
// item "3E8" was filled.
struct TJmhzEmployerEditorResult {
  bool Saved = false;
  bool HeaderItemChanged = false;
};
// Shows the form modally over the record with the caption and frees it.
using TJmhzEmployerEditorOpener =
    std::function<TJmhzEmployerEditorResult(Type_JMHZHlas_obj& record, const std::string& caption)>;

// Switches the tree editor to the employer items, shows the form over the
// record at position 0 of the list (nothing and the flags untouched when
// the list is empty), then copies the header items "1B58" and "3E8" into
// the items "3E80" and "2EE0" of the record of employee number 0 (in
// memory, after every close). Answers the record the form showed.
Type_JMHZHlas_obj* OpenJmhzEmployerEditor(TExtObjectListJMHZHlas26& list, const TJmhzEmployerEditorOpener& open,
                                          bool& saved, bool& header_item_changed);

// Sets (1), clears (0) or turns over (2) the cancellation mark of the
// record whose employee number stands first in the selection and writes
// the record back. True when it was written. A file that cannot be opened
// for writing gives "S daty se již pracuje nebo jiná chyba"; a failed
// write is told too. The file is open for reading again afterwards, in
// every case. An empty selection is a core::RangeError.
bool SetJmhzRecordMark(TExtObjectListJMHZHlas26& list, int value, const std::vector<std::int32_t>& selection);
// The same with the program-wide selection of the list screens.
bool SetJmhzRecordMark(TExtObjectListJMHZHlas26& list, int value);

}  // namespace pel::filings::jmhz
