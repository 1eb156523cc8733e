/*
 * Writes the employee list file and lets the user copy it to a diskette drive or to a typed
 * folder. RunMasterListCopy makes the list and checks that it is there before it builds the
 * dialog, then fills in the stored medium and disables the diskette choices whose drive is not
 * ready. Both copy buttons lead to CopyToTarget, which completes the folder name, has it checked
 * and then copies. The outcome goes to the status bar, and the dialog stays open for further
 * copies until the user leaves it.
 */
#include "services/windows/WorkTicketListCopyForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <filesystem>

#include "core/app/message_box.h"
#include "core/files/drive_questions.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "services/backup/WorkTicketEmployeeList.h"

namespace pel::services {
namespace {
QString vMZKopieQ(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TVMZKopieForm::TVMZKopieForm(const std::string& file_name, QWidget* parent)
    : QDialog(parent), input_name_(file_name) {
  setObjectName("VMZKopieForm");
  setWindowTitle(QString::fromUtf8("Kopie souboru VMZ"));
  setMinimumSize(600, 260);
  setMaximumSize(800, 400);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QString::fromUtf8("Na disketu :"), this), 0, 0);
  RBDisketaA = new QRadioButton("A", this);
  RBDisketaA->setObjectName("RBDisketaA");
  RBDisketaA->setToolTip(QString::fromUtf8("Import dat do  úlohy DAzud z diskety A"));
  RBDisketaB = new QRadioButton("B", this);
  RBDisketaB->setObjectName("RBDisketaB");
  RBDisketaB->setToolTip(QString::fromUtf8("Import dat do  úlohy DAzud z diskety B"));
  btZalFlop = new QPushButton(QString::fromUtf8("Kopírovat"), this);
  btZalFlop->setObjectName("btZalFlop");
  // Neither diskette button starts checked, and copyToDiskette takes A when B is not checked, so
  // copying has to wait until a drive was picked.
  btZalFlop->setEnabled(false);
  grid->addWidget(RBDisketaA, 0, 1);
  grid->addWidget(RBDisketaB, 0, 2);
  grid->addWidget(btZalFlop, 0, 3);
  grid->addWidget(new QLabel(QString::fromUtf8("Na jiné médium :"), this), 1, 0);
  DEditMedium = new QLineEdit("A:\\DAZUD01", this);
  DEditMedium->setObjectName("DEditMedium");
  btZalMedium = new QPushButton(QString::fromUtf8("Kopírovat"), this);
  btZalMedium->setObjectName("btZalMedium");
  grid->addWidget(DEditMedium, 1, 1, 1, 2);
  grid->addWidget(btZalMedium, 1, 3);
  grid->addWidget(new QLabel(QString::fromUtf8("Název výstupního souboru : "), this), 2, 0);
  LEOutputName = new QLineEdit(vMZKopieQ(file_name), this);
  LEOutputName->setObjectName("LEOutputName");
  grid->addWidget(LEOutputName, 2, 1, 1, 2);
  btleave = new QPushButton(QString::fromUtf8("Odejít"), this);
  btleave->setObjectName("btleave");
  grid->addWidget(btleave, 3, 3);
  StatPanel = new QStatusBar(this);
  StatPanel->setObjectName("StatPanel");
  StatPanel->setSizeGripEnabled(false);
  grid->addWidget(StatPanel, 4, 0, 1, 4);

