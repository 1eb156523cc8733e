#pragma once
// The part the certificate lists share: their folder (the period data
// folder when empty), a stream of the list's own type on the chosen file,
// the reading of the certificates and the write of one of them.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/recordlist/TExtObjectListStream.h"
#include "params/files/TFixedFileStream.h"
#include "payrolldata/certificates/certificate_files.h"

namespace pel::payrolldata {

template <class Stream>
class TCertificateList : public core::TExtObjectListStream {
 public:
  [[nodiscard]] params::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override {
    CloseFile();
    stream_ = std::make_unique<Stream>(GetFileName(), params::TOpenSpec::ForRead(0));
  }
  void OpenForWrite() override {
    CloseFile();
    stream_ = std::make_unique<Stream>(GetFileName(), params::TOpenSpec::ForUpdate(0));
  }
  void CloseFile() override { stream_.reset(); }

  [[nodiscard]] std::string Path(const char* name) const { return PeriodFilePath(folder_, name); }

 protected:
  explicit TCertificateList(std::string folder) : folder_(std::move(folder)) {}

  // Records first and on from the open stream, each the filter accepts; a
  // record not read is passed over.
  template <class Record>
  void ReadCertificates(std::int32_t first, const core::TItemFilter& filter) {
    const std::int32_t count = stream_->GetRecordCount();
    int index = 0;
    for (std::int32_t n = first; n < count; ++n) {
      auto r = std::make_unique<Record>();
      if (stream_->ReadCertificate(*r, n) != 0) continue;
      if (!filter || filter(r.get(), index++)) Add(std::move(r));
    }
  }

  // Writes one certificate, opening the file for update first.
  template <class Record>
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
