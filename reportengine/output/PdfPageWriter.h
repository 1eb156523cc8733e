#pragma once
// The engine's own PDF writer, writing each page as it ends into the bytes
// it passes on to the file a piece of some hundred pages at a time (and the
// rest when the file ends): the page drawing writes into it straight, and as a paint device it takes
// what a painter draws (a played metafile, the texts the drawing leaves to
// a painter). Texts
// stay text (runs of placed glyphs of a font embedded once, cut down to the
// glyphs used, with the characters they stand for), lines, frames and fills
// stay vectors, and a picture drawn on many pages (a form behind every
// page) is one image of the file, found again by its content.

#include <QPaintDevice>

#include <cstdint>
#include <memory>
#include <string>

class QBrush;
class QGlyphRun;
class QImage;
class QIODevice;
class QLineF;
class QPainter;
class QPainterPath;
class QPen;
class QPointF;
class QRawFont;
class QRectF;

namespace pel::reportengine {

class TPdfPageWriter : public QPaintDevice {
 public:
  // `version` is the header's minor digit ('4': PDF 1.4); the device has
  // `resolution` units per inch.
  TPdfPageWriter(QIODevice& out, char version, int resolution);
  ~TPdfPageWriter() override;
  TPdfPageWriter(const TPdfPageWriter&) = delete;
  TPdfPageWriter& operator=(const TPdfPageWriter&) = delete;

  // The size of the pages begun from now on, in points.
  void SetPageSize(double width, double height);
  // Ends the page being drawn, if any, and begins the next one; a painter
  // begun on the writer stays active from page to page. False once a piece
  // of the file could not be written (a failed write shows with the piece
  // it was in, Finish telling it at the latest).
  bool NewPage();
  // The pages begun, the one being drawn included.
  [[nodiscard]] int PageCount() const;
  // Ends the last page and writes the fonts, the page tree and the cross
  // reference; the painter must have ended. False when nothing was drawn
  // or the file could not be written.
  bool Finish();

  // The writer a painter paints on, or null.
  static TPdfPageWriter* Of(QPainter& painter);
  // The glyph run the painter draws next: a device takes a run from the
  // painter as an item whose glyphs only Qt itself can read, so the page
  // drawing hands it over first.
  void NextGlyphRun(const QGlyphRun& run);

  // ---- drawing without a painter ----
  // The page drawing writes straight into the page's content through
  // these, in device units moved by `origin` (the sheet's margins); no
  // painter may be active on the writer meanwhile. A painter begun later
  // sets its own state, and Draw is called again once it has ended.
  void Draw(const QPointF& origin);
  void SetPen(const QPen& pen);
  void SetBrush(const QBrush& brush);
  void Lines(const QLineF* lines, int n);
  void Rect(const QRectF& rect);
  // A closed polygon filled by the odd-even rule.
  void Polygon(const QPointF* points, int n);
  void Path(const QPainterPath& path);
  void Image(const QRectF& rect, const QImage& image);
  // A picture shown on this page alone (a page drawn as one picture),
  // written at once, neither kept nor looked for among the pictures before:
  // its bytes as encoded, with the entries of its dictionary past its size
  // (its colour space, depth, filter and the filter's parameters).
  void EncodedImage(const QRectF& rect, int width, int height, const std::string& entries,
                    const std::string& bytes);
  // The face a font's glyphs are drawn from, or -1 when it cannot be
  // embedded (its texts are then drawn through a painter).
  int Face(const QRawFont& raw);
  // Glyphs of a face at the font's pixel size at their places, in the
  // colour (a QRgb); the face's map gives their characters.
  void Glyphs(int face, double pixel_size, const quint32* glyphs, const QPointF* positions, int n,
              std::uint32_t rgb);

  // A form: what is drawn from BeginForm on goes into an object of the
  // file of its own (no painter may draw meanwhile), which EndForm writes
  // (kept) and numbers, or drops: 0 then, and 0 as well when the drawing
  // could not stand alone. UseForm draws a form on the page being drawn,
  // as drawn at that place of its content.
  void BeginForm();
  int EndForm(bool keep);
  void UseForm(int form);

  [[nodiscard]] QPaintEngine* paintEngine() const override;
  [[nodiscard]] int devType() const override;

 protected:
  [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace pel::reportengine
