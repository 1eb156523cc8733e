/*
 * Parses an edit mask into one rule per character position and keeps a line edit's text in that
 * shape. The rules convert between the shown text, with literals and blanks in place, and the
 * stored value, and they judge single characters. A masked edit overwrites or blanks characters
 * instead of inserting or removing them, so an index in the text is also an index in the mask.
 * Keys pass through KeyDown, then KeyPress, then TypeMaskedChar; Enter and loss of focus run
 * ValidateEdit. The modified flag and old_value_ decide what is validated and what Esc restores.
 */
#include "ui/grid/XMask.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include "core/dates/S_DATETEXT.h"
#include "platform/dialogs/dialog_host.h"

namespace ui {

EDBEditError::EDBEditError() : std::runtime_error(kEDBEditErrorText) {}

// ---- mask rules --------------------------------------------------------------

EditMaskRules::EditMaskRules(const QString& mask) {
  const int n = static_cast<int>(mask.size());
  int sep = -1;
  // The settings follow the first ';' among the last four characters. In "99.99.9999;1;_" that is
  // index 10, so the positions come from "99.99.9999"; a ';' further forward stays a literal.
  for (int i = std::max(0, n - 4); i < n; ++i)
    if (mask[i] == QLatin1Char(';')) {
      sep = i;
      break;
    }
  const QString proper = sep >= 0 ? mask.left(sep) : mask;
  // Literals are part of the value unless the character after the separator is '0'; a mask without
  // settings saves them too.
  save_ = !(sep >= 0 && sep + 1 < n && mask[sep + 1] == QLatin1Char('0'));
  // The last character is the blank only when both separators are there; the save flag between
  // them may be left out, as in ";;_".
  if (n >= 3 && mask[n - 2] == QLatin1Char(';') &&
      (mask[n - 3] == QLatin1Char(';') || (n >= 4 && mask[n - 4] == QLatin1Char(';'))))
    blank_ = mask[n - 1];
  has_dot_ = mask.contains(QLatin1Char('.'));
  has_comma_ = mask.contains(QLatin1Char(','));
  has_hash_ = mask.contains(QLatin1Char('#'));

  // The case conversion holds for the positions that follow, until another '>' or '<' changes it;
  // "<>" or "><" ends it.
  Case conv = Case::None;
  for (int i = 0; i < proper.size(); ++i) {
    const QChar c = proper[i];
    Pos p;
    p.conv = conv;
    // A continue skips the push_back below, so '!', '>' and '<' take no room in the text. A break
    // adds one position.
    switch (c.unicode()) {
      case '!': right_align_ = true; continue;
      case '>':
        if (i + 1 < proper.size() && proper[i + 1] == QLatin1Char('<')) {
          conv = Case::None;
          ++i;
        } else {
          conv = Case::Upper;
        }
        continue;
      case '<':
        if (i + 1 < proper.size() && proper[i + 1] == QLatin1Char('>')) {
          conv = Case::None;
          ++i;
        } else {
          conv = Case::Lower;
        }
        continue;
      case '\\':
        // The character after a backslash is taken as it is, so "\L" shows an L and does not ask
        // for a letter. A backslash at the very end adds nothing.
        if (i + 1 >= proper.size()) continue;
        p.literal = proper[++i];
        break;
      case 'L': p.kind = Kind::Letter; p.required = true; break;
      case 'l': p.kind = Kind::Letter; break;
      case 'A': p.kind = Kind::AlNum; p.required = true; break;
      case 'a': p.kind = Kind::AlNum; break;
      case 'C': p.kind = Kind::Any; p.required = true; break;
      case 'c': p.kind = Kind::Any; break;
      case '0': p.kind = Kind::Digit; p.required = true; break;
      case '9': p.kind = Kind::Digit; break;
      case '#': p.kind = Kind::DigitSign; break;
      // The program's date and time separators.
      case '/': p.literal = QLatin1Char('.'); break;
      case ':': p.literal = QLatin1Char(':'); break;
      default: p.literal = c; break;
    }
    positions_.push_back(p);
  }
}

bool EditMaskRules::IsLiteral(int pos) const {
  return pos >= 0 && pos < MaxChars() && positions_[pos].kind == Kind::Literal;
}

QChar EditMaskRules::LiteralAt(int pos) const { return IsLiteral(pos) ? positions_[pos].literal : QChar(); }

// Returns the character to store, already in the position's case, or a null QChar when it is
// refused. A literal position answers with its own literal whatever was typed, so writing the
// result back cannot destroy it.
QChar EditMaskRules::CheckChar(int pos, QChar c) const {
  if (pos < 0 || pos >= MaxChars()) return {};
  const Pos& p = positions_[pos];
  const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  bool ok = false;
  switch (p.kind) {
    case Kind::Literal: return p.literal;
    case Kind::Letter: ok = c.isLetter(); break;
    case Kind::AlNum: ok = c.isLetter() || digit; break;
    case Kind::Any: ok = c.unicode() >= 32; break;
    // A space passes as an empty digit while typing; FirstInvalid still rejects it where the digit
    // is required.
    case Kind::Digit: ok = digit || c == QLatin1Char(' '); break;
    case Kind::DigitSign:
      ok = digit || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-');
      break;
  }
  if (!ok) return {};
  if (p.conv == Case::Upper) return c.toUpper();
  if (p.conv == Case::Lower) return c.toLower();
  return c;
}

// Lets either decimal key serve as the separator: with "99.99.9999" a typed ',' is treated as '.'.
QChar EditMaskRules::TranslateSeparator(QChar c) const {
  if (has_dot_ && c == QLatin1Char(',')) c = QLatin1Char('.');
  if (has_comma_ && c == QLatin1Char('.')) c = QLatin1Char(',');
  return c;
}

// Looks only at the nearest literal after pos. In "99.99.9999" a '.' at position 1 finds the
// literal at 2 and returns 3; a ':' there returns -1.
int EditMaskRules::JumpPastLiteral(int pos, QChar c) const {
  for (int q = pos + 1; q < MaxChars(); ++q)
    if (IsLiteral(q)) return positions_[q].literal == c ? q + 1 : -1;
  return -1;
}

// May return MaxChars(), the place behind the last character, when only literals remain; callers
// must not index the text with it unchecked.
int EditMaskRules::NextEditable(int pos) const {
  pos = std::clamp(pos, 0, MaxChars());
  while (pos < MaxChars() && IsLiteral(pos)) ++pos;
  return pos;
}

QString EditMaskRules::EmptyText() const {
  QString s;
  for (const Pos& p : positions_) s += p.kind == Kind::Literal ? p.literal : blank_;
  return s;
}

namespace {
// Spreads a value that holds no literals over the free positions. With right set, the surplus free
// positions at the front keep the fill: "123" over five free ones leaves the first two filled. A
// value that is too long loses its end.
QString lay_into(const std::vector<QChar>& literals_or_null, const QString& value, bool right, QChar fill) {
  // literals_or_null: a literal per position, or a null QChar for a free one.
  const int n = static_cast<int>(literals_or_null.size());
  QString out(n, fill);
  int free_count = 0;
  for (const QChar& l : literals_or_null)
    if (l.isNull()) ++free_count;
  int vi = 0;
  int skip = right ? std::max(0, free_count - static_cast<int>(value.size())) : 0;
  for (int i = 0; i < n; ++i) {
    if (!literals_or_null[i].isNull()) {
      out[i] = literals_or_null[i];
    } else if (skip > 0) {
      --skip;
    } else if (vi < value.size()) {
      out[i] = value[vi++];
    }
  }
  return out;
}
}  // namespace

QString EditMaskRules::Format(const QString& value) const {
  std::vector<QChar> lits;
  for (const Pos& p : positions_) lits.push_back(p.kind == Kind::Literal ? p.literal : QChar());
  return lay_into(lits, value, right_align_, blank_);
}

// Takes a value that may already contain the literals. One that matches is consumed and a missing
// one is supplied, so "01.022026" becomes "01.02.2026" under "99.99.9999". Right-aligned masks run
// the same match from the end. Characters are not checked against their positions here.
QString EditMaskRules::PadWithLiterals(const QString& value) const {
  const int n = MaxChars();
  QString out = EmptyText();
  if (!right_align_) {
    int vi = 0;
    for (int i = 0; i < n && vi < value.size(); ++i) {
      if (IsLiteral(i)) {
        if (value[vi] == positions_[i].literal) ++vi;
      } else {
        out[i] = value[vi++];
      }
    }
  } else {
    int vi = static_cast<int>(value.size()) - 1;
    for (int i = n - 1; i >= 0 && vi >= 0; --i) {
      if (IsLiteral(i)) {
        if (value[vi] == positions_[i].literal) --vi;
      } else {
        out[i] = value[vi--];
      }
    }
  }
  return out;
}

// Turns the shown text into the stored value: outer blanks on the open side are cut, inner ones
// become spaces. With literals saved, "01.02.____" gives "01.02." and four spaces, so an untouched
// mask still yields its separators; only an empty shown text yields an empty value.
QString EditMaskRules::Value(const QString& shown) const {
  if (shown.isEmpty()) return {};
  QString chars;
  for (int i = 0; i < MaxChars(); ++i)
    if (!IsLiteral(i)) chars += i < shown.size() ? shown[i] : blank_;
  if (right_align_) {
    int b = 0;
    while (b < chars.size() && chars[b] == blank_) ++b;
    chars = chars.mid(b);
  } else {
    int e = static_cast<int>(chars.size());
    while (e > 0 && chars[e - 1] == blank_) --e;
    chars.truncate(e);
  }
  chars.replace(blank_, QLatin1Char(' '));
  if (!save_) return chars;
  std::vector<QChar> lits;
  for (const Pos& p : positions_) lits.push_back(p.kind == Kind::Literal ? p.literal : QChar());
  return lay_into(lits, chars, right_align_, QLatin1Char(' '));
}

// Returns the first required position left unfilled, or -1. Text shorter than the mask counts as
// blank there, and a space satisfies only a position that takes any character.
int EditMaskRules::FirstInvalid(const QString& shown) const {
  for (int i = 0; i < MaxChars(); ++i) {
    const Pos& p = positions_[i];
    if (p.kind == Kind::Literal || !p.required) continue;
    const QChar c = i < shown.size() ? shown[i] : blank_;
    if (c == blank_) return i;
    if (c == QLatin1Char(' ') && p.kind != Kind::Any) return i;
  }
  return -1;
}

// True for digit groups of 2, 2 and 2 or 4 between '.' literals; any other kind of position or
// literal rules it out.
bool EditMaskRules::IsDateMask() const {
  std::vector<int> parts{0};
  for (const Pos& p : positions_) {
    if (p.kind == Kind::Digit) ++parts.back();
    else if (p.kind == Kind::Literal && p.literal == QLatin1Char('.')) parts.push_back(0);
    else return false;
  }
  return parts.size() == 3 && parts[0] == 2 && parts[1] == 2 && (parts[2] == 2 || parts[2] == 4);
}

// Fills the part around pos with leading zeros: "1_.__.____" at position 1 becomes "01.__.____".
// The text comes back unchanged if anything stands at or after pos in that part, or a non-digit
// before it. The caller must have ruled out a pos right behind a separator, since with nothing
// typed the part would become all zeros.
QString EditMaskRules::PadPartBefore(const QString& shown, int pos) const {
  if (!IsDateMask() || shown.size() != MaxChars() || pos <= 0 || pos >= MaxChars() || IsLiteral(pos)) return shown;
  int begin = pos, end = pos;
  while (begin > 0 && !IsLiteral(begin - 1)) --begin;
  while (end < MaxChars() && !IsLiteral(end)) ++end;
  const QString typed = shown.mid(begin, pos - begin);
  for (int i = pos; i < end; ++i)
    if (shown[i] != blank_) return shown;
  for (const QChar c : typed)
    if (!c.isDigit()) return shown;
  QString out = shown;
  const QString part = QString(end - begin - typed.size(), QLatin1Char('0')) + typed;
  out.replace(begin, end - begin, part);
  return out;
}

// Replaces the text only when the padded form is a real date exactly as long as the mask.
// Otherwise the text is returned as it was, and FirstInvalid judges it.
QString EditMaskRules::CompletedDate(const QString& shown) const {
  if (!IsDateMask() || shown.isEmpty()) return shown;
  QString typed = shown;
  typed.remove(blank_);
  // With the blanks removed, an untouched mask is just its separators, which is no date to
  // complete.
  if (typed == EmptyText().remove(blank_)) return shown;
  const std::string padded = pel::core::PadDotDateText(typed.toStdString());
  pel::core::TYPDATUM date{};
  if (static_cast<int>(padded.size()) != MaxChars() || !pel::core::DotTextToDate(padded, false, date)) return shown;
  return QString::fromStdString(padded);
}

// ---- the edit ----------------------------------------------------------------

TCustomMaskEdit::TCustomMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TCustomMaskEdit::SetEditMask(const QString& mask) {
  if (mask == mask_text_) return;
  // Caret and value must be read before rules_ changes, because the old rules are needed to take
  // the old literals out of the text.
  const int caret = CursorPos();
  const QString value = rules_.IsMasked() ? rules_.Value(text()) : text();
  mask_text_ = mask;
  rules_ = EditMaskRules(mask);
  if (rules_.IsMasked()) {
    // The limit has to be set before the text, since QLineEdit cuts text to its current maximum
    // length.
    setMaxLength(rules_.MaxChars());
    SetText(value);
  } else {
    setMaxLength(32767);
    QLineEdit::setText(value);
    old_value_ = text();
  }
  if (hasFocus()) placeCursor(caret);
}

QString TCustomMaskEdit::Text() const { return IsMasked() ? rules_.Value(text()) : text(); }

void TCustomMaskEdit::SetText(const QString& value) {
  if (!IsMasked()) {
    QLineEdit::setText(value);
    old_value_ = text();
    return;
  }
  // A value saved with its literals is matched against them; one saved without is laid into the
  // free positions.
  const QString shown = rules_.MaskSave() ? rules_.PadWithLiterals(value) : rules_.Format(value);
  if (value.isEmpty() && shown == QLatin1String("__:__")) {
    // An empty time stays truly empty instead of showing its separator.
    QLineEdit::setText(QString());
    textChangedByProgram();
    return;
  }
  SetEditText(shown);
}

void TCustomMaskEdit::SetEditText(const QString& shown) {
  // Setting an equal text would still move the cursor to the end and drop the selection.
  if (shown != text()) QLineEdit::setText(shown);
  textChangedByProgram();
}

void TCustomMaskEdit::textChangedByProgram() {
  // Text set by the program becomes the state that Reset returns to.
  old_value_ = text();
  if (IsMasked() && hasFocus()) placeCursor(rules_.NextEditable(CursorPos()));
}

void TCustomMaskEdit::SetMaxLength(int length) {
  setMaxLength(IsMasked() ? rules_.MaxChars() : (length > 0 ? length : 32767));
}

void TCustomMaskEdit::Reset() {
  if (!isModified()) return;
  QLineEdit::setText(old_value_);
  setModified(false);
  if (IsMasked()) placeCursor(rules_.FirstEditable());
}

// Checks only masked text the user has changed. On failure it puts the cursor on the first bad
// position and throws, so callers must catch EDBEditError; keyPressEvent and focusOutEvent both
// do.
void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked() || !isModified()) return;
  // A date with a short year ("01.02.26") or parts left short is that
  // date, shown in the mask's own form.
  if (const QString completed = rules_.CompletedDate(text()); completed != text()) QLineEdit::setText(completed);
  const int bad = rules_.FirstInvalid(text());
  if (bad < 0) return;
  // This must be set before setFocus, whose focusInEvent would otherwise take the refused text as
  // the new old_value_ and Esc could not bring back the earlier one. The cursor is placed
  // afterwards because focusInEvent moves it too.
  reentering_ = true;
  if (!hasFocus()) setFocus();
  placeCursor(bad);
  // A failed validation is the one case in which the edit beeps.
  QApplication::beep();
  throw EDBEditError();
}

