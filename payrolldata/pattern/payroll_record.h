#pragma once
// The record side of the payroll file pattern for records whose items are
// placed by a data-field definition file: the object owns one zero-filled
// buffer of the exact record length, and the definitions address items in
// it. Records that answer items through code of their own derive from
// records::Type_Data_obj directly and keep their in-memory record as they like.

#include <array>
#include <cstdint>
#include <span>

#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

template <std::size_t N>
class TFixedStdRec_obj : public records::Type_DataStdRec_obj {
 public:
  using Buffer = std::array<std::uint8_t, N>;
  static constexpr std::size_t kRecordLength = N;

  explicit TFixedStdRec_obj(int dfd_file) : records::Type_DataStdRec_obj(dfd_file) {}

  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return buffer_.Span(); }
  void SetRecord(const Buffer& record) { buffer_.Bytes() = record; }
  void GetRecord(Buffer& record) const { record = buffer_.Bytes(); }
  [[nodiscard]] const Buffer& Record() const { return buffer_.Bytes(); }
  // The record, to read and write through its kind's field constants.
  [[nodiscard]] const platform::ByteRecord<N>& Fields() const { return buffer_; }
  [[nodiscard]] platform::ByteRecord<N>& Fields() { return buffer_; }

 private:
  // The one record template; zero-filled when made.
  platform::ByteRecord<N> buffer_;
};

}  // namespace pel::payrolldata
