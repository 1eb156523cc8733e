// The preview's PDF export checked by the document's structure: pages and
// their media boxes, the information texts, the version and cross-reference
// form, the encryption dictionary, and the text poppler extracts.

#include <gtest/gtest.h>
#include <podofo/podofo.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "reportengine/output/PdfAes256.h"
#include "reportengine/output/PdfExport.h"
#include "reportengine/tests/report_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::reportengine {
namespace {

using namespace testing;
using PoDoFo::PdfMemDocument;

std::string InfoText(PdfMemDocument& doc, const char* key) {
  const PoDoFo::PdfObject* o = doc.GetInfo()->GetObject()->GetDictionary().GetKey(PoDoFo::PdfName(key));
  return o && o->IsString() ? o->GetString().GetStringUtf8() : std::string();
}

// What one of poppler's tools says of the file.
std::string Poppler(const std::string& tool, const std::string& file, const std::string& password) {
  std::string command = tool + (tool == "pdftotext" ? " -q " : " ") + (password.empty() ? "" : "-upw '" + password + "' ") + "'" + file + "'" +
                        (tool == "pdftotext" ? " -" : "");
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  if (!pipe) return text;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
  return text;
}

// The text of the file through pdftotext.
std::string ExtractedText(const std::string& file, const std::string& password) {
  return Poppler("pdftotext", file, password);
}

// A picture that does not pack: a file that draws it is some hundred KB a
// page.
QImage NoisePicture() {
  QImage noise(640, 480, QImage::Format_RGB32);
  std::uint32_t state = 12345;
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, 0xFF000000u | (state >> 8));
    }
  return noise;
}

class PdfExport : public ::testing::Test {
 protected:
  void SetUp() override {
    PoDoFo::PdfError::EnableDebug(false);
    EnsureGuiApplication();
    ResetPageSettings();
    report.SetData({"F0", "F1"}, {}, NumberedRows(3));
    report.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 1000, 1),
                        TextLine("T", 2, "1", 10, 10, 400, 30, "", 0, 15, "Arial", 12, 0)});
    ASSERT_EQ(report.RunLayout(true), TSestError::seOK);
    ASSERT_EQ(report.output->PageCount(), 3);
    settings.pages = {0, 2};
    settings.left_margin = 50;
    settings.top_margin = 100;
    settings.author = "Mzdová účetní";
    settings.subject = "Výplatní_lístky";
  }
  void TearDown() override { ResetPageSettings(); }

  std::string Write(const std::string& name) {
    std::string bytes, error;
    EXPECT_TRUE(WritePdfExport(*report.output, settings, bytes, &error)) << error;
    std::string file = dir.path() + name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  samples::TempDir dir;
  TSestava report;
  TPdfExportSettings settings;
};

TEST_F(PdfExport, VectorPagesOnA4WithTheirInformationAndTexts) {
  struct Case {
    bool for_signing, landscape;
    const char* header;
    bool xref_stream;
    double width, height;
  } cases[] = {{false, false, "%PDF-1.5", false, 595, 842}, {true, true, "%PDF-1.4", false, 842, 595}};
  for (const auto& c : cases) {
    settings.for_signing = c.for_signing;
    settings.landscape = c.landscape;
    std::string file = Write("v.pdf");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 8), c.header);
    EXPECT_EQ(bytes.find("/XRef") != std::string::npos, c.xref_stream);
    PdfMemDocument doc(file.c_str());
    ASSERT_EQ(doc.GetPageCount(), 2);
    PoDoFo::PdfRect box = doc.GetPage(1)->GetMediaBox();
    EXPECT_NEAR(box.GetWidth(), c.width, 1);
    EXPECT_NEAR(box.GetHeight(), c.height, 1);
    EXPECT_EQ(InfoText(doc, "Title"), "KOVRA, s.r.o. - sestava ");
    EXPECT_EQ(InfoText(doc, "Author"), "Mzdová účetní");
    EXPECT_EQ(InfoText(doc, "Subject"), "Výplatní_lístky");
    EXPECT_EQ(InfoText(doc, "Producer"), "KOVRA, s.r.o.");
    EXPECT_EQ(doc.GetEncrypt(), nullptr);
    // Pages 1 and 3 of the report, in vectors: their texts come back.
    std::string text = ExtractedText(file, "");
    EXPECT_NE(text.find("Jméno 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Jméno 2"), std::string::npos);
    EXPECT_NE(text.find("Jméno 3"), std::string::npos);
  }
}

