// Page drawing: every placed element draws itself on a page canvas at a
// scale (6.0: 600 per inch). Five canvases take the drawing, each in a
// file of its own over PageCanvas.h: a painter (the page picture, the
// printer), the engine's own PDF writer, an enhanced metafile, a placeable
// Windows metafile, and the ink boxes of a page. Here: an element and a
// page drawn on any of them, and an HTML page's pictures.

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>

#include "reportengine/barcode/Barcode.h"
#include "reportengine/output/PageCanvas.h"

namespace pel::reportengine {

namespace page_canvas {

void DrawElement(PageCanvas& c, const TVystPrvek& e, double s) { DrawElementOn(c, e, s); }

// One page on a canvas: the background picture, then every element in
// list order. The print zoom shrinks or grows the elements only.
double DrawBackground(const TSestVystup& o, PageCanvas& canvas, int i, bool with_background, double scale) {
  if (with_background && o.print_background && !o.backgrounds.empty()) {
    const auto& ps = PageSettings();
    const TRect& b = o.background_rect;
    TRect r{Round(scale * (b.left - ps.left)), Round(scale * (b.top - ps.top)),
            Round(scale * (b.right - ps.left)) + 1, Round(scale * (b.bottom - ps.top)) + 1};
    int bi = o.ReadPage(i)->background_index;
    const TPicture* bg = nullptr;
    if (o.backgrounds.size() >= 2 && bi >= 0 && bi < static_cast<int>(o.backgrounds.size()))
      bg = o.backgrounds[static_cast<std::size_t>(bi)];
    else if (bi != -2) bg = o.backgrounds.front();
    if (bg && !bg->Empty()) canvas.Image(r, bg->Image());
  }
  return (o.print_zoom > 1 && o.print_zoom != 100) ? o.print_zoom / 100.0 * 6 : scale;
}

void DrawPage(const TSestVystup& o, PageCanvas& canvas, int i, bool with_background, double scale) {
  const double element_scale = DrawBackground(o, canvas, i, with_background, scale);
  const auto page = o.ReadPage(i);
  for (const auto& e : page->Elements()) DrawElement(canvas, *e, element_scale);
  canvas.Flush();
}

// What an element's records depend on; false for one drawn anew each time
// (a picture, a bar code, a turned text).
bool LookOf(const TVystPrvek& e, double s, TMetafilePageSeries::Drawn::Look& look) {
  const TSiReportElement* d = e.definition;
  const int k = e.Kind();
  if (!d || k == 0) return false;
  look = {};
  look.kind = k;
  look.scale = s;
  look.left = e.left;
  look.top = e.top;
  look.width = e.width;
  look.height = e.height;
  look.flags = d->element_flags;
  look.angle = d->angle;
  if (e.IsTextElement()) {
    if (look.angle != 0) return false;
    look.lines = e.lines.get();
    look.first_line = e.first_line;
    look.last_line = e.last_line;
    return true;
  }
  if (k != ekLine && k != ekFrame && k != ekRoundFrame && k != ekEllipse) return false;
  look.line_width = d->line_width;
  look.line_style = d->line_style;
  look.line_colour = d->line_colour;
  look.fill_style = d->fill_style;
  look.fill_colour = d->fill_colour;
  return true;
}

}  // namespace page_canvas

using namespace page_canvas;

// A picture or bar code of an HTML page as a bitmap file beside the document.
std::string WriteHtmlPicture(const TVystPrvek& e, const std::string& folder, const std::string& file_name) {
  const TSiReportElement* d = e.definition;
  if (!d || e.width <= 0 || e.height <= 0) return {};
  EnsureGuiApplication();
  QImage img(e.width, e.height, QImage::Format_RGB32);
  img.fill(Qt::white);
  int k = e.Kind();
  if (k == ekBarcode) {
    QImage big(e.width * 6, e.height * 6, QImage::Format_RGB32);
    big.fill(Qt::white);
    QPainter bp(&big);
    DrawBarcodeElement(bp, TRect{0, 0, e.width * 6, e.height * 6}, d->line_style, 6.0, d->element_flags & efBit4,
                       d->element_flags & efBit5, d->element_flags & efBit6, d->line_width, d->angle,
                       d->value.text.empty() ? d->text : d->value.text);
    bp.end();
    img = big.scaled(e.width, e.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else {
    const TPicture* pic = e.picture ? e.picture.get() : d->picture.get();
    if (!pic || pic->Empty()) return {};
    TRect r{0, 0, e.width, e.height};
    PlacePicture(r, d->element_flags & efBit4, d->element_flags & efBit5, 1.0, 1.0, k == ekField ? d->alignment : 0,
                 pic->Width(), pic->Height());
    QPainter p(&img);
    p.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), pic->Image());
  }
  std::filesystem::path path = std::filesystem::path(folder.empty() ? "." : folder) / file_name;
  if (!img.save(QString::fromStdString(path.string()), "BMP")) throw std::runtime_error("picture not written");
  char b[256];
  std::snprintf(b, sizeof b,
                "<DIV STYLE=\"font: 0pt; position: absolute; top: %dpx; left: %dpx; width: %dpx; height: %dpx;",
                e.top, e.left, e.width, e.height);
  std::string s = b;
  if (k == ekField) {
    static const char* kNames[] = {" border-top", " border-right", " border-bottom", " border-Left"};
    const int kFlags[] = {efTop, efRight, efBottom, efLeft};
    for (int i = 0; i < 4; ++i)
      if (d->element_flags & kFlags[i]) s += std::string(kNames[i]) + ": 1px solid #000000;";
  }
  std::string name = std::filesystem::path(file_name).filename().string();
  return s + "\"><IMG SRC=\"" + core::FromUtf8(core::CodeTable::Windows1250, name) + "\" ALT=\"\"></DIV>\n";
}

}  // namespace pel::reportengine
