#include "printtemplates/window/TemplateWindowOpener.h"

#include <stdexcept>

#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "tableview/forms/WLForm.h"
#include "ui/grid/KovraGrid.h"

namespace pel::printtemplates::window {

rtf::TemplateCompanyValues CompanyTemplateValues() {
  params::TParam& p = params::CompanyParams();
  rtf::TemplateCompanyValues c;
  c.period_text = p.GetPeriodText();
  c.payroll_accountant = p.GetPayrollAccountant();
  c.company_name = p.GetCompanyName();
  c.plant_name = p.GetPlantName();
  c.tax_id = p.GetTaxId();
  c.company_id = p.GetCompanyId();
  c.company_address = p.GetCompanyAddress();
  c.street = p.GetStreet();
  c.house_number = p.GetHouseNumber();
  c.town = p.GetTown();
  c.post_code = p.GetPostCode();
  c.organisation_number = p.GetOrganisationNumber();
  double v = 0;
  (void)p.GetItemByKey("P085", c.representative_name, v);
  (void)p.GetItemByKey("VP011", c.representative_function, v);
  return c;
}

rtf::TemplateGrid TemplateGridOf(const ui::TKovraGrid& grid) {
  rtf::TemplateGrid g;
  const int rows = grid.RowCount(), cols = grid.ColCount();
  g.cells.resize(static_cast<std::size_t>(std::max(0, rows)));
  g.marked.resize(g.cells.size());
  for (int r = 0; r < rows; ++r) {
    auto& row = g.cells[static_cast<std::size_t>(r)];
    for (int c = 0; c < cols; ++c) row.push_back(grid.GetCells(c, r));
    g.marked[static_cast<std::size_t>(r)] = r > 0 && cols > 1 && grid.IsCellMarked(1, r) != 0;
  }
  return g;
}

TemplateWindowSetup StartTemplateSetup() {
  TemplateWindowSetup s;
  if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
    s.preset_dir = sp->GetPresetTemplatesDir();
    s.own_dir = sp->GetOwnTemplatesDir();
    s.settings_dir = sp->GetSettingsDir();
    s.export_dir = sp->GetCompanyExportDir();
    const std::string win = sp->GetPayrollWinDir();
    if (!win.empty()) s.default_template = win + "sDefault.rtf";
  }
  return s;
}

void OpenTemplateWindow(tableview::THrprik& form, bool only_marked,
                        const std::function<void(TSestSablonaForm&)>& configure) {
  TemplateWindowSetup setup = StartTemplateSetup();
  try {
    setup.company = CompanyTemplateValues();
  } catch (const std::exception&) {
    // No company period to read: the company items come out empty, the
    // rest of the window works.
  }
  TSestSablonaForm window(TemplateGridOf(*form.Stringgrid), std::move(setup), &form);
  window.SetOnlySelected(only_marked);
  if (configure) configure(window);
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

void InstallTemplateWindowOpener(std::function<void(TSestSablonaForm&)> configure) {
  tableview::THrprik::TemplateWindowOpener = [configure = std::move(configure)](tableview::THrprik& form,
                                                                                bool only_marked) {
    OpenTemplateWindow(form, only_marked, configure);
  };
}

}  // namespace pel::printtemplates::window
