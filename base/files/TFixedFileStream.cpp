/*
 * Reads, writes, locks and checks files made of a label area followed by equal-length records.
 * Record numbers become byte offsets through the header size and the record length, and the
 * single-record calls seek there before they move data. The in-memory label is shared state:
 * ReadFileLabel fills it from the start of the file, WriteFileLabel stores it back, and the period
 * and comparison methods use whatever it holds at that moment. CheckFileLabel joins these steps,
 * so the label is read afresh before it is compared with the company parameters.
 */
#include "base/files/TFixedFileStream.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "base/files/CompanyPeriod.h"
#include "platform/bytes/field.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "base/layouts/jmenovka.h"

namespace pel::base {

namespace {

// Turns a missing company period into std::logic_error, so a label check stops with an exception
// instead of comparing the file with default values.
TLabelParams current_params() {
  ICompanyPeriod* period = CompanyPeriod();
  if (period == nullptr) throw std::logic_error("company parameters are not available for the file label check");
  return period->LabelParams();
}

// A zero byte gives an empty string, which keeps a NUL character out of the message text when the
// label has no state letter.
std::string letter(std::uint8_t c) { return c == 0 ? std::string() : std::string(1, static_cast<char>(c)); }

std::string two_digits(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02u", v);
  return buf;
}

namespace jmenovka = base::jmenovka;

// Locks slot after slot through lock_slot(j); a refusal or an error
// releases every lock taken, so a set is locked whole or not at all.
template <class LockSlot>
bool LockSlotsOrNone(TFixedFileStream& stream, std::size_t count, LockSlot lock_slot) {
  // An empty set counts as locked and leaves the existing slots alone, because InitLockSlots is
  // not reached.
  if (count == 0) return true;
  stream.InitLockSlots(count);
  try {
    for (std::size_t j = 0; j < count; ++j) {
      if (!lock_slot(j)) {
        stream.UnlockAll();
        return false;
      }
    }
  } catch (const std::exception&) {
    // An error while locking is reported as a plain refusal. With records 4, 7 and 9, a failure on
    // 9 gives back 4 and 7 as well.
    stream.UnlockAll();
    return false;
  }
  return true;
}

}  // namespace

TFixedFileStream::TFixedFileStream(const std::string& path, const TOpenSpec& spec,
                                   std::int32_t record_length)
    : TCommonFileStream(path, spec), record_length_(record_length) {
  // The header starts out as long as one record. SetRecordLength does not change it later, so a
  // file whose header differs needs its own SetHeaderSize call.
  SetHeaderSize(record_length);
}

TFixedFileStream::~TFixedFileStream() { label_.reset(); }

TExtFixedFileStream::~TExtFixedFileStream() { ClearEditMode(); }

std::unique_ptr<TFixedFileStream> TFixedFileStream::CreateForRead(const std::string& path, int mode,
                                                                  std::int32_t record_length) {
  return std::make_unique<TFixedFileStream>(path, TOpenSpec::ForRead(mode), record_length);
}
std::unique_ptr<TFixedFileStream> TFixedFileStream::CreateNew(const std::string& path, int mode,
                                                              std::int32_t record_length) {
  return std::make_unique<TFixedFileStream>(path, TOpenSpec::ForNew(mode), record_length);
}
std::unique_ptr<TFixedFileStream> TFixedFileStream::CreateForUpdate(const std::string& path,
                                                                    int mode,
                                                                    std::int32_t record_length) {
  return std::make_unique<TFixedFileStream>(path, TOpenSpec::ForUpdate(mode), record_length);
}
// Takes no mode, unlike the other three factories; the open specification is built from the path
// and the lock file choice.
std::unique_ptr<TFixedFileStream> TFixedFileStream::CreateSharedReadWrite(
    const std::string& path, std::int32_t record_length, bool with_lock_file) {
  return std::make_unique<TFixedFileStream>(
      path, TOpenSpec::ForSharedReadWrite(path, with_lock_file), record_length);
}

// ---- records --------------------------------------------------------------

std::int32_t TFixedFileStream::GetRecordCount() {
  const std::int32_t size = GetFileSize();
  if (size == 0) return 0;
  // Guards the division below; without a usable record length a file with content counts as the
  // label alone.
  if (record_length_ <= 0) return 1;
  return (size - GetHeaderSize()) / record_length_ + 1;
}

// Record 1 begins right after the header: with a header of 256 and records of 100, record 3 lies
// at 256 + 2 * 100 = 456. Zero and negative numbers all map to the start of the file.
std::int64_t TFixedFileStream::RecordOffset(std::int32_t n) const {
  if (n <= 0) return 0;
  // Widened before the multiplication, so a high record number cannot overflow 32 bits.
  return static_cast<std::int64_t>(GetHeaderSize()) +
         static_cast<std::int64_t>(n - 1) * record_length_;
}

bool TFixedFileStream::SeekRecord(std::int32_t n) { return SeekChecked(RecordOffset(n)); }

bool TFixedFileStream::ReadCurrentRecord(std::span<std::uint8_t> buffer) {
  // Checked outside the try block, so a short buffer reaches the caller as std::length_error and
  // is not turned into a disk error. A negative record length becomes a huge unsigned value and is
  // refused here too.
  if (buffer.size() < static_cast<std::size_t>(record_length_))
    throw std::length_error("record buffer shorter than the record of " + GetFileName());
  try {
    // Reads from wherever the file position stands, so the caller must have sought the record
    // first, as ReadRawRecord does.
    ReadExact(buffer.data(), record_length_);
  } catch (const std::exception&) {
    throw TVeryCommonFileStreamException(8, "Chyba čtení z disku");
  }
  return true;
}

bool TFixedFileStream::WriteCurrentRecord(std::span<const std::uint8_t> buffer) {
  if (buffer.size() < static_cast<std::size_t>(record_length_))
    throw std::length_error("record buffer shorter than the record of " + GetFileName());
  try {
    WriteExact(buffer.data(), record_length_);
  } catch (const std::exception&) {
    throw TVeryCommonFileStreamException(10, "Chyba zápis na disk");
  }
  return true;
}

bool TFixedFileStream::ReadRawRecord(std::span<std::uint8_t> buffer, std::int32_t n) {
  SeekRecord(n);
  return ReadCurrentRecord(buffer);
}

std::int32_t TFixedFileStream::ReadRawRecords(std::int32_t first,
                                              std::span<const std::span<std::uint8_t>> buffers) {
  if (buffers.empty() || record_length_ <= 0) return 0;
  std::vector<std::span<std::uint8_t>> records;
  records.reserve(buffers.size());
  for (const std::span<std::uint8_t> b : buffers) {
    if (b.size() < static_cast<std::size_t>(record_length_))
      throw std::length_error("record buffer shorter than the record of " + GetFileName());
    // Cut to exactly one record, since a longer buffer would swallow the start of the next record
    // and shift all that follow.
    records.push_back(b.first(static_cast<std::size_t>(record_length_)));
  }
  if (first < 0) throw std::out_of_range("record number below 0 in " + GetFileName());
  if (first == 0 && GetHeaderSize() != record_length_) {
    // A header of another length than the records: record 0 is not where
    // record 1 would put it, so it is read on its own.
    try {
      ReadAt(records[0].data(), record_length_, 0);
    } catch (const TVeryCommonFileStreamException&) {
      return 0;
    }
    // The added 1 is the label record just read. The rest starts at record 1, so the recursion
    // goes one level deep, and with a single buffer the empty rest returns 0.
    return 1 + ReadRawRecords(1, std::span(buffers).subspan(1));
  }
  const std::int64_t bytes = ReadScatteredAt(records, RecordOffset(first));
  // Integer division drops a partly read record: 250 bytes at a length of 100 count as 2.
  return static_cast<std::int32_t>(bytes / record_length_);
}

bool TFixedFileStream::WriteRawRecord(std::span<const std::uint8_t> buffer, std::int32_t n) {
  SeekRecord(n);
  return WriteCurrentRecord(buffer);
}

TReadLockResult TFixedFileStream::ReadRecordAndLock(std::span<std::uint8_t> buffer,
                                                    std::int32_t n) {
  // Noted before LockRecord, so that a failed read releases only a lock taken by this call and not
  // one the caller already held.
  const bool was_locked = IsRecordLocked(n);
  // The lock comes before the read; in the other order another user could change the record
  // between the two. A refused lock does not stop the read, it only changes the result to
  // ReadButLocked.
  const bool locked = LockRecord(n);
  // What is read to be changed is what the file holds now, never the
  // memory copy taken at open (nor when the lock went to another user).
  TReadThroughScope from_file(*this);
  try {
    if (!ReadRawRecord(buffer, n)) throw TVeryCommonFileStreamException(8, "Chyba čtení z disku");
  } catch (const TVeryCommonFileStreamException&) {
    // Nothing read, nothing to edit: do not keep a lock taken for it.
    if (locked && !was_locked) UnlockSlot(0);
    return TReadLockResult::NotRead;
  }
  return locked ? TReadLockResult::Read : TReadLockResult::ReadButLocked;
}

bool TFixedFileStream::WriteRecordAndUnlock(std::span<const std::uint8_t> buffer,
                                            std::int32_t n) {
  bool ok = false;
  try {
    ok = WriteRawRecord(buffer, n);
  } catch (...) {
    // Both ways out release every lock of the stream, not just the one on record n, so a failed
    // write leaves no record blocked for other users.
    UnlockAll();
    throw;
  }
  UnlockAll();
  return ok;
}

// ---- new and listed records under lock --------------------------------------

bool TFixedFileStream::LockNewRecord(std::int32_t& n, bool try_following) {
  return LockRecordForSlot(0, n, -1, try_following);
}

// On success n holds the record actually locked. On failure it holds the first number tried, so
// the caller must not use it as a locked record.
bool TFixedFileStream::LockRecordForSlot(std::size_t slot, std::int32_t& n, std::int32_t start,
                                         bool try_following) {
  // A start of -1 means a new record: with the label and records 1 to 4 in the file, the count is
  // 5 and record 5 is tried first.
  n = start == -1 ? GetRecordCount() : start;
  if (LockRecordInSlot(slot, n)) return true;
  if (!try_following || !IsNetworkLockingOn()) return false;
  const std::int64_t lock_file_length = GetLockFileLength();
  // At most two further numbers are tried, so a refused 5 leads to 6 and 7, and none at or beyond
  // the lock file length. The bound stays fixed because n changes only just before the return.
  for (std::int32_t next = n + 1; next <= n + 2 && next < lock_file_length; ++next) {
    if (LockRecordInSlot(slot, next)) {
      n = next;
      return true;
    }
  }
  return false;
}

// Slot i holds the lock for numbers[i], so the order of the list decides the slot numbers.
bool TFixedFileStream::LockRecordList(const std::vector<std::int32_t>& numbers) {
  return LockSlotsOrNone(*this, numbers.size(), [&](std::size_t i) { return LockRecordInSlot(i, numbers[i]); });
}

// ---- the label ------------------------------------------------------------

std::int32_t TFixedFileStream::LabelBufferSize(char kind_letter) const {
  return kind_letter == 'M' ? GetHeaderSize() : record_length_;
}

TFileLabel& TFixedFileStream::EnsureLabel(char kind_letter) {
  // An existing label keeps its kind letter; the argument counts only when the label is created.
  if (!label_) {
    label_ = std::make_unique<TFileLabel>();
    label_->KindLetter = static_cast<std::uint8_t>(kind_letter);
  }
  return *label_;
}

TReadLockResult TFixedFileStream::ReadFileLabel(char kind_letter, bool lock) {
  TReadLockResult result = TReadLockResult::Read;
  // A refused lock still lets the label be read, and the caller learns of it only through the
  // result.
  if (lock && !LockRecord(0)) result = TReadLockResult::ReadButLocked;
  std::optional<TReadThroughScope> from_file;
  // Held in an optional so that the read-through lasts until the method returns, and applies only
  // when a lock was asked for.
  if (lock) from_file.emplace(*this);
  std::array<std::uint8_t, jmenovka::kSize> b{};
  static_assert(jmenovka::kSize == kFileLabelSize);
  try {
    ReadAt(b.data(), kFileLabelSize, 0);
  } catch (const TVeryCommonFileStreamException& e) {
    e.Show();
    // Returns before EnsureLabel, so a label from an earlier read stays in memory unchanged.
    return TReadLockResult::NotRead;
  }
  const ::platform::ConstByteView label{std::span<const std::uint8_t>(b)};
  // The kind's 32-bit value, taken as its stored bits.
  const auto value = static_cast<std::uint32_t>(label.i32(jmenovka::POZICEMESICE));
  // Kind M keeps this value in a single byte below, so a larger one is refused rather than cut. A
  // negative stored value becomes a large unsigned one and is refused as well.
  if (kind_letter == 'M' && value > 255)
    throw std::range_error("Range check error: label value of " + GetFileName());
  TFileLabel& l = EnsureLabel(kind_letter);
  l.PlantNumber = label.u8(jmenovka::ZAVODOZNAC);
  // The file stores the year as one byte counted from 2000, so 24 is read as 2024 and the highest
  // possible year is 2255.
  l.Year = static_cast<std::uint16_t>(label.u8(jmenovka::ROKZPRAC) + 2000);
  l.Month = label.u8(jmenovka::MESZPRAC);
  l.RecordLength = label.u16(jmenovka::DELKAVETY);
  l.KindLetter = static_cast<std::uint8_t>(label.ch(jmenovka::IDENTSOUBORU));
  l.StateLetter = static_cast<std::uint8_t>(label.ch(jmenovka::MZDYIO));
  // Cleared first, because each kind sets only some of these bytes and the others would keep
  // values from an earlier read.
  l.Extra.fill(0);
  // What bytes 0, 6 and 8 to 11 mean is the kind of file's own
  // (base/layouts/jmenovka.txt).
  switch (kind_letter) {
    case 'D':
    case 'H':
    case 'W':
      l.Byte(8) = label.u8(jmenovka::REZERVA2);
      break;
    case 'K':
      l.SetExtraValue(value);
      l.Byte(12) = label.u8(jmenovka::REZERVA2);
      l.Byte(13) = label.u8(jmenovka::POSLEDNIMESIC);
      break;
    case 'M':
      l.Byte(8) = static_cast<std::uint8_t>(value);
      l.Byte(9) = label.u8(jmenovka::REZERVA2);
      break;
    case 'P':
      l.SetExtraValue(value);
      break;
    default:
      break;
  }
  return result;
}

bool TFixedFileStream::WriteFileLabel(char kind_letter, bool release) {
  const std::int32_t size = LabelBufferSize(kind_letter);
  // Also protects the view below, which needs the buffer to hold a whole label.
  if (size < kFileLabelSize) {
    // The label would run into the first record.
    TVeryCommonFileStreamException(1, "Interní chyba: \r" + GetErrorDetail()).Show();
    return false;
  }
  // The whole label area is written, so bytes after the label fields become zero in the file.
  std::vector<std::uint8_t> header(static_cast<std::size_t>(size), 0);
  ::platform::ByteView label{std::span<std::uint8_t>(header).first(jmenovka::kSize)};
  // With no label in memory, one is created and only its kind letter is stored; the other fields
  // go to the file as zeros.
  if (!label_) {
    EnsureLabel(kind_letter);
    label.set(jmenovka::IDENTSOUBORU, kind_letter);
  } else {
    const TFileLabel& l = *label_;
    // Year - 2000 has to fit in one byte, the reverse of the addition in ReadFileLabel. Throwing
    // here leaves the file untouched.
    if (l.Year < 2000 || l.Year > 2255)
      throw std::range_error("Range check error: label year of " + GetFileName());
    if (record_length_ < 0 || record_length_ > 65535)
      throw std::range_error("Range check error: record length of " + GetFileName());
    label.set(jmenovka::ZAVODOZNAC, l.PlantNumber);
    label.set(jmenovka::ROKZPRAC, static_cast<std::uint8_t>(l.Year - 2000));
    label.set(jmenovka::MESZPRAC, l.Month);
    // A file of employee blocks (kind M) is labelled by its header record:
    // its own length, not a block's, is what its readers check.
    label.set(jmenovka::DELKAVETY, static_cast<std::uint16_t>(LabelBufferSize(static_cast<char>(l.KindLetter))));
    label.set(jmenovka::IDENTSOUBORU, static_cast<char>(l.KindLetter));
    label.set(jmenovka::MZDYIO, static_cast<char>(l.StateLetter));
    // Mirrors the switch in ReadFileLabel, so a kind added to one needs the same fields in the
    // other. The letter comes from the label itself, not from the argument.
    switch (l.KindLetter) {
      case 'M':
        label.set(jmenovka::POZICEMESICE, static_cast<std::int32_t>(l.Byte(8)));
        label.set(jmenovka::REZERVA2, l.Byte(9));
        break;
      case 'K':
        label.set(jmenovka::POZICEMESICE, static_cast<std::int32_t>(l.ExtraValue()));
        label.set(jmenovka::REZERVA2, l.Byte(12));
        label.set(jmenovka::POSLEDNIMESIC, l.Byte(13));
        break;
      case 'H':
      case 'W':
      case 'D':
        label.set(jmenovka::REZERVA2, l.Byte(8));
        break;
      case 'P':
        label.set(jmenovka::POZICEMESICE, static_cast<std::int32_t>(l.ExtraValue()));
        break;
      default:
        break;
    }
  }
  try {
    WriteAt(header.data(), size, 0);
  } catch (const TVeryCommonFileStreamException& e) {
    e.Show();
    // A failed write returns before the unlock, so the lock on the label is kept.
    return false;
  }
  if (release && !GetLockSlots().empty()) UnlockSlot(0);
  return true;
}

void TFixedFileStream::GetLabelPeriod(std::uint8_t& month, std::uint16_t& year) const {
  month = label_ ? label_->Month : 0;
  year = label_ ? label_->Year : 0;
}


bool TFixedFileStream::CheckFileLength(const std::string& name) {
  const std::int32_t size = GetFileSize();
  // An empty file passes here; CheckFileLabel rejects it beforehand through its record count.
  if (size == 0) return true;
  const std::int32_t header = GetHeaderSize();
  auto complain = [&] {
    platform::show_message("Kritická chyba",
                           "Soubor " + name + " není regulérní soubor {délka}\r" +
                               "Informujte nás, nemůžeme zaručit správnou funkci programu",
                           'E');
  };
  if (record_length_ <= 0) {
    // An empty name turns this message off, while the result stays false.
    if (!name.empty()) complain();
    return false;
  }
  if (header == record_length_) {
    if (size % record_length_ == 0) return true;
    if (!name.empty()) complain();
    return false;
  }
  if (size == header) return true;
  if (size < header) {
    complain();
    return false;
  }
  // Only what follows the header must divide evenly: with a header of 256 and records of 100, a
  // size of 456 passes and 470 does not.
  if ((size - header) % record_length_ == 0) return true;
  if (!name.empty()) complain();
  return false;
}

bool TFixedFileStream::LabelMatchesParams(const TLabelParams& p, bool compare_state) const {
  if (!label_) return false;
  const TFileLabel& l = *label_;
  if (l.PlantNumber != p.PlantNumber || l.Year != p.Year) return false;
  // A label month of 0 fits any month; otherwise it must equal the month in the parameters.
  if (l.Month != 0 && l.Month != p.Month) return false;
  if (compare_state && l.StateLetter != static_cast<std::uint8_t>(p.StateLetter)) return false;
  return true;
}

void TFixedFileStream::ReportLabelMismatch(const TLabelParams& p, const std::string& caption,
                                           const std::string& name) const {
  // Without a label in memory a default one is shown, so the message can be built in either case.
  const TFileLabel l = label_ ? *label_ : TFileLabel{};
  platform::show_message(
      "Chyba",
      caption + "\r" + "Chybná jmenovka souboru " + name + "\r" + "Hodnoty z parametrů: " +
          letter(static_cast<std::uint8_t>(p.StateLetter)) + " ; " +
          std::to_string(p.PlantNumber) + " ; " + two_digits(p.Month) + "/" +
          std::to_string(p.Year) + "\r" + "Hodnoty ze souboru: " + letter(l.StateLetter) + " ; " +
          std::to_string(l.PlantNumber) + " ; " + two_digits(l.Month) + "/" +
          std::to_string(l.Year) + "\r" + "Kontaktujte naši firmu",
      'E');
}

bool TFixedFileStream::CheckFileLabel(char kind_letter, bool must_not_be_empty,
                                      bool compare_state) {
  // The parameters are fetched before the file is touched, so a missing company period throws
  // before any check runs.
  return CheckFileLabel(current_params(), kind_letter, must_not_be_empty, compare_state);
}

bool TFixedFileStream::CheckFileLabel(const TLabelParams& params, char kind_letter,
                                      bool must_not_be_empty, bool compare_state) {
  // The order matters: the label is read only once the file has content and a valid length, and
  // compared only once it has been read.
  if (GetRecordCount() == 0) {
    platform::show_message("Chyba", GetDisplayNameDative() + " chybí jmenovka", 'E');
    return false;
  }
  if (!CheckFileLength(GetDisplayNameGenitive())) return false;
  if (ReadFileLabel(kind_letter, false) == TReadLockResult::NotRead) return false;
  if (!LabelMatchesParams(params, compare_state)) {
    ReportLabelMismatch(params, "Kontrola jmenovky", GetDisplayNameGenitive());
    return false;
  }
  // The count includes the label, so 1 means a label with no data records.
  if (must_not_be_empty && GetRecordCount() <= 1) {
    platform::show_message("Chyba", GetDisplayName() + " je prázdný", 'E');
    return false;
  }
  return true;
}

}  // namespace pel::base
