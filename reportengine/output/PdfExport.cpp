// The preview's PDF export. The pages are drawn by the same page drawing as
// the printer and the preview into the engine's own PDF writer, as vectors
// or as one picture each (black and white in the fax code, colour as JPEG
// or deflated), and PoDoFo then sets the document information, the version
// and the encryption on the finished document.

#include "reportengine/output/PdfExport.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <podofo/podofo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/EmfPlayer.h"
#include "reportengine/output/FaxCoding.h"
#include "reportengine/output/PdfAes256.h"
#include "reportengine/output/PdfPageWriter.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {
namespace {

constexpr int kResolution = 600;  // device units per inch of the drawing

// A point is 1/72 inch; a length in hundredths of an inch times 0.72.
int Points(int hundredths) { return static_cast<int>(std::nearbyint(hundredths * 0.72)); }

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// What the pages drawn as pictures keep from page to page. A black-and-
// white page is drawn on one grey sheet kept for the export, which is made
// white only within the boxes the page's drawing can reach (a page of text
// is mostly margin and gaps: filling, reading and coding all 35 million
// pixels of it was most of the export's time), and its pixels are packed
// into a sheet of one bit a pixel that stays white outside those boxes.
struct PictureSheets {
  QImage grey;
  int width = 0, height = 0;
  std::size_t stride = 0;  // of the packed sheet
  std::vector<std::uint8_t> bits, inked;  // the packed sheet; by row, whether a box reaches it
  std::vector<TRect> boxes;
  TGlyphMasks glyphs;
  bool jpeg = false;  // colour pages as JPEG (an export of more than five pages)
};

// The boxes of the page, on the sheet and widened to whole bytes of the
// packed rows, so that every pixel packed lies in a box made white.
void SheetBoxes(PictureSheets& sh) {
  std::size_t kept = 0;
  for (TRect b : sh.boxes) {
    b.left = std::max(0, b.left) & ~7;
    b.top = std::max(0, b.top);
    b.right = std::min(sh.width, (std::min(b.right, sh.width) + 7) & ~7);
    b.bottom = std::min(sh.height, b.bottom);
    if (b.left < b.right && b.top < b.bottom) sh.boxes[kept++] = b;
  }
  sh.boxes.resize(kept);
}

// One bit a pixel, black below half grey, as a threshold conversion gives,
// of the box's pixels.
void PackBox(PictureSheets& sh, const TRect& b) {
  const int bytes = (b.right - b.left) / 8;
  for (int y = b.top; y < b.bottom; ++y) {
    const uchar* in = sh.grey.constScanLine(y) + b.left;
    std::uint8_t* out = sh.bits.data() + static_cast<std::size_t>(y) * sh.stride + b.left / 8;
    sh.inked[static_cast<std::size_t>(y)] = 1;
    for (int k = 0; k < bytes; ++k, in += 8) {
      static_assert(std::endian::native == std::endian::little, "the pixels are read as a little-endian number");
      // Eight pixels at once: the top bit of each grey byte (at or above
      // half grey) gathered by one multiplication into one byte, the
      // leftmost pixel the highest bit. The bytes stand in memory as this
      // machine reads a number, lowest first.
      std::uint64_t eight;
      std::memcpy(&eight, in, sizeof eight);
      const std::uint64_t tops = (eight >> 7) & 0x0101010101010101ULL;
      *out++ = static_cast<std::uint8_t>((tops * 0x8040201008040201ULL) >> 56);
    }
    if (b.right - b.left > bytes * 8) {
      // The last pixels of a row that ends within a byte.
      unsigned v = 0xFF;
      for (int k = 0; b.left + bytes * 8 + k < b.right; ++k)
        if (in[k] < 128) v &= ~(0x80u >> k);
      *out = static_cast<std::uint8_t>(v);
    }
  }
}

// The black-and-white page coded for the file: drawn within its boxes,
// packed and coded in the two-dimensional fax code, and the packed sheet
// made white again where it was drawn.
std::string MonoPage(const TSestVystup& output, int page, PictureSheets& sh) {
  if (sh.grey.width() != sh.width || sh.grey.height() != sh.height) {
    sh.grey = QImage(sh.width, sh.height, QImage::Format_Grayscale8);
    sh.stride = static_cast<std::size_t>((sh.width + 7) / 8);
    sh.bits.assign(sh.stride * static_cast<std::size_t>(sh.height), 0xFF);
    sh.inked.assign(static_cast<std::size_t>(sh.height), 0);
  }
  if (sh.grey.isNull()) return {};
  output.InkBoxes(page, output.print_background, 6.0, sh.boxes, &sh.glyphs);
  SheetBoxes(sh);
  for (const TRect& b : sh.boxes)
    for (int y = b.top; y < b.bottom; ++y)
      std::memset(sh.grey.scanLine(y) + b.left, 0xFF, static_cast<std::size_t>(b.right - b.left));
  {
    QPainter p(&sh.grey);
    output.DrawPageOn(p, page, output.print_background, 6.0, sh.glyphs);
  }
  for (const TRect& b : sh.boxes) PackBox(sh, b);
  std::string coded = FaxGroup4(sh.bits.data(), sh.stride, sh.width, sh.height, sh.inked.data());
  for (const TRect& b : sh.boxes)
    for (int y = b.top; y < b.bottom; ++y) {
      std::memset(sh.bits.data() + static_cast<std::size_t>(y) * sh.stride + b.left / 8, 0xFF,
                  static_cast<std::size_t>((b.right - b.left + 7) / 8));
      sh.inked[static_cast<std::size_t>(y)] = 0;
    }
  return coded;
}

// A colour page (a background picture colours it) as its picture's bytes
// and the entries that say how they are coded: JPEG of quality 80 in an
// export of more than five pages, else deflated without loss.
bool ColourPage(const TSestVystup& output, int page, const PictureSheets& sh, std::string& entries,
                std::string& bytes) {
  QImage image(sh.width, sh.height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  {
    QPainter p(&image);
    output.DrawPageOn(p, page, output.print_background, 6.0);
  }
  if (sh.jpeg) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    if (writer.write(image)) {
      entries = "/ColorSpace/DeviceRGB/BitsPerComponent 8/Filter/DCTDecode";
      bytes.assign(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
      return true;
    }
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const auto row = static_cast<std::size_t>(rgb.width()) * 3;
  QByteArray pixels;
  pixels.reserve(static_cast<qsizetype>(row * static_cast<std::size_t>(rgb.height())));
  for (int y = 0; y < rgb.height(); ++y)
    pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<qsizetype>(row));
  // qCompress puts the length before zlib's own stream.
  const QByteArray packed = qCompress(pixels, 6);
  if (packed.size() <= 4) return false;
  entries = "/ColorSpace/DeviceRGB/BitsPerComponent 8/Filter/FlateDecode";
  bytes.assign(packed.constData() + 4, static_cast<std::size_t>(packed.size() - 4));
  return true;
}

// The engine's own writer for vector pages, on A4 sheets as Qt's has them.
void PdfSetUpWriter(TPdfPageWriter& writer, const TPdfExportSettings& s) {
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
  if (s.landscape)
    writer.SetPageSize(a4.height(), a4.width());
  else
    writer.SetPageSize(a4.width(), a4.height());
}

// Where a sheet's page begins: at the margins, in device units.
QPointF SheetOrigin(const TPdfExportSettings& s) {
  const double to_device = kResolution / 72.0;
  return {Points(s.left_margin) * to_device, Points(s.top_margin) * to_device};
}

// One report page on a new sheet of the engine's own writer as one
// picture of 600 pixels an inch at the margins, black and white (one bit a
// pixel) unless a background picture colours it.
bool PdfPictureSheet(TPdfPageWriter& writer, const TSestVystup& output, int page, const TPdfExportSettings& s,
                     PictureSheets& sh, std::string* error) {
  if (!writer.NewPage()) return Fail(error, "PDF nelze pokračovat");
  sh.width = static_cast<int>(std::nearbyint(6.0 * output.page_width));
  sh.height = static_cast<int>(std::nearbyint(6.0 * output.page_height));
  const bool colour = output.print_background && !output.backgrounds.empty();
  std::string entries, bytes;
  if (colour) {
    if (!ColourPage(output, page, sh, entries, bytes)) return Fail(error, "Obraz stránky nelze vytvořit");
  } else {
    bytes = MonoPage(output, page, sh);
    if (bytes.empty()) return Fail(error, "Obraz stránky nelze vytvořit");
    entries = "/ColorSpace/DeviceGray/BitsPerComponent 1/Filter/CCITTFaxDecode/DecodeParms<</K -1/Columns " +
              std::to_string(sh.width) + "/Rows " + std::to_string(sh.height) + ">>";
  }
  writer.Draw(SheetOrigin(s));
  // The picture covers the page at its own size: 600 pixels an inch.
  writer.EncodedImage(QRectF(0, 0, sh.width * kResolution / 600.0, sh.height * kResolution / 600.0), sh.width,
                      sh.height, entries, bytes);
  return true;
}

// One report page on a new sheet of the engine's own writer as vectors
// (texts, lines and the pictures, each picture one image of the file
// however many pages show it), written straight into the page's content.
bool PdfWriteSheet(TPdfPageWriter& writer, TPdfPageSeries& series, const TSestVystup& output, int page,
                   const TPdfExportSettings& s, std::string* error) {
  if (!writer.NewPage()) return Fail(error, "PDF nelze pokračovat");
  const QPointF origin = SheetOrigin(s);
  series.Draw(output, writer, page, origin.x(), origin.y());
  return true;
}

// The vector pages through the engine's own writer.
bool DrawVectorPages(const TSestVystup& output, const TPdfExportSettings& s, QByteArray& bytes, std::string* error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer(buffer, s.for_signing ? '4' : '5', kResolution);
  PdfSetUpWriter(writer, s);
  TPdfPageSeries series;
  for (int page : s.pages) {
    if (page < 0 || page >= output.PageCount()) continue;
    if (!PdfWriteSheet(writer, series, output, page, s, error)) return false;
  }
  if (writer.PageCount() == 0) return Fail(error, "Sestava nemá žádnou stránku");
  return writer.Finish() || Fail(error, "PDF nelze dokončit");
}

bool DrawPages(const TSestVystup& output, const TPdfExportSettings& s, QByteArray& bytes, std::string* error) {
  if (!s.as_images) return DrawVectorPages(output, s, bytes, error);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer(buffer, s.for_signing ? '4' : '5', kResolution);
  PdfSetUpWriter(writer, s);
  PictureSheets sheets;
  sheets.jpeg = std::count_if(s.pages.begin(), s.pages.end(),
                              [&](int p) { return p >= 0 && p < output.PageCount(); }) > 5;
  for (int page : s.pages) {
    if (page < 0 || page >= output.PageCount()) continue;
    if (!PdfPictureSheet(writer, output, page, s, sheets, error)) return false;
  }
  if (writer.PageCount() == 0) return Fail(error, "Sestava nemá žádnou stránku");
  return writer.Finish() || Fail(error, "PDF nelze dokončit");
}

// The sheet of a stored page: the page at its own size with the margins
// around it, the page drawn at them. A layout may place a text past the
// printable area into the margin (the employer's name, the print date at
// the right edge), and a sheet only as large as the page cut it there, as
// the printer form's did. The size goes to Qt upright, its turn by the
// layout: a size within a point or so of a standard paper is that paper
// (as the file was before it had a writer of its own), and a landscape
// size would be taken for the upright paper it comes nearest to.
struct MetafileSheet {
  QPageLayout layout;
  QRectF target;  // the page on the sheet, in device units
};

MetafileSheet SheetOfMetafile(const EmfFrame& frame, const TPdfExportSettings& s) {
  const QSizeF page(frame.width / frame.dpi_x, frame.height / frame.dpi_y);  // inches
  const double left = std::max(s.left_margin, 0) / 100.0, top = std::max(s.top_margin, 0) / 100.0;
  const QSizeF inches(page.width() + left + std::max(s.right_margin, 0) / 100.0,
                      page.height() + top + std::max(s.bottom_margin, 0) / 100.0);
  const bool landscape = inches.width() > inches.height();
  const QSizeF upright = landscape ? inches.transposed() : inches;
  return {QPageLayout(QPageSize(upright * 72.0, QPageSize::Point),
                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                      QPageLayout::Point),
          QRectF(left * kResolution, top * kResolution, page.width() * kResolution, page.height() * kResolution)};
}

// Stored metafile pages as vectors through the engine's own writer, each
// page at its metafile's size.
bool DrawVectorMetafiles(const std::vector<std::string>& pages, const TPdfExportSettings& s, QByteArray& bytes,
                         std::string* error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  TPdfPageWriter writer(buffer, s.for_signing ? '4' : '5', kResolution);
  QPainter painter;
  for (const std::string& page : pages) {
    EmfFrame frame;
    std::string why;
    if (!ReadMetafileFrame(page, frame, &why)) return Fail(error, "Stránka není metasoubor: " + why);
    const MetafileSheet sheet = SheetOfMetafile(frame, s);
    const QSizeF points = sheet.layout.fullRect(QPageLayout::Point).size();
    writer.SetPageSize(points.width(), points.height());
    if (!writer.NewPage()) return Fail(error, "PDF nelze pokračovat");
    if (!painter.isActive() && !painter.begin(&writer)) return Fail(error, "PDF nelze začít");
    const QRectF& target = sheet.target;
    if (!PlayMetafile(painter, page, target, &why)) return Fail(error, "Stránku nelze přehrát: " + why);
  }
  if (writer.PageCount() == 0) return Fail(error, "Sestava nemá žádnou stránku");
  painter.end();
  return writer.Finish() || Fail(error, "PDF nelze dokončit");
}

// Stored metafile pages as vectors, or as one picture each through Qt's writer.
bool DrawMetafiles(const std::vector<std::string>& pages, const TPdfExportSettings& s, QByteArray& bytes,
                   std::string* error) {
  if (!s.as_images) return DrawVectorMetafiles(pages, s, bytes, error);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("KOVRA, s.r.o."));
  writer.setResolution(kResolution);
  QPainter painter;
  bool first = true;
  for (const std::string& page : pages) {
    EmfFrame frame;
    std::string why;
    if (!ReadMetafileFrame(page, frame, &why)) return Fail(error, "Stránka není metasoubor: " + why);
    const MetafileSheet sheet = SheetOfMetafile(frame, s);
    writer.setPageLayout(sheet.layout);
    if (first) {
      if (!painter.begin(&writer)) return Fail(error, "PDF nelze začít");
    } else if (!writer.newPage()) {
      return Fail(error, "PDF nelze pokračovat");
    }
    first = false;
    const QRectF& target = sheet.target;
    QImage picture(static_cast<int>(std::ceil(frame.width)), static_cast<int>(std::ceil(frame.height)),
                   QImage::Format_RGB32);
    if (picture.isNull()) return Fail(error, "Obraz stránky nelze vytvořit");
    picture.fill(Qt::white);
    bool played = false;
    {
      QPainter p(&picture);
      played = PlayMetafile(p, page, QRectF(0, 0, picture.width(), picture.height()), &why);
    }
    painter.drawImage(target, picture);
    if (!played) return Fail(error, "Stránku nelze přehrát: " + why);
  }
  if (first) return Fail(error, "Sestava nemá žádnou stránku");
  painter.end();
  return true;
}

bool FinishPdf(const QByteArray& drawn, const TPdfExportSettings& s, std::string& out, std::string* error);

}  // namespace

