/*
 * Shows an income request in a modal dialog, lets the user correct it, and passes loading,
 * filling, saving and exporting on to one TIncomeRequest. That object holds the data and the
 * widgets only mirror it: ShowState copies it into the widgets, ReadEdits copies typed text back.
 * Saving, exporting and filling therefore run ReadEdits, then the operation, then ShowState;
 * ShowState first would overwrite what was just typed. The flag showing_ lets the signal handlers
 * tell the form's own refresh from the user's input. The opener at the end loads the payroll view,
 * which must outlive the dialog, fills the bindings and reads the work file before the dialog
 * runs.
 */
#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/ini/ini_file.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/SaveDial.h"
#include "ui/app/form_print.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/viewers/FileInfo.h"

namespace pel::filings::statistics::incomerequest {

namespace fs = std::filesystem;

namespace {

constexpr int kIncomeRequestForm = 213;

// Both directions go through UTF-8, which is how the request keeps its texts; Czech letters
// survive the round trip.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A year of 0 marks the empty date, so an unset month date shows as a blank field.
std::string DateText(core::TYPDATUM d) { return d.ROK != 0 ? core::DateToDotText(d) : std::string(); }

// Blank text and text that does not parse both give the empty date. The caller cannot tell them
// apart, so a mistyped date counts as unset.
core::TYPDATUM DateOf(const QString& text) {
  core::TYPDATUM d{};
  if (!core::DotTextToDate(S(text.trimmed()), true, d)) return {};
  return d;
}

// The protocol window of the export with its send panel.
class TIncomeRequestProtocol : public ui::TInfotextForm {
 public:
  // PnSendFile starts hidden and Export() shows it only after a file was written, while BtEPortal
  // sits outside that panel and so stays available after a failed export too. The public pointers
  // are there for Export() to connect and to switch; the widgets themselves are children of this
  // window and are freed with it.
  explicit TIncomeRequestProtocol(QWidget* owner) : ui::TInfotextForm(owner) {
    setObjectName(QStringLiteral("IncomeRequestProtocol"));
    PnSendFile = new QWidget(this);
    PnSendFile->setObjectName(QStringLiteral("PnSendFile"));
    auto* row = new QHBoxLayout(PnSendFile);
    BtSendFile = new QPushButton(QStringLiteral("Odeslat přes Kovralink"), PnSendFile);
    BtSendFile->setObjectName(QStringLiteral("BtSendFile"));
    row->addWidget(BtSendFile);
    BtEPortal = new QPushButton(QStringLiteral("Odeslat přes ePortál"), this);
    BtEPortal->setObjectName(QStringLiteral("BtEPortal"));
    connect(BtEPortal, &QPushButton::clicked, this,
            [] { (void)core::OpenUrlInBrowser(TZadostPrijemXmlForm::LabourOfficePortalPage, core::GetPreferredBrowser()); });
    // The base window's layout is used only if it is a box layout; the cast gives null for another
    // kind or for none, and the two widgets are then not placed in a layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
      box->addWidget(PnSendFile);
      box->addWidget(BtEPortal);
    }
    PnSendFile->hide();
    KeepTextOnClose();
  }
  QWidget* PnSendFile = nullptr;
  QPushButton* BtSendFile = nullptr;
  QPushButton* BtEPortal = nullptr;
};

// The section of "MainTab.ini" where the request's path is kept.
void RememberRequestPath(const std::string& path) {
  const base::TParamSpust_obj& start = base::StartParams();
  const std::string ini = start.GetGlobalWinDir() + "MainTab.ini";
  std::error_code ec;
  // The copy has to come before the write below. Once the write has created the global file, this
  // test would fail from then on and the settings in the payroll folder's file would not be taken
  // over. Errors land in ec and are ignored, so a failed copy does not stop the path from being
  // stored.
  if (!fs::exists(ini, ec) && fs::exists(start.GetPayrollWinDir() + "MainTab.ini", ec))
    fs::copy_file(start.GetPayrollWinDir() + "MainTab.ini", ini, ec);
  (void)tableview::UpdateSharedIni(ini, [&](core::IniFile& f) {
    // The section carries the company number, so each company keeps its own path: company 12 uses
    // "M12Uc_". RememberedRequestPath builds the same section and key, and the two must be changed
    // together.
    f.WriteString("M" + std::to_string(start.GetCompanyNumber()) + "Uc_", "XMLImportPrijmyXMLImportPathIn", path);
  });
}

// Looks only in the global folder's file. If the file or the key is missing, the result is the
// empty default and the path field starts blank.
std::string RememberedRequestPath() {
  const base::TParamSpust_obj& start = base::StartParams();
  core::IniFile f;
  (void)f.Load(start.GetGlobalWinDir() + "MainTab.ini");
  return f.ReadString("M" + std::to_string(start.GetCompanyNumber()) + "Uc_", "XMLImportPrijmyXMLImportPathIn", "");
}

}  // namespace

