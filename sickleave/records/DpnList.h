#pragma once
// The notices of MZ_DPN.DTA in memory: the shared notice list over the
// records and the file of the older layout, with its two further orders.

#include <string>

#include "sickleave/records/DpnGeneration.h"
#include "sickleave/records/DpnRecord.h"
#include "sickleave/records/DpnStream.h"
#include "sickleave/records/NoticeList.h"

namespace pel::sickleave::dpn {

using INoticeMatcher = sickleave::INoticeMatcher<Type_Dpn_obj>;

// Birth number (or the date of birth), then the order 2 key.
inline constexpr int kOrderPerson = 1;
// As order 7, but the newest start and end first.
inline constexpr int kOrderNewestFirst = 6;

class TExtObjectListDpn : public TNoticeList<Generation> {
 public:
  explicit TExtObjectListDpn(const std::string& path);
  void InitSortFunctions() override;

  [[nodiscard]] static std::string KeyOrder1(const Type_Dpn_obj& r);
  [[nodiscard]] static std::string KeyOrder6(const Type_Dpn_obj& r);
};

}  // namespace pel::sickleave::dpn
