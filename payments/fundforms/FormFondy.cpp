#include "payments/fundforms/FormFondy.h"

#include "payrolldata/banks/BankFolders.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/forms/OwnMenus.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "payments/bankprint/FundList.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/FundOutputs.h"
#include "payments/fundforms/FundCommands.h"
#include "payments/fundforms/FundParams.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "mainwindow/forms/PeriodChoice.h"
#include "payments/fundforms/ModuleTabs.h"
#include "records/logs/company_log.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "ui/app/form_print.h"
#include "ui/menu/TKMenu.h"
#include "ui/viewers/FileInfo.h"
#include "ui/menu/TVMenuClasses.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::payments::fundforms {

namespace {

constexpr int kFundsTask = 5;
constexpr int kFundsModule = 5;

QString FormFondyQ(const std::string& s) { return QString::fromStdString(s); }

std::string FormFondyUserItem(const char* key) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  return user ? core::TrimSpaces(user->ItemText(key)) : std::string();
}

std::string StateText(int state) {
  switch (state) {
    case 1: return "IN - před výpočtem";
    case 2: return "OUT - po výpočtu";
    case 3: return "IPE - personální in";
    default: return {};
  }
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// The fund whose list a stored-report code prints; 0 for another code.
int ListFundOfCode(int code) {
  static const std::pair<int, int> kLists[] = {
      {3622, 2},  {3623, 4},  {3624, 5},  {3626, 6},  {3627, 7},  {3628, 9},  {3631, 11}, {3633, 13},
      {3635, 16}, {3636, 17}, {3637, 17}, {3640, 20}, {3641, 21}, {3642, 22}, {3643, 23}, {3644, 24},
      {3645, 25}, {3646, 26}, {3647, 27}, {3648, 28}};
  for (const auto& [c, fund] : kLists)
    if (c == code) return fund;
  return 0;
}

bool IsInProgramCode(int code) {
  switch (code) {
    case 30: case 40:
    case 3622: case 3623: case 3624: case 3626: case 3627: case 3628: case 3631: case 3633: case 3635:
    case 3636: case 3637: case 3640: case 3641: case 3642: case 3643: case 3644: case 3645: case 3646:
    case 3647: case 3648: return true;
    default: return false;
  }
}

}  // namespace

const std::vector<TFundMenuPair>& FundMenuPairs() {
  static const std::vector<TFundMenuPair> pairs = {
      {2, 11, 30},  {4, 12, 31},  {5, 13, 32},  {6, 14, 35},  {7, 15, 36},  {9, 16, 37},  {11, 18, 41},
      {13, 20, 43}, {16, 22, 45}, {17, 23, 78}, {19, 25, 50}, {20, 26, 51}, {21, 4, 7},   {22, 6, 8},
      {23, 9, 10},  {24, 17, 19}, {25, 21, 24}, {26, 27, 28}, {27, 29, 33}};
  return pairs;
}

void PruneFundMenuItems(ui::TCustomKovraMenu& menu, const payrolldata::TExtObjectListFondyC& installed) {
  for (const TFundMenuPair& p : FundMenuPairs()) {
    if (payrolldata::FindFundByNumberQuiet(installed, p.fund) != nullptr) continue;
    menu.DeleteItemByAction(p.params_action);
    menu.DeleteItemByAction(p.list_action);
  }
}

void UpdateFundMenuEnabling(ui::TCustomKovraMenu& menu, const payrolldata::TExtObjectListSpolFond& companies,
                            bool joint_file_exists) {
  for (int action : {77, 5}) {
    if (joint_file_exists) menu.EnableItemByAction(action);
    else menu.DisableItemByAction(action);
  }
  for (const TFundMenuPair& p : FundMenuPairs()) {
    const bool has = companies.FindByFundNumber(p.fund) != nullptr;
    for (int action : {p.params_action, p.list_action}) {
      if (has) menu.EnableItemByAction(action);
      else menu.DisableItemByAction(action);
    }
  }
}

struct TFondyForm::TFundTable {
  payrolldata::TExtObjectListFondyC codes;
  payrolldata::TExtObjectListBankPrik payers;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> payees;
  std::unique_ptr<payrolldata::TExtObjectListSpolFond> companies;
  TFundEnvironment env;
  std::unique_ptr<TFondy_obj> all;
};

