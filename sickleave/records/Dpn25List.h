#pragma once
// The notices of MZ_DPN25.DTA in memory: the shared notice list over the
// records and the file of the 2025 layout.

#include <string>

#include "sickleave/records/Dpn25Generation.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/NoticeList.h"

namespace pel::sickleave::dpn25 {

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
