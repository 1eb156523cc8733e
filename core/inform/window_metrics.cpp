/*
 * Holds the caption height and the registered notes window in one program-wide state, which the
 * setters fill and the dialogs' sizing and stacking calls read.
 */
#include "core/inform/window_metrics.h"

#include <exception>

namespace pel::core {

namespace {
struct WindowState {
  int caption_height = 0;
  INotesWindow* notes_window = nullptr;
};
WindowState& state() {
  static WindowState s;
  return s;
}
}  // namespace

void SetCaptionHeight(int pixels) { state().caption_height = pixels; }

int CaptionExcess(int caption_height) { return caption_height >= 24 ? caption_height - 23 : 0; }
int GlobalCaptionExcess() { return CaptionExcess(state().caption_height); }

INotesWindow* NotesWindow() { return state().notes_window; }
void SetNotesWindow(INotesWindow* window) { state().notes_window = window; }

void SetNotesWindowTopmost(TFormRef form, bool on_top) {
  INotesWindow* notes = state().notes_window;
  if (!notes) return;
  try {
    // Both calls sit inside the try, since either may throw; only exceptions derived from
    // std::exception are swallowed, others still reach the caller.
    if (notes->IsVisible()) notes->PosunDoPredu(form, on_top);
  } catch (const std::exception&) {
    // A note that cannot change its stacking must not stop the dialog.
  }
}

void RaiseNotesWindow(TFormRef form) { SetNotesWindowTopmost(form, true); }

}  // namespace pel::core
