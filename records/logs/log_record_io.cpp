/*
 * Converts short strings between scrambled file fields and plain entry buffers, formats log times,
 * and provides the read, lock and write steps of the logs. Texts pass through field_bytes and
 * put_bytes, so the cut to the field and the zero fill are done in one place. An append has a
 * fixed order: LockAppendRecord reserves a number and keeps its lock, then WriteLogRecord with
 * unlock writes that record and lets the lock go. The clock and the kind names are process-wide
 * functions that can be replaced.
 */
#include "records/logs/log_record_io.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "records/dfd/cp_text.h"
#include "platform/bytes/le_bytes.h"
#include "platform/state/process_state.h"

namespace pel::records::logs {

namespace {

// Installed once at start-up and replaceable by tests.
ApplicationKindNameSource g_kind_names;

ApplicationKindNameSource& kind_names() { return g_kind_names; }

// The length byte is capped at the room behind it: with width 6, a stored length of 9 yields 5
// bytes, so a damaged length does not pull in the next field.
std::string field_bytes(const std::uint8_t* field, int width) {
  const int n = std::min<int>(field[0], width - 1);
  return std::string(reinterpret_cast<const char*>(field + 1), static_cast<std::size_t>(n));
}

// width has to be 1 to 256, because the cut length is stored in a single byte.
void put_bytes(std::uint8_t* field, int width, const std::string& bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width - 1));
  // Clearing the whole field first leaves nothing of a longer earlier text behind the new one.
  std::memset(field, 0, static_cast<std::size_t>(width));
  field[0] = static_cast<std::uint8_t>(n);
  std::memcpy(field + 1, bytes.data(), n);
}

}  // namespace

void ReadScrambledShortString(const std::uint8_t* file_field, std::uint8_t* entry_field, int width,
                              bool trim_right) {
  // Blanks can be recognised only after unscrambling, so the trim comes second. The source is
  // copied out before the entry field is written.
  std::string text = core::UnscrambleStoredText(field_bytes(file_field, width));
  while (trim_right && !text.empty() && text.back() == ' ') text.pop_back();
  put_bytes(entry_field, width, text);
}

void WriteScrambledShortString(const std::uint8_t* entry_field, std::uint8_t* file_field, int width) {
  put_bytes(file_field, width, core::ScrambleStoredText(field_bytes(entry_field, width)));
}

void PutShortString(std::uint8_t* field, int width, const std::string& utf8) {
  // The cut counts Windows-1250 bytes, one per character, not UTF-8 bytes: "Změna" takes 6 bytes
  // in UTF-8 but 5 in the field.
  put_bytes(field, width, Utf8ToCp1250(utf8));
}

std::string GetShortString(const std::uint8_t* field, int width) {
  return Cp1250ToUtf8(field_bytes(field, width));
}

// Fixed widths with the year first make text order equal time order: 5 March 2024, 7:08:09 gives
// "2024/03/05 07:08:09".
std::string LogTimeText(double value) {
  core::DateTimeParts t;
  if (!core::DecodeDateTime(value, t)) return {};
  const auto two = [](int v) { return core::IntToStrPadLeft("0", v, 2); };
  return core::IntToStrPadLeft("0", t.year, 4) + "/" + two(t.month) + "/" + two(t.day) + " " + two(t.hour) +
         ":" + two(t.minute) + ":" + two(t.second);
}

std::string LogTimeTextMs(double value) {
  core::DateTimeParts t;
  if (!core::DecodeDateTime(value, t)) return {};
  return LogTimeText(value) + "." + core::IntToStrPadLeft("0", t.millisecond, 3);
}

namespace {
std::function<double()> g_log_clock;
}  // namespace

