#pragma once
// The laid-out text of a report element: lines of fragments (runs of
// characters in one font) with every character's position measured once.
// Characters are stored Windows-1250 bytes, the form every output writer
// and the RTF reader work in. Positions and heights are layout units
// (device units times 72).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/richtext/FontName.h"
#include "reportengine/richtext/SmallBlocks.h"

namespace pel::reportengine {

// Character properties of the RTF reader.
struct TCHP {
  bool bold = false;
  bool underline = false;
  bool italic = false;
  int font_number = -1;
  int size = 20;  // half-points
  std::uint32_t colour = 0;
  TFontName font_name;
  std::uint8_t charset = 0;
};

struct TFragment {
  PEL_SMALL_BLOCK_STORAGE
  using Positions = std::vector<int, SmallBlockAllocator<int>>;

  TFragment() = default;
  // An empty fragment with room for the positions of `room` characters,
  // its storage taken once.
  explicit TFragment(std::size_t room) : positions() {
    positions.reserve(room + 1);
    positions.push_back(0);
  }
  // A fragment of the characters `text` at the positions `at` (one more
  // than the characters), in the default look: its characters and
  // positions each taken and copied once.
  TFragment(std::string_view text, const int* at);

  int count = 0;
  std::string chars;             // Windows-1250 bytes, count of them
  Positions positions{0};  // count + 1 entries
  int break_index = 0;
  TFontName font_name;
  int font_size = 0;
  std::uint32_t colour = 0;
  std::uint8_t charset = 0;
  bool bold = false;
  bool underline = false;
  bool italic = false;

  [[nodiscard]] TFontSpec Font() const;
  [[nodiscard]] std::string AttributeText() const;  // "%d %d %d %d %s"
};

class TRadek {
 public:
  PEL_SMALL_BLOCK_STORAGE
  std::vector<std::unique_ptr<TFragment>, SmallBlockAllocator<std::unique_ptr<TFragment>>> fragments;
  int open_fragment = -1;
  int break_x = 0;
  int break_count = 0;
  int break_fragment = -1;
  int height = 0;
  int offset = 0;
  bool first_line = false;
  // The line in UTF-8 when its text held characters Windows-1250 lacks (a
  // Cyrillic name): writers whose format holds any script take it; empty
  // when the bytes say it all.
  std::string utf8;

  void OpenFragment();
  void CloseFragment() { open_fragment = -1; }
  [[nodiscard]] int FragmentCount() const { return static_cast<int>(fragments.size()); }
  [[nodiscard]] std::string Text() const;
  static void CopyFragment(const TFragment& source, TFragment& target);
  static void SplitFragment(TFragment& source, TFragment& target, int shift);
  void AppendLine(const TRadek& other);
  void MoveTail(TRadek& target);
  void Stretch(int left, int right);
  void ListFontAttributes(std::vector<std::string>& list) const;
  void ListColors(std::vector<std::string>& list) const;
};

class TRadky {
 public:
  PEL_SMALL_BLOCK_STORAGE
  std::vector<std::unique_ptr<TRadek>, SmallBlockAllocator<std::unique_ptr<TRadek>>> lines;

  [[nodiscard]] int Count() const { return static_cast<int>(lines.size()); }
  int AddLine(int break_x, int height, int offset, int break_count);
  [[nodiscard]] TRadek& Line(int i) const;
  [[nodiscard]] int TotalHeight() const;
  bool FitLines(int first, int available, int& used, int& last) const;
  void CopyAll(const TRadky& source);
  void CopyRange(const TRadky& source, int from, int to);
  // The same lines moved over instead of copied (the source keeps empty
  // places there, or is left empty when all of it went into an empty
  // list): what a copy gives, without allocating it anew.
  void MoveRange(TRadky& source, int from, int to);
  // Leaves behind the layout's working marks (the open fragment, the
  // break), as a copy or a move of the lines does: what stays is what the
  // writers read.
  void ForgetWorkingMarks();
};

// Lays a plain or RTF text (Windows-1250 bytes) out into lines; rectangle,
// pitch and line height in device units (0 = off); alignment 0 left,
// 1 right, 2 centre, 3 justify.
// `utf8`, when given, is the plain text the bytes were made of: a character
// the bytes lost (a Cyrillic letter laid out as "?") takes its own width.
void LayoutRichText(const TRect& rect, std::string_view text, TRadky& lines, bool wrap,
                    double pitch, double line_height, int alignment, const TFontSpec& font,
                    bool rich, std::string_view utf8 = {});
// The general layout alone, which LayoutRichText leaves a plain text on one
// line to the single line below: the two give the same lines.
void LayoutRichTextGeneral(const TRect& rect, std::string_view text, TRadky& lines, bool wrap,
                           double pitch, double line_height, int alignment, const TFontSpec& font,
                           bool rich, std::string_view utf8 = {});
// A plain text of printable Windows-1250 bytes that fits its box on one
// line, laid out as one line of one fragment the way the general layout
// would; false, the lines as they were, for any other text (a tab or line
// end, one too wide for the box, a fixed pitch, justification, or longer
// than a line can hold).
bool LayoutSingleLine(const TRect& rect, std::string_view text, TRadky& lines, double pitch, double line_height,
                      int alignment, const TFontSpec& font);

// Gives the lines laid out from the plain text `utf8` (as Windows-1250
// bytes) their UTF-8 form, when the text held characters Windows-1250
// lacks. Lines the layout made of anything but the text's own characters
// keep none, and then no line does. `cp1250`: the text's Windows-1250
// bytes the layout was given.
void KeepUtf8Lines(TRadky& lines, std::string_view utf8, std::string_view cp1250);

}  // namespace pel::reportengine
