/*
 * Converts the department assignment between its arrays in memory and the stored record,
 * addressing both through the record's kind. Loading passes the file's bytes through FromRecord
 * and saving passes ToRecord's bytes to the whole-file write, so both must use the same entry
 * numbering.
 */
#include "worktickets/files/workplace_split.h"

#include <span>

#include "platform/bytes/record.h"
#include "records/layouts/mzsezhr.h"

namespace pel::worktickets {

std::uint8_t Type_NazUtHmz_obj::WorkplaceOf(std::int32_t department) const {
  std::uint8_t found = 0;
  // The scan goes on after a match, so a later entry wins: with the department at entries 3 and
  // 40, the workplace of entry 40 is returned.
  for (std::size_t i = 0; i < kSplitEntries; ++i)
    if (Departments[i] == department) found = Workplaces[i];
  return found;
}

Bytes Type_NazUtHmz_obj::ToRecord() const {
  Bytes b(kSplitRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(b)};
  for (std::size_t i = 0; i < kSplitEntries; ++i) {
    // The kind counts its items from 1, the arrays from 0.
    f.set(mzsezhr::DEPARTMENT, i + 1, Departments[i]);
    f.set(mzsezhr::WORKPLACE, i + 1, Workplaces[i]);
  }
  return b;
}

Type_NazUtHmz_obj Type_NazUtHmz_obj::FromRecord(const std::uint8_t* record) {
  // The pointer carries no length, so the caller must have checked that 500 bytes are there.
  const platform::ConstByteView f{std::span<const std::uint8_t>(record, kSplitRecordLength)};
  Type_NazUtHmz_obj r;
  for (std::size_t i = 0; i < kSplitEntries; ++i) {
    r.Departments[i] = f.i32(mzsezhr::DEPARTMENT, i + 1);
    r.Workplaces[i] = f.u8(mzsezhr::WORKPLACE, i + 1);
  }
  return r;
}

Type_NazUtHmz_obj LoadWorkplaceSplit(const std::string& path) {
  const Bytes file = ReadOrCreateWholeFile(path, {});
  // A file created by the call above has size 0 and takes this way out too.
  if (file.size() != kSplitRecordLength) return {};
  return Type_NazUtHmz_obj::FromRecord(file.data());
}

bool SaveWorkplaceSplit(const std::string& path, const std::vector<TWorkplacePair>& pairs) {
  if (pairs.size() > kSplitEntries) return false;
  Type_NazUtHmz_obj r;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    r.Departments[i] = pairs[i].Department;
    r.Workplaces[i] = pairs[i].Workplace;
  }
  WriteWholeFile(path, r.ToRecord());
  return true;
}

}  // namespace pel::worktickets
