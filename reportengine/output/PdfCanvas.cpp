// The page written straight into the engine's own PDF writer, and the
// series of pages that keeps the form their elements drawn alike make.

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "reportengine/output/PainterCanvas.h"

namespace pel::reportengine {

using namespace page_canvas;

namespace {

// The page written straight into the engine's own PDF writer: the pen, the
// brush, lines, frames, fills, pictures and placed glyphs go into the
// page's content as the writer takes them from a painter, without the
// painter's own way there (its state, glyph runs and text items cost more
// than the writing itself). What the writer takes from a painter only (a
// turned or underlined text, a character its face lacks, a face that
// cannot be embedded) is drawn by a painter begun on the same writer for
// that text alone. Lines and glyphs are held back as the painter's canvas
// holds them, so both write the same content.
// What the PDF canvas keeps from page to page of a series, for the one
// writer it draws on: the fonts it draws its texts in, each with the
// writer's face of it (a page of payslips asks for a few fonts some thirty
// times, and each asking went through the program's map of fonts by a key
// made anew), and the buffers of the texts and lines it holds back, whose
// room each page made anew.
// The font a PDF page draws a text in, of which the file takes its raw
// font alone (the face's tables, its map of characters, its size): a font
// drawn before in the same name and style at another size gives its raw
// font made at this size, without the font being matched among the
// system's again (a month of payslips draws two faces at five sizes, and
// each match cost as much as writing a dozen pages). A raw font that
// cannot be made at another size is matched as any other font. Kept for
// the program run, as DrawFont keeps its fonts.
TDrawFont& PdfDrawFont(const TextFont& f) {
  const int pixel = std::max(1, f.pixel);
  using Key = std::tuple<std::string, int, int>;  // name, style, pixel size
  static auto* sized = new std::map<Key, TDrawFont*>;  // never freed: see above
  static auto* made = new std::deque<TDrawFont>;
  Key key{std::string(f.name), f.style, pixel};
  if (auto it = sized->find(key); it != sized->end()) return *it->second;
  TDrawFont* font = nullptr;
  const auto same_face = sized->lower_bound(Key{std::get<0>(key), f.style, 0});
  if (same_face != sized->end() && std::get<0>(same_face->first) == std::get<0>(key) &&
      std::get<1>(same_face->first) == f.style) {
    TDrawFont other;
    other.font = same_face->second->font;
    other.font.setPixelSize(pixel);
    other.raw = same_face->second->raw;
    other.raw.setPixelSize(pixel);
    // The face's characters are its glyphs at any size.
    other.low = same_face->second->low;
    other.glyphs = same_face->second->glyphs;
    if (other.raw.isValid() && other.raw.pixelSize() == pixel) font = &made->emplace_back(std::move(other));
  }
  if (!font) {
    // The face's first size: the layout measured its texts in the same
    // face, a pixel for each hundredth of a point, its hinting left out,
    // and that font is loaded already; its raw font made at this size is
    // the face matched once. The page's 600 pixels an inch are a twelfth
    // of the hundredths of a point: the size is taken as whole points
    // where those give the pixels (a report's sizes are), else as the
    // nearest hundredths. A font the layout did not measure is loaded
    // then, once, as any other.
    const QString family = QString::fromUtf8(f.name.data(), static_cast<qsizetype>(f.name.size()));
    const int points = static_cast<int>(std::lround(pixel * 12 / 100.0)) * 100;
    const int hundredths = std::lround(points / 12.0) == pixel ? points : pixel * 12;
    QFont measured(family);
    measured.setPixelSize(std::max(1, hundredths));
    measured.setBold(f.style & 1);
    measured.setItalic(f.style & 2);
    measured.setUnderline(f.style & 4);
    measured.setHintingPreference(QFont::PreferNoHinting);
    measured.setKerning(false);
    TDrawFont first;
    first.raw = QRawFont::fromFont(measured);
    first.raw.setPixelSize(pixel);
    if (first.raw.isValid() && first.raw.pixelSize() == pixel) {
      first.font = QFont(family);
      first.font.setPixelSize(pixel);
      first.font.setBold(f.style & 1);
      first.font.setItalic(f.style & 2);
      first.font.setUnderline(f.style & 4);
      font = &made->emplace_back(std::move(first));
    }
  }
  if (!font) font = &DrawFont(f);
  sized->emplace(std::move(key), font);
  return *font;
}

struct TPdfDrawing {
  struct Font {
    std::string name;
    int pixel = 0, style = 0;
    TDrawFont* font = nullptr;
    int face = -1;
    // The glyph of each Windows-1250 byte, 0 for a byte that is no one
    // character or whose character the font lacks; filled the first time
    // a text in the font is drawn from its bytes.
    bool bytes_known = false;
    std::array<quint32, 256> glyph_of_byte{};
    // The laid-out texts' own one copy of the name, once a text drew in
    // the font by it.
    const std::string* interned = nullptr;
  };
  const TPdfPageWriter* writer = nullptr;
  std::vector<Font> fonts;
  std::size_t last = 0;
  THeldRun held;
  std::vector<QLineF> lines;
  std::vector<QPointF> points;

