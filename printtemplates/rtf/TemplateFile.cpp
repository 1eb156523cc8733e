/*
 * Turns a letter template, held as first-page, last-page, H, P and body parts with settings and a
 * note, into one RTF file and back. Writing puts the tagged sections ahead of the body, then
 * stores the note and a fixed-width settings block as Base64 in a comment group at the end.
 * Reading decodes that comment first, because flags in the block tell which sections to cut out of
 * the body. Both directions rely on the same tags and character positions, so a change to one
 * needs the same change to the other. The file functions add error messages and keep preset and
 * default templates from being overwritten.
 */
#include "printtemplates/rtf/TemplateFile.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/files/base64.h"
#include "core/rtf/rtf.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"
#include "printtemplates/rtf/RtfCompose.h"

namespace pel::printtemplates::rtf {
namespace {

using core::RtfPiece;

// A field of the settings block: four characters, right-aligned with "0";
// a longer text keeps its first four.
std::string field4(std::string_view text) {
  // Counted in characters, not bytes, so a letter outside ASCII is not split. "10" becomes "0010"
  // and "12345" becomes "1234".
  const std::size_t len = core::utf8_length(text);
  if (len >= 4) return core::utf8_substr(text, 0, 4);
  return std::string(4 - len, '0') + std::string(text);
}

// List choices are stored one higher than their index, so that '0' can mean no valid choice: index
// 0 gives '1', index -1 gives '0'. ApplyTemplateSettings takes the one off again.
char index_digit(int index, int entries) {
  if (index < 0 || index >= entries) return '0';
  return static_cast<char>('1' + index);
}

// Undoes the padding of field4: "0010" gives "10". A field of zeros alone gives an empty text,
// which the callers replace with their own default.
std::string without_leading_zeros(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  return std::string(s.substr(i));
}

// A whole number of digits, or nothing.
std::optional<int> digits_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Paragraph marks alone are no text (an emptied editor still has one).
bool has_text(std::string_view rtf) {
  // Decides both whether BuildTemplateRtf writes a rich section and whether WriteTemplateBytes
  // sets its flag, so the two agree. An embedded object counts as text.
  if (rtf.empty()) return false;
  for (const RtfPiece& p : core::RtfPieces(rtf))
    if (p.object || (!p.text.empty() && p.text != "\n")) return true;
  return false;
}

// The characters of a document with the piece each comes from.
struct TextMap {
  std::vector<RtfPiece> pieces;
  std::string text;                 // UTF-8
  // Lets a position found in the text lead back to a piece, and through the piece to its place in
  // the RTF bytes.
  std::vector<std::size_t> piece_of;  // per byte of text
};

TextMap map_text(std::string_view rtf) {
  TextMap m;
  m.pieces = core::RtfPieces(rtf);
  for (std::size_t i = 0; i < m.pieces.size(); ++i) {
    // An object is given the three UTF-8 bytes of U+FFFC, so it takes up room in the text and
    // keeps a tag from matching across it.
    const std::string_view t = m.pieces[i].object ? std::string_view("\xEF\xBF\xBC") : std::string_view(m.pieces[i].text);
    m.text += t;
    // One entry for every byte added, so piece_of stays as long as text even where a character
    // takes several bytes.
    m.piece_of.insert(m.piece_of.end(), t.size(), i);
  }
  return m;
}

// The bytes [b, e) close every group they open.
bool balanced(std::string_view bytes) {
  int depth = 0;
  for (const core::RtfToken& t : core::RtfTokenize(bytes)) {
    if (t.kind == core::RtfToken::Kind::GroupOpen) ++depth;
    // A group closed before it was opened fails at once; otherwise "}{" would end at depth 0 and
    // pass.
    if (t.kind == core::RtfToken::Kind::GroupClose && --depth < 0) return false;
  }
  return depth == 0;
}

// Takes the section open_tag .. close_tag out of the body; its content as
// rich text (rich) or as plain text. False when the tags are not both there.
bool take_section(std::string& body, std::string_view open_tag, std::string_view close_tag, bool rich,
                  std::string& content) {
  // The tags are looked for in the text, not in the bytes, so control words standing between a
  // tag's characters do not hide it.
  const TextMap m = map_text(body);
  const std::size_t open = m.text.find(open_tag);
  if (open == std::string::npos) return false;
  // The search starts behind the opening tag, so a closing tag standing earlier in the body is
  // passed over. Up to here neither body nor content has been changed.
  const std::size_t close = m.text.find(close_tag, open + open_tag.size());
  if (close == std::string::npos) return false;
  const std::size_t first = m.piece_of[open];
  // With one piece to a character, an opening tag of 5 characters at 0 and a closing tag of 6 at 7
  // make pieces 5 and 6 the content, and 0 to 12 the part to take out.
  const std::size_t inner_first = m.piece_of[open + open_tag.size() - 1] + 1;
  const std::size_t inner_last = m.piece_of[close];  // exclusive
  const std::size_t last = m.piece_of[close + close_tag.size() - 1];
  if (rich) {
    // As the file writes it, the rich text is one group between the tags:
    // it becomes a document of its own under the file's header.
    const std::size_t ib = m.pieces[inner_first - 1].end, ie = m.pieces[inner_last].begin;
    // This view points into body, so the content has to be built before body is replaced further
    // down.
    std::string_view span = std::string_view(body).substr(ib, ie - ib);
    while (!span.empty() && (span.front() == '\r' || span.front() == '\n')) span.remove_prefix(1);
    while (!span.empty() && (span.back() == '\r' || span.back() == '\n')) span.remove_suffix(1);
    const RtfDocumentShape shape = ShapeOfRtf(body);
    // Both checks are needed: "{a}{b}" starts and ends with braces and is balanced, but its inside
    // "a}{b" is not, so its outer braces are not one group.
    if (span.size() >= 2 && span.front() == '{' && span.back() == '}' && balanced(span) &&
        balanced(span.substr(1, span.size() - 2))) {
      std::string doc = body.substr(0, shape.header_end);
      // The group's own braces are dropped; the header copied above has already opened the
      // document group, which the brace added next closes.
      doc += span.substr(1, span.size() - 2);
      doc += "}";
      content = std::move(doc);
    } else {
      // When the content is not one clean group, as after editing elsewhere, the whole document is
      // kept with just these characters, so formatting set before the section still applies.
      content = KeepRtfPieces(body, [&](std::size_t i) { return i >= inner_first && i < inner_last; });
    }
  } else {
    content.clear();
    for (std::size_t i = inner_first; i < inner_last; ++i) content += m.pieces[i].text;
  }
  const std::size_t b = m.pieces[first].begin, e = m.pieces[last].end;
  // The cut may remove bytes directly only if it takes no half of a group with it; otherwise the
  // rest would lose a brace.
  if (balanced(std::string_view(body).substr(b, e - b))) {
    // The section as the file writes it: cut out whole.
    std::string rest = body.substr(0, b);
    const std::string_view after = std::string_view(body).substr(e);
    // Without the space, a rest ending in \pard followed by "Text" would be read as the one word
    // \pardText.
    if (!after.empty() && EndsInOpenControlWord(rest)) rest += ' ';
    rest.append(after);
    body = std::move(rest);
  } else {
    // Here the tags and content go character by character, and the control words and groups among
    // them stay.
    body = KeepRtfPieces(body, [&](std::size_t i) { return i < first || i > last; });
  }
  return true;
}

// Text read from a file that is no RTF: UTF-8 when it is, else Windows-1250.
std::string text_file_as_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char32_t c = core::utf8_next(bytes, i);
    // Values in this range mark a byte that is not valid UTF-8. One is enough to read the whole
    // file as Windows-1250.
    if (c >= 0xDC80 && c <= 0xDCFF) return core::ToUtf8(core::CodeTable::Windows1250, bytes);
  }
  return std::string(bytes);
}