const std::string TZadostPrijemXmlForm::LabourOfficePortalPage = "https://www.uradprace.cz/";

// Bindings left empty by the caller get the defaults of the running program, while those already
// set are kept, so a caller can replace single steps such as the save dialog. Build must precede
// ShowState, which writes to the widgets Build creates.
TZadostPrijemXmlForm::TZadostPrijemXmlForm(TIncomeRequestBindings bindings, QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TZadostPrijemXmlForm"));
  setWindowTitle(QString::fromUtf8(kFormCaption));
  if (!bindings.remember_path) bindings.remember_path = RememberRequestPath;
  if (!bindings.send_file) bindings.send_file = params::SendFileToSubmissionClientOfRun;
  if (!bindings.export_folder) bindings.export_folder = params::CompanyExportDirOfRun;
  if (!bindings.ask_output_file)
    bindings.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      // Folder and name are joined without a separator, so the folder passed in must already end
      // with one. The result keeps that form: choosing "C:/out/PPZC.XML" gives the name "PPZC.XML"
      // and the folder "C:/out/".
      const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit jako"), Q(folder + name),
                                                          Q(extension + " (*." + extension + ")"));
      if (chosen.isEmpty()) return false;
      const QFileInfo info(chosen);
      name = S(info.fileName());
      folder = S(info.absolutePath()) + "/";
      return true;
    };
  // Copied out before the bindings are moved into the request on the next line; afterwards
  // bindings.work_file can no longer be relied on. LoadWorkFile needs the path to test whether the
  // file exists.
  work_file_ = bindings.work_file;
  request_ = std::make_unique<TIncomeRequest>(std::move(bindings));
  Build();
  ShowState();
}

TZadostPrijemXmlForm::~TZadostPrijemXmlForm() = default;

