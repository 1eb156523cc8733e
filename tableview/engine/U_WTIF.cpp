/*
 * Fills the rows of a table view with employees, hangs each one's wage sheets on his record and
 * answers row values by key or by numeric code. A load runs one of two ways: from the company's
 * shared master view, whose records are only referred to, or from the master and wage list files,
 * whose streams can stay open between block loads. Both ways run the caller's filters employee by
 * employee and leave WageLists pointing at the month table that readers are to use. Lists refer to
 * each other by plain pointers, so whatever refers to a record is released before the record's
 * owner.
 */
#include "tableview/engine/U_WTIF.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>
#include <stdexcept>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/MasterLoadCaption.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "platform/files/shared_file.h"
#include "master/pers/TPersStream.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "payrolldata/startcheck/MasterPersonalRepair.h"
#include "base/sessions/TGlobal.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "payrolldata/userdata/UserDataDefinitions.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/OutputItems.h"
#include "records/groups/EmployeeGroupFile.h"
#include "records/logs/master_change_log.h"
#include "records/results/VysPol.h"
#include "platform/dialogs/dialog_host.h"
#include "core/recordlist/file_creation.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/pattern/shared_code_list.h"
#include "payrolldata/wageitems/WageItems.h"

namespace pel::tableview {

namespace kmen = master::kmen;

namespace {

constexpr const char* kInternalError = "Interní chyba";
constexpr std::uint8_t kArchiveListKind = 4;
constexpr int kAnonymousRunMode = 3;

void InternalError(const std::string& text) { platform::show_message(kInternalError, text, 'E'); }

// Without start parameters the run counts as an ordinary one.
bool AnonymousRun() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp && sp->GetRunMode() == kAnonymousRunMode;
}

// Tells only that the company works with a shared master. Whether one is loaded and can be read
// from is the stricter test of SharedMasterUsable.
bool SharedMasterOn() {
  const base::TGlobal* g = base::Global();
  return g && g->UseVirtualMaster;
}

// The cancel flag is tested apart from the status, so keeping a status does not keep its cancelled
// records: status 30 with CancelFlag 1, keep30 true and keepMarked false passes the first two
// lines and is skipped by the last.
bool SkippedByStatus(const master::Type_Kmen_obj& e, bool keep30, bool keep40, bool keepMarked) {
  if (e.WorkStatus() == 30 && !keep30) return true;
  if (e.WorkStatus() == 40 && !keep40) return true;
  return e.CancelFlag() == 1 && !keepMarked;
}

// Whether the personal data were checked against the master in this run.
bool g_personal_checked = false;
// Kept apart because a check of the current files says nothing about the archive's. Both flags
// belong to the process, not to one view, so a check made by one view spares the next one the
// repair.
bool g_archive_personal_checked = false;  // the same for the archive lists

namespace persmem = master::persmem;

std::string PositionText(int i, int last) { return std::to_string(i) + " / " + std::to_string(last); }

}  // namespace

namespace {

// The company's shared master view, the one the loader built (owned) or one
// set from outside; freed with the company's context.
struct TSharedMaster {
  // The view that readers get. It equals `owned` after the loader ran, but can also be a view set
  // from outside, which is not freed here.
  TExtTableIndexFilter* view = nullptr;
  std::unique_ptr<TExtTableIndexFilter> owned;
  TSharedMaster() = default;
  TSharedMaster(const TSharedMaster&) = delete;
  TSharedMaster& operator=(const TSharedMaster&) = delete;
  ~TSharedMaster() {
    // The context is going: the view must not look it up at its end.
    if (view != nullptr) view->SharedMasterOf = nullptr;
    // Cleared separately because another view may have been set over the owned one. This body runs
    // before the member `owned` is destroyed, so the view's destructor already finds a null
    // SharedMasterOf and does not reach back into the context.
    if (owned) owned->SharedMasterOf = nullptr;
  }
};

// The default argument is evaluated at each call, so a call without one works on the context that
// is current at that moment.
TSharedMaster& SharedMaster(base::AppContext& context = base::CurrentAppContext()) {
  return context.LayerState<TSharedMaster>();
}

// Frees only the view the loader built. The pointer is dropped before the view is destroyed, so no
// reader finds a dying view, and a view set from outside stays registered.
void ReleaseSharedMaster() {
  TSharedMaster& shared = SharedMaster();
  if (shared.view == shared.owned.get()) shared.view = nullptr;
  shared.owned.reset();
}

}  // namespace

TExtTableIndexFilter* SharedMasterView() { return SharedMaster().view; }

// Registers a view without taking ownership and returns the one it replaces; null just withdraws
// the current one. The back pointer SharedMasterOf is what lets a view's destructor take itself
// out of the right context, even when another context is current by then.
TExtTableIndexFilter* SetSharedMasterView(TExtTableIndexFilter* view) {
  base::AppContext& context = base::CurrentAppContext();
  if (view != nullptr) view->SharedMasterOf = &context;
  TExtTableIndexFilter* previous = std::exchange(SharedMaster(context).view, view);
  // Setting the same view again must not clear the link made just above, and a view registered
  // since with another context keeps that link.
  if (previous != nullptr && previous != view && previous->SharedMasterOf == &context)
    previous->SharedMasterOf = nullptr;
  return previous;
}

// Wires the shared view into the layers below through callbacks. The slot callbacks look the view
// up at each call instead of capturing it, so they follow a reload and give null while there is no
// shared view.
void InstallSharedMasterLoader() {
  // The code lists the virtual master keeps once are held by the shared table.
  payrolldata::TSharedCodeList<payrolldata::TExtObjectListNazUt>::InstallSlot(
      []() -> std::unique_ptr<payrolldata::TExtObjectListNazUt>* {
        TExtTableIndexFilter* view = SharedMasterView();
        return view != nullptr ? &view->EOLNazUt : nullptr;
      });
  payrolldata::TSharedCodeList<payrolldata::TExtObjectListNazMPol>::InstallSlot(
      []() -> std::unique_ptr<payrolldata::TExtObjectListNazMPol>* {
        TExtTableIndexFilter* view = SharedMasterView();
        return view != nullptr ? &view->EOLNazMPol : nullptr;
      });
  payrolldata::TSharedCodeList<payrolldata::TExtObjectListBankyC>::InstallSlot(
      []() -> std::unique_ptr<payrolldata::TExtObjectListBankyC>* {
        TExtTableIndexFilter* view = SharedMasterView();
        return view != nullptr ? &view->EOLBankyC : nullptr;
      });
  base::SetDefaultVirtualMasterHooks(
      [] {
        // The old view goes first, so that two complete masters are not held in memory at once.
        ReleaseSharedMaster();
        // Without a company period, or with a month outside 1 to 12, the sheets of the whole year
        // are read: a PeriodMonth of 0 gives 12.
        int month = 12;
        if (base::ICompanyPeriod* period = base::CompanyPeriod()) month = period->PeriodMonth();
        if (month < 1 || month > 12) month = 12;
        auto view = std::make_unique<TExtTableIndexFilter>();
        // Must be set before the fill: it makes the load go to the files instead of to a shared
        // view, and it puts the sheets into the `full` tables.
        view->JeGlobal = true;
        // No filters, months 1 to `month`, and statuses 30 and 40 and cancelled records kept.
        // Views filled from this one apply their own tests later and could not find anything left
        // out here.
        view->NaplnData_Kmen_MzlPol({}, {}, 1, month, 1, false, true, true, true);
        if (!view->EOLKmen) throw std::runtime_error("kmen nelze načíst");
        (void)SetSharedMasterView(view.get());
        // Ownership is handed over last. When the load throws, the local pointer frees the
        // half-filled view and nothing has been registered.
        SharedMaster().owned = std::move(view);
      },
      ReleaseSharedMaster);
}

