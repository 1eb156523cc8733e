#include "reportengine/richtext/Radky.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"

namespace pel::reportengine {

// ---- fragments and lines ----

TFragment::TFragment(std::string_view text, const int* at)
    : count(static_cast<int>(text.size())), chars(text), positions(at, at + text.size() + 1) {}

TFontSpec TFragment::Font() const {
  TFontSpec f;
  f.name = font_name.str();
  f.size = font_size;
  f.colour = colour;
  f.charset = charset;
  f.style = (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0) | (underline ? kStyleUnderline : 0);
  return f;
}

std::string TFragment::AttributeText() const {
  return std::to_string(charset) + " " + std::to_string(bold ? 1 : 0) + " " +
         std::to_string(underline ? 1 : 0) + " " + std::to_string(italic ? 1 : 0) + " " + font_name.str();
}

void TRadek::OpenFragment() {
  // Room for the positions of a short cell's text at once: grown one
  // character at a time they were reallocated about five times a cell.
  fragments.push_back(std::make_unique<TFragment>(15));
  open_fragment = FragmentCount() - 1;
}

namespace {
// A line's first character, or the first after a change of look, opens a
// fragment in the look it is set in. Kept apart from the placing of every
// further character, which is then small enough to be laid out in place.
[[gnu::noinline]] void OpenStyledFragment(TRadek& line, const TCHP& chp) {
  line.OpenFragment();
  TFragment& f = *line.fragments.back();
  f.font_name = chp.font_name;
  f.charset = chp.charset;
  f.font_size = chp.size / 2;
  f.colour = chp.colour;
  f.bold = chp.bold;
  f.underline = chp.underline;
  f.italic = chp.italic;
}

// The bodies of AddChar and SetBreak, which the layout below calls for
// every character: file-local, so that they are compiled into it rather
// than called through the library's exported symbols.
[[gnu::always_inline]] inline void AddCharTo(TRadek& line, int x, int width, const TCHP& chp, char c) {
  if (line.open_fragment < 0) OpenStyledFragment(line, chp);
  TFragment& f = *line.fragments[static_cast<std::size_t>(line.open_fragment)];
  // positions holds count + 1 entries: the last one, the end of the
  // character before, becomes this one's start.
  const auto held = static_cast<std::size_t>(f.count) + 1;
  if (f.positions.size() != held) f.positions.resize(held);
  f.positions.back() = x;
  f.positions.push_back(x + width);
  f.chars.push_back(c);
  ++f.count;
}

[[gnu::always_inline]] inline void SetBreakOf(TRadek& line, int x, int count) {
  line.break_x = x;
  line.break_count = count;
  // With no open fragment the break lies after everything placed so far.
  line.break_fragment = line.open_fragment >= 0 ? line.open_fragment : line.FragmentCount() - 1;
  if (!line.fragments.empty()) line.fragments.back()->break_index = line.fragments.back()->count;
}
}  // namespace

std::string TRadek::Text() const {
  std::string s;
  for (const auto& f : fragments) s += f->chars;
  return s;
}

namespace {
// A text from outside may carry any number after a control word; sizes and
// indents are held to what a page can show (1638 points, 22 inches), so the
// layout's arithmetic never overflows.
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTwips = 31680;
int Twips(int value) { return std::clamp(value, -kMaxTwips, kMaxTwips); }
}  // namespace

namespace {
// The look of a fragment: what a split or a copy keeps.
void CopyFragmentStyle(const TFragment& s, TFragment& t) {
  t.font_name = s.font_name;
  t.font_size = s.font_size;
  t.colour = s.colour;
  t.charset = s.charset;
  t.bold = s.bold;
  t.underline = s.underline;
  t.italic = s.italic;
}
}  // namespace

void TRadek::CopyFragment(const TFragment& s, TFragment& t) {
  t.count = s.count;
  t.chars = s.chars;
  t.positions = s.positions;
  CopyFragmentStyle(s, t);
}

void TRadek::SplitFragment(TFragment& s, TFragment& t, int shift) {
  int from = s.break_index < 1 ? 0 : std::min(s.break_index, s.count);
  t.count = s.count - from;
  t.chars = s.chars.substr(static_cast<std::size_t>(from));
  t.positions.assign(s.positions.begin() + from, s.positions.begin() + s.count + 1);
  for (auto& p : t.positions) p -= shift;
  s.count = from;
  s.chars.resize(static_cast<std::size_t>(from));
  s.positions.resize(static_cast<std::size_t>(from) + 1);
  CopyFragmentStyle(s, t);
}

void TRadek::AppendLine(const TRadek& other) {
  for (const auto& f : other.fragments) {
    auto c = std::make_unique<TFragment>();
    CopyFragment(*f, *c);
    fragments.push_back(std::move(c));
  }
}

void TRadek::MoveTail(TRadek& target) {
  int from = std::max(break_fragment, 0);
  for (int i = from; i < FragmentCount(); ++i) {
    target.OpenFragment();
    SplitFragment(*fragments[static_cast<std::size_t>(i)], *target.fragments.back(), break_x);
  }
}

void TRadek::Stretch(int left, int right) {
  if (break_x == 0) return;
  float factor = static_cast<float>(right - left) / static_cast<float>(break_x);
  for (auto& f : fragments)
    for (auto& p : f->positions) p = static_cast<int>(std::trunc(factor * static_cast<float>(p)));
}

void TRadek::ListFontAttributes(std::vector<std::string>& list) const {
  for (const auto& f : fragments) list.push_back(f->AttributeText());
}
void TRadek::ListColors(std::vector<std::string>& list) const {
  for (const auto& f : fragments) list.push_back(std::to_string(f->colour));
}

int TRadky::AddLine(int bx, int h, int off, int bc) {
  auto l = std::make_unique<TRadek>();
  l->break_x = bx;
  l->height = h;
  l->offset = off;
  l->break_count = bc;
  lines.push_back(std::move(l));
  return Count() - 1;
}

TRadek& TRadky::Line(int i) const {
  if (i < 0 || i >= Count()) return *lines.front();
  return *lines[static_cast<std::size_t>(i)];
}

int TRadky::TotalHeight() const {
  if (Count() == 1 && lines[0]->break_x == 0) return 0;
  long long sum = 72;
  for (const auto& l : lines) sum += l->height;
  return static_cast<int>(sum / 72);
}

bool TRadky::FitLines(int first, int available, int& used, int& last) const {
  used = 72;
  last = first - 1;
  if (first >= Count()) return true;
  bool all = true;
  for (int i = std::max(first, 0); i < Count(); ++i) {
    int h = lines[static_cast<std::size_t>(i)]->height;
    if (static_cast<long long>(available) * 72 < static_cast<long long>(used) + h) {
      all = false;
      break;
    }
    used += h;
    last = i;
  }
  used /= 72;
  return all;
}

void TRadky::CopyAll(const TRadky& source) { CopyRange(source, 0, source.Count() - 1); }

void TRadky::CopyRange(const TRadky& source, int from, int to) {
  for (int i = std::max(from, 0); i <= to && i < source.Count(); ++i) {
    const TRadek& s = *source.lines[static_cast<std::size_t>(i)];
    int k = AddLine(s.break_x, s.height, s.offset, s.break_count);
    lines[static_cast<std::size_t>(k)]->first_line = s.first_line;
    lines[static_cast<std::size_t>(k)]->utf8 = s.utf8;
    lines[static_cast<std::size_t>(k)]->AppendLine(s);
  }
}

void TRadky::MoveRange(TRadky& source, int from, int to) {
  // All of the source into an empty list: its vector itself is taken over,
  // with the same working marks left behind as below.
  if (lines.empty() && from <= 0 && to >= source.Count() - 1 &&
      std::all_of(source.lines.begin(), source.lines.end(), [](const auto& l) { return l != nullptr; })) {
    source.ForgetWorkingMarks();
    lines.swap(source.lines);
    return;
  }
  for (int i = std::max(from, 0); i <= to && i < source.Count(); ++i) {
    std::unique_ptr<TRadek>& s = source.lines[static_cast<std::size_t>(i)];
    if (!s) continue;
    // A copy leaves the layout's working marks behind; so does the move.
    s->open_fragment = -1;
    s->break_fragment = -1;
    for (auto& f : s->fragments) f->break_index = 0;
    lines.push_back(std::move(s));
  }
}

void TRadky::ForgetWorkingMarks() {
  for (auto& l : lines) {
    if (!l) continue;
    l->open_fragment = -1;
    l->break_fragment = -1;
    for (auto& f : l->fragments) f->break_index = 0;
  }
}


// ---- the reader and layout ----

namespace {

constexpr int kDefaultTab = 720;
// Deeper nesting than this is treated like a group the reader has no room
// for: reading stops and keeps what was placed.
constexpr int kMaxGroupDepth = 256;

struct ParaBlock {
  int li = 0, ri = 0, fi = 0;
  int align = 0;
  int deftab = kDefaultTab;
};

enum class Dest { Normal, Skip };
enum class Input { Normal, Binary, Hex };

struct TSAVE {
  TCHP chp;
  ParaBlock para;
  Dest dest;
  Input input;
};

struct FontEntry {
  int number = 0;
  std::string name;
  std::uint8_t charset = 0;
};

enum class Kind { Character, Destination, Property, Special };
struct ControlWord {
  const char* word;
  Kind kind;
  int code;          // character code or property index
  int def;           // default parameter
  bool always_default;
};

enum Prop {
  pBold, pUl, pUlNone, pItalic, pFont, pFCharset, pFs, pCf, pPlain, pPard,
  pLi, pRi, pFi, pPnIndent, pDefTab, pAlign, pIgnored
};

const ControlWord kWords[] = {
    {"b", Kind::Property, pBold, 1, false},
    {"ul", Kind::Property, pUl, 1, false},
    {"ulnone", Kind::Property, pUlNone, 0, false},
    {"i", Kind::Property, pItalic, 1, false},
    {"f", Kind::Property, pFont, 0, false},
    {"fcharset", Kind::Property, pFCharset, 0, false},
    {"fs", Kind::Property, pFs, 12, false},
    {"cf", Kind::Property, pCf, 0, false},
    {"plain", Kind::Property, pPlain, 0, false},
    {"pard", Kind::Property, pPard, 0, false},
    {"li", Kind::Property, pLi, 0, false},
    {"ri", Kind::Property, pRi, 0, false},
    {"fi", Kind::Property, pFi, 0, false},
    {"pnindent", Kind::Property, pPnIndent, 0, false},
    {"deftab", Kind::Property, pDefTab, 512, false},
    {"qc", Kind::Property, pAlign, 2, true},
    {"ql", Kind::Property, pAlign, 0, true},
    {"qr", Kind::Property, pAlign, 1, true},
    {"qj", Kind::Property, pAlign, 3, true},
    {"cols", Kind::Property, pIgnored, 1, false},
    {"pgnx", Kind::Property, pIgnored, 0, false},
    {"pgny", Kind::Property, pIgnored, 0, false},
    {"paperw", Kind::Property, pIgnored, 12240, false},
    {"paperh", Kind::Property, pIgnored, 15480, false},
    {"margl", Kind::Property, pIgnored, 1800, false},
    {"margr", Kind::Property, pIgnored, 1800, false},
    {"margt", Kind::Property, pIgnored, 1440, false},
    {"margb", Kind::Property, pIgnored, 1440, false},
    {"sbknone", Kind::Property, pIgnored, 0, true},
    {"sbkcol", Kind::Property, pIgnored, 1, true},
    {"sbkeven", Kind::Property, pIgnored, 2, true},
    {"sbkodd", Kind::Property, pIgnored, 3, true},
    {"sbkpage", Kind::Property, pIgnored, 4, true},
    {"pgndec", Kind::Property, pIgnored, 0, true},
    {"pgnucrm", Kind::Property, pIgnored, 1, true},
    {"pgnlcrm", Kind::Property, pIgnored, 2, true},
    {"pgnucltr", Kind::Property, pIgnored, 3, true},
    {"pgnlcltr", Kind::Property, pIgnored, 4, true},
    {"pgnstart", Kind::Property, pIgnored, 1, true},
    {"facingp", Kind::Property, pIgnored, 1, true},
    {"landscape", Kind::Property, pIgnored, 1, true},
    {"par", Kind::Character, '\n', 0, false},
    {"row", Kind::Character, '\n', 0, false},
    {"tab", Kind::Character, '\t', 0, false},
    {"cell", Kind::Character, '\t', 0, false},
    {"ldblquote", Kind::Character, 39, 0, false},
    {"rdblquote", Kind::Character, 39, 0, false},
    {"{", Kind::Character, '{', 0, false},
    {"}", Kind::Character, '}', 0, false},
    {"\\", Kind::Character, '\\', 0, false},
    {"~", Kind::Character, ' ', 0, false},
    {"\n", Kind::Character, '\n', 0, false},
    {"\r", Kind::Character, '\n', 0, false},
    {"colortbl", Kind::Destination, 0, 0, false},
    {"red", Kind::Destination, 0, 0, false},
    {"green", Kind::Destination, 0, 0, false},
    {"blue", Kind::Destination, 0, 0, false},
    {"fonttbl", Kind::Destination, 0, 0, false},
    {"pntext", Kind::Destination, 0, 0, false},
    {"author", Kind::Destination, 0, 0, false}, {"buptim", Kind::Destination, 0, 0, false},
    {"comment", Kind::Destination, 0, 0, false}, {"creatim", Kind::Destination, 0, 0, false},
    {"doccomm", Kind::Destination, 0, 0, false}, {"footer", Kind::Destination, 0, 0, false},
    {"footerf", Kind::Destination, 0, 0, false}, {"footerl", Kind::Destination, 0, 0, false},
    {"footerr", Kind::Destination, 0, 0, false}, {"footnote", Kind::Destination, 0, 0, false},
    {"ftncn", Kind::Destination, 0, 0, false}, {"ftnsep", Kind::Destination, 0, 0, false},
    {"ftnsepc", Kind::Destination, 0, 0, false}, {"header", Kind::Destination, 0, 0, false},
    {"headerf", Kind::Destination, 0, 0, false}, {"headerl", Kind::Destination, 0, 0, false},
    {"headerr", Kind::Destination, 0, 0, false}, {"info", Kind::Destination, 0, 0, false},
    {"keywords", Kind::Destination, 0, 0, false}, {"operator", Kind::Destination, 0, 0, false},
    {"pict", Kind::Destination, 0, 0, false}, {"printim", Kind::Destination, 0, 0, false},
    {"private1", Kind::Destination, 0, 0, false}, {"revtim", Kind::Destination, 0, 0, false},
    {"rxe", Kind::Destination, 0, 0, false}, {"stylesheet", Kind::Destination, 0, 0, false},
    {"subject", Kind::Destination, 0, 0, false}, {"tc", Kind::Destination, 0, 0, false},
    {"title", Kind::Destination, 0, 0, false}, {"txe", Kind::Destination, 0, 0, false},
    {"xe", Kind::Destination, 0, 0, false}, {"fnill", Kind::Destination, 0, 0, false},
    {"froman", Kind::Destination, 0, 0, false}, {"fswiss", Kind::Destination, 0, 0, false},
    {"fmodern", Kind::Destination, 0, 0, false}, {"fscript", Kind::Destination, 0, 0, false},
    {"fdecor", Kind::Destination, 0, 0, false}, {"ftech", Kind::Destination, 0, 0, false},
    {"bin", Kind::Special, 0, 0, false},
    {"'", Kind::Special, 0, 0, false},
    {"*", Kind::Special, 0, 0, false},
};

// The character a Windows-1250 byte stands for.
char32_t Cp1250Char(unsigned char byte) {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const std::u32string c = core::utf8_chars(core::ToUtf8(core::CodeTable::Windows1250, std::string(1, static_cast<char>(i))));
      t[static_cast<std::size_t>(i)] = c.empty() ? static_cast<char32_t>(i) : c[0];
    }
    return t;
  }();
  return table[byte];
}

