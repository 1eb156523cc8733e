#pragma once
// The masked edit of the suite: a single-line edit whose optional mask fixes
// what may stand at each position, shows separators in place and blanks in
// unfilled positions. The mask rules are the program's own (Qt's input mask
// has other ones): "." and "," are exchanged to match the mask, "0" and "9"
// take a blank, a typed separator jumps past it, an empty "__:__" leaves the
// edit truly empty, and a rejected key makes no sound.

#include <QLineEdit>
#include <QString>
#include <stdexcept>
#include <vector>

namespace ui {

// A failed validation of a masked edit.
class EDBEditError : public std::runtime_error {
 public:
  EDBEditError();
};

inline constexpr const char* kEDBEditErrorText =
    "Chybná vstupní hodnota.  Užijte ESC klávesu pro vrácení změn";

// One parsed edit mask: the positions with what each accepts.
class EditMaskRules {
 public:
  EditMaskRules() = default;
  explicit EditMaskRules(const QString& mask);

  [[nodiscard]] bool IsMasked() const { return !positions_.empty(); }
  [[nodiscard]] int MaxChars() const { return static_cast<int>(positions_.size()); }
  [[nodiscard]] bool MaskSave() const { return save_; }
  [[nodiscard]] QChar MaskBlank() const { return blank_; }
  [[nodiscard]] bool IsLiteral(int pos) const;
  [[nodiscard]] QChar LiteralAt(int pos) const;

  // The character as it would be stored at pos (case converted), or a null
  // QChar when the position refuses it. A literal position gives its literal.
  [[nodiscard]] QChar CheckChar(int pos, QChar c) const;
  // "," and "." exchanged to match the separators of the mask.
  [[nodiscard]] QChar TranslateSeparator(QChar c) const;
  // The position after the next literal equal to c that follows pos; -1
  // when there is none.
  [[nodiscard]] int JumpPastLiteral(int pos, QChar c) const;

  [[nodiscard]] int NextEditable(int pos) const;   // pos itself when editable
  [[nodiscard]] int FirstEditable() const { return NextEditable(0); }

  // Shown text of an empty value: literals in place, blanks elsewhere.
  [[nodiscard]] QString EmptyText() const;
  // Value (without literals) laid into the positions.
  [[nodiscard]] QString Format(const QString& value) const;
  // Value that already carries the literals, padded to the mask.
  [[nodiscard]] QString PadWithLiterals(const QString& value) const;
  // The value of a shown text (with MaskSave formatted again with literals).
  [[nodiscard]] QString Value(const QString& shown) const;
  // The first position that makes the shown text invalid, -1 when valid.
  [[nodiscard]] int FirstInvalid(const QString& shown) const;

  // A date of two-digit day and month and a year of two or four digits
  // ("!99/99/0000").
  [[nodiscard]] bool IsDateMask() const;
  // A date mask's part that holds pos, its digits typed so far moved to its
  // end behind leading zeros ("1_" of the day is "01"); the text unchanged
  // when the part is empty or has no room left.
  [[nodiscard]] QString PadPartBefore(const QString& shown, int pos) const;
  // A date typed as people write it ("1.2.26", "01.02.2026" with blanks
  // left) in the date mask's own form, "01.02.2026"; the text unchanged
  // when it is no date.
  [[nodiscard]] QString CompletedDate(const QString& shown) const;

 private:
  enum class Kind { Literal, Letter, AlNum, Any, Digit, DigitSign };
  enum class Case { None, Upper, Lower };
  struct Pos {
    Kind kind = Kind::Literal;
    bool required = false;
    QChar literal;
    Case conv = Case::None;
  };
  std::vector<Pos> positions_;
  bool save_ = true;
  bool right_align_ = false;
  bool has_dot_ = false, has_comma_ = false, has_hash_ = false;
  QChar blank_ = QLatin1Char('_');

  friend class TCustomMaskEdit;
};

class TCustomMaskEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCustomMaskEdit(QWidget* parent = nullptr);

  [[nodiscard]] QString EditMask() const { return mask_text_; }
  void SetEditMask(const QString& mask);
  [[nodiscard]] const EditMaskRules& Rules() const { return rules_; }
  [[nodiscard]] bool IsMasked() const { return rules_.IsMasked(); }
  [[nodiscard]] QChar MaskBlank() const { return rules_.MaskBlank(); }
  [[nodiscard]] int MaxChars() const { return rules_.MaxChars(); }

  // The value: without a mask the window text.
  [[nodiscard]] QString Text() const;
  void SetText(const QString& value);
  // The shown text.
  [[nodiscard]] QString EditText() const { return text(); }
  void SetEditText(const QString& shown);
  void SetMaxLength(int length);
  void Clear() { SetText(QString()); }
  [[nodiscard]] QString OldValue() const { return old_value_; }

  // Whether the text may be changed; the grid's editor asks the grid.
  [[nodiscard]] virtual bool EditCanModify() const { return true; }
  void Reset();
  // Throws EDBEditError (after a beep, with the cursor on the first
  // offending position) when a changed masked text is not valid.
  void ValidateEdit();
  [[nodiscard]] int CursorPos() const;
  void SetCursor(int pos);

  // Blanks the selection and writes the clipboard text into the positions.
  virtual void PasteFromClipboard();
  virtual void CutToClipboard();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool event(QEvent* e) override;

  // The key-down half: true when the key was taken.
  virtual bool KeyDown(int& key, Qt::KeyboardModifiers mods);
  // The typed-character half; a null character after the call means dropped.
  virtual void KeyPress(QChar& c);
  // Shows a validation failure to the user (the dialog host by default).
  virtual void ReportValidationError(const EDBEditError& e);

  // Typing of one character into a masked text; false when refused.
  bool TypeMaskedChar(QChar c);
  // Blanks the selected positions (literals stay); cursor to the first
  // editable one of them.
  void DeleteSelection(int start, int length);

 private:
  void placeCursor(int pos);
  void textChangedByProgram();

  QString mask_text_;
  EditMaskRules rules_;
  QString old_value_;
  bool reentering_ = false;
  bool validating_ = false;
};

}  // namespace ui
