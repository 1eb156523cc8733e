#pragma once
// What the shared notice list and case code go by for the notices of the
// 2025 layout (MZ_DPN25.DTA): the record, the stream, the case and the rules
// of the layout (defined with the list, Dpn25List.cpp).

#include <cstdint>
#include <string>

#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/Dpn25Stream.h"

namespace pel::sickleave::dpn25 {

class Type_Neschopenka_obj;

struct Generation {
  using Record = Type_Dpn_obj;
  using Stream = TDpnStream;
  using Case = Type_Neschopenka_obj;
  // Sickness notices (and those without a benefit kind) are ordered by
  // their identifiers, the other benefit kinds by the time they arose; a
  // second end competes with the case's start when it has one.
  [[nodiscard]] static bool Newer(const Record& a, const Record& b);
  [[nodiscard]] static std::string ChangeKey(const Record& r);
  // Every notice not cancelled is unread.
  [[nodiscard]] static bool CountsAsUnread(const Record& r) { return !r.GetCancelled(); }
  static constexpr bool kEndAgainstStart = true;
  // When the notice was downloaded from the authority (packed, 0 = never).
  [[nodiscard]] static std::uint32_t DownloadDate(const Record& r) { return core::DateToWord(r.Fields().get(DOWNLOADED)); }
  // The case list's orders by decision number and by employee and start.
  static constexpr int kCaseOrderDecision = 10;
  static constexpr int kCaseOrderEmployeeStart = 11;
  // The employer's end report of a sickness end (date of issue at 1562).
  [[nodiscard]] static bool HasEndReport(const Record& end);
  [[nodiscard]] static bool CarriesEndReport(const Record& end) { return end.GetBenefitKind() == 0; }
  static void CopyEndReport(Record& to, const Record& from);
  // The current state of a case, brought up to date by every load of the
  // case list; the states of the other benefit kinds follow their notices
  // in the order they arose and keep their own fields.
  static constexpr bool kMergesCurrentState = true;
  [[nodiscard]] static double NoticeTime(const Record& r) { return r.GetNoticeDateTime(); }
  static void MergeOtherNotice(Record& state, const Record& notice, bool fresh);
  [[nodiscard]] static std::uint8_t LastMergedKind(const Record& state) { return state.Fields().u8(STATE); }
  [[nodiscard]] static std::string MergedEndId(const Record& state);
  static void SetMergedEndId(Record& state, const std::string& id);
  [[nodiscard]] static std::uint32_t EndDate(const Record& r);
  static void SetEndDate(Record& r, std::uint32_t packed);
  static void MergeNotice(Record& state, const Record& notice, bool fresh);
  static constexpr bool kCancellationBeforeAttachment = false;
  // A newer start, duration or end keeps the replaced notice's kind, its
  // employee and whether the case was entered by hand.
  static void TakeOverReplaced(Record& received, const Record& stored);
};

}  // namespace pel::sickleave::dpn25
