#pragma once
// Shared drawing services of the report engine: colour and style codes of
// the definitions, the quoted comma-separated fields, length units, the
// character-printer ("Roman") fonts, picture placement and the measuring of
// text at 100 pixels per inch. Lengths are hundredths of an inch.

#include <atomic>
#include <cstdint>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

namespace pel::reportengine {

// A font as the definitions and the laid-out lines carry it.
struct TFontSpec {
  std::string name = "Arial";
  int size = 10;                 // points
  std::uint32_t colour = 0;      // 0x00BBGGRR
  int style = 0;                 // 1 bold, 2 italic, 4 underline, 8 strike-out
  std::uint8_t charset = 1;
  bool fixed_pitch = false;
};

enum : int { kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4, kStyleStrike = 8 };

// ---- codes ----
[[nodiscard]] std::uint32_t PaletteColour(int index);
[[nodiscard]] std::uint32_t ColourToIndex(std::uint32_t colour);
[[nodiscard]] std::uint32_t IndexToColour(std::uint32_t value);
[[nodiscard]] int CharsetToIndex(int charset);
[[nodiscard]] int IndexToCharset(int index);
// Fills a font from the attributes of a definition line (name suffixes such
// as " CE" choose the charset when the name is not an installed font).
void SetFontFromAttributes(TFontSpec& font, std::string_view name, int size, int colour_index,
                           int style_bits, int charset);
[[nodiscard]] bool IsInstalledFontName(std::string_view name);

// ---- units ----
[[nodiscard]] int RoundHalfEvenInt(double v);
[[nodiscard]] int MulRound(double a, double b);
[[nodiscard]] int SnapToGrid(double value, double step);
[[nodiscard]] double UnitFactor(int kind);
[[nodiscard]] int ToDisplayUnits(int kind, int value);
[[nodiscard]] int FromDisplayUnits(int kind, int value);
[[nodiscard]] int ZoomStepIndex(int percent);
// The factor of zoom step i (0..10: 0.32 .. 3.00).
[[nodiscard]] double ZoomFactor(int index);
void FillFontSizes(std::vector<std::string>& strings);

// ---- definition text fields ----
[[nodiscard]] std::string QuoteField(std::string_view text);
// Takes the first field off the line (see the definition text format).
[[nodiscard]] std::string ReadField(std::string& line);
[[nodiscard]] int ReadIntField(std::string& line, int default_value);
[[nodiscard]] bool ReadBoolField(std::string& line, bool default_value);
// The fields of a line one after another, read as ReadField and ReadIntField
// read them, without the line's text moved up behind each.
class TFieldReader {
 public:
  explicit TFieldReader(std::string_view line) : rest_(line) {}
  [[nodiscard]] std::string Field();
  [[nodiscard]] int IntField(int default_value);
  // What is not read yet.
  [[nodiscard]] std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// ---- character-printer fonts ----
[[nodiscard]] bool IsRomanFont(std::string_view name);
[[nodiscard]] int RomanCpi(std::string_view name);
[[nodiscard]] int RomanFontSize(const TFontSpec& font);
[[nodiscard]] TFontSpec MapRomanFont(const TFontSpec& font);
[[nodiscard]] double RomanCharWidth(std::string_view name, double default_value);
[[nodiscard]] double RomanLineHeight(std::string_view name, double default_value);
[[nodiscard]] int FontPixelHeight(const TFontSpec& font, int pixels_per_inch = 100);

// ---- pictures ----
struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  [[nodiscard]] int Width() const { return right - left; }
  [[nodiscard]] int Height() const { return bottom - top; }
};
[[nodiscard]] TRect Bounds(int left, int top, int width, int height);
void PlacePicture(TRect& r, bool stretch, bool proportional, double sx, double sy, int alignment,
                  int picture_width, int picture_height);

// ---- text measuring on the 100-per-inch reference canvas ----
// Widths and heights of one Windows-1250 character in a font of the given
// size in points, times 72 (the layout unit of the line model).
[[nodiscard]] int MeasureCharWidth72(const TFontSpec& font, int size_x72, unsigned char c);
// The same of any character (a letter Windows-1250 lacks, measured in the
// font that draws it).
[[nodiscard]] int MeasureCodePointWidth72(const TFontSpec& font, int size_x72, char32_t c);
// Width and height of a Windows-1250 character in one look-up of the font,
// for a layout that measures every character it places.
struct TCharMeasure72 {
  int width = 0;
  int height = 0;
};
[[nodiscard]] TCharMeasure72 MeasureChar72(const TFontSpec& font, int size_x72, unsigned char c);
// One font's measures held for a run of characters in it: what
// MeasureChar72 and MeasureCodePointWidth72 give, and the font's height,
// without the font's name compared and its size worked out again for every
// character. Measures stay valid for the program run.
struct TMeasuredFont;
class TFontMeasure72 {
 public:
  TFontMeasure72(const TFontSpec& font, int size_x72);
  // The font by name and style alone, which is all the measures depend on.
  TFontMeasure72(std::string_view name, int style, int size_x72);
  // In line: the layout asks it for every character it places, and all but
  // a font's first few characters are known.
  [[nodiscard]] TCharMeasure72 Char(unsigned char c) const {
    const int w = widths_[c].load(std::memory_order_relaxed);
    return w >= 0 ? TCharMeasure72{w, height_} : MeasureNew(c);
  }
  [[nodiscard]] int CodePointWidth(char32_t c) const;
  [[nodiscard]] int Height() const;

 private:
  [[nodiscard]] TCharMeasure72 MeasureNew(unsigned char c) const;
  TMeasuredFont* font_;
  // The font's measures, which stay where they are for the program run.
  // -1 for a character not measured yet.
  const std::atomic<int>* widths_;
  int height_;
};
// Width of a Windows-1250 text in 0.01 inch.
[[nodiscard]] int MeasureTextWidth(const TFontSpec& font, std::string_view cp1250);
[[nodiscard]] std::string FitTextToWidth(std::string_view cp1250, const TFontSpec& font, int width);

// The report engine needs a Qt GUI application for fonts and pictures; a
// console program or a test without one gets an offscreen one here.
void EnsureGuiApplication();
// The process's own fontconfig aliases (the condensed grid font "Fulvia
// Condensed" as Liberation Sans Narrow); once, before the first font is
// looked up.
void InstallFontAliases();
// The family fontconfig gives for a requested one.
[[nodiscard]] std::string ResolvedFontFamily(const std::string& family);
// The same for a family of the process's own aliases above; empty for any
// other, which the machine's fontconfig maps itself.
[[nodiscard]] std::string OwnAliasFamily(const std::string& family);

}  // namespace pel::reportengine

class QImage;

namespace pel::reportengine {

// A picture of an element or a background: an image loaded from a file.
// Copies share the pixels.
class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&);
  TPicture& operator=(const TPicture&);
  // Loads only picture files (the image formats Qt reads); false otherwise.
  bool LoadFromFile(const std::string& path);
  [[nodiscard]] bool Empty() const;
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;
  [[nodiscard]] const QImage& Image() const;
  void SetImage(const QImage& image);

 private:
  std::unique_ptr<QImage> image_;
};

}  // namespace pel::reportengine
