#include "sickleave/records/DpnList.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/dates/S_DATE.h"

#include "core/text/S_STR.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn {
namespace {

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

std::uint8_t Generation::LastMergedKind(const Record& state) { return state.Fields().u8(LAST_MERGED_KIND); }
std::string Generation::MergedEndId(const Record& state) {
  return core::TrimSpaces(state.Fields().text(MERGED_END_ID));
}
void Generation::SetMergedEndId(Record& state, const std::string& id) { state.Fields().set(MERGED_END_ID, id); }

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

void Generation::MergeNotice(Record& s, const Record& n, bool identity) {
  std::uint8_t* S = s.RecordBuffer().data();
  const std::uint8_t* N = n.RecordBuffer().data();
  auto copy = [S, N](std::size_t from, std::size_t length) { std::memcpy(S + from, N + from, length); };
  auto take = [&](const auto& first, const auto& last) { CopyFields(s.Fields(), n.Fields(), first, last); };
  auto take1 = [&](const auto& field) { CopyField(s.Fields(), n.Fields(), field); };
  auto mark = [&](unsigned bits) {
    s.Fields().set(CHANGED_ATTRIBUTES, static_cast<std::uint8_t>(s.Fields().u8(CHANGED_ATTRIBUTES) | bits));
  };
  const std::uint8_t k = n.GetKind();
  s.SetInternalId(n.GetInternalId());
  s.SetEmployeeId(n.GetEmployeeId());
  s.SetNotificationId(n.GetNotificationId());
  s.Fields().set(LAST_MERGED_KIND, k);
  if (identity) {
    // Decision number up to the organisation number: the case's identity.
    take1(DECISION_NUMBER);
    take(FIRST_NAME, ORGANISATION);
    s.SetOrigin(k == kKindStart && n.GetNotificationId().size() == 1 ? n.GetOrigin()
                                                                     : MappedOrigin(s.GetOrigin(), n.GetOrigin()));
  }
  take1(DOWNLOAD_DATE);
  take1(NOTICE_DATETIME);
  take1(CASE_ID);
  take1(NOTE);
  take1(EXPORT_MARK);
  const bool notice = k == kKindStart || k == kKindDuration || k == kKindEnd || k == kKindChange;
  if (notice) {
    const std::uint8_t origin = n.GetOrigin();
    const bool dates_count = k == kKindStart || !(origin == 1 || origin == 4 || origin == 5) || identity;
    const unsigned flags = k == kKindChange ? n.Fields().u8(CHANGED_ATTRIBUTES) : 0u;
    if (n.GetIncapacityFrom() != 0 && dates_count) s.SetIncapacityFrom(n.GetIncapacityFrom());
    mark(flags & 1);
    if (NamesDoctor(n.Fields(), kDoctor)) {
      take(dpndoctor::DOCTOR_PROVIDER, dpndoctor::DOCTOR_COUNTRY);
      mark(flags & 16);
    }
    if (k == kKindChange || !identity) {
      if (!identity) s.SetOrigin(MappedOrigin(s.GetOrigin(), origin));
      if (k == kKindChange) {
        s.Fields().set(dpn::MANUAL_ENTRY_DATE, core::TYPDATUM{});
        s.Fields().set(dpn::UPDATE_DATE, core::TodayDate());
      } else {
        take(MANUAL_ENTRY_DATE, UPDATE_DATE);
      }
    } else {
      take(MANUAL_ENTRY_DATE, UPDATE_DATE);
    }
    if (k == kKindEnd) {
      if (dates_count) take1(SECOND_DATE);
      SetMergedEndId(s, n.GetNotificationId());
    } else if (k == kKindChange && (flags & 2)) {
      take1(SECOND_DATE);
      mark(2);
      SetMergedEndId(s, n.GetNotificationId());
    } else if (k == kKindChange && s.GetSecondDate() == 0 && n.GetSecondDate() != 0) {
      take1(SECOND_DATE);
    }
    if (k == kKindStart || k == kKindChange) {
      take1(DISEASE_KIND);
      const bool all = k == kKindStart || identity;
      if (all || (flags & 32)) {
        take(WORK_INJURY, ALCOHOL_OR_DRUGS);
        mark(flags & 32);
      }
      if (all || (flags & 4)) {
        take(STAY_1_STREET, STAY_1_COUNTRY);
        take(STAY_1_VALID_FROM, STAY_1_VALID_TO);
        take(STAY_2_STREET, STAY_2_VALID_TO);
        mark(flags & 4);
      }
      if (all || (flags & 8)) {
        copy(1367, 44);
        copy(1713, 44);
        mark(flags & 8);
      }
    }
  }
  take1(REMARK);
  s.SetBenefitKind(n.GetBenefitKind());
}

TExtObjectListDpn::TExtObjectListDpn(const std::string& path) : TNoticeList(path) { InitSortFunctions(); }

void TExtObjectListDpn::InitSortFunctions() {
  TNoticeList::InitSortFunctions();
  sort_functions_[kOrderPerson] = older_order(&KeyOrder1);
  sort_functions_[kOrderNewestFirst] = older_order(&KeyOrder6);
}

std::string TExtObjectListDpn::KeyOrder1(const Type_Dpn_obj& r) {
  std::string person = core::TrimSpaces(r.GetBirthNumber());
  if (person.empty()) person = older_date_text(r.GetBirthDate(), true) + "0000";
  if (person.size() < 10) person.insert(0, 10 - person.size(), '0');
  const int k = r.GetKind();
  return person + ZeroPadTo18(r.GetDecisionNumber()) + KindDigits(k) +
         (k == kKindDuration ? PackedDateDigits(r.GetSecondDate()) : "00000000");
}

std::string TExtObjectListDpn::KeyOrder6(const Type_Dpn_obj& r) {
  const int k = r.GetKind();
  if (k != kKindStart && k != kKindEnd) return KeyOrder5(r);
  std::string id = PaddedNotificationId(r.GetNotificationId());
  for (char& c : id)
    if (c >= '0' && c <= '9') c = static_cast<char>('9' - (c - '0'));
  return ZeroPadTo18(r.GetDecisionNumber()) + KindDigits(k) + "00000000" + id;
}

}  // namespace pel::sickleave::dpn
