/*
 * Replays Windows metafiles, both EMF and WMF, onto a QPainter and works out the page frame they
 * were drawn for. PlayMetafile and ReadMetafileFrame look at the first bytes and hand over to the
 * EMF or the WMF pair of functions. Each pair checks the header first; playing then maps the frame
 * onto the target rectangle and walks the records one at a time through Player or WmfPlayer. Both
 * players keep a table of created objects and a current State, and push pen and brush to the
 * painter just before drawing a shape. Damage found on the way is thrown as Fault and turned into
 * a false result with an error text.
 */
#include "reportengine/output/EmfPlayer.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/codepages/code_pages.h"
#include "records/layouts/bmpinfo.h"
#include "records/layouts/emfbox.h"
#include "records/layouts/emfchar.h"
#include "records/layouts/emfcreatebrush.h"
#include "records/layouts/emfcreatefont.h"
#include "records/layouts/emfcreatepen.h"
#include "records/layouts/emfdx.h"
#include "records/layouts/emfexttext.h"
#include "records/layouts/emfheader.h"
#include "records/layouts/emfpoint.h"
#include "records/layouts/emfpointl.h"
#include "records/layouts/emfpoints.h"
#include "records/layouts/emfpoly.h"
#include "records/layouts/emfrec.h"
#include "records/layouts/emfrectl.h"
#include "records/layouts/emfroundrect.h"
#include "records/layouts/emfstretchdib.h"
#include "records/layouts/emfvalue.h"
#include "records/layouts/wmfbox.h"
#include "records/layouts/wmfcolour.h"
#include "records/layouts/wmfcreatebrush.h"
#include "records/layouts/wmfcreatefont.h"
#include "records/layouts/wmfcreatepen.h"
#include "records/layouts/wmfdx.h"
#include "records/layouts/wmfexttext.h"
#include "records/layouts/wmfheader.h"
#include "records/layouts/wmfplaceable.h"
#include "records/layouts/wmfpoint.h"
#include "records/layouts/wmfpoly.h"
#include "records/layouts/wmfrec.h"
#include "records/layouts/wmfrect.h"
#include "records/layouts/wmfroundrect.h"
#include "records/layouts/wmfshape.h"
#include "records/layouts/wmfstretchdib.h"
#include "records/layouts/wmfvalue.h"
#include "records/layouts/wmfxy.h"
#include "reportengine/output/MetafileRecord.h"

namespace pel::reportengine {
namespace {

// Record types that ReadHeader, the loop in PlayEmf and Player::Play tell apart. A type without a
// case in Play is skipped without an error, so a new number here has no effect until Play gets a
// case for it.
constexpr std::uint32_t kHeader = 1, kPolygon = 3, kPolyline = 4, kEof = 14, kSetMapMode = 17,
                        kSetBkMode = 18, kSetTextAlign = 22, kSetTextColor = 24, kMoveTo = 27,
                        kSaveDc = 33, kRestoreDc = 34, kSelectObject = 37, kCreatePen = 38,
                        kCreateBrush = 39, kDeleteObject = 40, kEllipse = 42, kRectangle = 43,
                        kRoundRect = 44, kLineTo = 54, kStretchDiBits = 81, kCreateFont = 82,
                        kExtTextOutW = 84, kPolygon16 = 86, kPolyline16 = 87;
constexpr std::uint32_t kEmfSignature = 0x464D4520;
// These are bit patterns that overlap: centre (6) contains the right bit (2), and baseline (24)
// contains the bottom bit (8). The text code therefore compares the full mask of the wider value
// first and tests the single bit only afterwards.
constexpr int kTaCentre = 6, kTaRight = 2, kTaBaseline = 24, kTaBottom = 8;
// Beyond this a page picture is damaged rather than large.
constexpr std::int64_t kMaxDibPixels = 64LL * 1024 * 1024;

using metafile::Fault;
using Rec = metafile::Record;

// Red is in the lowest byte, the reverse of a QRgb value, so the number can't be passed to QColor
// directly. For example 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor ColourRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// One slot of the object table. The kind says which of the members counts, and None marks a free
// slot, which is what a delete leaves behind and what WmfPlayer::Create searches for.
struct Object {
  enum Kind { None, PenObj, BrushObj, FontObj } kind = None;
  QPen pen;
  QBrush brush;
  QFont font;
  // In tenths of a degree, counter-clockwise. QFont has no place for a rotation, so it travels
  // beside the font and is copied into the State together with it.
  int escapement = 0;
};

// The drawing state that records change and later records rely on. It holds copies of pen, brush
// and font rather than handles, so deleting or overwriting a table slot doesn't alter what is
// currently selected.
struct State {
  // Width 0 is a cosmetic pen in Qt: the line stays one device pixel wide whatever scale the page
  // is played at.
  QPen pen{QColor(Qt::black), 0};
  QBrush brush{QColor(Qt::white)};
  QFont font{QStringLiteral("Arial")};
  int escapement = 0;
  QColor text_colour{Qt::black};
  int text_align = 0;
  QPointF position;
};

// Select calls this for indexes 6 to 8 only, so the last line stands for 7, the black pen.
QPen StockPen(std::uint32_t index) {
  if (index == 6) return QPen(QColor(Qt::white), 0);
  if (index == 8) return QPen(Qt::NoPen);
  return QPen(QColor(Qt::black), 0);
}
std::optional<QBrush> StockBrush(std::uint32_t index) {
  switch (index) {
    case 0: return QBrush(QColor(Qt::white));
    case 1: return QBrush(QColor(192, 192, 192));
    case 2: return QBrush(QColor(128, 128, 128));
    case 3: return QBrush(QColor(64, 64, 64));
    case 4: return QBrush(QColor(Qt::black));
    case 5: return QBrush(Qt::NoBrush);
    // No value means the index isn't a stock brush. Select then keeps the current brush, so stock
    // objects of other kinds, such as fonts, pass without effect.
    default: return std::nullopt;
  }
}

// Sorts the corners, so a box stored right to left or bottom to top still gives a rectangle with
// non-negative size. ReadHeader depends on this when it tests and divides by frame sizes.
QRectF Rectl(const Rec& box) {
  const double l = box.i32(emfrectl::LEFT), t = box.i32(emfrectl::TOP), rt = box.i32(emfrectl::RIGHT),
               b = box.i32(emfrectl::BOTTOM);
  return QRectF(QPointF(std::min(l, rt), std::min(t, b)), QPointF(std::max(l, rt), std::max(t, b)));
}

// A device-independent bitmap of 24 or 32 bits without compression; others
// are not drawn.
std::optional<QImage> Dib(const Rec& r, std::uint32_t off_bmi, std::uint32_t cb_bmi, std::uint32_t off_bits,
                          std::uint32_t cb_bits) {
  // There are two ways to give up here: an empty result means a bitmap of a kind that isn't drawn,
  // and the caller carries on with the next record; a Fault means the data contradicts itself and
  // ends the playing.
  if (cb_bmi < 40) return std::nullopt;
  const Rec info = r.Part(off_bmi, cb_bmi);
  r.Need(off_bits, cb_bits);
  const std::int32_t w = info.i32(bmpinfo::WIDTH), h = info.i32(bmpinfo::HEIGHT);
  const int bits = info.u16(bmpinfo::BIT_COUNT);
  const std::uint32_t compression = info.u32(bmpinfo::COMPRESSION);
  if (w <= 0 || h == 0 || compression != 0 || (bits != 24 && bits != 32)) return std::nullopt;
  // The sign of the height gives the row order and its magnitude the number of rows. It is widened
  // to 64 bits before the negation because the smallest 32-bit value has no positive counterpart
  // in 32 bits.
  const std::int64_t height = h < 0 ? -static_cast<std::int64_t>(h) : h;
  // This must come before the QImage is created, since the sizes are taken from the file and would
  // otherwise decide how much memory is requested. It also keeps the later casts of the height to
  // int in range, as the width is at least 1.
  if (static_cast<std::int64_t>(w) * height > kMaxDibPixels) throw Fault{"obrázek v EMF je poškozený"};
  // Rows are padded to a multiple of four bytes. A 24-bit row of 3 pixels has 9 bytes, and (9 + 3)
  // / 4 * 4 gives a stride of 12.
  const std::int64_t stride = (static_cast<std::int64_t>(w) * bits / 8 + 3) / 4 * 4;
  // The loop below reads through a raw pointer with no check of its own, so this comparison is
  // what keeps it inside the bitmap data.
  if (stride * height > static_cast<std::int64_t>(cb_bits)) throw Fault{"obrázek v EMF je kratší než jeho rozměr"};
  QImage img(w, static_cast<int>(height), QImage::Format_RGB32);
  const std::uint8_t* base = r.Bytes(off_bits, cb_bits);
  for (std::int64_t y = 0; y < height; ++y) {
    // With a positive height the rows are stored bottom up. For 10 rows, image row 0 is taken from
    // stored row 9; with a negative height it is taken from stored row 0.
    const std::uint8_t* row = base + (h > 0 ? height - 1 - y : y) * stride;
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(y)));
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* px = row + x * (bits / 8);
      // Pixels are stored blue, green, red. The fourth byte of a 32-bit pixel is not read, and
      // qRgb makes every pixel opaque.
      line[x] = qRgb(px[2], px[1], px[0]);
    }
  }
  return img;
}

