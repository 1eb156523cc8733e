#pragma once
// "Přidání externí položky": a column not taken from the item lists, given
// by its alias, name, length, definition set and whether it is numeric.
// After "Zrušit" (or closing otherwise) the alias is empty, so the caller
// adds nothing.

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pel::tableview {

class TFExternPolVyb : public QDialog {
  Q_OBJECT
 public:
  explicit TFExternPolVyb(QWidget* parent = nullptr);

  QLineEdit* LEAlias;
  QLineEdit* LbName;
  QLineEdit* LbDelka;
  QCheckBox* ChbIsNumVal;  // "je to numerická položka"
  QComboBox* CBDFD;        // DFT_Kmen, DFT_VP, DFT_Pers
  QPushButton* ButtonSave;
  QPushButton* ButtonCancel;

  // "Přidat": checks the fields in order; the first wrong one is warned
  // about and takes the focus.
  bool AcceptItem();

  [[nodiscard]] std::string Alias() const;
  [[nodiscard]] std::string Name() const;
  [[nodiscard]] std::string Length() const;
  [[nodiscard]] bool Numeric() const;
  // The definition file number of the chosen set: 1 for DFT_Kmen, 2 for
  // DFT_VP, 34 for DFT_Pers.
  [[nodiscard]] int DefinitionFile() const;

  void reject() override;
};

}  // namespace pel::tableview
