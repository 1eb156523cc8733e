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
  received.RecordBuffer()[at::kReplacedKind] = stored.GetKind();
  received.SetEmployeeId(stored.GetEmployeeId());
  received.SetOrigin(stored.GetOrigin() == 0 || stored.GetOrigin() == 2 ? 2 : 3);
}

namespace {
bool by_identifier(const Type_Dpn_obj& r) { return r.GetBenefitKind() <= 1; }
std::string time_key(const Type_Dpn_obj& r) {
  char out[40];
  std::snprintf(out, sizeof out, "%020.9f", r.GetNoticeDateTime());
  return out;
}
}  // namespace

bool Generation::Newer(const Record& a, const Record& b) {
  if (by_identifier(a)) return PaddedNotificationId(a.GetNotificationId()) > PaddedNotificationId(b.GetNotificationId());
  return a.GetNoticeDateTime() > b.GetNoticeDateTime();
}

std::string Generation::ChangeKey(const Record& r) {
  return by_identifier(r) ? PaddedNotificationId(r.GetNotificationId()) : time_key(r);
}

namespace {
constexpr std::size_t kMergedEnd = 1493;  // S38
constexpr std::size_t kChangedAttributes = 1491;
constexpr std::size_t kCorrectedKind = 1492;
}  // namespace

namespace {
constexpr std::size_t kEndReport = 1559;  // to 2038
constexpr std::size_t kEndReportLength = 2039 - kEndReport;
}  // namespace

bool Generation::HasEndReport(const Record& end) {
  return end.GetBenefitKind() == 0 && core::DateToWord(end.Fields().get(dpn25::END_REPORT_DATE)) != 0;
}
void Generation::CopyEndReport(Record& to, const Record& from) {
  std::memcpy(&to.RecordBuffer()[kEndReport], &from.RecordBuffer()[kEndReport], kEndReportLength);
}

std::string Generation::MergedEndId(const Record& state) { return core::TrimSpaces(state.Text(kMergedEnd, 38)); }
void Generation::SetMergedEndId(Record& state, const std::string& id) { state.SetText(kMergedEnd, 38, id); }
std::uint32_t Generation::EndDate(const Record& r) { return core::DateToWord(r.Fields().get(dpn25::INCAPACITY_TO)); }
void Generation::SetEndDate(Record& r, std::uint32_t packed) { r.Fields().set(dpn25::INCAPACITY_TO, core::WordToDate(packed)); }

void Generation::MergeNotice(Record& s, const Record& n, bool fresh) {
  std::uint8_t* S = s.RecordBuffer().data();
  const std::uint8_t* N = n.RecordBuffer().data();
  auto copy = [S, N](std::size_t from, std::size_t length) { std::memcpy(S + from, N + from, length); };
  const std::uint8_t k = n.GetKind();
  const std::uint8_t origin = N[at::kOrigin];
  const bool dates_count = !(k != kKindStart && (origin == 1 || origin == 4 || origin == 5) && fresh);
  auto update_creation_way = [&] { S[at::kOrigin] = dpn::Generation::MappedOrigin(S[at::kOrigin], origin); };
  s.SetInternalId(n.GetInternalId());
  s.SetEmployeeId(n.GetEmployeeId());
  s.SetNotificationId(n.GetNotificationId());
  S[at::kState] = k;
  if (fresh) {
    copy(at::kDecisionNumber, 19);
    copy(at::kNoticeDateTime, 12);         // with the header date behind it
    copy(at::kEmployeeFirstName, 137);     // the employee of the tail
    copy(at::kPersonFirstName, 217);       // the person of the notice
    copy(140, 88);                         // variable symbol, kind of activity, organisation
    if (k == kKindStart && n.GetNotificationId().size() == 1) S[at::kOrigin] = origin;
    else update_creation_way();
  }
  copy(804, 4);
  copy(at::kExportMark, 4);
  copy(at::kCaseId, 39);
  copy(837, 151);
  const bool notice = k == kKindStart || k == kKindDuration || k == kKindEnd || k == kKindChange;
  if (notice) {
    const std::uint8_t flags = k == kKindChange ? N[kChangedAttributes] : 0;
    if (n.GetIncapacityFrom() != 0 && dates_count) s.SetIncapacityFrom(n.GetIncapacityFrom());
    S[kChangedAttributes] |= flags & 1;
    bool doctor = false;
    for (auto [offset, width] : {std::pair<std::size_t, std::size_t>{240, 155}, {396, 100}, {497, 100}, {598, 12},
                                 {611, 4}, {616, 100}, {717, 11}, {729, 2}})
      doctor = doctor || !core::TrimSpaces(n.Text(offset, width)).empty();
    if (doctor) {
      copy(240, 732 - 240);
      S[kChangedAttributes] |= flags & 16;
    }
    if (!fresh) update_creation_way();
    if (k == kKindChange || !fresh) S[kCorrectedKind] = N[kCorrectedKind];
    if (k == kKindChange) {
      s.Fields().set(dpn25::MANUAL_ENTRY_DATE, core::TYPDATUM{});
      s.Fields().set(dpn25::UPDATE_DATE, core::TodayDate());
    } else {
      copy(809, 8);
    }
    if (k == kKindEnd) {
      if (dates_count) SetEndDate(s, EndDate(n));
      SetMergedEndId(s, n.GetNotificationId());
    } else if (k == kKindChange && (flags & 2)) {
      SetEndDate(s, EndDate(n));
      S[kChangedAttributes] |= 2;
      SetMergedEndId(s, n.GetNotificationId());
    } else if (k == kKindChange && EndDate(s) == 0 && EndDate(n) != 0) {
      SetEndDate(s, EndDate(n));
    }
    if ((k == kKindStart || k == kKindChange) && n.GetBenefitKind() == 0) {
      copy(1559, 1);
      const bool all = k == kKindStart || fresh;
      if (all || (flags & 32)) {
        copy(1560, 3);
        S[kChangedAttributes] |= flags & 32;
      }
      if (all || (flags & 4)) {
        copy(1205, 286);
        copy(1607, 8);
        copy(1615, 286);
        copy(1901, 8);
        S[kChangedAttributes] |= flags & 4;
      }
    }
    if (k == kKindStart || (k == kKindChange && (fresh || (flags & 8)))) {
      copy(1563, 44);
      copy(1909, 44);
      S[kChangedAttributes] |= flags & 8;
    }
  }
  copy(at::kRemark, 100);
  S[at::kBenefitKind] = N[at::kBenefitKind];
}

