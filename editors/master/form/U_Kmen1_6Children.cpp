// The month grid of the page "Děti": its three views (basic, overview,
// corrections), switched by two buttons whose captions hold the view.
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/master/engine/ChildMonthGrid.h"
#include "editors/master/engine/EditorChecks.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "records/controls/DFDEdit.h"

namespace pel::editors::master {

namespace {

constexpr int kChildRowCount = 12;

// In a QFormLayout the label and the field form one row, so hiding only the field would leave its
// label standing. The layout is used only when it holds the widget directly; otherwise the widget
// alone is switched. A null widget is ignored, so callers can pass the result of a lookup
// unchecked.
void set_row_visible(QWidget* w, bool visible) {
  if (w == nullptr) return;
  if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget() ? w->parentWidget()->layout() : nullptr);
      form != nullptr && form->indexOf(w) >= 0) {
    form->setRowVisible(w, visible);
    return;
  }
  w->setVisible(visible);
}

// Yields 0 when the widget is null or not a TDFDCmbBxEdit.
int number_of(QWidget* w) {
  auto* combo = dynamic_cast<records::TDFDCmbBxEdit*>(w);
  return combo != nullptr ? combo->SelectedNumber() : 0;
}

}  // namespace

// The two buttons are created together or, without S_Deti, not at all, which is why testing one
// pointer for null covers both.
void TF_Aktualizace_kmene::BuildChildGridButtons() {
  auto* children = findChild<QWidget*>("S_Deti");
  if (children == nullptr) return;
  b_DetiPrehled = new QPushButton(QString::fromUtf8("Přehled"), children);
  b_DetiPrehled->setObjectName("b_DetiPrehled");
  b_DetiOpravy = new QPushButton(QString::fromUtf8("Opravy"), children);
  b_DetiOpravy->setObjectName("b_DetiOpravy");
  b_DetiOpravy->setEnabled(false);
  // The cast is unchecked, so S_Deti must already carry a QVBoxLayout here.
  auto* layout = static_cast<QVBoxLayout*>(children->layout());
  // Both go in at index 0, so the one inserted last, b_DetiPrehled, ends up on top.
  layout->insertWidget(0, b_DetiOpravy);
  layout->insertWidget(0, b_DetiPrehled);
  connect(b_DetiPrehled, &QPushButton::clicked, this, [this] { b_DetiPrehledClick(); });
  connect(b_DetiOpravy, &QPushButton::clicked, this, [this] { b_DetiOpravyClick(); });
}

void TF_Aktualizace_kmene::OpenChildMonthGrid() {
  // Runs before the null test so that the month columns are hidden even when there are no buttons.
  ShowChildMonthColumns(false, false);
  if (b_DetiPrehled == nullptr) return;
  // The editor is reused: the captions of the previous employee's view
  // would otherwise stand over a basic grid, and "Základ" would judge a
  // corrections view that is not on.
  b_DetiPrehled->setText(QString::fromUtf8("Přehled"));
  // The caption depends on cb_PracStav, so that combo must hold the current employee's value by
  // now.
  b_DetiOpravy->setText(ChildCorrectionsCaption());
  b_DetiOpravy->setEnabled(false);
  // The children of a concurrent employment are kept on the main one.
  auto* concurrent = dynamic_cast<records::TDFDYesNoEdit*>(Named("yn_Soubeh"));
  b_DetiPrehled->setEnabled(concurrent == nullptr || !concurrent->IsYes());
}

QString TF_Aktualizace_kmene::ChildCorrectionsCaption() {
  return number_of(Named("cb_PracStav")) == 10 ? QString::fromUtf8("Úprava") : QString::fromUtf8("Opravy");
}

// The caption is the only record of this state: any text other than the two idle captions means
// corrections are on. Both are tested, not just the one that fits cb_PracStav now, and a new idle
// caption would have to be added here.
bool TF_Aktualizace_kmene::ChildCorrectionsOn() const {
  return b_DetiOpravy != nullptr && b_DetiOpravy->text() != QString::fromUtf8("Opravy") &&
         b_DetiOpravy->text() != QString::fromUtf8("Úprava");
}

