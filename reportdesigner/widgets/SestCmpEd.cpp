/*
 * Shows a composite report and its parts as a two-level tree and hands a double-clicked part to a
 * callback. Setting the composite rebuilds the tree, and each defined part's row stores its
 * position in the composite's list. The double click reads that position back to find the item.
 * The dialog holds only a plain pointer, so the composite must outlive its use here, and a change
 * to its parts shows only after BuildTree.
 */
#include "reportdesigner/widgets/SestCmpEd.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "reportengine/run/CompositeReport.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportdesigner {

namespace {
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kPartRole = Qt::UserRole + 2;

// The index is not checked; it must be 0, 1 or 2, the same numbers the rows keep under kImageRole.
QIcon ImageListCmp(int index) {
  const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirIcon, QStyle::SP_FileIcon,
                                            QStyle::SP_MessageBoxWarning};
  return QApplication::style()->standardIcon(pixmaps[index]);
}
}  // namespace

TFormSestCmpEd::TFormSestCmpEd(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSestCmpEd"));
  setWindowTitle(QStringLiteral("Pravel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  model_ = new QStandardItemModel(this);
  TreeViewRep = new QTreeView(this);
  TreeViewRep->setObjectName(QStringLiteral("TreeViewRep"));
  TreeViewRep->setModel(model_);
  TreeViewRep->setHeaderHidden(true);
  TreeViewRep->setRootIsDecorated(false);
  TreeViewRep->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeViewRep->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(TreeViewRep);
  connect(TreeViewRep, &QTreeView::doubleClicked, this, [this] { TreeViewRepDblClick(); });
}

void TFormSestCmpEd::SetComposite(reportengine::TCompositeReportPravelTyp* composite) {
  composite_ = composite;
  BuildTree();
}

void TFormSestCmpEd::BuildTree() {
  TreeViewRep->setUpdatesEnabled(false);
  // Removes the old rows even when there is no composite, which leaves the tree empty.
  model_->clear();
  if (composite_) {
    auto* root = new QStandardItem(ImageListCmp(0), QString::fromStdString(composite_->Popis));
    root->setData(0, kImageRole);
    for (int i = 0; i < composite_->Reports.Count(); ++i) {
      reportengine::TCompositeItem& item = composite_->Reports.Items(i);
      QStandardItem* node = nullptr;
      if (item.Report) {
        // Loading the template makes the shown description current.
        if (auto* run = dynamic_cast<reportengine::TSestava*>(item.Report)) (void)run->LoadTemplate(false);
        node = new QStandardItem(ImageListCmp(1), QString::fromStdString(item.Report->Popis));
        node->setData(1, kImageRole);
        // The position in Reports, so undefined parts still count: with the second of three parts
        // undefined, the rows hold 0, nothing and 2.
        node->setData(i, kPartRole);
      } else {
        node = new QStandardItem(ImageListCmp(2), QStringLiteral("<nedefinovaná podsestava>"));
        node->setData(2, kImageRole);
      }
      root->appendRow(node);
    }
    model_->appendRow(root);
  }
  // The rows are new after each build and start collapsed, so they are opened again.
  TreeViewRep->expandAll();
  TreeViewRep->setUpdatesEnabled(true);
}

// A negative part asks for the composite's own row; a row that does not exist gives -1.
int TFormSestCmpEd::ImageIndexOf(int part) const {
  QStandardItem* root = model_->item(0);
  if (!root) return -1;
  QStandardItem* node = part < 0 ? root : root->child(part);
  return node ? node->data(kImageRole).toInt() : -1;
}

void TFormSestCmpEd::EditPart(reportengine::TCompositeItem* item) {
  // The callback is tested too, because calling an empty std::function throws.
  if (item && item->Report && OnEditReport) OnEditReport(*item->Report);
}

void TFormSestCmpEd::TreeViewRepDblClick() {
  if (!composite_ || model_->rowCount() == 0) return;
  const QModelIndex current = TreeViewRep->currentIndex();
  // Only a part (a row under the composite) opens a designer.
  if (!current.isValid() || !current.parent().isValid()) return;
  const QVariant part = current.data(kPartRole);
  // An undefined part has no stored position. Without this test toInt() would give 0 and the first
  // part would open instead.
  if (!part.isValid()) return;
  const int i = part.toInt();
  // The list may have become shorter since the tree was built, so the stored position is checked
  // again.
  if (i >= 0 && i < composite_->Reports.Count()) EditPart(&composite_->Reports.Items(i));
}

void InstallCompositeEditor(std::function<void(reportengine::TSestavaTyp&)> edit_report) {
  reportengine::SetCompositeEditor([edit_report](reportengine::TCompositeReportPravelTyp& composite) {
    // exec() returns only when the window is closed, so the form can live on the stack and point
    // to the caller's composite.
    TFormSestCmpEd form(QApplication::activeWindow());
    form.OnEditReport = edit_report;
    form.SetComposite(&composite);
    form.exec();
  });
}

}  // namespace pel::reportdesigner
