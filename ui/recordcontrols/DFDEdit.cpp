/*
 * Edits that each show one item of a record and write it back: numbers, texts, dates, codes chosen
 * from a list and a yes/no answer. SET_Udaj_spec binds an edit to an item and comes first;
 * SET_Value then reads the record into the widget, and GET_Value writes the widget's content back.
 * The binding they share lives in TDfdBound as spec_, whose type code decides how the bytes are
 * read and written. The number and text edits ask RefusedValue before they write and throw
 * TFieldValueError for a text the item cannot keep. The helpers at the top parse typed text and
 * build the raw bytes.
 */
#include "ui/recordcontrols/DFDEdit.h"

#include <charconv>

#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QValidator>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "core/dates/S_DATE.h"
#include "platform/bytes/field.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/cp_text.h"

namespace ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

void show_text(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'W'); }

std::string name_of(const QWidget* w) { return ss(w->objectName()); }

// The leading whole number of a text (blanks and a sign allowed); 0 for none.
std::int64_t leading_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t v = 0;
  // Digits stop counting once the value reaches 2^40. That keeps the multiplication within 64
  // bits, while such a number is still too big for a 32-bit item, so the range check refuses it.
  // The text after the digits is ignored: "12. Mzda" gives 12.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v < (std::int64_t{1} << 40); ++i)
    v = v * 10 + (text[i] - '0');
  return negative ? -v : v;
}

// The number a typed text stands for: blanks anywhere (a thousands
// separator), a sign first, digits with one decimal separator ("." or ",",
// whichever the desktop writes); an empty text is 0. Anything else is no
// number, so that "35OOOx" is refused and never read as 35.
std::optional<double> typed_number(std::string_view text, bool whole) {
  // The text rewritten for from_chars: no blanks, no plus, and a point for whichever separator was
  // typed.
  std::string t;
  bool digits = false;
  bool separator = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    // A no-break space, as grouped numbers are shown.
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      ++i;
      continue;
    }
    if (c == '+' || c == '-') {
      // A sign after anything already kept is refused, so "5-3" is not a number.
      if (!t.empty()) return std::nullopt;
      if (c == '-') t += c;
      continue;
    }
    if (c >= '0' && c <= '9') {
      digits = true;
      t += c;
      continue;
    }
    if (c == '.' || c == ',' || c == pel::core::DecimalSeparator()) {
      // A second separator is refused, so "1.234,5" is not guessed at, and a whole number takes
      // none: "2,5" is refused, not cut to 2.
      if (separator || whole) return std::nullopt;
      separator = true;
      t += '.';
      continue;
    }
    return std::nullopt;
  }
  // Nothing but blanks is 0, whereas a lone "-" or "," has no digit and is refused.
  if (t.empty()) return 0.0;
  if (!digits) return std::nullopt;
  if (t.back() == '.') t.pop_back();
  double value = 0.0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  // Both checks are needed: the error code catches a number too large for a double, the end
  // pointer a text that was read in part.
  if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
  return value;
}

std::string refused_number(const QWidget* control, const std::string& typed) {
  return FieldCaption(control) + ": není správně zadáno \"" + typed + "\"";
}

// The record keeps Windows-1250 only: a letter it lacks would be stored as
// another ("ø" as "o", "б" as "?") without a word.
std::string refused_letter(const QWidget* control, const std::string& typed) {
  // The refusal is empty when every letter can be kept, and an empty result is what the callers
  // take as accepted.
  const std::string refusal = pel::core::Windows1250Refusal(typed);
  return refusal.empty() ? refusal : FieldCaption(control) + ": " + refusal;
}

// Without the separator the whole text comes back: "12. Mzda" cut at "." gives "12", and "A" cut
// at "..." stays "A".
std::string before(const std::string& text, std::string_view separator) {
  const std::size_t p = text.find(separator);
  return p == std::string::npos ? text : text.substr(0, p);
}

void check_range(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  if (v < lo || v > hi) throw pel::core::RangeError("Range check error");
}

// A number of the item's stored width through the records' codec.
template <class T>
T read_stored(const std::uint8_t* p) {
  return platform::LeCodec<T>::Read(p, sizeof(T));
}
template <class T>
void write_stored(std::uint8_t* p, T v) {
  platform::LeCodec<T>::Write(p, sizeof(T), v);
}

// The item's number in its stored width, range-checked.
std::vector<std::uint8_t> raw_number(int type, std::int64_t v) {
  // The length of the result is the stored width, one, two or four bytes, so each case sets it
  // before writing. The check comes before the cast: 300 for a one-byte item throws and does not
  // wrap to 44.
  std::vector<std::uint8_t> raw(4, 0);
  switch (type) {
    case 0:
    case 20: check_range(v, 0, 255); raw.resize(1); raw[0] = static_cast<std::uint8_t>(v); break;
    case 3: check_range(v, 0, 65535); raw.resize(2); write_stored(raw.data(), static_cast<std::uint16_t>(v)); break;
    case 6: check_range(v, -32768, 32767); raw.resize(2); write_stored(raw.data(), static_cast<std::uint16_t>(v)); break;
    default: check_range(v, INT32_MIN, INT32_MAX); write_stored(raw.data(), static_cast<std::int32_t>(v)); break;
  }
  return raw;
}