TEST_F(PdfExport, APasswordEncryptsWithAes256) {
  settings.password = "Tajne-123";
  std::string file = Write("p.pdf");
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.7");
  EXPECT_EQ(bytes.find("Jméno"), std::string::npos);
  EXPECT_EQ(bytes.find("Mzdov"), std::string::npos);  // the information is encrypted too

  PdfMemDocument doc;
  try {
    doc.Load(file.c_str());
    FAIL() << "opened without its password";
  } catch (const PoDoFo::PdfError& e) {
    ASSERT_EQ(e.GetError(), PoDoFo::ePdfError_InvalidPassword);
  }
  EXPECT_THROW(doc.SetPassword("jine"), PoDoFo::PdfError);
  ASSERT_NO_THROW(doc.SetPassword("Tajne-123"));
  // The encryption dictionary: AES with a 256-bit key, revision 6.
  ASSERT_NE(doc.GetEncrypt(), nullptr);
  EXPECT_EQ(doc.GetEncrypt()->GetEncryptAlgorithm(), PoDoFo::PdfEncrypt::ePdfEncryptAlgorithm_AESV3R6);
  EXPECT_EQ(doc.GetEncrypt()->GetKeyLength(), 256);
  EXPECT_NE(bytes.find("/V 5"), std::string::npos);
  EXPECT_NE(bytes.find("/R 6"), std::string::npos);
  EXPECT_EQ(doc.GetPageCount(), 2);
  const std::string info = Poppler("pdfinfo", file, "Tajne-123");
  EXPECT_NE(info.find("Author:          Mzdová účetní\n"), std::string::npos) << info;
  // The open password opens, and no more: the owner's is another one.
  const auto encryption = testsupport::RunTool({"qpdf", "--password=Tajne-123", "--show-encryption", file});
  EXPECT_EQ(encryption.exit_code, 0) << encryption.output;
  EXPECT_EQ(encryption.output.find("owner password"), std::string::npos) << encryption.output;
  EXPECT_NE(ExtractedText(file, "Tajne-123").find("Jméno 3"), std::string::npos);
  EXPECT_EQ(ExtractedText(file, "jine").find("Jméno"), std::string::npos);
}

// The keys made through OpenSSL are checked by the PDF library's own
// derivation: the user's and the owner's password each find the file's key,
// another password none, whatever the password's characters and length.
TEST(PdfAes256, TheLibrarysOwnDerivationFindsTheKeyFromEitherPassword) {
  const std::string longest(127, 'k');
  const struct {
    std::string user, owner;
  } cases[] = {
      {"Tajne-123", "Vlastnik-9"},
      {"Žluťoučký kůň", "ÚČETNÍ ŠÁRKA"},
      {"x", std::string(48, 'q')},
      {longest, longest + "zbytek se nepočítá"},
      {"Bez-vlastnika", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    std::string key;
    const PoDoFo::PdfObject dictionary{
        PdfAes256Dictionary(c.user, c.owner, PoDoFo::PdfEncrypt::ePdfPermissions_Print, key)};
    const PoDoFo::PdfString id("0123456789abcdef");
    for (const std::string& password : {c.user, c.owner}) {
      if (password.empty()) continue;
      std::unique_ptr<PoDoFo::PdfEncrypt> theirs(PoDoFo::PdfEncrypt::CreatePdfEncrypt(&dictionary));
      ASSERT_TRUE(theirs->Authenticate(password, id)) << password;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(theirs->GetEncryptionKey()), 32), key);
      EXPECT_EQ(theirs->GetRevision(), 6);
      EXPECT_EQ(theirs->GetPValue() & PoDoFo::PdfEncrypt::ePdfPermissions_Print,
                PoDoFo::PdfEncrypt::ePdfPermissions_Print);
    }
    std::unique_ptr<PoDoFo::PdfEncrypt> theirs(PoDoFo::PdfEncrypt::CreatePdfEncrypt(&dictionary));
    EXPECT_FALSE(theirs->Authenticate("0" + c.user, id));
    EXPECT_FALSE(theirs->Authenticate("", id));
  }
}

