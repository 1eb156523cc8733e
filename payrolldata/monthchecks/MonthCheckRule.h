#pragma once
// One rule call of the month checks: later failures of the same call
// overwrite earlier ones, so a call leaves at most one finding.

#include <string>
#include <vector>

#include "payrolldata/monthchecks/MonthCheckData.h"

namespace pel::payrolldata::monthchecks {

inline constexpr const char* kCaptionError = "Chyba";
inline constexpr const char* kCaptionWarning = "Upozornění";
inline constexpr const char* kCaptionInternal = "! Interní chyba !";

struct TMonthCheckContext {
  const TMonthCheckEmployee& e;
  const TMonthCheckCompany& c;
  const TMonthSchedule& s;
  TMonthItemsSummary& summary;
  std::vector<TMonthCheckFinding>& findings;
};

class TRuleCall {
 public:
  TRuleCall(TMonthCheckContext& ctx, const char* items) : ctx_(ctx), items_(items) {}
  TRuleCall(const TRuleCall&) = delete;
  TRuleCall& operator=(const TRuleCall&) = delete;
  ~TRuleCall() { Finish(); }

  void Fail(int code, int sub_code, std::string message, int severity = 1,
            const char* caption = kCaptionError);
  void Warn(int code, int sub_code, std::string message) {
    Fail(code, sub_code, std::move(message), 2, kCaptionWarning);
  }
  // Appends the finding, if any, and starts afresh.
  void Finish();

 private:
  TMonthCheckContext& ctx_;
  const char* items_;
  bool failed_ = false;
  int code_ = 0;
  int sub_code_ = 0;
  int severity_ = 1;
  const char* caption_ = kCaptionError;
  std::string message_;
};

// ": " and the code, the start of most messages.
[[nodiscard]] std::string CodePrefix(int code);
[[nodiscard]] bool InRange(int v, int lo, int hi);

void CheckWageItems(TMonthCheckContext& ctx);
void CheckDeductions(TMonthCheckContext& ctx);
void CheckDeviations(TMonthCheckContext& ctx);

}  // namespace pel::payrolldata::monthchecks
