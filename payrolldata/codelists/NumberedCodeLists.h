#pragma once
// The numbered code lists of the personnel records (45-byte entries, no
// label: a number and a text of at most 40 characters) and the extended
// code list of job functions MZ_EFUNC.TAB (199-byte entries: identifier,
// abbreviation of 30 and text of 99 characters), which replaced MZ_FUNC.TAB.
// A loaded list starts with the entry (0, "--"), which is never stored.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kCisRecordLength = 45;
inline constexpr std::int32_t kExtCisFileRecordLength = 199;
inline constexpr std::size_t kExtCisRecordLength = 135;

class Type_Cis_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kCisRecordLength>;
  Type_Cis_obj() = default;
  explicit Type_Cis_obj(const Buffer& r) : record_(r) {}
  // "Cislo" and "Obsah"; true for every key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  [[nodiscard]] std::int32_t GetNumber() const;
  [[nodiscard]] std::string GetContent() const;
  void SetRecord(const Buffer& r) { record_ = r; }
  void GetRecord(Buffer& r) const { r = record_; }

 private:
  Buffer record_{};
};

class Type_ExtCis_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kExtCisRecordLength>;
  Type_ExtCis_obj() = default;
  explicit Type_ExtCis_obj(const Buffer& r) : record_(r) {}
  // "ID", "Zkr" and "Obsah"; true for every key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  [[nodiscard]] std::int32_t GetId() const;
  [[nodiscard]] std::string GetAbbreviation() const;
  [[nodiscard]] std::string GetContent() const;
  void SetRecord(const Buffer& r) { record_ = r; }
  void GetRecord(Buffer& r) const { r = record_; }

 private:
  Buffer record_{};
};

// The file of a personnel code list (kinds 1 .. 12; empty for others).
[[nodiscard]] std::string PersonnelCodeListPath(int kind);
// The file of an extended code list (kind 1: MZ_EFUNC.TAB).
[[nodiscard]] std::string ExtCodeListPath(int kind);

// Shared by both lists: the "--" entry first, the file's entries behind it,
// SaveAll writing the entries with a number and failing on a failed write.
class TCodeListBase : public TPayrollFileList {
 public:
  TCodeListBase(TPayrollFileSpec spec, std::uint8_t kind);
  [[nodiscard]] std::uint8_t GetKind() const { return kind_; }
  [[nodiscard]] bool Saved() const { return saved_; }
  // The file set by the owner; NotLoaded after the message when the file
  // is damaged or a record cannot be read.
  [[nodiscard]] core::LoadResult LoadFromFile(core::TItemFilter filter);
  // False after the file's message when an entry cannot be written.
  [[nodiscard]] bool SaveAll() override;

 protected:
  [[nodiscard]] virtual std::unique_ptr<core::TObject> MakeDashEntry() const = 0;
  [[nodiscard]] virtual std::int32_t NumberOf(core::TObject& item) const = 0;

 private:
  std::uint8_t kind_;
  bool saved_ = false;
};

class TExtObjectListCis : public TCodeListBase {
 public:
  explicit TExtObjectListCis(std::uint8_t kind);
  ~TExtObjectListCis() override;
  [[nodiscard]] Type_Cis_obj* RecordAt(int index, int index_list = -1);
  [[nodiscard]] Type_Cis_obj* FindByNumber(std::int32_t number, int index_list = -1);
  [[nodiscard]] std::string ContentByNumber(std::int32_t number, int index_list = -1);
  void SetEntry(std::int32_t number, std::string_view text);
  [[nodiscard]] std::vector<std::string> NewNumberContentList() const;

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
  std::unique_ptr<core::TObject> MakeDashEntry() const override;
  std::int32_t NumberOf(core::TObject& item) const override;
};

class TExtObjectListPersCis : public TExtObjectListCis {
 public:
  using TExtObjectListCis::TExtObjectListCis;
  // The file of the kind in the personnel table folder.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
};

class TExtObjectListExtCis : public TCodeListBase {
 public:
  explicit TExtObjectListExtCis(std::uint8_t kind);
  ~TExtObjectListExtCis() override;
  [[nodiscard]] Type_ExtCis_obj* RecordAt(int index, int index_list = -1);
  [[nodiscard]] Type_ExtCis_obj* FindById(std::int32_t id, int index_list = -1);
  [[nodiscard]] std::string AbbreviationById(std::int32_t id, int index_list = -1);
  [[nodiscard]] std::string ContentById(std::int32_t id, int index_list = -1);
  void BuildCodeList();

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;
  std::unique_ptr<core::TObject> MakeDashEntry() const override;
  std::int32_t NumberOf(core::TObject& item) const override;
};

class TExtObjectListExtMzdyCis : public TExtObjectListExtCis {
 public:
  using TExtObjectListExtCis::TExtObjectListExtCis;
  // Converts MZ_FUNC.TAB first when MZ_EFUNC.TAB is missing.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] bool RestructureFunctionTable();
};

}  // namespace pel::payrolldata
