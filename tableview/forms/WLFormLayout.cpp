// Set-up of the grid edit form: the frames and menus of other subsystems
// docked around the grid (built through the frame factory by the names its
// form kind and frame choice bring), the grid font, the settings, and the
// sizing of the window to its data.

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/app_helpers.h"
#include "platform/state/registrant.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

TGridFrameFactory& TGridFrameFactory::Instance() {
  static TGridFrameFactory factory;
  return factory;
}

void TGridFrameFactory::Register(const std::string& name, TFrameBuilder builder, std::source_location registrant) {
  std::string text = platform::registrant_text(registrant);
  if (const auto it = registrants_.find(name); it != registrants_.end() && it->second != text)
    platform::refuse_double_registration("frame", name, it->second, text);
  builders_[name] = std::move(builder);
  registrants_[name] = std::move(text);
}

std::function<void()> THrprik::FrameOperation(const std::string& name) {
  if (name == "PovolitTisk") return [this] { PovolitTisk(); };
  if (name == "VyberVsechnyRadky") return [this] { VyberVsechnyRadky(); };
  if (name == "OznacZatrhleRadky") return [this] { OznacZatrhleRadky(); };
  if (name == "PovolitTiskNoClose") return [this] { PovolitTiskNoClose(); };
  if (name == "PovolitTiskNoCloseDeselect") return [this] { PovolitTiskNoCloseDeselect(); };
  if (name == "VyberVsechnyRadkyNoClose") return [this] { VyberVsechnyRadkyNoClose(); };
  if (name == "VyberVsechnyZatrhleRadkyNoClose") return [this] { VyberVsechnyZatrhleRadkyNoClose(); };
  if (name == "MZavritClick") return [this] { close(); };
  if (name == "FunkceZahlavi") return [this] { FunkceZahlavi(); };
  return {};
}

core::TFrameSettings* THrprik::FrameSettings(std::size_t position) const {
  return FFrameParams ? FFrameParams->At(position) : nullptr;
}

void THrprik::PlaceMenuEntries(QWidget* menu) {
  for (QAction* a : menu->actions()) {
    const QString place = a->property(kMenuEntryPlace).toString();
    if (place == "print") MTiskMenu->addAction(a);
    else if (place == "edit") MEditace->addAction(a);
    else if (place == "popup") PopMemu->addAction(a);
    else if (place == "main3") {
      const QList<QAction*> bar = menuBar()->actions();
      if (bar.size() > 2) menuBar()->insertAction(bar[2], a);
      else menuBar()->addAction(a);
    }
  }
}

QWidget* THrprik::BuildFrame(const std::string& name, const TTopFrameButtons& buttons,
                             core::TFrameSettings* settings, int mode, int columns) {
  if (name.empty()) return nullptr;
  const TFrameBuilder* builder = TGridFrameFactory::Instance().Find(name);
  // A frame no subsystem provides is left out; the form runs without it.
  if (!builder) return nullptr;
  TFrameRequest request;
  request.form = this;
  request.frame = name;
  request.form_kind = FFormKind;
  request.choice = FFrameChoice;
  request.big_font = FBigFont;
  request.buttons = buttons;
  request.settings = settings;
  request.mode = mode;
  request.columns = columns;
  request.selected = FrameOperation(buttons.selected);
  request.all = FrameOperation(buttons.all);
  request.checked = FrameOperation(buttons.checked);
  request.cancel = FrameOperation(buttons.cancel);
  request.edit_toggled = [this] { ZapVypEditClick(); };
  request.header_function = [this] { FunkceZahlavi(); };
  request.frame_params = FFrameParams;
  QWidget* w = (*builder)(request);
  if (w && w->objectName().isEmpty()) w->setObjectName(QString::fromStdString(name));
  return w;
}

int THrprik::RegisterSuiteFonts(const std::string& folder) {
  static const std::pair<const char*, const char*> fonts[] = {{"Fulvia Condensed", "fulv12.ttf"},
                                                               {"Open Sans Light", "OpenSans-Light.ttf"}};
  int registered = 0;
  try {
    const QStringList families = QFontDatabase::families();
    for (const auto& [family, file] : fonts) {
      const bool installed = std::any_of(families.begin(), families.end(), [&](const QString& f) {
        return f.contains(QLatin1String(family), Qt::CaseInsensitive);
      });
      if (installed) continue;
      const QString path = QString::fromStdString(folder) + QLatin1String(file);
      if (!QFileInfo::exists(path)) continue;
      if (QFontDatabase::addApplicationFont(path) >= 0) ++registered;
    }
  } catch (...) {
    // A font that cannot be registered leaves the grid in its other font.
  }
  return registered;
}

