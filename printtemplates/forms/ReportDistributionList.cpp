/*
 * Runs the mailing of stored pages to employees, either from a modal list screen or directly from
 * a report preview. Rows read from a personnel view feed a distribution list object, and the
 * screen copies the grid's marks and current row into those rows before printing, preparing
 * output, sending or showing a payslip. Both routes end in SendThroughPostrel, which shows the
 * mail form and answers its callbacks from the distribution list. The screen and the view it
 * created are kept per application context: opening fills them, and closing frees the screen
 * before its view. Installed hooks share that state and survive a close.
 */
#include "printtemplates/forms/ReportDistributionList.h"

#include <exception>

#include <QApplication>
#include <cctype>
#include <cstdio>

#include "core/app/current_user.h"
#include "base/app/AppContext.h"
#include "printtemplates/MailAttachments.h"
#include "printtemplates/MailStoredPages.h"
#include "printtemplates/forms/FMailNastav.h"
#include "tableview/forms/GridFrameFactory.h"

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/forms/TiskEd.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::printtemplates {

namespace {

// The screen works on a raw pointer to the view, so the view must outlive it. The member order
// keeps this at destruction too: members die in reverse, the screen first and then own_view. When
// the caller handed in a view, own_view is not what the screen uses.
struct TScreenState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TabAkKmUdKovraRoluj> screen;
  DistributionHooks installed;
  TDistributionViewFactory make_view;
};

TScreenState& State() { return base::CurrentAppContext().LayerState<TScreenState>(); }

// Gives -1 for an identifier that is not among the distribution columns.
int ColumnOf(const std::string& ident) {
  const auto& columns = DistributionColumns();
  for (int i = 0; i < kDistributionColumns; ++i)
    if (ident == columns[static_cast<std::size_t>(i)].identifier) return i;
  return -1;
}

}  // namespace

// The first match wins when an ID occurs twice. The result is a data index, not a grid row.
int DistributionRowIndexById(const std::vector<DistributionRow>& rows, int id) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

// Flags are cleared first, so a row the grid does not show ends up unmarked and unchecked instead
// of keeping an older state. This happens even when there is no form and -1 is returned.
int SyncDistributionSelection(tableview::TKovraRol& screen, std::vector<DistributionRow>& rows) {
  for (DistributionRow& r : rows) r.marked = r.checked = false;
  if (!screen.Form) return -1;
  const ui::TKovraGrid& g = *screen.Form->Stringgrid;
  for (int grid_row = 1; grid_row < g.RowCount(); ++grid_row) {
    // The grid may show the records in another order than the vector, so the flags go to the
    // record behind the grid row: if grid row 1 shows record 4, its mark lands in rows[4]. An
    // index outside the vector is passed over.
    const int i = g.GetCellRecordIndex(1, grid_row);
    if (i < 0 || i >= static_cast<int>(rows.size())) continue;
    rows[static_cast<std::size_t>(i)].marked = screen.IsRowMarked(grid_row);
    rows[static_cast<std::size_t>(i)].checked = screen.IsRowChecked(grid_row);
  }
  return screen.GetCurrentRowRecordIndex();
}

// Texts are refetched per grid row with the index of the record that row shows, so grid order and
// data order need not agree. Without a form there is nothing to redraw.
void RefreshDistributionRows(tableview::TKovraRol& screen) {
  if (!screen.Form) return;
  const ui::TKovraGrid& g = *screen.Form->Stringgrid;
  for (int grid_row = 1; grid_row < g.RowCount(); ++grid_row)
    screen.RefreshRowTexts(grid_row, g.GetCellRecordIndex(1, grid_row));
}

// The export root is copied twice, once for the distribution list and once for the mail frame,
// which gets it through ExportRoot().
TabAkKmUdKovraRoluj::TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* view, std::vector<DistributionRow> rows,
                                         std::string export_root, DistributionHooks hooks)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 view, false, true)),
      distribution_(std::move(rows), export_root, std::move(hooks)),
      export_root_(export_root) {
  // Asked at call time, so the count follows the rows the distribution list holds at that moment.
  RowSource = [this] { return static_cast<int>(distribution_.Rows().size()); };
}

// The form must go while the overrides and members of this class still exist. Left to the base
// destructor, it would be released after distribution_ and frame_functions_ were already
// destroyed.
TabAkKmUdKovraRoluj::~TabAkKmUdKovraRoluj() { FreeForm(); }

