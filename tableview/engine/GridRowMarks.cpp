/*
 * Finds the column that identifies a row, keeps key lists, formats copied cells and column sums,
 * and maintains the index of read marks. TReadMarkIndex holds the entries in list_, sorted and
 * without duplicates, and the unsaved changes in edits_. Queries and SetEntryRead load the index
 * on first use; UlozIndexFile rereads the file under a lock, replays edits_ over it and writes the
 * result. The stamp and size noted at loading and saving let ChangedOnDisk notice a later write by
 * somebody else.
 */
#include "tableview/engine/GridRowMarks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/files/update_lock.h"

namespace pel::tableview {

namespace fs = std::filesystem;

namespace {

bool CaptionHolds(const std::string& caption, std::string_view part) {
  return core::utf8_lower(caption).find(core::utf8_lower(part)) != std::string::npos;
}

// Column 0 is left out of the search, here and in ColumnByCaption.
int ColumnByIdent(const TKeyColumnSource& src, const std::string& ident) {
  for (int c = 1; c < src.col_count; ++c)
    if (core::utf8_equal_no_case(src.ident(c), ident)) return c;
  return -1;
}

int ColumnByCaption(const TKeyColumnSource& src, std::string_view part) {
  for (int c = 1; c < src.col_count; ++c)
    if (CaptionHolds(src.caption(c), part)) return c;
  return -1;
}

// Gives a three-way result, not a bool: callers must compare it with 0.
int LessNoCase(const std::string& a, const std::string& b) {
  return core::utf8_compare_czech(core::utf8_lower(a), core::utf8_lower(b));
}

// Returns 0 and leaves size alone when the time cannot be read, as for a missing file; size is -1
// when only the size fails.
std::int64_t StampOf(const std::string& path, std::int64_t& size) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  if (ec) return 0;
  const auto s = fs::file_size(path, ec);
  size = ec ? -1 : static_cast<std::int64_t>(s);
  // The file clock's epoch may lie after the file's time: the count can be
  // negative; 0 is kept for "no stamp".
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  return ns == 0 ? 1 : static_cast<std::int64_t>(ns);
}

}  // namespace

// The identifier wins over the captions, which are tried in turn as a fallback. Any kind other
// than "OC" is looked up as "ID".
TKeyColumn FindKeyColumnOfKind(const TKeyColumnSource& src, const std::string& kind) {
  if (!src.ident || !src.caption) return {};
  int c = -1;
  if (kind == "OC") {
    c = ColumnByIdent(src, "Y1a");
    if (c < 0) c = ColumnByCaption(src, "Os.Číslo");
    if (c < 0) c = ColumnByCaption(src, "Oscis");
    return c < 0 ? TKeyColumn{} : TKeyColumn{c, "OC"};
  }
  c = ColumnByIdent(src, "Y1e");
  if (c < 0) c = ColumnByCaption(src, "Id Zam.");
  if (c < 0) c = ColumnByCaption(src, "Id_Zam");
  return c < 0 ? TKeyColumn{} : TKeyColumn{c, "ID"};
}

TKeyColumn FindRowKeyColumn(const TKeyColumnSource& src, bool prefer_id) {
  const TKeyColumn first = FindKeyColumnOfKind(src, prefer_id ? "ID" : "OC");
  return first.col >= 0 ? first : FindKeyColumnOfKind(src, prefer_id ? "OC" : "ID");
}

bool TKeyList::Contains(const std::string& key) const {
  return items && std::find(items->begin(), items->end(), key) != items->end();
}

// The first key creates the list. Remove never takes it away again: after the last key is removed
// the list is empty but still set.
void TKeyList::Add(const std::string& key) {
  if (!items) items.emplace();
  if (!Contains(key)) items->push_back(key);
}

void TKeyList::Remove(const std::string& key) {
  if (items) items->erase(std::remove(items->begin(), items->end(), key), items->end());
}

// The width is one less than max_length, counted in characters, not bytes: with 6, "abc" becomes
// "abc" plus two blanks and "abcdefg" becomes "abcde". Zero or less means no fixed width.
std::string FitCellWidth(std::string_view text, int max_length) {
  if (max_length <= 0) return std::string(text);
  const std::size_t n = static_cast<std::size_t>(max_length - 1);
  const std::size_t len = core::utf8_length(text);
  if (len >= n) return core::utf8_substr(text, 0, n);
  return std::string(text) + std::string(n - len, ' ');
}

