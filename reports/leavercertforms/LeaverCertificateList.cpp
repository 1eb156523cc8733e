/*
 * Runs the modal list of leavers' certificates and routes its two row actions to an edit form or
 * to a print. OpenCertificateList puts the screen into the context's state, declares the columns,
 * builds the form and blocks until it closes. Grid rows index straight into the certificate list,
 * but a selection travels as employee ID texts, which GetExportData turns into the list's current
 * index list. The prints read that index list, so it has to be set before them and freed after
 * them. The edit forms hold references to the record and the list, so the screen must outlive
 * them.
 */
#include "reports/leavercertforms/LeaverCertificateList.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "params/users/user_rights.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "reports/leavercertforms/F_14PotUP.h"
#include "reports/leavercertprint/LeaverCertificatePrint.h"
#include "reports/leavercerts/LeaverCertificates.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/ChosenRows.h"

namespace pel::reports::leavercertforms {

namespace pd = payrolldata;

namespace {

// Kept in the application context, not in a global, so the open screen belongs to the current
// context. An empty pointer means that no list is open.
struct TListState {
  std::unique_ptr<TPotUPKovraRoluj> screen;
};

TListState& State() { return base::CurrentAppContext().LayerState<TListState>(); }

std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width, std::uint8_t align) {
  // The mask's first character is not counted in the length: "!9999990" has 8 characters and gives
  // 7, "!00" gives 2.
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  return ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, align == 1 ? 0 : 1, length, false, 0, 228,
                                 nullptr, long_caption, "", nullptr, false, false);
}

// Each source is optional. Without an open period, a logged-in user or company parameters, the
// matching facts keep their defaults, so year and month stay 0 and the texts stay empty.
CertificateFormFacts FactsOfPeriod() {
  CertificateFormFacts facts;
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    facts.year = period->PeriodYear();
    facts.month = period->PeriodMonth();
    facts.before_computation = period->PeriodStateLetter() == 'I';
  }
  // Called later by the form, so it captures nothing from this function. A record without an
  // employee answers its stored average, which leaves the figure as it was.
  facts.recompute_average = [](const pd::Type_PotUP_obj& record, core::TYPDATUM last_day) -> std::int32_t {
    const master::Type_Kmen_obj* employee = record.GetEmployee();
    return employee == nullptr ? record.AverageNet() : leavercerts::AverageNetWithLastDay(*employee, last_day);
  };
  // Both are output arguments shared by the lookups below; each is read only after its own lookup
  // has answered true. P085 is used as text, while P086 is used as a number, where 0 leaves the
  // function empty.
  std::string text;
  double value = 0;
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    if (user->GetItemByKey("Ucetni", text, value)) facts.accountant = core::TrimSpaces(text);
    if (user->GetItemByKey("Phone", text, value)) facts.accountant_phone = core::TrimSpaces(text);
  }
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    if (p->GetItemByKey("P085", text, value)) facts.representative = core::TrimSpaces(text);
    // The function's text from a freshly loaded profession code list.
    if (p->GetItemByKey("P086", text, value) && value != 0)
      facts.representative_function =
          leavercerts::PeriodCertificateSources().ProfessionText(static_cast<std::int32_t>(value));
  }
  return facts;
}

// The form lives on the stack and exec() blocks until it closes, so its references to the record
// and the list stay valid throughout. Any mode other than 1 gets the labour-office form.
void EditCertificateForm(TPotUPKovraRoluj& screen, pd::Type_PotUP_obj& record) {
  if (screen.Mode() == 1) {
    TF_14ZapL form(nullptr, screen.EditAllowed(), record, screen.Certificates(), FactsOfPeriod());
    form.exec();
  } else {
    TF_14PUP form(nullptr, screen.EditAllowed(), record, screen.Certificates(), FactsOfPeriod());
    form.exec();
  }
}

