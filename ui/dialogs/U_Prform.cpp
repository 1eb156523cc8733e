#include "ui/dialogs/U_Prform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {
// The window's and the frames' background colour (BGR 13303807).
const QColor kBackground(0xFF, 0xFF, 0xCA);
}  // namespace

TProgressScreen::TProgressScreen(QWidget* parent) : QDialog(parent) {
  setObjectName("TProgressScreen");
  setWindowTitle("...");
  setMaximumHeight(400);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kBackground);
  setPalette(pal);
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bars = new QWidget(this);
  bars_layout_ = new QVBoxLayout(bars);
  bars_layout_->setContentsMargins(0, 0, 0, 0);
  bars_layout_->setSpacing(0);
  outer->addWidget(bars);
  last_panel_ = new QWidget(this);
  last_panel_->setObjectName("LastPanel");
  auto* panel_layout = new QVBoxLayout(last_panel_);
  bt_zrus_ = new QPushButton("Zrušit", last_panel_);
  bt_zrus_->setObjectName("BtZrus");
  bt_zrus_->setFixedSize(267, 23);
  bt_zrus_->hide();
  panel_layout->addWidget(bt_zrus_, 0, Qt::AlignHCenter);
  outer->addWidget(last_panel_);
  connect(bt_zrus_, &QPushButton::clicked, this, [this] { stop_requested_ = true; });
  resize(494, 28);
}

TProgressScreen::~TProgressScreen() = default;

int TProgressScreen::PridejBar(const std::string& title, long minimum, long maximum) {
  stop_requested_ = false;
  Bar bar{};
  bar.frame = new QFrame(this);
  bar.frame->setObjectName("TProgresPanel");
  bar.frame->setFixedHeight(37);
  auto* layout = new QVBoxLayout(bar.frame);
  layout->setContentsMargins(8, 0, 8, 2);
  layout->setSpacing(0);
  bar.label = new QLabel("Nazev", bar.frame);
  bar.label->setObjectName("LBNazev");
  QFont bold = bar.label->font();
  bold.setBold(true);
  bar.label->setFont(bold);
  bar.gauge = new QProgressBar(bar.frame);
  bar.gauge->setObjectName("GProgLista");
  bar.gauge->setRange(static_cast<int>(minimum), static_cast<int>(maximum));
  bar.gauge->setValue(static_cast<int>(minimum));
  layout->addWidget(bar.label);
  layout->addWidget(bar.gauge);
  bars_layout_->addWidget(bar.frame);
  const int handle = next_handle_++;
  bars_.emplace(handle, bar);
  if (windowTitle() == "...") setWindowTitle(QString::fromStdString(title));
  show();
  raise();
  return handle;
}

void TProgressScreen::SetProgres(int handle, const std::string& text, long position) {
  const auto it = bars_.find(handle);
  if (it == bars_.end()) return;
  it->second.label->setText(QString::fromStdString(text));
  it->second.gauge->setValue(static_cast<int>(position));
}

void TProgressScreen::UberBar(int handle) {
  const auto it = bars_.find(handle);
  if (it == bars_.end()) return;
  delete it->second.frame;
  bars_.erase(it);
  if (bars_.empty()) {
    setWindowTitle("...");
    hide();
  }
}

void TProgressScreen::ZobrTlac(bool show) {
  bt_zrus_->setVisible(show);
  if (show) {
    last_panel_->raise();
    bt_zrus_->raise();
  }
}

void TProgressScreen::closeEvent(QCloseEvent* event) {
  stop_requested_ = true;
  event->ignore();
}

}  // namespace ui
