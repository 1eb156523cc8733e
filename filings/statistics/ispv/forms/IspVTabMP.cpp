#include "filings/statistics/ispv/forms/IspVTabMP.h"
#include "base/app/AppContext.h"

#include <memory>

#include "tableview/engine/TableFormOpeners.h"

namespace pel::filings::statistics::ispv {

namespace {
// The survey's page for small enterprises (a setting of this installation).
constexpr const char* kIspvSmallWeb = "https://www.ispv.cz/cz/Male-podniky.aspx";
}  // namespace

TIspvDialMP::TIspvDialMP(QWidget* parent)
    : TIspvDialogBase({"ISPV(malé podniky)", "Tvorba souboru pro ISPV (MP)         ",
                       "Šetření struktury mezd zaměstnanců malých podniků", "ISPVMP", kIspvSmallWeb, true},
                      parent) {
  setObjectName(QStringLiteral("TIspvDialMP"));
}

void ShowIspvMpDialog() {
  struct TShown {
    TIspvDialogBase* current = nullptr;
  };
  TShown& shown = pel::base::CurrentAppContext().LayerState<TShown>();
  ShowIspvDialogOf(shown.current, [] { return std::make_unique<TIspvDialMP>(); }, "ISP MP-");
}

bool FreeIspvMpDialogParams() { return FreeIspvDialogParams(); }

void RegisterIspvDialogs() {
  tableview::RegisterTableFormOpener(
      138, tableview::ShownAndFreed([](const tableview::TTableFormCall&) { ShowIspvDialog(); }, &FreeIspvDialogParams));
  tableview::RegisterTableFormOpener(
      216, tableview::ShownAndFreed([](const tableview::TTableFormCall&) { ShowIspvMpDialog(); },
                                    &FreeIspvMpDialogParams));
}

}  // namespace pel::filings::statistics::ispv
