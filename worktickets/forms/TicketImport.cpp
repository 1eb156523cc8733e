/*
 * Runs the dialog that copies workplace files from a chosen source into the current period's
 * folder and then hands them to payroll. A scan of the source fills available_, ImportOne copies
 * the picked entries, RefreshLoadedList reads the period folder back into loaded_, and BtSloucit
 * passes loaded_ to the transfer. Both vectors are mirrored by list widgets whose rows and
 * captions tell what is selected and what is already loaded, so vector and widget have to change
 * together, followed by UpdateImportButtons. OpenHmzImport fixes the order in which the form is
 * filled; the settings are read there and written back by the destructor.
 */
#include "worktickets/forms/TicketImport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <exception>
#include <filesystem>

#include "core/app/message_box.h"
#include "core/files/drive_questions.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/forms/WLForm.h"
#include "ui/viewers/FileInfo.h"
#include "worktickets/forms/WtScreenSupport.h"
#include "worktickets/transfer/hmz_transfer.h"

namespace pel::worktickets::forms {

namespace hmzimport_detail {

QString HmzQ(const std::string& text) { return QString::fromStdString(text); }

// LoadSettings and SaveSettings share these two keys; renaming one orphans the value users have
// already stored.
constexpr const char* kHmzPathKey = "DazudHMEdPath";
constexpr const char* kHmzKindKey = "DazudHMSetPathCheck";

// An empty result means "no settings file", and both LoadSettings and SaveSettings then return at
// once. The catch matters most for SaveSettings: it runs in the form's destructor, where an
// escaping exception would terminate the program.
std::string HmzSettingsFile() {
  try {
    const base::TParamSpust_obj& start = base::StartParams();
    return editors::overviews::PrepareMonthlyItemSettingsFile(start.GetGlobalWinDir(), start.GetPayrollWinDir());
  } catch (const std::exception&) {
    return {};
  }
}

// The settings are kept per company. Without readable start parameters the section of company 0 is
// used, for reading and writing alike.
std::string HmzSettingsSection() {
  try {
    return mainwindow::MainTabSection(base::StartParams().GetCompanyNumber());
  } catch (const std::exception&) {
    return mainwindow::MainTabSection(0);
  }
}

// A folder of the start code ("A:\", "S:\DAZUD01") or a native one, as a
// native folder; the text as typed when no drive maps it.
std::string HmzNativeFolder(const std::string& folder) {
  const std::string trimmed = core::TrimSpaces(folder);
  return platform::try_to_native_path(trimmed).value_or(trimmed);
}

// The error_code overload turns an unreachable drive or a malformed path into a plain false
// instead of an exception, which matters because DEditChange calls this on half-typed text.
bool HmzFolderExists(const std::string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// Built afresh from the company parameters for each import and transfer, so no copy of the period
// is kept in the form.
TPayrollPeriod HmzCurrentPeriod() {
  params::TParam& p = params::CompanyParams();
  return {p.GetPlantNumber(), p.GetYear(), p.GetMonth(), p.IsStateOut() ? 'O' : 'I'};
}

// Closing the box without choosing a button ends in the default branch as Cancel, which stops the
// import run.
TReloadAnswer HmzAskReloadBox(const std::string& text) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8("Kovra info :"), HmzQ(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll);
  switch (box.exec()) {
    case QMessageBox::Yes: return TReloadAnswer::Yes;
    case QMessageBox::No: return TReloadAnswer::No;
    case QMessageBox::YesToAll: return TReloadAnswer::YesToAll;
    default: return TReloadAnswer::Cancel;
  }
}

// Any result other than Retry or Ignore counts as Abort, so an unclear answer stops the run rather
// than skipping a workplace.
TMissingAnswer HmzAskMissingBox(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8("Kovra info :"), HmzQ(text),
                  QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
  switch (box.exec()) {
    case QMessageBox::Retry: return TMissingAnswer::Retry;
    case QMessageBox::Ignore: return TMissingAnswer::Ignore;
    default: return TMissingAnswer::Abort;
  }
}

}  // namespace hmzimport_detail

namespace hd = hmzimport_detail;

TFormHmzImport::TFormHmzImport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormHmzImport"));
  setWindowTitle(QString::fromUtf8("Import údaju z úlohy DAzud"));
  auto* bar = new QMenuBar(this);
  const auto item = [this](QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  QMenu* actions = bar->addMenu(QString::fromUtf8("Akce"));
  connect(item(actions, "Znovunast1", "Znovu načíst"), &QAction::triggered, this, &TFormHmzImport::BtRefreshClick);
  connect(item(actions, "Smazatnatenpracovit1", "Smazat načtená  pracoviště "), &QAction::triggered, this,
          &TFormHmzImport::DeleteLoadedWorkplaces);
  connect(item(actions, "Smazatpihrandatavemzdch1", "Smazat přihraná data ve mzdách "), &QAction::triggered, this,
          &TFormHmzImport::ClearTransferredDataClick);
  QAction* close = bar->addAction(QString::fromUtf8("Zavřít "));
  close->setObjectName(QStringLiteral("Zavt1"));
  connect(close, &QAction::triggered, this, &QDialog::reject);
  QMenu* help = bar->addMenu(QString::fromUtf8("Nápověda"));
  // The handler runs long after this list of tuples is gone, so the lambda keeps its own copy of
  // the context number.
  for (const auto& [name, caption, context] :
       {std::tuple{"Aktuln1", "Aktuální", kHmzImportHelpContext}, std::tuple{"Obsah1", "Obsah", 50000}})
    connect(item(help, name, caption), &QAction::triggered, this, [this, context = context] {
      context_.ShowHelp(context);
    });
  connect(item(help, "MVerze", "Verze"), &QAction::triggered, this, [this] { ui::ShowVersionDialogWithText(this, {}); });

  auto* grid = new QGridLayout(this);
  grid->setMenuBar(bar);
  auto* source = new QGroupBox(QString::fromUtf8("Zdroj dat"), this);
  auto* source_grid = new QGridLayout(source);
  // The ids 1 to 4 given to the buttons below are the source kinds used by SourceFolderOf,
  // SetSourceKind and GetSourceKind, and the number stored in the settings. Renumbering them would
  // change the meaning of saved settings.
  auto* kinds = new QButtonGroup(this);
  const auto radio = [&](QRadioButton*& b, const char* name, const char* text, int kind) {
    b = new QRadioButton(QString::fromUtf8(text), source);
    b->setObjectName(QString::fromLatin1(name));
    kinds->addButton(b, kind);
  };
  radio(RBPath, "RBPath", "Adresář/Disk", 1);
  radio(RBDisketaA, "RBDisketaA", "Disketa A", 2);
  radio(RBDisketaB, "RBDisketaB", "Disketa B", 3);
  radio(RbAktulalniDAzud, "RbAktulalniDAzud", "Z aktuální úlohy Dazud", 4);
  DEdit = new QLineEdit(QStringLiteral("A:\\DAZUD01"), source);
  DEdit->setObjectName(QStringLiteral("DEdit"));
  BtRefresh = new QPushButton(QString::fromUtf8("Znovu načíst"), source);
  BtRefresh->setObjectName(QStringLiteral("BtRefresh"));
  source_grid->addWidget(RBPath, 0, 0);
  source_grid->addWidget(DEdit, 0, 1, 1, 2);
  source_grid->addWidget(RBDisketaA, 1, 0);
  source_grid->addWidget(RBDisketaB, 1, 1);
  source_grid->addWidget(RbAktulalniDAzud, 2, 0, 1, 2);
  source_grid->addWidget(BtRefresh, 2, 2);

  const auto list = [this](QListWidget*& l, const char* name) {
    l = new QListWidget(this);
    l->setObjectName(QString::fromLatin1(name));
  };
  list(LBDostupnePracoviste, "LBDostupnePracoviste");
  // Several rows may be picked at once for BtImportB; the loaded list below is for display only
  // and allows no selection.
  LBDostupnePracoviste->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list(LBNactenePrac, "LBNactenePrac");
  LBNactenePrac->setSelectionMode(QAbstractItemView::NoSelection);
  const auto button = [this](QPushButton*& b, const char* name, const char* text) {
    b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
  };
  button(BtImportV, "BtImportV", "Všechny");
  button(BtImportB, "BtImportB", "Vybrané ");
  button(BtImportS, "BtImportS", "Scházející");
  button(BTSloucOdej, "BTSloucOdej", "Přihrát načtená pracoviště do mezd a odejít");
  auto* buttons = new QVBoxLayout();
  buttons->addStretch();
  buttons->addWidget(new QLabel(QString::fromUtf8("Načíst do mezd :"), this));
  for (QPushButton* b : {BtImportV, BtImportB, BtImportS}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addWidget(source, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QString::fromUtf8("Dostupná pracoviště :"), this), 1, 0);
  grid->addWidget(new QLabel(QString::fromUtf8("Pracoviště načtená ve mzdách :"), this), 1, 2);
  grid->addWidget(LBDostupnePracoviste, 2, 0);
  grid->addLayout(buttons, 2, 1);
  grid->addWidget(LBNactenePrac, 2, 2);
  grid->addWidget(BTSloucOdej, 3, 0, 1, 3);
  setMinimumSize(560, 420);

  // The signals are connected after the initial text of DEdit is set, so building the form scans
  // nothing. idClicked is emitted for user clicks only; setChecked in code never triggers a scan,
  // and code that switches the source has to call RBPathClick or BtRefreshClick itself.
  connect(kinds, &QButtonGroup::idClicked, this, &TFormHmzImport::RBPathClick);
  connect(DEdit, &QLineEdit::textChanged, this, &TFormHmzImport::DEditChange);
  connect(BtRefresh, &QPushButton::clicked, this, &TFormHmzImport::BtRefreshClick);
  connect(LBDostupnePracoviste, &QListWidget::itemSelectionChanged, this, &TFormHmzImport::UpdateImportButtons);
  // The tag selects what is imported: 0 every available workplace, 1 the selected rows, 2 those
  // not loaded yet.
  for (const auto& [b, tag] : {std::pair{BtImportV, 0}, std::pair{BtImportB, 1}, std::pair{BtImportS, 2}})
    connect(b, &QPushButton::clicked, this, [this, tag = tag] { BtImportV2Click(tag); });
  connect(BTSloucOdej, &QPushButton::clicked, this, [this] { (void)BtSloucit(); });
  RBPath->setChecked(true);
  // Stays disabled until RefreshLoadedList finds at least one workplace in the period folder.
  BTSloucOdej->setEnabled(false);
  UpdateImportButtons();
}

// Saves however the dialog was closed. The edit field and radio buttons can still be read here,
// because Qt deletes child widgets only in the QWidget destructor, which runs after this body.
TFormHmzImport::~TFormHmzImport() { SaveSettings(); }

void TFormHmzImport::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Kind 4 gives an empty folder when the start parameters cannot be read. Any number other than 2,
// 3 or 4 is treated as the typed path.
std::string TFormHmzImport::SourceFolderOf(int kind) const {
  switch (kind) {
    case 2: return hd::HmzNativeFolder("A:\\");
    case 3: return hd::HmzNativeFolder("B:\\");
    case 4: try { return base::StartParams().GetGrossWageDataDir();
      } catch (const std::exception&) {
        return {};
      }
    default: return hd::HmzNativeFolder(DEdit->text().toStdString());
  }
}

// Only moves the radio mark and scans nothing. An unknown kind, such as a stored 7, selects
// RBPath.
void TFormHmzImport::SetSourceKind(int kind) {
  QRadioButton* b = kind == 2 ? RBDisketaA : kind == 3 ? RBDisketaB : kind == 4 ? RbAktulalniDAzud : RBPath;
  b->setChecked(true);
}

int TFormHmzImport::GetSourceKind() const {
  if (RBDisketaA->isChecked()) return 2;
  if (RBDisketaB->isChecked()) return 3;
  if (RbAktulalniDAzud->isChecked()) return 4;
  return 1;
}

// Serves all four radio buttons. Unlike DEditChange it does not test the folder first, so a
// missing one goes to the scan as well.
void TFormHmzImport::RBPathClick(int kind) { ScanSource(SourceFolderOf(kind), kind == 4); }

// Called at each keystroke, so a scan starts only once the text names an existing folder; until
// then the list keeps the result of the last scan. With another source selected, typing has no
// effect on the list.
void TFormHmzImport::DEditChange() {
  if (!RBPath->isChecked()) return;
  const std::string folder = SourceFolderOf(1);
  if (hd::HmzFolderExists(folder)) ScanSource(folder, false);
}

void TFormHmzImport::ScanSource(const std::string& folder, bool from_module) {
  // Cleared before the scan, so a failed one leaves both empty instead of showing workplaces of
  // the previous folder.
  available_.clear();
  LBDostupnePracoviste->clear();
  try {
    // The qualification is needed: inside the class the plain name would find this member function
    // instead of the free one.
    available_ = worktickets::ScanSource(folder, from_module);
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba při prohledávání adresáře ") + e.what(), 'W');
  }
  // Row i of the list must stay entry i of available_, since BtImportV2Click reads the selection
  // by index. Sorting or filtering the widget alone would import the wrong workplaces.
  for (const THMzdyPracoviste& w : available_) LBDostupnePracoviste->addItem(hd::HmzQ(w.Caption()));
  UpdateImportButtons();
}

void TFormHmzImport::UpdateDriveButtons() {
  RBDisketaA->setEnabled(core::GetDriveState('A') != core::kDriveNotReady);
  RBDisketaB->setEnabled(core::GetDriveState('B') != core::kDriveNotReady);
}

// Reads the drive states anew before scanning, so a diskette put in since the last refresh makes
// its button usable.
void TFormHmzImport::BtRefreshClick() {
  UpdateDriveButtons();
  int kind = GetSourceKind();
  QRadioButton* checked = kind == 2 ? RBDisketaA : kind == 3 ? RBDisketaB : kind == 4 ? RbAktulalniDAzud : RBPath;
  // The checked source may have become unusable. With kind 2 restored from the settings and drive
  // A not ready, RBDisketaA is disabled, so the form switches to RBPath and scans the typed folder
  // as kind 1. The same happens to kind 4 when OpenHmzImport has disabled its button.
  if (!checked->isEnabled()) {
    RBPath->setChecked(true);
    kind = 1;
  }
  RBPathClick(kind);
}

// Takes the period folder itself as the record of what is loaded, so the list also shows files
// copied in an earlier session.
void TFormHmzImport::RefreshLoadedList() {
  loaded_ = LoadedWorkplaces(PeriodDataFolder());
  LBNactenePrac->clear();
  for (const THMzdyPracoviste& w : loaded_) LBNactenePrac->addItem(hd::HmzQ(w.Caption()));
  BTSloucOdej->setEnabled(!loaded_.empty());
  UpdateImportButtons();
}

// Compares captions with the rows shown, not with loaded_. The loaded list must therefore be
// filled first, and both lists must build their text with Caption().
bool TFormHmzImport::IsLoaded(const THMzdyPracoviste& w) const {
  const QString caption = hd::HmzQ(w.Caption());
  for (int i = 0; i < LBNactenePrac->count(); ++i)
    if (LBNactenePrac->item(i)->text() == caption) return true;
  return false;
}

bool TFormHmzImport::HasMissing() const {
  for (const THMzdyPracoviste& w : available_)
    if (!IsLoaded(w)) return true;
  return false;
}

// Must follow every change of available_, of the selection or of the loaded list. With three
// workplaces available, two of them loaded and no row selected, BtImportV and BtImportS are
// enabled and BtImportB is not.
void TFormHmzImport::UpdateImportButtons() {
  const bool any = !available_.empty();
  BtImportV->setEnabled(any);
  BtImportB->setEnabled(any && !LBDostupnePracoviste->selectedItems().isEmpty());
  BtImportS->setEnabled(any && HasMissing());
}

// The result says whether the run may go on, not whether something was copied: Ignore returns true
// without copying, while Abort, an exception or any import result other than Copied returns false
// and stops the remaining workplaces.
bool TFormHmzImport::ImportOne(const THMzdyPracoviste& w) {
  const std::string period_folder = PeriodDataFolder();
  // The user may put the diskette in or the files back and try again.
  while (!FileExists(w.Folder + GrossWageFileOf(w.SourceNumber)) ||
         !FileExists(w.Folder + ReportSetFileOf(w.SourceNumber))) {
    const std::string text = "Soubory pro import z úlohy Dazud - Pracoviště " + std::to_string(w.SourceNumber) +
                             " jsou nedostupné.\n\rChcete akci :";
    const auto* openers = context_.FindLayerOpeners<TWorkTicketFormOpeners>();
    // An ask_missing opener, when one is registered, answers in place of the message box. Retry
    // has no branch below: it falls through to the loop condition, which looks for both files
    // again.
    const TMissingAnswer answer =
        openers != nullptr && openers->ask_missing ? openers->ask_missing(text) : hd::HmzAskMissingBox(text);
    if (answer == TMissingAnswer::Ignore) return true;
    if (answer == TMissingAnswer::Abort) return false;
  }
  try {
    return worktickets::ImportWorkplace(w, period_folder, hd::HmzCurrentPeriod()) == TImportResult::Copied;
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Chyba při kopii souboru do mezd ...import nelze provést.\r") + e.what(), 'E');
    return false;
  }
}

void TFormHmzImport::BtImportV2Click(int tag) {
  // Locked for the length of the run, so that no second one starts from these buttons;
  // RefreshLoadedList at the end sets them again through UpdateImportButtons.
  for (QPushButton* b : {BtImportV, BtImportB, BtImportS}) b->setEnabled(false);
  // The choice is copied before the first question or import, so the loop below does not depend on
  // the widgets' selection any more.
  std::vector<THMzdyPracoviste> chosen;
  for (int i = 0; i < static_cast<int>(available_.size()); ++i) {
    const THMzdyPracoviste& w = available_[static_cast<std::size_t>(i)];
    const bool selected = LBDostupnePracoviste->item(i) != nullptr && LBDostupnePracoviste->item(i)->isSelected();
    if (tag == 0 || (tag == 1 && selected) || (tag == 2 && !IsLoaded(w))) chosen.push_back(w);
  }
  // For tag 2 the chosen workplaces are by definition not loaded, so the reload question is
  // switched off from the start.
  bool yes_to_all = tag == 2;
  for (const THMzdyPracoviste& w : chosen) {
    // Only loaded workplaces are asked about. With P, Q and R chosen and P and Q loaded, No at P
    // skips it, and YesToAll at Q imports Q and R without another question. Cancel at Q would
    // leave R out too.
    if (!yes_to_all && IsLoaded(w)) {
      const std::string text = w.Caption() + " již bylo načteno chcete jej přenačíst ?";
      const auto* openers = context_.FindLayerOpeners<TWorkTicketFormOpeners>();
      const TReloadAnswer answer =
          openers != nullptr && openers->ask_reload ? openers->ask_reload(text) : hd::HmzAskReloadBox(text);
      if (answer == TReloadAnswer::Cancel) break;
      if (answer == TReloadAnswer::No) continue;
      if (answer == TReloadAnswer::YesToAll) yes_to_all = true;
    }
    if (!ImportOne(w)) break;
  }
  // What was copied before a stop is in the period all the same, so the
  // loaded list is read again after a stopped run too.
  RefreshLoadedList();
}

// Returns true exactly when the dialog has been closed, by accept after a complete transfer or by
// reject when the user gives up after a partial one.
bool TFormHmzImport::BtSloucit() {
  // Starts with the failure value, so an exception from the transfer takes the same way out as
  // unmerged gross wages: the dialog stays open and the user can try again.
  TTransferOutcome outcome = TTransferOutcome::GrossWagesNotMerged;
  try {
    params::TParam& p = params::CompanyParams();
    outcome = TransferWorkplacesStepwise(loaded_, hd::HmzCurrentPeriod(), !p.IsStateOut(), nullptr);
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Přenos dat neproběhl v pořádku: ") + e.what(), 'E');
  }
  if (outcome == TTransferOutcome::GrossWagesNotMerged) return false;
  if (outcome == TTransferOutcome::Done) {
    core::ShowInfoBox("Přenos do mezd proběhl v pořádku.", 'I');
    accept();
    return true;
  }
  // Reached when the outcome is neither Done nor GrossWagesNotMerged. Any answer but Yes keeps the
  // dialog open.
  if (core::AskYesNoInfo("Přenos dat neproběhl v pořádku, chcete opravdu úlohu ukončit ?") != platform::Answer::Yes)
    return false;
  reject();
  return true;
}

void TFormHmzImport::DeleteLoadedWorkplaces() {
  const std::string folder = PeriodDataFolder();
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it) {
    std::error_code ec;
    // Files in the period folder are named by TargetNumber, whereas ImportOne looks for the source
    // files by SourceNumber; the two must not be mixed up here. The error_code overload lets the
    // loop go on when a file cannot be removed.
    std::filesystem::remove(folder + GrossWageFileOf(it->TargetNumber), ec);
    std::filesystem::remove(folder + ReportSetFileOf(it->TargetNumber), ec);
  }
  loaded_.clear();
  LBNactenePrac->clear();
  BTSloucOdej->setEnabled(false);
  // Has to come after the loaded list is cleared, because IsLoaded reads that widget: now each
  // available workplace counts as missing and BtImportS becomes usable if there are any.
  UpdateImportButtons();
}