class Player {
 public:
  // The table gets its full size from the header and never grows. The lower limit of 1 keeps slot
  // 0 present, although Store refuses to fill it.
  Player(QPainter& p, int handles) : p_(p), objects_(static_cast<std::size_t>(std::max(handles, 1))) {}

  void Play(std::uint32_t type, const Rec& r) {
    switch (type) {
      case kSetMapMode:
      case kSetBkMode:
        break;
      case kSetTextAlign: s_.text_align = static_cast<int>(r.u32(emfvalue::MODE)); break;
      case kSetTextColor: s_.text_colour = ColourRef(r.u32(emfvalue::COLOUR)); break;
      case kMoveTo: s_.position = QPointF(r.i32(emfpoint::X), r.i32(emfpoint::Y)); break;
      case kLineTo: {
        QPointF to(r.i32(emfpoint::X), r.i32(emfpoint::Y));
        Apply();
        // The line starts at the position left by the last move or line and the end point becomes
        // the new position, so a run of line records draws a connected path.
        p_.drawLine(s_.position, to);
        s_.position = to;
        break;
      }
      case kRectangle: Apply(); p_.drawRect(Rectl(r.Row(emfbox::BOX))); break;
      case kEllipse: Apply(); p_.drawEllipse(Rectl(r.Row(emfbox::BOX))); break;
      case kRoundRect: {
        QRectF box = Rectl(r.Row(emfroundrect::BOX));
        Apply();
        // The record gives the full width and height of the corner ellipse while Qt wants radii,
        // hence the halves: a corner width of 20 becomes a radius of 10.
        p_.drawRoundedRect(box, r.i32(emfroundrect::CORNER_WIDTH) / 2.0, r.i32(emfroundrect::CORNER_HEIGHT) / 2.0);
        break;
      }
      case kPolygon:
      case kPolyline:
      case kPolygon16:
      case kPolyline16: Poly(type, r); break;
      // Only the State is pushed. The object table isn't part of it, so objects created or deleted
      // after a save stay that way after the restore.
      case kSaveDc: saved_.push_back(s_); break;
      case kRestoreDc:
        // A restore with nothing saved is passed over and leaves the State as it was.
        if (!saved_.empty()) {
          s_ = saved_.back();
          saved_.pop_back();
        }
        break;
      case kCreatePen: {
        Object o;
        o.kind = Object::PenObj;
        // Only the low four bits carry the line style; the higher bits hold other pen attributes.
        // Style 5 is the invisible pen, 0 to 4 index the table below and everything above falls
        // back to a solid line.
        const std::uint32_t style = r.u32(emfcreatepen::STYLE) & 0xF;
        const int width = r.i32(emfcreatepen::WIDTH_X);
        if (style == 5) {
          o.pen = QPen(Qt::NoPen);
        } else {
          // Qt doesn't accept negative pen widths, so they are raised to 0, which gives the
          // one-pixel cosmetic pen.
          o.pen = QPen(ColourRef(r.u32(emfcreatepen::COLOUR)), std::max(width, 0));
          static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                 Qt::DashDotDotLine};
          o.pen.setStyle(style <= 4 ? kStyles[style] : Qt::SolidLine);
        }
        Store(r.u32(emfcreatepen::HANDLE), std::move(o));
        break;
      }
      case kCreateBrush: {
        Object o;
        o.kind = Object::BrushObj;
        const std::uint32_t style = r.u32(emfcreatebrush::STYLE);
        // Style 1 is the hollow brush, which leaves shapes unfilled. Every other style is painted
        // as a solid fill in the record's colour.
        o.brush = style == 1 ? QBrush(Qt::NoBrush) : QBrush(ColourRef(r.u32(emfcreatebrush::COLOUR)));
        Store(r.u32(emfcreatebrush::HANDLE), std::move(o));
        break;
      }
      case kCreateFont: Font(r); break;
      case kSelectObject: Select(r.u32(emfvalue::HANDLE)); break;
      case kDeleteObject: {
        const std::uint32_t h = r.u32(emfvalue::HANDLE);
        // A handle outside the table is ignored here, while Store and Select throw for it.
        // Clearing the slot doesn't touch the current State, which has its own copy.
        if (h < objects_.size()) objects_[h] = Object{};
        break;
      }
      case kStretchDiBits: StretchDib(r); break;
      case kExtTextOutW: Text(r); break;
      default: break;  // records that do not draw on our pages
    }
  }

 private:
  QPainter& p_;
  std::vector<Object> objects_;
  // Survives from record to record for the whole playing; Text wraps its painter changes in save
  // and restore, so the painter keeps no trace of them.
  State s_;
  std::vector<State> saved_;

  // Must run before each shape is drawn. Selecting an object only changes the State, and Text sets
  // a pen of its own on the painter.
  void Apply() {
    p_.setPen(s_.pen);
    p_.setBrush(s_.brush);
  }
  void Store(std::uint32_t handle, Object o) {
    // Slot 0 is reserved in EMF handle tables, so no record may create an object there. An
    // occupied slot is simply replaced.
    if (handle == 0 || handle >= objects_.size()) throw Fault{"neplatné číslo objektu EMF"};
    objects_[handle] = std::move(o);
  }
  void Select(std::uint32_t h) {
    // The top bit marks a stock object, which has no slot in the table. 0x80000005 has index 5 and
    // selects the empty brush; 0x80000008 has index 8 and selects the invisible pen.
    if (h & 0x80000000u) {
      const std::uint32_t index = h & 0x7FFFFFFFu;
      if (index >= 6 && index <= 8) s_.pen = StockPen(index);
      else if (auto b = StockBrush(index)) s_.brush = *b;
      return;
    }
    if (h >= objects_.size()) throw Fault{"neplatné číslo objektu EMF"};
    // Only the part of the State that matches the kind is replaced. Selecting an empty slot
    // changes nothing and is not an error.
    const Object& o = objects_[h];
    if (o.kind == Object::PenObj) s_.pen = o.pen;
    else if (o.kind == Object::BrushObj) s_.brush = o.brush;
    else if (o.kind == Object::FontObj) {
      s_.font = o.font;
      s_.escapement = o.escapement;
    }
  }
  void Font(const Rec& r) {
    Object o;
    o.kind = Object::FontObj;
    const std::int32_t height = r.i32(emfcreatefont::HEIGHT);
    o.escapement = r.i32(emfcreatefont::ESCAPEMENT);
    const std::int32_t weight = r.i32(emfcreatefont::WEIGHT);
    std::u16string face;
    // The name field has room for 32 UTF-16 units, and a name that fills it has no terminating
    // zero, so the loop needs both ends.
    for (int i = 0; i < 32; ++i) {
      const char16_t ch = r.u16(emfcreatefont::FACE, i);
      if (ch == 0) break;
      face += ch;
    }
    o.font = QFont(QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size())));
    // The size is in the file's logical units, and the painter's transform scales it along with
    // the shapes. Either sign of the height is taken by its magnitude, so -16 and 16 both give 16,
    // and 0 is raised to 1 because Qt rejects a pixel size of zero.
    o.font.setPixelSize(std::max(1, height < 0 ? -height : height));
    // Weights run on a scale where 400 is normal and 700 is bold; here they collapse into two
    // steps, divided at 600.
    o.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    o.font.setItalic(r.u8(emfcreatefont::ITALIC) != 0);
    o.font.setUnderline(r.u8(emfcreatefont::UNDERLINE) != 0);
    o.font.setStrikeOut(r.u8(emfcreatefont::STRIKEOUT) != 0);
    // Hinting would fit glyph shapes and widths to the pixel grid of one size, while the page may
    // be played at any scale.
    o.font.setHintingPreference(QFont::PreferNoHinting);
    Store(r.u32(emfcreatefont::HANDLE), std::move(o));
  }
  void Poly(std::uint32_t type, const Rec& r) {
    const std::uint32_t count = r.u32(emfpoly::COUNT);
    const bool small = type == kPolygon16 || type == kPolyline16;
    const std::size_t each = small ? emfpoints::kSize : emfpointl::kSize;
    // The points follow straight after the fixed fields. The count is widened before it is
    // multiplied, so that a large 32-bit count doesn't wrap where size_t has 64 bits.
    const Rec points = r.Part(emfpoly::kSize, static_cast<std::size_t>(count) * each);
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
      // Both layouts share this loop; only the element size and the width of the coordinates
      // differ between the 16-bit and the 32-bit records.
      const Rec pt = points.Element(i, each);
      poly << (small ? QPointF(pt.i16(emfpoints::X), pt.i16(emfpoints::Y))
                     : QPointF(pt.i32(emfpointl::X), pt.i32(emfpointl::Y)));
    }
    Apply();
    // A polygon is closed and filled with the current brush, a polyline is left open and unfilled.
    if (type == kPolygon || type == kPolygon16) p_.drawPolygon(poly);
    else p_.drawPolyline(poly);
  }
  void StretchDib(const Rec& r) {
    const QRectF dest(r.i32(emfstretchdib::X_DEST), r.i32(emfstretchdib::Y_DEST), r.i32(emfstretchdib::CX_DEST),
                      r.i32(emfstretchdib::CY_DEST));
    auto img = Dib(r, r.u32(emfstretchdib::BMI_OFFSET), r.u32(emfstretchdib::BMI_BYTES),
                   r.u32(emfstretchdib::BITS_OFFSET), r.u32(emfstretchdib::BITS_BYTES));
    // A bitmap of an undrawn kind leaves its place blank and the rest of the page still plays.
    if (!img) return;
    const QRectF src(r.i32(emfstretchdib::X_SRC), r.i32(emfstretchdib::Y_SRC), r.i32(emfstretchdib::CX_SRC),
                     r.i32(emfstretchdib::CY_SRC));
    // A source rectangle without positive width and height selects the whole image.
    p_.drawImage(dest, *img, src.isEmpty() ? QRectF(img->rect()) : src);
  }
  void Text(const Rec& r) {
    const double x = r.i32(emfexttext::X), y = r.i32(emfexttext::Y);
    const std::uint32_t chars = r.u32(emfexttext::CHARS), off_string = r.u32(emfexttext::STRING_OFFSET),
                        options = r.u32(emfexttext::OPTIONS), off_dx = r.u32(emfexttext::DX_OFFSET);
    const Rec units = r.Part(off_string, static_cast<std::size_t>(chars) * emfchar::kSize);
    std::u16string text(chars, u'\0');
    // The units are copied one by one into an aligned buffer, since the string can start at
    // whatever offset the record names.
    for (std::uint32_t i = 0; i < chars; ++i) text[i] = units.Element(i, emfchar::kSize).u16(emfchar::UNIT);
    std::vector<double> dx;
    // Offset 0 means the record has no advances. The dx vector then stays empty, and text that
    // isn't empty is measured and drawn with the font's own widths.
    if (off_dx != 0) {
      const Rec advances = r.Part(off_dx, static_cast<std::size_t>(chars) * emfdx::kSize);
      for (std::uint32_t i = 0; i < chars; ++i) dx.push_back(advances.Element(i, emfdx::kSize).i32(emfdx::DX));
    }
    const QString qs = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    p_.save();
    // Bit 4 of the options asks for clipping. The clip is set before the translate and rotate
    // below, because the rectangle is in page coordinates and must not turn with the text.
    if (options & 4) p_.setClipRect(Rectl(r.Row(emfexttext::RECTANGLE)), Qt::IntersectClip);
    p_.setFont(s_.font);
    p_.setPen(s_.text_colour);
    p_.translate(x, y);
    // Qt turns clockwise for positive angles and the escapement counts counter-clockwise, hence
    // the minus: 900 becomes a rotation by -90 degrees, text running upwards.
    if (s_.escapement != 0) p_.rotate(-s_.escapement / 10.0);
    // Metrics are taken for the device being painted on, so that measured widths and heights
    // belong to the same resolution as the drawing.
    const QFontMetricsF fm(s_.font, p_.device());
    double total = 0;
    // The recorded advances are used only when there is exactly one per character of the converted
    // string; the same test below decides how the text is drawn, so measuring and drawing agree.
    if (dx.size() == static_cast<std::size_t>(qs.size())) {
      for (double d : dx) total += d;
    } else {
      total = fm.horizontalAdvance(qs);
    }
    double start = 0;
    // After the translate the reference point is the origin. With a total width of 100, centred
    // text starts at -50 and right-aligned text at -100.
    if ((s_.text_align & kTaCentre) == kTaCentre) start = -total / 2;
    else if (s_.text_align & kTaRight) start = -total;
    double base = 0;
    // drawText places the baseline, so each vertical alignment becomes a baseline offset: none for
    // baseline, up by the descent for bottom, and down by the ascent for the default, where the
    // point is the top of the text.
    if ((s_.text_align & kTaBaseline) == kTaBaseline) base = 0;
    else if (s_.text_align & kTaBottom) base = -fm.descent();
    else base = fm.ascent();
    if (dx.size() == static_cast<std::size_t>(qs.size())) {
      double at = start;
      for (qsizetype i = 0; i < qs.size(); ++i) {
        // Drawing character by character keeps the spacing the file was laid out with, even if the
        // font in use here has other widths.
        p_.drawText(QPointF(at, base), QString(qs[i]));
        at += dx[static_cast<std::size_t>(i)];
      }
    } else {
      p_.drawText(QPointF(start, base), qs);
    }
    p_.restore();
  }
};