bool CheckFundsTaskStart() {
  if (!params::LoadLoggedInUser(kFundsTask)) return false;
  params::Type_Uziv_obj* user = params::LoggedInUser();
  user->EvaluateAccess(params::kRightCompute, true);
  if (user->AccessState() != params::kAccessOk && user->AccessState() != params::kAccessNotCurrent) {
    platform::show_message("Info", "Pro spouštění úlohy FONDY nemáte dostatečná oprávnění", 'I');
    return false;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp && sp->GetRunMode() == 2) {
    platform::show_message("Info",
                           "FONDY nelze spouštět, když jste v režimu pomocného výpočtu\rnebo máte práva pouze pro čtení.",
                           'I');
    return false;
  }
  return true;
}

bool RunFundsTask(bool from_payroll) {
  if (!CheckFundsTaskStart()) return false;
  TFondyForm form(from_payroll);
  form.exec();
  return true;
}

TFondyForm::TFondyForm(bool from_payroll, QWidget* parent) : QDialog(parent), from_payroll_(from_payroll) {
  setObjectName("FondyForm");
  resize(900, 620);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam* company = params::CompanyParamsOrNull();
  const std::string company_number = sp ? core::IntToStrPadLeft("0", sp->GetCompanyNumber(), 3) : std::string("000");
  std::string caption = "Fondy " + std::to_string(sp ? sp->GetYear() : 0) + " (" +
                        (sp ? sp->GetProgramRoot() : std::string()) + " " + company_number + ") ";
  if (company) {
    caption += core::TrimSpaces(company->ItemText("P001"));
    const std::string plant = core::TrimSpaces(company->ItemText("P006"));
    if (!plant.empty() && plant != "0") caption += " ... " + plant;
  }
  setWindowTitle(FormFondyQ(caption));

  auto* root = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu");
  QMenu* edit = bar->addMenu("Editace");
  QAction* search = edit->addAction("Hledat položku menu");
  search->setObjectName("Hledat1");
  connect(search, &QAction::triggered, this, [this] { pages_->SearchModuleMenu(); });
  AddPrintEndAndVersion(
      this, bar, "isk2",
      [this] {
        close_allowed_ = true;
        close();
      },
      [this] { ui::ShowAboutBox(this, "Verze 1.0.0", "Fondy", "Fondy"); });
  root->setMenuBar(bar);

  auto* top = new QHBoxLayout;
  root->addLayout(top, 1);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 3);
  menu_ = new ui::TKovraMenu(this);
  menu_->setObjectName("KovraFMenu");
  menu_->setToolTip("Výběr položek");
  // Two columns of tiles as many rows deep as the items need, unless the
  // menu file says otherwise.
  menu_->SetCountCol(2);
  menu_->SetAutoRows(true);
  left->addWidget(menu_, 3);
  pages_ = new TModuleMenuPages(
      this, *menu_, "Penvik_",
      [this](ui::TCustomKovraMenu* m, int action, ui::TKovraMenuItem* item) { MenuAction(m, action, item); },
      [this] { return busy_; });
  left->addWidget(pages_->PageControlMenu, 2);

  auto* right = new QVBoxLayout;
  top->addLayout(right, 1);
  auto* info = new QGroupBox("Info - stav", this);
  auto* info_grid = new QGridLayout(info);
  info_grid->addWidget(new QLabel("Měsíc/Rok :", info), 0, 0);
  month_year_ = Label(info, "L_MesicRok", {});
  info_grid->addWidget(month_year_, 0, 1);
  info_grid->addWidget(new QLabel("Stav: ", info), 1, 0);
  state_ = Label(info, "L_Stav", {});
  info_grid->addWidget(state_, 1, 1);
  info_grid->addWidget(new QLabel("Sestavy: ", info), 2, 0);
  reports_ = Label(info, "L_Sestavy", {});
  info_grid->addWidget(reports_, 2, 1);
  QLabel* back = Label(info, "L_ObdobiZpet", "Období zpět");
  back_ = back;
  QLabel* auxiliary = Label(info, "L_PomVypoc", "Pomocný výpočet");
  QLabel* selected = Label(info, "L_JenVybraniZam", "Jen vybraní zam.");
  for (QLabel* warning : {back, auxiliary, selected}) {
    warning->setStyleSheet("color: red; font-weight: bold");
    warning->setVisible(false);
  }
  info_grid->addWidget(back, 3, 0, 1, 2);
  info_grid->addWidget(auxiliary, 4, 0, 1, 2);
  info_grid->addWidget(selected, 5, 0, 1, 2);
  right->addWidget(info);
  auto* settings = new QGroupBox("Nastavení", this);
  auto* settings_grid = new QGridLayout(settings);
  const struct {
    const char* name;
    const char* label;
    std::string value;
  } rows[] = {
      {"L_AktDisk", "Disk:", sp ? sp->GetDriveLetterText() : std::string()},
      {"L_AktMulti", "Firma:", company_number},
      {"L_Uziv", "Uživatel:", FormFondyUserItem("Login")},
      {"L_UzivInfo", "", FormFondyUserItem("First") + " " + FormFondyUserItem("Last")},
      {"L_UzivPrava", "Práva:", FormFondyUserItem("Prava")},
      {"L_Datum", "Datum:", QDate::currentDate().toString("dd.MM.yyyy").toStdString()},
  };
  int r = 0;
  for (const auto& row : rows) {
    settings_grid->addWidget(new QLabel(row.label, settings), r, 0);
    settings_grid->addWidget(Label(settings, row.name, FormFondyQ(row.value)), r, 1);
    ++r;
  }
  right->addWidget(settings);
  auto* change = new QPushButton("Změna období", this);
  change->setObjectName("b_ZmenaObdobi");
  connect(change, &QPushButton::clicked, this, [this] { ChangePeriod(); });
  right->addWidget(change);
  right->addStretch(1);

  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar1");
  root->addWidget(status_);

  if (sp) {
    // A start in another period, as an auxiliary computation or for some
    // employees only is told once: the user may not expect it.
    std::string notice;
    if (sp->GetRunMode() == 1 || sp->GetRunMode() == 2) {
      back->setVisible(true);
      notice = "Období zpět";
    }
    if (sp->GetRunMode() == 2) {
      auxiliary->setVisible(true);
      notice += ", pomocný výpočet";
    }
    if (sp->GetKindDigit() != 0) {
      selected->setVisible(true);
      notice = notice.empty() ? "Pouze vybraní zaměstnanci" : notice + ", pouze vybraní zaměstnanci";
    }
    if (!notice.empty())
      core::InformOk("Info", "Pouze upozornění\rSpouštíte modul Fondy v režimu:\r" + notice + "\r" +
                                 "Buďte si prosím dostatečně jistí svým postupem, případně nás kontaktujte");
  }
  ShowPeriodStatus();
  const std::string menu_file = sp ? sp->GetModuleWinDir(kFundsModule) + "FMenu.res" : std::string();
  std::error_code ec;
  if (!menu_file.empty() && std::filesystem::exists(menu_file, ec)) menu_->LoadFromFile(menu_file);
  menu_->OnMenuAction = [this](ui::TCustomKovraMenu* m, int action, ui::TKovraMenuItem* item) {
    MenuAction(m, action, item);
  };
  ShowFundParams = [this](TKonkrF& writer) { ShowFundParamForm(this, writer); };
  ChoosePeriod = [this](int& month, int& state) {
    const std::string typ = FormFondyUserItem("TypUc");
    return mainwindow::ChoosePeriodAndState(this, "Vyberte si měsíc zpracování (a stav),\rkterý chcete nastavit v úloze",
                                            typ.empty() ? 0 : std::atoi(typ.c_str()), 2, 2, month, state);
  };
  if (sp) start_copy_ = std::make_unique<base::TParamSpust_obj>(*sp);
  // A month opened with an empty funds table folder goes on with each
  // fund's parameters of the month before (its company ID, backup target
  // and own items); a failed copy has been told.
  if (sp) (void)payrolldata::EnsureFundFolders(*sp);
  try {
    (void)records::AddCompanyLogEvent(1);
  } catch (const std::exception&) {
  }
  // The funds of the installation's code list; a list that cannot be read
  // prunes nothing.
  try {
    if (TFundTable* t = FundTable(); t && t->codes.Count() > 0) PruneFundMenuItems(*menu_, t->codes);
  } catch (const std::exception&) {
  }
  RefreshMenus();
  pages_->LoadSettings();
  pages_->HistorKMenu->setVisible(pages_->HistorKMenu->Items().Count() > 0);
}


