/*
 * Turns one line of a report definition into an element and back, and produces the text or picture
 * the element shows for the current record. Reading goes through the owner, which resolves names
 * to numbers and loads pictures, so the owner has to know its fields and functions before its
 * element lines are read. At run time the values come from the element's own value or from the
 * owner, then pass through an optional translator. That translator and its language are shared by
 * the whole process.
 */
#include "reportengine/definition/SiReportElement.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/text/utf8.h"
#include "platform/state/process_state.h"

namespace pel::reportengine {

namespace {
// A plain pointer that is not owned: whoever installs a translator keeps it alive until another
// one or nullptr is set.
ITextTranslator* g_translator = nullptr;
int g_language = 0;

// Cuts a path down to its file name at the last backslash or colon, so "C:\pics\logo.bmp" gives
// "logo.bmp". A forward slash does not count as a separator.
std::string AfterLastSeparator(const std::string& t) {
  auto p = t.find_last_of("\\:");
  return p == std::string::npos ? t : t.substr(p + 1);
}
}  // namespace

// Without a translator the language is forced to 0, which is the cleared state that the
// registration at the end checks for.
void SetTextTranslator(ITextTranslator* translator, int language) {
  g_translator = translator;
  g_language = translator ? language : 0;
}
ITextTranslator* TextTranslator() { return g_translator; }

// The owner is kept as a plain pointer and may be null; the methods test it before they call it.
TSiReportElement::TSiReportElement(IElementOwner* o) : owner(o) {}
TSiReportElement::~TSiReportElement() = default;

TFieldTypeS TSiReportElement::DataFieldType() const {
  return kind == ekField && owner ? owner->GetFieldDataType(number) : TFieldTypeS::ftsUnknown;
}

// The element's own flag wins; otherwise a field wraps when the type its owner reports calls for
// it.
bool TSiReportElement::IsWordWrap() const {
  if (text_flags & tfWordWrap) return true;
  return kind == ekField && owner && IsWordWrap(owner->GetFieldDataType(number));
}

bool TSiReportElement::IsPicture() const {
  if (kind == ekPicture) return true;
  return kind == ekField && owner && IsPicture(owner->GetFieldDataType(number));
}


// A line wider than 1 is held to style 0. With SetLineStyle this keeps the rule whichever of the
// two is called first.
void TSiReportElement::SetLineWidth(int w) {
  line_width = w;
  if (kind == ekLine && w > 1) line_style = 0;
}

// For a line element the style is ignored unless the width is 1: after width 3, style 2 leaves 0,
// while after width 1 it is stored.
void TSiReportElement::SetLineStyle(int s) {
  if (kind != ekLine || line_width == 1) line_style = s;
}

// The fields are consumed strictly in order, so each read must stay in its place, even where the
// kind makes no use of the value.
void TSiReportElement::ReadElementLine(std::string line) {
  // A template has a line an element: its fields are read in place.
  TFieldReader fields(line);
  kind = fields.IntField(0);
  std::string ident = fields.Field();
  // A definition is outside input: positions and sizes are held within
  // 10,000 inches, so that no later arithmetic on them can overflow.
  auto length = [&](int v) { return std::clamp(v, -1000000, 1000000); };
  left = length(fields.IntField(0));
  top = length(fields.IntField(0));
  width = length(fields.IntField(0));
  height = length(fields.IntField(0));
  // A subreport line ends after its position and size; the remaining members keep the values they
  // had.
  if (kind == ekSubReport) {
    number = std::atoi(ident.c_str());
    return;
  }
  std::string font_name = core::utf8_substr(fields.Field(), 0, 32);
  // The meaning of these six numbers depends on the kind, so they are held here and interpreted
  // once the kind's branch is reached.
  int a = fields.IntField(0);
  int b = fields.IntField(0);
  int c = fields.IntField(0);
  int d = fields.IntField(0);
  int e = fields.IntField(0);
  int f = fields.IntField(0);
  std::string t = fields.Field();
  pitch = std::clamp(fields.IntField(0), 0, 100000);
  angle = fields.IntField(0);
  further = fields.IntField(0);
  condition = fields.Field();
  print_event = fields.IntField(0);
  element_name = fields.Field();

  // Identifier: a name binds by the report's field or function names.
  number = 0;
  name.clear();
  // Only an identifier that does not start with a digit is looked up as a name; "12" is taken as
  // the number 12.
  if (!ident.empty() && !(ident[0] >= '0' && ident[0] <= '9')) {
    if (owner && (kind == ekField || kind == ekFieldLabel)) {
      number = owner->IndexOfFieldName(ident);
      // The name is kept even when the lookup fails and the number falls back to 0, so
      // WriteElementLine writes the same reference back, up to 32 characters.
      name = core::utf8_substr(ident, 0, 32);
    } else if (owner && kind == ekFunction) {
      number = owner->IndexOfFunctionName(ident);
      name = core::utf8_substr(ident, 0, 32);
    }
    if (number < 0) number = 0;
  } else {
    number = TFieldReader(ident).IntField(0);
  }
  // Definitions of major version 1 or lower with a third part below 3 number the system values one
  // lower above 3, so 4 is read as 5.
  if (owner && owner->VersionPart(0) <= 1 && owner->VersionPart(2) < 3 && kind == ekSystem && number > 3) ++number;
  // A field number the owner does not have falls back to field 0.
  if ((kind == ekField || kind == ekFieldLabel) && owner && !owner->HasField(number)) number = 0;

  if (IsTextKind()) {
    // Fields: size, colour index, style bits, alignment with the text
    // flags, element flags, charset.
    alignment = d & 3;
    // One number carries both settings: 10 gives alignment 2 and text flag 8. Bit 4 belongs to
    // neither and is dropped.
    text_flags = d & 0xF8;
    element_flags = e;
    SetFontFromAttributes(font, font_name, a, b, c, f);
    font.size = std::clamp(font.size, 0, 1638);
  } else if (kind >= ekLine && kind <= ekDrawingArea) {
    // Here the six numbers are line width, line colour, line style, element flags, fill colour and
    // fill style. The width is set before the style because SetLineStyle depends on it.
    line_colour = IndexToColour(static_cast<std::uint32_t>(b));
    SetLineWidth(a < 0 ? 1 : std::min(a, 1000));
    SetLineStyle(c);
    element_flags = d;
    fill_colour = IndexToColour(static_cast<std::uint32_t>(e));
    fill_style = f;
  }
  switch (kind) {
    case ekText: case ekSystem: text = t; break;
    case ekFrame: case ekRoundFrame: case ekEllipse: number = kind; break;
    case ekPicture: SetPictureFiles(t); break;
    case ekBarcode: text = t; break;
    // For a drawing area the fill style serves as the resolution factor that PaintDrawingArea
    // multiplies the size by.
    case ekDrawingArea: fill_style = std::clamp(fill_style, 1, 6); break;
    default: break;
  }
}

// Writes the fields in the order ReadElementLine consumes them; a change to one needs the same
// change in the other. A kind outside the known ranges gives an empty string.
std::string TSiReportElement::WriteElementLine(std::string_view letter) const {
  auto q = [](const std::string& s) { return "\"" + s + "\""; };
  std::string l(letter);
  auto add = [&](const std::string& s) { l += "," + s; };
  auto addi = [&](long long v) { add(std::to_string(v)); };
  if (IsTextKind()) {
    addi(kind);
    // A reference read by name is written by name, so it still binds correctly if the owner's
    // numbering changes.
    bool named = !name.empty() && (kind == ekField || kind == ekFieldLabel || kind == ekFunction);
    add(named ? name : std::to_string(number));
    addi(left); addi(top); addi(width); addi(height);
    add(font.name);
    addi(font.size);
    // Text colours are written as index 0 to 15; a colour with a higher index is written as 0.
    addi(ColourToIndex(font.colour) <= 15 ? ColourToIndex(font.colour) : 0);
    addi(font.style & 15);
    addi(alignment | text_flags);
    addi(element_flags);
    addi(font.charset);
    add(q(QuoteField(text)));
    addi(pitch); addi(angle); addi(further);
    add(q(condition));
    addi(print_event);
    add(q(element_name));
  } else if (kind >= ekLine && kind <= ekDrawingArea) {
    addi(kind);
    addi(number);
    addi(left); addi(top); addi(width); addi(height);
    // The blank stands in the font name's position, so that the numbers after it line up for the
    // reader.
    add("");
    addi(line_width);
    addi(ColourToIndex(line_colour));
    addi(line_style);
    addi(element_flags);
    addi(ColourToIndex(fill_colour));
    addi(fill_style);
    add((kind == ekPicture || kind == ekBarcode) ? q(AfterLastSeparator(text)) : "");
    if (kind == ekBarcode) {
      addi(pitch); addi(angle); addi(further);
    } else {
      // Three blanks hold the places of pitch, angle and further, which only a barcode fills among
      // these kinds.
      add(""); add(""); add("");
    }
    add(q(condition));
    addi(print_event);
    add(q(element_name));
  } else if (kind == ekSubReport) {
    addi(kind); addi(number); addi(left); addi(top); addi(width); addi(height);
  } else {
    return {};
  }
  return l;
}

std::string TSiReportElement::GetValueText() {
  std::string s;
  GetValueTextInto(s);
  return s;
}

void TSiReportElement::GetValueTextInto(std::string& s) {
  GetValueTextInto(s, kind == ekField && owner ? owner->GetFieldDataType(number) : TFieldTypeS::ftsUnknown);
}

// For callers that already know the field's type, which spares asking the owner again. Besides
// filling the text, a picture field also refreshes the element's picture, so the call changes the
// element.
void TSiReportElement::GetValueTextInto(std::string& s, TFieldTypeS field_type) {
  s.clear();
  try {
    switch (kind) {
      case ekText: s = text; break;
      case ekField: s = value.text; break;
      case ekFieldLabel: s = owner ? owner->GetFieldDescription(number) : ""; break;
      case ekParameter:
        if (const std::string* p = owner ? owner->ParameterOf(number) : nullptr) s = *p;
        break;
      case ekSystem:
        // With a format text, numbers 0 and 1 are formatted as date and time and the others as an
        // integer cut toward zero, 3.9 becoming 3.
        if (text.empty()) s = value.text;
        else if (number == 0 || number == 1) s = FormatDateTimePicture(text, value.number);
        else s = FormatWithInteger(text, static_cast<std::int64_t>(std::trunc(value.number)));
        break;
      case ekFunction:
        if (owner) {
          if (auto f = owner->FunctionValueText(number)) s = std::move(*f);
        }
        break;
      case ekBarcode: s = value.text; break;
      default: break;
    }
  } catch (...) {
    // An exception while the value is fetched shows as this mark instead of ending the run.
    s = "????";
  }
  if (kind == ekField && owner && IsPicture(field_type)) {
    const TPicture* p = owner->GetFieldPicture(number);
    SetPicture(p);
  }
  if (g_translator && !s.empty()) {
    std::string r = g_translator->Translate(s, g_language);
    // An empty translation means the original text stays.
    if (!r.empty()) s = r;
  }
}

// The list is tried in order and the first file that loads is used. If none does, picture is null
// and picture_file still names the first entry; text keeps the whole list either way.
void TSiReportElement::SetPictureFiles(std::string_view t) {
  text = std::string(t);
  std::vector<std::string> items;
  SplitList(text, items);
  picture = std::make_unique<TPicture>();
  picture_file = items.empty() ? std::string() : items.front();
  for (const auto& item : items) {
    if (owner && owner->LoadPicture(item, picture.get())) {
      picture_file = item;
      return;
    }
  }
  picture.reset();
}

// Takes a copy, reusing the existing picture object if there is one; null removes the picture. The
// file name is cleared since the picture no longer comes from a file.
void TSiReportElement::SetPicture(const TPicture* p) {
  if (!p) {
    picture.reset();
  } else {
    if (!picture) picture = std::make_unique<TPicture>();
    *picture = *p;
  }
  picture_file.clear();
}

void TSiReportElement::PaintDrawingArea() {
  picture.reset();
  if (!owner || width <= 0 || height <= 0) return;
  EnsureGuiApplication();
  int k = std::clamp(fill_style, 1, 6);
  // The image is one pixel short of the scaled size but at least 1: width 100 with factor 3 gives
  // 299, while the owner is told 300.
  QImage img(k * width - 1 > 0 ? k * width - 1 : 1, k * height - 1 > 0 ? k * height - 1 : 1, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is handed on.
    QPainter p(&img);
    owner->DoPaintBox(number, k * width, k * height, p);
  }
  picture = std::make_unique<TPicture>();
  picture->SetImage(img);
}

// text keeps the whole list, while value.text, which GetValueTextInto shows, gets the first item,
// or the whole text if the list is empty.
void TSiReportElement::SetBarcodeText(std::string_view t) {
  text = std::string(t);
  value.text = text;
  std::vector<std::string> items;
  SplitList(text, items);
  if (!items.empty()) value.text = items.front();
}

}  // namespace pel::reportengine

namespace pel::reportengine {
namespace {
// Registered during static initialisation: the first function clears the translator state, the
// second reports whether it is clear.
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the report text translator", [] { g_translator = nullptr; g_language = 0; }, [] { return g_translator == nullptr && g_language == 0; });
}  // namespace
}  // namespace pel::reportengine
