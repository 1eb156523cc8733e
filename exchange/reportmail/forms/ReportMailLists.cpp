#include "exchange/reportmail/forms/ReportMailLists.h"

#include <QApplication>
#include <QCheckBox>
#include <exception>
#include <filesystem>
#include <map>

#include "core/app/current_user.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/forms/FMailNastav.h"
#include "printtemplates/forms/TiskEd.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::exchange::reportmail {

namespace {

struct TListState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TabAkKmUdKovraRoluj> screen;
  TMailListReportRun report;
};

TListState& State(MailListVariant v) {
  struct TStates {
    std::map<MailListVariant, TListState> by_variant;
  };
  return pel::base::CurrentAppContext().LayerState<TStates>().by_variant[v];
}

// The mail form's permission survives between openings, as the program-wide
// switch it stands for.
bool g_allow_without_password = false;

int ColumnOf(const std::string& ident) {
  const auto& columns = MailListColumns();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    if (ident == columns[static_cast<std::size_t>(i)].identifier) return i;
  return -1;
}

}  // namespace

TabAkKmUdKovraRoluj::TabAkKmUdKovraRoluj(MailListVariant variant, tableview::TExtTableIndexFilter* view,
                                         std::vector<DistributionRow> rows, std::string data_dir, int month,
                                         int year, MailListHooks hooks)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 view, false, true)),
      list_(variant, std::move(rows), data_dir, month, year, std::move(hooks)),
      data_dir_(std::move(data_dir)) {
  RowSource = [this] { return static_cast<int>(list_.Rows().size()); };
}

TabAkKmUdKovraRoluj::~TabAkKmUdKovraRoluj() { FreeForm(); }

void TabAkKmUdKovraRoluj::DeclareColumns() {
  for (const MailListColumn& c : MailListColumns())
    AddColumn(ui::TSloupecRol::Create(c.identifier, c.header, c.mask, c.width, 0, c.identifier, c.format,
                                      c.max_length, false, 0, 228, nullptr, c.hint, "", nullptr, false, false));
}

void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  std::string id;
  GetColumnDataId(row, col, id);
  text = list_.CellText(row, ColumnOf(id));
}

int TabAkKmUdKovraRoluj::FindRowById(int id) { return printtemplates::DistributionRowIndexById(list_.Rows(), id); }

void TabAkKmUdKovraRoluj::SyncSelection() {
  list_.SetCurrentRow(printtemplates::SyncDistributionSelection(*this, list_.Rows()));
}

void TabAkKmUdKovraRoluj::RefreshPairing() { printtemplates::RefreshDistributionRows(*this); }

ReportOptions TabAkKmUdKovraRoluj::PrintFrameOptions() const {
  if (!Form) return {};
  const auto* year = Form->findChild<QCheckBox*>(QStringLiteral("ChBTiskRok"));
  const auto* colour = Form->findChild<QCheckBox*>(QStringLiteral("ChbBarevneTiskLabel"));
  return ReportOptionsFromBoxes(year ? std::optional<bool>(year->isChecked()) : std::nullopt,
                                colour ? std::optional<bool>(colour->isChecked()) : std::nullopt);
}

bool TabAkKmUdKovraRoluj::PrintReport() {
  SyncSelection();
  return list_.RunForChosenEmployees(1, PrintFrameOptions());
}

bool TabAkKmUdKovraRoluj::FillNewMailOutput() {
  SyncSelection();
  const bool done = list_.FillNewMailOutput(PrintFrameOptions());
  RefreshPairing();
  return done;
}

void TabAkKmUdKovraRoluj::SendMailOutput(const std::string& sender) {
  SyncSelection();
  list_.SendMailOutput(sender);
  RefreshPairing();
  // A sent output was saved: the frame lists it.
  frame_functions_.Changed();
}

bool TabAkKmUdKovraRoluj::LoadMailOutputFromFile(const std::string& path) {
  const bool done = list_.LoadMailOutputFromFile(path);
  RefreshPairing();
  return done;
}

bool TabAkKmUdKovraRoluj::DeleteMailOutputFile(const std::string& path) { return list_.DeleteMailOutputFile(path); }

void TabAkKmUdKovraRoluj::ExecuteAction(int code) {
  if (code != 1) return;
  SyncSelection();
  list_.Preview();
}

void TabAkKmUdKovraRoluj::BindMailFrame(std::string set_dir, long user_id) {
  printtemplates::TFFuncNastav& f = frame_functions_;
  f.show_report = [this] { (void)PrintReport(); };
  f.fill_new = [this] {
    (void)FillNewMailOutput();
    frame_functions_.Changed();
  };
  f.hand_over = [this] {
    const auto user = core::CurrentUserFacts();
    SendMailOutput(user ? core::TrimSpaces(user->Email) : std::string());
  };
  f.fill_from_disk = [this](const std::string& path) { (void)LoadMailOutputFromFile(path); };
  f.delete_output = [this](const std::string& path) {
    (void)DeleteMailOutputFile(path);
    frame_functions_.Changed();
  };
  f.sending_settings = [this, set_dir = std::move(set_dir), user_id] {
    printtemplates::TFmEmailNastav settings(set_dir, user_id, Form.get());
    settings.setWindowTitle(QStringLiteral("Nastavení"));
    (void)settings.exec();
  };
}

