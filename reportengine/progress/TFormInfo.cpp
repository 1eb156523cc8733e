#include "reportengine/progress/TFormInfo.h"

#include "platform/dialogs/dialog_host.h"

namespace pel::reportengine {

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
  now_ = std::chrono::steady_clock::now();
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
