#include "reportengine/canvas/PravelCanvas.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSet>

#include <fontconfig/fontconfig.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <memory>
#include <mutex>
#include <tuple>

#include "core/codepages/code_pages.h"

namespace pel::reportengine {

namespace {
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr std::array<int, 8> kCharsets = {0, 161, 162, 186, 238, 204, 2, 1};
constexpr std::array<double, 11> kZoom = {0.32, 0.40, 0.50, 0.64, 0.75, 0.83,
                                          1.00, 1.20, 1.50, 2.00, 3.00};
}  // namespace

std::uint32_t PaletteColour(int index) {
  return index >= 0 && index < 16 ? kPalette[static_cast<std::size_t>(index)] : 0;
}

std::uint32_t ColourToIndex(std::uint32_t colour) {
  std::uint32_t r = colour;
  for (std::uint32_t i = 0; i < 16; ++i)
    if (kPalette[i] == colour) r = i;
  return r;
}

std::uint32_t IndexToColour(std::uint32_t v) { return v <= 15 ? kPalette[v] : v; }

int CharsetToIndex(int charset) {
  for (int i = 0; i < 8; ++i)
    if (kCharsets[static_cast<std::size_t>(i)] == charset) return i;
  return 7;
}
int IndexToCharset(int index) {
  return index >= 0 && index <= 7 ? kCharsets[static_cast<std::size_t>(index)] : 1;
}

namespace {

// The installed families, asked of Qt once: a template asks for every
// element's font, and Qt makes its whole list anew each time. The list is
// dropped when the installed fonts change (an application font added).
class TInstalledFamilies {
 public:
  bool Contains(const QString& family) {
    std::uint64_t asked = 0;
    {
      const std::lock_guard lock(mutex_);
      if (known_ == changes_) return families_.contains(family);
      asked = changes_;
    }
    std::call_once(watched_, [this] {
      // The engine's own aliases are in before the first list is made.
      InstallFontAliases();
      QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [this] {
        const std::lock_guard lock(mutex_);
        ++changes_;
      });
    });
    // Asked outside the lock: Qt may tell of a change while it makes the list.
    const QStringList all = QFontDatabase::families();
    QSet<QString> families(all.begin(), all.end());
    const bool found = families.contains(family);
    const std::lock_guard lock(mutex_);
    if (asked == changes_) {
      families_ = std::move(families);
      known_ = asked;
    }
    return found;
  }

 private:
  std::mutex mutex_;
  std::once_flag watched_;
  QSet<QString> families_;
  // The changes told of, and how many of them the list kept has seen (none
  // kept while they differ).
  std::uint64_t changes_ = 1, known_ = 0;
};

}  // namespace

bool IsInstalledFontName(std::string_view name) {
  if (IsRomanFont(name)) return true;
  if (!QGuiApplication::instance()) return false;
  // Made with the application and never freed: it answers while any
  // template is loaded, up to the process's end.
  static TInstalledFamilies* const installed = new TInstalledFamilies;
  return installed->Contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void SetFontFromAttributes(TFontSpec& font, std::string_view name, int size, int colour_index,
                           int style_bits, int charset) {
  std::string n(name);
  if (!IsInstalledFontName(n)) {
    static constexpr std::pair<const char*, int> kSuffix[] = {
        {" CE", 238}, {" Greek", 161}, {" TUR", 162}, {" Baltic", 186}, {" CYR", 204}};
    for (auto [suffix, cs] : kSuffix) {
      auto p = n.find(suffix);
      if (p != std::string::npos) {
        n.erase(p);
        charset = cs;
        break;
      }
    }
  }
  font.colour = PaletteColour(colour_index >= 0 && colour_index <= 15 ? colour_index : 0);
  font.name = n;
  font.size = size >= 0 ? size : (size * -72) / 100;
  font.style = style_bits & 15;
  font.charset = static_cast<std::uint8_t>(charset);
}

int RoundHalfEvenInt(double v) { return static_cast<int>(std::nearbyint(v)); }
int MulRound(double a, double b) { return RoundHalfEvenInt(a * b); }
int SnapToGrid(double value, double step) {
  return RoundHalfEvenInt(RoundHalfEvenInt(value / step) * step);
}

double UnitFactor(int kind) {
  switch (kind) {
    case 1: return 2.54;
    case 2: return 0.6;
    case 3: return 0.72;
    case 4: return 1.44;
    default: return 1.0;
  }
}
int ToDisplayUnits(int kind, int value) { return RoundHalfEvenInt(value * UnitFactor(kind)); }
int FromDisplayUnits(int kind, int value) { return RoundHalfEvenInt(value / UnitFactor(kind)); }

int ZoomStepIndex(int percent) {
  for (std::size_t i = 0; i < 10; ++i)
    if (percent / 50.0 < kZoom[i] + kZoom[i + 1]) return static_cast<int>(i);
  return 10;
}

double ZoomFactor(int index) { return kZoom[static_cast<std::size_t>(std::clamp(index, 0, 10))]; }

void FillFontSizes(std::vector<std::string>& strings) {
  static constexpr const char* kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18",
                                           "20", "22", "24", "26", "28", "36", "48", "72"};
  for (const char* t : kSizes) strings.emplace_back(t);
}