void TCustomMaskEdit::ReportValidationError(const EDBEditError& e) {
  platform::show_message(platform::kInfoCaption, e.what(), 'E');
}

// The masked cursor is a selection of one character, for which cursorPosition() may report the far
// end; the start of the selection is the position meant.
int TCustomMaskEdit::CursorPos() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TCustomMaskEdit::SetCursor(int pos) {
  if (IsMasked()) placeCursor(pos);
  else setCursorPosition(pos);
}

void TCustomMaskEdit::placeCursor(int pos) {
  pos = std::clamp(pos, 0, rules_.MaxChars());
  // Selecting the character under the cursor shows that typing replaces it. Behind the last
  // character there is nothing to select.
  if (pos < text().size()) setSelection(pos, 1);
  else setCursorPosition(static_cast<int>(std::min<qsizetype>(pos, text().size())));
}

// Blanks the range and leaves the literals: "12:34" from 1 over 3 characters becomes "1_:_4". A
// length of 0 still lays out the full mask when the text is shorter, which PasteFromClipboard
// relies on.
void TCustomMaskEdit::DeleteSelection(int start, int length) {
  QString shown = text();
  if (shown.size() < rules_.MaxChars()) shown = rules_.EmptyText();
  for (int i = start; i < start + length && i < shown.size(); ++i)
    if (!rules_.IsLiteral(i)) shown[i] = rules_.MaskBlank();
  QLineEdit::setText(shown);
  // setText clears the modified flag, so it is set again afterwards; without it ValidateEdit and
  // Reset would do nothing.
  setModified(true);
  placeCursor(rules_.NextEditable(start));
}

