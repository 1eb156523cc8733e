#pragma once
// The rulers around the designer's paper: a horizontal one shows the paper
// width, a vertical one every visible section with its own scale from 0.
// They follow the zoom, the scroll position and the display unit, and mark
// the mouse position in red.

#include <QWidget>

#include <optional>
#include <vector>

namespace pel::reportdesigner::paper {

class TPravitko : public QWidget {
 public:
  explicit TPravitko(QWidget* parent = nullptr);

  // Display unit index 0..4; the designer window sets it directly.
  int units = 0;

  // Parent and side (Qt::AlignLeft, AlignRight: vertical; AlignTop,
  // AlignBottom: horizontal); a ruler is 16 pixels thick.
  void Attach(QWidget* panel, Qt::Alignment alignment);
  [[nodiscard]] bool Vertical() const;
  void SetVisibility(bool vertical_shown, bool horizontal_shown);
  void SetPaperWidth(int units);
  void SetScrollOffset(int pixels);
  void SetMarker(int section, int x, int y);
  void ClearSegments();
  void AddSegment(int section, int height);
  void SetZoom(float zoom);

  [[nodiscard]] int Origin() const { return origin_; }
  [[nodiscard]] float Zoom() const { return zoom_; }

  struct Segment {
    int section = 0;
    int height = 0;       // report units
    int pixel_start = 0;  // before scrolling
  };
  [[nodiscard]] const std::vector<Segment>& Segments() const { return segments_; }

  // One tick of the scale: its pixel along the ruler, whether it is a
  // labelled one, and the label.
  struct Tick {
    int pixel = 0;
    bool major = false;
    int label = 0;
  };
  // The ticks of a scale of the given length (report units) whose 0 lies
  // at the start pixel.
  [[nodiscard]] std::vector<Tick> Ticks(int length, int start) const;
  // The ticks drawn: the paper's scale, or every segment's one after the
  // other.
  [[nodiscard]] std::vector<Tick> DrawnTicks() const;
  // The pixel of the red mark; none when no mark is drawn.
  [[nodiscard]] std::optional<int> MarkerPixel() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Qt::Alignment alignment_ = Qt::AlignTop;
  float zoom_ = 1.0f;
  int origin_ = 2;
  int scroll_ = 0;
  int paper_width_ = 0;
  std::vector<Segment> segments_;
  int running_ = 2;
  int marker_section_ = -1, marker_x_ = -1, marker_y_ = -1;
};

}  // namespace pel::reportdesigner::paper