// The measures of a font laid out in lately, found by its name's
// address: a form's page lays out a dozen texts in some five fonts, and
// each looked its font up by its name. The measures stay where they are
// for the program run, so a copy kept is what a new look-up gives.
TFontMeasure72 RecentMeasure(TFontName name, int style, int size_x72) {
  struct Recent {
    TFontName name;
    int style = 0;
    int size_x72 = 0;
    std::optional<TFontMeasure72> measure;
  };
  thread_local std::array<Recent, 8> recent;
  thread_local std::size_t next = 0;
  for (const Recent& r : recent)
    if (r.measure && r.name == name && r.style == style && r.size_x72 == size_x72) return *r.measure;
  Recent& r = recent[next];
  next = (next + 1) % recent.size();
  r.name = name;
  r.style = style;
  r.size_x72 = size_x72;
  r.measure.emplace(name.str(), style, size_x72);
  return *r.measure;
}

// The measures of a text's font: by its name among the recent ones, or,
// for a text whose properties name no font, of the caller's font by name.
TFontMeasure72 MeasureOf(const TFontName& name, std::string_view caller_font, int style, int size_x72) {
  return name.empty() ? TFontMeasure72(caller_font, style, size_x72) : RecentMeasure(name, style, size_x72);
}

class Layout {
 public:
  Layout(TRadky& lines, const TRect& rect, bool wrap, int pitch72, int line_height72, int alignment,
         const TFontSpec& font, bool rich)
      : lines_(lines), wrap_(wrap), pitch_(pitch72), line_height_(line_height72), rich_(rich),
        caller_font_(font) {
    justify_ = alignment == 3;
    box_ = TRect{rect.left * 72, rect.top * 72, rect.right * 72, rect.bottom * 72};
    para_.align = alignment;
    NewLine(2 * 72);
    chp_.font_number = -1;
    chp_.font_name = TFontName(font.name);
    chp_.charset = font.charset;
    chp_.colour = font.colour;
    chp_.size = font.size * 2;
    chp_.bold = font.style & kStyleBold;
    chp_.italic = font.style & kStyleItalic;
    chp_.underline = font.style & kStyleUnderline;
    if (line_height_ != 0) RaiseHeight(line_height_);
  }

