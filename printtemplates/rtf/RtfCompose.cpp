/*
 * Splits RTF documents into header, font and colour tables, stylesheet and body by token offsets,
 * and joins the bodies of several documents under one header. A composer starts from a base
 * document and keeps its header; Adopt merges a further document's fonts and colours into the kept
 * tables and returns its body with the numbers rewritten. Header writes the tables as they have
 * grown, so it has to be called after the last Adopt whose text goes under it. Header opens the
 * root group and neither method closes it, so the caller adds the final brace.
 */
#include "printtemplates/rtf/RtfCompose.h"

#include <algorithm>

#include "core/rtf/rtf.h"

namespace pel::printtemplates::rtf {
namespace {

using core::RtfToken;
using Kind = core::RtfToken::Kind;

// Groups with these names do not end the header in ShapeOfRtf. A table whose name is missing here,
// and which has no "\*", would count as body and be copied along with the text.
bool is_header_destination(std::string_view w) {
  static constexpr std::string_view kHeader[] = {
      "fonttbl",  "colortbl",  "stylesheet", "info",         "listtable", "listoverridetable", "rsidtbl",
      "generator", "themedata", "datastore", "latentstyles", "xmlnstbl",  "filetbl",           "revtbl",
      "colorschememapping", "pgdsctbl", "defchp", "defpap", "mmathPr", "userprops"};
  return std::find(std::begin(kHeader), std::end(kHeader), w) != std::end(kHeader);
}

// Returns the index of the brace that closes the group opened at `open`, which must be an opening
// brace. For an unclosed group the result is tokens.size(), and callers have to check for it
// before using it as an index.
std::size_t group_end(const std::vector<RtfToken>& tokens, std::size_t open) {
  int depth = 0;
  for (std::size_t k = open; k < tokens.size(); ++k) {
    if (tokens[k].kind == Kind::GroupOpen) ++depth;
    if (tokens[k].kind == Kind::GroupClose && --depth == 0) return k;
  }
  return tokens.size();
}

// The first control word of a group (after "\*").
std::string_view group_word(const std::vector<RtfToken>& tokens, std::size_t open, bool& starred) {
  // "{\*\generator x}" gives "generator" with starred set, "{\b x}" gives "b", and a group that
  // begins with text gives an empty word.
  std::size_t w = open + 1;
  starred = false;
  if (w < tokens.size() && tokens[w].kind == Kind::Symbol && tokens[w].word == "*") {
    starred = true;
    ++w;
  }
  if (w < tokens.size() && tokens[w].kind == Kind::Word) return tokens[w].word;
  return {};
}

// The number after these words is an index into the colour table, so Adopt must translate it. The
// number of a word that is not listed is copied unchanged.
bool is_colour_word(std::string_view w) {
  static constexpr std::string_view kWords[] = {"cf",      "cb",      "highlight", "chcbpat", "chcfpat",
                                                "cbpat",   "cfpat",   "clcbpat",   "clcfpat", "brdrcf",
                                                "ulc",     "trcbpat", "trcfpat"};
  return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

bool is_style_word(std::string_view w) { return w == "s" || w == "cs" || w == "ds" || w == "ts"; }

// What read_tables finds in a header. The offsets count from the start of the document, the ends
// lie one past the closing brace, and a begin of npos means that the table is absent.
struct Tables {
  std::size_t font_begin = std::string::npos, font_end = 0;
  std::size_t colour_begin = std::string::npos, colour_end = 0;
  std::string stylesheet;
  // The font number and the entry's text without its "\f" word, so that the same font under
  // different numbers compares equal.
  std::vector<std::pair<long, std::string>> fonts;
  // The position in the list is the colour number. The entries are kept without their semicolon.
  std::vector<std::string> colours;
};

// Both offsets count from the start of s, and e is one past the cut. Cutting 0 to 3 from "\f0\fnil
// Arial;" leaves "\fnil Arial;".
std::string without_range(std::string_view s, std::size_t b, std::size_t e) {
  std::string out(s.substr(0, b));
  out.append(s.substr(e));
  return out;
}

Tables read_tables(std::string_view rtf, const std::vector<RtfToken>& tokens, std::size_t header_end) {
  Tables t;
  // Starts behind the root brace and goes from group to group on the top level, because k jumps to
  // the closing brace at the end of each round.
  for (std::size_t k = 1; k < tokens.size() && tokens[k].begin < header_end; ++k) {
    if (tokens[k].kind != Kind::GroupOpen) continue;
    bool starred = false;
    const std::string_view w = group_word(tokens, k, starred);
    const std::size_t close = group_end(tokens, k);
    const std::size_t end = close < tokens.size() ? tokens[close].end : rtf.size();
    if (w == "fonttbl") {
      t.font_begin = tokens[k].begin;
      t.font_end = end;
      // Entries are groups of their own or run up to a ";".
      std::size_t entry_begin = tokens[k + 1].end;
      // -1 means that the current entry has not shown its number yet. Entries that never do are
      // left out.
      long number = -1;
      std::size_t num_b = 0, num_e = 0;
      int depth = 0;
      for (std::size_t j = k + 2; j < close; ++j) {
        const RtfToken& x = tokens[j];
        // The depth is counted inside the table, so only an outermost brace begins an entry.
        // Groups nested in an entry stay part of its text.
        if (x.kind == Kind::GroupOpen && depth++ == 0) {
          entry_begin = x.end;
          number = -1;
        } else if (x.kind == Kind::GroupClose && --depth == 0) {
          if (number >= 0)
            t.fonts.emplace_back(number, without_range(rtf.substr(entry_begin, x.begin - entry_begin),
                                                       num_b - entry_begin, num_e - entry_begin));
          entry_begin = x.end;
          number = -1;
        } else if (x.kind == Kind::Word && x.word == "f" && x.has_num && number < 0 && depth <= 1) {
          // Only the first "\f" of an entry is its number; one in a nested group, or a second one,
          // does not replace it.
          number = x.num;
          num_b = x.begin;
          num_e = x.end;
        } else if (depth == 0 && x.kind == Kind::Text) {
          // Without braces the semicolon ends the entry. It is kept in the text, as it is for
          // entries in braces, so the two forms of the same font can match.
          const std::size_t semi = rtf.substr(x.begin, x.end - x.begin).find(';');
          if (semi != std::string_view::npos && number >= 0) {
            const std::size_t e = x.begin + semi + 1;
            t.fonts.emplace_back(number, without_range(rtf.substr(entry_begin, e - entry_begin), num_b - entry_begin,
                                                       num_e - entry_begin));
            entry_begin = e;
            number = -1;
          }
        }
      }
    } else if (w == "colortbl") {
      t.colour_begin = tokens[k].begin;
      t.colour_end = end;
      const std::size_t inner = tokens[k + 1].end;
      const std::size_t inner_end = close < tokens.size() ? tokens[close].begin : rtf.size();
      std::string_view body = rtf.substr(inner, inner_end - inner);
      std::size_t semi;
      // "{\colortbl ;\red255\green0\blue0;}" gives an empty entry 0 and the red as entry 1. The
      // empty one has to stay, or every later number would shift. Text after the last semicolon is
      // ignored.
      while ((semi = body.find(';')) != std::string_view::npos) {
        std::string entry(body.substr(0, semi));
        // Spaces and line breaks carry no meaning here and would make equal colours look different
        // to Adopt.
        entry.erase(std::remove_if(entry.begin(), entry.end(), [](char c) { return c == '\r' || c == '\n' || c == ' '; }),
                    entry.end());
        t.colours.push_back(entry);
        body.remove_prefix(semi + 1);
      }
    } else if (w == "stylesheet") {
      // The whole group is kept as text, and Adopt merely compares it to learn whether two
      // documents share their style numbers.
      t.stylesheet = std::string(rtf.substr(tokens[k].begin, end - tokens[k].begin));
    }
    k = close;
  }
  return t;
}

}  // namespace

// Tells whether s ends in a control word that a following letter or digit would change, such as
// "\b" or "\fs20". It reads backwards over the digits, a minus sign, the letters and the
// backslashes.
bool EndsInOpenControlWord(std::string_view s) {
  std::size_t i = s.size();
  while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
  if (i > 0 && s[i - 1] == '-') --i;
  const std::size_t letters_end = i;
  while (i > 0 && ((s[i - 1] >= 'a' && s[i - 1] <= 'z') || (s[i - 1] >= 'A' && s[i - 1] <= 'Z'))) --i;
  if (i == letters_end || i == 0 || s[i - 1] != '\\') return false;
  std::size_t slashes = 0;
  while (i > 0 && s[i - 1] == '\\') {
    ++slashes;
    --i;
  }
  // Pairs of backslashes are escaped ones. In "\\b" the two make a printed backslash and "b" is
  // text, so the answer is false; with one or three the last begins a control word.
  return slashes % 2 == 1;
}

// Finds where the header ends and the content begins and ends. In "{\rtf1\ansi{\fonttbl{\f0
// Arial;}}\pard Hi}" the header reaches to the end of the font table and the content is "\pard
// Hi". Without any table the header is only "{\rtf1", and "\ansi" counts as content.
RtfDocumentShape ShapeOfRtf(std::string_view rtf) {
  const std::vector<RtfToken> tokens = core::RtfTokenize(rtf);
  RtfDocumentShape s;
  s.content_end = rtf.size();
  // Text that does not begin with a group has no header to find, so the whole of it stays content.
  if (tokens.empty() || tokens[0].kind != Kind::GroupOpen) return s;
  const std::size_t root_close = group_end(tokens, 0);
  // The content stops before the root's closing brace, so that brace and whatever follows it never
  // reach a joined document.
  if (root_close < tokens.size()) s.content_end = tokens[root_close].begin;
  // The header: "{\rtf1", the document's words and its tables, up to the
  // last table before the first text or ordinary group.
  s.header_end = tokens.size() > 1 ? tokens[1].end : rtf.size();
  bool in_header = true;
  for (std::size_t k = 1; k < root_close && k < tokens.size(); ++k) {
    const RtfToken& t = tokens[k];
    if (t.kind == Kind::GroupOpen) {
      bool starred = false;
      const std::string_view w = group_word(tokens, k, starred);
      const std::size_t close = group_end(tokens, k);
      const std::size_t end = close < tokens.size() ? tokens[close].end : rtf.size();
      if (in_header && (starred || is_header_destination(w))) {
        s.header_end = end;
      } else {
        in_header = false;
        // Inside the header an info group is part of it. One that comes after the body has begun
        // is noted here, so that Adopt can leave it out.
        if (w == "info") s.dropped.emplace_back(t.begin, end);
      }
      k = close;
      continue;
    }
    if (t.kind == Kind::Text) {
      // Bare line breaks in the source are not text in RTF, so they may stand between the tables
      // without ending the header.
      if (rtf.substr(t.begin, t.end - t.begin).find_first_not_of("\r\n") != std::string_view::npos) in_header = false;
      continue;
    }
    if (t.kind == Kind::Symbol) in_header = false;
  }
  return s;
}

// Asks keep for each piece by its index in core::RtfPieces and cuts out those refused. Whatever
// lies between the pieces is always copied, and if nothing is refused the text comes back
// unchanged.
std::string KeepRtfPieces(std::string_view rtf, const std::function<bool(std::size_t)>& keep) {
  const std::vector<core::RtfPiece> pieces = core::RtfPieces(rtf);
  std::string out;
  out.reserve(rtf.size());
  std::size_t cur = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (keep(i)) continue;
    if (pieces[i].begin > cur) {
      // Joining "\b" directly to "text" would read as the unknown word "\btext". The space ends
      // the control word and is not printed.
      if (EndsInOpenControlWord(out)) out += ' ';
      out.append(rtf.substr(cur, pieces[i].begin - cur));
    }
    // The maximum keeps the position from moving back if pieces overlap, which would copy text
    // twice.
    cur = std::max(cur, pieces[i].end);
  }
  if (cur < rtf.size()) {
    if (EndsInOpenControlWord(out)) out += ' ';
    out.append(rtf.substr(cur));
  }
  return out;
}

// The words are given without their backslash. Each match goes together with its number and the
// space that ends it.
std::string RemoveControlWords(std::string_view rtf, const std::vector<std::string_view>& words) {
  std::string out;
  out.reserve(rtf.size());
  std::size_t cur = 0;
  for (const RtfToken& t : core::RtfTokenize(rtf)) {
    if (t.kind != Kind::Word || std::find(words.begin(), words.end(), t.word) == words.end()) continue;
    out.append(rtf.substr(cur, t.begin - cur));
    cur = t.end;
    // Removing "\fs20 " from "\b\fs20 x" would leave "\bx", so a space is put in and the result is
    // "\b x".
    if (EndsInOpenControlWord(out)) out += ' ';
  }
  out.append(rtf.substr(cur));
  return out;
}

RtfComposer::RtfComposer(std::string_view base_rtf) {
  std::string owned;
  // A base that is not RTF is replaced by an empty document, so there is always a header to work
  // with. The view then points into `owned`, which must live until the end of the constructor.
  if (!core::LooksLikeRtf(base_rtf)) {
    owned = core::PlainTextToRtf("");
    base_rtf = owned;
  }
  code_page_ = core::RtfCodePage(base_rtf);
  const std::vector<RtfToken> tokens = core::RtfTokenize(base_rtf);
  const RtfDocumentShape shape = ShapeOfRtf(base_rtf);
  // The header is cut from the very start of the document, so the table offsets stored below are
  // valid inside header_ as well.
  header_ = std::string(base_rtf.substr(0, shape.header_end));
  int depth = 0;
  for (const RtfToken& x : tokens) {
    if (x.begin >= shape.header_end) break;
    if (x.kind == Kind::GroupOpen) ++depth;
    if (x.kind == Kind::GroupClose) --depth;
    if (depth == 1 && x.kind == Kind::Word && x.word == "uc" && x.has_num) uc_ = static_cast<int>(x.num);
  }
  Tables t = read_tables(base_rtf, tokens, shape.header_end);
  font_at_ = t.font_begin;
  font_len_ = t.font_begin == std::string::npos ? 0 : t.font_end - t.font_begin;
  colour_at_ = t.colour_begin;
  colour_len_ = t.colour_begin == std::string::npos ? 0 : t.colour_end - t.colour_begin;
  fonts_ = std::move(t.fonts);
  colours_ = std::move(t.colours);
  stylesheet_ = std::move(t.stylesheet);
}

// Returns the content of a document, without header and closing brace, with its font and colour
// numbers changed to the composer's. Text that is not RTF is converted first. Each call may extend
// the composer's tables.
std::string RtfComposer::Adopt(std::string_view rtf) {
  std::string owned;
  if (!core::LooksLikeRtf(rtf)) {
    owned = core::PlainTextToRtf(rtf);
    rtf = owned;
  }
  const std::vector<RtfToken> tokens = core::RtfTokenize(rtf);
  const RtfDocumentShape shape = ShapeOfRtf(rtf);
  const Tables t = read_tables(rtf, tokens, shape.header_end);
  // Numbers of this document's fonts and colours in the composer's tables.
  std::vector<std::pair<long, long>> font_map;
  // With Arial as 0 and Times as 1 in the composer, a document that has Times as 0 and Courier as
  // 1 gets the map 0 to 1 and 1 to 2, and Courier is added. Numbers already given out never
  // change, so bodies returned earlier stay valid.
  for (const auto& [n, body] : t.fonts) {
    long to = -1;
    for (const auto& [m, mine] : fonts_)
      if (mine == body) {
        to = m;
        break;
      }
    if (to < 0) {
      // The numbers may have gaps, so the next free one is the highest plus one and not the count
      // of fonts.
      long next = 0;
      for (const auto& f : fonts_) next = std::max(next, f.first + 1);
      fonts_.emplace_back(next, body);
      to = next;
    }
    font_map.emplace_back(n, to);
  }
  std::vector<long> colour_map;
  for (const std::string& c : t.colours) {
    auto it = std::find(colours_.begin(), colours_.end(), c);
    if (it == colours_.end()) {
      colours_.push_back(c);
      // push_back may move the list in memory, so the iterator is taken anew.
      it = colours_.end() - 1;
    }
    colour_map.push_back(static_cast<long>(it - colours_.begin()));
  }
  const bool foreign_styles = t.stylesheet != stylesheet_;

  std::string out;
  std::size_t cur = shape.header_end;
  // Copies the text not yet handled up to `end` and moves on. Changed, dropped and copied
  // stretches are therefore written in their original order.
  auto copy_to = [&](std::size_t end) {
    if (end > cur) {
      if (EndsInOpenControlWord(out)) out += ' ';
      out.append(rtf.substr(cur, end - cur));
    }
    cur = std::max(cur, end);
  };
  for (const RtfToken& x : tokens) {
    if (x.begin < shape.header_end || x.begin >= shape.content_end) continue;
    // Skips the tokens inside a group that has just been dropped.
    if (x.begin < cur) continue;
    const auto dropped = std::find_if(shape.dropped.begin(), shape.dropped.end(),
                                      [&](const auto& d) { return d.first == x.begin; });
    if (dropped != shape.dropped.end()) {
      copy_to(x.begin);
      cur = dropped->second;
      continue;
    }
    if (x.kind != Kind::Word || !x.has_num) continue;
    long to = x.num;
    bool changed = false;
    if (x.word == "f" || x.word == "af") {
      // A number that the document's own font table does not hold finds no entry and stays as it
      // is.
      for (const auto& [from, mapped] : font_map)
        if (from == x.num) {
          to = mapped;
          break;
        }
      changed = to != x.num;
    } else if (is_colour_word(x.word) && x.num >= 0 && static_cast<std::size_t>(x.num) < colour_map.size()) {
      to = colour_map[static_cast<std::size_t>(x.num)];
      changed = to != x.num;
    } else if (foreign_styles && is_style_word(x.word)) {
      // Another document's style numbers mean nothing here.
      copy_to(x.begin);
      cur = x.end;
      continue;
    }
    if (!changed) continue;
    copy_to(x.begin);
    out += "\\" + std::string(x.word) + std::to_string(to);
    // The token's range includes the space that ended the word, so it is written again, and
    // copy_to then adds no second one.
    if (rtf[x.end - 1] == ' ') out += ' ';
    cur = x.end;
  }
  copy_to(shape.content_end);
  return out;
}

// Builds the header anew from the stored text on each call and changes nothing in the composer, so
// it can be called repeatedly as the tables grow.
std::string RtfComposer::Header() const {
  std::string fonts = "{\\fonttbl";
  // The number cut out by read_tables is put back in front of the entry, for example "{\f2 \fnil
  // Courier;}".
  for (const auto& [n, body] : fonts_) fonts += "{\\f" + std::to_string(n) + " " + body + "}";
  fonts += "}";
  std::string colours;
  if (!colours_.empty()) {
    colours = "{\\colortbl ";
    for (const std::string& c : colours_) colours += c + ";";
    colours += "}";
  }
  // Replace the later table first, so the earlier one's offset still holds.
  std::string h = header_;
  struct Place {
    std::size_t at, len;
    std::string text;
  };
  // A table that the base has is replaced in place. One that it lacks is inserted with length 0:
  // fonts at the end of the header, colours right behind the base's font table or, if it has none,
  // also at the end. If there is nothing to write, no table is added.
  std::vector<Place> places;
  if (font_at_ != std::string::npos)
    places.push_back({font_at_, font_len_, fonts});
  else if (!fonts_.empty())
    places.push_back({h.size(), 0, fonts});
  if (colour_at_ != std::string::npos)
    places.push_back({colour_at_, colour_len_, colours});
  else if (!colours_.empty())
    places.push_back({font_at_ != std::string::npos ? font_at_ + font_len_ : h.size(), 0, colours});
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.at > b.at; });
  for (const Place& p : places) h.replace(p.at, p.len, p.text);
  return h;
}

}  // namespace pel::printtemplates::rtf