// Millimetres of a margin field in twips; an empty field or one that is
// no number applies as 10 mm.
long margin_twips(std::string_view field) {
  const std::optional<int> mm = digits_number(field);
  // Zero applies as 10 mm too, and so does "12.5", because the point is no digit.
  const double v = mm && *mm > 0 ? *mm : 10;
  // A twip is 1/1440 inch and an inch is 25.4 mm; the added 0.5 rounds to the nearest. 10 mm gives
  // 566.93 and so 567.
  return static_cast<long>(v * 1440.0 / 25.4 + 0.5);
}

// The document's four margins, then the same four for the section, in the order left, right, top,
// bottom. BuildTemplateRtf depends on this order when it picks the value with k % 4.
constexpr std::string_view kMarginWords[] = {"margl",    "margr",    "margt",    "margb",
                                             "marglsxn", "margrsxn", "margtsxn", "margbsxn"};

// Makes paths comparable without regard to case, separators or "." and ".." steps. It works on the
// text alone, so links on the disk are not followed.
std::string upper_path(const std::filesystem::path& p) {
  return core::utf8_upper(p.lexically_normal().generic_string());
}

}  // namespace

// The positions are fixed: 0 to 3 section flags, 4 to 19 margins, 20 border, 21 to 24 list
// choices, 25 to 36 picture fields, 37 picture use, then three filler characters, 41 in all.
// ApplyTemplateSettings reads by these positions.
std::string TemplateSettingsBlock(const TemplateSettings& s, bool has_first, bool has_last, bool has_h,
                                  bool has_p) {
  std::string b;
  b += has_first ? '1' : '0';
  b += has_last ? '1' : '0';
  b += has_h ? '1' : '0';
  b += has_p ? '1' : '0';
  b += field4(s.left_margin);
  b += field4(s.right_margin);
  b += field4(s.top_margin);
  b += field4(s.bottom_margin);
  b += s.border ? '1' : '0';
  b += index_digit(s.header_content, 5);
  b += index_digit(s.header_alignment, 3);
  b += index_digit(s.footer_content, 5);
  b += index_digit(s.footer_alignment, 3);
  b += field4(s.picture_left);
  b += field4(s.picture_height);
  b += field4(s.picture_top);
  b += s.use_picture ? '1' : '0';
  b += "XXX";
  return b;
}

