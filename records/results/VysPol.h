#pragma once
// Computed result items of the payroll run (averages for compensation,
// sick-pay rates, entitlements, headcount states, hours): the record of one
// item, answered by key without a definition file, and the stream of the
// output-items file, whose 6-byte disk records the list groups into items.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/vyspol.h"

namespace pel::records {

// One item in memory, its fields those of the vyspol layout (the value
// "VysHo", a scaled integer, also read as its halves "VysPD" and "VysKD").
inline constexpr std::size_t kVysPolRecordSize = vyspol::kSize;
using TVysPolRecord = std::array<std::uint8_t, kVysPolRecordSize>;

class Type_VysPol_obj : public Type_Data_obj {
 public:
  Type_VysPol_obj() = default;
  [[nodiscard]] static std::unique_ptr<Type_VysPol_obj> CreateFromRecord(
      std::span<const std::uint8_t, kVysPolRecordSize> record);

  void SetRecord(std::span<const std::uint8_t, kVysPolRecordSize> record);
  [[nodiscard]] const TVysPolRecord& Record() const { return record_.Bytes(); }

  // Item "VysID"; core::RangeError outside 32 bits.

  // Keys "VysID" ... "VysKD", optionally followed by "." and a sub-key that
  // rescales "VysHo" and "VysPD" (averages, rates, hours, days, states).
  // Always true; an unknown key gives 0 and the text "0".
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  platform::ByteRecord<vyspol::kSize> record_;
};

// The list's choice of per-kind list for an item kind: 1->1, 3->2, 4->3,
// 5->4, any other 0.
[[nodiscard]] int VysPolTypeToListIndex(int kind);

// Disk record of the output-items file: a signed 32-bit value and two code bytes.
inline constexpr std::int32_t kVysPolDiskRecordSize = 6;

class TVysPolStream : public base::TExtFixedFileStream {
 public:
  TVysPolStream(const std::string& path, const base::TOpenSpec& spec);

  [[nodiscard]] static std::unique_ptr<TVysPolStream> CreateForRead(const std::string& path,
                                                                    int mode);
  [[nodiscard]] static std::unique_ptr<TVysPolStream> CreateForUpdate(const std::string& path,
                                                                      int mode);
};

}  // namespace pel::records