std::int64_t stored_number(int type, const std::uint8_t* p) {
  // The counterpart of raw_number: both must give a type the same width and sign, or a value would
  // not read back as it was written.
  switch (type) {
    case 0:
    case 20: return p[0];
    case 3: return read_stored<std::uint16_t>(p);
    case 6: return read_stored<std::int16_t>(p);
    default: return read_stored<std::int32_t>(p);
  }
}

std::vector<std::uint8_t> short_string(const std::string& utf8, std::size_t max_chars) {
  // Converted first, so the limit counts stored bytes: "á" takes two bytes in UTF-8 and one here.
  // The result is a length byte, the text and zeros up to 256 bytes, whatever the item's width.
  // max_chars must not exceed 255, the most the length byte can tell and the buffer can hold after
  // it.
  std::string bytes = pel::records::Utf8ToCp1250(utf8);
  bytes.resize(std::min(bytes.size(), max_chars));
  std::vector<std::uint8_t> raw(256, 0);
  raw[0] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(raw.data() + 1, bytes.data(), bytes.size());
  return raw;
}

// The C library's number conversions follow the process locale, which the
// window programs take from the desktop (a Czech desktop writes "134,2");
// the edits convert with the program's own separator only.
std::string number_text(double value, int decimals) {
  // The largest double has 309 digits before the point; with a sign and the separator that leaves
  // room for 89 decimals.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == '.') c = pel::core::DecimalSeparator();
  return s;
}

}  // namespace

std::string FieldCaption(const QWidget* control) {
  // Looks for a name the user knows, from the best to the poorest: the label of the form row, a
  // label beside the control that has it as buddy, the tool tip, and last the object name. A label
  // with an empty text is passed over.
  if (control == nullptr) return {};
  const auto caption_of = [](const QLabel* label) {
    QString text = label->text().simplified();
    // Removes an ampersand unless another follows it, so "&Jméno" gives "Jméno" and "A&&B" gives
    // "A&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
  };
  if (QWidget* parent = control->parentWidget()) {
    if (auto* form = qobject_cast<QFormLayout*>(parent->layout())) {
      if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(control))))
        if (const QString text = caption_of(label); !text.isEmpty()) return ss(text);
    }
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (label->buddy() == control)
        if (const QString text = caption_of(label); !text.isEmpty()) return ss(text);
  }
  if (!control->toolTip().isEmpty()) return ss(control->toolTip());
  return name_of(control);
}

void ApplyDefinitionHint(QWidget* control, const pel::records::Type_Udaj_spec_obj& spec) {
  const std::string key = pel::records::DefKey(spec.Definition());
  const std::string name = pel::records::DefName(spec.Definition());
  // The key with its dash is cut to 8 characters and the whole to 38: "ABCDE" gives "ABCDE - "
  // before the name, and a key of seven letters loses the dash. FieldCaption falls back on this
  // tool tip, so it can also turn up in messages.
  const std::string text =
      key.empty() ? name : pel::core::utf8_substr(pel::core::utf8_substr(key + " - ", 0, 8) + name, 0, 38);
  control->setToolTip(qs(text));
  if (pel::records::DefHelpContext(spec.Definition()) > 0)
    control->setProperty("HelpContext", pel::records::DefHelpContext(spec.Definition()));
}

TDfdBound::~TDfdBound() = default;

bool TDfdBound::Bind(QWidget* self, const pel::records::Type_Udaj_spec_obj& spec, bool show_error,
                     std::initializer_list<int> types) {
  // Both refusals come before anything is changed, so a failed call leaves an earlier binding as
  // it was.
  if (pel::records::DefKey(spec.Definition()).empty()) {
    if (show_error) show_text("Interní chyba - komponenta  " + name_of(self) + " nemá navázané dfd.");
    return false;
  }
  // A type the control cannot edit is refused without a message, even with show_error; the caller
  // has to look at the result.
  if (std::find(types.begin(), types.end(), spec.TypeCode()) == types.end()) return false;
  spec_.Assign(spec);
  ApplyDefinitionHint(self, spec_);
  return true;
}

bool TDfdBound::CheckBoundForShow(const QWidget* self, bool show_error) const {
  if (IsBound()) return true;
  if (show_error) show_text("Interní chyba - Set_Value komponenta  " + name_of(self) + " nemá navázané dfd.");
  return false;
}

bool TDfdBound::BindTextEdit(QLineEdit* self, const pel::records::Type_Udaj_spec_obj& spec, bool show_error,
                             std::initializer_list<int> types) {
  if (!Bind(self, spec, show_error, types)) return false;
  // An item without a width gets 32767, the limit a QLineEdit has by default.
  self->setMaxLength(spec_.DisplayWidth() > 0 ? spec_.DisplayWidth() : 32767);
  return true;
}

bool TDfdBound::ShowItemText(QLineEdit* self, pel::records::Type_Data_obj& record, bool show_error) {
  if (!CheckBoundForShow(self, show_error)) return false;
  std::string text;
  double value = 0;
  (void)record.ReadItem(spec_, text, value);
  self->setText(qs(text));
  return true;
}

