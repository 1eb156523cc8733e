#pragma once
// Field helpers shared by the log files: the scrambled short strings and the
// date-time doubles of their fixed records, and the application-kind names
// that the log screens show.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/files/TFixedFileStream.h"
#include "platform/bytes/field.h"
#include "platform/bytes/record.h"

namespace pel::records::logs {

// A short string of the file (length byte, bytes) to the same field of an
// entry buffer: unscrambled and without trailing blanks. width is the whole
// field (maximum length + 1).
// With trim_right unset the text keeps its trailing blanks.
void ReadScrambledShortString(const std::uint8_t* file_field, std::uint8_t* entry_field, int width,
                              bool trim_right = true);
// The way back: the entry's text cut to width - 1, scrambled, zero-filled.
void WriteScrambledShortString(const std::uint8_t* entry_field, std::uint8_t* file_field, int width);
// A plain short string field from a UTF-8 text (Windows-1250, cut, zero-filled).
void PutShortString(std::uint8_t* field, int width, const std::string& utf8);
[[nodiscard]] std::string GetShortString(const std::uint8_t* field, int width);

// "yyyy/mm/dd hh:nn:ss" of a date-time value; empty when it is no date.
[[nodiscard]] std::string LogTimeText(double value);
// "yyyy/mm/dd hh:nn:ss.zzz", the sort keys' form; empty when it is no date.
[[nodiscard]] std::string LogTimeTextMs(double value);

// Reserves the next record number of a log that several users append to:
// locks the number the file's record count gives (or one after it that the
// lock file allows) in the given lock slot, and takes it only when the file
// has not grown past it meanwhile, for another appender may have written
// that record and let its lock go between our count and our lock. A number
// held by another appender is tried again after a short pause, a few times.
// False when no number could be reserved.
// The clock of the log writers: the system's local time unless a test set
// one (an empty function puts the system's back).
[[nodiscard]] double LogClockNow();
void SetLogClock(std::function<double()> now);

// Reads records 0 .. count - 1 in blocks (one scattered read each) and hands
// each whole record with its number to `take`; false when a record could
// not be read (the ones before it were handed over).
[[nodiscard]] bool ReadRecordsInBlocks(base::TFixedFileStream& stream, std::int32_t count,
                                       const std::function<void(std::span<const std::uint8_t>, std::int32_t)>& take);

// Whether one of the stream's lock slots holds record n.
[[nodiscard]] bool HoldsRecordLock(const base::TFixedFileStream& stream, std::int32_t n);
// Writes record n of a log. "With unlock" ends an append under the stream's
// own lock: a record it does not hold may be another user's, so it is left
// alone (an internal error shown, every lock let go, false).
[[nodiscard]] bool WriteLogRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> raw, std::int32_t n,
                                  bool unlock);
[[nodiscard]] bool LockAppendRecord(base::TFixedFileStream& stream, std::int32_t& n, std::size_t slot = 0,
                                    std::int32_t start = -1);

// The suite's table of the 20 application kinds lives with the users; the
// user layer installs it at start-up. Without it every name is empty.
using ApplicationKindNameSource = std::function<std::string(int kind)>;
void SetApplicationKindNameSource(ApplicationKindNameSource source);
// The name of kinds 0 to 19; empty for any other kind.
[[nodiscard]] std::string ApplicationKindName(int kind);

// A log entry read and written through its kind's field constants
// (records/definitions/layouts/): an entry keeps the file record's fields at
// their places, its texts unscrambled in Windows-1250, and adds what the
// file does not hold (the record number) after them. Its numbers are the
// byte view's (platform/bytes/record.h); its texts are UTF-8 here. A field
// beyond the entry does not compile.
template <std::size_t N, bool Writable>
class EntryFields {
  using Byte = std::conditional_t<Writable, std::uint8_t, const std::uint8_t>;
  using Bytes = std::conditional_t<Writable, std::array<std::uint8_t, N>, const std::array<std::uint8_t, N>>;

 public:
  explicit EntryFields(Bytes& bytes) : view_(std::span<Byte>(bytes)) {}