// Nothing marked gives nullopt, while a marked cell with empty text still yields a line.
// Fixed-width cells are joined by one more blank, so columns line up only among rows with the same
// cells marked.
std::optional<std::string> CopyMarkedCells(const TCopySource& src) {
  std::string out;
  bool any = false;
  for (int r = 1; r < src.row_count; ++r) {
    bool row_any = false;
    for (int c = 1; c < src.col_count; ++c) {
      if (!src.marked(c, r)) continue;
      if (row_any) out += ' ';
      out += FitCellWidth(src.text(c, r), src.max_length(c));
      row_any = true;
    }
    // Every copied row ends its line, whichever of its columns were marked.
    if (row_any) out += "\r\n";
    any = any || row_any;
  }
  if (!any) return std::nullopt;
  return out;
}

// Blank texts are skipped and either decimal sign is read: "1,5", "" and "2" give 3.5. One text
// that is no number replaces the whole sum by the message; an empty list gives 0.
std::string SumColumnText(const std::vector<std::string>& texts) {
  long double sum = 0;
  for (const std::string& t : texts) {
    const std::string n = core::TrimSpaces(core::CommaToDot(t));
    if (n.empty()) continue;
    int code = 0;
    long double v = 0;
    try {
      v = core::ValExtended(n, code);
    } catch (...) {
      code = 1;
    }
    if (code != 0) return "Nelze sečíst";
    sum += v;
  }
  return FormatGeneralNumber(sum);
}

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 shows as 0.3; from 1e15 on
// the format switches to an exponent.
std::string FormatGeneralNumber(long double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", v);
  std::string s = buf;
  std::replace(s.begin(), s.end(), '.', core::DecimalSeparator());
  return s;
}

// Only the first "=" splits, so "a=b=c" has the value "b=c"; entries without one never match.
int IndexOfValuePart(const std::vector<std::string>& list, const std::string& value) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto eq = list[i].find('=');
    if (eq == std::string::npos) continue;
    if (core::utf8_equal_no_case(std::string_view(list[i]).substr(eq + 1), value)) return static_cast<int>(i);
  }
  return -1;
}

namespace {

int FindEntry(const std::vector<std::string>& list, const std::string& entry) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (core::utf8_equal_no_case(list[i], entry)) return static_cast<int>(i);
  return -1;
}

// The binary search needs the list in LessNoCase order, so entries must be added through here. An
// entry differing only in case counts as present and the old spelling stays.
bool InsertEntry(std::vector<std::string>& list, const std::string& entry) {
  if (FindEntry(list, entry) >= 0) return false;
  const auto at = std::lower_bound(list.begin(), list.end(), entry,
                                   [](const std::string& a, const std::string& b) { return LessNoCase(a, b) < 0; });
  list.insert(at, entry);
  return true;
}

bool EraseEntry(std::vector<std::string>& list, const std::string& entry) {
  const int i = FindEntry(list, entry);
  if (i < 0) return false;
  list.erase(list.begin() + i);
  return true;
}

// The entries of the file as it is now: empty for a missing file, false
// when it cannot be read.
bool ReadIndexEntries(const std::string& path, std::vector<std::string>& list) {
  list.clear();
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  // The file is in Windows-1250, the list in UTF-8. Passing each line through InsertEntry sorts it
  // and drops duplicates, whatever the file's order.
  std::istringstream lines(core::ToUtf8(core::CodeTable::Windows1250, bytes.str()));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) (void)InsertEntry(list, line);
  }
  return true;
}

}  // namespace

// Edits run in the order they were made, so the last one for an entry wins; one already fulfilled
// by the list changes nothing.
void TReadMarkIndex::applyEdits() {
  for (const auto& [entry, present] : edits_) (void)(present ? InsertEntry(list_, entry) : EraseEntry(list_, entry));
}

bool TReadMarkIndex::NactiIndexFile(const std::string& name) {
  if (FReadMarkColumn == -1 && FReadKeyColumn == -1) return false;
  if (!name.empty() && name != FIndexFileName) {
    FIndexFileName = name;
    edits_.clear();  // the marks of another file
  }
  list_.clear();
  loaded_ = true;
  changed_ = !edits_.empty();
  std::error_code ec;
  if (FIndexFileName.empty() || !fs::exists(FIndexFileName, ec)) {
    applyEdits();
    return true;
  }
  // Taken before reading, so that a write by someone else during the read still shows up in
  // ChangedOnDisk.
  stamp_ = StampOf(FIndexFileName, size_);
  if (!ReadIndexEntries(FIndexFileName, list_)) return false;
  // Marks set here and not yet saved stay set over what others saved.
  applyEdits();
  return true;
}

