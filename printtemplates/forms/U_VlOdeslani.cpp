#include "printtemplates/forms/U_VlOdeslani.h"

#include <exception>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "params/files/TCommonException.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "printtemplates/forms/TiskEd.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::printtemplates {

namespace {

struct TScreenState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TabAkKmUdKovraRoluj> screen;
  DistributionHooks installed;
  TDistributionViewFactory make_view;
};

TScreenState& State() {
  static TScreenState state;
  return state;
}

int ColumnOf(const std::string& ident) {
  const auto& columns = DistributionColumns();
  for (int i = 0; i < kDistributionColumns; ++i)
    if (ident == columns[static_cast<std::size_t>(i)].identifier) return i;
  return -1;
}

}  // namespace

TabAkKmUdKovraRoluj::TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* view, std::vector<DistributionRow> rows,
                                         std::string export_root, DistributionHooks hooks)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 view, false, true)),
      distribution_(std::move(rows), std::move(export_root), std::move(hooks)) {
  RowSource = [this] { return static_cast<int>(distribution_.Rows().size()); };
}

TabAkKmUdKovraRoluj::~TabAkKmUdKovraRoluj() { FreeForm(); }

void TabAkKmUdKovraRoluj::DeclareColumns() {
  static const char* const kMasks[kDistributionColumns] = {
      "!Cccccccccccccccccccccccccccc", "!999990", "!999990", "!999990", "!90",
      "!Cccccc", nullptr, "!Cccc", "!Cccccccccccccc", "!Ccc"};
  const auto& columns = DistributionColumns();
  for (int i = 0; i < kDistributionColumns; ++i) {
    const DistributionColumnInfo& c = columns[static_cast<std::size_t>(i)];
    const std::string mask = kMasks[i] ? kMasks[i] : "!C" + std::string(50, 'c');
    AddColumn(ui::TSloupecRol::Create(c.identifier, c.short_caption, mask, c.width, 0, c.identifier, 1,
                                      static_cast<int>(mask.size()), false, 0, 228, nullptr, c.caption, "", nullptr,
                                      false, false));
  }
}

void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  std::string id;
  GetColumnDataId(row, col, id);
  text = distribution_.CellText(row, ColumnOf(id));
}

