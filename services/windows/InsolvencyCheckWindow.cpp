#include "services/windows/InsolvencyCheckWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "core/app/map_links.h"
#include "core/app/program_settings.h"
#include "core/app/message_box.h"
#include "core/files/file_utils.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "services/windows/ConnectionSettingsDialog.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::services {
namespace {

QString isirFindQ(const std::string& s) { return QString::fromStdString(s); }

constexpr const char* kContact = "\n\rKontaktujte firmu Kovra.";
constexpr const char* kUpdated = "Aktualizace databaze v pořádku ukončena.";

// The connection settings are the installation's one file, shared with every other web function.
std::string net_settings_file() { return base::StartParams().GetGlobalWinDir() + "Refresko.INI"; }

std::string period_text() {
  params::TParam& company = params::CompanyParams();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%04d", company.GetMonth(), company.GetYear());
  return buf;
}

}  // namespace

TFormIsirFind::TFormIsirFind(std::string folder, TIsirData data, std::vector<std::string> employees, QWidget* parent)
    : QDialog(parent), folder_(std::move(folder)), data_(std::move(data)), employees_(std::move(employees)) {
  setObjectName("FormIsirFind");
  setWindowTitle(QString::fromUtf8("Vyhledávání zaměstnanců v insolvenčním rejstříku dle rodného čísla"));
  setMinimumSize(540, 300);

  auto* menu_bar = new QMenuBar(this);
  Zavrit1 = menu_bar->addAction(QString::fromUtf8("Zavřít "));
  Zavrit1->setObjectName("Zavrit1");
  Vyhledat1 = menu_bar->addAction(QString::fromUtf8("Vyhledat"));
  Vyhledat1->setObjectName("Vyhledat1");
  QMenu* update = menu_bar->addMenu(QString::fromUtf8("Aktualizovat údaje"));
  update->setObjectName("Aktualizovatudaje1");
  ZInternetu1 = update->addAction(QString::fromUtf8("Z internetu "));
  ZInternetu1->setObjectName("ZInternetu1");
  Zesouboru1 = update->addAction(QString::fromUtf8("Ze souboru"));
  Zesouboru1->setObjectName("Zesouboru1");
  Nastaveni1 = update->addAction(QString::fromUtf8("Nastavení"));
  Nastaveni1->setObjectName("Nastaveni1");
  WebIsir1 = menu_bar->addAction(QString::fromUtf8("Web insolvenčního rejstříku"));
  WebIsir1->setObjectName("WebIsir1");
  QMenu* help = menu_bar->addMenu(QString::fromUtf8("Nápověda"));
  help->setObjectName("Napoveda1");
  Verze1 = help->addAction(QString::fromUtf8("&Verze   "));
  Verze1->setObjectName("Verze1");

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu_bar);
  auto* pages = new QTabWidget(this);
  Infotext = new QTextBrowser(pages);
  Infotext->setObjectName("Infotext");
  Infotext->setOpenLinks(false);
  Infotext->setContextMenuPolicy(Qt::ActionsContextMenu);
  Kopirovat1 = new QAction(QString::fromUtf8("&Kopírovat"), Infotext);
  Kopirovat1->setObjectName("Kopirovat1");
  Infotext->addAction(Kopirovat1);
  Najit1 = new QAction(QString::fromUtf8("Najít..."), Infotext);
  Najit1->setObjectName("Najit1");
  Infotext->addAction(Najit1);
  OtevritJakoSestavu1 = new QAction(QString::fromUtf8("Otevřít jako sestavu"), Infotext);
  OtevritJakoSestavu1->setObjectName("OtevritJakoSestavu1");
  Infotext->addAction(OtevritJakoSestavu1);
  PrevestDoProhlizecky1 = new QAction(QString::fromUtf8("Převést do prohlížečky"), Infotext);
  PrevestDoProhlizecky1->setObjectName("PrevestDoProhlizecky1");
  Infotext->addAction(PrevestDoProhlizecky1);
  pages->addTab(Infotext, QString::fromUtf8("Výsledek vyhledávání"));
  layout->addWidget(pages, 1);

  BtIsirFindData = new QPushButton(QString::fromUtf8("Vyhledat zaměstnance v insolvenčním rejstříku "), this);
  BtIsirFindData->setObjectName("BtIsirFindData");
  layout->addWidget(BtIsirFindData);
  LbUpozorneniDate = new QLabel(QString::fromUtf8("Na webu je dostupná novější databáze, aktualizujte si prosím !!!"), this);
  LbUpozorneniDate->setObjectName("LbUpozorneniDate");
  LbUpozorneniDate->setVisible(false);
  LbUpozorneniDate->installEventFilter(this);
  layout->addWidget(LbUpozorneniDate);

  auto* bottom = new QHBoxLayout;
  BtUlozit = new QPushButton(QString::fromUtf8("U&ložit zobr.data jako"), this);
  BtUlozit->setObjectName("BtUlozit");
  BtTisk = new QPushButton(QString::fromUtf8("Tisk"), this);
  BtTisk->setObjectName("BtTisk");
  bottom->addWidget(BtUlozit);
  bottom->addWidget(BtTisk);
  bottom->addStretch(1);
  LbPocet = new QLabel(this);
  LbPocet->setObjectName("LbPocet");
  LbBasedate = new QLabel(this);
  LbBasedate->setObjectName("LbBasedate");
  for (QLabel* label : {LbPocet, LbBasedate}) label->setContextMenuPolicy(Qt::ActionsContextMenu);
  ZobrazitPocetRC1 = new QAction(QString::fromUtf8("&Zobrazit počet RČ"), this);
  ZobrazitPocetRC1->setObjectName("ZobrazitPocetRC1");
  LbPocet->addAction(ZobrazitPocetRC1);
  LbBasedate->addAction(ZobrazitPocetRC1);
  bottom->addWidget(LbPocet);
  bottom->addWidget(LbBasedate);
  layout->addLayout(bottom);

  ChooseFile = [this](bool save) {
    if (save) return QFileDialog::getSaveFileName(this).toStdString();
    return QFileDialog::getOpenFileName(this,
                                        QString::fromUtf8("Vyberte soubor s aktualizací dat insolvenčního rejstříku"),
                                        "NewRc.Zip", "Archiv (*.Zip *.zip)")
        .toStdString();
  };

  connect(Zavrit1, &QAction::triggered, this, &QDialog::reject);
  connect(Vyhledat1, &QAction::triggered, this, [this] { BtIsirFindDataClick(); });
  connect(BtIsirFindData, &QPushButton::clicked, this, [this] { BtIsirFindDataClick(); });
  connect(ZInternetu1, &QAction::triggered, this, [this] { ZInternetu1Click(); });
  connect(Zesouboru1, &QAction::triggered, this, [this] { Zesouboru1Click(); });
  connect(Nastaveni1, &QAction::triggered, this, [this] { EditNetSettings(this, net_settings_file(), 1); });
  connect(WebIsir1, &QAction::triggered, this,
          [] { (void)core::OpenUrlInBrowser("https://isir.justice.cz/isir/common/index.do", ""); });
  connect(Verze1, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  connect(Kopirovat1, &QAction::triggered, Infotext, &QTextBrowser::copy);
  connect(Najit1, &QAction::triggered, this, [this] {
    const std::optional<std::string> text = platform::dialog_host().ask_text(
        {"Najít", "Hledaný text :", Infotext->textCursor().selectedText().toStdString(), 0, false});
    if (text && !text->empty()) (void)FindNext(*text, false);
  });
  connect(ZobrazitPocetRC1, &QAction::triggered, this, [this] {
    count_birth_numbers_ = true;
    ZobrazDatum();
  });
  connect(Infotext, &QTextBrowser::anchorClicked, this,
          [](const QUrl& url) { (void)core::OpenUrlInBrowser(url.toString().toStdString(), ""); });
  connect(BtTisk, &QPushButton::clicked, this, [this] { TiskClick(); });
  const auto report = [this](bool to_viewer) { (void)::ui::RunInfoTextReport(ReportBox(to_viewer), to_viewer); };
  connect(OtevritJakoSestavu1, &QAction::triggered, this, [report] { report(false); });
  connect(PrevestDoProhlizecky1, &QAction::triggered, this, [report] { report(true); });
  connect(BtUlozit, &QPushButton::clicked, this, [this] {
    const std::string path = ChooseFile(true);
    if (path.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Infotext->toPlainText().toStdString();
    if (!out) core::ShowInfoBox("Chyba při ukládání souboru : " + path, 'W');
  });
}

std::unique_ptr<QTextDocument> TFormIsirFind::PrintDocument() const {
  std::unique_ptr<QTextDocument> copy(Infotext->document()->clone());
  QFont font(QStringLiteral("Courier New"), 7);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::Monospace);
  copy->setDefaultFont(font);
  // Only the face and size change: bold headers and coloured lines stay.
  QTextCharFormat face;
  face.setFontFamilies({font.family()});
  face.setFontFixedPitch(true);
  face.setFontStyleHint(QFont::Monospace);
  face.setFontPointSize(7);
  QTextCursor all(copy.get());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(face);
  return copy;
}

