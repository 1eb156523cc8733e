#pragma once
// The new-report wizard's dialog "Návrh nové předlohy": the person moves
// field names from the available list into the chosen list, orders them by
// dragging, picks the column or the row style and the label options; the
// designer window then lets the layout proposal write the definition.

#include <QDialog>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "reportdesigner/wizard/NewReportWizard.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace pel::reportengine {
class TSestavaTyp;
}

namespace pel::reportdesigner::wizard {

// The chosen list: a name pressed with the left button can be dragged onto
// another name of the same list, which moves it there.
class TDstListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TDstListBox(QWidget* parent = nullptr);
  // Whether a drag from `source` may drop at `pos` (viewport coordinates):
  // only from this list, over an existing name other than the dragged one.
  [[nodiscard]] bool DragOver(const QWidget* source, const QPoint& pos) const;
  // Moves the dragged name to the name at `pos`.
  void DragDrop(const QPoint& pos);
  [[nodiscard]] int DragIndex() const { return drag_index_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int drag_index_ = -1;
};

class TDlgNovaSestava : public QDialog {
  Q_OBJECT
 public:
  // The dialog's modal results.
  enum : int { mrOk = 1, mrCancel = 2, mrNo = 7 };

  explicit TDlgNovaSestava(QWidget* parent = nullptr);

  // The state the designer window sets before showing: every field name
  // available, none chosen, labels on, the name binding from the designer
  // settings, the column style.
  void Fill(const WizardSource& source, bool refer_by_name);
  [[nodiscard]] WizardChoice Choice() const;
  [[nodiscard]] bool ColumnStyle() const;

  void IncludeBtnClick();
  void ExcludeBtnClick();
  void IncAllBtnClick();
  void ExcAllBtnClick();
  void SetButtons();

  // Called by "&Formát papíru": the designer window opens its report
  // settings at the paper page.
  std::function<void()> OnPaperFormat;

  QListWidget* SrcList = nullptr;
  TDstListBox* DstList = nullptr;
  QLabel* SrcLabel = nullptr;
  QLabel* DstLabel = nullptr;
  QPushButton* IncludeBtn = nullptr;
  QPushButton* IncAllBtn = nullptr;
  QPushButton* ExcludeBtn = nullptr;
  QPushButton* ExAllBtn = nullptr;
  QToolButton* SBSloupec = nullptr;
  QToolButton* SBRadek = nullptr;
  QCheckBox* CBSledovatPodle = nullptr;
  QCheckBox* CBPopisyPolozek = nullptr;
  QCheckBox* CBPopisyTextem = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* RucneBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  // Closing with OK is refused while nothing is chosen.
  void done(int result) override;
  // The window's close box answers Cancel.
  void reject() override;

 protected:
  // The Cancel key means "&Ručně".
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void MoveSelected(QListWidget* from, QListWidget* to);
  void SetItem(QListWidget* list, int index);
};

}  // namespace pel::reportdesigner::wizard