std::optional<printtemplates::TPostrelExport> PostrelExportOf(const MailListAttachment& a) {
  if (!a.go_on) return std::nullopt;
  printtemplates::TPostrelExport e;
  e.data.attachment_kind = a.kind;
  e.data.period = a.period;
  e.data.password = a.password;
  e.data.address = a.email;
  e.data.name = a.name;
  e.data.personal_number = a.personal_number;
  e.pages = a.pages;
  return e;
}

void SendThroughMailForm(const MailListSend& send, printtemplates::TPostrelContext context, QWidget* parent) {
  context.allow_without_password = send.allow_without_password;
  printtemplates::TPostrelForm form(std::move(context), parent);
  form.setWindowTitle(QString::fromStdString(printtemplates::DistributionPostrelCaption()));
  form.ClearNastaveni();
  const auto provide = send.provide;
  const auto mark_sent = send.mark_sent;
  form.NastavVstupniData(
      send.sender, send.subject,
      [mark_sent](long id, const std::string& when) {
        if (mark_sent) mark_sent(static_cast<std::int32_t>(id), when);
      },
      [provide](long id, bool files_only) -> std::optional<printtemplates::TPostrelExport> {
        if (!provide) return std::nullopt;
        return PostrelExportOf(provide(static_cast<std::int32_t>(id), files_only));
      });
  for (const MailListRecipient& r : send.recipients) form.NaplFEmailOdesSeznam(r.id, r.name, r.email);
  form.OutputName = send.document_name;
  (void)form.exec();
}

bool AllowWithoutPassword(const std::string& program_folder, bool current) {
  std::error_code ec;
  const std::filesystem::path folder(program_folder);
  if (!std::filesystem::exists(folder / "VolbaVyb.ON", ec)) current = false;
  if (std::filesystem::exists(folder / "PdfPas.off", ec)) current = true;
  return current;
}

void ShowReportMailScreen(TabAkKmUdKovraRoluj& s, const std::string& table_code, bool read_only,
                          const std::string& parameter, int mode, bool frame) {
  const MailListVariantInfo& info = VariantInfo(s.List().Variant());
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  auto& factory = tableview::TGridFrameFactory::Instance();
  if (frame)
    factory.Register("TFrameMail", [&s, kind = info.frame_kind](const tableview::TFrameRequest& r) -> QWidget* {
      auto* f = new printtemplates::TFrameMail(r.form, kind, &s.FrameFunctions(), s.DataDir());
      if (r.form) f->BindToForm(*r.form);
      s.SetMailFrame(f);
      return f;
    });
  const auto top = static_cast<std::uint8_t>(info.first_box ? 10 : 1);
  s.BuildForm(table_code, "Kovradesk", info.title ? info.title : kMailListTitle, false, 50000, read_only, false, true,
              1, 1, parameter, mode, nullptr,
              tableview::TFrameOptions{top, 1, 1, 0, static_cast<std::uint8_t>(frame ? info.frame_kind : 0), 0},
              nullptr, 0, true);
  if (frame) factory.Unregister("TFrameMail");
  if (info.first_box && s.Form)
    if (auto* box = s.Form->findChild<QCheckBox*>(QStringLiteral("ChBTiskRok")))
      box->setText(QString::fromUtf8(info.first_box));
  (void)s.ShowModalAndSave();
  s.SetMailFrame(nullptr);
}

void ListedRows(tableview::TExtTableIndexFilter& view, std::vector<DistributionRow>& rows, std::vector<int>& positions) {
  rows.clear();
  positions.clear();
  if (!view.EOLKmen) return;
  // The rows of the personal data, paired with the view's records in the
  // same walk, so that a record without its row never shifts the others.
  std::vector<DistributionRow> all = printtemplates::DistributionRowsOf(view);
  std::size_t next = 0;
  const int count = view.EOLKmen->CountOf(-1);
  for (int i = 0; i < count && next < all.size(); ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
    if (e == nullptr) continue;
    DistributionRow& r = all[next++];
    if (e->LoadMarker() != 0) continue;
    rows.push_back(std::move(r));
    positions.push_back(i);
  }
}

