#include "payments/fundforms/PostalForms.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <charconv>
#include <filesystem>

#include "core/text/S_STR.h"
#include "mainwindow/forms/OwnMenus.h"
#include "params/company/TParam.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "payments/fundforms/FundCommands.h"
#include "payments/fundforms/ModuleTabs.h"
#include "payments/postal/PostalParams.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/forms/TestTisk.h"
#include "ui/app/form_print.h"
#include "ui/menu/TKMenu.h"
#include "ui/viewers/FileInfo.h"
#include "ui/menu/TVMenuClasses.h"

namespace pel::payments::fundforms {

namespace {

constexpr int kPostalTask = 6;

QString PostalFormsQ(const std::string& s) { return QString::fromStdString(s); }

std::string PostalFormsUserItem(const char* key) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  return user ? core::TrimSpaces(user->ItemText(key)) : std::string();
}

struct FieldSpec {
  int code;
  const char* name;
  const char* label;
  int group;  // 0 sender, 1 bank, 2 post office
  int width;
};

const FieldSpec kFields[] = {
    {5701, "se_Nazev", "Název", 0, 60},           {5702, "se_Adresa", "Adresa", 0, 60},
    {5703, "se_Cislo", "Číslo", 0, 6},            {5704, "se_BankaNazev", "Název", 1, 60},
    {5705, "se_BankaPobocka", "Pobočka", 1, 60},  {5706, "se_Predcisli", "Předčíslí", 1, 6},
    {5707, "se_CisloUctu", "Číslo účtu", 1, 10},  {5708, "se_SmKod", "Směrový kód", 1, 4},
    {5711, "se_KonstSymb", "Konstantní symbol", 1, 4},
    {5712, "se_SpecSymb", "Specifický symbol", 1, 10},
    {5719, "se_MistoVystupuHP", "Místo vystavení", 1, 20},
    {5714, "se_PostaPredcisli", "Předčíslí", 2, 6}, {5715, "se_PostaCisloUctu", "Číslo účtu", 2, 10},
    {5716, "se_PostaSmKod", "Směrový kód", 2, 4},   {5717, "se_PostaSpecSymb", "Specifický symbol", 2, 10},
};

const FieldSpec& SpecOf(int code) {
  for (const FieldSpec& f : kFields)
    if (f.code == code) return f;
  return kFields[0];
}

}  // namespace

// ---- the parameter form -------------------------------------------------------------

