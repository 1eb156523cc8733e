/*
 * Brings the monthly production wage file into payroll in separate steps, each opened through a
 * registered form number. A dialog looks for the file under the name expected for the period and
 * hands the chosen path to ImportProductionFile. A preview grid lists the records of the stored
 * file, and a transfer passes production data on to payroll and shows its protocol. All three take
 * the period from the company parameters and work with the same period folder, which is how one
 * step finds what an earlier one stored.
 */
#include "worktickets/forms/ProductionImport.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "core/app/message_box.h"
#include "core/files/drive_questions.h"
#include "core/ini/ini_file.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "tableview/forms/WLForm.h"
#include "ui/viewers/FileInfo.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/drives/drives.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/ScreenState.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"
#include "worktickets/transfer/hmz_import.h"
#include "worktickets/transfer/hmz_transfer.h"
#include "worktickets/transfer/production_transfer.h"

namespace pel::worktickets::forms {

namespace vyroba_detail {

QString Q(const std::string& text) { return QString::fromStdString(text); }

constexpr const char* kSettingsKey = "VyrobaHVyrobaPath";

// "MainTab.ini" of the global program folder, first copied there from the
// payroll program's folder when only that one has it.
std::string SettingsFile() {
  // Any failure becomes an empty path, which LoadSettings and SaveSettings take as a sign to do
  // nothing.
  try {
    const base::TParamSpust_obj& start = base::StartParams();
    return editors::overviews::PrepareMonthlyItemSettingsFile(start.GetGlobalWinDir(), start.GetPayrollWinDir());
  } catch (const std::exception&) {
    return {};
  }
}

// The section is chosen by company number, so the folder is remembered per company; when the start
// parameters cannot be read, the section of number 0 is used.
std::string SettingsSection() {
  try {
    return mainwindow::MainTabSection(base::StartParams().GetCompanyNumber());
  } catch (const std::exception&) {
    return mainwindow::MainTabSection(0);
  }
}

// A path of the start code ("A:\", "S:\DATA\") or a native one, as a
// native path; empty when its drive is not mapped.
std::string Native(const std::string& path) { return platform::try_to_native_path(path).value_or(std::string{}); }

// An unmapped drive, a missing file and a folder of that name all count as absent; the error code
// keeps the file system check from throwing.
bool FileThere(const std::string& path) {
  const std::string native = Native(path);
  std::error_code ec;
  return !native.empty() && std::filesystem::is_regular_file(native, ec);
}

// Prepares a folder so that a file name can be appended: "S:\DATA" becomes "S:\DATA\" and
// "/mnt/data" becomes "/mnt/data/". The forward slash is chosen as soon as the text contains one.
// Empty text stays empty, so no root folder is made out of it.
std::string WithDelimiter(std::string folder) {
  folder = core::TrimSpaces(folder);
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += folder.find('/') != std::string::npos ? '/' : '\\';
  return folder;
}

TProductionPeriod CurrentPeriod() {
  params::TParam& p = params::CompanyParams();
  return {p.GetPlantNumber(), p.GetYear(), p.GetMonth()};
}

// The import of the period: the employees and the conversion are loaded at
// the first line that needs them and kept while the form lives.
TProductionImport CurrentImport(TProductionSource kind) {
  TProductionImport import;
  import.Kind = kind;
  import.Period = CurrentPeriod();
  import.PeriodFolder = PeriodDataFolder();
  // The shared pointer lets copies of the import, such as the one the dialog keeps, use a single
  // loaded list; the inner pointer stays null until the first lookup.
  auto employees = std::make_shared<std::unique_ptr<master::TExtObjectListKmen>>();
  import.EmployeeOf = [employees](std::int32_t pn) -> std::optional<TProductionEmployee> {
    if (!*employees) {
      *employees = std::make_unique<master::TExtObjectListKmen>();
      // A failed load leaves an empty list that is kept, so later lines find no employee and the
      // load is not repeated for each of them.
      if ((*employees)->Load(nullptr) != core::LoadResult::Loaded) (*employees)->Clear();
    }
    master::Type_Kmen_obj* e = (*employees)->FindByPersonalNumber(pn);
    if (e == nullptr) return std::nullopt;
    int error = 0;
    const auto number = [&](const char* key) { return core::ValInt(core::TrimSpaces(e->ItemText(key)), error); };
    return TProductionEmployee{e->EmployeeId(), number("Y1b"), number("Y59b")};
  };
  // There are two levels of optional: the outer one is empty until the conversion has been asked
  // for, the inner one when the period has none. A missing conversion is thus remembered, not
  // fetched again for each line, and the wage type is then 0.
  auto conversion = std::make_shared<std::optional<std::optional<TPayrollWageTypeOf>>>();
  import.WageTypeOf = [conversion](int code) {
    if (!conversion->has_value()) *conversion = PeriodWageConversion();
    return conversion->value() ? (*conversion->value())(code) : 0;
  };
  return import;
}

}  // namespace vyroba_detail

namespace vd = vyroba_detail;

// The expected file name is fixed here from kind and period; the search, the place buttons and the
// caption use it for the whole life of the dialog.
TFormVyrobaImport::TFormVyrobaImport(TProductionSource kind, const TProductionImport& import, QWidget* parent)
    : QDialog(parent), import_(import), name_(ExpectedProductionFileName(kind, import.Period)) {
  import_.Kind = kind;
  setObjectName(QStringLiteral("TFormVyrobaImport"));
  setWindowTitle(QString::fromUtf8(kind == TProductionSource::SummaryDbf ? "Import údaju z výroby Monis (Ifer)"
                                                                         : "Import údaju z Výroby (Lesy)"));
  auto* bar = new QMenuBar(this);
  QAction* close = bar->addAction(QString::fromUtf8("Zavřít"));
  close->setObjectName(QStringLiteral("Zavt1"));
  connect(close, &QAction::triggered, this, &QDialog::reject);
  QMenu* help = bar->addMenu(QString::fromUtf8("Nápověda"));
  const auto help_item = [this, help](const char* name, const char* caption, int context) {
    QAction* a = help->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, [this, context] {
      context_.ShowHelp(context);
    });
  };
  help_item("Aktuln1", "Aktuální", kProductionImportHelpContext);
  help_item("Obsah1", "Obsah", 50000);
  QAction* version = help->addAction(QString::fromUtf8("Verze"));
  version->setObjectName(QStringLiteral("MVerze"));
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialogWithText(this, {}); });
  auto* grid = new QGridLayout(this);
  grid->setMenuBar(bar);
  const auto button = [this](QPushButton*& b, const char* name, const char* text) {
    b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
  };
  LbCaption = new QLabel(this);
  LbCaption->setObjectName(QStringLiteral("LbCaption"));
  LbUpozorneni = new QLabel(QString::fromUtf8(kProductionWarning), this);
  LbUpozorneni->setObjectName(QStringLiteral("LbUpozorneni"));
  LbUpozorneni->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  LbUpozorneni->hide();
  DEdit = new QLineEdit(this);
  DEdit->setObjectName(QStringLiteral("DEdit"));
  button(BtDisketaA, "BtDisketaA", "Disketa A");
  button(BtDisketaB, "BtDisketaB", "Disketa B");
  button(BtSitDisk, "BtSitDisk", "Síťový disk (...) ");
  button(BtVybrAdres, "BtVybrAdres", "Vybraný adresář ");
  button(BtRefresh, "BtRefresh", "Znovu prohledat");
  button(BitBtnFindFile, "BitBtnFindFile", "  Ruční výběr a import konkrétního souboru ...");
  grid->addWidget(LbCaption, 0, 0, 1, 3);
  grid->addWidget(BtDisketaA, 1, 0);
  grid->addWidget(BtDisketaB, 1, 1);
  grid->addWidget(BtSitDisk, 2, 0, 1, 2);
  grid->addWidget(BtVybrAdres, 3, 0);
  grid->addWidget(DEdit, 3, 1, 1, 2);
  grid->addWidget(LbUpozorneni, 4, 0, 1, 3);
  grid->addWidget(BtRefresh, 5, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("Import bez kontroly názvu a období souboru : "), this), 6, 0, 1, 3);
  grid->addWidget(BitBtnFindFile, 7, 0, 1, 3);
  setMinimumWidth(520);

  // The four place buttons append name_ to their location, so they can import only a file with the
  // expected name. The paths are put together at the click, which picks up a folder typed in the
  // meantime.
  connect(BtDisketaA, &QPushButton::clicked, this, [this] { (void)ImportFile("A:\\" + name_); });
  connect(BtDisketaB, &QPushButton::clicked, this, [this] { (void)ImportFile("B:\\" + name_); });
  connect(BtSitDisk, &QPushButton::clicked, this, [this] { (void)ImportFile(NetworkRoot() + name_); });
  connect(BtVybrAdres, &QPushButton::clicked, this,
          [this] { (void)ImportFile(vd::WithDelimiter(DEdit->text().toStdString()) + name_); });
  connect(BtRefresh, &QPushButton::clicked, this, &TFormVyrobaImport::BtRefreshClick);
  // Connected before the settings are loaded, which is why LoadSettings blocks the signals of
  // DEdit.
  connect(DEdit, &QLineEdit::textChanged, this, &TFormVyrobaImport::DEditChange);
  connect(BitBtnFindFile, &QPushButton::clicked, this, [this] {
    const std::string start = vd::Native("C:\\");
    const auto* openers = context_.FindLayerOpeners<TWorkTicketFormOpeners>();
    // A registered chooser takes the place of the file dialog; empty text from either means that
    // no file was chosen, and nothing is imported.
    const std::string chosen = openers != nullptr && openers->choose_production_file
                                   ? openers->choose_production_file(start)
                                   : QFileDialog::getOpenFileName(nullptr, QString(), vd::Q(start)).toStdString();
    if (!chosen.empty()) (void)ImportFile(chosen);
  });
  // The remembered folder has to be in DEdit before the search, or the first search would miss it.
  LoadSettings();
  BtRefreshClick();
}