TemplateSettings DefaultTemplateSettings() {
  TemplateSettings s;
  s.left_margin = s.right_margin = s.top_margin = s.bottom_margin = "10";
  s.picture_left = s.picture_top = "10";
  s.picture_height = "40";
  s.border = s.use_picture = false;
  s.header_content = s.header_alignment = s.footer_content = s.footer_alignment = 0;
  return s;
}

// Changes out only when the whole block can be read. The section flags at 0 to 3 are left to
// ApplyTemplateBytes, and what follows position 37 is not checked.
bool ApplyTemplateSettings(std::string_view block, TemplateSettings& out) {
  const std::u32string chars = core::utf8_chars(block);
  if (chars.size() < 38) return false;
  const std::string b = core::utf8_encode(std::u32string_view(chars).substr(0, 38));
  // After this check bytes and characters coincide, so the fixed offsets below are right.
  if (b.size() != 38) return false;  // a letter outside ASCII in a field
  TemplateSettings s = out;
  s.left_margin = without_leading_zeros(b.substr(4, 4));
  s.right_margin = without_leading_zeros(b.substr(8, 4));
  s.top_margin = without_leading_zeros(b.substr(12, 4));
  s.bottom_margin = without_leading_zeros(b.substr(16, 4));
  s.border = b[20] == '1';
  int* lists[] = {&s.header_content, &s.header_alignment, &s.footer_content, &s.footer_alignment};
  const int entries[] = {5, 3, 5, 3};
  for (int k = 0; k < 4; ++k) {
    const char c = b[static_cast<std::size_t>(21 + k)];
    if (c < '0' || c > '9') return false;
    // '1' gives index 0 and '0' gives -1. A digit beyond the list, such as '6' for five entries,
    // also becomes -1, while a character that is no digit rejects the block.
    const int index = c - '0' - 1;
    *lists[k] = index < entries[k] ? index : -1;
  }
  // A picture field of "0000" is empty once its zeros are gone: it reads as 0 for left and top,
  // but as 40 for the height.
  s.picture_left = std::to_string(digits_number(without_leading_zeros(b.substr(25, 4))).value_or(0));
  s.picture_height = std::to_string(digits_number(without_leading_zeros(b.substr(29, 4))).value_or(40));
  s.picture_top = std::to_string(digits_number(without_leading_zeros(b.substr(33, 4))).value_or(0));
  s.use_picture = b[37] == '1';
  out = s;
  return true;
}

