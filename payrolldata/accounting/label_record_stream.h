#pragma once
// The accounting's record files: a label record first, then the entries,
// with no header bytes of their own, opened for reading, updating or
// creating under the file layer's rules.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "base/files/TFixedFileStream.h"

namespace pel::payrolldata {

template <class Self, std::int32_t kRecordLength>
class TLabelledEntryStream : public base::TExtFixedFileStream {
 public:
  TLabelledEntryStream(const std::string& path, const base::TOpenSpec& open)
      : base::TExtFixedFileStream(path, open, kRecordLength) {
    SetHeaderSize(0);
  }

  [[nodiscard]] static std::unique_ptr<Self> CreateForRead(const std::string& path, int mode = 0) {
    return std::make_unique<Self>(path, base::TOpenSpec::ForRead(mode));
  }
  [[nodiscard]] static std::unique_ptr<Self> CreateForUpdate(const std::string& path, int mode = 0) {
    return std::make_unique<Self>(path, base::TOpenSpec::ForUpdate(mode));
  }
  [[nodiscard]] static std::unique_ptr<Self> CreateNew(const std::string& path, int mode = 0) {
    return std::make_unique<Self>(path, base::TOpenSpec::ForNew(mode));
  }

  // The entries after the label.
  [[nodiscard]] std::int32_t EntryCount() { return std::max(0, GetRecordCount() - 1); }
};

}  // namespace pel::payrolldata
