#include "kontroly/files/PeriodFiles.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "core/text/S_NUM.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/StagedRun.h"
#include "params/company/ParamLayout.h"
#include "base/files/TFixedFileStream.h"
#include "platform/files/handed_bytes.h"
#include "platform/files/shared_file.h"
#include "records/calendar/RocKal.h"

namespace pel::kontroly {

bool PeriodFileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolve_path_case(path), ec);
}

namespace {

bool IsStagedCopy(const std::string& path) {
  return std::filesystem::path(path).parent_path().filename() == kStagingFolderName;
}

}  // namespace

// ---- TPeriodFile ------------------------------------------------------------------------

TPeriodFile::TPeriodFile(const std::string& path, std::int32_t record_length, bool labelled,
                         Mode mode)
    : path_(path), length_(record_length), labelled_(labelled) {
  if (mode != Mode::Create && !PeriodFileExists(path))
    throw TGorvaxFileError(path, "Soubor neexistuje");
  const std::string existing = mode == Mode::Create ? path : platform::resolve_path_case(path);
  switch (mode) {
    case Mode::Read: {
      // Some readers want only the label: the file is taken into memory at
      // the first data record, not at the open (the master file is tens of
      // megabytes and is opened for its label more than once a run).
      base::TOpenSpec spec = base::TOpenSpec::ForRead(0);
      spec.memory_copy = false;
      stream_ = std::make_unique<base::TFixedFileStream>(existing, spec, record_length);
      read_lazily_ = true;
      break;
    }
    case Mode::Update:
    case Mode::UpdateInOrder: {
      if (!IsStagedCopy(existing)) {
        stream_ = base::TFixedFileStream::CreateForUpdate(existing, 0, record_length);
        break;
      }
      // The private rewrite below reads the staged copy into memory itself;
      // a memory copy taken at the open as well would read the file twice
      // (the master file is tens of megabytes).
      base::TOpenSpec spec = base::TOpenSpec::ForUpdate(0);
      spec.memory_copy = false;
      stream_ = std::make_unique<base::TFixedFileStream>(existing, spec, record_length);
      break;
    }
    case Mode::Create: stream_ = base::TFixedFileStream::CreateNew(existing, 1, record_length); break;
  }
  // A staged copy of a run is the run's alone (the period folder is locked
  // and no other program opens the staging folder), so its records are
  // written into memory and the file once at Close, whose failure fails the
  // run; a record written one system call at a time was most of the run.
  // The copy is written in place and not flushed: the run's commit flushes
  // every changed copy before it puts any in place, and a run that dies
  // first throws its copies away.
  // A large file staged as a second name of the period's file is mapped
  // instead of read into fresh memory, only the pages the run changes then
  // being copied; a program that has run before reads it into the memory
  // that run freed, and hands it on to its next run.
  // The master and holiday files, changed record by record in file order,
  // need no copy at all: a block of records goes through at a time (a copy
  // costs the system a fresh zeroed page every 4 KB of the file).
  if (mode == Mode::UpdateInOrder && IsStagedCopy(existing) && !platform::RunEndedInProcess()) {
    streamed_ = TStreamedRewrite::Open(existing, SpareOf(existing), record_length);
    if (streamed_) return;
  }
  if (mode != Mode::Read && IsStagedCopy(existing))
    stream_->BeginPrivateRewrite(SpareOf(existing), !platform::RunEndedInProcess());
}

void TPeriodFile::FinishStreamed() {
  if (!streamed_) return;
  const std::unique_ptr<TStreamedRewrite> streamed = std::move(streamed_);
  if (!streamed->Finish()) throw TGorvaxFileError(path_, "Soubor nelze zapsat");
}

void TPeriodFile::SetLastChange(TStreamedRewrite::LastChange change) {
  if (streamed_) streamed_->SetLastChange(std::move(change));
}

bool TPeriodFile::IsWrittenOut(std::int32_t n) const { return streamed_ && streamed_->IsWrittenOut(n); }

void TPeriodFile::TakeLoopOrder(std::span<const std::int32_t> records) {
  if (streamed_ && !streamed_->TakeLoopOrder(records)) KeepWholeCopy();
}

void TPeriodFile::KeepWholeCopy() {
  if (!streamed_ || !streamed_->NothingWrittenOut()) return;
  const std::unique_ptr<TStreamedRewrite> streamed = std::move(streamed_);
  Open().BeginPrivateRewrite(SpareOf(path_), !platform::RunEndedInProcess());
  streamed->TakeBack([this](std::int32_t n, std::span<const std::uint8_t> record) { WriteRecords(n, record); });
}

TPeriodFile::~TPeriodFile() = default;

base::TFixedFileStream& TPeriodFile::Open() {
  if (!stream_) throw TGorvaxFileError(path_, "Soubor byl již zavřen");
  return *stream_;
}

