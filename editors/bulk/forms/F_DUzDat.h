#pragma once
// "Uživatelská data" (TF_DUzivDat): the company defines its twenty
// user-defined employee items, one panel per item (P_01 to P_20) with the
// row check box, the name and the four values' use flags and captions.
// A read-only form (no right, or the file held by another editor) keeps its
// controls usable but never writes.

#include <QDialog>
#include <array>

#include "payrolldata/userdata/UserDataDefinitions.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace pel::editors::bulk {

class TF_DUzivDat : public QDialog {
 public:
  TF_DUzivDat(payrolldata::TDefUzivData& definitions, bool read_only, QWidget* parent = nullptr);
  [[nodiscard]] bool ReadOnly() const { return read_only_; }
  [[nodiscard]] bool Modified() const { return modified_; }
  // Takes the controls into the definitions and writes them; true when the
  // save counts as done.
  bool SaveUserDataDefinitions();
  void done(int result) override;

 private:
  struct TRow {
    QWidget* panel = nullptr;
    QCheckBox* used = nullptr;
    QLineEdit* name = nullptr;
    std::array<QCheckBox*, 4> flags{};
    std::array<QLineEdit*, 4> captions{};
  };
  void ApplyVisibility(const TRow& row);
  void MarkModified();

  payrolldata::TDefUzivData& definitions_;
  bool read_only_;
  bool modified_ = false;
  bool closing_ = false;
  std::array<TRow, payrolldata::kUserDataItems> rows_{};
  QAction* save_ = nullptr;
};

// The form as the dispatcher opens it: loads the definitions, decides the
// access, shows the form modally and closes the file.
void OpenUserDataForm();

}  // namespace pel::editors::bulk