TEST_F(PdfExport, PicturePagesHoldOneImageEachAndNoText) {
  settings.as_images = true;
  settings.pages = {1};
  std::string file = Write("i.pdf");
  PdfMemDocument doc(file.c_str());
  ASSERT_EQ(doc.GetPageCount(), 1);
  int images = 0;
  for (const PoDoFo::PdfObject* o : doc.GetObjects()) {
    if (o->IsDictionary() && o->GetDictionary().HasKey("Subtype") &&
        o->GetDictionary().GetKey("Subtype")->IsName() &&
        o->GetDictionary().GetKey("Subtype")->GetName().GetName() == "Image") {
      ++images;
      // Black and white at 600 per inch, one bit a pixel, not a JPEG.
      EXPECT_EQ(o->GetDictionary().GetKeyAsLong("Width"), 826 * 6);
      EXPECT_EQ(o->GetDictionary().GetKeyAsLong("BitsPerComponent"), 1);
      const PoDoFo::PdfObject* filter = o->GetDictionary().GetKey("Filter");
      EXPECT_FALSE(filter && filter->IsName() && filter->GetName().GetName() == "DCTDecode");
    }
  }
  EXPECT_GE(images, 1);
  EXPECT_EQ(ExtractedText(file, "").find("Jméno"), std::string::npos);
  // The page still shows its text in black on white, as the same page
  // exported as vectors does: about as many dark pixels, and a white corner.
  const auto dark_pixels = [&](const std::string& pdf, const std::string& name, int& corner) {
    const std::string pixels = testsupport::PdfPageInGrey(pdf, 1, 100, dir.path() + name).pixels;
    EXPECT_FALSE(pixels.empty()) << "pdftoppm drew nothing of " << pdf;
    corner = pixels.empty() ? -1 : static_cast<unsigned char>(pixels.back());
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                          [](char p) { return static_cast<unsigned char>(p) < 128; }));
  };
  settings.as_images = false;
  const std::string vectors = Write("v.pdf");
  int corner = 0, vector_corner = 0;
  const int dark = dark_pixels(file, "picture", corner), vector_dark = dark_pixels(vectors, "vectors", vector_corner);
  EXPECT_GE(corner, 250);
  EXPECT_GT(vector_dark, 5);
  EXPECT_GT(dark, vector_dark / 2);
  EXPECT_LT(dark, vector_dark * 2);
}