// ---- numeric edit ---------------------------------------------------------------

namespace {

// Typing or pasting more decimals than the item holds is refused, as the
// edit refuses any key that would make its text so: a whole-number item
// would otherwise take "2,5" and keep 2. Everything else is left to the
// checks of the forms, so no text is ever half accepted.
class DecimalsValidator : public QValidator {
 public:
  // The edit is also the Qt parent, so it deletes the validator and the pointer kept here cannot
  // outlive it.
  explicit DecimalsValidator(TDFDNumEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int& /*pos*/) const override {
    qsizetype separator = -1;
    for (qsizetype i = 0; i < input.size() && separator < 0; ++i)
      if (input[i] == QChar(pel::core::DecimalSeparator()) || input[i] == '.' || input[i] == ',') separator = i;
    if (separator < 0) return Acceptable;
    int decimals = 0;
    // Digits after the first separator are counted: with two decimals "1,25" passes and "1,250"
    // does not. A bare "2," passes even for a whole item, as no digit follows it.
    for (qsizetype i = separator + 1; i < input.size(); ++i)
      if (input[i].isDigit()) ++decimals;
    // Asks the edit each time, so a later SetFormat takes effect without a new validator.
    return decimals > edit_->DecimalPlaces() ? Invalid : Acceptable;
  }

 private:
  const TDFDNumEdit* edit_;
};

}  // namespace

TDFDNumEdit::TDFDNumEdit(QWidget* parent) : QLineEdit(parent) {
  SetValue(0);
  setValidator(new DecimalsValidator(this));
}

void TDFDNumEdit::SetFormat(int decimals) {
  decimals_ = decimals;
  // Two decimals give ",0.00". The pattern stops at six zeros, while decimals_ keeps the full
  // number.
  display_format_ = decimals == 0 ? ",0" : ",0." + std::string(static_cast<std::size_t>(std::min(decimals, 6)), '0');
}

bool TDFDNumEdit::SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) {
  if (!Bind(this, spec, show_error, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 23})) return false;
  // Binding to an item drops a type set by ConfigureNumber, so GET_Value goes back to writing by
  // key.
  own_type_ = false;
  SetFormat(spec_.Decimals());
  setMaxLength(spec_.DisplayWidth() > 0 ? spec_.DisplayWidth() : 32767);
  // Any limit that is not 0 limits the item (1..12 as well as 0..99).
  if (spec_.HasValueLimits()) {
    min_ = spec_.MinValue();
    max_ = spec_.MaxValue();
  }
  return true;
}

// An empty text counts as the number 0, so a field the user has emptied is not refused.
bool TDFDNumEdit::HasNumber() const { return typed_number(ss(text()), false).has_value(); }

std::string TDFDNumEdit::RefusedValue() const { return HasNumber() ? std::string() : refused_number(this, ss(text())); }

double TDFDNumEdit::Value() const {
  if (const std::optional<double> typed = typed_number(ss(text()), false)) return *typed;
  // What the checks read of a text that is no number; it is never stored.
  std::string t;
  for (char c : ss(text()))
    if (c != ' ') t += c == pel::core::DecimalSeparator() ? '.' : c;
  if (t.empty()) return 0.0;
  const char* first = t.c_str();
  if (*first == '+') ++first;  // strtod took a leading plus
  double value = 0.0;
  (void)std::from_chars(first, t.c_str() + t.size(), value);
  // The part read up to the first character that does not fit: "35x" gives 35 and "abc" leaves 0.
  // GET_Value refuses such a text before it uses the value.
  return value;
}

void TDFDNumEdit::SetValue(double value) { setText(qs(number_text(value, decimals_))); }

std::int32_t TDFDNumEdit::AsInteger() const {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is checked before the
  // cast, because casting a double that does not fit is undefined.
  const double v = std::round(Value());
  if (v < INT32_MIN || v > INT32_MAX) throw pel::core::RangeError("Range check error");
  return static_cast<std::int32_t>(v);
}

bool TDFDNumEdit::SET_Value(pel::records::Type_Data_obj& record, bool show_error) {
  if (!CheckBoundForShow(this, show_error)) return false;
  std::string text;
  double value = 0;
  // An item that cannot be read shows as 0, not as whatever ReadItem left behind.
  if (!record.ReadItem(spec_, text, value)) value = 0;
  SetValue(value / scale_);
  // Read back from the text, so it is the number as displayed: 1.239 shown with two decimals is
  // kept as 1.24. A later Value() of the untouched text gives the same number.
  shown_ = Value();
  return true;
}

