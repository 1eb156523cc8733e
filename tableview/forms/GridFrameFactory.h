#pragma once
// The frames and menus that other subsystems dock into the grid edit form:
// each registers a builder under its class name ("TFrameTisk",
// "TFrameVyber3", "TExportMenu", ...). The form asks for the names its
// form kind and frame choice bring and runs without any that has no
// builder.

#include <functional>
#include <map>
#include <source_location>
#include <string>

#include "tableview/engine/GridLayout.h"

class QWidget;

namespace pel::core {
class TFrameSettings;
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
  // The frame's settings object from the screen's frame-parameter list
  // (the second main frame: entry 1, the bottom frame: 4, the header
  // strip: 5); null: the frame's defaults.
  core::TFrameSettings* settings = nullptr;
  // The mode an export menu is handed before it is inserted.
  int mode = 0;
  // A selection frame's header-grid column count: the grid's data columns
  // for the frames that mirror them; -1: the frame's own.
  int columns = -1;
  // The edit switch of the title frame and the header function of the
  // save frame.
  std::function<void()> edit_toggled, header_function;
  // The screen's whole frame-parameter list, for frames that look their
  // settings object up by kind; null: none.
  const core::TParamFramu* frame_params = nullptr;
};

// A built menu offers entries for the form's own menus by giving its
// actions this dynamic property: "print" (the "Tisk" menu), "edit"
// ("Editace"), "popup" (the grid's pop-up menu) or "main3" (the third
// entry of the main menu bar).
inline constexpr const char* kMenuEntryPlace = "entryPlace";

// Builds the frame or menu (owned by the form) or answers null.
using TFrameBuilder = std::function<QWidget*(const TFrameRequest&)>;

class TGridFrameFactory {
 public:
  static TGridFrameFactory& Instance();
  // A name another place registered already throws std::logic_error naming
  // it and both places; the same place registering again (its registration
  // run once more by a later start in the process) puts its builder back.
  void Register(const std::string& name, TFrameBuilder builder,
                std::source_location registrant = std::source_location::current());
  void Unregister(const std::string& name) {
    builders_.erase(name);
    registrants_.erase(name);
  }
  [[nodiscard]] const TFrameBuilder* Find(const std::string& name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, TFrameBuilder> builders_;
  std::map<std::string, std::string> registrants_;
};

}  // namespace pel::tableview
