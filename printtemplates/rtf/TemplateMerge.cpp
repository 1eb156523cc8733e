/*
 * Fills an RTF template once per grid row and joins the copies into one document. Each part's
 * content is scanned once into literal RTF bytes and parsed tags; every row then only walks that
 * list, asks the value object for each tag's text and appends it escaped. The list functions and
 * the tag builder supply the texts a user inserts, so their keys, mask numbers and suffix order
 * have to agree with the parser and the value table here. In a merge the order matters: the
 * composer takes in all the parts before its header is written, because their fonts and colours
 * end up in that header.
 */
#include "printtemplates/rtf/TemplateMerge.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/rtf/rtf.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/rtf/RtfCompose.h"

namespace pel::printtemplates::rtf {
namespace {

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123". Callers that need
// exactly two characters pass a number from 0 to 99.
std::string two_digits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Removes only the space character, so tabs and line feeds at the ends stay; a text of spaces
// alone becomes empty.
std::string trim_blanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::string without_blanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// The number of two characters, -1 when they are not one.
int two_digit_number(std::u32string_view two) {
  if (two.size() != 2) return -1;
  int v = 0;
  for (char32_t c : two) {
    // Only the ASCII digits count. One other character makes the whole number -1, which callers
    // tell apart from a real 0.
    if (c < U'0' || c > U'9') return -1;
    v = v * 10 + static_cast<int>(c - U'0');
  }
  return v;
}

// The mask number is the index in MaskList. Value calls this only for masks 1 to 6 and a value
// that is not empty.
std::string apply_mask(int mask, const std::string& value) {
  switch (mask) {
    case 1:
      // Blanks already in the value go first, so "110 00" is grouped from "11000" and not around
      // its old gap.
      return core::SpaceAfterEveryThird(without_blanks(value));
    case 2:
      return core::InsertThousandsSpaces(without_blanks(value));
    case 3:
      return core::utf8_upper(value);
    case 4:
      return core::utf8_lower(value);
    case 5: {
      // Letters without diacritics, through the suite's own table.
      const core::Bytes bytes = core::FromUtf8(core::CodeTable::Windows1250, value);
      return core::ToUtf8(core::CodeTable::Ascii,
                          core::ConvertCodePage(bytes, core::CodeTable::Windows1250, core::CodeTable::Ascii));
    }
    case 6: {
      const std::string lower = core::utf8_lower(value);
      if (lower.empty()) return lower;
      // Works on characters, not bytes, so an accented first letter is raised whole. The rest was
      // lowered before: "NOVÁK JAN" gives "Novák jan".
      return core::utf8_upper(core::utf8_substr(lower, 0, 1)) + core::utf8_substr(lower, 1);
    }
    default:
      return value;
  }
}

const char* const kMonthNames[] = {"leden", "únor",  "březen", "duben",    "květen",   "červen",
                                   "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
const char* const kWeekdays[] = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};

}  // namespace

// Converts the C library's counting: years from 1900, months from 0, and Sunday as 0, which
// becomes 7 so that the weekday can index a list starting with Monday.
TemplateClock TemplateClockNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  TemplateClock c;
  c.year = tm.tm_year + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
  return c;
}

// The grid is kept by pointer and has to outlive this object. Column lookups are remembered, so
// its header row must not change while the object is in use. A null grid is allowed; grid items
// then show "...".
TemplateValues::TemplateValues(const TemplateGrid* grid, TemplateCompanyValues company, TemplateClock clock)
    : grid_(grid), company_(std::move(company)), clock_(clock) {}