bool TDFDNumEdit::GET_Value(pel::records::Type_Data_obj& record) {
  if (std::string refused = RefusedValue(); !refused.empty()) throw TFieldValueError(this, refused);
  // With a scale the typed number is multiplied back and rounded to a whole stored unit, which
  // also clears the binary residue of the product: 12,345 at scale 1000 is stored as 12345. The
  // text then has the item's own decimals, not the extra ones shown.
  const double stored = scale_ == 1 ? Value() : std::round(Value() * scale_);
  const std::string text = number_text(stored, scale_ == 1 ? decimals_ : spec_.Decimals());
  // An element of an array item after the first is written where it was
  // read: the key alone names the first element. An edit of a type of its
  // own writes as it reads: a record that formats the item by its own
  // settings (a rate by its rate type) would read "1250" as 1250.00.
  if (spec_.Occurrence() > 1 || own_type_) {
    record.BeforeItemAccess(spec_.Definition());
    return record.WriteRawItem(spec_, record.ParseItemText(spec_, text));
  }
  (void)record.SetItemByKey(pel::records::DefKey(spec_.Definition()), text);
  return true;
}

void TDFDNumEdit::SetStoredScale(int scale) {
  // The number in stored units, taken with the old scale before it changes; the last line divides
  // it by the new one. 125000 at scale 1 becomes "125" with three decimals at scale 1000, and the
  // stored amount is the same.
  const double shown = Value() * scale_;
  scale_ = scale > 1 ? scale : 1;
  int decimals = spec_.Decimals();
  // One more decimal for each factor of ten: 1000 passes through 1000, 100 and 10 and adds three.
  for (int s = scale_; s >= 10; s /= 10) ++decimals;
  SetFormat(decimals);
  // Room for the separator and the decimals the scale adds.
  if (spec_.DisplayWidth() > 0) setMaxLength(spec_.DisplayWidth() + (decimals - spec_.Decimals()) + 1);
  if (spec_.HasValueLimits()) {
    min_ = spec_.MinValue() / scale_;
    max_ = spec_.MaxValue() / scale_;
  }
  SetValue(shown / scale_);
}

void TDFDNumEdit::ConfigureNumber(int type_code, int width, double minimum, double maximum) {
  // Changes the format and keeps the digits, not the value: 12.50 with two decimals is 1250 units,
  // which a format of three decimals shows as 1.250. The units must be worked out here, before
  // SetFormat below replaces decimals_.
  const double factor = std::pow(10.0, decimals_);
  const double stored = pel::records::RoundHalfEven(Value() * factor);
  const double stored_shown = pel::records::RoundHalfEven(shown_ * factor);
  // Alters the edit's own spec_, so the decimals read from it below are those of the new type.
  spec_.SetNumberFormat(type_code, width, minimum, maximum);
  // Makes GET_Value write the raw item; writing by key would leave the format to the record.
  own_type_ = true;
  scale_ = 1;
  setMaxLength(width);
  SetFormat(spec_.Decimals());
  // Two zeros mean no limits at all; a zero beside another number is a real limit.
  const bool limited = minimum != 0 || maximum != 0;
  min_ = limited ? minimum : -kNoLimit;
  max_ = limited ? maximum : kNoLimit;
  // The value last shown moves with it, so the format alone is no change.
  const double unit = std::pow(10.0, decimals_);
  SetValue(stored / unit);
  shown_ = stored_shown / unit;
}

// ---- text edits --------------------------------------------------------------------

TDFDStrEdit::TDFDStrEdit(QWidget* parent) : QLineEdit(parent) {}

bool TDFDStrEdit::SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) {
  return BindTextEdit(this, spec, show_error, {0, 3, 6, 10, 14, 22});
}

bool TDFDStrEdit::SET_Value(pel::records::Type_Data_obj& record, bool show_error) {
  return ShowItemText(this, record, show_error);
}

namespace {
// Decides for both RefusedValue and GET_Value whether the text is parsed as a number, so what one
// accepts the other can store.
bool whole_number_type(int type) { return type == 0 || type == 3 || type == 6 || type == 10; }
}  // namespace

std::string TDFDStrEdit::RefusedValue() const {
  // Whole-number items need a whole number, type 22 accepts any text, and the rest are checked for
  // letters the record cannot keep.
  const int type = spec_.TypeCode();
  if (!whole_number_type(type)) return type == 22 ? std::string() : refused_letter(this, RawText());
  if (typed_number(TextTrimmed(), true)) return {};
  return refused_number(this, RawText());
}

bool TDFDStrEdit::GET_Value(pel::records::Type_Data_obj& record) {
  const int type = spec_.TypeCode();
  if (std::string refused = RefusedValue(); !refused.empty()) throw TFieldValueError(this, refused);
  if (whole_number_type(type))
  {
    // Past the range of every whole item: refused by the range check.
    const double typed = std::clamp(typed_number(TextTrimmed(), true).value_or(0.0), -1e15, 1e15);
    // The clamp keeps the cast to 64 bits defined. A typed 99999999999999999999 becomes 1e15,
    // which is outside every stored width, so raw_number throws and nothing is written.
    return record.WriteRawItem(spec_, raw_number(type, static_cast<std::int64_t>(typed)));
  }
  if (type == 22) {
    pel::core::TYPHODMINSEK t{};
    (void)pel::core::TextToTimeRec(TextTrimmed(), t);
    // The time is stored as three single bytes in this order.
    const std::uint8_t raw[3] = {t.HOD, t.MIN, t.SEK};
    return record.WriteRawItem(spec_, raw);
  }
  // Texts are stored with their blanks as typed; the numbers and the time above use the trimmed
  // text.
  return record.WriteRawItem(spec_, short_string(RawText(), 255));
}

