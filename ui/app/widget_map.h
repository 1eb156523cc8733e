#pragma once
// The map of what a program shows, for a driver outside it that works the
// windows through the window system as a person does (the end-to-end tests
// under a real X server): only when the environment variable
// PEL_WIDGET_MAP names a folder, the program writes there
// "<program>.map", anew (temp + rename) whenever what it shows changed,
// written only while it waits for input (never from inside a piece of
// work):
//
//   window <TAB> name <TAB> class <TAB> x y w h <TAB> flags <TAB> title <TAB> X window id
//   widget <TAB> window <TAB> name <TAB> class <TAB> x y w h <TAB> flags <TAB> text
//   item <TAB> window <TAB> owner <TAB> kind <TAB> x y w h <TAB> flags <TAB> text
//
// with screen coordinates of the visible part, flags from A (the active
// window), M (the modal one), P (a pop-up), E (enabled), F (has the focus),
// C (checked), R (a text field that takes no typing), H (shown but scrolled out of its area's view: the rectangle
// is where it lies); items are the tabs of a tab bar ("tab"), the actions of a
// menu bar or pop-up menu ("action"), the captions of a grid's columns
// ("column") and its visible cells ("cell", text "row|column|shown text",
// the row counted from 1 below the captions). Texts have their tabs and
// line ends as spaces. The window's id lets the driver place its clicks
// relative to the window where the window system has it now, not where
// the map last saw it (a window manager still moving a new window). The map
// is removed when the program quits; while it waits, its file's time is
// kept fresh, so an old time means the program is busy. Without the variable nothing is done.

class QApplication;

namespace ui {

void PublishWidgetMapWhenAsked(QApplication& app);

}  // namespace ui
