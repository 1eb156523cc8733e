#pragma once
// The pick lists of the code columns of the deviation screens: each code
// once as "code [abbreviation]" and its abbreviation, each line with the
// deviation definition it stands for, so a choice in one column fills the
// other.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::core {
class TObject;
}

namespace pel::payrolldata {
class TExtObjectListOdchylky;
class Type_Odchylka_obj;
}  // namespace pel::payrolldata

namespace pel::editors::deviations {

// The grid's unit of the code columns' look-up group (the list of deviation
// codes): the group fills its own two columns only.
inline constexpr std::uint8_t kDeviationCodeUnit = 22;

struct TDeviationCodePicks {
  // The grid keeps pointers to these lists; `group` is the look-up group of
  // the two code columns, empty until the lists are filled.
  std::vector<std::string> codes, abbreviations, group;
  std::vector<payrolldata::Type_Odchylka_obj*> definitions;

  void Fill(payrolldata::TExtObjectListOdchylky& list);
  [[nodiscard]] payrolldata::Type_Odchylka_obj* At(int index) const;
  // Whether a typed code is one of the list's; true while the list is not
  // filled (nothing to hold it against).
  [[nodiscard]] bool Holds(const std::string& typed_code) const;
  [[nodiscard]] static bool IsCodeColumn(const std::string& ident);
  // The cell text of a picked definition; false when `object` is none.
  static bool CellText(core::TObject* object, const std::string& alias, std::string& text);
};

}  // namespace pel::editors::deviations