TExtTableIndexFilter::TExtTableIndexFilter()
    : Aliasy(std::make_unique<core::TPoleAliasy>()),
      schedules_(std::make_unique<payrolldata::TScheduleFillState>()) {}

bool TExtTableIndexFilter::NaplnObjectListRozPrD(int type, std::int32_t kmenId, int indexNo,
                                                 payrolldata::TExtObjectListMzErrorLog* log) {
  return payrolldata::NaplnObjectListRozPrD(EOLKmen.get(), *schedules_, type, kmenId, indexNo, log);
}

payrolldata::TExtObjectListRozvrhPD* TExtTableIndexFilter::EOLRozvrhPD() const {
  return schedules_->EOLRozvrhPD.get();
}

// Calendar numbers from 100 up are filled by employee, lower ones by calendar number. KALENDAR 120
// fills with kFillEmployee and passes 120 to the code list; KALENDAR 7 fills with kFillNumber and
// passes 0.
bool TExtTableIndexFilter::LoadEmployeeSchedule(master::Type_Kmen_obj& employee, bool withCodeList,
                                                bool codeListFlag) {
  const std::int32_t number = employee.m().u8(master::kmen::KALENDAR);
  const int type = number >= 100 ? payrolldata::kFillEmployee : payrolldata::kFillNumber;
  if (!NaplnObjectListRozPrD(type, employee.EmployeeId(), -1, nullptr)) return false;
  if (withCodeList && EOLRozvrhPD() != nullptr) EOLRozvrhPD()->BuildCodeList(codeListFlag, number >= 100 ? number : 0);
  return true;
}

// As LoadEmployeeSchedule, with the general schedules in the same fill; the minus sign passes that
// on to the code list, so KALENDAR 120 gives -120 and 7 gives 0.
bool TExtTableIndexFilter::LoadEmployeeScheduleWithGeneral(master::Type_Kmen_obj& employee, bool withCodeList,
                                                           bool codeListFlag) {
  const std::int32_t number = employee.m().u8(master::kmen::KALENDAR);
  const int type = number >= 100 ? payrolldata::kFillGeneralAndEmployee : payrolldata::kFillGeneralAndNumber;
  const bool ok = NaplnObjectListRozPrD(type, employee.EmployeeId(), -1, nullptr);
  // For a calendar of 100 or more the code list is built even when the fill reports failure. The
  // result still tells the caller that the fill failed.
  if (withCodeList && (ok || type == payrolldata::kFillGeneralAndEmployee) && EOLRozvrhPD() != nullptr)
    EOLRozvrhPD()->BuildCodeList(codeListFlag, number >= 100 ? -number : 0);
  return ok;
}

bool TExtTableIndexFilter::AssignAllSchedules(int indexNo) {
  return NaplnObjectListRozPrD(payrolldata::kFillAllAssignEach, 0, indexNo, nullptr);
}

TExtTableIndexFilter::~TExtTableIndexFilter() {
  // Lists whose objects hang on the employees go while the employees are
  // still there; the employee list goes after every list referring to it.
  if (EOLKmen) ReleaseWageSheets(-1);
  ReleaseCompanionLists();
  EOLMzlPolLR.reset();
  wage_stream_.reset();
  kept_master_.reset();
  // The payments' lists refer to the kept ones.
  ReleaseTaxPayments();
  kept_payments_.reset();
  EOLVypRZD.reset();
  EOLUceZakPoj.reset();
  EOLPotZdP.reset();
  EOLPotZdPs.reset();
  // EOLRZD only refers to records that settlements_ owns, and those records carry pointers to
  // employees. Hence the order: aligned rows, settlements, employee list.
  EOLRZD.reset();
  settlements_.reset();
  EOLKmen.reset();
  Aliasy.reset();
  // Null when the view was never the shared one, or when its context ended first and cleared the
  // link.
  if (SharedMasterOf != nullptr) {
    TSharedMaster& shared = SharedMaster(*SharedMasterOf);
    // Another view may have been registered in the meantime; only the view's own entry is
    // withdrawn.
    if (shared.view == this) shared.view = nullptr;
  }
}

// ---- rows ----------------------------------------------------------------------

bool TExtTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // Both outputs are emptied before any test, so a false result never leaves the value of the row
  // asked before.
  text.clear();
  value = 0;
  if (!EOLKmen || row < 0) return false;
  auto* employee = static_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(row, list));
  if (!employee) return false;
  // A longer key is cut to kMaxItemKeyChars; shorter and empty keys pass unchanged.
  return employee->GetItemByKey(key.substr(0, records::kMaxItemKeyChars), text, value);
}

// Prepares a column's key for reading many rows. The base finds nothing in advance: it keeps its
// own copy of the key, because the view passed in may not outlive the call, and ReadRowItems looks
// it up row by row.
TExtTableIndexFilter::RowItem TExtTableIndexFilter::ResolveRowItem(std::string_view key) {
  return RowItem{std::string(key), nullptr, 0};
}

TExtTableIndexFilter::RowItem TExtTableIndexFilter::ResolveShownRowItem(std::string_view key, int /*kind*/) {
  return ResolveRowItem(key);
}

// `texts` must already hold at least as many entries as `items`, since it is indexed and not
// grown. A key that is not found leaves its text empty, and the other columns are still read.
void TExtTableIndexFilter::ReadRowItems(int row, int list, const std::vector<RowItem>& items,
                                        std::vector<std::string>& texts) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    double value = 0;
    texts[i].clear();
    (void)GetRowItemByKey(row, items[i].key, list, value, texts[i]);
  }
}

// Gives null for a missing list, a negative row, an empty entry or an object that is no data
// record, so callers can treat all of these as "no value".
records::Type_Data_obj* TExtTableIndexFilter::RecordOfRow(core::TExtObjectList* list, int row, int indexNo) {
  if (!list || row < 0) return nullptr;
  return dynamic_cast<records::Type_Data_obj*>(list->GetItemChecked(row, indexNo));
}

// The code's range picks the list to ask: 1 to 3999 the employee himself, 5601 EOLPotZdP, 9600 the
// tax settlements. False means that there is no row, no record or no such item.
bool TExtTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  text.clear();
  value = 0;
  const std::string_view short_key = key.substr(0, records::kMaxItemKeyChars);
  const auto from = [&](core::TExtObjectList* source) {
    records::Type_Data_obj* record = RecordOfRow(source, row, list);
    if (!record) return false;
    return record->GetItem(short_key, code, value, text, occurrence);
  };
  const auto in = [code](int a, int b) { return code >= a && code <= b; };
  if (in(1, 3999)) {
    if (!EOLKmen || row < 0) return false;
    auto* employee = static_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(row, list));
    if (!employee) return false;
    return employee->GetItem(short_key, code, value, text, occurrence);
  }
  // The message is shown and true is returned with an empty text and 0, as for the unknown codes
  // at the end, so the caller gets an empty value and not a failed look-up.
  if (in(5001, 5099)) {
    InternalError("Interní chyba: U_WTIF - DTML\rKontaktujte prosím naši firmu");
    return true;
  }
  if (in(5101, 5199)) {
    InternalError("Interní chyba: U_WTIF - DTPVP\rKontaktujte prosím naši firmu");
    return true;
  }
  if (in(5301, 5399)) return from(EOLVypRZD.get());
  if (in(5401, 5499)) return from(EOLUceZakPoj.get());
  if (in(5501, 5699)) return from(EOLPotZdP.get());
  if (in(8001, 8099)) return from(EOLPotZdPs.get());
  // The settlements are aligned with the rows themselves, not through an
  // index list of their own.
  if (in(9501, 10149)) {
    // Row r here is the settlement laid beside row r when LoadTaxSettlements ran. It fits only
    // while the table shows the same index list in the same order; after a change of either the
    // list has to be filled again.
    records::Type_Data_obj* record = RecordOfRow(EOLRZD.get(), row, -1);
    return record != nullptr && record->GetItem(short_key, code, value, text, occurrence);
  }
  // Ranges that descendants serve and the base answers empty, silently.
  if (in(5701, 5799) || in(5801, 5899) || in(5901, 6199) || in(6201, 6299) || in(6301, 6399) || in(7701, 7799))
    return true;
  // Reached by codes outside all the ranges above, such as 4500.
  InternalError("Interní chyba: U_WTIF - GET_DATA ELSE\rKontaktujte prosím naši firmu");
  return true;
}

