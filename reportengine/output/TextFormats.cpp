// The HTML, RTF and PDF writers of the report output. Every text is
// written in its stored Windows-1250 form.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/output/PdfExport.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

namespace {

std::string Fmt(const char* f, long long a) {
  char b[64];
  std::snprintf(b, sizeof b, f, a);
  return b;
}

std::string Cp(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

// ---- HTML ----

std::string ColourText(std::uint32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "#%2.2X%2.2X%2.2X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return b;
}

std::string StyleWord(int style) {
  switch (style) {
    case 0: case 5: case 6: return "solid";
    case 1: case 3: return "dashed";
    case 2: case 4: return "dotted";
    default: return "";
  }
}

std::string AlignParagraph(int a) {
  if (a == 1) return "<p align=\"right\">";
  if (a == 2) return "<p align=\"center\">";
  return "";
}

// Texts are escaped so that "<", ">" and "&" in a report cannot change
// the document's markup.
std::string HtmlEscape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '<') o += "&lt;";
    else if (c == '>') o += "&gt;";
    else if (c == '&') o += "&amp;";
    else o += c;
  }
  return o;
}

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Utf8Chars(const std::string& utf8) {
  std::vector<std::string> chars;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t n = 1;
    while (at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) ++n;
    chars.push_back(utf8.substr(at, n));
    at += n;
  }
  return chars;
}

// The character a laid-out byte stands for, when the byte lost it (a letter
// of a script Windows-1250 lacks, laid out as "?"); 0 when the byte says it.
char32_t LostCharacter(char byte, const std::vector<std::string>& chars, std::size_t i) {
  if (i >= chars.size() || chars[i].size() < 2) return 0;
  const std::string& ch = chars[i];
  if (core::ToUtf8(core::CodeTable::Windows1250, std::string(1, byte)) == ch) return 0;
  const auto lead = static_cast<unsigned char>(ch[0]);
  char32_t code = ch.size() == 2 ? lead & 0x1F : ch.size() == 3 ? lead & 0x0F : lead & 0x07;
  for (std::size_t k = 1; k < ch.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
  return code;
}

// A text of the page (Windows-1250 bytes, maybe cut to its box) escaped
// as above; where its line kept its UTF-8 form (a name in a script
// Windows-1250 lacks), each character the bytes lost goes as a character
// reference, which the page's declared charset does not limit.
std::string HtmlEscapeLine(const std::string& bytes, const std::string& utf8) {
  if (utf8.empty()) return HtmlEscape(bytes);
  const std::vector<std::string> chars = Utf8Chars(utf8);
  std::string o;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char32_t lost = LostCharacter(bytes[i], chars, i);
    if (lost == 0) o += HtmlEscape(std::string(1, bytes[i]));
    else o += "&#" + std::to_string(static_cast<unsigned long>(lost)) + ";";
  }
  return o;
}

std::string BoxStart(int top, int left, int width, int height) {
  char b[256];
  std::snprintf(b, sizeof b, "<DIV STYLE=\"position: absolute; top: %dpx; left: %dpx; width: %dpx; height: %dpx;",
                top, left, width, height);
  return b;
}

std::string BlackBorders(int flags) {
  std::string s;
  if (flags & efTop) s += " border-top: 1px solid #000000;";
  if (flags & efRight) s += " border-right: 1px solid #000000;";
  if (flags & efBottom) s += " border-bottom: 1px solid #000000;";
  if (flags & efLeft) s += " border-Left: 1px solid #000000;";
  return s;
}

std::string Borders(int flags, int width, const std::string& style, const std::string& colour) {
  std::string s;
  char b[128];
  auto one = [&](const char* name) {
    std::snprintf(b, sizeof b, "%s: %dpx %s %s;", name, width, style.c_str(), colour.c_str());
    s += b;
  };
  if (flags & efTop) one(" border-top");
  if (flags & efRight) one(" border-right");
  if (flags & efBottom) one(" border-bottom");
  if (flags & efLeft) one(" border-Left");
  return s;
}

