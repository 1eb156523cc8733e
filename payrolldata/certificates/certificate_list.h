#pragma once
// The part the certificate lists share: their folder (the period data
// folder when empty), a stream of the list's own type on the chosen file,
// the reading of the certificates, the look-ups and the write of one of them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/certificates/certificate_files.h"

namespace pel::payrolldata {

template <class Stream, class Record>
class TCertificateList : public core::TExtObjectListStream {
 public:
  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override {
    CloseFile();
    stream_ = std::make_unique<Stream>(GetFileName(), base::TOpenSpec::ForRead(0));
  }
  void OpenForWrite() override {
    CloseFile();
    stream_ = std::make_unique<Stream>(GetFileName(), base::TOpenSpec::ForUpdate(0));
  }
  void CloseFile() override { stream_.reset(); }

  [[nodiscard]] std::string Path(const char* name) const { return PeriodFilePath(folder_, name); }

  [[nodiscard]] Record* GetItem(int index) const { return static_cast<Record*>(RecordAt(index)); }

 protected:
  explicit TCertificateList(std::string folder) : folder_(std::move(folder)) {}

  // The file at path, its header and records first and on, each the filter
  // accepts; a record not read is passed over. A missing file raises the
  // file layer's exception to the caller. The file stays open.
  core::LoadResult LoadCertificates(const std::string& path, std::int32_t first, const core::TItemFilter& filter) {
    if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
    Clear();
    SetFileName(path);
    OpenForRead();
    ReadFileHeader();
    const std::int32_t count = stream_->GetRecordCount();
    int index = 0;
    for (std::int32_t n = first; n < count; ++n) {
      auto r = std::make_unique<Record>();
      if (stream_->ReadCertificate(*r, n) != 0) continue;
      if (!filter || filter(r.get(), index++)) Add(std::move(r));
    }
    return core::LoadResult::Loaded;
  }

  // The first certificate whose field answers the value.
  [[nodiscard]] Record* FindBy(std::int32_t (Record::*field)() const, std::int32_t value) const {
    for (int i = 0; i < Count(); ++i)
      if (auto* r = static_cast<Record*>(Items(i)); (r->*field)() == value) return r;
    return nullptr;
  }

  // Writes one certificate, opening the file for update first.
  [[nodiscard]] bool WriteThrough(const Record& record) {
    if (!EnsureCertificateWritable(*this, stream_.get())) return false;
    if (!stream_->WriteCertificate(record)) return false;
    NoteFileChanged(GetFileName());
    return true;
  }

  std::string folder_;
  std::unique_ptr<Stream> stream_;
  bool loaded_generated_ = false;
};

}  // namespace pel::payrolldata