// The base has no variant values: it answers success with an empty text and 0.0, whatever row or
// code is asked for.
bool TExtTableIndexFilter::GetRowItemVariant(int, int, int, records::ItemVariant& value, std::string& text, int,
                                             int) {
  text.clear();
  value = 0.0;
  return true;
}

int TExtTableIndexFilter::RowCount(int list) { return EOLKmen ? EOLKmen->CountOf(list) : 0; }

// ---- columns -----------------------------------------------------------------------

void TExtTableIndexFilter::AddColumn(const std::string& name, std::uint8_t attr) { Aliasy->AddColumn(name, attr); }
void TExtTableIndexFilter::AddColumnWithAlias(const std::string& name, const std::string& alias,
                                              std::uint8_t attr) {
  Aliasy->AddColumnWithAlias(name, alias, attr);
}
void TExtTableIndexFilter::ResetAliases() { Aliasy = std::make_unique<core::TPoleAliasy>(); }
int TExtTableIndexFilter::ColumnCount() const { return Aliasy->Count(); }
std::uint8_t TExtTableIndexFilter::ColumnAttr(int index) const { return Aliasy->GetAttr(index); }
void TExtTableIndexFilter::ColumnName(int index, std::string& text) const { text = Aliasy->GetName(index); }
void TExtTableIndexFilter::ColumnAlias(int index, std::string& text) const { text = Aliasy->GetAlias(index); }

// While no list is loaded the kind is 0. LoadPersonalData asks for it before it loads a missing
// master list itself, so such a load works on the current files and not the archive's.
int TExtTableIndexFilter::PersonalDataKind() const {
  return EOLKmen && EOLKmen->SourceKind == kArchiveListKind ? 4 : 0;
}

// ---- personal data ---------------------------------------------------------------------

void TExtTableIndexFilter::SetPersonalDataChecked(bool checked) {
  // Passing false makes the next LoadPersonalData consider the repair again, for the current and
  // the archive lists alike.
  g_personal_checked = checked;
  g_archive_personal_checked = checked;
}

// Works in steps: take what is needed from the company parameters, make sure the master list
// exists, repair the links between master and personal records where that applies, load the
// personal records and hang them on the employees, and on request carry the mail switch over. A
// failed step shows its message and ends with false.
bool TExtTableIndexFilter::LoadPersonalData(bool syncMail, bool reuseList, int indexNo) {
  bool state_out = false;
  std::string company_id;
  {
    // The parameters are read from the file in place; when nobody held them
    // they are let go again afterwards.
    const bool had_params = params::CompanyParamsOrNull() != nullptr;
    try {
      params::TParam& p = params::CompanyParams();
      state_out = p.IsStateOut();
      company_id = p.GetCompanyId();
    } catch (const std::exception&) {
      if (!had_params) params::ResetCompanyParams();
      platform::show_message("Chyba",
                             "Nelze přečíst soubor parametrů před doplněním personálních údajů\r"
                             "nebo jiná nespecifikovaná chyba",
                             'E');
      return false;
    }
    if (!had_params) params::ResetCompanyParams();
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const int kind = PersonalDataKind();
  const bool archive = kind == kArchiveListKind;
  const bool file_exists =
      sp != nullptr && core::list_file_exists(sp->GetPersonnelMasterPathByKind(kind));
  // Only a user who may edit gets the repair, which writes the master file.
  bool may_edit = false;
  // With no user logged in, may_edit stays false and an existing personnel file is read as it
  // lies.
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    user->EvaluateAccess(16, false);
    may_edit = user->AccessState() == params::kAccessOk;
  }
  // The repair runs over the view's own lists (the archive's files for an
  // archive list) once per session and kind; an archive without its
  // personnel file is read as it lies, never by making files.
  bool& checked_kind = archive ? g_archive_personal_checked : g_personal_checked;
  // True means reading without the repair. An existing file is read directly when state_out is
  // set, when its kind was already checked and a master list is loaded, or when the user may not
  // edit. For a missing file the list decides: an archive is read directly, a current one goes
  // through the repair.
  const bool direct =
      (archive && !file_exists) || (file_exists && (state_out || (checked_kind && EOLKmen) || !may_edit));
  try {
    if (!EOLKmen) {
      // An index list belongs to a loaded master list. Before there is one, only the basic order
      // (-1) can be meant.
      if (indexNo != -1) {
        InternalError("Kmen není načten, ale \"AktIndexOL\" není základní");
        return false;
      }
      EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      if (EOLKmen->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("kmen");
    }
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Nepodařilo se naplnit personální údaje\rKontaktujte prosím naši firmu.", 'E');
    return false;
  }
  if (!direct) {
    bool checked = false;
    bool busy = false;
    try {
      payrolldata::TLinkRepairScope scope;
      scope.employees = EOLKmen.get();
      scope.kind = kind;
      const int rows = RowCount(indexNo);
      for (int r = 0; r < rows; ++r) scope.rows.push_back(EOLKmen->RecordAt(r, indexNo));
      // Three outcomes: Done sets the flag of this kind, Busy goes on without setting it, and
      // anything else, an exception included, ends the load.
      const payrolldata::TViewLinkRepair result = payrolldata::RepairMasterPersonalLinksOfView(scope);
      checked = result == payrolldata::TViewLinkRepair::Done;
      busy = result == payrolldata::TViewLinkRepair::Busy;
    } catch (const std::exception&) {
      checked = false;
    }
    // While another repair or a computation holds the period, the view
    // reads the data as they lie and repairs at a later load.
    if (!checked && !busy) {
      platform::show_message("Chyba",
                             "Nepodařila se kontrola personálních údajů proti kmenovým\r"
                             "Zkuste akci za chvilku a pokud znovu neúspěšně, kontaktujte naši firmu",
                             'E');
      return false;
    }
    if (checked) checked_kind = true;
  }
  try {
    // No master record may keep a link into the list that goes now.
    for (int i = 0; i < EOLKmen->Count(); ++i)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i)) e->SetPersonalRecord(nullptr);
    // The assignment frees the previous list with its records. The loop above goes through the
    // whole master and not just indexNo, because an earlier load may have linked employees outside
    // the rows asked for now.
    EOLPers = std::make_unique<master::TExtObjectListPers>();
    EOLPers->FileKind = archive ? master::TExtObjectListPers::kArchiveFile : master::TExtObjectListPers::kCurrentFile;
    const int rows = RowCount(indexNo);
    // With reuseList the whole file is loaded and matched by ID, and an employee without a record
    // gets a null link. Otherwise one record per row is read at the position the master keeps for
    // it, and a record that cannot be read or carries another ID fails the load.
    if (reuseList) {
      if (EOLPers->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("pers");
      // One look-up over the whole file instead of a search of it per row;
      // the first record of an ID wins, as the search would find it.
      std::unordered_map<std::int32_t, master::Type_Pers_obj*> by_id;
      by_id.reserve(static_cast<std::size_t>(EOLPers->Count()));
      for (int i = 0; i < EOLPers->Count(); ++i)
        if (auto* p = dynamic_cast<master::Type_Pers_obj*>(EOLPers->Items(i))) by_id.emplace(p->EmployeeId(), p);
      for (int r = 0; r < rows; ++r) {
        master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
        if (e == nullptr) continue;
        const auto it = by_id.find(e->EmployeeId());
        e->SetPersonalRecord(it == by_id.end() ? nullptr : it->second);
      }
    } else {
      try {
        EOLPers->OpenStream();
        for (int r = 0; r < rows; ++r) {
          master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
          if (e == nullptr) continue;
          master::TPersMemRecord record;
          const master::TPersReadResult read =
              EOLPers->Stream()->ReadRecord(record, e->Ppos(), e->EmployeeId(), false, "XX", 0);
          if (read == master::TPersReadResult::NotRead || read == master::TPersReadResult::IdMismatch)
            throw std::runtime_error("pers record");
          auto person = std::make_unique<master::Type_Pers_obj>(record);
          // The employee gets a plain pointer; the list takes ownership just below. Moving the
          // unique_ptr does not move the object, so the link stays valid as long as EOLPers lives.
          e->SetPersonalRecord(person.get());
          EOLPers->Add(std::move(person));
        }
        EOLPers->CloseFile();
      } catch (const std::exception&) {
        EOLPers->CloseFile();
        platform::show_message("Chyba", "Nepodařilo se otevřít nebo dočíst personální údaje ke kmenovým údajům",
                               'E');
        return false;
      }
    }
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Nepodařilo se naplnit personální údaje\rKontaktujte prosím naši firmu.", 'E');
    return false;
  }
  // What follows writes to the personnel file, so it runs only on request, not for an archive
  // list, and only where the company's switch is on.
  if (!syncMail || archive || !params::ClientMarkerFileSwitch(company_id)) return true;
  // The payslip-by-mail switch is kept in both records; the master's counts.
  for (int r = 0; r < RowCount(indexNo); ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, indexNo);
    auto* person = e ? dynamic_cast<master::Type_Pers_obj*>(e->PersonalRecord()) : nullptr;
    if (person == nullptr) continue;
    // Brought to 1 or 0 so that it can be compared with the stored byte. With the master's flag on
    // and 0 stored, the record is written with 1; records that already agree are not written.
    const std::uint8_t wanted = e->m().flag(kmen::VYPLATNILISTKYMAILEM) ? 1 : 0;
    if (person->Record().u8(persmem::VYPLATNI_LISTKY_E_MAILEM) == wanted) continue;
    master::TPersMemRecord record = person->Record();
    record.set(persmem::VYPLATNI_LISTKY_E_MAILEM, wanted);
    bool written = false;
    try {
      // Opened at the first record that differs and then used for the rest, so a list in agreement
      // does not open the file for writing.
      if (!EOLPers->Stream()) EOLPers->OpenStream();
      written = EOLPers->Stream()->WriteRecord(record, true);
    } catch (const std::exception&) {
      written = false;
    }
    if (!written) {
      platform::show_message("Chyba",
                             "Nepodařilo se uložit personální větu při spec. akci VLmailem\r"
                             "Kontaktujte prosím naši firmu.",
                             'E');
      return false;
    }
    // The loaded record changes only after the file has taken the new value, so a failed write
    // leaves the two alike.
    person->SetRecord(record);
  }
  return true;
}