struct Header {
  EmfFrame frame;
  std::uint32_t bytes = 0;
  int handles = 0;
};

Header ReadHeader(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  Rec all(data, bytes.size());
  // The size test comes first in the condition, so the type is not read from a buffer shorter than
  // a header.
  if (bytes.size() < emfheader::kSize || all.u32(emfrec::TYPE) != kHeader) throw Fault{"soubor není ve formátu EMF"};
  const std::uint32_t size = all.u32(emfrec::SIZE);
  if (size < emfheader::kSize || size > bytes.size() || all.u32(emfheader::SIGNATURE) != kEmfSignature) {
    throw Fault{"soubor není ve formátu EMF"};
  }
  Header h;
  h.bytes = all.u32(emfheader::BYTES);
  // The file's own length must cover the header record and fit the buffer. Bytes behind that
  // length are ignored, because PlayEmf walks only as far as this value.
  if (h.bytes < size || h.bytes > bytes.size()) throw Fault{"soubor EMF je kratší, než udává jeho hlavička"};
  h.handles = all.u16(emfheader::HANDLES);
  const QRectF bounds = Rectl(all.Row(emfheader::BOUNDS));
  const QRectF frame = Rectl(all.Row(emfheader::FRAME));  // hundredths of a millimetre
  const double dev_x = all.i32(emfheader::DEVICE_X), dev_y = all.i32(emfheader::DEVICE_Y),
               mm_x = all.i32(emfheader::MILLIMETRES_X), mm_y = all.i32(emfheader::MILLIMETRES_Y);
  if (dev_x > 0 && dev_y > 0 && mm_x > 0 && mm_y > 0 && frame.width() > 0 && frame.height() > 0) {
    // Device pixels per hundredth of a millimetre. With 1920 pixels over 480 mm, kx is 0.04; a
    // frame 21000 wide becomes 840 pixels, 841 with the added one, and dpi_x is 101.6.
    const double kx = dev_x / (mm_x * 100.0), ky = dev_y / (mm_y * 100.0);
    h.frame.left = frame.left() * kx;
    h.frame.top = frame.top() * ky;
    h.frame.width = frame.width() * kx + 1;
    h.frame.height = frame.height() * ky + 1;
    h.frame.dpi_x = dev_x / mm_x * 25.4;
    h.frame.dpi_y = dev_y / mm_y * 25.4;
    // The millimetre sizes are whole numbers, so the converted frame
    // carries their rounding; bounds that agree within a percent are the
    // exact device page.
    if (bounds.width() > 0 && bounds.height() > 0 &&
        std::abs(bounds.width() + 1 - h.frame.width) < h.frame.width / 100 &&
        std::abs(bounds.height() + 1 - h.frame.height) < h.frame.height / 100) {
      // The added 1 counts the last pixel, since the bounds include both edges. In the example
      // above, bounds 838 wide give 839, which is 2 away from 841 and inside the 8.41 allowed, so
      // 839 is used. Both directions must agree; the resolution stays as computed.
      h.frame.left = bounds.left();
      h.frame.top = bounds.top();
      h.frame.width = bounds.width() + 1;
      h.frame.height = bounds.height() + 1;
    }
  } else {
    // Without a usable device size or frame, the bounds are all there is. The resolution fields
    // are not assigned on this path.
    h.frame.left = bounds.left();
    h.frame.top = bounds.top();
    h.frame.width = bounds.width() + 1;
    h.frame.height = bounds.height() + 1;
  }
  // PlayEmf divides by both sizes, so a page without extent must not get past this point.
  if (!(h.frame.width > 0 && h.frame.height > 0)) throw Fault{"stránka EMF nemá rozměr"};
  return h;
}

}  // namespace