// Returns false when the character is refused. With "1_.__.____" and the cursor at 1, a '.' does
// not fit the digit, so it jumps: the text becomes "01.__.____" and the cursor goes to 3.
bool TCustomMaskEdit::TypeMaskedChar(QChar c) {
  QString shown = text();
  if (shown.size() < rules_.MaxChars()) shown = rules_.EmptyText();
  c = rules_.TranslateSeparator(c);
  const int p = CursorPos();
  if (p >= rules_.MaxChars()) return false;
  const QChar stored = rules_.CheckChar(p, c);
  if (stored.isNull()) {
    // The cursor went past this separator by itself when the part before it
    // filled up ("10" of a date): the one typed now is that separator, and
    // taking it for the next one would throw the month into the year.
    if (p > 0 && rules_.IsLiteral(p - 1) && rules_.LiteralAt(p - 1) == c) return true;
    const int jump = rules_.JumpPastLiteral(p, c);
    if (jump < 0) return false;
    // A day or month of one digit is written as people write it, "1.":
    // it shows in the date's own form, "01.".
    const QString padded = rules_.PadPartBefore(shown, p);
    if (text().isEmpty() || padded != shown) {
      QLineEdit::setText(padded);
      setModified(true);
    }
    placeCursor(rules_.NextEditable(jump));
    return true;
  }
  shown[p] = stored;
  QLineEdit::setText(shown);
  setModified(true);
  placeCursor(rules_.NextEditable(p + 1));
  return true;
}

