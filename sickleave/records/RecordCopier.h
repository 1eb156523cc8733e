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
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/text/S_STR.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"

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
[[nodiscard]] std::string CheckWholeRecords(base::TExtFixedFileStream& stream, std::int32_t record_length);

// The notices file of a generation (`Stream`, whose records are
// RecordLength bytes and nothing else), opened as its readers and writers
// need it.
template <class Stream, std::int32_t RecordLength>
class TNoticeFileStream : public base::TExtFixedFileStream {
 public:
  TNoticeFileStream(const std::string& path, const base::TOpenSpec& spec)
      : TExtFixedFileStream(path, spec, RecordLength) {}

  [[nodiscard]] static std::unique_ptr<Stream> CreateForRead(const std::string& path, int mode) {
    return std::make_unique<Stream>(path, base::TOpenSpec::ForRead(mode));
  }
  // Mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<Stream> CreateForUpdate(const std::string& path, int mode) {
    return std::make_unique<Stream>(path, base::TOpenSpec::ForUpdate(mode));
  }
  // Shared with other users, with the companion lock file of the record
  // locks. Without a copy of the whole file in memory: the list reads every
  // notice from the file anyway (another user may have appended since the
  // open), and a copy would double the memory of a large file and the time
  // of its reading, and take every append's bytes a second time.
  [[nodiscard]] static std::unique_ptr<Stream> CreateSharedReadWrite(const std::string& path) {
    base::TOpenSpec spec = base::TOpenSpec::ForSharedReadWrite(path, true);
    spec.memory_copy = false;
    return std::make_unique<Stream>(path, spec);
  }

  // Empty when the file is whole; otherwise the message that says where a
  // record is cut, so that nobody appends behind a part of a record.
  [[nodiscard]] std::string CheckWholeRecords() { return detail::CheckWholeRecords(*this, RecordLength); }
};

// Reserves the number behind the end of the file for an append: on true
// record n is locked in the caller's slot, and the caller writes it and ends
// with UnlockAll. Appends of this program pass through a gate one at a time
// (a lock beyond every record number, held until that UnlockAll), so no two
// of them ever count the same end; a number another program holds is its
// append in progress and is stepped over, and a blank record below the end
// that nobody holds (an append given up) is taken, never left a hole.
[[nodiscard]] bool ReserveRecordAtEnd(base::TExtFixedFileStream& stream, std::size_t slot, std::int32_t& n);

// File record N into the record object (record number N, not modified, no
// links); a read error of the file layer is raised.
template <std::size_t FileLength, class Stream, class Record, class ToImage>
void ReadNoticeRecord(Stream& stream, Record& record, std::int32_t n, ToImage to_image) {
  std::array<std::uint8_t, FileLength> file{};
  if (!stream.ReadRawRecord(file, n)) throw base::TVeryCommonFileStreamException(8, "Chyba čtení z disku");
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
  } catch (const base::TVeryCommonFileStreamException&) {
    return false;
  }
}

// WriteNoticeRecord through `to_file`, except that an end notice with its
// employee linked stores that employee's titles in its `titles` field; a
// generation whose ends of other benefits keep other fields on those bytes
// names the one benefit kind whose ends hold them (any kind: -1).
template <std::size_t FileLength, class Stream, class Record, platform::FieldConstant Titles, class ToFile>
bool WriteNoticeRecordWithTitles(Stream& stream, const Record& record, bool unlock, const Titles& titles,
                                 int titled_benefit, ToFile to_file) {
  return WriteNoticeRecord<FileLength>(stream, record, unlock, [&](const Record& r, auto& file) {
    const auto source = GetEmployeeTitlesSource();
    std::uint8_t kind = r.GetKind();
    if (kind >= kKindReplacedOffset) kind -= kKindReplacedOffset;
    else if (kind >= kKindDeletedOffset) kind -= kKindDeletedOffset;
    if (source && r.GetEmployee() && kind == kKindEnd && (titled_benefit < 0 || r.GetBenefitKind() == titled_benefit)) {
      Record with_titles(r.RecordBuffer());
      with_titles.Fields().set(titles, source(r.GetEmployee()));
      to_file(with_titles.RecordBuffer(), file);
    } else {
      to_file(r.RecordBuffer(), file);
    }
  });
}

// Whether `now`, read from the file, is still the notice `known` was: of
// the same kind, case, notification and decision number.
template <class Record>
bool SameNoticeRecord(const Record& known, const Record& now) {
  return known.GetKind() == now.GetKind() && known.GetInternalId() == now.GetInternalId() &&
         known.GetNotificationId() == now.GetNotificationId() &&
         DecisionNumberFixedForm(known.GetDecisionNumber()) == DecisionNumberFixedForm(now.GetDecisionNumber());
}

// MergeEditedRecord over a generation whose layout `convert` walks with
// `Copier` (FieldsOfImage), its cancellation mark at `cancelled_at`.
template <std::size_t FileLength, class Copier, class Record, class Convert>
bool MergeEditedNoticeRecord(const Record& known, const Record& shown, const Record& ours, const Record& disk,
                             Record& merged, Convert convert, std::size_t cancelled_at) {
  const auto fields_of = [&](auto image) { return FieldsOfImage<FileLength, Copier>(image, convert); };
  return MergeEditedRecord(known, shown, ours, disk, merged, fields_of, cancelled_at);
}

}  // namespace pel::sickleave::detail
