#pragma once
// The protocol of checks, imports and exports: lines of kinds 0 to 6 kept
// with their kind, the flags that say whether errors or warnings were
// reported, the wrapping of long messages, and the text, RTF and HTML forms
// in which the text window saves what it shows. No window here: the window
// programs show a protocol through the installed protocol viewer, so that a
// check builds and judges its protocol without Qt.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

// How the text window shows a line (its six appending operations).
enum class TextStyle : std::uint8_t {
  Plain,     // PridejText: normal, window text
  Main,      // PridejMainText: bold, window text
  Error,     // PridejErrorText: normal, red
  ErrorEnd,  // PridejErrorTextEnd: bold, red
  Info,      // PridejInfoText: normal, window text
  InfoEnd,   // PridejInfoTextEnd: bold, blue
};

struct TDisplayLine {
  std::string text;
  TextStyle style = TextStyle::Plain;
  bool operator==(const TDisplayLine&) const = default;
};

[[nodiscard]] bool IsBold(TextStyle style);
// 0xRRGGBB; the window-text colour is black.
[[nodiscard]] std::uint32_t StyleColor(TextStyle style);
[[nodiscard]] inline bool IsRed(TextStyle style) {
  return style == TextStyle::Error || style == TextStyle::ErrorEnd;
}

// The "Zobraz chybné" filter: the red lines, blank lines only after the
// first red one when keep_blank is set.
[[nodiscard]] std::vector<TDisplayLine> FilterRedLines(const std::vector<TDisplayLine>& lines,
                                                       bool keep_blank);

// The saved forms of the shown lines (bytes of a file, Windows-1250, CR LF).
[[nodiscard]] std::string LinesAsText(const std::vector<TDisplayLine>& lines);
[[nodiscard]] std::string LinesAsHtml(const std::vector<TDisplayLine>& lines);
// RTF with the styles: fixed-pitch font, bold, red and blue runs, characters
// beyond ASCII as \'xx of Windows-1250.
[[nodiscard]] std::string LinesAsRtf(const std::vector<TDisplayLine>& lines);

// One stored line of the protocol.
struct TInfoDruh {
  std::string Text;
  std::uint8_t Kind = 0;
};

// Line kinds.
inline constexpr std::uint8_t kLinePlain = 0;
inline constexpr std::uint8_t kLineHeading = 1;
inline constexpr std::uint8_t kLineError = 2;
inline constexpr std::uint8_t kLineErrorEmphasised = 3;
inline constexpr std::uint8_t kLineInfo = 4;
inline constexpr std::uint8_t kLineInfoEmphasised = 5;
inline constexpr std::uint8_t kLineWarning = 6;

// A set of kinds as bits (bit k for kind k).
using TKindSet = std::uint32_t;
inline constexpr TKindSet kAllKinds = 0x7F;
inline constexpr TKindSet kErrorKinds = (1u << kLineError) | (1u << kLineErrorEmphasised);

// The style a kind is shown in; false for a kind that is not shown.
[[nodiscard]] bool StyleOfKind(std::uint8_t kind, TextStyle& style);

class TExtInfotext {
 public:
  // Stores the line and sets the flags of its kind.
  void AddLine(std::string_view text, std::uint8_t kind);
  // Text as one or more lines of the kind, none longer than width
  // characters: a long text breaks after its last space within the width and
  // goes on with the prefix (the continuation starts with that space); where
  // no space lies within the width beyond the prefix, it breaks at the width.
  void AddWrappedLine(std::string_view prefix, int width, std::string_view text,
                      std::uint8_t kind);

  [[nodiscard]] bool HasErrorLines() const { return has_errors_; }
  [[nodiscard]] bool HasMarkedLines() const { return has_marked_; }
  [[nodiscard]] bool HasOnlyWarnings() const { return has_warnings_ && !has_errors_; }

  [[nodiscard]] int Count() const { return static_cast<int>(lines_.size()); }
  [[nodiscard]] const TInfoDruh& GetStoredLine(int index) const { return lines_.at(index); }
  [[nodiscard]] const std::vector<TInfoDruh>& Lines() const { return lines_; }
  // The stored lines of the kinds in the set as they are shown.
  [[nodiscard]] std::vector<TDisplayLine> DisplayLines(TKindSet kinds = kAllKinds) const;

 private:
  std::vector<TInfoDruh> lines_;
  bool has_errors_ = false;
  bool has_marked_ = false;
  bool has_warnings_ = false;
};

// What a caller sets on the protocol window besides its lines.
struct TProtocolWindowSettings {
  std::string caption = "Výpis :";
  // The wanted size (0: the window's own), and the smaller one for a
  // screen whose work area does not reach beyond the wanted one.
  int width = 0;
  int height = 0;
  int narrow_width = 0;
  int short_height = 0;
  // The error-filter button (shown when the protocol has marked lines).
  bool show_error_filter = false;
  // The master-data panel with its button (modal result 100).
  bool show_master_data = false;
  std::string master_data_caption = " Přejít a zobrazit v  kmenových datech zaměstnanců 1.1 ";
  std::string master_data_hint = "Přejít do kmenových dat zaměstnanců";
  // An extra button; empty caption: none. Without an action the window
  // shows it disabled.
  std::string extra_button_caption;
  std::function<void()> extra_button_action;
  // The send panel's portal button, captioned so and opening the address
  // in the browser; empty caption: the panel stays hidden. The caller's
  // own sending stays on its extra button.
  std::string portal_button_caption;
  std::string portal_address;
};

// The window that shows a protocol modally and gives the modal result
// (1 OK, 2 Storno, 100 master data).
class IProtocolViewer {
 public:
  virtual ~IProtocolViewer() = default;
  virtual int ShowProtocol(const TExtInfotext& protocol, const TProtocolWindowSettings& settings) = 0;
};

// The installed viewer. Without one the protocol goes to standard output
// and the answer is 1.
[[nodiscard]] IProtocolViewer& ProtocolViewer();
std::unique_ptr<IProtocolViewer> SetProtocolViewer(std::unique_ptr<IProtocolViewer> viewer);

class ScopedProtocolViewer {
 public:
  explicit ScopedProtocolViewer(std::unique_ptr<IProtocolViewer> viewer)
      : previous_(SetProtocolViewer(std::move(viewer))) {}
  ~ScopedProtocolViewer() { SetProtocolViewer(std::move(previous_)); }
  ScopedProtocolViewer(const ScopedProtocolViewer&) = delete;
  ScopedProtocolViewer& operator=(const ScopedProtocolViewer&) = delete;

 private:
  std::unique_ptr<IProtocolViewer> previous_;
};

}  // namespace pel::core
