/*
 * Runs a modal dialog that copies the accounting output files into a folder, onto another medium
 * or onto a diskette. The three copy buttons end in CopyTo, which completes the path, has the
 * target checked, copies and reports in the status bar. The enabled state of MnUlozPar doubles as
 * the mark of an unsaved accounting folder: an edit sets it, loading and a successful UlozData
 * clear it, and closeEvent asks about saving while it is set. The free functions at the end check
 * that the output exists, gather the settings from the company parameters and register the dialog
 * with the table dispatcher.
 */
#include "accounting/forms/AccountingCopyForm.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <memory>

#include "accounting/outputs/company_settings.h"
#include "accounting/outputs/output_copy.h"
#include "core/app/message_box.h"
#include "core/files/drive_questions.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "services/backup/WorkTicketEmployeeList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/app/app_minimise.h"

namespace pel::accounting {

namespace copy_form_detail {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string ParamText(params::TParam& company, const char* key) {
  std::string text;
  double value = 0;
  (void)company.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

bool AskYesNoCancel(const std::string& text) {
  return core::InformYesNoCancel("Dotaz", text, false) == core::mrYes;
}

}  // namespace copy_form_detail

TUceKopieForm::TUceKopieForm(AccountingCopySettings settings, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)) {
  namespace d = copy_form_detail;
  setObjectName("UceKopieForm");
  setWindowTitle(QString::fromUtf8("Kopie souboru účetnictví"));
  setMinimumSize(640, 260);
  // The user who puts the copy aside puts the whole program aside with it.
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  ::ui::MinimiseApplicationWith(this);
  auto* grid = new QGridLayout(this);
  auto* menu = new QMenuBar(this);
  MnUlozPar = menu->addAction(QString::fromUtf8("Ulož účetní adresář"));
  MnUlozPar->setObjectName("MnUlozPar");
  grid->setMenuBar(menu);

  // Builds one row of label, path field, browse button and copy button. The member pointers come
  // in by reference and are set here; the browse handler copies the pointer after that, since the
  // parameter is gone when the click comes.
  const auto folder_row = [&](int row, const char* caption, const char* edit_name, const char* button_name,
                              QLineEdit*& edit, QPushButton*& button) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    edit = new QLineEdit(this);
    edit->setObjectName(edit_name);
    grid->addWidget(edit, row, 1, 1, 2);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QString(edit_name) + "Browse");
    browse->setText("...");
    connect(browse, &QToolButton::clicked, this, [this, e = edit] { pickFolder(e); });
    grid->addWidget(browse, row, 3);
    button = new QPushButton(QString::fromUtf8("Kopírovat"), this);
    button->setObjectName(button_name);
    grid->addWidget(button, row, 4);
  };
  folder_row(0, "Výstupní účetní adresář :", "DEditDiskUce", "btZalDisk", DEditDiskUce, btZalDisk);
  folder_row(1, "Na jiné médium :", "DEditMedium", "btZalMedium", DEditMedium, btZalMedium);

  grid->addWidget(new QLabel(QString::fromUtf8("Na disketu :"), this), 2, 0);
  RBDisketaA = new QRadioButton("A", this);
  RBDisketaA->setObjectName("RBDisketaA");
  RBDisketaB = new QRadioButton("B", this);
  RBDisketaB->setObjectName("RBDisketaB");
  // Each drive is a choice of its own; their clicks keep one of them checked.
  RBDisketaA->setAutoExclusive(false);
  RBDisketaB->setAutoExclusive(false);
  grid->addWidget(RBDisketaA, 2, 1);
  grid->addWidget(RBDisketaB, 2, 2);
  btZalFlop = new QPushButton(QString::fromUtf8("Kopírovat"), this);
  btZalFlop->setObjectName("btZalFlop");
  btZalFlop->setEnabled(false);
  grid->addWidget(btZalFlop, 2, 4);

  grid->addWidget(new QLabel(QString::fromUtf8("Název výstupního účetního souboru : "), this), 3, 0);
  LEOutputName = new QLineEdit(this);
  LEOutputName->setObjectName("LEOutputName");
  grid->addWidget(LEOutputName, 3, 1, 1, 2);
  btleave = new QPushButton(QString::fromUtf8("Odejít"), this);
  btleave->setObjectName("btleave");
  grid->addWidget(btleave, 4, 4);
  StatPanel = new QStatusBar(this);
  StatPanel->setObjectName("StatPanel");
  StatPanel->setSizeGripEnabled(false);
  grid->addWidget(StatPanel, 5, 0, 1, 5);

  connect(DEditDiskUce, &QLineEdit::textChanged, this, [this](const QString& text) {
    btZalDisk->setEnabled(!text.trimmed().isEmpty());
    MnUlozPar->setEnabled(true);
    setStatus("");
  });
  connect(DEditMedium, &QLineEdit::textChanged, this, [this](const QString& text) {
    btZalMedium->setEnabled(!text.trimmed().isEmpty());
    setStatus("");
  });
  // With auto-exclusion off, a click on a checked button unchecks it, so the other one takes the
  // opposite state: a second click on A clears A and checks B. A disabled drive is left as it is.
  // setChecked emits no clicked signal, so the two handlers do not set each other off.
  const auto diskette_clicked = [this](QRadioButton* clicked, QRadioButton* other) {
    if (other->isEnabled()) other->setChecked(!clicked->isChecked());
    btZalFlop->setEnabled(true);
    setStatus("");
  };
  connect(RBDisketaA, &QRadioButton::clicked, this, [this, diskette_clicked] { diskette_clicked(RBDisketaA, RBDisketaB); });
  connect(RBDisketaB, &QRadioButton::clicked, this, [this, diskette_clicked] { diskette_clicked(RBDisketaB, RBDisketaA); });
  connect(btZalDisk, &QPushButton::clicked, this, [this] {
    const std::string used = CopyTo(DEditDiskUce->text().toStdString(), "na účetní disk");
    // Empty means that the check refused the folder or an exception came; a copy that failed after
    // the check still returns the folder.
    if (used.empty()) return;
    // Showing the folder used is no edit of the path to be saved.
    const QSignalBlocker quiet(DEditDiskUce);
    DEditDiskUce->setText(d::Q(used));
  });
  connect(btZalMedium, &QPushButton::clicked, this, [this] {
    const std::string used = CopyTo(DEditMedium->text().toStdString(), "na jiné médium");
    if (used.empty()) return;
    // Without the blocker textChanged would run and wipe the outcome that CopyTo has just put in
    // the status bar.
    const QSignalBlocker quiet(DEditMedium);
    DEditMedium->setText(d::Q(used));
  });
  connect(btZalFlop, &QPushButton::clicked, this, [this] { copyToDiskette(); });
  connect(btleave, &QPushButton::clicked, this, [this] {
    result_ = 1;
    close();
  });
  connect(MnUlozPar, &QAction::triggered, this, [this] { (void)UlozData(); });
  LoadSettings();
}