  Font& Of(const TextFont& f, TPdfPageWriter& pdf) {
    if (writer != &pdf) {
      fonts.clear();
      writer = &pdf;
    }
    const int pixel = std::max(1, f.pixel);
    const auto same = [&](const Font& k) { return k.pixel == pixel && k.style == f.style && k.name == f.name; };
    if (last < fonts.size() && same(fonts[last])) return fonts[last];
    for (std::size_t i = 0; i < fonts.size(); ++i)
      if (same(fonts[i])) {
        last = i;
        return fonts[i];
      }
    TDrawFont& font = PdfDrawFont(f);
    fonts.push_back(Font{std::string(f.name), pixel, f.style, &font, font.raw.isValid() ? pdf.Face(font.raw) : -1});
    last = fonts.size() - 1;
    return fonts.back();
  }
  // The font of a laid-out text, whose name is the one copy all texts
  // share: told apart by the copy's place, not by its letters (a page of
  // payslips asks some thirty times, in a few fonts at a few sizes).
  Font& Of(const TextFont& f, const std::string* name, TPdfPageWriter& pdf) {
    const int pixel = std::max(1, f.pixel);
    const auto same = [&](const Font& k) { return k.interned == name && k.pixel == pixel && k.style == f.style; };
    if (writer == &pdf) {
      if (last < fonts.size() && same(fonts[last])) return fonts[last];
      for (std::size_t i = 0; i < fonts.size(); ++i)
        if (same(fonts[i])) {
          last = i;
          return fonts[i];
        }
    }
    Font& font = Of(f, pdf);
    font.interned = name;
    return font;
  }
};

class PdfCanvas final : public PageCanvas {
 public:
  PdfCanvas(TPdfPageWriter& pdf, const QPointF& origin, TPdfDrawing& kept)
      : pdf_(pdf), origin_(origin), fonts_(kept), held_(kept.held), lines_(kept.lines), points_(kept.points) {
    Restart();
  }
  ~PdfCanvas() override { Flush(); }
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  void SetPen(const Pen& pen) override {
    if (SamePen(pen, pen_)) return;
    // The lines held are drawn in the pen they were given.
    if (!lines_.empty()) FlushLines();
    pen_ = pen;
    pdf_.SetPen(QtPen(pen_));
  }
  void SetBrush(const Brush& b) override {
    if (b.none == brush_.none && (b.none || b.colour == brush_.colour)) return;
    brush_ = b;
    pdf_.SetBrush(QtBrush(brush_));
  }
  void Line(int x1, int y1, int x2, int y2) override {
    if (held_.font != nullptr) FlushRun();
    lines_.emplace_back(x1, y1, x2, y2);
  }
  void Rect(const TRect& r) override {
    Flush();
    pdf_.Rect(QRectF(r.left, r.top, r.Width(), r.Height()));
  }
  // As a painter draws them on a device that takes paths.
  void Ellipse(const TRect& r) override {
    Flush();
    QPainterPath path;
    path.addEllipse(QRectF(QRect(r.left, r.top, r.Width(), r.Height()).normalized()));
    pdf_.Path(path);
  }
  void RoundRect(const TRect& r, int c) override {
    Flush();
    const QRectF rect(r.left, r.top, r.Width(), r.Height());
    if (c <= 0) {
      pdf_.Rect(rect);
      return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, c / 2.0, c / 2.0);
    pdf_.Path(path);
  }
  void Polygon(const int* x, const int* y, int n) override {
    Flush();
    points_.clear();
    for (int i = 0; i < n; ++i) points_.emplace_back(x[i], y[i]);
    pdf_.Polygon(points_.data(), n);
  }
  void Text(int x, int y, const std::string& cp1250, std::u32string_view chars, const TextFont& f,
            std::uint32_t colour, Advances adv) override {
    if (!lines_.empty()) FlushLines();
    if ((f.style & 4) == 0) {
      const TPdfDrawing::Font& known = fonts_.Of(f, pdf_);
      TDrawFont& font = *known.font;
      const int face = known.face;
      if (face >= 0) {
        if (held_.Parts(font, colour, false)) FlushRun();
        if (held_.Add(font, colour, false, chars, x, y, adv)) {
          held_face_ = face;
          EndTextInForm();
          return;
        }
      }
    }
    Flush();
    ByPainter([&](PainterCanvas& c) { c.Text(x, y, cp1250, chars, f, colour, adv); });
  }
  // A laid-out fragment's bytes (its font named by the texts' one copy of
  // the name) as the font's glyphs at the places laid out (`at`, `count` +
  // 1 of them, in layout units at scale `s` from the line's start at `x`),
  // held as Text holds them: the same glyphs at the same places, without
  // the characters and advances made first for every text. False, and
  // nothing held, for an underlined font, a font that cannot be embedded
  // or a byte outside the font's table: Text draws those.
  bool HeldBytes(const TextFont& f, const std::string* name, std::uint32_t colour, const std::string& bytes, int x,
                 int y, const int* at, int count, double s) {
    if (f.style & 4) return false;
    if (!lines_.empty()) FlushLines();
    TPdfDrawing::Font& known = fonts_.Of(f, name, pdf_);
    if (known.face < 0) return false;
    if (!known.bytes_known) [[unlikely]]
      KnowBytes(known);
    if (held_.Parts(*known.font, colour, false)) FlushRun();
    const std::size_t n = bytes.size();
    held_.Reserve(held_.count + n);
    quint32* const g = held_.glyphs.data() + held_.count;
    const quint32* const table = known.glyph_of_byte.data();
    const auto* const b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < n; ++i) {
      const quint32 glyph = table[b[i]];
      if (glyph == 0) return false;
      g[i] = glyph;
    }
    QPointF* const p = held_.positions.data() + held_.count;
    const std::size_t measured = std::min(n, static_cast<std::size_t>(std::max(0, count)));
    // Each step is that between two placed positions, as Text is given it.
    int placed = (static_cast<int>(at[0] * s) + 72) / 72;
    int cx = x;
    const double fy = y;
    if (s == 6.0) {
      // A page's own scale: a position times six is whole, and
      // (6a + 72) / 72 is (a + 12) / 12, without the conversions.
      for (std::size_t i = 0; i < measured; ++i) {
        p[i] = QPointF(cx, fy);
        const int next = (at[i + 1] + 12) / 12;
        cx += next - placed;
        placed = next;
      }
    } else {
      for (std::size_t i = 0; i < measured; ++i) {
        p[i] = QPointF(cx, fy);
        const int next = (static_cast<int>(at[i + 1] * s) + 72) / 72;
        cx += next - placed;
        placed = next;
      }
    }
    for (std::size_t i = measured; i < n; ++i) p[i] = QPointF(cx, fy);
    held_.count += n;
    held_.font = known.font;
    held_.colour = colour;
    held_.underline = false;
    held_face_ = known.face;
    EndTextInForm();
    return true;
  }
  void RotatedText(const TRect& clip, int x, int y, const std::string& cp1250, std::u32string_view chars,
                   const TextFont& f, std::uint32_t colour, Advances adv) override {
    Flush();
    ByPainter([&](PainterCanvas& c) { c.RotatedText(clip, x, y, cp1250, chars, f, colour, adv); });
  }
  void Image(const TRect& r, const QImage& img) override {
    Flush();
    pdf_.Image(QRectF(r.left, r.top, r.Width(), r.Height()), img);
  }
  void Flush() override {
    if (!lines_.empty()) FlushLines();
    if (held_.font != nullptr) FlushRun();
  }
  // A text's borders as DrawBorders draws them, through this canvas's own
  // pen and lines (every text of a page asks, most of them for none).
  void Borders(const TRect& r, int flags) {
    SetPen(Pen{false, 0, 1, 0});
    if (flags & efLeft) Line(r.left, r.bottom, r.left, r.top);
    if (flags & efTop) Line(r.left, r.top, r.right, r.top);
    if (flags & efRight) Line(r.right, r.top, r.right, r.bottom);
    if (flags & efBottom) Line(r.right, r.bottom, r.left, r.bottom);
  }
  // The pen and brush the canvas holds, which a run of elements drawn
  // once as a form leaves as drawing it left them.
  struct Looks {
    Pen pen;
    Brush brush;
  };
  [[nodiscard]] Looks Held() const { return Looks{pen_, brush_}; }
  void Hold(const Looks& looks) {
    SetPen(looks.pen);
    SetBrush(looks.brush);
  }
  // While a form is drawn no painter may draw on the writer: what a
  // painter would draw is left out, and the form is spoiled.
  void Recording(bool on) {
    recording_ = on;
    spoiled_ = false;
  }
  [[nodiscard]] bool Spoiled() const { return spoiled_; }

