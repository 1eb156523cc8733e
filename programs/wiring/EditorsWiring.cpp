/*
 * Connects the editors with the reports, dialogs and table forms they use. The print action for
 * constant deductions is stored on the given context, while the new-employment callbacks and the
 * table forms are handed over through free functions that take no context. For a new employment
 * the two callbacks work as a pair: the first turns the user's answers into copy flags, the second
 * takes such flags and copies the chosen personnel files.
 */
#include "programs/wiring/EditorsWiring.h"

#include <cstddef>
#include <cstdint>

#include "base/app/AppContext.h"
#include "editors/bulk/forms/BulkTableForms.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/overviews/engine/WageAssessmentDocuments.h"
#include "editors/monthly/overviews/forms/DeductionOrderScreen.h"
#include "editors/monthly/overviews/forms/MonthlyItemSelection.h"
#include "editors/monthly/wageitems/forms/AdvanceChanges.h"
#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/EmployeeMonthlyItems.h"
#include "editors/monthly/wageitems/forms/WageAdvanceRun.h"
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"
#include "editors/params/U_Par123.h"
#include "editors/personnel/paydev/forms/PayHistoryScreen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "programs/wiring/PersonnelCodeWiring.h"
#include "programs/wiring/PersonnelEditorWiring.h"
#include "reports/wages/U_S_VypS.h"

namespace pel::programs {

void InstallMasterEditorReports(pel::base::AppContext& context) {
  // LayerOpeners hands out a reference to an object held through the context, so the assignment
  // stays in force after this function returns.
  context.LayerOpeners<pel::editors::master::TMasterEditorReports>().constant_deductions =
      [](pel::master::Type_Kmen_obj* employee) {
        // The destructor of this local guard frees the report on each way out, also when printing
        // throws. It has to be declared before the print call.
        struct TFree {
          ~TFree() { pel::reports::FreeConstantDeductionsReport(); }
        } free_job;
        pel::reports::PrintConstantDeductionsList(employee);
      };
}

void InstallEditorsWiring(pel::base::AppContext& context) {
  InstallMasterEditorReports(context);
  // A new employment of a known person asks which of his data to carry over.
  pel::editors::master::SetNewEmploymentCopies(
      [](const pel::master::Type_Kmen_obj& fresh, const pel::master::Type_Kmen_obj& source, std::uint8_t kind) {
        pel::editors::master::TCopyFlags flags{};
        const pel::editors::master::TVariantFlags chosen = pel::editors::master::AskVariants(fresh, source, kind);
        // The two flag types are converted element by element, so the answer at index 2 lands in
        // flags[2] and the second callback puts it back into chosen[2]. This loop is bounded by
        // the copy flags and the other by the variant flags, so both types need the same length
        // and the same meaning per index.
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = chosen[i];
        return flags;
      },
      [](const pel::editors::master::TCopyFlags& flags, const pel::master::Type_Kmen_obj& source,
         const pel::master::Type_Kmen_obj& fresh) {
        pel::editors::master::TVariantFlags chosen{};
        for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = flags[i];
        // Source comes before fresh here, the reverse of AskVariants; both have the same type, so
        // the compiler would not notice a swap.
        pel::editors::master::CopyChosenPersonnelFiles(chosen, source, fresh);
      });
  pel::editors::RegisterComputationParametersTableForm();
  pel::editors::bulk::RegisterBulkChangeTableForms();
  pel::editors::wageitems::RegisterWageItemTableForms();
  pel::editors::wageitems::RegisterWageAdvanceTableForm();
  pel::editors::wageitems::RegisterMonthlyDeductionTableForms();
  pel::editors::wageitems::RegisterEmployeeItemTableForms();
  pel::editors::wageitems::RegisterAdvanceChangesTableForm();
  pel::editors::overviews::RegisterOverviewTableForms();
  pel::editors::overviews::RegisterDeductionOrderTableForm();
  pel::editors::overviews::RegisterWageAssessmentPreparations();
  pel::editors::deviations::RegisterDeviationTableForms();
  // The pay and function history of one employee (form 67).
  pel::editors::personnel::paydev::RegisterPayHistoryScreen();
  // The personnel data editor's pages, built in folders of their own.
  pel::programs::InstallPersonnelEditorPages();
  // The personnel code lists' table forms and report 155's course choice.
  pel::programs::InstallPersonnelCodeWiring();
}

}  // namespace pel::programs
