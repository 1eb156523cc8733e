/*
 * Moves employees' item values between three forms: the values array, the file record, and a
 * memory record on which access by key works. The list loads the whole file through a temporary
 * stream, then offers its records by index, employee or record number. Changes go back one record
 * at a time: OpenForUpdate takes the file, ReadFromFile fetches a record's present state,
 * WriteRecord replaces it and CloseFile lets go. Both directions share the same entry routines, so
 * the two record layouts differ only in their entry tables and text padding.
 */
#include "payrolldata/userdata/UserDataValues.h"

#include <algorithm>
#include <filesystem>

#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/dfd/cp_text.h"

namespace pel::payrolldata {

namespace {

namespace uzdpol = records::uzdpol;

// The definition key of a longer key ("PEUD_st01" -> "_st01").
std::string_view ShortKey(std::string_view key) {
  // Keys of up to five characters pass unchanged. A longer one loses its first four and keeps at
  // most five: "PEUD_idZ" becomes "_idZ".
  key = key.substr(0, records::kMaxItemKeyChars);
  return key.size() > 5 ? key.substr(4, 5) : key;
}

}  // namespace

// The caller provides width + 1 bytes at the target. Cutting follows the conversion, when each
// character is one byte, so a UTF-8 sequence is never split. An empty text in a field of 20 gives
// the length byte 20 and 20 spaces.
void PutUserDataText(std::uint8_t* at, const std::string& utf8, std::size_t width) {
  std::string bytes = records::Utf8ToCp1250(utf8);
  if (bytes.size() > width) bytes.resize(width);
  bytes.resize(width, ' ');
  at[0] = static_cast<std::uint8_t>(width);
  std::copy(bytes.begin(), bytes.end(), at + 1);
}

// The length byte is capped at the width, so a stored 255 in a field of 20 reads 20 bytes and not
// its neighbours. Smaller lengths are respected, which lets this also read the memory record's
// unpadded texts. A text of spaces alone comes back empty.
std::string GetUserDataText(const std::uint8_t* at, std::size_t width) {
  std::string bytes(reinterpret_cast<const char*>(at + 1), std::min<std::size_t>(at[0], width));
  const auto end = bytes.find_last_not_of(' ');
  bytes.resize(end == std::string::npos ? 0 : end + 1);
  return records::Cp1250ToUtf8(bytes);
}

namespace {

// The twenty entries of a record of either form: the file pads its texts
// with spaces to their widths, the memory record keeps their own lengths.
template <class Entries>
void PutValues(const std::array<TUserDataValue, kUzivDataItems>& values, platform::ByteView record,
               const Entries& entries, bool padded) {
  // Only the first twenty entries are filled; the callers pass zeroed buffers, so the remaining
  // ones stay zero, numbers included.
  for (int i = 1; i <= kUzivDataItems; ++i) {
    platform::ByteView e(record.writable_bytes(entries, i));
    const TUserDataValue& v = values[static_cast<std::size_t>(i - 1)];
    e.set(uzdpol::CISLO, i);
    if (padded) {
      PutUserDataText(e.writable_bytes(uzdpol::KRATKY).data(), v.short_text, uzdpol::KRATKY.kWidth - 1);
      PutUserDataText(e.writable_bytes(uzdpol::DLOUHY).data(), v.long_text, uzdpol::DLOUHY.kWidth - 1);
    } else {
      e.set(uzdpol::KRATKY, v.short_text);
      e.set(uzdpol::DLOUHY, v.long_text);
    }
    e.set(uzdpol::DATUM1, v.date1);
    e.set(uzdpol::DATUM2, v.date2);
  }
}

// Serves both record forms, as each text carries its length. The stored item number is not read;
// the entry's place decides.
template <class Entries>
void GetValues(std::array<TUserDataValue, kUzivDataItems>& values, platform::ConstByteView record,
               const Entries& entries) {
  for (int i = 1; i <= kUzivDataItems; ++i) {
    const platform::ConstByteView e(record.field_bytes(entries, i));
    TUserDataValue& v = values[static_cast<std::size_t>(i - 1)];
    v.short_text = GetUserDataText(e.field_bytes(uzdpol::KRATKY).data(), uzdpol::KRATKY.kWidth - 1);
    v.long_text = GetUserDataText(e.field_bytes(uzdpol::DLOUHY).data(), uzdpol::DLOUHY.kWidth - 1);
    v.date1 = e.u32(uzdpol::DATUM1);
    v.date2 = e.u32(uzdpol::DATUM2);
  }
}

// Holds references to the caller's outputs, so it must not outlive the lookup that builds it.
struct OwnItem {
  const Type_UzivData_obj& r;
  std::string& text;
  double& value;
};

// The items answered from the record itself, without its image.
constexpr auto kOwnItems = platform::MakeComputedItems<void (*)(const OwnItem&)>({
    {"_idZ",
     [](const OwnItem& i) {
       i.value = i.r.employee_id;
       i.text = std::to_string(i.r.employee_id);
     }},
});

}  // namespace

// The outputs are cleared before the lookup, so a refused key leaves an empty text and 0. The test
// for "D" sees the key already shortened.
bool Type_UzivData_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = ShortKey(key);
  text.clear();
  value = 0;
  if (const auto* item = kOwnItems.Find(key)) {
    item->fn(OwnItem{*this, text, value});
    return true;
  }
  // The definitions are the company's, not kept with an employee's values.
  if (key.starts_with("D")) return false;
  // Rebuilt on each lookup because values is public and may have changed since the last one.
  // RecordBuffer hands out this image, so it has to be current before the base class is called.
  image_ = MemoryRecord();
  return records::Type_Data_obj::GetItemByKey(key, text, value);
}

