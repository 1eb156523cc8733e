#pragma once
// A column of push buttons in a dialog's box, as the small start dialogs of
// the filings lay them out.

#include <initializer_list>

#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace ui {

// One button: its object name, its caption and the window's member a click
// calls.
template <class Window>
struct TButtonSpec {
  const char* name;
  const char* caption;
  void (Window::*click)();
};

// The buttons in box, one below the other in layout; none is a default
// button, so Enter in the dialog presses none of them.
template <class Window>
void AddButtonColumn(Window* window, QWidget* box, QBoxLayout* layout, std::initializer_list<TButtonSpec<Window>> specs) {
  for (const TButtonSpec<Window>& b : specs) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), box);
    button->setObjectName(b.name);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, window, b.click);
    layout->addWidget(button);
  }
}

}  // namespace ui