TF_VeveviParam::TF_VeveviParam(postal::TNParam& params, bool may_edit, QWidget* parent)
    : QDialog(parent), params_(params) {
  setObjectName("F_VeveviParam");
  setWindowTitle("Rizuri - parametry");
  auto* root = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  save_ = bar->addAction("Uložit");
  save_->setObjectName("MUlozit");
  connect(save_, &QAction::triggered, this, [this] { (void)Save(); });
  QAction* close_action = bar->addAction("Zavřít");
  close_action->setObjectName("MZavrit");
  connect(close_action, &QAction::triggered, this, &QDialog::close);
  root->setMenuBar(bar);
  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  pages->addTab(page, "Základní údaje");
  root->addWidget(pages);
  auto* page_layout = new QVBoxLayout(page);
  QFormLayout* forms[3];
  const char* titles[3] = {" Podavatel ", " Banka ", " Pošta "};
  for (int g = 0; g < 3; ++g) {
    auto* box = new QGroupBox(titles[g], page);
    forms[g] = new QFormLayout(box);
    page_layout->addWidget(box);
  }
  static const QRegularExpression kDigits("[0-9]*");
  for (const FieldSpec& f : kFields) {
    auto* e = new QLineEdit(page);
    e->setObjectName(f.name);
    e->setMaxLength(f.width);
    if (postal::IsDigitItem(f.code)) e->setValidator(new QRegularExpressionValidator(kDigits, e));
    forms[f.group]->addRow(f.label, e);
    edits_.emplace_back(f.code, e);
  }
  diskette_ = new QComboBox(page);
  diskette_->setObjectName("cb_Disketa");
  forms[1]->addRow("Disketa", diskette_);
  delivery_ = new QComboBox(page);
  delivery_->setObjectName("cb_ZpusDoruceni");
  delivery_->addItems({"0...Bez omezení", "1...Pouze do vlastních rukou"});
  forms[1]->addRow("Způsob doručení", delivery_);
  output_ = new QComboBox(page);
  output_->setObjectName("cb_VystupDoBanky");
  for (int code = 0; code < 100; ++code) output_->addItem(QString::number(code));
  forms[1]->addRow("Výstup pro banku", output_);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar1");
  status_->setStyleSheet("color: red; font-weight: bold");
  root->addWidget(status_);

  const int read = params_.Read(true);
  if (read != 0) {
    view_only_ = true;
    status_->showMessage("  Nepodařilo se \"zamknout\"");
  } else if (!may_edit) {
    // Without right 16 the form is for viewing: the record is not kept
    // locked for a user who may not change it.
    view_only_ = true;
    params_.UnlockAll();
    status_->showMessage("  Nemáte dostatečná práva editovat všechny údaje, pouze některé");
  }
  const postal::TPostalParams& v = params_.Values;
  for (auto& [code, e] : edits_) e->setText(PostalFormsQ(v.Item(code)));
  for (const char* drive : {"A:", "B:"}) diskette_->addItem(drive);
  const int at = diskette_->findText(QString(QChar(v.diskette)) + ":");
  diskette_->setCurrentIndex(at >= 0 ? at : 0);
  delivery_->setCurrentIndex(v.delivery == '1' ? 1 : 0);
  output_->setCurrentIndex(v.bank_output < 100 ? v.bank_output : 0);
  for (auto& [code, e] : edits_) connect(e, &QLineEdit::textEdited, this, [this] { Changed(); });
  for (QComboBox* c : {diskette_, delivery_, output_})
    connect(c, &QComboBox::activated, this, [this] { Changed(); });
  save_->setEnabled(false);
  if (view_only_) page->setEnabled(false);
}

TF_VeveviParam::~TF_VeveviParam() = default;

void TF_VeveviParam::Changed() {
  if (view_only_) return;
  changed_ = true;
  save_->setEnabled(true);
}

bool TF_VeveviParam::CheckRequired() {
  for (int code : postal::kRequiredPostalItems) {
    for (auto& [c, e] : edits_) {
      if (c != code || !core::TrimSpaces(e->text().toStdString()).empty()) continue;
      platform::show_message("Chyba", std::string(SpecOf(code).label) + " Není vyplněno!", 'E');
      e->setFocus();
      return false;
    }
  }
  return true;
}

void TF_VeveviParam::StoreControls() {
  postal::TPostalParams& v = params_.Values;
  for (auto& [code, e] : edits_) (void)v.SetItem(code, core::TrimSpaces(e->text().toStdString()));
  if (diskette_->currentIndex() >= 0) v.diskette = diskette_->currentText().toStdString()[0];
  v.delivery = delivery_->currentIndex() == 1 ? '1' : '0';
  v.bank_output = static_cast<std::uint8_t>(output_->currentIndex());
}

bool TF_VeveviParam::Save() {
  if (view_only_) return false;
  if (!CheckRequired()) return false;
  StoreControls();
  if (!params_.Write(false)) return false;
  changed_ = false;
  save_->setEnabled(false);
  return true;
}

void TF_VeveviParam::closeEvent(QCloseEvent* event) {
  if (view_only_) {
    event->accept();
    return;
  }
  if (changed_) {
    const platform::Answer a = platform::ask("Dotaz", "Chcete uložit provedené změny?", 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::Yes);
    if (a == platform::Answer::Cancel) {
      event->ignore();
      return;
    }
    if (a == platform::Answer::Yes) {
      if (!CheckRequired()) {
        event->ignore();
        return;
      }
      StoreControls();
      (void)params_.Write(true);
      event->accept();
      return;
    }
  }
  params_.UnlockAll();
  event->accept();
}

// ---- the task window ----------------------------------------------------------------

