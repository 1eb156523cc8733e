/*
 * Builds a report template in memory and writes it as comma-separated lines. Texts, graphics and
 * pictures are placed in five fixed sections or in the two parts of a group; both placing methods
 * end in Adopt, which settles a text's font and hands the element to its area. Fonts and origin
 * take effect at the moment of placing, so they are set first, and the groups, functions and
 * anchors an element refers to must exist by then. WriteAll asks areas for heights and elements
 * for numbered attributes, and SaveToBytes converts the lines to Windows-1250.
 */
#include "printtemplates/PtsSestava.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "reportengine/canvas/PravelCanvas.h"

namespace pel::printtemplates {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Upper(std::string s) {
  // ASCII is enough to find the font family's name.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

// Members 0 to 3 have a bit each, while 4, 6 and 8 share 16 and 5, 7 and 9 share 32. The set {0,
// 2, 6} gives 1 + 4 + 16 = 21, and {4, 6} still gives 16.
int FrameValue(TFrameSet set) {
  int v = 0;
  if (set & FrameMember(0)) v |= 1;
  if (set & FrameMember(1)) v |= 2;
  if (set & FrameMember(2)) v |= 4;
  if (set & FrameMember(3)) v |= 8;
  if (set & (FrameMember(4) | FrameMember(6) | FrameMember(8))) v |= 16;
  if (set & (FrameMember(5) | FrameMember(7) | FrameMember(9))) v |= 32;
  return v;
}

int AlignmentValue(TAlignSet set) {
  // Member 7 decides alone and gives 18, the same as members 2 and 4 together (2 + 16). Otherwise
  // the values add up: {1, 3} gives 9. Member 0 adds nothing, so it is written like an empty set.
  if (set & AlignMember(7)) return 18;
  static constexpr int kAdds[7] = {0, 1, 2, 8, 16, 32, 64};
  int v = 0;
  for (int m = 0; m < 7; ++m)
    if (set & AlignMember(m)) v += kAdds[m];
  return v;
}

// ---- elements ------------------------------------------------------------------

TptsObec_Prvek::TptsObec_Prvek(int left, int top, int width, int height) { SetRect(left, top, width, height); }
TptsObec_Prvek::~TptsObec_Prvek() = default;

// Edges are stored, not sizes: left 10 with width 50 gives right 60. WrittenHeight relies on the
// bottom edge.
void TptsObec_Prvek::SetRect(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  right_ = left + width;
  bottom_ = top + height;
}

void TptsObec_Prvek::SetColor(std::uint32_t windows_colour) {
  SetColorIndex(static_cast<int>(reportengine::ColourToIndex(windows_colour)));
}

// The code is the attribute's position in the written line. Derived classes answer their own codes
// and pass the rest down to here; an unknown code gives an empty text, so its place in the line
// stays but holds nothing.
std::string TptsObec_Prvek::GetAttribute(int code) const {
  switch (code) {
    case 3: return std::to_string(Left());
    case 4: return std::to_string(Top());
    case 5: return std::to_string(Width());
    case 6: return std::to_string(Height());
    case 9: return std::to_string(color_);
    case 18: return TextA;
    case 19: return std::to_string(ByteB);
    case 20: return TextC;
    default: return {};
  }
}

// An empty font name or a size of 0 means "not chosen" and is taken from the area when the element
// is placed. Charset 1 counts as chosen from the start.
TptsObec_Text::TptsObec_Text(int left, int top, int width, int height, const std::string& font_name, int font_size)
    : TptsObec_Prvek(left, top, width, height) {
  font_.name = font_name;
  font_.size = font_size;
  font_.style = 0;
  font_.charset = 1;
  charset_set_ = true;
  name_set_ = !font_name.empty();
  size_set_ = font_size != 0;
}

// Style 0 counts as not chosen: in an area with style 1 the element ends up with 1.
void TptsObec_Text::SetStyle(int style) {
  font_.style = style;
  style_set_ = style != 0;
}

// Fills only what the element has not chosen and then marks everything as set, so a second call
// changes nothing. A later change of the area's font therefore does not reach elements already
// placed.
void TptsObec_Text::ResolveFont(const TptsFont& area) {
  if (!name_set_) font_.name = area.name;
  if (!size_set_) font_.size = area.size;
  if (!style_set_) font_.style = area.style;
  if (!charset_set_) font_.charset = area.charset;
  charset_set_ = name_set_ = size_set_ = style_set_ = true;
}

std::string TptsObec_Text::GetAttribute(int code) const {
  switch (code) {
    case 1: return std::to_string(Kind());
    case 2: return NameField();
    case 7: return font_.name;
    case 8: return std::to_string(font_.size);
    // Only the low four bits of the style are written: 17 goes out as 1.
    case 10: return std::to_string(font_.style & 0x0F);
    case 11: return std::to_string(AlignmentValue(alignment_));
    case 12: return std::to_string(FrameValue(frame_));
    case 13: return std::to_string(font_.charset);
    case 14: return Quoted(TextField());
    case 15: return std::to_string(Option1);
    case 16: return std::to_string(Option2);
    case 17: return std::to_string(Option3);
    default: return TptsObec_Prvek::GetAttribute(code);
  }
}

TptsText_GrafText::TptsText_GrafText(int left, int top, int width, int height, const std::string& font_name,
                                     int font_size, const std::string& text)
    : TptsObec_Text(left, top, width, height, font_name, font_size), text_(text) {}

std::unique_ptr<TptsText_GrafText> TptsText_GrafText::CreateWithFont(int left, int top, int width, int height,
                                                                     const std::string& font_name, int font_size,
                                                                     const std::string& text) {
  auto e = std::make_unique<TptsText_GrafText>(left, top, width, height, font_name, font_size, text);
  // The constructor has marked charset 1 as chosen. This call has to come before placing, because
  // ResolveFont settles the charset for good then.
  e->ForgetCharset();
  return e;
}

std::unique_ptr<TptsText_GrafText> TptsText_GrafText::CreateAligned(int left, int top, int width, int height,
                                                                    const std::string& font_name, int font_size,
                                                                    const std::string& text, TAlignSet alignment) {
  auto e = std::make_unique<TptsText_GrafText>(left, top, width, height, font_name, font_size, text);
  e->SetAlignment(alignment);
  return e;
}

std::unique_ptr<TptsText_GrafText> TptsText_GrafText::CreateStyled(int left, int top, int width, int height,
                                                                   const std::string& font_name, int font_size,
                                                                   const std::string& text, int style) {
  auto e = std::make_unique<TptsText_GrafText>(left, top, width, height, font_name, font_size, text);
  e->SetStyle(style);
  return e;
}

std::unique_ptr<TptsText_GrafText> TptsText_GrafText::CreateAlignedStyled(int left, int top, int width, int height,
                                                                          const std::string& font_name,
                                                                          int font_size, const std::string& text,
                                                                          TAlignSet alignment, int style) {
  auto e = CreateAligned(left, top, width, height, font_name, font_size, text, alignment);
  e->SetStyle(style);
  return e;
}

TptsText_Promenna::TptsText_Promenna(int left, int top, int width, int height, const std::string& font_name,
                                     int font_size, const std::string& column_name, const std::string& caption)
    : TptsObec_Text(left, top, width, height, font_name, font_size), column_(column_name), caption_(caption) {}

std::unique_ptr<TptsText_Promenna> TptsText_Promenna::CreateAligned(int left, int top, int width, int height,
                                                                    const std::string& font_name, int font_size,
                                                                    const std::string& column_name,
                                                                    const std::string& caption,
                                                                    TAlignSet alignment) {
  auto e = std::make_unique<TptsText_Promenna>(left, top, width, height, font_name, font_size, column_name, caption);
  e->SetAlignment(alignment);
  return e;
}

std::unique_ptr<TptsText_Promenna> TptsText_Promenna::CreateAlignedStyled(
    int left, int top, int width, int height, const std::string& font_name, int font_size,
    const std::string& column_name, const std::string& caption, TAlignSet alignment, int style) {
  auto e = CreateAligned(left, top, width, height, font_name, font_size, column_name, caption, alignment);
  e->SetStyle(style);
  return e;
}

TptsText_Funkce::TptsText_Funkce(int left, int top, int width, int height, const std::string& font_name,
                                 int font_size, TptsFunkce& function, const std::string& argument, int scope,
                                 const TptsOddil_Skupina* group)
    : TptsText_Promenna(left, top, width, height, font_name, font_size, function.Name(), "\"\""),
      function_(&function) {
  // Scope 0 stays 0, scope 2 becomes the group's Id plus 2, and anything else becomes 1. The group
  // with Id 1 gives 3; without a group it is 2. AddGroup assigns the group's index, so a group
  // must be added before elements that count over it.
  int instance_scope = 0;
  if (scope == 2) instance_scope = (group ? group->Id() : 0) + 2;
  else if (scope != 0) instance_scope = 1;
  // Registering the use here gives the function its line in the output. The function is held by
  // plain pointer and must outlive this element.
  instance_ = function.AddInstance(argument, instance_scope);
}

std::unique_ptr<TptsText_Funkce> TptsText_Funkce::CreateStyled(int left, int top, int width, int height,
                                                               const std::string& font_name, int font_size,
                                                               TptsFunkce& function, const std::string& argument,
                                                               int scope, const TptsOddil_Skupina* group,
                                                               int style) {
  auto e = std::make_unique<TptsText_Funkce>(left, top, width, height, font_name, font_size, function, argument,
                                             scope, group);
  e->SetStyle(style);
  return e;
}

// Must build the name just as TptsFunkce::WriteLines does, as that is the only link between
// element and function line: instance 1 of "Sum" is "Sum1" in both.
std::string TptsText_Funkce::GetColumnName() const { return function_->Name() + std::to_string(instance_); }

// Only the low byte of the parameter number is kept, so 258 becomes 2.
TptsText_Parametr::TptsText_Parametr(int left, int top, int width, int height, const std::string& font_name,
                                     int font_size, int parameter)
    : TptsObec_Text(left, top, width, height, font_name, font_size), parameter_(parameter & 0xFF) {}

std::unique_ptr<TptsText_Parametr> TptsText_Parametr::CreateAligned(int left, int top, int width, int height,
                                                                    const std::string& font_name, int font_size,
                                                                    int parameter, TAlignSet alignment) {
  auto e = std::make_unique<TptsText_Parametr>(left, top, width, height, font_name, font_size, parameter);
  e->SetAlignment(alignment);
  return e;
}

std::unique_ptr<TptsText_Parametr> TptsText_Parametr::CreateAlignedStyled(int left, int top, int width, int height,
                                                                          const std::string& font_name,
                                                                          int font_size, int parameter,
                                                                          TAlignSet alignment, int style) {
  auto e = CreateAligned(left, top, width, height, font_name, font_size, parameter, alignment);
  e->SetStyle(style);
  return e;
}

TptsText_Special::TptsText_Special(int left, int top, int width, int height, const std::string& font_name,
                                   int font_size, TAlignSet alignment, int sub_kind)
    : TptsObec_Text(left, top, width, height, font_name, font_size), sub_kind_(sub_kind) {
  SetAlignment(alignment);
}

// The positions differ in meaning from those of a text: 8 holds the pen width and 11 the frame
// value, which a text has at 12. Codes without use here return fixed or empty values so that later
// ones keep their places.
std::string TptsObec_Graf::GetAttribute(int code) const {
  switch (code) {
    case 1: return std::to_string(Kind());
    case 2: return "0";
    case 7: return {};
    case 8: return std::to_string(PenWidth);
    case 10: return std::to_string(StyleField());
    case 11: return std::to_string(FrameValue(frame_));
    case 12: return "15";
    case 13: return "0";
    case 14: case 15: case 16: case 17: return {};
    default: return TptsObec_Prvek::GetAttribute(code);
  }
}

std::unique_ptr<TptsGraf_Usecka> TptsGraf_Usecka::CreateAt(int left, int top, int width, int height,
                                                           TFrameSet frame) {
  auto e = std::make_unique<TptsGraf_Usecka>(left, top, width, height);
  e->SetFrameSet(frame);
  return e;
}
std::unique_ptr<TptsGraf_Usecka> TptsGraf_Usecka::CreateWithPen(int left, int top, int width, int height,
                                                                TFrameSet frame, int pen_width) {
  auto e = CreateAt(left, top, width, height, frame);
  e->PenWidth = pen_width;
  return e;
}
std::unique_ptr<TptsGraf_Usecka> TptsGraf_Usecka::CreateWithPenAndStyle(int left, int top, int width, int height,
                                                                        TFrameSet frame, int pen_width,
                                                                        int line_style) {
  auto e = CreateWithPen(left, top, width, height, frame, pen_width);
  // The style is stored in one byte, so values outside 0 to 255 wrap around.
  e->LineStyle = static_cast<std::uint8_t>(line_style);
  return e;
}

// A shape outside 0 to 2 becomes 0 instead of being refused.
TptsGraf_Ramecek::TptsGraf_Ramecek(int left, int top, int width, int height, int shape)
    : TptsObec_Graf(left, top, width, height), shape_(shape >= 0 && shape <= 2 ? shape : 0) {
  // WriteItems stops at this count, so the line of this element ends after attribute 13.
  attribute_count_ = 13;
}
std::unique_ptr<TptsGraf_Ramecek> TptsGraf_Ramecek::CreateAt(int left, int top, int width, int height, int shape) {
  return std::make_unique<TptsGraf_Ramecek>(left, top, width, height, shape);
}
std::unique_ptr<TptsGraf_Ramecek> TptsGraf_Ramecek::CreateWithPen(int left, int top, int width, int height,
                                                                  int shape, int pen_width) {
  auto e = CreateAt(left, top, width, height, shape);
  e->PenWidth = pen_width;
  return e;
}

TptsObec_Obrazek::TptsObec_Obrazek(int left, int top, int width, int height, const std::string& picture_file)
    : TptsObec_Prvek(left, top, width, height), file_(picture_file) {}

// Only the rectangle, the colour, the quoted file name at 14 and the base's attributes 18 to 20
// vary; the other places are fixed to keep the line's layout.
std::string TptsObec_Obrazek::GetAttribute(int code) const {
  switch (code) {
    case 1: return "11";
    case 2: return "0";
    case 7: return {};
    case 8: return "0";
    case 10: return "0";
    case 11: return "48";
    case 12: return "0";
    case 13: return "0";
    case 14: return Quoted(file_);
    case 15: case 16: case 17: return {};
    default: return TptsObec_Prvek::GetAttribute(code);
  }
}

// ---- functions -----------------------------------------------------------------

TptsFunkce::TptsFunkce(std::string name, int flag, std::string text, int kind, std::int32_t value1,
                       std::int32_t value2, int mode)
    : name_(std::move(name)),
      flag_(flag),
      text_(std::move(text)),
      kind_(kind),
      value1_(value1),
      value2_(value2),
      mode_(mode) {}

// The same argument with the same scope shares one instance. "A" with scope 1 asked for twice
// gives 0 both times, and "A" with scope 2 then gives 1. Entries are only appended, so an index
// handed out stays valid.
int TptsFunkce::AddInstance(const std::string& argument, int scope) {
  for (std::size_t i = 0; i < instances_.size(); ++i)
    if (instances_[i].first == argument && instances_[i].second == scope) return static_cast<int>(i);
  instances_.emplace_back(argument, scope);
  return static_cast<int>(instances_.size() - 1);
}

// Writes one line per instance, and none for a function that no element uses. The sequence runs on
// across functions: with two and then one instance the lines get 0, 1 and 2.
void TptsFunkce::WriteLines(std::vector<std::string>& lines, int& sequence) const {
  // A kind outside 1 to 7 and a mode outside 1 to 4 are written as 0; the stored values stay as
  // given.
  const int kind = kind_ >= 1 && kind_ <= 7 ? kind_ : 0;
  const int mode = mode_ >= 1 && mode_ <= 4 ? mode_ : 0;
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    lines.push_back("F," + std::to_string(sequence++) + "," + name_ + std::to_string(i) + ",\"\"," +
                    std::to_string(flag_ ? 1 : 0) + "," + instances_[i].first + "," +
                    std::to_string(instances_[i].second) + "," + Quoted(text_) + "," + std::to_string(kind) + "," +
                    std::to_string(value1_) + "," + std::to_string(value2_) + "," + std::to_string(mode));
  }
}

// ---- areas ---------------------------------------------------------------------

TptsOblast::~TptsOblast() = default;

void TptsOblast::SetFont(const std::string& name, int size, int style, int charset) {
  font_ = TptsFont{name, size, style, charset};
}

// An explicit height is taken as it is, without Spacing; 0 means none was given. Otherwise the
// lowest edge counts: bottoms of 40 and 65 with Spacing 5 give 70, and an empty area gives just
// its Spacing.
int TptsOddil::WrittenHeight() const {
  if (ExplicitHeight != 0) return ExplicitHeight;
  int bottom = 0;
  for (const auto& e : elements_) bottom = std::max(bottom, e->Bottom());
  return bottom + Spacing;
}

// The reference stays good while elements_ grows, because the vector moves only the pointers and
// not the elements.
TptsObec_Prvek& TptsOddil::Append(std::unique_ptr<TptsObec_Prvek> element) {
  elements_.push_back(std::move(element));
  return *elements_.back();
}

// Lines follow the order of placing. Codes run from 1 without gaps, and an empty attribute still
// gets its comma, so a value is found by its position.
void TptsOddil::WriteItems(std::vector<std::string>& lines) const {
  for (const auto& e : elements_) {
    // Each attribute goes behind its comma without a text of the two first.
    std::string line = Letter();
    for (int code = 1; code <= e->AttributeCount(); ++code) {
      line += ',';
      line += e->GetAttribute(code);
    }
    lines.push_back(std::move(line));
  }
}

// The column name is copied now; the group keeps no tie to the element.
TptsOddil_Skupina::TptsOddil_Skupina(const TptsText_Promenna& variable_element)
    : TptsOddil_Skupina(variable_element.GetColumnName()) {}

TptsOddil_Skupina::TptsOddil_Skupina(std::string column_name) : TptsObecOddil(0, "S"), column_(std::move(column_name)) {
  // This flag lets Adopt recognise a group's parts and give them a font.
  header_.IsGroupPart = footer_.IsGroupPart = true;
}

// ---- anchors -------------------------------------------------------------------

TTabulator& TSeznamT::Register(const TptsOblast* area, std::unique_ptr<TTabulator> anchor) {
  // Names must be unique within one area only; the same name may exist in another area.
  if (const TTabulator* existing = Find(area, anchor->Name))
    throw TTabException(0, anchor->Name + ", " + existing->Name + "\nTabulátor již existuje");
  anchors_.emplace_back(area, std::move(anchor));
  // After the move the parameter is null, so the key is built from the stored anchor. That object
  // keeps its address as the list grows, which the pointer in by_name_ and the returned reference
  // rely on.
  TTabulator& added = *anchors_.back().second;
  by_name_.emplace(AnchorKey{area, added.Name}, &added);
  return added;
}

std::size_t TSeznamT::AnchorKeyHash::operator()(const AnchorKey& k) const noexcept {
  // The area takes part in the hash because rows of different sections may share a name. A null
  // area is a valid key too.
  return std::hash<std::string_view>{}(k.name) ^ (std::hash<const void*>{}(k.area) * 0x9E3779B97F4A7C15ull);
}

TTabulator* TSeznamT::Find(const TptsOblast* area, const std::string& name) const {
  const auto it = by_name_.find(AnchorKey{area, name});
  return it != by_name_.end() ? it->second : nullptr;
}

// For callers that cannot go on without the anchor: it throws -2 for an empty name and -1 for an
// unknown one, where Find returns null.
TTabulator& TSeznamT::Get(const TptsOblast* area, const std::string& name) const {
  if (name.empty()) throw TTabException(-2, "Interní chyba: Není zadáno jméno tabulátoru");
  TTabulator* t = Find(area, name);
  if (!t) throw TTabException(-1, "Nebylo nalezeno jméno tabulátoru: " + name);
  return *t;
}

// ---- the template ----------------------------------------------------------------

TptsSestava::TptsSestava(std::string title) : title_(std::move(title)) {
  // The slot is the section's kind in SectionByKind and also the order of writing. Slot 2 is the
  // one whose font group parts take over, so the order must not change.
  sections_[0] = std::make_unique<TptsOddil_ZacatekSestavy>();
  sections_[1] = std::make_unique<TptsOddil_HlavaStranky>();
  sections_[2] = std::make_unique<TptsOddil_TeloSestavy>();
  sections_[3] = std::make_unique<TptsOddil_KonecSestavy>();
  sections_[4] = std::make_unique<TptsOddil_PataStranky>();
}

TptsSestava::~TptsSestava() = default;

// The margins come as left, right, top, bottom here, but as left, top, right, bottom in
// SetMargins.
void TptsSestava::SetPageFormat(int orientation, int width, int height, int left_margin, int right_margin,
                                int top_margin, int bottom_margin, int columns, int column_gap) {
  orientation_ = orientation;
  page_width_ = width;
  page_height_ = height;
  left_margin_ = left_margin;
  right_margin_ = right_margin;
  top_margin_ = top_margin;
  bottom_margin_ = bottom_margin;
  columns_ = columns;
  column_gap_ = column_gap;
}

void TptsSestava::SetMargins(int left, int top, int right, int bottom) {
  left_margin_ = left;
  top_margin_ = top;
  right_margin_ = right;
  bottom_margin_ = bottom;
}

void TptsSestava::SetPageLabel(bool custom, bool print_background, bool placed, int left, int top, int width,
                               int height, const std::string& picture_file) {
  bg_custom_ = custom;
  bg_print_ = print_background;
  bg_placed_ = placed;
  // The origin is added once, now: with origin 10 and left 5 the value stays 15 even if SetOrigin
  // is called later.
  bg_left_ = origin_x_ + left;
  bg_top_ = origin_y_ + top;
  bg_width_ = width;
  bg_height_ = height;
  bg_file_ = picture_file;
}

// Affects only what is placed afterwards. Anchors keep their bare positions, and the origin is
// added when an element is placed between them.
void TptsSestava::SetOrigin(int x, int y) {
  origin_x_ = x;
  origin_y_ = y;
}

// The charset follows from the name: 1 if it contains "FULVIA" in any case, otherwise 238. The
// third argument is ignored. Only the five fixed sections are set; group parts get theirs in
// Adopt.
void TptsSestava::SetFont(const std::string& name, int size, int /*unused*/, int style) {
  const int charset = Upper(name).find("FULVIA") != std::string::npos ? 1 : 238;
  for (auto& s : sections_) s->SetFont(name, size, style, charset);
}

void TptsSestava::AssignFont(const TptsFont& font) {
  for (auto& s : sections_) s->AssignFont(font);
}

// The arguments run in the opposite order to TptsOblast::SetFont, charset first and name last. An
// unknown section is passed over silently.
void TptsSestava::SetSectionFont(int kind, TptsOddil_Skupina* group, int charset, int style, int size,
                                 const std::string& name) {
  if (TptsOddil* area = SectionByKind(kind, group)) area->SetFont(name, size, style, charset);
}

// Takes an index that SectionKindOfIndex translates into a slot, while SectionByKind takes the
// slot number itself.
TptsOddil& TptsSestava::Section(int index) { return *sections_[SectionKindOfIndex(index)]; }

// Kinds 0 to 4 are the fixed sections, 5 and 6 the two parts of the given group. Anything else, or
// 5 and 6 without a group, gives null. AddAnchor files such anchors under the null area, where
// PlaceBetween looks for its columns.
TptsOddil* TptsSestava::SectionByKind(int kind, TptsOddil_Skupina* group) {
  if (kind >= 0 && kind <= 4) return sections_[kind].get();
  if ((kind == 5 || kind == 6) && group) return &group->Part(kind == 6);
  return nullptr;
}

void TptsSestava::SetSectionOption(int kind, TptsOddil_Skupina* group, int spacing) {
  if (TptsOddil* area = SectionByKind(kind, group)) area->Spacing = spacing;
}

// The index is the order of adding and equals the number WriteAll puts in the "I,4" line. The
// third group gets index 2, and its parts "S2" and "U2".
TptsOddil_Skupina& TptsSestava::AddGroup(std::unique_ptr<TptsOddil_Skupina> group) {
  const int index = static_cast<int>(groups_.size());
  group->SetIdentity(index, "S");
  group->Part(false).SetIdentity(index, "S" + std::to_string(index));
  group->Part(true).SetIdentity(index, "U" + std::to_string(index));
  groups_.push_back(std::move(group));
  return *groups_.back();
}

// The template owns the function, and its address stays fixed as more are added, so elements may
// point to it for as long as the template lives.
TptsFunkce& TptsSestava::AddFunction(std::unique_ptr<TptsFunkce> function) {
  functions_.push_back(std::move(function));
  return *functions_.back();
}

TTabulator& TptsSestava::AddAnchor(int position, const std::string& name, TptsOddil_Skupina* group, int kind) {
  return anchors_.Register(SectionByKind(kind, group), std::make_unique<TTabulator>(position, name));
}

// The base must already exist in the same area. Its position is read once: a base at 100 with
// offset 25 gives a plain anchor at 125 that does not follow the base later.
TTabulator& TptsSestava::AddAnchorRelative(const std::string& name, int kind, int offset,
                                           const std::string& base_name, TptsOddil_Skupina* group) {
  if (base_name.empty()) throw TTabException(-2, "Interní chyba: Není zadáno jméno tabulátoru");
  const TptsOblast* area = SectionByKind(kind, group);
  const TTabulator* base = anchors_.Find(area, base_name);
  if (!base) throw TTabException(-1, "Nebylo nalezeno jméno tabulátoru: " + base_name);
  return anchors_.Register(area, std::make_unique<TTabulator>(base->Position + offset, name));
}

TTabulator* TptsSestava::FindAnchor(const TptsOblast* area, const std::string& name) const {
  return anchors_.Find(area, name);
}

TptsObec_Prvek& TptsSestava::Adopt(TptsOddil& area, std::unique_ptr<TptsObec_Prvek> element) {
  // A group part with Mode 0 takes over the font of section 2. This has to happen before
  // ResolveFont below reads the area's font; Mode 1 then keeps later elements from repeating it.
  if (area.IsGroupPart && area.Mode == 0) area.AssignFont(sections_[2]->Font());
  area.Mode = 1;
  // Only text elements have a font to settle; graphics and pictures go in as they are.
  if (auto* text = dynamic_cast<TptsObec_Text*>(element.get())) text->ResolveFont(area.Font());
  return area.Append(std::move(element));
}

// Columns are looked up under the null area and so are shared by the whole template, while rows
// belong to the section the element goes into.
TptsObec_Prvek& TptsSestava::PlaceBetween(TptsOddil& area, const std::string& left_col, const std::string& top_row,
                                          const std::string& right_col, const std::string& bottom_row,
                                          std::unique_ptr<TptsObec_Prvek> element) {
  // Every anchor is looked up before the element joins the area, so an
  // unknown name leaves the template as it was.
  const int l = anchors_.Get(nullptr, left_col).Position;
  const int r = anchors_.Get(nullptr, right_col).Position;
  const int t = anchors_.Get(&area, top_row).Position;
  const int b = anchors_.Get(&area, bottom_row).Position;
  // Columns at 100 and 300, rows at 20 and 50 and origin (10, 0) give left 110, top 20, width 200
  // and height 30. The corner is at left_col and top_row in either order of the anchors, since abs
  // affects the size only.
  element->SetRect(origin_x_ + l, origin_y_ + t, std::abs(r - l), std::abs(b - t));
  return Adopt(area, std::move(element));
}

// Replaces the rectangle given to the element's constructor, so only these coordinates count.
TptsObec_Prvek& TptsSestava::PlaceAt(TptsOddil& area, int left, int top, int width, int height,
                                     std::unique_ptr<TptsObec_Prvek> element) {
  element->SetRect(origin_x_ + left, origin_y_ + top, width, height);
  return Adopt(area, std::move(element));
}

// The order is page data, functions, the five sections, then the groups. Elements follow directly
// behind the line of their section or group, which is how they belong to it. Heights are worked
// out during writing, so all elements must be placed before.
std::vector<std::string> TptsSestava::WriteAll() const {
  std::vector<std::string> lines;
  lines.push_back("I,0," + Quoted(title_));
  lines.push_back("I,1," + std::to_string(version_[0]) + "," + std::to_string(version_[1]) + "," +
                  std::to_string(version_[2]));
  lines.push_back("I,2," + std::to_string(orientation_) + "," + std::to_string(page_width_) + "," +
                  std::to_string(page_height_) + "," + std::to_string(left_margin_) + "," +
                  std::to_string(right_margin_) + "," + std::to_string(top_margin_) + "," +
                  std::to_string(bottom_margin_) + "," + std::to_string(columns_) + "," +
                  std::to_string(column_gap_));
  lines.push_back("I,5," + std::to_string(unit_));
  lines.push_back("I,6," + std::to_string(raster_type_) + "," + std::to_string(raster_x_) + "," +
                  std::to_string(raster_y_) + "," + std::to_string(line_pitch_) + "," + std::to_string(char_pitch_) +
                  "," + std::to_string(show_raster_) + "," + std::to_string(snap_raster_));
  lines.push_back("I,7," + std::to_string(bg_custom_ ? 1 : 0) + "," + std::to_string(bg_print_ ? 1 : 0) + "," +
                  std::to_string(bg_placed_ ? 1 : 0) + "," + std::to_string(bg_left_) + "," +
                  std::to_string(bg_top_) + "," + std::to_string(bg_width_) + "," + std::to_string(bg_height_) + "," +
                  bg_file_);
  // One counter is shared by all functions and starts at 0 on each call, so writing twice gives
  // the same lines.
  int sequence = 0;
  for (const auto& f : functions_) f->WriteLines(lines, sequence);
  for (const auto& s : sections_) {
    lines.push_back("I,3," + std::to_string(s->Id()) + "," + std::to_string(s->Visibility()) + "," +
                    std::to_string(s->WrittenHeight()) + "," + std::to_string(s->OptionBits()));
    s->WriteItems(lines);
  }
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const auto& g = *groups_[i];
    lines.push_back("I,4," + std::to_string(i) + "," + g.ColumnName() + "," +
                    std::to_string(g.Part(false).Visibility()) + "," + std::to_string(g.Part(false).WrittenHeight()) +
                    "," + std::to_string(g.Part(true).Visibility()) + "," +
                    std::to_string(g.Part(true).WrittenHeight()) + "," + std::to_string(g.OptionBits()));
    g.Part(false).WriteItems(lines);
    g.Part(true).WriteItems(lines);
  }
  return lines;
}

// The template's texts are UTF-8 until here. Each line, the last one included, ends with CR and
// LF.
std::string TptsSestava::SaveToBytes() const {
  std::string bytes;
  for (const auto& l : WriteAll()) bytes += core::FromUtf8(core::CodeTable::Windows1250, l) + "\r\n";
  return bytes;
}

// The bytes already contain CR LF, so the stream should be opened in binary mode; a text-mode
// stream on Windows would turn each LF into another CR LF.
void TptsSestava::SaveToStream(std::ostream& out) const {
  const std::string bytes = SaveToBytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pel::printtemplates