namespace {

void OpenList(MailListVariant variant, const std::string& form_key, bool read_only, const std::string& parameter,
              bool frame_flag, tableview::TExtTableIndexFilter* view, int mode,
              const TMailListScreenMaker& make = {}) {
  TListState& st = State(variant);
  try {
    params::TParam& company = params::CompanyParams();
    g_allow_without_password = AllowWithoutPassword(printtemplates::ViewerProgramFolder(), g_allow_without_password);
    if (view == nullptr) {
      st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
      view = st.own_view.get();
    }
    if (!view->LoadPersonalData(false, false, -1)) {
      st.own_view.reset();
      return;
    }
    std::string data_dir;
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) data_dir = sp->GetSendoraDataDir();
    MailListHooks hooks;
    const MailListVariantInfo& info = VariantInfo(variant);
    hooks.choose = [title = std::string(info.title ? info.title : kMailListTitle)](
                       const std::vector<std::string>& items, int preselected) {
      return ui::ShowSelectionDialog(items, preselected, title, "") - 1;
    };
    hooks.show_pages = [](const std::vector<TByteStream>& pages) {
      for (std::size_t i = 0; i < pages.size(); ++i)
        (void)printtemplates::ShowStoredReportStream(nullptr, i + 1 == pages.size(),
                                                     std::string(pages[i].begin(), pages[i].end()),
                                                     i + 1 == pages.size(), i == 0);
    };
    hooks.send = [variant](const MailListSend& send) {
      TabAkKmUdKovraRoluj* screen = State(variant).screen.get();
      if (screen) screen->HideForm();
      SendThroughMailForm(send, printtemplates::ProgramPostrelContext(), nullptr);
      if (screen) screen->ShowForm();
      QApplication::processEvents();
    };
    if (make) {
      // The caller's rows and screen (its run included).
      st.screen = make(*view, data_dir, company.GetMonth(), company.GetYear(), std::move(hooks));
      if (!st.screen) {
        st.own_view.reset();
        return;
      }
    } else {
      // Records with the load marker are not listed; the report is told
      // the view's own positions of the rows chosen.
      std::vector<DistributionRow> rows;
      std::vector<int> positions;
      ListedRows(*view, rows, positions);
      tableview::TExtTableIndexFilter* shown = view;
      hooks.run_report = [variant, shown, positions](const std::vector<int>& chosen, int kind,
                                                     const ReportOptions& options, TQJFFileSetObject* out) {
        const TMailListReportRun& run = State(variant).report;
        if (!run) {
          (void)core::InformOk("Info", "Sestava není v této verzi programu k dispozici.");
          return false;
        }
        std::vector<int> records;
        for (const int row : chosen)
          if (row >= 0 && row < static_cast<int>(positions.size()))
            records.push_back(positions[static_cast<std::size_t>(row)]);
        return run(*shown, records, kind, options, out);
      };
      st.screen = std::make_unique<TabAkKmUdKovraRoluj>(variant, view, std::move(rows), data_dir,
                                                        company.GetMonth(), company.GetYear(), std::move(hooks));
    }
    st.screen->List().SetAllowWithoutPassword(g_allow_without_password);
  } catch (const std::exception& e) {
    std::string text;
    if (dynamic_cast<const base::TCommonException*>(&e) != nullptr) text = std::string(e.what()) + "\r";
    const MailListVariantInfo& info = VariantInfo(variant);
    const char* subject = info.load_subject ? info.load_subject : info.title ? info.title : kMailListTitle;
    (void)core::ShowInfoBox(text + "Chyba při načítání dat do formuláře: " + subject + "\r" +
                                "- formulář nebude spuštěn",
                            'W');
    st.screen.reset();
    st.own_view.reset();
    return;
  }
  if (frame_flag) {
    const printtemplates::TPostrelContext c = printtemplates::ProgramPostrelContext();
    st.screen->BindMailFrame(c.set_dir, c.user_id);
  }
  ShowReportMailScreen(*st.screen, form_key, read_only, parameter, mode, frame_flag);
}

bool CloseList(MailListVariant variant) {
  TListState& st = State(variant);
  if (!st.screen) return false;
  st.screen->FreeForm();
  const bool reopen = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.own_view.reset();
  return reopen;
}

}  // namespace

void OpenMailListWith(MailListVariant variant, const std::string& form_key, bool read_only,
                      const std::string& parameter, bool frame_flag, tableview::TExtTableIndexFilter* view, int mode,
                      const TMailListScreenMaker& make) {
  OpenList(variant, form_key, read_only, parameter, frame_flag, view, mode, make);
}
bool CloseMailList(MailListVariant variant) { return CloseList(variant); }

void InstallMailListReport(MailListVariant variant, TMailListReportRun run) { State(variant).report = std::move(run); }

void RegisterReportMailTableForms() {
  const struct {
    int form;
    MailListVariant variant;
  } forms[] = {{190, MailListVariant::Declarations},
               {191, MailListVariant::Requests},
               {201, MailListVariant::SentReports}};
  for (const auto& f : forms)
    tableview::RegisterTableFormOpener(f.form, [variant = f.variant](const tableview::TTableFormCall& c) {
      OpenList(variant, c.table_code, c.read_only, c.parameter, c.has_extra && c.extra == 1, c.filter, c.mode);
      return CloseList(variant);
    });
}

}  // namespace pel::exchange::reportmail
