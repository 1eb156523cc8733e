/*
 * Holds the rules of the 2025 layout that the shared list and case code call: which of two notices
 * is newer, how the end report is carried over, and how a case's current state is built. The state
 * grows by merging its notices one after another, through MergeNotice or, for the other benefit
 * kinds, MergeOtherNotice. Later notices overwrite what they carry, while the changed-attribute
 * bits add up, so the result depends on the order of the calls. The fresh argument marks a merge
 * that must also fill the identifying fields of the state.
 */
#include "sickleave/records/Dpn25List.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/DpnList.h"

#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn25 {

void Generation::TakeOverReplaced(Record& received, const Record& stored) {
  received.Fields().set(REPLACED_KIND, stored.GetKind());
  received.SetEmployeeId(stored.GetEmployeeId());
  // Origins 0 and 2 become 2 and the rest become 3, so a stored origin of 1 gives 3. The origin
  // the received notice came with is lost.
  received.SetOrigin(stored.GetOrigin() == 0 || stored.GetOrigin() == 2 ? 2 : 3);
}

namespace {
bool by_identifier(const Type_Dpn_obj& r) { return r.GetBenefitKind() <= 1; }
std::string time_key(const Type_Dpn_obj& r) {
  char out[40];
  // Zero-padded to 20 characters with nine decimals, 45000.5 becomes 0000045000.500000000, so
  // comparing the texts orders non-negative times as numbers.
  std::snprintf(out, sizeof out, "%020.9f", r.GetNoticeDateTime());
  return out;
}
}  // namespace

// The benefit kind of the first notice alone picks the rule, so both should belong to the same
// group. Equal identifiers or times give false in both directions.
bool Generation::Newer(const Record& a, const Record& b) {
  if (by_identifier(a)) return PaddedNotificationId(a.GetNotificationId()) > PaddedNotificationId(b.GetNotificationId());
  return a.GetNoticeDateTime() > b.GetNoticeDateTime();
}

std::string Generation::ChangeKey(const Record& r) {
  return by_identifier(r) ? PaddedNotificationId(r.GetNotificationId()) : time_key(r);
}

namespace {
constexpr std::size_t kEndReport = 1559;  // to 2038
// The block covers bytes 1559 to 2038 inclusive, which is 480 bytes.
constexpr std::size_t kEndReportLength = 2039 - kEndReport;
}  // namespace

bool Generation::HasEndReport(const Record& end) {
  return end.GetBenefitKind() == 0 && core::DateToWord(end.Fields().get(dpn25::END_REPORT_DATE)) != 0;
}
// The block is moved as raw bytes, so both records must have the layout of a sickness end, and
// they must be two different records because memcpy does not allow overlap.
void Generation::CopyEndReport(Record& to, const Record& from) {
  std::memcpy(&to.RecordBuffer()[kEndReport], &from.RecordBuffer()[kEndReport], kEndReportLength);
}

std::string Generation::MergedEndId(const Record& state) { return core::TrimSpaces(state.Fields().text(MERGED_END_ID)); }
void Generation::SetMergedEndId(Record& state, const std::string& id) { state.Fields().set(MERGED_END_ID, id); }
std::uint32_t Generation::EndDate(const Record& r) { return core::DateToWord(r.Fields().get(dpn25::INCAPACITY_TO)); }
void Generation::SetEndDate(Record& r, std::uint32_t packed) { r.Fields().set(dpn25::INCAPACITY_TO, core::WordToDate(packed)); }