bool ReadEmfFrame(std::string_view bytes, EmfFrame& frame, std::string* error) {
  try {
    // The assignment happens only after the header has been accepted, so the caller's frame is
    // unchanged on failure. The error pointer may be null, here and in the other public functions.
    frame = ReadHeader(bytes).frame;
    return true;
  } catch (const Fault& f) {
    if (error) *error = f.what;
    return false;
  }
}

bool PlayEmf(QPainter& painter, std::string_view bytes, const QRectF& target, std::string* error) {
  Header h;
  // The header is read before the painter is touched, so a rejected file leaves it without any
  // change.
  try {
    h = ReadHeader(bytes);
  } catch (const Fault& f) {
    if (error) *error = f.what;
    return false;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  painter.save();
  // Set while the caller's coordinates are still in force, as the target is given in them.
  painter.setClipRect(target, Qt::IntersectClip);
  painter.translate(target.topLeft());
  // Qt applies the last of these calls first: a point loses the frame's origin, is scaled, then
  // moved to the target. With a frame at 0 that is 800 wide and a target at 100 that is 400 wide,
  // x = 200 lands at 100 + 200 * 0.5 = 200.
  painter.scale(target.width() / h.frame.width, target.height() / h.frame.height);
  painter.translate(-h.frame.left, -h.frame.top);
  painter.setRenderHint(QPainter::Antialiasing, false);
  Player player(painter, h.handles);
  bool ok = true;
  try {
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
      // The offset never exceeds h.bytes, because each record is checked against the remainder
      // before it is added; the unsigned subtraction therefore can't wrap.
      if (h.bytes - at < emfrec::kSize) throw Fault{"soubor EMF končí uprostřed záznamu"};
      Rec head(data + at, h.bytes - at);
      const std::uint32_t type = head.u32(emfrec::TYPE), size = head.u32(emfrec::SIZE);
      // The lower limit also guarantees progress: a record of size 0 would keep the loop at the
      // same place for ever.
      if (size < emfrec::kSize || size % 4 != 0 || size > h.bytes - at) throw Fault{"záznam EMF má chybnou délku"};
      Rec r(data + at, size);
      // The record at offset 0 is the header, already evaluated by ReadHeader. It is measured like
      // the others but not played.
      if (at != 0) {
        if (type == kEof) ended = true;
        else player.Play(type, r);
      }
      at += size;
      // An end record is required. If the data runs out without one the result is false, although
      // everything before that point has already been drawn.
      if (!ended && at >= h.bytes) throw Fault{"soubor EMF nemá záznam konce"};
    }
  } catch (const Fault& f) {
    if (error) *error = f.what;
    ok = false;
  }
  // Reached on success and on a Fault alike, so the clip, transform, hints, pen and brush return
  // to what the caller had.
  painter.restore();
  return ok;
}