namespace {

// The fields of the other benefits that the state of their case keeps.
constexpr std::size_t kHandoverDate = 1555;      // date
constexpr std::size_t kHospitalisations = 1559;  // 5 x (date, date)
constexpr std::size_t kCareDetails = 1599;       // three bytes
constexpr std::size_t kHandedOver = 1603;
constexpr std::size_t kBenefitFrom = 1604;       // date
constexpr std::size_t kBenefitTo = 1608;         // date
constexpr std::size_t kHandoverDoctor = 1612;    // to 2175
constexpr std::size_t kHandoverCountry = 2101;   // S2
constexpr std::size_t kPaternityKind = 2176;
constexpr int kHospitalisationSlots = 5;

bool has_doctor(const Type_Dpn_obj& n) {
  for (auto [offset, width] : {std::pair<std::size_t, std::size_t>{240, 155}, {396, 100}, {497, 100}, {598, 12},
                               {611, 4}, {616, 100}, {717, 11}, {729, 2}})
    if (!core::TrimSpaces(n.Text(offset, width)).empty()) return true;
  return false;
}

bool blank_text(const Type_Dpn_obj& r, std::size_t offset, std::size_t width) {
  return core::TrimSpaces(r.Text(offset, width)).empty();
}

// The notice's periods from its first up to its first empty one go into the
// state's slots from its first free one on; five at most in all.
void add_hospitalisations(Type_Dpn_obj& state, const Type_Dpn_obj& notice, int most) {
  Image& S = state.Fields();
  const Image& N = notice.Fields();
  HospitalisationPairs pairs;
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const int slot = static_cast<int>(p) + 1;
    pairs[p] = {S.get(dpn25::HOSPITALISED_FROM, slot), S.get(dpn25::HOSPITALISED_TO, slot)};
  }
  int to = 0;
  if (!FindFreeHospitalisationSlot(pairs, to)) return;
  for (int from = 1; from <= most && to <= kHospitalisationSlots; ++from) {
    const core::TYPDATUM first = N.get(dpn25::HOSPITALISED_FROM, from), last = N.get(dpn25::HOSPITALISED_TO, from);
    if (core::DateToWord(first) == 0 && core::DateToWord(last) == 0) break;
    S.set(dpn25::HOSPITALISED_FROM, to, first);
    S.set(dpn25::HOSPITALISED_TO, to, last);
    ++to;
  }
}

}  // namespace