  void Read(std::string_view text);
  // The characters of the plain text, one for each byte, when some were
  // lost to Windows-1250.
  void Measure(std::u32string characters) { wide_ = std::move(characters); }

 private:
  TRadky& lines_;
  bool wrap_;
  int pitch_;
  int line_height_;
  bool rich_;
  // The caller's, which outlives the layout.
  const TFontSpec& caller_font_;
  bool justify_ = false;
  TRect box_;
  ParaBlock para_;
  int pn_indent_ = 0;
  TCHP chp_;
  int cur_ = 0;
  // The line of cur_, which every character goes to: the lines are held
  // by pointer, so it stays where it is while more are added.
  TRadek* line_ = nullptr;
  int x_ = 0;
  int count_ = 0;
  bool first_line_ = true;
  // reader
  std::size_t pos_ = 0;
  std::string_view text_;
  std::u32string wide_;
  std::vector<TSAVE> stack_;
  Dest dest_ = Dest::Normal;
  Input input_ = Input::Normal;
  bool skip_unknown_ = false;
  long bin_count_ = 0;
  int font_depth_ = 0;
  bool in_colours_ = false;
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
  std::vector<std::uint32_t> colours_;
  std::vector<FontEntry> fonts_;
  int current_font_ = -1;
  bool list_number_ = false;
  int saved_x_ = 0;

