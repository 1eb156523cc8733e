/*
 * Turns notice items, company parameters and counts into the texts and numbers the change-notice
 * prints use. The helpers keep no state and answer unusable input with an empty text, 0 or null.
 * InsurerPayerNumber is the one that changes its view, as it has the levy lists loaded first.
 */
#include "reports/healthnotices/NoticeFields.h"

#include <exception>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::healthnotices {

std::string NoticeItem(payrolldata::Type_HlaseniZmen_obj& notice, std::string_view key) {
  std::string text;
  double value = 0;
  (void)notice.GetItemByKey(key, text, value);
  return text;
}

std::string CleanedNumber(std::string_view text) { return core::EmptyIfAllZeros(core::TrimSpaces(text)); }

std::string WithNumber(const std::string& place, const std::string& number) {
  return number.empty() ? place : place + " " + number;
}

// The limit is tested after each digit, so a long text cannot overflow the int: "0326" gives 326,
// while "12345", "12a" and an empty text give 0.
int CompanyParameterNumber(const char* key) {
  const std::string text = core::TrimSpaces(CompanyParameterText(key));
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n > 9999) return 0;
  }
  return n;
}

std::string TodayText() { return core::FormatShortDate(core::TodayDate()); }

// 42 in width 4 gives two blanks and "42"; a longer number is not cut.
std::string RightAlignedCount(int number, std::size_t width) {
  std::string s = std::to_string(number);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string InsurerPayerNumber(tableview::TExtTableIndexFilter& view, std::uint16_t insurer, params::TParam& p) {
  try {
    view.EnsureLevyLists(1);
    if (view.EOLOdvodZdrPoj) return view.EOLOdvodZdrPoj->PaymentVariableSymbol(insurer, payrolldata::TLevyCompany::From(p));
  } catch (const std::exception&) {
  }
  return {};
}

void TellNoNotices() { (void)core::ShowInfoBox("Pro sestavu nejsou data ... sestava nebude vytvořena !", 'I'); }

// The row is checked against the given index list, so the same row may exist in one list and be
// null in another.
payrolldata::Type_HlaseniZmen_obj* NoticeAtRow(tableview::TExtTableIndexFilter& view, int row, int list) {
  if (!view.EOLHlaseniZmen || row < 0 || row >= view.EOLHlaseniZmen->CountOf(list)) return nullptr;
  return view.EOLHlaseniZmen->RecordAt(row, list);
}

}  // namespace pel::reports::healthnotices
