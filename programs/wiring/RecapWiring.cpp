#include "programs/wiring/RecapWiring.h"

#include "reports/levies/forms/F_Obdobi.h"
#include "reports/recap/U_S_RVL.h"

namespace pel::programs {

void InstallRecapWiring() {
  (void)reports::SetRecapMonthAsker([](int current, int& from_month, int& to_month) {
    return reports::AskReportMonthRange(current, from_month, to_month, false);
  });
}

}  // namespace pel::programs
