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

bool take_append_gate(base::TExtFixedFileStream& stream, std::size_t slot) {
  // Another append holds it for one record's write; a user who stays on it
  // far longer than that is stuck, and this append is refused.
  using namespace std::chrono_literals;
  const auto until = std::chrono::steady_clock::now() + 20s;
  auto pause = 100us;
  while (!stream.LockMarkInSlot(slot, kAppendGate)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, 5ms);
  }
  return true;
}

bool record_is_blank(base::TExtFixedFileStream& stream, std::int32_t n) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.GetRecordLength()));
  try {
    if (!stream.ReadRawRecord(bytes, n)) return false;
  } catch (const std::exception&) {
    return false;
  }
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

bool ReserveRecordAtEnd(base::TExtFixedFileStream& stream, std::size_t slot, std::int32_t& n) {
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

std::string CheckWholeRecords(base::TExtFixedFileStream& stream, std::int32_t record_length) {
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

bool MergeEditedImage(std::span<const std::uint8_t> known, std::span<const std::uint8_t> shown,
                      std::span<const std::uint8_t> ours, std::span<const std::uint8_t> disk,
                      std::span<std::uint8_t> merged, std::initializer_list<const FieldMap*> maps,
                      std::initializer_list<std::size_t> flag_bytes) {
  const std::size_t n = ours.size();
  std::copy(ours.begin(), ours.end(), merged.begin());
  // A text is one field; the fixed bytes go in pieces of four from the
  // start of their field, which keeps a date or a number whole. A piece
  // both sides changed is taken from the editor and reported, never mixed.
  constexpr std::size_t kPiece = 4;
  struct Unit {
    std::size_t at, length;
    bool one_text;
  };
  std::vector<Unit> spans;
  for (const FieldMap* m : maps) {
    if (m == nullptr) continue;
    for (const ImageSpan& t : m->texts) spans.push_back({t.at, t.length, true});
    for (const ImageSpan& r : m->raws)
      for (std::size_t at = r.at; at < r.at + r.length; at += kPiece)
        spans.push_back({at, std::min(kPiece, r.at + r.length - at), false});
  }
  for (std::size_t b : flag_bytes) spans.push_back({b, 1, false});
  std::sort(spans.begin(), spans.end(), [](const Unit& a, const Unit& b) { return a.at < b.at; });
  // Fields of different layouts over the same bytes are one: taking a part
  // of each would leave a value that none of them wrote.
  std::vector<Unit> units;
  for (const Unit& t : spans) {
    if (t.at >= n) continue;
    const std::size_t end = std::min(n, t.at + t.length);
    if (!units.empty() && t.at < units.back().at + units.back().length) {
      Unit& u = units.back();
      const std::size_t new_end = std::max(u.at + u.length, end);
      if (t.at != u.at || new_end != u.at + u.length || !t.one_text) u.one_text = false;
      u.length = new_end - u.at;
    } else {
      units.push_back({t.at, end - t.at, t.one_text});
    }
  }
  bool conflict = false;
  auto merge = [&](std::size_t at, std::size_t length, bool one_text) {
    auto same = [&](std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
      if (one_text) return platform::le::text_view(&a[at], length - 1) == platform::le::text_view(&b[at], length - 1);
      return std::equal(a.begin() + static_cast<std::ptrdiff_t>(at),
                        a.begin() + static_cast<std::ptrdiff_t>(at + length), b.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (!same(ours, known) && !same(ours, shown)) {
      if (!same(disk, known) && !same(disk, ours)) conflict = true;
      return;
    }
    std::copy(disk.begin() + static_cast<std::ptrdiff_t>(at), disk.begin() + static_cast<std::ptrdiff_t>(at + length),
              merged.begin() + static_cast<std::ptrdiff_t>(at));
  };
  for (const Unit& u : units) merge(u.at, u.length, u.one_text);
  return conflict;
}

}  // namespace pel::sickleave::detail