// Returns true when the key is used up. Masked text handles its own movement and deletion here,
// because QLineEdit would shift characters out of their positions.
bool TCustomMaskEdit::KeyDown(int& key, Qt::KeyboardModifiers mods) {
  if (!IsMasked() || (mods & Qt::AltModifier)) return false;
  const bool shift = mods & Qt::ShiftModifier;
  const int start = CursorPos();
  const int sel = static_cast<int>(selectedText().size());
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const bool left = key == Qt::Key_Left;
      if (mods & Qt::ControlModifier && left) return true;
      if (shift) {
        // The selection grows by one character to either side; neither direction shrinks it.
        const int anchor = start, len = std::max(sel, 1);
        if (left && anchor > 0) setSelection(anchor - 1, len + 1);
        else if (!left && anchor + len < text().size()) setSelection(anchor, len + 1);
        return true;
      }
      if (sel > 1) {
        placeCursor(left ? start : start + sel - 1);
        return true;
      }
      if (left) {
        // Steps back over literals: from position 3 of "12:34" the cursor lands on 1. With nothing
        // editable to the left it goes to the first editable position.
        int q = start - 1;
        while (q >= 0 && rules_.IsLiteral(q)) --q;
        placeCursor(q < 0 ? rules_.FirstEditable() : q);
      } else {
        placeCursor(sel == 0 ? rules_.NextEditable(start) : rules_.NextEditable(start + 1));
      }
      return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    case Qt::Key_Home:
      if (shift) setSelection(0, start + std::max(sel, 0));
      else placeCursor(0);
      return true;
    case Qt::Key_End:
      if (shift) setSelection(start, rules_.MaxChars() - start);
      else setCursorPosition(static_cast<int>(text().size()));
      return true;
    case Qt::Key_Delete:
      if (shift) return false;
      [[fallthrough]];
    case Qt::Key_Backspace: {
      if (!EditCanModify() || isReadOnly()) return true;
      // A selection of one is only the cursor, so Backspace blanks the editable character before
      // it. A wider selection is blanked as a whole below.
      if (key == Qt::Key_Backspace && sel <= 1) {
        int q = start - 1;
        while (q >= 0 && rules_.IsLiteral(q)) --q;
        if (q < 0) return true;
        DeleteSelection(q, 1);
        return true;
      }
      DeleteSelection(start, std::max(sel, 1));
      return true;
    }
    default: break;
  }
  return false;
}