// What remains without "PEUD" must be a kind and two digits from 01 to 20. "PEUD_d120" gives "_d1"
// and item 20 and is accepted; "_st00" and "_st21" are out of range, and "_idZ" is too short.
bool Type_UzivData_obj::IsWritableKey(std::string_view key) {
  std::string k(key.substr(0, records::kMaxItemKeyChars));
  // The search restarts from the beginning after each removal, so a "PEUD" formed by joining the
  // rest goes too.
  for (std::size_t at = k.find("PEUD"); at != std::string::npos; at = k.find("PEUD")) k.erase(at, 4);
  if (k.size() != 5) return false;
  const std::string_view kind = std::string_view(k).substr(0, 3);
  if (kind != "_st" && kind != "_lt" && kind != "_d1" && kind != "_d2") return false;
  if (k[3] < '0' || k[3] > '9' || k[4] < '0' || k[4] > '9') return false;
  const int item = (k[3] - '0') * 10 + (k[4] - '0');
  return item >= 1 && item <= kUzivDataItems;
}

// The change is made in the image and then read back into values. A refusal by the base class
// returns before that, leaving values as they were. All twenty items make the round trip, so the
// others lose trailing spaces as well.
bool Type_UzivData_obj::SetItemByKey(std::string_view key, std::string_view text) {
  if (!IsWritableKey(key)) return false;
  std::string k(key.substr(0, records::kMaxItemKeyChars));
  for (std::size_t at = k.find("PEUD"); at != std::string::npos; at = k.find("PEUD")) k.erase(at, 4);
  image_ = MemoryRecord();
  if (!records::Type_Data_obj::SetItemByKey(k, text)) return false;
  ValuesFromMemoryRecord(image_);
  return true;
}

std::vector<std::uint8_t> Type_UzivData_obj::MemoryRecord() const {
  std::vector<std::uint8_t> out(kUzivDataMemoryLength, 0);
  platform::ByteView r{std::span<std::uint8_t>(out)};
  PutValues(values, r, records::uzdmem::POLOZKA, false);
  r.set(records::uzdmem::ID_ZAM, employee_id);
  r.set(records::uzdmem::CISVETY, record_number);
  return out;
}

// A record that is too short changes nothing. The employee ID and the record number in it are not
// taken over.
void Type_UzivData_obj::ValuesFromMemoryRecord(std::span<const std::uint8_t> record) {
  if (record.size() < kUzivDataMemoryLength) return;
  GetValues(values, platform::ConstByteView(record.first(kUzivDataMemoryLength)), records::uzdmem::POLOZKA);
}

// The record number is not among the bytes; the place where the record is written carries it.
std::vector<std::uint8_t> Type_UzivData_obj::ToFileRecord() const {
  std::vector<std::uint8_t> out(kUzivDataFileRecordLength, 0);
  platform::ByteView r{std::span<std::uint8_t>(out)};
  PutValues(values, r, records::wpuzd::POLOZKA, true);
  r.set(records::wpuzd::ID_ZAM, employee_id);
  return out;
}

