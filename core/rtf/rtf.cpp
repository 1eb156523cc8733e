#include "core/rtf/rtf.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

void append_escaped(std::string& out, std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t c = utf8_next(utf8, i);
    if (c == '\n') {
      out += "\\par\r\n";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == '\r') {
      // line ends are told by "\n" alone
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const std::string one = utf8_encode(c);
      const Bytes b = FromUtf8(CodeTable::Windows1250, one);
      if (b.size() == 1 && ToUtf8(CodeTable::Windows1250, b) == one) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(b[0]));
        out += buf;
      } else {
        // Outside the code page: the Unicode control word with "?" for
        // readers that do not know it.
        if (c > 0xFFFF) {
          out += '?';
        } else {
          const long v = c > 0x7FFF ? static_cast<long>(c) - 0x10000 : static_cast<long>(c);
          out += "\\u" + std::to_string(v) + "?";
        }
      }
    }
  }
}

// Destinations whose content is not text of the document.
bool skipped_destination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "fonttbl", "colortbl", "stylesheet", "info",     "pict",    "header",  "footer",
      "headerl", "headerr",  "footerl",    "footerr",  "object",  "listtable", "listoverridetable",
      "rsidtbl", "generator", "themedata", "datastore", "latentstyles", "xmlnstbl", "filetbl"};
  for (std::string_view s : kSkipped)
    if (word == s) return true;
  return false;
}

}  // namespace

RtfWriter::RtfWriter(std::string_view font_name, int font_points, const std::vector<std::uint32_t>& colours) {
  out_ = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 ";
  append_escaped(out_, font_name);
  out_ += ";}}";
  if (!colours.empty()) {
    out_ += "{\\colortbl ;";
    for (const std::uint32_t c : colours)
      out_ += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
              std::to_string(c & 0xFF) + ";";
    out_ += "}";
  }
  out_ += "\r\n\\pard\\f0\\fs" + std::to_string(font_points * 2) + " ";
}

RtfWriter& RtfWriter::Colour(int index) {
  out_ += "\\cf" + std::to_string(index);
  return *this;
}

RtfWriter& RtfWriter::Text(std::string_view utf8) {
  append_escaped(out_, utf8);
  return *this;
}

RtfWriter& RtfWriter::Bold(bool on) {
  out_ += on ? "\\b " : "\\b0 ";
  return *this;
}

RtfWriter& RtfWriter::Italic(bool on) {
  out_ += on ? "\\i " : "\\i0 ";
  return *this;
}

RtfWriter& RtfWriter::Paragraph() {
  out_ += "\\par\r\n";
  return *this;
}

std::string RtfWriter::Finish() {
  if (!finished_) {
    out_ += "\r\n}\r\n";
    finished_ = true;
  }
  return out_;
}

std::string PlainTextToRtf(std::string_view utf8, std::string_view font_name, int font_points) {
  RtfWriter w(font_name, font_points);
  w.Text(utf8);
  return w.Finish();
}

bool LooksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

std::string RtfToPlainText(std::string_view rtf) {
  std::string out;
  for (const RtfRun& r : RtfToRuns(rtf)) out += r.text;
  return out;
}

