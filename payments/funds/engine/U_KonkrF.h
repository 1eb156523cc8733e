#pragma once
// The payment-file framework of the funds: the parameter record of a fund
// and its file (the fund's code + "_NF.TAB", one 1171-byte record), the old
// parameter files a writer imports once, and TKonkrF, from which every
// fund's writer derives: the export of one fund (its deductions file, the
// writer's own steps, the fund's records in the joint payment file, the
// protocol) and the copies of its files to the media.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundDeductions.h"
#include "records/dfd/Data_obj.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::base {
class TCommonFileStream;
}
namespace pel::payrolldata {
class Type_SpolFond_obj;
}

namespace pel::payments {

inline constexpr std::size_t kKonkrFRecordLength = 180;
inline constexpr std::int32_t kKonkrFFileRecordLength = 1171;
inline constexpr std::int32_t kJointPaymentRecordLength = 401;

// The parameter record of a fund (180 bytes, texts with a length byte in
// Windows-1250).
class Type_KonkrF_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kKonkrFRecordLength>;

  explicit Type_KonkrF_obj(int fund) : fund_(fund) {}

  // "F0001" ... "F0007" and the fund's own items ("F0501", "F1302" ...);
  // a stored "AEPF" or "AEPS" in F0007 answers "CPS".
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] int FundNumber() const { return fund_; }
  [[nodiscard]] const Buffer& RecordBuffer() const { return record_; }
  [[nodiscard]] Buffer& RecordBuffer() { return record_; }

  [[nodiscard]] bool BackupToDiskette() const;
  [[nodiscard]] std::string GetDiskFolder() const;     // F0002
  [[nodiscard]] bool CopyToOtherMedium() const;
  [[nodiscard]] std::string OtherMediumFolder() const;  // F0004
  [[nodiscard]] std::string FundCompanyId() const;      // F0006
  [[nodiscard]] std::string SummaryText() const;        // F0007 as answered
  // The fund's own item 1 or 2 (trimmed), empty for a fund without it.
  [[nodiscard]] std::string OwnItem(int n) const;
  void SetOwnItem(int n, std::string_view text);

  // The item code of the fund's first own item ("F0501"); empty without.
  [[nodiscard]] std::string OwnItemCode(int n) const;
  // The characters the record keeps of own item 1 or 2 (0 without it).
  [[nodiscard]] int OwnItemWidth(int n) const;

  // The 1171 bytes of the parameter file from the record, and back.
  // Unknown fund numbers give the internal-error message and false.
  [[nodiscard]] bool ToFileRecord(std::array<std::uint8_t, kKonkrFFileRecordLength>& file) const;
  [[nodiscard]] bool FromFileRecord(const std::array<std::uint8_t, kKonkrFFileRecordLength>& file);

 protected:
  int fund_;
  Buffer record_{};
};

// The joint payment file of one export: 401-byte records in memory, written
// in one step when it is closed.
class TJointPaymentFile {
 public:
  explicit TJointPaymentFile(std::string path) : path_(std::move(path)) {}
  [[nodiscard]] const std::string& Path() const { return path_; }
  // Creates (or empties) the file; false when that fails.
  [[nodiscard]] bool Create();
  void Append(const std::array<std::uint8_t, kJointPaymentRecordLength>& record) { records_.push_back(record); }
  [[nodiscard]] bool Close();
  [[nodiscard]] const std::vector<std::array<std::uint8_t, kJointPaymentRecordLength>>& Records() const {
    return records_;
  }

 private:
  std::string path_;
  std::vector<std::array<std::uint8_t, kJointPaymentRecordLength>> records_;
};

class TKonkrF : public Type_KonkrF_obj {
 public:
  TKonkrF(int fund, const TFundEnvironment& env);
  ~TKonkrF() override;

  // ---- the writer's own steps ----
  // The name of a target's payment file on the media.
  [[nodiscard]] virtual std::string OutputFileName(int target);
  [[nodiscard]] virtual std::string FirstFundItemText() { return ""; }
  [[nodiscard]] virtual bool OpenOutputFile() { return false; }
  [[nodiscard]] virtual bool WriteSummaryRecord() { return true; }
  // The "U;" and "Z;" lines of one employee.
  [[nodiscard]] virtual bool WriteContributionLines(const Type_FondDSes_obj& record);
  [[nodiscard]] virtual bool ConfirmExportParams() { return true; }
  [[nodiscard]] virtual bool CopyToMedium() { return false; }
  // The export of the fund into the protocol and the joint file.
  [[nodiscard]] virtual bool ExportFund(core::TExtInfotext& protocol, TJointPaymentFile& joint);
  // The defaults of a new parameter file.
  virtual void InitDefaultParams(int fund);