// The masks pair with the distribution columns by position, so a column added or moved there needs
// the same change here. The mask's length is also passed to the column.
void TabAkKmUdKovraRoluj::DeclareColumns() {
  static const char* const kMasks[kDistributionColumns] = {
      "!Cccccccccccccccccccccccccccc", "!999990", "!999990", "!999990", "!90",
      "!Cccccc", nullptr, "!Cccc", "!Cccccccccccccc", "!Ccc"};
  const auto& columns = DistributionColumns();
  for (int i = 0; i < kDistributionColumns; ++i) {
    const DistributionColumnInfo& c = columns[static_cast<std::size_t>(i)];
    // A null entry stands for a long text column: "!C" and fifty "c" make a mask of 52 characters.
    const std::string mask = kMasks[i] ? kMasks[i] : "!C" + std::string(50, 'c');
    AddColumn(ui::TSloupecRol::Create(c.identifier, c.short_caption, mask, c.width, 0, c.identifier, 1,
                                      static_cast<int>(mask.size()), false, 0, 228, nullptr, c.caption, "", nullptr,
                                      false, false));
  }
}

// The column is found by its identifier, not by its position in the grid, so the text stays right
// when grid columns are arranged differently from the distribution columns.
void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  std::string id;
  GetColumnDataId(row, col, id);
  text = distribution_.CellText(row, ColumnOf(id));
}

int TabAkKmUdKovraRoluj::FindRowById(int id) { return DistributionRowIndexById(distribution_.Rows(), id); }

// The distribution list reads only its own rows and current row, never the grid. Every action that
// depends on what the user marked must call this first, or it would work with the previous
// selection.
void TabAkKmUdKovraRoluj::SyncSelection() {
  distribution_.SetCurrentRow(SyncDistributionSelection(*this, distribution_.Rows()));
}

void TabAkKmUdKovraRoluj::RefreshPairing() { RefreshDistributionRows(*this); }

bool TabAkKmUdKovraRoluj::PrintPayslips() {
  SyncSelection();
  return distribution_.PrintOrStorePayslips(1);
}

// The texts are refreshed whatever the result, since the rows are redrawn from the list's state
// and not from the returned flag.
bool TabAkKmUdKovraRoluj::PrepareOutput() {
  SyncSelection();
  const bool done = distribution_.PrepareOutput();
  RefreshPairing();
  return done;
}

// The list is hidden while the mail form runs and shown again afterwards. The selection is taken
// before hiding, and the pairing texts are renewed once the sending is over.
void TabAkKmUdKovraRoluj::SendPayslips(const std::string& sender) {
  SyncSelection();
  if (Form) Form->hide();
  distribution_.SendPayslips(sender);
  if (Form) Form->show();
  RefreshPairing();
  // A sent set was saved: the frame lists it.
  frame_functions_.Changed();
}

// The callbacks hold a bare `this`. That works because they are stored in a member of the same
// screen, but a copy of them must not be used after the screen is gone.
void TabAkKmUdKovraRoluj::BindMailFrame(std::string set_dir, long user_id) {
  TFFuncNastav& f = frame_functions_;
  f.show_report = [this] { (void)PrintPayslips(); };
  f.fill_new = [this] {
    (void)PrepareOutput();
    frame_functions_.Changed();
  };
  // The user is looked up at the moment of handing over, not when the frame is bound. With no user
  // logged in the sender is an empty string.
  f.hand_over = [this] {
    const auto user = core::CurrentUserFacts();
    SendPayslips(user ? core::TrimSpaces(user->Email) : std::string());
  };
  f.fill_from_disk = [this](const std::string& path) { (void)LoadOutputFromFile(path); };
  // The frame is told of a change after a deletion and after new output is filled. Loading from
  // disk does not notify it.
  f.delete_output = [this](const std::string& path) {
    (void)DeleteOutputFile(path);
    frame_functions_.Changed();
  };
  f.sending_settings = [this, set_dir = std::move(set_dir), user_id] {
    TFmEmailNastav settings(set_dir, user_id, Form.get());
    settings.setWindowTitle(QStringLiteral("Nastavení"));
    (void)settings.exec();
  };
}

