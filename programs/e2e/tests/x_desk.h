#pragma once
// A person at the X server's screen, outside the programs: she sees what
// the programs publish of their windows (PEL_WIDGET_MAP, ui/app/widget_map)
// and works them only through the window system, with the XTest keys and
// clicks of xdotool at the places the controls are shown. Every step waits
// for what the screen shows (the map, rewritten whenever it changes), never
// for a time; a step that does not come about within its seconds fails
// with what was in front, and so does a message box she did not expect.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/fixtures/outside_tool.h"

namespace pel::e2e {

// One line of a program's map.
struct Shown {
  std::string kind;    // window, widget, item
  std::string window;  // the window's name (for a window, its own)
  std::string name;    // widget: its name; item: its owner's
  std::string cls;     // window and widget: the class; item: its kind
  int x = 0, y = 0, w = 0, h = 0;
  std::string flags, text;
  // The X window it is shown in, and that window's corner as the map saw
  // it: a click goes to the window where the window system has it now.
  std::string xid;
  int wx = 0, wy = 0;
  std::string map;  // the map file of the program that shows it
  bool has(char f) const { return flags.find(f) != std::string::npos; }
  int cx() const { return x + w / 2; }
  int cy() const { return y + h / 2; }
};

class XDesk {
 public:
  // PEL_SCREEN_FILE names the X server's screen memory as an XWD file
  // (Xvfb -fbdir, as scripts/xvfb-month starts it): the pictures are taken
  // from it, what a person at that screen sees.
  XDesk(std::string map_folder, std::string shots_folder)
      : maps_(std::move(map_folder)), shots_(std::move(shots_folder)) {
    if (const char* screen = std::getenv("PEL_SCREEN_FILE")) screen_ = screen;
  }

  // What went wrong, step by step; empty while all went well.
  const std::string& failures() const { return failures_; }
  bool failed() const { return !failures_.empty(); }
  // The folder of the pictures (empty: none are taken).
  const std::string& shots() const { return shots_; }
  // The steps done, one a line, with what they read.
  const std::string& log() const { return log_; }

  // Everything the programs show now.
  std::vector<Shown> Screen() const {
    std::vector<Shown> all;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(maps_, ec)) {
      if (f.path().extension() != ".map") continue;
      std::ifstream in(f.path());
      std::string xid;
      int wx = 0, wy = 0;
      for (std::string line; std::getline(in, line);) {
        std::vector<std::string> p;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
          p.push_back(line.substr(from, tab - from));
        p.push_back(line.substr(from));
        Shown s;
        s.kind = p[0];
        std::size_t at = 1;
        if (s.kind == "window") {
          if (p.size() < 6) continue;
          s.window = s.name = p[1];
          s.cls = p[2];
          at = 3;
        } else {
          if (p.size() < 7) continue;
          s.window = p[1];
          s.name = p[2];
          s.cls = p[3];
          at = 4;
        }
        std::istringstream r(p[at]);
        r >> s.x >> s.y >> s.w >> s.h;
        s.flags = p[at + 1];
        s.text = p[at + 2];
        if (s.kind == "window") {
          xid = p.size() > 6 ? p[6] : "";
          wx = s.x;
          wy = s.y;
        }
        s.xid = xid;
        s.wx = wx;
        s.wy = wy;
        s.map = f.path().string();
        all.push_back(std::move(s));
      }
    }
    return all;
  }

  // The window in front: the modal one when there is one, else the active.
  static std::optional<Shown> Front(const std::vector<Shown>& screen) {
    std::optional<Shown> active;
    for (const Shown& s : screen) {
      if (s.kind != "window") continue;
      if (s.has('P')) continue;
      if (s.has('M')) return s;
      if (s.has('A')) active = s;
    }
    return active;
  }

  // Waits until `found` picks something from the screen; nullopt after
  // `seconds` (the step's failure is then noted with what was in front).
  std::optional<Shown> WaitFor(const std::string& step, const std::function<std::optional<Shown>(const std::vector<Shown>&)>& found,
                               int seconds = 30) {
    if (failed()) return std::nullopt;
    std::vector<Shown> screen;
    if (std::optional<Shown> s = Watch(found, seconds, &screen)) return s;
    Fail(step, screen);
    return std::nullopt;
  }