std::string BuildTemplateRtf(const TemplateDocument& doc) {
  // The body is the base, so its header, fonts and colours lead, and those of the sections are
  // added to them. An empty body still needs a valid header, which an empty text converted to RTF
  // supplies.
  RtfComposer composer(doc.body_rtf.empty() ? core::PlainTextToRtf("") : doc.body_rtf);
  const int cp = composer.CodePage();
  std::string content;
  auto rich_section = [&](std::string_view tag, const std::string& rtf) {
    if (!has_text(rtf)) return;
    content += core::RtfEscapeText("<<" + std::string(tag) + ">>", cp);
    // The braces keep the section's formatting from running on into what follows, and they are the
    // single group that take_section looks for when reading.
    content += "{" + composer.Adopt(rtf) + "}";
    content += core::RtfEscapeText("<</" + std::string(tag) + ">>", cp);
  };
  auto plain_section = [&](std::string_view tag, const std::string& text) {
    if (text.empty()) return;
    content += core::RtfEscapeText("<<" + std::string(tag) + ">>" + text + "<</" + std::string(tag) + ">>", cp);
  };
  rich_section("F", doc.first_page_rtf);
  rich_section("L", doc.last_page_rtf);
  plain_section("H", doc.h_text);
  plain_section("P", doc.p_text);
  // The body comes last and without tags: whatever is left once the sections are taken out is the
  // body.
  if (!doc.body_rtf.empty()) content += composer.Adopt(doc.body_rtf);
  while (!content.empty() && (content.back() == '\r' || content.back() == '\n')) content.pop_back();
  // The page margins of the settings as the document's and its section's
  // own, in place of any the texts brought along.
  content = RemoveControlWords(content, std::vector<std::string_view>(std::begin(kMarginWords), std::end(kMarginWords)));
  const std::string_view fields[] = {doc.settings.left_margin, doc.settings.right_margin, doc.settings.top_margin,
                                     doc.settings.bottom_margin};
  std::string margins;
  for (int k = 0; k < 8; ++k)
    margins += "\\" + std::string(kMarginWords[k]) + std::to_string(margin_twips(fields[k % 4]));
  // The header is asked for after the last Adopt, because each Adopt may add fonts and colours to
  // its tables. Taken earlier, it would lack entries the content refers to.
  std::string out = RemoveControlWords(composer.Header(), std::vector<std::string_view>(std::begin(kMarginWords), std::end(kMarginWords)));
  out += margins;
  // Ends the last margin word. Content starting with "1" would otherwise turn \margbsxn567 into
  // \margbsxn5671.
  if (!content.empty()) out += ' ';
  out += content;
  out += "\r\n}\r\n";
  return out;
}

// Puts the comment group just inside the document's closing brace. The RTF comes back unchanged
// when no closing brace lies in its last 250 bytes.
std::string AppendTemplateInfo(std::string rtf, std::string_view comment) {
  if (rtf.empty()) return rtf;
  const std::size_t from = rtf.size() > 250 ? rtf.size() - 250 : 0;
  const std::size_t brace = rtf.rfind('}');
  if (brace == std::string::npos || brace < from) return rtf;
  // Cuts off the document's closing brace and everything after it. Of the three braces added
  // below, the last one closes the document again.
  rtf.resize(brace);
  rtf += "{\\info {\\doccomm ";
  rtf += comment;
  rtf += "}}}";
  return rtf;
}

