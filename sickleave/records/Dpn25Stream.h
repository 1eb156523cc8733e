#pragma once
// MZ_DPN25.DTA: the sick-leave notices of the 2025 layout, records of 4001
// bytes and nothing else (no label): record N lies at N x 4001. The
// converters move one record between the file record and the in-memory
// image; personal texts are stored through the stored-text scrambler.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/RecordCopier.h"

namespace pel::sickleave::dpn25 {

inline constexpr std::int32_t kFileRecordLength = 4001;

class TDpnStream : public detail::TNoticeFileStream<TDpnStream, kFileRecordLength> {
 public:
  using TNoticeFileStream::TNoticeFileStream;
};

// The image of a file record and the way back. A writer starts from zero
// bytes, so every byte the kind and benefit kind do not use stays zero.
void FileToImage(std::span<const std::uint8_t, kFileRecordLength> file,
                 std::span<std::uint8_t, kImageLength> image);
void ImageToFile(std::span<const std::uint8_t, kImageLength> image,
                 std::span<std::uint8_t, kFileRecordLength> file);

// File record N into the record object (record number N, not modified).
void ReadNotice(TDpnStream& stream, Type_Dpn_obj& record, std::int32_t n);
// File records first, first + 1 ... into the records in one bulk read; the
// number read whole (ReadNotice of the next one says why it stopped).
[[nodiscard]] std::int32_t ReadNotices(TDpnStream& stream, std::int32_t first, std::span<Type_Dpn_obj* const> records);
// The record object to the file record of its record number; with unlock the
// record's lock ends with the write. True when written.
bool WriteNotice(TDpnStream& stream, const Type_Dpn_obj& record, bool unlock);

// Whether `now`, read from the file, is still the notice `known` was: of
// the same kind, case, notification and decision number. A deleted notice,
// or another one put in its place, is not.
[[nodiscard]] bool SameNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& now);
// An edited notice put over what the file holds now (`disk`), field by
// field: the fields the editor changed from `ours`, the rest as in the
// file (detail::MergeEditedImage says how `known` and `shown` decide).
// True when a field the editor changed was changed in the file as well.
bool MergeEditedNotice(const Type_Dpn_obj& known, const Type_Dpn_obj& shown, const Type_Dpn_obj& ours,
                       const Type_Dpn_obj& disk, Type_Dpn_obj& merged);

}  // namespace pel::sickleave::dpn25
