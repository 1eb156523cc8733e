#include "payrolldata/history/U_MZVHist.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "params/files/S_Soubor.h"
#include "platform/bytes/le_bytes.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace le = platform::le;

namespace {

constexpr std::string_view kValidFromText = "PFZmR";
constexpr std::string_view kValidFrom = "PFZmD";
constexpr std::size_t kLabelEmployeeId = 4;
constexpr std::size_t kLabelValue = 405;

// A short string at `at` of at most `width` characters, trailing spaces
// dropped; a damaged length byte never reads past the field.
void copy_trimmed(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, std::size_t at,
                  std::size_t width) {
  const std::size_t n = std::min<std::size_t>(from[at], width);
  const std::string text = core::TrimRepeated(
      " ", std::string_view(reinterpret_cast<const char*>(from.data() + at + 1), n), false, true);
  to[at] = static_cast<std::uint8_t>(text.size());
  std::memcpy(to.data() + at + 1, text.data(), text.size());
}

// The short string padded with spaces to its full width (the bytes are the
// file's code page, so the width counts bytes).
void copy_padded(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, std::size_t at,
                 std::size_t width) {
  const std::size_t n = std::min<std::size_t>(from[at], width);
  to[at] = static_cast<std::uint8_t>(width);
  std::memcpy(to.data() + at + 1, from.data() + at + 1, n);
  std::memset(to.data() + at + 1 + n, ' ', width - n);
}

// The fields an entry carries between memory and file; texts by `text`.
template <typename TextCopy>
void copy_entry(std::span<const std::uint8_t> from, std::span<std::uint8_t> to, TextCopy text) {
  using namespace mzvhist;
  std::memcpy(to.data(), from.data(), kAllowances);  // four bytes, date, item at 8
  for (std::size_t i = 0; i < 5; ++i) {
    const std::size_t at = kAllowances + i * kAllowanceStride;
    std::memcpy(to.data() + at, from.data() + at, 4);
    text(from, to, at + kAllowanceText, kAllowanceTextWidth);
  }
  std::memcpy(to.data() + kHours, from.data() + kHours, 2);
  text(from, to, kFunction, kFunctionWidth);
  std::memcpy(to.data() + kLast, from.data() + kLast, 4);
}

std::array<std::string, 6> numbered_keys(const char* prefix) {
  std::array<std::string, 6> keys;
  for (int i = 1; i <= 5; ++i) keys[static_cast<std::size_t>(i)] = prefix + std::to_string(i);
  return keys;
}

}  // namespace

const std::array<std::string, 6> HistAmountKeys = numbered_keys("PFPh");
const std::array<std::string, 6> HistTextKeys = numbered_keys("PFPt");

// ---- record -------------------------------------------------------------------------

std::int32_t Type_MZVHist_obj::RecordNumber() const {
  return le::get_i32(Record().data() + mzvhist::kRecordNumber);
}

void Type_MZVHist_obj::SetRecordNumber(std::int32_t n) {
  le::put_i32(RecordBuffer().data() + mzvhist::kRecordNumber, n);
}

bool Type_MZVHist_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  if (key == kValidFromText) {
    ItemDateText(kValidFrom, true, text, "RRRR.MM.DD");
    value = 0;
    return true;
  }
  return TFixedStdRec_obj::GetItemByKey(key, text, value);
}

bool Type_MZVHist_obj::SetItemByKey(std::string_view key, std::string_view text) {
  if (key == kValidFromText) {
    core::TYPDATUM date;
    if (!core::YmdDotTextToDate(text, true, date)) {
      core::InformOk("Interní chyba", "Údaj PFZmR není správné datum: " + std::string(text));
      return false;
    }
    return SetItemByKey(kValidFrom, core::IsEmptyDate(date) ? std::string() : core::DateToDotText(date));
  }
  return TFixedStdRec_obj::SetItemByKey(key, text);
}

// ---- stream -------------------------------------------------------------------------

TMZVHistStream::TMZVHistStream(const std::string& path, const params::TOpenSpec& open)
    : params::TExtFixedFileStream(path, open, kMZVHistFileRecordLength) {}

std::unique_ptr<TMZVHistStream> TMZVHistStream::CreateShared(const std::string& path) {
  return std::make_unique<TMZVHistStream>(path, params::TOpenSpec::ForShared());
}

std::unique_ptr<TMZVHistStream> TMZVHistStream::CreateSharedReadWrite(const std::string& path) {
  return std::make_unique<TMZVHistStream>(path, params::TOpenSpec::ForSharedReadWrite(path, false));
}

// The record layer turns every failure into a read or write error; here a
// short read or write stays the short-record exception the callers treat as
// "not there", and only seek and device errors pass on.
void TMZVHistStream::read_whole(std::span<std::uint8_t> buffer, std::int32_t n) {
  SeekRecord(n);
  ReadExact(buffer.data(), kMZVHistFileRecordLength);
}

