/*
 * Turns RTF bytes into the contents of a QTextDocument and writes a document or a selection back
 * as RTF. Reading has two steps: RtfReader::Run walks the tokens with a stack of group states and
 * collects paragraphs, runs and pictures, then Fill puts them into the document through a cursor.
 * Writing goes block by block through DocumentWriter, which gathers its font and colour tables
 * while it builds the body and sets the header in front at the end. Input that does not look like
 * RTF is taken as plain text.
 */
#include "printtemplates/window/RtfTextDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QUrl>

#include "core/codepages/code_pages.h"
#include "core/rtf/rtf.h"
#include "platform/bytes/le_stream.h"
#include "platform/bytes/record.h"
#include "records/layouts/bmpinfo.h"

namespace pel::printtemplates::window {
namespace {

using core::RtfToken;

// ---------------------------------------------------------------- reading

struct CharProps {
  // The number given by \f, not a position in a list. It is looked up when the Qt format is built;
  // a number without a font table entry sets no family.
  int font = 0;
  int half_points = 24;  // the RTF default of 12 points
  bool bold = false, italic = false, underline = false, strike = false;
  int vertical = 0;  // 1 superscript, 2 subscript
  int colour = 0;    // colour table index, 0 = automatic
  int background = 0;
  // AddText joins text to the run before it only if all fields match. The defaulted comparison
  // takes in a newly added field by itself.
  bool operator==(const CharProps&) const = default;
};

struct TabStop {
  int twips = 0;
  QTextOption::TabType type = QTextOption::LeftTab;
};

struct ParaProps {
  int align = 0;  // 0 left, 1 centre, 2 right, 3 justified
  int left = 0, right = 0, first = 0, before = 0, after = 0;  // twips
  std::vector<TabStop> tabs;
  bool bullet = false;
};

struct TextRun {
  QString text;
  CharProps props;
  int image = -1;  // index into the reader's pictures
};

struct Para {
  ParaProps props;
  CharProps end_props;  // the typing format of an empty paragraph
  bool page_before = false;
  std::vector<TextRun> runs;
};

struct Picture {
  QImage image;
  // The size shown in the document, from the goal size and scale of the group. It may differ from
  // the size of the image itself.
  int width_px = 0, height_px = 0;
  std::string raw;  // the whole {\pict ...} group of a picture Qt cannot draw
};

// A picture Qt cannot draw (metafiles, device-dependent bitmaps) keeps its
// RTF group in this property of its image format and is written back as it
// came, so opening and saving a template never loses a logo.
constexpr int kRawPictureProperty = QTextFormat::UserProperty + 0x171;

enum class Dest { Normal, Skip, FontTable, ColourTable, Picture, Pn };

struct GroupState {
  CharProps ch;
  int uc = 1;
  Dest dest = Dest::Normal;
  // Set only on the group that holds \pict itself. Groups nested in it inherit the Picture
  // destination but must not finish the picture when they close.
  bool picture_owner = false;
  std::size_t begin = 0;  // where the group's "{" stands
};

struct FontEntry {
  QString name;
  int charset = -1;
};

// Destinations whose content is no text of the document.
bool SkippedDestination(std::string_view w) {
  // Some of these repeat content that is read elsewhere: "nonshppict" is the second form of a
  // picture in "shppict", "fldinst" the instruction whose outcome stands in "fldrslt", and
  // "pntext" and "listtext" the bullet as text, which Fill makes with a list. Reading them too
  // would show such content twice.
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",       "header",      "footer",       "headerl",  "headerr",   "headerf",
      "footerl",    "footerr",    "footerf",     "listtable",    "listoverridetable",     "pntext",
      "rsidtbl",    "generator",  "themedata",   "datastore",    "latentstyles",          "xmlnstbl",
      "filetbl",    "revtbl",     "footnote",    "annotation",   "fldinst",  "nonshppict", "objdata",
      "colorschememapping",       "pgdsctbl",    "listtext",     "bkmkstart", "bkmkend", "template",
      "author",     "operator",   "title",       "subject",      "comment",  "keywords",  "doccomm"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), w) != std::end(kSkipped);
}