namespace {
namespace basic_items {

// References only, built for the length of one item call.
struct Values {
  const TemplateClock& c;
  const TemplateCompanyValues& company;
};

// Maps each key to a function without captures. Keys differ by case alone in places ("MM" is the
// month, "mm" the minutes), and "DD.MM.RRRR" is one key, not a pattern put together from shorter
// ones. A month or weekday outside its range gives an empty text instead of reading past the name
// array.
constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const Values&)>({
    {"MM", [](const Values& v) { return two_digits(v.c.month); }},
    {"MMN",
     [](const Values& v) { return std::string(v.c.month >= 1 && v.c.month <= 12 ? kMonthNames[v.c.month - 1] : ""); }},
    {"DD", [](const Values& v) { return two_digits(v.c.day); }},
    {"RR", [](const Values& v) { return two_digits(v.c.year % 100); }},
    {"RRRR", [](const Values& v) { return std::to_string(v.c.year); }},
    {"hh", [](const Values& v) { return two_digits(v.c.hour); }},
    {"mm", [](const Values& v) { return two_digits(v.c.minute); }},
    {"DDT",
     [](const Values& v) {
       return std::string(v.c.weekday >= 1 && v.c.weekday <= 7 ? kWeekdays[v.c.weekday - 1] : "");
     }},
    {"OBD", [](const Values& v) { return v.company.period_text; }},
    {"MZD", [](const Values& v) { return v.company.payroll_accountant; }},
    {"DD.MM.RRRR",
     [](const Values& v) {
       return two_digits(v.c.day) + "." + two_digits(v.c.month) + "." + std::to_string(v.c.year);
     }},
    {"Firma", [](const Values& v) { return v.company.company_name; }},
    {"Zavod", [](const Values& v) { return v.company.plant_name; }},
    {"DIC", [](const Values& v) { return v.company.tax_id; }},
    {"ICO", [](const Values& v) { return v.company.company_id; }},
    {"ADR", [](const Values& v) { return v.company.company_address; }},
    {"ADUL", [](const Values& v) { return v.company.street; }},
    {"ADCP", [](const Values& v) { return v.company.house_number; }},
    {"ADOB", [](const Values& v) { return v.company.town; }},
    {"ADPSC", [](const Values& v) { return v.company.post_code; }},
    {"VOC", [](const Values& v) { return v.company.organisation_number; }},
    {"KonecStr", [](const Values&) { return std::string("\n<Konec stranky>"); }},
    {"ZASTFIRMJMENO", [](const Values& v) { return v.company.representative_name; }},
    {"ZASTFIRMFUNKCE", [](const Values& v) { return v.company.representative_function; }},
});

}  // namespace basic_items
}  // namespace

// The dots for an unknown key are an ordinary value to the caller: width and mask still apply to
// them, and they appear in the letter.
std::string TemplateValues::BasicItemValue(std::string_view key) const {
  if (const auto* item = basic_items::kItems.Find(key)) return item->fn(basic_items::Values{clock_, company_});
  return "...";
}

// Looks through the names already resolved before searching the headers. A miss is remembered as
// -1 too, so a wrong name costs one header search per merge and not one per row. The cache changes
// inside a const method, so calls on one object from several threads need outside locking.
int TemplateValues::ColumnOf(const std::string& name) const {
  for (const auto& [n, c] : columns_)
    if (n == name) return c;
  int column = -1;
  // Compared exactly, with case, and answered before the headers are read: column 0 is reachable
  // by this name whatever its own header says.
  if (name == "Poř.") {
    column = 0;
  } else if (grid_ != nullptr && !grid_->cells.empty()) {
    const std::vector<std::string>& headers = grid_->cells[0];
    for (std::size_t c = 0; c < headers.size(); ++c)
      if (core::utf8_equal_no_case(headers[c], name)) {
        // The first match wins, so a second column with the same header cannot be reached by name.
        column = static_cast<int>(c);
        break;
      }
  }
  columns_.emplace_back(name, column);
  return column;
}

std::string TemplateValues::GridItemValue(std::string_view name, int row) const {
  if (grid_ == nullptr || grid_->cells.empty()) return "...";
  const int column = ColumnOf(std::string(name));
  if (column < 0 || row < 0 || row >= grid_->RowCount()) return "...";
  const std::vector<std::string>& cells = grid_->cells[static_cast<std::size_t>(row)];
  // A row shorter than the header row has an empty cell here, which differs from the "..." of an
  // unknown column or row.
  if (static_cast<std::size_t>(column) >= cells.size()) return std::string();
  return trim_blanks(cells[static_cast<std::size_t>(column)]);
}