// A picture page holds, pixel for pixel, the page drawn whole on a white
// sheet of 600 per inch and cut at half grey: texts in several sizes and
// styles, bold and italic ones reaching past their boxes' ends, close
// together and touching each other's boxes, framed and at the page's
// edges, so that nothing drawn is lost outside what is made white, and no
// glyph stands otherwise than the painter draws it.
TEST_F(PdfExport, APicturePageIsThePageDrawnWholeAtHalfGrey) {
  TSestava r;
  r.SetData({"F0", "F1"}, {}, NumberedRows(2));
  r.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 1160, 1),
                 TextLine("T", 1, "0", 0, 0, 300, 40, "Žluťoučký kůň úpěl", 0, 15, "Arial", 14, 0),
                 TextLine("T", 1, "0", 280, 30, 60, 20, "Přetékající text za okraj", 0, 0, "Arial", 10, 3),
                 TextLine("T", 1, "0", 300, 30, 200, 25, "Ďábelské ódy", 0, 5, "Times New Roman", 24, 1),
                 TextLine("T", 2, "F1", 10, 200, 400, 30, "", 0, 8, "Courier New", 8, 2),
                 TextLine("T", 1, "0", 700, 1100, 126, 60, "Konec", 0, 15, "Arial", 36, 1)});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 2);
  const TSestVystup& out = *r.output;
  settings.as_images = true;
  settings.pages = {1};
  std::string bytes, error;
  ASSERT_TRUE(WritePdfExport(out, settings, bytes, &error)) << error;
  const std::string file = dir.path() + "whole.pdf";
  std::ofstream(file, std::ios::binary) << bytes;
  const auto listed = testsupport::RunTool({"pdfimages", file, dir.path() + "page"});
  ASSERT_EQ(listed.exit_code, 0) << listed.output;
  std::ifstream in(dir.path() + "page-000.pbm", std::ios::binary);
  const std::string pbm((std::istreambuf_iterator<char>(in)), {});
  QImage sheet(826 * 6, 1169 * 6, QImage::Format_Grayscale8);
  sheet.fill(Qt::white);
  {
    QPainter p(&sheet);
    out.DrawPageOn(p, 1, false, 6.0);
  }
  const std::string head = "P4\n" + std::to_string(sheet.width()) + " " + std::to_string(sheet.height()) + "\n";
  ASSERT_EQ(pbm.substr(0, head.size()), head);
  const std::size_t row = static_cast<std::size_t>((sheet.width() + 7) / 8);
  ASSERT_EQ(pbm.size(), head.size() + row * static_cast<std::size_t>(sheet.height()));
  int differ = 0, black = 0;
  for (int y = 0; y < sheet.height(); ++y) {
    const uchar* grey = sheet.constScanLine(y);
    for (int x = 0; x < sheet.width(); ++x) {
      const bool shown = ((static_cast<unsigned char>(pbm[head.size() + static_cast<std::size_t>(y) * row +
                                                          static_cast<std::size_t>(x / 8)]) >>
                           (7 - x % 8)) & 1) != 0;
      black += shown ? 1 : 0;
      differ += shown != (grey[x] < 128) ? 1 : 0;
    }
  }
  EXPECT_GT(black, 10000);
  EXPECT_EQ(differ, 0);
}

// Pages coloured by a background picture go out in colour: as JPEG in an
// export of more than five pages, deflated without loss in one of five.
TEST_F(PdfExport, ColourPicturePagesAreJpegPastFivePages) {
  TSestava r;
  r.SetData({"F0", "F1"}, {}, NumberedRows(6));
  r.SetPredloha({PageLine(150, 100), SectionLine(osBody, 90, 1),
                 TextLine("T", 2, "1", 10, 10, 120, 30, "", 0, 15, "Arial", 12, 0)});
  ASSERT_EQ(r.RunLayout(true), TSestError::seOK);
  ASSERT_EQ(r.output->PageCount(), 6);
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(QColor(200, 220, 255));
  TPicture form;
  form.SetImage(image);
  r.output->SetBackground(&form, TRect{0, 0, 150, 100}, true);
  settings.as_images = true;
  for (const auto& [pages, filter] : {std::pair{5, "FlateDecode"}, std::pair{6, "DCTDecode"}}) {
    SCOPED_TRACE(pages);
    settings.pages.clear();
    for (int i = 0; i < pages; ++i) settings.pages.push_back(i);
    std::string bytes, error;
    ASSERT_TRUE(WritePdfExport(*r.output, settings, bytes, &error)) << error;
    PoDoFo::PdfMemDocument doc;
    doc.LoadFromBuffer(bytes.data(), static_cast<long>(bytes.size()));
    EXPECT_EQ(doc.GetPageCount(), pages);
    int images = 0;
    for (const PoDoFo::PdfObject* o : doc.GetObjects()) {
      if (!o->IsDictionary() || !o->GetDictionary().HasKey("Subtype") ||
          !o->GetDictionary().GetKey("Subtype")->IsName() ||
          o->GetDictionary().GetKey("Subtype")->GetName().GetName() != "Image")
        continue;
      ++images;
      EXPECT_EQ(o->GetDictionary().GetKeyAsLong("Width"), 150 * 6);
      EXPECT_EQ(o->GetDictionary().GetKey("ColorSpace")->GetName().GetName(), "DeviceRGB");
      EXPECT_EQ(o->GetDictionary().GetKey("Filter")->GetName().GetName(), filter);
    }
    EXPECT_EQ(images, pages);
    const std::string file = dir.path() + "colour.pdf";
    std::ofstream(file, std::ios::binary) << bytes;
    const auto r2 = testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(r2.exit_code, 0) << r2.output;
  }
}