std::vector<RtfRun> RtfToRuns(std::string_view rtf) {
  if (!LooksLikeRtf(rtf)) return {RtfRun{std::string(rtf), false, false}};
  struct State {
    bool skip = false;
    int uc = 1;
    bool bold = false, italic = false;
  };
  std::vector<RtfRun> runs;
  std::vector<State> stack{State{}};
  int code_page = 1250;
  // Text goes to the run of the current style.
  struct Sink {
    std::vector<RtfRun>& runs;
    const State* st = nullptr;
    Sink& operator+=(const std::string& t) {
      if (t.empty()) return *this;
      if (runs.empty() || runs.back().bold != st->bold || runs.back().italic != st->italic)
        runs.push_back({std::string(), st->bold, st->italic});
      runs.back().text += t;
      return *this;
    }
    Sink& operator+=(char c) { return *this += std::string(1, c); }
    Sink& operator+=(const char* c) { return *this += std::string(c); }
  } out{runs};
  std::string pending;  // bytes of \'xx in a row, converted together
  int skip_after_unicode = 0;
  auto flush = [&] {
    out.st = &stack.back();
    if (pending.empty()) return;
    const CodeTable t = code_page == 852 ? CodeTable::PcLatin2
                        : code_page == 28592 ? CodeTable::Iso8859_2
                                             : CodeTable::Windows1250;
    out += ToUtf8(t, pending);
    pending.clear();
  };
  bool first_in_group = false;
  std::size_t i = 0;
  while (i < rtf.size()) {
    const char c = rtf[i];
    if (c == '{') {
      flush();
      stack.push_back(stack.back());
      first_in_group = true;
      ++i;
      continue;
    }
    if (c == '}') {
      flush();
      if (stack.size() > 1) stack.pop_back();
      first_in_group = false;
      ++i;
      continue;
    }
    State& st = stack.back();
    out.st = &st;
    if (c == '\\') {
      const bool was_first = first_in_group;
      first_in_group = false;
      if (i + 1 >= rtf.size()) break;
      const char n = rtf[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (skip_after_unicode > 0) {
          --skip_after_unicode;
        } else if (!st.skip) {
          flush();
          out += n;
        }
        i += 2;
        continue;
      }
      if (n == '\'') {
        const std::string hex(rtf.substr(i + 2, 2));
        i += 4;
        if (skip_after_unicode > 0) {
          --skip_after_unicode;
          continue;
        }
        if (!st.skip && hex.size() == 2)
          pending += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
        continue;
      }
      if (n == '*') {
        st.skip = true;
        i += 2;
        continue;
      }
      if (n == '~') {
        if (!st.skip) { flush(); out += "\u00A0"; }
        i += 2;
        continue;
      }
      if (n == '-' || n == '_') {
        if (!st.skip && n == '_') { flush(); out += '-'; }
        i += 2;
        continue;
      }
      if (n == '\r' || n == '\n') {
        if (!st.skip) { flush(); out += '\n'; }
        i += 2;
        continue;
      }
      // A control word with an optional signed number and one blank.
      std::size_t j = i + 1;
      while (j < rtf.size() && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
      const std::string word(rtf.substr(i + 1, j - i - 1));
      bool has_num = false;
      long num = 0;
      std::size_t k = j;
      if (k < rtf.size() && (rtf[k] == '-' || (rtf[k] >= '0' && rtf[k] <= '9'))) {
        std::size_t m = k + 1;
        while (m < rtf.size() && rtf[m] >= '0' && rtf[m] <= '9') ++m;
        num = std::strtol(std::string(rtf.substr(k, m - k)).c_str(), nullptr, 10);
        has_num = true;
        k = m;
      }
      if (k < rtf.size() && rtf[k] == ' ') ++k;
      i = k;
      if (word.empty()) continue;
      if (was_first && skipped_destination(word)) {
        st.skip = true;
        continue;
      }
      if (word == "ansicpg" && has_num) {
        code_page = static_cast<int>(num);
        continue;
      }
      if (word == "uc" && has_num) {
        st.uc = static_cast<int>(num);
        continue;
      }
      if (st.skip) continue;
      if (word == "b" || word == "i") {
        flush();
        (word == "b" ? st.bold : st.italic) = !has_num || num != 0;
        continue;
      }
      if (word == "plain") {
        flush();
        st.bold = st.italic = false;
        continue;
      }
      if (word == "u" && has_num) {
        flush();
        const char32_t ch = static_cast<char32_t>(num < 0 ? num + 0x10000 : num);
        out += utf8_encode(ch);
        skip_after_unicode = st.uc;
        continue;
      }
      if (word == "par" || word == "line") {
        flush();
        out += '\n';
      } else if (word == "tab") {
        flush();
        out += '\t';
      } else if (word == "emdash") {
        flush();
        out += "\u2014";
      } else if (word == "endash") {
        flush();
        out += "\u2013";
      } else if (word == "bullet") {
        flush();
        out += "\u2022";
      }
      continue;
    }
    first_in_group = false;
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (skip_after_unicode > 0) {
      --skip_after_unicode;
      ++i;
      continue;
    }
    if (!st.skip) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        pending += c;
      } else {
        flush();
        out += c;
      }
    }
    ++i;
  }
  flush();
  return runs;
}

}  // namespace pel::core
