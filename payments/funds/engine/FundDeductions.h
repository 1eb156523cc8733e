#pragma once
// The fund deductions of one fund for one export: a record per deduction of
// the month with the employee's name, birth number, contract number, both
// parts of the payment and their symbols, checked against the fund's rules;
// sorted by name and kept in the period's fund deductions file (the fund's
// code + "_F.DTA", 199-byte records without a label).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/dfd/Data_obj.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::payrolldata {
class TExtObjectListSrazky;
}

namespace pel::payments {

inline constexpr std::int32_t kFondDSesFileRecordLength = 199;

// One deduction of the month that goes to a fund, as the outputs run hands
// it over: both parts, the kind, the reference text (the contract number)
// and the linked master record (none when the link is missing).
struct TFundDeduction {
  std::int32_t amount = 0;        // part 1, deducted from the employee
  std::int32_t contribution = 0;  // part 2, the employer's contribution
  std::uint8_t kind = 0;          // 15 life insurance, 24 transformed fund, 74 participant fund
  std::string reference;          // UTF-8
  records::Type_Data_obj* master = nullptr;
  std::int32_t employee_id = 0;
  int fund_number = 0;  // of the fund company that is the creditor, 0 for none
};

// The fund deductions of the month's deduction records, in their order:
// each record whose creditor stands for a fund company becomes one, with
// the amount deducted, the employer's contribution the computation booked
// to the record's balance, its kind, contract (document) number, linked
// master record and the company's fund number. Records of no fund company
// are left out.
[[nodiscard]] std::vector<std::unique_ptr<TFundDeduction>> FundDeductionsOfMonth(
    const payrolldata::TExtObjectListSrazky& rows);

class Type_FondDSes_obj : public records::Type_Data_obj {
 public:
  std::string FKres, FPrij, FRc1, FRc2, FCsml;
  std::int32_t FSraz = 0, FPris = 0, FIDza = 0, FOsCi = 0;
  std::string FSrVS, FSrSS, FPrVS, FPrSS;
  std::uint8_t FDrSr = 0, FDrMp = 0;

  // The items by their keys, with the computed "FPrKr" (surname first
  // name), "FRodC" (with a slash) and "FRCBL" (without).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::string FPrKr() const { return FPrij + " " + FKres; }
  [[nodiscard]] std::string FRCBL() const { return FRc1 + FRc2; }

  // Fills the record from the deduction and checks it for the fund; the
  // findings go to the protocol as error lines. True when the master
  // record was linked and nothing was found.
  bool FillFromDeduction(int fund, bool per_employee, core::TExtInfotext& protocol, const TFundDeduction& deduction,
                         int fund_kind, const std::string& company_id);

  // The two contract checks the life-insurance writer repeats per record:
  // 1 filled in, 2 exactly ten characters. False after the error line.
  bool CheckContract(int check, core::TExtInfotext& protocol) const;
};

class TExtObjectListFondDSes {
 public:
  // The list of the fund's file in the funds data folder.
  TExtObjectListFondDSes(int fund, const std::string& data_dir);

  [[nodiscard]] int FundNumber() const { return fund_; }
  [[nodiscard]] const std::string& FilePath() const { return path_; }
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  // nullptr when the index is not below the count.
  [[nodiscard]] Type_FondDSes_obj* RecordAt(int index) const;
  void Add(std::unique_ptr<Type_FondDSes_obj> record) { items_.push_back(std::move(record)); }

  // Every deduction filled and added, whatever its result; true only when
  // every fill succeeded. The totals are computed afterwards.
  bool FillFromDeductions(const std::vector<TFundDeduction*>& deductions, bool per_employee,
                          core::TExtInfotext& protocol, int fund_kind, const std::string& company_id);
  // The file's records, sorted by name, totals computed; a missing file is
  // an empty list. A file that is not whole records, or cannot be read,
  // raises the file layer's error.
  void Load();
  // Every record in list order from record 0 on, the file replaced in one
  // step; false when it could not be written.
  [[nodiscard]] bool SaveAll() const;
  // By surname, first name and birth number, in Czech order.
  void SortByName();
  void ComputeTotals();

  // Sums of the positive amounts of a part (1 or 2) and their counts.
  [[nodiscard]] std::int64_t PartSum(int part) const { return part == 1 ? sum1_ : sum2_; }
  [[nodiscard]] int PartCount(int part) const { return part == 1 ? count1_ : count2_; }
  [[nodiscard]] std::int64_t TotalAmount() const { return sum1_ + sum2_; }
  [[nodiscard]] int TotalCount() const { return count1_ + count2_; }

 private:
  int fund_;
  std::string path_;
  std::vector<std::unique_ptr<Type_FondDSes_obj>> items_;
  std::int64_t sum1_ = 0, sum2_ = 0;
  int count1_ = 0, count2_ = 0;
};

// The fund deductions file of the fund in the data folder.
[[nodiscard]] std::string FundDeductionsPath(int fund, const std::string& data_dir);

}  // namespace pel::payments
