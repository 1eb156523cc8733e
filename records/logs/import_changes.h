#pragma once
// Import-changes files: imported changes of master items parked until they
// are applied, the processed period's MZ_IMPZM.TAB (kind 0) and one
// MZ_IMPZMmm.DTA per later month of the year (kinds 1-12).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/importzmen.h"

namespace pel::records {

inline constexpr std::int32_t kImportZmenRecordSize = importzmen::kSize;
using TImportZmenFileRecord = std::array<std::uint8_t, kImportZmenRecordSize>;

struct TWVetaImportZmen {
  std::int32_t personal_number = 0;
  std::uint16_t item_code = 0;
  std::string item;        // UTF-8, at most 5 characters
  double time = 0;
  core::TYPOBDOBI period{};
  std::string new_value;   // at most 100 characters
  std::string second_value;
  double second_time = 0;
  std::int32_t record_number = -1;  // -1: not in the file yet
  Type_Data_obj* master = nullptr;  // the employee's master record, not owned
};

[[nodiscard]] std::string ImportChangesFolder(int kind);
[[nodiscard]] std::string ImportChangesFileName(int kind);

class Type_ImportZmen_obj : public Type_Data_obj {
 public:
  Type_ImportZmen_obj() = default;
  explicit Type_ImportZmen_obj(TWVetaImportZmen record) : record_(std::move(record)) {}
  void AssignRecord(const TWVetaImportZmen& record) { record_ = record; }
  void CopyRecordTo(TWVetaImportZmen& record) const { record = record_; }
  [[nodiscard]] TWVetaImportZmen& Record() { return record_; }
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;

 private:
  TWVetaImportZmen record_;
};

// The 401-byte file record of a change, and back (texts trimmed).
[[nodiscard]] TImportZmenFileRecord ImportZmenFileRecord(const TWVetaImportZmen& record);
[[nodiscard]] TWVetaImportZmen ImportZmenFromFile(const TImportZmenFileRecord& raw, std::int32_t n);

class TImportZmenStream : public base::TExtFixedFileStream {
 public:
  TImportZmenStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TImportZmenStream> CreateForRead(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TImportZmenStream> CreateForUpdate(const std::string& path);
  [[nodiscard]] static std::unique_ptr<TImportZmenStream> CreateNew(const std::string& path);
  // 0 read, 3 not (after the file layer's message; the record left empty).
  [[nodiscard]] int ReadEntry(TWVetaImportZmen& record, std::int32_t n);
  // Refuses a change whose master record has another personal number.
  [[nodiscard]] bool WriteEntry(const TWVetaImportZmen& record);
};

class TExtObjectListImportZmen : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListImportZmen(int kind);
  // An empty file never outlives its list.
  ~TExtObjectListImportZmen() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_ImportZmen_obj* RecordAt(int index) const;
  // The file then holds exactly the list (and what a filtered load left
  // out), replaced as a whole.
  [[nodiscard]] bool SaveAll() override;
  // Writes the changes not yet in the file after its last record.
  [[nodiscard]] bool AppendNew();

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;

 private:
  int kind_;
  std::int32_t next_free_ = 0;
  std::unique_ptr<TImportZmenStream> stream_;
  std::vector<TImportZmenFileRecord> left_out_;
};

}  // namespace pel::records
