// The preview's PDF export. Qt draws the pages (the same page drawing as the
// printer and the preview), PoDoFo then sets the document information, the
// version and the encryption on the finished document.

#include "reportengine/output/PdfExport.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <openssl/rand.h>
#include <podofo/podofo.h>

#include <cmath>
#include <exception>
#include <stdexcept>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/EmfPlayer.h"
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

// The page as a picture of 600 per inch: black and white unless a
// background picture colours it.
QImage PagePicture(const TSestVystup& output, int page) {
  const int w = static_cast<int>(std::nearbyint(6.0 * output.page_width));
  const int h = static_cast<int>(std::nearbyint(6.0 * output.page_height));
  const bool colour = output.print_background && !output.backgrounds.empty();
  // Black and white pages are drawn in 8-bit grey: a quarter of the
  // memory of RGB32 at 600 per inch, and no slower over a whole export.
  QImage image(w, h, colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  {
    QPainter p(&image);
    output.DrawPageOn(p, page, output.print_background, 6.0);
  }
  return colour ? image : image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

bool DrawPages(const TSestVystup& output, const TPdfExportSettings& s, QByteArray& bytes, std::string* error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("KOVRA, s.r.o."));
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Point));
  const double to_device = kResolution / 72.0;
  const QPointF offset(Points(s.left_margin) * to_device, Points(s.top_margin) * to_device);
  QPainter painter;
  bool first = true;
  for (int page : s.pages) {
    if (page < 0 || page >= output.PageCount()) continue;
    if (first) {
      if (!painter.begin(&writer)) return Fail(error, "PDF nelze začít");
    } else if (!writer.newPage()) {
      return Fail(error, "PDF nelze pokračovat");
    }
    first = false;
    painter.save();
    painter.translate(offset);
    if (s.as_images) {
      QImage picture = PagePicture(output, page);
      if (picture.isNull()) return Fail(error, "Obraz stránky nelze vytvořit");
      // The picture covers the page at its own size: 600 pixels an inch.
      painter.drawImage(QRectF(0, 0, picture.width() * kResolution / 600.0, picture.height() * kResolution / 600.0),
                        picture);
    } else {
      output.DrawPageOn(painter, page, output.print_background, 6.0);
    }
    painter.restore();
  }
  if (first) return Fail(error, "Sestava nemá žádnou stránku");
  painter.end();
  return true;
}

bool DrawMetafiles(const std::vector<std::string>& pages, const TPdfExportSettings& s, QByteArray& bytes,
                   std::string* error) {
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
    const QSizeF inches(frame.width / frame.dpi_x, frame.height / frame.dpi_y);
    writer.setPageLayout(QPageLayout(QPageSize(inches * 72.0, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    if (first) {
      if (!painter.begin(&writer)) return Fail(error, "PDF nelze začít");
    } else if (!writer.newPage()) {
      return Fail(error, "PDF nelze pokračovat");
    }
    first = false;
    const QRectF target(0, 0, inches.width() * kResolution, inches.height() * kResolution);
    bool played = false;
    if (s.as_images) {
      QImage picture(static_cast<int>(std::ceil(frame.width)), static_cast<int>(std::ceil(frame.height)),
                     QImage::Format_RGB32);
      if (picture.isNull()) return Fail(error, "Obraz stránky nelze vytvořit");
      picture.fill(Qt::white);
      {
        QPainter p(&picture);
        played = PlayMetafile(p, page, QRectF(0, 0, picture.width(), picture.height()), &why);
      }
      painter.drawImage(target, picture);
    } else {
      played = PlayMetafile(painter, page, target, &why);
    }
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

std::string PdfOwnerPassword() {
  unsigned char raw[24];
  if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("Náhodné heslo nelze vytvořit");
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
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
    std::unique_ptr<PdfEncrypt> encrypt;
    if (!s.password.empty()) {
      version = ePdfVersion_1_7;
      const int allowed = PdfEncrypt::ePdfPermissions_Print | PdfEncrypt::ePdfPermissions_HighPrint |
                          PdfEncrypt::ePdfPermissions_Copy | PdfEncrypt::ePdfPermissions_Accessible |
                          PdfEncrypt::ePdfPermissions_FillAndSign | PdfEncrypt::ePdfPermissions_DocAssembly;
      encrypt.reset(PdfEncrypt::CreatePdfEncrypt(s.password, PdfOwnerPassword(), allowed,
                                                 PdfEncrypt::ePdfEncryptAlgorithm_AESV3R6,
                                                 PdfEncrypt::ePdfKeyLength_256));
    }
    PdfRefCountedBuffer written;
    PdfOutputDevice device(&written);
    PdfWriter writer(&doc.GetObjects(), doc.GetTrailer());
    writer.SetPdfVersion(version);
    writer.SetWriteMode(ePdfWriteMode_Compact);
    // Classic cross-reference tables in every version: the library's
    // cross-reference streams hold one entry more than their /Size, which
    // checking readers refuse.
    writer.SetUseXRefStream(false);
    if (encrypt) writer.SetEncrypted(*encrypt);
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

}  // namespace

}  // namespace pel::reportengine
