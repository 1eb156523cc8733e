#pragma once
// Putting RTF documents together and taking ranges of text out of them, on
// the core RTF reader's tokens and pieces: the letter templates keep their
// first-page, last-page and body texts in one file, and a merge puts copies
// of several parts into one output.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::printtemplates::rtf {

// Where a document's header (from "{\rtf1" through its tables) ends, where
// its content ends (before the document group's closing brace), and the
// document-information groups inside the content, which are no text.
struct RtfDocumentShape {
  std::size_t header_end = 0;
  std::size_t content_end = 0;
  std::vector<std::pair<std::size_t, std::size_t>> dropped;
};
[[nodiscard]] RtfDocumentShape ShapeOfRtf(std::string_view rtf);

// True when the RTF bytes end in a control word nothing has ended yet, so
// text put straight after it would be read as part of the word.
[[nodiscard]] bool EndsInOpenControlWord(std::string_view rtf);

// The document with only the pieces (characters, see core::RtfPieces) for
// which keep(index) holds; every control word and group stays, so the kept
// text keeps its formatting and the groups stay balanced.
[[nodiscard]] std::string KeepRtfPieces(std::string_view rtf, const std::function<bool(std::size_t)>& keep);

// The RTF with every one of the named control words taken out (the words
// alone: a longer word that starts with one of them stays).
[[nodiscard]] std::string RemoveControlWords(std::string_view rtf, const std::vector<std::string_view>& words);

// One output document made of the contents of several: the first document's
// header, with the fonts and colours of the others added to its tables and
// their references renumbered.
class RtfComposer {
 public:
  explicit RtfComposer(std::string_view base_rtf);

  // A document's content (document information left out), with its font and
  // colour numbers turned into the composer's.
  [[nodiscard]] std::string Adopt(std::string_view rtf);
  // The header with the tables as they stand now.
  [[nodiscard]] std::string Header() const;
  [[nodiscard]] int CodePage() const { return code_page_; }
  // The \uc the header sets for the whole document (1 when it sets none).
  [[nodiscard]] int UnicodeSkip() const { return uc_; }

 private:
  std::string header_;
  std::size_t font_at_ = std::string::npos, font_len_ = 0;
  std::size_t colour_at_ = std::string::npos, colour_len_ = 0;
  std::vector<std::pair<long, std::string>> fonts_;  // number, entry without "\fN"
  std::vector<std::string> colours_;                 // entries without ";"
  std::string stylesheet_;
  int code_page_ = 1250;
  int uc_ = 1;
};

}  // namespace pel::printtemplates::rtf