std::string TDFDStrEdit::RawText() const { return ss(text()); }
std::string TDFDStrEdit::TextTrimmed() const { return pel::core::TrimSpaces(RawText()); }

TDFDStrMaskEdit::TDFDStrMaskEdit(QWidget* parent) : QLineEdit(parent) {}

bool TDFDStrMaskEdit::SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) {
  return BindTextEdit(this, spec, show_error, {1, 2, 4, 5, 7, 8, 9, 14});
}

bool TDFDStrMaskEdit::SET_Value(pel::records::Type_Data_obj& record, bool show_error) {
  return ShowItemText(this, record, show_error);
}

std::string TDFDStrMaskEdit::RefusedValue() const { return refused_letter(this, ss(text())); }

bool TDFDStrMaskEdit::GET_Value(pel::records::Type_Data_obj& record) {
  if (std::string refused = RefusedValue(); !refused.empty()) throw TFieldValueError(this, refused);
  // Written as a length byte and text whichever of the accepted types is bound.
  return record.WriteRawItem(spec_, short_string(ss(text()), 255));
}

// ---- date edit -----------------------------------------------------------------------

TDFDDateEdit::TDFDDateEdit(QWidget* parent) : QLineEdit(parent) {}

bool TDFDDateEdit::SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) {
  return Bind(this, spec, show_error, {13});
}

bool TDFDDateEdit::SET_Value(pel::records::Type_Data_obj& record, bool show_error) {
  if (!CheckBoundForShow(this, show_error)) return false;
  const std::uint8_t* p = record.ItemAddress(spec_);
  // Without an address the edit is left as it was and the caller is told by false.
  if (p == nullptr) return false;
  const pel::core::TYPDATUM d = pel::core::GetTypDatum(p);
  // A date with a zero part or one the calendar lacks (31.2.) shows empty.
  if (d.DEN != 0 && d.MES != 0 && d.ROK != 0 && pel::core::IsValidDateParts(d.ROK, d.MES, d.DEN, true)) {
    SetAsDate(d);
    shown_ = d;
  } else {
    // The baseline becomes the empty date together with the text, so an unreadable stored date
    // does not linger in shown_.
    clear();
    shown_ = {};
  }
  return true;
}

bool TDFDDateEdit::GET_Value(pel::records::Type_Data_obj& record) {
  // A text that is no date arrives here as zero parts and is stored so, without a refusal;
  // SET_Value shows such an item as empty.
  const pel::core::TYPDATUM d = AsDate();
  std::uint8_t raw[pel::core::kTypDatumSize] = {};
  pel::core::PutTypDatum(raw, d);
  return record.WriteRawItem(spec_, raw);
}

pel::core::TYPDATUM TDFDDateEdit::AsDate() const {
  pel::core::TYPDATUM d{};
  // Reset on failure, so the result is all zeros whatever the conversion put into d before it gave
  // up.
  if (!pel::core::TypedDotTextToDate(pel::core::TrimSpaces(ss(text())), true, d)) d = {};
  return d;
}

void TDFDDateEdit::focusOutEvent(QFocusEvent* event) {
  const std::string typed = pel::core::TrimSpaces(ss(text()));
  pel::core::TYPDATUM d{};
  // Only a text that is a date is rewritten: a wrong one stays as typed
  // for the check that names it.
  if (!typed.empty() && pel::core::TypedDotTextToDate(typed, false, d)) {
    const std::string padded = pel::core::PadDotDateText(typed);
    // Set only when padding changes something, because setText moves the cursor and drops the undo
    // history.
    if (padded != ss(text())) setText(qs(padded));
  }
  // Called last: the base handler is where QLineEdit emits editingFinished, so its listeners find
  // the padded text.
  QLineEdit::focusOutEvent(event);
}

void TDFDDateEdit::SetAsDate(const pel::core::TYPDATUM& date) {
  MarkDateShown();
  // Day and month take two digits, the year is written as it is: 5.3.2024 shows as "05.03.2024".
  setText(qs(pel::core::IntToStrPadLeft("0", date.DEN, 2) + "." + pel::core::IntToStrPadLeft("0", date.MES, 2) + "." +
             std::to_string(date.ROK)));
}

// ---- code combo box -----------------------------------------------------------------------

TDFDCmbBxEdit::TDFDCmbBxEdit(QWidget* parent) : QComboBox(parent), padlock_(9, 11) {
  setEditable(false);
  // White is needed by paintEvent: its AND drawing leaves the box unchanged under white pixels, so
  // only the grey padlock shows.
  padlock_.fill(Qt::white);
  QPainter p(&padlock_);
  p.setPen(Qt::darkGray);
  p.drawArc(1, 0, 6, 8, 0, 180 * 16);  // the shackle
  p.fillRect(0, 5, 9, 6, Qt::darkGray);  // the body
}

bool TDFDCmbBxEdit::SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) {
  return Bind(this, spec, show_error, {0, 3, 6, 10, 12, 14, 20});
}

