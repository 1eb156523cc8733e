#include "filings/statistics/ispv/forms/IspvTab.h"

#include "filings/statistics/params/forms/U_ISPParForm.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/app/message_box.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "filings/statistics/ispv/IspvExport.h"
#include "mainwindow/engine/HelpFile.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "printtemplates/TextReportLauncher.h"
#include "printtemplates/forms/TiskEd.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::statistics::ispv {

namespace {

// The report number under which the viewer shows the period's "ISPV.SES".
constexpr int kIspvProtocolReport = 366;
// The survey's public pages (settings of this installation).
constexpr const char* kIspvWeb = "https://www.ispv.cz/";

TIspvDialogHooks DefaultHooks() {
  TIspvDialogHooks h;
  h.edit_parameters = [](QWidget* owner) {
    surveyparams::OpenSurveyParametersForm(owner, surveyparams::kSurveyModeIspv);
  };
  h.ask_file = [](QWidget* owner, const std::string& name, const std::string& folder,
                  const std::string& extension) -> std::optional<TIspvDialogHooks::Chosen> {
    const QString proposed = QString::fromStdString(folder + name);
    const QString chosen = QFileDialog::getSaveFileName(
        owner, QStringLiteral("Uložit jako"), proposed,
        QStringLiteral("*.%1").arg(QString::fromStdString(extension)));
    if (chosen.isEmpty()) return std::nullopt;
    const QFileInfo info(chosen);
    std::string dir = info.absolutePath().toStdString();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return TIspvDialogHooks::Chosen{info.fileName().toStdString(), dir};
  };
  h.run_export = [](int last_month, const std::string& path, bool small) {
    return ExportIspv(last_month, nullptr, path, small);
  };
  h.show_protocol = [](QWidget* owner) {
    printtemplates::RunTextReportNumber(kIspvProtocolReport, printtemplates::TextReportFoldersFromStart(),
                                        printtemplates::ViewerTextReportHooks(owner));
  };
  h.open_url = [](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); };
  h.show_help = [](int context) { base::CurrentAppContext().ShowHelp(context); };
  return h;
}

// The current context's hooks, each member left empty the default's.
TIspvDialogHooks Hooks() {
  TIspvDialogHooks hooks = DefaultHooks();
  if (const auto* own = base::CurrentAppContext().FindLayerOpeners<TIspvDialogHooks>()) {
    if (own->edit_parameters) hooks.edit_parameters = own->edit_parameters;
    if (own->ask_file) hooks.ask_file = own->ask_file;
    if (own->run_export) hooks.run_export = own->run_export;
    if (own->show_protocol) hooks.show_protocol = own->show_protocol;
    if (own->open_url) hooks.open_url = own->open_url;
    if (own->show_help) hooks.show_help = own->show_help;
  }
  return hooks;
}

void Warn(const std::string& text) { core::ShowInfoBox(text, 'W'); }

QPushButton* Button(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  layout->addWidget(b);
  return b;
}

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

// The dialog held while it is shown, one of each kind.
}  // namespace

TIspvDialogBase::TIspvDialogBase(const Variant& variant, QWidget* parent) : QDialog(parent), variant_(variant) {
  setWindowFlag(Qt::Tool);
  setWindowTitle(QString::fromUtf8(variant.caption));
  setFixedSize(249, 290);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* close = menu->addAction(QStringLiteral("Zavřít"));
  close->setObjectName(QStringLiteral("menuClose"));
  connect(close, &QAction::triggered, this, &QDialog::reject);
  QAction* help = menu->addAction(QStringLiteral("Nápověda"));
  help->setObjectName(QStringLiteral("Npov"));
  connect(help, &QAction::triggered, this, [] { Hooks().show_help(kIspvHelpMenuContext); });
  layout->setMenuBar(menu);

  auto* group = new QGroupBox(QString::fromUtf8(variant.group), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  if (variant.hint != nullptr) group->setToolTip(QString::fromUtf8(variant.hint));
  auto* inner = new QVBoxLayout(group);
  edit_ = Button(group, inner, "BitBtn1", "Editace základních údajů     ");
  inner->addWidget(Separator(group));
  quarter_[0] = Button(group, inner, "BtexpMes", "Export za 1.čtvrtletí");
  quarter_[1] = Button(group, inner, "BtExportPol", "Export za 2.čtvrtletí ");
  quarter_[2] = Button(group, inner, "BtExpRok", "Export za 3.čtvrtletí ");
  quarter_[3] = Button(group, inner, "BtEditace", "Export za 4.čtvrtletí");
  inner->addWidget(Separator(group));
  protocol_ = Button(group, inner, "BtPrptokol", "Zobrazit protokol     ");
  layout->addWidget(group);

  auto* web = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromUtf8(variant.web)), this);
  web->setObjectName(QStringLiteral("L_Web"));
  web->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(web, &QLabel::linkActivated, this, [](const QString& url) { Hooks().open_url(url.toStdString()); });
  layout->addWidget(web);

  for (int i = 0; i < 4; ++i) {
    quarter_[i]->setProperty("tag", i + 1);
    QPushButton* b = quarter_[i];
    connect(b, &QPushButton::clicked, this, [this, b] { BtExportPolClick(b); });
  }
  connect(edit_, &QPushButton::clicked, this, [this] { BtEditaceClick(); });
  connect(protocol_, &QPushButton::clicked, this, [this] { BtPrptokolClick(); });
  if (!variant.small_enterprises) {
    // The regular survey has no employees in the first and third quarter:
    // the buttons wait for the first export attempt.
    quarter_[0]->setEnabled(false);
    quarter_[2]->setEnabled(false);
  }
  LoadExportFolder();
}

