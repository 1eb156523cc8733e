/*
 * Holds the user data of employees in memory and keeps it in a file of fixed-length records. Load
 * turns raw records into objects through FromFileRecord, and SaveAll writes them back through
 * ToFileRecord, each to the place given by its own record number and not by its place in the list.
 * The path is fixed in the constructor from the mode. Texts are UTF-8 in memory and blank-padded
 * Windows-1250 in the file.
 */
#include "payrolldata/userdata/U_UzivData.h"

#include <algorithm>
#include <filesystem>

#include "params/files/TCommonException.h"
#include "params/files/TFixedFileStream.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/bytes/le_bytes.h"
#include "records/dfd/cp_text.h"

namespace pel::payrolldata {

namespace {

namespace le = platform::le;

// The fields end at byte 134 (the second date at 130 plus 4); ToFileRecord leaves the rest of the
// 251 bytes zero.
constexpr std::size_t kEntry = 251;
// Inside an entry: the item number, then each text as a length byte and
// its characters, then the two dates.
constexpr std::size_t kShort = 4, kLong = 25, kDate1 = 126, kDate2 = 130;
// Widths and offsets belong together: 4 + 1 + 20 = 25 starts the long text, 25 + 1 + 100 = 126 the
// first date.
constexpr std::size_t kShortWidth = 20, kLongWidth = 100;

}  // namespace

// Writes width + 1 bytes. The cut comes after the conversion, so it counts Windows-1250 bytes and
// cannot split a character. The length byte holds the full width, not the text's length, so the
// width must fit one byte.
void PutUserDataText(std::uint8_t* at, const std::string& utf8, std::size_t width) {
  std::string bytes = records::Utf8ToCp1250(utf8);
  if (bytes.size() > width) bytes.resize(width);
  bytes.resize(width, ' ');
  at[0] = static_cast<std::uint8_t>(width);
  std::copy(bytes.begin(), bytes.end(), at + 1);
}

// The stored length is capped at the width, so a damaged length byte cannot read into the next
// field. Trailing blanks are padding and dropped; a text of blanks comes back empty.
std::string GetUserDataText(const std::uint8_t* at, std::size_t width) {
  std::string bytes(reinterpret_cast<const char*>(at + 1), std::min<std::size_t>(at[0], width));
  const auto end = bytes.find_last_not_of(' ');
  bytes.resize(end == std::string::npos ? 0 : end + 1);
  return records::Cp1250ToUtf8(bytes);
}

bool Type_UzivData_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  key = key.substr(0, 50);
  // A longer key loses its first four characters and keeps up to five: "ABCD_idZ" becomes "_idZ".
  // The base class gets the shortened key too.
  if (key.size() > 5) key = key.substr(4, 5);
  if (key == "_idZ") {
    value = employee_id;
    text = std::to_string(employee_id);
    return true;
  }
  return records::Type_Data_obj::GetItemByKey(key, text, value);
}

std::vector<std::uint8_t> Type_UzivData_obj::ToFileRecord() const {
  std::vector<std::uint8_t> out(kUzivDataFileRecordLength, 0);
  for (int i = 0; i < kUzivDataItems; ++i) {
    std::uint8_t* e = out.data() + static_cast<std::size_t>(i) * kEntry;
    const TUserDataValue& v = values[static_cast<std::size_t>(i)];
    // The item number counts from 1 and is only written; reading goes by the entry's place.
    le::put_i32(e, i + 1);
    PutUserDataText(e + kShort, v.short_text, kShortWidth);
    PutUserDataText(e + kLong, v.long_text, kLongWidth);
    le::put_u32(e + kDate1, v.date1);
    le::put_u32(e + kDate2, v.date2);
  }
  le::put_i32(out.data() + kUzivDataOwnerOffset, employee_id);
  return out;
}

