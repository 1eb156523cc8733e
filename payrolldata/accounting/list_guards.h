#pragma once
// What the lists of the accounting, levy and insurer files share before
// they rewrite a file.

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "platform/bytes/record.h"

namespace pel::payrolldata {

// A list loaded through a filter holds only part of its file: saving it
// would drop the rest. Shows why the save is refused ("what" names the
// records in the plural) and returns false.
bool RefuseFilteredSave(const std::string& what);

// Shows a refusal or failure of a save under "Chyba".
void ReportSaveError(const std::string& text);

// Puts the bytes in place of the file in one step (a temporary file renamed
// over it), so that a failed write leaves the old file whole. On failure
// shows the text under "Chyba" and returns false.
[[nodiscard]] bool RewriteListFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   const std::string& failure_text);

// Reads every entry of a list's file (`stream`, records of `record_length`
// bytes) into the list: an item of `Item` made of each `Record` the stream's
// ReadRecord gives (0 when read), kept when the filter takes it, `filtered`
// set when one is left out. False, the list empty, after a message: for a
// file that is not whole records ("<what>: délka souboru N B neodpovídá
// záznamům po L B, soubor je poškozen. <not_loaded>"), as a cut-off last
// record would be dropped without a word and the next save would write the
// shortened list over the file; and for a record that cannot be read
// ("<what>: záznam N nelze přečíst. <not_loaded>").
template <class Item, class Record, class List, class Stream>
[[nodiscard]] bool LoadListRecords(List& list, Stream& stream, std::int32_t record_length,
                                   const core::TItemFilter& filter, bool& filtered, std::string_view what,
                                   std::string_view not_loaded) {
  if (const std::int32_t size = stream.GetFileSize(); size % record_length != 0) {
    ReportSaveError(std::string(what) + ": délka souboru " + std::to_string(size) + " B neodpovídá záznamům po " +
                    std::to_string(record_length) + " B, soubor je poškozen. " + std::string(not_loaded));
    return false;
  }
  const std::int32_t count = stream.EntryCount();
  for (std::int32_t n = 0; n < count; ++n) {
    Record record;
    if (stream.ReadRecord(record, n) != 0) {
      list.Clear();
      ReportSaveError(std::string(what) + ": záznam " + std::to_string(n + 1) + " nelze přečíst. " +
                      std::string(not_loaded));
      return false;
    }
    auto item = std::make_unique<Item>(std::move(record));
    if (!filter || filter(item.get(), n))
      list.Add(std::move(item));
    else
      filtered = true;
  }
  return true;
}

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// The anonymisers of the record files: a short string of the record holds
// text (anything but blanks) ...
[[nodiscard]] bool StoredTextPresent(const std::uint8_t* record, std::size_t offset, std::size_t max_chars);
// ... and is overwritten with single-byte text already in the file's code
// table, cut to the field.
void PutStoredBytes(std::uint8_t* record, std::size_t offset, std::size_t max_chars, std::string_view bytes);

}  // namespace pel::payrolldata

namespace pel::core {
class TObject;
class TObjectList;
}  // namespace pel::core
namespace pel::records {
class Type_Data_obj;
}  // namespace pel::records
namespace pel::base {
class TFixedFileStream;
}

namespace pel::payrolldata {

// The record of the Record::kSize bytes at `file`.
template <class Record>
[[nodiscard]] Record RecordOfBytes(const std::uint8_t* file) {
  Record rec{platform::ForOverwrite{}};
  std::memcpy(rec.Bytes().data(), file, Record::kSize);
  return rec;
}

// The item at a 0-based index of a list; an index beyond its end is shown
// ("CHYBA: Počet prvků je menší než hledaný Index: ...") and gives nullptr.
[[nodiscard]] core::TObject* CheckedListItem(const core::TObjectList& list, int index);

// The sort keys of the lists: an item's text as the record gives it by key
// (empty for an unknown key) ...
[[nodiscard]] std::string ItemText(records::Type_Data_obj& record, std::string_view key);
// ... and keys compared in Czech order, as -1, 0 or 1.
[[nodiscard]] int CompareCollated(const std::string& a, const std::string& b);

// A sort key of a code: each character of the trimmed, upper-cased text by
// its place in `from` replaced with the one at that place in `to`, any
// other with a blank.
[[nodiscard]] std::string MappedSortText(std::string_view text, std::string_view from, std::string_view to);

// Entry n (0-based) of a file whose first record is its header, as raw
// bytes: 0, or 3 with the bytes zeroed where the record cannot be read.
[[nodiscard]] int ReadEntryAfterHeader(base::TFixedFileStream& stream, std::span<std::uint8_t> raw, std::int32_t n);

}  // namespace pel::payrolldata
