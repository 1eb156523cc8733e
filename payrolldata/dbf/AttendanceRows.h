#pragma once
// Rows of an outside attendance and production system's month (a DBF file
// read through the exchange object): the row record with its link fields,
// filled later by the production import, and the list that reads the file,
// keeping the rows of work kind 1.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/iferdbf.h"

namespace pel::payrolldata {

inline constexpr std::size_t kIferDbfRecordSize = iferdbf::kSize;

// The ten required fields of the file, in their order.
[[nodiscard]] std::vector<TDbfFieldDef> IferDbfFields();

class Type_IferDbf_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kIferDbfRecordSize>;
  Type_IferDbf_obj() = default;
  explicit Type_IferDbf_obj(const Buffer& record) { rec_.Bytes() = record; }
  void GetRecord(Buffer& record) const { record = rec_.Bytes(); }
  void SetRecord(const Buffer& record) { rec_.Bytes() = record; }

  void MarkNotImported();
  void SetWageItemGroup(std::int32_t code);
  void SetDepartment(std::int32_t department);
  void SetEmployeeId(std::int32_t id);
  // Items 8301 to 8309 (texts; 8307 and 8308 also as numbers) and 8321 to
  // 8324 (numbers); always true.
  bool GetItemByCode(int code, double& value, std::string& text) const;
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // Text fields by item 8301 .. 8309.
  void SetText(int item, const std::string& text);
  [[nodiscard]] std::string Text(int item) const;
  void SetRowNumber(std::int32_t n);

 private:
  platform::ByteRecord<iferdbf::kSize> rec_;
};

class TExtObjectListIferDbf : public core::TExtObjectList {
 public:
  TExtObjectListIferDbf(std::string folder, std::string text, std::string file_name);
  ~TExtObjectListIferDbf() override;
  // Reads the file: Loaded, or NotLoaded with the protocol shown.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_IferDbf_obj* GetItem(int index, int index_list = -1) const;
  // By the worker number (a text that is no number counts as -1).
  void SortByWorker();
  [[nodiscard]] const std::string& Text() const { return text_; }

 private:
  std::string folder_, text_, file_name_;
};

// The rows of the last transfer of a summary file into the payroll, with the
// link fields the transfer filled (the payroll wage kind, the home cost
// centre, the rows it did not take), kept while the program runs so that
// the file's screen can show what the import made of them. A new transfer
// replaces them; they are not answered for another file or once the file
// was written again.
void KeepTransferredSummaryRows(const std::string& folder, const std::string& file_name,
                                std::unique_ptr<TExtObjectListIferDbf> rows);
[[nodiscard]] TExtObjectListIferDbf* TransferredSummaryRows(const std::string& folder, const std::string& file_name);

}  // namespace pel::payrolldata