// Everything is reset first, so a record that is too short gives empty values and employee 0 but
// keeps its number.
void Type_UzivData_obj::FromFileRecord(std::span<const std::uint8_t> record, std::int32_t number) {
  values = {};
  employee_id = 0;
  record_number = number;
  if (record.size() < static_cast<std::size_t>(kUzivDataFileRecordLength)) return;
  for (int i = 0; i < kUzivDataItems; ++i) {
    const std::uint8_t* e = record.data() + static_cast<std::size_t>(i) * kEntry;
    TUserDataValue& v = values[static_cast<std::size_t>(i)];
    v.short_text = GetUserDataText(e + kShort, kShortWidth);
    v.long_text = GetUserDataText(e + kLong, kLongWidth);
    v.date1 = le::get_u32(e + kDate1);
    v.date2 = le::get_u32(e + kDate2);
  }
  employee_id = le::get_i32(record.data() + kUzivDataOwnerOffset);
}

// Without start parameters the path stays empty: Load then gives an empty list and SaveAll false.
TExtObjectListUzivData::TExtObjectListUzivData(int mode) : mode_(mode) {
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull())
    path_ = sp->GetPersonnelUzdFilePath(mode == 4 ? 4 : 1);
}

TExtObjectListUzivData::~TExtObjectListUzivData() = default;

void TExtObjectListUzivData::Load() {
  // Pointers handed out earlier by the Find methods or RecordAt end here, since the list owns the
  // records.
  records_.clear();
  if (path_.empty()) return;
  {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) (void)params::TFixedFileStream::CreateNew(path_, 0, kUzivDataFileRecordLength);
  }
  auto stream = mode_ == 4 ? params::TFixedFileStream::CreateForRead(path_, 0, kUzivDataFileRecordLength)
                           : params::TFixedFileStream::CreateSharedReadWrite(path_, kUzivDataFileRecordLength, false);
  const std::int32_t count = stream->GetRecordCount();
  std::vector<std::uint8_t> raw(kUzivDataFileRecordLength, 0);
  // Record 0 is never taken as user data, so a count of 1 gives an empty list. A failed read ends
  // the loop and keeps what was read so far.
  for (std::int32_t n = 1; n < count; ++n) {
    if (!stream->ReadRawRecord(raw, n)) break;
    auto record = std::make_unique<Type_UzivData_obj>();
    record->FromFileRecord(raw, n);
    records_.push_back(std::move(record));
  }
}

bool TExtObjectListUzivData::SaveAll() {
  if (path_.empty()) return false;
  std::int32_t highest = 0;
  for (const auto& r : records_) highest = std::max(highest, r->record_number);
  // With nothing to write the file stays as it is, uncut, and this counts as success.
  if (highest < 1) return true;
  try {
    auto stream = params::TFixedFileStream::CreateSharedReadWrite(path_, kUzivDataFileRecordLength, false);
    for (const auto& r : records_) {
      // A record without a number is skipped; number 0 would overwrite the start of the file.
      if (r->record_number < 1) continue;
      if (!stream->WriteRawRecord(r->ToFileRecord(), r->record_number)) return false;
    }
    // Cut behind the highest record, not behind the last one of the list:
    // a record appended to the list for an employee with a lower position
    // would otherwise cut off the records after his.
    if (!stream->SeekChecked(static_cast<std::int64_t>(highest + 1) * kUzivDataFileRecordLength)) return false;
    stream->TruncateAtPosition();
  } catch (const params::TCommonException&) {
    return false;
  }
  return true;
}

Type_UzivData_obj* TExtObjectListUzivData::RecordAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return records_[static_cast<std::size_t>(index)].get();
}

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

// Takes ownership of a record that must not be null. No number is assigned: unless the caller sets
// one of at least 1, SaveAll passes the record over. The reference survives later additions, as
// the list stores pointers.
Type_UzivData_obj& TExtObjectListUzivData::Add(std::unique_ptr<Type_UzivData_obj> record) {
  records_.push_back(std::move(record));
  return *records_.back();
}

}  // namespace pel::payrolldata
