/*
 * Carries out the maintenance buttons of the settlement list: setting flags, adding taxpayers,
 * refreshing personal data, printing, opening documents and importing. Installing it puts two
 * functions into the list's openers, and the list calls them when its panel is set up and when its
 * editor asks for documents. Most actions ask for a choice, turn the chosen rows into records or
 * IDs through key "9501", work on them and redraw what changed. Reports built on refunds have the
 * list compute the settlements first. Choice dialogs, the file choice and the document window can
 * each be replaced by a function set from outside.
 */
#include "filings/annualtax/forms/AnnualSettlementMaintenance.h"

#include <QAction>
#include <QFileDialog>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app/message_box.h"
#include "base/app/AppContext.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "filings/annualtax/forms/AnnualSettlementList.h"
#include "filings/annualtax/maintenance/AnnualSettlementNotes.h"
#include "filings/annualtax/maintenance/SettlementImport.h"
#include "filings/annualtax/maintenance/SettlementMaintenance.h"
#include "filings/annualtax/maintenance/TextFileLines.h"
#include "codelists/engine/EmployeeDocuments.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "platform/dialogs/dialog_host.h"
#include "reports/annualtax/U_S_RZDF.h"
#include "reports/annualtax/U_S_RZDS.h"
#include "reports/annualtax/U_S_RZPo.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"
#include "ui/viewers/DatView3.h"

namespace pel::filings {

namespace {

namespace fs = std::filesystem;
namespace at = annualtax;

// The current context's openers of the buttons; none while unset.
const TAnnualSettlementFormOpeners* Openers() {
  // Looked up at each use, so a change of the context's openers takes effect at once. Callers have
  // to allow for null.
  return base::CurrentAppContext().FindLayerOpeners<TAnnualSettlementFormOpeners>();
}

// Gives an empty function when no replacement is set; callers test it and then fall back to the
// real dialog.
TChooseEntry Chooser() {
  const TAnnualSettlementFormOpeners* openers = Openers();
  return openers != nullptr ? openers->choose_entry : nullptr;
}

// The answer counts from 1 in the order of the entries; callers take 0 or less as a cancelled
// choice.
int Choose(const std::vector<std::string>& entries, const std::string& caption, const std::string& note = {}) {
  if (Chooser()) return Chooser()(entries, caption, note);
  return ui::ShowSelectionDialogSimple(entries, caption, note);
}

// The list is borrowed from the screen's data view and is null when there is no view or it holds
// no employees.
master::TExtObjectListKmen* Employees(TabRZDKovraRoluj& s) {
  tableview::TExtTableIndexFilter* data = s.GetDataFilter();
  return data != nullptr ? data->EOLKmen.get() : nullptr;
}

// The marked rows' records, or the current row's when none is marked.
std::vector<payrolldata::Type_RZD_obj*> HandledRecords(TabRZDKovraRoluj& s) {
  std::vector<payrolldata::Type_RZD_obj*> out;
  if (s.GetDataRowCount() <= 0) return out;
  const tableview::TRolTexts ids = tableview::ChosenKeyTexts(s, "9501", s.HasMarkedRows() ? 1 : 2);
  for (const std::string& id : ids) {
    // A key that is no whole number, or that has no settlement record, is skipped, so the result
    // can be shorter than the selection or empty. The pointers belong to the settlement list.
    const std::optional<std::int32_t> n = at::ParseWholeNumber(core::TrimSpaces(id));
    if (!n) continue;
    if (payrolldata::Type_RZD_obj* r = s.Settlements().FindByKey(*n)) out.push_back(r);
  }
  return out;
}

// The rows of the records get their texts again.
void RedrawRows(TabRZDKovraRoluj& s, const std::vector<payrolldata::Type_RZD_obj*>& records) {
  tableview::TRolTexts indices;
  // Records are matched by address, not by key, and turned into positions in the settlement list,
  // which is what the refresh expects.
  for (int i = 0; i < s.Settlements().Count(); ++i)
    if (std::find(records.begin(), records.end(), s.Settlements().GetItem(i)) != records.end())
      indices.push_back(std::to_string(i));
  s.RefreshRowsByRecordIndex(indices);
}

// Entries and values pair up by position: choosing the third entry of SetRequestMonth stores
// values[2], which is "0". The return value is the choice made, or 0 when cancelled; it does not
// tell whether a record changed. Rows are redrawn only when at least one did.
int SetFlag(TabRZDKovraRoluj& s, const std::vector<std::string>& entries, const std::vector<const char*>& values,
            at::TSettlementFlag flag) {
  const int choice = Choose(entries, "Vybrané položky :");
  if (choice <= 0 || choice > static_cast<int>(values.size())) return 0;
  const std::vector<payrolldata::Type_RZD_obj*> records = HandledRecords(s);
  if (at::SetSettlementFlag(s.Settlements(), records, flag, values[static_cast<std::size_t>(choice - 1)]) > 0)
    RedrawRows(s, records);
  return choice;
}

// The folder the file choice starts in: the last one, else "c:\", else the
// program's own.
std::string StartFolder(const std::string& last) {
  std::error_code ec;
  // The stored folder is checked in its on-disk spelling but returned as stored. The error code
  // keeps an unreachable folder from throwing, so the next candidate is tried.
  if (!last.empty() && fs::is_directory(platform::resolve_path_case(last), ec)) return last;
  if (fs::is_directory("c:\\", ec)) return "c:\\";
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) return sp->GetPayrollProgramDir();
  return {};
}

}  // namespace

