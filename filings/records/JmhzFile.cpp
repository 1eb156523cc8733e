/*
 * Moves employee reports between the period's file and memory, with the item table deciding which
 * bytes travel. Reading fills a zeroed file buffer, converts it into the cleared memory record and
 * then sets the fields the file does not supply; writing converts into a zeroed buffer and puts
 * that at the record's own number. Both directions share one conversion, so blanks around texts
 * are dropped on the way in and on the way out. The parameter record bypasses the conversion and
 * is moved as raw bytes.
 */
#include "filings/records/JmhzFile.h"

#include <string>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/bytes/record.h"

namespace pel::filings {

void CopyJmhzItemsTrimmed(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  // Only the part before the reference has to be present, so buffers of the two different lengths
  // both pass.
  if (from.size() < kJmhzOffsetKmenRef || to.size() < kJmhzOffsetKmenRef)
    throw std::length_error("JMHZ record buffer too short");
  // The items' table places them; the file's tail beyond the record number
  // (the reference held in memory) is not read.
  const platform::ConstByteView source(from.first(kJmhzOffsetKmenRef));
  platform::ByteView target(to.first(kJmhzOffsetKmenRef));
  // Bytes between the items are not copied and keep what the target held, which is why both
  // callers hand over a cleared target.
  for (const TJmhzField& f : JmhzEmployeeFields()) {
    const auto off = static_cast<std::size_t>(f.Offset);
    // The employee ID and a date (day, month, two-byte year) are both four bytes wide, so one
    // 32-bit copy serves either kind.
    if (f.Kind != TJmhzFieldKind::Text) {
      target.SetI32(off, source.I32(off));
      continue;
    }
    const auto cap = static_cast<std::size_t>(f.Capacity);
    const std::string stored = source.RawText(off, cap);
    // The view points into `stored`, which must live until the text is set.
    std::string_view text = stored;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    target.SetRawText(off, cap, text);
  }
  target.set(jmhzhlas::CISLOVETY, source.i32(jmhzhlas::CISLOVETY));
}

TJMHZHlasStream::TJMHZHlasStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kJmhzFileRecordLength) {}

TJMHZHlasStream::~TJMHZHlasStream() = default;

std::unique_ptr<TJMHZHlasStream> TJMHZHlasStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TJMHZHlasStream>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TJMHZHlasStream> TJMHZHlasStream::CreateForUpdate(const std::string& path,
                                                                  int mode) {
  return std::make_unique<TJMHZHlasStream>(path, base::TOpenSpec::ForUpdate(mode));
}

std::uint8_t TJMHZHlasStream::ReadRecord(TJMHZHlasRec& record, std::int32_t n) {
  if (n < 1) throw std::out_of_range("JMHZ employee records count from 1");
  std::vector<std::uint8_t> file(kJmhzFileRecordLength, 0);
  record.Clear();
  std::uint8_t status = kJmhzRead;
  SeekRecord(n);
  const std::int32_t got = Read(file.data(), kJmhzFileRecordLength);
  if (got <= 0) throw base::TVeryCommonFileStreamException(8, "Chyba čtení z disku");
  // After a short read the rest of the buffer is still zero, so the conversion below sees zeros
  // and no leftovers.
  if (got != kJmhzFileRecordLength) {
    base::TCommonFileStreamException(5, "Přečten jiný než požadovaný počet bytů", this).Show();
    status = kJmhzShortRead;
  }
  CopyJmhzItemsTrimmed(file, record.Span());
  record.SetZruseno(0);
  // The number asked for wins over the one stored in the file, so a later WriteRecord goes back to
  // the same place.
  record.SetCisloVety(n);
  record.SetKmenRef(nullptr);
  return status;
}

bool TJMHZHlasStream::WriteRecord(const TJMHZHlasRec& record) {
  const std::int32_t n = record.CisloVety();
  if (n == -1) return true;
  if (n < 1) throw std::out_of_range("JMHZ employee record without a valid number");
  std::vector<std::uint8_t> file(kJmhzFileRecordLength, 0);
  CopyJmhzItemsTrimmed(record.Span(), file);
  SeekRecord(n);
  const std::int32_t put = Write(file.data(), kJmhzFileRecordLength);
  if (put != kJmhzFileRecordLength) {
    base::TCommonFileStreamException(4,
                                     "Zapsán jiný než požadovaný počet bytů ( zapsáno " + std::to_string(put) + "z " +
                                         std::to_string(kJmhzFileRecordLength) + " )",
                                     this)
        .Show();
    return false;
  }
  return true;
}

void TJMHZHlasStream::ReadParameterRecord(TParJMHZHlasRec& record) {
  // Only the parameter record's own size is moved; the write below likewise leaves the rest of
  // record 0 as it is.
  ReadAt(record.Bytes().data(), static_cast<std::int32_t>(kJmhzParamRecordSize), 0);
}

void TJMHZHlasStream::WriteParameterRecord(const TParJMHZHlasRec& record) {
  WriteAt(record.Bytes().data(), static_cast<std::int32_t>(kJmhzParamRecordSize), 0);
}

}  // namespace pel::filings
