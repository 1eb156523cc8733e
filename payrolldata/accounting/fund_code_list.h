#pragma once
// The code list of the pension funds, pension companies and life insurers
// (numbers 1-40): the table built into the program, and the suite's code
// list file TFONCONS.TAB (one record of the 41 entries of 514 bytes) loaded
// with the funds that are installed.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "payrolldata/pattern/payroll_record.h"

namespace pel::payrolldata {

inline constexpr std::size_t kFondyCRecordLength = 514;
inline constexpr int kFondyCEntries = 41;
inline constexpr std::int32_t kFondyCFileRecordLength = kFondyCRecordLength * kFondyCEntries;
inline constexpr int kFondyCDfdFile = 28;

using TFondyCRecord = std::array<std::uint8_t, kFondyCRecordLength>;

// An entry of the built-in table.
struct TFundTableEntry {
  const char* code;
  int kind;
  const char* name;
};
// Entries 0-40; nullptr outside.
[[nodiscard]] const TFundTableEntry* FundTableEntry(int number);
// The fund's short code from the built-in table ("SPF"); empty outside 0-40.
[[nodiscard]] std::string FundShortName(int number);

// What a fund kind takes: its deduction kinds, the deduction kind of part 1
// and the wage item of the employer's contribution (part 2).
[[nodiscard]] std::set<int> FundKindDeductionKinds(int kind);
[[nodiscard]] int FundKindDeductionKind(int kind);
[[nodiscard]] int FundKindContributionItem(int kind);

class Type_FondyC_obj : public TFixedStdRec_obj<kFondyCRecordLength> {
 public:
  Type_FondyC_obj() : TFixedStdRec_obj<kFondyCRecordLength>(kFondyCDfdFile) {}
  explicit Type_FondyC_obj(const TFondyCRecord& record) : Type_FondyC_obj() { SetRecord(record); }
  // "fTypP" as its kind's text ("PenTran", "Životní", "PenÚčas", "NEZNÁMÝ").
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::uint8_t FundNumber() const;
  [[nodiscard]] std::string FundCode();
  [[nodiscard]] int FundKind() const;
};

// The funds of the suite's installation: the installed fund numbers and
// whether the pension-company variants of funds 7 and 11 are installed.
struct TInstalledFunds {
  std::set<int> funds;
  bool fund7_company = true;
  bool fund11_company = true;
  // Every fund of the table, both variants.
  [[nodiscard]] static TInstalledFunds All();
};

[[nodiscard]] int CompareFundsByNumber(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareFundsByCode(core::TObject* a, core::TObject* b);

class TExtObjectListFondyC : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListFondyC(TInstalledFunds installed = TInstalledFunds::All());
  ~TExtObjectListFondyC() override;

  void InitSortFunctions() override;
  // The installed funds of TFONCONS.TAB (GLOBAL/TAB of the suite unless a
  // file name was set) that the filter accepts; never the cancelled ones
  // (1, 3, 8, 10, 12, 14, 15, 18) nor the reserves (29-40). A missing file
  // is the built-in list, written in its place when the folder allows; a
  // file too short to read raises the file layer's error with code 3.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  void CloseFile() override {}
  [[nodiscard]] Type_FondyC_obj* RecordAt(int index) const {
    return static_cast<Type_FondyC_obj*>(core::TExtObjectList::RecordAt(index));
  }

 private:
  TInstalledFunds installed_;
};

// The first fund with the number, nullptr (no message) when none.
[[nodiscard]] Type_FondyC_obj* FindFundByNumberQuiet(const TExtObjectListFondyC& list, int number);

// The bytes of TFONCONS.TAB as the built-in table gives them.
[[nodiscard]] std::array<std::uint8_t, kFondyCFileRecordLength> BuiltInFundCodeList();
// The code list file the suite ships: the built-in table with each entry's
// fund number filled in.
[[nodiscard]] std::array<std::uint8_t, kFondyCFileRecordLength> FundCodeListFile();

}  // namespace pel::payrolldata