// Takes the tag apart from its end, mask first and then width, so a mask has to stand last.
// "vJméno-P15-M03" loses its kind letter, then "-M03" gives mask 3, then "-P15" gives width 15
// left-aligned, and "Jméno" remains. Any kind letter other than "z" means a grid column.
TemplateValues::ParsedTag TemplateValues::ParseTag(std::string_view tag) {
  ParsedTag p;
  if (tag.empty()) return p;
  p.empty = false;
  std::u32string name = core::utf8_chars(tag);
  p.basic = name[0] == U'z';
  name.erase(0, 1);
  // Five characters are the four of the suffix and at least one of the name. Positions are counted
  // in characters, so accented names do not shift them.
  if (name.size() >= 5 && name[name.size() - 3] == U'M') {
    p.mask = two_digit_number(std::u32string_view(name).substr(name.size() - 2));
    name.resize(name.size() - 4);
  }
  if (name.size() >= 5 && (name[name.size() - 3] == U'L' || name[name.size() - 3] == U'P')) {
    p.left_aligned = name[name.size() - 3] == U'P';
    p.width = two_digit_number(std::u32string_view(name).substr(name.size() - 2));
    // The suffix goes only when it held a number. The key "ADPSC" has a "P" third from its end,
    // but "SC" is no number, so the name stays whole and the width stays -1.
    if (p.width >= 0) name.resize(name.size() - 4);
  }
  p.name = core::utf8_encode(name);
  return p;
}

// The order is trim, mask, width: spaces a mask adds count towards the width. Width 5 turns "12"
// into "   12" with L and "12   " with P. An empty value is still filled with blanks to the width,
// which keeps columns in line.
std::string TemplateValues::Value(const ParsedTag& tag, int row) const {
  if (tag.empty) return std::string();
  std::string value = trim_blanks(tag.basic ? BasicItemValue(tag.name) : GridItemValue(tag.name, row));
  if (tag.mask >= 1 && tag.mask <= 6 && !value.empty()) value = apply_mask(tag.mask, value);
  if (tag.width > 0) {
    const std::size_t len = core::utf8_length(value);
    const std::size_t w = static_cast<std::size_t>(tag.width);
    if (len <= w) {
      const std::string fill(w - len, ' ');
      value = tag.left_aligned ? value + fill : fill + value;
    } else if (tag.mask != 1 && tag.mask != 2) {
      // Only texts are cut to the width. Values grouped by masks 1 and 2 stay longer than asked,
      // since a number without its last digits would be a different number.
      value = core::utf8_substr(value, 0, w);
    }
  }
  return value;
}

// The part before "(" has to be a key of kItems, because ItemTag puts exactly that part into the
// tag. An entry added here needs its function there.
const std::vector<std::string>& BasicItemList() {
  static const std::vector<std::string> kList = {
      "MM(měsíc)",
      "MMN(měsíc název)",
      "DD(den)",
      "RR(rok)",
      "RRRR(rok)",
      "hh(hodina)",
      "mm(minuty)",
      "DDT(den týdne)",
      "OBD(období zpracování)",
      "MZD(mzdová účetní)",
      "DD.MM.RRRR(datum)",
      "Firma(název firmy)",
      "Zavod(závod firmy)",
      "DIC(DIC firmy)",
      "ICO(IČO firmy)",
      "ADR(Adresa firmy)",
      "ADUL(Adresa ulice)",
      "ADCP(Adr. Č.P.)",
      "ADOB(Adr. obec)",
      "ADPSC(Adr. psč )",
      "VOC(Organizace číslo )",
      "KonecStr(Konec stránky)",
      "ZASTFIRMJMENO(Zástupce firmy jméno)",
      "ZASTFIRMFUNKCE(Zástupce firmy funkce)"};
  return kList;
}

std::vector<std::string> GridItemList(const TemplateGrid& grid) {
  std::vector<std::string> out;
  if (grid.cells.empty()) return out;
  const std::vector<std::string>& headers = grid.cells[0];
  for (std::size_t c = 0; c < headers.size(); ++c) {
    if (c == 0) {
      // Fixed text instead of the real header, matching the name ColumnOf reserves for column 0.
      out.push_back("Poř.-P03");
      continue;
    }
    // Only data rows are measured; the header's own length plays no part, and rows too short to
    // have the column are passed over.
    std::size_t longest = 0;
    for (std::size_t r = 1; r < grid.cells.size(); ++r)
      if (c < grid.cells[r].size()) longest = std::max(longest, core::utf8_length(trim_blanks(grid.cells[r][c])));
    // Three digits keep their first two.
    std::string nn = longest >= 100 ? std::to_string(longest).substr(0, 2) : two_digits(static_cast<int>(longest));
    out.push_back(headers[c] + "-P" + nn);
  }
  return out;
}