  const auto diskette_chosen = [this] {
    btZalFlop->setEnabled(true);
    setStatus("");
  };
  connect(RBDisketaA, &QRadioButton::clicked, this, diskette_chosen);
  connect(RBDisketaB, &QRadioButton::clicked, this, diskette_chosen);
  // Connected after the field got its first text, so that text does not run the handler. Blank
  // input disables the button, and a change clears the status of the copy before it.
  connect(DEditMedium, &QLineEdit::textChanged, this, [this](const QString& text) {
    btZalMedium->setEnabled(!text.trimmed().isEmpty());
    setStatus("");
  });
  connect(btZalFlop, &QPushButton::clicked, this, [this] { copyToDiskette(); });
  connect(btZalMedium, &QPushButton::clicked, this, [this] { copyToMedium(); });
  connect(btleave, &QPushButton::clicked, this, [this] {
    result_ = 1;
    accept();
  });
}

QString TVMZKopieForm::StatusText() const { return StatPanel->currentMessage(); }

void TVMZKopieForm::setStatus(const std::string& text) {
  // The shown text gets two leading blanks, and StatusText returns them too, so a comparison with
  // the bare message would fail.
  if (text.empty())
    StatPanel->clearMessage();
  else
    StatPanel->showMessage(vMZKopieQ("  " + text));
}

void TVMZKopieForm::copyToMedium() {
  // Stays empty when the check refuses the target; the field then keeps what the user typed.
  std::string used;
  CopyToTarget(DEditMedium->text().toStdString(), "na jiné médium", &used);
  // Showing the folder used is no edit: the status of the copy stays.
  if (!used.empty()) {
    const QSignalBlocker quiet(DEditMedium);
    DEditMedium->setText(vMZKopieQ(used));
  }
}

void TVMZKopieForm::copyToDiskette() {
  const char letter = RBDisketaB->isChecked() ? 'B' : 'A';
  const std::string drive = std::string(1, letter) + ":\\";
  if (core::GetDriveState(letter) == core::kDriveNotReady) {
    core::ShowInfoBox("Vložte do disketové jednotky disketu připravenou \rke kopii dat", 'W');
    // The drive is asked a second time after the box, which gives the user the chance to insert a
    // diskette. If it is still not ready, the copy ends before CopyToTarget is reached.
    if (core::GetDriveState(letter) == core::kDriveNotReady) {
      core::ShowInfoBox(std::string("Disketa ") + letter + " nenalezena...kopírování přerušeno!!!", 'W');
      setStatus("Záloha přerušena.");
      return;
    }
  }
  CopyToTarget(drive, std::string("na disketu ") + letter, nullptr);
}

// Traced through the code, "D:\X " is trimmed and becomes "D:\X\", "A:" becomes "A:\", "/mnt/x"
// becomes "/mnt/x/", and "A:\" stays as it is. An empty target gets no delimiter and goes to the
// check empty. Standard exceptions end in the status text, so they do not escape into Qt's signal
// handling.
void TVMZKopieForm::CopyToTarget(const std::string& target_in, const std::string& description,
                                 std::string* used_folder) {
  try {
    // Trimmed before the delimiter goes on, or a folder typed with a blank
    // at its end would be made with that blank in its name.
    std::string target = core::TrimSpaces(target_in);
    // Stored folders ("D:\\X") take a backslash, native ones a slash.
    if (!target.empty() && target.back() != '\\' && target.back() != '/')
      target += target.find('\\') != std::string::npos || (target.size() == 2 && target[1] == ':') ? '\\' : '/';
    setStatus("Probíhá kontrola údajů pro kopii.");
    std::string message;
    if (!CheckCopyTarget(target, message)) {
      // The check's reason goes into the status, where the user sees it.
      setStatus("kopie neprovedena. (" + message + ")");
      return;
    }
    if (used_folder) *used_folder = target;
    setStatus("Probíhá kopie dat na disk.");
    int code = 0;
    if (CopyMasterListFileTo(target, input_name_, LEOutputName->text().toStdString(), message, code)) {
      setStatus("Kopie (" + description + ") v pořádku vytvořena.");
      return;
    }
    // A negative code brings a message box on top of the status; other refusals are told in the
    // status alone.
    if (code < 0) core::ShowInfoBox("Chyba - kopie přerušena - " + message, 'W');
    setStatus("kopie neprovedena. (" + message + ")");
  } catch (const std::exception& e) {
    setStatus(std::string("Chyba při vytváření kopie.") + e.what());
  }
}

int RunMasterListCopy() {
  params::TParam& company = params::CompanyParams();
  if (!WriteMasterListFile(nullptr)) {
    core::ShowInfoBox("Chyba - výstupní soubor nelze vytvořit.", 'W');
    return -1;
  }
  const std::string folder = base::StartParams().GetPeriodDataDir(0);
  const std::string name = MasterListFileName(company.GetParamP124());
  // Folder and name are joined without a delimiter, so the folder has to end with one.
  if (!std::filesystem::exists(folder + name)) {
    core::ShowInfoBox("Chyba - výstupní soubor nexistuje.\n\rHledaný soubor: " + folder + name, 'W');
    return -1;
  }
  TVMZKopieForm form(name);
  std::string medium;
  double value = 0;
  (void)company.GetItemByKey("P083", medium, value);
  // Replaces the constructor's default folder even when no medium was read. The text is then
  // empty, and the change disables the medium button through the textChanged handler.
  form.DEditMedium->setText(vMZKopieQ(core::TrimSpaces(medium)));
  form.RBDisketaA->setEnabled(core::GetDriveState('A') != core::kDriveNotReady);
  form.RBDisketaB->setEnabled(core::GetDriveState('B') != core::kDriveNotReady);
  (void)form.exec();
  // The result is 1 from construction on, so closing the window by its frame returns the same as
  // the leave button.
  return form.Result();
}

}  // namespace pel::services