// Merges one notice into the state. The identifiers, the remark and the benefit kind are taken
// from every notice; the dates, the doctor and the other details depend on its kind, on fresh and,
// for a change, on its changed-attribute bits.
void Generation::MergeNotice(Record& s, const Record& n, bool fresh) {
  std::uint8_t* S = s.RecordBuffer().data();
  const std::uint8_t* N = n.RecordBuffer().data();
  auto copy = [S, N](std::size_t from, std::size_t length) { std::memcpy(S + from, N + from, length); };
  auto take = [&](const auto& first, const auto& last) { CopyFields(s.Fields(), n.Fields(), first, last); };
  auto take1 = [&](const auto& field) { CopyField(s.Fields(), n.Fields(), field); };
  // Bits are only added, never cleared. A state with 1 that merges a change with 18 and a named
  // doctor gets 16 and then 2, and ends with 19.
  auto mark = [&](unsigned bits) {
    s.Fields().set(CHANGED_ATTRIBUTES, static_cast<std::uint8_t>(s.Fields().u8(CHANGED_ATTRIBUTES) | bits));
  };
  const std::uint8_t k = n.GetKind();
  const std::uint8_t origin = n.GetOrigin();
  // False only when a fresh state begins with something other than a start whose origin is 1, 4 or
  // 5. A duration of origin 4 then leaves the start date alone, but merged into an existing state
  // it sets it.
  const bool dates_count = !(k != kKindStart && (origin == 1 || origin == 4 || origin == 5) && fresh);
  auto update_creation_way = [&] { s.SetOrigin(dpn::Generation::MappedOrigin(s.GetOrigin(), origin)); };
  s.SetInternalId(n.GetInternalId());
  s.SetEmployeeId(n.GetEmployeeId());
  s.SetNotificationId(n.GetNotificationId());
  // LastMergedKind reads this field back, so it has to hold the kind of the notice merged last.
  s.Fields().set(STATE, k);
  if (fresh) {
    take1(DECISION_NUMBER);
    take(NOTICE_DATETIME, ISSUE_DATE);
    take(EMPLOYEE_FIRST_NAME, EMAIL);  // the employee of the tail
    take(PERSON_FIRST_NAME, PERSON_BIRTH_NUMBER);
    take(VARIABLE_SYMBOL, ORGANISATION_ID);
    // A start with a one-character identifier passes its origin on unchanged; otherwise the origin
    // is mapped from the state's and the notice's together.
    if (k == kKindStart && n.GetNotificationId().size() == 1) s.SetOrigin(origin);
    else update_creation_way();
  }
  take1(DOWNLOADED);
  take1(EXPORT_MARK);
  take1(CASE_ID);
  take1(AUTHORITY_NOTE);
  const bool notice = k == kKindStart || k == kKindDuration || k == kKindEnd || k == kKindChange;
  if (notice) {
    // Notices other than a change get no bits, which turns the mark calls below into no-ops for
    // them.
    const unsigned flags = k == kKindChange ? n.Fields().u8(CHANGED_ATTRIBUTES) : 0u;
    // An empty start date in the notice does not erase the one the state has.
    if (n.GetIncapacityFrom() != 0 && dates_count) s.SetIncapacityFrom(n.GetIncapacityFrom());
    mark(flags & 1);
    if (NamesDoctor(n.Fields(), kDoctor)) {
      take(dpn25doctor::DOCTOR_PROVIDER, dpn25doctor::DOCTOR_COUNTRY);
      mark(flags & 16);
    }
    // A fresh state had its origin settled above; mapping it again here would apply the rule
    // twice.
    if (!fresh) update_creation_way();
    if (k == kKindChange || !fresh) take1(REPLACED_KIND);
    if (k == kKindChange) {
      s.Fields().set(dpn25::MANUAL_ENTRY_DATE, core::TYPDATUM{});
      s.Fields().set(dpn25::UPDATE_DATE, core::TodayDate());
    } else {
      take(MANUAL_ENTRY_DATE, UPDATE_DATE);
    }
    if (k == kKindEnd) {
      // The identifier of the end is recorded even when its date does not count.
      if (dates_count) SetEndDate(s, EndDate(n));
      SetMergedEndId(s, n.GetNotificationId());
    } else if (k == kKindChange && (flags & 2)) {
      // With bit 2 the change decides the end date, and an empty date in it clears the state's.
      SetEndDate(s, EndDate(n));
      mark(2);
      SetMergedEndId(s, n.GetNotificationId());
    } else if (k == kKindChange && EndDate(s) == 0 && EndDate(n) != 0) {
      // Without bit 2 a change may only fill a missing end date, and neither the bit nor the
      // merged end identifier is set.
      SetEndDate(s, EndDate(n));
    }
    if ((k == kKindStart || k == kKindChange) && n.GetBenefitKind() == 0) {
      take1(DISEASE_KIND);
      // A start or a fresh state takes all the groups below, a later change only those its bits
      // name: with bits of 4 the stay addresses are replaced and the work injury data stay.
      const bool all = k == kKindStart || fresh;
      if (all || (flags & 32)) {
        take(WORK_INJURY, ALCOHOL_OR_DRUGS);
        mark(flags & 32);
      }
      if (all || (flags & 4)) {
        take(STAY_1_STREET, STAY_1_COUNTRY);
        take(STAY_1_VALID_FROM, STAY_1_VALID_TO);
        take(STAY_2_STREET, STAY_2_COUNTRY);
        take(STAY_2_VALID_FROM, STAY_2_VALID_TO);
        mark(flags & 4);
      }
    }
    if (k == kKindStart || (k == kKindChange && (fresh || (flags & 8)))) {
      // These bytes, 1563 to 1606 and 1909 to 1952, lie inside the block that holds the end report
      // in a sickness end, so an end must not reach this copy.
      copy(1563, 44);
      copy(1909, 44);
      mark(flags & 8);
    }
  }
  take1(REMARK);
  s.SetBenefitKind(n.GetBenefitKind());
}