// ---- employee list and wage sheets ---------------------------------------------------

bool TExtTableIndexFilter::SharedMasterUsable() {
  const base::TGlobal* g = base::Global();
  const TExtTableIndexFilter* shared = SharedMasterView();
  // The lists are tested along with the flags because LoadFromSharedMaster uses the view's
  // employee list without a check of its own. An anonymous run does not use the shared master even
  // when it is loaded.
  return g && g->UseVirtualMaster && g->VirtualMasterLoaded && shared && shared->EOLKmen && shared->EOLMzlPol &&
         !AnonymousRun();
}

// Only the shared view itself reads into the `full` tables. Other views use `filtered` on the same
// employee records, so their selections leave the complete sheets alone.
bool TExtTableIndexFilter::ReadsIntoFullStorage() const { return SharedMasterOn() && JeGlobal && !AnonymousRun(); }

namespace {

// Reads an employee's sheets when they are first looked at and frees those
// of the employee read before: one employee's at a time.
class TSheetsOfOneEmployee final : public payrolldata::TWageSheetsOnDemand {
 public:
  TSheetsOfOneEmployee(std::unique_ptr<payrolldata::TMzlPolStream> stream, core::TItemFilter filter, int from,
                       int to, int mode)
      : stream_(std::move(stream)), filter_(std::move(filter)), from_(from), to_(to), mode_(mode) {}
  ~TSheetsOfOneEmployee() override { FreeCurrent(); }
  TSheetsOfOneEmployee(const TSheetsOfOneEmployee&) = delete;
  TSheetsOfOneEmployee& operator=(const TSheetsOfOneEmployee&) = delete;

  // Asking again for the current employee costs nothing; asking for another frees the sheets of
  // the one before, so pointers into those must not be kept across the change.
  void Read(master::Type_Kmen_obj& employee, payrolldata::TKmenWageLists& t) override {
    if (&t == current_) return;
    FreeCurrent();
    // Marked before the read: the read's own looks at the tables find
    // them the current ones.
    current_ = &t;
    t.filtered.Clear();
    // Each employee's entries in a list of his own, so that they go with him.
    t.filtered_items = payrolldata::TExtObjectListMzlPol::Create();
    // The count taken over from the read before goes with the stream, so a new list does not start
    // without it. The stream is taken away again below, because the list stays with the employee
    // while the stream belongs to this reader.
    t.filtered_items->UseStream(stream_.get(), known_records_);
    (void)t.filtered_items->LoadForMaster(employee, t.filtered, filter_, from_, to_, mode_, false);
    known_records_ = t.filtered_items->KnownRecords();
    t.filtered_items->UseStream(nullptr);
    t.mode = mode_;
    t.WageLists = &t.filtered;
  }
  // To be called before an employee's tables go or are emptied from elsewhere. Otherwise the next
  // Read, or this reader's end, would reach into tables that no longer exist.
  void Forget(const payrolldata::TKmenWageLists& t) override {
    if (&t == current_) current_ = nullptr;
  }

 private:
  void FreeCurrent() {
    if (!current_) return;
    // The table lets go of the entries before their list goes.
    current_->filtered.Clear();
    current_->filtered_items.reset();
    current_ = nullptr;
  }

  std::unique_ptr<payrolldata::TMzlPolStream> stream_;
  core::TItemFilter filter_;
  int from_, to_, mode_;
  // The stream's records as the last read counted them.
  std::int32_t known_records_ = 0;
  // Points into an employee's tables without owning them; null when nobody's sheets are held.
  payrolldata::TKmenWageLists* current_ = nullptr;
};

}  // namespace

// Drops the result, so the caller does not learn whether the sheets come on demand or were all
// read at once by the ordinary load.
void TExtTableIndexFilter::NaplnData_Kmen_SheetsOnDemand(const TEmployeeFilter& employeeFilter,
                                                         const core::TItemFilter& itemFilter, int fromMonth,
                                                         int toMonth, int mode, bool keep30, bool keep40,
                                                         bool keepMarked) {
  (void)FillSheetsOnDemand(employeeFilter, itemFilter, fromMonth, toMonth, mode, keep30, keep40, keepMarked, false, 0,
                           -1);
}

