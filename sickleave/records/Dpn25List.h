#pragma once
// The notices of MZ_DPN25.DTA in memory: the shared notice list over the
// records and the file of the 2025 layout.

#include <string>

#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/NoticeList.h"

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
  static constexpr bool kMergesCurrentState = false;
  static constexpr bool kCancellationBeforeAttachment = false;
  // A newer start, duration or end keeps the replaced notice's kind, its
  // employee and whether the case was entered by hand.
  static void TakeOverReplaced(Record& received, const Record& stored);
};

using INoticeMatcher = sickleave::INoticeMatcher<Type_Dpn_obj>;
using sickleave::kOrderBatch;
using sickleave::kOrderDecision;
using sickleave::kOrderIdentifier;
using sickleave::kOrderStored;

class TExtObjectListDpn25 : public TNoticeList<Generation> {
 public:
  explicit TExtObjectListDpn25(const std::string& path) : TNoticeList(path) {}
};

}  // namespace pel::sickleave::dpn25