namespace {

constexpr int kHospitalisationSlots = 5;

template <class F>
bool blank_text(const Type_Dpn_obj& r, const F& field) {
  return core::TrimSpaces(r.Fields().text(field)).empty();
}

// The notice's periods from its first up to its first empty one go into the
// state's slots from its first free one on; five at most in all.
void add_hospitalisations(Type_Dpn_obj& state, const Type_Dpn_obj& notice, int most) {
  Image& S = state.Fields();
  const Image& N = notice.Fields();
  HospitalisationPairs pairs;
  // Slots count from 1 and the pairs from 0, hence the added one.
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const int slot = static_cast<int>(p) + 1;
    pairs[p] = {S.get(dpn25::HOSPITALISED_FROM, slot), S.get(dpn25::HOSPITALISED_TO, slot)};
  }
  int to = 0;
  // With no free slot the state keeps its periods and the notice's are left out.
  if (!FindFreeHospitalisationSlot(pairs, to)) return;
  // If slots 1 and 2 are taken and the notice brings four periods, three go into slots 3 to 5 and
  // the fourth is dropped.
  for (int from = 1; from <= most && to <= kHospitalisationSlots; ++from) {
    const core::TYPDATUM first = N.get(dpn25::HOSPITALISED_FROM, from), last = N.get(dpn25::HOSPITALISED_TO, from);
    // Only a pair with both dates empty ends the list; a period with just one of them is still
    // copied.
    if (core::DateToWord(first) == 0 && core::DateToWord(last) == 0) break;
    S.set(dpn25::HOSPITALISED_FROM, to, first);
    S.set(dpn25::HOSPITALISED_TO, to, last);
    ++to;
  }
}

}  // namespace