bool WriteMetafilePdf(const std::vector<std::string>& metafiles, const TPdfExportSettings& s, std::string& out,
                      std::string* error) {
  out.clear();
  EnsureGuiApplication();
  QByteArray drawn;
  if (!DrawMetafiles(metafiles, s, drawn, error)) return false;
  return FinishPdf(drawn, s, out, error);
}

bool WritePdfExport(const TSestVystup& output, const TPdfExportSettings& s, std::string& out, std::string* error) {
  out.clear();
  if (output.page_width <= 0 || output.page_height <= 0) return Fail(error, "Sestava nemá rozměr stránky");
  EnsureGuiApplication();
  QByteArray drawn;
  if (!DrawPages(output, s, drawn, error)) return false;
  return FinishPdf(drawn, s, out, error);
}

namespace {

bool FinishPdf(const QByteArray& drawn, const TPdfExportSettings& s, std::string& out, std::string* error) {
  try {
    using namespace PoDoFo;
    PdfError::EnableDebug(false);
    PdfError::EnableLogging(false);
    PdfMemDocument doc;
    doc.LoadFromBuffer(drawn.constData(), drawn.size());
    PdfInfo* info = doc.GetInfo();
    // The information keeps its diacritics: the library writes a text
    // outside the PDF's own alphabet as UTF-16, which every reader shows.
    const auto text = [](const std::string& utf8) { return PdfString(reinterpret_cast<const pdf_utf8*>(utf8.c_str())); };
    if (!s.author.empty()) info->SetAuthor(text(s.author));
    info->SetTitle(text(s.title.empty() ? std::string("KOVRA, s.r.o. - sestava ") : s.title));
    info->SetSubject(text(s.subject));
    info->SetProducer(PdfString("KOVRA, s.r.o."));
    info->SetCreator(PdfString("KOVRA, s.r.o."));
    // AES-256 takes the place of 128-bit RC4, which no longer protects
    // anything; a reader needs PDF 1.7 (extension level 8) for it.
    EPdfVersion version = s.for_signing ? ePdfVersion_1_4 : ePdfVersion_1_5;
    PdfRefCountedBuffer written;
    PdfOutputDevice device(&written);
    PdfEncryptedWriter writer(&doc.GetObjects(), doc.GetTrailer());
    if (!s.password.empty()) {
      version = ePdfVersion_1_7;
      const int allowed = PdfEncrypt::ePdfPermissions_Print | PdfEncrypt::ePdfPermissions_HighPrint |
                          PdfEncrypt::ePdfPermissions_Copy | PdfEncrypt::ePdfPermissions_Accessible |
                          PdfEncrypt::ePdfPermissions_FillAndSign | PdfEncrypt::ePdfPermissions_DocAssembly;
      // Nobody is given an owner's password: the open password opens the
      // file with the permissions above, and no password opens more.
      EncryptPdfAes256(doc, writer, s.password, std::string(), allowed);
    }
    writer.SetPdfVersion(version);
    writer.SetWriteMode(ePdfWriteMode_Compact);
    // Classic cross-reference tables in every version: the library's
    // cross-reference streams hold one entry more than their /Size, which
    // checking readers refuse.
    writer.SetUseXRefStream(false);
    writer.Write(&device);
    out.assign(written.GetBuffer(), device.GetLength());
  } catch (const PoDoFo::PdfError& e) {
    out.clear();
    return Fail(error, std::string("PDF: ") + PoDoFo::PdfError::ErrorName(e.GetError()));
  } catch (const std::exception& e) {
    out.clear();
    return Fail(error, e.what());
  }
  return !out.empty();
}

// What the PDF writer writes, passed on to the file: the first line names
// the version the export asks for, and the last bytes are kept, for the
// trailer that the update of the information refers to.
class PdfPassingDevice : public QIODevice {
 public:
  PdfPassingDevice(QIODevice& target, char version) : target_(target), version_(version) {}
  [[nodiscard]] bool isSequential() const override { return true; }
  [[nodiscard]] qint64 Written() const { return written_; }
  [[nodiscard]] const std::string& Tail() const { return tail_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  // Only the header of the file's first write is copied, to set its
  // version; every byte after it passes as it is given, and of a write
  // longer than the tail kept only its last bytes are kept.
  qint64 writeData(const char* data, qint64 size) override {
    const auto n = static_cast<std::size_t>(size);
    if (written_ == 0 && n >= 8 && std::memcmp(data, "%PDF-1.", 7) == 0) {
      char header[8];
      std::memcpy(header, data, 8);
      header[7] = version_;
      if (target_.write(header, 8) != 8 || target_.write(data + 8, size - 8) != size - 8) return -1;
    } else if (target_.write(data, size) != size) {
      return -1;
    }
    written_ += size;
    constexpr std::size_t kKept = 4096;
    if (n >= kKept) {
      tail_.assign(data + n - kKept, kKept);
    } else {
      tail_.append(data, n);
      if (tail_.size() > 2 * kKept) tail_.erase(0, tail_.size() - kKept);
    }
    return size;
  }

 private:
  QIODevice& target_;
  char version_;
  qint64 written_ = 0;
  std::string tail_;
};

// A text of the document information as UTF-16 with its byte-order mark,
// which every reader shows with its diacritics.
std::string PdfTextString(const std::string& utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string out = "<FEFF";
  char hex[8];
  for (QChar c : text) {
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c.unicode()));
    out += hex;
  }
  return out + ">";
}

