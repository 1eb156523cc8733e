/*
 * Serves the lists kept in fixed-record files: it reports refused or failed saves, replaces a file
 * whole, tests and fills length-prefixed strings in raw records, and builds and compares sort
 * keys. The functions keep no state between calls and signal failure through their return value.
 */
#include "payrolldata/accounting/list_guards.h"

#include <algorithm>

#include "core/recordlist/TObjectList.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

void ReportSaveError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

// The fixed false lets a save method return this call directly.
bool RefuseFilteredSave(const std::string& what) {
  ReportSaveError(what + " jsou načteny s výběrem; uložením by se ztratily záznamy mimo výběr. "
                         "Soubor nebyl uložen.");
  return false;
}

bool RewriteListFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     const std::string& failure_text) {
  std::string error;
  if (platform::write_file_atomically(path, bytes, &error)) return true;
  ReportSaveError(failure_text);
  return false;
}

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// The first byte at the offset is the length, the text follows. A length byte of 200 in a field of
// 10 is cut to 10, so the scan stays inside the field.
bool StoredTextPresent(const std::uint8_t* record, std::size_t offset, std::size_t max_chars) {
  const std::size_t length = std::min<std::size_t>(record[offset], max_chars);
  for (std::size_t i = 0; i < length; ++i)
    if (record[offset + 1 + i] != ' ') return true;
  return false;
}

// Writes max_chars + 1 bytes in all, clearing the old text's tail: "ABC" in a field of 5 becomes
// 3, A, B, C, 0, 0. The length must fit one byte, so max_chars may be at most 255.
void PutStoredBytes(std::uint8_t* record, std::size_t offset, std::size_t max_chars, std::string_view bytes) {
  const std::size_t length = std::min(bytes.size(), max_chars);
  record[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), length, record + offset + 1);
  std::fill(record + offset + 1 + length, record + offset + 1 + max_chars, 0);
}

}  // namespace pel::payrolldata

namespace pel::payrolldata {

core::TObject* CheckedListItem(const core::TObjectList& list, int index) {
  if (index >= list.Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků je menší než hledaný Index: " + std::to_string(list.Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return list.Items(index);
}

std::string ItemText(records::Type_Data_obj& record, std::string_view key) {
  std::string text;
  double value = 0;
  (void)record.GetItemByKey(key, text, value);
  return text;
}

int CompareCollated(const std::string& a, const std::string& b) {
  const int c = core::SharedCzechCollator().compare(a, b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string MappedSortText(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (const char32_t c : core::utf8_chars(core::utf8_upper(core::TrimSpaces(text)))) {
    // Characters beyond ASCII are ruled out before the cast, which would cut U+0141 down to 0x41
    // and match it as "A". With from "AB" and to "12", "ba" gives "21".
    const std::size_t at = c < 0x80 ? from.find(static_cast<char>(c)) : std::string_view::npos;
    out.push_back(at == std::string_view::npos || at >= to.size() ? ' ' : to[at]);
  }
  return out;
}

// Turns a false result and a TCommonException alike into 3; other exceptions pass through to the
// caller.
int ReadEntryAfterHeader(base::TFixedFileStream& stream, std::span<std::uint8_t> raw, std::int32_t n) {
  int result = 0;
  try {
    if (!stream.ReadRawRecord(raw, n + 1)) result = 3;
  } catch (const base::TCommonException&) {
    result = 3;
  }
  // A failed read may have filled part of the buffer, so it is wiped.
  if (result != 0) std::fill(raw.begin(), raw.end(), std::uint8_t{0});
  return result;
}

}  // namespace pel::payrolldata