std::string QuoteField(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out;
}

std::string TFieldReader::Field() {
  std::string field;
  if (rest_.empty()) return field;
  std::size_t i = 0;
  if (rest_[0] == '"') {
    // A doubled quote stands for one; the quote on its own ends the text.
    i = 1;
    for (;;) {
      const std::size_t quote = rest_.find('"', i);
      if (quote == std::string_view::npos) {
        field.append(rest_.substr(i));
        i = rest_.size();
        break;
      }
      field.append(rest_.substr(i, quote - i));
      if (quote + 1 < rest_.size() && rest_[quote + 1] == '"') {
        field += '"';
        i = quote + 2;
        continue;
      }
      i = quote + 1;
      break;
    }
  }
  const std::size_t comma = std::min(rest_.find(',', i), rest_.size());
  field.append(rest_.substr(i, comma - i));
  rest_.remove_prefix(comma < rest_.size() ? comma + 1 : comma);
  return field;
}

int TFieldReader::IntField(int default_value) {
  // Nearly every number of a template is a few digits, perhaps signed,
  // read here as strtoll reads them; anything else goes the long way.
  if (!rest_.empty() && rest_[0] != '"') {
    const std::size_t comma = std::min(rest_.find(','), rest_.size());
    const std::size_t sign = rest_[0] == '-' ? 1 : 0;
    if (comma > sign && comma - sign <= 9) {
      int v = 0;
      std::size_t i = sign;
      for (; i < comma && rest_[i] >= '0' && rest_[i] <= '9'; ++i) v = v * 10 + (rest_[i] - '0');
      if (i == comma) {
        rest_.remove_prefix(comma < rest_.size() ? comma + 1 : comma);
        return sign ? -v : v;
      }
    }
  }
  const std::string f = Field();
  if (f.empty()) return default_value;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(f.c_str(), &end, 10);
  if (!end || *end != '\0' || errno != 0 || v > INT32_MAX || v < INT32_MIN) return default_value;
  return static_cast<int>(v);
}

std::string ReadField(std::string& line) {
  TFieldReader reader(line);
  std::string field = reader.Field();
  line.erase(0, line.size() - reader.Rest().size());
  return field;
}

int ReadIntField(std::string& line, int default_value) {
  TFieldReader reader(line);
  const int v = reader.IntField(default_value);
  line.erase(0, line.size() - reader.Rest().size());
  return v;
}

bool ReadBoolField(std::string& line, bool default_value) {
  return ReadIntField(line, default_value ? 1 : 0) != 0;
}

bool IsRomanFont(std::string_view name) { return name.rfind("Roman ", 0) == 0; }

int RomanCpi(std::string_view name) {
  if (name.size() < 8) return 10;
  std::string two(name.substr(6, 2));
  char* end = nullptr;
  long v = std::strtol(two.c_str(), &end, 10);
  return (end && *end == '\0' && v > 0) ? static_cast<int>(v) : 10;
}

int RomanFontSize(const TFontSpec& font) {
  if (!IsRomanFont(font.name)) return font.size;
  int cpi = RomanCpi(font.name);
  return cpi == 12 ? 10 : cpi == 17 ? 8 : 11;
}

TFontSpec MapRomanFont(const TFontSpec& font) {
  if (!IsRomanFont(font.name)) return font;
  TFontSpec f = font;
  f.size = RomanFontSize(font);
  f.name = "Courier New";
  f.fixed_pitch = true;
  f.charset = 238;
  return f;
}

double RomanCharWidth(std::string_view name, double default_value) {
  return IsRomanFont(name) ? 100.0 / RomanCpi(name) : default_value;
}
double RomanLineHeight(std::string_view name, double default_value) {
  return IsRomanFont(name) ? 100.0 / 6.0 : default_value;
}
int FontPixelHeight(const TFontSpec& font, int ppi) {
  return RoundHalfEvenInt(font.size * ppi / 72.0);
}

TRect Bounds(int left, int top, int width, int height) {
  return TRect{left, top, left + width, top + height};
}

