#pragma once
// The editor of a composite report's parts: a read-only tree of the
// composite and its parts; a double click on a defined part opens that
// part's designer. The parts themselves are set up by the form holding the
// composite; this window changes nothing.

#include <QDialog>
#include <functional>

class QStandardItemModel;
class QTreeView;

namespace pel::reportengine {
class TCompositeItem;
class TCompositeReportPravelTyp;
class TSestavaTyp;
}  // namespace pel::reportengine

namespace pel::reportdesigner {

class TFormSestCmpEd : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSestCmpEd(QWidget* parent = nullptr);

  QTreeView* TreeViewRep;

  // Keeps the composite and builds the tree.
  void SetComposite(reportengine::TCompositeReportPravelTyp* composite);
  void BuildTree();
  // Opens the designer of the item's report; nothing without an item.
  void EditPart(reportengine::TCompositeItem* item);
  void TreeViewRepDblClick();

  // The tree's image of a row: 0 the composite, 1 a defined part, 2 an
  // undefined part.
  [[nodiscard]] int ImageIndexOf(int part) const;

  // Opens the designer of a report; none by default.
  std::function<void(reportengine::TSestavaTyp&)> OnEditReport;

 private:
  QStandardItemModel* model_;
  reportengine::TCompositeReportPravelTyp* composite_ = nullptr;
};

// Makes `Edit` of every composite report show this editor modally.
void InstallCompositeEditor(std::function<void(reportengine::TSestavaTyp&)> edit_report = {});

}  // namespace pel::reportdesigner
