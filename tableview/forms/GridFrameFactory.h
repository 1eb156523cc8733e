#pragma once
// The frames and menus that other subsystems dock into the grid edit form:
// each registers a builder under its class name ("TFrameTisk",
// "TFrameVyber3", "TExportMenu", ...). The form asks for the names its
// form kind and frame choice bring and runs without any that has no
// builder.

#include <functional>
#include <map>
#include <string>

#include "tableview/engine/GridLayout.h"

class QWidget;

namespace pel::core {
class TParamFramu;
}

namespace pel::tableview {

class THrprik;

struct TFrameRequest {
  THrprik* form = nullptr;
  std::string frame;  // the class name asked for
  int form_kind = 0;
  TFrameChoice choice;
  bool big_font = false;
  // The form operations a top frame's buttons run; unset: unbound.
  std::function<void()> selected, all, checked, cancel;
  TTopFrameButtons buttons;
  // The edit switch of the title frame and the header function of the
  // save frame.
  std::function<void()> edit_toggled, header_function;
  // The screen's frame settings objects, or none.
  const core::TParamFramu* settings = nullptr;
};

// Builds the frame or menu (owned by the form) or answers null.
using TFrameBuilder = std::function<QWidget*(const TFrameRequest&)>;

class TGridFrameFactory {
 public:
  static TGridFrameFactory& Instance();
  void Register(const std::string& name, TFrameBuilder builder) { builders_[name] = std::move(builder); }
  void Unregister(const std::string& name) { builders_.erase(name); }
  [[nodiscard]] const TFrameBuilder* Find(const std::string& name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, TFrameBuilder> builders_;
};

}  // namespace pel::tableview
