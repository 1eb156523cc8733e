#include "services/windows/DownloadWindows.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <limits>

#include "services/windows/ConnectionSettingsDialog.h"

namespace pel::services {

TDownLoadPanel::TDownLoadPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DownLoadPanel"));
  resize(451, 19);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  ProgressBar = new QProgressBar(StatusBar);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setFixedWidth(150);
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, 0);
  ProgressBar->setValue(0);
  ProgressText = new QLabel(StatusBar);
  ProgressText->setObjectName(QStringLiteral("ProgressText"));
  ProgressText->setMinimumWidth(100);
  StatusBar->addWidget(ProgressBar);
  StatusBar->addWidget(ProgressText, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StatusBar);
  hide();
}

void TDownLoadPanel::ShowProgressText(const std::string& text) {
  ProgressText->setText(QString::fromStdString(text));
  QApplication::processEvents();
}

void TDownLoadPanel::SetProgressBar(long long position, long long maximum) {
  if (maximum > 0) {
    // Files beyond 2 GB are counted in coarser steps.
    const long long top = std::numeric_limits<int>::max();
    scale_ = maximum > top ? static_cast<double>(top) / static_cast<double>(maximum) : 1.0;
    ProgressBar->setRange(0, static_cast<int>(static_cast<double>(maximum) * scale_));
  }
  ProgressBar->setValue(static_cast<int>(static_cast<double>(position) * scale_));
}

void TDownLoadPanel::Stop() {
  if (StopCallback) StopCallback();
}

TDownLForm::TDownLForm(bool with_frame, QWidget* parent)
    : TDownLForm(with_frame, QStringLiteral("Aktualizace"), QStringLiteral("DownLForm"), parent) {}

TDownLForm::TDownLForm(bool with_frame, const QString& caption, const QString& name, QWidget* parent)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  setStyleSheet(QStringLiteral("QDialog#%1 { background-color: #FFFFCA; }").arg(name));
  btnStop = new QPushButton(QString::fromUtf8("Přerušit"), this);
  btnStop->setObjectName(QStringLiteral("btnStop"));
  connect(btnStop, &QPushButton::clicked, this, [] { StopDownload(); });
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(btnStop);
  row->addStretch();
  layout->addLayout(row);
  // Made while messages are hidden, the window has no frame of its own
  // for the rest of the run.
  if (with_frame) {
    frame_ = new TDownLoadPanel(this);
    frame_->show();
    layout->addWidget(frame_);
  }
  resize(370, 67);
}

TDownUpLForm::TDownUpLForm(QWidget* parent)
    : TDownLForm(true, QString::fromUtf8("Datový přenos"), QStringLiteral("DownUpLForm"), parent) {}

void TDownLForm::ShowWindow() {
  show();
  QApplication::processEvents();
}

void TDownLForm::HideWindow() { hide(); }

bool TDownLForm::IsWindowVisible() const { return isVisible(); }

void InstallDownloadWindows(QWidget* owner) {
  InstallNetSettingsEditor(owner);
  SetDownloadWindowFactory([](bool with_frame) -> std::unique_ptr<TDownloadWindow> {
    return std::make_unique<TDownLForm>(with_frame);
  });
  SetCloudWindowFactory([]() -> std::unique_ptr<TDownloadWindow> { return std::make_unique<TDownUpLForm>(); });
}

}  // namespace pel::services