// Used once per input: Run first, then Fill. The input is held only as a view, so its bytes must
// stay alive until Run has ended.
class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

  void Run() {
    const std::vector<RtfToken> tokens = core::RtfTokenize(rtf_);
    stack_.push_back(GroupState{});
    bool first_in_group = false;
    bool starred = false;
    for (const RtfToken& t : tokens) {
      switch (t.kind) {
        case RtfToken::Kind::GroupOpen:
          // Waiting bytes belong to the format and destination of the group they stand in, so they
          // are flushed before the stack changes, here and at the group's end.
          FlushBytes();
          stack_.push_back(stack_.back());
          stack_.back().picture_owner = false;
          stack_.back().begin = t.begin;
          first_in_group = true;
          starred = false;
          break;
        case RtfToken::Kind::GroupClose:
          FlushBytes();
          // The lowest state is never popped. A surplus "}" is ignored and stack_.back() stays
          // valid for the whole run.
          if (stack_.size() > 1) {
            const bool owner = stack_.back().picture_owner;
            const std::size_t begin = stack_.back().begin;
            stack_.pop_back();
            // Called after the pop, so the picture's run takes the format of the enclosing group.
            // The substring covers both braces, which lets the group be written back whole.
            if (owner) FinishPicture(rtf_.substr(begin, t.end - begin));
          }
          first_in_group = starred = false;
          break;
        case RtfToken::Kind::Symbol:
          // In "{\*\generator ...}" the star keeps first_in_group set, so "generator" still counts
          // as the destination's word and, being starred, is skipped even if its name is not known
          // here.
          if (!t.word.empty() && t.word[0] == '*' && first_in_group) {
            starred = true;  // stays "first" for the destination's word
            break;
          }
          first_in_group = starred = false;
          Symbol(t);
          break;
        case RtfToken::Kind::Word: {
          const bool destination_word = first_in_group;
          const bool was_starred = starred;
          first_in_group = starred = false;
          Word(t, destination_word, was_starred);
          break;
        }
        case RtfToken::Kind::Text:
          first_in_group = starred = false;
          Text(rtf_.substr(t.begin, t.end - t.begin));
          break;
      }
    }
    FlushBytes();
    // Text after the last \par gets a paragraph of its own, while a closing \par adds no empty
    // one: "a\par b" gives two paragraphs and "a\par" one. Empty input still gives one, so Fill
    // has a block to format.
    if (!cur_.runs.empty() || paras_.empty()) EndParagraph();
  }

  // With whole_document the first paragraph formats the block already there. Without it the first
  // paragraph flows into the block at the cursor, which keeps its format, and only later
  // paragraphs open new blocks; bullets are then not made into lists.
  void Fill(QTextCursor& cursor, bool whole_document) {
    QTextDocument* doc = cursor.document();
    std::vector<QString> names;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      const QString name = QStringLiteral("rtfpicture:%1/%2").arg(reinterpret_cast<quintptr>(this)).arg(i);
      doc->addResource(QTextDocument::ImageResource, QUrl(name), pictures_[i].image);
      names.push_back(name);
    }
    QTextList* list = nullptr;
    for (std::size_t p = 0; p < paras_.size(); ++p) {
      const Para& para = paras_[p];
      QTextBlockFormat bf = BlockFormat(para);
      const QTextCharFormat end_format = CharFormat(para.end_props);
      if (p == 0 && whole_document) {
        cursor.setBlockFormat(bf);
        cursor.setBlockCharFormat(end_format);
      } else if (p > 0) {
        cursor.insertBlock(bf, end_format);
      }
      if (para.props.bullet && whole_document) {
        if (list != nullptr) {
          list->add(cursor.block());
        } else {
          QTextListFormat lf;
          lf.setStyle(QTextListFormat::ListDisc);
          list = cursor.createList(lf);
        }
      } else {
        // A paragraph without a bullet ends the list, so bullets after it start a new QTextList
        // instead of joining the earlier one.
        list = nullptr;
      }
      for (const auto& run : para.runs) {
        if (run.image >= 0) {
          QTextImageFormat img;
          // The character format is merged in first; name and size are set after it on the image
          // format.
          img.merge(CharFormat(run.props));
          img.setName(names[run.image]);
          img.setWidth(pictures_[run.image].width_px);
          img.setHeight(pictures_[run.image].height_px);
          if (!pictures_[run.image].raw.empty())
            img.setProperty(kRawPictureProperty, QByteArray::fromStdString(pictures_[run.image].raw));
          cursor.insertImage(img);
        } else {
          cursor.insertText(run.text, CharFormat(run.props));
        }
      }
    }
  }

 private:
  CharProps DefaultChar() const {
    CharProps c;
    c.font = default_font_;
    return c;
  }

  QTextCharFormat CharFormat(const CharProps& c) const {
    QTextCharFormat f;
    if (const auto it = fonts_.find(c.font); it != fonts_.end() && !it->second.name.isEmpty())
      f.setFontFamilies(QStringList{it->second.name});
    // RTF counts half points: \fs21 gives 10.5 points.
    f.setFontPointSize(std::max(1, c.half_points) / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    f.setVerticalAlignment(c.vertical == 1   ? QTextCharFormat::AlignSuperScript
                           : c.vertical == 2 ? QTextCharFormat::AlignSubScript
                                             : QTextCharFormat::AlignNormal);
    // Index 0, an index beyond the table and an entry without a colour leave the property unset.
    // The text then keeps the automatic colour, and the writer puts no \cf for it.
    if (c.colour > 0 && c.colour < static_cast<int>(colours_.size()) && colours_[c.colour].isValid())
      f.setForeground(colours_[c.colour]);
    if (c.background > 0 && c.background < static_cast<int>(colours_.size()) && colours_[c.background].isValid())
      f.setBackground(colours_[c.background]);
    return f;
  }

  static QTextBlockFormat BlockFormat(const Para& para) {
    QTextBlockFormat bf;
    const ParaProps& pp = para.props;
    bf.setAlignment(pp.align == 1   ? Qt::AlignHCenter
                    : pp.align == 2 ? Qt::AlignRight
                    : pp.align == 3 ? Qt::AlignJustify
                                    : Qt::AlignLeft);
    // A bullet's indent comes from its QTextList. Adding the \li and \fi that go with the bullet
    // would indent it twice.
    if (!pp.bullet) {
      bf.setLeftMargin(pp.left / static_cast<double>(kTwipsPerPixel));
      bf.setTextIndent(pp.first / static_cast<double>(kTwipsPerPixel));
    }
    bf.setRightMargin(pp.right / static_cast<double>(kTwipsPerPixel));
    bf.setTopMargin(pp.before / static_cast<double>(kTwipsPerPixel));
    bf.setBottomMargin(pp.after / static_cast<double>(kTwipsPerPixel));
    if (!pp.tabs.empty()) {
      QList<QTextOption::Tab> tabs;
      for (const TabStop& t : pp.tabs) tabs.append(QTextOption::Tab(t.twips / static_cast<double>(kTwipsPerPixel), t.type));
      bf.setTabPositions(tabs);
    }
    if (para.page_before) bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return bf;
  }

  // Picks the code page for the bytes about to be flushed. A font of charset 238 (Eastern
  // European) means 1250 whatever \ansicpg says; otherwise 852 and 28592 have tables of their own
  // and any other number falls back to 1250. It reads the font in force now, which is why a flush
  // must come before \f changes it.
  core::CodeTable Table() const {
    int cp = code_page_;
    if (const auto it = fonts_.find(stack_.back().ch.font); it != fonts_.end() && it->second.charset == 238) cp = 1250;
    return cp == 852 ? core::CodeTable::PcLatin2 : cp == 28592 ? core::CodeTable::Iso8859_2 : core::CodeTable::Windows1250;
  }
  bool Latin1() const {
    if (const auto it = fonts_.find(stack_.back().ch.font); it != fonts_.end() && it->second.charset == 238) return false;
    return code_page_ == 1252;
  }

  // Bytes of text (plain or \'xx) wait here until the next control word, so
  // a multi-byte sequence is decoded in one piece.
  void AddByte(char b) {
    if (skip_fallback_ > 0) {
      --skip_fallback_;
      return;
    }
    pending_ += b;
  }
  void FlushBytes() {
    if (pending_.empty()) return;
    const std::string bytes = std::move(pending_);
    pending_.clear();
    const Dest d = stack_.back().dest;
    // A name may arrive in several flushes, so it gathers in font_name_ until its ";". For
    // "{\f0\fcharset238 Arial;}" the entry is stored under 0 with name "Arial" and charset 238.
    if (d == Dest::FontTable) {
      for (char c : bytes) {
        if (c == ';') {
          FontEntry& f = fonts_[font_num_];
          f.name = QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, font_name_)).trimmed();
          f.charset = font_charset_;
          font_name_.clear();
        } else {
          font_name_ += c;
        }
      }
      return;
    }
    if (d != Dest::Normal) return;
    QString text = Latin1() ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                            : QString::fromStdString(core::ToUtf8(Table(), bytes));
    AddText(text);
  }

  void AddText(QString text) {
    // Control characters are no text of a letter (and the writer drops
    // them), the paragraph and object marks belong to the document's
    // structure.
    text.removeIf([](QChar c) {
      return (c.unicode() < 0x20 && c != u'\t') || c == QChar::ParagraphSeparator ||
             c == QChar::ObjectReplacementCharacter || c == QChar::Null;
    });
    if (text.isEmpty()) return;
    const CharProps& ch = stack_.back().ch;
    // A run is extended only if it is text of the same format. After a picture a new run must
    // start, since an image run's text is never inserted.
    if (cur_.runs.empty() || cur_.runs.back().image >= 0 || !(cur_.runs.back().props == ch))
      cur_.runs.push_back(TextRun{QString(), ch, -1});
    cur_.runs.back().text += text;
  }

  // Adds one character known by its code. The waiting bytes go first to keep the order of the
  // text, and a fallback count still open is dropped, since a control word has come in place of
  // the expected bytes.
  void AddChar(char16_t c) {
    FlushBytes();
    if (stack_.back().dest != Dest::Normal) return;
    if (skip_fallback_ > 0) skip_fallback_ = 0;
    AddText(QString(QChar(c)));
  }

  void EndParagraph() {
    FlushBytes();
    // The paragraph format is copied, not moved: it holds for the following paragraphs until
    // \pard. The page flag, by contrast, is used up by this one paragraph.
    cur_.props = para_;
    cur_.end_props = stack_.back().ch;
    cur_.page_before = page_pending_;
    page_pending_ = false;
    paras_.push_back(std::move(cur_));
    cur_ = Para{};
  }

  // Sends plain text where the group's destination wants it: hex digits to the picture, ";" to the
  // colour table, bytes to the document or the font names. Text of other destinations is dropped.
  void Text(std::string_view bytes) {
    const Dest d = stack_.back().dest;
    if (d == Dest::Picture) {
      pict_hex_.append(bytes);
      return;
    }
    if (d == Dest::ColourTable) {
      ColourText(bytes);
      return;
    }
    if (d != Dest::Normal && d != Dest::FontTable) return;
    // Line breaks in the RTF source only lay out the file; paragraphs come from \par, or from a
    // backslash before a line break.
    for (char c : bytes)
      if (c != '\r' && c != '\n') AddByte(c);
  }

  void Symbol(const RtfToken& t) {
    if (t.word.empty()) return;
    const char n = t.word[0];
    const Dest d = stack_.back().dest;
    if (n == '\'') {
      if (t.has_num && (d == Dest::Normal || d == Dest::FontTable)) AddByte(static_cast<char>(t.num));
      return;
    }
    if (d != Dest::Normal) return;
    if (n == '\\' || n == '{' || n == '}') {
      AddByte(n);
    } else if (n == '~') {
      AddChar(u'\u00A0');
    } else if (n == '_') {
      AddChar(u'-');
    } else if (n == '\r' || n == '\n') {
      EndParagraph();
    }
  }

  // Handles one control word in three stages: words that open a destination, words that belong to
  // the table or picture being read, and last the formatting of normal text. The flush comes
  // before all of them, so earlier bytes keep the format they were written in.
  void Word(const RtfToken& t, bool destination_word, bool starred) {
    const std::string_view w = t.word;
    GroupState& st = stack_.back();
    const long num = t.has_num ? t.num : 0;
    // A switch word without a number, or with one other than 0, turns its format on: \b and \b1
    // are bold, \b0 is not.
    const bool on = !t.has_num || t.num != 0;
    FlushBytes();
    if (w == "uc" && t.has_num) {
      st.uc = static_cast<int>(std::clamp(num, 0L, 10L));
      return;
    }
    if (st.dest == Dest::Skip) return;
    if (destination_word) {
      if (w == "fonttbl") {
        st.dest = Dest::FontTable;
        return;
      }
      if (w == "colortbl") {
        st.dest = Dest::ColourTable;
        return;
      }
      // Clears what a former picture left, since pict_ and pict_hex_ are shared by all pictures of
      // the input.
      if (w == "pict" && st.dest == Dest::Normal) {
        st.dest = Dest::Picture;
        st.picture_owner = true;
        pict_ = PictInfo{};
        pict_hex_.clear();
        return;
      }
      // Must stand before the test for starred groups: the bullet is written as "{\*\pn\pnlvlblt
      // ...}" and would otherwise be skipped.
      if (w == "pn" && st.dest == Dest::Normal) {
        st.dest = Dest::Pn;
        return;
      }
      // These only wrap content to be shown, so the destination stays as it is, even with a star,
      // and the picture or text inside them is read.
      if (w == "shppict" || w == "object" || w == "result" || w == "fldrslt" || w == "field") return;
      if (starred || SkippedDestination(w)) {
        st.dest = Dest::Skip;
        return;
      }
    }
    switch (st.dest) {
      case Dest::FontTable:
        // Each \f starts a new entry and forgets the charset of the one before, so a font without
        // \fcharset does not inherit 238.
        if (w == "f") font_num_ = static_cast<int>(num), font_charset_ = -1;
        else if (w == "fcharset") font_charset_ = static_cast<int>(num);
        return;
      case Dest::ColourTable:
        if (w == "red") colour_r_ = static_cast<int>(num), colour_set_ = true;
        else if (w == "green") colour_g_ = static_cast<int>(num), colour_set_ = true;
        else if (w == "blue") colour_b_ = static_cast<int>(num), colour_set_ = true;
        return;
      case Dest::Picture:
        PictureWord(w, t.has_num, num);
        return;
      case Dest::Pn:
        // Stored in para_ and not in the group's state, so the bullet still holds after the \pn
        // group has closed. It has to follow \pard, which would clear it.
        if (w == "pnlvlblt") para_.bullet = true;
        return;
      case Dest::Skip:
        return;
      case Dest::Normal:
        break;
    }
    CharProps& ch = st.ch;
    const bool n = t.has_num;
    // One look-up instead of a chain of comparisons: a letter of a long
    // output has a few control words per character.
    switch (KnownWord(w)) {
      case K::ansicpg: if (n) code_page_ = static_cast<int>(num); break;
      // Changes the current font as well, so text before the first \f uses the default font, as
      // text after \plain does.
      case K::deff: if (n) default_font_ = static_cast<int>(num), ch.font = default_font_; break;
      case K::par: EndParagraph(); break;
      case K::page:
        // Only a paragraph with content is closed. For "\par\page" the break marks the next
        // paragraph without putting an empty one between.
        if (!cur_.runs.empty()) EndParagraph();
        page_pending_ = true;
        break;
      case K::pagebb: page_pending_ = true; break;
      case K::line: AddChar(u'\u2028'); break;
      case K::tab: AddChar(u'\t'); break;
      case K::pard: para_ = ParaProps{}; break;
      case K::plain: ch = DefaultChar(); break;
      case K::b: ch.bold = on; break;
      case K::i: ch.italic = on; break;
      case K::ul: ch.underline = on; break;
      case K::ulnone: ch.underline = false; break;
      case K::strike: ch.strike = on; break;
      case K::super: ch.vertical = on ? 1 : 0; break;
      case K::sub: ch.vertical = on ? 2 : 0; break;
      case K::nosupersub: ch.vertical = 0; break;
      case K::f: if (n) ch.font = static_cast<int>(num); break;
      // Zero and negative sizes are ignored and large ones are capped at 3276 half points, that is
      // 1638 points.
      case K::fs: if (n && num > 0) ch.half_points = static_cast<int>(std::min(num, 3276L)); break;
      case K::cf: if (n) ch.colour = static_cast<int>(num); break;
      case K::cb: if (n) ch.background = static_cast<int>(num); break;
      case K::ql: para_.align = 0; break;
      case K::qc: para_.align = 1; break;
      case K::qr: para_.align = 2; break;
      case K::qj: para_.align = 3; break;
      case K::li: if (n) para_.left = Twips(num); break;
      case K::ri: if (n) para_.right = Twips(num); break;
      case K::fi: if (n) para_.first = Twips(num); break;
      case K::sb: if (n) para_.before = Twips(num); break;
      case K::sa: if (n) para_.after = Twips(num); break;
      case K::tqr: tab_type_ = QTextOption::RightTab; break;
      case K::tqc: tab_type_ = QTextOption::CenterTab; break;
      case K::tqdec: tab_type_ = QTextOption::DelimiterTab; break;
      case K::tx:
        if (!n) break;
        // A kind such as \tqr comes before its position and counts for that one stop:
        // "\tqr\tx2880\tx4320" gives a right stop, then a left one. Stops beyond 64 are dropped,
        // yet still use up the kind.
        if (para_.tabs.size() < 64) para_.tabs.push_back(TabStop{Twips(num), tab_type_});
        tab_type_ = QTextOption::LeftTab;
        break;
      // A list number above 0 makes a bullet whatever kind of list it names, because the list
      // table is skipped; \ls0 takes the bullet away.
      case K::ls: if (n) para_.bullet = num > 0; break;
      case K::u:
        if (!n) break;
        // The number is a signed 16-bit value, so codes above 32767 arrive negative: -3913 + 65536
        // = 61623. The fallback count is set after AddChar, which would clear it.
        AddChar(static_cast<char16_t>(num < 0 ? num + 0x10000 : num));
        skip_fallback_ = st.uc;
        break;
      case K::emdash: AddChar(u'\u2014'); break;
      case K::endash: AddChar(u'\u2013'); break;
      case K::bullet: AddChar(u'\u2022'); break;
      case K::lquote: AddChar(u'\u2018'); break;
      case K::rquote: AddChar(u'\u2019'); break;
      case K::ldblquote: AddChar(u'\u201C'); break;
      case K::rdblquote: AddChar(u'\u201D'); break;
      case K::space: AddChar(u' '); break;
      case K::none: break;
    }
  }

  enum class K {
    none, ansicpg, deff, par, page, pagebb, line, tab, pard, plain, b, i, ul, ulnone, strike, super, sub,
    nosupersub, f, fs, cf, cb, ql, qc, qr, qj, li, ri, fi, sb, sa, tqr, tqc, tqdec, tx, ls, u, emdash, endash,
    bullet, lquote, rquote, ldblquote, rdblquote, space
  };
  // Several words share one meaning: \row and \sect end a paragraph and \cell is a tab, so a table
  // comes out as lines with tabs. Words not in the map give K::none and change nothing. The keys
  // are views of literals and stay valid for the static map.
  static K KnownWord(std::string_view w) {
    static const std::unordered_map<std::string_view, K> kWords = {
        {"ansicpg", K::ansicpg}, {"deff", K::deff}, {"par", K::par}, {"sect", K::par}, {"row", K::par},
        {"page", K::page}, {"pagebb", K::pagebb}, {"line", K::line}, {"tab", K::tab}, {"cell", K::tab},
        {"nestcell", K::tab}, {"pard", K::pard}, {"plain", K::plain}, {"b", K::b}, {"i", K::i}, {"ul", K::ul},
        {"uld", K::ul}, {"uldb", K::ul}, {"ulw", K::ul}, {"uldash", K::ul}, {"ulth", K::ul}, {"ulwave", K::ul},
        {"ulnone", K::ulnone}, {"strike", K::strike}, {"striked", K::strike}, {"super", K::super},
        {"sub", K::sub}, {"nosupersub", K::nosupersub}, {"f", K::f}, {"fs", K::fs}, {"cf", K::cf},
        {"cb", K::cb}, {"highlight", K::cb}, {"chcbpat", K::cb}, {"ql", K::ql}, {"qc", K::qc}, {"qr", K::qr},
        {"qj", K::qj}, {"li", K::li}, {"lin", K::li}, {"ri", K::ri}, {"rin", K::ri}, {"fi", K::fi},
        {"sb", K::sb}, {"sa", K::sa}, {"tqr", K::tqr}, {"tqc", K::tqc}, {"tqdec", K::tqdec}, {"tx", K::tx},
        {"tb", K::tx}, {"ls", K::ls}, {"u", K::u}, {"emdash", K::emdash}, {"endash", K::endash},
        {"bullet", K::bullet}, {"lquote", K::lquote}, {"rquote", K::rquote}, {"ldblquote", K::ldblquote},
        {"rdblquote", K::rdblquote}, {"emspace", K::space}, {"enspace", K::space}};
    const auto it = kWords.find(w);
    return it == kWords.end() ? K::none : it->second;
  }

  // Limits a measure to 22 inches either way (31680 / 1440), so a wild number in the input can
  // neither overflow the int nor push text far off the page.
  static int Twips(long v) { return static_cast<int>(std::clamp(v, -31680L, 31680L)); }

  // The words for the kind are tested first, since they may come with or without a number. The
  // measures after them count only with one.
  void PictureWord(std::string_view w, bool has_num, long num) {
    if (w == "pngblip" || w == "jpegblip") pict_.kind = PictKind::Image;
    else if (w == "dibitmap") pict_.kind = PictKind::Dib;
    else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "wbitmap" || w == "pmmetafile")
      pict_.kind = PictKind::Metafile;
    else if (!has_num) return;
    else if (w == "picw") pict_.w = num;
    else if (w == "pich") pict_.h = num;
    else if (w == "picwgoal") pict_.wgoal = num;
    else if (w == "pichgoal") pict_.hgoal = num;
    else if (w == "picscalex") pict_.scalex = num;
    else if (w == "picscaley") pict_.scaley = num;
  }

  // A device-independent bitmap is a BMP file without its 14-byte header.
  static QImage DibImage(const QByteArray& dib) {
    // The header fields read below lie within the first 40 bytes, so shorter data is refused
    // before the view is used.
    if (dib.size() < 40) return {};
    namespace bmpinfo = reportengine::bmpinfo;
    const platform::ConstByteView info{
        std::span(reinterpret_cast<const std::uint8_t*>(dib.constData()), static_cast<std::size_t>(dib.size()))};
    const quint32 header = info.u32(bmpinfo::SIZE);
    const int bits = info.u16(bmpinfo::BIT_COUNT);
    const quint32 used = info.u32(bmpinfo::COLOURS_USED);
    // A palette entry takes four bytes, and a count of 0 means the full palette up to 8 bits per
    // pixel. With a 40-byte header, 8 bits and no count it is 256 * 4 = 1024 bytes and the pixels
    // begin at 14 + 40 + 1024 = 1078; with 24 bits and no count they begin at 54.
    const quint32 palette = (used != 0 ? used : (bits <= 8 ? 1u << bits : 0u)) * 4;
    if (header < 12 || header > 1024 || palette > 1024) return {};
    // The file header: its mark, the file's size, a reserve and where the
    // pixels begin.
    std::string head = "BM";
    platform::le::append_u32(head, static_cast<quint32>(14 + dib.size()));
    platform::le::append_u32(head, 0);
    platform::le::append_u32(head, 14 + header + palette);
    QByteArray file(head.data(), static_cast<qsizetype>(head.size()));
    file.append(dib);
    QImage img;
    return img.loadFromData(file, "BMP") ? img : QImage();
  }

  // What stands in the editor for a picture Qt cannot draw: a framed grey
  // box of the picture's size.
  static QImage Placeholder(int w, int h) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(QColor(225, 225, 225));
    for (int x = 0; x < img.width(); ++x) {
      img.setPixelColor(x, 0, Qt::darkGray);
      img.setPixelColor(x, img.height() - 1, Qt::darkGray);
    }
    for (int y = 0; y < img.height(); ++y) {
      img.setPixelColor(0, y, Qt::darkGray);
      img.setPixelColor(img.width() - 1, y, Qt::darkGray);
    }
    return img;
  }

  // Turns the gathered hex digits into a picture and its run. QByteArray::fromHex skips characters
  // that are no hex digits, so the line breaks in the data do no harm. A group that named no known
  // kind leaves nothing behind.
  void FinishPicture(std::string_view group) {
    // The colour table's ";" ends the entries; pictures end with the group.
    QByteArray bytes = QByteArray::fromHex(QByteArray(pict_hex_.data(), static_cast<qsizetype>(pict_hex_.size())));
    pict_hex_.clear();
    if (pict_.kind == PictKind::Unknown) return;
    QImage img;
    if (pict_.kind == PictKind::Image && !img.loadFromData(bytes)) img = QImage();
    if (pict_.kind == PictKind::Dib) img = DibImage(bytes);
    Picture p;
    // The goal size wins over the natural one, then the percentage applies: no goal, 200 natural
    // pixels and a scale of 50 give 100. A scale of 0 or less is ignored, and the result stays
    // within 1 to 20000 pixels.
    const auto scaled = [](long goal, long scale, long natural) {
      long px = goal > 0 ? goal / kTwipsPerPixel : natural;
      if (scale > 0 && scale != 100) px = px * scale / 100;
      return static_cast<int>(std::clamp(px, 1L, 20000L));
    };
    if (img.isNull()) {
      if (pict_.kind == PictKind::Image) return;  // broken PNG or JPEG data: nothing to keep
      // Metafile extents are hundredths of a millimetre.
      const bool metafile = pict_.kind == PictKind::Metafile;
      // 2540 hundredths of a millimetre are one inch, or 96 pixels: a \picw of 5080 gives 192.
      const long w = metafile ? pict_.w * 96 / 2540 : pict_.w, h = metafile ? pict_.h * 96 / 2540 : pict_.h;
      p.width_px = scaled(pict_.wgoal, pict_.scalex, std::max(1L, w));
      p.height_px = scaled(pict_.hgoal, pict_.scaley, std::max(1L, h));
      // The box is drawn with at most 2000 pixels a side to limit memory; width_px and height_px
      // keep the full size, so Qt stretches it when shown.
      p.image = Placeholder(std::min(p.width_px, 2000), std::min(p.height_px, 2000));
      p.raw = std::string(group);
    } else {
      p.image = img;
      p.width_px = scaled(pict_.wgoal, pict_.scalex, img.width());
      p.height_px = scaled(pict_.hgoal, pict_.scaley, img.height());
    }
    pictures_.push_back(std::move(p));
    // The picture stands where its group began, in the enclosing format.
    const CharProps& ch = stack_.back().ch;
    if (stack_.back().dest != Dest::Normal) return;
    cur_.runs.push_back(TextRun{QString(), ch, static_cast<int>(pictures_.size()) - 1});
  }

  // The colour table's entries end at ";".
  void ColourText(std::string_view bytes) {
    for (char c : bytes) {
      // An entry without any component becomes an invalid QColor but keeps its place. In
      // "{\colortbl ;\red255\green0\blue0;}" index 0 is the automatic colour and \cf1 is red.
      if (c != ';') continue;
      colours_.push_back(colour_set_ ? QColor(std::clamp(colour_r_, 0, 255), std::clamp(colour_g_, 0, 255),
                                              std::clamp(colour_b_, 0, 255))
                                     : QColor());
      colour_r_ = colour_g_ = colour_b_ = 0;
      colour_set_ = false;
    }
  }

  enum class PictKind { Unknown, Image, Dib, Metafile };
  struct PictInfo {
    PictKind kind = PictKind::Unknown;
    long w = 0, h = 0, wgoal = 0, hgoal = 0, scalex = 100, scaley = 100;
  };

  std::string_view rtf_;
  std::vector<GroupState> stack_;
  std::vector<Para> paras_;
  Para cur_;
  // The paragraph format now in force. It lies outside the group stack, so the end of a group does
  // not restore it; \pard does the resetting.
  ParaProps para_;
  bool page_pending_ = false;
  int code_page_ = 1250;
  int default_font_ = 0;
  int skip_fallback_ = 0;
  // Bytes not yet decoded. They must be flushed before the font, the destination or the group
  // changes, since those decide how they are read.
  std::string pending_;
  std::map<int, FontEntry> fonts_;
  int font_num_ = 0, font_charset_ = -1;
  std::string font_name_;
  std::vector<QColor> colours_;
  int colour_r_ = 0, colour_g_ = 0, colour_b_ = 0;
  bool colour_set_ = false;
  QTextOption::TabType tab_type_ = QTextOption::LeftTab;
  PictInfo pict_;
  std::string pict_hex_;
  std::vector<Picture> pictures_;
};

}  // namespace