TIspvDialogBase::~TIspvDialogBase() { SaveExportFolder(); }

void TIspvDialogBase::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    Hooks().show_help(kIspvDialogHelpContext);
    return;
  }
  QDialog::keyPressEvent(event);  // Esc closes the dialog
}

void TIspvDialogBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

void TIspvDialogBase::LoadExportFolder() {
  const auto& sp = base::StartParams();
  folder_.Load(sp.GetGlobalWinDir(), sp.GetPayrollWinDir(), sp.GetCompanyNumber());
}

void TIspvDialogBase::SaveExportFolder() {
  std::string why;
  if (!folder_.SaveIfChanged(&why))
    Warn("Exportní složku se nepodařilo uložit do " + why + ".");
}

void TIspvDialogBase::EnableButtons(bool on) {
  for (QPushButton* b : quarter_) b->setEnabled(on);
  protocol_->setEnabled(on);
}

void TIspvDialogBase::UpdateProtocolButton() {
  const std::string path = base::StartParams().GetPeriodSesDir() + kIspvProtocolFileName;
  std::error_code ec;
  protocol_->setEnabled(std::filesystem::is_regular_file(platform::resolve_path_case(path), ec));
}

void TIspvDialogBase::BtEditaceClick() {
  try {
    Hooks().edit_parameters(this);
  } catch (const std::exception& e) {
    Warn(std::string("Editace základních údajů se nezdařila: ") + e.what());
  }
  UpdateProtocolButton();
}

void TIspvDialogBase::BtPrptokolClick() { Hooks().show_protocol(this); }

void TIspvDialogBase::BtExportPolClick(QPushButton* button) {
  EnableButtons(false);
  const int tag = button->property("tag").toInt();
  const int M = tag == 2 ? 6 : tag == 3 ? 9 : tag == 4 ? 12 : 3;
  [&] {
    params::TParam& p = params::CompanyParams();
    if (core::TrimSpaces(p.ItemText("P097")).empty()) {
      Warn("Chybí kód okresu/územní jednotky (LAU1).\n\rDoplňte si jej v základních údajích nebo parametrech "
           "výpočtu.\n\rVýstup přerušen");
      return;
    }
    const int month = p.GetMonth();
    if (month < M) {
      Warn("Soubor lze vytvořit nejdříve v období out " + std::to_string(M) + "/" + std::to_string(p.GetYear()));
      return;
    }
    if (month == M && p.GetStateLetter() == "I") {
      Warn("Soubor za poslední čtvrtletí lze vytvořit až po výpočtu.");
      return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.xml", variant_.file_prefix, M / 3);
    if (folder_.Folder().empty()) folder_.SetFolder(base::StartParams().GetCompanyExportDir());
    std::optional<TIspvDialogHooks::Chosen> chosen;
    try {
      chosen = Hooks().ask_file(this, name, folder_.Folder(), "XML");
    } catch (const std::exception& e) {
      Warn(std::string("Chyba ukládací dialog ") + e.what());
      return;
    }
    if (!chosen) return;
    folder_.SetFolder(chosen->folder);
    int result = -1;
    try {
      result = Hooks().run_export(M, chosen->folder + chosen->name, variant_.small_enterprises);
    } catch (const std::exception& e) {
      // The export stopped half-way: say so rather than leave the clerk
      // believing a file was made.
      core::ShowInfoBox("Soubor " + chosen->name + " nebyl vytvořen: " + e.what(), 'E');
      return;
    }
    if (result == 0) {
      Warn("Soubor " + chosen->name + " vytvořen.");
    } else if (result > 0) {
      if (core::AskYesNoInfo("Soubor " + chosen->name + " vytvořen.\n\rPři však exportu byly nalezeny chyby, chcete "
                             "je zobrazit ?") == platform::Answer::Yes)
        BtPrptokolClick();
    }
  }();
  EnableButtons(true);
  UpdateProtocolButton();
}

TIspvDial::TIspvDial(QWidget* parent)
    : TIspvDialogBase({"ISPV(Trexima)", "Tvorba souboru pro ISPV         ", nullptr, "ISPV", kIspvWeb, false},
                      parent) {
  setObjectName(QStringLiteral("TIspvDial"));
}

void ShowIspvDialogOf(TIspvDialogBase*& current, const std::function<std::unique_ptr<TIspvDialogBase>()>& make,
                      const char* title_prefix) {
  params::TParam& p = params::CompanyParams();
  mainwindow::ApplicationHelpFile() = mainwindow::CompanyHelpFile();
  if (current != nullptr) {
    current->exec();
    return;
  }
  std::unique_ptr<TIspvDialogBase> dialog = make();
  current = dialog.get();
  dialog->setWindowTitle(QString::fromUtf8(title_prefix) + QString::fromStdString(p.GetPeriodText()));
  dialog->UpdateProtocolButton();
  dialog->exec();
  current = nullptr;
}

void ShowIspvDialog() {
  // The dialog held while it is shown.
  struct TShown {
    TIspvDialogBase* current = nullptr;
  };
  TShown& shown = pel::base::CurrentAppContext().LayerState<TShown>();
  ShowIspvDialogOf(shown.current, [] { return std::make_unique<TIspvDial>(); }, "ISP-");
}

bool FreeIspvDialogParams() {
  // The next action reads the company parameters anew.
  params::ResetCompanyParams();
  return false;
}

}  // namespace pel::filings::statistics::ispv
