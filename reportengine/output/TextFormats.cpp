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

// Where the texts before stood: a word processor makes one frame of the
// paragraphs that follow one another with the same frame, the lines of one
// element as it should, but of two elements in one box (a label and its
// value, a title and the date beside it) it stacks the second below the
// first, where the box's height hides it. Each next element in the same
// box stands a twip further right, its own frame.
struct RtfFrames {
  std::string last;
  int repeated = 0;
};

bool PrintsCharacters(const TVystPrvek& e) {
  for (int i = e.first_line; i <= e.last_line; ++i)
    for (const auto& fr : e.lines->Line(i).fragments)
      if (!fr->chars.empty()) return true;
  return false;
}

// The frame of a text: its box, but as wide as its widest line with room
// to spare where the box is narrower. The pages print a text whole past a
// narrow box, while a word processor breaks it within its frame, by the
// letter where one word does not fit ("101" as "10"), and the frame's exact
// height hides the lines below. The frame grows away from the side the
// text is aligned to, so the text stands where the page prints it.
struct TextFrame {
  int left = 0;
  int width = 0;
};

TextFrame FrameOfText(const TVystPrvek& e, int alignment) {
  int widest = 0;
  for (int i = e.first_line; i <= e.last_line; ++i) {
    int w = 0;
    for (const auto& fr : e.lines->Line(i).fragments) w += MeasureTextWidth(fr->Font(), fr->chars);
    widest = std::max(widest, w);
  }
  // A word processor's measures of the same font come out a little wider.
  const int needed = widest + widest / kFrameSpareDivisor + kFrameSpare;
  if (needed <= e.width) return {e.left, e.width};
  const int grown = needed - e.width;
  const int left = alignment == 1 ? e.left - grown : alignment == 2 ? e.left - grown / 2 : e.left;
  // Not past the page's left edge, where the box's own left is 0.
  return {std::max(left, std::min(e.left, 0)), needed};
}

std::string RtfFragment(const TVystPrvek& e, const std::vector<std::string>& fonts,
                        const std::vector<std::string>& colours, int oy, int ox, RtfFrames& frames) {
  const TSiReportElement* d = e.definition;
  if (!d) return {};
  int k = e.Kind();
  const auto& ps = PageSettings();
  std::string s;
  char b[512];
  if (e.IsTextElement()) {
    if (!e.lines) return {};
    // A box that prints nothing (an empty value, no borders) gets no frame:
    // the ledgers' empty cells are most of their frames, and a word
    // processor takes minutes to lay out frames by the ten thousand.
    if (!(d->element_flags & (efTop | efLeft | efBottom | efRight)) && !PrintsCharacters(e)) return {};
    std::snprintf(b, sizeof b, "%d %d %d %d %d", Twips(e.width), Twips(e.height), Twips(e.top + oy), Twips(e.left + ox),
                  d->element_flags & (efTop | efLeft | efBottom | efRight));
    frames.repeated = frames.last == b ? frames.repeated + 1 : 0;
    frames.last = b;
    const TextFrame frame = FrameOfText(e, d->EffectiveAlignment());
    for (int i = e.first_line; i <= e.last_line; ++i) {
      s += "\\par\\pard";
      if (d->element_flags & efTop) s += "\\brdrt\\brdrs\\brdrw20 ";
      if (d->element_flags & efLeft) s += "\\brdrl\\brdrs\\brdrw20 ";
      if (d->element_flags & efBottom) s += "\\brdrb\\brdrs\\brdrw20 ";
      if (d->element_flags & efRight) s += "\\brdrr\\brdrs\\brdrw20 ";
      std::snprintf(b, sizeof b, "\\pvpg\\phpg\\absw%d\\absh%d\\posy%d\\posx%d", Twips(frame.width), -Twips(e.height),
                    Twips(e.top + oy), Twips(frame.left + ox) + frames.repeated);
      s += b;
      const std::vector<std::string> chars = Utf8Chars(e.lines->Line(i).utf8);
      std::size_t from = 0;
      for (const auto& fr : e.lines->Line(i).fragments) {
        std::snprintf(b, sizeof b, "\\f%d\\cf%d\\fs%d ", IndexIn(fonts, FontEntry(fr->AttributeText())),
                      IndexIn(colours, ColourEntry(fr->colour)), fr->font_size * 2);
        s += b;
        std::string open, close;
        if (fr->bold) open += "\\b";
        if (fr->underline) open += "\\ul";
        if (fr->italic) open += "\\i";
        static const char* kAlign[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
        if (d->EffectiveAlignment() >= 0 && d->EffectiveAlignment() <= 3) open += kAlign[d->EffectiveAlignment()];
        if (fr->italic) close += "\\i0";
        if (fr->underline) close += "\\ul0";
        if (fr->bold) close += "\\b0";
        s += open + " " + SpacedBlanks(RtfEscapeRun(fr->chars, chars, from)) + close;
        from += fr->chars.size();
      }
    }
    return s;
  }
  if (k == ekLine) {
    int L = Twips(e.left + ox), T = Twips(e.top + oy), R = Twips(e.left + ox + e.width), B = Twips(e.top + oy + e.height);
    std::string dash = (d->line_style >= 1 && d->line_style <= 4)
                           ? "{\\sp{\\sn lineDashing}{\\sv " + std::to_string(d->line_style) + "}}"
                           : "";
    std::uint32_t colour = IndexToColour(d->line_colour);
    long long width = static_cast<long long>(d->line_width) * 9144;
    auto line = [&](int l, int t, int r, int bt) {
      std::snprintf(b, sizeof b,
                    "{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d{\\sp{\\sn shapeType}{\\sv 20}}%s{\\sp{\\sn lineColor}{\\sv %u}}{\\sp{\\sn lineWidth}{\\sv %lld}}}}",
                    l, t, r, bt, dash.c_str(), colour, width);
      s += b;
    };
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
    std::snprintf(b, sizeof b, "{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d",
                  Twips(e.left + ox - ps.left), Twips(e.top + oy - ps.top), Twips(e.left + ox + e.width - ps.left),
                  Twips(e.top + oy + e.height - ps.top));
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
  char b[256];
  std::snprintf(b, sizeof b, "\\viewkind1\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d%s\\headery0\\footery0\r\n",
                Twips(EffectivePageWidth()), Twips(EffectivePageHeight()), Twips(ps.left), Twips(ps.right),
                Twips(ps.top * 80 / 100), Twips(ps.bottom * 80 / 100), ps.orientation == 1 ? "\\lndscpsxn" : "");
  out += b;
  for (int p = 0; p < PageCount(); ++p) {
    out += "{";
    try {
      RtfFrames frames;
      const auto page = ReadPage(p);
      for (const auto& e : page->Elements()) out += RtfFragment(*e, fonts, colours, ps.top, ps.left, frames);
      // The break is a paragraph outside every frame: a word processor
      // anchors frames to the next such paragraph, which would otherwise
      // come after the break and take the page's texts onto the next page.
      out += p + 1 < PageCount() ? "\\par\\pard\\page}" : "\\par}";
    } catch (const TPageUnreadable&) {
      throw;
    } catch (...) {
      out += "\\par}";
    }
  }
  out += "}";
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