std::string WriteTemplateBytes(const TemplateDocument& doc) {
  const std::string rtf = BuildTemplateRtf(doc);
  // The flags are worked out from the same tests that decide which sections are written, so a set
  // flag means that the tags are in the file.
  const std::string block = TemplateSettingsBlock(doc.settings, has_text(doc.first_page_rtf),
                                                  has_text(doc.last_page_rtf), !doc.h_text.empty(), !doc.p_text.empty());
  // The block directly follows the note with no separator; readers find it by counting back from
  // the end.
  const std::string comment = core::FromUtf8(core::CodeTable::Windows1250, doc.note + block);
  return AppendTemplateInfo(rtf, core::EncodeBase64Standard(comment));
}

std::string ReadTemplateComment(std::string_view bytes) {
  if (bytes.empty()) return std::string();
  // The comment group is expected at the very end, so a large document is not searched whole.
  const std::string_view tail = bytes.size() > 2000 ? bytes.substr(bytes.size() - 2000) : bytes;
  const std::size_t at = tail.find("\\doccom");
  if (at == std::string_view::npos || at + 9 > tail.size()) return std::string();
  // Nine characters cover the word \doccomm and the space after it, which leads to the first
  // Base64 character.
  const std::size_t begin = at + 9;
  // Three braces in a row close the comment, the information group and the document, as
  // AppendTemplateInfo writes them. Base64 has no brace, so the text cannot end early.
  const std::size_t end = tail.find("}}}", begin);
  if (end == std::string_view::npos) return std::string();
  const std::optional<std::string> decoded = core::DecodeBase64Strict(tail.substr(begin, end - begin));
  if (!decoded) return std::string();
  return core::ToUtf8(core::CodeTable::Windows1250, *decoded);
}

std::string ReadTemplateNote(std::string_view bytes, bool without_settings) {
  std::string comment = ReadTemplateComment(bytes);
  const std::size_t len = core::utf8_length(comment);
  // A comment of 40 characters or fewer cannot hold a block and is all note. ApplyTemplateBytes
  // uses the same limit.
  if (without_settings && len > 40) comment = core::utf8_substr(comment, 0, len - kSettingsBlockLength);
  return comment;
}

std::string ReadTemplateNoteOfFile(const std::filesystem::path& path, bool without_settings) {
  // Only the tail holds the comment; the choice dialog reads this for every
  // template selected, so a large file is not read whole.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::string();
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  // The same 2000 bytes that ReadTemplateComment searches; the two limits belong together, or the
  // note shown for a file could differ from the one loaded.
  const std::uintmax_t from = size > 2000 ? size - 2000 : 0;
  in.seekg(static_cast<std::streamoff>(from));
  std::string bytes(static_cast<std::size_t>(size - from), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Drops the unfilled end if fewer bytes came than the size promised.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return ReadTemplateNote(bytes, without_settings);
}

void ApplyTemplateBytes(std::string_view bytes, TemplateDocument& doc) {
  // Read from the untouched bytes, since the group holding the comment is removed from the body
  // next.
  const std::string comment = ReadTemplateComment(bytes);
  std::string body = core::LooksLikeRtf(bytes) ? std::string(bytes) : core::PlainTextToRtf(text_file_as_utf8(bytes));
  // The comment group is no text of the body.
  const RtfDocumentShape shape = ShapeOfRtf(body);
  // Goes from the last range to the first, so that erasing one does not shift the offsets of those
  // still to come.
  for (auto d = shape.dropped.rbegin(); d != shape.dropped.rend(); ++d) body.erase(d->first, d->second - d->first);
  const std::size_t len = core::utf8_length(comment);
  if (len > 40) {
    const std::string block = core::utf8_substr(comment, len - kSettingsBlockLength);
    doc.note = core::utf8_substr(comment, 0, len - kSettingsBlockLength);
    if (!ApplyTemplateSettings(block, doc.settings)) {
      // An unreadable block also means unreadable flags, so no section is taken out and any tags
      // stay in the body as text.
      doc.settings = DefaultTemplateSettings();
    } else {
      auto flag = [&](std::size_t i) { return block.size() > i && block[i] == '1'; };
      doc.first_page_rtf.clear();
      // Each call works on the body left by the one before. If a flag is set but its tags are
      // missing, the section stays empty and the body is unchanged.
      if (flag(0)) (void)take_section(body, "<<F>>", "<</F>>", true, doc.first_page_rtf);
      doc.last_page_rtf.clear();
      if (flag(1)) (void)take_section(body, "<<L>>", "<</L>>", true, doc.last_page_rtf);
      doc.h_text.clear();
      if (flag(2)) (void)take_section(body, "<<H>>", "<</H>>", false, doc.h_text);
      doc.p_text.clear();
      if (flag(3)) (void)take_section(body, "<<P>>", "<</P>>", false, doc.p_text);
    }
  } else {
    // Without a block, doc keeps the settings and sections it came in with; just the note and the
    // body are replaced.
    doc.note = comment;
  }
  doc.body_rtf = std::move(body);
}

bool LoadTemplateFile(const std::filesystem::path& path, TemplateDocument& doc, std::string& message) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  // The separate test is needed because on some systems a directory can be opened as a stream and
  // fails only on reading.
  if (!in || std::filesystem::is_directory(path, ec)) {
    message = "Soubor " + path.string() + " nelze načíst.";
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    message = "Soubor " + path.string() + " nelze načíst.";
    return false;
  }
  // Reached after the whole file has been read, so a failed load leaves doc as it was.
  ApplyTemplateBytes(bytes, doc);
  message.clear();
  return true;
}

