#pragma once
// The output items of the month's computation (MZ_VYSTU.DTA): a header
// record per employee (ID, count of items) followed by its items, the
// first four always the fixed ones of type 5 (department, cost centre,
// performance accounting, employee category). One employee's block is read
// into five lists hung on the employee object (Type_Kmen_obj::
// OutputItemLists), or the whole file into one list.

#include <array>
#include <cstdint>
#include <memory>

#include "core/recordlist/TExtObjectListStream.h"
#include "records/results/VysPol.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

// The employee's lists by VysPolTypeToListIndex: other types, type 1, 3, 4
// and 5 (the fixed items); entries owned by the list that loaded them.
class TKmenOutputItems : public core::TObject {
 public:
  std::array<std::unique_ptr<core::TObjectList>, 5> lists;
  // The list that owns the entries (the loading list, or the entries
  // themselves when a view loaded them).
  std::unique_ptr<core::TObjectList> owner;
};

[[nodiscard]] TKmenOutputItems* OutputItemsOf(const master::Type_Kmen_obj& employee);

class TExtObjectListVysPol : public core::TExtObjectListStream {
 public:
  [[nodiscard]] static std::unique_ptr<TExtObjectListVysPol> Create();
  ~TExtObjectListVysPol() override;

  // The employee's block at VFPOS from the list's stream; nothing for
  // VFPOS -1 or beyond the file. false after a message when the block
  // belongs to another employee or lacks a fixed item.
  bool LoadForMaster(master::Type_Kmen_obj& employee, const core::TItemFilter& filter);
  // The whole file of the period: Loaded, Stopped after a message on an
  // error in the file, NotLoaded when it cannot be opened.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;


  void UseStream(records::TVysPolStream* stream) { stream_ = stream; }
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_; }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;

 private:
  explicit TExtObjectListVysPol(bool owns);
  // Reads a block's four fixed records after the header at `header`; false
  // after the message of the first one missing.
  // `records`: the file's record count, taken once for the block.
  bool ReadFixed(std::int32_t header, int count, std::array<std::array<std::uint8_t, 6>, 4>& fixed,
                 std::int32_t records);

  records::TVysPolStream* stream_ = nullptr;
  std::unique_ptr<records::TVysPolStream> own_stream_;
};

// Loads the employee's block through a stream the caller holds open,
// replacing lists it held.
bool LoadOutputItemsForMaster(master::Type_Kmen_obj& employee, records::TVysPolStream& stream,
                              const core::TItemFilter& filter = {});
void FreeOutputItems(master::Type_Kmen_obj& employee);

}  // namespace pel::payrolldata