// Hook for subclasses: setting the character to null takes it, and changing it makes keyPressEvent
// go on with the new one.
void TCustomMaskEdit::KeyPress(QChar&) {}

void TCustomMaskEdit::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers();
  if (e->matches(QKeySequence::Paste)) {
    PasteFromClipboard();
    e->accept();
    return;
  }
  if (e->matches(QKeySequence::Cut)) {
    CutToClipboard();
    e->accept();
    return;
  }
  const int original_key = key;
  if (KeyDown(key, mods)) {
    e->accept();
    return;
  }
  // A KeyDown override that sets the key to 0 has consumed it, even when it returns false.
  if (key == 0 && original_key != 0) {
    e->accept();
    return;
  }
  QChar c;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) c = QLatin1Char('\r');
  else if (key == Qt::Key_Escape) c = QChar(27);
  else if (key == Qt::Key_Backspace) c = QChar(8);
  else if (key == Qt::Key_Tab) c = QLatin1Char('\t');
  else if (!e->text().isEmpty() && e->text()[0].unicode() >= 32 && !(mods & Qt::ControlModifier))
    c = e->text()[0];
  if (c.isNull()) {
    // With a mask, only copy and select-all reach QLineEdit; its other editing shortcuts could
    // change the text without regard to the mask.
    if (!IsMasked() || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll))
      QLineEdit::keyPressEvent(e);
    return;
  }
  const QChar original = c;
  KeyPress(c);
  if (c.isNull()) {
    e->accept();
    return;
  }
  if (c.unicode() == 27) {
    // The first Esc undoes the changes; with nothing to undo the event is ignored and passes to
    // the parent.
    if (IsMasked() && isModified()) {
      Reset();
      e->accept();
    } else {
      e->ignore();
    }
    return;
  }
  if (c == QLatin1Char('\r')) {
    if (IsMasked()) {
      try {
        ValidateEdit();
      } catch (const EDBEditError& err) {
        ReportValidationError(err);
        // Accepting the event keeps a refused Enter from reaching the parent, where it could
        // trigger a dialog's default button.
        e->accept();
        return;
      }
    }
    e->ignore();
    return;
  }
  if (c == QLatin1Char('\t')) {
    e->ignore();
    return;
  }
  if (IsMasked()) {
    if (c.unicode() >= 32 && EditCanModify() && !isReadOnly()) {
      // Only a real selection is blanked first; the one-character cursor is simply overwritten.
      if (selectedText().size() > 1) DeleteSelection(selectionStart(), static_cast<int>(selectedText().size()));
      TypeMaskedChar(c);  // a refused character is dropped without a sound
    }
    e->accept();
    return;
  }
  // An unchanged character goes on as the original event; one replaced by KeyPress has to be
  // inserted by hand, as the event still carries the old text.
  if (c == original) {
    QLineEdit::keyPressEvent(e);
  } else if (c.unicode() >= 32) {
    insert(QString(c));
  }
}