void TZadostPrijemXmlForm::Build() {
  auto* top = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  top->setMenuBar(bar);
  MnUlozit = bar->addAction(QStringLiteral("   Uložit změny"));
  MnUlozit->setObjectName(QStringLiteral("MnUlozit"));
  connect(MnUlozit, &QAction::triggered, this, [this] { Save(); });
  MnExportovat = bar->addAction(QStringLiteral("Exportovat"));
  MnExportovat->setObjectName(QStringLiteral("MnExportovat"));
  connect(MnExportovat, &QAction::triggered, this, [this] {
    // The menu entry stays enabled without a request, so the button's hidden state decides.
    // isHidden() reports a widget's own state and not that of its parent, which is why ShowState
    // hides BtExport itself as well as its group.
    if (!BtExport->isHidden()) Export();
  });
  QMenu* print = bar->addMenu(QStringLiteral("Tisk"));
  MnTisk = print->addAction(QStringLiteral("Tisk formuláře"));
  MnTisk->setObjectName(QStringLiteral("MnTisk"));
  connect(MnTisk, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  MnZavrit = bar->addAction(QStringLiteral("Zavřít "));
  MnZavrit->setObjectName(QStringLiteral("MnZavrit"));
  // Goes through the overridden reject(), so the question about unsaved changes is asked here too.
  connect(MnZavrit, &QAction::triggered, this, [this] { reject(); });
  QMenu* help = bar->addMenu(QStringLiteral("Nápověda"));
  (void)help->addAction(QStringLiteral("&Obsah"));
  connect(help->addAction(QStringLiteral("&Verze   ")), &QAction::triggered, this,
          [this] { ui::ShowVersionDialogWithText(this, ""); });

  auto* import = new QGroupBox(QStringLiteral("Import XML souboru s žádostí o příjmu ÚP : "), this);
  import->setObjectName(QStringLiteral("GbImport"));
  auto* ig = new QGridLayout(import);
  EdSoubor = new QLineEdit(import);
  EdSoubor->setObjectName(QStringLiteral("EdSoubor"));
  BtSoubor = new QPushButton(QStringLiteral("..."), import);
  BtSoubor->setObjectName(QStringLiteral("BtSoubor"));
  BtPrenacist = new QPushButton(QStringLiteral("Přenačíst soubor"), import);
  BtPrenacist->setObjectName(QStringLiteral("BtPrenacist"));
  ig->addWidget(EdSoubor, 0, 0, 1, 3);
  ig->addWidget(BtSoubor, 0, 3);
  ig->addWidget(BtPrenacist, 0, 4);
  const auto label = [import, ig](const char* caption, int row, int col) {
    ig->addWidget(new QLabel(QString::fromUtf8(caption), import), row, col);
  };
  const auto shown = [import](const char* name) {
    auto* l = new QLabel(import);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  const auto read_only = [import](const char* name) {
    auto* e = new QLineEdit(import);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
  };
  label("UUID(identifikátor výzvy) :", 1, 0);
  ig->addWidget(LbUUID = shown("LbUUID"), 1, 1);
  label("Číslo jednací :", 1, 2);
  ig->addWidget(LbCisloJednaci = shown("LbCisloJednaci"), 1, 3);
  label("ikMPSV :", 1, 4);
  ig->addWidget(LbIkMPSV = shown("LbIkMPSV"), 1, 5);
  ig->addWidget(EdRodneCislo = read_only("EdRodneCislo"), 2, 0);
  ig->addWidget(EdDatumNarozeni = read_only("EdDatumNarozeni"), 2, 1);
  ig->addWidget(EdJmeno = read_only("EdJmeno"), 2, 2);
  ig->addWidget(EdPrijmeni = read_only("EdPrijmeni"), 2, 3);
  CbBylZamestnancem = new QCheckBox(QStringLiteral("Byl v některém z požadovaných měsíců zaměstnancem"), import);
  CbBylZamestnancem->setObjectName(QStringLiteral("CbBylZamestnancem"));
  // The box stays hidden, but ShowState still sets it from was_employee. ReadEdits does not read
  // it back, so the flag is not changed from this form's widgets.
  CbBylZamestnancem->hide();
  top->addWidget(import);
  connect(BtPrenacist, &QPushButton::clicked, this, [this] { LoadFromEdit(); });
  connect(BtSoubor, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Žádost ÚP"), EdSoubor->text(),
        QStringLiteral("xml  soubory (*.xml *.XML);;Všechny soubory (*.*)"));
    if (chosen.isEmpty()) return;
    EdSoubor->setText(chosen);
    LoadFromEdit();
  });

  GbZamestnanec = new QGroupBox(QStringLiteral("Výběr zaměstnance z mezd podle požadovaných údajů ÚP :  "), this);
  GbZamestnanec->setObjectName(QStringLiteral("GbZamestnanec"));
  auto* eg = new QGridLayout(GbZamestnanec);
  eg->addWidget(new QLabel(QStringLiteral("Výběr zaměstnance"), GbZamestnanec), 0, 0);
  CbZamestnanec = new QComboBox(GbZamestnanec);
  CbZamestnanec->setObjectName(QStringLiteral("CbZamestnanec"));
  eg->addWidget(CbZamestnanec, 0, 1);
  BtVyberZam = new QPushButton(QStringLiteral("..."), GbZamestnanec);
  BtVyberZam->setObjectName(QStringLiteral("BtVyberZam"));
  eg->addWidget(BtVyberZam, 0, 2);
  BtDoplnit = new QPushButton(QStringLiteral("Doplnit údaje z vybraného zaměstnance"), GbZamestnanec);
  BtDoplnit->setObjectName(QStringLiteral("BtDoplnit"));
  BtPridat = new QPushButton(QStringLiteral("Přidat údaje z dalšího vybraného prac. poměru  zaměstnance"), GbZamestnanec);
  BtPridat->setObjectName(QStringLiteral("BtPridat"));
  eg->addWidget(BtDoplnit, 1, 1);
  eg->addWidget(BtPridat, 2, 1);
  top->addWidget(GbZamestnanec);
  connect(CbZamestnanec, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Refilling the list in ShowState also emits this signal. With item 2 selected, clear() would
    // report -1 and the first addItem() 0, so without the guard the selection would already be
    // lost when setCurrentIndex reads it.
    if (!showing_) request_->selected = index;
  });
  // The typed values must reach the request first, because adding another employment builds on the
  // months as they stand and ShowState then rewrites the fields.
  const auto fill = [this](bool add_other) {
    ReadEdits();
    request_->FillFromSelected(add_other);
    ShowState();
  };
  connect(BtDoplnit, &QPushButton::clicked, this, [fill] { fill(false); });
  connect(BtPridat, &QPushButton::clicked, this, [fill] { fill(true); });
  connect(BtVyberZam, &QPushButton::clicked, this, [this] {
    const auto* openers = context_.FindLayerOpeners<TIncomeRequestFormOpeners>();
    if (openers == nullptr || !openers->choose_employee) return;
    // The ID is the text before the first dot: "12...Novák" gives 12, and the message items
    // beginning "0..." give 0. If stoi throws, as it does for an empty list text, current stays 0
    // and the selection list opens without a preselected employee ID.
    const std::string item = S(CbZamestnanec->currentText());
    std::int32_t current = 0;
    try {
      current = std::stoi(item.substr(0, item.find('.')));
    } catch (...) {
    }
    // The form is refreshed only if an employee was chosen and the drop-down has an item for that
    // ID; otherwise the former selection stands.
    if (const auto chosen = openers->choose_employee(view_, current); chosen && request_->SelectEmployee(*chosen))
      ShowState();
  });

  GbPrijmy = new QGroupBox(QStringLiteral("Příjmy za požadované měsíce :"), this);
  GbPrijmy->setObjectName(QStringLiteral("GbPrijmy"));
  auto* mg = new QHBoxLayout(GbPrijmy);
  // Shared by the six amount fields. setValidator does not take ownership, so the validator
  // belongs to the form and lives as long as the fields do. Spaces are accepted for grouping and
  // dropped later by SetValue: "12 500" is stored as "12500".
  const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this);
  for (int i = 0; i < kMaxMonths; ++i) {
    const QString n = QString::number(i + 1);
    auto* g = GbMesic[i] = new QGroupBox(GbPrijmy);
    g->setObjectName(QStringLiteral("GbMesic") + n);
    auto* gl = new QGridLayout(g);
    const auto edit = [g](const QString& name) {
      auto* e = new QLineEdit(g);
      e->setObjectName(name);
      return e;
    };
    gl->addWidget(new QLabel(QStringLiteral("Příjem od"), g), 0, 0);
    gl->addWidget(EdOd[i] = edit(QStringLiteral("EdOd") + n), 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Příjem do"), g), 1, 0);
    gl->addWidget(EdDo[i] = edit(QStringLiteral("EdDo") + n), 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("Čisté příjmy ze závislé činnosti"), g), 2, 0);
    gl->addWidget(EdA1[i] = edit(QStringLiteral("EdA1_") + n), 2, 1);
    gl->addWidget(new QLabel(QStringLiteral("Příjmy získané z náhrady mzdy"), g), 3, 0);
    gl->addWidget(EdAB[i] = edit(QStringLiteral("EdAB_") + n), 3, 1);
    LbHint[i] = new QLabel(g);
    LbHint[i]->setObjectName(QStringLiteral("LbHint") + n);
    gl->addWidget(LbHint[i], 4, 0, 1, 2);
    for (QLineEdit* e : {EdA1[i], EdAB[i]}) {
      e->setValidator(digits);
      // Amounts are taken over at each keystroke, so the save entry follows at once. textEdited is
      // not emitted by setText.
      connect(e, &QLineEdit::textEdited, this, [this] {
        if (!showing_) ReadEdits();
      });
    }
    // Dates are read when the field is finished, not at each keystroke, since a half-typed date
    // would be taken as the empty date.
    for (QLineEdit* e : {EdOd[i], EdDo[i]})
      connect(e, &QLineEdit::editingFinished, this, [this] {
        if (!showing_) ReadEdits();
      });
    mg->addWidget(g);
  }
  BtVynulovat = new QPushButton(QStringLiteral("Vynulovat údaje měsíců"), GbPrijmy);
  BtVynulovat->setObjectName(QStringLiteral("BtVynulovat"));
  mg->addWidget(BtVynulovat);
  // No ReadEdits here, as the typed amounts are to be discarded; ShowState then replaces them with
  // the cleared state.
  connect(BtVynulovat, &QPushButton::clicked, this, [this] {
    request_->ClearMonthValues();
    ShowState();
  });
  top->addWidget(GbPrijmy);

  GbAkce = new QGroupBox(QStringLiteral(" Akce :"), this);
  GbAkce->setObjectName(QStringLiteral("GbAkce"));
  auto* ag = new QHBoxLayout(GbAkce);
  BtExport = new QPushButton(QStringLiteral("Exportovat do XML"), GbAkce);
  BtExport->setObjectName(QStringLiteral("BtExport"));
  ag->addWidget(BtExport);
  connect(BtExport, &QPushButton::clicked, this, [this] { Export(); });
  top->addWidget(GbAkce);
  // The groups shown only once a request is read stand at the top, not
  // spread over the window.
  top->addStretch(1);
}

