#include "payrolldata/pattern/payroll_file.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "base/files/TCommonException.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

// ---- stream -----------------------------------------------------------------

TPayrollFileStream::TPayrollFileStream(const TPayrollFileSpec& spec, const std::string& path,
                                       const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, spec.record_length), spec_(spec) {
  // A file without label holds data from its first byte on.
  if (spec.label_kind == 0) SetHeaderSize(0);
}

TPayrollFileStream::~TPayrollFileStream() = default;

std::unique_ptr<TPayrollFileStream> TPayrollFileStream::CreateForRead(const TPayrollFileSpec& spec,
                                                                      const std::string& path,
                                                                      int mode) {
  return std::make_unique<TPayrollFileStream>(spec, path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TPayrollFileStream> TPayrollFileStream::CreateNew(const TPayrollFileSpec& spec,
                                                                  const std::string& path,
                                                                  int mode) {
  return std::make_unique<TPayrollFileStream>(spec, path, base::TOpenSpec::ForNew(mode));
}

std::unique_ptr<TPayrollFileStream> TPayrollFileStream::CreateForUpdate(
    const TPayrollFileSpec& spec, const std::string& path, int mode) {
  return std::make_unique<TPayrollFileStream>(spec, path, base::TOpenSpec::ForUpdate(mode));
}

bool TPayrollFileStream::WriteFileLabel(char kind_letter, bool release) {
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    base::TFileLabel& label = EnsureLabel(kind_letter);
    label.KindLetter = static_cast<std::uint8_t>(kind_letter);
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
    label.RecordLength = static_cast<std::uint16_t>(GetRecordLength());
  } else if (base::TFileLabel* label = Label()) {
    // Without company parameters a label read earlier keeps its period.
    label->KindLetter = static_cast<std::uint8_t>(kind_letter);
  }
  return base::TExtFixedFileStream::WriteFileLabel(kind_letter, release);
}

bool TPayrollFileStream::WriteLabel() {
  if (spec_.label_kind == 0) return true;
  return WriteFileLabel(spec_.label_kind, false);
}

bool RenewPeriodFileLabel(const TPayrollFileSpec& spec, const std::string& length_name,
                          const std::string& failure_text, bool with_period) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return true;
  const std::string path = platform::resolve_path_case(start->GetPeriodDataDir(0) + spec.file_name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  try {
    auto s = TPayrollFileStream::CreateForUpdate(spec, path, 0);
    if (s->GetFileSize() == 0) {
      s.reset();
      (void)core::RemoveFileForce(path);
      return true;
    }
    if (!s->CheckFileLength(length_name)) return false;
    if (s->ReadFileLabel(spec.label_kind, false) != base::TReadLockResult::Read) {
      platform::dialog_host().show_message(
          platform::Message{"Chyba", failure_text, 'E', platform::MessageStyle::InformForm});
      return false;
    }
    if (with_period) return s->WriteLabel();
    // The label keeps its period; the plant number is what changed.
    base::TFileLabel* label = s->Label();
    label->KindLetter = static_cast<std::uint8_t>(spec.label_kind);
    label->RecordLength = static_cast<std::uint16_t>(spec.record_length);
    if (base::ICompanyPeriod* period = base::CompanyPeriod()) label->PlantNumber = period->PlantNumber();
    return s->base::TExtFixedFileStream::WriteFileLabel(spec.label_kind, false);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// ---- list -------------------------------------------------------------------

TPayrollFileList::TPayrollFileList(TPayrollFileSpec spec) : spec_(std::move(spec)) {
  InitSortFunctions();
}

TPayrollFileList::~TPayrollFileList() { CloseFile(); }

std::string TPayrollFileList::DefaultFilePath() const {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (!start) return {};
  return start->GetPeriodDataDir(0) + spec_.file_name;
}

void TPayrollFileList::Report(const std::string& text) const {
  platform::dialog_host().show_message(
      platform::Message{spec_.error_caption, text, 'E', platform::MessageStyle::InformForm});
}

std::unique_ptr<core::TObject> TPayrollFileList::ReadGuarded(std::int32_t n) {
  try {
    return ReadRecord(*stream_, n);
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool TPayrollFileList::WriteGuarded(std::int32_t n, core::TObject& item) {
  try {
    return WriteRecord(*stream_, n, item);
  } catch (const std::exception&) {
    return false;
  }
}

std::string TPayrollFileList::StoredRecords() {
  base::TReadThroughScope through(*stream_);
  const std::int32_t count = stream_->GetRecordCount();
  std::string bytes(static_cast<std::size_t>(std::max(count - 1, 0)) * static_cast<std::size_t>(spec_.record_length),
                    '\0');
  // One read of every record, from the file as it is now.
  if (!bytes.empty())
    stream_->ReadAt(bytes.data(), static_cast<std::int32_t>(bytes.size()), stream_->RecordOffset(1));
  return bytes;
}

bool TPayrollFileList::ReadItems() {
  Clear();
  loaded_records_known_ = false;
  // A file cut off inside a record is not read (and so never saved shorter).
  if (!stream_->CheckFileLength(spec_.display_names[1])) return false;
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 1; n < count; ++n) {
    std::unique_ptr<core::TObject> item = ReadGuarded(n);
    if (!item) {
      Report(spec_.read_error_text);
      return false;
    }
    if (!load_filter_ || load_filter_(item.get(), n - 1)) Add(std::move(item));
  }
  try {
    loaded_records_ = StoredRecords();
    loaded_records_known_ = true;
  } catch (const std::exception&) {
    // Unknown: the next edit reads the file again.
  }
  return true;
}

core::LoadResult TPayrollFileList::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded)
    return core::LoadResult::NotLoaded;
  Clear();
  load_filter_ = std::move(filter);
  loaded_records_known_ = false;
  if (GetFileName().empty()) SetFileName(DefaultFilePath());
  EnsureFileExists();
  try {
    CloseFile();
    OpenForRead();
  } catch (const std::exception& e) {
    // The file layer has told the user why; the list says which file.
    CloseFile();
    Report(spec_.read_error_text.empty() ? std::string(e.what()) : spec_.read_error_text);
    return core::LoadResult::NotLoaded;
  }
  const bool read = ReadItems();
  if (!read || !spec_.keep_open_after_load) CloseFile();
  return read ? core::LoadResult::Loaded : core::LoadResult::NotLoaded;
}

TPayrollFileList::TEditStart TPayrollFileList::BeginEditOnCurrentFile(bool changes_pending) {
  if (!BeginEdit() || !stream_) return TEditStart::Refused;
  try {
    if (loaded_records_known_ && StoredRecords() == loaded_records_) return TEditStart::Current;
    if (!changes_pending && ReadItems()) return TEditStart::Reloaded;
  } catch (const std::exception&) {
    // Refused below, the file let go.
  }
  (void)EndEdit();
  return TEditStart::Refused;
}

void TPayrollFileList::OpenForRead() {
  stream_ = TPayrollFileStream::CreateForRead(spec_, GetFileName(), 0);
}

void TPayrollFileList::CreateNewFile() {
  stream_ = TPayrollFileStream::CreateForUpdate(spec_, GetFileName(), 1);
}

void TPayrollFileList::OpenForWrite() {
  stream_ = TPayrollFileStream::CreateForUpdate(spec_, GetFileName(), 0);
}

void TPayrollFileList::CloseFile() { stream_.reset(); }

void TPayrollFileList::WriteNewFileHeader() {
  if (stream_) (void)stream_->WriteLabel();
}

bool TPayrollFileList::WriteLabel() { return stream_ && stream_->WriteLabel(); }

bool TPayrollFileList::SaveKeptItems(const std::function<bool(core::TObject&)>& keep) {
  TPayrollFileStream* stream = GetFileStream();
  if (!stream || !stream->IsWritable()) return false;
  const bool saved = RewriteWholeFile(*stream, [&] {
    std::int32_t written = 0;
    for (int i = 0; i < Count(); ++i) {
      core::TObject& item = *Items(i);
      if (!keep(item)) continue;
      if (!WriteRecord(*stream, written + 1, item)) return false;
      ++written;
    }
    (void)stream->SeekRecord(written + 1);
    stream->TruncateAtPosition();
    return true;
  });
  if (!saved) Report(spec_.write_error_text);
  return saved;
}

bool TPayrollFileList::SaveAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  const bool saved = RewriteWholeFile(*stream_, [this] {
    std::int32_t written = 0;
    for (int i = 0; i < Count(); ++i) {
      if (WriteGuarded(written + 1, *Items(i)))
        ++written;
      else
        Report(spec_.write_error_text);
    }
    (void)stream_->SeekRecord(written + 1);
    stream_->TruncateAtPosition();
    return true;
  });
  if (!saved) {
    Report(spec_.write_error_text);
    return false;
  }
  // The new file lies at the path now: the stream takes it, with its share
  // mode, so that the list still holds the file it saved; when another user
  // came in between, the hold is gone and the file is let go. What the list
  // knows of the file is what it wrote (the staged copy), whatever file the
  // stream stands on afterwards.
  try {
    loaded_records_ = StoredRecords();
    loaded_records_known_ = true;
    // (Ending the staged state lets the stream look at its path again.)
    stream_->DiscardRewrite();
    if (!stream_->RefreshIfReplaced()) CloseFile();
  } catch (const std::exception&) {
    loaded_records_known_ = false;
    CloseFile();
  }
  return true;
}

std::string InconsistentReadText(std::string_view what) {
  return "Chyba čtení dat z disku (" + std::string(what) + ") nebo nekonzistence dat.\rInformujte prosím naši firmu";
}

std::string InconsistentWriteText(std::string_view what) {
  return "Chyba zápisu dat na disk (" + std::string(what) + ") nebo nekonzistence dat.\rInformujte prosím naši firmu";
}

bool OpenWholeFileForRead(core::TExtObjectListStream& list, const std::string& length_name) {
  try {
    list.EnsureFileExists();
    list.CloseFile();
    list.OpenForRead();
  } catch (const base::TCommonException& e) {
    list.CloseFile();
    e.Show();
    return false;
  }
  auto* stream = dynamic_cast<base::TFixedFileStream*>(list.GetFileStream());
  if (stream == nullptr || !stream->CheckFileLength(length_name)) {
    list.CloseFile();
    return false;
  }
  return true;
}

bool RewriteWholeFile(base::TCommonFileStream& stream, const std::function<bool()>& write) {
  try {
    stream.BeginStagedRewrite();
    if (write() && stream.CommitRewrite()) return true;
  } catch (const std::exception&) {
  }
  try {
    stream.DiscardRewrite();
  } catch (const std::exception&) {
    // The file was never touched; the stream is closed by its owner.
  }
  return false;
}

// ---- conversions ------------------------------------------------------------

std::string GetShortString(std::span<const std::uint8_t> record, std::size_t offset,
                           std::size_t max_chars, int code_table) {
  if (offset >= record.size()) return {};
  const std::size_t room = std::min(max_chars, record.size() - offset - 1);
  const std::size_t length = std::min<std::size_t>(record[offset], room);
  const std::string bytes(reinterpret_cast<const char*>(record.data() + offset + 1), length);
  return core::ToUtf8(code_table, bytes);
}

void PutShortString(std::span<std::uint8_t> record, std::size_t offset, std::size_t max_chars,
                    std::string_view text, int code_table) {
  if (offset >= record.size()) return;
  const std::size_t room = std::min(max_chars, record.size() - offset - 1);
  const auto bytes = core::FromUtf8(code_table, text);
  const std::size_t length = std::min(bytes.size(), room);
  record[offset] = static_cast<std::uint8_t>(length);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), length,
              record.begin() + static_cast<std::ptrdiff_t>(offset + 1));
  std::fill(record.begin() + static_cast<std::ptrdiff_t>(offset + 1 + length),
            record.begin() + static_cast<std::ptrdiff_t>(offset + 1 + room), 0);
}

bool ReplaceListFile(TPayrollFileList& list, const std::vector<std::uint8_t>& bytes) {
  return ReplaceListFile(static_cast<core::TExtObjectListStream&>(list), bytes, list.Spec().error_caption,
                         list.Spec().write_error_text);
}

bool ReplaceListFile(core::TExtObjectListStream& list, const std::vector<std::uint8_t>& bytes,
                     const std::string& caption, const std::string& failure_text) {
  const auto* stream = dynamic_cast<const base::TCommonFileStream*>(list.GetFileStream());
  if (!stream || !stream->IsWritable()) return false;
  std::string error;
  if (!platform::write_file_atomically(list.GetFileName(), bytes, &error)) {
    platform::show_message(caption, failure_text + "\r" + list.GetFileName() + "\r" + error, 'E');
    return false;
  }
  // The list goes on holding the new file for update, as it held the old one.
  try {
    list.CloseFile();
    list.OpenForWrite();
    if (core::TListFileStream* s = list.GetFileStream()) s->MarkEditMode();
  } catch (const std::exception&) {
    list.CloseFile();
  }
  return true;
}

}  // namespace pel::payrolldata