// Takes the master records from `first` up to `end`; a negative `end` means to the end of the
// file. The result has to be looked at: on false the list holds the whole company and not the
// range.
bool TExtTableIndexFilter::SheetsOnDemandForRecordRange(const TEmployeeFilter& employeeFilter, int fromMonth,
                                                        int toMonth, int mode, bool keep30, bool keep40,
                                                        bool keepMarked, std::int32_t first, std::int32_t end) {
  return FillSheetsOnDemand(employeeFilter, {}, fromMonth, toMonth, mode, keep30, keep40, keepMarked, true, first,
                            end);
}

// The records given by number replace the range, which is passed as 0 and -1 and not used. As with
// the range, false means that the list holds the whole company.
bool TExtTableIndexFilter::SheetsOnDemandForRecords(const TEmployeeFilter& employeeFilter, int fromMonth,
                                                    int toMonth, int mode, bool keep30, bool keep40,
                                                    bool keepMarked, const std::vector<std::int32_t>& records) {
  return FillSheetsOnDemand(employeeFilter, {}, fromMonth, toMonth, mode, keep30, keep40, keepMarked, true, 0, -1,
                            &records);
}

bool TExtTableIndexFilter::FillSheetsOnDemand(const TEmployeeFilter& employeeFilter,
                                              const core::TItemFilter& itemFilter, int fromMonth, int toMonth,
                                              int mode, bool keep30, bool keep40, bool keepMarked, bool in_place,
                                              std::int32_t first, std::int32_t end,
                                              const std::vector<std::int32_t>* records) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::string path = sp ? sp->GetWageListFilePath(false) : std::string();
  std::error_code ec;
  // Reading on demand needs the wage list file and a view that does not live on the shared master.
  // Otherwise the ordinary load fills everything, without regard to first, end or records, and
  // false tells the caller so.
  if ((!JeGlobal && SharedMasterUsable()) || ReadsIntoFullStorage() || !sp || !std::filesystem::exists(path, ec)) {
    NaplnData_Kmen_MzlPol(employeeFilter, itemFilter, fromMonth, toMonth, mode, false, keep30, keep40, keepMarked);
    return false;
  }
  // The employees of a fill before no longer read through the reader it
  // replaces; a block's list leaves its master file to the next block.
  if (EOLKmen) ReleaseWageSheets(-1);
  FreeEmployeeList();
  // The load gives each employee a plain pointer to the newest reader, on_demand_.back(), so the
  // reader has to stay in this vector as long as those employees may be looked at.
  on_demand_.push_back(std::make_unique<TSheetsOfOneEmployee>(
      payrolldata::TMzlPolStream::CreateForReadInPlace(path), itemFilter, fromMonth, toMonth, mode));
  // The flag applies to this one load and is taken back on a throw too. Left on, it would make the
  // next ordinary load skip opening the wage list stream and hang its employees on this old
  // reader.
  fill_on_demand_ = true;
  try {
    LoadFromFiles(employeeFilter, itemFilter, fromMonth, toMonth, mode, false, keep30, keep40, keepMarked, in_place,
                  first, end, records);
  } catch (...) {
    fill_on_demand_ = false;
    throw;
  }
  fill_on_demand_ = false;
  return true;
}

// The ordinary way to fill the view. With preFilter the sheets are read before employeeFilter is
// asked, so the filter can look at them; without it they are read only for the employees the
// filter accepted, which spares the reading for the rest.
void TExtTableIndexFilter::NaplnData_Kmen_MzlPol(const TEmployeeFilter& employeeFilter,
                                                 const core::TItemFilter& itemFilter, int fromMonth, int toMonth,
                                                 int mode, bool preFilter, bool keep30, bool keep40,
                                                 bool keepMarked) {
  // The shared master view itself is always read from the files.
  if (!JeGlobal && SharedMasterUsable())
    LoadFromSharedMaster(*SharedMasterView(), employeeFilter, itemFilter, fromMonth, toMonth, mode, preFilter, keep30,
                         keep40, keepMarked);
  else
    LoadFromFiles(employeeFilter, itemFilter, fromMonth, toMonth, mode, preFilter, keep30, keep40, keepMarked);
}

// Goes to the files even when a shared master is loaded. An empty keepsId is passed on as null,
// meaning no test by ID. The pointer to it is used only during this call.
void TExtTableIndexFilter::LoadEmployeeRangeFromFiles(const TEmployeeFilter& employeeFilter,
                                                      const core::TItemFilter& itemFilter, int fromMonth,
                                                      int toMonth, int mode, bool preFilter, bool keep30,
                                                      bool keep40, bool keepMarked, std::int32_t first,
                                                      std::int32_t end,
                                                      const std::function<bool(std::int32_t)>& keepsId) {
  LoadFromFiles(employeeFilter, itemFilter, fromMonth, toMonth, mode, preFilter, keep30, keep40, keepMarked, true,
                first, end, nullptr, keepsId ? &keepsId : nullptr);
}

void TExtTableIndexFilter::LoadEmployeeRecordsFromFiles(const TEmployeeFilter& employeeFilter,
                                                        const core::TItemFilter& itemFilter, int fromMonth,
                                                        int toMonth, int mode, bool preFilter, bool keep30,
                                                        bool keep40, bool keepMarked,
                                                        const std::vector<std::int32_t>& records) {
  LoadFromFiles(employeeFilter, itemFilter, fromMonth, toMonth, mode, preFilter, keep30, keep40, keepMarked, true, 0,
                -1, &records);
}

bool TExtTableIndexFilter::FillsFromSharedMaster() const { return !JeGlobal && SharedMasterUsable(); }

// Selects from records that are already in memory. The employees stay the property of `shared`, so
// it has to outlive this view's list.
void TExtTableIndexFilter::LoadFromSharedMaster(TExtTableIndexFilter& shared, const TEmployeeFilter& employeeFilter,
                                                const core::TItemFilter& itemFilter, int fromMonth, int toMonth,
                                                int mode, bool preFilter, bool keep30, bool keep40,
                                                bool keepMarked) {
  EOLMzlPol = payrolldata::TExtObjectListMzlPol::CreateNotOwning(mode);
  EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  master::TExtObjectListKmen& list = *EOLKmen;
  master::TExtObjectListKmen& source = *shared.EOLKmen;
  // Views of the shared records: freeing this list frees none of them.
  list.SetOwnsObjects(false);
  list.SourceKind = source.SourceKind;
  list.MonthSelector = source.MonthSelector;
  list.KeepStatus30 = keep30;
  list.KeepStatus40 = keep40;
  list.KeepCancelled = keepMarked;
  list.MaxPersPos = -1;
  // Starts above any month so that the minimum works: first months 4 and 2 give 2. When no
  // employee passes the status test it is still 13 at the end and is turned into 0, on a throw as
  // well.
  list.FirstWageMonth = 13;
  const int n = source.Count();
  try {
    list.ProgressBegin("Plnění z global kmene a mzdových listů", -1, n);
    for (int i = 0; i < n; ++i) {
      auto* e = static_cast<master::Type_Kmen_obj*>(source.Items(i));
      // Taken before the status test, so it covers the skipped records too. FirstWageMonth below
      // is taken after that test but before employeeFilter, so employees the filter rejects still
      // count in it.
      list.MaxPersPos = std::max<std::int32_t>(list.MaxPersPos, e->m().i32(kmen::PPOS));
      if (SkippedByStatus(*e, keep30, keep40, keepMarked)) continue;
      list.FirstWageMonth = static_cast<std::uint8_t>(
          std::min<std::int32_t>(list.FirstWageMonth, e->m().i32(kmen::MZLPOSPRVNINENULMES)));
      if (preFilter) EOLMzlPol->FilterFromMaster(*e, itemFilter, fromMonth, toMonth, mode);
      if (employeeFilter && !employeeFilter(*e)) continue;
      if (!preFilter) EOLMzlPol->FilterFromMaster(*e, itemFilter, fromMonth, toMonth, mode);
      // Mode and table pointer are set on the shared record itself, so every view showing this
      // employee sees what the latest fill chose.
      payrolldata::TKmenWageLists& tables = payrolldata::WageListTablesOf(*e);
      tables.mode = mode;
      tables.WageLists = &tables.filtered;
      list.AddRef(e);
      list.ProgressStep(PositionText(i, n - 1), i);
    }
  } catch (...) {
    if (list.FirstWageMonth == 13) list.FirstWageMonth = 0;
    list.ProgressEnd();
    throw;
  }
  if (list.FirstWageMonth == 13) list.FirstWageMonth = 0;
  list.ProgressEnd();
}