// Rewrites the widgets from the request, including the state without a request after a failed
// load. Text not yet passed on by ReadEdits is lost here. showing_ must stay true for the whole
// refill, so an early return added in between would have to reset it, or later input would be
// ignored.
void TZadostPrijemXmlForm::ShowState() {
  showing_ = true;
  const TIncomeRequest& r = *request_;
  const bool loaded = r.Loaded();
  LbUUID->setText(Q(r.uuid));
  LbCisloJednaci->setText(Q(r.case_number));
  LbIkMPSV->setText(Q(r.ik_mpsv));
  EdRodneCislo->setText(Q(r.birth_number));
  EdDatumNarozeni->setText(Q(r.birth_date.ROK != 0 ? core::DateToDotText(r.birth_date) : "00.00.0000"));
  EdJmeno->setText(Q(r.first_name));
  EdPrijmeni->setText(Q(r.surname));
  CbBylZamestnancem->setChecked(r.was_employee);
  CbZamestnanec->clear();
  for (const std::string& item : r.EmployeeItems()) CbZamestnanec->addItem(Q(item));
  CbZamestnanec->setCurrentIndex(r.selected);
  const auto* openers = context_.FindLayerOpeners<TIncomeRequestFormOpeners>();
  // The same condition as in the button's handler: without an installed choose_employee the button
  // is disabled.
  BtVyberZam->setEnabled(openers != nullptr && static_cast<bool>(openers->choose_employee));
  BtPridat->setEnabled(r.AddEnabled());
  for (int i = 0; i < kMaxMonths; ++i) {
    const TRequestMonth& m = r.months[i];
    // A group without a valid month is hidden, and ReadEdits skips it by the same Visible() test,
    // so its blank fields do not write into the request.
    GbMesic[i]->setVisible(m.Visible());
    GbMesic[i]->setTitle(Q(m.Visible() ? m.Caption() : ""));
    EdOd[i]->setText(Q(DateText(m.from)));
    EdDo[i]->setText(Q(DateText(m.to)));
    EdA1[i]->setText(Q(m.a1));
    EdAB[i]->setText(Q(m.ab));
    LbHint[i]->setText(Q(m.hint));
  }
  GbZamestnanec->setVisible(loaded);
  GbPrijmy->setVisible(loaded);
  GbAkce->setVisible(loaded);
  BtExport->setVisible(loaded);
  MnUlozit->setEnabled(r.SaveEnabled());
  showing_ = false;
}