// False also means that there was nothing to save, not only that the lock, the read or the write
// failed.
bool TReadMarkIndex::UlozIndexFile(const std::string& name) {
  if (!changed_) return false;
  const std::string path = name.empty() ? FIndexFileName : name;
  if (path.empty() || FReadMarkColumn == -1) return false;
  // Other users mark entries of the same index, and the notice import adds
  // the unread ones: the user's own marks go into the file as it is now,
  // under its lock, rather than the list read at the start over it.
  const platform::UpdateLock lock(path);
  if (!lock.locked()) return false;
  std::vector<std::string> merged;
  // applyEdits works on list_ alone, so the file's entries are swapped in for the replay and back
  // out. Until the write has succeeded, list_ and edits_ stay as they were and the save can be
  // repeated.
  if (path == FIndexFileName) {
    if (!ReadIndexEntries(path, merged)) return false;
    std::swap(merged, list_);
    applyEdits();
    std::swap(merged, list_);
  } else {
    // Another path receives a plain copy of the list; the edits stay pending for the index's own
    // file.
    merged = list_;
  }
  std::string text;
  for (const std::string& e : merged) text += e + "\r\n";
  if (!core::WriteStringToFile(path, core::FromUtf8(core::CodeTable::Windows1250, text))) return false;
  if (path == FIndexFileName) {
    list_ = std::move(merged);
    edits_.clear();
    changed_ = false;
    // Renewed so that the own save is not taken for a foreign change.
    stamp_ = StampOf(path, size_);
  }
  return true;
}

// A file that has since vanished, or was never stamped, does not count as changed.
bool TReadMarkIndex::ChangedOnDisk() const {
  if (stamp_ == 0 || FIndexFileName.empty()) return false;
  std::int64_t size = -1;
  const std::int64_t now = StampOf(FIndexFileName, size);
  return now != 0 && (now != stamp_ || size != size_);
}

void TReadMarkIndex::ensureLoaded() {
  if (!loaded_) (void)NactiIndexFile();
}

int TReadMarkIndex::find(const std::string& entry) const { return FindEntry(list_, entry); }

// An empty list is answered from the default alone. JePolozkaNePrectenaValue works alike, but
// depends on the key column and compares only the part after "=".
bool TReadMarkIndex::JePolozkaNePrectena(const std::string& entry) {
  if (FReadMarkColumn == -1) return false;
  ensureLoaded();
  if (list_.empty()) return FUnreadByDefault;
  return answer(find(entry) >= 0);
}

bool TReadMarkIndex::JePolozkaNePrectenaValue(const std::string& value) {
  if (FReadKeyColumn == -1) return false;
  ensureLoaded();
  if (list_.empty()) return FUnreadByDefault;
  return answer(IndexOfValuePart(list_, value) >= 0);
}

// The name " 12 " with the value "7" gives "12=7" when there is a key column, else "12". An empty
// result means no entry, and SetEntryRead refuses it.
std::string TReadMarkIndex::EntryOf(const std::string& name, const std::string& value) const {
  if (FReadMarkColumn == -1) return {};
  const std::string n = core::TrimSpaces(name);
  if (n.empty()) return {};
  return FReadKeyColumn == -1 ? n : n + "=" + core::TrimSpaces(value);
}

bool TReadMarkIndex::SetEntryRead(const std::string& entry, bool read) {
  if (entry.empty()) return false;
  ensureLoaded();
  // In read-list mode an entry means read, in unread-list mode unread.
  const bool want_entry = FUnreadByDefault ? read : !read;
  const bool changed = want_entry ? InsertEntry(list_, entry) : EraseEntry(list_, entry);
  // Only real changes are recorded. Marking and unmarking an entry leaves two edits, and changed_
  // stays set although the list is back where it began.
  if (changed) edits_.emplace_back(entry, want_entry);
  changed_ = changed_ || changed;
  return changed;
}

}  // namespace pel::tableview
