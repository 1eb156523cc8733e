#include "filings/healthnotices/forms/ChangeNoticePrints.h"

#include <memory>
#include <vector>

#include "filings/healthnotices/CollectiveNotice.h"
#include "filings/healthnotices/forms/HealthChangeList.h"
#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"
#include "filings/healthnotices/forms/InsurerExportMenus.h"
#include "base/app/AppContext.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/CompositeReport.h"
#include "reports/healthnotices/CollectiveNoticePrint.h"
#include "reports/healthnotices/InsurerChangeList.h"

namespace pel::filings::healthnotices::forms {

namespace {

namespace rh = reports::healthnotices;

// The insurers' prints of one choice, kept until they are shown as one.
std::vector<std::unique_ptr<printtemplates::TExtKovraSes>>& Printed() {
  struct TSlot {
    std::vector<std::unique_ptr<printtemplates::TExtKovraSes>> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

void ConnectChangeNoticePrints(base::AppContext& context) {
  auto& openers = context.LayerOpeners<THealthNoticeFormOpeners>();
  TChangeNoticePrint& print = openers.print;
  if (!print.print_insurer) {
    // The action is the print's mode: 1 the insurers' forms, 2 the VZP ČR
    // change list beside the other insurers' forms.
    print.print_insurer = [](int insurer, int action, tableview::TExtTableIndexFilter& view) {
      if (insurer == 111) {
        struct Free {
          ~Free() { rh::FreeVzpChangeNotice(); }
        } free_print;
        Printed().push_back(rh::PrintVzpChangeNotice(action, &view));
      } else {
        struct Free {
          ~Free() { rh::FreeInsurerChangeNotice(); }
        } free_print;
        Printed().push_back(rh::PrintInsurerChangeNotice(action, &view, insurer));
      }
    };
    print.join = [] {
      struct Clear {
        ~Clear() { Printed().clear(); }
      } clear;
      std::vector<printtemplates::TExtKovraSes*> rendered;
      for (const auto& job : Printed()) rendered.push_back(job.get());
      (void)reports::ShowReportsAsOne(rendered);
    };
  }
  // The cover sheet names what the export wrote: its file and how many
  // notices went into it, over the notices the export took.
  openers.print_cover_sheet = [](TVzpDat& exporter) {
    THzPnKovraRoluj* screen = HealthChangeListScreen();
    if (screen == nullptr || screen->DataObject == nullptr) return;
    struct Free {
      ~Free() { rh::FreeInsurerChangeList(); }
    } free_print;
    (void)rh::PrintChangeNoticeCoverSheet("", exporter.FileName(), *screen->DataObject, exporter.ExportedCount());
  };
}

}  // namespace pel::filings::healthnotices::forms
