#pragma once
// The master-data change log MZ_ZMKMA.DTA: per period, every change of an
// employee's master item (old and new value, user, time) and every view of
// an employee's data. Several users append at once, each record under a lock
// of its own in MZ_ZMKMA.LCK; the file is never rewritten.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectList.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/dfd/Udaj_spec.h"
#include "records/layouts/zmenkmenud.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

inline constexpr std::int32_t kZmenKmenUdRecordSize = zmenkmenud::kSize;
using TZmenKmenUdFileRecord = std::array<std::uint8_t, kZmenKmenUdRecordSize>;

// The entry keeps the file record's fields at their places (texts
// unscrambled in memory) and adds its kind after them.
namespace zmenkmenud {
inline constexpr auto ENTRY_KIND = logs::kEntryMark<kSize>;  // 1 change, 2 view
}  // namespace zmenkmenud
inline constexpr std::size_t kZmenKmenUdEntrySize = zmenkmenud::kSize + 1;
using TZmenKmenUdEntry = std::array<std::uint8_t, kZmenKmenUdEntrySize>;

class Type_ZmenKmenUd_obj : public Type_Data_obj {
 public:
  Type_ZmenKmenUd_obj() = default;
  [[nodiscard]] static std::unique_ptr<Type_ZmenKmenUd_obj> CreateFromRecord(const TZmenKmenUdEntry& entry);
  void AssignRecord(const TZmenKmenUdEntry& entry) { entry_ = entry; }
  void CopyRecordTo(TZmenKmenUdEntry& entry) const { entry = entry_; }
  [[nodiscard]] TZmenKmenUdEntry& Entry() { return entry_; }
  [[nodiscard]] const TZmenKmenUdEntry& Entry() const { return entry_; }
  // The employee's master record (not owned); its items answer the other keys.
  void AttachMaster(Type_Data_obj* master) { master_ = master; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // Texts in UTF-8.
  void SetItem(std::string_view item);
  void SetOldValue(std::string_view text);
  void SetNewValue(std::string_view text);
  [[nodiscard]] std::string Item() const;
  [[nodiscard]] std::string OldValue() const;
  [[nodiscard]] std::string NewValue() const;
  void SetEmployeeId(std::int32_t id);
  void SetKind(std::uint8_t kind) { logs::Fields(entry_).set(zmenkmenud::ENTRY_KIND, kind); }

  [[nodiscard]] std::int32_t EmployeeId() const;
  [[nodiscard]] core::TDateTime EntryTime() const;
  [[nodiscard]] std::int32_t UserId() const { return logs::Fields(entry_).u8(zmenkmenud::UCETNI); }
  [[nodiscard]] std::string UserLogin() const;
  [[nodiscard]] int ActionCode() const { return logs::Fields(entry_).u8(zmenkmenud::ENTRY_KIND); }
  [[nodiscard]] std::string Description();
  [[nodiscard]] std::string Detail() const;

 private:
  [[nodiscard]] std::string MasterItem(std::string_view key);

  TZmenKmenUdEntry entry_{};
  Type_Data_obj* master_ = nullptr;
};

// The changed items of one employee with their old and new texts, in the
// order they were found; the item definitions belong to the form's controls.
class TExtObjectListUdajSpec : public core::TExtObjectList {
 public:
  TExtObjectListUdajSpec();
  [[nodiscard]] Type_Udaj_spec_obj* SpecAt(int index, int index_list = -1) const;
  std::int32_t employee_id = 0;
  std::vector<std::string> old_texts;
  std::vector<std::string> new_texts;
};

class TZmenKmenUdStream : public base::TExtFixedFileStream {
 public:
  TZmenKmenUdStream(const std::string& path, const base::TOpenSpec& spec);
  // Read-write shared with everybody, record locks in MZ_ZMKMA.LCK.
  [[nodiscard]] static std::unique_ptr<TZmenKmenUdStream> Create(const std::string& path);

  // Texts unscrambled; kind 2 for the item "Údaje", else 1. `item_length`
  // gets the stored length of the item text (a damaged record says more than 5).
  [[nodiscard]] bool ReadEntry(TZmenKmenUdEntry& entry, std::int32_t n, int* item_length = nullptr);
  static void EntryFromRecord(std::span<const std::uint8_t> raw, TZmenKmenUdEntry& entry);
  // With unlock, only a record this stream holds locked is written; its
  // locks go afterwards.
  [[nodiscard]] bool WriteEntry(const TZmenKmenUdEntry& entry, std::int32_t n, bool unlock);
  // Appends under a lock of its own, with the logged-in user and the time now.
  [[nodiscard]] bool AppendEntry(Type_ZmenKmenUd_obj& entry);
  // One record per changed item; notify tells whether an item of the name,
  // birth number or address group (or of `extra_keys`, "Yxx;" each) changed.
  [[nodiscard]] bool LogItemChanges(const TExtObjectListUdajSpec& specs, std::string_view extra_keys,
                                    bool& notify);
};

class TExtObjectListZmenKmenUd : public core::TExtObjectListStream {
 public:
  TExtObjectListZmenKmenUd();
  ~TExtObjectListZmenKmenUd() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_ZmenKmenUd_obj* RecordAt(int index) const;

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void CreateNewFile() override;
  void OpenForRead() override;
  void CloseFile() override;

 private:
  std::unique_ptr<TZmenKmenUdStream> stream_;
};

// A ready-made filter: old and new value differ once blanks are trimmed.
[[nodiscard]] bool ZmenKmenUdChangedOnly(core::TObject* entry, int index = 0);

}  // namespace pel::records