// The order is the mask numbering that apply_mask switches on, so entries cannot be moved alone.
// The empty last entry has index 7, which Value ignores.
const std::vector<std::string>& MaskList() {
  static const std::vector<std::string> kList = {"-bez masky-",
                                                 "M1...zleva po 3 (PSČ  xxx xx)",
                                                 "M2...zprava  po 3( Částky xx xxx )",
                                                 "M3...vše velká písmena",
                                                 "M4...vše malá  písmena",
                                                 "M5...bez diakritiky",
                                                 "M6...první velké",
                                                 ""};
  return kList;
}

// Writes the form ParseTag reads, with the mask last: "MMN(měsíc název)" with mask 3 gives
// "<zMMN-M03>", and the grid item "Jméno-P15" gives "<vJméno-P15>". A basic item without "(" is
// taken whole.
std::string ItemTag(std::string_view item_text, int list_index, int mask_index) {
  std::string name;
  if (list_index != 0) {
    const std::size_t paren = item_text.find('(');
    name = "z" + core::TrimSpaces(item_text.substr(0, paren));
  } else {
    name = "v" + core::TrimSpaces(item_text);
  }
  if (mask_index > 0) name += "-M" + two_digits(mask_index);
  return "<" + name + ">";
}

ScannedTemplatePart ScannedTemplatePart::FromContent(std::string_view content, int code_page, int uc) {
  ScannedTemplatePart part;
  const std::string prefix =
      "{\\rtf1\\ansi\\ansicpg" + std::to_string(code_page) + "\\uc" + std::to_string(uc) + " ";
  const std::string doc = prefix + std::string(content) + "}";
  RtfDocumentShape shape;
  shape.header_end = prefix.size();
  shape.content_end = doc.size() - 1;
  part.Scan(doc, shape, code_page);
  part.header_.clear();
  return part;
}

