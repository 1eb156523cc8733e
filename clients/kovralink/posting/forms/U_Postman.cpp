/*
 * Joins the shared exchange window to the client's Postman: each call goes to the engine first and
 * the window is brought up to date afterwards.
 */
#include "clients/kovralink/posting/forms/U_Postman.h"

#include <QTextEdit>

namespace pel::clients::kovralink::posting::forms {

// The base class is built before postman_, so Exchange() is ready for it and route may be moved
// from in this second use.
TSendForm::TSendForm(exchange::ExchangeStore& store, exchange::MessageRoute route, QWidget* parent)
    : exchange::forms::TSendForm(store, route, exchange::ClientKind::Submission, parent),
      postman_(Exchange(), std::move(route)) {
  setFixedSize(570, 240);
}

bool TSendForm::SendSoubor(const std::string& file, const std::string& communication_file, int action_code) {
  const bool ok = postman_.SendSoubor(file, communication_file, action_code);
  ShowLines();
  return ok;
}

bool TSendForm::SendString(const std::string& text, const std::string& communication_file,
                           const std::string& address, int action_code) {
  const bool ok = postman_.SendString(text, communication_file, address, action_code);
  if (auto* request = findChild<QTextEdit*>("MemKomZaznam")) request->setPlainText(QString::fromStdString(text));
  ShowLines();
  return ok;
}

// Finish runs after failed sends too, so the result is kept first.
bool TSendForm::Send(int tag, int action_code) {
  const bool ok = postman_.Send(tag, action_code, Pump());
  Finish();
  return ok;
}

}  // namespace pel::clients::kovralink::posting::forms