int TabAkKmUdKovraRoluj::FindRowById(int id) {
  const auto& rows = distribution_.Rows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

void TabAkKmUdKovraRoluj::SyncSelection() {
  auto& rows = distribution_.Rows();
  for (DistributionRow& r : rows) r.marked = r.checked = false;
  distribution_.SetCurrentRow(-1);
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  for (int grid_row = 1; grid_row < g.RowCount(); ++grid_row) {
    const int i = g.GetCellRecordIndex(1, grid_row);
    if (i < 0 || i >= static_cast<int>(rows.size())) continue;
    rows[static_cast<std::size_t>(i)].marked = IsRowMarked(grid_row);
    rows[static_cast<std::size_t>(i)].checked = IsRowChecked(grid_row);
  }
  distribution_.SetCurrentRow(GetCurrentRowRecordIndex());
}

void TabAkKmUdKovraRoluj::RefreshPairing() {
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  for (int grid_row = 1; grid_row < g.RowCount(); ++grid_row)
    RefreshRowTexts(grid_row, g.GetCellRecordIndex(1, grid_row));
}

bool TabAkKmUdKovraRoluj::PrintPayslips() {
  SyncSelection();
  return distribution_.PrintOrStorePayslips(1);
}

bool TabAkKmUdKovraRoluj::PrepareOutput() {
  SyncSelection();
  const bool done = distribution_.PrepareOutput();
  RefreshPairing();
  return done;
}

void TabAkKmUdKovraRoluj::SendPayslips(const std::string& sender) {
  SyncSelection();
  if (Form) Form->hide();
  distribution_.SendPayslips(sender);
  if (Form) Form->show();
  RefreshPairing();
}

bool TabAkKmUdKovraRoluj::LoadOutputFromFile(const std::string& file_name) {
  const bool done = distribution_.LoadOutputFromFile(file_name);
  RefreshPairing();
  return done;
}

bool TabAkKmUdKovraRoluj::DeleteOutputFile(const std::string& file_name) {
  return distribution_.DeleteOutputFile(file_name);
}

void TabAkKmUdKovraRoluj::ExecuteAction(int code) {
  if (code != 1) return;
  SyncSelection();
  distribution_.ShowStoredPayslip();
}

std::vector<DistributionRow> DistributionRowsOf(tableview::TExtTableIndexFilter& view) {
  std::vector<DistributionRow> rows;
  if (!view.EOLKmen) return rows;
  const int count = view.EOLKmen->CountOf(-1);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
    if (e == nullptr) continue;
    DistributionRow r;
    // Name and cancellation are computed items: read through the item lookup.
    const auto item = [e](const char* key) {
      std::string text;
      double value = 0;
      return e->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
    };
    r.items[kColJmeno] = item("Jmeno");
    r.items[kColY1b] = item("Y1b");
    r.items[kColY1a] = item("Y1a");
    r.items[kColY1e] = item("Y1e");
    r.items[kColY10d] = item("Y10d");
    r.items[kColZrusen] = item("Zrusen");
    r.id = std::atoi(r.items[kColY1e].c_str());
    if (auto* pers = dynamic_cast<master::Type_Pers_obj*>(e->PersonalRecord())) {
      const auto p = [pers](const char* key) { return core::TrimSpaces(pers->ItemText(key)); };
      r.personal_id = std::atoi(p("PE001").c_str());
      r.items[kColPE010] = p("PE010");
      r.items[kColPE042] = p("PE042");
      r.pdf_password = p("PE043");
      r.qjo_password = p("PE019");
      const std::string wants = p("PE020");
      r.wants_mail = !wants.empty() && wants != "0" && wants != "N";
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

void OpenPayslipDistributionScreen(const std::string& table_code, bool read_only, const std::string& parameter,
                                   bool frame_flag, tableview::TExtTableIndexFilter* filter, int mode,
                                   DistributionHooks hooks) {
  TScreenState& st = State();
  try {
    (void)params::CompanyParams();
    // The marker files lie beside the running program.
    const std::string program_folder = ViewerProgramFolder();
    std::string tests_folder;
    if (params::TParamSpust_obj* sp = params::StartParamsOrNull()) tests_folder = sp->GetTestsDir();
    std::string text;
    double company_id = 0;
    (void)params::CompanyParams().GetItemByKey("P002", text, company_id);
    const char p124_letter = static_cast<char>(params::CompanyParams().GetParamP124());
    // The payslip the screen runs decides the class of its view.
    const DistributionSetup setup =
        ChooseDistributionSetup(program_folder, tests_folder, static_cast<std::int32_t>(company_id), p124_letter, {});
    tableview::TExtTableIndexFilter* view = filter;
    if (view == nullptr) {
      st.own_view = st.make_view ? st.make_view(setup.view) : nullptr;
      if (!st.own_view) st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
      view = st.own_view.get();
    }
    if (!view->LoadPersonalData(false, false, -1)) {
      st.own_view.reset();
      return;
    }
    std::string export_root;
    if (params::TParamSpust_obj* sp = params::StartParamsOrNull()) export_root = sp->GetSendoraDataDir();
    if (!hooks.run_payslips) hooks.run_payslips = st.installed.run_payslips;
    if (!hooks.send) hooks.send = st.installed.send;
    if (!hooks.show_members) hooks.show_members = st.installed.show_members;
    if (!hooks.choose) hooks.choose = st.installed.choose;
    if (!hooks.choose)
      hooks.choose = [](const std::vector<std::string>& items, int preselected) {
        return ui::ShowSelectionDialog(items, preselected + 1, kDistributionTitle, "") - 1;
      };
    if (!hooks.show_members)
      hooks.show_members = [](const std::vector<TByteStream>& members) {
        for (std::size_t i = 0; i < members.size(); ++i)
          (void)ShowStoredReportStream(nullptr, i + 1 == members.size(), std::string(members[i].begin(), members[i].end()),
                                       i + 1 == members.size(), i == 0);
      };
    if (!hooks.send)
      hooks.send = [](const DistributionSend&) {
        (void)core::InformOk("Info", "Odeslání e-mailem není v této verzi programu k dispozici.");
      };
    if (!hooks.run_payslips)
      hooks.run_payslips = [](const std::vector<int>&, int, const PayslipRun&, TQJFFileSetObject*) {
        (void)core::InformOk("Info", "Výplatní lístky nejsou v této verzi programu k dispozici.");
        return false;
      };
    st.screen = std::make_unique<TabAkKmUdKovraRoluj>(view, DistributionRowsOf(*view), export_root, std::move(hooks));
    st.screen->Distribution().SetPayslipChoice(setup, static_cast<std::int32_t>(company_id), p124_letter, {});
  } catch (const std::exception& e) {
    std::string text;
    if (dynamic_cast<const params::TCommonException*>(&e) != nullptr) text = std::string(e.what()) + "\r";
    (void)core::ShowInfoBox(text + "Chyba při načítání dat do formuláře: " + kDistributionTitle + "\r" +
                                "- formulář nebude spuštěn",
                            'W');
    st.screen.reset();
    st.own_view.reset();
    return;
  }
  (void)frame_flag;  // the mail frame is given its actions when it exists
  ShowPayslipDistributionScreen(*st.screen, table_code, read_only, parameter, mode);
}

void ShowPayslipDistributionScreen(TabAkKmUdKovraRoluj& s, const std::string& table_code, bool read_only,
                                   const std::string& parameter, int mode) {
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  s.BuildForm(table_code, "Kovradesk", kDistributionTitle, false, 50000, read_only, false, true, 1, 1, parameter,
              mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 0, true);
  (void)s.ShowModalAndSave();
}

bool ClosePayslipDistributionScreen() {
  TScreenState& st = State();
  if (!st.screen) return false;
  const bool reopen = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.own_view.reset();
  return reopen;
}

TabAkKmUdKovraRoluj* PayslipDistributionScreen() { return State().screen.get(); }

void InstallPayslipDistribution(DistributionHooks hooks, TDistributionViewFactory make_view) {
  State().installed = std::move(hooks);
  State().make_view = std::move(make_view);
}

void RegisterPayslipDistributionTableForm() {
  tableview::RegisterTableFormOpener(55, [](const tableview::TTableFormCall& c) {
    OpenPayslipDistributionScreen(c.table_code, c.read_only, c.parameter, c.has_extra && c.extra == 1, c.filter,
                                  c.mode, {});
    return ClosePayslipDistributionScreen();
  });
}

}  // namespace pel::printtemplates