// Picks the streams, builds a filter that both reads an employee's sheets and decides whether he
// stays, and lets the employee list run it over the master file. With in_place only the given
// records or range are read; otherwise the whole file, and first, end, records and keepsId do not
// apply.
void TExtTableIndexFilter::LoadFromFiles(const TEmployeeFilter& employeeFilter, const core::TItemFilter& itemFilter,
                                         int fromMonth, int toMonth, int mode, bool preFilter, bool keep30,
                                         bool keep40, bool keepMarked, bool in_place, std::int32_t first,
                                         std::int32_t end, const std::vector<std::int32_t>* records,
                                         const std::function<bool(std::int32_t)>* keepsId) {
  // The block before goes first, so that two are never held at once.
  if (in_place) FreeEmployeeList();
  EOLMzlPol = payrolldata::TExtObjectListMzlPol::Create();
  // The files of the load before serve this one only as long as each is
  // still the file at its path; any other is opened as a load of its own
  // opens it.
  const bool kept = in_place && keep_files_;
  // Moved out of the member in any case, so a stream that does not fit this load closes with the
  // local pointer instead of waiting for a later one.
  std::unique_ptr<master::TKmenStream> master_file = std::move(kept_master_);
  if (!kept) {
    wage_stream_.reset();
    master_file.reset();
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp) {
    const std::string path = sp->GetWageListFilePath(false);
    // Both tests are needed: the path can differ from the one of the load before, and the file at
    // the same path can have been replaced while the stream still holds the old one.
    if (wage_stream_ && (wage_stream_->GetFileName() != path || !wage_stream_->StandsOnFilesAtPaths()))
      wage_stream_.reset();
    std::error_code ec;
    // Read on demand, the sheets come through the reader's own stream.
    if (!wage_stream_ && !fill_on_demand_ && std::filesystem::exists(path, ec))
      wage_stream_ = in_place ? payrolldata::TMzlPolStream::CreateForReadInPlace(path)
                              : payrolldata::TMzlPolStream::CreateForRead(path, 0);
    if (master_file && (master_file->GetFileName() != sp->GetMasterFilePath() || !master_file->StandsOnFilesAtPaths()))
      master_file.reset();
  } else {
    wage_stream_.reset();
    master_file.reset();
  }
  EOLMzlPol->UseStream(wage_stream_.get());
  if (in_place && sp && kept_sheet_heads_ && kept_sheet_heads_->Path() == sp->GetWageListFilePath(false) &&
      kept_sheet_heads_->FileUnchanged())
    EOLMzlPol->UseKeptHeads(kept_sheet_heads_);
  const bool full = ReadsIntoFullStorage();
  const bool on_demand = fill_on_demand_ && !on_demand_.empty();
  // Whether sheets can be had at all. Read on demand they can, although wage_stream_ is then empty
  // on purpose.
  const bool file = wage_stream_ != nullptr || on_demand;
  // The fallback for a missing file is meant for the shared master only; the
  // message says so once per load, not once per employee.
  bool warned = false;
  // Has to choose the table by the same rule as keep() below, or the sheets would be read into one
  // table and looked for in the other.
  const auto storage = [full](master::Type_Kmen_obj& e) -> payrolldata::TMzlMonthTable& {
    payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(e);
    return full ? t.full : t.filtered;
  };
  const auto keep = [&](master::Type_Kmen_obj& e) {
    payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(e);
    t.mode = mode;
    t.WageLists = full ? &t.full : &t.filtered;
  };
  const auto read = [&](master::Type_Kmen_obj& e) {
    (void)EOLMzlPol->LoadForMaster(e, storage(e), itemFilter, fromMonth, toMonth, mode, false);
  };
  // Called for each master record the list reads; false drops the record. On demand, the employee
  // gets his reader first and nothing is read unless someone looks. With a file, the sheets are
  // read before or after employeeFilter as preFilter says, and sheets read for a rejected employee
  // are cleared. The last branch serves a missing file.
  core::TItemFilter filter = [&](core::TObject* item, int) {
    auto& e = *static_cast<master::Type_Kmen_obj*>(item);
    if (on_demand) {
      // The filter's own looks at the sheets read them.
      keep(e);
      payrolldata::WageListTablesOf(e).on_demand = on_demand_.back().get();
      return !employeeFilter || employeeFilter(e);
    }
    if (file) {
      // The filter reads the sheets through the accessors, which look
      // where keep() points them.
      if (preFilter) {
        read(e);
        keep(e);
      }
      if (employeeFilter && !employeeFilter(e)) {
        if (preFilter) storage(e).Clear();
        return false;
      }
      if (!preFilter) read(e);
      keep(e);
      return true;
    }
    // A filter that wants to see sheets cannot be answered without the file, so nobody is kept.
    // Without preFilter the employees stay and get an empty table for each month, so that readers
    // find the months present.
    if (preFilter) return false;
    if (employeeFilter && !employeeFilter(e)) return false;
    keep(e);
    for (int m = 1; m <= payrolldata::kWageListMonthCount; ++m) storage(e).MakeMonth(m);
    if (!full && !warned) {
      warned = true;
      InternalError(
          "Funkce \"NaplnData_Kmen_MzlPol\" použita v 01/IN pro naplnění ne-globálních datKontaktuje prosím naši "
          "firmu");
    }
    return true;
  };
  EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  // The list's bar says that the wage sheets are read with the employees.
  const master::TScopedMasterLoadCaption caption("Čtení kmene a mzdových listů", -1);
  try {
    if (in_place) {
      // LoadRecords and LoadRecordRange take no status arguments, so the switches are set on the
      // list beforehand. The other branch passes them to LoadWithStatuses, with 0 in the place
      // where a load that keeps status 31 passes 31.
      EOLKmen->KeepStatus31 = false;
      EOLKmen->KeepStatus30 = keep30;
      EOLKmen->KeepStatus40 = keep40;
      EOLKmen->KeepCancelled = keepMarked;
      if (keepsId != nullptr) EOLKmen->KeepsId = *keepsId;
      // The list reads the master file it is given as it reads one it opens
      // itself, at the path it would open.
      if (master_file) {
        EOLKmen->SetFileName(master_file->GetFileName());
        EOLKmen->SetFileStream(std::move(master_file));
      }
      if (records != nullptr)
        (void)EOLKmen->LoadRecords(filter, *records);
      else
        (void)EOLKmen->LoadRecordRange(filter, first, end < 0 ? std::numeric_limits<std::int32_t>::max() : end);
    } else {
      (void)EOLKmen->LoadWithStatuses(filter, 0, keep30, keep40, keepMarked);
    }
  } catch (...) {
    // After a failure the wage list stream is closed even when files are kept between loads, so
    // the next block opens it anew and does not go on from an unknown state.
    EOLKmen->KeepsId = nullptr;
    EOLMzlPol->UseStream(nullptr);
    wage_stream_.reset();
    throw;
  }
  // The list keeps no test of the caller's beyond the load it was given for.
  EOLKmen->KeepsId = nullptr;
  // The sheets' list lives on after this load and holds only a plain pointer to the stream, so it
  // is detached before the stream can go.
  EOLMzlPol->UseStream(nullptr);
  if (!kept) wage_stream_.reset();
}

