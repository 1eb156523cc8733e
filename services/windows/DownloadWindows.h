#pragma once
// The portal client's windows: the progress frame `TDownLoadPanel` (a
// status bar with a progress bar in its first panel and the texts in its
// second) that a host window may carry, and the small window "Aktualizace"
// with its "Přerušit" button and a frame of its own.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

#include "services/net/download_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace pel::services {

class TDownLoadPanel : public QWidget, public TDownloadProgressSink {
  Q_OBJECT
 public:
  explicit TDownLoadPanel(QWidget* parent = nullptr);

  void ShowProgressText(const std::string& text) override;
  void SetProgressBar(long long position, long long maximum) override;
  void SetStopCallback(std::function<void()> stop) override { StopCallback = std::move(stop); }
  // What a host's own stop button calls: the callback when one is set.
  void Stop();

  QStatusBar* StatusBar;
  QProgressBar* ProgressBar;
  QLabel* ProgressText;
  std::function<void()> StopCallback;

 private:
  double scale_ = 1.0;  // bar units per byte: the bar counts in int
};

class TDownLForm : public QDialog, public TDownloadWindow {
  Q_OBJECT
 public:
  explicit TDownLForm(bool with_frame, QWidget* parent = nullptr);

  void ShowWindow() override;
  void HideWindow() override;
  [[nodiscard]] bool IsWindowVisible() const override;
  [[nodiscard]] TDownloadProgressSink* OwnFrame() override { return frame_; }

  QPushButton* btnStop;

 protected:
  TDownLForm(bool with_frame, const QString& caption, const QString& name, QWidget* parent);

 private:
  TDownLoadPanel* frame_ = nullptr;
};

// The cloud transfer's window "Datový přenos": the download window's looks
// and stop, its own frame in every message mode, made for one request.
class TDownUpLForm : public TDownLForm {
  Q_OBJECT
 public:
  explicit TDownUpLForm(QWidget* parent = nullptr);
};

// Installs the window makers (portal and cloud) and the connection settings
// dialog for the clients of a window program.
void InstallDownloadWindows(QWidget* owner);

}  // namespace pel::services
