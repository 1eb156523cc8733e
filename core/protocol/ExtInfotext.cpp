/*
 * Collects protocol lines with their kinds, derives flags from the kinds as lines come in, and
 * turns the stored lines into styled ones for showing or saving. AddWrappedLine splits a long text
 * and hands each piece to AddLine, so flags are set in one place. DisplayLines maps kinds to
 * styles, and the text, HTML and RTF forms work from those styled lines. The installed viewer is
 * one program-wide pointer, with a console viewer standing in when it is null.
 */
#include "core/protocol/ExtInfotext.h"

#include <cstdio>
#include <iostream>

#include "core/codepages/code_pages.h"
#include "core/rtf/rtf.h"
#include "core/text/utf8.h"

namespace pel::core {

namespace {
constexpr int kCp1250 = 4;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kBlack = 0x000000;
}  // namespace

bool IsBold(TextStyle style) {
  return style == TextStyle::Main || style == TextStyle::ErrorEnd || style == TextStyle::InfoEnd;
}

std::uint32_t StyleColor(TextStyle style) {
  switch (style) {
    case TextStyle::Error:
    case TextStyle::ErrorEnd: return kRed;
    case TextStyle::InfoEnd: return kBlue;
    default: return kBlack;
  }
}

std::vector<TDisplayLine> FilterRedLines(const std::vector<TDisplayLine>& lines, bool keep_blank) {
  std::vector<TDisplayLine> kept;
  for (const TDisplayLine& line : lines) {
    if (line.text.empty()) {
      // A non-empty result means that a red line has come, since a blank line cannot be the first
      // one kept. The empty text is tested before the style, so a blank line in a red style
      // follows this rule too.
      if (keep_blank && !kept.empty()) kept.push_back(line);
    } else if (IsRed(line.style)) {
      kept.push_back(line);
    }
  }
  return kept;
}

std::string LinesAsText(const std::vector<TDisplayLine>& lines) {
  std::string out;
  // The last line gets its CR LF as well, and an empty list gives an empty string.
  for (const TDisplayLine& line : lines) out += FromUtf8(kCp1250, line.text) + "\r\n";
  return out;
}

std::string LinesAsHtml(const std::vector<TDisplayLine>& lines) {
  // The charset named here must match the code page in which LinesAsText writes the bytes.
  std::string out =
      "<html><head><title>Kovra Viewer</title><meta content=\"text/html; charset=windows-1250\" "
      "http-equiv=\"Content-Type\"></head><body><pre>\r\n";
  out += LinesAsText(lines);
  out += "</pre></body></html>\r\n";
  return out;
}

std::string LinesAsRtf(const std::vector<TDisplayLine>& lines) {
  // Colour 1 red, 2 blue; the default colour 0 is the window text.
  RtfWriter rtf("Courier New", 8, {kRed, kBlue});
  for (const TDisplayLine& line : lines) {
    const std::uint32_t colour = StyleColor(line.style);
    // The indexes follow the order of the colour table given to the writer, so a change there must
    // be made here too.
    rtf.Colour(colour == kRed ? 1 : colour == kBlue ? 2 : 0).Bold(IsBold(line.style)).Text(line.text).Paragraph();
  }
  return rtf.Finish();
}

// On false the style is left untouched, so a caller must not read it then.
bool StyleOfKind(std::uint8_t kind, TextStyle& style) {
  switch (kind) {
    case kLinePlain: style = TextStyle::Plain; return true;
    case kLineHeading: style = TextStyle::Main; return true;
    case kLineError: style = TextStyle::Error; return true;
    case kLineErrorEmphasised: style = TextStyle::ErrorEnd; return true;
    case kLineInfo:
    // Warnings look like plain information when shown; only the flags set in AddLine tell them
    // apart.
    case kLineWarning: style = TextStyle::Info; return true;
    case kLineInfoEmphasised: style = TextStyle::InfoEnd; return true;
    default: return false;
  }
}

// A kind beyond the known ones is stored without touching a flag. Flags are only ever set, so one
// error keeps HasOnlyWarnings false whatever follows.
void TExtInfotext::AddLine(std::string_view text, std::uint8_t kind) {
  lines_.push_back(TInfoDruh{std::string(text), kind});
  if (kind == kLineError || kind == kLineErrorEmphasised) {
    has_errors_ = true;
    has_marked_ = true;
  } else if (kind == kLineWarning) {
    has_marked_ = true;
    has_warnings_ = true;
  }
}

void TExtInfotext::AddWrappedLine(std::string_view prefix, int width, std::string_view text,
                                  std::uint8_t kind) {
  // Widths count decoded characters, not bytes, so letters with diacritics count as one.
  std::u32string rest = utf8_chars(text);
  std::u32string lead = utf8_chars(prefix);
  // With no width the loop below would cut off empty pieces for ever, so the text goes in whole.
  if (width < 1) {
    AddLine(text, kind);
    return;
  }
  // A prefix as wide as the line would leave no room to progress.
  if (static_cast<int>(lead.size()) >= width) lead.clear();
  // Continuation lines start with the prefix and the space they broke at;
  // a break there would give the same line again.
  std::size_t lowest = 1;
  while (static_cast<int>(rest.size()) > width) {
    std::size_t p = 0;
    // i is the number of characters the line would keep, its last one at i - 1. Searching down
    // from the width finds the last space that fits.
    for (std::size_t i = static_cast<std::size_t>(width); i >= lowest; --i) {
      if (rest[i - 1] == U' ') {
        p = i;
        break;
      }
    }
    if (p == 0) {
      AddLine(utf8_encode(std::u32string_view(rest).substr(0, width)), kind);
      // The prefix is shorter than the width, so each such round uses up at least one character of
      // the text.
      rest = lead + rest.substr(static_cast<std::size_t>(width));
    } else {
      AddLine(utf8_encode(std::u32string_view(rest).substr(0, p)), kind);
      // The space ends this line and also starts the next after the prefix. With width 10 and a
      // prefix of 5, "abc " and 20 letters give "abc " first and then a rest of 5 + 1 + 20 = 26
      // characters.
      rest = lead + rest.substr(p - 1);
    }
    // The carried space sits at lead.size() + 1, so the search stops one above it: at 7 for a
    // prefix of 5.
    lowest = lead.size() + 2;
  }
  // Runs for an empty text too, which therefore gives one empty line.
  AddLine(utf8_encode(rest), kind);
}

std::vector<TDisplayLine> TExtInfotext::DisplayLines(TKindSet kinds) const {
  std::vector<TDisplayLine> out;
  for (const TInfoDruh& line : lines_) {
    TextStyle style;
    // The bound comes first because shifting a 32-bit value by 32 or more is undefined.
    // StyleOfKind comes last and fills the style before it is used.
    if (line.Kind < 32 && (kinds & (1u << line.Kind)) && StyleOfKind(line.Kind, style))
      out.push_back(TDisplayLine{line.Text, style});
  }
  return out;
}

// ---- viewers -------------------------------------------------------------------

namespace {

class ConsoleProtocolViewer : public IProtocolViewer {
 public:
  int ShowProtocol(const TExtInfotext& protocol, const TProtocolWindowSettings& settings) override {
    std::cout << settings.caption << '\n';
    for (const TDisplayLine& line : protocol.DisplayLines()) std::cout << line.text << '\n';
    std::cout.flush();
    return 1;
  }
};

std::unique_ptr<IProtocolViewer>& InstalledViewer() {
  // Built on first use and returned by reference, so that SetProtocolViewer can replace the
  // pointer itself.
  static std::unique_ptr<IProtocolViewer> viewer = std::make_unique<ConsoleProtocolViewer>();
  return viewer;
}

}  // namespace

IProtocolViewer& ProtocolViewer() {
  auto& viewer = InstalledViewer();
  // The pointer is null after SetProtocolViewer was given null; the console viewer then takes its
  // place.
  if (!viewer) viewer = std::make_unique<ConsoleProtocolViewer>();
  return *viewer;
}

std::unique_ptr<IProtocolViewer> SetProtocolViewer(std::unique_ptr<IProtocolViewer> viewer) {
  // The caller becomes the owner of the previous viewer. A reference taken earlier from
  // ProtocolViewer() refers to that one and lives only as long as it does.
  std::unique_ptr<IProtocolViewer> previous = std::move(InstalledViewer());
  InstalledViewer() = std::move(viewer);
  return previous;
}

}  // namespace pel::core