// The folder is saved however the dialog is closed, with or without an import. The child widgets
// still exist at this point, since Qt deletes them in the base destructor.
TFormVyrobaImport::~TFormVyrobaImport() { SaveSettings(); }

std::string TFormVyrobaImport::NetworkRoot() const {
  params::TParam* p = params::CompanyParamsOrNull();
  return p != nullptr ? p->GetNetworkDriveRoot() : std::string{};
}

// Decides only whether a place can be searched at all; BtRefreshClick then narrows that to the
// places that hold the file.
void TFormVyrobaImport::UpdateSourceButtons() {
  BtDisketaA->setEnabled(core::GetDriveState('A') != core::kDriveNotReady);
  BtDisketaB->setEnabled(core::GetDriveState('B') != core::kDriveNotReady);
  const std::string root = NetworkRoot();
  BtSitDisk->setEnabled(!root.empty());
  if (!root.empty()) BtSitDisk->setText(vd::Q("Síťový disk ( " + root + " )"));
  BtVybrAdres->setEnabled(!core::TrimSpaces(DEdit->text().toStdString()).empty());
}

void TFormVyrobaImport::BtRefreshClick() {
  // Runs first because the checks below look only at enabled buttons: a button disabled by an
  // earlier search is enabled again here if its place is available.
  UpdateSourceButtons();
  LbCaption->setText(vd::Q("Vyberte umístění pro importování souboru ( " + name_ + " ) :"));
  if (BtDisketaA->isEnabled()) BtDisketaA->setEnabled(vd::FileThere("A:\\" + name_));
  if (BtDisketaB->isEnabled()) BtDisketaB->setEnabled(vd::FileThere("B:\\" + name_));
  if (BtSitDisk->isEnabled()) BtSitDisk->setEnabled(vd::FileThere(NetworkRoot() + name_));
  if (BtVybrAdres->isEnabled()) BtVybrAdres->setEnabled(vd::FileThere(vd::WithDelimiter(DEdit->text().toStdString()) + name_));
  LbUpozorneni->setVisible(!BtDisketaA->isEnabled() && !BtDisketaB->isEnabled() && !BtSitDisk->isEnabled() &&
                           !BtVybrAdres->isEnabled());
}

