#pragma once
// The exchange window "Datová komunikace": it owns the client's one portal
// exchange, shows the text to send and what came back (or the error line),
// the connection's state and a progress bar, and offers "Stop" while a
// transfer runs. It works the same whether shown or hidden; a send waits
// with the window's events processed, so the stop button, the timers and
// the caller's waiting hook stay live.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "clients/exchange/portal_exchange.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTextEdit;

namespace pel::clients::exchange::forms {

class TSendForm : public QDialog {
  Q_OBJECT

 public:
  TSendForm(ExchangeStore& store, MessageRoute route, ClientKind kind = ClientKind::SickLeave,
            QWidget* parent = nullptr);
  ~TSendForm() override;

  [[nodiscard]] PortalExchange& Exchange() { return *exchange_; }

  bool SendSoubor(const std::string& file, const std::string& communication_file);
  bool SendString(const std::string& text, const std::string& communication_file, const std::string& address);
  // `wait` runs too while the transfer waits (the caller's own hook).
  bool Send(int tag, const std::function<void()>& wait = {});
  void btnStopClick();
  void Stop() { btnStopClick(); }

 protected:
  // Shows the exchange's lines in the answer pane.
  void ShowLines();
  // The wait of a send: the window's events and the swinging progress bar.
  [[nodiscard]] std::function<void()> Pump(std::function<void()> wait = {});
  // The end of every send: the lines shown, the window closed if shown.
  void Finish();

 private:
  int swing_ = 0;

  std::unique_ptr<PortalExchange> exchange_;
  QTextEdit* memo_html_;
  QTextEdit* mem_kom_zaznam_;
  QStatusBar* status_bar_;
  QProgressBar* progress_;
  QLabel* status_text_;
  QPushButton* stop_;
};

}  // namespace pel::clients::exchange::forms
