#pragma once
// The field-by-field conversion between a notice's file record and its
// in-memory image that both record generations use: fixed bytes copied as
// they are, length-prefixed texts scrambled on writing and unscrambled (and
// trimmed) on reading. One table of fields serves both directions, so the
// reader and the writer of a layout can never disagree on a position.

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/text/S_STR.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"

namespace pel::sickleave::detail {

enum class T : std::uint8_t {
  Raw,      // width bytes as they are
  Scr,      // length-prefixed text of at most width characters, scrambled
  ScrTrim,  // the same, blanks at both ends removed on reading
  Pln,      // length-prefixed text, plain
};

struct F {
  std::size_t file;
  std::size_t image;
  std::size_t width;  // bytes for Raw, characters for the texts
  T type = T::Raw;
};

using Fields = std::initializer_list<F>;

// The bytes a field covers in its record: from its first byte to the end of
// its last element, whatever lies between an array's elements counted.
struct Place {
  std::size_t at, end;
  consteval Place(std::size_t first, std::size_t past) : at(first), end(past) {}
  template <platform::FieldConstant Fc>
  consteval Place(const Fc&) : at(Fc::kOffset), end(Fc::kOffset + Fc::kWidth) {
    for (const platform::Dim& d : Fc::kDims) end += static_cast<std::size_t>(d.count - 1) * d.stride;
  }
};

// One element of an array field, each index counted from its dimension's
// first.
template <platform::FieldConstant Fc, std::integral... I>
  requires(sizeof...(I) == Fc::kRank && sizeof...(I) > 0)
consteval Place Element(const Fc&, I... idx) {
  std::size_t at = Fc::kOffset;
  std::size_t k = 0;
  ((at += static_cast<std::size_t>(static_cast<int>(idx) - Fc::kDims[k].first) * Fc::kDims[k].stride, ++k), ...);
  return {at, at + Fc::kWidth};
}

// A run of the conversion: a field of the file kind and the field of the
// image it meets. The two must be of one width, or the build stops here; a
// text's width is its characters.
consteval F Run(Place file, Place image, T type = T::Raw) {
  if (file.end - file.at != image.end - image.at) throw "the file's and the image's fields differ in width";
  const std::size_t bytes = file.end - file.at;
  return {file.at, image.at, type == T::Raw ? bytes : bytes - 1, type};
}
// A run of fixed bytes over several fields in a row, named on each side by
// its first and its last field.
consteval F Run(Place file_first, Place file_last, Place image_first, Place image_last) {
  return Run(Place{file_first.at, file_last.end}, Place{image_first.at, image_last.end});
}

// Bytes of a record image: where they start and how many.
struct ImageSpan {
  std::size_t at, length;
};

// The image bytes that a record's fields take in its file: each text as a
// whole (its length byte and characters), the fixed ones as the layout
// cuts them.
struct FieldMap {
  std::vector<ImageSpan> texts;
  std::vector<ImageSpan> raws;
};

struct Copier {
  std::span<const std::uint8_t> from;
  std::span<std::uint8_t> to;
  bool reading;  // file -> image
  FieldMap* map = nullptr;  // when given, every field passed is noted here