void TFormVyrobaImport::DEditChange() {
  const std::string folder = vd::WithDelimiter(DEdit->text().toStdString());
  std::error_code ec;
  const std::string native = vd::Native(folder);
  // While a folder is still being typed its path is often no folder yet, and then the button and
  // the warning are left as they are.
  if (native.empty() || !std::filesystem::is_directory(native, ec)) return;
  // isHidden tells the state set by code; isVisible would be false for as long as the dialog
  // itself is not shown.
  const bool was = !LbUpozorneni->isHidden();
  BtVybrAdres->setEnabled(vd::FileThere(folder + name_));
  LbUpozorneni->setVisible(was || !BtVybrAdres->isEnabled());
}

bool TFormVyrobaImport::ImportFile(const std::string& source) {
  std::string native = vd::Native(source);
  if (native.empty()) native = source;  // told as missing by the import
  const bool stored = ImportProductionFile(import_, native);
  // A file that is gone means the last search is out of date, so the places are searched again. A
  // file that exists but was not stored leaves the buttons alone.
  if (!stored && !FileExists(native)) BtRefreshClick();
  return stored;
}

void TFormVyrobaImport::LoadSettings() {
  const std::string path = vd::SettingsFile();
  if (path.empty()) return;
  core::IniFile ini;
  (void)ini.Load(core::IniFile::LocateWithFallback(path));
  // Without the blocker setText would run DEditChange in the middle of loading; the constructor
  // does the full search right afterwards.
  const QSignalBlocker quiet(DEdit);
  DEdit->setText(vd::Q(ini.ReadString(vd::SettingsSection(), vd::kSettingsKey)));
}