void Generation::MergeOtherNotice(Record& s, const Record& n, bool fresh) {
  std::uint8_t* S = s.RecordBuffer().data();
  const std::uint8_t* N = n.RecordBuffer().data();
  auto copy = [S, N](std::size_t from, std::size_t length) { std::memcpy(S + from, N + from, length); };
  const std::uint8_t k = n.GetKind();
  const std::uint8_t benefit = n.GetBenefitKind();
  const std::string id = n.GetNotificationId();
  const std::uint8_t corrects = N[kCorrectedKind];
  auto update_creation_way = [&] { S[at::kOrigin] = dpn::Generation::MappedOrigin(S[at::kOrigin], N[at::kOrigin]); };
  s.SetInternalId(n.GetInternalId());
  s.SetEmployeeId(n.GetEmployeeId());
  s.SetNotificationId(id);
  copy(at::kCaseId, 39);
  copy(at::kNoticeDateTime, 8);
  S[at::kState] = k;
  if (fresh) {
    copy(at::kDecisionNumber, 19);
    copy(at::kEmployeeFirstName, 137);  // the employee of the tail
    copy(140, 88);                      // variable symbol, kind of activity, organisation
    if (k == kKindStart && id.size() == 1) S[at::kOrigin] = N[at::kOrigin];
    else update_creation_way();
  }
  // The person the benefit concerns: the names always, the date of birth
  // and the birth number when the notice gives them.
  copy(at::kPersonFirstName, 202);
  if (core::DateToWord(n.Fields().get(dpn25::PERSON_BIRTH_DATE)) != 0) copy(at::kPersonBirthDate, 4);
  if (!blank_text(n, at::kPersonBirthNumber, 10)) copy(at::kPersonBirthNumber, 11);
  if (k == kKindStart || (k == kKindChange && corrects == kKindStart)) {
    if (id == "1") copy(at::kIncapacityFrom, 4);
    switch (benefit) {
      case 2:
        copy(kCareDetails, 3);
        copy(kBenefitFrom, 4);
        if (id == "1") copy(kPaternityKind, 1);
        break;
      case 3:
        copy(kBenefitFrom, 8);
        if (id == "1") copy(kPaternityKind, 1);
        break;
      case 5:
        copy(kPaternityKind, 1);
        if (N[kPaternityKind] == 1) copy(kHospitalisations, 8 * kHospitalisationSlots);
        break;
      case 6:
        copy(kHospitalisations, 8);
        copy(kCareDetails, 2);
        copy(kBenefitFrom, 4);
        break;
      default:
        break;
    }
  }
  copy(804, 4);
  copy(at::kExportMark, 4);
  copy(837, 151);
  const bool notice = k == kKindStart || k == kKindDuration || k == kKindEnd || k == kKindChange;
  if (notice) {
    const std::uint8_t flags = k == kKindChange ? N[kChangedAttributes] : 0;
    if (has_doctor(n)) {
      copy(240, 732 - 240);
      S[kChangedAttributes] |= flags & 16;
    }
    // A notice entered by hand keeps the doctor's telephone and e-mail the
    // state has.
    if (id == "1" || id == "3") {
      if (blank_text(s, 732, 20)) copy(732, 21);
      if (blank_text(s, 753, 50)) copy(753, 51);
    }
    update_creation_way();
    if (k == kKindChange || !fresh) S[kCorrectedKind] = corrects;
    if (k == kKindChange) {
      s.Fields().set(dpn25::MANUAL_ENTRY_DATE, core::TYPDATUM{});
      s.Fields().set(dpn25::UPDATE_DATE, core::TodayDate());
    } else {
      copy(809, 8);
    }
  }
  const bool plain_change = k == kKindChange && corrects != kKindStart && corrects != kKindEnd;
  if (plain_change && (benefit == 2 || benefit == 6)) {
    add_hospitalisations(s, n, kHospitalisationSlots);
    copy(kHandedOver, 1);
    if (N[kHandedOver] != 0) {
      copy(kHandoverDate, 4);
      copy(kHandoverDoctor, kPaternityKind - kHandoverDoctor);
      s.SetText(kHandoverCountry, 2, core::TrimRepeated(" ", n.Text(kHandoverCountry, 2), false, true));
    }
  }
  if (plain_change && benefit == 5 && S[kPaternityKind] == 1) add_hospitalisations(s, n, 1);
  if (k == kKindEnd || (k == kKindChange && corrects == kKindEnd)) {
    if (id == "1") copy(at::kIncapacityTo, 4);
    if (benefit == 2) {
      copy(kCareDetails, 3);
      copy(kBenefitFrom, 8);
    }
    if (benefit == 6) copy(kBenefitTo, 4);
  }
  copy(at::kRemark, 100);
  S[at::kBenefitKind] = N[at::kBenefitKind];
}

}  // namespace pel::sickleave::dpn25