  // ---- the parameter file ----
  [[nodiscard]] std::string ParamFilePath() const;
  // Creates a missing file with the defaults, then reads it; false when it
  // cannot be created or read.
  [[nodiscard]] bool OpenParamFile();
  [[nodiscard]] bool ReadData();
  [[nodiscard]] bool WriteData();
  // The parameter form's edit: from its first change the file is held for
  // writing (others may read it, none may write) and WriteData writes
  // through the held file; EndEdit lets it go and reads the file again.
  // BeginEdit passes the file layer's error when another holds the file,
  // and the writer stays as it was (not editing).
  void BeginEdit();
  void EndEdit();
  // Whether the file differs from what ReadData last read: another user
  // saved it since (an unreadable file counts as changed).
  [[nodiscard]] bool ChangedSinceRead() const;
  [[nodiscard]] bool Editing() const { return edit_file_ != nullptr; }

  // ---- links and state ----
  void SetFundCompany(payrolldata::Type_SpolFond_obj* company) { company_ = company; }
  [[nodiscard]] payrolldata::Type_SpolFond_obj* FundCompany() const { return company_; }
  void CreateDeductionList() { deductions_ = std::make_unique<std::vector<TFundDeduction*>>(); }
  void FreeDeductionList() { deductions_.reset(); }
  [[nodiscard]] std::vector<TFundDeduction*>* Deductions() const { return deductions_.get(); }
  [[nodiscard]] TExtObjectListFondDSes* FundDeductionList() const { return list_.get(); }
  void SetFundDeductionList(std::unique_ptr<TExtObjectListFondDSes> list) { list_ = std::move(list); }
  void ClearDisketteSkipped() { diskette_skipped_ = false; }
  [[nodiscard]] bool DisketteSkipped() const { return diskette_skipped_; }

  [[nodiscard]] const std::string& Symbol1(int target) const { return targets_[Index(target)].symbol1; }
  [[nodiscard]] const std::string& Symbol2(int target) const { return targets_[Index(target)].symbol2; }
  [[nodiscard]] const std::string& OutputPath(int target) const { return targets_[Index(target)].path; }
  [[nodiscard]] const TFundEnvironment& Environment() const { return env_; }
  [[nodiscard]] bool PaysPerEmployee() const;
  [[nodiscard]] std::string FundCode() const;  // fZkr
  [[nodiscard]] int FundKind() const;          // fTypP

 protected:
  struct TTarget {
    std::string symbol1, symbol2, path;
    bool open = false;
    bool shared = false;  // writes into target 1's file
    std::string bytes;    // what was written so far (Windows-1250)
  };

  // Composes the collective symbols from the record after it was read; a
  // composed symbol that does not fit is kept as a message for the export.
  virtual void ComposeSymbols() {}
  void SetSymbols(int target, std::string symbol1, std::string symbol2);
  void SetSymbolError(std::string message) { symbol_error_ = std::move(message); }

  [[nodiscard]] bool CreateOutputFile();
  [[nodiscard]] bool CreateBothOutputFiles();
  [[nodiscard]] bool CloseOutputFiles();
  // A line (UTF-8) with CR LF into a target's file.
  void WriteLine(int target, std::string_view line);
  [[nodiscard]] bool CopyFileToMedium(int target);
  [[nodiscard]] bool CopyFilesToMedia();

  [[nodiscard]] bool WriteFundFiles();
  [[nodiscard]] bool WritePaymentFile();
  [[nodiscard]] bool WriteIndividualPayments();
  [[nodiscard]] bool WriteJointPaymentRecords(const Type_FondDSes_obj* record);
  [[nodiscard]] bool CheckFundPayees();

  [[nodiscard]] core::TExtInfotext& Protocol() const { return *protocol_; }

  static std::size_t Index(int target) { return target == 2 ? 1 : 0; }

  TFundEnvironment env_;
  std::array<TTarget, 2> targets_;
  payrolldata::Type_SpolFond_obj* company_ = nullptr;
  std::unique_ptr<std::vector<TFundDeduction*>> deductions_;
  std::unique_ptr<TExtObjectListFondDSes> list_;
  core::TExtInfotext* protocol_ = nullptr;
  TJointPaymentFile* joint_ = nullptr;
  bool diskette_skipped_ = false;
  std::string symbol_error_;

 private:
  std::unique_ptr<base::TCommonFileStream> edit_file_;
  std::array<std::uint8_t, kKonkrFFileRecordLength> read_image_{};
};

[[nodiscard]] std::string FundParamTablePath(int fund, const std::string& tab_dir);
[[nodiscard]] std::string FundOutputPath(int fund, int target, const std::string& data_dir);

}  // namespace pel::payments