// ---- Windows metafiles ----------------------------------------------------------------

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

struct WmfHeader {
  EmfFrame frame;
  std::size_t records = 0;  // where the first record starts
  int objects = 0;
  bool placeable = false;
};

// The window of a file without the placeable header: its extent record.
bool WindowExtent(const std::uint8_t* data, std::size_t size, std::size_t at, double& w, double& h) {
  // The caller has checked that the records start inside the buffer, so size - at doesn't wrap on
  // the first pass, and the length test below keeps that true afterwards.
  while (size - at >= wmfrec::kSize) {
    Rec head(data + at, size - at);
    const std::uint64_t words = head.u32(wmfrec::WORDS);
    // WMF lengths count 16-bit words and include the record's own head: four bytes of length and
    // two of function make 3 words, the least possible. The product is formed in 64 bits, so a
    // huge length can't wrap to a small one.
    if (words < 3 || words * 2 > size - at) return false;
    const std::uint16_t fn = head.u16(wmfrec::FUNCTION);
    if (fn == 0) return false;
    // The first extent record with its two coordinates settles the matter; a zero or negative
    // extent there counts as no extent at all.
    if (fn == 0x020C && words >= 5) {
      h = head.i16(wmfxy::Y);
      w = head.i16(wmfxy::X);
      return w > 0 && h > 0;
    }
    at += static_cast<std::size_t>(words * 2);
  }
  return false;
}

