/*
 * Turns UTF-8 text into RTF and RTF back into text along two separate paths. On the way out,
 * RtfWriter appends control words and escaped text to one growing string; append_escaped does the
 * escaping there and for fragments that go into an existing document. On the way in, RtfTokenize
 * cuts the source into tokens, RtfPieces walks them with a stack of group states and yields
 * characters with their byte ranges, and RtfToRuns and then RtfToPlainText merge those pieces. The
 * piece and run readers treat input without the RTF opening as plain text and do not tokenize it.
 */
#include "core/rtf/rtf.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

// cp1250: characters of code page 1250 as \'xx (else every non-ASCII one as
// \uN); own_uc: each \uN in a group of its own with \uc1, for text put into
// a document whose \uc at that place is unknown.
void append_escaped(std::string& out, std::string_view utf8, bool cp1250 = true, bool own_uc = false) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t c = utf8_next(utf8, i);
    if (c == '\n') {
      // The line break after \par ends the control word and is not text itself: the reader drops
      // raw CR and LF.
      out += "\\par\r\n";
    } else if (c == '\t') {
      // The blank only ends the control word. Without it, "\tab" before "x" would read as the word
      // "tabx".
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
      const Bytes b = cp1250 ? FromUtf8(CodeTable::Windows1250, one) : Bytes();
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
          out += own_uc ? "{\\uc1\\u" + std::to_string(v) + "?}" : "\\u" + std::to_string(v) + "?";
        }
      }
    }
  }
}

// Destinations whose content is not text of the document.
bool skipped_destination(std::string_view word) {
  // Matched exactly, with case, and only against the first word of a group; see the caller in
  // RtfPieces.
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
    // The lone ";" is the empty entry 0, so the first colour given gets index 1. 0xFF8000 becomes
    // \red255\green128\blue0.
    out_ += "{\\colortbl ;";
    for (const std::uint32_t c : colours)
      out_ += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
              std::to_string(c & 0xFF) + ";";
    out_ += "}";
  }
  // \fs counts half points, hence the doubling: 9 points give \fs18. The last blank ends the
  // control word, so text can follow at once.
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
  // The blank belongs to the control word and is swallowed on reading; without it, letters or
  // digits that follow would become part of the word.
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

// Closes the document group once, so repeated calls return the same text. Call it last: anything
// added afterwards lands behind the closing brace.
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

// substr cuts to what is there, so input shorter than five bytes simply compares unequal. Leading
// blanks or a byte order mark make the answer false.
bool LooksLikeRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

std::string RtfToPlainText(std::string_view rtf) {
  std::string out;
  for (const RtfRun& r : RtfToRuns(rtf)) out += r.text;
  return out;
}

// The tokens cover the source without gaps: each begins where the one before ended, and every
// branch moves i forward, so the loop ends on any input. The word views point into rtf, so tokens
// must not outlive the source text.
std::vector<RtfToken> RtfTokenize(std::string_view rtf) {
  std::vector<RtfToken> out;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::size_t i = 0;
  while (i < rtf.size()) {
    RtfToken t;
    t.begin = i;
    const char c = rtf[i];
    if (c == '{' || c == '}') {
      t.kind = c == '{' ? RtfToken::Kind::GroupOpen : RtfToken::Kind::GroupClose;
      t.end = ++i;
    } else if (c == '\\') {
      if (i + 1 >= rtf.size()) {
        // A lone backslash at the end is no token the reader takes.
        t.kind = RtfToken::Kind::Symbol;
        t.end = i = rtf.size();
        t.word = {};
      } else if (!letter(rtf[i + 1])) {
        t.kind = RtfToken::Kind::Symbol;
        t.word = rtf.substr(i + 1, 1);
        if (rtf[i + 1] == '\'') {
          // Clamped so that a \' cut off at the end of the source stays in range. With fewer than
          // two digits left, has_num stays false and the reader adds no character.
          const std::size_t hex_end = std::min(rtf.size(), i + 4);
          const std::string hex(rtf.substr(i + 2, hex_end - (i + 2)));
          if (hex.size() == 2) {
            t.num = std::strtol(hex.c_str(), nullptr, 16);
            t.has_num = true;
          }
          i = hex_end;
        } else {
          i += 2;
        }
        t.end = i;
      } else {
        t.kind = RtfToken::Kind::Word;
        std::size_t j = i + 1;
        while (j < rtf.size() && letter(rtf[j])) ++j;
        t.word = rtf.substr(i + 1, j - i - 1);
        if (j < rtf.size() && (rtf[j] == '-' || (rtf[j] >= '0' && rtf[j] <= '9'))) {
          std::size_t m = j + 1;
          while (m < rtf.size() && rtf[m] >= '0' && rtf[m] <= '9') ++m;
          // The digits are copied into a string because strtol needs a terminating zero, which a
          // view does not have.
          t.num = std::strtol(std::string(rtf.substr(j, m - j)).c_str(), nullptr, 10);
          t.has_num = true;
          j = m;
        }
        // Exactly one blank is part of the control word; a second one is already text.
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        t.end = i = j;
      }
    } else {
      t.kind = RtfToken::Kind::Text;
      while (i < rtf.size() && rtf[i] != '{' && rtf[i] != '}' && rtf[i] != '\\') ++i;
      t.end = i;
    }
    out.push_back(t);
  }
  return out;
}

