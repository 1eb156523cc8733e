#pragma once
// What the program's dialogs share about windows: the extra height of a
// window caption above its design height, by which the dialogs size
// themselves, and the top-most state of the notes window, which every modal
// dialog lowers while it shows so that an open note does not cover it.

namespace pel::core {

// The window a call comes from (a form of the window layer); opaque here.
using TFormRef = const void*;

// The notes window as the coordination sees it. The notes window itself
// lives in the window layer and registers here while it exists.
class INotesWindow {
 public:
  virtual ~INotesWindow() = default;
  [[nodiscard]] virtual bool IsVisible() const = 0;
  // Puts the notes window on top of the program's windows or takes it away.
  virtual void PosunDoPredu(TFormRef sender, bool on_top) = 0;
};

void SetCaptionHeight(int pixels);

// Caption height - 23 from a height of 24 on, else 0.
[[nodiscard]] int CaptionExcess(int caption_height);
// CaptionExcess of the program-wide caption height.
[[nodiscard]] int GlobalCaptionExcess();

// The program-wide notes window; nullptr while there is none. The window
// registers itself when it is created and unregisters (nullptr) when freed.
[[nodiscard]] INotesWindow* NotesWindow();
void SetNotesWindow(INotesWindow* window);

// Calls the notes window's PosunDoPredu when it exists and is visible; a
// failure there is of no concern to the caller and is ignored.
void SetNotesWindowTopmost(TFormRef form, bool on_top);
// SetNotesWindowTopmost(form, true): the text viewer raises the note again.
void RaiseNotesWindow(TFormRef form);

}  // namespace pel::core