// ---------------------------------------------------------------- writing

namespace {

// Text as the writer puts it: every character outside ASCII as \uN with its
// code page 1250 byte (or "?") as the fallback of \uc1, which every reader
// takes; no group of its own, since some readers lose the character after
// such a group.
std::string EscapeText(const QString& text) {
  std::string out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u >= 0x20 && u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x20) {
      continue;
    } else {
      out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(u)));
      const std::string one = QString(c).toStdString();
      const std::string b = c.isSurrogate() ? std::string() : core::FromUtf8(core::CodeTable::Windows1250, one);
      if (b.size() == 1 && static_cast<unsigned char>(b[0]) >= 0x80 &&
          core::ToUtf8(core::CodeTable::Windows1250, b) == one) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned char>(b[0]));
        out += buf;
      } else {
        out += '?';
      }
    }
  }
  return out;
}


// Writes one document. The numbers in the body refer to fonts_ and colours_, which only grow, so a
// number once given stays right until the tables are written.
class DocumentWriter {
 public:
  // Registers the default family first, so it gets number 0, the one that \deff0 in the header
  // names.
  explicit DocumentWriter(const QTextDocument& doc) : doc_(doc) { FontIndex(DefaultFamily()); }

  std::string Write() {
    std::string body;
    bool first = true;
    bool page_after = false;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
      const QTextBlockFormat bf = block.blockFormat();
      // A break asked for after one block and before the next gives a single \page, and one before
      // the first block gives none. The reader turns \page into a break before the paragraph that
      // follows.
      if (!first && (page_after || (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0))
        body += "\\page\r\n";
      page_after = (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) != 0;
      first = false;
      Paragraph(block, body);
    }
    // The header can be put together only now: the fonts and colours are known once all paragraphs
    // have passed through CharControls.
    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset238 " + EscapeText(fonts_[i]) + ";}";
    // The lone ";" is entry 0, the automatic colour, which is why ColourIndex counts from 1.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : colours_)
      out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
             std::to_string(c.blue()) + ";";
    out += "}\r\n\\viewkind4\\uc1\r\n";
    out += body;
    out += "}\r\n";
    return out;
  }

 private:
  QString DefaultFamily() const {
    const QString f = doc_.defaultFont().family();
    return f.isEmpty() ? QStringLiteral("Times New Roman") : f;
  }

  int FontIndex(const QString& family) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
      if (fonts_[i].compare(family, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    fonts_.push_back(family);
    return static_cast<int>(fonts_.size()) - 1;
  }

  int ColourIndex(const QColor& c) {
    // Compared by red, green and blue alone. Colours that differ only in transparency share one
    // entry, as the RTF table holds no alpha.
    const QRgb rgb = c.rgb();
    for (std::size_t i = 0; i < colours_.size(); ++i)
      if (colours_[i].rgb() == rgb) return static_cast<int>(i) + 1;
    colours_.push_back(c);
    return static_cast<int>(colours_.size());
  }

  static long Twips(double px) { return std::lround(px * kTwipsPerPixel); }

  void Paragraph(const QTextBlock& block, std::string& out) {
    const QTextBlockFormat bf = block.blockFormat();
    out += "\\pard";
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) out += "\\qc";
    else if (a & Qt::AlignJustify) out += "\\qj";
    else if (a & (Qt::AlignRight)) out += "\\qr";
    else out += "\\ql";
    const bool bullet = block.textList() != nullptr;
    if (bullet) {
      out += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720";
    } else {
      // \pard has just reset all measures to 0, so only values other than 0 need a word.
      if (const long v = Twips(bf.leftMargin())) out += "\\li" + std::to_string(v);
      if (const long v = Twips(bf.textIndent())) out += "\\fi" + std::to_string(v);
    }
    if (const long v = Twips(bf.rightMargin())) out += "\\ri" + std::to_string(v);
    if (const long v = Twips(bf.topMargin())) out += "\\sb" + std::to_string(v);
    if (const long v = Twips(bf.bottomMargin())) out += "\\sa" + std::to_string(v);
    for (const QTextOption::Tab& t : bf.tabPositions()) {
      // The kind has to come before its \tx; a left stop needs no word.
      if (t.type == QTextOption::RightTab) out += "\\tqr";
      else if (t.type == QTextOption::CenterTab) out += "\\tqc";
      else if (t.type == QTextOption::DelimiterTab) out += "\\tqdec";
      out += "\\tx" + std::to_string(Twips(t.position));
    }
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat cf = frag.charFormat();
      // Each run is a group of its own: readers differ in what \plain
      // resets, a group's end resets the same everywhere.
      out += "{" + CharControls(cf);
      any = true;
      if (cf.isImageFormat()) {
        // Equal pictures side by side share one fragment, with one placeholder character each, so
        // its length is the number of pictures to write.
        for (int i = 0; i < frag.length(); ++i) PictureGroup(cf.toImageFormat(), out);
        out += "}";
        continue;
      }
      const QString text = frag.text();
      QString piece;
      const auto flush = [&] {
        if (piece.isEmpty()) return;
        out += EscapeText(piece);
        piece.clear();
      };
      for (const QChar c : text) {
        // A line break within the paragraph, which the reader makes from \line. The text before it
        // is flushed first to keep the order.
        if (c == QChar::LineSeparator) {
          flush();
          out += "\\line ";
        } else if (c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator || c == u'\r' ||
                   c == u'\n') {
          flush();
        } else {
          piece += c;
        }
      }
      flush();
      out += "}";
    }
    // An empty paragraph keeps its typing format outside any group.
    if (!any) out += "\\plain" + CharControls(block.charFormat());
    out += "\\par\r\n";
  }

  std::string CharControls(const QTextCharFormat& cf) {
    QString family;
    const QStringList families = cf.fontFamilies().toStringList();
    // The family is sought in the format's list, then in its older single-family property, and
    // last in the document's default, so \f always has a font to name.
    if (!families.isEmpty()) family = families.front();
    if (family.isEmpty()) family = cf.property(QTextFormat::FontFamily).toString();
    if (family.isEmpty()) family = DefaultFamily();
    double pt = cf.fontPointSize();
    // A default font sized in pixels reports -1 points, hence the second test and the last resort
    // of 12. The size goes out in half points: 10.5 becomes \fs21.
    if (pt <= 0) pt = doc_.defaultFont().pointSizeF();
    if (pt <= 0) pt = 12;
    std::string s = "\\f" + std::to_string(FontIndex(family)) + "\\fs" + std::to_string(std::lround(pt * 2));
    if (cf.fontWeight() >= QFont::DemiBold) s += "\\b";
    if (cf.fontItalic()) s += "\\i";
    if (cf.fontUnderline()) s += "\\ul";
    if (cf.fontStrikeOut()) s += "\\strike";
    if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) s += "\\super";
    else if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) s += "\\sub";
    // An unset property is left out instead of being written as black, so automatic text stays
    // automatic when it is read again.
    if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush)
      s += "\\cf" + std::to_string(ColourIndex(cf.foreground().color()));
    if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
      s += "\\highlight" + std::to_string(ColourIndex(cf.background().color()));
    // The blank ends the last control word. Without it a text "5" after \fs24 would read as
    // \fs245; the blank itself is not part of the text.
    s += ' ';
    return s;
  }

  void PictureGroup(const QTextImageFormat& f, std::string& out) {
    // The kept group goes out unchanged and before any look at the resource, which holds only the
    // grey box. Its size is the one the group itself states.
    if (f.hasProperty(kRawPictureProperty)) {
      out += f.property(kRawPictureProperty).toByteArray().toStdString();
      return;
    }
    // A picture may be stored as a QImage, a QPixmap or encoded bytes, depending on who added it.
    // If none of these gives an image, nothing is written for it.
    const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage img;
    if (res.canConvert<QImage>() && res.typeId() == QMetaType::QImage) img = res.value<QImage>();
    else if (res.typeId() == QMetaType::QPixmap) img = res.value<QPixmap>().toImage();
    else if (res.typeId() == QMetaType::QByteArray) img.loadFromData(res.toByteArray());
    if (img.isNull()) return;
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG")) return;
    const int w = f.width() > 0 ? static_cast<int>(std::lround(f.width())) : img.width();
    const int h = f.height() > 0 ? static_cast<int>(std::lround(f.height())) : img.height();
    // \picw and \pich state the image's own pixels, the goal words the shown size in twips. The
    // reader goes by the goal, so a picture resized in the document keeps its size.
    out += "{\\pict\\pngblip\\picw" + std::to_string(img.width()) + "\\pich" + std::to_string(img.height()) +
           "\\picwgoal" + std::to_string(w * kTwipsPerPixel) + "\\pichgoal" + std::to_string(h * kTwipsPerPixel) +
           "\r\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
      out.append(hex.constData() + i, static_cast<std::size_t>(std::min<qsizetype>(128, hex.size() - i)));
      out += "\r\n";
    }
    out += "}";
  }

  const QTextDocument& doc_;
  std::vector<QString> fonts_;
  std::vector<QColor> colours_;
};

