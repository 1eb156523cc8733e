#include "codelists/forms/CodeListScreen.h"

#include "core/app/message_box.h"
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

}  // namespace pel::codelists
