#pragma once
// What the computed-item, composed-text and external-item dialogs decide,
// without their windows: formulas over the variables A..Z (normalised,
// checked by a small evaluator of our own with every variable set to 1),
// the variables of a composed text, the marks the chosen rows end up with,
// and the checks of an external item. The dialogs show the messages and
// drop the rows left unmarked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::tableview {

// The function names a formula may use, in the order they are normalised.
[[nodiscard]] const std::vector<std::string>& FormulaFunctionNames();
// Trimmed, upper-cased, then each function name in lower case: what stays
// upper case are the variables.
[[nodiscard]] std::string NormalizeFormula(std::string_view text);
// Every variable A..Z of a normalised formula replaced by "1"; empty when
// two variables stand together (only A..Z exist, so "AB" is no variable).
[[nodiscard]] std::string FormulaWithOnes(std::string_view normalized);
// The value of a formula of numbers, + - * / ( ) and the functions in lower
// case (max and min take two arguments split by ";" or ","; a decimal point
// or comma elsewhere). Nullopt when the text is malformed. Division by zero
// and the like give an infinite or NaN value, not a failure: with every
// variable 1 a sound formula can divide by zero.
[[nodiscard]] std::optional<double> EvaluateFormula(std::string_view text);
// The distinct letters A..Z of a formula text in order of first appearance.
[[nodiscard]] std::vector<char> FormulaVariables(std::string_view formula);
// The one-letter variables "(A)" of a composed text, any case, each once, in
// order of first appearance.
[[nodiscard]] std::vector<char> TextVariables(std::string_view text);

// A refusal: the text and the kind letter of its message box ('E' error
// dialog, 'W' warning).
struct TChoiceMessage {
  std::string text;
  char kind = 'W';
};

inline constexpr std::string_view kFormulaBadLetters = "Vzorec není dobře zadán, povolené proměnné jsou A..Z.";
inline constexpr std::string_view kFormulaBadSyntax = "Vzorec není dobře zadán..opravte si";
inline constexpr std::string_view kFormulaOk = "Vzorec OK";
inline constexpr std::string_view kFormulaNoVariable = "Ve vzorci musí být alespoň jedna proměnná !!!";
inline constexpr std::string_view kTextNoVariable = "Ve textu musí být alespoň jedna proměnná !!!";
inline constexpr std::string_view kSumNothingMarked =
    "Sumační - vypočítanou položku nelze vytvořit - není vybrána ( zatrhlá )žádná položka.\r\nOpravte si prosím.";

// Checks the formula of the edit. Nullopt when it is sound; an empty formula
// fails without a message (a message with empty text).
[[nodiscard]] std::optional<TChoiceMessage> CheckFormulaText(std::string_view text);

// A click on the "+" (sign 1) or "-" (sign 2) box of a row in sum mode: an
// unmarked row takes the sign, the other sign switches, the same clears.
[[nodiscard]] inline int ToggledSign(int mark, int sign) { return mark == sign ? 0 : sign; }

// Marks of the offered rows: sum mode 0, 1 (+) or 2 (-); after a formula
// the variable's place (A = 1).
struct TComputedAccept {
  bool ok = false;
  std::string formula;  // normalised; empty for a plain sum beyond Z
  std::optional<TChoiceMessage> message;
};
// Accepts the dialog's choice over `marks` (one per offered row, changed in
// place). On success the rows whose mark is 0 are to be dropped.
[[nodiscard]] TComputedAccept AcceptComputedChoice(bool via_formula, std::string_view edit_text,
                                                   std::vector<int>& marks);
// The same for a composed text: the marks become VariableNumberOfName of
// the row's variable. Nullopt on success, else the warning.
[[nodiscard]] std::optional<TChoiceMessage> AcceptComposedText(std::string_view text, std::vector<int>& marks);

// Checks of the external item, in order: the field to fix (0 alias, 1 name,
// 2 length) and its warning; nullopt when all pass.
struct TExternalItemRefusal {
  int field = 0;
  std::string text;
};
[[nodiscard]] std::optional<TExternalItemRefusal> CheckExternalItem(std::string_view alias, std::string_view name,
                                                                    std::string_view length);

}  // namespace pel::tableview