  TRadek& Line() { return *line_; }
  void NewLine(int height) {
    cur_ = lines_.AddLine(0, height, 0, 0);
    line_ = &lines_.Line(cur_);
  }
  void RaiseHeight(int h) {
    if (line_->height < h) line_->height = h;
  }
  int BoxWidth() const { return box_.Width(); }
  int Tw(int twips) const { return twips * 72 / 15; }

  int SizeX72() const { return chp_.size * 72 / 2; }
  // The measures of the current character properties, looked up again only
  // after they changed: every character of a cell is measured in them.
  std::optional<TFontMeasure72> measure_;
  const TFontMeasure72& Measure() {
    if (!measure_) {
      // The font of the current properties by name and style, all its
      // measures depend on: no copy of its name for every cell.
      const int style = (chp_.bold ? kStyleBold : 0) | (chp_.italic ? kStyleItalic : 0) |
                        (chp_.underline ? kStyleUnderline : 0);
      measure_.emplace(MeasureOf(chp_.font_name, caller_font_.name, style, SizeX72()));
    }
    return *measure_;
  }


  int LineOffset(int u) const {
    switch (para_.align) {
      case 0: case 3: {
        int i = para_.li;
        if (first_line_) i = para_.li + para_.fi + pn_indent_;
        return Tw(i) + 72;
      }
      case 1: return BoxWidth() - 72 - u - Tw(para_.ri);
      case 2: return (BoxWidth() - u - Tw(para_.li + para_.ri)) / 2 + Tw(para_.li + pn_indent_);
      default: return 72;
    }
  }

  int NewLineHeight() const { return line_height_ != 0 ? line_height_ : 2 * 72; }

  void FinishLine() {
    TRadek& l = Line();
    SetBreakOf(l, x_, count_);
    RaiseHeight(Measure().Height());
    if (line_height_ != 0) RaiseHeight(line_height_);
    l.offset = LineOffset(l.break_x);
    l.first_line = first_line_;
  }