WmfHeader ReadWmfHeader(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  Rec all(data, bytes.size());
  WmfHeader h;
  std::size_t at = 0;
  if (bytes.size() >= wmfplaceable::kSize && all.u32(wmfplaceable::KEY) == kPlaceableKey) {
    h.placeable = true;
    const double l = all.i16(wmfplaceable::LEFT), t = all.i16(wmfplaceable::TOP), r = all.i16(wmfplaceable::RIGHT),
                 b = all.i16(wmfplaceable::BOTTOM);
    const double inch = all.u16(wmfplaceable::INCH);
    // The units per inch become the resolution, and the box sizes are later divisors in PlayWmf,
    // so none of them may be zero. A box 2880 wide at 1440 units per inch is a page two inches
    // wide.
    if (r <= l || b <= t || inch <= 0) throw Fault{"stránka WMF nemá rozměr"};
    h.frame.left = l;
    h.frame.top = t;
    h.frame.width = r - l;
    h.frame.height = b - t;
    h.frame.dpi_x = h.frame.dpi_y = inch;
    at = wmfplaceable::kSize;
  }
  // With the placeable header present the ordinary one follows it, otherwise it starts at 0; the
  // variable at covers both cases from here on.
  if (bytes.size() < at + wmfheader::kSize) throw Fault{"soubor není ve formátu WMF"};
  const Rec head = all.Tail(at);
  const std::uint16_t type = head.u16(wmfheader::TYPE), header_words = head.u16(wmfheader::HEADER_WORDS);
  // The header length is in words, so 9 stands for 18 bytes. Together with the type this is all
  // that identifies a WMF file without the placeable key.
  if ((type != 1 && type != 2) || header_words != 9) throw Fault{"soubor není ve formátu WMF"};
  h.objects = head.u16(wmfheader::OBJECTS);
  h.records = at + wmfheader::kSize;
  if (!h.placeable) {
    double w = 0, ht = 0;
    // Without the placeable header the page size has to be found among the records, which is why
    // this search waits until their start is known.
    if (!WindowExtent(data, bytes.size(), h.records, w, ht)) throw Fault{"stránka WMF nemá rozměr"};
    h.frame.width = w;
    h.frame.height = ht;
    // Such a file states no physical size, so the usual screen resolution is assumed.
    h.frame.dpi_x = h.frame.dpi_y = 96;
  }
  return h;
}

class WmfPlayer {
 public:
  WmfPlayer(QPainter& p, int objects, const QTransform& base, const EmfFrame& frame)
      : p_(p), objects_(static_cast<std::size_t>(std::max(objects, 0))), base_(base), frame_(frame) {
    // The window starts equal to the frame, so the first Map adds nothing to the base transform
    // and drawing works even if the file sets no window.
    window_ = QRectF(frame.left, frame.top, frame.width, frame.height);
    Map();
  }