// The pointer leads into the open screen's data and must not be kept after the list closes; with
// no open list it is null.
payrolldata::TExtObjectListRZD* GetOpenSettlementList() {
  TabRZDKovraRoluj* s = AnnualSettlementListScreen();
  return s != nullptr ? &s->Settlements() : nullptr;
}

bool AddTaxpayerToOpenList(std::int32_t personal_number) {
  TabRZDKovraRoluj* s = AnnualSettlementListScreen();
  return s != nullptr && AddTaxpayer(*s, personal_number);
}


// With -1 the user is asked for the number and told of a refusal; with a given number, as from the
// import, refusals stay silent and show only in the result. Without a built form nothing is added.
bool AddTaxpayer(TabRZDKovraRoluj& s, std::int32_t personal_number) {
  if (s.Form == nullptr) return false;
  const bool asked = personal_number == -1;
  if (asked) {
    platform::TextRequest q;
    q.caption = "Přidání nového zaměstnance do RZD";
    q.prompt = "Zadejte existující osobní číslo,\n\rkteré chcete přidat do ročního zúčtování";
    const std::optional<std::string> text = platform::dialog_host().ask_text(q);
    if (!text) return false;
    const std::optional<std::int32_t> n = at::ParseWholeNumber(core::TrimSpaces(*text));
    // The text must be the plain decimal form of the number. "007" is refused even if it parses as
    // 7, because writing 7 back gives "7".
    if (!n || core::TrimSpaces(*text) != std::to_string(*n)) {
      core::ShowInfoBox(at::AddTaxpayerRefusal(at::TAddTaxpayer::NotFound), 'E');
      return false;
    }
    personal_number = *n;
  }
  master::TExtObjectListKmen* employees = Employees(s);
  // Starting from NotFound means that a missing employee list is reported like an unknown
  // employee.
  at::TAddTaxpayer result = at::TAddTaxpayer::NotFound;
  if (employees != nullptr) result = at::AddTaxpayer(s.Settlements(), *employees, personal_number);
  if (asked && !at::AddTaxpayerRefusal(result).empty()) core::ShowInfoBox(at::AddTaxpayerRefusal(result), 'E');
  s.Refresh();
  return result == at::TAddTaxpayer::Added;
}