// The attachment's single member comes first, then the joined pages: a member plus three joined
// pages gives four entries. An attachment with a handle but neither of them still yields its data
// with no pages, while a missing handle yields nullopt.
std::optional<TPostrelExport> PostrelExportOf(const DistributionAttachment& a) {
  if (!a.handle) return std::nullopt;
  TPostrelExport e;
  e.data.attachment_kind = a.type;
  e.data.period = a.period;
  e.data.password = a.password;
  e.data.address = a.email;
  e.data.name = a.name;
  e.data.personal_number = a.personal_number;
  if (a.member) e.pages.push_back(*a.member);
  if (a.joined && a.set) {
    std::vector<TByteStream> pages = EmployeePages(a.set, a.id);
    if (pages.empty()) return std::nullopt;  // half a payslip is no attachment
    for (TByteStream& p : pages) e.pages.push_back(std::move(p));
  }
  return e;
}

// A missing start parameter or company leaves its part empty, so with neither the caption is
// "Postrel - Disk:  - ".
std::string DistributionPostrelCaption() {
  // The drive is the letter the suite was started under (drives.ini maps it
  // to the installation's folder), as the other windows' captions show it.
  std::string drive;
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) drive = sp->GetDriveLetterText();
  // The cast to unsigned char is required because toupper is undefined for negative char values.
  for (char& ch : drive) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::string company;
  if (params::TParam* p = params::CompanyParamsOrNull()) company = p->GetCompanyName();
  return "Postrel - Disk: " + drive + " - " + company;
}

// The form is cleared before it gets the sender, callbacks and recipients, because they have to be
// set on an emptied form. The password permission in `send` overrides the one in `context`, so a
// caller must set it in `send`.
void SendThroughPostrel(const DistributionSend& send, TPostrelContext context, QWidget* parent) {
  context.allow_without_password = send.send_without_password;
  TPostrelForm form(std::move(context), parent);
  form.setWindowTitle(QString::fromStdString(DistributionPostrelCaption()));
  form.ClearNastaveni();
  // The callbacks keep their own copies of the two functions, so they do not depend on `send`
  // itself. Whatever those functions refer to must still live until exec returns.
  const auto provide = send.provide;
  const auto mark_sent = send.mark_sent;
  form.NastavVstupniData(
      send.sender, send.subject,
      [mark_sent](long id, const std::string& when) {
        if (mark_sent) mark_sent(static_cast<std::int32_t>(id), when);
      },
      [provide](long id, bool files_only) -> std::optional<TPostrelExport> {
        // Without a provider the employee is skipped, just as when the attachment has no handle.
        if (!provide) return std::nullopt;
        return PostrelExportOf(provide(static_cast<std::int32_t>(id), files_only));
      });
  for (const DistributionRecipient& r : send.recipients) form.NaplFEmailOdesSeznam(r.id, r.name, r.email);
  form.OutputName = send.attachment_name;
  (void)form.exec();
}

