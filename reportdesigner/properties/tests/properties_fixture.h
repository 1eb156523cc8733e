#pragma once
// A small design for the element-property tests: a definition with typed
// fields (text, memo, picture, formatted memo), two parameters, two user
// functions and one group, a design model over it and a host that plays the
// designer window (current element, marked elements, repaint log).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/forms/ElementPropertiesDialog.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/properties/ElementEditing.h"
#include "reportengine/definition/SestavaTyp.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner::properties::testing_support {

namespace re = pel::reportengine;

struct TypedDefinition : re::TSestavaTyp {
  std::vector<re::TFieldTypeS> types;
  std::string template_file;
  std::vector<std::string> pictures;
  re::TPicture photo;
  re::TFieldTypeS GetFieldDataType(int i) override {
    return i >= 0 && i < static_cast<int>(types.size()) ? types[static_cast<std::size_t>(i)]
                                                        : re::TFieldTypeS::ftsUnknown;
  }
  const re::TPicture* GetFieldPicture(int i) override {
    return GetFieldDataType(i) == re::TFieldTypeS::ftsGraphic ? &photo : nullptr;
  }
  std::string GetTemplateFileName() const override { return template_file; }
  void LoadPictureList(std::vector<std::string>& items) const override { items = pictures; }
};

// Fields: 0 Cislo (integer), 1 Poznamka (memo), 2 Foto (graphic),
// 3 Prijmeni (text), 4 Popis (formatted memo).
struct DesignFixture : ::testing::Test {
  TypedDefinition definition;
  std::unique_ptr<design::TDesignModel> model;
  design::DesignerSettings settings;
  platform::RecordingDialogHost* messages = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  std::unique_ptr<QWidget> window;
  TElementEditHost host;
  re::TSiReportElement* current = nullptr;
  std::vector<re::TSiReportElement*> marked;
  std::vector<re::TSiReportElement*> redrawn;
  int selection_cleared = 0;
  std::vector<std::string> hints;

  void SetUp() override {
    qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    messages = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    definition.SetFieldNames({"Cislo", "Poznamka", "Foto", "Prijmeni", "Popis"});
    definition.field_descriptions = {"Osobní číslo", "Poznámka", "Fotografie", "Příjmení", "Popis"};
    definition.field_captions = {"1042", "text poznámky", "", "Novák", "popis"};
    definition.types = {re::TFieldTypeS::ftsInteger, re::TFieldTypeS::ftsMemo, re::TFieldTypeS::ftsGraphic,
                        re::TFieldTypeS::ftsString, re::TFieldTypeS::ftsFmtMemo};
    definition.Parametry = {"2026", "leden"};
    model = std::make_unique<design::TDesignModel>(definition);
    model->designer_settings = &settings;
    model->functions.push_back({"Suma", "Součet", 0, "0", 0, "#1", 0, 15, 2, 2});
    model->functions.push_back({"Pocet", "Počet", 0, "0", 0, "1", 1, 15, 0, 2});
    model->AddGroup(0, "#4", true, 20, true, 20, false);
    window = std::make_unique<QWidget>();
    window->setWindowTitle("Oprava předlohy tiskové sestavy - Test");
    host.model = model.get();
    host.owner = window.get();
    host.current = [this] { return current; };
    host.marked = [this] { return marked; };
    host.redraw = [this](re::TSiReportElement& e) { redrawn.push_back(&e); };
    host.clear_selection = [this] { ++selection_cleared; };
    host.make_current = [this](re::TSiReportElement& e) { current = &e; };
    host.set_hint = [this](re::TSiReportElement&, const std::string& h) { hints.push_back(h); };
    host.kind_name = [](int kind) { return kind == 2 ? std::string("Položka tabulky") : "druh " + std::to_string(kind); };
  }
  void TearDown() override { forms::SetModalRunner({}); }

  // An element of a kind in the body.
  re::TSiReportElement& Add(int kind, int number = 0) {
    re::TSiReportElement& e =
        model->CreateElementFromLine(model->sections[2], "1,0,10,5,100,20,Arial,10,0,0,0,0,238,\"\",0,0,0,\"\",0,\"\"");
    e.kind = kind;
    e.number = number;
    return e;
  }
  [[nodiscard]] std::string LastStep() const { return model->History().Name(model->History().Current()); }
  [[nodiscard]] int Steps() const { return model->History().Count(); }
};

inline QStringList Items(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

// Replaces an edit's text by keys.
inline void Retype(QLineEdit* e, const char* text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, QString::fromUtf8(text));
}

// Clicks a check box or radio button on its box (a wide one takes clicks
// only on its box and caption).
inline void Tick(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Chooses an entry of a combo box by opening its list and clicking the row.
inline void ClickEntry(QComboBox* combo, int row) {
  combo->showPopup();
  QApplication::processEvents();
  QAbstractItemView* view = combo->view();
  const QModelIndex index = view->model()->index(row, 0);
  view->scrollTo(index);
  QApplication::processEvents();
  const QRect r = view->visualRect(index);
  if (view->viewport()->rect().contains(r.center())) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
  } else {
    // A long list that does not fit the screen: by keys, as a user would.
    view->setCurrentIndex(index);
    QTest::keyClick(view, Qt::Key_Return);
  }
  QApplication::processEvents();
}

// Runs the shown element dialog through work(dialog) and answers its
// result; any other dialog it opens goes to other (rejected without one).
inline void WorkDialog(const std::function<int(forms::TDlgKonfPrvku&)>& work, int* runs = nullptr,
                       const std::function<int(QDialog&)>& other = {}) {
  forms::SetModalRunner([work, runs, other](QDialog& d) {
    d.show();
    QApplication::processEvents();
    auto* k = dynamic_cast<forms::TDlgKonfPrvku*>(&d);
    if (!k) return other ? other(d) : static_cast<int>(QDialog::Rejected);
    if (runs) ++*runs;
    return work(*k);
  });
}

}  // namespace pel::reportdesigner::properties::testing_support