void TFormVyrobaImport::SaveSettings() {
  const std::string path = vd::SettingsFile();
  if (path.empty()) return;
  const std::string folder = DEdit->text().toStdString();
  // A setting that cannot be stored is not worth a message at closing.
  (void)tableview::UpdateSharedIni(
      path, [&](core::IniFile& ini) { ini.WriteString(vd::SettingsSection(), vd::kSettingsKey, folder); });
}

void OpenProductionImport(const std::string&, TProductionSource kind) {
  try {
    if (params::CompanyParams().IsStateOut()) {
      core::ShowInfoBox(kStateInOnlyMessage, 'I');
      return;
    }
    TFormVyrobaImport form(kind, vd::CurrentImport(kind));
    // exec blocks until the dialog is closed. The form is then destroyed at the end of the block,
    // which saves its folder and lets go of the employees and the conversion loaded for it.
    form.exec();
  } catch (const base::TCommonException& e) {
    ShowOpeningFailure("Import údaju z Výroby", e.what());
  }
}

// ---- the preview of the stored production file ------------------------------------------

namespace vyroba_detail {

struct TPreviewState {
  std::unique_ptr<TMSVyrobaKovraRoluj> screen;
  std::unique_ptr<TWtTableIndexFilter> view;
};
TPreviewState& Preview() { return base::CurrentAppContext().LayerState<TPreviewState>(); }

}  // namespace vyroba_detail

// Takes over the file description and the records, so the grid reads from memory and does not
// touch the file again.
TMSVyrobaKovraRoluj::TMSVyrobaKovraRoluj(tableview::TExtTableIndexFilter* data, TFoundProductionFile file,
                                         std::vector<TProductionRecord> records)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      file_(std::move(file)),
      records_(std::move(records)) {
  RowSource = [this] { return static_cast<int>(records_.size()); };
}

