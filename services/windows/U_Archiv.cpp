/*
 * Runs one pack or extract job behind a modal progress dialog and returns whether it succeeded.
 * The public calls store the job's inputs and enter exec(); showing the dialog queues
 * FormActivate, which runs the job from the dialog's event loop and then starts a short timer that
 * closes it. The job blocks that loop, so its progress callback pumps events by hand, which is how
 * a click on the button gets to set cancel_. The outcome travels through result_, read after
 * exec() has returned.
 */
#include "services/windows/U_Archiv.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/app/message_box.h"
#include "core/archive/zip_helpers.h"
#include "core/inform/F_Inform.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

QProgressBar* meter(QWidget* parent, const char* name) {
  auto* m = new QProgressBar(parent);
  m->setObjectName(name);
  m->setRange(0, 100);
  m->setValue(0);
  m->setTextVisible(false);
  return m;
}

QLabel* archivLabel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

TArchivDialog::TArchivDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ArchivDialog");
  resize(313, 152);
  setStyleSheet("QDialog#ArchivDialog { background-color: #FFFFCA; }");
  auto* outer = new QVBoxLayout(this);
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::StyledPanel);
  auto* inner = new QVBoxLayout(Bevel1);
  Label1 = archivLabel(Bevel1, "Label1", "Archivace :");
  AbMeter1 = meter(Bevel1, "AbMeter1");
  Label2 = archivLabel(Bevel1, "Label2", "Položky    :");
  AbMeter2 = meter(Bevel1, "AbMeter2");
  Label3 = archivLabel(Bevel1, "Label3", "Ukládání  :");
  AbMeter3 = meter(Bevel1, "AbMeter3");
  // Labels and meters are different pointer types, and a braced list in a range-for needs one
  // common type, hence the casts. The order of the list is the order from top to bottom.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(AbMeter1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(AbMeter2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(AbMeter3)})
    inner->addWidget(w);
  outer->addWidget(Bevel1);
  OKBtn = new QPushButton(QString::fromUtf8("Zrušit"), this);
  OKBtn->setObjectName("OKBtn");
  // Enter presses the default button, so it cancels just as a click does.
  OKBtn->setDefault(true);
  outer->addWidget(OKBtn, 0, Qt::AlignHCenter);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  Timer1->setSingleShot(true);
  // During a job reject() alone would not stop the work: exec() can return only after the handler
  // running the job has unwound. Setting cancel_ makes the job end at its next progress event.
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    cancel_ = true;
    reject();
  });
  connect(Timer1, &QTimer::timeout, this, [this] { reject(); });
}

TArchivDialog::~TArchivDialog() = default;

bool TArchivDialog::ArchivujData(const std::string& archive, const std::string& folder,
                                 const std::string& second_folder) {
  archive_ = archive;
  folder_ = folder;
  second_folder_ = second_folder;
  return start(QString::fromUtf8("Archivace dat"), Operation::Pack);
}

bool TArchivDialog::RozbalData(const std::string& archive, const std::string& target_folder,
                               const std::string& password) {
  archive_ = archive;
  folder_ = target_folder;
  password_ = password;
  return start(QString::fromUtf8("Extrakce dat"), Operation::Extract);
}

// exec() blocks until the dialog is closed, so result_ holds the job's outcome at the return. The
// callers must store paths and password before they come here.
bool TArchivDialog::start(const QString& caption, Operation operation) {
  setWindowTitle(caption);
  operation_ = operation;
  if (!isVisible()) (void)exec();
  return result_;
}

void TArchivDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A zero timer fires once control is back in the event loop, so the job starts after the show
  // event has been handled and not inside it.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TArchivDialog::FormActivate() {
  // The interrupted branches of both jobs leave result_ alone, so this reset is what makes them
  // return false, even after an earlier success on the same dialog.
  result_ = false;
  switch (operation_) {
    case Operation::Extract:
      Extrakce();
      break;
    case Operation::Pack:
      Archivace();
      break;
    default:
      reject();
      return;
  }
  Timer1->start();
}

