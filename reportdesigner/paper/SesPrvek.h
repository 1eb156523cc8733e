#pragma once
// The control that stands for one report element on the designer's paper:
// it draws the element as the report prints it, shows the selection marks
// and moves and sizes the element with the mouse. Its bounds are the
// element's own, in hundredths of an inch from its section's top-left
// corner; every change is told to the designer window.

#include <QWidget>

#include <memory>
#include <string>

class QPainter;

namespace pel::reportengine {
class TSestavaTyp;
class TSiReportElement;
}  // namespace pel::reportengine

namespace pel::reportdesigner::paper {

class TPaperHost;

// What an element control asks of the section panel it lies on: the panel
// (TOddil) keeps its elements, so the element knows it only as this.
class TElementSection {
 public:
  [[nodiscard]] virtual TPaperHost* PaperHost() const = 0;
  // The section's index (TOddil::IndexOdd), told with the mouse over it.
  [[nodiscard]] virtual int SectionIndex() const = 0;
  [[nodiscard]] virtual int SectionWidth() const = 0;
  [[nodiscard]] virtual int SectionHeight() const = 0;
  [[nodiscard]] virtual bool Snap() const = 0;
  [[nodiscard]] virtual float RasterX() const = 0;
  [[nodiscard]] virtual float RasterY() const = 0;
  // A press the element passes on, its moves and its release (points in
  // the section's pixels).
  virtual void SectionMouseDown(QPoint p, Qt::KeyboardModifiers keys) = 0;
  virtual void SectionMouseMove(QPoint p) = 0;
  virtual void SectionMouseUp(QPoint p, Qt::KeyboardModifiers keys) = 0;

 protected:
  ~TElementSection() = default;
};

// The descriptive name of an element kind ("Neznámý" for any other kind).
[[nodiscard]] std::string KindName(int kind);

// Draws the element as it prints, its top-left corner at (0, 0) of the
// painter, at zoom pixels per hundredth of an inch.
void DrawElementAsPrinted(QPainter& painter, reportengine::TSiReportElement& element, double zoom);

class TSesPrvek : public QWidget {
 public:
  explicit TSesPrvek(QWidget* parent = nullptr);
  ~TSesPrvek() override;

  // An element kept elsewhere (the design model); the control only shows it.
  void SetElement(reportengine::TSiReportElement* element);
  [[nodiscard]] reportengine::TSiReportElement* Element() const { return element_; }

  // The element's own fields, without repainting.
  [[nodiscard]] int Left() const;
  [[nodiscard]] int Top() const;
  [[nodiscard]] int Width() const;
  [[nodiscard]] int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);

  // The pixel bounds from the element's bounds at this zoom, repainted.
  void SetZoom(float zoom);
  [[nodiscard]] float Zoom() const { return zoom_; }

  // Set by the designer window only.
  void SetSelected(bool on);
  void SetMultiSelected(bool on);
  [[nodiscard]] bool Selected() const { return selected_; }
  [[nodiscard]] bool MultiSelected() const { return multi_selected_; }

  // The handle under a point of the control (0 move, 1..8 the handles
  // clockwise from top-left as left, top, right, bottom rows).
  [[nodiscard]] int HitZone(QPoint p) const;
  // The selection rule of a click with these keys.
  void SelectByClick(Qt::KeyboardModifiers keys);
  [[nodiscard]] bool Dragging() const { return dragging_; }

  // The section panel the control lies on (none before it is placed).
  [[nodiscard]] TElementSection* Section() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  TPaperHost* Host() const;
  int Query(int code);
  void Notice(int code, int a, int b);
  void UpdateCursor(QPoint p);
  [[nodiscard]] int SectionWidth() const;
  [[nodiscard]] int SectionHeight() const;
  [[nodiscard]] QPoint ToSection(QPoint p) const;

  reportengine::TSiReportElement* element_ = nullptr;
  bool dragging_ = false;
  // A press passed on to the section (a tool, paste mode or Shift): the
  // moves and the release of the same press go there too.
  bool passed_to_section_ = false;
  QPoint drag_start_;
  int start_left_ = 0, start_top_ = 0, start_width_ = 0, start_height_ = 0;
  int zone_ = 0;
  float zoom_ = 1.0f;
  bool selected_ = false, multi_selected_ = false;
  bool painting_ = false;
};

}  // namespace pel::reportdesigner::paper
