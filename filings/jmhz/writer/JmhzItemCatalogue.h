#pragma once
// What the JMHZ writer asks of the item catalogue: an item's definition by
// code (title for the messages, data type for the "0" rule) and the
// obligation letter of an item number in a person-form kind. The writer
// holds the catalogue through this interface, so the catalogue of the
// filing editors is plugged in wherever it is built.

#include <string>
#include <string_view>

namespace pel::filings::jmhz::writer {

// The code a catalogue answers for an item it does not know.
inline constexpr std::string_view kUnknownItemCode = "99";

struct TJmhzItemDefinition {
  std::string Code{kUnknownItemCode};
  std::string Title = "def";
  // "číselník", "text", "číslo", "čísloR", "datum", "datumčas", "příznak".
  std::string DataType = "text";
};

class IJmhzItemCatalogue {
 public:
  virtual ~IJmhzItemCatalogue() = default;
  // The definition of the code, person items first; the placeholder
  // definition (code "99") when there is none.
  [[nodiscard]] virtual TJmhzItemDefinition FindItem(std::string_view code) const = 0;
  // "P", "S", "N" or "Z" of the item number for the form kind 0 .. 7; "Z"
  // for a number the table lacks.
  [[nodiscard]] virtual char ObligationLetter(int form_kind, int item_number) const = 0;
};

// The item number of a code: the decimal text before the first "_" (the
// whole code without one); 0 when that is no whole number.
[[nodiscard]] int ItemNumberOfCode(std::string_view code);

}  // namespace pel::filings::jmhz::writer