void RefreshPersonalData(TabRZDKovraRoluj& s) {
  const int choice = Choose({"Jméno, příjmení a titul", "Rodné číslo", "Adresu bydliště", "PSČ", "Všechny osobní údaje"},
                            "Vyberte údaje pro obnovu :",
                            " pozn. : dojde k přenačtení zadaných údajů u vybraných\n\r zaměstnanců dle aktuálních "
                            "údajů v kmenových datech.\n\r Mzdové údaje takto obnovit nelze.\n\r");
  if (choice <= 0 || choice > 5) return;
  master::TExtObjectListKmen* employees = Employees(s);
  if (employees == nullptr) return;
  const std::vector<payrolldata::Type_RZD_obj*> records = HandledRecords(s);
  // The choice is cast straight to the enumeration, so the five entries above must keep the order
  // of the TPersonalData values from 1 to 5.
  if (at::RefreshPersonalData(s.Settlements(), *employees, records, static_cast<at::TPersonalData>(choice)) > 0)
    RedrawRows(s, records);
}

int SetRequestMonth(TabRZDKovraRoluj& s) {
  return SetFlag(s, {"Žádál RZD 01(Leden)", "Žádál RZD 02(Únor)", "Nežádá RZD"}, {"1", "2", "0"},
                 at::TSettlementFlag::RequestMonth);
}

int SetSettleFlag(TabRZDKovraRoluj& s) {
  return SetFlag(s, {"Zúčtovat", "Nezúčtovat"}, {"1", "0"}, at::TSettlementFlag::Settle);
}

int SetCheckedFlag(TabRZDKovraRoluj& s) {
  return SetFlag(s, {"Zkontrolovano", "Nezkontrolováno"}, {"1", "0"}, at::TSettlementFlag::Checked);
}

namespace {

// The IDs of a choice of rows (0 all, 1 marked, 2 current, 3 ticked), with
// only_settled those whose record settles; empty after the refusal.
std::vector<std::int32_t> ChosenIds(TabRZDKovraRoluj& s, int choice, bool only_settled) {
  std::vector<std::int32_t> ids;
  for (const std::string& v : tableview::ChosenKeyTexts(s, "9501", choice)) {
    const std::optional<std::int32_t> n = at::ParseWholeNumber(core::TrimSpaces(v));
    if (!n) continue;
    // IDs without a record, or whose record does not settle, drop out silently; a message comes
    // only if nothing at all remains.
    if (only_settled) {
      const payrolldata::Type_RZD_obj* r = s.Settlements().FindByKey(*n);
      if (r == nullptr || !r->Settles()) continue;
    }
    ids.push_back(*n);
  }
  if (!ids.empty()) return ids;
  const char* refusal = nullptr;
  // All rows and the current row have a message just for the settled case; without that condition
  // an empty result for them is silent. Marked and ticked rows have one in both cases.
  switch (choice) {
    case 0:
      if (only_settled) refusal = "Nelze provést - nemáte zadány žádné položky s povoleným zúčtováním";
      break;
    case 2:
      if (only_settled) refusal = "Aktuální položka nemá nastaveno zúčtování - nelze zobrazit sestavu";
      break;
    default:
      refusal = only_settled ? "Pro sestavu nejsou vybrány žádné položky se zúčtováním"
                             : "Pro sestavu nejsou vybrány položky";
      break;
  }
  if (refusal != nullptr) core::ShowInfoBox(refusal, 'W');
  return ids;
}

int ChooseRows(TabRZDKovraRoluj& s, const std::vector<std::string>& entries, const std::string& caption) {
  if (Chooser()) return Chooser()(entries, caption, {});
  return ui::ShowSelectionDialog(entries, s.HasMarkedRows() ? 2 : 1, caption, {});
}

// Runs a print; what it throws is said and the print freed in any case.
void GuardedPrint(const std::function<void()>& print, const std::function<void()>& free) {
  try {
    print();
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba v datech sestavy : ") + e.what(), 'W');
  } catch (...) {
    core::ShowInfoBox("Chyba v datech sestavy.", 'W');
  }
  free();
}

}  // namespace

