#pragma once
// The editor of one confirmation of taxable income ("Aktualizace potvrzení
// o zdanitelných příjmech"): the form's fields over a panel that the scroll
// bar moves. It opens read-only; "Editovat" takes the confirmation file for
// writing, "Uložit" checks the children and disability rows and writes the
// record back through the list (the list makes the generated file the
// edited one when it closes).


#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "ui/dialogs/ScrolledRecordEditor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace pel::reports {

inline constexpr const char* kIncomeConfirmationEditorCaption = "Aktualizace potvrzení o zdanitelných příjmech";
// "Editovat" while another user holds the file.
inline constexpr const char* kIncomeConfirmationBusyText = "S daty se již pracuje nebo jiná chyba";

class TF_24PZP : public ::ui::TScrolledRecordEditor<::pel::payrolldata::TExtObjectListPotZdP> {
  Q_OBJECT
 public:
  // The record must belong to the list; both outlive the form.
  TF_24PZP(payrolldata::TExtObjectListPotZdP& list, payrolldata::Type_PotZdP_obj& record, QWidget* owner = nullptr);
  ~TF_24PZP() override;

  [[nodiscard]] bool IsReadOnly() const { return read_only_; }

  bool Save(bool close_after) override;
  // The checks of the children and disability rows (none while read-only);
  // the first failure shows its message and takes the focus.
  bool CheckBeforeSave();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void EnableFields(bool on) override;

 private:
  enum class Kind { Text, Number, Date, Month, Degree };
  struct Bound {
    QWidget* widget;
    Kind kind;
    std::function<std::string()> load;
    std::function<void(const std::string&)> store;
  };
  struct RadioPair {
    QRadioButton* first;
    QRadioButton* second;
    int code;
  };
  QWidget* Add(const char* name, Kind kind, std::function<std::string()> load,
               std::function<void(const std::string&)> store);
  void BuildControls();
  void LoadControls();
  void StoreControls();
  void UpdateSums();
  void UpdateDisabilityYear(int row);
  bool Refuse(const char* name, const std::string& text);
  [[nodiscard]] std::string TextOf(const char* name) const;
  [[nodiscard]] std::int32_t NumberOf(const char* name) const;

  payrolldata::Type_PotZdP_obj& record_;
  std::vector<Bound> bound_;
  std::map<std::string, QWidget*> controls_;
  std::vector<RadioPair> radios_;
};

// Opens the editor modally on the first confirmation of the list screen's
// confirmation list whose number (item 5574) is the key; nothing (and no
// message) when there is none.
void ShowIncomeConfirmationEditor(payrolldata::TExtObjectListPotZdP& list, std::int32_t key);

// What opens the editor, for the list screen's tests: the default shows it
// modally.
using TIncomeConfirmationEditorHook = std::function<void(TF_24PZP& form)>;
TIncomeConfirmationEditorHook SetIncomeConfirmationEditorHook(TIncomeConfirmationEditorHook hook);

}  // namespace pel::reports