// Works in stages, each of which can end it: collect the pages, check the sender, match
// recipients, show the form, then store the set. The set is stored only if at least one page was
// sent.
void MailStoredPagesOf(const reportengine::TSestVystup& output, int page, std::vector<DistributionRow> rows,
                       const std::string& sender, TPostrelContext context, const std::string& data_dir, int month,
                       int year, QWidget* parent) {
  auto set = std::make_unique<TQJFFileSetObject>();
  if (!SavePagesToQjfFileSet(output, page, *set)) return;  // no page belongs to an employee
  // An existing month in the set is kept. Otherwise it is written as two digits of month and two
  // of year, so month 3 of 2024 gives "0324". The mail subject is made from this header later.
  if (set->GetHeaderValue("Mes").empty()) {
    char mes[8];
    std::snprintf(mes, sizeof mes, "%02d%02d", month % 100, year % 100);
    set->SetHeaderValue("Mes", mes);
  }
  const std::string from = core::TrimSpaces(sender);
  if (from.empty()) {
    (void)core::ShowInfoBox("Nelze odeslat - uživatel(účetní) nemá nastaven e-mail !!!", 'W');
    return;
  }
  // The distribution list answers the mail form's callbacks over this set
  // as it does over a payslip output.
  TPayslipDistribution pages(std::move(rows), data_dir, {});
  // Ownership of the set passes to the distribution list here and `set` is empty afterwards, so
  // the set is reached through DataSet() from now on.
  pages.TakeDataSet(std::move(set));
  TQJFFileSetObject& taken = *pages.DataSet();
  const auto& known = pages.Rows();
  const std::vector<MailRecipient> recipients =
      CollectMailRecipients(taken, [&known](long id) -> std::optional<MailRecipient> {
        for (const DistributionRow& r : known)
          if (r.id == id && r.personal_id == id) return MailRecipient{id, r.items[kColJmeno], r.items[kColPE010]};
        return std::nullopt;
      });
  if (recipients.empty()) {
    (void)core::ShowInfoBox("Výběru pro odeslání neodpovídají žádné položky", 'W');
    return;
  }
  DistributionSend send;
  // The flag is carried over because SendThroughPostrel overwrites the context's value with this
  // one.
  send.send_without_password = context.allow_without_password;
  send.sender = from;
  send.subject = MailSubjectForMonth(taken.GetHeaderValue("Mes"));
  send.attachment_name = "Sestava";
  for (const MailRecipient& r : recipients)
    send.recipients.push_back({static_cast<std::int32_t>(r.employee_id), r.name, core::TrimSpaces(r.address)});
  // Both callbacks refer to the local `pages`. This holds because the mail form is modal and
  // SendThroughPostrel returns only after it has closed.
  send.provide = [&pages](std::int32_t id, bool force) { return pages.ProvideAttachment(id, force); };
  send.mark_sent = [&pages](std::int32_t id, const std::string& when) { pages.MarkSent(id, when); };
  SendThroughPostrel(send, std::move(context), parent);
  if (!AnyPageSent(taken)) return;
  std::string message;
  // A failed save is reported only when it supplied a message.
  if (!SaveSentSetLog(taken, data_dir + kSentSetFolder, month, year, message) && !message.empty())
    (void)core::ShowInfoBox(message, 'W');
}

// If the personal data cannot be loaded, nothing is shown and nothing is sent. Without company
// parameters month and year stay 0, so a set lacking its month gets "0000".
void MailStoredPages(const reportengine::TSestVystup& output, int page) {
  tableview::TExtTableIndexFilter view;
  if (!view.LoadPersonalData(false, false, -1)) return;
  const auto user = core::CurrentUserFacts();
  std::string data_dir;
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) data_dir = sp->GetSendoraDataDir();
  int month = 0, year = 0;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    month = p->GetMonth();
    year = p->GetYear();
  }
  MailStoredPagesOf(output, page, DistributionRowsOf(view), user ? user->Email : std::string(), ProgramPostrelContext(),
                    data_dir, month, year, QApplication::activeWindow());
}

// Each source is optional: absent start parameters, user or company leave the matching fields at
// their defaults.
TPostrelContext ProgramPostrelContext() {
  TPostrelContext c;
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) c.set_dir = sp->GetSendoraSetDir();
  if (const auto user = core::CurrentUserFacts()) {
    c.user_id = user->ID;
    // Trimming the joined name removes the stray space left when the first or last name is empty.
    c.accountant_short = core::TrimSpaces(user->First + " " + user->Last);
    c.accountant = c.accountant_short;
  }
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    std::string text;
    double company_id = 0;
    (void)p->GetItemByKey("P002", text, company_id);
    c.protected_domain_company =
        CompanyListed(InstallationCompanyLists().protected_domain, static_cast<std::int32_t>(company_id));
  }
  // The default Google client values come from the mail module's settings, which can be read only
  // when a settings folder is known.
  if (!c.set_dir.empty()) {
    const services::mail::TMailModuleSettings module = services::mail::LoadMailModuleSettings(c.set_dir);
    c.default_google_client_id = module.google_client_id;
    c.default_google_client_secret = module.google_client_secret;
  }
  return c;
}

bool TabAkKmUdKovraRoluj::LoadOutputFromFile(const std::string& file_name) {
  const bool done = distribution_.LoadOutputFromFile(file_name);
  RefreshPairing();
  return done;
}

bool TabAkKmUdKovraRoluj::DeleteOutputFile(const std::string& file_name) {
  return distribution_.DeleteOutputFile(file_name);
}

// Codes other than 1 are ignored. The selection is synchronised first because the payslip shown
// depends on the list's current row.
void TabAkKmUdKovraRoluj::ExecuteAction(int code) {
  if (code != 1) return;
  SyncSelection();
  distribution_.ShowStoredPayslip();
}