std::string OpenTags(int style) {
  std::string s;
  if (style & kStyleBold) s += "<b>";
  if (style & kStyleUnderline) s += "<u>";
  if (style & kStyleItalic) s += "<i>";
  if (style & kStyleStrike) s += "<strike>";
  return s;
}
std::string CloseTags(int style) {
  std::string s;
  if (style & kStyleStrike) s += "</strike>";
  if (style & kStyleItalic) s += "</i>";
  if (style & kStyleUnderline) s += "</u>";
  if (style & kStyleBold) s += "</b>";
  return s;
}

std::string LetterSpacing(const TSiReportElement& d, const TFontSpec& f) {
  if (d.pitch <= 0) return "";
  return Fmt(" letter-spacing: %lldpx;", d.pitch - f.size * 11 / 16);
}

std::string FontAndText(const TSiReportElement& d, const TFontSpec& f, const std::string& text,
                        const std::string& utf8) {
  std::string s = " font: " + std::to_string(f.size) + "pt " + Cp(f.name) + "; color: " + ColourText(f.colour) +
                  "\">" + AlignParagraph(d.alignment);
  s += OpenTags(f.style) + HtmlEscapeLine(text, utf8) + CloseTags(f.style) + "</DIV>\n";
  return s;
}

std::string HtmlFragment(const TVystPrvek& e) {
  const TSiReportElement* d = e.definition;
  if (!d) return {};
  int k = e.Kind();
  if (e.IsTextElement()) {
    TFontSpec f = MapRomanFont(d->font);
    int n = e.lines ? e.last_line - e.first_line + 1 : 0;
    auto single = [&]() {
      std::string t = FitTextToWidth(e.Text(), f, e.width);
      const bool laid_out = d->angle == 0 && e.lines && e.lines->Count() > 0;
      return BoxStart(e.top, e.left, e.width, e.height) + BlackBorders(d->element_flags) + LetterSpacing(*d, f) +
             FontAndText(*d, f, t, laid_out ? e.lines->Line(0).utf8 : std::string());
    };
    if (n <= 0) return single();
    if (d->IsRichText()) return {};
    if (n < 2) return single();
    std::string s;
    int y = 0;
    for (int i = e.first_line; i <= e.last_line; ++i) {
      const TRadek& l = e.lines->Line(i);
      std::string t = HtmlEscapeLine(l.Text(), l.utf8), u;
      bool first_blank = true;
      for (char c : t) {
        if (c == ' ') {
          if (first_blank) {
            u += ' ';
            first_blank = false;
          } else {
            u += "&nbsp;";
          }
        } else {
          u += c;
        }
      }
      s += BoxStart(e.top + y / 72, e.left, e.width, l.height / 72) + LetterSpacing(*d, f);
      s += " font: " + std::to_string(f.size) + "pt " + Cp(f.name) + "; color: " + ColourText(f.colour) + "\">" +
           AlignParagraph(d->alignment) + OpenTags(f.style) + u + CloseTags(f.style) + "</DIV>\n";
      y += l.height;
    }
    if (d->element_flags & (efLeft | efTop | efRight | efBottom))
      s += BoxStart(e.top, e.left, e.width, e.height) + BlackBorders(d->element_flags) + " font: 0pt\"></DIV>\n";
    return s;
  }
  if (k == ekLine) {
    char b[256];
    std::snprintf(b, sizeof b,
                  "<DIV STYLE=\"font: 0pt; position: absolute; top: %dpx; left: %dpx; width: %dpx; height: %dpx;",
                  e.top, e.left, e.width, e.height);
    return std::string(b) + Borders(d->element_flags, d->line_width, StyleWord(d->line_style), ColourText(d->line_colour)) +
           "\"></DIV>\n";
  }
  if (k >= ekFrame && k <= ekEllipse) {
    char b[256];
    std::string s = "<DIV STYLE=\"font: 0pt; background-color: " + ColourText(d->fill_colour) + ";";
    std::snprintf(b, sizeof b, " position: absolute; top: %dpx; left: %dpx; width: %dpx; height: %dpx;", e.top,
                  e.left, e.width, e.height);
    s += b;
    if (d->line_width > 0)
      s += Borders(efTop | efRight | efBottom | efLeft, d->line_width, StyleWord(d->line_style),
                   ColourText(d->line_colour));
    return s + "\"></DIV>\n";
  }
  return {};
}

}  // namespace