// The number after `key` in the text from `from` on; -1 when missing.
long long PdfNumberAfter(const std::string& text, const std::string& key, std::size_t from) {
  const std::size_t at = text.find(key, from);
  if (at == std::string::npos) return -1;
  std::size_t i = at + key.size();
  while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
  long long value = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    any = true;
  }
  return any ? value : -1;
}

// The update that gives a finished file its document information: a new
// information object, its cross-reference entry and a trailer pointing
// back to the file's own. Empty when the file's trailer cannot be read.
std::string PdfInformationUpdate(const std::string& tail, qint64 file_size, const TPdfExportSettings& s) {
  const std::size_t trailer = tail.rfind("trailer");
  if (trailer == std::string::npos) return {};
  const long long size = PdfNumberAfter(tail, "/Size", trailer);
  const long long root = PdfNumberAfter(tail, "/Root", trailer);
  const long long previous = PdfNumberAfter(tail, "startxref", trailer);
  if (size <= 0 || root <= 0 || previous <= 0) return {};
  std::string info = "<<\n/Title " + PdfTextString(s.title.empty() ? std::string("KOVRA, s.r.o. - sestava ") : s.title) +
                     "\n/Subject " + PdfTextString(s.subject) + "\n";
  if (!s.author.empty()) info += "/Author " + PdfTextString(s.author) + "\n";
  info += "/Producer (KOVRA, s.r.o.)\n/Creator (KOVRA, s.r.o.)\n/CreationDate (D:" +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + ")\n>>";
  // The file ends with a line end, so the update starts on a line of its own.
  std::string update = std::to_string(size) + " 0 obj\n" + info + "\nendobj\n";
  const long long xref = file_size + static_cast<long long>(update.size());
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(file_size));
  update += "xref\n" + std::to_string(size) + " 1\n" + entry;
  update += "trailer\n<<\n/Size " + std::to_string(size + 1) + "\n/Root " + std::to_string(root) + " 0 R\n/Info " +
            std::to_string(size) + " 0 R\n/Prev " + std::to_string(previous) + "\n>>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
  return update;
}

}  // namespace

