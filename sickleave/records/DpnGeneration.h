#pragma once
// What the shared notice list and case code go by for the notices of the
// older layout (MZ_DPN.DTA): the record, the stream, the case and the rules
// of the layout (defined with the list, DpnList.cpp).

#include <cstdint>
#include <string>

#include "sickleave/records/DpnRecord.h"
#include "sickleave/records/DpnStream.h"

namespace pel::sickleave::dpn {

class Type_Neschopenka_obj;

struct Generation {
  using Record = Type_Dpn_obj;
  using Stream = TDpnStream;
  using Case = Type_Neschopenka_obj;
  // The older notices carry nothing over from the notice they replace.
  static void TakeOverReplaced(Record&, const Record&) {}
  // A newer notice has the greater identifier (zero-padded); a case's
  // changes follow their identifiers; a second end competes with the end.
  [[nodiscard]] static bool Newer(const Record& a, const Record& b);
  [[nodiscard]] static std::string ChangeKey(const Record& r);
  // Only sickness notices are unread.
  [[nodiscard]] static bool CountsAsUnread(const Record& r) { return r.GetBenefitKind() == 0; }
  static constexpr bool kEndAgainstStart = false;
  // The case list's orders by decision number and by employee and start.
  static constexpr int kCaseOrderDecision = 1;
  static constexpr int kCaseOrderEmployeeStart = 2;
  // The employer's end report of an end notice: its date, whether a notice
  // can carry one, and the whole report moved from one end to another.
  [[nodiscard]] static bool HasEndReport(const Record& end);
  [[nodiscard]] static bool CarriesEndReport(const Record&) { return true; }
  static void CopyEndReport(Record& to, const Record& from);
  // The older file's current states are taken as they are stored; no
  // program brings them up to the notices.
  static constexpr bool kMergesCurrentState = false;
  [[nodiscard]] static std::uint32_t EndDate(const Record& r) { return r.GetSecondDate(); }
  static void SetEndDate(Record& r, std::uint32_t packed) { r.SetSecondDate(packed); }
  // The origin byte of a state after a notice of the given origin joined it.
  [[nodiscard]] static std::uint8_t MappedOrigin(std::uint8_t state, std::uint8_t notice);
  static constexpr bool kCancellationBeforeAttachment = true;
};

}  // namespace pel::sickleave::dpn