void TSestVystup::BeginHtml(std::string& out) const {
  out += "<HTML> <HEAD> <TITLE> </TITLE>\n";
  out += "<META NAME=\"Creator\" CONTENT=\"KovraReportGenerator\">\n";
  // The texts are Windows-1250 bytes; undeclared, a browser reads them as
  // its own default and garbles every letter with a diacritic.
  out += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n";
  out += "</HEAD> <BODY BGCOLOR = \"#FFFFFF\"><PRE>\n";
}

void TSestVystup::EndHtml(std::string& out) const { out += "</PRE></BODY> </HTML>\n"; }

// Pictures and bar codes are written as bitmap files beside the document.
std::string WriteHtmlPicture(const TVystPrvek& e, const std::string& folder, const std::string& file_name);

void TSestVystup::WriteHtmlPage(std::string& out, const std::string& folder, int page,
                                const std::string& picture_base) const {
  if (page < 0 || page >= PageCount()) return;
  try {
    const auto held = ReadPage(page);
    const TStranaPrvku& p = *held;
    for (int n = 1; n <= p.Count(); ++n) {
      const TVystPrvek& e = p.Element(n - 1);
      std::filesystem::path pic(picture_base);
      std::string ext = pic.extension().string();
      pic.replace_extension();
      std::string pic_name = pic.string() + std::to_string(n) + ".bmp";
      (void)ext;
      int k = e.Kind();
      std::string fragment;
      if (k == ekPicture || k == ekDrawingArea || k == ekBarcode || (k == ekField && e.has_picture))
        fragment = WriteHtmlPicture(e, folder, pic_name);
      else
        fragment = HtmlFragment(e);
      out += fragment;
    }
  } catch (const TPageUnreadable&) {
    // Not an element: the page itself is not there to write.
    throw;
  } catch (...) {
    // The failing element and those after it are left out.
  }
}

// ---- RTF ----

namespace {

constexpr const char* kProducerAddress = "https://www.kovra.cz";

int Twips(long long v) { return static_cast<int>(v * 1440 / 100); }

// The room a text's frame keeps beyond the text's own width, in 0.01 inch
// and as a part of the width.
constexpr int kFrameSpare = 2;
constexpr int kFrameSpareDivisor = 20;

// Characters 128..255 as hex escapes; "\", "{" and "}" escaped so that a
// text cannot change the document's structure; control characters dropped.
// A DEL goes as a blank, as the pages print it: a word processor would keep
// the character and read the texts on both sides of it as one word.
std::string RtfEscape(const std::string& s) {
  std::string o;
  char b[8];
  for (unsigned char c : s) {
    if (c < 32) continue;
    if (c == 0x7F) {
      o += ' ';
      continue;
    }
    if (c == '\\' || c == '{' || c == '}') {
      o += '\\';
      o += static_cast<char>(c);
    } else if (c < 128) {
      o += static_cast<char>(c);
    } else {
      std::snprintf(b, sizeof b, "\\'%X", c);
      o += b;
    }
  }
  return o;
}

// A run of blanks (the padding of a character layout, the gap of a
// column) with each blank in a group of its own: a word processor sets
// the blanks of a plain run wider than the font's blank (some 0.4 em for
// 0.25), which moves the text after them onto its neighbour and breaks a
// number padded to its box ("        101" as "10").
std::string SpacedBlanks(const std::string& escaped) {
  std::string o;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const bool in_run = escaped[i] == ' ' && ((i > 0 && escaped[i - 1] == ' ') ||
                                              (i + 1 < escaped.size() && escaped[i + 1] == ' '));
    o += in_run ? std::string("{ }") : std::string(1, escaped[i]);
  }
  return o;
}

// The same for a run of a laid-out line: `chars` are the line's characters
// when it kept its UTF-8 form, `from` where the run starts among them. A
// lost character goes as Unicode (\\uN with "?" for readers without it).
std::string RtfEscapeRun(const std::string& bytes, const std::vector<std::string>& chars, std::size_t from) {
  if (chars.empty()) return RtfEscape(bytes);
  std::string o;
  auto unicode = [&o](long v) { o += "\\u" + std::to_string(v > 32767 ? v - 65536 : v) + "?"; };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char32_t lost = LostCharacter(bytes[i], chars, from + i);
    if (lost == 0) {
      o += RtfEscape(std::string(1, bytes[i]));
    } else if (lost > 0xFFFF) {
      const char32_t v = lost - 0x10000;
      unicode(static_cast<long>(0xD800 + (v >> 10)));
      unicode(static_cast<long>(0xDC00 + (v & 0x3FF)));
    } else {
      unicode(static_cast<long>(lost));
    }
  }
  return o;
}