 private:
  static bool SamePen(const Pen& a, const Pen& b) {
    const auto style = [](int s) { return s >= 0 && s <= 4 ? s : 0; };
    return a.none == b.none && (a.none || (style(a.style) == style(b.style) && a.width == b.width && a.colour == b.colour));
  }
  static QBrush QtBrush(const Brush& b) { return b.none ? QBrush(Qt::NoBrush) : QBrush(QtColour(b.colour)); }

  // The writer's state as a painter begun on the sheet has it: the
  // painter's own pen and no brush.
  void Restart() {
    pdf_.Draw(origin_);
    pen_ = Pen{false, 0, 1, 0};
    brush_ = Brush{true};
    pdf_.SetPen(QPen());
    pdf_.SetBrush(QBrush());
  }

  static void KnowBytes(TPdfDrawing::Font& known) {
    const auto& chars = Cp1250Chars();
    for (std::size_t b = 0; b < 256; ++b)
      known.glyph_of_byte[b] = chars[b].size() == 1 && chars[b][0] != U'\0' ? known.font->Glyph(chars[b][0]) : 0;
    known.bytes_known = true;
  }

  void FlushLines() {
    pdf_.Lines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
  }
  // In a form each text is a run of its own, which the writer ends with a
  // blank: pdfminer joins a form's texts in drawing order, and two texts
  // of one run (the numbers of a table's row) would read as one word.
  void EndTextInForm() {
    if (recording_) FlushRun();
  }
  void FlushRun() {
    // The colour as QtColour's rgb() gives it, without the QColor between.
    const std::uint32_t c = held_.colour;
    pdf_.Glyphs(held_face_, held_.font->raw.pixelSize(), held_.glyphs.data(), held_.positions.data(),
                static_cast<int>(held_.count), qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    held_.Clear();
  }

  // A drawing by a painter on the writer, at the sheet's origin; the
  // writer then takes the canvas's own state again.
  template <class Draw>
  void ByPainter(Draw&& draw) {
    if (recording_) {
      spoiled_ = true;
      return;
    }
    {
      QPainter painter;
      if (painter.begin(&pdf_)) {
        painter.translate(origin_);
        PainterCanvas canvas(painter);
        draw(canvas);
        canvas.Flush();
        painter.end();
      }
    }
    const Pen pen = pen_;
    const Brush brush = brush_;
    Restart();
    pen_ = pen;
    brush_ = brush;
    pdf_.SetPen(QtPen(pen_));
    pdf_.SetBrush(QtBrush(brush_));
  }

  TPdfPageWriter& pdf_;
  QPointF origin_;
  Pen pen_;
  Brush brush_;
  TPdfDrawing& fonts_;
  THeldRun& held_;
  int held_face_ = -1;
  std::vector<QLineF>& lines_;
  std::vector<QPointF>& points_;
  bool recording_ = false, spoiled_ = false;
};

// A fragment HeldBytes could not take, drawn as the shared drawing draws
// it: its characters read from its bytes, its advances the steps between
// its placed positions.
[[gnu::noinline]] void FragmentAsText(PdfCanvas& c, const TFragment& fr, const TextFont& f, int x, int y,
                                      double s) {
  thread_local std::vector<int> adv;
  thread_local std::u32string scratch;
  const auto count = static_cast<std::size_t>(fr.count);
  adv.resize(count);
  FragmentAdvances(fr, s, adv.data());
  c.Text(x, y, fr.chars, RunChars(fr.chars, {}, 0, scratch), f, fr.colour, Advances(adv.data(), count));
}

// The line TRadky::Line gives, and the rounding Round does, in line: a
// page's texts ask for each some ten times.
inline const TRadek& LineOf(const TRadky& lines, int i) {
  return i >= 0 && i < lines.Count() ? *lines.lines[static_cast<std::size_t>(i)] : *lines.lines.front();
}
inline int RoundHere(double v) { return static_cast<int>(std::nearbyint(v)); }

// An element on a PDF page. A text laid out in lines of Windows-1250
// bytes alone, not turned, goes from its fragments straight to the held
// glyphs through each font's table of bytes (a page of payslips is some
// three hundred characters in a hundred fragments, and the characters,
// advances and glyph look-ups made first for every text cost more than
// the writing); any other element, and a text whose lines kept
// characters their bytes lost, is drawn as on every other canvas.
void DrawOnPdf(PdfCanvas& c, const TVystPrvek& e, double s) {
  const TSiReportElement* d = e.definition;
  if (!d || e.Kind() == 0 || !e.IsTextElement() || d->angle != 0 || !e.lines) {
    DrawElement(c, e, s);
    return;
  }
  const TRadky& lines = *e.lines;
  for (int i = e.first_line; i <= e.last_line; ++i)
    if (!LineOf(lines, i).utf8.empty()) {
      DrawElement(c, e, s);
      return;
    }
  const int left = RoundHere(e.left * s), top = RoundHere(e.top * s);
  const TRect R{left, top, left + RoundHere(e.width * s), top + RoundHere(e.height * s)};
  int y = 0;
  for (int i = e.first_line; i <= e.last_line; ++i) {
    const TRadek& line = LineOf(lines, i);
    y += line.height;
    const int y0 = static_cast<int>(y * s) / 72;
    for (const auto& fr : line.fragments) {
      if (fr->count == 0) continue;
      const TextFont tf = FragmentFont(*fr, s);
      const int x0 = (static_cast<int>((fr->positions[0] + line.offset) * s) + 72) / 72;
      if (!c.HeldBytes(tf, &fr->font_name.str(), fr->colour, fr->chars, R.left + x0, R.top + y0, fr->positions.data(), fr->count, s))
        FragmentAsText(c, *fr, tf, R.left + x0, R.top + y0, s);
    }
  }
  c.Borders(R, d->element_flags);
}

}  // namespace

// The looks of the elements of the page written last and of the form.
struct TPdfPageSeries::Forms {
  using Look = TMetafilePageSeries::Drawn::Look;
  struct Seen {
    bool ok = false;  // false: no look (or no member of the form)
    Look look;
    // Keeps the lines the look names, so that no other text takes their
    // address while they are remembered.
    std::shared_ptr<const TRadky> lines;
  };
  std::vector<Seen> before;
  // The page's looks as they are found, written over those of the page
  // before the one before.
  std::vector<Seen> spare;
  std::vector<Seen> members;
  std::vector<std::size_t> member_places;  // the members' places in the page
  // The places of a page of `others_of` elements that are not the
  // members' (none made yet: npos), so that a page whose members stand
  // goes through its few others alone.
  std::vector<std::size_t> other_places;
  std::size_t others_of = static_cast<std::size_t>(-1);
  // By place, the member element a page last showed as its look says,
  // when the layout placed it shared (nobody changes it from now on), with
  // its definition: held here, its address is no other element's while a
  // later page shows it, and only what its definition says is read again.
  struct Held {
    std::unique_ptr<TVystPrvek> element;
    const TSiReportElement* definition = nullptr;
    bool text = false;
  };
  std::vector<Held> held;
  // The members in their order, each with the element held for its place
  // (null: none) and what its look says of its definition: a page checks
  // each of some three hundred members in one record, not through the
  // page's, the held and the looks' vectors by its place. Cleared whenever
  // a member's look or held element changes outside that check.
  struct Stand {
    const TVystPrvek* element = nullptr;
    const TSiReportElement* definition = nullptr;
    std::size_t place = 0;
    int kind = 0, flags = 0, angle = 0;
    bool text = false;
    int line_width = 0, line_style = 0, fill_style = 0;
    std::uint32_t line_colour = 0, fill_colour = 0;
  };
  std::vector<Stand> stands;
  // The length of the page whose members' marks `member` holds and no
  // others (npos: none): a page as long whose members stand marks none of
  // them again.
  std::size_t marked_for = static_cast<std::size_t>(-1);
  // The page before, when it drew the form found by its members alone:
  // its looks are the members' and these of its others, made one list
  // only when a page asks for them.
  bool before_by_members = false;
  std::size_t before_count = 0;
  std::vector<std::pair<std::size_t, Seen>> before_others;
  // By the others' order, the pages in a row each of them looked as on
  // the page before.
  std::vector<int> steady;
  // The runs of others drawn once as forms (a TPdfRuns, a type of this
  // file alone).
  std::shared_ptr<void> runs;
  std::vector<char> member;  // the page's, kept from page to page
  int form = 0;  // the writer's object; 0: none
  // The scale of the page the form was drawn of, which every member's
  // look was seen at (a member taken from a later page looked the same).
  double scale = 0;
  int count = 0;  // its elements
  int least = 8;  // a form of fewer elements is not worth its object
  // What the drawing keeps from page to page (a TPdfDrawing, a type of
  // this file alone).
  std::shared_ptr<void> drawing;
  // The looks a painter had to draw, kept out of every form.
  std::vector<Seen> painted;
  // The boxes the elements of the form's page covered, of the members by
  // which a later page's members are found in the same places.
  std::vector<TRect> boxes;
  // Boxes of elements drawn after the form that come near no member drawn
  // after them, by their places in the page: a page whose others stand
  // where those of a page before stood checks none of them again. Each
  // with the element's own place and size it was made of at its scale,
  // which a later element standing there shows without making its box.
  struct Clear {
    bool known = false;
    TRect near{};
    int left = 0, top = 0, width = 0, height = 0;
    double scale = 0;
  };
  std::vector<Clear> clear;
};

namespace {

using Seen = TPdfPageSeries::Forms::Seen;

// Runs of a page's others that stood as on the pages before (a table's
// captions the form could not take, drawn after a figure near them), each
// drawn once as a form of the file that later pages draw with one operator
// while the run's elements look as they looked then: a page writes and
// packs only what changes on it.
struct TPdfRuns {
  struct Run {
    std::size_t from = 0;  // its first element in the others' order
    std::vector<std::pair<std::size_t, Seen>> looks;  // its elements' places and looks
    int form = 0;
    QPointF origin;            // the sheet's origin it was drawn at
    PdfCanvas::Looks after;    // the canvas's pen and brush it left
  };
  std::vector<Run> runs, spare;
};

void SeenOf(const std::vector<std::unique_ptr<TVystPrvek>>& elements, double s, const std::vector<Seen>& painted,
            std::vector<Seen>& seen) {
  // Written over what the buffer held (a page two before): the lines an
  // element shares with the one there are kept without counting them
  // again.
  seen.resize(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Seen& e = seen[i];
    e.ok = LookOf(*elements[i], s, e.look) &&
           std::none_of(painted.begin(), painted.end(), [&](const Seen& p) { return p.look == e.look; });
    const std::shared_ptr<const TRadky>& lines = elements[i]->lines;
    if (!e.ok) e.look = {};
    if (!e.ok || !e.look.lines) {
      if (e.lines) e.lines.reset();
    } else if (e.lines.get() != lines.get()) {
      e.lines = lines;
    }
  }
}

// The box an element keeps others off while it is a form's member.
TRect NearBox(const TVystPrvek& e, double s) {
  const int near = Round(2 * s);
  return TRect{Round(e.left * s) - near, Round(e.top * s) - near, Round((e.left + e.width) * s) + near,
               Round((e.top + e.height) * s) + near};
}

bool Overlap(const TRect& r, const TRect& b) {
  return r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom;
}

bool operator==(const TRect& a, const TRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether the lines `first` to `last` of two texts laid out apart draw
// alike: every line at its height and offset, every run of it the same
// characters in the same font, colour and places.
bool DrawAlike(const TRadky& a, const TRadky& b, int first, int last) {
  if (first < 0 || last >= a.Count() || last >= b.Count()) return false;
  for (int i = first; i <= last; ++i) {
    const TRadek& x = a.Line(i);
    const TRadek& y = b.Line(i);
    if (x.height != y.height || x.offset != y.offset || x.utf8 != y.utf8 || x.fragments.size() != y.fragments.size())
      return false;
    for (std::size_t k = 0; k < x.fragments.size(); ++k) {
      const TFragment& f = *x.fragments[k];
      const TFragment& g = *y.fragments[k];
      if (f.count != g.count || f.font_size != g.font_size || f.colour != g.colour || f.charset != g.charset ||
          f.bold != g.bold || f.italic != g.italic || f.underline != g.underline || !(f.font_name == g.font_name) ||
          f.chars != g.chars || f.positions != g.positions)
        return false;
    }
  }
  return true;
}

// Whether two elements draw alike: they look the same, or they are texts
// that differ only in being laid out apart (the first page's captions are
// laid out before the run keeps them, and are drawn as the later pages'
// are).
bool SameTextApart(const Seen& a, const Seen& b) {
  if (!a.look.lines || !b.look.lines || a.look.lines == b.look.lines) return false;
  TMetafilePageSeries::Drawn::Look other = a.look;
  other.lines = b.look.lines;
  return other == b.look && DrawAlike(*a.look.lines, *b.look.lines, a.look.first_line, a.look.last_line);
}
inline bool SameLook(const Seen& a, const Seen& b) { return a.look == b.look || SameTextApart(a, b); }

// The elements that look as those of `reference` in their places and can
// be drawn before every other element of the page: none drawn before one
// of them and not among them comes near it. Their count.
int FormMembers(const std::vector<std::unique_ptr<TVystPrvek>>& elements, const std::vector<Seen>& now,
                const std::vector<Seen>& reference, double s, std::vector<char>& member) {
  member.assign(now.size(), 0);
  std::vector<TRect> before;  // the boxes of the others drawn so far
  int count = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const TRect r = NearBox(*elements[i], s);
    bool in = now[i].ok && i < reference.size() && reference[i].ok && SameLook(reference[i], now[i]);
    for (std::size_t k = 0; in && k < before.size(); ++k) {
      in = !Overlap(r, before[k]);
    }
    if (in) {
      member[i] = 1;
      ++count;
    } else {
      before.push_back(r);
    }
  }
  return count;
}

// KeepsOff of an element that does not stand as the one its place held
// when last looked at.
[[gnu::noinline]] bool KeepsOffAnew(const TVystPrvek& e, TPdfPageSeries::Forms& f, double s,
                                    const std::vector<char>& member, std::size_t j, std::size_t last) {
  TPdfPageSeries::Forms::Clear& c = f.clear[j];
  const TRect r = NearBox(e, s);
  if (!(c.known && r == c.near)) {
    for (std::size_t i = j + 1; i < last; ++i)
      if (member[i] && Overlap(r, f.boxes[i])) return false;
  }
  c = {true, r, e.left, e.top, e.width, e.height, s};
  return true;
}
// Whether none of the page's elements before `last` and not among the
// members comes near a member after it: of those, only a box not known to
// keep off the members after it is checked, against the members' boxes
// on the form's page. An element standing as the one its place held is
// known to in the loop over the page's some thirty others itself, without
// a call for each.
[[gnu::always_inline]] inline bool KeepsOff(const TVystPrvek& e, TPdfPageSeries::Forms& f, double s,
                                            const std::vector<char>& member, std::size_t j, std::size_t last) {
  const TPdfPageSeries::Forms::Clear& c = f.clear[j];
  if (c.known && c.scale == s && c.left == e.left && c.top == e.top && c.width == e.width && c.height == e.height)
    return true;
  return KeepsOffAnew(e, f, s, member, j, last);
}
bool OthersKeepOff(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f, double s,
                   const std::vector<char>& member, std::size_t last) {
  if (f.clear.size() < last) f.clear.resize(last);
  for (std::size_t j = 0; j < last; ++j)
    if (!member[j] && !KeepsOff(*elements[j], f, s, member, j, last)) return false;
  return true;
}
// The same of a page whose others' places are known, in their order.
bool OthersKeepOff(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f, double s,
                   const std::vector<char>& member, std::size_t last, const std::vector<std::size_t>& others) {
  if (f.clear.size() < last) f.clear.resize(last);
  for (const std::size_t j : others) {
    if (j >= last) break;
    if (!KeepsOff(*elements[j], f, s, member, j, last)) return false;
  }
  return true;
}

// Whether an element looks as `look` says, as LookOf would find it, read
// field by field in place: every page asks it of each of the form's some
// three hundred members.
bool LooksAsSeen(const TVystPrvek& e, double s, const TMetafilePageSeries::Drawn::Look& look) {
  const TSiReportElement* d = e.definition;
  if (!d) return false;
  // A text that reads otherwise than when seen (a page's own figure) has
  // lines of its own: told first, as most of a page's others are such.
  const bool text = e.IsTextElement();
  if (text && (e.lines.get() != look.lines || e.first_line != look.first_line || e.last_line != look.last_line))
    return false;
  if (look.scale != s || d->kind != look.kind || d->element_flags != look.flags || d->angle != look.angle ||
      e.left != look.left || e.top != look.top || e.width != look.width || e.height != look.height)
    return false;
  if (text) return look.angle == 0;
  const int k = look.kind;
  return (k == ekLine || k == ekFrame || k == ekRoundFrame || k == ekEllipse) && look.lines == nullptr &&
         d->line_width == look.line_width && d->line_style == look.line_style &&
         d->line_colour == look.line_colour && d->fill_style == look.fill_style && d->fill_colour == look.fill_colour;
}

// A member that is another element than the one held for its place: it
// looks as seen, and is held from now on when the layout placed it shared.
[[gnu::noinline]] bool HoldMember(const TVystPrvek& e, double s, const TMetafilePageSeries::Drawn::Look& look,
                                  TPdfPageSeries::Forms::Held& held) {
  if (!LooksAsSeen(e, s, look)) return false;
  held.element.reset();
  if (e.IsShared()) {
    // A share counts holders and leaves what the page shows alone.
    held.element = const_cast<TVystPrvek&>(e).Share();
    held.definition = e.definition;
    held.text = e.IsTextElement();
  }
  return true;
}

// The record a member is checked by: the element held for its place and
// its look's words of the definition.
TPdfPageSeries::Forms::Stand StandOf(const TPdfPageSeries::Forms::Held& held, const Seen& member, std::size_t place) {
  TPdfPageSeries::Forms::Stand st;
  st.element = held.element.get();
  st.definition = held.definition;
  st.place = place;
  st.text = held.text;
  const TMetafilePageSeries::Drawn::Look& look = member.look;
  st.kind = look.kind;
  st.flags = look.flags;
  st.angle = look.angle;
  st.line_width = look.line_width;
  st.line_style = look.line_style;
  st.fill_style = look.fill_style;
  st.line_colour = look.line_colour;
  st.fill_colour = look.fill_colour;
  return st;
}

// Whether a member's record stands, for the very element the look was
// seen of, which nobody changed since: what its definition says alone may
// read otherwise (a row's event changing it mid-run). The element's own
// part (its box, lines and picture) held then and holds still, and with
// the same kind it is the same text or graphic as then. The look was seen
// at the page's scale: every member's was seen at the scale of the form's
// page, which the page's is found to be once for all of them. The
// differences are gathered into one word and tested once.
[[gnu::always_inline]] inline bool DefinitionStands(const TPdfPageSeries::Forms::Stand& st) {
  const TSiReportElement& d = *st.definition;
  const unsigned both =
      static_cast<unsigned>((d.kind ^ st.kind) | (d.element_flags ^ st.flags) | (d.angle ^ st.angle));
  if (st.text) return both == 0;
  const unsigned strokes = static_cast<unsigned>((d.line_width ^ st.line_width) | (d.line_style ^ st.line_style) |
                                                 (d.fill_style ^ st.fill_style)) |
                           (d.line_colour ^ st.line_colour) | (d.fill_colour ^ st.fill_colour);
  return (both | strokes) == 0;
}

// A member whose place shows another element than the one its record
// names: it looks as seen, and its record names it from now on.
[[gnu::noinline]] bool MemberStandsAnew(const TVystPrvek& e, TPdfPageSeries::Forms& f, double s,
                                        TPdfPageSeries::Forms::Stand& st) {
  const std::size_t i = st.place;
  TPdfPageSeries::Forms::Held& held = f.held[i];
  if (!HoldMember(e, s, f.members[i].look, held)) return false;
  st = StandOf(held, f.members[i], i);
  return true;
}

// Whether each member's record stands on the page, marking its place
// unless the marks stand already. Nearly every member is the element held
// from the page before: its check stays in this loop.
template <bool kMark>
bool StandsEach(const std::unique_ptr<TVystPrvek>* placed, TPdfPageSeries::Forms& f, double s, char* marks) {
  TPdfPageSeries::Forms::Stand* const stands = f.stands.data();
  const std::size_t n = f.stands.size();
  for (std::size_t k = 0; k < n; ++k) {
    TPdfPageSeries::Forms::Stand& st = stands[k];
    const TVystPrvek* const e = placed[st.place].get();
    if (e == st.element) [[likely]] {
      // The element itself stands as it stood when its look was seen.
      if (!DefinitionStands(st)) return false;
    } else if (!MemberStandsAnew(*e, f, s, st)) {
      return false;
    }
    if constexpr (kMark) marks[st.place] = 1;
  }
  return true;
}

// FormFits of a page whose members look as they were seen, each found in
// its place alone (the lines a member's look names are kept with it, so
// that no other text takes their address); the page's other elements are
// looked at only for their boxes.
bool MembersStand(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f, double s,
                  std::vector<char>& member) {
  if (f.form == 0 || f.member_places.empty()) return false;
  if (s != f.scale) return false;  // no member looks as seen
  const std::size_t count = elements.size();
  // The places ascend: the last one tells whether the page holds them all.
  if (f.member_places.back() >= count) return false;
  const bool marked = f.marked_for == count && member.size() == count;
  f.marked_for = static_cast<std::size_t>(-1);
  if (!marked) member.assign(count, 0);
  if (f.held.size() < f.members.size()) f.held.resize(f.members.size());
  if (f.stands.size() != f.member_places.size()) {
    f.stands.clear();
    for (const std::size_t i : f.member_places) f.stands.push_back(StandOf(f.held[i], f.members[i], i));
  }
  char* const marks = member.data();
  if (!(marked ? StandsEach<false>(elements.data(), f, s, marks) : StandsEach<true>(elements.data(), f, s, marks)))
    return false;
  f.marked_for = count;
  if (f.others_of != count) {
    f.other_places.clear();
    for (std::size_t i = 0; i < count; ++i)
      if (!marks[i]) f.other_places.push_back(i);
    f.others_of = count;
  }
  return OthersKeepOff(elements, f, s, member, f.member_places.back() + 1, f.other_places);
}

// Whether every member of the form written stands on this page as it
// stood there and can still be drawn first, as FormMembers of the form's
// members would find them all; `member` as FormMembers leaves it.
bool FormFits(const std::vector<std::unique_ptr<TVystPrvek>>& elements, const std::vector<Seen>& now,
              TPdfPageSeries::Forms& f, double s, std::vector<char>& member) {
  member.assign(now.size(), 0);
  std::size_t last = 0;  // past the last member
  for (std::size_t i = 0; i < f.members.size(); ++i) {
    if (!f.members[i].ok) continue;
    if (i >= now.size() || !now[i].ok) return false;
    if (!(now[i].look == f.members[i].look)) {
      if (!SameTextApart(now[i], f.members[i])) return false;
      // A member laid out apart from this page's element is this page's
      // from now on: the pages after it show the same lines.
      f.members[i] = now[i];
      if (i < f.held.size()) f.held[i] = {};
      f.stands.clear();
    }
    member[i] = 1;
    last = i + 1;
  }
  return OthersKeepOff(elements, f, s, member, last);
}

// The looks of the page before, made one list from the form's members
// and its others when that page's members were found alone.
const std::vector<Seen>& Before(TPdfPageSeries::Forms& f) {
  if (!f.before_by_members) return f.before;
  f.before_by_members = false;
  f.before.assign(f.before_count, Seen{});
  for (const std::size_t i : f.member_places)
    if (i < f.before_count) f.before[i] = f.members[i];
  for (auto& [i, seen] : f.before_others) f.before[i] = std::move(seen);
  f.before_others.clear();
  return f.before;
}

// The look of an element among a page's others, written over the one the
// buffer held: the lines it shares with the element there are kept
// without counting them again.
void SeeOther(const TVystPrvek& element, double s, const std::vector<Seen>& painted, Seen& e) {
  e.ok = LookOf(element, s, e.look) &&
         std::none_of(painted.begin(), painted.end(), [&](const Seen& p) { return p.look == e.look; });
  if (!e.ok) e.look = {};
  if (!e.ok || !e.look.lines) {
    if (e.lines) e.lines.reset();
  } else if (e.lines.get() != element.lines.get()) {
    e.lines = element.lines;
  }
}

// Pages in a row an other must have looked as on the page before for its
// run to become a form: a figure that happens to read as the one before
// it is no run worth an object of the file.
constexpr int kSteadyPages = 2;

// Whether the run kept stands from the `k`th of the page's others on: the
// same elements in the same places, each looking as when the run was
// drawn, the sheet at the same origin.
bool RunStands(const TPdfRuns::Run& run, const std::vector<std::pair<std::size_t, Seen>>& now, std::size_t k,
               const QPointF& origin) {
  if (run.origin != origin || k + run.looks.size() > now.size()) return false;
  for (std::size_t j = 0; j < run.looks.size(); ++j) {
    const auto& [place, e] = now[k + j];
    if (place != run.looks[j].first || !e.ok || !(e.look == run.looks[j].second.look)) return false;
  }
  return true;
}

// A page whose form's members stand: the form, then its others in their
// order, each run of them that stood as on the pages before drawn by the
// form it was drawn into once, the rest drawn anew.
void DrawOthers(const std::vector<std::unique_ptr<TVystPrvek>>& elements, TPdfPageSeries::Forms& f,
                PdfCanvas& canvas, TPdfPageWriter& pdf, double s, const QPointF& origin) {
  // The others of the page before are known only when it went this way;
  // an other that looks as the one in its place there keeps that look, the
  // rest are seen anew.
  const bool before_known = f.before_by_members;
  const std::size_t n = f.other_places.size();
  auto& now = f.before_others;
  if (!before_known) now.clear();
  const std::size_t known = now.size();
  now.resize(n);
  if (f.steady.size() < n) f.steady.resize(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    auto& [place, e] = now[k];
    const std::size_t i = f.other_places[k];
    const TVystPrvek& element = *elements[i];
    if (k < known && place == i && e.ok && LooksAsSeen(element, s, e.look)) {
      ++f.steady[k];
      continue;
    }
    f.steady[k] = 0;
    place = i;
    SeeOther(element, s, f.painted, e);
  }
  if (!f.runs) f.runs = std::make_shared<TPdfRuns>();
  TPdfRuns& kept = *static_cast<TPdfRuns*>(f.runs.get());
  std::vector<TPdfRuns::Run>& next = kept.spare;
  next.clear();
  pdf.UseForm(f.form);
  std::size_t r = 0;  // the run kept looked at next, in the order of their places
  for (std::size_t k = 0; k < n;) {
    while (r < kept.runs.size() && kept.runs[r].from < k) ++r;
    if (r < kept.runs.size() && kept.runs[r].from == k && RunStands(kept.runs[r], now, k, origin)) {
      TPdfRuns::Run& run = kept.runs[r++];
      canvas.Flush();
      pdf.UseForm(run.form);
      canvas.Hold(run.after);
      k += run.looks.size();
      next.push_back(std::move(run));
      continue;
    }
    if (f.steady[k] < kSteadyPages) {
      DrawOnPdf(canvas, *elements[now[k].first], s);
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < n && f.steady[end] >= kSteadyPages) ++end;
    canvas.Flush();
    pdf.BeginForm();
    canvas.Recording(true);
    std::size_t spoiler = end;
    for (std::size_t j = k; j < end && spoiler == end; ++j) {
      DrawOnPdf(canvas, *elements[now[j].first], s);
      if (canvas.Spoiled()) spoiler = j;
    }
    canvas.Flush();
    canvas.Recording(false);
    const int form = pdf.EndForm(spoiler == end);
    if (form != 0) {
      pdf.UseForm(form);
      TPdfRuns::Run run;
      run.from = k;
      run.looks.assign(now.begin() + static_cast<std::ptrdiff_t>(k), now.begin() + static_cast<std::ptrdiff_t>(end));
      run.form = form;
      run.origin = origin;
      run.after = canvas.Held();
      next.push_back(std::move(run));
    } else {
      // A painter has to draw one of them: the run is drawn with the page,
      // and that look kept out of every form.
      if (spoiler < end) {
        f.painted.push_back(now[spoiler].second);
        now[spoiler].second.ok = false;
      }
      for (std::size_t j = k; j < end; ++j) {
        DrawOnPdf(canvas, *elements[now[j].first], s);
        f.steady[j] = 0;
      }
    }
    k = end;
  }
  canvas.Flush();
  std::swap(kept.runs, kept.spare);
  f.before_by_members = true;
  f.before_count = elements.size();
}

}  // namespace

TPdfPageSeries::TPdfPageSeries() : forms_(std::make_unique<Forms>()) {}
TPdfPageSeries::~TPdfPageSeries() = default;

// The page's background first, then its form (the elements drawn the same
// as on the page before, or for the first page as on the next), then the
// others in their order. A form not yet written is written from this page;
// an element a painter has to draw spoils it and is left out of it.
void TPdfPageSeries::Draw(const TSestVystup& o, TPdfPageWriter& pdf, int page, double left, double top) {
  if (page < 0 || page >= o.PageCount()) return;
  Forms& f = *forms_;
  if (!f.drawing) f.drawing = std::make_shared<TPdfDrawing>();
  PdfCanvas canvas(pdf, QPointF(left, top), *static_cast<TPdfDrawing*>(f.drawing.get()));
  const double s = DrawBackground(o, canvas, page, o.print_background, 6.0);
  canvas.Flush();
  const auto held_page = o.ReadPage(page);
  const auto& elements = held_page->Elements();
  std::vector<char>& member = f.member;
  // The form written is drawn while it holds nearly as many elements as
  // this page shares with the one before: the first page's texts are laid
  // out apart from the others', and a form taken from it may hold a few
  // of a payslip's some three hundred elements only.
  const auto enough = [&f] { return f.count + std::max(f.least, f.count / 4); };
  // A page whose form's members stand as they were seen, with too few
  // others to make a larger form, looks at its others alone: a page costs
  // what changes on it.
  if (MembersStand(elements, f, s, member) && static_cast<int>(elements.size()) < enough()) {
    DrawOthers(elements, f, canvas, pdf, s, QPointF(left, top));
    return;
  }
  // `member` is written below as FormFits and FormMembers find it.
  f.marked_for = static_cast<std::size_t>(-1);
  std::vector<Seen>& now = f.spare;
  SeenOf(elements, s, f.painted, now);
  std::vector<char> shared;
  std::vector<Seen> next;
  const std::vector<Seen>& before = Before(f);
  if (before.empty() && page + 1 < o.PageCount()) SeenOf(o.ReadPage(page + 1)->Elements(), s, f.painted, next);
  const std::vector<Seen>& reference = before.empty() ? next : before;
  bool use = false;
  if (f.form != 0 && FormFits(elements, now, f, s, member)) {
    // Compared with the page before only when the page has elements enough
    // for a form worth writing anew.
    use = std::count_if(now.begin(), now.end(), [](const Seen& e) { return e.ok; }) < enough() ||
          FormMembers(elements, now, reference, s, shared) < enough();
  }
  if (!use) {
    for (int tries = 0; tries < 8 && FormMembers(elements, now, reference, s, member) >= f.least; ++tries) {
      pdf.BeginForm();
      canvas.Recording(true);
      std::size_t spoiler = elements.size();
      for (std::size_t i = 0; i < elements.size() && spoiler == elements.size(); ++i) {
        if (!member[i]) continue;
        // The lines of one pen stay one drawing across elements, as on a
        // page without a form.
        DrawOnPdf(canvas, *elements[i], s);
        if (canvas.Spoiled()) spoiler = i;
      }
      canvas.Flush();
      canvas.Recording(false);
      const int form = pdf.EndForm(spoiler == elements.size());
      if (form != 0) {
        f.form = form;
        f.scale = s;
        f.count = static_cast<int>(std::count(member.begin(), member.end(), 1));
        f.members.assign(now.size(), Seen{});
        f.held.clear();
        f.stands.clear();
        f.boxes.assign(now.size(), TRect{});
        f.clear.clear();
        f.member_places.clear();
        f.others_of = static_cast<std::size_t>(-1);
        for (std::size_t i = 0; i < now.size(); ++i) {
          if (member[i]) {
            f.members[i] = now[i];
            f.member_places.push_back(i);
          }
          f.boxes[i] = NearBox(*elements[i], s);
        }
        use = true;
        break;
      }
      if (spoiler == elements.size()) break;
      f.painted.push_back(now[spoiler]);  // drawn with the pages
      now[spoiler].ok = false;
    }
  }
  if (use) pdf.UseForm(f.form);
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (!use || !member[i]) DrawOnPdf(canvas, *elements[i], s);
  canvas.Flush();
  std::swap(f.before, f.spare);
}

}  // namespace pel::reportengine