// Every kind of export passes qpdf's structural check (its cross-reference
// section, streams and encryption included) and poppler reads its author.
TEST_F(PdfExport, EveryKindPassesQpdfCheck) {
  struct Case {
    const char* name;
    bool as_images, for_signing;
    const char* password;
  } cases[] = {{"vectors", false, false, ""},
               {"pictures", true, false, ""},
               {"for signing", false, true, ""},
               {"protected", false, false, "Tajne-123"},
               {"protected for signing", true, true, "Tajne-123"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.as_images = c.as_images;
    settings.for_signing = c.for_signing;
    settings.password = c.password;
    const std::string file = Write("k.pdf");
    std::vector<std::string> check = {"qpdf", "--check", file};
    if (*c.password) check.insert(check.begin() + 1, std::string("--password=") + c.password);
    const auto r = testsupport::RunTool(check);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
    EXPECT_NE(Poppler("pdfinfo", file, c.password).find("Author:          Mzdová účetní\n"), std::string::npos);
  }
}

TEST_F(PdfExport, NothingToWriteIsAFailureWithItsReason) {
  std::string bytes, error;
  settings.pages = {7};
  EXPECT_FALSE(WritePdfExport(*report.output, settings, bytes, &error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(error.empty());
}

// A report the run saves as PDF itself goes into the file page by page: the
// pages written are emptied while the run goes on, and the file still
// passes qpdf's check, gives poppler every page's text and its information,
// and holds the form picture behind all its pages as one image.
TEST_F(PdfExport, ARunSavesItsPagesIntoTheFileAsItGoes) {
  TSestava r;
  r.IsStored = true;
  r.SetData({"F0", "F1"}, {}, NumberedRows(30));
  r.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 1000, 1),
                 TextLine("T", 2, "1", 10, 10, 400, 30, "", 0, 15, "Arial", 12, 0)});
  QImage image(300, 420, QImage::Format_RGB32);
  image.fill(QColor(200, 220, 255));
  TPicture form;
  form.SetImage(image);
  r.output->SetBackground(&form, TRect{0, 0, 826, 1169}, true);
  // Watched as the sections print: all pages but the open ones are empty.
  int most_open = 0;
  r.OnTiskOddilu = [&](TSestava& s, int, bool&) {
    int open = 0;
    for (int i = 0; i < s.output->PageCount(); ++i) open += s.output->Page(i).Count() > 0 ? 1 : 0;
    most_open = std::max(most_open, open);
  };
  ASSERT_EQ(r.SavePdf(dir.path(), "run.pdf"), TSestError::seOK);
  EXPECT_EQ(r.output->PageCount(), 30);
  EXPECT_LE(most_open, 2);
  const std::string file = dir.path() + "run.pdf";

  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
  const std::string text = ExtractedText(file, "");
  for (int i : {1, 17, 30}) EXPECT_NE(text.find("Jméno " + std::to_string(i) + "\n"), std::string::npos) << i;
  const std::string info = Poppler("pdfinfo", file, "");
  EXPECT_NE(info.find("Pages:           30\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           KOVRA, s.r.o. - sestava"), std::string::npos) << info;
  EXPECT_NE(info.find("Producer:        KOVRA, s.r.o.\n"), std::string::npos) << info;
  EXPECT_NE(info.find("PDF version:     1.5\n"), std::string::npos) << info;

  PdfMemDocument doc(file.c_str());
  int images = 0;
  for (const PoDoFo::PdfObject* o : doc.GetObjects())
    if (o->IsDictionary() && o->GetDictionary().HasKey("Subtype") && o->GetDictionary().GetKey("Subtype")->IsName() &&
        o->GetDictionary().GetKey("Subtype")->GetName().GetName() == "Image")
      ++images;
  EXPECT_EQ(images, 1);
}

