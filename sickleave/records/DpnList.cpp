/*
 * Builds the sort keys and comparison rules for notices of the older layout. The list's
 * constructor installs two orders next to those of the shared list; each compares two records by
 * building a text key for both and comparing the texts. The Generation functions give the shared
 * code its answers on age, end reports and origins. Keys are built from fixed-width parts, so
 * plain text order is also number and date order.
 */
#include "sickleave/records/DpnList.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/dates/S_DATE.h"

#include "core/text/S_STR.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn {
namespace {

// The date is packed as year, month and day from the high bits down: 0x07E80305 gives "20240305",
// or "240305" with a short year. The remainders hold each part to its width.
std::string older_date_text(std::uint32_t packed, bool short_year) {
  if (packed == 0) return short_year ? "000000" : "00000000";
  const unsigned day = packed & 0xFF;
  const unsigned month = (packed >> 8) & 0xFF;
  const unsigned year = packed >> 16;
  char out[16];
  if (short_year) std::snprintf(out, sizeof out, "%02u%02u%02u", year % 100, month % 100, day % 100);
  else std::snprintf(out, sizeof out, "%04u%02u%02u", year % 10000, month % 100, day % 100);
  return out;
}

int compare_keys(const std::string& a, const std::string& b) { return a < b ? -1 : (b < a ? 1 : 0); }

core::TItemCompare older_order(std::string (*key)(const Type_Dpn_obj&)) {
  return [key](core::TObject* a, core::TObject* b) {
    return compare_keys(key(*static_cast<Type_Dpn_obj*>(a)), key(*static_cast<Type_Dpn_obj*>(b)));
  };
}

}  // namespace

// Padding makes text order follow number order: unpadded, "99" would come after "100". Equal
// identifiers make neither notice newer.
bool Generation::Newer(const Record& a, const Record& b) {
  return PaddedNotificationId(a.GetNotificationId()) > PaddedNotificationId(b.GetNotificationId());
}

std::string Generation::ChangeKey(const Record& r) { return PaddedNotificationId(r.GetNotificationId()); }

namespace {
constexpr std::size_t kEndReport = 1082;      // to 1558
constexpr std::size_t kEndReportLength = 1559 - kEndReport;
}  // namespace

bool Generation::HasEndReport(const Record& end) {
  return core::DateToWord(end.Fields().get(dpn::END_REPORT_DATE)) != 0;
}
void Generation::CopyEndReport(Record& to, const Record& from) {
  std::memcpy(&to.RecordBuffer()[kEndReport], &from.RecordBuffer()[kEndReport], kEndReportLength);
}

// A neutral notice and any other move the state differently: from 0, notice 1 gives 5, notice 0
// then gives 3, and notice 1 gives 5 again. States above 5 stay.
std::uint8_t Generation::MappedOrigin(std::uint8_t state, std::uint8_t notice) {
  const bool neutral = notice == 0 || notice == 2 || notice == 3;
  switch (state) {
    case 0:
    case 2: return neutral ? 2 : 5;
    case 1:
    case 4:
    case 5: return neutral ? 3 : 4;
    case 3: return neutral ? 3 : 5;
    default: return state;
  }
}

// The base constructor cannot reach this class's override, so the orders are set up here.
TExtObjectListDpn::TExtObjectListDpn(const std::string& path) : TNoticeList(path) { InitSortFunctions(); }

void TExtObjectListDpn::InitSortFunctions() {
  TNoticeList::InitSortFunctions();
  sort_functions_[kOrderPerson] = older_order(&KeyOrder1);
  sort_functions_[kOrderNewestFirst] = older_order(&KeyOrder6);
}

std::string TExtObjectListDpn::KeyOrder1(const Type_Dpn_obj& r) {
  std::string person = core::TrimSpaces(r.GetBirthNumber());
  // Without a birth number, a birth date of 5 March 1980 stands in as "8003050000", ten characters
  // like a full number.
  if (person.empty()) person = older_date_text(r.GetBirthDate(), true) + "0000";
  if (person.size() < 10) person.insert(0, 10 - person.size(), '0');
  const int k = r.GetKind();
  return person + ZeroPadTo18(r.GetDecisionNumber()) + KindDigits(k) +
         (k == kKindDuration ? PackedDateDigits(r.GetSecondDate()) : "00000000");
}

std::string TExtObjectListDpn::KeyOrder6(const Type_Dpn_obj& r) {
  const int k = r.GetKind();
  if (k != kKindStart && k != kKindEnd) return KeyOrder5(r);
  // The reversed identifier makes a greater one sort earlier within the same decision and kind.
  const std::string id = core::ReverzTridNumStr(PaddedNotificationId(r.GetNotificationId()));
  return ZeroPadTo18(r.GetDecisionNumber()) + KindDigits(k) + "00000000" + id;
}

}  // namespace pel::sickleave::dpn
