#pragma once
// The page "Poznámka" of the employee list: the editor of the current
// row's note and its "Uložit" button. The editor takes at most 508
// characters and says so: what goes beyond is not taken and the counter
// below the editor tells why, so no text is lost silently at the save.

#include <QWidget>

#include "codelists/engine/EmployeeNotes.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pel::codelists {

class TEmployeeNotePage : public QWidget {
  Q_OBJECT
 public:
  TEmployeeNotePage(TEmployeeNotes* notes, QWidget* parent = nullptr);

  // Shows the note of a row (its key as the list gives it).
  void ShowRow(const std::string& key);
  // "Uložit": saves the editor's text; answers whether the note is stored.
  bool SaveNote();

  QPlainTextEdit* REPoznamka;
  QLabel* LbPocetZnaku;
  QPushButton* BtUlozitPoznamku;

 private:
  void TextChanged();
  void ShowCount(bool cut);

  TEmployeeNotes* notes_;
  bool loading_ = false;
};

}  // namespace pel::codelists
