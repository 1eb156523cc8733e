/*
 * Cuts clipboard text into lines and TAB fields, joins cell texts back into clipboard form, and
 * works out what a cell holds once a pasted value meets it. Text cut by ClipboardLines can go line
 * by line through SplitTabFields. Arithmetic pastes stay in whole numbers while neither side has a
 * decimal separator, and unreadable text counts as zero.
 */
#include "tableview/engine/GridClipboard.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "tableview/engine/GridSums.h"

namespace pel::tableview {

namespace {

// The 32-bit value is returned as 64 bits, so adding two of them cannot overflow: 2147483647 and 1
// give 2147483648.
std::int64_t IntOrZero(const std::string& text) {
  int code = 0;
  try {
    const std::int32_t v = core::ValInt(core::TrimSpaces(text), code);
    return code == 0 ? v : 0;
  } catch (const core::RangeError&) {
    return 0;
  }
}

long double FloatOrZero(const std::string& text, char sep) {
  std::string t = core::TrimSpaces(text);
  // ValExtended gets a dot here, whatever separator the caller settled on.
  for (char& c : t)
    if (c == sep) c = '.';
  int code = 0;
  try {
    const long double v = core::ValExtended(t, code);
    return code == 0 ? v : 0;
  } catch (const core::RangeError&) {
    return 0;
  }
}

}  // namespace

bool IsReplacePassphrase(std::string_view answer) { return answer == kDefaultReplacePassphrase; }

std::vector<std::string> ClipboardLines(std::string_view text, bool take_unterminated_last) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines.push_back(std::move(line));
      line.clear();
      // CR LF is one break; a LF with no CR before it stays in the line.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line.push_back(text[i]);
    }
  }
  // "a\rb" gives "a", and "b" only when asked; a closing CR adds no empty line.
  if (take_unterminated_last && !line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> SplitTabFields(std::string_view line) {
  // Starting with one field makes an empty line one empty field.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

std::string PasteColumnText(TPasteColumnMode mode, std::string_view cell_in, std::string_view value_in) {
  switch (mode) {
    case TPasteColumnMode::Replace:
      return std::string(value_in);
    case TPasteColumnMode::Append:
      return std::string(cell_in) + std::string(value_in);
    case TPasteColumnMode::Prepend:
      return std::string(value_in) + std::string(cell_in);
    default:
      break;
  }
  // Only Add and Subtract get this far.
  const char sep = core::DecimalSeparator();
  std::string cell(cell_in), value(value_in);
  for (std::string* t : {&cell, &value})
    for (char& c : *t)
      if (c == '.' || c == ',') c = sep;
  const int sign = mode == TPasteColumnMode::Add ? 1 : -1;
  // Subtracting "10" from "7" gives "-3" here; "1,5" on either side takes the floating path.
  if (cell.find(sep) == std::string::npos && value.find(sep) == std::string::npos)
    return std::to_string(IntOrZero(cell) + sign * IntOrZero(value));
  std::string out = FormatGeneralFloat(FloatOrZero(cell, sep) + sign * FloatOrZero(value, sep));
  for (char& c : out)
    if (c == ',') c = '.';
  return out;
}

std::string ClipboardRowText(const std::vector<std::string>& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += '\t';
    out += texts[i];
  }
  return out + "\r\n";
}

std::string ClipboardColumnText(const std::vector<std::string>& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += core::TrimSpaces(texts[i]);
  }
  return out;
}

}  // namespace pel::tableview
