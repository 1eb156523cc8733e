#pragma once
// What the courses page's groups and the course templates' groups share:
// the activation hint, the record navigator and the head of the edit panel
// (code list, detail text, firm), named after the group's prefix.

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

namespace pel::payrolldata {
class TExtObjectListCis;
}

namespace pel::editors::personnel::courses {

[[nodiscard]] QPushButton* NamedButton(const std::string& name, const char* caption);
// The code list's entries into the drop-down, each with its number.
void FillCodeCombo(QComboBox* combo, payrolldata::TExtObjectListCis* list);

struct TCourseGroupControls {
  std::string prefix;
  QLabel *hint = nullptr, *counter = nullptr;
  QWidget *nav_panel = nullptr, *edit_panel = nullptr;
  QPushButton *b_Zac = nullptr, *b_Vzad = nullptr, *b_Vpred = nullptr, *b_Kon = nullptr;
  QPushButton *b_Editovat = nullptr, *b_Novy = nullptr, *b_Zrus = nullptr;
  QComboBox *cb_Ciselnik = nullptr, *cb_Firma = nullptr;
  QLineEdit* se_Text = nullptr;

  // The hint and the navigator into `layout`; the caller may add to the
  // navigator's row before it puts `nav_panel` into the layout.
  QHBoxLayout* BuildNavigator(QVBoxLayout* layout);
  // The edit panel with its code list, firm and detail text (40
  // characters); the caller lays them out in the grid.
  QGridLayout* BeginEditPanel();
};

}  // namespace pel::editors::personnel::courses