struct TPdfFileWriter::Device {
  QSaveFile file;
  QByteArray held;  // a file to be encrypted is drawn here first
  QBuffer buffer{&held};
  std::unique_ptr<PdfPassingDevice> passing;
  std::unique_ptr<TPdfPageWriter> own;
  TPdfPageSeries series;
  PictureSheets sheets;  // what pages drawn as pictures keep
};

TPdfFileWriter::TPdfFileWriter(TPdfExportSettings settings) : settings_(std::move(settings)) {}

TPdfFileWriter::~TPdfFileWriter() {
  if (!device_) return;
  device_->file.cancelWriting();
}

bool TPdfFileWriter::Begin(const std::string& file_name, std::string* error) {
  EnsureGuiApplication();
  device_ = std::make_unique<Device>();
  pages_ = 0;
  device_->file.setFileName(QString::fromStdString(file_name));
  if (!device_->file.open(QIODevice::WriteOnly)) {
    device_.reset();
    return Fail(error, "PDF nelze vytvořit: " + file_name);
  }
  const bool encrypted = !settings_.password.empty();
  if (encrypted) device_->buffer.open(QIODevice::WriteOnly);
  QIODevice& target = encrypted ? static_cast<QIODevice&>(device_->buffer) : device_->file;
  device_->passing = std::make_unique<PdfPassingDevice>(target, settings_.for_signing ? '4' : '5');
  device_->passing->open(QIODevice::WriteOnly);
  device_->own = std::make_unique<TPdfPageWriter>(*device_->passing, settings_.for_signing ? '4' : '5', kResolution);
  PdfSetUpWriter(*device_->own, settings_);
  return true;
}