// Null records are left out, so positions in the result can differ from those in the view: if
// record 1 of three is null, record 2 becomes row 1. Code that uses the rows must therefore index
// this vector, not the view.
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
    // An employee without a personal record still gets a row; only the fields filled in this block
    // keep their defaults.
    if (auto* pers = dynamic_cast<master::Type_Pers_obj*>(e->PersonalRecord())) {
      const auto p = [pers](const char* key) { return core::TrimSpaces(pers->ItemText(key)); };
      r.personal_id = std::atoi(p("PE001").c_str());
      r.items[kColPE010] = p("PE010");
      r.items[kColPE042] = p("PE042");
      r.pdf_password = p("PE043");
      r.qjo_password = p("PE019");
      const std::string wants = p("PE020");
      // Empty, "0" and "N" mean no mail; another value, such as "1" or "A", means yes.
      r.wants_mail = !wants.empty() && wants != "0" && wants != "N";
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// Prepares the view, hooks and screen in the shared state, then shows the screen modally. The
// screen is still there on return so that its closing flag can be read, and
// ClosePayslipDistributionScreen must follow to free it.
void OpenPayslipDistributionScreen(const std::string& table_code, bool read_only, const std::string& parameter,
                                   bool frame_flag, tableview::TExtTableIndexFilter* filter, int mode,
                                   DistributionHooks hooks) {
  TScreenState& st = State();
  try {
    (void)params::CompanyParams();
    // The marker files lie beside the running program.
    const std::string program_folder = ViewerProgramFolder();
    std::string tests_folder;
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) tests_folder = sp->GetTestsDir();
    std::string text;
    double company_id = 0;
    (void)params::CompanyParams().GetItemByKey("P002", text, company_id);
    const char p124_letter = static_cast<char>(params::CompanyParams().GetParamP124());
    // The payslip the screen runs decides the class of its view.
    const DistributionCompanyLists lists = InstallationCompanyLists();
    const DistributionSetup setup =
        ChooseDistributionSetup(program_folder, tests_folder, static_cast<std::int32_t>(company_id), p124_letter, lists);
    tableview::TExtTableIndexFilter* view = filter;
    if (view == nullptr) {
      // The factory gets the view kind chosen by the setup. If no factory is installed, or it
      // gives nothing, the plain view is used. A view handed in by the caller is neither replaced
      // nor owned here.
      st.own_view = st.make_view ? st.make_view(setup.view) : nullptr;
      if (!st.own_view) st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
      view = st.own_view.get();
    }
    if (!view->LoadPersonalData(false, false, -1)) {
      st.own_view.reset();
      return;
    }
    std::string export_root;
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) export_root = sp->GetSendoraDataDir();
    // Each hook is settled on its own: the caller's first, then the installed one, then the
    // default below. A caller may thus supply only one and still get the rest.
    if (!hooks.run_payslips) hooks.run_payslips = st.installed.run_payslips;
    if (!hooks.send) hooks.send = st.installed.send;
    if (!hooks.show_members) hooks.show_members = st.installed.show_members;
    if (!hooks.choose) hooks.choose = st.installed.choose;
    if (!hooks.choose)
      hooks.choose = [](const std::vector<std::string>& items, int preselected) {
        // The hook counts choices from 0 and the dialog from 1. A preselected 2 is passed as 3, an
        // answer of 3 comes back as 2, and an answer of 0 becomes -1.
        return ui::ShowSelectionDialog(items, preselected + 1, kDistributionTitle, "") - 1;
      };
    if (!hooks.show_members)
      hooks.show_members = [](const std::vector<TByteStream>& members) {
        // The members are shown in order, with the last and the first of them flagged; a single
        // member is both.
        for (std::size_t i = 0; i < members.size(); ++i)
          (void)ShowStoredReportStream(nullptr, i + 1 == members.size(), std::string(members[i].begin(), members[i].end()),
                                       i + 1 == members.size(), i == 0);
      };
    if (!hooks.send)
      hooks.send = [](const DistributionSend& send) {
        // The screen is looked up when the sending starts, since it does not exist yet while this
        // hook is being set.
        TabAkKmUdKovraRoluj* screen = PayslipDistributionScreen();
        SendThroughPostrel(send, ProgramPostrelContext(), screen ? screen->Form.get() : nullptr);
      };
    if (!hooks.run_payslips)
      hooks.run_payslips = [](const std::vector<int>&, int, const PayslipRun&, TQJFFileSetObject*) {
        (void)core::InformOk("Info", "Výplatní lístky nejsou v této verzi programu k dispozici.");
        return false;
      };
    // The rows are copied out of the view here, once. Later changes in the view do not reach the
    // list.
    st.screen = std::make_unique<TabAkKmUdKovraRoluj>(view, DistributionRowsOf(*view), export_root, std::move(hooks));
    st.screen->Distribution().SetPayslipChoice(setup, static_cast<std::int32_t>(company_id), p124_letter, lists);
  } catch (const std::exception& e) {
    std::string text;
    // Only the program's own exception type adds its text to the message; other exceptions give
    // the general wording alone.
    if (dynamic_cast<const base::TCommonException*>(&e) != nullptr) text = std::string(e.what()) + "\r";
    (void)core::ShowInfoBox(text + "Chyba při načítání dat do formuláře: " + kDistributionTitle + "\r" +
                                "- formulář nebude spuštěn",
                            'W');
    // The screen is dropped before the view it points to.
    st.screen.reset();
    st.own_view.reset();
    return;
  }
  // The functions must be bound before the screen is shown, because the frame receives them while
  // the form is being built.
  if (frame_flag) {
    const TPostrelContext c = ProgramPostrelContext();
    st.screen->BindMailFrame(c.set_dir, c.user_id);
  }
  ShowPayslipDistributionScreen(*st.screen, table_code, read_only, parameter, mode, frame_flag);
}

