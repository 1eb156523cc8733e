/*
 * Sets up and runs the modal window that imports monthly items from files. The opening function
 * loads the parameters, the employees and the code lists into local variables, wraps them in
 * look-ups, a target and the import, and runs the window over them until it is closed. The window
 * keeps no settings or type itself: both live in the import, and a change of type stores the
 * settings, sets the type and builds a new file frame from them. A failure during the setup is
 * thrown as TStartFailure and ends as a message and a false result.
 */
#include "exchange/itemimport/forms/F_MesDbf.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <set>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::exchange::itemimport {

namespace fs = std::filesystem;

namespace {

// fromStdString reads the bytes as UTF-8, so captions and type names must be UTF-8 for the Czech
// letters to show.
QString mesDbfQ(const std::string& s) { return QString::fromStdString(s); }

// With no period installed the answer is false, so Importuj is not stopped by the state.
bool MesDbfStateOut() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  return period != nullptr && period->PayrollAfterComputation();
}

// A failure while the form is made: its message, then the form ends.
struct TStartFailure {
  // Not derived from std::exception, so a handler for that type lets it pass and the opening
  // function needs a handler of its own.
  std::string caption, text;
};
[[noreturn]] void Fail(const std::string& caption, const std::string& text) { throw TStartFailure{caption, text}; }

}  // namespace

TF_MwMesDb::TF_MwMesDb(QWidget* owner, TMonthlyItemImport& import) : TImportDialog(owner), import_(import) {
  setObjectName("F_MwMesDb");
  setWindowTitle(mesDbfQ("Import vstupních dat do položek po dokladech"));
  auto* layout = new QVBoxLayout(this);
  L_Nadpis = new QLabel(mesDbfQ("Program čte vstupní soubory \na vytváří měsíční položky po dokladech"), this);
  L_Nadpis->setObjectName("L_Nadpis");
  layout->addWidget(L_Nadpis);
  rg_VyberTypSouboru = new QGroupBox(mesDbfQ(" Vyberte typ souboru "), this);
  rg_VyberTypSouboru->setObjectName("rg_VyberTypSouboru");
  auto* types_layout = new QVBoxLayout(rg_VyberTypSouboru);
  types_ = new QButtonGroup(this);
  for (int t = kWageItems; t <= kDeviations; ++t) {
    auto* b = new QRadioButton(mesDbfQ(ItemImportType(t).name), rg_VyberTypSouboru);
    b->setObjectName(mesDbfQ("rb_Typ" + std::to_string(t)));
    // Button ids run from 0 while types run from 1: deductions, type 2, get id 1. The click
    // handler adds the 1 back.
    types_->addButton(b, t - 1);
    types_layout->addWidget(b);
  }
  types_->button(import_.Type() - 1)->setChecked(true);
  layout->addWidget(rg_VyberTypSouboru);
  MakeFrame();
  layout->addWidget(fr_ReadDbf);
  auto* buttons = new QHBoxLayout;
  b_OK = new QPushButton(mesDbfQ("Importovat"), this);
  b_OK->setObjectName("b_OK");
  b_Storno = new QPushButton(mesDbfQ("Ukončit"), this);
  b_Storno->setObjectName("b_Storno");
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Storno);
  layout->addLayout(buttons);
  connect(types_, &QButtonGroup::idClicked, this, [this](int id) { rg_VyberTypSouboruClick(id); });
  connect(b_OK, &QPushButton::clicked, this, [this] { Importuj(); });
  connect(b_Storno, &QPushButton::clicked, this, [this] { reject(); });
}

// Builds a whole new frame, because the file name prefix is handed over at construction. Type and
// settings are read from the import, so both must be set there before the call. The constructor's
// call finds no old frame and adds the new one to the layout itself.
void TF_MwMesDb::MakeFrame() {
  auto* old = fr_ReadDbf;
  // The frame lists the files beginning with the chosen type's name.
  fr_ReadDbf = new TFr_ReadDbf(this, ItemImportType(import_.Type()).prefix, 4, import_.Settings());
  fr_ReadDbf->setObjectName("fr_ReadDbf");
  fr_ReadDbf->DisableInputs();
  fr_ReadDbf->EnableInputs();
  if (old != nullptr) {
    // The new frame takes the old one's place between the type box and the buttons; adding it
    // would put it below them.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->replaceWidget(old, fr_ReadDbf);
    // Deletion waits for the event loop, so code of the old frame still on the call stack does not
    // run on a freed object.
    old->deleteLater();
  }
}

// Entries that fail the validation are not stored, so the new frame starts from the settings
// stored last.
void TF_MwMesDb::rg_VyberTypSouboruClick(int index) {
  // An index of 3 would set type 4, for which ItemImportType throws std::out_of_range in
  // MakeFrame.
  if (index < 0 || index > 2) return;
  // The settings typed so far stay when the type changes.
  if (fr_ReadDbf->ValidateInputs()) fr_ReadDbf->StoreSettings();
  import_.SetType(index + 1);
  MakeFrame();
}

void TF_MwMesDb::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
}

void TF_MwMesDb::NastavData() { fr_ReadDbf->StoreSettings(); }