  void JustifyLine(TRadek& l) {
    if (!justify_) return;
    int i = para_.li + pn_indent_ + (l.first_line ? para_.fi : 0);
    l.Stretch(Tw(i) + 72, BoxWidth() - Tw(para_.ri));
  }

  // Returns false when the line is full (single-line mode).
  bool Wrap() {
    TRadek& l = Line();
    if (l.break_count == 0) SetBreakOf(l, x_, count_);
    int b = l.break_x;
    x_ -= b;
    if (wrap_) count_ -= l.break_count;
    l.offset = LineOffset(b);
    l.first_line = first_line_;
    first_line_ = false;
    if (!wrap_) return false;
    TRadek& o = Line();
    NewLine(NewLineHeight());
    o.MoveTail(Line());
    JustifyLine(o);
    return true;
  }

  bool PlaceChar(unsigned char c, bool end = false);
  bool PlaceRun(std::size_t end);
  bool ReadControlWord();
  void SetProperty(int prop, int param);
};

bool Layout::PlaceChar(unsigned char c, bool end) {
  --bin_count_;
  if (input_ == Input::Binary && bin_count_ < 1) input_ = Input::Normal;
  int avail = BoxWidth() - 72 - Tw(para_.li + para_.ri) - (first_line_ ? Tw(para_.fi) : 0);
  if (dest_ == Dest::Skip && !end) return true;
  if (c == 0) {
    FinishLine();
    return true;
  }
  if (c == '\n') {
    FinishLine();
    if (!wrap_) return false;
    NewLine(NewLineHeight());
    x_ = 0;
    count_ = 0;
    first_line_ = true;
    return true;
  }
  if (c == '\r') return true;
  if (c == '\t') {
    // A default tab of 0 or less has no next stop; the standard one stands in.
    int tab = para_.deftab > 0 ? para_.deftab : kDefaultTab;
    int t = x_ * 15 / 72;
    int n = ((t + tab) / tab) * tab;
    if (t < para_.li && n > para_.li) x_ = Tw(para_.li);
    else x_ = Tw(n);
    SetBreakOf(Line(), x_, count_);
    if (x_ > avail) return Wrap();
    return true;
  }
  const TFontMeasure72& font = Measure();
  // The byte just read in a plain text stands for character pos_ - 1.
  const bool lost = !rich_ && pos_ >= 1 && pos_ - 1 < wide_.size() && wide_[pos_ - 1] != Cp1250Char(c);
  const TCharMeasure72 m = font.Char(c);
  const int w = lost ? font.CodePointWidth(wide_[pos_ - 1]) : m.width;
  if (list_number_) {
    AddCharTo(Line(), x_ - (pn_indent_ > 0 ? Tw(pn_indent_) : 960), w, chp_, static_cast<char>(c));
    x_ += w;
  } else {
    AddCharTo(Line(), x_, w, chp_, static_cast<char>(c));
    if (pitch_ > 0) x_ = RoundHalfEvenInt(RoundHalfEvenInt(static_cast<double>(x_ + pitch_) / pitch_) * static_cast<double>(pitch_));
    else x_ += w;
  }
  ++count_;
  RaiseHeight(m.height);
  if (c == ' ' || !wrap_) SetBreakOf(Line(), x_, count_);
  if (x_ + w + 2 > avail) return Wrap();
  return true;
}

// A run of printable bytes of a plain text, from the byte just read to
// `end`: what PlaceChar does for each of them, with the font, the line's
// open fragment and the room on the line looked up once for the run rather
// than for every character, and the bytes copied at once. Nothing in a
// plain text changes the font or the paragraph within a run; only a wrap
// starts a new line, and the run goes on there. The run's positions are
// written in place and its place on the line kept in registers; the last
// break it passed is set on the line once, before a wrap needs it or when
// the run ends.
bool Layout::PlaceRun(std::size_t end) {
  const TFontMeasure72& font = Measure();
  const bool check_lost = !wide_.empty();
  std::size_t i = pos_ - 1;
  while (i < end) {
    const int avail = BoxWidth() - 72 - Tw(para_.li + para_.ri) - (first_line_ ? Tw(para_.fi) : 0);
    TRadek& line = Line();
    if (line.open_fragment < 0) OpenStyledFragment(line, chp_);
    TFragment& f = *line.fragments[static_cast<std::size_t>(line.open_fragment)];
    const auto held = static_cast<std::size_t>(f.count) + 1;
    f.positions.resize(held + (end - i));
    // at[-1] is where the next character starts, at[0] where it ends.
    int* at = f.positions.data() + held;
    const std::size_t start = i;
    int x = x_;
    int count = count_;
    std::size_t break_at = 0;  // past the last break passed, 0 for none
    int break_x = 0, break_count = 0;
    bool wrap = false;
    while (i < end) {
      const auto c = static_cast<unsigned char>(text_[i]);
      int w = font.Char(c).width;
      if (check_lost && i < wide_.size() && wide_[i] != Cp1250Char(c)) w = font.CodePointWidth(wide_[i]);
      at[-1] = x;
      *at++ = x + w;
      x += w;
      ++count;
      ++i;
      if (c == ' ' || !wrap_) {
        break_at = i;
        break_x = x;
        break_count = count;
      }
      if (x + w + 2 > avail) {
        wrap = true;
        break;
      }
    }
    const std::size_t placed = i - start;
    f.positions.resize(held + placed);
    f.count += static_cast<int>(placed);
    f.chars.append(text_.data() + start, placed);
    x_ = x;
    count_ = count;
    if (break_at != 0) {
      line.break_x = break_x;
      line.break_count = break_count;
      line.break_fragment = line.open_fragment;
      TFragment& last = *line.fragments.back();
      last.break_index = &last == &f ? static_cast<int>(held - 1 + (break_at - start)) : last.count;
    }
    bin_count_ -= static_cast<long>(placed);
    RaiseHeight(font.Height());
    if (wrap) {
      pos_ = i;
      if (!Wrap()) return false;
    }
  }
  pos_ = end;
  return true;
}

