#pragma once
// The engine's progress window "Informace": one text line and the button
// "Přerušit", shown through the dialog host; its cancel flag is what long
// loops of the engine read.

#include <chrono>
#include <string>

namespace pel::reportengine {

class TFormInfo {
 public:
  TFormInfo();
  ~TFormInfo();
  TFormInfo(const TFormInfo&) = delete;
  TFormInfo& operator=(const TFormInfo&) = delete;

  void ShowSendingToPrinter();
  void ShowPreparingItem(long n);
  void ShowPreparingExportPage(long n);
  void ShowSavingReport();
  void EnableCancel(bool enabled);
  // True once the person pressed "Přerušit".
  [[nodiscard]] bool Cancelled();

 private:
  void Refresh(const std::string& text);
  // True when the text shown is due for a refresh (and the clock is read
  // once for it): a run over many records builds the text only then.
  [[nodiscard]] bool RefreshDue();
  int handle_ = 0;
  bool cancel_ = false;
  bool cancel_enabled_ = true;
  bool refreshed_ = false;
  std::chrono::steady_clock::time_point last_{};
  std::chrono::steady_clock::time_point now_{};
  long refreshes_ = 0;
};

}  // namespace pel::reportengine