bool TPdfFileWriter::AddPage(const TSestVystup& output, int page, std::string* error) {
  if (!device_) return Fail(error, "PDF nebyl začat");
  if (page < 0 || page >= output.PageCount() || output.page_width <= 0 || output.page_height <= 0)
    return Fail(error, "Stránka sestavy neexistuje");
  if (settings_.as_images) {
    if (!PdfPictureSheet(*device_->own, output, page, settings_, device_->sheets, error)) return false;
  } else if (!PdfWriteSheet(*device_->own, device_->series, output, page, settings_, error)) {
    return false;
  }
  ++pages_;
  return true;
}

bool TPdfFileWriter::Finish(std::string* error) {
  if (!device_ || pages_ == 0) {
    device_.reset();
    return Fail(error, "Sestava nemá žádnou stránku");
  }
  Device& d = *device_;
  bool ok = d.own->Finish();
  std::string why = "PDF nelze dokončit";
  if (ok && !settings_.password.empty()) {
    d.passing->close();
    std::string out;
    ok = FinishPdf(d.held, settings_, out, &why) &&
         d.file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
  } else if (ok) {
    const std::string update = PdfInformationUpdate(d.passing->Tail(), d.passing->Written(), settings_);
    ok = !update.empty() && d.file.write(update.data(), static_cast<qint64>(update.size())) ==
                                static_cast<qint64>(update.size());
  }
  ok = ok && d.file.commit();
  if (!ok) d.file.cancelWriting();
  device_.reset();
  return ok || Fail(error, why);
}

}  // namespace pel::reportengine