std::filesystem::path TemplateFileName(const std::filesystem::path& chosen) {
  const std::string ext = core::utf8_lower(chosen.extension().string());
  if (ext == ".rtf") return chosen;
  // The ending is added, not exchanged: "letter.v2" becomes "letter.v2.rtf", while "letter.RTF" is
  // kept as it is.
  return std::filesystem::path(chosen.string() + ".rtf");
}

std::string TemplateDocumentName(const std::filesystem::path& path, const std::filesystem::path& preset_dir,
                                 const std::filesystem::path& default_template) {
  const std::string folder = upper_path(path.parent_path());
  const std::string preset = upper_path(preset_dir);
  // parent_path gives a folder without a closing slash, so one at the end of the preset folder
  // would keep the two from matching.
  std::string preset_trimmed = preset;
  while (preset_trimmed.size() > 1 && preset_trimmed.back() == '/') preset_trimmed.pop_back();
  // Looks for the preset folder within the file's folder, so templates in its subfolders count as
  // presets too.
  if (!preset_dir.empty() && folder.find(preset_trimmed) != std::string::npos) return std::string(kUntitledTemplate);
  if (!default_template.empty() && upper_path(path) == upper_path(default_template))
    return std::string(kUntitledTemplate);
  return path.string();
}

bool SaveTemplateFile(const std::filesystem::path& path, const TemplateDocument& doc,
                      const std::filesystem::path& preset_dir, const std::filesystem::path& default_template,
                      std::string& message) {
  const std::filesystem::path target = TemplateFileName(path);
  // Checks the name with its ending added, because that is the file that would be written.
  // Choosing "letter" must be refused when "letter.rtf" is the default template.
  if (TemplateDocumentName(target, preset_dir, default_template) == kUntitledTemplate) {
    message = "Šablonu nelze uložit mezi přednastavené šablony ani jako výchozí šablonu. Zvolte jiné jméno.";
    return false;
  }
  const std::string bytes = WriteTemplateBytes(doc);
  std::string error;
  // Written atomically, so a failed save does not leave a half-written template in place of the
  // old one.
  if (!platform::write_file_atomically(target.string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                       &error)) {
    message = "Šablonu " + target.string() + " nelze uložit: " + error;
    return false;
  }
  message.clear();
  return true;
}

}  // namespace pel::printtemplates::rtf
