#pragma once
// Edit controls and code combo boxes bound to one data-field definition
// each: they show an item of any record object and store it back in the
// item's raw form. The form's objectName of each control is its component
// name, which the messages name.

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "records/dfd/Data_obj.h"
#include "records/dfd/Udaj_spec.h"

namespace ui {

// The hint of every bound control: key, " - " and name (the key part cut to
// 8 and the whole to 38 characters); the name alone without a key.
void ApplyDefinitionHint(QWidget* control, const pel::records::Type_Udaj_spec_obj& spec);

// The name a message gives a control: the caption beside it on its form
// ("12a - Základní mzda"), else its hint (key and name of its item), else
// its component name.
[[nodiscard]] std::string FieldCaption(const QWidget* control);

// A value typed into a control that its item cannot take ("35OOOx" in a
// number field): storing it is refused, and nothing of it is stored. The
// message names the field as the forms show it.
class TFieldValueError : public std::runtime_error {
 public:
  TFieldValueError(QWidget* control, const std::string& message) : std::runtime_error(message), control_(control) {}
  [[nodiscard]] QWidget* Control() const { return control_; }

 private:
  QWidget* control_;
};

// What the four edits and the combo boxes share: the item definition each owns.
class TDfdBound {
 public:
  virtual ~TDfdBound();
  [[nodiscard]] const pel::records::Type_Udaj_spec_obj& Spec() const { return spec_; }
  [[nodiscard]] bool IsBound() const { return !pel::records::DefKey(spec_.Definition()).empty(); }
  // Why the value shown cannot be stored ("" when it can): a number field
  // whose text is no number, or a text field holding a letter Windows-1250
  // lacks ("Jméno: nelze uložit znak „ø“ ..."), says so, naming the field.
  [[nodiscard]] virtual std::string RefusedValue() const { return {}; }
  virtual bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) = 0;
  virtual bool SET_Value(pel::records::Type_Data_obj& record, bool show_error) = 0;
  virtual bool GET_Value(pel::records::Type_Data_obj& record) = 0;

 protected:
  // Checks the key and the accepted types, copies and applies the hint.
  bool Bind(QWidget* self, const pel::records::Type_Udaj_spec_obj& spec, bool show_error,
            std::initializer_list<int> types);
  bool CheckBoundForShow(const QWidget* self, bool show_error) const;
  // The two text edits: bound with the length the definition shows, and
  // showing the item's text as the record gives it.
  bool BindTextEdit(QLineEdit* self, const pel::records::Type_Udaj_spec_obj& spec, bool show_error,
                    std::initializer_list<int> types);
  bool ShowItemText(QLineEdit* self, pel::records::Type_Data_obj& record, bool show_error);
  pel::records::Type_Udaj_spec_obj spec_;
};

class TDFDNumEdit : public QLineEdit, public TDfdBound {
 public:
  explicit TDFDNumEdit(QWidget* parent = nullptr);
  bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) override;
  bool SET_Value(pel::records::Type_Data_obj& record, bool show_error) override;
  // Throws TFieldValueError for a text that is no number: "35OOOx" is
  // never stored as 35.
  bool GET_Value(pel::records::Type_Data_obj& record) override;
  [[nodiscard]] std::string RefusedValue() const override;
  // The text is a number (blanks, a sign, one decimal separator, "." or
  // ","), or empty for 0.
  [[nodiscard]] bool HasNumber() const;

  [[nodiscard]] double Value() const;
  void SetValue(double value);
  [[nodiscard]] int DecimalPlaces() const { return decimals_; }
  [[nodiscard]] const std::string& DisplayFormat() const { return display_format_; }
  [[nodiscard]] double MinValue() const { return min_; }
  [[nodiscard]] double MaxValue() const { return max_; }
  [[nodiscard]] std::int32_t AsInteger() const;
  [[nodiscard]] double AsFloat() const { return Value(); }
  void SetAsInteger(std::int32_t v) { SetValue(v); }
  void SetAsFloat(double v) { SetValue(v); }
  [[nodiscard]] double ShownValue() const { return shown_; }
  void MarkValueShown() { shown_ = Value(); }
  [[nodiscard]] bool ValueChanged() const { return Value() != shown_; }
  // Gives the edit a number type of its own (10 whole, 11 two decimals, 23
  // one), its width and its range (0 and 0: none). The integer types differ
  // only in their decimals, so the whole number stored stays: 1250 shown
  // whole shows as 12.50 with two decimals, and is read and written with
  // the type given from then on. It replaces any stored scale.
  void ConfigureNumber(int type_code, int width, double minimum, double maximum);
  // An item kept in hundredths under a whole-number definition is shown
  // and typed in its unit with two decimals (scale 100); the stored value
  // stays in hundredths. 1 shows the stored value as it is.
  void SetStoredScale(int scale);
  [[nodiscard]] int StoredScale() const { return scale_; }

 private:
  void SetFormat(int decimals);
  int decimals_ = 0;
  int scale_ = 1;
  bool own_type_ = false;  // ConfigureNumber gave the type the record's definition lacks
  std::string display_format_ = "0";
  static constexpr double kNoLimit = 1e15;
  double min_ = -kNoLimit;
  double max_ = kNoLimit;
  double shown_ = 0;
};