double LogClockNow() {
  if (g_log_clock) return g_log_clock();
  const core::DateTimeParts t = core::NowDateTimeRec();
  const double day = core::PackedDateToDateTime(core::PackDate(t.day, t.month, t.year));
  // The time of day is added as a fraction of a day: 06:00:00 is 21600 / 86400 = 0.25.
  return day + (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
}

void SetLogClock(std::function<double()> now) { g_log_clock = std::move(now); }

// The spans given to take point into one buffer that the next block overwrites, so take must copy
// what it keeps. A count of 0 reads nothing and returns true.
bool ReadRecordsInBlocks(base::TFixedFileStream& stream, std::int32_t count,
                         const std::function<void(std::span<const std::uint8_t>, std::int32_t)>& take) {
  constexpr std::int32_t kBlock = 64;
  const auto length = static_cast<std::size_t>(stream.GetRecordLength());
  std::vector<std::uint8_t> block(length * kBlock);
  std::vector<std::span<std::uint8_t>> buffers;
  for (std::int32_t i = 0; i < kBlock; ++i) buffers.emplace_back(block.data() + length * static_cast<std::size_t>(i), length);
  for (std::int32_t n = 0; n < count;) {
    // A count of 150 is read as 64, 64 and 22 records.
    const std::int32_t want = std::min(kBlock, count - n);
    const std::int32_t got = stream.ReadRawRecords(n, std::span<const std::span<std::uint8_t>>(buffers.data(), static_cast<std::size_t>(want)));
    for (std::int32_t j = 0; j < got; ++j) take(buffers[static_cast<std::size_t>(j)], n + j);
    // A short block is no failure, as the loop goes on from the first record not delivered. Only a
    // read that yields nothing ends it, which also prevents an endless loop.
    if (got <= 0) return false;
    n += got;
  }
  return true;
}

bool HoldsRecordLock(const base::TFixedFileStream& stream, std::int32_t n) {
  for (std::size_t s = 0; s < stream.GetLockSlots().size(); ++s)
    if (stream.IsRecordLockedInSlot(s, n)) return true;
  return false;
}

bool WriteLogRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> raw, std::int32_t n, bool unlock) {
  if (!unlock) return stream.WriteRawRecord(raw, n);
  if (!HoldsRecordLock(stream, n)) {
    core::InformOk("Interní chyba", "Nastaveno \"Odemknout\" a není zamknuto");
    stream.UnlockAll();
    return false;
  }
  return stream.WriteRecordAndUnlock(raw, n);
}

// On success the lock stays held in the slot and the caller has to end it; on failure n is
// unchanged.
bool LockAppendRecord(base::TFixedFileStream& stream, std::int32_t& n, std::size_t slot, std::int32_t start) {
  // Another appender holds its number only while it writes one record, so the
  // wait is bounded by time, not by tries: on a busy server a count of tries
  // ran out while the queue was still moving.
  using clock = std::chrono::steady_clock;
  const clock::time_point give_up = clock::now() + std::chrono::seconds(10);
  do {
    std::int32_t candidate = 0;
    if (stream.LockRecordForSlot(slot, candidate, start, true)) {
      // Checked under the lock: candidate 10 is free while the file counts at most 10 records. A
      // count of 11 means that record 10 exists by now and would be overwritten.
      if (stream.GetRecordCount() <= candidate) {
        n = candidate;
        return true;
      }
      // Written by another appender after we counted: count again.
      stream.UnlockSlot(slot);
      start = -1;
      // In a do-while, continue still tests the deadline, so this path is bounded by the same ten
      // seconds.
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (clock::now() < give_up);
  return false;
}

void SetApplicationKindNameSource(ApplicationKindNameSource source) { kind_names() = std::move(source); }

std::string ApplicationKindName(int kind) {
  // Calling an empty std::function throws, so a missing source is answered here with an empty
  // name.
  if (kind < 0 || kind > 19 || !kind_names()) return {};
  return kind_names()(kind);
}

}  // namespace pel::records::logs

namespace pel::records::logs {
namespace {
// The variable exists for its initializer, which registers at start-up how to clear the name
// source and how to tell that it is cleared.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the application kind names", [] { g_kind_names = nullptr; }, [] { return !g_kind_names; });
}  // namespace
}  // namespace pel::records::logs