// Passes on only the fields that differ from the request, so reading an untouched form calls no
// setter and cannot by itself mark it as changed. The save entry is updated at the end because a
// setter may have changed whether there is something to save.
void TZadostPrijemXmlForm::ReadEdits() {
  for (int i = 0; i < kMaxMonths; ++i) {
    TRequestMonth& m = request_->months[i];
    if (!m.Visible()) continue;
    const std::string a1 = S(EdA1[i]->text()), ab = S(EdAB[i]->text());
    const core::TYPDATUM from = DateOf(EdOd[i]->text()), to = DateOf(EdDo[i]->text());
    if (a1 != m.a1) request_->SetValue(i, false, a1);
    if (ab != m.ab) request_->SetValue(i, true, ab);
    // Both dates are passed together even if one changed, as SetDates replaces the pair.
    if (!(from == m.from) || !(to == m.to)) request_->SetDates(i, from, to);
  }
  MnUlozit->setEnabled(request_->SaveEnabled());
}

// The result of Load needs no handling: it reports errors to the user itself, and ShowState then
// hides the groups that need a request.
void TZadostPrijemXmlForm::LoadFromEdit() {
  (void)request_->Load(S(EdSoubor->text()), true);
  ShowState();
}

void TZadostPrijemXmlForm::LoadWorkFile() {
  std::error_code ec;
  // No work file simply means nothing has been saved yet, so the form opens without a request. The
  // overload with ec does not throw; a path that cannot be examined also ends here.
  if (!fs::exists(work_file_, ec)) return;
  (void)request_->Load(work_file_, false);
  ShowState();
}