  // Like WaitFor, but what does not come about is no failure: the screen
  // last seen goes to `last`.
  std::optional<Shown> Watch(const std::function<std::optional<Shown>(const std::vector<Shown>&)>& found, int seconds,
                             std::vector<Shown>* last = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      const std::vector<Shown> screen = Screen();
      if (std::optional<Shown> s = found(screen)) return s;
      if (std::chrono::steady_clock::now() > until) {
        if (last != nullptr) *last = screen;
        return std::nullopt;
      }
      // The programs rewrite their maps ten times a second at most.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // ---- what she sees ----------------------------------------------------

  // A window of that name or class in front.
  bool Window(const std::string& name, int seconds = 30) {
    return WaitFor("window " + name, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
             std::optional<Shown> f = Front(sc);
             if (f && (f->name == name || f->cls == name)) return f;
             return std::nullopt;
           }, seconds).has_value();
  }

  // No window of that name shown any more.
  bool Gone(const std::string& name, int seconds = 30) {
    return WaitFor("gone " + name, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
             for (const Shown& s : sc)
               if (s.kind == "window" && (s.name == name || s.cls == name)) return std::nullopt;
             return Shown{};
           }, seconds).has_value();
  }

  // A control of the window in front, enabled, in view: one scrolled out
  // of its area's view is brought in by the wheel over the area, as a hand
  // scrolls.
  std::optional<Shown> Control(const std::string& name, int seconds = 30) {
    for (int turns = 0; turns < 60; ++turns) {
      const std::optional<Shown> c = WaitFor("control " + name, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
        std::optional<Shown> f = Front(sc);
        if (!f) return std::nullopt;
        for (const Shown& s : sc)
          if (s.kind == "widget" && s.window == f->name && s.name == name && s.has('E')) return s;
        return std::nullopt;
      }, seconds);
      if (!c || !c->has('H')) return c;
      const std::vector<Shown> sc = Screen();
      std::optional<Shown> area;
      for (const Shown& s : sc)
        if (s.kind == "widget" && s.window == c->window && s.cls == "QScrollArea" && !s.has('H') && c->x >= s.x &&
            c->x < s.x + s.w)
          area = s;
      if (!area) {
        Fail("control " + name + " (out of view, no area to scroll)", sc);
        return std::nullopt;
      }
      // The pointer rests on the area's edge, off its controls' values.
      ClickAt(*area, area->x + 3, area->cy(), c->y > area->cy() ? 5 : 4);
      WaitFor("control " + name + " moved", [&](const std::vector<Shown>& now) -> std::optional<Shown> {
        for (const Shown& s : now)
          if (s.kind == "widget" && s.window == c->window && s.name == name && (s.y != c->y || !s.has('H'))) return s;
        return std::nullopt;
      }, 5);
    }
    return std::nullopt;
  }

  // A control in front that shows `text` among what it shows.
  bool See(const std::string& name, const std::string& text, int seconds = 30) {
    const std::optional<Shown> c = WaitFor("see " + name + " | " + text, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      for (const Shown& s : sc)
        if (f && s.kind == "widget" && s.window == f->name && s.name == name && s.text.find(text) != std::string::npos) return s;
      return std::nullopt;
    }, seconds);
    if (c) log_ += "see " + name + ": " + c->text + "\n";
    return c.has_value();
  }

  // The text a control in front shows, noted in the log.
  std::string Read(const std::string& name) {
    // The window in front by its name: every text it shows.
    const std::optional<Shown> which = WaitFor("read " + name, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      if (!f) return std::nullopt;
      if (f->name == name) return f;
      for (const Shown& s : sc)
        if (s.kind == "widget" && s.window == f->name && s.name == name) return s;
      return std::nullopt;
    });
    if (!which) return {};
    if (which->kind == "window") {
      const std::string all = FrontText();
      log_ += "read " + name + ": " + all + "\n";
      return all;
    }
    const std::optional<Shown> c = Control(name);
    if (!c) return {};
    log_ += "read " + name + ": " + c->text + "\n";
    return c->text;
  }

  // Every text the window in front shows, its title first.
  std::string FrontText() { return FrontText(Screen()); }
  static std::string FrontText(const std::vector<Shown>& sc) {
    const std::optional<Shown> f = Front(sc);
    if (!f) return {};
    std::string t = f->text;
    for (const Shown& s : sc)
      if (s.kind != "window" && s.window == f->name && !s.text.empty()) t += "\n" + s.text;
    return t;
  }

  // ---- what she does ----------------------------------------------------

  // The pointer to the screen point (x, y) of what `on` shows: relative to
  // its window, so that a window the window manager moved after the map was
  // written is still hit where it is.
  static std::vector<std::string> PointerTo(const Shown& on, int x, int y) {
    if (on.xid.empty()) return {"xdotool", "mousemove", std::to_string(x), std::to_string(y)};
    return {"xdotool", "mousemove", "--window", on.xid, std::to_string(x - on.wx), std::to_string(y - on.wy)};
  }
  void ClickAt(const Shown& on, int x, int y, int button = 1) {
    std::vector<std::string> argv = PointerTo(on, x, y);
    argv.insert(argv.end(), {"click", std::to_string(button)});
    Tool(argv);
  }

  // A right click in the middle of the window in front.
  bool RightClick() {
    const std::optional<Shown> f = WaitFor("rightclick", [](const std::vector<Shown>& sc) { return Front(sc); });
    if (!f) return false;
    ClickAt(*f, f->cx(), f->cy(), 3);
    log_ += "rightclick\n";
    return true;
  }

  // Clicks the middle of a control in front.
  bool Click(const std::string& name) {
    const std::optional<Shown> c = Control(name);
    if (!c) return false;
    ClickAt(*c, c->cx(), c->cy());
    log_ += "click " + name + "\n";
    return true;
  }

  // Clicks a control in front that opens the window `window`, and waits for
  // it in front. A click the program took while it could not act on it (it
  // was waiting for input again a few seconds later, and still showed the
  // control's window in front) is made again, as a hand does when nothing
  // comes; a program busy all along is waited for.
  bool Open(const std::string& name, const std::string& window, int seconds = 90) {
    const std::optional<Shown> c = Control(name);
    if (!c) return false;
    const auto opened = [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      if (f && (f->name == window || f->cls == window)) return f;
      return std::nullopt;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int click = 0; click < 3; ++click) {
      const auto clicked = std::filesystem::file_time_type::clock::now();
      ClickAt(*c, c->cx(), c->cy());
      log_ += "click " + name + "\n";
      for (;;) {
        const std::vector<Shown> sc = Screen();
        if (opened(sc)) return true;
        const std::optional<Shown> f = Front(sc);
        if (std::chrono::steady_clock::now() > until || (f && IsMessage(*f))) {
          Fail("open " + window + " by " + name, sc);
          return false;
        }
        std::error_code ec;
        const auto waited = std::filesystem::last_write_time(c->map, ec);
        if (!ec && f && f->name == c->window && waited > clicked + std::chrono::seconds(3)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      log_ += "(nothing came of the click)\n";
    }
    return WaitFor("open " + window + " by " + name, opened, 5).has_value();
  }

  // Clicks a control in front unless it has the focus, then waits for it
  // (or a control inside it) to have it.
  bool Focus(const std::string& name) {
    const std::optional<Shown> c = Control(name);
    if (!c) return false;
    auto focused = [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      for (const Shown& s : sc)
        if (s.kind == "widget" && s.window == c->window && s.has('F') &&
            (s.name == name || (s.x >= c->x && s.y >= c->y && s.x + s.w <= c->x + c->w && s.y + s.h <= c->y + c->h)))
          return s;
      return std::nullopt;
    };
    // A click the window took while it was still laying out the page
    // found nothing there: she clicks the field again where it is now.
    std::optional<Shown> at = c;
    for (int click = 0; click < 3 && at && !focused(Screen()); ++click) {
      ClickAt(*at, at->cx(), at->cy());
      if (Watch(focused, 2)) return true;
      at = Control(name, 5);
    }
    return WaitFor("focus " + name, focused, 10).has_value();
  }

  // Keys as xdotool names them ("Tab", "ctrl+a", "Return", "3"), typed
  // once she sees where they go: the window in front active with the caret
  // in one of its controls (a box just answered gives the focus back to
  // its window only when the window system has made that window active).
  void Key(const std::string& keys) {
    if (failed()) return;
    AwaitCaret();
    if (failed()) return;
    Tool({"xdotool", "key", "--delay", "40", keys});
    log_ += "key " + keys + "\n";
  }
  void Type(const std::string& text) {
    if (failed()) return;
    AwaitCaret();
    if (failed()) return;
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !TypeWatchingTheField(text)) Tool({"xdotool", "type", "--delay", "40", text});
    log_ += "type " + text + "\n";
  }

  // A field in front filled: focused, its text replaced by what she types,
  // and that text waited for in it.
  bool Fill(const std::string& name, const std::string& text) {
    if (!Focus(name)) return false;
    Key("ctrl+a");
    Type(text);
    return WaitFor("fill " + name + " with " + text, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
             std::optional<Shown> f = Front(sc);
             for (const Shown& s : sc)
               if (f && s.kind == "widget" && s.window == f->name && s.has('F') && s.text == text) return s;
             return std::nullopt;
           }, 10).has_value();
  }

  // The button of the window in front by its caption.
  bool Press(const std::string& caption, int seconds = 30) {
    const std::optional<Shown> b = WaitFor("press " + caption, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      if (!f) return std::nullopt;
      for (const Shown& s : sc)
        if (s.kind == "widget" && s.window == f->name && Trim(s.text) == caption && s.has('E') &&
            (s.cls.find("Button") != std::string::npos || s.cls.find("Btn") != std::string::npos))
          return s;
      return std::nullopt;
    }, seconds);
    if (!b) return false;
    std::optional<Shown> at = b;
    // A button scrolled out of its page's view is scrolled to first.
    if (b->has('H') && !(at = Control(b->name))) return false;
    ClickAt(*at, at->cx(), at->cy());
    log_ += "press " + caption + "\n";
    return true;
  }

  // An item of the front window's menu bar.
  bool MenuBar(const std::string& caption) {
    const std::optional<Shown> a = WaitFor("menubar " + caption, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      if (!f) return std::nullopt;
      for (const Shown& s : sc)
        if (s.kind == "item" && s.cls == "action" && s.window == f->name && Trim(s.text) == caption && s.has('E')) {
          for (const Shown& bar : sc)
            if (bar.kind == "widget" && bar.window == f->name && bar.name == s.name && bar.cls.find("MenuBar") != std::string::npos)
              return s;
        }
      return std::nullopt;
    });
    if (!a) return false;
    ClickAt(*a, a->cx(), a->cy());
    log_ += "menubar " + caption + "\n";
    return true;
  }

  // An item of the pop-up menu open in front (its dots aside).
  bool Popup(const std::string& caption) {
    const std::optional<Shown> a = WaitFor("popup " + caption, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      for (const Shown& w : sc)
        if (w.kind == "window" && w.has('P'))
          for (const Shown& s : sc)
            if (s.kind == "item" && s.cls == "action" && s.window == w.name && s.has('E') &&
                (Trim(s.text) == caption || Trim(s.text) == caption + "..."))
              return s;
      return std::nullopt;
    });
    if (!a) return false;
    // The pointer rests on it first, as a hand does: a menu opens its
    // submenu under the pointer.
    Tool(PointerTo(*a, a->cx(), a->cy()));
    ClickAt(*a, a->cx(), a->cy());
    log_ += "popup " + caption + "\n";
    return true;
  }

  // The tab of that caption on the window in front.
  bool Page(const std::string& caption) {
    const std::optional<Shown> t = WaitFor("page " + caption, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      for (const Shown& s : sc)
        if (f && s.kind == "item" && s.cls == "tab" && s.window == f->name && s.text == caption) return s;
      return std::nullopt;
    });
    if (!t) return false;
    log_ += "page " + caption + "\n";
    const auto tab = [&](bool current) {
      return [&, current](const std::vector<Shown>& sc) -> std::optional<Shown> {
        for (const Shown& s : sc)
          if (s.kind == "item" && s.cls == "tab" && s.window == t->window && s.text == caption && (!current || s.has('C')))
            return s;
        return std::nullopt;
      };
    };
    // A tab bar that moved its tabs while the window was busy (a save
    // shows each page it checks) took the click on another tab: she sees
    // the wrong page and clicks her tab where it is now.
    std::optional<Shown> at = t;
    for (int click = 0; click < 3 && at; ++click) {
      if (at->has('C')) return true;
      ClickAt(*at, at->cx(), at->cy());
      if (Watch(tab(true), 2)) return true;
      at = Watch(tab(false), 2);
    }
    return WaitFor("page " + caption + " shown", tab(true), 10).has_value();
  }

  // A combo box's list opened by a click and its entry starting with
  // `entry` clicked; then the box shows it.
  bool Choose(const std::string& combo, const std::string& entry) {
    std::optional<Shown> c = Control(combo);
    if (!c) return false;
    const auto listed = [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      for (const Shown& w : sc)
        if (w.kind == "window" && w.has('P'))
          for (const Shown& s : sc)
            if (s.kind == "item" && s.cls == "cell" && s.window == w.name && CellText(s).rfind(entry, 0) == 0) return s;
      return std::nullopt;
    };
    // A click the window took while it was busy (a field's check on
    // leaving it) opened nothing: she clicks the box again.
    std::optional<Shown> e;
    for (int click = 0; click < 3 && !e && c; ++click) {
      ClickAt(*c, c->cx(), c->cy());
      if (!(e = Watch(listed, 3))) c = Control(combo, 5);
    }
    if (!e) e = WaitFor("choose " + combo + " | " + entry, listed, 5);
    if (!e) return false;
    log_ += "choose " + combo + " | " + entry + "\n";
    const auto chosen = [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      for (const Shown& s : sc)
        if (s.kind == "widget" && s.window == c->window && s.name == combo && s.text.rfind(entry, 0) == 0) return s;
      return std::nullopt;
    };
    // A list opened over the pointer takes no click at once (it waits for
    // the press that opened it to be let go): one that stays open with the
    // entry unchosen is clicked again, as a hand does.
    for (int click = 0; click < 3; ++click) {
      ClickAt(*e, e->cx(), e->cy());
      if (Watch(chosen, 2)) return true;
    }
    return WaitFor("chosen " + combo, chosen, 10).has_value();
  }

  // A check box clicked on its box until it shows that state.
  bool Tick(const std::string& name, bool on = true) {
    const std::optional<Shown> c = Control(name);
    if (!c) return false;
    if (c->has('C') == on) return true;
    ClickAt(*c, c->x + 8, c->cy());
    log_ += "tick " + name + "\n";
    return WaitFor("tick " + name, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
             for (const Shown& s : sc)
               if (s.kind == "widget" && s.window == c->window && s.name == name && s.has('C') == on) return s;
             return std::nullopt;
           }, 10).has_value();
  }

  // The cell of a grid in front in the column of that caption, in the row
  // of that number or whose cell there reads `row`.
  bool Cell(const std::string& view, const std::string& column, const std::string& row) {
    const std::string step = "cell " + view + " | " + column + " | " + row;
    const auto find = [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      if (!f) return std::nullopt;
      for (const Shown& s : sc) {
        if (s.kind != "item" || s.cls != "cell" || s.window != f->name || s.name != view) continue;
        const std::string t = s.text;
        const std::size_t a = t.find('|'), b = t.find('|', a + 1);
        if (t.substr(a + 1, b - a - 1) != column) continue;
        if (t.substr(0, a) == row || Trim(t.substr(b + 1)) == row) return s;
      }
      return std::nullopt;
    };
    std::optional<Shown> cell = Watch(find, 10);
    // A row below the grid's view: she goes down the grid by the arrow key
    // from the row she clicks into until the row shows.
    if (!cell && Focus(view)) {
      for (int turn = 0; !cell && turn < 40 && !failed(); ++turn) {
        Key("Down");
        cell = Watch(find, 1);
      }
    }
    if (!cell) cell = WaitFor(step, find, 5);
    if (!cell) return false;
    ClickAt(*cell, cell->cx(), cell->cy());
    log_ += step + "\n";
    return true;
  }

  // Waits for a message box holding `text` and answers it by its button
  // `button`; a box of another text in front first is a failure.
  bool Message(const std::string& text, const std::string& button, int seconds = 30) {
    const std::optional<Shown> box = WaitFor("message " + text, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      if (!f || !IsMessage(*f)) return std::nullopt;
      return f;
    }, seconds);
    if (!box) return false;
    const std::string shown = FrontText();
    if (shown.find(text) == std::string::npos) {
      failures_ += "message " + text + ": another box in front: " + shown + "\n";
      Picture("failure");
      return false;
    }
    log_ += "message " + shown + "\n";
    if (!Press(button, 10)) return false;
    return Answered(text, shown);
  }

  // Answers message boxes by the first of `buttons` each shows until one
  // holding `text` was answered.
  bool AnswerUntil(const std::vector<std::string>& buttons, const std::string& text, int seconds = 30) {
    for (int answered = 0; answered < 20 && !failed(); ++answered) {
      const std::optional<Shown> box = WaitFor("answer until " + text, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
        std::optional<Shown> f = Front(sc);
        if (f && IsMessage(*f)) return f;
        return std::nullopt;
      }, seconds);
      if (!box) return false;
      const std::string shown = FrontText();
      log_ += "answer " + shown + "\n";
      bool pressed = false;
      for (const std::string& b : buttons)
        if (!pressed && HasButton(b)) pressed = Press(b, 5);
      if (!pressed) {
        failures_ += "answer until " + text + ": no button for " + shown + "\n";
        return false;
      }
      if (!Answered(text, shown)) return false;
      if (shown.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The row of a list or grid in front whose shown text starts with `text`.
  bool Row(const std::string& view, const std::string& text) {
    const std::optional<Shown> cell = WaitFor("row " + view + " | " + text, [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
      std::optional<Shown> f = Front(sc);
      for (const Shown& s : sc)
        if (f && s.kind == "item" && s.cls == "cell" && s.window == f->name && s.name == view && CellText(s).rfind(text, 0) == 0)
          return s;
      return std::nullopt;
    });
    if (!cell) return false;
    ClickAt(*cell, cell->cx(), cell->cy());
    log_ += "row " + view + " | " + text + "\n";
    return true;
  }

  // A script of steps, a line each, in the words of the person inside the
  // programs (programs/e2e/person): window, gone, focus, click, open, rightclick, row, type,
  // key (Qt's names of keys), press, menubar, popup, message, read, see, shot,
  // choose, page, tick, cell. Stops at the first step that fails.
  bool Run(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line) && !failed();) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t space = line.find(' ');
      const std::string word = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
      std::vector<std::string> a;
      for (std::size_t from = 0;;) {
        const std::size_t bar = rest.find(" | ", from);
        a.push_back(rest.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 3;
      }
      const auto seconds = [&](std::size_t i) { return a.size() > i ? std::stoi(a[i]) : 30; };
      bool ok = true;
      if (word == "window") ok = Window(a[0], seconds(1));
      else if (word == "gone") ok = Gone(a[0], seconds(1));
      else if (word == "focus") ok = Focus(a[0]);
      else if (word == "click") ok = Click(a[0]);
      else if (word == "open") ok = Open(a[0], a.at(1), a.size() > 2 ? std::stoi(a[2]) : 90);
      else if (word == "rightclick") ok = RightClick();
      else if (word == "row") ok = Row(a[0], a.at(1));
      else if (word == "type") Type(rest);
      else if (word == "key") Key(XKey(rest));
      else if (word == "press") ok = Press(a[0]);
      else if (word == "menubar") ok = MenuBar(a[0]);
      else if (word == "popup") ok = Popup(a[0]);
      else if (word == "message") ok = Message(a[0], a.at(1), seconds(2));
      else if (word == "read") (void)Read(a[0]);
      else if (word == "see") ok = See(a[0], a.at(1), seconds(2));
      else if (word == "shot") Picture(a[0]);
      else if (word == "choose") ok = Choose(a[0], a.at(1));
      else if (word == "page") ok = Page(a[0]);
      else if (word == "tick") ok = Tick(a[0], a.size() < 2 || a[1] != "off");
      else if (word == "cell") ok = Cell(a[0], a.at(1), a.at(2));
      else {
        failures_ += "unknown step " + line + "\n";
        ok = false;
      }
      if (!ok && !failed()) failures_ += "FAIL " + line + "\n";
    }
    return !failed();
  }

  // A key as Qt names it ("Ctrl+A", "Return") as xdotool does.
  static std::string XKey(std::string k) {
    for (const auto& [qt, x] : std::vector<std::pair<std::string, std::string>>{{"Ctrl+", "ctrl+"}, {"Shift+", "shift+"}, {"Alt+", "alt+"}})
      if (k.rfind(qt, 0) == 0) {
        std::string rest = k.substr(qt.size());
        if (rest.size() == 1) rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
        return x + rest;
      }
    return k;
  }

  // A picture of the whole screen into the pictures folder, numbered.
  // Without the screen's memory it is asked of the X server by xwd, which
  // composes the picture per colormap: a Qt program gives its windows a
  // colormap of their own, xwd reads them all through the lowest of them,
  // and every window of the program above its main window comes out black.
  void Picture(const std::string& name) {
    if (shots_.empty()) return;
    char number[8];
    std::snprintf(number, sizeof number, "%03d", ++pictures_);
    const std::string png = shots_ + "/x-" + number + "-" + name + ".png";
    if (!screen_.empty()) {
      const QImage image = FromXwd(screen_);
      if (image.isNull() || !image.save(QString::fromStdString(png), "PNG"))
        failures_ += "picture " + name + ": the screen " + screen_ + " gave no picture\n";
      return;
    }
    const std::string xwd = shots_ + "/x-" + number + "-" + name + ".xwd";
    if (Tool({"xwd", "-root", "-silent", "-out", xwd}) != 0) return;
    const QImage image = FromXwd(xwd);
    if (!image.isNull() && image.save(QString::fromStdString(png), "PNG")) std::filesystem::remove(xwd);
  }

  // Notes a failure of the test's own (what the screen or the files show).
  void Note(const std::string& what) {
    failures_ += what + "\n";
    Picture("failure");
  }

 private:
  static std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }
  static std::string CellText(const Shown& s) {
    const std::size_t a = s.text.find('|'), b = s.text.find('|', a + 1);
    return Trim(s.text.substr(b + 1));
  }
  // A letter the keyboard has no key for (á) is typed by a key the window
  // system lends it for the moment, and a program that has not yet heard
  // of the loan may take the key for nothing: into a field that shows what
  // it holds she types letter by letter, watching each come, and types one
  // that did not come again. False: no such field has the caret.
  bool TypeWatchingTheField(const std::string& text) {
    const auto caret = [](const std::vector<Shown>& sc) -> std::optional<Shown> {
      const std::optional<Shown> f = Front(sc);
      for (const Shown& s : sc)
        if (f && s.kind == "widget" && s.window == f->name && s.has('F') && s.cls.find("Edit") != std::string::npos)
          return s;
      return std::nullopt;
    };
    const std::optional<Shown> field = caret(Screen());
    if (!field) return false;
    std::string typed;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t next = at + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
      const std::string letter = text.substr(at, next - at);
      const std::string want = typed + letter;
      const auto shows = [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
        for (const Shown& s : sc)
          if (s.kind == "widget" && s.window == field->window && s.name == field->name && s.has('F') &&
              s.text.size() >= want.size() && s.text.compare(s.text.size() - want.size(), want.size(), want) == 0)
            return s;
        return std::nullopt;
      };
      for (int attempt = 0; attempt < 3; ++attempt) {
        Tool({"xdotool", "type", "--delay", "40", letter});
        if (Watch(shows, 3)) break;
      }
      typed = want;
      at = next;
    }
    return true;
  }
  // The window in front active and a control of it focused; a window
  // that shows no focus at all (keys for the window itself) is typed to
  // after a while all the same.
  void AwaitCaret() {
    // A box in front takes the keys: one the script does not answer is a
    // failure, not a place to type into.
    const std::vector<Shown> now = Screen();
    if (const std::optional<Shown> f = Front(now); f && IsMessage(*f)) {
      failures_ += "a box in front where she types: " + FrontText(now) + "\n";
      Picture("failure");
      return;
    }
    if (!Watch([](const std::vector<Shown>& sc) -> std::optional<Shown> {
      const std::optional<Shown> f = Front(sc);
      if (!f || !f->has('A')) return std::nullopt;
      for (const Shown& s : sc)
        if (s.kind != "window" && s.window == f->name && s.has('F')) return s;
      return std::nullopt;
    }, 5))
      log_ += "(no caret seen)\n";
  }
  // The box that showed `shown` is gone (another may be in front).
  bool Answered(const std::string& text, const std::string& shown) {
    return WaitFor("message " + text + " answered", [&](const std::vector<Shown>& sc) -> std::optional<Shown> {
             const std::optional<Shown> f = Front(sc);
             if (f && IsMessage(*f) && FrontText(sc) == shown) return std::nullopt;
             return Shown{};
           }, 10).has_value();
  }
  static bool IsMessage(const Shown& w) { return w.cls == "QMessageBox" || w.name == "F_Informuj"; }
  bool HasButton(const std::string& caption) const {
    const std::vector<Shown> sc = Screen();
    const std::optional<Shown> f = Front(sc);
    for (const Shown& s : sc)
      if (f && s.kind == "widget" && s.window == f->name && Trim(s.text) == caption && s.cls.find("Button") != std::string::npos)
        return true;
    return false;
  }

  int Tool(const std::vector<std::string>& argv) {
    const testsupport::ToolResult r = testsupport::RunTool(argv);
    if (r.exit_code != 0) failures_ += argv[0] + " " + argv[1] + ": exit " + std::to_string(r.exit_code) + ": " + r.output + "\n";
    return r.exit_code;
  }

  void Fail(const std::string& step, const std::vector<Shown>& screen) {
    std::string front = "(nothing in front)";
    if (const std::optional<Shown> f = Front(screen)) {
      front = f->cls + " " + f->name + " \"" + f->text + "\":";
      for (const Shown& s : screen)
        if (s.kind == "widget" && s.window == f->name && !s.text.empty() && front.size() < 1500) front += " [" + s.text + "]";
    }
    failures_ += "FAIL " + step + ": " + front + "\n";
    Picture("failure");
  }

  // A picture in XWD (a ZPixmap of 24 or 32 bits, as an X server of
  // depth 24 gives: xwd writes 24, Xvfb's screen memory 32) as an image.
  static QImage FromXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) -> std::uint32_t {
      if (at + 4 > b.size()) return 0;
      return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
             (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
    };
    const std::uint32_t header = u32(0), width = u32(16), height = u32(20), byte_order = u32(28), bits = u32(44),
                        line = u32(48), colours = u32(76);
    // A pixel takes the bytes its bits say (24 bits: three), whatever a
    // line's length holds beyond them.
    const std::size_t step = bits / 8;
    if ((bits != 24 && bits != 32) || width == 0 || height == 0 || line < step * width) return {};
    const std::size_t data = header + 12 * std::size_t(colours);
    if (data + std::size_t(line) * height > b.size()) return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y)
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::size_t at = data + std::size_t(y) * line + step * std::size_t(x);
        const auto p = [&](std::size_t i) { return std::uint32_t(std::uint8_t(b[at + i])); };
        // The low three bytes (LSB first) or the last three (MSB first).
        const std::uint32_t v = byte_order == 0 ? (p(2) << 16 | p(1) << 8 | p(0))
                                                : (p(step - 3) << 16 | p(step - 2) << 8 | p(step - 1));
        image.setPixel(int(x), int(y), 0xff000000u | (v & 0xffffffu));
      }
    return image;
  }

  std::string maps_, shots_, screen_;
  std::string failures_, log_;
  int pictures_ = 0;
};

}  // namespace pel::e2e
