#include "editors/monthly/wageitems/forms/ScreenSupport.h"

#include "core/app/message_box.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::wageitems {

std::optional<int> CellNumber(const std::string& text) {
  const auto v = ParseWhole(TrimSpaces(text));
  if (!v || *v < -2147483647LL || *v > 2147483647LL) return std::nullopt;
  return static_cast<int>(*v);
}

bool IsNotCancelledEmployee(const ::pel::master::Type_Kmen_obj& employee) { return employee.CancelFlag() != 1; }

void ShowOpeningFailure(const std::string& title, const std::string& file_message) {
  const std::string tail = "Chyba při načítání dat do formuláře: " + title + "\r" + "- formulář nebude spuštěn";
  core::ShowInfoBox(file_message.empty() ? tail : file_message + "\r" + tail, 'W');
}

}  // namespace pel::editors::wageitems