  void text(std::size_t src, std::size_t dst, std::size_t max, T type) {
    std::string bytes = platform::ConstByteView(from).RawText(src, max);
    if (type != T::Pln) bytes = reading ? core::UnscrambleStoredText(bytes) : core::ScrambleStoredText(bytes);
    if (reading) {
      bytes = type == T::ScrTrim ? core::TrimSpaces(bytes) : bytes.substr(0, bytes.find_last_not_of(' ') + 1);
    }
    platform::ByteView(to).SetRawText(dst, max, bytes);
  }
  void operator()(const F& f) {
    if (map != nullptr) {
      if (f.type == T::Raw) map->raws.push_back({f.image, f.width});
      else map->texts.push_back({f.image, f.width + 1});
    }
    const std::size_t src = reading ? f.file : f.image;
    const std::size_t dst = reading ? f.image : f.file;
    if (f.type == T::Raw) {
      std::memcpy(&to[dst], &from[src], f.width);
    } else {
      text(src, dst, f.width, f.type);
    }
  }
  void operator()(Fields fields) {
    for (const F& f : fields) (*this)(f);
  }
  // Every element of an array of texts, the file kind's and the image's
  // array being of one shape.
  template <platform::FieldConstant FileArray, platform::FieldConstant ImageArray>
    requires(FileArray::kRank == 1 && ImageArray::kRank == 1)
  void texts(const FileArray&, const ImageArray&, T type) {
    constexpr platform::Dim d = FileArray::kDims[0];
    static_assert(FileArray::kWidth == ImageArray::kWidth && d.count == ImageArray::kDims[0].count &&
                      d.stride == ImageArray::kDims[0].stride,
                  "the file's and the image's arrays differ in shape");
    for (int i = 0; i < d.count; ++i) {
      const std::size_t step = static_cast<std::size_t>(i) * d.stride;
      (*this)(F{FileArray::kOffset + step, ImageArray::kOffset + step, FileArray::kWidth - 1, type});
    }
  }
  // A byte of the image, through its field on either side (the same value
  // on both sides of a conversion).
  [[nodiscard]] std::uint8_t image_byte(Place image, Place file) const {
    return reading ? from[file.at] : from[image.at];
  }
};

// A notice that an editor changed in memory, put over what its record in
// the file holds now, field by field. `known` is the record as the editor
// last knew the file to hold it, `shown` what its controls were last filled
// from (the two differ only after a save took another user's changes that
// the controls do not show yet). A field the editor changed (differing from
// both) is taken from `ours`; every other field keeps what the file holds
// (`disk`); image bytes the file has no place for stay as in `ours`. The
// maps are the fields of the record's layout as each of the images reads
// (their kinds may choose different fields); fields that overlap are one.
// Texts compare by their characters, fixed bytes in pieces of four. True
// when a field the editor changed was also changed in the file, to a
// different value, since `known` (the editor's value wins).
bool MergeEditedImage(std::span<const std::uint8_t> known, std::span<const std::uint8_t> shown,
                      std::span<const std::uint8_t> ours, std::span<const std::uint8_t> disk,
                      std::span<std::uint8_t> merged, std::initializer_list<const FieldMap*> maps,
                      std::initializer_list<std::size_t> flag_bytes);

// The fields of a record image as its layout reads them: `convert` walks the
// layout with a copier that notes each field it passes.
template <std::size_t FileLength, class Copier, std::size_t ImageLength, class Convert>
FieldMap FieldsOfImage(std::span<const std::uint8_t, ImageLength> image, Convert convert) {
  FieldMap map;
  std::array<std::uint8_t, FileLength> file{};
  Copier c{image, file, false, &map};
  convert(c);
  return map;
}

// MergeEditedImage over the notice records of either generation, each image
// read by its own layout (`fields_of`), the cancellation mark a flag byte.
template <class Record, class FieldsOf>
bool MergeEditedRecord(const Record& known, const Record& shown, const Record& ours, const Record& disk,
                       Record& merged, FieldsOf fields_of, std::size_t cancelled_at) {
  const FieldMap a = fields_of(known.RecordBuffer()), b = fields_of(ours.RecordBuffer()),
                 c = fields_of(disk.RecordBuffer());
  std::array<std::uint8_t, decltype(known.RecordBuffer())::extent> out{};
  const bool conflict = MergeEditedImage(known.RecordBuffer(), shown.RecordBuffer(), ours.RecordBuffer(),
                                         disk.RecordBuffer(), out, {&a, &b, &c}, {cancelled_at});
  merged.LoadRecord(out);
  return conflict;
}

// The academic titles of a linked employee ("before after"), which an end
// notice stores in place of its own text when it is written; filled by the
// owner of the employee master records (none: the notice's own text).
using EmployeeTitlesSource = std::string (*)(const void* employee);
void SetEmployeeTitlesSource(EmployeeTitlesSource source);
[[nodiscard]] EmployeeTitlesSource GetEmployeeTitlesSource();

// Empty when the file holds whole records only; otherwise the message that
// says where a record is cut, so that nobody appends behind a part of one.
[[nodiscard]] std::string CheckWholeRecords(params::TExtFixedFileStream& stream, std::int32_t record_length);

// Reserves the number behind the end of the file for an append: on true
// record n is locked in the caller's slot, and the caller writes it and ends
// with UnlockAll. Appends of this program pass through a gate one at a time
// (a lock beyond every record number, held until that UnlockAll), so no two
// of them ever count the same end; a number another program holds is its
// append in progress and is stepped over, and a blank record below the end
// that nobody holds (an append given up) is taken, never left a hole.
[[nodiscard]] bool ReserveRecordAtEnd(params::TExtFixedFileStream& stream, std::size_t slot, std::int32_t& n);

// File record N into the record object (record number N, not modified, no
// links); a read error of the file layer is raised.
template <std::size_t FileLength, class Stream, class Record, class ToImage>
void ReadNoticeRecord(Stream& stream, Record& record, std::int32_t n, ToImage to_image) {
  std::array<std::uint8_t, FileLength> file{};
  if (!stream.ReadRawRecord(file, n)) throw params::TVeryCommonFileStreamException(8, "Chyba čtení z disku");
  to_image(file, record.RecordBuffer());
  record.SetRecordNumber(n);
  record.SetModified(false);
  record.SetEmployee(nullptr);
  record.SetCandidates(nullptr);
}

// File records first, first + 1 ... into the record objects as
// ReadNoticeRecord puts one, in one bulk read of the file; the number read
// whole (fewer at the end of the file or before a fault, which a read of
// the first record not got on its own names).
template <std::size_t FileLength, class Stream, class Record, class ToImage>
std::int32_t ReadNoticeRecords(Stream& stream, std::int32_t first, std::span<Record* const> records,
                               ToImage to_image) {
  thread_local std::vector<std::array<std::uint8_t, FileLength>> files;
  thread_local std::vector<std::span<std::uint8_t>> buffers;
  files.resize(records.size());
  buffers.clear();
  for (auto& f : files) buffers.emplace_back(f);
  const std::int32_t got = stream.ReadRawRecords(first, buffers);
  for (std::int32_t j = 0; j < got; ++j) {
    Record& record = *records[static_cast<std::size_t>(j)];
    to_image(files[static_cast<std::size_t>(j)], record.RecordBuffer());
    record.SetRecordNumber(first + j);
    record.SetModified(false);
    record.SetEmployee(nullptr);
    record.SetCandidates(nullptr);
  }
  return got;
}

// The record object to the file record of its record number; with unlock
// the record's lock ends with the write. True when written.
template <std::size_t FileLength, class Stream, class Record, class ToFile>
bool WriteNoticeRecord(Stream& stream, const Record& record, bool unlock, ToFile to_file) {
  std::array<std::uint8_t, FileLength> file{};
  to_file(record, file);
  try {
    return unlock ? stream.WriteRecordAndUnlock(file, record.GetRecordNumber())
                  : stream.WriteRawRecord(file, record.GetRecordNumber());
  } catch (const params::TVeryCommonFileStreamException&) {
    return false;
  }
}

}  // namespace pel::sickleave::detail