// Here the corrected kind steers a change: one that corrects a start is merged like a start, one
// that corrects an end like an end, and the rest may add hospital stays or a handover.
void Generation::MergeOtherNotice(Record& s, const Record& n, bool fresh) {
  const std::uint8_t k = n.GetKind();
  const std::uint8_t benefit = n.GetBenefitKind();
  const std::string id = n.GetNotificationId();
  const std::uint8_t corrects = n.Fields().u8(REPLACED_KIND);
  auto take = [&](const auto& first, const auto& last) { CopyFields(s.Fields(), n.Fields(), first, last); };
  auto take1 = [&](const auto& field) { CopyField(s.Fields(), n.Fields(), field); };
  auto mark = [&](unsigned bits) {
    s.Fields().set(CHANGED_ATTRIBUTES, static_cast<std::uint8_t>(s.Fields().u8(CHANGED_ATTRIBUTES) | bits));
  };
  auto update_creation_way = [&] { s.SetOrigin(dpn::Generation::MappedOrigin(s.GetOrigin(), n.GetOrigin())); };
  s.SetInternalId(n.GetInternalId());
  s.SetEmployeeId(n.GetEmployeeId());
  s.SetNotificationId(id);
  take1(CASE_ID);
  take1(NOTICE_DATETIME);
  s.Fields().set(STATE, k);
  if (fresh) {
    take1(DECISION_NUMBER);
    take(EMPLOYEE_FIRST_NAME, EMAIL);  // the employee of the tail
    take(VARIABLE_SYMBOL, ORGANISATION_ID);
    if (k == kKindStart && id.size() == 1) s.SetOrigin(n.GetOrigin());
    else update_creation_way();
  }
  // The person the benefit concerns: the names always, the date of birth
  // and the birth number when the notice gives them.
  take(PERSON_FIRST_NAME, PERSON_SURNAME);
  if (core::DateToWord(n.Fields().get(PERSON_BIRTH_DATE)) != 0) take1(PERSON_BIRTH_DATE);
  if (!core::TrimSpaces(n.Fields().text(PERSON_BIRTH_NUMBER)).empty()) take1(PERSON_BIRTH_NUMBER);
  if (k == kKindStart || (k == kKindChange && corrects == kKindStart)) {
    // The incapacity start is taken only from the notice with identifier 1; other notices leave
    // the state's date as it is.
    if (id == "1") take1(INCAPACITY_FROM);
    switch (benefit) {
      case 2:
        take1(CARE_DETAILS);
        take1(BENEFIT_FROM);
        if (id == "1") take1(BENEFIT_FLAG);
        break;
      case 3:
        take(BENEFIT_FROM, BENEFIT_TO);
        if (id == "1") take1(BENEFIT_FLAG);
        break;
      case 5:
        take1(BENEFIT_FLAG);
        if (n.Fields().u8(BENEFIT_FLAG) == 1) take(HOSPITALISED_FROM, HOSPITALISED_TO);
        break;
      case 6:
        // Only the first hospital stay is replaced, so stays that plain changes added in later
        // slots survive.
        s.Fields().set(HOSPITALISED_FROM, 1, n.Fields().get(HOSPITALISED_FROM, 1));
        s.Fields().set(HOSPITALISED_TO, 1, n.Fields().get(HOSPITALISED_TO, 1));
        for (int i = 1; i <= 2; ++i) s.Fields().set(CARE_DETAILS, i, n.Fields().u8(CARE_DETAILS, i));
        take1(BENEFIT_FROM);
        break;
      default:
        break;
    }
  }
  take1(DOWNLOADED);
  take1(EXPORT_MARK);
  take1(AUTHORITY_NOTE);
  const bool notice = k == kKindStart || k == kKindDuration || k == kKindEnd || k == kKindChange;
  if (notice) {
    const unsigned flags = k == kKindChange ? n.Fields().u8(CHANGED_ATTRIBUTES) : 0u;
    if (NamesDoctor(n.Fields(), kDoctor)) {
      take(dpn25doctor::DOCTOR_PROVIDER, dpn25doctor::DOCTOR_COUNTRY);
      mark(flags & 16);
    }
    // A notice entered by hand keeps the doctor's telephone and e-mail the
    // state has.
    if (id == "1" || id == "3") {
      if (blank_text(s, dpn25doctor::DOCTOR_TELEPHONE)) take1(dpn25doctor::DOCTOR_TELEPHONE);
      if (blank_text(s, dpn25doctor::DOCTOR_EMAIL)) take1(dpn25doctor::DOCTOR_EMAIL);
    }
    update_creation_way();
    if (k == kKindChange || !fresh) s.Fields().set(REPLACED_KIND, corrects);
    if (k == kKindChange) {
      s.Fields().set(dpn25::MANUAL_ENTRY_DATE, core::TYPDATUM{});
      s.Fields().set(dpn25::UPDATE_DATE, core::TodayDate());
    } else {
      take(MANUAL_ENTRY_DATE, UPDATE_DATE);
    }
  }
  const bool plain_change = k == kKindChange && corrects != kKindStart && corrects != kKindEnd;
  if (plain_change && (benefit == 2 || benefit == 6)) {
    add_hospitalisations(s, n, kHospitalisationSlots);
    // The mark is copied even when it is zero, but the date and the doctor only when it is set, so
    // the state keeps its earlier handover details otherwise.
    take1(HANDED_OVER);
    if (n.Fields().u8(HANDED_OVER) != 0) {
      take1(HANDOVER_DATE);
      take(dpn25doctor::HANDOVER_DOCTOR_PROVIDER, dpn25doctor::HANDOVER_DOCTOR_EMAIL);
      s.Fields().set(dpn25doctor::HANDOVER_DOCTOR_COUNTRY,
                     core::TrimRepeated(" ", n.Fields().text(dpn25doctor::HANDOVER_DOCTOR_COUNTRY), false, true));
    }
  }
  // The flag is read from the state, not from the change, so the notice that sets it must have
  // been merged before. At most one stay is added.
  if (plain_change && benefit == 5 && s.Fields().u8(BENEFIT_FLAG) == 1) add_hospitalisations(s, n, 1);
  if (k == kKindEnd || (k == kKindChange && corrects == kKindEnd)) {
    if (id == "1") take1(INCAPACITY_TO);
    if (benefit == 2) {
      take1(CARE_DETAILS);
      take(BENEFIT_FROM, BENEFIT_TO);
    }
    if (benefit == 6) take1(BENEFIT_TO);
  }
  take1(REMARK);
  s.SetBenefitKind(n.GetBenefitKind());
}

}  // namespace pel::sickleave::dpn25