// Choices 1 to 4 become the row choices 0 to 3 of ChosenIds, so the order of the entries is fixed.
// A cancelled choice gives an empty list without a message.
std::vector<std::int32_t> SelectRowsForReport(TabRZDKovraRoluj& s, bool only_settled) {
  const int choice =
      ChooseRows(s, {"Všechny", "Vybrané (označené)", "Jen aktuální položku (řádek)", "Zatržené"},
                 only_settled ? "Pro sestavu vybrat položky (tisk jen zúčtovaných):" : "Pro sestavu vybrat položky :");
  if (choice <= 0 || choice > 4) return {};
  return ChosenIds(s, choice - 1, only_settled);
}

std::vector<std::int32_t> SelectRowsForPagedReport(TabRZDKovraRoluj& s, bool& one_per_page) {
  const int choice = ChooseRows(s,
                                {"Všechny (2 na stránku)", "Všechny (1 na stránku)", "Vybrané (označené 2 na stránku)",
                                 "Vybrané (označené 1 na stránku)", "Jen aktuální položku (řádek)",
                                 "Zatržené ( 2 na stránku)", "Zatržené ( 1 na stránku)"},
                                "Pro sestavu vybrat položky :");
  if (choice <= 0 || choice > 7) return {};
  // Maps the seven entries to row choices. Entry 4 gives kRows[3] = 1, the marked rows, with one
  // per page; entry 6 gives kRows[5] = 3, the ticked rows, with two. The current row alone counts
  // as one per page. After a cancelled choice one_per_page keeps the caller's value.
  static constexpr int kRows[] = {0, 0, 1, 1, 2, 3, 3};
  one_per_page = choice == 2 || choice == 4 || choice == 5 || choice == 7;
  return ChosenIds(s, kRows[choice - 1], false);
}

void PrintNotes(TabRZDKovraRoluj& s) {
  const std::vector<std::int32_t> ids = SelectRowsForReport(s, false);
  if (ids.empty()) return;
  GuardedPrint([&] { at::PrintAnnualSettlementNotes(&s.Settlements(), ids); }, at::FreeAnnualSettlementNotes);
}

void PrintOverpaymentList(TabRZDKovraRoluj& s) {
  const std::vector<std::int32_t> ids = SelectRowsForReport(s, true);
  // The rows are chosen first, so a cancelled choice does not rewrite the refund file. A failed
  // computation has shown its own message and nothing is printed.
  if (ids.empty() || !s.ComputeSettlements()) return;
  // The print gets pointers to the refunds and to the local ids; both are still alive when
  // GuardedPrint calls the free function.
  GuardedPrint([&] { reports::PrintTaxOverpaymentList(&s.Refunds(), &ids); }, reports::FreeTaxOverpaymentList);
}

void PrintSettlementForms(TabRZDKovraRoluj& s) {
  const std::vector<std::int32_t> ids = SelectRowsForReport(s, true);
  if (ids.empty() || !s.ComputeSettlements()) return;
  GuardedPrint([&] { reports::PrintAnnualSettlementForm(&s.Refunds(), &ids); }, reports::FreeAnnualSettlementForm);
}

void PrintSettlementBasis(TabRZDKovraRoluj& s) {
  bool one_per_page = false;
  const std::vector<std::int32_t> ids = SelectRowsForPagedReport(s, one_per_page);
  if (ids.empty()) return;
  // This report reads the settlement records themselves, so no computation precedes it.
  GuardedPrint([&] { reports::PrintAnnualSettlementBasis(&s.Settlements(), &ids, one_per_page); },
               reports::FreeAnnualSettlementBasis);
}