// The family a font name of the process's own aliases stands for, asked
// once per name.
std::string MeasuredFamily(const std::string& family) {
  static std::mutex guard;
  static std::map<std::string, std::string> known;
  const std::lock_guard<std::mutex> lock(guard);
  const auto found = known.find(family);
  if (found != known.end()) return found->second;
  return known[family] = OwnAliasFamily(family);
}

std::string FontEntry(const std::string& attr) {
  std::string a = attr;
  auto p = a.find(' ');
  if (p != std::string::npos) a.erase(p, 6);
  // Every text goes out in Windows-1250 bytes, so every font but a symbol
  // font (charset 2) is declared Eastern European (238): a reader takes a
  // default charset (1) or ANSI (0) for the machine's own code page.
  p = a.find(' ');
  const std::string charset = a.substr(0, p);
  if (charset != "2") a = "238" + (p == std::string::npos ? std::string() : a.substr(p));
  // The font the report's texts were measured with comes first where the
  // definition names one no machine has: a word processor would take a
  // wider one of its own, break the texts in their boxes and hide what no
  // longer fits. The definition's name stays as the alternative.
  p = a.find(' ');
  if (p != std::string::npos) {
    const std::string named = a.substr(p + 1), measured = MeasuredFamily(named);
    if (!measured.empty() && measured != named) a = a.substr(0, p + 1) + measured + "{\\*\\falt " + named + "}";
  }
  return "\\fnil\\fcharset" + a + ";";
}

