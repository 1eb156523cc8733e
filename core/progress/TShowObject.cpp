#include "core/progress/TShowObject.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/dialogs/dialog_host.h"

namespace pel::core {

namespace {

// A bar that was never repainted: any report passes the throttle.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;
constexpr int kBarHeight = 37;
constexpr std::int64_t kThrottleMs = 301;
constexpr std::int64_t kReturnMs = 400;

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The step filter: false when this report is one of the skipped ones.
bool PassesStepFilter(TProgresPanel& bar, std::int32_t position) {
  if (bar.StepSize < 0) return true;
  bar.StepCounter += 1;
  if (bar.StepCounter < bar.StepSize && position - bar.Offset < bar.GaugeMax) return false;
  bar.StepCounter = 0;
  return true;
}

}  // namespace

// ---- the window ------------------------------------------------------------

TProgressScreen::TProgressScreen(TProgressClock clock, int caption_excess)
    : clock_(std::move(clock)),
      caption_excess_(caption_excess),
      random_state_(static_cast<std::uint32_t>(clock_() ^ 0x9E3779B9u)) {}

TProgressScreen::~TProgressScreen() {
  for (const auto& bar : bars_)
    if (bar->Handle != 0) platform::dialog_host().progress_end(bar->Handle);
}

TProgresPanel* TProgressScreen::PridejBar() {
  StopRequested = false;
  auto bar = std::make_unique<TProgresPanel>();
  bar->LastRepaint = kNever;
  bar->LastReturn = kNever;
  bar->Handle = platform::dialog_host().progress_begin(bar->Title, 0, 100);
  Height += kBarHeight + caption_excess_;
  TProgresPanel* raw = bar.get();
  bars_.push_back(std::move(bar));
  LastBar = raw;
  FormName(raw->Title);
  Visible = true;
  return raw;
}

void TProgressScreen::UberBar(TProgresPanel*& bar) {
  if (!Contains(bar)) {
    bar = nullptr;
    return;
  }
  const std::string title = bar->Title;
  if (bar->Handle != 0) platform::dialog_host().progress_end(bar->Handle);
  if (TimerBar == bar) TimerBar = nullptr;
  if (LastBar == bar) LastBar = nullptr;
  bars_.erase(std::find_if(bars_.begin(), bars_.end(), [&](const auto& b) { return b.get() == bar; }));
  bar = nullptr;
  if (bars_.empty()) {
    Caption = "...";
    CaptionFree = true;
    Visible = false;
    Height = kBarHeight + caption_excess_;
    return;
  }
  if (Caption == title) Caption = bars_.back()->Title;
  Height = 64 + kBarHeight * static_cast<int>(bars_.size()) + caption_excess_;
}

void TProgressScreen::SetMin(TProgresPanel* bar, std::int32_t minimum) {
  if (!Contains(bar)) return;
  if (minimum > 0) {
    bar->Offset = minimum;
    bar->GaugeMin = 0;
  } else {
    bar->GaugeMin = minimum;
    bar->Offset = 0;
  }
}

void TProgressScreen::SetMax(TProgresPanel* bar, std::int32_t maximum) {
  if (!Contains(bar)) return;
  bar->GaugeMax = maximum;
}

void TProgressScreen::SetMinMax(TProgresPanel* bar, std::int32_t minimum, std::int32_t maximum) {
  if (!Contains(bar)) return;
  if (minimum == maximum) minimum = maximum - 3;
  if (maximum < minimum) {
    platform::show_message(platform::kInfoCaption, "Chybně zadané Min Max", 'I');
    return;
  }
  bar->Offset = minimum > 0 ? minimum : 0;
  bar->GaugeMin = minimum - bar->Offset;
  bar->GaugeMax = maximum - bar->Offset;
}

void TProgressScreen::SetProgName(TProgresPanel* bar, const std::string& text) {
  if (!Contains(bar)) return;
  bar->Label = text;
  Show(*bar);
}

void TProgressScreen::SetProgres(TProgresPanel* bar, std::int32_t position) {
  if (!Contains(bar)) return;
  if (!PassesStepFilter(*bar, position)) return;
  const std::int64_t now = clock_();
  if (now - bar->LastRepaint < kThrottleMs) return;
  if (position > bar->GaugeMax + bar->Offset || position < bar->GaugeMin + bar->Offset) return;
  bar->Position = position - bar->Offset;
  bar->LastRepaint = now;
  if (Caption == "..." || CaptionFree) Caption = bar->Title;
  Show(*bar);
}

void TProgressScreen::SetProgresReturn(TProgresPanel* bar, std::int32_t step) {
  if (!Contains(bar)) return;
  if (!PassesStepFilter(*bar, bar->Position + bar->Offset)) return;
  const std::int64_t now = clock_();
  if (now - bar->LastReturn < kReturnMs) return;
  std::int32_t next = bar->Position + step;
  if (next > bar->GaugeMax || next < bar->GaugeMin) next = bar->GaugeMin;
  bar->Position = next;
  bar->LastReturn = now;
  Show(*bar);
  platform::dialog_host().process_events();
}

void TProgressScreen::SetStepSize(TProgresPanel* bar, std::int32_t size) {
  if (!Contains(bar)) return;
  bar->StepSize = size;
  bar->StepCounter = 0;
}

void TProgressScreen::FormName(const std::string& text) {
  if (Caption == "..." || CaptionFree) Caption = text;
}

void TProgressScreen::ZobrTlac(bool show) {
  StopButtonShown = show;
  for (const auto& bar : bars_)
    if (bar->Handle != 0) platform::dialog_host().progress_enable_cancel(bar->Handle, show);
}

int TProgressScreen::Timer1Timer() {
  // A small generator of our own: the interval only has to look irregular.
  random_state_ = random_state_ * 1664525u + 1013904223u;
  const int next = 400 + static_cast<int>((random_state_ >> 8) % 300);
  platform::dialog_host().process_events();
  if (TimerBar != nullptr) {
    const std::int32_t position = TimerBar->Position >= TimerBar->GaugeMax ? 0 : TimerBar->Position + 1;
    SetProgres(TimerBar, position + TimerBar->Offset);
  }
  return next;
}

TProgresPanel* TProgressScreen::GetBar(std::size_t index) const {
  return index < bars_.size() ? bars_[index].get() : nullptr;
}

bool TProgressScreen::Contains(const TProgresPanel* bar) const {
  return bar != nullptr &&
         std::any_of(bars_.begin(), bars_.end(), [&](const auto& b) { return b.get() == bar; });
}

void TProgressScreen::Show(TProgresPanel& bar) {
  if (bar.Handle == 0) return;
  // The host's bar runs 0 to 100: the gauge's share, whatever its range.
  const std::int64_t span = static_cast<std::int64_t>(bar.GaugeMax) - bar.GaugeMin;
  const std::int64_t share =
      span <= 0 ? 0 : (static_cast<std::int64_t>(bar.Position) - bar.GaugeMin) * 100 / span;
  platform::dialog_host().progress_step(bar.Handle, bar.Label,
                                        static_cast<long>(std::clamp<std::int64_t>(share, 0, 100)));
}

bool TProgressScreen::PollStopRequested() {
  for (const auto& bar : bars_)
    if (bar->Handle != 0 && platform::dialog_host().progress_cancelled(bar->Handle)) StopRequested = true;
  return StopRequested;
}

// ---- the manager -------------------------------------------------------------

TShowObject::TShowObject(TProgressClock clock, std::function<void(int)> sleep_ms)
    : clock_(clock ? std::move(clock) : TProgressClock(SteadyMs)),
      sleep_ms_(sleep_ms ? std::move(sleep_ms)
                         : std::function<void(int)>([](int ms) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                           })) {}