std::string TDFDCmbBxEdit::Entry(int i) const { return ss(itemText(i)); }

// Selects the entry whose key equals wanted; key_of cuts the key out of an entry. With from_source
// the search goes through source_ and the box is reduced to the one match, otherwise it goes
// through the entries already in the box. The first match wins, and no match leaves nothing
// selected.
template <typename Match>
void TDFDCmbBxEdit::SelectWhere(const std::string& current_key, const std::string& wanted, Match key_of,
                                bool from_source) {
  // A fitting selection stays, even if an earlier entry has the same key, and no change is
  // signalled. The index test is needed because with nothing selected the text is empty, and its
  // number key "0" would pass for a stored 0.
  if (currentIndex() >= 0 && current_key == wanted) return;
  int found = -1;
  if (from_source) {
    for (std::size_t i = 0; i < source_.size() && found < 0; ++i)
      if (key_of(source_[i]) == wanted) found = static_cast<int>(i);
    if (found >= 0) {
      clear();
      addItem(qs(source_[static_cast<std::size_t>(found)]));
      setCurrentIndex(0);
    } else {
      setCurrentIndex(-1);
    }
    return;
  }
  for (int i = 0; i < count() && found < 0; ++i)
    if (key_of(Entry(i)) == wanted) found = i;
  if (found != currentIndex()) setCurrentIndex(found);
}

// Both sides are compared as plain decimal numbers, so an entry "007. Mzda" has the key "7" and is
// found for 7.
void TDFDCmbBxEdit::SelectByNumber(std::int32_t number) {
  const auto key = [this](const std::string& e) {
    return std::to_string(leading_number(NumberFromWholeEntry ? e : before(e, ".")));
  };
  SelectWhere(key(ss(currentText())), std::to_string(number), key, false);
}

// The key is a single byte of the UTF-8 entry, so c has to be an ASCII character.
void TDFDCmbBxEdit::SelectByFirstChar(char c) {
  const auto key = [](const std::string& e) { return e.substr(0, 1); };
  SelectWhere(key(ss(currentText())), std::string(1, c), key, false);
}

void TDFDCmbBxEdit::SelectByCodeText(const std::string& code) {
  // The code ends at the three dots: "A1...Popis" has the key "A1".
  const auto key = [](const std::string& e) { return before(e, "..."); };
  SelectWhere(key(ss(currentText())), code, key, false);
}

// Gives the stored value in the very form the keys in SelectStored have, which is what lets the
// two be compared as text. It also serves as the entry or message for a value the list lacks.
std::string TDFDCmbBxEdit::ValueText(pel::records::Type_Data_obj& record) {
  const std::uint8_t* p = record.ItemAddress(spec_);
  if (p == nullptr) return {};
  switch (spec_.TypeCode()) {
    case 0: case 3: case 6: case 10: case 20: return std::to_string(stored_number(spec_.TypeCode(), p));
    case 12: return pel::records::Cp1250ToUtf8(std::string(1, static_cast<char>(p[0])));
    case 14: {
      // The stored length is held to the item's width, so a wrong length byte does not make the
      // read run past the item; a negative width counts as 0.
      const std::size_t n = std::min<std::size_t>(p[0], static_cast<std::size_t>(std::max(spec_.DisplayWidth(), 0)));
      return pel::records::Cp1250ToUtf8(std::string(reinterpret_cast<const char*>(p + 1), n));
    }
    default: return {};
  }
}

// True means the item could be read, not that an entry was found; the callers look at
// currentIndex() for that.
bool TDFDCmbBxEdit::SelectStored(pel::records::Type_Data_obj& record, bool from_source) {
  const std::uint8_t* p = record.ItemAddress(spec_);
  if (p == nullptr) return false;
  const int type = spec_.TypeCode();
  const std::string value = ValueText(record);
  const auto number_key = [this](const std::string& e) {
    return std::to_string(leading_number(NumberFromWholeEntry ? e : before(e, ".")));
  };
  const auto char_key = [](const std::string& e) { return e.substr(0, 1); };
  const auto code_key = [](const std::string& e) { return before(e, "..."); };
  if (type == 0 || type == 3 || type == 6 || type == 10 || type == 20)
    SelectWhere(number_key(ss(currentText())), value, number_key, from_source);
  else if (type == 12)
    SelectWhere(char_key(ss(currentText())), value, char_key, from_source);
  else if (type == 14)
    SelectWhere(code_key(ss(currentText())), value, code_key, from_source);
  return true;
}

void TDFDCmbBxEdit::ShowMissing(const std::string& value_text) {
  // A drop-down list shows only its entries: an empty box gets the value as
  // its one entry, any other keeps no selection.
  if (count() == 0) {
    addItem(qs(value_text));
    setCurrentIndex(0);
  }
}

bool TDFDCmbBxEdit::SET_Value(pel::records::Type_Data_obj& record, bool show_missing) {
  if (!IsBound()) return false;
  if (!SelectStored(record, false)) return false;
  if (currentIndex() < 0 && show_missing) ShowMissing(ValueText(record));
  // Taken after ShowMissing, so an entry added for an unlisted value counts as the one shown.
  shown_index_ = currentIndex();
  return true;
}