std::string ColourEntry(std::uint32_t c) {
  char b[64];
  std::snprintf(b, sizeof b, "\\red%u\\green%u\\blue%u;", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return b;
}

int IndexIn(const std::vector<std::string>& list, const std::string& s) {
  auto it = std::lower_bound(list.begin(), list.end(), s);
  return (it != list.end() && *it == s) ? static_cast<int>(it - list.begin()) : 0;
}

void CollectRtfTables(const TSestVystup& o, std::vector<std::string>& fonts, std::vector<std::string>& colours) {
  std::set<std::string> f, c;
  std::vector<std::string> texts;
  for (int p = 0; p < o.PageCount(); ++p) {
    const auto page = o.ReadPage(p);
    for (const auto& e : page->Elements()) {
      int k = e->Kind();
      if (k >= ekLine && k <= ekEllipse && e->definition) c.insert(ColourEntry(IndexToColour(e->definition->line_colour)));
      if (!e->lines) continue;
      for (int i = e->first_line; i <= e->last_line; ++i) {
        const TRadek& line = e->lines->Line(i);
        texts.clear();
        line.ListFontAttributes(texts);
        for (const std::string& t : texts) f.insert(FontEntry(t));
        if (k >= ekLine && k <= ekEllipse) continue;
        texts.clear();
        line.ListColors(texts);
        // A colour that does not read back as a number is black.
        for (const std::string& t : texts) {
          char* end = nullptr;
          const unsigned long colour = std::strtoul(t.c_str(), &end, 10);
          c.insert(ColourEntry(end != t.c_str() && *end == '\0' ? static_cast<std::uint32_t>(colour) : 0));
        }
      }
    }
  }
  fonts.assign(f.begin(), f.end());
  colours.assign(c.begin(), c.end());
}

// A word processor lays out paragraphs and keeps what they say wherever the
// document goes (opened, printed, converted to text); a positioned frame it
// may drop (a conversion to text does, and so do many editors). So each
// page is written as paragraphs: the texts of one row of the page (one
// line of each text that stands there) make one paragraph, at the row's
// height below the one before, each text at a tab stop where the page
// prints it. Lines and boxes are drawn shapes, placed on the page.

// One line of a text element: where the page prints it.
struct RtfPiece {
  const TVystPrvek* element = nullptr;
  const TRadek* line = nullptr;
  double y = 0;       // its top, 0.01 inch below the printable area's
  int height = 0;     // 0.01 inch
  int alignment = 0;  // 0 left, 1 right, 2 centred
  std::size_t from = 0, to = 0;  // the printed characters, blanks at the ends gone
  int width = 0;      // theirs, 0.01 inch
  int stop = 0;       // the tab stop it is aligned to
  int start = 0;      // where its first printed character stands
};

// Rows closer than this (the height of the smallest print) are one row.
constexpr double kSameRow = 8.0;

// The characters of a line, Windows-1250 bytes, all fragments together.
std::string LineChars(const TRadek& line) {
  std::string chars;
  for (const auto& fr : line.fragments) chars += fr->chars;
  return chars;
}

// The width of characters [from, to) of the line as the report measures them.
int MeasureLine(const TRadek& line, std::size_t from, std::size_t to) {
  int w = 0;
  std::size_t at = 0;
  for (const auto& fr : line.fragments) {
    const std::size_t a = std::max(from, at), b = std::min(to, at + fr->chars.size());
    if (a < b) w += MeasureTextWidth(fr->Font(), fr->chars.substr(a - at, b - a));
    at += fr->chars.size();
  }
  return w;
}

std::vector<RtfPiece> PiecesOf(const TVystPrvek& e) {
  std::vector<RtfPiece> pieces;
  if (!e.IsTextElement() || !e.lines || !e.definition) return pieces;
  const int alignment = e.definition->EffectiveAlignment();
  double y = e.top;
  for (int i = e.first_line; i <= e.last_line; ++i) {
    const TRadek& line = e.lines->Line(i);
    const double top = y;
    y += line.height / 72.0;
    const std::string chars = LineChars(line);
    const std::size_t first = chars.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    RtfPiece p;
    p.element = &e;
    p.line = &line;
    p.y = top;
    p.height = std::max(1, (line.height + 71) / 72);
    p.alignment = alignment == 1 || alignment == 2 ? alignment : 0;
    // A left-aligned text keeps the blanks it starts with, which place it
    // in its box; the padding of a right-aligned or centred one is left to
    // its tab stop.
    p.from = p.alignment == 0 ? 0 : first;
    p.to = chars.find_last_not_of(' ') + 1;
    p.width = MeasureLine(line, p.from, p.to);
    // A word processor's measures of the same font come out a little wider.
    const int wider = p.width + p.width / kFrameSpareDivisor + kFrameSpare;
    const int right = e.left + e.width;
    p.stop = p.alignment == 1 ? right : p.alignment == 2 ? e.left + e.width / 2 : e.left;
    p.start = p.alignment == 1 ? right - wider : p.alignment == 2 ? p.stop - wider / 2 : e.left;
    p.width = wider;
    pieces.push_back(p);
  }
  return pieces;
}

// The runs of a piece: each fragment's characters in its font, size,
// colour and style.
std::string RtfRuns(const RtfPiece& p, const std::vector<std::string>& fonts, const std::vector<std::string>& colours) {
  std::string s;
  char b[128];
  const std::vector<std::string> chars = Utf8Chars(p.line->utf8);
  std::size_t at = 0;
  for (const auto& fr : p.line->fragments) {
    const std::size_t a = std::max(p.from, at), e = std::min(p.to, at + fr->chars.size());
    if (a < e) {
      std::snprintf(b, sizeof b, "\\f%d\\cf%d\\fs%d", IndexIn(fonts, FontEntry(fr->AttributeText())),
                    IndexIn(colours, ColourEntry(fr->colour)), fr->font_size * 2);
      s += b;
      std::string open, close;
      if (fr->bold) open += "\\b", close = "\\b0" + close;
      if (fr->underline) open += "\\ul", close = "\\ul0" + close;
      if (fr->italic) open += "\\i", close = "\\i0" + close;
      s += open + " " + SpacedBlanks(RtfEscapeRun(fr->chars.substr(a - at, e - a), chars, a)) + close;
    }
    at += fr->chars.size();
  }
  return s;
}

// One row as a paragraph: `gap` above it, its height exact, each piece at
// its tab stop; a piece that would meet the one before follows it after a
// blank instead, so that no text is set over another.
std::string RtfRow(std::vector<RtfPiece>& row, int gap, int height, bool new_page, const std::string& shapes,
                   const std::vector<std::string>& fonts, const std::vector<std::string>& colours, int right_margin) {
  std::stable_sort(row.begin(), row.end(), [](const RtfPiece& a, const RtfPiece& b) { return a.start < b.start; });
  char b[160];
  std::snprintf(b, sizeof b, "\\par\\pard\\plain%s\\ri%d\\sb%d\\sa0\\sl-%d\\slmult0", new_page ? "\\pagebb" : "",
                -Twips(right_margin), Twips(gap), Twips(height));
  std::string head = b, body = shapes;
  int end = 0;  // where the texts so far end
  bool any = false;
  for (const RtfPiece& p : row) {
    if (p.start >= end + 1 && p.stop > 0) {
      static const char* kKind[] = {"", "\\tqr", "\\tqc"};
      head += std::string(kKind[p.alignment]) + "\\tx" + std::to_string(Twips(p.stop));
      body += "\\tab ";
      end = p.start + p.width;
    } else {
      if (any) body += "{ }";
      end = (any ? end + 3 : std::max(end, p.start)) + p.width;
    }
    body += RtfRuns(p, fonts, colours);
    any = true;
  }
  return head + " " + body;
}

void RtfLineShape(std::string& s, int l, int t, int r, int bt, const std::string& dash, std::uint32_t colour,
                  long long width) {
  char b[512];
  std::snprintf(b, sizeof b,
                "{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d{\\sp{\\sn shapeType}{\\sv 20}}%s{\\sp{\\sn lineColor}{\\sv %u}}{\\sp{\\sn lineWidth}{\\sv %lld}}}}",
                l, t, r, bt, dash.c_str(), colour, width);
  s += b;
}

// The drawn parts of an element: its lines, its box's borders, a frame,
// a rectangle or an ellipse, each placed on the page.
std::string RtfShapes(const TVystPrvek& e, int oy, int ox) {
  const TSiReportElement* d = e.definition;
  if (!d) return {};
  int k = e.Kind();
  std::string s;
  char b[512];
  const int L = Twips(e.left + ox), T = Twips(e.top + oy), R = Twips(e.left + ox + e.width),
            B = Twips(e.top + oy + e.height);
  if (e.IsTextElement()) {
    // A text's borders: the box's sides as lines of half a point.
    const auto side = [&](int l, int t, int r, int bt) { RtfLineShape(s, l, t, r, bt, "", 0, 6350); };
    if (d->element_flags & efTop) side(L, T, R, T);
    if (d->element_flags & efLeft) side(L, T, L, B);
    if (d->element_flags & efBottom) side(L, B, R, B);
    if (d->element_flags & efRight) side(R, T, R, B);
    return s;
  }
  if (k == ekLine) {
    std::string dash = (d->line_style >= 1 && d->line_style <= 4)
                           ? "{\\sp{\\sn lineDashing}{\\sv " + std::to_string(d->line_style) + "}}"
                           : "";
    const std::uint32_t colour = IndexToColour(d->line_colour);
    const long long width = static_cast<long long>(d->line_width) * 9144;
    const auto line = [&](int l, int t, int r, int bt) { RtfLineShape(s, l, t, r, bt, dash, colour, width); };
    if (d->element_flags & efTop) line(L, T, R, T);
    if (d->element_flags & efLeft) line(L, T, L, B);
    if (d->element_flags & efBottom) line(L, B, R, B);
    if (d->element_flags & efRight) line(R, T, R, B);
    if (d->element_flags & efBit4) line(L, B, R, T);
    if (d->element_flags & efBit5) line(L, T, R, B);
    if (d->element_flags & efBit6) {
      std::snprintf(b, sizeof b,
                    "{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d{\\sp{\\sn shapeType}{\\sv 3}}%s{\\sp{\\sn fillOpacity}{\\sv 0}}}}",
                    L, T, R, B, dash.c_str());
      s += b;
    }
    return s;
  }
  if (k >= ekFrame && k <= ekEllipse) {
    std::snprintf(b, sizeof b, "{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d",
                  L, T, R, B);
    s += b;
    s += "\\shpwr3";
    std::snprintf(b, sizeof b, "{\\sp{\\sn shapeType}{\\sv %d}}{\\sp{\\sn fillColor}{\\sv %u}}", k - 7,
                  IndexToColour(d->fill_colour));
    s += b;
    if (d->line_width > 0) {
      std::snprintf(b, sizeof b, "{\\sp{\\sn lineColor}{\\sv %u}}{\\sp{\\sn lineWidth}{\\sv %lld}}",
                    IndexToColour(d->line_colour), static_cast<long long>(d->line_width) * 9144);
      s += b;
    } else {
      s += "{\\sp{\\sn fLine}{\\sv 0}}";
    }
    s += "{\\sp{\\sn fBehindDocument}{\\sv 1}}}}";
    return s;
  }
  return {};
}

// One page as its rows, each row at its height below the page's top.
std::string RtfPage(const TStranaPrvku& page, bool new_page, const std::vector<std::string>& fonts,
                    const std::vector<std::string>& colours) {
  const auto& ps = PageSettings();
  std::string shapes;
  std::vector<RtfPiece> pieces;
  for (const auto& e : page.Elements()) {
    shapes += RtfShapes(*e, ps.top, ps.left);
    for (RtfPiece& p : PiecesOf(*e)) pieces.push_back(p);
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const RtfPiece& a, const RtfPiece& b) { return a.y < b.y; });
  std::string s;
  double at = 0;  // where the paragraphs so far end
  for (std::size_t i = 0; i < pieces.size();) {
    std::size_t j = i;
    int height = 0;
    while (j < pieces.size() && pieces[j].y - pieces[i].y < kSameRow) height = std::max(height, pieces[j++].height);
    std::vector<RtfPiece> row(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                              pieces.begin() + static_cast<std::ptrdiff_t>(j));
    const int gap = std::max(0, static_cast<int>(pieces[i].y - at + 0.5));
    s += RtfRow(row, gap, height, new_page, shapes, fonts, colours, ps.right);
    at += gap + height;
    new_page = false;
    shapes.clear();
    i = j;
  }
  if (s.empty()) s = std::string("\\par\\pard\\plain") + (new_page ? "\\pagebb" : "") + " " + shapes;
  return s;
}

}  // namespace

