#pragma once
// The ruler above the template editors: an A4 page's 210 mm width with the
// left and right margin marks, and three markers for the current
// paragraph's first-line, left and right indents that the user drags.
// Marker positions are pixels of the editors' text area (the space between
// the margin marks): first-line and left from its left edge, right from its
// right edge.

#include <QWidget>

namespace pel::printtemplates::window {

class TTemplateRuler : public QWidget {
  Q_OBJECT
 public:
  explicit TTemplateRuler(QWidget* parent = nullptr);

  // Margins in millimetres (at least 1 counts).
  void SetMargins(int left_mm, int right_mm);
  [[nodiscard]] int LeftMarkWidth() const;
  [[nodiscard]] int RightMarkWidth() const;
  // The paragraph's indents: first line and left from the text's left edge,
  // right from its right edge, in pixels.
  void SetIndents(int first_line, int left, int right);
  [[nodiscard]] int FirstLineIndent() const { return first_; }
  [[nodiscard]] int LeftIndent() const { return left_; }
  [[nodiscard]] int RightIndent() const { return right_; }
  [[nodiscard]] QSize sizeHint() const override;

 signals:
  // A marker was dropped: the new indents in pixels.
  void IndentsDropped(int first_line, int left, int right);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  [[nodiscard]] int TextLeft() const { return LeftMarkWidth(); }
  [[nodiscard]] int TextRight() const { return width() - RightMarkWidth(); }
  void MoveMarker(int x);

  int left_mm_ = 10, right_mm_ = 10;
  int first_ = 0, left_ = 0, right_ = 0;
  int dragging_ = -1;  // 0 first line, 1 left, 2 right
};

}  // namespace pel::printtemplates::window
