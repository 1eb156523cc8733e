#pragma once
// What the tax windows ask through their company's context
// (params::AppContext::LayerOpeners): the settlement screen's outside steps
// and the bonus request form's; every empty member the window's own way.

#include "filings/tax/forms/F_DanPrij.h"
#include "filings/tax/forms/F_SesMesDanBonus.h"

namespace pel::filings::tax {

struct TTaxFormOpeners {
  TTaxSettlementActions settlement;
  TBonusFormHooks bonus;
};

}  // namespace pel::filings::tax