void TF_Aktualizace_kmene::ShowChildMonthColumns(bool show, bool corrections) {
  const TChildMonthGrid grid = ChildMonthGridOf(number_of(Named("cb_PracStav")), processing_month_,
                                                number_of(Named("cb_UplatneniSlevy")), show, corrections,
                                                session_.ReadOnlyMode);
  for (int i = 1; i <= kChildRowCount; ++i) {
    for (int m = 1; m <= kChildMonthColumns; ++m) {
      // Months count from 1 and cells from 0, so month 3 reads cells[2].
      const bool visible = grid.cells[static_cast<std::size_t>(m - 1)].visible;
      set_row_visible(Named(QString("cb_MesVyseDanZvyh_%1_%2").arg(i).arg(m)), visible);
      set_row_visible(Named(QString("yn_SlevaNaDeti_ZTPP_%1_%2").arg(i).arg(m)), visible);
    }
  }
  // Must follow the loop, because locking skips cells that are hidden.
  SetChildMonthCellsEditable(corrections);
}

void TF_Aktualizace_kmene::SetChildMonthCellsEditable(bool corrections) {
  const TChildMonthGrid grid = ChildMonthGridOf(number_of(Named("cb_PracStav")), processing_month_,
                                                number_of(Named("cb_UplatneniSlevy")), true, corrections,
                                                session_.ReadOnlyMode);
  for (int i = 1; i <= kChildRowCount; ++i) {
    for (int m = 1; m <= kChildMonthColumns; ++m) {
      QWidget* mark = Named(QString("yn_SlevaNaDeti_ZTPP_%1_%2").arg(i).arg(m));
      // Only the cells shown are locked or freed.
      if (mark == nullptr || mark->isHidden()) continue;
      // first_column counts from 1 like m: with a value of 4, months 1 to 3 stay read-only
      // whatever their cells say.
      const bool editable = m >= grid.first_column && grid.cells[static_cast<std::size_t>(m - 1)].editable;
      SetControlReadOnly(mark, !editable);
      SetControlReadOnly(Named(QString("cb_MesVyseDanZvyh_%1_%2").arg(i).arg(m)), !editable);
    }
  }
}

// The caption names the view a click leads to, so "Přehled" means the basic view is showing now.
void TF_Aktualizace_kmene::b_DetiPrehledClick() {
  if (b_DetiPrehled->text() == QString::fromUtf8("Přehled")) {
    ShowChildMonthColumns(true, false);
    b_DetiPrehled->setText(QString::fromUtf8("Základ"));
    b_DetiOpravy->setEnabled(!session_.ReadOnlyMode);
    return;
  }
  // Checked before anything changes, so a failed check leaves the corrections view, its values and
  // both captions as they were.
  if (ChildCorrectionsOn() && !ValidChildMonthsLeft()) return;
  ShowChildMonthColumns(false, false);
  b_DetiPrehled->setText(QString::fromUtf8("Přehled"));
  b_DetiOpravy->setText(ChildCorrectionsCaption());
  b_DetiOpravy->setEnabled(false);
}

void TF_Aktualizace_kmene::b_DetiOpravyClick() {
  if (!ChildCorrectionsOn()) {
    ShowChildMonthColumns(true, true);
    // This text is what makes ChildCorrectionsOn() true, so the next click takes the path back to
    // the overview.
    b_DetiOpravy->setText(QString::fromUtf8("Přehled"));
    return;
  }
  if (!ValidChildMonthsLeft()) return;
  ShowChildMonthColumns(true, false);
  b_DetiPrehled->setText(QString::fromUtf8("Základ"));
  b_DetiOpravy->setText(ChildCorrectionsCaption());
}

}  // namespace pel::editors::master