  void Play(std::uint16_t fn, const Rec& r) {
    switch (fn) {
      // Origin and extent are separate records and may come in any order. Each changes its half of
      // the window and the transform is worked out again at once, so it holds for the records that
      // follow.
      case 0x020B: window_.moveTopLeft(QPointF(r.i16(wmfxy::X), r.i16(wmfxy::Y))); Map(); break;  // SETWINDOWORG
      case 0x020C: window_.setSize(QSizeF(r.i16(wmfxy::X), r.i16(wmfxy::Y))); Map(); break;       // SETWINDOWEXT
      case 0x0102: case 0x0103: break;                                                     // BKMODE, MAPMODE
      case 0x012E: s_.text_align = r.u16(wmfvalue::MODE); break;                           // SETTEXTALIGN
      case 0x0209: s_.text_colour = ColourRef(r.u32(wmfcolour::COLOUR)); break;            // SETTEXTCOLOR
      case 0x0214: s_.position = QPointF(r.i16(wmfxy::X), r.i16(wmfxy::Y)); break;         // MOVETO
      case 0x0213: {                                                                       // LINETO
        const QPointF to(r.i16(wmfxy::X), r.i16(wmfxy::Y));
        Apply();
        p_.drawLine(s_.position, to);
        s_.position = to;
        break;
      }
      case 0x041B: Apply(); p_.drawRect(Box(r.Row(wmfshape::BOX))); break;                 // RECTANGLE
      case 0x0418: Apply(); p_.drawEllipse(Box(r.Row(wmfshape::BOX))); break;              // ELLIPSE
      case 0x061C:                                                                         // ROUNDRECT
        Apply();
        p_.drawRoundedRect(Box(r.Row(wmfroundrect::BOX)), r.i16(wmfroundrect::CORNER_WIDTH) / 2.0,
                           r.i16(wmfroundrect::CORNER_HEIGHT) / 2.0);
        break;
      case 0x0324:
      case 0x0325: {                                                                       // POLYGON, POLYLINE
        const int n = r.i16(wmfpoly::COUNT);
        // The count is signed, and a negative one would turn into an enormous size in the cast
        // below.
        if (n < 0) throw Fault{"záznam WMF má chybný počet bodů"};
        const Rec points = r.Part(wmfpoly::kSize, static_cast<std::size_t>(n) * wmfpoint::kSize);
        QPolygonF poly;
        for (int i = 0; i < n; ++i) {
          const Rec pt = points.Element(static_cast<std::size_t>(i), wmfpoint::kSize);
          poly << QPointF(pt.i16(wmfpoint::X), pt.i16(wmfpoint::Y));
        }
        Apply();
        if (fn == 0x0324) p_.drawPolygon(poly);
        else p_.drawPolyline(poly);
        break;
      }
      case 0x02FA: {                                                                       // CREATEPENINDIRECT
        Object o;
        o.kind = Object::PenObj;
        const int style = r.u16(wmfcreatepen::STYLE) & 0xF;
        if (style == 5) {
          o.pen = QPen(Qt::NoPen);
        } else {
          o.pen = QPen(ColourRef(r.u32(wmfcreatepen::COLOUR)), std::max<int>(r.i16(wmfcreatepen::WIDTH_X), 0));
          static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                 Qt::DashDotDotLine};
          o.pen.setStyle(style <= 4 ? kStyles[style] : Qt::SolidLine);
        }
        // The record names no slot; Create chooses it, and later records refer to the object by
        // that position.
        Create(std::move(o));
        break;
      }
      case 0x02FC: {                                                                       // CREATEBRUSHINDIRECT
        Object o;
        o.kind = Object::BrushObj;
        o.brush = r.u16(wmfcreatebrush::STYLE) == 1 ? QBrush(Qt::NoBrush)
                                                     : QBrush(ColourRef(r.u32(wmfcreatebrush::COLOUR)));
        Create(std::move(o));
        break;
      }
      case 0x02FB: Font(r); break;                                                         // CREATEFONTINDIRECT
      case 0x012D: Select(r.u16(wmfvalue::INDEX)); break;                                  // SELECTOBJECT
      case 0x01F0: {                                                                       // DELETEOBJECT
        const std::uint16_t i = r.u16(wmfvalue::INDEX);
        // Unlike in the EMF player, deleting an index outside the table ends the playing.
        if (i >= objects_.size()) throw Fault{"neplatné číslo objektu WMF"};
        objects_[i] = Object{};
        break;
      }
      case 0x0A32: Text(r); break;                                                         // EXTTEXTOUT
      case 0x0F43: {                                                                       // STRETCHDIB
        const QRectF dest(r.i16(wmfstretchdib::X_DEST), r.i16(wmfstretchdib::Y_DEST), r.i16(wmfstretchdib::DEST_WIDTH),
                          r.i16(wmfstretchdib::DEST_HEIGHT));
        const std::size_t bmi = wmfstretchdib::kSize;
        // WMF gives no offsets for the two parts of the bitmap. The header follows the fixed
        // fields, its first field gives its own length, and the rest of the record is pixel data.
        const std::uint32_t cb_bmi = r.Tail(bmi).u32(bmpinfo::SIZE);
        if (cb_bmi < 40 || cb_bmi > r.Size() - bmi) throw Fault{"obrázek ve WMF je poškozený"};
        const std::size_t bits = bmi + cb_bmi;
        auto img = Dib(r, static_cast<std::uint32_t>(bmi), cb_bmi, static_cast<std::uint32_t>(bits),
                       static_cast<std::uint32_t>(r.Size() - bits));
        if (img) p_.drawImage(dest, *img);
        break;
      }
      default: break;
    }
  }

 private:
  QPainter& p_;
  std::vector<Object> objects_;
  // Takes frame coordinates to the device, including the caller's own transform. Map needs it
  // unchanged each time, as it rebuilds the painter's transform from it.
  QTransform base_;
  EmfFrame frame_;
  QRectF window_;
  State s_;

  void Map() {
    // A window without extent can't be scaled to. The previous transform stays in force until a
    // record supplies a usable size.
    if (window_.width() == 0 || window_.height() == 0) return;
    QTransform t;
    t.translate(frame_.left, frame_.top);
    t.scale(frame_.width / window_.width(), frame_.height / window_.height());
    t.translate(-window_.left(), -window_.top());
    // This replaces the painter's transform instead of adding to it, so repeated window changes
    // don't pile up. The window mapping is applied first, then the base. With a frame at 0 that is
    // 1000 wide and a window at 100 that is 2000 wide, x = 300 becomes (300 - 100) * 0.5 = 100
    // before the base.
    p_.setWorldTransform(t * base_);
  }
  void Apply() {
    p_.setPen(s_.pen);
    p_.setBrush(s_.brush);
  }
  static QRectF Box(const Rec& box) {
    const double b = box.i16(wmfbox::BOTTOM), rt = box.i16(wmfbox::RIGHT), t = box.i16(wmfbox::TOP),
                 l = box.i16(wmfbox::LEFT);
    return QRectF(QPointF(std::min(l, rt), std::min(t, b)), QPointF(std::max(l, rt), std::max(t, b)));
  }
  void Create(Object o) {
    // The first free slot is taken, so the numbering follows the order of creates and deletes.
    // With slots 0 to 2 in use and 1 deleted, the next object becomes number 1 again.
    for (auto& slot : objects_) {
      if (slot.kind == Object::None) {
        slot = std::move(o);
        return;
      }
    }
    throw Fault{"tabulka objektů WMF je plná"};
  }
  void Select(std::uint16_t i) {
    // Every value is a table index here; WMF has no marked numbers for stock objects as EMF does.
    if (i >= objects_.size()) throw Fault{"neplatné číslo objektu WMF"};
    const Object& o = objects_[i];
    if (o.kind == Object::PenObj) s_.pen = o.pen;
    else if (o.kind == Object::BrushObj) s_.brush = o.brush;
    else if (o.kind == Object::FontObj) {
      s_.font = o.font;
      s_.escapement = o.escapement;
    }
  }
  void Font(const Rec& r) {
    Object o;
    o.kind = Object::FontObj;
    const int height = r.i16(wmfcreatefont::HEIGHT);
    o.escapement = r.i16(wmfcreatefont::ESCAPEMENT);
    const int weight = r.i16(wmfcreatefont::WEIGHT);
    std::string face;
    // The record may end right after the name, short of the full 32 bytes, so each byte is looked
    // for before it is read.
    for (int i = 0; i < 32 && r.Holds(wmfcreatefont::FACE, i); ++i) {
      const char c = r.ch(wmfcreatefont::FACE, i);
      if (c == 0) break;
      face += c;
    }
    // The name is stored in single bytes and is read as Windows-1250, like the strings in Text.
    o.font = QFont(QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, face)));
    o.font.setPixelSize(std::max(1, height < 0 ? -height : height));
    o.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    o.font.setItalic(r.u8(wmfcreatefont::ITALIC) != 0);
    o.font.setUnderline(r.u8(wmfcreatefont::UNDERLINE) != 0);
    o.font.setStrikeOut(r.u8(wmfcreatefont::STRIKEOUT) != 0);
    o.font.setHintingPreference(QFont::PreferNoHinting);
    Create(std::move(o));
  }
  void Text(const Rec& r) {
    const double y = r.i16(wmfexttext::Y), x = r.i16(wmfexttext::X);
    const int count = r.i16(wmfexttext::COUNT);
    const std::uint16_t options = r.u16(wmfexttext::OPTIONS);
    // Must be tested before the count is cast to an unsigned size further down.
    if (count < 0) throw Fault{"záznam WMF má chybnou délku textu"};
    std::size_t at = wmfexttext::kSize;
    QRectF clip;
    if (options & 6) {  // ETO_OPAQUE or ETO_CLIPPED: the rectangle follows
      const Rec box = r.Part(at, wmfrect::kSize);
      clip = QRectF(QPointF(box.i16(wmfrect::LEFT), box.i16(wmfrect::TOP)),
                    QPointF(box.i16(wmfrect::RIGHT), box.i16(wmfrect::BOTTOM)));
      // The rectangle is stored only when one of the two options asks for it, and it pushes the
      // string back by its size. Both must be accounted for, or the string would be read from the
      // wrong place.
      at += wmfrect::kSize;
    }
    const std::uint8_t* text = r.Bytes(at, static_cast<std::size_t>(count));
    // The string is padded to a whole word: 5 characters occupy 6 bytes, and 4 occupy 4.
    at += static_cast<std::size_t>((count + 1) / 2 * 2);
    std::vector<double> dx;
    // No field announces the advances; they are there if the record is long enough to hold one for
    // each character behind the padded string.
    if (r.Size() >= at + static_cast<std::size_t>(count) * wmfdx::kSize) {
      const Rec advances = r.Part(at, static_cast<std::size_t>(count) * wmfdx::kSize);
      for (int i = 0; i < count; ++i) {
        dx.push_back(advances.Element(static_cast<std::size_t>(i), wmfdx::kSize).i16(wmfdx::DX));
      }
    }
    const QString qs = QString::fromStdString(
        core::ToUtf8(core::CodeTable::Windows1250, std::string_view(reinterpret_cast<const char*>(text),
                                                                    static_cast<std::size_t>(count))));
    p_.save();
    if (options & 4) p_.setClipRect(clip, Qt::IntersectClip);
    p_.setFont(s_.font);
    p_.setPen(s_.text_colour);
    p_.translate(x, y);
    if (s_.escapement != 0) p_.rotate(-s_.escapement / 10.0);
    const QFontMetricsF fm(s_.font, p_.device());
    // Decided once for measuring and for drawing. The converted string must still have one
    // character per advance, otherwise the font's own widths are used.
    const bool placed = dx.size() == static_cast<std::size_t>(qs.size());
    double total = 0;
    if (placed) {
      for (double d : dx) total += d;
    } else {
      total = fm.horizontalAdvance(qs);
    }
    double start = 0;
    // The wider masks are tested first, as centre contains the right bit and baseline the bottom
    // bit.
    if ((s_.text_align & kTaCentre) == kTaCentre) start = -total / 2;
    else if (s_.text_align & kTaRight) start = -total;
    double base = fm.ascent();
    if ((s_.text_align & kTaBaseline) == kTaBaseline) base = 0;
    else if (s_.text_align & kTaBottom) base = -fm.descent();
    if (placed) {
      double pos = start;
      for (qsizetype i = 0; i < qs.size(); ++i) {
        p_.drawText(QPointF(pos, base), QString(qs[i]));
        pos += dx[static_cast<std::size_t>(i)];
      }
    } else {
      p_.drawText(QPointF(start, base), qs);
    }
    p_.restore();
  }
};

}  // namespace