// The pages past the end page are dropped from a whole output by its print
// range; written or handed over page by page they stay out as well.
TEST_F(PdfExport, PagesPastTheEndPageStayOutWhenWrittenPageByPage) {
  TSestava r;
  r.IsStored = true;
  r.SetData({"F0", "F1"}, {}, NumberedRows(30));
  r.SetPredloha({PageLine(826, 1169), SectionLine(osBody, 1000, 1),
                 TextLine("T", 2, "1", 10, 10, 400, 30, "", 0, 15, "Arial", 12, 0)});
  r.EndPage = 12;
  ASSERT_EQ(r.SavePdf(dir.path(), "end.pdf"), TSestError::seOK);
  const std::string file = dir.path() + "end.pdf";
  const auto checked = testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(checked.exit_code, 0) << checked.output;
  const std::string info = Poppler("pdfinfo", file, "");
  EXPECT_NE(info.find("Pages:           12\n"), std::string::npos) << info;
  const std::string text = ExtractedText(file, "");
  EXPECT_NE(text.find("Jméno 12\n"), std::string::npos);
  EXPECT_EQ(text.find("Jméno 13\n"), std::string::npos);

  std::vector<int> taken;
  ASSERT_EQ(r.GeneratePageByPage([&](const TSestVystup&, int page) {
    taken.push_back(page);
    return true;
  }),
            TSestError::seOK);
  ASSERT_EQ(taken.size(), 12u);
  EXPECT_EQ(taken.back(), 11);
  EXPECT_EQ(r.output->PageCount(), 12);
}

