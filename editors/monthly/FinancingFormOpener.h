#pragma once
// Opens the financing form of one employee (the sources his wages are paid
// from) for the row action of the staff-financing list: the form reads the
// context set here, steps through the calling list's employees when it has
// more than one, and is shown modally.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors {

inline constexpr const char* kFinancingFormCaption = "P104 - financování zaměstnance";

// What the form reads, set anew at each opening.
struct TFinancingFormContext {
  tableview::TExtTableIndexFilter* data = nullptr;
  std::int32_t employee_id = 0;
  bool state_out = false;
  const std::vector<std::string>* order = nullptr;  // the calling list's employees in row order
  int position = 0;
  pel::master::Type_Kmen_obj* master = nullptr;     // the employee found
};
[[nodiscard]] const TFinancingFormContext& FinancingFormContext();

// The financing form itself belongs to the statistical statements; it
// registers its maker here.
class TFormP104Financovani : public QDialog {
 public:
  using QDialog::QDialog;
  // The previous and next buttons.
  virtual void SetSteppingEnabled(bool enabled) = 0;
};
using TFinancingFormMaker = std::function<std::unique_ptr<TFormP104Financovani>()>;
void SetFinancingFormMaker(TFinancingFormMaker maker);

inline constexpr const char* kFinancingFormMissing =
    "Formulář P104 - financování zaměstnance není v této verzi programu k dispozici.";

// Nothing for employee 0 or an employee the data object's list does not
// hold; otherwise the form, captioned, stepping only with an order list of
// more than one entry, shown modally.
void OpenEmployeeFinancingForm(tableview::TExtTableIndexFilter* data, std::int32_t employee_id,
                               const std::vector<std::string>* order, int position);

}  // namespace pel::editors