// Switching on only sets the flag; the following block loads then leave their files open.
// Switching off closes everything kept at once, so it belongs at the end of a run by blocks.
void TExtTableIndexFilter::KeepFilesBetweenLoads(bool on) {
  keep_files_ = on;
  if (on) return;
  kept_master_.reset();
  wage_stream_.reset();
  // No list may refer to the kept payments once they go.
  if (kept_payments_) ReleaseTaxPayments();
  kept_payments_.reset();
}

// The master stream belongs to the list and would close with it, so it is taken out first. When
// the list has none to give, a stream kept earlier stays.
void TExtTableIndexFilter::FreeEmployeeList() {
  if (keep_files_ && EOLKmen) {
    std::unique_ptr<master::TKmenStream> file = EOLKmen->TakeFileStream();
    if (file) kept_master_ = std::move(file);
  }
  EOLKmen.reset();
}

// Adds sheets to an employee list that is already loaded. Sheets of the processed year are
// selected from the shared master when that is usable and the list's MonthSelector is 0; last
// year's are read from their file in any case.
void TExtTableIndexFilter::LoadWageSheets(int fromMonth, int toMonth, int mode, int indexNo, bool lastYear,
                                          const core::TItemFilter& itemFilter) {
  if (!EOLKmen) return;
  const int n = EOLKmen->CountOf(indexNo);
  const auto row = [&](int i) { return static_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(i, indexNo)); };
  if (!lastYear && !JeGlobal && SharedMasterUsable() && EOLKmen->MonthSelector == 0) {
    // A new selection on every call; the one it replaces held only views.
    EOLMzlPol = payrolldata::TExtObjectListMzlPol::CreateNotOwning(mode);
    EOLKmen->ProgressBegin("Plnění z global kmene a mzdových listů", -1, n - 1);
    for (int i = 0; i < n; ++i) {
      master::Type_Kmen_obj* e = row(i);
      if (!e) continue;
      EOLKmen->ProgressStep(PositionText(i, n - 1), i);
      EOLMzlPol->FilterFromMaster(*e, itemFilter, fromMonth, toMonth, mode);
      payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(*e);
      t.WageLists = &t.filtered;
    }
    EOLKmen->ProgressEnd();
    return;
  }
  std::unique_ptr<payrolldata::TExtObjectListMzlPol>& slot = lastYear ? EOLMzlPolLR : EOLMzlPol;
  // Sheets already read are not read again, even when the months, mode or filter differ this time.
  // For the processed year ReleaseWageSheets empties the slot. A missing file leaves it empty, so
  // a later call tries again.
  if (slot) return;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return;
  const std::string path = sp->GetWageListFilePath(lastYear);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  slot = payrolldata::TExtObjectListMzlPol::Create();
  try {
    // Read where it lies: the sheets are read once, employee by employee,
    // and a copy of the whole file would double what the run holds.
    auto stream = payrolldata::TMzlPolStream::CreateForReadInPlace(path);
    slot->UseStream(stream.get());
    EOLKmen->ProgressBegin(lastYear ? "Čtení mzdových listů loňský rok" : "Čtení mzdových listů", -1, n - 1);
    for (int i = 0; i < n; ++i) {
      master::Type_Kmen_obj* e = row(i);
      if (!e) continue;
      EOLKmen->ProgressStep(PositionText(i, n - 1), i);
      // Last year's sheets go to `previous` and leave WageLists alone, so both years can hang on
      // one employee while the accessors still find the processed year.
      payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(*e);
      (void)slot->LoadForMaster(*e, lastYear ? t.previous : t.filtered, itemFilter, fromMonth, toMonth, mode,
                                lastYear);
      if (!lastYear) t.WageLists = &t.filtered;
    }
    EOLKmen->ProgressEnd();
    slot->UseStream(nullptr);
  } catch (...) {
    EOLKmen->ProgressEnd();
    // An empty slot lets a later call read again; left filled, it would pass for a finished load.
    slot.reset();
    throw;
  }
}

// Clears the tables of the rows in indexNo, then frees the list of entries as a whole. The index
// list must therefore take in every employee who has sheets, as -1 does.
void TExtTableIndexFilter::ReleaseWageSheets(int indexNo) {
  if (EOLKmen) {
    const int n = EOLKmen->CountOf(indexNo);
    for (int i = 0; i < n; ++i) {
      auto* e = static_cast<master::Type_Kmen_obj*>(EOLKmen->GetItemChecked(i, indexNo));
      payrolldata::TKmenWageLists* t = e ? payrolldata::WageListTablesOrNull(*e) : nullptr;
      if (!t) continue;
      if (t->on_demand) {
        // The reader must forget the table while the pointer to the reader is still there, or it
        // would later clear a table it takes for its current one.
        t->on_demand->Forget(*t);
        t->on_demand = nullptr;
      }
      // The shared view gives up its complete sheets. Any other view clears only its selection and
      // points the employee back to `full`, because on a shared record those sheets belong to the
      // shared view.
      if (JeGlobal) {
        t->full.Clear();
      } else {
        t->filtered.Clear();
        t->WageLists = &t->full;
      }
    }
  }
  EOLMzlPol.reset();
}

// Splits a span crossing the turn of the year into two loads. With a first run of months 10 to 12
// and a second of 1 to 2, months 10 to 12 go to `previous` from last year's file and months 1 to 2
// come from the processed year.
void TExtTableIndexFilter::LoadWageSheetsForPeriods(const payrolldata::Type_PromProVypPrumerZaObdobi_obj& periods,
                                                    int indexNo) {
  // The span's first run lies in last year, its second in the processed one.
  if (periods.PreviousYearUsed())
    LoadWageSheets(periods.FirstRunStart().MES, periods.FirstRunEnd().MES, 2, indexNo, true, {});
  if (periods.ProcessedYearUsed())
    LoadWageSheets(periods.SecondRunStart().MES, periods.SecondRunEnd().MES, 2, indexNo, false, {});
}