// The file written page by page carries what the export's settings ask:
// the version (pages drawn as pictures by Qt's writer as well), the
// information with its diacritics, the encryption.
TEST_F(PdfExport, AFileWrittenPageByPageKeepsTheExportsSettings) {
  struct Case {
    const char* name;
    bool for_signing;
    const char* password;
    const char* version;
    bool as_images = false;
  } cases[] = {{"plain", false, "", "1.5"},
               {"for signing", true, "", "1.4"},
               {"protected", false, "Tajne-123", "1.7"},
               {"as pictures", false, "", "1.5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.for_signing = c.for_signing;
    settings.password = c.password;
    settings.as_images = c.as_images;
    const std::string file = dir.path() + c.name + ".pdf";
    TPdfFileWriter pdf(settings);
    std::string error;
    ASSERT_TRUE(pdf.Begin(file, &error)) << error;
    for (int page : {0, 2}) ASSERT_TRUE(pdf.AddPage(*report.output, page, &error)) << error;
    EXPECT_FALSE(pdf.AddPage(*report.output, 5, &error));
    // Nothing has its name until the file is finished.
    EXPECT_FALSE(std::ifstream(file).good());
    ASSERT_TRUE(pdf.Finish(&error)) << error;
    std::vector<std::string> check = {"qpdf", "--check", file};
    if (*c.password) check.insert(check.begin() + 1, std::string("--password=") + c.password);
    const auto checked = testsupport::RunTool(check);
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
    const std::string info = Poppler("pdfinfo", file, c.password);
    EXPECT_NE(info.find("Author:          Mzdová účetní\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Subject:         Výplatní_lístky\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("PDF version:     ") + c.version + "\n"), std::string::npos) << info;
    // Pages drawn as pictures carry no text.
    EXPECT_EQ(ExtractedText(file, c.password).find("Jméno 3") != std::string::npos, !c.as_images);
  }
  // A file without pages is no file.
  TPdfFileWriter empty(settings);
  ASSERT_TRUE(empty.Begin(dir.path() + "empty.pdf"));
  EXPECT_FALSE(empty.Finish());
  EXPECT_FALSE(std::ifstream(dir.path() + "empty.pdf").good());
}

// A file longer than the pieces the writer passes to the device at once:
// a picture that packs to no less (noise) and the pages around it go in
// several writes, the first holding the header whose version the export
// sets, the last the trailer the information update refers to. The file
// reads back whole: every object where the cross reference says, the
// picture's every pixel, the pages' texts and the information.
TEST_F(PdfExport, AFileOfManyWritesReadsBackWhole) {
  const QImage noise = NoisePicture();
  TPicture form;
  form.SetImage(noise);
  report.output->SetBackground(&form, TRect{0, 0, 826, 1169}, true);
  struct Case {
    const char* name;
    bool for_signing;
    const char* version;
  } cases[] = {{"plain", false, "1.5"}, {"for signing", true, "1.4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.for_signing = c.for_signing;
    const std::string file = dir.path() + c.name + ".pdf";
    TPdfFileWriter pdf(settings);
    std::string error;
    ASSERT_TRUE(pdf.Begin(file, &error)) << error;
    for (int page : {0, 1, 2}) ASSERT_TRUE(pdf.AddPage(*report.output, page, &error)) << error;
    ASSERT_TRUE(pdf.Finish(&error)) << error;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    EXPECT_GT(static_cast<long long>(in.tellg()), 3 * 256 * 1024);
    const auto checked = testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(checked.exit_code, 0) << checked.output;
    EXPECT_EQ(checked.output.find("WARNING"), std::string::npos) << checked.output;
    const std::string info = Poppler("pdfinfo", file, "");
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          Mzdová účetní\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("PDF version:     ") + c.version + "\n"), std::string::npos) << info;
    const std::string text = ExtractedText(file, "");
    for (int i : {1, 2, 3}) EXPECT_NE(text.find("Jméno " + std::to_string(i) + "\n"), std::string::npos) << i;
    // The picture on every page, its pixels as drawn.
    const std::string stem = dir.path() + c.name + "-image";
    const auto listed = testsupport::RunTool({"pdfimages", "-png", file, stem});
    ASSERT_EQ(listed.exit_code, 0) << listed.output;
    for (const char* shown : {"-000.png", "-001.png", "-002.png"}) {
      const QImage read(QString::fromStdString(stem + shown));
      ASSERT_FALSE(read.isNull()) << shown;
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), noise.convertToFormat(QImage::Format_RGB888)) << shown;
    }
  }
}

// A file the disk cannot take whole (it "fills" at 128 KB, within the
// first piece passed on to it) fails with its reason, and the file of that
// name stays as it was, with no temporary file beside it.
TEST_F(PdfExport, AFileTheDiskCannotTakeLeavesTheOldOneWhole) {
  TPicture form;
  form.SetImage(NoisePicture());
  report.output->SetBackground(&form, TRect{0, 0, 826, 1169}, true);
  const std::string file = dir.write_file("vyplatni.pdf", "the old file");
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 128 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool written = false;
  {
    TPdfFileWriter pdf(settings);
    written = pdf.Begin(file, &error);
    for (int page : {0, 1, 2}) written = written && pdf.AddPage(*report.output, page, &error);
    written = written && pdf.Finish(&error);
  }
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, old_signal);
  EXPECT_FALSE(written);
  EXPECT_FALSE(error.empty());
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old file");
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries.push_back(e.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"vyplatni.pdf"});
}

}  // namespace
}  // namespace pel::reportengine
