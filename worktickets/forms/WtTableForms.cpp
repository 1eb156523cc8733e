/*
 * Connects the form numbers of the table-form dispatcher with the work-ticket screens.
 * RegisterWorkTicketTableForms stores one callable per number; nothing opens until a call for that
 * number arrives, and its TTableFormCall is then unpacked into the screen's own argument list.
 * Most entries join a Show function with the matching Close function through Shown, while the two
 * dialogs without a table are plain lambdas. The registration has to run before any of these
 * numbers is requested.
 */
#include "worktickets/forms/WtTableForms.h"

#include <functional>

#include "tableview/engine/TableFormOpeners.h"
#include "worktickets/forms/CalcUnitImportMenu.h"
#include "worktickets/forms/TicketEntry.h"
#include "worktickets/forms/TicketOverviews.h"
#include "worktickets/forms/TicketDocuments.h"
#include "worktickets/forms/TicketEmployees.h"
#include "worktickets/forms/U_HPar123.h"
#include "worktickets/forms/TariffScreens.h"
#include "worktickets/forms/TicketImport.h"
#include "worktickets/forms/WorkplaceSplit.h"
#include "worktickets/forms/GrossWageOverview.h"
#include "worktickets/forms/GrossWageRecords.h"
#include "worktickets/forms/ProductionImport.h"

namespace pel::worktickets::forms {

namespace {

using tableview::TTableFormCall;

// Short name for the function that joins an opener and a closer into the one callable
// RegisterTableFormOpener takes. The closer must belong to the same screen as the opener, since
// the two are passed separately and the compiler cannot tell a mismatched pair.
constexpr auto Shown = &tableview::ShownAndFreed;

}  // namespace

void RegisterWorkTicketTableForms() {
  using tableview::RegisterTableFormOpener;
  // These two calls register menus, not form openers. The export menu belongs to the grid form of
  // the workplace split, whose opener is registered below as form 73.
  RegisterWorkplaceExportMenu();
  RegisterCalcUnitImportMenu();
  RegisterTableFormOpener(105, Shown(
                                   [](const TTableFormCall& c) {
                                     // The lambda captures nothing, so table code, viewing flag,
                                     // parameter text, view and mode all come from the call at
                                     // hand. The dispatcher has no object for the argument after
                                     // the view, hence nullptr here and in the other table
                                     // entries.
                                     ShowTariffScreen(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                      c.mode);
                                   },
                                   &CloseTariffScreen));
  RegisterTableFormOpener(113, Shown(
                                   [](const TTableFormCall& c) {
                                     ShowCalcUnitScreen(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                        c.mode);
                                   },
                                   &CloseCalcUnitScreen));
  RegisterTableFormOpener(110, Shown(
                                   [](const TTableFormCall& c) {
                                     ShowWorkTicketEmployees(c.table_code, c.read_only, c.parameter, c.filter,
                                                             nullptr, c.mode);
                                   },
                                   &CloseWorkTicketEmployees));
  // The ticket tables: an employee's time and piece tickets, a document's.
  for (int mode = 0; mode <= 3; ++mode)
    RegisterTableFormOpener(106 + mode, Shown(
                                            [mode](const TTableFormCall& c) {
                                              // Two modes meet here: the captured one, 0 to 3,
                                              // picks the ticket table and matches forms 106 to
                                              // 109, while c.mode is the caller's. The capture is
                                              // by value because the loop variable is gone by the
                                              // time the form opens. A fifth mode would run into
                                              // form 110, the employees.
                                              ShowWageTableScreen(c.table_code, c.read_only, c.parameter, mode,
                                                                  c.filter, nullptr, c.mode);
                                            },
                                            &CloseWageTableScreen));
  // The module's parameters: a form of its own, never reopened.
  RegisterTableFormOpener(123, [](const TTableFormCall&) {
    // Nothing of the call is used, so the viewing flag and the mode have no effect on this form.
    ShowModuleParamsForm();
    return false;
  });
  // The document register, and the documents of time and piece tickets.
  RegisterTableFormOpener(135, Shown(
                                   [](const TTableFormCall& c) {
                                     ShowDocumentTable(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                       c.mode);
                                   },
                                   &CloseDocumentTable));
  // Kinds 2 and 3 become forms 133 and 134. The bounds cannot be widened freely: kind 1 would give
  // 132 and kind 4 would give 135, and both numbers have openers of their own in this function.
  for (int kind = 2; kind <= 3; ++kind)
    RegisterTableFormOpener(131 + kind, Shown(
                                            [kind](const TTableFormCall& c) {
                                              ShowDocumentUpdate(c.table_code, c.read_only, c.parameter, kind,
                                                                 c.filter, nullptr, c.mode);
                                            },
                                            &CloseDocumentUpdate));
  // The gross wages handed over: a request through the dispatcher passes
  // source kind 0.
  RegisterTableFormOpener(77, Shown(
                                  [](const TTableFormCall& c) {
                                    ShowGrossWageItemsOfEmployee(c.table_code, c.read_only, c.parameter, c.filter,
                                                                 nullptr, c.mode, 0);
                                  },
                                  &CloseGrossWageItemsOfEmployee));
  // Takes the same arguments as form 77, including the closing 0 for the source kind, but has its
  // own closer; a change to the source kind passed by the dispatcher concerns both entries.
  RegisterTableFormOpener(78, Shown(
                                  [](const TTableFormCall& c) {
                                    ShowGrossWageItemsAll(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                          c.mode, 0);
                                  },
                                  &CloseGrossWageItemsAll));
  // The overviews: every ticket line, and the report set's lines.
  RegisterTableFormOpener(136, Shown(
                                   [](const TTableFormCall& c) {
                                     ShowTicketListing(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                       c.mode);
                                   },
                                   &CloseTicketListing));
  RegisterTableFormOpener(132, Shown(
                                   [](const TTableFormCall& c) {
                                     ShowGrossWageDetail(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                         c.mode);
                                   },
                                   &CloseGrossWageDetail));
  // The employees' gross wages from work tickets (76) and from production (95).
  for (const auto& [form, kind] : {std::pair{76, 1}, std::pair{95, 2}})
    RegisterTableFormOpener(form, Shown(
                                      [kind](const TTableFormCall& c) {
                                        // The kind, 1 for form 76 and 2 for form 95, is what
                                        // separates the two forms, as they share opener and
                                        // closer. It is a structured binding captured by a lambda,
                                        // which standard C++ allows from C++20 on.
                                        ShowEmployeeGrossWages(c.table_code, c.read_only, c.parameter, kind, c.filter,
                                                               nullptr, c.mode);
                                      },
                                      &CloseEmployeeGrossWages));
  RegisterTableFormOpener(73, Shown(
                                  [](const TTableFormCall& c) {
                                    // The nullptr fills the selection parameter of
                                    // ShowWorkplaceSplit, and c.filter arrives there as
                                    // caller_view.
                                    ShowWorkplaceSplit(c.table_code, c.read_only, c.parameter, c.filter, nullptr,
                                                       c.mode);
                                  },
                                  &CloseWorkplaceSplit));
  // The work-ticket module's workplaces brought into the period: a dialog of its own.
  RegisterTableFormOpener(74, [](const TTableFormCall&) {
    // As with form 123, the call's contents are ignored and there is no closer to pair, so the
    // lambda is registered without Shown and returns false itself.
    OpenHmzImport();
    return false;
  });
  // The production wages of an outside system: import, preview, transfer.
  RegisterProductionForms();
}

}  // namespace pel::worktickets::forms
