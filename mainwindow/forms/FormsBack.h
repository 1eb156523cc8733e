#pragma once

#include <functional>
#include <utility>

namespace pel::mainwindow {

// The engine asks its questions through process-wide forms; whoever puts
// windows in their place holds one of these, and the answers that stood
// before come back when it goes.
class [[nodiscard]] TFormsBack {
 public:
  explicit TFormsBack(std::function<void()> back) : back_(std::move(back)) {}
  TFormsBack(const TFormsBack&) = delete;
  TFormsBack& operator=(const TFormsBack&) = delete;
  ~TFormsBack() {
    if (back_) back_();
  }

 private:
  std::function<void()> back_;
};

}  // namespace pel::mainwindow
