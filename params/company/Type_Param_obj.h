#pragma once
// The company parameter record as a record object: the 2750-byte in-memory
// record bound to definition file 17, its computed items, the completeness
// check, the report-format table, and two free routines on parameter data.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "params/company/ParamLayout.h"
#include "records/dfd/Data_obj.h"

namespace pel::params {

using ParamRecord = std::array<std::uint8_t, kParamRecordSize>;
using ParamFileRecord = std::array<std::uint8_t, kParamFileRecordSize>;

class Type_Param_obj : public records::Type_DataStdRec_obj {
 public:
  Type_Param_obj();
  ~Type_Param_obj() override;

  [[nodiscard]] static std::unique_ptr<Type_Param_obj> CreateFromBuffer(
      std::span<const std::uint8_t> record);

  void LoadRecordFromBuffer(std::span<const std::uint8_t> record);
  void StoreRecordToBuffer(std::span<std::uint8_t> record) const;
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return record_; }
  [[nodiscard]] std::span<const std::uint8_t> Record() const { return record_; }

  // A period and a company name; otherwise "Chyba" with the missing lines.
  [[nodiscard]] bool IsRecordComplete();

  // The new-page flag of report-format entry 1-15; a range error otherwise.
  [[nodiscard]] bool GetOptionTableFlag(int index) const;
  [[nodiscard]] bool GetOptionTableExtension(int index) const;
  [[nodiscard]] std::uint8_t GetOptionTableSortCode(int index) const;

  [[nodiscard]] double GetPersonnelNewMonthTime() const;
  void SetPersonnelNewMonthTime(double value);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // The company address texts (used by the computed items).
  [[nodiscard]] std::string FormatCompanyPostcode();
  [[nodiscard]] std::string FormatCompanyAddress(int layout);

 protected:
  // Bytes of the record for the subclasses.
  [[nodiscard]] std::span<std::uint8_t> Bytes() { return record_; }
  [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return record_; }
  // Text items as UTF-8.
  [[nodiscard]] std::string TextOf(Item it) const;
  void SetTextOf(Item it, std::string_view utf8);

 private:
  ParamRecord record_{};
};

// Overwrites the personal texts of a 3000-byte file record for an anonymised copy.
void AnonymizeParamRecord(std::span<std::uint8_t, kParamFileRecordSize> record);

// Items of report-format entry 1-15 (extension flag, sort code, new-page flag).
[[nodiscard]] Item OptionExtensionItem(int index);
[[nodiscard]] Item OptionSortItem(int index);
[[nodiscard]] Item OptionPageItem(int index);

}  // namespace pel::params
