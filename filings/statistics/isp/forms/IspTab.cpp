/*
 * Lets the user export the ISP return for a chosen period from one modal dialog and reports how
 * the export ended. The opener registered for the table form runs ShowIspDialog and then
 * FreeIspParams, which drops the company parameters the dialog has been reading. An export button
 * leads to BtExportPolClick, which checks the processing period, asks for a target file and calls
 * the export service. The export folder is loaded on construction, updated by each accepted file
 * choice and saved when the dialog finishes. Whether the protocol button is enabled depends on the
 * protocol file on disk, so it is checked again after an export or the parameters form.
 */
#include "filings/statistics/isp/forms/IspTab.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>

#include "core/app/map_links.h"
#include "core/inform/window_metrics.h"
#include "filings/statistics/isp/IspExport.h"
#include "filings/statistics/params/forms/U_ISPParForm.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/TextReportLauncher.h"
#include "printtemplates/forms/TiskEd.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::filings::statistics::isp {

namespace {

constexpr int kIspTableForm = 137;  // action code 1138
constexpr int kIspProtocolReport = 365;

void Warn(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'W'); }

// The dialog open now; a second opening shows it again.
TIspDial* g_live_dialog = nullptr;

// Paths here are built by plain concatenation, so a folder must end in "/": "/tmp/x" becomes
// "/tmp/x/". An empty folder stays empty instead of turning into the root.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string IspProtocolPath() { return base::StartParams().GetPeriodSesDir() + kIspProtocolFileName; }

IspDialogServices DefaultIspDialogServices() {
  IspDialogServices s;
  s.ask_file = [](std::string& name, std::string& folder, const std::string& extension) {
    const QString chosen = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("Uložit jako"), QString::fromStdString(folder + name),
        QString::fromStdString(extension + " (*." + extension + ")"));
    // Cancelling yields an empty string; returning here leaves the caller's name and folder as
    // they were.
    if (chosen.isEmpty()) return false;
    const QFileInfo info(chosen);
    name = info.fileName().toStdString();
    folder = WithSeparator(info.absolutePath().toStdString());
    return true;
  };
  s.export_file = [](int months, const std::string& path) { return ExportIspFile(months, nullptr, path); };
  s.show_protocol = [] {
    printtemplates::RunTextReportNumber(kIspProtocolReport, printtemplates::TextReportFoldersFromStart(),
                                        printtemplates::ViewerTextReportHooks());
  };
  s.open_parameters = [](QWidget* parent) {
    surveyparams::OpenSurveyParametersForm(parent, surveyparams::kSurveyModeIsp);
  };
  s.help = surveyparams::ShowSurveyHelp;
  return s;
}

// The handlers test a service before calling it, so one left empty makes its control do nothing
// instead of throwing std::bad_function_call.
TIspDial::TIspDial(QWidget* parent, IspDialogServices services) : QDialog(parent), services_(std::move(services)) {
  setObjectName("IspDial");
  setWindowTitle(QStringLiteral("ISP "));
  setWindowFlag(Qt::Tool);
  auto* bar = new QMenuBar(this);
  QAction* close_action = bar->addAction(QString::fromUtf8("Zavřít"));
  close_action->setObjectName("menuClose");
  connect(close_action, &QAction::triggered, this, &QDialog::reject);
  QAction* help = bar->addAction(QString::fromUtf8("Nápověda"));
  help->setObjectName("Npov");
  connect(help, &QAction::triggered, this, [this] {
    if (services_.help) services_.help(kIspHelpMenuContext);
  });

  auto* f1 = new QAction(this);
  f1->setShortcut(QKeySequence(Qt::Key_F1));
  connect(f1, &QAction::triggered, this, [this] {
    if (services_.help) services_.help(kIspDialogHelpContext);
  });
  // A shortcut works only through a widget that holds the action; without this line F1 would do
  // nothing.
  addAction(f1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  auto* group = new QGroupBox(QString::fromUtf8("Tvorba souboru pro ISP         "), this);
  auto* buttons = new QVBoxLayout(group);
  const auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), group);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then start
    // an export.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  edit_ = button("BtEditace", "Editace základních údajů     ");
  month_ = button("BtexpMes", "Export za aktuální měsíc");
  half_ = button("BtExportPol", "Export za 1.pololetí        ");
  year_ = button("BtExpRok", "Export za rok                  ");
  protocol_ = button("BtPrptokol", "Zobrazit protokol     ");
  layout->addWidget(group);
  auto* web = new QLabel(QString::fromUtf8("<a href=\"#\">Informace k ISP na stránkách MF ČR</a>"), this);
  web->setObjectName("L_Web");
  // The label's "#" is only there to make the text clickable; the address opened is the constant.
  connect(web, &QLabel::linkActivated, this, [] { (void)core::OpenUrlInBrowser(kIspWebPage, ""); });
  layout->addWidget(web);

  connect(edit_, &QPushButton::clicked, this, [this] {
    try {
      if (services_.open_parameters) services_.open_parameters(this);
    } catch (...) {
      // The form tells its own failures.
    }
    // Reached after a failed form too, so the button matches the disk whenever the user is back.
    UpdateProtocolButton();
  });
  connect(month_, &QPushButton::clicked, this, [this] { BtExportPolClick(1); });
  connect(half_, &QPushButton::clicked, this, [this] { BtExportPolClick(2); });
  connect(year_, &QPushButton::clicked, this, [this] { BtExportPolClick(3); });
  connect(protocol_, &QPushButton::clicked, this, [this] {
    if (services_.show_protocol) services_.show_protocol();
  });

  const base::TParamSpust_obj& start = base::StartParams();
  folder_.Load(start.GetGlobalWinDir(), start.GetPayrollWinDir(), start.GetCompanyNumber());
  UpdateProtocolButton();
}

