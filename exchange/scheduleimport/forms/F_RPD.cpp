/*
 * Runs the schedule import window and prepares what it works on. The opener finds the company's
 * import folder, loads either the general schedules or the employees with their own schedules, and
 * hands them to the checks as look-up functions and to the writing as a store. The window then
 * passes each click on OK through the period check and the frame's checks to the import object,
 * which reads, checks, writes and moves the file. Lists, import and store are locals of the
 * opener, so they live exactly as long as the modal window needs them.
 */
#include "exchange/scheduleimport/forms/F_RPD.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "exchange/forms/Fr_GRDbf.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::exchange::scheduleimport {

namespace fs = std::filesystem;

namespace {

QString rPDQ(const std::string& s) { return QString::fromStdString(s); }

// Without an installed company period the answer is false, so the import is held back only by a
// period whose payroll is known to be computed.
bool RPDStateOut() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  return period != nullptr && period->PayrollAfterComputation();
}

}  // namespace

TF_ImpRPD::TF_ImpRPD(QWidget* owner, TScheduleImport& import, TScheduleStore& store)
    : TImportDialog(owner), import_(import), store_(store) {
  setObjectName("F_ImpRPD");
  setWindowTitle(rPDQ("Import rozvrhů pracovní doby"));
  auto* layout = new QVBoxLayout(this);
  L_Nadpis = new QLabel(rPDQ("Import rozvrhů pracovní doby ze vstupního souboru"), this);
  L_Nadpis->setObjectName("L_Nadpis");
  layout->addWidget(L_Nadpis);
  fr_ReadDbf = new TFr_ReadDbf(this, import_.BaseName(), import_.ListMode(), import_.Settings());
  fr_ReadDbf->setObjectName("fr_ReadDbf");
  fr_ReadDbf->DisableInputs();
  fr_ReadDbf->EnableInputs();
  layout->addWidget(fr_ReadDbf);
  auto* buttons = new QHBoxLayout;
  b_OK = new QPushButton(rPDQ("OK"), this);
  b_OK->setObjectName("b_OK");
  b_Storno = new QPushButton(rPDQ("Storno"), this);
  b_Storno->setObjectName("b_Storno");
  buttons->addStretch();
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Storno);
  layout->addLayout(buttons);
  connect(b_OK, &QPushButton::clicked, this, [this] { ImportRPD(); });
  connect(b_Storno, &QPushButton::clicked, this, [this] { reject(); });
}

// The import's result is not used here: refused files are moved out of the folder as well, so
// whether the file is still there decides if it leaves the list.
void TF_ImpRPD::ImportRPD() {
  if (import_running_) return;
  if (RPDStateOut()) {
    core::InformOk("Chyba", "Tuto akci lze provést pouze ve stavu IN - před výpočtem mezd");
    return;
  }
  // The frame's choice reaches the import's settings only once it has
  // passed its checks.
  if (!fr_ReadDbf->ValidateInputs()) return;
  fr_ReadDbf->StoreSettings();
  const std::string chosen = fr_ReadDbf->SelectedFile();
  import_running_ = true;
  // The destructor clears the flag on every way out, an exception from the import included;
  // otherwise the window would ignore OK from then on.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done_running{import_running_};
  (void)import_.ImportRPD(chosen, store_);
  // A processed file has left the folder and leaves the list; one that could
  // not be moved (or was never read) stays to be offered again.
  std::error_code ec;
  if (!chosen.empty() && payrolldata::IsPlainFileName(chosen) && !fs::exists(import_.Settings().Folder + chosen, ec))
    fr_ReadDbf->RemoveSelectedFile();
}

bool OpenScheduleImport(int kind) {
  if (kind == kGroupSchedules) {
    core::InformOk("Info", "Import konkrétních rozvrhů za skupinu zatím nelze\rKontaktujte prosím naši firmu");
    return false;
  }
  try {
    params::TParam* param = params::CompanyParamsOrNull();
    if (param == nullptr) {
      // Tried only when no parameters are loaded yet. A failure is told here with its cause and
      // thrown on, so that the outer handler adds its general message and returns false.
      try {
        param = &params::CompanyParams();
      } catch (const std::exception&) {
        core::InformOk("Kritická chyba", "Nelze načíst soubor parametrů mezd");
        throw;
      }
    }
    base::TParamSpust_obj* start = base::StartParamsOrNull();
    if (start == nullptr) throw std::runtime_error("no start parameters");
    const std::string company = core::TrimSpaces(param->GetCompanyId());
    const int variant = ScheduleFolderVariant(params::IsClientIdSetA(company), params::IsClientIdSetB(company));
    const std::string folder = start->GetScheduleImportDir(variant);
    // The result of creating is not asked, because an existing folder also gives false; the
    // directory test after it decides.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
      core::InformOk("Chyba", "Při vytváření adresářové struktury došlo k chybě, akci rušíme\r" + folder + "\r" +
                                  "Kontaktujte prosím naši firmu");
      return false;
    }
    // Both lists stand before the context and the store, which keep references to them; locals are
    // destroyed in reverse order, so the lists go last.
    master::TExtObjectListKmen masters;
    payrolldata::TExtObjectListRozvrhPD schedules;
    TScheduleCheckContext context;
    context.kind = kind;
    context.processed_month = param->GetMonth();
    context.processed_year = param->GetYear();
    if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
      std::string text;
      double id = 0;
      // The item arrives as a double; a value outside 0 to 255 would not fit the byte, so the user
      // ID then stays 0.
      if (user->GetItemByKey("ID", text, id) && id >= 0 && id <= 255) context.user_id = static_cast<std::uint8_t>(id);
    }
    if (IsGeneralKind(kind)) {
      const auto loaded = schedules.LoadGeneralSchedules(false);
      if (loaded != payrolldata::TScheduleLoadResult::Writable) {
        core::InformOk("Info", "Nelze pracovat se souborem Rozvrhů, akci rušíme");
        return false;
      }
      context.general_exists = GeneralScheduleLookup(schedules);
    } else {
      if (masters.Load(nullptr) != core::LoadResult::Loaded) {
        core::InformOk("Info", "Při čtení dat zaměstnanců došlo k chybě, akci rušíme\rKontaktujte prosím naši firmu");
        return false;
      }
      if (schedules.LoadEmployeeSchedules() != payrolldata::TScheduleLoadResult::Writable) {
        core::InformOk("Info",
                       "Při načtení aktuálních konkrétních rozvrhů došlo k chybě, akci rušíme\rKontaktujte prosím naši "
                       "firmu");
        return false;
      }
      context.employee = EmployeeLookup(masters, schedules);
    }
    payrolldata::Type_ParamDb_obj settings = payrolldata::DefaultExchangeSettings(variant);
    settings.Folder = folder;
    TScheduleImport import(std::move(context), settings, variant);
    // For general schedules the master list was never loaded, so the store gets none.
    TFileScheduleStore store(IsGeneralKind(kind) ? nullptr : &masters, schedules);
    TF_ImpRPD form(nullptr, import, store);
    (void)form.exec();
    // True when any file of this window's life brought schedules, however the window was closed.
    return form.Imported();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Při zpracování: ImpRPD došlo k chybě");
    return false;
  }
}

void RegisterScheduleImportForm() {
  tableview::RegisterTableFormOpener(207, [](const tableview::TTableFormCall& call) {
    return OpenScheduleImport(call.variant);
  });
}

}  // namespace pel::exchange::scheduleimport
