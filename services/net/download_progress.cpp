/*
 * Shows the course of a transfer and carries the user's stop to it. A TDownloadProgressRun lives
 * as long as one request: its constructor clears the stop, registers the transfer as running and
 * prepares the window, Tick turns the transfer's counters into text and bar, and the destructor
 * takes it all back. Output goes to the window's own frame and to the host frame, whichever exist.
 * The shared state lives in the app context, which is how StopDownload finds the running transfer
 * without being handed it.
 */
#include "services/net/download_progress.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/app/AppContext.h"

namespace pel::services {
namespace {

// A window for each client and the host frame a host window registers (the
// cloud transfer has none); the stop is shared, as only one request runs at
// a time.
struct Channel {
  std::unique_ptr<TDownloadWindow> window;
  TDownloadProgressSink* host = nullptr;
};
struct ProgressState {
  std::function<std::unique_ptr<TDownloadWindow>(bool)> factory;
  std::function<std::unique_ptr<TDownloadWindow>()> cloud_factory;
  Channel download;
  Channel cloud;
  // Both pointers are set only while a run exists: active is the channel it shows on, running the
  // counters inside the run object, not owned.
  Channel* active = nullptr;
  TransferState* running = nullptr;
  bool stop = false;
  bool shown = true;
};
ProgressState& downloadProgressState() { return base::CurrentAppContext().LayerState<ProgressState>(); }
Channel& channel(TProgressChannel c) { return c == TProgressChannel::Cloud ? downloadProgressState().cloud : downloadProgressState().download; }

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Two decimals with the decimal comma of the Czech texts.
std::string two_decimals(double value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%2.2f", value);
  std::string out(buf);
  for (char& c : out)
    if (c == '.') c = ',';
  return out;
}

}  // namespace

int SetDownloadMessageMode(std::string_view letter) {
  if (letter.empty()) return 0;
  switch (std::toupper(static_cast<unsigned char>(letter[0]))) {
    case 'B': downloadProgressState().shown = true; return 4;
    case 'D': downloadProgressState().shown = true; return 0;
    case 'H': downloadProgressState().shown = true; return 0;
    case 'I': downloadProgressState().shown = true; return 2;
    case 'S': downloadProgressState().shown = true; return 3;
    case 'T': downloadProgressState().shown = false; return 0;
    default: return 0;
  }
}
bool DownloadMessagesShown() { return downloadProgressState().shown; }

void SetDownloadWindowFactory(std::function<std::unique_ptr<TDownloadWindow>(bool with_frame)> factory) {
  downloadProgressState().factory = std::move(factory);
}
void SetHostProgressFrame(TDownloadProgressSink* frame) { downloadProgressState().download.host = frame; }
TDownloadProgressSink* HostProgressFrame() { return downloadProgressState().download.host; }
// Drops only the windows and the stop; factories, host frame and message mode stay, so the next
// run can create its window again.
void ResetDownloadWindow() {
  downloadProgressState().download.window.reset();
  downloadProgressState().cloud.window.reset();
  downloadProgressState().stop = false;
}

void SetCloudWindowFactory(std::function<std::unique_ptr<TDownloadWindow>()> factory) {
  downloadProgressState().cloud_factory = std::move(factory);
}
// May be called twice for one request, by the caller and again by the run: a window that already
// exists is kept, and only the stop is cleared.
void OpenCloudWindow() {
  ProgressState& s = downloadProgressState();
  if (!s.cloud.window && s.cloud_factory) s.cloud.window = s.cloud_factory();
  s.stop = false;
}

std::string FormatTransferredMB(long long done, long long expected) {
  constexpr double kMB = 1048576.0;
  return "(" + two_decimals(static_cast<double>(done) / kMB) + " z " + two_decimals(static_cast<double>(expected) / kMB) +
         " MB)";
}

// With 1048576 of 3145728 bytes done in 2000 ms the speed is 524288 bytes a second and 4 seconds
// are left: "00:00:04 (1,00 z 3,00 MB) 512,00 KB/Sek. ". Without an expected size or a measurable
// speed there is no time to tell, and "- " stands in its place.
std::string TransferProgressText(long long done, long long expected, long long elapsed_ms) {
  const double speed = elapsed_ms > 0 ? static_cast<double>(done) * 1000.0 / static_cast<double>(elapsed_ms) : 0.0;
  const std::string tail =
      FormatTransferredMB(done, expected) + " " + two_decimals(speed / 1024.0) + " KB/Sek. ";
  if (expected > 0 && speed > 0) {
    const auto left = static_cast<long long>(std::llround(static_cast<double>(expected - done) / speed));
    char hms[32];
    std::snprintf(hms, sizeof hms, "%02lld:%02lld:%02lld", left / 3600, (left / 60) % 60, left % 60);
    return std::string(hms) + " " + tail;
  }
  return "- " + tail;
}

// Sets the stop twice: in the transfer for the one under way, and in the shared state, where
// callers read it after the run is gone. Without a running request only the shared flag is set.
void StopDownload() {
  ProgressState& s = downloadProgressState();
  s.stop = true;
  if (s.running) s.running->stop = true;
  if (Channel* c = s.active) {
    if (c->host) c->host->SetStopCallback({});
    if (c->window && c->window->IsWindowVisible()) c->window->HideWindow();
  }
}
bool DownloadStopRequested() { return downloadProgressState().stop; }

TDownloadProgressRun::TDownloadProgressRun(TProgressChannel channel) : channel_(channel) {
  ProgressState& s = downloadProgressState();
  // Qualified because the parameter hides the function of the same name.
  Channel& c = ::pel::services::channel(channel);
  s.stop = false;
  s.running = &transfer_;
  s.active = &c;
  if (channel == TProgressChannel::Cloud)
    OpenCloudWindow();
  else if (!c.window && s.factory)
    c.window = s.factory(DownloadMessagesShown());
  // A registered host frame takes the place of showing the window; the window may still exist
  // hidden, and its own frame keeps receiving the texts.
  if (c.host) {
    c.host->SetStopCallback([] { StopDownload(); });
  } else if (c.window && DownloadMessagesShown() && !c.window->IsWindowVisible()) {
    c.window->ShowWindow();
  }
}

// The last text and bar need the window, so they come before it is hidden or freed. The pointers
// are cleared because transfer_ dies with this object and a later stop must not reach it.
TDownloadProgressRun::~TDownloadProgressRun() {
  ProgressState& s = downloadProgressState();
  Channel& c = channel(channel_);
  // The connection ends with every request, whether data flowed or not.
  Text("Odpojeno");
  Bar(0, 0);
  s.running = nullptr;
  s.active = nullptr;
  if (c.window && c.window->IsWindowVisible()) c.window->HideWindow();
  // The cloud window lives for one request: cookies and all go with it.
  if (channel_ == TProgressChannel::Cloud) c.window.reset();
}

TransferState& TDownloadProgressRun::State() { return transfer_; }

void TDownloadProgressRun::Tick() {
  const int redirects = transfer_.redirects.load();
  if (redirects != shown_redirects_) {
    shown_redirects_ = redirects;
    Text("Přesměrováno");
  }
  const long long done = transfer_.done.load(), expected = transfer_.expected.load();
  // The clock starts at the first tick that sees a size or data, not at the request, so time spent
  // connecting does not lower the speed shown.
  if (started_ms_ < 0) {
    if (expected <= 0 && done <= 0) return;
    started_ms_ = now_ms();
    Bar(0, expected);
    if (expected > 0) Text("Přenos: " + std::to_string(expected));
    shown_done_ = 0;
    return;
  }
  // Without new bytes the text stays as it is, so the speed shown does not sink while a transfer
  // stalls.
  if (done == shown_done_) return;
  shown_done_ = done;
  Text(TransferProgressText(done, expected, now_ms() - started_ms_));
  // The bar moves only while the size is known and not exceeded; the text is updated either way.
  if (expected > 0 && expected >= done) Bar(done, expected);
}

void TDownloadProgressRun::Text(const std::string& text) {
  Channel& c = channel(channel_);
  if (c.window)
    if (TDownloadProgressSink* own = c.window->OwnFrame()) own->ShowProgressText(text);
  if (c.host) c.host->ShowProgressText(text);
}

void TDownloadProgressRun::Bar(long long position, long long maximum) {
  Channel& c = channel(channel_);
  if (c.window)
    if (TDownloadProgressSink* own = c.window->OwnFrame()) own->SetProgressBar(position, maximum);
  if (c.host) c.host->SetProgressBar(position, maximum);
}

}  // namespace pel::services