void ApplyPostalMenuEnabling(ui::TCustomKovraMenu& menu, const TPostalMenuFacts& f) {
  const auto set = [&menu](int action, bool on) {
    if (on) menu.EnableItemByAction(action);
    else menu.DisableItemByAction(action);
  };
  constexpr int kMissing = 5;
  set(1, f.access16 < kMissing || f.access4 < kMissing);
  set(2, f.access32 == 0 && f.vp006);
  set(3, f.access32 == 0 && f.state_out);
  const bool reports = f.access8 < kMissing;
  set(4, reports);
  if (reports) {
    if (!f.listing_set) set(7, false);
    if (!f.print_file) set(9, false);
  }
  if (!f.print_file) set(5, false);
}

bool RunVeveviTask() {
  if (!params::LoadLoggedInUser(kPostalTask)) return false;
  // The task is refused without a right for its task group, as the bank
  // and fund modules refuse theirs.
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (!user || !user->HasTaskRight(kPostalTask)) {
    platform::show_message("Info", "Nemáte práva pro spuštění tohoto modulu", 'I');
    return false;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return false;
  const std::string tab = sp->GetModuleTabDir(postal::kPostalModule, false);
  std::error_code ec;
  std::filesystem::create_directories(tab, ec);
  if (ec) {
    platform::show_message("Chyba", "Nelze vytvořit adresář: " + tab, 'E');
    return false;
  }
  std::unique_ptr<postal::TNParam> params;
  try {
    params = postal::TNParam::Create(tab);
  } catch (const postal::TPostalParamFileError&) {
    return false;  // said; the file stays as it is
  }
  TVeveviForm form(std::move(params));
  form.exec();
  return true;
}

TVeveviForm::TVeveviForm(std::unique_ptr<postal::TNParam> params, QWidget* parent)
    : QDialog(parent), params_(std::move(params)) {
  setObjectName("VeveviForm");
  setWindowTitle("Rizuri");
  resize(1001, 694);
  setMinimumSize(560, 380);
  auto* root = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu");
  QMenu* edit = bar->addMenu("Editace");
  QAction* search = edit->addAction("Hledat položku menu");
  search->setObjectName("Hledatpolokumenu2");
  AddPrintEndAndVersion(
      this, bar, "TiskFormulare1",
      [this] {
        close_allowed_ = true;
        close();
      },
      [this] { ui::ShowAboutBox(this, {}, "Rizuri", "Rizuri"); });
  root->setMenuBar(bar);
  menu_ = new ui::TKovraMenu(this);
  menu_->setObjectName("KovraNMenu");
  menu_->setToolTip("Výběr položek");
  // Two columns of tiles as many rows deep as the items need, unless the
  // menu file says otherwise.
  menu_->SetCountCol(2);
  menu_->SetAutoRows(true);
  root->addWidget(menu_, 3);
  pages_ = new TModuleMenuPages(
      this, *menu_, "Courila_",
      [this](ui::TCustomKovraMenu* m, int a, ui::TKovraMenuItem* i) { MenuAction(m, a, i); }, [this] { return busy_; });
  connect(search, &QAction::triggered, this, [this] { pages_->SearchModuleMenu(); });
  root->addWidget(pages_->PageControlMenu, 2);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar1");
  root->addWidget(status_);
  ShowParamsForm = [](postal::TNParam& p) {
    params::Type_Uziv_obj* user = params::LoggedInUser();
    TF_VeveviParam form(p, user && params::HasRightBit(user->Rights(), params::kRightEdit, false));
    form.exec();
  };
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    const std::string file = sp->GetModuleWinDir(postal::kPostalModule) + "NMenu.res";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) menu_->LoadFromFile(file);
  }
  menu_->OnMenuAction = [this](ui::TCustomKovraMenu* m, int a, ui::TKovraMenuItem* i) { MenuAction(m, a, i); };
  UpdatePostalMenu();
  pages_->LoadSettings();
  pages_->HistorKMenu->setVisible(pages_->HistorKMenu->Items().Count() > 0);
}

TVeveviForm::~TVeveviForm() { pages_->SaveSettings(); }

