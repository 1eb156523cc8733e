/*
 * Builds the widgets that the course groups have in common and leaves their final placement to the
 * caller. BuildNavigator fills a row of buttons in nav_panel, BeginEditPanel prepares an empty
 * grid in edit_panel, and neither panel is put into the outer layout here. Both take their object
 * names from prefix, so it must be set first: "Multi" gives b_Multi_Zac.
 */
#include "editors/personnel/courses/forms/CourseGroupControls.h"

#include <initializer_list>

#include "payrolldata/codelists/NumberedCodeLists.h"

namespace pel::editors::personnel::courses {

namespace {
}  // namespace

QPushButton* NamedButton(const std::string& name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption));
  b->setObjectName(QString::fromStdString(name));
  return b;
}

// Each item carries the entry's number as its data, because null records are skipped and a
// position in the drop-down may then differ from that in the list. A null list leaves the
// drop-down empty.
void FillCodeCombo(QComboBox* combo, payrolldata::TExtObjectListCis* list) {
  combo->clear();
  for (int i = 0; list != nullptr && i < list->Count(); ++i)
    if (payrolldata::Type_Cis_obj* e = list->RecordAt(i)) combo->addItem(QString::fromStdString(e->GetContent()), e->GetNumber());
}

QHBoxLayout* TCourseGroupControls::BuildNavigator(QVBoxLayout* layout) {
  const auto name = [this](const char* part) { return "b_" + prefix + "_" + part; };
  hint = new QLabel(QStringLiteral("Pro aktivaci klikněte do tohoto rámečku"));
  hint->setObjectName(QString::fromStdString("L_" + prefix + "_Aktivace"));
  layout->addWidget(hint);
  nav_panel = new QWidget;
  nav_panel->setObjectName(QString::fromStdString("p_" + prefix + "_Navigator"));
  auto* nav = new QHBoxLayout(nav_panel);
  b_Zac = NamedButton(name("Zac"), "<<");
  b_Vzad = NamedButton(name("Vzad"), "<");
  counter = new QLabel;
  counter->setObjectName(QString::fromStdString("L_" + prefix + "_Ukaz"));
  b_Vpred = NamedButton(name("Vpred"), ">");
  b_Kon = NamedButton(name("Kon"), ">>");
  b_Editovat = NamedButton(name("Editovat"), "Editovat");
  b_Novy = NamedButton(name("Novy"), "Nový záznam");
  b_Zrus = NamedButton(name("Zrus"), "Zrušit záznam");
  for (QWidget* w : std::initializer_list<QWidget*>{b_Zac, b_Vzad, counter, b_Vpred, b_Kon, b_Editovat, b_Novy, b_Zrus})
    nav->addWidget(w);
  return nav;
}

// The three fields have no parent until the caller adds them to the returned grid, which makes
// edit_panel their owner.
QGridLayout* TCourseGroupControls::BeginEditPanel() {
  edit_panel = new QWidget;
  edit_panel->setObjectName(QString::fromStdString("p_" + prefix + "_Edit"));
  auto* edit = new QGridLayout(edit_panel);
  cb_Ciselnik = new QComboBox;
  cb_Ciselnik->setObjectName(QString::fromStdString("cb_" + prefix + "_Ciselnik"));
  cb_Firma = new QComboBox;
  cb_Firma->setObjectName(QString::fromStdString("cb_" + prefix + "_Firma"));
  se_Text = new QLineEdit;
  se_Text->setObjectName(QString::fromStdString("se_" + prefix + "_Text"));
  se_Text->setMaxLength(40);
  return edit;
}

}  // namespace pel::editors::personnel::courses
