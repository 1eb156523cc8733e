#pragma once
// The e-submission client's posting window "Datová komunikace": the shared
// exchange window with the client's posting engine, so every send is
// dressed for the action code of the item it carries. One instance lives
// for the whole run; a send works the same whether the window is shown or
// not, and a shown window closes itself at the end of each send.

#include <functional>
#include <string>

#include "clients/exchange/forms/PostmanFbrx.h"
#include "clients/kovralink/posting/Postman.h"

namespace pel::clients::kovralink::posting::forms {

class TSendForm : public exchange::forms::TSendForm {
  Q_OBJECT

 public:
  TSendForm(exchange::ExchangeStore& store, exchange::MessageRoute route, QWidget* parent = nullptr);

  void SetSettingsSource(std::function<PostingSettings()> source) { postman_.SetSettingsSource(std::move(source)); }

  bool SendSoubor(const std::string& file, const std::string& communication_file, int action_code);
  bool SendString(const std::string& text, const std::string& communication_file, const std::string& address,
                  int action_code);
  bool Send(int tag, int action_code);
  [[nodiscard]] bool IsStopped() const { return postman_.IsStopped(); }
  // The engine, which also keeps the main window's stop routine.
  [[nodiscard]] Postman& Engine() { return postman_; }

 private:
  Postman postman_;
};

}  // namespace pel::clients::kovralink::posting::forms