bool TDFDCmbBxEdit::GET_Value(pel::records::Type_Data_obj& record) {
  if (record.ItemAddress(spec_) == nullptr) return false;
  // Without a selection there is no code to store. Throwing keeps the record's old value, where
  // writing some default would replace it.
  if (currentIndex() < 0) throw std::out_of_range("List index out of bounds (-1)");
  // Cut at three dots, so a number entry such as "12. Mzda" stays whole here and leading_number
  // takes the 12 from it.
  const std::string code = before(Entry(currentIndex()), "...");
  const int type = spec_.TypeCode();
  if (type == 0 || type == 3 || type == 6 || type == 10 || type == 20)
    return record.WriteRawItem(spec_, raw_number(type, leading_number(code)));
  if (type == 12) {
    // Converted before the first byte is taken: in UTF-8 a letter such as "Č" has two bytes, in
    // the record one.
    const std::string bytes = pel::records::Utf8ToCp1250(code);
    if (bytes.empty()) throw std::out_of_range("Empty code");
    const std::uint8_t raw[1] = {static_cast<std::uint8_t>(bytes[0])};
    return record.WriteRawItem(spec_, raw);
  }
  if (type == 14)
    return record.WriteRawItem(spec_, short_string(code, static_cast<std::size_t>(std::max(spec_.DisplayWidth(), 0))));
  return true;
}

// Gives the stored value in double quotes, so a number 5 becomes "5" with its quotes. A null
// address or a type not listed gives an empty text without quotes.
void TDFDCmbBxEdit::VratHodnotuPromenneJakoStr(pel::records::Type_Data_obj& record, std::string& text) {
  const std::uint8_t* p = record.ItemAddress(spec_);
  if (p == nullptr) {
    text.clear();
    return;
  }
  // Handled before the others because ValueText would give this type as a number; here any
  // non-zero byte reads as A and zero as N.
  if (spec_.TypeCode() == 20) {
    text = p[0] != 0 ? "\"A\"" : "\"N\"";
    return;
  }
  const int type = spec_.TypeCode();
  text = type == 0 || type == 3 || type == 6 || type == 10 || type == 12 || type == 14 ? "\"" + ValueText(record) + "\""
                                                                                        : std::string{};
}

void TDFDCmbBxEdit::SetItemsFromArray(const std::vector<std::string>& entries) {
  // Refilling is not a choice by the user, so it sends no signals. The earlier state is put back,
  // not simply false, so a block set by the caller holds. Qt selects the first entry added to an
  // empty box; the wanted one still has to be selected afterwards.
  const bool blocked = blockSignals(true);
  clear();
  for (const std::string& e : entries) addItem(qs(e));
  blockSignals(blocked);
}

void TDFDCmbBxEdit::SetValueFromSource(pel::records::Type_Data_obj& record, const std::vector<std::string>& entries,
                                       std::string& message, bool show_missing, bool single_entry) {
  // Stored before anything else, because SelectStored searches source_ when a single entry is
  // wanted. An empty message at the end means that nothing has to be reported.
  source_ = entries;
  message.clear();
  if (!IsBound()) {
    message = "Interní chyba - Set_Value komponenta  " + name_of(this) + " nemá navázané dfd.";
    return;
  }
  if (record.ItemAddress(spec_) == nullptr) {
    message = "Interní chyba - nebylo zajištěno navázání Komponenty: " + name_of(this) + " na žádný údaj";
    return;
  }
  // With single_entry the box is not filled; SelectStored puts in just the matching entry. If the
  // source is empty, the search falls back to the entries the box already has.
  if (!single_entry) SetItemsFromArray(entries);
  const int type = spec_.TypeCode();
  const bool known = type == 0 || type == 3 || type == 6 || type == 10 || type == 12 || type == 14 || type == 20;
  if (known) {
    (void)SelectStored(record, single_entry && !source_.empty());
    // A value the source lacks is either shown by ShowMissing or named in the message, so the box
    // does not pass off another entry as the stored one.
    if (currentIndex() < 0) {
      if (show_missing)
        ShowMissing(ValueText(record));
      else
        message = "Ve zdrojové tabulce pro údaj: \"" + ss(toolTip()) + "\" není hodnota: \"" + ValueText(record) +
                  "\" - doplňte si zdrojovou tabulku nebo vyberte jinou hodnotu";
    }
  }
  shown_index_ = currentIndex();
}

// Cuts at the first dot, which serves both forms of entry: "12. Mzda" gives "12" and "A...Ano"
// gives "A".
std::string TDFDCmbBxEdit::SelectedCode() const {
  return currentIndex() < 0 ? std::string{} : before(Entry(currentIndex()), ".");
}
char TDFDCmbBxEdit::SelectedCodeChar() const {
  const std::string code = SelectedCode();
  // A dash stands for no selection and for an entry without a code.
  return code.empty() ? '-' : code[0];
}
std::int32_t TDFDCmbBxEdit::SelectedNumber() const {
  // With nothing selected, or with no number at the start of the entry, this is 0.
  return static_cast<std::int32_t>(leading_number(before(pel::core::TrimSpaces(ss(currentText())), ".")));
}