void PlacePicture(TRect& r, bool stretch, bool proportional, double sx, double sy, int alignment,
                  int pw, int ph) {
  int w = RoundHalfEvenInt(pw * sx);
  int h = RoundHalfEvenInt(ph * sy);
  auto place_x = [&](int width) {
    if (alignment == 1) r.left = r.right - width;
    else if (alignment == 2) {
      r.left = (r.left + r.right - width) / 2;
      r.right = r.left + width;
    } else {
      r.right = r.left + width;
    }
  };
  if (!stretch) {
    r.bottom = r.top + h;
    place_x(w);
  } else if (proportional) {
    int rw = r.Width(), rh = r.Height();
    if (rw && rh && w && h) {
      if (static_cast<double>(w) / rw < static_cast<double>(h) / rh) place_x(rh * w / h);
      else r.bottom = r.top + rw * h / w;
    }
  }
}

// ---- measuring ----

// Pages are drawn on several threads at once (a page series' metafiles),
// and their rotated texts and bar codes measure as the layout does: a font's
// entry is found and made, and a character measured for the first time,
// under one lock; a width once known is read without it.
struct TMeasuredFont {
  TMeasuredFont() {
    for (auto& w : width) w.store(-1, std::memory_order_relaxed);
  }
  std::unique_ptr<QFontMetricsF> metrics;
  std::array<std::atomic<int>, 256> width;  // -1 until measured
  std::map<char32_t, int> other;  // characters outside Windows-1250
  int height = 0;
};

namespace {

struct FontKey {
  std::string name;
  int pixel = 0;
  int style = 0;
  bool operator<(const FontKey& o) const {
    return std::tie(name, pixel, style) < std::tie(o.name, o.pixel, o.style);
  }
};

using MeasuredFont = TMeasuredFont;

// The measuring state lives for the program run; it is a cache of font
// metrics, not data, so a report gives the same lines every time.
std::map<FontKey, MeasuredFont>& MeasureCache() {
  static std::map<FontKey, MeasuredFont> cache;
  return cache;
}
std::mutex& MeasureLock() {
  static std::mutex lock;
  return lock;
}

const std::array<QChar, 256>& Cp1250Chars() {
  static const std::array<QChar, 256> table = [] {
    std::array<QChar, 256> t{};
    for (int i = 0; i < 256; ++i) {
      std::string b(1, static_cast<char>(i));
      std::string u = core::ToUtf8(core::CodeTable::Windows1250, b);
      QString q = QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
      t[static_cast<std::size_t>(i)] = q.isEmpty() ? QChar(i) : q.at(0);
    }
    return t;
  }();
  return table;
}

MeasuredFont& FontFor(std::string_view name, int font_style, int size_x72) {
  const int style = font_style & 7;
  // A text is measured character by character in one font: the font of the
  // last call answers without a copy of its name and a search of the cache
  // (which took a fifth of a long report's layout), and without working out
  // its pixel size again. Entries of the map stay where they are, and the
  // cache is never emptied.
  // The last font is each thread's own; the cache is shared.
  thread_local std::pair<const FontKey, MeasuredFont>* last = nullptr;
  thread_local int last_size_x72 = 0;
  if (last && last_size_x72 == size_x72 && last->first.style == style && last->first.name == name)
    return last->second;
  // size_x72 points at 100 pixels per inch are size_x72 * 100 / 72 pixels.
  int pixel = static_cast<int>(std::lround(size_x72 * 100.0 / 72.0));
  if (pixel < 1) pixel = 1;
  EnsureGuiApplication();
  FontKey key{std::string(name), pixel, style};
  const std::lock_guard<std::mutex> hold(MeasureLock());
  auto& cache = MeasureCache();
  auto it = cache.find(key);
  if (it != cache.end()) {
    last = &*it;
    last_size_x72 = size_x72;
    return it->second;
  }
  QFont qf(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  qf.setPixelSize(pixel);
  qf.setBold(style & kStyleBold);
  qf.setItalic(style & kStyleItalic);
  qf.setUnderline(style & kStyleUnderline);
  qf.setHintingPreference(QFont::PreferNoHinting);
  qf.setKerning(false);
  auto metrics = std::make_unique<QFontMetricsF>(qf);
  const int height = static_cast<int>(std::lround(metrics->height()));
  last = &*cache.try_emplace(std::move(key)).first;
  last->second.metrics = std::move(metrics);
  last->second.height = height;
  last_size_x72 = size_x72;
  return last->second;
}

}  // namespace

int MeasureCharWidth72(const TFontSpec& font, int size_x72, unsigned char c) {
  return MeasureChar72(font, size_x72, c).width;
}

int MeasureCodePointWidth72(const TFontSpec& font, int size_x72, char32_t c) {
  return TFontMeasure72(font, size_x72).CodePointWidth(c);
}

TCharMeasure72 MeasureChar72(const TFontSpec& font, int size_x72, unsigned char c) {
  return TFontMeasure72(font, size_x72).Char(c);
}

TFontMeasure72::TFontMeasure72(const TFontSpec& font, int size_x72)
    : TFontMeasure72(font.name, font.style, size_x72) {}

TFontMeasure72::TFontMeasure72(std::string_view name, int style, int size_x72)
    : font_(&FontFor(name, style, size_x72)), widths_(font_->width.data()), height_(font_->height) {}

TCharMeasure72 TFontMeasure72::MeasureNew(unsigned char c) const {
  MeasuredFont& m = *font_;
  // Another thread may have measured it meanwhile; a font's metrics answer
  // one thread at a time.
  const std::lock_guard<std::mutex> hold(MeasureLock());
  int w = m.width[c].load(std::memory_order_relaxed);
  if (w < 0) {
    w = static_cast<int>(std::lround(m.metrics->horizontalAdvance(Cp1250Chars()[c])));
    m.width[c].store(w, std::memory_order_relaxed);
  }
  return {w, m.height};
}

int TFontMeasure72::CodePointWidth(char32_t c) const {
  MeasuredFont& m = *font_;
  const std::lock_guard<std::mutex> hold(MeasureLock());
  auto it = m.other.find(c);
  if (it == m.other.end())
    it = m.other.emplace(c, static_cast<int>(std::lround(m.metrics->horizontalAdvance(QString::fromUcs4(&c, 1))))).first;
  return it->second;
}

int TFontMeasure72::Height() const { return font_->height; }

int MeasureTextWidth(const TFontSpec& font, std::string_view cp1250) {
  long long w = 0;
  for (unsigned char c : cp1250) w += MeasureCharWidth72(font, font.size * 72, c);
  return static_cast<int>(w / 72);
}

std::string FitTextToWidth(std::string_view cp1250, const TFontSpec& font, int width) {
  std::string s(cp1250);
  while (!s.empty() && MeasureTextWidth(font, s) > width) s.pop_back();
  return s;
}

// Report definitions name fonts that no Linux machine has. Fontconfig
// already maps Arial, Times New Roman and Courier New to their metric
// twins of Liberation; the condensed grid font of the payslips gets the
// condensed twin here, in the process's own configuration, so that text is
// measured and broken the same on every machine.
constexpr const char* kFontAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Fulvia Condensed</family>
    <accept><family>Liberation Sans Narrow</family></accept>
  </alias>
</fontconfig>
)";

