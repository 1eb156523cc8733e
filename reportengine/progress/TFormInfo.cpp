#include "reportengine/progress/TFormInfo.h"

#include <time.h>

#include "platform/dialogs/dialog_host.h"

namespace pel::reportengine {

namespace {
// The clock is asked for every record a report places; the coarse one the
// kernel keeps at hand is exact to some milliseconds, plenty for refreshes
// half a second apart, and costs a fraction of the precise one.
std::chrono::steady_clock::time_point CoarseNow() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec ts{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0)
    return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
#endif
  return std::chrono::steady_clock::now();
}
}  // namespace

TFormInfo::TFormInfo() : handle_(platform::dialog_host().progress_begin("Informace", 0, 0)) {}

TFormInfo::~TFormInfo() { platform::dialog_host().progress_end(handle_); }

void TFormInfo::ShowSendingToPrinter() {
  EnableCancel(false);
  platform::dialog_host().progress_step(handle_, "Odesílám data do tiskárny ...", 0);
}

void TFormInfo::ShowSavingReport() {
  EnableCancel(true);
  platform::dialog_host().progress_step(handle_, "Ukládám sestavu ...", 0);
}

void TFormInfo::EnableCancel(bool enabled) {
  cancel_enabled_ = enabled;
  platform::dialog_host().progress_enable_cancel(handle_, enabled);
}

// At most one refresh every 533 ms; the window messages run on every
// eleventh refresh so that a click on the button is seen.
bool TFormInfo::RefreshDue() {
  now_ = CoarseNow();
  return !refreshed_ || now_ - last_ > std::chrono::milliseconds(533);
}

void TFormInfo::Refresh(const std::string& text) {
  if (!RefreshDue()) return;
  const auto now = now_;
  refreshed_ = true;
  ++refreshes_;
  platform::dialog_host().progress_step(handle_, text, 0);
  if (refreshes_ % 11 == 0 && cancel_enabled_) platform::dialog_host().process_events();
  last_ = now;
}

void TFormInfo::ShowPreparingItem(long n) {
  if (!RefreshDue()) return;
  Refresh("Připravuji tisk položky číslo: " + std::to_string(n));
}
void TFormInfo::ShowPreparingExportPage(long n) {
  if (!RefreshDue()) return;
  Refresh("Připravuji export stránky číslo: " + std::to_string(n));
}

bool TFormInfo::Cancelled() {
  if (!cancel_ && cancel_enabled_) cancel_ = platform::dialog_host().progress_cancelled(handle_);
  return cancel_;
}

}  // namespace pel::reportengine
