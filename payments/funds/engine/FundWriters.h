#pragma once
// The payment-file writers of the funds: eighteen write the semicolon
// format (a summary record "S;", then the "U;" lines of the employees'
// part and the "Z;" lines of the employer's part), the life insurance of
// fund 17 writes its fixed-width ".CBD" files. Each writer knows its file
// names, its collective symbols, the defaults of its parameter record and
// the import of its parameters from the fund module's earlier generation.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "payments/funds/engine/U_KonkrF.h"

namespace pel::payments {

// The writers of the semicolon format; the fund number chooses the
// member's rules.
class TSemicolonFundWriter : public TKonkrF {
 public:
  TSemicolonFundWriter(int fund, const TFundEnvironment& env);

  [[nodiscard]] std::string OutputFileName(int target) override;
  [[nodiscard]] std::string FirstFundItemText() override;
  [[nodiscard]] bool OpenOutputFile() override;
  [[nodiscard]] bool WriteSummaryRecord() override;
  [[nodiscard]] bool CopyToMedium() override;
  void InitDefaultParams(int fund) override;

  // APF, AZP and GEN write a file per part.
  [[nodiscard]] bool WritesTwoFiles() const;
  // The summary record of a file: target 1 of a one-file member sums both
  // parts.
  [[nodiscard]] std::string SummaryRecord(int target);

 protected:
  void ComposeSymbols() override;
};

#define PEL_FUND_WRITER(Class, number)                                                       \
  class Class : public TSemicolonFundWriter {                                                \
   public:                                                                                   \
    explicit Class(const TFundEnvironment& env) : TSemicolonFundWriter(number, env) {}       \
  };
PEL_FUND_WRITER(TFondSPFo, 2)
PEL_FUND_WRITER(TFondAXPo, 4)
PEL_FUND_WRITER(TFondCPFo, 5)
PEL_FUND_WRITER(TFondNNo, 7)
PEL_FUND_WRITER(TFondCSOSo, 9)
PEL_FUND_WRITER(TFondAPFo, 11)
PEL_FUND_WRITER(TFondAZPo, 13)
PEL_FUND_WRITER(TFondGENo, 16)
PEL_FUND_WRITER(TFondCQPFo, 20)
PEL_FUND_WRITER(TFondRPSo, 21)
PEL_FUND_WRITER(TFondCQPSo, 22)
PEL_FUND_WRITER(TFondAXSo, 23)
PEL_FUND_WRITER(TFondCOPSo, 24)
PEL_FUND_WRITER(TFondCPPSo, 25)
PEL_FUND_WRITER(TFondKBPSo, 26)
PEL_FUND_WRITER(TFondSPPSo, 27)
PEL_FUND_WRITER(TFondREPSo, 28)
#undef PEL_FUND_WRITER

// KBF's lines have an empty second field and no birth number.
class TFondKBFo : public TSemicolonFundWriter {
 public:
  explicit TFondKBFo(const TFundEnvironment& env) : TSemicolonFundWriter(6, env) {}
  [[nodiscard]] bool WriteContributionLines(const Type_FondDSes_obj& record) override;
};

// The life insurance of fund 17: two fixed-width files of 278-character
// lines named after a due date asked at each export.
class TFondCPZo : public TKonkrF {
 public:
  // Asks for the due date; nullopt when the user cancels.
  using TDueDateAsker = std::function<std::optional<core::TYPDATUM>()>;

  explicit TFondCPZo(const TFundEnvironment& env);

  [[nodiscard]] std::string OutputFileName(int target) override;
  [[nodiscard]] std::string FirstFundItemText() override { return OwnItem(1); }
  [[nodiscard]] bool OpenOutputFile() override { return CreateBothOutputFiles(); }
  [[nodiscard]] bool WriteContributionLines(const Type_FondDSes_obj& record) override;
  [[nodiscard]] bool ConfirmExportParams() override;
  [[nodiscard]] bool CopyToMedium() override { return CopyFilesToMedia(); }
  void InitDefaultParams(int fund) override;

  // The line of a part; refused when the amount is wider than its field.
  [[nodiscard]] static std::string Line(const Type_FondDSes_obj& record, std::int64_t amount);
  // The date dialog by default ("Zadejte datum").
  void SetDueDateAsker(TDueDateAsker asker) { asker_ = std::move(asker); }
  [[nodiscard]] const core::TYPDATUM& DueDate() const { return due_; }

 protected:
  void ComposeSymbols() override;

 private:
  TDueDateAsker asker_;
  core::TYPDATUM due_{};
};

// The writer of a fund number (nullptr for a number without one).
[[nodiscard]] std::unique_ptr<TKonkrF> CreateFundWriter(int fund, const TFundEnvironment& env);

}  // namespace pel::payments