void TMZVHistStream::write_whole(std::span<const std::uint8_t> buffer, std::int32_t n) {
  SeekRecord(n);
  WriteExact(buffer.data(), kMZVHistFileRecordLength);
}

void TMZVHistStream::ToFileRecord(const TMZVHistRecord& record, std::span<std::uint8_t> file) {
  std::fill(file.begin(), file.end(), 0);
  copy_entry(record, file, copy_padded);
}

void TMZVHistStream::FromFileRecord(std::span<const std::uint8_t> file, TMZVHistRecord& record) {
  record.fill(0);
  copy_entry(file, record, copy_trimmed);
}

bool TMZVHistStream::ReadFileRecord(std::span<std::uint8_t> file, std::int32_t n) {
  try {
    read_whole(file, n);
  } catch (const params::TCommonFileStreamException&) {
    return false;
  }
  return true;
}

bool TMZVHistStream::ReadLabelEmployeeId(std::int32_t& employee_id) {
  employee_id = -1;
  std::array<std::uint8_t, kMZVHistFileRecordLength> buffer{};
  try {
    read_whole(buffer, 0);
  } catch (const params::TCommonFileStreamException&) {
    return false;
  }
  employee_id = le::get_i32(buffer.data() + kLabelEmployeeId);
  return true;
}

bool TMZVHistStream::WriteLabel(std::int32_t employee_id, std::int32_t value) {
  std::array<std::uint8_t, kMZVHistFileRecordLength> buffer{};
  le::put_i32(buffer.data() + kLabelEmployeeId, employee_id);
  le::put_i32(buffer.data() + kLabelValue, value);
  try {
    write_whole(buffer, 0);
    return true;
  } catch (const params::TCommonFileStreamException&) {
    return false;
  }
}

bool TMZVHistStream::ReadRecord(TMZVHistRecord& out, std::int32_t n) {
  std::array<std::uint8_t, kMZVHistFileRecordLength> buffer{};
  try {
    read_whole(buffer, n);
  } catch (const params::TCommonFileStreamException&) {
    return false;
  }
  FromFileRecord(buffer, out);
  le::put_i32(out.data() + mzvhist::kRecordNumber, n);
  return true;
}

bool TMZVHistStream::WriteRecord(const TMZVHistRecord& record, std::int32_t n) {
  if (n == -1) n = le::get_i32(record.data() + mzvhist::kRecordNumber);
  std::array<std::uint8_t, kMZVHistFileRecordLength> buffer{};
  ToFileRecord(record, buffer);
  try {
    write_whole(buffer, n);
    return true;
  } catch (const params::TCommonFileStreamException&) {
    return false;
  }
}

// ---- the history file ---------------------------------------------------------------

namespace {

bool is_blank_text(const TMZVHistRecord& r, std::size_t at, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(r[at], width);
  return std::all_of(r.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     r.begin() + static_cast<std::ptrdiff_t>(at + 1 + n), [](std::uint8_t c) { return c == ' '; });
}

}  // namespace

bool IsHistoryRecordFilled(const TMZVHistRecord& r) {
  using namespace mzvhist;
  if (std::any_of(r.begin(), r.begin() + kAllowances, [](std::uint8_t b) { return b != 0; })) return true;
  if (le::get_u16(r.data() + kHours) != 0 || !is_blank_text(r, kFunction, kFunctionWidth)) return true;
  for (std::size_t i = 0; i < 5; ++i) {
    const std::size_t at = kAllowances + i * kAllowanceStride;
    if (le::get_i32(r.data() + at) != 0 || !is_blank_text(r, at + kAllowanceText, kAllowanceTextWidth))
      return true;
  }
  return false;
}

bool CompactHistoryFile(const std::string& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  try {
    auto stream = TMZVHistStream::CreateSharedReadWrite(path);
    // A piece of a record at the end is something a rewrite would lose:
    // such a file is left as it is, like one whose entry cannot be read.
    if (stream->GetFileSize() % kMZVHistFileRecordLength != 0) return true;
    const std::int32_t count = stream->GetRecordCount();
    if (count <= kMZVHistFirstEntry) return true;
    std::vector<std::uint8_t> file(kMZVHistFileRecordLength);
    for (std::int32_t n = 0; n < kMZVHistFirstEntry; ++n) {
      if (!stream->ReadFileRecord(file, n)) return true;
      bytes.insert(bytes.end(), file.begin(), file.end());
    }
    bool dropped = false;
    for (std::int32_t n = kMZVHistFirstEntry; n < count; ++n) {
      TMZVHistRecord entry;
      if (!stream->ReadRecord(entry, n)) return true;  // nothing written yet
      if (!IsHistoryRecordFilled(entry)) {
        dropped = true;
        continue;
      }
      TMZVHistStream::ToFileRecord(entry, file);
      bytes.insert(bytes.end(), file.begin(), file.end());
    }
    if (!dropped) return true;
  } catch (const params::TVeryCommonFileStreamException& e) {
    if (error) *error = e.what();
    return false;
  }
  return platform::write_file_atomically(path, bytes, error);
}

}  // namespace pel::payrolldata