void InstallFontAliases() {
  static const bool installed = [] {
    if (FcInit() == FcFalse) return false;
    return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kFontAliases),
                                          FcTrue) == FcTrue;
  }();
  (void)installed;
}

std::string OwnAliasFamily(const std::string& family) {
  const bool own = std::string_view(kFontAliases).find("<family>" + family + "</family>") != std::string_view::npos;
  return own ? ResolvedFontFamily(family) : std::string();
}

std::string ResolvedFontFamily(const std::string& family) {
  InstallFontAliases();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (pattern == nullptr) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string resolved;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    resolved = reinterpret_cast<const char*>(name);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return resolved;
}

void EnsureGuiApplication() {
  InstallFontAliases();
  if (QGuiApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char arg0[] = "pravel";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

}  // namespace pel::reportengine

#include <QImage>
#include <QImageReader>

namespace pel::reportengine {

TPicture::TPicture() : image_(std::make_unique<QImage>()) {}
TPicture::~TPicture() = default;
TPicture::TPicture(const TPicture& o) : image_(std::make_unique<QImage>(*o.image_)) {}
TPicture& TPicture::operator=(const TPicture& o) {
  *image_ = *o.image_;
  return *this;
}

bool TPicture::LoadFromFile(const std::string& path) {
  EnsureGuiApplication();
  // A picture name from a definition loads a picture and nothing else: the
  // reader decides by the file's content, and anything it does not know as
  // an image is refused.
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  if (reader.format().isEmpty()) return false;
  QImage img = reader.read();
  if (img.isNull()) return false;
  *image_ = img;
  return true;
}
bool TPicture::Empty() const { return image_->isNull(); }
int TPicture::Width() const { return image_->width(); }
int TPicture::Height() const { return image_->height(); }
const QImage& TPicture::Image() const { return *image_; }
void TPicture::SetImage(const QImage& image) { *image_ = image; }

}  // namespace pel::reportengine
