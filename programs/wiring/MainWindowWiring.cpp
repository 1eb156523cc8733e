#include "programs/wiring/MainWindowWiring.h"

#include <string>

#include "base/app/AppContext.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/forms/MainWindowRun.h"
#include "mainwindow/forms/wPodminky.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/FZobrZamTyp.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/FrameDolni3S.h"
#include "mainwindow/frames/FrameEdVybMzdUd.h"
#include "mainwindow/frames/FrameKmen.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/startup/PelmoraApp.h"
#include "programs/wiring/MonthCycleWiring.h"
#include "tableview/forms/TableScreens.h"

namespace pel::programs {

void InstallMainWindowWiring(pel::base::AppContext& context, pel::params::TPelmoraStartServices& services) {
  pel::mainwindow::InstallMainWindow(services, context);
  // Tasks 4102-4150: the change-log list of the task's year is the program.
  services.open_change_log = [](int year) {
    pel::mainwindow::OpenTableForm(pel::tableview::kUserActionLogForm, false, std::to_string(year), nullptr, nullptr,
                                   -1);
    return true;
  };
  pel::mainwindow::RegisterHelpFileTableForm();
  pel::mainwindow::RegisterFileLabelRestoreTableForm();
  context.openers.show_help = pel::mainwindow::HelpViewer();
  context.openers.edit_item_conditions = pel::mainwindow::ItemConditionsDialogEditor();
  pel::mainwindow::RegisterEmployeeSelectionTableForm();
  // The frames the list screens dock around their grids.
  pel::mainwindow::RegisterListFrames();
  pel::mainwindow::RegisterEmployeeFrames();
  // The employee frame's "hidden employees" button asks the kinds' dialog.
  context.LayerOpeners<pel::mainwindow::TFrameOpeners>().hidden_kinds_dialog = pel::mainwindow::AskHiddenEmployeeKinds;
  pel::mainwindow::RegisterButtonFrames();
  pel::mainwindow::RegisterLowerFrames();
  pel::mainwindow::RegisterColumnChoiceFrames();
  pel::mainwindow::RegisterCalendarFrame();
  // The cancelled employees' move to the archive chooses in "W14T".
  pel::programs::InstallMonthCycleWiring();
}

}  // namespace pel::programs