// Appends to the member lists without clearing them, so it runs once on a fresh part. Pieces of
// text become slots, tags are found among the slots, and the bytes are then cut into segments
// around the tags.
void ScannedTemplatePart::Scan(std::string_view rtf, const RtfDocumentShape& shape, int code_page) {
  code_page_ = code_page;
  header_ = std::string(rtf.substr(0, shape.header_end));

  std::vector<core::RtfPiece> pieces;
  for (core::RtfPiece& p : core::RtfPieces(rtf))
    if (p.begin >= shape.header_end && p.end <= shape.content_end) pieces.push_back(std::move(p));
  // An embedded object counts as content even when there is no text around it.
  for (const core::RtfPiece& p : pieces)
    if (p.object || p.text.find_first_not_of(" \t\r\n") != std::string::npos) {
      blank_ = false;
      break;
    }

  // The scan works on the characters of the text; a found tag becomes one
  // placeholder character, so a later "<" ... ">" around it takes it in.
  struct Found {
    std::size_t first_piece, last_piece;
    std::size_t position;
    std::string text;
    bool alive = true;
  };
  std::vector<Found> found;
  // The shift by one keeps tag 0 (stored as -1) apart from piece 0.
  std::vector<long> slots;  // piece index, or -(tag + 1) for a placeholder
  // Pieces with neither text nor object take no slot, so they do not count in tag positions.
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].text.empty() || pieces[i].object) slots.push_back(static_cast<long>(i));
  auto text_of = [&](long slot) -> std::string_view {
    if (slot < 0) return "X";
    const core::RtfPiece& p = pieces[static_cast<std::size_t>(slot)];
    return p.object ? std::string_view("\xEF\xBF\xBC") : std::string_view(p.text);
  };
  // A placeholder never counts as a bracket, and a piece does so only when its whole text is that
  // one character.
  auto is_char = [&](std::size_t k, char c) { return slots[k] >= 0 && text_of(slots[k]) == std::string_view(&c, 1); };
  std::size_t start = 0;
  // Each round replaces one tag by a placeholder and searches again from the same start. In
  // "<a<b>c>" the first round finds "b" and leaves "<aXc>"; the second finds "aXc", which takes
  // the place of the inner tag. The slots shrink or the start advances each time, so the loop
  // ends.
  for (;;) {
    std::size_t a = start;
    while (a < slots.size() && !is_char(a, '<')) ++a;
    if (a >= slots.size()) break;
    std::size_t b = a + 1;
    while (b < slots.size() && !is_char(b, '>')) ++b;
    if (b >= slots.size()) break;
    // "<>" stays in the document as text; the search goes on behind its "<".
    if (b == a + 1) {
      start = b;
      continue;
    }
    // Leading "<" and the closing ">" go; an inner "<" starts the tag anew.
    std::size_t lead = a;
    while (lead < b && is_char(lead, '<')) ++lead;
    std::size_t sel = a;
    // Looks backwards from ">" for the nearest "<" after the leading ones. In "<a<b>" the tag is
    // "b", and "<a" stays as text; in "<<b>" there is no inner one, so both opening brackets go.
    for (std::size_t k = b; k-- > lead;)
      if (is_char(k, '<')) {
        sel = k;
        break;
      }
    const std::size_t text_begin = sel == a ? lead : sel + 1;
    Found f;
    f.position = sel;
    for (std::size_t k = text_begin; k < b; ++k) f.text += text_of(slots[k]);
    auto first_of = [&](long slot) {
      return slot >= 0 ? static_cast<std::size_t>(slot) : found[static_cast<std::size_t>(-slot - 1)].first_piece;
    };
    auto last_of = [&](long slot) {
      return slot >= 0 ? static_cast<std::size_t>(slot) : found[static_cast<std::size_t>(-slot - 1)].last_piece;
    };
    f.first_piece = first_of(slots[sel]);
    f.last_piece = last_of(slots[b]);
    for (std::size_t k = sel; k <= b; ++k)
      if (slots[k] < 0) found[static_cast<std::size_t>(-slots[k] - 1)].alive = false;
    found.push_back(std::move(f));
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(sel), slots.begin() + static_cast<std::ptrdiff_t>(b) + 1);
    // The tag was just added, so the negative size is -(its index + 1), the form a placeholder
    // has.
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(sel), -static_cast<long>(found.size()));
  }

  // Positions as they stand once the scan is over, in document order.
  std::vector<std::size_t> order;
  // Positions are final only now, since each replacement shortened the text before later tags:
  // "<zDD> <zMM>" gives 0 and 2. Tags taken in by an outer one have no slot left and drop out
  // here.
  for (std::size_t k = 0; k < slots.size(); ++k)
    if (slots[k] < 0) {
      const std::size_t id = static_cast<std::size_t>(-slots[k] - 1);
      found[id].position = k;
      order.push_back(id);
    }

  // The content as segments: bytes to copy, then a tag's value. The pieces
  // of a tag are left out, the control words and groups among them stay.
  const std::vector<std::pair<std::size_t, std::size_t>>& cut = shape.dropped;
  std::string literal;
  std::size_t cur = shape.header_end;
  auto copy_to = [&](std::size_t end) {
    // Bytes of dropped groups inside the range are skipped; text put after a
    // gap never runs into a control word left open before it.
    while (cur < end) {
      // Finds the earliest dropped range starting in what is left. With bytes 10 to 40 to copy and
      // 20 to 30 dropped, it copies 10 to 20, jumps to 30 and copies the rest.
      std::size_t stop = end, skip_to = end;
      for (const auto& [b, e] : cut)
        if (b >= cur && b < stop) {
          stop = b;
          skip_to = e;
        }
      if (stop > cur) {
        if (EndsInOpenControlWord(literal)) literal += ' ';
        literal.append(rtf.substr(cur, stop - cur));
      }
      // Moves on by at least one byte, so even an empty dropped range cannot stall the loop.
      cur = stop < end ? std::max(skip_to, stop + 1) : end;
    }
  };
  for (const std::size_t id : order) {
    const Found& f = found[id];
    copy_to(pieces[f.first_piece].begin);
    // Without the space a value would run into the control word: "\b" followed by "Nov" would read
    // as one word "\bNov". The reader swallows this space as the word's end.
    if (EndsInOpenControlWord(literal)) literal += ' ';
    // The index is taken before the tag is added; tags_ and parsed_ grow together, because
    // AppendRow uses this index in parsed_.
    segments_.push_back(Segment{std::move(literal), static_cast<int>(tags_.size())});
    literal.clear();
    tags_.push_back(TemplateTag{f.position, f.text});
    parsed_.push_back(TemplateValues::ParseTag(f.text));
    // Skips the tag's characters but copies what lies between them into the next literal.
    // Formatting switched inside a tag therefore takes effect after the value, which itself has
    // the formatting in force at the opening bracket.
    for (std::size_t p = f.first_piece; p <= f.last_piece; ++p) {
      copy_to(pieces[p].begin);
      cur = std::max(cur, pieces[p].end);
    }
  }
  copy_to(shape.content_end);
  if (EndsInOpenControlWord(literal)) literal += ' ';
  // The closing segment is there even without tags, so a part of plain text is one literal.
  segments_.push_back(Segment{std::move(literal), -1});
}

