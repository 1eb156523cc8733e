#include "core/progress/TShowObject.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/dialogs/dialog_host.h"

namespace pel::core {

namespace {

// A bar that was never repainted: any report passes the throttle.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;
constexpr int kBarHeight = 37;
constexpr std::int64_t kThrottleMs = 301;

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// ---- the window ------------------------------------------------------------

TProgressScreen::TProgressScreen(TProgressClock clock, int caption_excess)
    : clock_(std::move(clock)),
      caption_excess_(caption_excess) {}

TProgressScreen::~TProgressScreen() {
  for (const auto& bar : bars_)
    if (bar->Handle != 0) platform::dialog_host().progress_end(bar->Handle);
}

TProgresPanel* TProgressScreen::PridejBar() {
  StopRequested = false;
  auto bar = std::make_unique<TProgresPanel>();
  bar->LastRepaint = kNever;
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
  const std::int64_t now = clock_();
  if (now - bar->LastRepaint < kThrottleMs) return;
  if (position > bar->GaugeMax + bar->Offset || position < bar->GaugeMin + bar->Offset) return;
  bar->Position = position - bar->Offset;
  bar->LastRepaint = now;
  if (Caption == "..." || CaptionFree) Caption = bar->Title;
  Show(*bar);
}

void TProgressScreen::FormName(const std::string& text) {
  if (Caption == "..." || CaptionFree) Caption = text;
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

TShowObject::TShowObject(TProgressClock clock)
    : clock_(clock ? std::move(clock) : TProgressClock(SteadyMs)) {}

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

void TShowObject::SetBarRange(TProgresPanel* bar, std::int32_t minimum, std::int32_t maximum) {
  if (window_) window_->SetMinMax(bar, minimum, maximum);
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

bool TShowObject::IsStopRequested() { return window_ ? window_->PollStopRequested() : false; }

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

TPassBar::TPassBar(const std::string& caption, std::int32_t count) {
  ShowObject().AddBar(bar_);
  ShowObject().SetWindowAndBarText(bar_, caption);
  ShowObject().SetBarRange(bar_, 0, count);
}

TPassBar::~TPassBar() {
  if (bar_ != nullptr) ShowObject().RemoveBar(bar_);
}

void TPassBar::Step(std::int32_t position, const std::string& label) {
  if (bar_ != nullptr) bar_->Label = label;
  Step(position);
}

void TPassBar::Step(std::int32_t position) { ShowObject().SetBarPosition(bar_, position); }

}  // namespace pel::core