void TPeriodFile::LoadForRecord(std::int32_t n) {
  if (!read_lazily_ || n <= 0) return;
  read_lazily_ = false;
  try {
    Open().LoadReadCopy();
  } catch (const std::exception& e) {
    throw TGorvaxFileError(path_, std::string("Chyba čtení souboru (") + e.what() + ")");
  }
}

void TPeriodFile::Close() {
  if (!stream_) return;
  FinishStreamed();
  std::unique_ptr<base::TFixedFileStream> stream = std::move(stream_);
  if ((stream->IsRewriteStaged() && !stream->CommitRewrite()) || !stream->FlushSequentialWrites())
    throw TGorvaxFileError(path_, "Soubor nelze zapsat");
}

void TPeriodFile::WriteOut() {
  if (stream_) FinishStreamed();
  if (stream_ && ((stream_->IsRewriteStaged() && !stream_->CommitRewrite()) || !stream_->FlushSequentialWrites()))
    throw TGorvaxFileError(path_, "Soubor nelze zapsat");
}

std::int32_t TPeriodFile::RecordCount() {
  if (streamed_) return streamed_->RecordCount();
  const std::int64_t size = Open().GetSize();
  return static_cast<std::int32_t>(size / length_);
}

std::int32_t TPeriodFile::DataRecordCount() {
  const std::int32_t n = RecordCount() - (labelled_ ? 1 : 0);
  return n < 0 ? 0 : n;
}

bool TPeriodFile::TryRead(std::int32_t n, std::span<std::uint8_t> buffer) {
  if (buffer.size() < static_cast<std::size_t>(length_))
    throw core::RangeError("buffer kratší než věta souboru " + path_);
  if (n < 0) throw core::RangeError("záporné číslo věty souboru " + path_);
  if (n >= RecordCount()) return false;
  if (streamed_) {
    streamed_->Read(n, buffer);
    return true;
  }
  LoadForRecord(n);
  try {
    Open().ReadAt(buffer.data(), length_, static_cast<std::int64_t>(n) * length_);
  } catch (const std::exception& e) {
    throw TGorvaxFileError(path_, std::string("Chyba čtení věty ") + std::to_string(n) + " (" + e.what() + ")");
  }
  return true;
}

void TPeriodFile::Read(std::int32_t n, std::span<std::uint8_t> buffer) {
  if (!TryRead(n, buffer))
    throw TGorvaxFileError(path_, "Věta " + std::to_string(n) + " za koncem souboru");
}

void TPeriodFile::Write(std::int32_t n, std::span<const std::uint8_t> buffer) {
  if (buffer.size() < static_cast<std::size_t>(length_))
    throw core::RangeError("buffer kratší než věta souboru " + path_);
  WriteRecords(n, buffer.first(static_cast<std::size_t>(length_)));
}

void TPeriodFile::WriteRecords(std::int32_t first, std::span<const std::uint8_t> records) {
  if (records.empty() || records.size() % static_cast<std::size_t>(length_) != 0 ||
      records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw core::RangeError("zápis neúplných vět souboru " + path_);
  if (first < 0) throw core::RangeError("záporné číslo věty souboru " + path_);
  // A gap before the records would be a hole of undefined records: fill it
  // with zero records, which read as free slots.
  if (streamed_) {
    const auto length = static_cast<std::size_t>(length_);
    // A gap before the records reads as zero records there.
    for (std::size_t i = 0; i * length < records.size(); ++i)
      streamed_->Write(first + static_cast<std::int32_t>(i), records.subspan(i * length, length));
    return;
  }
  const std::int32_t count = RecordCount();
  try {
    if (first > count) {
      const std::vector<std::uint8_t> zero(static_cast<std::size_t>(length_), 0);
      for (std::int32_t i = count; i < first; ++i)
        Open().WriteAt(zero.data(), length_, static_cast<std::int64_t>(i) * length_);
    }
    Open().WriteAt(records.data(), static_cast<std::int32_t>(records.size()), static_cast<std::int64_t>(first) * length_);
  } catch (const std::exception& e) {
    throw TGorvaxFileError(path_, std::string("Chyba zápisu věty ") + std::to_string(first) + " (" + e.what() + ")");
  }
}

void TPeriodFile::MarkGrowthStart() { growth_start_ = Open().GetSize(); }

void TPeriodFile::ExpectRestAtSampleRate(std::int32_t done, std::int32_t total) {
  if (done <= 0 || total <= done) return;
  const std::int64_t size = Open().GetSize();
  const std::int64_t grown = size - growth_start_;
  if (grown <= 0) return;
  const std::int64_t rest = grown * (total - done) / done;
  // A file's records are counted in 32 bits.
  Open().ReserveCopy(std::min<std::int64_t>(size + rest + rest / 8, std::numeric_limits<std::int32_t>::max()));
}

void TPeriodFile::CheckRecordExists(std::int32_t n) {
  if (n < 0) throw core::RangeError("záporné číslo věty souboru " + path_);
  if (n >= RecordCount()) throw TGorvaxFileError(path_, "Věta " + std::to_string(n) + " za koncem souboru");
}

std::span<const std::uint8_t> TPeriodFile::RecordInMemory(std::int32_t n) {
  CheckRecordExists(n);
  if (streamed_) return streamed_->InPlace(n);
  LoadForRecord(n);
  return Open().CopyBytes(static_cast<std::int64_t>(n) * length_, length_);
}

std::optional<std::span<const std::uint8_t>> TPeriodFile::RecordsInMemory(std::int32_t first, std::int32_t count) {
  if (first < 0 || count < 0) throw core::RangeError("záporné číslo věty souboru " + path_);
  const std::int32_t held = std::clamp(RecordCount() - first, 0, count);
  // No record of the range exists: nothing to read, wherever the rest lies.
  if (held == 0) return std::span<const std::uint8_t>{};
  if (streamed_) return std::nullopt;
  LoadForRecord(first + held - 1);
  const std::span<const std::uint8_t> bytes =
      Open().CopyBytes(static_cast<std::int64_t>(first) * length_, held * length_);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::span<std::uint8_t> TPeriodFile::RecordInMemoryToChange(std::int32_t n) {
  CheckRecordExists(n);
  if (streamed_) return streamed_->ToChange(n);
  return Open().StagedBytes(static_cast<std::int64_t>(n) * length_, length_);
}

void PISJMENOVKUSOUBORU(TPeriodFile& file, char kind, const TJmenovkaParams& params) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(file.RecordLength()), 0);
  if (JmenovkaRecordLength(kind) != file.RecordLength())
    throw core::RangeError(std::string("jmenovka druhu ") + kind + " nepatří k souboru " + file.Path());
  (void)VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM(kind, params, buffer);
  file.Write(0, buffer);
}