bool ReadWmfFrame(std::string_view bytes, EmfFrame& frame, std::string* error) {
  try {
    frame = ReadWmfHeader(bytes).frame;
    return true;
  } catch (const Fault& f) {
    if (error) *error = f.what;
    return false;
  }
}

bool PlayWmf(QPainter& painter, std::string_view bytes, const QRectF& target, std::string* error) {
  WmfHeader h;
  try {
    h = ReadWmfHeader(bytes);
  } catch (const Fault& f) {
    if (error) *error = f.what;
    return false;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QTransform base;
  base.translate(target.left(), target.top());
  base.scale(target.width() / h.frame.width, target.height() / h.frame.height);
  base.translate(-h.frame.left, -h.frame.top);
  // Map overwrites the painter's transform, so the caller's has to be multiplied in here or it
  // would be lost. It stands last and is applied last.
  base = base * painter.worldTransform();
  bool ok = true;
  try {
    // Built after the save above because the constructor already sets the painter's transform.
    WmfPlayer player(painter, h.objects, base, h.frame);
    std::size_t at = h.records;
    for (;;) {
      // The walk goes on until function 0 appears. Data that runs out before that is reported as a
      // failure, with the drawing up to there left in place.
      if (bytes.size() - at < wmfrec::kSize) throw Fault{"soubor WMF nemá záznam konce"};
      Rec head(data + at, bytes.size() - at);
      const std::uint64_t words = head.u32(wmfrec::WORDS);
      const std::uint16_t fn = head.u16(wmfrec::FUNCTION);
      // Checked for the end record too, and before the record is built, so Play receives only
      // records that lie wholly inside the buffer.
      if (words < 3 || words * 2 > bytes.size() - at) throw Fault{"záznam WMF má chybnou délku"};
      if (fn == 0) break;
      player.Play(fn, Rec(data + at, static_cast<std::size_t>(words * 2)));
      at += static_cast<std::size_t>(words * 2);
    }
  } catch (const Fault& f) {
    if (error) *error = f.what;
    ok = false;
  }
  painter.restore();
  return ok;
}

namespace {
bool IsEmf(std::string_view bytes) {
  // The four single bytes are the little-endian type 1 of the header record, and the text at
  // offset 40 is the signature that ReadHeader compares as a number. 44 bytes are just enough to
  // reach both; the full size check is left to ReadHeader.
  return bytes.size() >= 44 && static_cast<std::uint8_t>(bytes[0]) == 1 && bytes[1] == 0 && bytes[2] == 0 &&
         bytes[3] == 0 && bytes.substr(40, 4) == " EMF";
}
}  // namespace

bool ReadMetafileFrame(std::string_view bytes, EmfFrame& frame, std::string* error) {
  // Whatever isn't recognised as EMF is tried as WMF, so the error for an unknown format comes
  // from the WMF header check.
  return IsEmf(bytes) ? ReadEmfFrame(bytes, frame, error) : ReadWmfFrame(bytes, frame, error);
}

bool PlayMetafile(QPainter& painter, std::string_view bytes, const QRectF& target, std::string* error) {
  return IsEmf(bytes) ? PlayEmf(painter, bytes, target, error) : PlayWmf(painter, bytes, target, error);
}

}  // namespace pel::reportengine