// Callers test the pointer first and then the single function, because a context may set just some
// of the openers.
const TLeaverCertFormOpeners* Openers() { return base::CurrentAppContext().FindLayerOpeners<TLeaverCertFormOpeners>(); }

}  // namespace

std::string CertificateListTitle(int mode) {
  return mode == 1 ? "Aktualizace / Tisk zápočtového listu" : "Aktualizace / Tisk formuláře čistého příjmu pro ÚP";
}

TPotUPKovraRoluj::TPotUPKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      mode_(mode),
      title_(CertificateListTitle(mode)) {
  // A caller that passes no view gets one owned by the screen; own_view_ keeps it alive while
  // DataObject points to it.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  // The position in this list is the choice number handed to GetExportData, so the order must stay
  // 0 all, 1 marked, 2 current row, 3 checked.
  selections_ = {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"};
  (void)DataObject->LoadPersonalData(false, true, -1);
  // The load's own result is dropped; whether the master list exists decides. It must be there
  // before the certificates, which are loaded against it.
  if (!DataObject->EOLKmen) throw std::runtime_error("the master list cannot be read");
  list_ = std::make_unique<pd::TExtObjectListPotUP>();
  if (list_->LoadForEmployees(leavercerts::CertificateLoadRule(mode), *DataObject->EOLKmen) != core::LoadResult::Loaded)
    throw std::runtime_error("the certificate file cannot be opened");
  RowSource = [this] { return list_->Count(); };
}

// The form goes first, while the list and the view it draws from still exist. The chosen index
// list goes next, because FreeChosenCertificates does nothing once list_ is empty.
TPotUPKovraRoluj::~TPotUPKovraRoluj() {
  FreeForm();
  FreeChosenCertificates();
  // Closing the list makes a written generated file the edited one.
  list_.reset();
}

bool TPotUPKovraRoluj::EditAllowed() const {
  const auto* stream = list_->GetFileStream();
  return stream != nullptr && stream->IsWritable();
}

// Each ident is the item number that GetCellText asks the record for. The kCertificateKey column
// also serves the selections and the lookup of the current row.
void TPotUPKovraRoluj::DeclareColumns() {
  AddColumn(Column("1", "Útvar", "Útvar", "!9999990", 60, 1));
  AddColumn(Column("2", "Os.Číslo", "Osobní Číslo", "!9999990", 60, 1));
  AddColumn(Column("2999", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 220, 0));
  AddColumn(Column(kCertificateKey, "ID Zam.", "ID zaměstnance", "!9999990", 60, 1));
  AddColumn(Column("6", "Narozen", "Datum narození", "!Ccccccccccc", 90, 0));
  AddColumn(Column("19", "DČ", "Druh činnosti", "!00", 35, 1));
  AddColumn(Column("18", "SČ", "Specifikace činnosti", "!0", 35, 1));
  AddColumn(Column("47", "Stav", "Pracovní stav", "!90", 42, 1));
}

void TPotUPKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The row counts from 0 without the header. Out of range, the cell stays empty because the text
  // was cleared first.
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  pd::Type_PotUP_obj& c = *list_->GetItem(row);
  double value = 0;
  if (c.GetItem({}, tableview::KeyNumber(Columns.Items(col)->Ident), value, text, 0)) text = core::TrimSpaces(text);
}

tableview::TExtTableIndexFilter* TPotUPKovraRoluj::GetExportData(int choice) {
  const tableview::TRolTexts values = tableview::ChosenKeyTexts(*this, kCertificateKey, choice);
  if (values.empty()) {
    core::ShowInfoBox(kNoChosenCertificate, 'W');
    return nullptr;
  }
  // Drops the previous selection, so that choice 0 leaves the whole list current. The return above
  // comes earlier and leaves the previous selection as it was.
  FreeChosenCertificates();
  if (choice == 0) return DataObject;  // the whole list
  chosen_.MakeByKeyTexts<pd::Type_PotUP_obj>(*list_, values, &pd::Type_PotUP_obj::EmployeeId);
  return DataObject;
}

