/*
 * Wraps one PortalExchange in a window: the methods pass their work to it and then copy its lines
 * into the upper pane. Status and stop-button changes come back through two callbacks set in the
 * constructor. While a transfer waits, the function made by Pump keeps the event loop running, so
 * a click on "Stop" reaches the exchange in the middle of Send.
 */
#include "clients/exchange/forms/PostmanFbrx.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pel::clients::exchange::forms {

TSendForm::TSendForm(ExchangeStore& store, MessageRoute route, ClientKind kind, QWidget* parent)
    : QDialog(parent), exchange_(std::make_unique<PortalExchange>(store, std::move(route), kind)) {
  setObjectName("SendForm");
  setWindowTitle("Datová komunikace");
  memo_html_ = new QTextEdit(this);
  memo_html_->setObjectName("memoHTML");
  memo_html_->setReadOnly(true);
  memo_html_->setAcceptRichText(false);
  mem_kom_zaznam_ = new QTextEdit(this);
  mem_kom_zaznam_->setObjectName("MemKomZaznam");
  mem_kom_zaznam_->setReadOnly(true);
  mem_kom_zaznam_->setAcceptRichText(false);
  stop_ = new QPushButton("Stop", this);
  stop_->setObjectName("btnStop");
  stop_->setEnabled(false);
  connect(stop_, &QPushButton::clicked, this, &TSendForm::btnStopClick);
  status_bar_ = new QStatusBar(this);
  status_bar_->setObjectName("StatusBar1");
  progress_ = new QProgressBar(status_bar_);
  progress_->setObjectName("ProgressBar1");
  progress_->setFixedWidth(150);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  status_text_ = new QLabel(status_bar_);
  status_text_->setObjectName("StatusText");
  status_bar_->addWidget(progress_);
  status_bar_->addWidget(status_text_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Odesíláná / příjmaná data :", this));
  layout->addWidget(memo_html_, 3);
  layout->addWidget(mem_kom_zaznam_, 1);
  layout->addWidget(stop_, 0, Qt::AlignRight);
  layout->addWidget(status_bar_);
  resize(640, 480);

  // Both callbacks capture this and use the child widgets, so they are valid only while the form
  // exists.
  exchange_->on_status = [this](const std::string& text) {
    status_text_->setText(QString::fromStdString(text));
    // Compared with the exact status text: if the exchange words it differently, the bar is not
    // reset.
    if (text == "Odpojeno") progress_->setValue(0);
  };
  exchange_->on_stop_enabled = [this](bool on) { stop_->setEnabled(on); };
}

// Members are destroyed before the QDialog base deletes the child widgets, so the exchange goes
// first, while the widgets its callbacks use still exist.
TSendForm::~TSendForm() = default;

void TSendForm::ShowLines() {
  QStringList lines;
  for (const auto& l : exchange_->Lines()) lines << QString::fromStdString(l);
  memo_html_->setPlainText(lines.join('\n'));
}

bool TSendForm::SendSoubor(const std::string& file, const std::string& communication_file) {
  const bool ok = exchange_->SendSoubor(file, communication_file);
  ShowLines();
  return ok;
}

bool TSendForm::SendString(const std::string& text, const std::string& communication_file,
                           const std::string& address) {
  const bool ok = exchange_->SendString(text, communication_file, address);
  // Shown whether or not the exchange accepted the text; SendSoubor leaves this pane untouched.
  mem_kom_zaznam_->setPlainText(QString::fromStdString(text));
  ShowLines();
  return ok;
}

// Clears the answer pane and restarts the bar at once, before the transfer begins; only the
// returned function runs during the wait. It holds this and must not outlive the form.
std::function<void()> TSendForm::Pump(std::function<void()> wait) {
  memo_html_->clear();
  swing_ = 0;
  return [this, wait = std::move(wait)] {
    if (wait) wait();
    QApplication::processEvents();
    // Counts 0 to 100 and wraps: after 100 comes 101 % 101 = 0. It shows activity, not the share
    // transferred.
    progress_->setValue((swing_ = (swing_ + 1) % 101));
  };
}

void TSendForm::Finish() {
  ShowLines();
  if (isVisible()) close();
}

bool TSendForm::Send(int tag, const std::function<void()>& wait) {
  // Blocks until the exchange returns, but events are handled meanwhile, so other slots of the
  // program can run inside this call.
  const bool ok = exchange_->Send(tag, Pump(wait));
  Finish();
  return ok;
}

void TSendForm::btnStopClick() { exchange_->Stop(); }

}  // namespace pel::clients::exchange::forms