void TSestVystup::WriteRtf(std::string& out) const {
  std::vector<std::string> fonts, colours;
  CollectRtfTables(*this, fonts, colours);
  const auto& ps = PageSettings();
  out += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720";
  out += "{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) out += "{\\f" + std::to_string(i) + Cp(fonts[i]) + "}";
  out += "}";
  out += "{\\colortbl";
  for (const auto& c : colours) out += c;
  out += "}";
  out += std::string("{\\info{\\doccomm Produced by: KOVRA Report Generator (") + kProducerAddress + ")}}";
  // The rows begin at the page's top margin; the bottom one is kept
  // smaller, so that a row a word processor sets a little lower does not
  // run onto a page of its own.
  char b[256];
  std::snprintf(b, sizeof b, "\\viewkind1\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d%s\\headery0\\footery0\r\n",
                Twips(EffectivePageWidth()), Twips(EffectivePageHeight()), Twips(ps.left), Twips(ps.right),
                Twips(ps.top), Twips(ps.bottom * 50 / 100), ps.orientation == 1 ? "\\lndscpsxn" : "");
  out += b;
  // The first paragraph ends at once (a document starts with one).
  out += "{\\pard\\plain\\sl-1\\slmult0\\fs2 ";
  for (int p = 0; p < PageCount(); ++p) {
    try {
      const auto page = ReadPage(p);
      out += RtfPage(*page, p > 0, fonts, colours);
    } catch (const TPageUnreadable&) {
      throw;
    } catch (...) {
      out += "\\par\\pard\\plain";
    }
  }
  out += "\\par}}";
}

// ---- PDF ----

bool TSestVystup::WritePdf(std::string& out, std::string* error) const {
  // The one PDF writer of the suite, the preview's: the pages drawn as they
  // print, frames and lines included, with the fonts embedded and the
  // document information in full.
  TPdfExportSettings settings;
  for (int i = 0; i < PageCount(); ++i) settings.pages.push_back(i);
  const auto& ps = PageSettings();
  settings.landscape = ps.orientation == 1;
  settings.left_margin = ps.left;
  settings.top_margin = ps.top;
  std::string key;
  DefaultFileName(-1, settings.subject, key);
  return WritePdfExport(*this, settings, out, error);
}

}  // namespace pel::reportengine