// Without this reset the next ShowIspDialog would run a destroyed dialog. The comparison keeps a
// dialog that was never registered from clearing another one's entry.
TIspDial::~TIspDial() {
  if (g_live_dialog == this) g_live_dialog = nullptr;
}

void TIspDial::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

// The menu's reject and the window's close both end here, so the folder is saved in one place. A
// failed save warns but does not keep the dialog open.
void TIspDial::done(int result) {
  std::string error;
  // A folder the user chose and the dialog then forgot would surprise him
  // the next time: say so.
  if (!folder_.SaveIfChanged(&error)) Warn("Exportní složku nelze zapamatovat: " + error);
  QDialog::done(result);
}

void TIspDial::UpdateProtocolButton() {
  // With the error code an unreadable path does not throw; it counts as no protocol.
  std::error_code ec;
  protocol_->setEnabled(std::filesystem::exists(IspProtocolPath(), ec));
}

void TIspDial::EnableButtons(bool on) {
  for (QPushButton* b : {edit_, month_, half_, year_, protocol_}) b->setEnabled(on);
}

bool TIspDial::AskExportFile(std::string& name, std::string& folder, const std::string& extension) {
  try {
    return services_.ask_file && services_.ask_file(name, folder, extension);
  } catch (const std::exception& e) {
    Warn(std::string("Chyba ukládací dialog ") + e.what());
    return false;
  }
}

void TIspDial::BtExportPolClick(int tag) {
  EnableButtons(false);
  // Runs on every way out, including the early returns. The order matters: EnableButtons(true)
  // also enables the protocol button, and UpdateProtocolButton then corrects that from the disk.
  struct Restore {
    TIspDial* d;
    ~Restore() {
      d->EnableButtons(true);
      d->UpdateProtocolButton();
    }
  } restore{this};

  params::TParam& p = params::CompanyParams();
  const int processing_month = p.GetMonth();
  const int year = p.GetYear();
  // In the annual close (month 13) the month's return is the year's.
  const int months = tag == 1 ? std::min(processing_month, 12) : tag == 2 ? 6 : 12;
  // In month 4 the month's return passes (4) while the half-year (6) and the year (12) are
  // refused; in month 13 all three pass.
  if (processing_month < months) {
    Warn("Soubor lze vytvořit nejdříve v období out " + std::to_string(months) + "/" + std::to_string(year));
    return;
  }
  // Asked only if the return ends with the current month: the half-year asks in June but not in
  // July, and the year does not ask in month 13.
  if (months == processing_month && p.GetStateLetter() == "I" &&
      !platform::ask_yes_no(platform::kInfoCaption,
                            "Aktuální měsíc nebude do výstupu zařazen ( jste před výpočtem ).\n\r Chcete pokračovat ?",
                            false))
    return;
  std::string name = IspDefaultFileName(months);
  std::string folder = folder_.Folder();
  if (folder.empty()) {
    folder = WithSeparator(base::StartParams().GetCompanyExportDir());
    folder_.SetFolder(folder);
  }
  if (!AskExportFile(name, folder, "XML")) return;
  // Kept before the export runs, so the choice survives a failed export.
  folder_.SetFolder(folder);

  int result = kIspAbandoned;
  try {
    if (!services_.export_file) return;
    result = services_.export_file(months, folder + name);
  } catch (const std::exception& e) {
    // The export's failure is told, never swallowed: the user would take
    // the old or a missing file for the return.
    Warn("Soubor " + name + " nebyl vytvořen: " + e.what());
    return;
  }
  // Zero is success and a positive result counts findings. The negative kIspAbandoned matches
  // neither branch and adds no message, as the export has already warned.
  if (result == 0) {
    platform::show_message(platform::kInfoCaption, "Soubor " + name + " vytvořen.", 'I');
  } else if (result > 0) {
    if (platform::ask_yes_no(platform::kInfoCaption,
                             "Při exportu byly nalezeny chyby( počet chyb:" + std::to_string(result) +
                                 " ),\n\rchcete zobrazit protokol výstupu ?",
                             true) &&
        services_.show_protocol)
      services_.show_protocol();
  }
}

void ShowIspDialog() {
  params::TParam& p = params::CompanyParams();
  if (g_live_dialog != nullptr) {
    g_live_dialog->exec();
    return;
  }
  TIspDial dialog(nullptr, DefaultIspDialogServices());
  // The dialog lives on this stack frame; its destructor clears the pointer once exec returns.
  g_live_dialog = &dialog;
  dialog.setWindowTitle(QString::fromStdString("ISP-" + p.ItemText("VP001")));
  dialog.exec();
}

// Must run after the dialog has closed, since its handlers fetch the company parameters on each
// click. The false becomes the opener's answer.
bool FreeIspParams() {
  (void)params::SetCompanyParams(nullptr);
  return false;
}

void RegisterIspTableForm() {
  tableview::RegisterTableFormOpener(
      kIspTableForm, tableview::ShownAndFreed([](const tableview::TTableFormCall&) { ShowIspDialog(); }, FreeIspParams));
}

}  // namespace pel::filings::statistics::isp
