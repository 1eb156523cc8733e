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

// One lexical piece of an RTF text: a brace, a control word (with its number
// and the blank that ends it), a control symbol (\'xx with its two hex
// digits) or a run of plain bytes. begin/end are byte offsets in the source.
struct RtfToken {
  enum class Kind { GroupOpen, GroupClose, Word, Symbol, Text };
  Kind kind = Kind::Text;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string_view word;  // control word's letters, or the symbol character
  bool has_num = false;
  long num = 0;
};
[[nodiscard]] std::vector<RtfToken> RtfTokenize(std::string_view rtf);

// Every character of the document's text as the reader sees it, with the
// source bytes that carry it, in order: the unit for changing a document's
// text in place while its control words and groups stay as they were.
// A picture or embedded object is one piece with empty text covering its
// whole group; the fallback characters after \uN are pieces of their own
// with empty text, so deleting a range of pieces never splits a \uN pair.
struct RtfPiece {
  std::string text;  // UTF-8: one character ("\n" for \par and \line)
  std::size_t begin = 0;
  std::size_t end = 0;
  bool bold = false;
  bool italic = false;
  bool object = false;
};
[[nodiscard]] std::vector<RtfPiece> RtfPieces(std::string_view rtf);
// The document's code page (\ansicpg; 1250 when absent).
[[nodiscard]] int RtfCodePage(std::string_view rtf);

// UTF-8 text as RTF text to be put into a document of the code page: braces
// and backslashes escaped, "\n" as \par, "\t" as \tab, other characters as
// \'xx in code page 1250 or as a self-contained \uN group, so the result
// reads as exactly that text whatever \uc is in force where it goes.
[[nodiscard]] std::string RtfEscapeText(std::string_view utf8, int code_page = 1250);

// True when the bytes start an RTF document.
[[nodiscard]] bool LooksLikeRtf(std::string_view bytes);

}  // namespace pel::core