TShowObject::~TShowObject() = default;

void TShowObject::EnsureWindow() {
  if (!window_) window_ = std::make_unique<TProgressScreen>(clock_, CaptionExcess);
}

void TShowObject::AddBar(TProgresPanel*& bar) {
  try {
    EnsureWindow();
    bar = window_->PridejBar();
  } catch (...) {
    // A bar that cannot be made leaves the operation without one.
    bar = nullptr;
  }
}

void TShowObject::AddTimerBar(TProgresPanel*& bar, bool timer_on) {
  AddBar(bar);
  if (bar == nullptr) return;
  bar->ShowsPercent = false;
  window_->SetMinMax(bar, -1, 100);
  window_->TimerBar = bar;
  window_->TimerOn = timer_on;
}

void TShowObject::SetBarRange(TProgresPanel* bar, std::int32_t minimum, std::int32_t maximum) {
  if (window_) window_->SetMinMax(bar, minimum, maximum);
}

void TShowObject::SetBarMax(TProgresPanel* bar, std::int32_t maximum) {
  if (window_) window_->SetMax(bar, maximum);
}

void TShowObject::SetBarText(TProgresPanel* bar, const std::string& text) {
  if (window_) window_->SetProgName(bar, text);
}

void TShowObject::SetWindowAndBarText(TProgresPanel* bar, const std::string& text) {
  if (!window_) return;
  window_->FormNameS(text);
  if (window_->Contains(bar)) bar->Title = text;
}

void TShowObject::SetBarPosition(TProgresPanel* bar, std::int32_t position) {
  if (window_) window_->SetProgres(bar, position);
}

void TShowObject::RemoveBar(TProgresPanel*& bar) {
  if (!window_) return;
  window_->TimerOn = false;
  window_->UberBar(bar);
}

void TShowObject::FinishBar(TProgresPanel*& bar, std::int32_t final_position) {
  if (!window_) return;
  window_->TimerOn = false;
  if (window_->Contains(bar)) {
    bar->Position = final_position - bar->Offset;
    bar->LastRepaint = clock_();
    window_->SetProgName(bar, bar->Label);
  }
  sleep_ms_(20);
  window_->UberBar(bar);
}

bool TShowObject::IsStopRequested() { return window_ ? window_->PollStopRequested() : false; }

void TShowObject::BringToFront() {
  if (window_ && window_->Visible) platform::dialog_host().process_events();
}

void TShowObject::CloseWindow() {
  try {
    if (window_) window_->TimerOn = false;
    window_.reset();
  } catch (...) {
  }
}

TShowObject& ShowObject() {
  static TShowObject object;
  return object;
}

void NoOperation() {}

}  // namespace pel::core
