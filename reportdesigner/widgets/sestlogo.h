#pragma once
// The small wait window shown while the designer starts, and the panel on
// which the preview paints a page.

#include <QWidget>
#include <functional>

class QPainter;

namespace pel::reportdesigner {

// Frameless, centred on the screen: "Čekejte prosím," and "připravuji
// editační modul...". One at a time; hiding frees it.
void ShowLogoWindow();
void HideLogoWindow();
// The window while it is shown (tests look at it).
[[nodiscard]] QWidget* LogoWindow();

class TPanelCanvasSest : public QWidget {
  Q_OBJECT
 public:
  explicit TPanelCanvasSest(QWidget* parent = nullptr);
  // Draws the page; the painter carries the panel's font and its colour as
  // the brush.
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace pel::reportdesigner