namespace {

// Most values are plain ASCII and go in as they stand.
void append_value(std::string& out, const std::string& value, int code_page) {
  // One byte that needs escaping sends the whole value through the escaper; non-ASCII UTF-8 always
  // does, as its bytes are 0x80 or above.
  for (const char c : value)
    if (static_cast<unsigned char>(c) >= 0x80 || c < 0x20 || c == '\\' || c == '{' || c == '}') {
      out += core::RtfEscapeText(value, code_page);
      return;
    }
  out += value;
}

}  // namespace

void ScannedTemplatePart::AppendRow(std::string& out, const TemplateValues& values, int row) const {
  for (const Segment& s : segments_) {
    out += s.literal;
    if (s.tag >= 0) append_value(out, values.Value(parsed_[static_cast<std::size_t>(s.tag)], row), code_page_);
  }
}

std::string RemovePageBreaks(std::string_view rtf) { return RemoveControlWords(rtf, {"page"}); }

// The rows come in ascending order, which the merge relies on for its first row and for walking
// backwards. With only_selected, a row beyond the end of the marks counts as not marked.
std::vector<int> EligibleRows(const TemplateGrid& grid, bool only_selected) {
  std::vector<int> rows;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (!only_selected || grid.IsMarked(r)) rows.push_back(r);
  return rows;
}

namespace {

void append_copy(std::string& out, const ScannedTemplatePart& part, const TemplateValues& values, int row) {
  // Each copy in a group of its own, so what one copy leaves switched on
  // never reaches the next.
  out += "{";
  part.AppendRow(out, values, row);
  out += "}\r\n";
}

}  // namespace

// With eligible rows 2, 5 and 7 the output is the first page filled for row 2, the body for 7, 5
// and 2, then the last page for row 2 again.
std::string MergeTemplateParts(const TemplateParts& parts, const TemplateGrid& grid, const TemplateValues& values,
                               bool only_selected) {
  // The body's header holds the output's tables; the fonts and colours of
  // the first and last page are added to them.
  const std::string body_rtf = RemovePageBreaks(parts.body);
  RtfComposer composer(body_rtf);
  auto scan = [&](const std::string& rtf) {
    return ScannedTemplatePart::FromContent(composer.Adopt(RemovePageBreaks(rtf)), composer.CodePage(),
                                            composer.UnicodeSkip());
  };
  const ScannedTemplatePart body = scan(body_rtf);
  const std::vector<int> rows = EligibleRows(grid, only_selected);
  // Every part is taken in before the header is written, so the header
  // holds all their fonts and colours; the copies then go straight out.
  std::optional<ScannedTemplatePart> first, last;
  if (!rows.empty() && !parts.first_page.empty()) first = scan(parts.first_page);
  if (!rows.empty() && !parts.last_page.empty()) last = scan(parts.last_page);
  std::string out = composer.Header();
  if (EndsInOpenControlWord(out)) out += ' ';
  // An estimate to avoid repeated growth: two extra copies for the first and last page, and 64
  // bytes a copy for values and braces. Longer values only make the string grow again.
  out.reserve(out.size() + (rows.size() + 2) * (body.ContentSize() + 64) + 16);
  if (!rows.empty()) {
    if (first && !first->IsBlank()) append_copy(out, *first, values, rows.front());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) append_copy(out, body, values, *r);
    if (last && !last->IsBlank()) append_copy(out, *last, values, rows.front());
  }
  // Closes the group the header opened, also when no row was eligible, so the result is still a
  // complete document.
  out += "}\r\n";
  return out;
}

}  // namespace pel::printtemplates::rtf