// Decodes plain text as UTF-8 if it is valid, else as code page 1250. A lone byte e8 is not valid
// UTF-8 and becomes the 1250 letter; text that really contains U+FFFD, stored as EF BF BD, still
// counts as UTF-8.
QString PlainBytes(std::string_view bytes) {
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const QString utf8 = QString::fromUtf8(raw);
  if (!utf8.contains(QChar::ReplacementCharacter) || raw.contains("\xEF\xBF\xBD")) return utf8;
  return QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, bytes));
}

}  // namespace

// Replaces the whole content of the document. Switching undo off empties the undo stack, so the
// load cannot be undone step by step; the former setting is restored at the end.
void ReadRtfIntoDocument(std::string_view rtf, QTextDocument& doc) {
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  if (!core::LooksLikeRtf(rtf)) {
    doc.setPlainText(PlainBytes(rtf));
  } else {
    RtfReader reader(rtf);
    reader.Run();
    QTextCursor cursor(&doc);
    reader.Fill(cursor, true);
  }
  doc.setUndoRedoEnabled(undo);
}

// Replaces the selection, if there is one, with the RTF or plain text. The edit block makes the
// removal and all insertions one undo step, so it must be closed on both paths.
void InsertRtfAtCursor(std::string_view rtf, QTextCursor& cursor) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  if (!core::LooksLikeRtf(rtf)) {
    cursor.insertText(PlainBytes(rtf));
  } else {
    RtfReader reader(rtf);
    reader.Run();
    reader.Fill(cursor, false);
  }
  cursor.endEditBlock();
}

std::string DocumentToRtf(const QTextDocument& doc) { return DocumentWriter(doc).Write(); }

// Copies the selection into a document of its own and writes that. Without a selection the result
// is still complete RTF, with one empty paragraph.
std::string SelectionToRtf(const QTextCursor& cursor) {
  QTextDocument part;
  if (const QTextDocument* src = cursor.document()) {
    // Text without a family or size of its own is written with the document's default, so the copy
    // needs the same one.
    part.setDefaultFont(src->defaultFont());
    if (cursor.hasSelection()) {
      QTextCursor(&part).insertFragment(cursor.selection());
      for (QTextBlock b = part.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
          if (it.fragment().charFormat().isImageFormat()) {
            // PictureGroup looks a picture up by name in the document being written. The resources
            // are therefore copied over under the same names, or the pictures would be left out.
            const QUrl url(it.fragment().charFormat().toImageFormat().name());
            part.addResource(QTextDocument::ImageResource, url, src->resource(QTextDocument::ImageResource, url));
          }
    }
  }
  return DocumentToRtf(part);
}

}  // namespace pel::printtemplates::window