void OpenDocuments(TabRZDKovraRoluj& s, std::int32_t id) {
  // -1 stands for the current row's employee; when the row gives no number the ID becomes 0 and
  // the limit below ends the call.
  if (id == -1) {
    std::vector<std::int32_t> ids;
    s.GetCurrentRowInteger("9501", ids);
    id = ids.empty() ? 0 : ids.front();
  }
  if (id < 100) return;
  std::string stored;
  double value = 0;
  // Without the stored parameter the text is emptied, and EmployeeDocumentsFolder decides whether
  // a folder results; if not, nothing opens and no message appears.
  if (!params::CompanyParams().GetItemByKey("P329", stored, value)) stored.clear();
  // The stored folder is checked there: a whole path without "." or "..".
  const std::optional<std::string> own = codelists::EmployeeDocumentsFolder(core::TrimSpaces(stored), id);
  if (!own) return;
  // "RZD/" is appended directly, so the employee's folder has to end with a separator. The
  // subfolder is created at first use, and only a failure to create it is reported.
  const std::string folder = *own + "RZD/";
  std::error_code ec;
  if (!fs::is_directory(folder, ec) && !fs::create_directories(folder, ec)) {
    core::ShowInfoBox("Cesta pro dokumenty RZD ( " + folder + " ) nenalezena.", 'W');
    return;
  }
  std::string name;
  // Name and user text are extras: without an employee or a logged-in user they stay empty and the
  // folder opens all the same.
  if (master::TExtObjectListKmen* employees = Employees(s))
    if (master::Type_Kmen_obj* k = employees->FindById(id)) name = k->FullName(false);
  std::string user_text;
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    std::string text, id_text;
    double number = 0;
    (void)user->GetItemByKey("Ucetni", text, number);
    (void)user->GetItemByKey("ID", id_text, number);
    user_text = core::TrimSpaces(text) + "( ID: " + core::TrimSpaces(id_text) + " )";
  }
  const std::string id_text = " (IDZam:" + std::to_string(id) + ")";
  if (const TAnnualSettlementFormOpeners* openers = Openers(); openers != nullptr && openers->show_documents)
    openers->show_documents(folder, *own, id_text, name, user_text);
  else
    ui::ShowDocumentFolder(0, s.Form.get(), folder, *own, id_text, name, user_text);
}

// The handlers keep a reference to the screen, so they are valid as long as it lives. Numbers 1
// and 7 are already set by the list before this runs; using them here would replace the editor and
// the transfer.
void AddMaintenanceActions(mainwindow::TFFuncNastav& settings, TabRZDKovraRoluj& s) {
  settings.Actions[11] = [&s](QObject*) { OpenDocuments(s, -1); };
  settings.Actions[2] = [&s](QObject*) { PrintSettlementForms(s); };
  settings.Actions[5] = [&s](QObject*) { PrintOverpaymentList(s); };
  settings.Actions[8] = [&s](QObject*) { PrintSettlementBasis(s); };
  settings.Actions[10] = [&s](QObject*) { PrintNotes(s); };
  settings.Actions[4] = [&s](QObject*) { (void)SetSettleFlag(s); };
  settings.Actions[6] = [&s](QObject*) { RefreshPersonalData(s); };
  settings.Actions[9] = [&s](QObject*) { (void)SetCheckedFlag(s); };
  settings.Actions[13] = [&s](QObject*) { (void)SetRequestMonth(s); };
  settings.Actions[16] = [&s](QObject*) { (void)AddTaxpayer(s, -1); };
}

// ---- the import entry ------------------------------------------------------------------

TImporttMenu3::TImporttMenu3(tableview::THrprik* form) : QMenu(QString::fromUtf8("Import"), form), form_(form) {
  setObjectName("TImporttMenu3");
  ImportAction = addAction(QString::fromUtf8("Import externích dat RZD"));
  ImportAction->setObjectName("ImportAction");
  // Naming the menu as the receiver lets Qt drop the connection when the menu is destroyed, so the
  // captured this is not used afterwards.
  connect(ImportAction, &QAction::triggered, this, [this] {
    // The import reads the company's client settings.
    (void)params::CompanyParams();
    RunImport();
  });
}

TImporttMenu3::~TImporttMenu3() = default;

void TImporttMenu3::RunImport() {
  bool vendrimo = false;
  // A set FVendrimo decides alone, without touching the company parameters. Otherwise the client
  // ID or the marker is enough, and when the parameters throw, the marker by itself decides.
  if (FVendrimo) {
    vendrimo = FVendrimo();
  } else {
    try {
      vendrimo = params::IsClientIdSetC(params::CompanyParams().GetCompanyId()) || params::MarkerRZDPayExists();
    } catch (const std::exception&) {
      vendrimo = params::MarkerRZDPayExists();
    }
  }
  if (vendrimo)
    ImportVendrimoCsv();
  else
    ImportRZDCsv();
}

