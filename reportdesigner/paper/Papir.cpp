/*
 * Builds the stack of section panels from a design and keeps its geometry in step with zoom, paper
 * width and section heights. A section's position in sections_ is its identity: 0 to 4 are the
 * standard sections and each group then adds a header and a footer, so the standard ones have to
 * be added first and the groups in number order. Width and zoom changes go through SetZoom, which
 * sizes the panels and ends in Arrange; a height drag in a panel reaches Arrange through its
 * callback.
 */
#include "reportdesigner/paper/Papir.h"

#include <QScrollBar>

#include <algorithm>

#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/SesPrvek.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/definition/SiReportElement.h"

namespace pel::reportdesigner::paper {

namespace {

struct StandardSection {
  const char* caption;
  QColor colour;
};

// n must be 0 to 4; nothing is checked here, and both callers test the range first.
const StandardSection& Standard(int n) {
  static const StandardSection kSections[5] = {{"Začátek sestavy", QColor(0, 0, 255)},
                                               {"Hlava stránky", QColor(255, 0, 255)},
                                               {"Tělo sestavy", QColor(255, 0, 0)},
                                               {"Konec sestavy", QColor(0, 0, 255)},
                                               {"Pata stránky", QColor(255, 0, 255)}};
  return kSections[n];
}

}  // namespace

QString StandardSectionCaption(int n) {
  if (n < 0 || n > 4) return {};
  return QString::fromUtf8(Standard(n).caption);
}

TPapir::TPapir(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

// The panels and element controls are children and go with the paper's
// owner; the two lists only name them.
TPapir::~TPapir() = default;

// Adds the panel to the list but neither sizes its width nor stacks it; that waits for the next
// SetZoom.
TOddil* TPapir::NewSection(const QString& caption, QColor colour, int index, int height, bool visible) {
  auto* s = new TOddil(this);
  s->caption = caption;
  s->caption_colour = colour;
  s->IndexOdd = index;
  s->host = host_;
  s->on_height_changed = [this] { Arrange(); };
  s->SetSectionHeight(height);
  s->setVisible(visible);
  sections_.push_back(s);
  return s;
}

void TPapir::SetHost(TPaperHost* h) {
  host_ = h;
  // Panels made later take host_ in NewSection, so the host can be set before or after the
  // sections are added.
  for (TOddil* s : sections_) s->host = h;
}

TOddil* TPapir::AddSection(int n) {
  if (n < 0 || n > 4) return nullptr;
  return NewSection(StandardSectionCaption(n), Standard(n).colour, n, kStartSectionHeight, true);
}

// Group numbers count from 0 but captions from 1: group 1 is captioned 2 and gets indexes 7 and 8.
// The indexes match the list positions only if groups arrive in order after the five standard
// sections.
void TPapir::AddGroupSections(const design::TPolSkupE& group) {
  const QString number = QString::number(group.number + 1);
  // Group sections keep the default green caption.
  const QColor green(0, 128, 0);
  NewSection(QString::fromUtf8("Začátek skupiny ") + number, green, 2 * group.number + 5,
             group.header.height, group.header.visible);
  NewSection(QString::fromUtf8("Konec skupiny ") + number, green, 2 * group.number + 6,
             group.footer.height, group.footer.visible);
  SetZoom(zoom_);
}

void TPapir::AddElement(TOddil* section, TSesPrvek* element) {
  // A section of another paper is refused, so the paper's element list and those of its sections
  // stay in step.
  if (!section || !element || std::find(sections_.begin(), sections_.end(), section) == sections_.end()) return;
  if (element->parentWidget() != section) element->setParent(section);
  if (std::find(elements_.begin(), elements_.end(), element) == elements_.end()) elements_.push_back(element);
  section->AddElement(element);
  element->SetZoom(zoom_);
  // Needed even for a control that was visible before, since setParent hides a widget.
  element->show();
}

// Every section is asked, as removing an unlisted element does nothing. The control itself is not
// deleted.
void TPapir::RemoveElement(TSesPrvek* element) {
  elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
  for (TOddil* s : sections_) s->RemoveElement(element);
}

TSesPrvek* TPapir::Element(int i) const {
  if (i < 0 || i >= ElementCount()) return nullptr;
  return elements_[static_cast<std::size_t>(i)];
}

TOddil* TPapir::Section(int i) const {
  if (i < 0 || i >= SectionCount()) return nullptr;
  return sections_[static_cast<std::size_t>(i)];
}

// Only the section that lists the element acts; the order of the paper's own list does not change.
void TPapir::ChangeZOrder(TSesPrvek* element, bool to_front) {
  for (TOddil* s : sections_) s->ChangeZOrder(element, to_front);
}

void TPapir::SetPaperWidth(int units) {
  paper_width_ = units;
  SetZoom(zoom_);
}

// Also the way to refresh the layout at an unchanged zoom. Panels are one pixel narrower than the
// paper: width 800 at zoom 1 gives a paper of 800 pixels and panels of 799. Arrange comes last
// because it needs the new panel heights.
void TPapir::SetZoom(float zoom) {
  zoom_ = zoom;
  const int w = pel::reportengine::RoundHalfEvenInt(static_cast<double>(zoom) * paper_width_);
  setFixedWidth(std::max(w, 1));
  for (TOddil* s : sections_) {
    s->move(0, s->y());
    s->setFixedWidth(std::max(w - 1, 1));
    s->SetSectionWidth(paper_width_);
    s->SetZoom(zoom);
  }
  Arrange();
}

void TPapir::Arrange() {
  // With 9 sections there are 2 groups and the order is 0, 1, 5, 7, 2, 8, 6, 3, 4, so footers
  // close the groups from the inside out. With fewer than 5 sections the loops do not run and add
  // skips the missing positions.
  const int groups = (SectionCount() - 5) / 2;
  std::vector<TOddil*> order;
  auto add = [&](int position) {
    if (TOddil* s = Section(position)) order.push_back(s);
  };
  add(0);
  add(1);
  for (int g = 0; g < groups; ++g) add(2 * g + 5);
  add(2);
  for (int g = groups - 1; g >= 0; --g) add(2 * g + 6);
  add(3);
  add(4);
  int y = 0;
  for (TOddil* s : order) {
    // isHidden() rather than isVisible(): until the paper itself is shown, isVisible() is false
    // for every panel and the stack would come out empty.
    if (s->isHidden()) continue;
    s->move(0, y);
    y += s->PixelHeight();
  }
  // Five visible panels of 43 units at zoom 1 take 5 * 59 = 295 pixels, giving a paper height of
  // 296.
  setFixedHeight(y + 1);
}

void TPapir::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (OnEnter) OnEnter();
}

TOddil* GroupHeader(const TPapir& paper, int g) { return paper.Section(2 * g + 5); }
TOddil* GroupFooter(const TPapir& paper, int g) { return paper.Section(2 * g + 6); }

// The paper must have no sections yet, because panels are fetched back by list position. All
// sections are made and prepared before the first element is placed.
void PlaceDesignOnPaper(TPapir& paper, design::TDesignModel& model) {
  const auto& set = model.settings;
  const reportengine::TSestavaTyp& definition = model.Definition();
  auto prepare = [&](TOddil* s, const design::TDesignSection& section) {
    s->SetSectionHeight(section.height);
    s->setVisible(section.visible);
    // A column count of 0 or less in the definition is treated as one column.
    s->columns = std::max(1, definition.columns);
    s->column_gap = definition.column_gap;
    s->SetRaster(set.unit, set.show_raster, static_cast<float>(set.step_x), static_cast<float>(set.step_y),
                 set.align_raster, set.raster_kind == 1);
  };
  for (int n = 0; n < 5; ++n) prepare(paper.AddSection(n), model.sections[static_cast<std::size_t>(n)]);
  for (const auto& g : model.groups) {
    paper.AddGroupSections(*g);
    // Sets the height again after AddGroupSections has already stacked the panels; the SetZoom at
    // the end brings the layout up to date.
    prepare(GroupHeader(paper, g->number), g->header);
    prepare(GroupFooter(paper, g->number), g->footer);
  }
  auto place = [&](TOddil* s, const design::TDesignSection& section) {
    // List order becomes stacking order: later elements end up in front.
    for (const auto& e : section.elements) {
      auto* control = new TSesPrvek(s);
      control->SetElement(e.get());
      control->setToolTip(QString::fromStdString(KindName(e->kind)));
      paper.AddElement(s, control);
    }
  };
  for (int n = 0; n < 5; ++n) place(paper.Section(n), model.sections[static_cast<std::size_t>(n)]);
  for (const auto& g : model.groups) {
    place(GroupHeader(paper, g->number), g->header);
    place(GroupFooter(paper, g->number), g->footer);
  }
  // In a design without groups this is the first call that gives the panels their width and place.
  paper.SetZoom(paper.Zoom());
}

TScrollBoxPravel::TScrollBoxPravel(QWidget* parent) : QScrollArea(parent) {
  // Qt emits actionTriggered before the value changes, so the code is stored here and used up in
  // valueChanged. It then returns to 0, which is what a scroll set from code reports.
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int a) { last_action_h_ = a; });
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int a) { last_action_v_ = a; });
  connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
    int position = value;
    if (OnScrollH) OnScrollH(this, last_action_h_, position);
    last_action_h_ = 0;
  });
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
    int position = value;
    if (OnScrollV) OnScrollV(this, last_action_v_, position);
    last_action_v_ = 0;
  });
}

}  // namespace pel::reportdesigner::paper
