#include "sickleave/records/RecordCopier.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace pel::sickleave::detail {

namespace {
std::atomic<EmployeeTitlesSource> titles_source{nullptr};

// The gate's byte of the lock file: beyond every record number a record or
// whole-file lock can name, so no such lock ever holds the gate.
constexpr std::int32_t kAppendGate = 99999999;

bool take_append_gate(params::TExtFixedFileStream& stream, std::size_t slot) {
  // Another append holds it for one record's write; a user who stays on it
  // far longer than that is stuck, and this append is refused.
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 20s;
  auto pause = 100us;
  while (!stream.LockRegionInSlot(slot, kAppendGate, 1)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, 5ms);
  }
  return true;
}

bool record_is_blank(params::TExtFixedFileStream& stream, std::int32_t n) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetRecordLength()));
  try {
    if (!stream.ReadRawRecord(bytes, n)) return false;
  } catch (const std::exception&) {
    return false;
  }
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

bool ReserveRecordAtEnd(params::TExtFixedFileStream& stream, std::size_t slot, std::int32_t& n) {
  while (stream.GetLockSlots().size() <= slot) stream.AddLockSlot();
  const std::size_t gate = stream.GetLockSlots().size();
  stream.AddLockSlot();
  const std::size_t probe = gate + 1;
  stream.AddLockSlot();
  if (!take_append_gate(stream, gate)) {
    stream.UnlockSlot(gate);
    return false;
  }
  // Past the gate only another program moves the end. The end is counted
  // again under the record's lock: that program may have locked, written and
  // released the same number between the count and the lock.
  constexpr int kAttempts = 256;
  std::int32_t candidate = stream.GetRecordCount();
  for (int a = 0; a < kAttempts; ++a) {
    if (!stream.LockRecordInSlot(slot, candidate)) {
      ++candidate;  // that program is appending there
      continue;
    }
    const std::int32_t end = stream.GetRecordCount();
    bool ours = end == candidate || (end > candidate && record_is_blank(stream, candidate));
    if (!ours && end < candidate) {
      // The numbers between the end and ours must be appends in progress
      // (held); a free one would stay a hole of zero bytes.
      ours = true;
      for (std::int32_t r = end; ours && r < candidate; ++r) ours = !stream.LockRecordInSlot(probe, r);
      stream.UnlockSlot(probe);
    }
    if (ours) {
      n = candidate;
      return true;
    }
    stream.UnlockSlot(slot);
    // A written record is passed one number at a time, so that a blank one
    // behind it is still found.
    candidate = end > candidate ? candidate + 1 : end;
  }
  stream.UnlockSlot(gate);
  return false;
}

void SetEmployeeTitlesSource(EmployeeTitlesSource source) { titles_source.store(source); }
EmployeeTitlesSource GetEmployeeTitlesSource() { return titles_source.load(); }

std::string CheckWholeRecords(params::TExtFixedFileStream& stream, std::int32_t record_length) {
  std::int32_t size = stream.GetFileSize();
  if (size % record_length == 0) return {};
  // A part of a record behind the last whole one is another user's append
  // in progress while that user holds the record's lock; it is damage only
  // when nobody does.
  const std::int32_t partial = size / record_length;
  if (!stream.LockRecord(partial)) return {};
  stream.UnlockAll();
  size = stream.GetFileSize();
  if (size % record_length == 0) return {};
  return "Soubor " + stream.GetFileName() + " je poškozen: " + std::to_string(size / record_length) +
         ". záznam je useknut (délka souboru " + std::to_string(size) + " B není násobkem " +
         std::to_string(record_length) + " B). Soubor zůstává beze změny.";
}

}  // namespace pel::sickleave::detail