// The running flag, the state and the inputs are checked in this order before the import is
// called, so a refusal here leaves the chosen file where it is.
void TF_MwMesDb::Importuj() {
  if (import_running_) return;
  if (MesDbfStateOut()) {
    core::InformOk("Chyba", "Tuto akci lze provést pouze ve stavu IN - před výpočtem mezd");
    return;
  }
  if (!fr_ReadDbf->ValidateInputs()) return;
  NastavData();
  // Copied before the import, because the name is needed afterwards to see whether the file has
  // left the folder.
  const std::string chosen = fr_ReadDbf->SelectedFile();
  import_running_ = true;
  // Clears the flag on every way out, an exception included; left set, it would make each later
  // click return at once.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done_busy{import_running_};
  (void)import_.Importuj(chosen);
  std::error_code ec;
  // A processed file has been moved to a subfolder whatever its outcome, so its presence decides,
  // not the import's result. A file refused before processing stays and remains listed. The name
  // is appended directly, so Folder must end with a slash.
  if (!chosen.empty() && payrolldata::IsPlainFileName(chosen) && !fs::exists(import_.Settings().Folder + chosen, ec))
    fr_ReadDbf->RemoveSelectedFile();
}

// The look-ups, the target and the import refer to the local lists, and the window to the import.
// Their order of declaration therefore matters: the window is destroyed first and the lists last.
bool OpenMonthlyDbfImport(int value) {
  try {
    params::TParam* param = params::CompanyParamsOrNull();
    if (param == nullptr) {
      try {
        param = &params::CompanyParams();
      } catch (const std::exception&) {
        // Thrown from inside a handler, this goes past the inner try to the outer one, which shows
        // the message.
        Fail("Kritická chyba", "Nelze načíst soubor parametrů mezd");
      }
    }
    base::TParamSpust_obj* start = base::StartParamsOrNull();
    if (start == nullptr) Fail("Kritická chyba", "Nelze načíst soubor parametrů mezd");
    const bool client = params::IsClientIdSetD(core::TrimSpaces(param->GetCompanyId()));
    // Stays 0 without a logged-in user or with an ID outside 0 to 255, such as 300, which the
    // 8-bit field of an item cannot hold.
    std::uint8_t user_id = 0;
    if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
      std::string text;
      double id = 0;
      if (user->GetItemByKey("ID", text, id) && id >= 0 && id <= 255) user_id = static_cast<std::uint8_t>(id);
    }
    std::string folder = start->GetDeductionImportDir(client ? 6 : 0);
    std::set<std::int32_t> groups;
    // A group list that cannot be read must stop the form: with an empty set, only employees
    // without a group would be importable.
    if (value == 1) {
      records::TExtObjectListSkupZam list;
      if (list.Load(nullptr) != core::LoadResult::Loaded)
        Fail("Chyba",
             "Při čtení souboru výpočetních skupin došlo k chybě, akci rušíme\rKontaktujte prosím naši firmu");
      for (int i = 0; i < list.Count(); ++i)
        if (const records::Type_SkupZam_obj* g = list.RecordAt(i); g != nullptr && g->ContactId() == user_id)
          groups.insert(g->GroupNumber());
      // User 7 gets the subfolder "7/". It must be appended before the folder is created below.
      folder += std::to_string(user_id) + "/";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories also returns false for a folder that is already there, so this test
    // decides.
    if (!fs::is_directory(folder, ec))
      Fail("Chyba", "Při vytváření adresářové struktury došlo k chybě, akci rušíme\r" + folder + "\r" +
                        "Kontaktujte prosím naši firmu");
    master::TExtObjectListKmen masters;
    if (masters.Load(nullptr) != core::LoadResult::Loaded)
      Fail("Info", "Při čtení dat zaměstnanců došlo k chybě, akci rušíme\rKontaktujte prosím naši firmu");
    payrolldata::TExtObjectListNazMPol wage_items;
    (void)wage_items.Load(nullptr);
    // Declared before the deduction kinds, which are given a pointer to it.
    payrolldata::TExtObjectListNazUt departments;
    (void)departments.Load({});
    payrolldata::TExtObjectListUcSraz deduction_kinds(&departments, 0);
    (void)deduction_kinds.Load({});
    payrolldata::TExtObjectListOdchylky deviations;
    (void)deviations.Load(nullptr);

    TItemImportLookups lookups;
    lookups.employee_id = EmployeeIdLookup(masters, groups, value == 1);
    lookups.wage_item_exists = [&wage_items](int n) { return wage_items.FindByNumber(n) != nullptr; };
    lookups.deduction_kind_exists = [&deduction_kinds](int n) { return deduction_kinds.FindByKind(n) != nullptr; };
    // The range is checked before the cast: 40000 would turn into -25536 as a 16-bit number and be
    // looked up as a different code.
    lookups.deviation_exists = [&deviations](int n) {
      return n >= 0 && n <= 32767 && deviations.FindByCode(static_cast<std::int16_t>(n)) != nullptr;
    };
    payrolldata::Type_ParamDb_obj settings = payrolldata::DefaultExchangeSettings(0);
    settings.CodePage = client ? 4 : 1;
    settings.Folder = folder;
    TMsoItemTarget target(masters, &wage_items, &deduction_kinds, &deviations);
    TMonthlyItemImport import(std::move(lookups), settings, start->GetPeriodDataDir(0), user_id, target);
    TF_MwMesDb form(nullptr, import);
    (void)form.exec();
    // Also true when the user closed the window without importing anything.
    return true;
  } catch (const TStartFailure& f) {
    // The form ends here; the program goes on.
    core::InformOk(f.caption, f.text);
    return false;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Při zpracování: MwMesDbf došlo k chybě");
    return false;
  }
}

void RegisterMonthlyDbfImportForm() {
  // The call's variant becomes `value`, so variant 1 opens the import limited to the user's
  // groups.
  tableview::RegisterTableFormOpener(102, [](const tableview::TTableFormCall& call) {
    (void)OpenMonthlyDbfImport(call.variant);
    return false;
  });
}

}  // namespace pel::exchange::itemimport
