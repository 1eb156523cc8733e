#include "codelists/forms/CodeListScreen.h"

#include "core/app/message_box.h"
#include "platform/bytes/computed_items.h"
#include "tableview/forms/TableScreens.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

void ShowCodeListOpeningFailure(const std::string& title, const std::string& cause) {
  tableview::ShowFormOpeningFailure(title, cause);
}

void WriteGridOverList(int rows, int records, const TGridOverList& list) {
  if (rows < records) {
    for (int i = records - 1; i >= 0; --i) {
      if (i >= rows) {
        list.remove(i);
      } else {
        list.write(i + 1, i);
      }
    }
    return;
  }
  for (int i = 0; i < rows; ++i) {
    if (i >= records) list.append();
    list.write(i + 1, i);
  }
}

std::optional<TCentreColumn> CentreColumnOf(std::string_view ident) {
  static constexpr auto kCentreColumns = platform::MakeComputedItems<TCentreColumn>({
      {"NUT01", TCentreColumn::Number},
      {"NUT02", TCentreColumn::Name},
  });
  return kCentreColumns.ValueOf(ident);
}

}  // namespace pel::codelists
