#pragma once
// The deduction kinds a run of the debt-deduction lists takes, as the user
// types them ("1,10,22", "-22" for all but 22, "*" for all), and the test
// the deduction loader asks of every record.

#include <optional>
#include <string>
#include <vector>

namespace pel::reports::deductions {

// What one typed text says. `entries` is the kind list the test reads:
// {"*"} all kinds, {"0"} none, a leading "--" when the list names the kinds
// to leave out. `invalid` holds the entry that is no number (the text must
// be asked again).
struct TKindListParse {
  std::vector<std::string> entries;
  std::optional<std::string> invalid;
};

// Splits a comma text: commas and blanks separate entries, double quotes
// enclose one (with "" for a quote inside).
[[nodiscard]] std::vector<std::string> SplitCommaText(const std::string& text);
// The typed text, trimmed of blanks and outer commas, read into the list;
// an empty text gives an empty list.
[[nodiscard]] TKindListParse ParseDeductionKindText(const std::string& typed);
// Asks for the kinds until the text reads ("Zadaný výběr ... je nesprávný"
// otherwise). Nothing, after "Nejsou vybrány žádné druhy srážek, sestava se
// nevytvoří.", when the user cancels or types 0.
[[nodiscard]] std::optional<std::vector<std::string>> AskDeductionKinds();
// Whether a deduction of `kind` passes the list.
[[nodiscard]] bool DeductionKindAccepted(const std::vector<std::string>& list, int kind);

}  // namespace pel::reports::deductions