// The box stays enabled, so it can still take the focus; the event handlers below hold back the
// changes and the repaint shows or removes the padlock.
void TDFDCmbBxEdit::SetReadOnly(bool read_only) {
  if (read_only == read_only_) return;
  read_only_ = read_only;
  update();
}

void TDFDCmbBxEdit::keyPressEvent(QKeyEvent* event) {
  // Read only: nothing that would choose another entry gets through; Tab
  // and Backtab never reach here, they move the focus.
  if (read_only_) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TDFDCmbBxEdit::wheelEvent(QWheelEvent* event) {
  if (read_only_) {
    // Accepted, so the wheel does not go on to a surrounding scroll area and move the form
    // instead.
    event->accept();
    return;
  }
  QComboBox::wheelEvent(event);
}

void TDFDCmbBxEdit::mousePressEvent(QMouseEvent* event) {
  if (read_only_) {
    // Clicking still focuses the box, although the base handler that would open the list is
    // skipped.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QComboBox::mousePressEvent(event);
}

void TDFDCmbBxEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (read_only_) {
    event->accept();
    return;
  }
  QComboBox::mouseDoubleClickEvent(event);
}

void TDFDCmbBxEdit::showPopup() {
  // Also stops a popup asked for by code, which does not pass through the key and mouse handlers.
  if (!read_only_) QComboBox::showPopup();
}

void TDFDCmbBxEdit::focusInEvent(QFocusEvent* event) {
  // Whatever is selected when the focus arrives becomes the new shown entry.
  shown_index_ = currentIndex();
  QComboBox::focusInEvent(event);
}

void TDFDCmbBxEdit::paintEvent(QPaintEvent* event) {
  // The box is drawn first, because the padlock is combined with the pixels already there.
  QComboBox::paintEvent(event);
  if (!read_only_ || padlock_.isNull()) return;
  QPainter p(this);
  const QRect r = rect();
  // The height left over by the padlock, halved to centre it: a box 25 high leaves 14, so it
  // starts 7 below the top. With 1 or less to spare it starts at 2.
  const int d = r.height() - padlock_.height();
  // A bitwise AND of the picture and the box: white leaves the background as it is and the grey
  // parts darken it, so the padlock needs no mask.
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawPixmap(r.right() - padlock_.width() - 4, r.top() + (d <= 1 ? 2 : d / 2), padlock_);
}

// ---- yes/no box -------------------------------------------------------------------------

// The two answers are there before any item is bound, so that a box left
// unbound still says "Ne" or "Ano".
TDFDYesNoEdit::TDFDYesNoEdit(QWidget* parent) : TDFDCmbBxEdit(parent) { SetItemsFromArray({"Ne", "Ano"}); }

bool TDFDYesNoEdit::SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) {
  if (pel::records::DefKey(spec.Definition()).empty()) {
    if (show_error) show_text("Interní chyba - komponenta  " + name_of(this) + " nemá navázané dfd.");
    return false;
  }
  // The empty key has been reported above, so the base is asked without messages and its result
  // covers the type as well.
  const bool bound = TDFDCmbBxEdit::SET_Udaj_spec(spec, false);
  // The order is a rule: SET_Value and GET_Value use index 0 for "Ne" and 1 for "Ano". The refill
  // happens even if the type was refused.
  SetItemsFromArray({"Ne", "Ano"});
  return bound;
}

bool TDFDYesNoEdit::SET_Value(pel::records::Type_Data_obj& record, bool) {
  if (!IsBound()) return false;
  const std::uint8_t* p = record.ItemAddress(spec_);
  if (p == nullptr) return false;
  // Type 12 keeps a letter, where A in either case is yes and every other letter no; for the other
  // types any non-zero first byte is yes.
  const int index = spec_.TypeCode() == 12 ? ((p[0] == 'A' || p[0] == 'a') ? 1 : 0) : (p[0] != 0 ? 1 : 0);
  if (index != currentIndex()) {
    // Showing the stored value must not look like a change by the user, so the signals are held
    // back and then restored to their earlier state.
    const bool blocked = blockSignals(true);
    setCurrentIndex(index);
    blockSignals(blocked);
  }
  return true;
}

bool TDFDYesNoEdit::GET_Value(pel::records::Type_Data_obj& record) {
  if (record.ItemAddress(spec_) == nullptr) return false;
  // A box never given a value means "Ne": its missing selection is no byte.
  const bool yes = currentIndex() == 1;
  // One byte in the form SET_Value reads: a capital letter for type 12, otherwise 1 or 0.
  const std::uint8_t raw[1] = {static_cast<std::uint8_t>(spec_.TypeCode() == 12 ? (yes ? 'A' : 'N') : (yes ? 1 : 0))};
  return record.WriteRawItem(spec_, raw);
}

bool TDFDYesNoEdit::IsYes() const { return pel::core::utf8_upper(pel::core::TrimSpaces(ss(currentText()))) != "NE"; }

}  // namespace ui
