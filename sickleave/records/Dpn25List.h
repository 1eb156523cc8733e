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
  static constexpr bool kHandEnteredStates = false;
  static constexpr bool kMergesOtherStates = true;
  [[nodiscard]] static double NoticeTime(const Record& r) { return r.GetNoticeDateTime(); }
  static void MergeOtherNotice(Record& state, const Record& notice, bool fresh);
  static constexpr bool kStatesWrittenOnLoad = true;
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

using INoticeMatcher = sickleave::INoticeMatcher<Type_Dpn_obj>;
using sickleave::kOrderBatch;
using sickleave::kOrderDecision;
using sickleave::kOrderIdentifier;
using sickleave::kOrderStored;

// Order 8: decision number, kind, corrected kind, the time the notice arose.
inline constexpr int kOrderAnswers = 8;

class TExtObjectListDpn25 : public TNoticeList<Generation> {
 public:
  explicit TExtObjectListDpn25(const std::string& path) : TNoticeList(path) { InitSortFunctions(); }

  void InitSortFunctions() override;

  // Key C: the normalised decision number, the kind in three digits and
  // the time the notice arose in milliseconds (17 digits).
  [[nodiscard]] static std::string KeyC(const std::string& d, int k, double stamp);
  [[nodiscard]] static std::string KeyOrder8(const Record& r);
  // The searches expect the list in order 8: a record of the decision
  // number and kind arisen at that time (0: the registration of a case
  // that the employer made), and the first record of the decision number
  // and kind whatever its time (the current state of a case, which takes
  // the time of the notices merged into it).
  [[nodiscard]] Record* FindByKeyCTime(const std::string& d, int k, double stamp) const;
  [[nodiscard]] Record* FindByKeyC(const std::string& d, int k) const;

  // The authority's answers about the other benefits (the batch and this
  // list in order 8) into the file: each answer once, an answer to a case
  // the employer registered takes that record's place and its employee,
  // an answer to a case of which nothing is known is refused. Every
  // problem goes into the protocol as an error line; the lines of the
  // answers added are returned (none added: an empty list).
  [[nodiscard]] std::vector<std::string> AddResponses(TExtObjectListDpn25& batch, NoticeProtocol* protocol);
};

}  // namespace pel::sickleave::dpn25
