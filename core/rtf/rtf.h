#pragma once
// The small RTF of the suite: a writer of plain paragraphs with bold and
// italic runs in one font, Windows-1250 characters as \'xx, and a reader of
// that subset (and of what word processors add around it) back to text.
// Protocol files, stored notes and text exports all go through these two.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

class RtfWriter {
 public:
  // Starts the document: code page 1250, one font with Central European
  // character set, the size in points.
  // colours: the colour table (0xRRGGBB), referred to by Colour(1..n);
  // colour 0 is the reader's default text colour.
  explicit RtfWriter(std::string_view font_name = "MS Sans Serif", int font_points = 10,
                     const std::vector<std::uint32_t>& colours = {});

  // Text (UTF-8) of the current paragraph; "\n" starts a new paragraph and
  // "\t" is a tab.
  RtfWriter& Text(std::string_view utf8);
  RtfWriter& Bold(bool on);
  RtfWriter& Italic(bool on);
  RtfWriter& Colour(int index);
  RtfWriter& Paragraph();
  // The whole document (7-bit text; the bytes of a file).
  [[nodiscard]] std::string Finish();

 private:
  std::string out_;
  bool finished_ = false;
};

// A plain text (UTF-8, lines split by "\n") as a whole RTF document.
[[nodiscard]] std::string PlainTextToRtf(std::string_view utf8, std::string_view font_name = "MS Sans Serif",
                                         int font_points = 10);

// The text of an RTF document as UTF-8: paragraphs and line breaks become
// "\n", tabs "\t"; \'xx is read in the document's code page (\ansicpg, 1250
// when absent), \uN as the character; font, colour and style tables, pictures
// and other destinations are skipped. Text that is not RTF at all comes back
// as it stands.
[[nodiscard]] std::string RtfToPlainText(std::string_view rtf);

// The text of an RTF document as runs of one style (bold, italic), in order;
// the same reading as RtfToPlainText.
struct RtfRun {
  std::string text;
  bool bold = false;
  bool italic = false;
};
[[nodiscard]] std::vector<RtfRun> RtfToRuns(std::string_view rtf);

// True when the bytes start an RTF document.
[[nodiscard]] bool LooksLikeRtf(std::string_view bytes);

}  // namespace pel::core