void TZadostPrijemXmlForm::Save() {
  // A menu action may be triggered while a date field still has the focus, before its
  // editingFinished; without this call that date would be missing from the saved file.
  ReadEdits();
  (void)request_->Save();
  ShowState();
}

void TZadostPrijemXmlForm::Export() {
  ReadEdits();
  core::TExtInfotext protocol;
  // Two results decide what follows. No file but some protocol lines means a failed check or
  // write, and the window opens to show the lines; no file and no lines ends quietly.
  const bool written = request_->Export(protocol);
  ShowState();
  if (protocol.Count() == 0 && !written) return;  // the dialog was cancelled
  auto* window = static_cast<TIncomeRequestProtocol*>(protocol_window_);
  // The window is created once and reused by later exports. The connection belongs in this branch:
  // made on each export, it would send the file several times for one click.
  if (window == nullptr) {
    window = new TIncomeRequestProtocol(this);
    protocol_window_ = window;
    connect(window->BtSendFile, &QPushButton::clicked, this, [this] { (void)request_->SendExported(); });
  }
  window->Clear();
  for (const core::TDisplayLine& line : protocol.DisplayLines()) window->AppendStyled(line.text, line.style);
  // Set anew each time, because the reused window would otherwise keep the send panel of an
  // earlier successful export after a failed one.
  window->PnSendFile->setVisible(written);
  window->show();
  window->raise();
}