TFondyForm::TFundTable* TFondyForm::FundTable() {
  if (fund_table_) return fund_table_.get();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // The company's parameters are made when missing (the router frees them
  // after its actions).
  params::TParam* company = nullptr;
  try {
    company = &params::CompanyParams();
  } catch (const std::exception&) {
  }
  if (!sp || !company) return nullptr;
  // The module's folders of the period first: without them the fund
  // company list would load empty.
  std::error_code ec;
  std::filesystem::create_directories(sp->GetFundsDataDir(), ec);
  std::filesystem::create_directories(sp->GetFundsTabDir(), ec);
  auto t = std::make_unique<TFundTable>();
  (void)t->codes.Load(nullptr);
  (void)t->payers.Load(nullptr);
  t->payees = std::make_unique<payrolldata::TExtObjectListBankPrij>(&t->payers, false);
  (void)t->payees->Load(nullptr);
  // The companies of the funds the code list has; without the code list
  // the company list would stay empty.
  t->companies = std::make_unique<payrolldata::TExtObjectListSpolFond>(t->payees.get(), &t->codes, nullptr);
  (void)t->companies->Load(nullptr);
  t->env = FundEnvironmentFromParams(*sp, *company);
  t->all = std::make_unique<TFondy_obj>(t->env);
  fund_table_ = std::move(t);
  return fund_table_.get();
}