// The order matters: columns are declared before the form is built from them, and the frame
// factory has to be registered before BuildForm asks for the frame.
void ShowPayslipDistributionScreen(TabAkKmUdKovraRoluj& s, const std::string& table_code, bool read_only,
                                   const std::string& parameter, int mode, bool frame) {
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  // The form asks the frame factory for its bottom frame while it is built;
  // this screen's frame is bound to this screen only for that time.
  auto& factory = tableview::TGridFrameFactory::Instance();
  if (frame)
    factory.Register("TFrameMail", [&s](const tableview::TFrameRequest& r) -> QWidget* {
      auto* f = new TFrameMail(r.form, 8, &s.FrameFunctions(), s.ExportRoot());
      if (r.form) f->BindToForm(*r.form);
      s.SetMailFrame(f);
      return f;
    });
  s.BuildForm(table_code, "Kovradesk", kDistributionTitle, false, 50000, read_only, false, true, 1, 1, parameter,
              mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, static_cast<std::uint8_t>(frame ? 8 : 0), 0},
              nullptr, 0, true);
  // The registered function refers to this one screen, so it is withdrawn as soon as the form is
  // built and cannot serve another form later.
  if (frame) factory.Unregister("TFrameMail");
  (void)s.ShowModalAndSave();
  // The frame belongs to the form, so the screen does not keep a pointer to it beyond the modal
  // run.
  s.SetMailFrame(nullptr);
}

// The flag is read before the screen is destroyed. False is also the answer when there is no
// screen, for example after the opening failed to load its data.
bool ClosePayslipDistributionScreen() {
  TScreenState& st = State();
  if (!st.screen) return false;
  const bool reopen = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.own_view.reset();
  return reopen;
}

// Null when no screen is open. The pointer is valid only until the screen is closed, so it should
// be fetched anew rather than stored.
TabAkKmUdKovraRoluj* PayslipDistributionScreen() { return State().screen.get(); }

// Replaces both earlier values. They are consulted during an opening, so a screen already open
// keeps the hooks it was built with.
void InstallPayslipDistribution(DistributionHooks hooks, TDistributionViewFactory make_view) {
  State().installed = std::move(hooks);
  State().make_view = std::move(make_view);
}

// Opens with empty hooks, so the installed ones or the defaults apply. The mail frame appears only
// if the call carries an extra value equal to 1, and the result of closing is handed back to the
// caller.
void RegisterPayslipDistributionTableForm() {
  tableview::RegisterTableFormOpener(55, [](const tableview::TTableFormCall& c) {
    OpenPayslipDistributionScreen(c.table_code, c.read_only, c.parameter, c.has_extra && c.extra == 1, c.filter,
                                  c.mode, {});
    return ClosePayslipDistributionScreen();
  });
}

}  // namespace pel::printtemplates