// Keeps an employee whom employeeFilter accepts on this year's sheets or, failing that,
// secondFilter on last year's. Each year has its own switch for reading the sheets before its
// filter is asked. Kept employees end up with both years read, last year's in `previous`.
void TExtTableIndexFilter::LoadEmployeesWithBothYears(const TEmployeeFilter& employeeFilter,
                                                      const TEmployeeFilter& secondFilter,
                                                      const core::TItemFilter& thisYearItemFilter,
                                                      const core::TItemFilter& lastYearItemFilter, int fromMonth,
                                                      int toMonth, int mode, bool preFilter,
                                                      bool lastYearPreFilter) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const auto existing = [](const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
  };
  std::unique_ptr<payrolldata::TMzlPolStream> last_stream;
  std::unique_ptr<payrolldata::TMzlPolStream> this_stream;
  EOLMzlPolLR = payrolldata::TExtObjectListMzlPol::Create();
  if (sp && existing(sp->GetWageListFilePath(true)))
    last_stream = payrolldata::TMzlPolStream::CreateForRead(sp->GetWageListFilePath(true), 0);
  EOLMzlPolLR->UseStream(last_stream.get());
  const bool shared = !JeGlobal && SharedMasterUsable();
  if (!shared) {
    EOLMzlPol = payrolldata::TExtObjectListMzlPol::Create();
    if (sp && existing(sp->GetWageListFilePath(false)))
      this_stream = payrolldata::TMzlPolStream::CreateForRead(sp->GetWageListFilePath(false), 0);
    EOLMzlPol->UseStream(this_stream.get());
  } else {
    EOLMzlPol = payrolldata::TExtObjectListMzlPol::CreateNotOwning(mode);
  }
  // Without this year's sheets employeeFilter is not asked at all, and secondFilter alone decides.
  const bool this_year = shared || this_stream != nullptr;
  const bool full = !shared && ReadsIntoFullStorage();
  const auto storage = [full](master::Type_Kmen_obj& e) -> payrolldata::TMzlMonthTable& {
    payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(e);
    return full ? t.full : t.filtered;
  };
  const auto read_this = [&](master::Type_Kmen_obj& e) {
    if (shared) {
      EOLMzlPol->FilterFromMaster(e, thisYearItemFilter, fromMonth, toMonth, mode);
    } else if (this_stream) {
      (void)EOLMzlPol->LoadForMaster(e, storage(e), thisYearItemFilter, fromMonth, toMonth, mode, false);
    } else {
      // With no file for this year the employee still gets an empty table for each month, so that
      // readers find the months present.
      for (int m = 1; m <= payrolldata::kWageListMonthCount; ++m) storage(e).MakeMonth(m);
    }
  };
  const auto read_last = [&](master::Type_Kmen_obj& e) {
    if (last_stream)
      (void)EOLMzlPolLR->LoadForMaster(e, payrolldata::WageListTablesOf(e).previous, lastYearItemFilter, 1,
                                       payrolldata::kWageListMonthCount, mode, true);
  };
  // Whether the record is kept; what was read for a record left out goes.
  const auto decide = [&](master::Type_Kmen_obj& e) {
    bool this_read = false;
    bool last_read = false;
    bool accepted = false;
    if (this_year) {
      if (preFilter) {
        read_this(e);
        this_read = true;
      }
      // A filter that is not given accepts everyone, so without employeeFilter the second one is
      // not reached as long as this year's sheets exist.
      accepted = !employeeFilter || employeeFilter(e);
    }
    if (!accepted) {
      if (lastYearPreFilter) {
        read_last(e);
        last_read = true;
      }
      accepted = !secondFilter || secondFilter(e);
      if (!accepted) {
        if (!shared) {
          payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(e);
          if (last_read || !this_year) t.previous.Clear();
          if (this_read) storage(e).Clear();
        }
        return false;
      }
    }
    // Reads only what the filters have not caused to be read. With preFilter on and an employee
    // accepted by the first filter, this year is already there and only last year is read; with
    // neither switch on, both are read here.
    if (!this_read) read_this(e);
    if (!last_read) read_last(e);
    payrolldata::TKmenWageLists& t = payrolldata::WageListTablesOf(e);
    t.mode = mode;
    t.WageLists = full ? &t.full : &t.filtered;
    return true;
  };
  // The streams are locals of this method while the lists live on, so both ways out, normal and by
  // exception, must detach them.
  const auto close = [&] {
    EOLMzlPolLR->UseStream(nullptr);
    if (!shared) EOLMzlPol->UseStream(nullptr);
  };
  try {
    if (shared) {
      EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      master::TExtObjectListKmen& list = *EOLKmen;
      master::TExtObjectListKmen& source = *SharedMasterView()->EOLKmen;
      list.SetOwnsObjects(false);
      list.SourceKind = source.SourceKind;
      list.MonthSelector = source.MonthSelector;
      const int n = source.Count();
      list.ProgressBegin("Plnění z global kmene a mzdových listů", -1, n);
      for (int i = 0; i < n; ++i) {
        auto* e = static_cast<master::Type_Kmen_obj*>(source.Items(i));
        if (!decide(*e)) continue;
        list.AddRef(e);
        list.ProgressStep(PositionText(i, n - 1), i);
      }
      list.ProgressEnd();
    } else {
      EOLKmen = std::make_unique<master::TExtObjectListKmen>();
      const core::TItemFilter filter = [&](core::TObject* item, int) {
        return decide(*static_cast<master::Type_Kmen_obj*>(item));
      };
      // Work statuses 30, 31, 40 and marked records are all kept.
      (void)EOLKmen->LoadWithStatuses(filter, 31, true, true, true);
    }
  } catch (...) {
    if (EOLKmen) EOLKmen->ProgressEnd();
    close();
    throw;
  }
  close();
}

// Uses a view of its own, so the caller's rows are not touched. All statuses and cancelled records
// are read, because the highest ID may sit on one of them. IDs 5, 12 and 7 give 12, an empty
// master gives 0 with true, and a failed load gives false.
bool TExtTableIndexFilter::MaxEmployeeId(std::int32_t& id) {
  id = 0;
  try {
    TExtTableIndexFilter all;
    all.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    if (all.EOLKmen->LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded) return false;
    for (int i = 0; i < all.EOLKmen->Count(); ++i)
      id = std::max(id, static_cast<master::Type_Kmen_obj*>(all.EOLKmen->Items(i))->EmployeeId());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Restores a blank label of the master file. True means that the label was written, or that there
// is no file, or only an empty one that is now removed. A label that already carries data gives
// false and is left as it is.
bool TExtTableIndexFilter::RepairMasterLabel() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return false;
  const std::string path = sp->GetMasterFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  auto stream = master::TKmenStream::CreateWithSecondFile(path);
  if (stream->GetFileSize() == 0) {
    // The stream is closed before the removal, since Windows can refuse to delete a file that is
    // still open.
    stream.reset();
    std::filesystem::remove(path, ec);
    return true;
  }
  if (!stream->CheckFileLength("KMENE")) return false;
  const base::TReadLockResult read = stream->ReadFileLabel('K', true);
  if (read == base::TReadLockResult::ReadButLocked) {
    platform::show_message("Nelze \"zamknout\"", "Se jmenovkou souboru kmene se právě pracuje, data nelze měnit",
                           'W');
    return false;
  }
  if (read != base::TReadLockResult::Read || !stream->Label()) return false;
  const base::TFileLabel& old = *stream->Label();
  // Only a blank label is restored; one that carries a period is the file's.
  if (old.PlantNumber != 0 || old.Year != 2000 || old.Month != 0 || old.RecordLength != 0) {
    stream->UnlockAll();
    return false;
  }
  // Found while the label is still locked, which is why the ways out by failure from here on
  // unlock it first.
  std::int32_t max_id = 0;
  if (!MaxEmployeeId(max_id)) {
    stream->UnlockAll();
    platform::show_message("Nelze zjistit MaxID", "Nelze zjistit nejvyšší ID Kmene", 'W');
    return false;
  }
  if (!master::FillKmenLabel(*stream)) {
    stream->UnlockAll();
    return false;
  }
  base::TFileLabel& label = *stream->Label();
  label.SetExtraValue(static_cast<std::uint32_t>(max_id));
  label.Byte(12) = 1;
  // OUT carries its own month; IN the month before (December in January).
  if (label.StateLetter == 'O') {
    label.Byte(13) = label.Month;
  } else {
    label.StateLetter = 'I';
    label.Byte(13) = static_cast<std::uint8_t>(label.Month == 1 ? 12 : label.Month - 1);
  }
  return stream->WriteFileLabel('K', true);
}

}  // namespace pel::tableview