// Setting a field fires textChanged when the text differs from the empty start, and for the
// accounting folder that switches MnUlozPar on. It is therefore switched off at the end, or the
// form would open with an unsaved change.
void TUceKopieForm::LoadSettings() {
  namespace d = copy_form_detail;
  DEditDiskUce->setText(d::Q(settings_.export_folder));
  DEditMedium->setText(d::Q(settings_.medium_folder));
  // Set by hand as well, because an empty setting changes nothing in the empty field and so fires
  // no textChanged.
  btZalDisk->setEnabled(!DEditDiskUce->text().trimmed().isEmpty());
  btZalMedium->setEnabled(!DEditMedium->text().trimmed().isEmpty());
  RBDisketaA->setEnabled(core::GetDriveState('A') != core::kDriveNotReady);
  RBDisketaB->setEnabled(core::GetDriveState('B') != core::kDriveNotReady);
  LEOutputName->setText(d::Q(outputs::CopyTargetFileName(settings_.format_code, settings_.names)));
  // The invoice files and the bank list keep their own names.
  const int format = outputs::MapAccountingFormatToVersion(settings_.format_code);
  LEOutputName->setEnabled(format != 51 && format != 56);
  MnUlozPar->setEnabled(false);
  setStatus("");
}

QString TUceKopieForm::StatusText() const { return StatPanel->currentMessage(); }

void TUceKopieForm::setStatus(const std::string& text) {
  if (text.empty())
    StatPanel->clearMessage();
  else
    StatPanel->showMessage(copy_form_detail::Q("  " + text));
}

// A cancelled dialog gives an empty string and leaves the field as it was. A new folder goes
// through setText, so it counts as an edit just like typing.
void TUceKopieForm::pickFolder(QLineEdit* edit) {
  const QString chosen = QFileDialog::getExistingDirectory(this, windowTitle(), edit->text());
  if (!chosen.isEmpty()) edit->setText(chosen);
}

std::string TUceKopieForm::CopyTo(const std::string& target_in, const std::string& description) {
  try {
    // A path of spaces stays empty, so that the check names it as missing.
    std::string target = core::TrimSpaces(target_in);
    // Stored folders ("D:\\X") take a backslash, native ones a slash.
    if (!target.empty() && target.back() != '\\' && target.back() != '/')
      target += target.find('\\') != std::string::npos || (target.size() == 2 && target[1] == ':') ? '\\' : '/';
    setStatus("Probíhá kontrola údajů pro kopii.");
    std::string message;
    if (!services::CheckCopyTarget(target, message)) {
      setStatus(message);
      return {};
    }
    setStatus("Probíhá kopie dat na disk.");
    const outputs::OutputCopyResult r =
        outputs::CopyAccountingOutputs(settings_.format_code, settings_.names, settings_.accounting_dir, target,
                                       LEOutputName->text().toStdString(), copy_form_detail::AskYesNoCancel);
    if (r.ok) {
      setStatus("Kopie (" + description + ") v pořádku vytvořena.");
    } else {
      if (r.code < 0) core::ShowInfoBox("Chyba - kopie přerušena - " + r.message, 'W');
      setStatus("kopie neprovedena. (" + r.message + ")");
    }
    return target;
  } catch (const std::exception& e) {
    setStatus(std::string("Chyba při vytváření kopie.") + e.what());
    return {};
  }
}