bool TArchivDialog::progress(QProgressBar* whole, QProgressBar* item, double fraction) {
  // The observer and the pending events come before cancel_ is read at the end, so a click handled
  // here stops the job at this same event. The percentage is cut, not rounded: 0.376 shows as 37.
  if (observer_) observer_();
  QApplication::processEvents();
  const int value = static_cast<int>(fraction * 100.0);
  whole->setValue(value);
  if (item) item->setValue(value);
  return !cancel_;
}

void TArchivDialog::resetMeters() {
  for (QProgressBar* m : {AbMeter1, AbMeter2, AbMeter3}) m->setValue(0);
}

void TArchivDialog::Archivace() {
  QApplication::processEvents();
  cancel_ = false;
  item_failed_ = false;
  bool interrupted = false;
  if (fs::exists(archive_)) {
    const int answer = core::InformYesNoCancel(
        "Varování", "Archiv se stejným jménem již existuje( " + archive_ + " ) ? Chcete ho přepsat ?", false);
    if (answer != core::mrYes) {
      interrupted = true;
    } else {
      std::error_code ec;
      if (!fs::remove(archive_, ec) || ec) {
        core::ShowInfoBox("Chyba při mazání souboru : " + archive_, 'W');
        interrupted = true;
      }
    }
  }
  if (!interrupted && !fs::is_directory(folder_)) {
    core::InformOk("Archivace přerušena", "Chybný Archivovaný adresář");
    interrupted = true;
  }
  if (!interrupted) {
    std::vector<std::string> folders{folder_};
    if (!second_folder_.empty()) folders.push_back(second_folder_);
    second_folder_.clear();
    // Declared outside the try block so that disk_full can still be read in the handler after the
    // packing has thrown.
    core::ZipPackResult result;
    try {
      core::PackFolderTrees(archive_, folders, "Záloha Kovrawire", "", false,
                            [this](double f) { return progress(AbMeter1, AbMeter3, f); }, &result);
      AbMeter2->setValue(100);
    } catch (const core::ZipCancelled&) {
      interrupted = true;
    } catch (const std::exception& e) {
      if (result.disk_full) {
        // Archives are never split over several media.
        core::InformOk("Archivace nebude provedena",
                       "Nelze provést archivaci...disk je plný, nebo velikost archivu přesahuje kapacitu media.");
        interrupted = true;
      } else {
        // A failure shows its own message with the reason and is kept apart from an interruption,
        // so the closing "Archivace přerušena" box does not follow it.
        item_failed_ = true;
        core::ShowInfoBox(std::string("Archivace přerušena(") + e.what() + ")", 'W');
      }
    }
  }
  resetMeters();
  if (interrupted)
    core::ShowInfoBox("Archivace přerušena", 'W');
  else
    result_ = !item_failed_;
}

void TArchivDialog::Extrakce() {
  QApplication::processEvents();
  cancel_ = false;
  bool interrupted = false;
  bool failed = false;
  // Asking for a regular file also turns away a folder that bears the archive's name. The target
  // folder must exist already; it is not created here.
  if (!fs::is_regular_file(archive_)) {
    core::InformOk("Nastavte jiný adresář", "Na zadané cestě se nenachází archiv :" + archive_);
    interrupted = true;
  } else if (!fs::is_directory(folder_)) {
    core::InformOk("Extrakce přerušena", "Chybná cesta pro rozbalení archivu");
    interrupted = true;
  }
  if (!interrupted) {
    try {
      core::ExtractArchiveTree(archive_, folder_, password_,
                               [this](double f) { return progress(AbMeter1, AbMeter3, f); });
    } catch (const core::ZipCancelled&) {
      interrupted = true;
    } catch (const std::exception& e) {
      // An archive that could not be extracted whole is no success.
      failed = true;
      core::ShowInfoBox(std::string("Rozbalování archivu přerušeno : ") + e.what(), 'W');
    }
  }
  resetMeters();
  if (interrupted)
    core::ShowInfoBox("Rozbalování archivu přerušeno", 'W');
  else
    result_ = !failed;
}

}  // namespace pel::services