// ---- master file --------------------------------------------------------------------------

TKmenFile::TKmenFile(const std::string& path, TPeriodFile::Mode mode)
    : file_(path, static_cast<std::int32_t>(TKmenRecord::kSize), true, mode) {
  // Record numbers are 16-bit in the file's own positions.
  if (file_.RecordCount() > 65536)
    throw TGorvaxLimitError("Soubor kmenů má více než 65536 vět: " + path);
}

void TKmenFile::CheckEmployeePosition(std::int32_t fpos) {
  if (fpos < 1) throw core::RangeError("věta 0 souboru kmenů je jmenovka, ne pracovník");
}

void TKmenFile::ReadEmployee(std::int32_t fpos, TKmenRecord& record) {
  CheckEmployeePosition(fpos);
  file_.Read(fpos, record.bytes());
}

void TKmenFile::WriteEmployee(std::int32_t fpos, const TKmenRecord& record) {
  CheckEmployeePosition(fpos);
  file_.Write(fpos, std::span<const std::uint8_t>(record.bytes()));
}

master::StoredFieldBytes TKmenFile::EmployeeFields(std::int32_t fpos, TKmenRecord& buffer) {
  CheckEmployeePosition(fpos);
  const std::span<const std::uint8_t> in_place = file_.RecordInMemory(fpos);
  if (in_place.empty()) {
    ReadEmployee(fpos, buffer);
    return buffer.f();
  }
  // Read only: the field access is one class for reading and writing.
  return master::StoredFieldBytes(std::span<std::uint8_t>(const_cast<std::uint8_t*>(in_place.data()), in_place.size()));
}

void TKmenFile::CTIJMENOVKU(TKmenRecord& buffer) {
  buffer.bytes().fill(0);
  file_.Read(0, buffer.bytes());
}

void TKmenFile::PISJMENOVKU(const TKmenRecord& buffer) {
  file_.Write(0, std::span<const std::uint8_t>(buffer.bytes()));
}

void TKmenFile::ZMEN_JMENOVKU(const TJmenovkaParams& params) {
  auto buffer = std::make_unique<TKmenRecord>();
  CTIJMENOVKU(*buffer);
  (void)VYTVORENIJMENOVKY_ZE_SOUBORU_PARAM('K', params, buffer->bytes());
  PISJMENOVKU(*buffer);
}

// ---- holiday usage, levies, calendar ------------------------------------------------------

void CTIVETUCERPDOVOL(TPeriodFile& file, std::int32_t fpos, TVetaCerpaniDovolene& record) {
  if (fpos < 1) throw core::RangeError("čerpání dovolené: číslo věty " + std::to_string(fpos));
  file.ReadRecord(fpos, record);
}

void PISVETUCERPDOVOL(TPeriodFile& file, std::int32_t fpos, const TVetaCerpaniDovolene& record) {
  if (fpos < 1) throw core::RangeError("čerpání dovolené: číslo věty " + std::to_string(fpos));
  file.WriteRecord(fpos, record);
}

std::unique_ptr<records::TRocKalData_obj> PRECTIROCNIKALENDAR(const TPeriodFolders& folders,
                                                              int year) {
  std::string path = folders.Data(kSouborRkal);
  if (PeriodFileExists(path)) path = platform::resolve_path_case(path);
  return records::TRocKalData_obj::Create(year, false, path);
}

}  // namespace pel::kontroly