// The message appears only when the call reports true; otherwise this method shows nothing. The
// copied workplace files and both lists are not touched here.
void TFormHmzImport::ClearTransferredDataClick() {
  if (worktickets::ClearTransferredData(nullptr, true))
    core::ShowInfoBox("Přihraná data hmezd ve mzdách byla smazána. ", 'W');
}

void TFormHmzImport::LoadSettings() {
  const std::string path = hd::HmzSettingsFile();
  if (path.empty()) return;
  core::IniFile ini;
  (void)ini.Load(core::IniFile::LocateWithFallback(path));
  const std::string section = hd::HmzSettingsSection();
  {
    // setText would otherwise emit textChanged, and with RBPath checked DEditChange would scan at
    // once. Blocked, the form is scanned a single time, by the BtRefreshClick that follows in
    // OpenHmzImport.
    const QSignalBlocker quiet(DEdit);
    DEdit->setText(hd::HmzQ(ini.ReadString(section, hd::kHmzPathKey)));
  }
  // Without a stored kind the typed path (1) is selected. Whether the restored source is usable is
  // left to BtRefreshClick.
  SetSourceKind(static_cast<int>(ini.ReadInteger(section, hd::kHmzKindKey, 1)));
}

// Stores the typed folder even when another source is selected, so the path is back at the next
// opening.
void TFormHmzImport::SaveSettings() {
  const std::string path = hd::HmzSettingsFile();
  if (path.empty()) return;
  const std::string folder = DEdit->text().toStdString();
  const int kind = GetSourceKind();
  const std::string section = hd::HmzSettingsSection();
  // A setting that cannot be stored is not worth a message at closing.
  (void)tableview::UpdateSharedIni(path, [&](core::IniFile& ini) {
    ini.WriteString(section, hd::kHmzPathKey, folder);
    ini.WriteInteger(section, hd::kHmzKindKey, kind);
  });
}

void OpenHmzImport() {
  try {
    params::TParam& p = params::CompanyParams();
    // Refused before the form exists, so its destructor does not run and the stored settings stay
    // as they are.
    if (p.IsStateOut()) {
      core::ShowInfoBox(kStateInOnlyMessage, 'E');
      return;
    }
    TFormHmzImport form;
    // The order matters. The loaded list comes first because the button states depend on it, the
    // kind 4 button is enabled or disabled next, and the settings then restore the source.
    // BtRefreshClick goes last: it needs the restored source and the button states to fall back to
    // RBPath, and it makes the first scan.
    form.RefreshLoadedList();
    form.RbAktulalniDAzud->setEnabled(p.ModuleProgramFileExists());
    form.LoadSettings();
    form.BtRefreshClick();
    // Only a TCommonException is reported here; other exception types pass on to the caller. The
    // form is a local object, so its settings are saved as soon as this block is left.
    form.exec();
  } catch (const base::TCommonException& e) {
    ShowOpeningFailure("Import údaju z úlohy DAzud", e.what());
  }
}

}  // namespace pel::worktickets::forms
