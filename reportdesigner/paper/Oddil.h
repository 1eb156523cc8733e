#pragma once
// A section panel of the designer's paper: it holds the element controls
// of one section, draws the raster and the hatching of the columns that do
// not print, and lets the user change the section's height on its bottom
// bar, draw a selection rectangle and place new elements. Heights and widths are hundredths of an inch.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

#include "reportdesigner/paper/SesPrvek.h"

namespace pel::reportdesigner::paper {

class TPaperHost;

// The bar at the bottom of every section panel, in pixels.
inline constexpr int kSectionBarHeight = 16;
// The least height a section can be dragged to.
inline constexpr int kLeastSectionHeight = 14;

class TOddil : public QWidget, public TElementSection {
 public:
  explicit TOddil(QWidget* parent = nullptr);
  ~TOddil() override;

  // 0 report start, 1 page head, 2 body, 3 report end, 4 page foot,
  // 5 + 2g the header and 6 + 2g the footer of group g.
  int IndexOdd = 0;
  TPaperHost* host = nullptr;
  QString caption;
  QColor caption_colour = QColor(0, 128, 0);
  [[nodiscard]] TPaperHost* PaperHost() const override { return host; }
  [[nodiscard]] int SectionIndex() const override { return IndexOdd; }

  // Section height and width in report units.
  [[nodiscard]] int SectionHeight() const override { return height_; }
  void SetSectionHeight(int units);
  [[nodiscard]] int SectionWidth() const override { return width_; }
  void SetSectionWidth(int units) { width_ = units; update(); }
  int columns = 1, column_gap = 0;
  [[nodiscard]] int ColumnWidth() const;

  void SetZoom(float zoom);
  [[nodiscard]] float Zoom() const { return zoom_; }
  // The pixel height the zoom gives: the section and its bar.
  [[nodiscard]] int PixelHeight() const;

  void SetRaster(int units, bool show, float raster_x, float raster_y, bool snap, bool character_raster);
  [[nodiscard]] int Units() const { return units_; }
  [[nodiscard]] bool CharacterRaster() const { return character_raster_; }
  [[nodiscard]] float RasterX() const override { return raster_x_; }
  [[nodiscard]] float RasterY() const override { return raster_y_; }
  [[nodiscard]] bool ShowRaster() const { return show_raster_; }
  [[nodiscard]] bool Snap() const override { return snap_; }

  // The element controls in stacking order (last in front).
  [[nodiscard]] int ElementCount() const { return static_cast<int>(elements_.size()); }
  void AddElement(TSesPrvek* element);
  void RemoveElement(TSesPrvek* element);
  [[nodiscard]] bool HasElement(const TSesPrvek* element) const;
  void ChangeZOrder(TSesPrvek* element, bool to_front);

  // Selects every element whose bounds overlap the rectangle (report
  // units) by at least one unit: a Ctrl-click with Ctrl held, else a
  // Shift-click.
  void SelectInRect(QRect units, Qt::KeyboardModifiers keys);

  // The mouse handling, also for presses an element passes on (points in
  // the section's pixels).
  void SectionMouseDown(QPoint p, Qt::KeyboardModifiers keys) override;
  void SectionMouseMove(QPoint p) override;
  void SectionMouseUp(QPoint p, Qt::KeyboardModifiers keys) override;

  [[nodiscard]] bool RubberBandActive() const { return band_active_; }
  [[nodiscard]] bool HeightDragActive() const { return drag_active_; }

  // Called when the height changed by a drag (the paper stacks anew).
  std::function<void()> on_height_changed;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int Query(int code);
  void Notice(int code, int a, int b);
  [[nodiscard]] bool MultiColumnBody() const { return IndexOdd == 2 && columns > 1; }
  [[nodiscard]] int ToUnits(int pixels) const;
  const QImage& Hatch(bool grey);
  void ShowBand();

  int height_ = 43, width_ = 0;
  float zoom_ = 1.0f;
  int units_ = 0;
  bool character_raster_ = false;
  float raster_x_ = 8.0f, raster_y_ = 8.0f;
  bool show_raster_ = false, snap_ = false;
  std::vector<TSesPrvek*> elements_;
  bool drag_active_ = false;
  int drag_start_height_ = 0, drag_start_y_ = 0;
  bool band_active_ = false;
  QPoint band_start_, band_end_;
  QWidget* band_layer_ = nullptr;
  QImage hatch_white_, hatch_grey_;
  bool painting_ = false;
};

}  // namespace pel::reportdesigner::paper