void TPotUPKovraRoluj::FreeChosenCertificates() {
  if (list_) chosen_.Free();
}

void TPotUPKovraRoluj::ExecuteAction(int code) {
  // One grid row is only the header, so fewer than 2 means that there is nothing to act on.
  if (!Form || Form->Stringgrid->RowCount() < 2 || list_->Count() == 0) return;
  if (code == 1) {
    tableview::TRolTexts values;
    std::vector<int> rows;
    GetCurrentRowValue(kCertificateKey, values, rows);
    pd::Type_PotUP_obj* c = values.empty() ? nullptr : list_->FindByKey(tableview::KeyNumber(values.front()));
    if (c == nullptr) return;
    // Both positions are read before the form opens, because its event loop runs until it closes.
    // For the same reason Form is tested again before the row is redrawn.
    const int grid_row = Form->Stringgrid->Row(), data_row = GetCurrentRowRecordIndex();
    if (const auto* openers = Openers(); openers && openers->edit_certificate)
      openers->edit_certificate(*this, *c);
    else
      EditCertificateForm(*this, *c);
    if (Form) RefreshRowTexts(grid_row, data_row);
    return;
  }
  if (code != 2) return;
  const auto* openers = Openers();
  const int choice =
      tableview::ChoosePrintedRows(*this, selections_, openers ? openers->choose_rows : nullptr);
  if (choice < 0) return;
  if (GetExportData(choice) == nullptr) return;
  // The choice can hold key texts and still match no certificate, so the index list itself is
  // counted before printing.
  if (list_->CountOf(list_->PrectiIndexOL()) == 0) {
    FreeChosenCertificates();
    core::ShowInfoBox(kNoChosenCertificateRows, 'W');
    return;
  }
  // A print that throws must not leave the list narrowed to the selection, so the index list is
  // freed before the exception goes on.
  try {
    if (openers && openers->print_certificates)
      openers->print_certificates(DataObject, *list_, mode_);
    else if (mode_ == 1)
      PrintCreditCertificate(DataObject, *list_);
    else
      PrintLabourOfficeConfirmation(DataObject, *list_);
  } catch (...) {
    FreeChosenCertificates();
    throw;
  }
  FreeChosenCertificates();
}

void OpenCertificateList(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                         tableview::TExtTableIndexFilter* filter, QWidget* owner, bool help) {
  (void)owner;
  (void)help;
  TListState& st = State();
  const std::string title = CertificateListTitle(mode);
  if (!tableview::CreateScreen(
          title, [&] { st.screen = std::make_unique<TPotUPKovraRoluj>(filter, mode); }, [&] { st.screen.reset(); }))
    return;
  TPotUPKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    std::error_code ec;
    // The saved search settings are optional. With the error code overload, a failed file check
    // counts as a missing file and does not throw.
    const std::string items = sp->GetPayrollWinDir() + "PolTabulky.dat";
    if (std::filesystem::exists(items, ec)) s.LoadSearchFromIni(items, table_code, true);
  }
  s.SetMinFormWidth(750);
  const int rows = s.Certificates().Count();
  // The extra row is the header: 2 certificates give a grid of 3 rows.
  s.BuildForm(table_code, "Kovradesk", title, false, rows + 1, read_only, false, true, 1, 1, parameter, mode, nullptr,
              tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 50000, true);
  if (s.Form) {
    // Set whatever read_only says: the cells are not typed into, and records change through the
    // edit forms.
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    // The user may pick the list's own extra columns and turn a date column.
    if (s.Form->MnUpravPolTab) s.Form->MnUpravPolTab->setEnabled(true);
    s.Form->PridejExpMenuTyp3();
  }
  (void)s.ShowModalAndSave();
}

bool CloseCertificateList() { return tableview::CloseScreen(State().screen); }

TPotUPKovraRoluj* CertificateListScreen() { return State().screen.get(); }

}  // namespace pel::reports::leavercertforms
