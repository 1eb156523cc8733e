#pragma once
// What else a grid form may be opened from, beside a preset search text
// (core::TSetFomType): the lines a list screen hands over, or the grid form
// whose follow-up table it is. Either places the cursor once, at the first
// activation, as the form's FOpenSource.
#include <string>
#include <vector>

#include "core/recordlist/TObject.h"

namespace pel::tableview {

class THrprik;

// The first line is looked for in the column whose number the form's
// selection alias gives; the lines are used up once looked for.
struct TLinesOpenSource : core::TObject {
  std::vector<std::string> Lines;
};

// The parent's follow-up value is looked for in the column the form's
// selection alias names; the parent is also the form "Převzít" hands the
// chosen row back to.
struct TParentFormOpenSource : core::TObject {
  THrprik* Parent = nullptr;
};

}  // namespace pel::tableview