void TCustomMaskEdit::keyReleaseEvent(QKeyEvent* e) {
  if (IsMasked() && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) &&
      (e->modifiers() & Qt::ControlModifier))
    placeCursor(CursorPos());
  QLineEdit::keyReleaseEvent(e);
}

void TCustomMaskEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Back in its window after a message box or a menu the edit is as it was
  // left: the text the box refused stays selected for typing over it.
  if (!IsMasked() || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  // Entering the edit fixes the text Esc returns to, except when ValidateEdit has just brought the
  // focus back.
  if (!reentering_) old_value_ = text();
  reentering_ = false;
  placeCursor(rules_.NextEditable(CursorPos()));
}

void TCustomMaskEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!IsMasked() || validating_) return;
  // The message box and the setFocus in ValidateEdit can cause further focus changes; the flag
  // stops them from starting a second validation. The exception is caught here because Qt does not
  // support exceptions leaving an event handler.
  validating_ = true;
  try {
    ValidateEdit();
  } catch (const EDBEditError& err) {
    ReportValidationError(err);
  }
  validating_ = false;
}

void TCustomMaskEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // A plain click moves on to the next editable position; a range selected by dragging is left
  // alone.
  if (IsMasked() && !hasSelectedText()) placeCursor(rules_.NextEditable(cursorPosition()));
}

