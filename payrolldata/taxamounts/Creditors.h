#pragma once
// The creditors of wage deductions (recipients of maintenance, executions,
// loans): the built-in creditor 0, one creditor per pension fund or insurer
// of the company's fund list, and the company's own creditors of
// MZ_VERIT.DTA (no label, 101-byte records from position 0). Only the own
// creditors are ever written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/pattern/payroll_file.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

class Type_SpolFond_obj;
class TExtObjectListSpolFond;

inline constexpr std::int32_t kVeritelRecordLength = 101;

class Type_Veritel_obj : public records::Type_Data_obj {
 public:
  explicit Type_Veritel_obj(TExtObjectListSpolFond* funds) : funds_(funds) {}

  std::int16_t Veritel = 0;
  std::string ZkrVer;  // at most 10 characters
  std::string NazVer;  // at most 40 characters
  // Record number in the file; -1 for the built-in and the fund creditors.
  std::int32_t JeFondem = 0;
  Type_SpolFond_obj* Fund = nullptr;

  // Veritel, ZkrVer, NazVer; JeFondem 1 for a creditor not from the file.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // JeFondem "1" makes the creditor stand for the fund of its number; any
  // other text makes it an own creditor again.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::int32_t GetNumber() const { return Veritel; }
  [[nodiscard]] const std::string& GetAbbreviation() const { return ZkrVer; }
  [[nodiscard]] Type_SpolFond_obj* GetFund() const { return Fund; }
  // A creditor of the file: the only kind that is saved.
  [[nodiscard]] bool IsOwn() const { return JeFondem != -1 && !Fund && Veritel != 0; }

 private:
  TExtObjectListSpolFond* funds_ = nullptr;
};

class TExtObjectListVeritel : public TPayrollRecordList<Type_Veritel_obj> {
 public:
  explicit TExtObjectListVeritel(TExtObjectListSpolFond* funds);
  ~TExtObjectListVeritel() override;

  // Creditor 0, the fund creditors, then those of the file that are not
  // shadowed by a fund of the same code, each through the filter. A missing
  // file is created empty. NotLoaded after the message when the file cannot
  // be read or holds a number outside 0 .. 32767.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // The own creditors in list order at positions 0, 1, ... without gaps; the
  // file is cut after them and replaced in one step. The stream must be open
  // for writing (BeginEdit).
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] TExtObjectListSpolFond* GetFundList() const { return funds_; }
  [[nodiscard]] Type_Veritel_obj* GetItem(int index) const { return RecordAt(index); }
  [[nodiscard]] Type_Veritel_obj* FindByNumber(std::int32_t number) const;
  // Code list entries "number...abbreviation" in list order.
  void FillNumberCodeList();
  // "number [abbreviation]" per creditor.
  [[nodiscard]] std::vector<std::string> DisplayList() const;

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;

 private:
  TExtObjectListSpolFond* funds_ = nullptr;
};

}  // namespace pel::payrolldata