void Layout::SetProperty(int prop, int p) {
  measure_.reset();
  switch (prop) {
    case pBold: chp_.bold = p > 0; break;
    case pItalic: chp_.italic = p > 0; break;
    case pUl: chp_.underline = p > 0; break;
    case pUlNone: chp_.underline = false; break;
    case pFont: {
      auto find = [&](int number) {
        for (std::size_t k = 0; k < fonts_.size(); ++k)
          if (fonts_[k].number == number) return static_cast<int>(k);
        fonts_.push_back(FontEntry{number, {}, 0});
        return static_cast<int>(fonts_.size()) - 1;
      };
      int k = find(p);
      if (font_depth_ > 0) {
        current_font_ = k;
      } else {
        chp_.font_number = p;
        chp_.font_name = TFontName(fonts_[static_cast<std::size_t>(k)].name);
        chp_.charset = fonts_[static_cast<std::size_t>(k)].charset;
      }
      break;
    }
    case pFCharset:
      if (font_depth_ > 0 && current_font_ >= 0)
        fonts_[static_cast<std::size_t>(current_font_)].charset = static_cast<std::uint8_t>(p);
      break;
    case pFs: chp_.size = std::clamp(p, 1, kMaxHalfPoints); break;
    case pCf:
      chp_.colour = (p >= 0 && p < static_cast<int>(colours_.size())) ? colours_[static_cast<std::size_t>(p)] : 0;
      break;
    case pLi: para_.li = Twips(p); break;
    case pRi: para_.ri = Twips(p); break;
    case pFi: para_.fi = Twips(p); break;
    case pPnIndent: pn_indent_ = p == 0 ? 200 : Twips(p); break;
    case pDefTab: para_.deftab = std::clamp(p, 0, kMaxTwips); break;
    case pAlign: para_.align = p; break;
    case pPard:
      para_.li = para_.ri = para_.fi = 0;
      list_number_ = false;
      pn_indent_ = 0;
      saved_x_ = 0;
      x_ = 0;
      para_.align = 0;
      break;
    case pPlain:
      chp_.bold = chp_.italic = chp_.underline = false;
      chp_.colour = 0;
      break;
    default: break;
  }
}

// False stops the reading.
bool Layout::ReadControlWord() {
  if (pos_ >= text_.size()) return false;
  char c = text_[pos_++];
  std::string word;
  bool has_param = false;
  long long param = 0;
  auto is_letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
  if (!is_letter(c)) {
    word = std::string(1, c);
  } else {
    word += c;
    while (pos_ < text_.size() && is_letter(text_[pos_])) {
      if (word.size() < 20) word += text_[pos_];
      ++pos_;
    }
    bool negative = false;
    if (pos_ < text_.size() && text_[pos_] == '-') {
      negative = true;
      ++pos_;
      if (pos_ >= text_.size()) return false;
    }
    int digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      has_param = true;
      if (digits < 30) {
        // A number past the 32-bit range is held at its limit.
        param = std::min<long long>(param * 10 + (text_[pos_] - '0'), static_cast<long long>(INT_MAX) + 1);
        ++digits;
      }
      ++pos_;
    }
    if (negative) param = -param;
    param = std::clamp<long long>(param, INT_MIN, INT_MAX);
    if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  const ControlWord* cw = nullptr;
  for (const auto& w : kWords)
    if (word == w.word) {
      cw = &w;
      break;
    }
  if (!cw) {
    if (skip_unknown_) dest_ = Dest::Skip;
    skip_unknown_ = false;
    return true;
  }
  skip_unknown_ = false;
  int p = static_cast<int>(param);
  switch (cw->kind) {
    case Kind::Character:
      return PlaceChar(static_cast<unsigned char>(cw->code));
    case Kind::Destination: {
      if (dest_ == Dest::Skip) return true;
      std::string_view w = cw->word;
      if (w == "colortbl") {
        in_colours_ = true;
        colours_.clear();
        red_ = green_ = blue_ = 0;
      } else if (w == "red") red_ = static_cast<std::uint8_t>(p);
      else if (w == "green") green_ = static_cast<std::uint8_t>(p);
      else if (w == "blue") blue_ = static_cast<std::uint8_t>(p);
      else if (w == "fonttbl") {
        fonts_.clear();
        current_font_ = -1;
        font_depth_ = 1;
      } else if (w == "pntext") {
        list_number_ = true;
        saved_x_ = x_ * 15 / 72;
      } else dest_ = Dest::Skip;
      return true;
    }
    case Kind::Property:
      Line().CloseFragment();
      if (cw->always_default || !has_param) p = cw->def;
      SetProperty(cw->code, p);
      return true;
    case Kind::Special: {
      std::string_view w = cw->word;
      if (w == "bin") {
        input_ = Input::Binary;
        bin_count_ = p;
      } else if (dest_ != Dest::Skip) {
        if (w == "'") input_ = Input::Hex;
        else if (w == "*") skip_unknown_ = true;
      }
      return true;
    }
  }
  return true;
}