TMSVyrobaKovraRoluj::~TMSVyrobaKovraRoluj() { FreeForm(); }

// The idents have to match the keys of kProductionCells; a column without a match there stays
// empty.
void TMSVyrobaKovraRoluj::DeclareColumns() {
  struct C {
    const char* ident;
    const char* header;
    const char* hint;
    const char* mask;
    bool summed;
  };
  for (const C c : {C{"MSVOsCis", "Os.Číslo", "Osobní číslo zaměstnance", "!000000", false},
                    C{"MSVDruhMzdy", "Druh  mzdy", "Druh mzdy", "!999", false},
                    C{"MSVKc", "Kč", "Částka mzdové položky", "!#######", true},
                    C{"MSVHod", "Hod", "Hodiny", "!#######", true},
                    C{"MSVDnyStr", "Dny", "Dny", "!#######", true}}) {
    AddColumn(ui::TSloupecRol::Create(c.ident, c.header, c.mask, 100, 1, c.ident, 0, 10, false, 0, 228, nullptr,
                                      c.hint, "", nullptr, false, false));
    Columns.Items(Columns.Count() - 1)->Summed = c.summed;
  }
}

namespace {

// The preview's cells by column; `piece_file`: the record is of the MZP form.
constexpr auto kProductionCells =
    platform::MakeComputedItems<std::string (*)(const TProductionRecord& r, bool piece_file)>({
        {"MSVOsCis", [](const TProductionRecord& r, bool) { return std::to_string(r.PersonalNumber); }},
        {"MSVDruhMzdy",
         [](const TProductionRecord& r, bool) { return std::to_string(static_cast<std::uint16_t>(r.WageCode)); }},
        {"MSVKc", [](const TProductionRecord& r, bool) { return std::to_string(r.Amount); }},
        // Hours as hours: the tenths of the MZV form and the hundredths of the MZP form alike.
        {"MSVHod",
         [](const TProductionRecord& r, bool piece_file) {
           // The piece form already counts in hundredths, the other form is multiplied by 10: 75
           // tenths become 750 hundredths, the same 7.5 hours as 750 in a piece file. Widening
           // comes first, so the product is not limited to 32 bits.
           return CentsText(piece_file ? r.Hours : static_cast<std::int64_t>(r.Hours) * 10);
         }},
        {"MSVDnyStr", [](const TProductionRecord& r, bool) { return std::to_string(r.Days); }},
    });

}  // namespace

void TMSVyrobaKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(records_.size())) return;
  const TProductionRecord& r = records_[static_cast<std::size_t>(row)];
  if (const auto* cell = kProductionCells.Find(Columns.Items(col)->Ident)) text = cell->fn(r, file_.PieceFile);
}

void TMSVyrobaKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

void TMSVyrobaKovraRoluj::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) {
  text.clear();
}

void OpenProductionPreview(const std::string& table_code, const std::string& parameter_text, int mode) {
  vd::TPreviewState& st = vd::Preview();
  const std::string title = "Náhled do souboru výroby před převodem";
  try {
    params::TParam& p = params::CompanyParams();
    // The search asks for the binary kind; whether the file found is a piece file is told by its
    // PieceFile flag, which later sets the scale of the hours.
    TFoundProductionFile file =
        FindProductionFile(TProductionSource::Binary, PeriodDataFolder(), p.IsStateOut(), vd::CurrentPeriod());
    if (file.Path.empty()) {
      ShowOpeningFailure(title, "Nenalezen soubor hrubých mezd z výroby...proveďte přenos souboru.");
      return;
    }
    // Read before the screen is made, because file is moved into the screen below and its path
    // must not be used after that.
    std::vector<TProductionRecord> records = LoadProductionRecords(file.Path);
    st.view = std::make_unique<TWtTableIndexFilter>();
    st.screen = std::make_unique<TMSVyrobaKovraRoluj>(st.view.get(), std::move(file), std::move(records));
  } catch (const std::exception& e) {
    // Either pointer may be set when the exception comes, so both are dropped, the screen before
    // the view it points to.
    st.screen.reset();
    st.view.reset();
    ShowOpeningFailure(title, e.what());
    return;
  }
  TMSVyrobaKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  s.BuildForm(table_code, "Kovradesk", title + " (" + s.File().Name + ")", false, s.RowSource(), true, false, true, 1,
              1, parameter_text, mode, nullptr, tableview::TFrameOptions{1, 1, 1, 0, 1, 0}, nullptr, 50000, true);
  if (s.Form) s.Form->FReadOnly = true;
  (void)s.ShowModalAndSave();
}