// Tells whether the form may close. Answer 0 keeps it open, 6 and 106 save first, and another
// answer closes it and drops the changes. ReadEdits comes first so that a value still being typed
// counts as a change.
bool TZadostPrijemXmlForm::MayClose() {
  ReadEdits();
  if (!request_->SaveEnabled() || !request_->Loaded()) return true;
  int answer = 0;
  if (const auto* openers = context_.FindLayerOpeners<TIncomeRequestFormOpeners>();
      openers != nullptr && openers->ask_leave) {
    answer = openers->ask_leave(this);
  } else {
    tableview::TOdchodPar dialog(this, -1, true, true, false, "položek", "Uložit data formuláře ?",
                                 "Odchod z formuláře");
    (void)dialog.exec();
    answer = dialog.Choice();
  }
  if (answer == 0) return false;
  if (answer == 6 || answer == 106) {
    // A failed save keeps the form open, so the changes are not lost with it.
    const bool saved = request_->Save();
    ShowState();
    return saved;
  }
  return true;
}

// QDialog also calls reject() for the Escape key, so that way out asks about unsaved changes as
// well.
void TZadostPrijemXmlForm::reject() {
  if (MayClose()) QDialog::reject();
}

// ---- the opener --------------------------------------------------------------------------

void ShowIncomeRequestForm(const std::string& table_code, int mode) {
  (void)table_code;
  (void)mode;
  base::TParamSpust_obj& start = base::StartParams();
  // Checked before anything is created or loaded, so this return leaves nothing to free.
  if (start.GetMonth() == 13) {
    core::ShowInfoBox(kMonth13, 'W');
    return;
  }
  // The company parameters made here are freed again at the end, so that
  // the next action reads them anew.
  const bool made_params = params::CompanyParamsOrNull() == nullptr;
  // The destructor does the freeing, so it happens on every way out, including an exception. Being
  // declared before the view and the form, release is destroyed after both, and they never outlast
  // the parameters. Whether parameters existed must be tested before CompanyParams() is called,
  // since that call creates them.
  struct TRelease {
    bool on;
    ~TRelease() {
      if (on) params::ResetCompanyParams();
    }
  } release{made_params};
  params::TParam& company = params::CompanyParams();
  const int month = company.GetMonth();
  // Must be declared before the form: the request keeps a plain pointer to this view's employee
  // list, and locals are destroyed in reverse order.
  tableview::TExtTableIndexFilter view;
  std::error_code ec;
  // The existence of this wage list file decides whether both years are loaded or only the current
  // one.
  const bool archive = fs::exists(start.GetWageListFilePath(true), ec);
  if (archive) view.LoadEmployeesWithBothYears({}, {}, {}, {}, 1, month, 2, false, false);
  else view.NaplnData_Kmen_MzlPol({}, {}, 1, month, 2, false, false, false, false);
  TIncomeRequestBindings b;
  b.employees = view.EOLKmen.get();
  b.processing_year = company.GetYear();
  // With month 5 this gives 6 in state OUT and 5 otherwise.
  b.last_month_with_data = month + (company.IsStateOut() ? 1 : 0);
  // The archive file alone is not enough; the list must also exist and have entries. The order of
  // the tests keeps a null list from being dereferenced.
  b.last_year_loaded = archive && view.EOLMzlPolLR && view.EOLMzlPolLR->Count() > 0;
  b.work_file = start.GetPpUpFilePath();
  TZadostPrijemXmlForm form(std::move(b));
  // Needed before exec(), because the employee selection passes this view on to its opener.
  form.SetView(&view);
  // The remembered path is only offered in the field. What gets loaded is the work file with the
  // saved changes; the original request is read again only when the user asks for it.
  form.EdSoubor->setText(Q(RememberedRequestPath()));
  form.LoadWorkFile();
  (void)form.exec();
}

// Must run before the form can be opened by its number from a table. The dialog is modal, so the
// callback returns only after it has been closed.
void RegisterIncomeRequestForm() {
  tableview::RegisterTableFormOpener(kIncomeRequestForm, [](const tableview::TTableFormCall& c) {
    ShowIncomeRequestForm(c.table_code, 3);
    return false;
  });
}

}  // namespace pel::filings::statistics::incomerequest
