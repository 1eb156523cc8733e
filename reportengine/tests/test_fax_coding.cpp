// Black-and-white pictures in the fax code read back by poppler: each
// picture goes into a page of the engine's own PDF writer as the picture
// pages do, and pdfimages must give back every pixel.

#include <gtest/gtest.h>

#include <QBuffer>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/FaxCoding.h"
#include "reportengine/output/PdfPageWriter.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"

namespace pel::reportengine {
namespace {

// A picture of one bit a pixel as the coder takes it: 1 white, 0 black.
struct Picture {
  int width = 0, height = 0;
  std::size_t stride = 0;
  std::vector<std::uint8_t> bits;
  Picture(int w, int h) : width(w), height(h), stride(static_cast<std::size_t>((w + 7) / 8 + 3)) {
    bits.assign(stride * static_cast<std::size_t>(h), 0xFF);
  }
  void Set(int x, int y, bool black) {
    std::uint8_t& b = bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)];
    const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
    b = black ? static_cast<std::uint8_t>(b & ~bit) : static_cast<std::uint8_t>(b | bit);
  }
  [[nodiscard]] bool Black(int x, int y) const {
    return ((bits[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1) == 0;
  }
};

// The picture coded, on a page of its own, as pdfimages reads it back
// (black pixels true); empty when it read nothing.
std::vector<std::vector<bool>> ReadBack(const Picture& p, const std::uint8_t* inked, const std::string& dir) {
  EnsureGuiApplication();
  const std::string coded = FaxGroup4(p.bits.data(), p.stride, p.width, p.height, inked);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TPdfPageWriter writer(buffer, '5', 600);
    writer.SetPageSize(p.width * 72.0 / 600, p.height * 72.0 / 600);
    EXPECT_TRUE(writer.NewPage());
    writer.Draw(QPointF(0, 0));
    writer.EncodedImage(QRectF(0, 0, p.width, p.height), p.width, p.height,
                        "/ColorSpace/DeviceGray/BitsPerComponent 1/Filter/CCITTFaxDecode/DecodeParms<</K -1/Columns " +
                            std::to_string(p.width) + "/Rows " + std::to_string(p.height) + ">>",
                        coded);
    EXPECT_TRUE(writer.Finish());
  }
  const std::string file = dir + "fax.pdf";
  std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
  const auto r = testsupport::RunTool({"pdfimages", file, dir + "fax"});
  EXPECT_EQ(r.exit_code, 0) << r.output;
  std::ifstream in(dir + "fax-000.pbm", std::ios::binary);
  const std::string pbm((std::istreambuf_iterator<char>(in)), {});
  std::smatch head;
  std::vector<std::vector<bool>> rows;
  if (!std::regex_search(pbm, head, std::regex(R"(^P4\s+(\d+)\s+(\d+)\s)"))) return rows;
  const int w = std::stoi(head[1]), h = std::stoi(head[2]);
  EXPECT_EQ(w, p.width);
  EXPECT_EQ(h, p.height);
  const std::size_t row_bytes = static_cast<std::size_t>((w + 7) / 8), from = static_cast<std::size_t>(head.length());
  if (pbm.size() < from + row_bytes * static_cast<std::size_t>(h)) return rows;
  for (int y = 0; y < h; ++y) {
    std::vector<bool>& row = rows.emplace_back(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
      row[static_cast<std::size_t>(x)] =
          ((static_cast<unsigned char>(pbm[from + static_cast<std::size_t>(y) * row_bytes + static_cast<std::size_t>(x / 8)]) >>
            (7 - x % 8)) & 1) != 0;
  }
  return rows;
}

// How many pixels read back differ from the picture's (rows not inked
// are white whatever their bytes hold).
int Differences(const Picture& p, const std::vector<std::vector<bool>>& back, const std::uint8_t* inked) {
  if (back.size() != static_cast<std::size_t>(p.height)) return -1;
  int differ = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      differ += back[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != ((!inked || inked[y]) && p.Black(x, y));
  return differ;
}

// Every mode of the code and every run code of either colour: white and
// black pages, the runs from 1 to past 2,560 (the longest make-up code)
// under white rows (horizontal mode), edges moving by up to five pixels
// from row to row (vertical and horizontal), lone pixels of noise (pass
// mode among the rest), and widths that end within a byte.
TEST(FaxCoding, PopplerReadsBackEveryPixel) {
  struct Case {
    const char* name;
    int width, height;
    std::function<bool(int x, int y)> black;
  };
  // The runs of every length in either colour: row 2k+1 holds a white and
  // a black run of length n, then of n+1 and so on from where row 2k-1
  // stopped; even rows white.
  std::vector<std::vector<bool>> runs;
  {
    int length = 1;
    while (length < 2700) {
      runs.emplace_back(5501, false);
      std::vector<bool>& row = runs.emplace_back(5501, false);
      for (int x = 0; length < 2700 && x + 2 * length <= 5501; x += 2 * length, ++length)
        for (int k = x + length; k < x + 2 * length; ++k) row[static_cast<std::size_t>(k)] = true;
    }
  }
  std::uint32_t state = 7;
  std::vector<bool> noise(203 * 61);
  for (std::size_t i = 0; i < noise.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    noise[i] = (state >> 24) < 40;
  }
  const Case cases[] = {
      {"white", 37, 5, [](int, int) { return false; }},
      {"black, wider than the longest run", 2901, 3, [](int, int) { return true; }},
      {"runs of every length", 5501, static_cast<int>(runs.size()),
       [&](int x, int y) { return static_cast<bool>(runs[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]); }},
      {"edges moving", 333, 40, [](int x, int y) { return ((x + (y * y) % 6) / 11) % 2 == 1; }},
      {"noise", 203, 61, [&](int x, int y) { return static_cast<bool>(noise[static_cast<std::size_t>(y * 203 + x)]); }},
      {"black at both ends of rows ending within a byte", 13, 4, [](int x, int y) { return x == 0 || x == 12 || y == 2; }},
  };
  samples::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) p.Set(x, y, c.black(x, y));
    EXPECT_EQ(Differences(p, ReadBack(p, nullptr, dir.path()), nullptr), 0);
  }
}

// A row marked as not inked is white without being read, and the rows
// around it are coded against it as white.
TEST(FaxCoding, RowsNotInkedAreWhite) {
  Picture p(100, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 100; ++x) p.Set(x, y, (x / 7 + y) % 2 == 0);
  const std::uint8_t inked[6] = {1, 0, 0, 1, 0, 1};
  samples::TempDir dir;
  EXPECT_EQ(Differences(p, ReadBack(p, inked, dir.path()), inked), 0);
}

}  // namespace
}  // namespace pel::reportengine
