#pragma once
// The editor of one withholding income confirmation ("Aktualizace potvrzení
// o zdanitelných příjmech - srážková daň"): the twelve fields of the
// confirmation over a panel that the scroll bar moves, with the company and
// the user who fills it in read-only beside them. It opens read-only;
// "Editovat" takes the confirmation file for writing and "Uložit" writes
// the record back at its own position through the list (the list makes
// the generated file the edited one when it closes).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "ui/dialogs/ScrolledRecordEditor.h"

class QWidget;

namespace pel::reports::withholdingconfirmforms {

inline constexpr const char* kWithholdingEditorCaption =
    "Aktualizace potvrzení o zdanitelných příjmech - srážková daň";
// "Editovat" while the file cannot be taken for writing (another user holds it).
inline constexpr const char* kWithholdingEditorBusyText = "S daty se již pracuje nebo jiná chyba";

class TF_21PZPs : public ::ui::TScrolledRecordEditor<::pel::payrolldata::TExtObjectListPotZdPs> {
  Q_OBJECT
 public:
  // The record must belong to the list; both outlive the form.
  TF_21PZPs(payrolldata::TExtObjectListPotZdPs& list, payrolldata::Type_PotZdPs_obj& record, QWidget* owner = nullptr);
  ~TF_21PZPs() override;

  [[nodiscard]] bool IsViewOnly() const { return read_only_; }

  // False when the write failed (the form stays modified).
  bool Save(bool closing) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void EnableFields(bool on) override;

 private:
  struct Bound {
    QWidget* widget;
    std::function<std::string()> load;
    std::function<void(const std::string&)> store;
  };
  void BuildControls();
  void LoadControls();
  void StoreControls();

  payrolldata::Type_PotZdPs_obj& record_;
  std::vector<Bound> bound_;
  std::map<std::string, QWidget*> controls_;
};

// Opens the editor modally on the first confirmation of the list with the
// personal number (item 8015); nothing when there is none.
void ShowWithholdingConfirmationEditor(payrolldata::TExtObjectListPotZdPs& list, std::int32_t personal_number);

// What shows the editor, for tests: the default shows it modally.
using TWithholdingEditorHook = std::function<void(TF_21PZPs& form)>;
TWithholdingEditorHook SetWithholdingEditorHook(TWithholdingEditorHook hook);

}  // namespace pel::reports::withholdingconfirmforms
