#pragma once
// The program-wide progress manager: one window with a stack of bars, one
// bar per running operation (nested operations add bars below), positions
// filtered by a step size and throttled so that a tight loop does not spend
// its time repainting, an animated bar moved by a timer, and the stop
// request that operations poll.
//
// This is the window's state and rules without any drawing: every bar is
// shown through the dialog host's progress calls (platform/dialogs), which
// the Qt programs draw as a window and tests record. The clock is injected,
// so the throttle is tested without waiting.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pel::core {

// Milliseconds of a monotonic clock.
using TProgressClock = std::function<std::int64_t()>;

// One bar of the window.
class TProgresPanel {
 public:
  std::string Title = "...";
  std::int32_t Position = 0;
  std::int32_t Offset = 0;
  std::int64_t LastRepaint = 0;  // ms of the clock; 0: never
  // The gauge (without the offset) and the label above it.
  std::int32_t GaugeMin = 0;
  std::int32_t GaugeMax = 1;
  std::string Label = "Nazev";
  bool ShowsPercent = true;
  // The host's handle of the drawn bar (0: none).
  int Handle = 0;
};

// The window's state: the bars, caption, height and stop request.
class TProgressScreen {
 public:
  explicit TProgressScreen(TProgressClock clock, int caption_excess);
  ~TProgressScreen();

  // Adds a bar; null when it could not be created.
  TProgresPanel* PridejBar();
  // Removes the bar and clears the caller's reference.
  void UberBar(TProgresPanel*& bar);
  void SetMinMax(TProgresPanel* bar, std::int32_t minimum, std::int32_t maximum);
  void SetProgName(TProgresPanel* bar, const std::string& text);
  void SetProgres(TProgresPanel* bar, std::int32_t position);
  // Sets the caption when it reads "..." or is free.
  void FormName(const std::string& text);
  void FormNameS(const std::string& text) { FormName(text); }
  // The stop button or the close box.
  void RequestStop() { StopRequested = true; }
  // The stop request, or a stop pressed in a drawn bar since.
  [[nodiscard]] bool PollStopRequested();

  [[nodiscard]] std::size_t BarCount() const { return bars_.size(); }
  [[nodiscard]] bool Contains(const TProgresPanel* bar) const;

  std::string Caption = "...";
  bool Visible = false;
  bool StopRequested = false;
  bool CaptionFree = false;
  bool TimerOn = false;
  TProgresPanel* LastBar = nullptr;
  int Height = 28;

 private:
  void Show(TProgresPanel& bar);

  TProgressClock clock_;
  int caption_excess_;
  std::vector<std::unique_ptr<TProgresPanel>> bars_;
};

class TShowObject {
 public:
  // A null clock: the steady clock.
  explicit TShowObject(TProgressClock clock = {});
  ~TShowObject();

  void AddBar(TProgresPanel*& bar);
  void SetBarRange(TProgresPanel* bar, std::int32_t minimum, std::int32_t maximum);
  void SetBarText(TProgresPanel* bar, const std::string& text);
  void SetWindowAndBarText(TProgresPanel* bar, const std::string& text);
  void SetBarPosition(TProgresPanel* bar, std::int32_t position);
  void RemoveBar(TProgresPanel*& bar);
  [[nodiscard]] bool IsStopRequested();
  void CloseWindow();

  // The window; null until the first bar.
  [[nodiscard]] TProgressScreen* Window() const { return window_.get(); }
  // The title-bar excess the message dialog sizes itself with.
  int CaptionExcess = 0;

 private:
  void EnsureWindow();

  TProgressClock clock_;
  std::unique_ptr<TProgressScreen> window_;
};

// The one manager of the program (created on first use).
TShowObject& ShowObject();

// One bar of the program's progress window for a pass over `count` steps:
// shown with its caption, and taken off however the pass ends.
class TPassBar {
 public:
  TPassBar(const std::string& caption, std::int32_t count);
  ~TPassBar();
  TPassBar(const TPassBar&) = delete;
  TPassBar& operator=(const TPassBar&) = delete;
  // The step reached, with the text under the bar.
  void Step(std::int32_t position, const std::string& label);
  void Step(std::int32_t position);

 private:
  TProgresPanel* bar_ = nullptr;
};

}  // namespace pel::core
