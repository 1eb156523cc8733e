/*
 * Turns notice objects into the contiguous bytes of a notices file and back, through the layout's
 * own ImageToFile and FileToImage. A test joins its objects with file_bytes and gets one back with
 * image_of by its position from 0; no file is opened here.
 */
#pragma once
// Notices of the 2025 layout for the tests: built in memory, written as
// file records, read back.

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/Dpn25Stream.h"

namespace pel::sickleave::dpn25::test {

// Day in the lowest byte, month in the next, year in the upper two: 10 May 2026 gives 0x07EA050A.
inline std::uint32_t packed_date(int day, int month, int year) {
  return static_cast<std::uint32_t>(day) | (static_cast<std::uint32_t>(month) << 8) |
         (static_cast<std::uint32_t>(year) << 16);
}

inline Type_Dpn_obj notice(const std::string& decision, int kind, const std::string& id, std::int32_t internal_id = 1,
                           std::uint32_t as_of = 0, std::uint8_t benefit = 0) {
  Type_Dpn_obj r;
  r.SetDecisionNumber(decision);
  r.SetKind(static_cast<std::uint8_t>(kind));
  r.SetNotificationId(id);
  r.SetInternalId(internal_id);
  // A date passed for a kind other than 2 is dropped.
  r.Fields().set(SECOND_DATE, core::WordToDate(kind == 2 ? as_of : 0));
  r.SetBenefitKind(benefit);
  return r;
}

inline std::string file_bytes(const std::vector<Type_Dpn_obj>& records) {
  std::string out;
  for (const Type_Dpn_obj& r : records) {
    std::array<std::uint8_t, kFileRecordLength> f{};
    ImageToFile(r.RecordBuffer(), f);
    out.append(reinterpret_cast<const char*>(f.data()), f.size());
  }
  return out;
}

inline Type_Dpn_obj image_of(const std::string& bytes, std::size_t n) {
  std::array<std::uint8_t, kFileRecordLength> f{};
  // The bytes must hold at least n + 1 whole records; nothing checks it here.
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kFileRecordLength), kFileRecordLength, f.begin());
  Type_Dpn_obj r;
  FileToImage(f, r.RecordBuffer());
  return r;
}

}  // namespace pel::sickleave::dpn25::test
