#pragma once
// The designer's paper: the section panels stacked in print order (report
// start, page head, the group headers, body, the group footers from the
// last, report end, page foot) and the list of every element control on
// it, inside a scroll box that tells the rulers where it scrolled.

#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace pel::reportdesigner::design {
class TDesignModel;
struct TPolSkupE;
}  // namespace pel::reportdesigner::design

namespace pel::reportdesigner::paper {

class TOddil;
class TPaperHost;
class TSesPrvek;

// The height a section panel starts with, report units.
inline constexpr int kStartSectionHeight = 43;

// The caption of a standard section 0..4 (empty for any other number).
[[nodiscard]] QString StandardSectionCaption(int n);

class TPapir : public QWidget {
 public:
  explicit TPapir(QWidget* parent = nullptr);
  ~TPapir() override;

  // The designer window; its sections ask and tell it too.
  void SetHost(TPaperHost* h);
  [[nodiscard]] TPaperHost* Host() const { return host_; }
  std::function<void()> OnEnter;

  // A standard section 0..4, made, put on the paper and listed.
  TOddil* AddSection(int n);
  // The header and footer panels of a group (positions 2g + 5, 2g + 6).
  void AddGroupSections(const design::TPolSkupE& group);

  void AddElement(TOddil* section, TSesPrvek* element);
  void RemoveElement(TSesPrvek* element);

  [[nodiscard]] TSesPrvek* Element(int i) const;
  [[nodiscard]] int ElementCount() const { return static_cast<int>(elements_.size()); }
  [[nodiscard]] TOddil* Section(int i) const;
  [[nodiscard]] int SectionCount() const { return static_cast<int>(sections_.size()); }

  void ChangeZOrder(TSesPrvek* element, bool to_front);

  void SetPaperWidth(int units);
  [[nodiscard]] int PaperWidth() const { return paper_width_; }
  void SetZoom(float zoom);
  [[nodiscard]] float Zoom() const { return zoom_; }
  // Stacks the visible panels from the top; the paper's height follows.
  void Arrange();

 protected:
  void focusInEvent(QFocusEvent* e) override;

 private:
  TOddil* NewSection(const QString& caption, QColor colour, int index, int height, bool visible);

  std::vector<TOddil*> sections_;
  std::vector<TSesPrvek*> elements_;
  TPaperHost* host_ = nullptr;
  int paper_width_ = 0;
  float zoom_ = 1.0f;
};

// A group's header and footer sections on a paper.
[[nodiscard]] TOddil* GroupHeader(const TPapir& paper, int g);
[[nodiscard]] TOddil* GroupFooter(const TPapir& paper, int g);

// The whole design put on an empty paper: the five standard sections with
// their heights and visibility, the groups' sections, then one element
// control per element (the model keeps the elements), raster and columns
// from the design, at the paper's zoom.
void PlaceDesignOnPaper(TPapir& paper, design::TDesignModel& model);

// The scroll box of the paper: after each scroll it tells the rulers the
// scroll code and position (which they may change).
class TScrollBoxPravel : public QScrollArea {
 public:
  explicit TScrollBoxPravel(QWidget* parent = nullptr);
  std::function<void(QObject* sender, int code, int& position)> OnScrollH, OnScrollV;

 private:
  int last_action_h_ = 0, last_action_v_ = 0;
};

}  // namespace pel::reportdesigner::paper
