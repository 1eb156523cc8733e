#pragma once
// The engine's own PDF writer: a paint device that the page drawing paints
// on as on a printer, writing each page into the file as it ends. Texts
// stay text (runs of placed glyphs of a font embedded once, cut down to the
// glyphs used, with the characters they stand for), lines, frames and fills
// stay vectors, and a picture drawn on many pages (a form behind every
// page) is one image of the file, found again by its content.

#include <QPaintDevice>

#include <memory>

class QGlyphRun;
class QIODevice;
class QPainter;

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
  // begun on the writer stays active from page to page. False when the
  // file cannot be written.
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

  [[nodiscard]] QPaintEngine* paintEngine() const override;
  [[nodiscard]] int devType() const override;

 protected:
  [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace pel::reportengine