void TFormIsirFind::TiskClick() {
  const std::unique_ptr<QTextDocument> copy = PrintDocument();
  (void)ui::PrintDocumentWithDialog(*copy, QStringLiteral("InfoText(Tisk)"), this);
}

::ui::TInfoTextReportText TFormIsirFind::ReportBox(bool to_viewer) const {
  ::ui::TInfoTextReportText box;
  box.FontName = to_viewer ? Infotext->font().family().toStdString() : "Ariel";
  const QStringList lines = Infotext->toPlainText().split(QLatin1Char('\n'));
  for (const QString& line : lines) box.Lines.push_back(line.toStdString());
  // The box ends every line, so its text ends with an empty one.
  if (!box.Lines.empty() && box.Lines.back().empty()) box.Lines.pop_back();
  return box;
}

bool TFormIsirFind::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LbUpozorneniDate && event->type() == QEvent::MouseButtonDblClick) {
    ZInternetu1Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormIsirFind::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

void TFormIsirFind::ZobrazDatum() {
  std::string count = "Počet údajů : " + std::to_string(data_.update.size() + data_.base.size());
  if (count_birth_numbers_) {
    std::set<std::string> distinct;
    for (const auto* list : {&data_.update, &data_.base})
      for (const std::string& line : *list) distinct.insert(core::utf8_upper(line.substr(0, line.find('='))));
    count += " RČ:" + std::to_string(distinct.size());
  }
  LbPocet->setText(isirFindQ(count));
  if (data_.date != 0) {
    LbBasedate->setText(isirFindQ("Vydání databáze : " + core::FormatShortDate(core::DateTimeToPackedDate(data_.date))));
    LbBasedate->setVisible(true);
    LbUpozorneniDate->setVisible(IsirUpdateOverdue(data_.date, Clock()));
  } else {
    LbBasedate->setVisible(false);
    LbUpozorneniDate->setVisible(false);
  }
}

void TFormIsirFind::DisableAkce(bool enabled) {
  BtIsirFindData->setEnabled(enabled);
  Vyhledat1->setEnabled(enabled);
  for (QAction* a : {ZInternetu1, Zesouboru1, Nastaveni1}) a->setEnabled(enabled);
}

void TFormIsirFind::BtIsirFindDataClick() {
  DisableAkce(false);
  // Enabled again however the check ends.
  const std::unique_ptr<void, std::function<void(void*)>> again(this, [this](void*) { DisableAkce(true); });
  Infotext->clear();
  QApplication::processEvents();
  const std::string company = params::CompanyParams().GetCompanyName();
  const std::string period = period_text();
  showLines(RunIsirSearch(data_, employees_, Clock(), company, period));
}

void TFormIsirFind::showLines(const std::vector<TIsirLine>& lines) {
  QTextCursor cursor(Infotext->document());
  cursor.movePosition(QTextCursor::End);
  const QColor text_colour = palette().color(QPalette::WindowText);
  for (const TIsirLine& line : lines) {
    QTextCharFormat format;
    format.setForeground(text_colour);
    switch (line.style) {
      case TIsirLine::Style::Header: format.setFontWeight(QFont::Bold); break;
      case TIsirLine::Style::Employee: format.setForeground(QColor(0, 128, 255)); break;
      case TIsirLine::Style::Separator: format.setForeground(QColor(Qt::blue)); break;
      case TIsirLine::Style::Plain: break;
    }
    static const std::string kLink = "Odkaz : ";
    if (line.style == TIsirLine::Style::Plain && line.text.rfind(kLink, 0) == 0 && line.text.size() > kLink.size()) {
      // The link part stays clickable; set as an anchor, never as markup.
      cursor.insertText(isirFindQ(kLink), format);
      QTextCharFormat link = format;
      link.setAnchor(true);
      link.setAnchorHref(isirFindQ(line.text.substr(kLink.size())));
      link.setFontUnderline(true);
      cursor.insertText(isirFindQ(line.text.substr(kLink.size())), link);
      cursor.insertText("\n", format);
    } else {
      cursor.insertText(isirFindQ(line.text) + "\n", format);
    }
  }
}

bool TFormIsirFind::FindNext(const std::string& text, bool match_case) {
  const QTextDocument::FindFlags flags = match_case ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  QTextDocument* doc = Infotext->document();
  QTextCursor from = Infotext->textCursor();
  from.setPosition(from.selectionEnd());
  QTextCursor hit = doc->find(isirFindQ(text), from, flags);
  if (hit.isNull()) hit = doc->find(isirFindQ(text), 0, flags);
  if (hit.isNull()) {
    core::ShowInfoBox("Text nenalezen.", 'W');
    return false;
  }
  Infotext->setTextCursor(hit);
  Infotext->ensureCursorVisible();
  return true;
}

bool TFormIsirFind::ReloadIsirData() {
  TIsirData fresh;
  if (!LoadIsirData(folder_, fresh)) return false;
  data_ = std::move(fresh);
  return true;
}

void TFormIsirFind::updated() {
  if (!ReloadIsirData()) {
    reject();
    return;
  }
  ZobrazDatum();
  core::ShowInfoBox(kUpdated, 'I');
}

bool TFormIsirFind::ExtraktData(const std::string& archive, const std::string& folder) {
  try {
    return ImportIsirUpdate(archive, folder);
  } catch (const std::exception&) {
    return false;
  }
}

bool TFormIsirFind::ImportujData(const std::string& archive) {
  if (!ExtraktData(archive, folder_)) {
    core::ShowInfoBox("Chyba při rozbalování souboru : " + archive, 'W');
    return false;
  }
  return true;
}

void TFormIsirFind::ZInternetu1Click() {
  DisableAkce(false);
  TKovraNetSet settings(net_settings_file());
  SetCurrentNetSettings(&settings);
  const std::unique_ptr<void, std::function<void(void*)>> again(this, [this](void*) {
    SetCurrentNetSettings(nullptr);
    DisableAkce(true);
  });
  EnsurePortalSettings(base::StartParams().GetGlobalWinDir());
  std::string collected;
  const std::optional<PortalFileList> list = GetPortalFileList(collected);
  if (!list) return;
  const std::optional<std::string> link = FindPortalFile(*list, "NewRc.Zip", true, collected);
  if (!link) return;
  const std::string archive = folder_ + "NewRc.Zip";
  if (!DownloadToFile(collected, PortalBaseAddress() + *link, archive)) {
    core::ShowInfoBox("Chyba při stahování souboru : NewRc.Zip", 'W');
    return;
  }
  if (!ExtraktData(archive, folder_)) {
    core::ShowInfoBox("Chyba při rozbalování souboru : NewRc.Zip", 'W');
    return;
  }
  updated();
}

void TFormIsirFind::Zesouboru1Click() {
  DisableAkce(false);
  const std::unique_ptr<void, std::function<void(void*)>> again(this, [this](void*) { DisableAkce(true); });
  const std::string path = ChooseFile(false);
  if (path.empty()) return;
  if (ImportujData(path)) updated();
}

std::string IsirEmployeeLine(master::Type_Kmen_obj& employee) {
  std::string birth_number;
  double value = 0;
  (void)employee.GetItemByKey("STR_RodneCisN", birth_number, value);
  return core::TrimSpaces(birth_number) + "=" + employee.FullName(false) +
         " ( IdZam :" + std::to_string(employee.EmployeeId()) + " ) ";
}

void BuildIsirEmployeeList(const std::string& form_key, int /*flag*/, master::TExtObjectListKmen* employees,
                           const std::function<void(TFormIsirFind&)>& show) {
  (void)params::CompanyParams();
  std::unique_ptr<master::TExtObjectListKmen> own;
  if (!employees) {
    own = std::make_unique<master::TExtObjectListKmen>();
    const core::LoadResult loaded = own->Load([](core::TObject* item, int) {
      auto* e = static_cast<master::Type_Kmen_obj*>(item);
      return e->CancelFlag() != 1 && (e->WorkStatus() < 8 || e->WorkStatus() == 10);
    });
    if (loaded != core::LoadResult::Loaded) own->Clear();
    employees = own.get();
  }
  std::vector<std::string> lines;
  for (int i = 0; i < employees->Count(); ++i)
    if (master::Type_Kmen_obj* e = employees->RecordAt(i)) lines.push_back(IsirEmployeeLine(*e));
  RunIsirCheck(form_key, lines, show);
}

void RunIsirCheck(const std::string& /*form_key*/, const std::vector<std::string>& employees,
                  const std::function<void(TFormIsirFind&)>& show) {
  (void)params::CompanyParams();
  const std::string folder = base::StartParams().GetJusticeDir();
  if (!core::FileMaskExists(folder + "OldRc.DTA")) {
    core::ShowInfoBox(std::string("Chyba, neexistuje základní soubor s daty insolvenčního rejstříku.") + kContact, 'W');
    return;
  }
  if (!core::FileMaskExists(folder + "NewRc.DTA"))
    core::ShowInfoBox("Upozornění, chybí aktualizace insolvenčního rejstříku...zaktualizujte si prosím.", 'W');
  TIsirData data;
  if (!LoadIsirData(folder, data)) {
    core::ShowInfoBox(std::string("Chyba při načítání dat, pravděpodobně poškozený soubor.") + kContact, 'W');
    return;
  }
  if (employees.empty())
    core::ShowInfoBox("Upozornění, není dostupný seznam zaměstnanců pro vyhledání...doplňte si jej prosím.", 'W');
  TFormIsirFind form(folder, std::move(data), employees);
  form.ZobrazDatum();
  if (show)
    show(form);
  else
    (void)form.exec();
}

}  // namespace pel::services
