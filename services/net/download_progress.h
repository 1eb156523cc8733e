#pragma once
// What the user sees of a running portal request: the progress frame (a
// status bar with a progress bar and a text), the small download window
// that carries its own frame, the frame a host window registers instead,
// and the stop that aborts the running transfer. The windows themselves
// are Qt and live above the engine; the engine only talks to them here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/net/web_request.h"

namespace pel::services {

// The message mode of the transfer units, which shows or hides their
// windows and messages. Letters B, D, H, I, S, T (either case) set it; the
// result is the new mode number, 0 for any other text (nothing changes then).
int SetDownloadMessageMode(std::string_view letter);
[[nodiscard]] bool DownloadMessagesShown();

// A progress frame: texts into its second panel, the bar in its first.
class TDownloadProgressSink {
 public:
  virtual ~TDownloadProgressSink() = default;
  virtual void ShowProgressText(const std::string& text) = 0;
  // The bar's position and maximum; a maximum of 0 leaves the bar alone.
  virtual void SetProgressBar(long long position, long long maximum) = 0;
  // What the host's own stop button calls; empty: nothing.
  virtual void SetStopCallback(std::function<void()> stop) = 0;
};

// The download window ("Aktualizace" with "Přerušit"), made once per run at
// the first request; a window made while messages are hidden has no frame.
class TDownloadWindow {
 public:
  virtual ~TDownloadWindow() = default;
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  [[nodiscard]] virtual bool IsWindowVisible() const = 0;
  [[nodiscard]] virtual TDownloadProgressSink* OwnFrame() = 0;
};

// The window programs install the maker of the window; without one (the
// console, the tests of the engine) requests run without a window.
void SetDownloadWindowFactory(std::function<std::unique_ptr<TDownloadWindow>(bool with_frame)> factory);
// The cloud transfer's window ("Datový přenos") is made for one request and
// freed after it; it always carries its own frame.
void SetCloudWindowFactory(std::function<std::unique_ptr<TDownloadWindow>()> factory);
// Makes the cloud window unless one is open and clears the stop.
void OpenCloudWindow();
// The frame a host window registers (the updater's own); nullptr: none.
void SetHostProgressFrame(TDownloadProgressSink* frame);
[[nodiscard]] TDownloadProgressSink* HostProgressFrame();
// Frees the window (at the end of a run and between tests).
void ResetDownloadWindow();

// "(%2.2f z %2.2f MB)" of the bytes done and expected.
[[nodiscard]] std::string FormatTransferredMB(long long done, long long expected);
// The text during a transfer after `elapsed_ms` milliseconds: the time
// left "hh:nn:ss", the megabytes and the speed in KB a second; "- " in
// place of the time left while the size or the speed is unknown.
[[nodiscard]] std::string TransferProgressText(long long done, long long expected, long long elapsed_ms);

// The stop of "Přerušit" (the window's or a host's): aborts the running
// transfer, takes the host frame's stop callback away and hides the window.
void StopDownload();
[[nodiscard]] bool DownloadStopRequested();

// Whose window and host frame a request uses.
enum class TProgressChannel { Download, Cloud };

// One request's part of all this, used by the portal and cloud clients:
// opens the window or ties the host frame's stop button, feeds both frames
// while the request runs, and closes the window after it (the cloud's is
// also freed).
class TDownloadProgressRun {
 public:
  explicit TDownloadProgressRun(TProgressChannel channel = TProgressChannel::Download);
  ~TDownloadProgressRun();
  TDownloadProgressRun(const TDownloadProgressRun&) = delete;
  TDownloadProgressRun& operator=(const TDownloadProgressRun&) = delete;

  [[nodiscard]] TransferState& State();
  // Called on the window thread while the request runs.
  void Tick();

 private:
  void Text(const std::string& text);
  void Bar(long long position, long long maximum);

  TProgressChannel channel_;
  TransferState transfer_;
  long long started_ms_ = -1;
  long long shown_done_ = -1;
  int shown_redirects_ = 0;
};

}  // namespace pel::services
