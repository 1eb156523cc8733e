#pragma once
// What a record list needs of its open data-file stream. The fixed-record
// file layer sits above the lists; its stream class implements this, so the
// lists can mark edit mode and ask for the record count without pointing
// upwards.

#include <cstdint>

namespace pel::core {

class TListFileStream {
 public:
  virtual ~TListFileStream() = default;
  virtual void MarkEditMode() = 0;
  [[nodiscard]] virtual std::int32_t ListRecordCount() = 0;
};

}  // namespace pel::core