void TVeveviForm::UpdatePostalMenu() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return;
  TPostalMenuFacts f;
  // The company's parameters of the period afresh (an outside program may
  // have changed them).
  params::ResetCompanyParams();
  try {
    f.vp006 = params::CompanyParams().IsVp006Set();
  } catch (const std::exception&) {
  }
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    const auto access = [user](std::int16_t bit) {
      user->EvaluateAccess(bit, true);
      return static_cast<int>(user->AccessState());
    };
    f.access16 = access(params::kRightEdit);
    f.access4 = access(4);
    f.access8 = access(params::kRightReports);
    f.access32 = access(params::kRightCompute);
  }
  f.state_out = sp->GetState() == 2;
  const std::string ses = sp->GetModuleSesDir(postal::kPostalModule);
  std::error_code ec;
  f.listing_set = std::filesystem::exists(ses + "OPISSEZ.SES", ec);
  f.print_file = params_ && std::filesystem::exists(ses + base::PrintFileName(params_->Values.sender_number), ec);
  ApplyPostalMenuEnabling(*menu_, f);
  pages_->SyncEnabled();
  menu_->update();
}

void TVeveviForm::closeEvent(QCloseEvent* event) {
  if (close_allowed_ ||
      platform::ask("Ukončit program?", "Opravdu ukončit program?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::No) == platform::Answer::Yes) {
    event->accept();
    return;
  }
  event->ignore();
}

void TVeveviForm::MenuAction(ui::TCustomKovraMenu* menu, int action, ui::TKovraMenuItem* item) {
  if (!item || !item->Enabled()) return;
  static const struct {
    int action;
    const char* program;
    const char* command;
  } kActions[] = {{1, "KICKRUN.EXE", "R0 4101"},       {2, "KICKRUN.EXE", "CURIVEL.EXE 2"},
                  {3, "KICKRUN.EXE", "CURIVEL.EXE 3"}, {7, "Tallyhub.exe", "R0 3451"},
                  {9, "Tallyhub.exe", "R0 3453"},      {10, "KICKRUN.EXE", "CURIVEL.EXE 6 2"},
                  {11, "KICKRUN.EXE", "CURIVEL.EXE 6 3"}};
  bool from_module_menu = false;
  for (ui::TCustomKovraMenu* m = menu; m != nullptr && !from_module_menu; m = m->ParentMenu())
    from_module_menu = m == menu_;
  if (from_module_menu) pages_->AddToHistory(*item);
  status_->showMessage(PostalFormsQ(item->Caption()));
  for (const auto& a : kActions)
    if (a.action == action) (void)RuvEvevilAction(a.program, a.command);
}

void RunLocalReportAction(std::int32_t action) { printtemplates::RunStoredTextReport(action); }

int TVeveviForm::RuvEvevilAction(const std::string& program, const std::string& command) {
  if (busy_) return 0;
  busy_ = true;
  struct Clear {
    bool& b;
    ~Clear() { b = false; }
  } clear{busy_};
  std::string upper = program;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string rest = command.rfind("R0", 0) == 0 ? command.substr(std::min<std::size_t>(2, command.size())) : command;
  if (upper != kKickRun) {
    // The task's stored reports run inside the program.
    std::int32_t number = 0;
    const std::string text = core::TrimSpaces(rest);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size()) {
      platform::show_message("Info", "Neplatné spuštění programu (nesprávný parametr)!!!", 'W');
      return 0;
    }
    RunLocalReportAction(number);
    return 0;
  }
  if (core::TrimSpaces(rest) == "4101") {
    if (params_ && ShowParamsForm) ShowParamsForm(*params_);
    return 0;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return 0;
  int user_id = 0;
  try {
    user_id = std::stoi("0" + PostalFormsUserItem("ID"));
  } catch (const std::exception&) {
  }
  const TOutsideStart start = BuildOutsideStart(*sp, program, command, user_id, "246", "VEVEVI\\EXE\\");
  // The outside program finds the parameter file unlocked.
  const std::string folder = params_ ? std::filesystem::path(params_->Path()).parent_path().string() : std::string();
  params_.reset();
  const int code = RunOutsideStart(this, start, PostalFormsUserItem("Login"));
  try {
    params_ = postal::TNParam::Create(folder);
  } catch (const postal::TPostalParamFileError&) {
    close_allowed_ = true;
    close();  // said; the task ends with the file as it was left
  }
  UpdatePostalMenu();
  return code;
}

void TVeveviForm::hide_while_running() { hide(); }

void TVeveviForm::after_run(bool) {
  show();
  raise();
  activateWindow();
}

}  // namespace pel::payments::fundforms