  template <platform::FieldConstant F>
    requires(F::kRank == 0 && !std::same_as<typename F::value_type, std::string>)
  [[nodiscard]] typename F::value_type get(const F& f) const {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    return view_.get(f);
  }
  template <platform::FieldConstant F>
    requires(std::same_as<typename F::value_type, std::int32_t>)
  [[nodiscard]] std::int32_t i32(const F& f) const { return get(f); }
  template <platform::FieldConstant F>
    requires(std::same_as<typename F::value_type, std::uint16_t>)
  [[nodiscard]] std::uint16_t u16(const F& f) const { return get(f); }
  template <platform::FieldConstant F>
    requires(std::same_as<typename F::value_type, std::uint8_t>)
  [[nodiscard]] std::uint8_t u8(const F& f) const { return get(f); }
  template <platform::FieldConstant F>
    requires(std::same_as<typename F::value_type, double>)
  [[nodiscard]] double f64(const F& f) const { return get(f); }
  // A text of the entry as UTF-8.
  template <platform::FieldConstant F>
    requires(F::kRank == 0 && std::same_as<typename F::value_type, std::string>)
  [[nodiscard]] std::string text(const F& f) const {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    return GetShortString(view_.field_bytes(f).data(), static_cast<int>(F::kWidth));
  }

  // A text's bytes as the entry holds them (Windows-1250), never beyond the
  // field however long its length byte says it is.
  template <platform::FieldConstant F>
    requires(F::kRank == 0 && std::same_as<typename F::value_type, std::string>)
  [[nodiscard]] std::string_view bytes(const F& f) const {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    const std::span<const std::uint8_t> field = view_.field_bytes(f);
    const std::size_t length = std::min<std::size_t>(field[0], F::kWidth - 1);
    return {reinterpret_cast<const char*>(field.data() + 1), length};
  }

  template <platform::FieldConstant F>
    requires(Writable && F::kRank == 0 && !std::same_as<typename F::value_type, std::string>)
  void set(const F& f, typename F::arg_type v) {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    view_.set(f, v);
  }
  // A UTF-8 text into the entry (Windows-1250, cut, zero-filled).
  template <platform::FieldConstant F>
    requires(Writable && F::kRank == 0 && std::same_as<typename F::value_type, std::string>)
  void set(const F&, const std::string& utf8) {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    PutShortString(view_.At(F::kOffset, F::kWidth), static_cast<int>(F::kWidth), utf8);
  }
  // The entry's text to the file record's field, scrambled, and back.
  template <platform::FieldConstant F, class Record>
    requires(F::kRank == 0 && std::same_as<typename F::value_type, std::string>)
  void ScrambleInto(Record& record, const F& f) const {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    WriteScrambledShortString(view_.field_bytes(f).data(), record.At(F::kOffset, F::kWidth),
                              static_cast<int>(F::kWidth));
  }
  template <platform::FieldConstant F, class Record>
    requires(Writable && F::kRank == 0 && std::same_as<typename F::value_type, std::string>)
  void UnscrambleFrom(const Record& record, const F&, bool trim_right = true) {
    static_assert(F::kOffset + F::kWidth <= N, "the field lies inside the entry");
    ReadScrambledShortString(record.At(F::kOffset, F::kWidth), view_.At(F::kOffset, F::kWidth),
                             static_cast<int>(F::kWidth), trim_right);
  }

 private:
  platform::BasicByteView<Byte> view_;
};

// The record number an entry carries after the file's fields (offset
// `Off` of the entry): the file does not store it, so no layout names it.
template <std::size_t Off>
inline constexpr platform::Field<platform::LeCodec<std::int32_t>, Off, 4> kEntryRecordNumber{"", 0};

// A one-byte mark an entry carries after the file's fields (offset `Off`).
template <std::size_t Off>
inline constexpr platform::Field<platform::LeCodec<std::uint8_t>, Off, 1> kEntryMark{"", 0};

// The length byte of a text field as a record stores it (scrambled texts
// keep theirs plain).
template <platform::FieldConstant F>
  requires(F::kRank == 0 && std::same_as<typename F::value_type, std::string>)
[[nodiscard]] std::uint8_t StoredLength(std::span<const std::uint8_t> record, const F&) {
  return record[F::kOffset];
}

template <std::size_t N>
[[nodiscard]] EntryFields<N, true> Fields(std::array<std::uint8_t, N>& entry) {
  return EntryFields<N, true>(entry);
}
template <std::size_t N>
[[nodiscard]] EntryFields<N, false> Fields(const std::array<std::uint8_t, N>& entry) {
  return EntryFields<N, false>(entry);
}

}  // namespace pel::records::logs