bool CloseProductionPreview() {
  vd::TPreviewState& st = vd::Preview();
  const bool closed = tableview::CloseScreen(st.screen);
  // Dropped only after the screen has been closed, because the screen was built on a pointer to
  // this view.
  st.view.reset();
  return closed;
}

TMSVyrobaKovraRoluj* ProductionPreviewScreen() { return vd::Preview().screen.get(); }

// ---- the transfer ------------------------------------------------------------------------

void RunProductionTransfer(TProductionSource kind) {
  TProductionTransfer t;
  // What depends on the company parameters is gathered first; if reading them fails, the message
  // is shown and nothing is transferred.
  try {
    params::TParam& p = params::CompanyParams();
    t.Kind = kind;
    t.Period = vd::CurrentPeriod();
    t.PeriodFolder = PeriodDataFolder();
    t.StateOut = p.IsStateOut();
    t.CustomVariant = p.GetCustomVariantCode();
    std::string text;
    double value = 0;
    (void)p.GetItemByKey("P099", text, value);
    // The item comes as a double and is cut to whole days: 22.5 gives 22.
    t.MaxDays = static_cast<int>(value);
  } catch (const base::TCommonException& e) {
    core::ShowInfoBox(e.what(), 'E');
    return;
  }
  t.WageTypeOf = PeriodWageConversion();
  // The transfer reports through this protocol and its return value is ignored; when no line was
  // written, no window opens.
  core::TExtInfotext protocol;
  (void)TransferProductionToPayroll(t, nullptr, protocol);
  if (protocol.Count() == 0) return;
  core::TProtocolWindowSettings settings;
  settings.show_error_filter = protocol.HasMarkedLines();
  (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
}

// Each import and transfer handler copies its kind, as the loop variable is gone by the time a
// form is opened. Form 89, for example, imports the Binary kind and form 154 transfers it.
void RegisterProductionForms() {
  using tableview::RegisterTableFormOpener;
  using tableview::TTableFormCall;
  // Table action - 1001: the import of each source kind.
  for (const auto& [form, kind] : {std::pair{89, TProductionSource::Binary}, std::pair{90, TProductionSource::PieceBinary},
                                   std::pair{143, TProductionSource::ProductionCsv},
                                   std::pair{164, TProductionSource::SummaryDbf},
                                   std::pair{210, TProductionSource::WagesCsv}})
    RegisterTableFormOpener(form, [kind](const TTableFormCall& c) {
      OpenProductionImport(c.table_code, kind);
      return false;
    });
  // The closing function is handed over together with the opening one, since it is what releases
  // the screen and the view kept in Preview().
  RegisterTableFormOpener(157, tableview::ShownAndFreed(
                                   [](const TTableFormCall& c) { OpenProductionPreview(c.table_code, c.parameter, c.mode); },
                                   &CloseProductionPreview));
  for (const auto& [form, kind] : {std::pair{154, TProductionSource::Binary}, std::pair{165, TProductionSource::SummaryDbf}})
    RegisterTableFormOpener(form, [kind](const TTableFormCall&) {
      RunProductionTransfer(kind);
      return false;
    });
}

}  // namespace pel::worktickets::forms