void Layout::Read(std::string_view text) {
  text_ = text;
  int hex = 0, nibbles = 2;
  bool full = false;
  while (pos_ < text_.size()) {
    unsigned char c = static_cast<unsigned char>(text_[pos_++]);
    if (!rich_ && pitch_ == 0 && c >= 0x20) {
      std::size_t end = pos_;
      while (end < text_.size() && static_cast<unsigned char>(text_[end]) >= 0x20) ++end;
      if (!PlaceRun(end)) {
        full = true;
        break;
      }
      continue;
    }
    if (!rich_ || input_ == Input::Binary) {
      if (!PlaceChar(c)) {
        full = true;
        break;
      }
      continue;
    }
    if (input_ == Input::Hex) {
      int v;
      if (c >= '0' && c <= '9') v = c - '0';
      else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
      else break;
      hex = hex * 16 + v;
      if (--nibbles == 0) {
        input_ = Input::Normal;
        unsigned char b = static_cast<unsigned char>(hex);
        hex = 0;
        nibbles = 2;
        if (!PlaceChar(b)) {
          full = true;
          break;
        }
      }
      continue;
    }
    if (c == '\\') {
      if (!ReadControlWord()) {
        full = !wrap_ && pos_ < text_.size();
        break;
      }
      continue;
    }
    if (c == '{') {
      if (static_cast<int>(stack_.size()) >= kMaxGroupDepth) break;
      stack_.push_back(TSAVE{chp_, para_, dest_, input_});
      input_ = Input::Normal;
      if (font_depth_ > 0) ++font_depth_;
      continue;
    }
    if (c == '}') {
      if (stack_.empty()) break;
      TSAVE s = std::move(stack_.back());
      stack_.pop_back();
      chp_ = s.chp;
      measure_.reset();
      para_ = s.para;
      dest_ = s.dest;
      input_ = s.input;
      Line().CloseFragment();
      in_colours_ = false;
      if (font_depth_ > 0) --font_depth_;
      continue;
    }
    if (c == 0 || c == '\n' || c == '\r') continue;
    if (list_number_ && !in_colours_ && font_depth_ == 0) {
      list_number_ = false;
      x_ = saved_x_ * 72 / 15;
    }
    if (in_colours_) {
      if (c == ';' && colours_.size() < 255) colours_.push_back(red_ | (green_ << 8) | (blue_ << 16));
      continue;
    }
    if (font_depth_ > 0) {
      if (c != ';' && stack_.size() == 3 && current_font_ >= 0)
        fonts_[static_cast<std::size_t>(current_font_)].name += static_cast<char>(c);
      continue;
    }
    if (!PlaceChar(c)) {
      full = true;
      break;
    }
  }
  if (!full) PlaceChar(0, true);
}

}  // namespace

namespace {
int Pitch72(double pitch) { return static_cast<int>(std::trunc(pitch * 72)); }
int LineHeight72(double line_height) { return static_cast<int>(std::trunc(line_height * 72 + 0.5)); }

// The longest text the single line takes: its positions are measured on
// the stack before anything is made.
constexpr std::size_t kSingleLineMost = 128;
}  // namespace

namespace {
// A font a single line is laid out in, resolved once: its name kept and
// its measures. A page lays out its texts in a handful of fonts, each
// element's the same on every page, and finding the name and the measures
// again for every line cost more than placing the line's characters.
struct SingleLineFont {
  std::string name;  // as the caller's font spells it
  int style = -1;
  int size = 0;      // half-points
  TFontName font_name;
  std::optional<TFontMeasure72> measure;
  int height = 0;  // the measures', which stay for the run
};

// The pair of slots is picked by what tells a page's few fonts apart at a
// glance (the name's length and ends, the style and size); the whole name
// is compared before a slot is taken. The pair holds the two fonts last
// resolved there, the newer first, so that two fonts that meet in one pair
// (the bold and the plain of one size) are both kept.
const SingleLineFont& SingleLineFontOf(const TFontSpec& font, int style, int size) {
  thread_local std::array<SingleLineFont, 16> kept;
  const std::string& n = font.name;
  const std::uint32_t glance = n.empty() ? 0U
                                         : static_cast<std::uint32_t>(n.size()) * 7U +
                                               static_cast<unsigned char>(n.front()) * 3U +
                                               static_cast<unsigned char>(n.back());
  std::uint32_t h = (glance << 16) ^ (static_cast<std::uint32_t>(style) << 12) ^ static_cast<std::uint32_t>(size);
  // Every bit of the glance stirred into the few the pair is taken from.
  h ^= h >> 16;
  h *= 0x85EBCA6BU;
  h ^= h >> 13;
  h *= 0xC2B2AE35U;
  h ^= h >> 16;
  SingleLineFont* const pair = &kept[(h % (kept.size() / 2)) * 2];
  for (int w = 0; w < 2; ++w) {
    const SingleLineFont& k = pair[w];
    if (k.measure && k.style == style && k.size == size && k.name == n) return k;
  }
  std::swap(pair[0], pair[1]);
  SingleLineFont& k = pair[0];
  k.name = font.name;
  k.style = style;
  k.size = size;
  k.font_name = TFontName(font.name);
  k.measure.emplace(MeasureOf(k.font_name, font.name, style, size * 72 / 2));
  k.height = k.measure->Height();
  return k;
}
}  // namespace

