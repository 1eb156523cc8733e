// The composite report's part tree: the parts with their descriptions and
// images, an undefined part, and the designer opened from a part only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include "reportdesigner/widgets/SestCmpEd.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/run/CompositeReport.h"
#include "reportengine/run/TSestava.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reportdesigner {
namespace {

using reportengine::TCompositeReportPravel;
using reportengine::TSestava;
using reportengine::TSestavaTyp;

void MakePart(TSestava& r, const std::string& popis) {
  r.SetPredloha({"I,2,0,726,100,0,0,0,0,1,0"});
  r.IsStored = true;
  r.Popis = popis;
}

QStringList Rows(const QTreeView& tree) {
  QStringList rows;
  const QAbstractItemModel* m = tree.model();
  const QModelIndex root = m->index(0, 0);
  rows << root.data().toString();
  for (int i = 0; i < m->rowCount(root); ++i) rows << m->index(i, 0, root).data().toString();
  return rows;
}

TEST(CompositeEditor, TheTreeShowsThePartsAndOnlyADefinedPartOpensItsDesigner) {
  qt_test_app();
  TSestava a, b;
  MakePart(a, "Výplatní listina");
  MakePart(b, "Rekapitulace");
  TCompositeReportPravel composite;
  composite.Reports.Add(&a);
  composite.Reports.Add(nullptr);
  composite.Reports.Add(&b, true);

  TFormSestCmpEd form;
  EXPECT_EQ(form.windowTitle(), "Pravel");
  std::vector<TSestavaTyp*> opened;
  form.OnEditReport = [&opened](TSestavaTyp& r) { opened.push_back(&r); };
  form.SetComposite(&composite);
  EXPECT_EQ(Rows(*form.TreeViewRep), (QStringList{"Složená tisková úloha PRAVEL", "Výplatní listina",
                                                  "<nedefinovaná podsestava>", "Rekapitulace"}));
  EXPECT_EQ(form.ImageIndexOf(-1), 0);
  EXPECT_EQ(form.ImageIndexOf(0), 1);
  EXPECT_EQ(form.ImageIndexOf(1), 2);
  EXPECT_TRUE(form.TreeViewRep->isExpanded(form.TreeViewRep->model()->index(0, 0)));

  // Double clicks: the composite and the undefined part open nothing.
  const QModelIndex root = form.TreeViewRep->model()->index(0, 0);
  for (const QModelIndex& at : {root, form.TreeViewRep->model()->index(1, 0, root),
                                form.TreeViewRep->model()->index(2, 0, root)}) {
    form.TreeViewRep->setCurrentIndex(at);
    form.TreeViewRepDblClick();
  }
  EXPECT_EQ(opened, (std::vector<TSestavaTyp*>{&b}));

  // A removed report leaves its part undefined.
  composite.Notification(&b);
  form.BuildTree();
  EXPECT_EQ(form.ImageIndexOf(2), 2);
  EXPECT_EQ(Rows(*form.TreeViewRep).back(), "<nedefinovaná podsestava>");
  form.EditPart(nullptr);
  EXPECT_EQ(opened.size(), 1u);

  // The composite's Edit shows the editor modally and answers 0.
  InstallCompositeEditor();
  QString shown;
  QTimer::singleShot(0, [&shown] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = w->objectName();
      w->close();
    }
  });
  EXPECT_EQ(composite.Edit(), reportengine::TSestError::seOK);
  EXPECT_EQ(shown, "FormSestCmpEd");
  reportengine::SetCompositeEditor({});
  // Loading the parts' templates set the page settings.
  reportengine::ResetPageSettings();
}

}  // namespace
}  // namespace pel::reportdesigner