void THrprik::StringGridSetFocus() {
  if (Stringgrid->isVisible() && Stringgrid->isEnabled()) Stringgrid->setFocus();
}

void THrprik::PlaceMouseOnCell(int col, int row) {
  const QRect cell = Stringgrid->CellRect(col, row);
  if (cell.isNull() || !centralWidget()) return;
  // The grid starts right of the left frame, whose width is the left margin.
  const QPoint origin = centralWidget()->mapToGlobal(QPoint(FLeftMargin, Stringgrid->y()));
  QCursor::setPos(origin + cell.topLeft());
}

void THrprik::ReturnFocusAfterEntries(QMenu* menu) {
  // Connected after the menu's own handlers, so it runs once an entry's
  // work (and any dialog it showed) is over, wherever the entry was placed.
  for (QAction* a : menu->actions()) {
    if (QMenu* sub = a->menu()) ReturnFocusAfterEntries(sub);
    else connect(a, &QAction::triggered, this, [this] { StringGridSetFocus(); });
  }
}

void THrprik::FormCreate() {
  if (FFormCreated) return;
  FFormCreated = true;
  // 1. The grid font for large or dense screens.
  FBigFont = false;
  int font_size = FDefaultFontSize;
  try {
    const QScreen* s = screen();
    if (FSmallScreenAdapt && s && (s->availableGeometry().width() > 1200 || s->logicalDotsPerInch() > 96)) {
      font_size = 12;
      (void)RegisterSuiteFonts(SuiteFontFolder);
      QFont f = Stringgrid->font();
      f.setFamily(QFontDatabase::hasFamily("Open Sans Light") ? "Open Sans Light" : "Arial");
      Stringgrid->setFont(f);
      FBigFont = true;
    }
  } catch (...) {
    FBigFont = false;
    font_size = FDefaultFontSize;
  }
  Stringgrid->SetDefFontSize(font_size);
  // 2-3. State and settings.
  FSortAllowed = false;
  FSortReady = true;
  FSelectionLock = true;
  FPrintWithoutSumRow = true;
  FAutoAdvance = true;
  FSkipPersonalNumber = false;
  LoadSettings();
  // 5-9. Frames and menus of the form kind and the frame choice.
  const TFormComposition c = ComposeForm(FFormKind, FFrameChoice, FBigFont);
  MnPreskokPolozky->setVisible(c.skip_item);
  FSelectionFrame = BuildFrame(c.selection_frame, {}, nullptr, 0,
                               c.selection_mirrors_grid ? Stringgrid->ColCount() - 1 : -1);
  for (const std::string& m : c.menus) {
    const TMenuPlacement place = MenuPlacement(FFormKind, m);
    QWidget* w = BuildFrame(m, {}, nullptr, place.mode);
    if (!w) continue;
    FMenus.push_back(w);
    auto* menu = qobject_cast<QMenu*>(w);
    if (!menu) continue;
    ReturnFocusAfterEntries(menu);
    if (place.bar_at >= 0) {
      // Export menus open the menu bar, import menus go in as its fifth entry.
      const QList<QAction*> bar = menuBar()->actions();
      if (place.bar_at < bar.size()) menuBar()->insertMenu(bar[place.bar_at], menu);
      else menuBar()->addMenu(menu);
    }
    PlaceMenuEntries(menu);
  }
  if (c.header_strip) FHeaderStrip = BuildFrame("TFrameHStr1", {}, FrameSettings(5));
  if (c.upper_frame) FUpperFrame = BuildFrame("TFrameMain1", {}, FrameSettings(1));
  FTopFrame = BuildFrame(c.top_frame, c.top_buttons);
  if (c.left_frame) FLeftFrame = BuildFrame("TFrameLevy", {});
  if (c.right_frame) FRightFrame = BuildFrame("TFramePravy", {});
  const auto width_of = [](const QWidget* w) {
    return w ? std::max({0, w->minimumWidth(), w->sizeHint().width()}) : 0;
  };
  FLeftMargin = width_of(FLeftFrame);
  FRightMargin = width_of(FRightFrame);
  FBottomFrame = BuildFrame(c.bottom_frame, {}, FrameSettings(4));
  for (QWidget* w : {FHeaderStrip, FUpperFrame, FTopFrame, FSelectionFrame})
    if (w) FTopArea->addWidget(w);
  if (FLeftFrame) FMiddle->insertWidget(0, FLeftFrame);
  if (FRightFrame) FMiddle->addWidget(FRightFrame);
  if (FBottomFrame) FBottomArea->addWidget(FBottomFrame);
  // 10. First row position and status text.
  if (FOnRowPosition) FOnRowPosition(Stringgrid->Row() - 1, Stringgrid->RowCount() - 1);
  ZapisStatusTextForm();
}