// What the general layout makes of a plain text of printable characters
// that fits its box on one line, without reading it as a text that may
// hold anything: one line of one fragment, from the font's measures. The
// line's break, height and offset are those the general layout's end of
// text sets; every step that the text could make differ (a tab, a line
// end, a wrap, a fixed pitch, justification) leaves it to the general
// layout, before anything is added to the lines.
bool LayoutSingleLine(const TRect& rect, std::string_view text, TRadky& lines, double pitch, double line_height,
                      int alignment, const TFontSpec& font) {
  const int line_height72 = LineHeight72(line_height);
  if (Pitch72(pitch) != 0 || alignment == 3 || text.size() > kSingleLineMost) return false;
  const int box_width = rect.right * 72 - rect.left * 72;
  const int avail = box_width - 72;
  const int size = font.size * 2;  // half-points, as the character properties hold it
  const bool bold = (font.style & kStyleBold) != 0;
  const bool italic = (font.style & kStyleItalic) != 0;
  const bool underline = (font.style & kStyleUnderline) != 0;
  const int style = (bold ? kStyleBold : 0) | (italic ? kStyleItalic : 0) | (underline ? kStyleUnderline : 0);
  const SingleLineFont& resolved = SingleLineFontOf(font, style, size);
  const TFontMeasure72& measure = *resolved.measure;
  std::array<int, kSingleLineMost + 1> at;  // NOLINT(cppcoreguidelines-pro-type-member-init): written before read
  at[0] = 0;
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20) return false;
    const int w = measure.Char(c).width;
    x += w;
    at[i + 1] = x;
    // The general layout's test for a full line, after every character.
    if (x + w + 2 > avail) return false;
  }
  // The line is made whole before it joins the lines, each of its lists
  // taken at the one place it holds.
  auto made = std::make_unique<TRadek>();
  TRadek& line = *made;
  if (!text.empty()) {
    line.fragments.reserve(1);
    line.fragments.push_back(std::make_unique<TFragment>(text, at.data()));
    line.open_fragment = 0;
    TFragment& f = *line.fragments.back();
    f.font_name = resolved.font_name;
    f.charset = font.charset;
    f.font_size = size / 2;
    f.colour = font.colour;
    f.bold = bold;
    f.underline = underline;
    f.italic = italic;
    f.break_index = f.count;
  }
  // The end of text raises the line's first height to the font's and to
  // the line height asked for.
  line.height = std::max({2 * 72, resolved.height, line_height72});
  line.break_x = x;
  line.break_count = static_cast<int>(text.size());
  line.break_fragment = line.open_fragment;
  line.offset = alignment == 1 ? box_width - 72 - x : alignment == 2 ? (box_width - x) / 2 : 72;
  line.first_line = true;
  if (lines.lines.empty()) lines.lines.reserve(1);
  lines.lines.push_back(std::move(made));
  return true;
}

void LayoutRichText(const TRect& rect, std::string_view text, TRadky& lines, bool wrap,
                    double pitch, double line_height, int alignment, const TFontSpec& font,
                    bool rich, std::string_view utf8) {
  // Most of a page's changing texts are a figure or a name on one line. A
  // text whose UTF-8 form has as many bytes as it has characters lost
  // nothing to Windows-1250.
  if (!rich && (utf8.empty() || utf8.size() == text.size()) &&
      LayoutSingleLine(rect, text, lines, pitch, line_height, alignment, font))
    return;
  LayoutRichTextGeneral(rect, text, lines, wrap, pitch, line_height, alignment, font, rich, utf8);
}

void LayoutRichTextGeneral(const TRect& rect, std::string_view text, TRadky& lines, bool wrap,
                           double pitch, double line_height, int alignment, const TFontSpec& font,
                           bool rich, std::string_view utf8) {
  Layout l(lines, rect, wrap, Pitch72(pitch), LineHeight72(line_height), alignment, font, rich);
  // A text of as many bytes as characters is ASCII, and lost nothing; nor
  // did one the bytes give back whole.
  if (!rich && !utf8.empty() && utf8.size() != text.size() &&
      !core::IsUtf8FormOf(core::CodeTable::Windows1250, text, utf8)) {
    std::u32string characters = core::utf8_chars(utf8);
    if (characters.size() == text.size()) l.Measure(std::move(characters));
  }
  l.Read(text);
}

// ---- the UTF-8 side of a laid-out text ----

void KeepUtf8Lines(TRadky& lines, std::string_view utf8, std::string_view bytes) {
  // Most cells of a report are numbers and plain names: ASCII is its own
  // Windows-1250 form, and nothing is to be kept.
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return;
  if (core::IsUtf8FormOf(core::CodeTable::Windows1250, bytes, utf8)) return;
  // The conversion gives one byte for each character, so byte i of the
  // laid-out text is character i of the UTF-8 text.
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(utf8.substr(i, n));
    i += n;
  }
  auto forget = [&lines] {
    for (auto& l : lines.lines) l->utf8.clear();
  };
  if (chars.size() != bytes.size()) return forget();
  // The layout drops the blanks and line ends where it breaks; any other
  // character it did not take from the text leaves the lines unmatched.
  std::size_t at = 0;
  for (auto& l : lines.lines) {
    std::string wide;
    for (char c : l->Text()) {
      while (at < bytes.size() && bytes[at] != c) {
        const auto skipped = static_cast<unsigned char>(bytes[at]);
        if (skipped > ' ' && skipped != 0xA0) return forget();
        ++at;
      }
      if (at == bytes.size()) return forget();
      wide += chars[at++];
    }
    l->utf8 = std::move(wide);
  }
}

}  // namespace pel::reportengine
