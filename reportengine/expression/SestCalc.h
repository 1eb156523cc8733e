#pragma once
// The report engine's expression language: values, the evaluator that a
// report definition feeds through its resolver, the text-to-number rule of
// the whole engine and the report functions that accumulate over records.
// Texts are UTF-8; positions inside expressions count bytes of the text.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::reportengine {

// Kinds of a value.
enum : std::uint8_t { kCalcAny = 0, kCalcNumber = 1, kCalcText = 2, kCalcList = 5 };

// The text first: the layout reads a field's text where its element's
// value starts (see TSiReportElement).
struct TCalcType {
  std::string text;
  double number = 0.0;
  std::uint8_t kind = kCalcAny;
  bool null = false;
};

void ClearValue(TCalcType& v);

// The resolver slot: the definition that edits, runs or lays out a report
// answers references through it. Codes: 2 field name -> index, 3 function
// name -> index, 2000+n parameter, 4000+n field, 6000+n function value,
// 8000+n system variable.
class ICalcResolver {
 public:
  virtual ~ICalcResolver() = default;
  virtual int Resolve(int code, TCalcType& value) = 0;
};
void SetCalcResolver(ICalcResolver* resolver);
[[nodiscard]] ICalcResolver* CalcResolver();

// Evaluation stopped without a code: an expression past 255 characters,
// parentheses deeper than 40, the reference number 0, an EXROUND argument
// whose integer part does not fit 32 bits.
class EvaluationAborted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 0 on success; otherwise the error code with error_pos the 0-based place
// of the failing token (the length of the text for an unclosed parenthesis).
// Throws EvaluationAborted for the cases above.
[[nodiscard]] int Evaluate(std::string_view text, TCalcType& value, int& error_pos);
// The value's text, or empty when the evaluation fails in any way.
[[nodiscard]] std::string EvaluateToText(std::string_view text);
// True when the evaluation succeeds and the number is above 0.
[[nodiscard]] bool EvaluateCondition(std::string_view text);

// The engine's one rule for turning a text into a number; it follows the
// program's decimal separator, never the C locale.
[[nodiscard]] double TextToNumber(std::string_view text);
// The same rule read without the short way for plain amounts that
// TextToNumber takes first: what TextToNumber gives for any text.
[[nodiscard]] double TextToNumberInGeneral(std::string_view text);
// A number in the general form: up to 15 significant digits with the
// program's decimal separator.
[[nodiscard]] std::string FormatGeneral(double value);
[[nodiscard]] std::string FunctionTemplate(int n);
[[nodiscard]] std::string MakeFieldReference(std::string_view text);
void SplitList(std::string_view text, std::vector<std::string>& items);
[[nodiscard]] int ResolveName(int kind, std::string_view name);
void ResolveValue(int base, int index, TCalcType& value);

// Number and date-time pictures of the stored definitions (FORMAT,
// FORMATDT, the format of a system-value element).
[[nodiscard]] std::string FormatNumberPicture(std::string_view picture, double value);
[[nodiscard]] std::string FormatDateTimePicture(std::string_view picture, double date_time);
// A format text with one integer placeholder (%d and its width forms).
[[nodiscard]] std::string FormatWithInteger(std::string_view format, std::int64_t value);
// Numbers in point notation, read and written the same under every C
// locale: parsing takes the whole text (false when it is no number);
// formats 'f' fixed, 'G' general and 'E' exponent, as printf has them.
[[nodiscard]] bool ParsePointNumber(std::string_view text, double& value);
[[nodiscard]] std::string FormatPointNumber(double value, char format, int precision);
// Rounding to the nearest integer with halves to the even neighbour.
[[nodiscard]] double RoundHalfEven(double value);

// One report function.
class TRadekFunkce {
 public:
  explicit TRadekFunkce(int number);

  std::string name;
  std::string description;
  std::string expression;
  int result_type = 0;
  std::string initial_value = "0";
  int reset_group = 0;
  int kind = 0;
  int precision = 15;
  int digits = 2;
  int number_format = 2;
  TCalcType value;
  int count = 0;
  double sum = 0.0;
  double sum_of_squares = 0.0;
  bool reset_pending = false;
  bool null_aware = false;

  void SetProperties(std::string_view name, std::string_view description, int number_format,
                     int digits, int precision, int kind, int reset_group,
                     std::string_view initial_value, int result_type,
                     std::string_view expression);
  void RequestReset(int group);
  void Reset();
  void Compute();
  [[nodiscard]] std::string ValueText() const;
};

class TListFunkci {
 public:
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] TRadekFunkce* Functions(int index) const;
  TRadekFunkce& Add(std::unique_ptr<TRadekFunkce> f);
  void Clear();
  void RequestReset(int group);
  void SetNullAware(bool flag);
  void ComputeAll();
  [[nodiscard]] int IndexOfName(std::string_view name) const;
  [[nodiscard]] std::string ReferenceText(int index) const;

 private:
  std::vector<std::unique_ptr<TRadekFunkce>> items_;
};

}  // namespace pel::reportengine