// The drive is looked at twice: when it is not ready the user is asked to put a diskette in, and a
// second failure ends the attempt without calling CopyTo. The root, such as A:\, already ends in a
// backslash and gets no other.
void TUceKopieForm::copyToDiskette() {
  const char letter = RBDisketaB->isChecked() ? 'B' : 'A';
  if (core::GetDriveState(letter) == core::kDriveNotReady) {
    core::ShowInfoBox("Vložte do disketové jednotky disketu připravenou \rke kopii dat", 'W');
    if (core::GetDriveState(letter) == core::kDriveNotReady) {
      core::ShowInfoBox(std::string("Disketa ") + letter + " nenalezena...kopírování přerušeno!!!", 'W');
      setStatus("Záloha přerušena.");
      return;
    }
  }
  (void)CopyTo(std::string(1, letter) + ":\\", std::string("na disketu ") + letter);
}

// Works on a parameter object of its own, read with its lock just before the change, and not on
// the values the form was opened with.
bool TUceKopieForm::UlozData() {
  std::unique_ptr<params::TParam> param;
  try {
    param = params::TParam::Create();
  } catch (const std::exception&) {
    core::ShowInfoBox("Nelze uložit, chyba čtení dat.", 'W');
    return false;
  }
  const base::TReadLockResult read = param->ReadRecord(true);
  // A failed read and a record held by someone else get different messages. Both leave settings_
  // and MnUlozPar as they were, so the save can be tried again.
  if (read != base::TReadLockResult::Read) {
    param->Unlock();
    core::ShowInfoBox(read == base::TReadLockResult::NotRead ? "Nelze uložit, chyba čtení dat."
                                                             : "Nelze uložit, parametry právě někdo edituje.",
                      'W');
    return false;
  }
  const std::string folder = core::TrimSpaces(DEditDiskUce->text().toStdString());
  if (!param->SetItemByKey("P044", folder) || !param->WriteRecord(true)) {
    param->Unlock();
    core::ShowInfoBox("Chyba zápisu dat.", 'W');
    return false;
  }
  // Only after the write has succeeded is the change marked as saved, which keeps closeEvent from
  // asking again.
  settings_.export_folder = folder;
  MnUlozPar->setEnabled(false);
  return true;
}

void TUceKopieForm::closeEvent(QCloseEvent* event) {
  // The order of the three conditions matters: the question comes only with an unsaved path, and
  // the save only after a yes. Answering no closes the form and drops the change; a failed save
  // keeps the form open.
  if (MnUlozPar->isEnabled() &&
      core::InformYesNo("Dotaz", "Byla změněna cesta na účetní adresář, chcete ji uložit ?", true) == core::mrYes &&
      !UlozData()) {
    event->ignore();
    return;
  }
  event->accept();
  // The base handler rejects the dialog, which ends the exec() in OpenAccountingCopy.
  QDialog::closeEvent(event);
}

// Escape is handled here because QDialog would answer it with reject(), which sends no close event
// and would pass by the question about the unsaved path.
void TUceKopieForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    result_ = 1;
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

int OpenAccountingCopy(const AccountingCopySettings& settings) {
  const std::string missing =
      outputs::MissingAccountingOutputText(settings.format_code, settings.names, settings.accounting_dir);
  if (!missing.empty()) {
    core::ShowInfoBox(missing, 'W');
    return -1;
  }
  // The form takes its own copy of the settings, so a folder saved by UlozData does not reach the
  // caller's structure. The return of exec() is dropped; Result() is what counts.
  TUceKopieForm form(settings);
  (void)form.exec();
  return form.Result();
}

int OpenAccountingCopyOfCompany() {
  namespace d = copy_form_detail;
  params::TParam& company = params::CompanyParams();
  const outputs::OutputSettings s = outputs::SettingsFromCompany(company, base::StartParams(), 0, 0, 0, 0, 0);
  AccountingCopySettings c;
  c.format_code = s.format_code;
  c.names.year = s.year;
  c.names.month = s.month;
  c.names.company_id = s.company_id;
  c.names.variant_code = s.variant_code;
  c.names.spreadsheet_company_ids = s.spreadsheet_company_ids;
  c.names.karat_text_company_ids = s.karat_text_company_ids;
  c.accounting_dir = s.accounting_dir;
  c.export_folder = d::ParamText(company, "P044");
  c.medium_folder = d::ParamText(company, "P083");
  return OpenAccountingCopy(c);
}

// The opener returns false whatever the outcome of the copy was.
void RegisterAccountingCopyForm() {
  tableview::RegisterTableFormOpener(kAccountingCopyForm, [](const tableview::TTableFormCall&) {
    (void)OpenAccountingCopyOfCompany();
    return false;
  });
}

}  // namespace pel::accounting
