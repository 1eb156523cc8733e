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

  // Shows a note text the list has read for the current row.
  void ShowNoteText(const std::string& text);
  // Leaving the editor with an unsaved change asks "Chcete poznámku
  // uložit ? ": yes saves, no puts the shown text back. Leaving it for
  // "Uložit" asks nothing: the click saves.
  void LeaveEditor();
  // "Uložit": saves the editor's text; answers whether the note is stored.
  bool SaveNote();

  QPlainTextEdit* REPoznamka;
  QLabel* LbPocetZnaku;
  QPushButton* BtUlozitPoznamku;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TextChanged();
  void ShowCount(bool cut);
  // The editor's popup: "&Zpět", "Vyj&mout", "&Kopírovat", "&Vložit",
  // "&Font..." and "Tisk" (printed as "Poznámka(Tisk)").
  void AddPopupActions();

  TEmployeeNotes* notes_;
  bool loading_ = false;
  // The text last shown or saved, which a refused save puts back.
  QString shown_;
};

}  // namespace pel::codelists