int RtfCodePage(std::string_view rtf) {
  // Only the first 512 bytes are searched and the first match wins; a \ansicpg further on is not
  // seen and 1250 is returned.
  for (const RtfToken& t : RtfTokenize(rtf.substr(0, std::min<std::size_t>(rtf.size(), 512))))
    if (t.kind == RtfToken::Kind::Word && t.word == "ansicpg" && t.has_num) return static_cast<int>(t.num);
  return 1250;
}

std::vector<RtfPiece> RtfPieces(std::string_view rtf) {
  if (!LooksLikeRtf(rtf)) {
    std::vector<RtfPiece> plain;
    std::size_t i = 0;
    while (i < rtf.size()) {
      // utf8_next moves i past the character, so b and i enclose its source bytes.
      const std::size_t b = i;
      const char32_t ch = utf8_next(rtf, i);
      plain.push_back(RtfPiece{utf8_encode(ch), b, i});
    }
    return plain;
  }
  // What a group inherits from the one around it. Opening a group copies the top state and closing
  // it drops the copy, so changes made inside end with the group.
  struct State {
    bool skip = false;
    int uc = 1;
    bool bold = false, italic = false;
  };
  const std::vector<RtfToken> tokens = RtfTokenize(rtf);
  std::vector<RtfPiece> pieces;
  // The base entry lies below the document's own group, so stack.back() is valid even before the
  // first brace.
  std::vector<State> stack{State{}};
  int code_page = 1250;
  int skip_after_unicode = 0;
  // True only between an opening brace and the next token, which is where a destination word has
  // to stand.
  bool first_in_group = false;
  auto table = [&] {
    // Looked up at each use because \ansicpg may come at any time. Any number other than 852 and
    // 28592 is read as 1250.
    return code_page == 852 ? CodeTable::PcLatin2 : code_page == 28592 ? CodeTable::Iso8859_2 : CodeTable::Windows1250;
  };
  auto add = [&](std::string text, std::size_t b, std::size_t e) {
    const State& st = stack.back();
    pieces.push_back(RtfPiece{std::move(text), b, e, st.bold, st.italic, false});
  };
  // A character that \uN's fallback swallows stays a piece without text.
  auto swallowed = [&](std::size_t b, std::size_t e) {
    if (skip_after_unicode <= 0) return false;
    --skip_after_unicode;
    add(std::string(), b, e);
    return true;
  };
  auto is_object_word = [](std::string_view w) {
    return w == "pict" || w == "object" || w == "shppict" || w == "nonshppict";
  };
  for (std::size_t ti = 0; ti < tokens.size(); ++ti) {
    const RtfToken& t = tokens[ti];
    switch (t.kind) {
      case RtfToken::Kind::GroupOpen: {
        if (!stack.back().skip) {
          // A picture or object: one piece over its whole group.
          std::size_t w = ti + 1;
          // The group may open as {\*\shppict as well as {\pict. This has to be tested before "\*"
          // is handled as a symbol, which would skip the group and leave no piece for it.
          if (w < tokens.size() && tokens[w].kind == RtfToken::Kind::Symbol && tokens[w].word == "*") ++w;
          if (w < tokens.size() && tokens[w].kind == RtfToken::Kind::Word && is_object_word(tokens[w].word)) {
            int depth = 0;
            std::size_t k = ti;
            // Counts braces from this group's own opening one, so nested groups stay inside the
            // piece. If the closing brace is missing, the piece runs to the end of the source.
            for (; k < tokens.size(); ++k) {
              if (tokens[k].kind == RtfToken::Kind::GroupOpen) ++depth;
              if (tokens[k].kind == RtfToken::Kind::GroupClose && --depth == 0) break;
            }
            const std::size_t e = k < tokens.size() ? tokens[k].end : rtf.size();
            pieces.push_back(RtfPiece{std::string(), t.begin, e, stack.back().bold, stack.back().italic, true});
            // Continues behind the closing brace. No state was pushed for this group, so its brace
            // must not reach the GroupClose case either.
            ti = k;
            first_in_group = false;
            break;
          }
        }
        stack.push_back(stack.back());
        first_in_group = true;
        break;
      }
      case RtfToken::Kind::GroupClose:
        // A surplus closing brace leaves the base state in place.
        if (stack.size() > 1) stack.pop_back();
        first_in_group = false;
        break;
      case RtfToken::Kind::Symbol: {
        State& st = stack.back();
        first_in_group = false;
        if (t.word.empty()) break;
        const char n = t.word[0];
        if (n == '\\' || n == '{' || n == '}') {
          // swallowed comes first because it also counts down: an escaped brace or backslash uses
          // up one fallback character, as a whole \'xx does below.
          if (!swallowed(t.begin, t.end) && !st.skip) add(std::string(1, n), t.begin, t.end);
        } else if (n == '\'') {
          if (!swallowed(t.begin, t.end) && !st.skip && t.has_num)
            add(ToUtf8(table(), std::string(1, static_cast<char>(t.num))), t.begin, t.end);
        } else if (n == '*') {
          // Marks the rest of this group as unread; the state before it returns when the group
          // closes.
          st.skip = true;
        } else if (n == '~') {
          if (!st.skip) add("\u00A0", t.begin, t.end);
        } else if (n == '_') {
          if (!st.skip) add("-", t.begin, t.end);
        } else if (n == '\r' || n == '\n') {
          if (!st.skip) add("\n", t.begin, t.end);
        }
        break;
      }
      case RtfToken::Kind::Word: {
        State& st = stack.back();
        const bool was_first = first_in_group;
        first_in_group = false;
        const std::string_view word = t.word;
        if (was_first && skipped_destination(word)) {
          st.skip = true;
          break;
        }
        if (word == "ansicpg" && t.has_num) {
          code_page = static_cast<int>(t.num);
          break;
        }
        if (word == "uc" && t.has_num) {
          st.uc = static_cast<int>(t.num);
          break;
        }
        if (st.skip) break;
        // \b and \b1 switch on, \b0 switches off; \i works alike.
        if (word == "b" || word == "i") {
          (word == "b" ? st.bold : st.italic) = !t.has_num || t.num != 0;
        } else if (word == "plain") {
          st.bold = st.italic = false;
        } else if (word == "u" && t.has_num) {
          const char32_t ch = static_cast<char32_t>(t.num < 0 ? t.num + 0x10000 : t.num);
          add(utf8_encode(ch), t.begin, t.end);
          skip_after_unicode = st.uc;
        } else if (word == "par" || word == "line") {
          add("\n", t.begin, t.end);
        } else if (word == "tab") {
          add("\t", t.begin, t.end);
        } else if (word == "emdash") {
          add("\u2014", t.begin, t.end);
        } else if (word == "endash") {
          add("\u2013", t.begin, t.end);
        } else if (word == "bullet") {
          add("\u2022", t.begin, t.end);
        }
        break;
      }
      case RtfToken::Kind::Text: {
        first_in_group = false;
        const State& st = stack.back();
        for (std::size_t i = t.begin; i < t.end; ++i) {
          const char c = rtf[i];
          // Raw line ends only lay out the source. They are passed over before swallowed, so they
          // do not use up a fallback character.
          if (c == '\r' || c == '\n') continue;
          if (swallowed(i, i + 1) || st.skip) continue;
          if (static_cast<unsigned char>(c) >= 0x80)
            add(ToUtf8(table(), std::string(1, c)), i, i + 1);
          else
            add(std::string(1, c), i, i + 1);
        }
        break;
      }
    }
  }
  return pieces;
}

std::vector<RtfRun> RtfToRuns(std::string_view rtf) {
  if (!LooksLikeRtf(rtf)) return {RtfRun{std::string(rtf), false, false}};
  std::vector<RtfRun> runs;
  for (const RtfPiece& p : RtfPieces(rtf)) {
    // Fallback and object pieces have no text; dropping them here keeps them from opening an empty
    // run.
    if (p.text.empty()) continue;
    // A run lasts as long as the style does: "a\b b\b0 c" gives the three runs "a", bold "b" and
    // "c".
    if (runs.empty() || runs.back().bold != p.bold || runs.back().italic != p.italic)
      runs.push_back({std::string(), p.bold, p.italic});
    runs.back().text += p.text;
  }
  return runs;
}

std::string RtfEscapeText(std::string_view utf8, int code_page) {
  std::string out;
  append_escaped(out, utf8, code_page == 1250, true);
  return out;
}

}  // namespace pel::core
