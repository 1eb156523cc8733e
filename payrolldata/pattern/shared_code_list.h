#pragma once
// A code list the virtual master of the run keeps once (departments, wage
// items, banks): while the virtual master is in use and its switch of the
// global state object is on, a list does not read its file but refers to
// the records of the one shared list, read on first demand. The shared
// list lives beside the shared table; the table view layer says where
// (InstallSlot), because this layer cannot see the table view.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/sessions/TGlobal.h"
#include "core/recordlist/TExtObjectList.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

template <class List>
class TSharedCodeList {
 public:
  // The place of the shared list beside the shared table; nullptr while
  // there is no shared table.
  using Slot = std::function<std::unique_ptr<List>*()>;
  static void InstallSlot(Slot slot) { slot_() = std::move(slot); }

  // Whether loads of the list go to the shared list now.
  [[nodiscard]] static bool On(bool base::TGlobal::*cache) {
    const base::TGlobal* g = base::Global();
    return g != nullptr && g->UseVirtualMaster && g->VirtualMasterLoaded && g->*cache;
  }

  // The shared list, read first when there is none yet (with the switch off,
  // so that `make` reads the file); nullptr after `missing_text` when there
  // is no shared table, or when the shared list cannot be read.
  static List* Ensure(bool base::TGlobal::*cache, const std::string& missing_text,
                      const std::function<std::unique_ptr<List>()>& make) {
    std::unique_ptr<List>* place = slot_() ? slot_()() : nullptr;
    if (place == nullptr) {
      platform::show_message(platform::kInfoCaption, missing_text, 'W');
      return nullptr;
    }
    if (!*place) {
      base::TGlobal& g = *base::Global();
      g.*cache = false;
      std::unique_ptr<List> shared;
      try {
        shared = make();
      } catch (...) {
        g.*cache = true;
        throw;
      }
      g.*cache = true;
      if (!shared) return nullptr;
      *place = std::move(shared);
    }
    return place->get();
  }

  // Makes `view` refer to the shared records the filter accepts (all
  // without one), in the shared order.
  static void Refer(List& view, const List& shared, const core::TItemFilter& filter,
                    const std::function<bool(core::TObject*)>& skip = {}) {
    view.Clear();
    view.SetOwnsObjects(false);
    for (int i = 0; i < shared.Count(); ++i) {
      core::TObject* item = shared.Items(i);
      if (skip && skip(item)) continue;
      if (!filter || filter(item, i)) view.AddRef(item);
    }
  }

  // Reads the list's file into records of its own, also while the list is
  // kept shared: a screen adds rows to the list it edits and takes rows
  // out, and the shared list takes only what is saved. The switch is off
  // only for this read.
  static core::LoadResult ReadOwn(List& list, bool base::TGlobal::*cache) {
    base::TGlobal* g = base::Global();
    const bool on = g != nullptr && g->*cache;
    if (g != nullptr) g->*cache = false;
    core::LoadResult result = core::LoadResult::NotLoaded;
    try {
      result = list.Load(nullptr);
    } catch (...) {
      if (g != nullptr) g->*cache = on;
      throw;
    }
    if (g != nullptr) g->*cache = on;
    return result;
  }

  // The shared list, when there is one now; nullptr otherwise.
  [[nodiscard]] static List* Current() {
    std::unique_ptr<List>* place = slot_() ? slot_()() : nullptr;
    return place != nullptr ? place->get() : nullptr;
  }

 private:
  static Slot& slot_() {
    static Slot slot;
    return slot;
  }
};

}  // namespace pel::payrolldata