// Everything is reset before the length check, so a short or empty span yields an empty record
// that still knows its number. ReadFromFile relies on this for records beyond the end.
void Type_UzivData_obj::FromFileRecord(std::span<const std::uint8_t> record, std::int32_t number) {
  values = {};
  employee_id = 0;
  record_number = number;
  if (record.size() < static_cast<std::size_t>(kUzivDataFileRecordLength)) return;
  const platform::ConstByteView r(record.first(kUzivDataFileRecordLength));
  GetValues(values, r, records::wpuzd::POLOZKA);
  employee_id = r.i32(records::wpuzd::ID_ZAM);
}

// Without start parameters the path stays empty, and Load then gives an empty list unless
// SetFileName was called.
TExtObjectListUzivData::TExtObjectListUzivData(int mode) : mode_(mode) {
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    path_ = sp->GetPersonnelUzdFilePath(mode == 4 ? 4 : 1);
}

TExtObjectListUzivData::~TExtObjectListUzivData() = default;

// Replaces the list, so pointers obtained from it earlier become invalid. The stream is local; a
// file held by OpenForUpdate is not released here.
void TExtObjectListUzivData::Load() {
  records_.clear();
  if (path_.empty()) return;
  {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec))
      (void)base::TFixedFileStream::CreateNew(path_, 0, kUzivDataFileRecordLength);
  }
  auto stream = mode_ == 4 ? base::TFixedFileStream::CreateForRead(path_, 0, kUzivDataFileRecordLength)
                           : base::TFixedFileStream::CreateSharedReadWrite(path_, kUzivDataFileRecordLength, false);
  const std::int32_t count = stream->GetRecordCount();
  std::vector<std::uint8_t> raw(kUzivDataFileRecordLength, 0);
  // With a count of 4, records 1, 2 and 3 are read; a count of 0 or 1 gives an empty list.
  for (std::int32_t n = 1; n < count; ++n) {
    if (!stream->ReadRawRecord(raw, n)) break;
    auto record = std::make_unique<Type_UzivData_obj>();
    record->FromFileRecord(raw, n);
    records_.push_back(std::move(record));
  }
}

// The index is a place in the list, not a record number: after a load, index 0 holds record 1.
Type_UzivData_obj* TExtObjectListUzivData::RecordAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return records_[static_cast<std::size_t>(index)].get();
}

// The first match in list order wins. An ID of 0 matches the first record without an employee.
Type_UzivData_obj* TExtObjectListUzivData::FindByEmployeeId(std::int32_t id) const {
  for (const auto& r : records_)
    if (r->employee_id == id) return r.get();
  return nullptr;
}

Type_UzivData_obj* TExtObjectListUzivData::FindByRecordNumber(std::int32_t number) const {
  for (const auto& r : records_)
    if (r->record_number == number) return r.get();
  return nullptr;
}

// The old stream is closed first; if opening throws, none is left, and reads and writes of single
// records return false.
void TExtObjectListUzivData::OpenForUpdate() {
  CloseFile();
  stream_ = base::TFixedFileStream::CreateForUpdate(path_, 1, kUzivDataFileRecordLength);
}

// On false the target record is unchanged, as it is filled only after a successful read. With a
// count of 4, asking for record 4 gives an empty record and true.
bool TExtObjectListUzivData::ReadFromFile(std::int32_t number, Type_UzivData_obj& into) {
  if (!stream_ || number < 1) return false;
  try {
    // Records 1 to count - 1 lie whole in the file; a piece of one at its
    // end is not a record.
    if (number >= stream_->GetRecordCount()) {
      into.FromFileRecord({}, number);
      return true;
    }
    std::vector<std::uint8_t> raw(kUzivDataFileRecordLength, 0);
    if (!stream_->ReadRawRecord(raw, number)) return false;
    into.FromFileRecord(raw, number);
    return true;
  } catch (const base::TCommonException&) {
    return false;
  }
}

// The whole record is replaced, so changes another user saved survive only if the caller took them
// over with ReadFromFile first.
bool TExtObjectListUzivData::WriteRecord(const Type_UzivData_obj& record) {
  if (!stream_ || record.record_number < 1) return false;
  const std::vector<std::uint8_t> bytes = record.ToFileRecord();
  try {
    return stream_->WriteRawRecord(bytes, record.record_number);
  } catch (const base::TCommonException&) {
    return false;
  }
}

void TExtObjectListUzivData::CloseFile() { stream_.reset(); }

// Adds in memory only and does not check for duplicates; the pointer must not be null. The
// reference stays valid while the list grows, because records lie on the heap, but not beyond the
// next Load.
Type_UzivData_obj& TExtObjectListUzivData::Add(std::unique_ptr<Type_UzivData_obj> record) {
  records_.push_back(std::move(record));
  return *records_.back();
}

}  // namespace pel::payrolldata