TFondyForm::~TFondyForm() {
  pages_->SaveSettings();
  fund_table_.reset();
  if (params::CompanyParamsOrNull() != nullptr) {
    try {
      (void)records::AddCompanyLogEvent(from_payroll_ ? 14 : 13);
    } catch (const std::exception&) {
    }
  }
  if (period_changed_ && start_copy_) {
    (void)base::SetStartParams(std::move(start_copy_));
    params::ResetCompanyParams();
  }
}

void TFondyForm::ChangePeriod() {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return;
  if (sp->GetKindDigit() != 0) {
    platform::show_message("Info", "V režimu práce jenom s vybranými zaměstnanci nelze změnit období", 'I');
    return;
  }
  if (sp->GetRunMode() == 2) {
    platform::show_message("Info", "V režimu pomocného výpočtu nelze změnit období", 'I');
    return;
  }
  const int old_month = sp->GetMonth();
  const int old_state = sp->GetState();
  int month = old_month;
  int state = old_state;
  if (!ChoosePeriod || !ChoosePeriod(month, state)) return;
  try {
    period_changed_ = true;
    params::ResetCompanyParams();
    sp->SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
    fund_table_.reset();
    if (FundTable() == nullptr) {
      // The chosen period cannot be worked on: the one before stays.
      params::ResetCompanyParams();
      sp->SetPeriod(static_cast<std::uint8_t>(old_month), static_cast<std::uint8_t>(old_state));
      (void)params::CompanyParams();
    }
    ShowPeriodStatus();
    if (start_copy_)
      back_->setVisible(sp->GetMonth() != start_copy_->GetMonth() || sp->GetYear() != start_copy_->GetYear() ||
                        start_copy_->GetRunMode() == 1 || start_copy_->GetRunMode() == 2);
    RefreshMenus();
  } catch (const std::exception&) {
    platform::show_message("Chyba",
                           "Nezdařilo se načtení parametrů Mzdy nebo změna období.\rUkončete prosím modul Fondy", 'E');
  }
}

void TFondyForm::ShowPeriodStatus() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  params::TParam* company = params::CompanyParamsOrNull();
  if (!sp) return;
  month_year_->setText(FormFondyQ(core::IntToStrPadLeft("0", sp->GetMonth(), 2) + "/" + std::to_string(sp->GetYear())));
  state_->setText(FormFondyQ(StateText(sp->GetState())));
  const bool built = company && !core::TrimSpaces(company->ItemText("P024")).empty() &&
                     core::TrimSpaces(company->ItemText("P024")) != "0" &&
                     core::TrimSpaces(company->ItemText("P024")) != "N";
  reports_->setText(built ? "Sestavy vytvořeny" : "Sestavy nevytvořeny");
}

void TFondyForm::RefreshMenus() {
  try {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    if (TFundTable* t = FundTable(); t && sp)
      UpdateFundMenuEnabling(*menu_, *t->companies, platform::find_existing_case_insensitive(sp->GetFundsFilePath()).has_value());
    pages_->SyncEnabled();
    menu_->update();
  } catch (const std::exception&) {
  }
}