void THrprik::NastavRozmery() {
  TSizingInput in;
  const QScreen* s = screen();
  if (!s) s = QGuiApplication::primaryScreen();
  const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  in.area = {area.x(), area.y(), area.width(), area.height()};
  if (Stringgrid->RowCount() <= 1) Stringgrid->SetRowObjectCount(2);
  in.border_w = frameGeometry().width() - width();
  in.border_h = frameGeometry().height() - height();
  Stringgrid->SetFixedRows(1);
  if (Stringgrid->FixedCols() >= Stringgrid->ColCount()) Stringgrid->SetFixedCols(1);
  if (!FReadOnly && FRowsEditable) EnsureTrailingRow();
  for (int c = 0; c < Stringgrid->ColCount(); ++c) in.col_widths.push_back(Stringgrid->ColWidths(c));
  for (int r = 0; r < Stringgrid->RowCount(); ++r) in.row_heights.push_back(Stringgrid->RowHeights(r));
  in.default_row_height = Stringgrid->DefaultRowHeight();
  in.table_id = FTableId;
  in.min_width = FMinWidth;
  in.right_panel_width = FRightMargin;
  for (QWidget* w : {FHeaderStrip, FUpperFrame, FTopFrame, FSelectionFrame, FBottomFrame})
    if (w) in.frame_heights += w->sizeHint().height();
  // Whatever else the window lays out beside the grid (its menu bar, the
  // spacing between the parts) takes its height too: left out, the grid
  // got less than its rows.
  if (layout() != nullptr)
    in.frame_heights = std::max(in.frame_heights, layout()->sizeHint().height() - Stringgrid->sizeHint().height());
  in.visible = isVisible();
  in.minimized = isMinimized();
  in.maximized = isMaximized();
  in.auto_center = FAutoCenter;
  in.fit_size = FFitSize;
  in.current_top = y();
  in.current_height = height();
  in.sized_once = FSizedOnce;
  const TSizingResult r = ComputeSizing(in);
  FMinWidth = r.min_width;
  Ciselnik();
  const int inner_w = r.width - in.border_w, inner_h = r.height - in.border_h;
  if (r.apply_size) resize(inner_w, inner_h);
  // The tracking minimum never forces the window above the size just given.
  setMinimumSize(std::max(0, std::min(r.min_track_w - in.border_w, inner_w)),
                 std::max(0, std::min(r.min_track_h - in.border_h, inner_h)));
  if (r.top || r.apply_left) move(r.apply_left ? r.left : x(), r.top ? *r.top : y());
  if (FStartMaximized && !FSizedOnce) showMaximized();
  FSizedOnce = true;
  const QRect cell = Stringgrid->CellRect(0, 0);
  SortButton->setGeometry(cell.x() + 2, cell.y() + 2, cell.width(), cell.height());
  SortButton->raise();
}

void THrprik::UpdateRowHeightsForMemo() {
  const bool drawing = Stringgrid->DrawingEnabled;
  Stringgrid->DrawingEnabled = false;
  const auto restore = [&] {
    Stringgrid->DrawingEnabled = drawing;
    Stringgrid->viewport()->update();
  };
  try {
    const QFontMetrics fm(Stringgrid->font());
    std::vector<int> memo_cols;
    for (int c = Stringgrid->FixedCols(); c < Stringgrid->ColCount(); ++c)
      if (Stringgrid->GetColumnEditorKind(c) == 3) memo_cols.push_back(c);
    for (int r = Stringgrid->FixedRows(); r < Stringgrid->RowCount() && !memo_cols.empty(); ++r) {
      int need = 0;
      for (int c : memo_cols) {
        const std::string text = Stringgrid->GetCells(c, r);
        if (text.empty()) continue;
        const QRect box(0, 0, std::max(1, Stringgrid->ColWidths(c) - 4), 1 << 20);
        need = std::max(need, fm.boundingRect(box, Qt::TextWordWrap, QString::fromStdString(text)).height());
      }
      if (need > Stringgrid->DefaultRowHeight() - 4 && need + 4 > Stringgrid->RowHeights(r))
        Stringgrid->SetRowHeights(r, need + 4);
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

}  // namespace pel::tableview
