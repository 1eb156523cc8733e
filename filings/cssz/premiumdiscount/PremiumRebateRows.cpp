/*
 * Judges what was typed into a cell of the rebate list and gives back a verdict: accepted or not,
 * the message, and the text the cell keeps. Cell texts are trimmed before they are compared or
 * read as numbers, and a refused text is handed back trimmed, not emptied. Apart from the last
 * function, which works on the list files, nothing here changes anything outside its result.
 */
#include "filings/cssz/premiumdiscount/PremiumRebateRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payrolldata/accounting/premium_rebates.h"

namespace pel::filings {

namespace {

TRebateCellVerdict Refused(std::string text, const char* message) {
  TRebateCellVerdict v;
  v.accepted = false;
  v.text = std::move(text);
  v.message = message;
  return v;
}

// A whole or decimal number (comma or point), nothing else around it.
bool ReadNumber(std::string text, double& value) {
  // from_chars knows only the point, so "20,5" is read as "20.5".
  std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Reading must reach the end, which turns down "20h"; isfinite turns down "inf" and "nan", which
  // from_chars itself accepts.
  return error == std::errc() && at == end && std::isfinite(value);
}

}  // namespace

std::string ComparedReason(std::string_view text) { return core::utf8_upper(core::TrimSpaces(text)); }

bool ShorterHoursApply(std::string_view reason) {
  const std::string r = ComparedReason(reason);
  return !(r.empty() || r == "-" || r == "G");
}

TRebateCellVerdict CheckReasonCell(std::string_view text) {
  const std::string reason = ComparedReason(text);
  if (reason.empty() || reason == "-") {
    TRebateCellVerdict v = Refused(reason, kRequiredValue);
    v.shorter_hours_editable = false;
    return v;
  }
  TRebateCellVerdict v;
  // A reason that the built-in list lacks is still accepted and stays in its upper-cased form.
  v.text = reason;
  static const payrolldata::TObjectListDuvodSlevaPoj reasons;
  for (const std::string& code : reasons.CodeList())
    if (ComparedReason(code) == reason) v.text = code;
  v.shorter_hours_editable = ShorterHoursApply(reason);
  return v;
}

TRebateCellVerdict CheckShorterHoursCell(std::string_view text) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty() || t == "0") return Refused(t, kRequiredHours);
  double hours = 0;
  // Both ends belong to the range: 8 and 30 pass, "7,5" and "30,5" do not.
  if (!ReadNumber(t, hours) || hours < 8 || hours > 30) return Refused(t, kHoursOutOfRange);
  TRebateCellVerdict v;
  v.text = t;
  return v;
}

std::int32_t AssessmentBaseLimit(std::int32_t average_wage) {
  // An average wage of 1001 gives 1501.5 and so a limit of 1502.
  return static_cast<std::int32_t>(core::RoundHalfAwayToInt64(static_cast<long double>(average_wage) * 1.5L));
}

TRebateCellVerdict CheckAssessmentBaseCell(std::string_view text, std::int32_t average_wage) {
  const std::string t = core::TrimSpaces(text);
  double base = 0;
  // A base that is no number or not above zero is as good as none.
  if (t.empty() || t == "0" || !ReadNumber(t, base) || base <= 0) return Refused(t, kRequiredBase);
  const std::int32_t limit = AssessmentBaseLimit(average_wage);
  // The limit itself is allowed: with an average wage of 40000 it is 60000, so "60000" passes and
  // "60000,5" is refused.
  if (base > limit) {
    TRebateCellVerdict v = Refused(t, "");
    v.message = "Tento údaj nesmí být větší " + std::to_string(limit) + ".";
    return v;
  }
  TRebateCellVerdict v;
  v.text = t;
  return v;
}

int ShorterHoursPosition(const std::vector<std::string>& aliases) {
  const auto at = std::find(aliases.begin(), aliases.end(), kShorterHoursColumn);
  return at == aliases.end() ? 0 : static_cast<int>(at - aliases.begin());
}

bool PromoteSavedRebateList(bool saved, const std::string& edited_path, const std::string& new_path) {
  std::error_code ec;
  // An error while looking for the edited list counts like a list that exists: nothing is copied,
  // so a list that could not be seen is not overwritten.
  if (!saved || edited_path.empty() || std::filesystem::exists(edited_path, ec) || ec) return false;
  if (!std::filesystem::exists(new_path, ec)) return false;
  return core::MoveFileByCopy(new_path, edited_path);
}

}  // namespace pel::filings