void TFondyForm::OpenFundParams(int fund) {
  TFundTable* t = FundTable();
  if (!t || !t->all->NaplnData(fund, *t->companies)) return;
  const payrolldata::Type_SpolFond_obj* company = t->companies->FindByFundNumber(fund);
  if (company && company->Entry().JPlat) {
    platform::show_message(
        "Info", "Fond má v tabulce nastaveno zpracování po jednotlivcích,\raktualizace parametrů tedy není zapotřebí",
        'I');
    return;
  }
  if (TKonkrF* writer = t->all->Writer(fund); writer && ShowFundParams) ShowFundParams(*writer);
}

void TFondyForm::MenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
  if (busy_ || !item || !item->Enabled()) return;
  current_task_ = item->Caption();
  current_action_ = action;
  status_->showMessage(FormFondyQ(current_task_));
  if (const TFundCommand* c = FindFundCommand(action)) {
    try {
      (void)RunMenuCommand(c->program, c->argument);
    } catch (const std::exception&) {
      // A command tells its own failure; the menu stays usable.
    }
  }
  // A tile of the module menu or of one of its submenus enters the history.
  bool from_module_menu = false;
  for (ui::TCustomKovraMenu* m = menu; m != nullptr && !from_module_menu; m = m->ParentMenu())
    from_module_menu = m == menu_;
  if (from_module_menu && item->ImageIndex() != -2) {
    pages_->AddToHistory(*item);
  }
  RefreshMenus();
}

int TFondyForm::RunMenuCommand(const std::string& program, const std::string& argument) {
  if (busy_) return 0;
  busy_ = true;
  struct Clear {
    bool& b;
    ~Clear() { b = false; }
  } clear{busy_};
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return 0;
  std::string rest = argument;
  if (rest.rfind("R0", 0) == 0) rest = rest.substr(std::min<std::size_t>(3, rest.size()));
  const int code = FundCommandCode(rest);
  // A report of the program that this window does not run.
  const auto NotHere = [this] {
    platform::show_message("Info", current_task_ + " - není k dispozici", 'I');
    return 0;
  };
  switch (code) {
    case 30: {
      params::TParam* company = params::CompanyParamsOrNull();
      const std::string reports = company ? core::TrimSpaces(company->ItemText("P024")) : std::string();
      if (sp->GetState() != 2 || reports.empty() || reports == "0" || reports == "N") {
        platform::show_message("Info", "Pro zpracování fondů je nutné, aby byly mzdy po výpočtu\ra byly vytvořeny sestavy",
                               'I');
        return 0;
      }
      if (TFundTable* t = FundTable()) {
        // A view of its own: the run loads the month's employees and their
        // fund deductions into it and releases them afterwards.
        tableview::TExtTableIndexFilter table;
        (void)CreateFundOutputs(*t->all, table, sp->GetFundsFilePath());
      }
      return 0;
    }
    case 40:
      (void)CancelFundOutputs(sp->GetFundsFilePath());
      return 0;
    case 1027: {
      // The table edits the fund companies the module's lists hold: they
      // are let go and read afresh before it opens and again after it, so
      // the parameters, lists and menus follow what was saved there.
      fund_table_.reset();
      (void)FundTable();
      tableview::TExtTableIndexFilter table;
      mainwindow::RunTableActionWithFilter(27, &table);
      fund_table_.reset();
      (void)FundTable();
      return 0;
    }
    default:
      if (FundParamFormDef(code) != nullptr) {
        OpenFundParams(code);
        return 0;
      }
      if (const int fund = ListFundOfCode(code); fund != 0) {
        if (TFundTable* t = FundTable()) (void)bankprint::RunFundDeductionList(*t->all, *t->companies, fund);
        return 0;
      }
      if (IsInProgramCode(code)) return NotHere();
      break;
  }
  const TOutsideStart start = BuildOutsideStart(*sp, program, argument, std::stoi("0" + FormFondyUserItem("ID")), "248",
                                                "MZDY\\EXE\\");
  return RunOutsideStart(this, start, FormFondyUserItem("Login"));
}

void TFondyForm::hide_while_running() { hide(); }

void TFondyForm::after_run(bool) {
  show();
  raise();
  activateWindow();
}

void TFondyForm::closeEvent(QCloseEvent* event) {
  if (close_allowed_ ||
      platform::ask("Ukončit program?", "Opravdu ukončit program?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::No) == platform::Answer::Yes) {
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace pel::payments::fundforms