class TDFDStrEdit : public QLineEdit, public TDfdBound {
 public:
  explicit TDFDStrEdit(QWidget* parent = nullptr);
  bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) override;
  bool SET_Value(pel::records::Type_Data_obj& record, bool show_error) override;
  // Throws pel::core::RangeError for a number outside the item's type and
  // TFieldValueError for a text that is no whole number, or a text holding
  // a letter the record's Windows-1250 lacks.
  bool GET_Value(pel::records::Type_Data_obj& record) override;
  [[nodiscard]] std::string RefusedValue() const override;
  [[nodiscard]] std::string RawText() const;
  [[nodiscard]] std::string TextTrimmed() const;
};

class TDFDStrMaskEdit : public QLineEdit, public TDfdBound {
 public:
  explicit TDFDStrMaskEdit(QWidget* parent = nullptr);
  bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) override;
  bool SET_Value(pel::records::Type_Data_obj& record, bool show_error) override;
  // Throws TFieldValueError for a text holding a letter the record's
  // Windows-1250 lacks.
  bool GET_Value(pel::records::Type_Data_obj& record) override;
  [[nodiscard]] std::string RefusedValue() const override;
};

// The date as "DD.MM.RRRR"; an empty text is the empty date. A date typed
// without its leading zeros ("1.2.2024") is that date, and shows with them
// once the edit is left.
class TDFDDateEdit : public QLineEdit, public TDfdBound {
 public:
  explicit TDFDDateEdit(QWidget* parent = nullptr);
  bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) override;
  bool SET_Value(pel::records::Type_Data_obj& record, bool show_error) override;
  bool GET_Value(pel::records::Type_Data_obj& record) override;
  [[nodiscard]] pel::core::TYPDATUM AsDate() const;
  void SetAsDate(const pel::core::TYPDATUM& date);
  [[nodiscard]] pel::core::TYPDATUM ShownDate() const { return shown_; }
  void MarkDateShown() { shown_ = AsDate(); }
  [[nodiscard]] bool DateChanged() const { return !(AsDate() == shown_); }

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  pel::core::TYPDATUM shown_{};
};

class TDFDCmbBxEdit : public QComboBox, public TDfdBound {
 public:
  explicit TDFDCmbBxEdit(QWidget* parent = nullptr);
  bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) override;
  // show_error stands for "show a missing value" here.
  bool SET_Value(pel::records::Type_Data_obj& record, bool show_missing) override;
  // Throws pel::core::RangeError for a code outside the item's type and
  // std::out_of_range without a selection.
  bool GET_Value(pel::records::Type_Data_obj& record) override;
  // The stored value in double quotes, for messages.
  void VratHodnotuPromenneJakoStr(pel::records::Type_Data_obj& record, std::string& text);
  void SetItemIndex(int index) { setCurrentIndex(index); }

  void SelectByNumber(std::int32_t number);
  void SelectByFirstChar(char c);
  void SelectByCodeText(const std::string& code);
  void SetValueFromSource(pel::records::Type_Data_obj& record, const std::vector<std::string>& entries,
                          std::string& message, bool show_missing, bool single_entry);
  void SetItemsFromArray(const std::vector<std::string>& entries);

  [[nodiscard]] std::string SelectedCode() const;
  [[nodiscard]] char SelectedCodeChar() const;
  [[nodiscard]] std::int32_t SelectedNumber() const;
  void MarkIndexShown() { shown_index_ = currentIndex(); }
  [[nodiscard]] bool IndexChanged() const { return currentIndex() != shown_index_; }
  [[nodiscard]] bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool NumberFromWholeEntry = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showPopup() override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] std::string Entry(int i) const;
  // The stored value's text: the number, the character or the code text.
  [[nodiscard]] std::string ValueText(pel::records::Type_Data_obj& record);
  bool SelectStored(pel::records::Type_Data_obj& record, bool from_source);
  void ShowMissing(const std::string& value_text);
  template <typename Match>
  void SelectWhere(const std::string& current_key, const std::string& wanted, Match key_of, bool from_source);

  std::vector<std::string> source_;
  int shown_index_ = -1;
  bool read_only_ = false;
  QPixmap padlock_;
};

class TDFDYesNoEdit : public TDFDCmbBxEdit {
 public:
  explicit TDFDYesNoEdit(QWidget* parent = nullptr);
  bool SET_Udaj_spec(const pel::records::Type_Udaj_spec_obj& spec, bool show_error) override;
  bool SET_Value(pel::records::Type_Data_obj& record, bool show_missing) override;
  bool GET_Value(pel::records::Type_Data_obj& record) override;
  [[nodiscard]] bool IsYes() const;
  void SetYes(bool yes) { setCurrentIndex(yes ? 1 : 0); }
};

}  // namespace ui