bool TCustomMaskEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Esc belongs to the edit while it has changes to undo, not to a
    // dialog's cancel button.
    if (k->key() == Qt::Key_Escape && IsMasked() && isModified()) {
      e->accept();
      return true;
    }
  }
  return QLineEdit::event(e);
}

void TCustomMaskEdit::PasteFromClipboard() {
  if (isReadOnly() || !EditCanModify()) return;
  const QString clip = QGuiApplication::clipboard()->text();
  if (!IsMasked()) {
    insert(clip);
    return;
  }
  int p = CursorPos();
  const int sel = static_cast<int>(selectedText().size());
  // Besides clearing the selection, this brings the text to full mask length, so writing shown[p]
  // below stays in range.
  DeleteSelection(p, sel);
  QString shown = text();
  int ci = 0;
  while (ci < clip.size() && p < rules_.MaxChars()) {
    const QChar ch = clip[ci];
    if (rules_.IsLiteral(p)) {
      shown[p] = rules_.LiteralAt(p);
      ++p;
      // A literal uses up a clipboard character only if it matches, so "0102.2026" pastes into
      // "99.99.9999" as "01.02.2026".
      if (ch == shown[p - 1]) ++ci;
      continue;
    }
    const QChar stored = rules_.CheckChar(p, rules_.TranslateSeparator(ch));
    // A character that does not fit leaves a blank and is used up, so the ones after it keep their
    // places.
    shown[p] = stored.isNull() ? rules_.MaskBlank() : stored;
    ++p;
    ++ci;
  }
  QLineEdit::setText(shown);
  setModified(true);
  placeCursor(rules_.NextEditable(p));
}

void TCustomMaskEdit::CutToClipboard() {
  if (!hasSelectedText()) return;
  QGuiApplication::clipboard()->setText(selectedText());
  // The copy is already made, so cutting from an edit that cannot be changed acts as a copy.
  if (isReadOnly() || !EditCanModify()) return;
  if (IsMasked()) DeleteSelection(selectionStart(), static_cast<int>(selectedText().size()));
  else del();
}

}  // namespace ui