bool TImporttMenu3::ChooseFile(const std::string& default_name, std::string& path) {
  // Without a form, last is another name for path, so the starting folder comes from whatever the
  // caller put there; with a form it is the folder remembered in its settings.
  std::string& last = form_ != nullptr ? form_->FSettings.ImportPath : path;
  const std::string folder = StartFolder(last);
  if (FChooseFile) {
    path = FChooseFile(folder, default_name);
  } else {
    const QString start = QString::fromStdString((fs::path(folder) / default_name).string());
    path = QFileDialog::getOpenFileName(this, QString(), start, QString()).toStdString();
  }
  if (path.empty()) return false;
  // The check for the form is needed: without one, last is path itself, and this assignment would
  // replace the chosen file with its folder. A cancelled choice has returned before, so the
  // remembered folder is kept.
  if (form_ != nullptr) last = fs::path(path).parent_path().string();
  return true;
}

void TImporttMenu3::ImportRZDCsv() {
  if (!platform::ask_yes_no("Import souboru RZD",
                            "Původní položky příjem, daň, bonus a pojistné mohou být nahrazeny, chcete pokračovat ?",
                            false))
    return;
  std::string path;
  if (!ChooseFile(at::kRzdCsvName, path)) return;
  // A new protocol for each import, held in a member so that it outlives this call; the next
  // import replaces it.
  protocol_ = std::make_unique<core::TExtInfotext>();
  at::ImportRzdCsv(GetOpenSettlementList(), path, *protocol_);
  (void)core::ProtocolViewer().ShowProtocol(*protocol_, core::TProtocolWindowSettings{});
}

void TImporttMenu3::ImportVendrimoCsv() {
  if (!platform::ask_yes_no("Import souboru RZD", "Opravdu chcete importovat položky ze souboru ?", false)) return;
  std::string path;
  if (!ChooseFile(at::kVendrimoCsvName, path)) return;
  protocol_ = std::make_unique<core::TExtInfotext>();
  at::TVendrimoImport options;
  options.info_lines = platform::ask("Import souboru RZD",
                                     "Chcete zobrazovat informace o uplatňování slevy na invaliditu, ZTPP a děti ? ",
                                     'I', platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
  // The import adds taxpayers by number through the open list, so a refusal shows no message box;
  // with no list open the answer is false.
  options.add_taxpayer = [](std::int32_t n) { return AddTaxpayerToOpenList(n); };
  const bool changed = at::ImportVendrimoCsv(GetOpenSettlementList(), path, *protocol_, options);
  // The grid is refreshed before the protocol is shown, so the imported values are already in the
  // list behind it.
  if (changed) {
    if (TabRZDKovraRoluj* s = AnnualSettlementListScreen()) s->Refresh();
  }
  (void)core::ProtocolViewer().ShowProtocol(*protocol_, core::TProtocolWindowSettings{});
}

void RegisterSettlementImportMenu() {
  // The name under which the factory finds the menu. The new menu gets the requesting form as its
  // Qt parent, which deletes it along with itself.
  tableview::TGridFrameFactory::Instance().Register("TImporttMenu3", [](const tableview::TFrameRequest& r) -> QWidget* {
    return new TImporttMenu3(r.form);
  });
}

// Has to run before the list is opened in this context, because the list asks for add_actions
// while it is setting up its panel. The openers belong to the given context, while the menu goes
// into the factory's single instance.
void InstallAnnualSettlementMaintenance(base::AppContext& context) {
  auto& openers = context.LayerOpeners<TAnnualSettlementListOpeners>();
  openers.add_actions = [](mainwindow::TFFuncNastav& settings, TabRZDKovraRoluj& s) {
    AddMaintenanceActions(settings, s);
  };
  openers.open_documents = [](TabRZDKovraRoluj& s, std::int32_t id) { OpenDocuments(s, id); };
  RegisterSettlementImportMenu();
}

}  // namespace pel::filings
