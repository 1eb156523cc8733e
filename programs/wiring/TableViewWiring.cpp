#include "programs/wiring/TableViewWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "filings/jmhz/selection/forms/TVyberTabKovraRoluj.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "printtemplates/WPRollpts.h"
#include "printtemplates/window/TemplateWindowOpener.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ComputationErrorList.h"
#include "tableview/forms/GridImportMenus.h"
#include "tableview/forms/OpenSources.h"
#include "tableview/forms/TableScreens.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::programs {

void InstallTableViewWiring(pel::base::AppContext& context) {
  pel::tableview::InstallComputationErrorTable();
  pel::tableview::InstallSharedMasterLoader();
  // The table screens built so far, by form number.
  pel::tableview::RegisterTableScreens();
  static pel::filings::jmhzselection::SelectionOutputBuilder selection_output;
  pel::tableview::SetViewOutputBuilder(&selection_output);
  pel::tableview::RegisterGridImportMenus();
  // "Přes tiskovou šablonu" of every list screen opens the RTF template window.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().template_window =
      pel::printtemplates::window::TemplateWindowOpener();
  // A list screen's related form opens through the table dispatcher, read-only
  // where the screen's cell may not be edited. The column's alias goes as the
  // parameter and the asking grid form as the link, so that the related table
  // starts on the cell's value and its "Převzít" hands the row back to it.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().table_form =
      [](int unit, bool editable, pel::tableview::TExtTableIndexFilter* data, pel::tableview::THrprik* form, int mode,
         const std::string& alias) {
        pel::tableview::TParentFormOpenSource opener;
        opener.Parent = form;
        pel::mainwindow::OpenTableForm(unit, !editable, alias, data, nullptr, mode,
                                       form != nullptr ? &opener : nullptr);
      };
  // "Kmenová data" of every list screen opens the master-record editor over
  // the screen's own employee list.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().master_record_editor =
      [](pel::tableview::TExtTableIndexFilter* holder, int id, pel::tableview::THrprik*, int personal_number) {
        if (holder == nullptr || !holder->EOLKmen) return std::vector<int>{};
        return pel::editors::master::OpenMasterEditorForEmployee(*holder->EOLKmen, id, personal_number, "", holder);
      };
  // "Tisk tabulky" of the grid forms: the grid as it stands, through the
  // report engine's preview.
  context.LayerOpeners<pel::tableview::TGridFormOpeners>().table_print =
      [](pel::tableview::THrprik& form, bool only_marked, const std::vector<std::string>& info_lines) {
        (void)pel::printtemplates::WPRollpts::PrintGrid(
            std::make_unique<pel::printtemplates::WPRollpts::TSnapshotPrintSource>(
                form.ExportSnapshot(), form.FSettings.print, form.NadpisTabulky(),
                pel::printtemplates::WPRollpts::ProcessingPeriodText(), info_lines, only_marked));
      };
}

}  // namespace pel::programs
