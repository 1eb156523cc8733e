#include "ui/dialogs/qt_dialog_host.h"

#include "ui/dialogs/F_InpDat.h"

#include "platform/dialogs/message_owner.h"

#include "ui/dialogs/F_InpStr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "core/text/S_NUM.h"
#include "ui/dialogs/MessageForm.h"
#include "ui/dialogs/U_ExtInfotext.h"
#include "ui/dialogs/U_Prform.h"

namespace ui {

QtDialogHost::QtDialogHost()
    : previous_viewer_(pel::core::SetProtocolViewer(std::make_unique<QtProtocolViewer>())) {}

QtDialogHost::~QtDialogHost() { pel::core::SetProtocolViewer(std::move(previous_viewer_)); }

namespace {
QMessageBox::Icon icon_for(char kind) {
  switch (kind) {
    case 'E': return QMessageBox::Critical;
    case 'I': return QMessageBox::Information;
    case 'Q': return QMessageBox::Question;
    default: return QMessageBox::Warning;
  }
}

QMessageBox::StandardButton button_for(platform::Answer a) {
  switch (a) {
    case platform::Answer::Yes: return QMessageBox::Yes;
    case platform::Answer::No: return QMessageBox::No;
    case platform::Answer::Cancel: return QMessageBox::Cancel;
    case platform::Answer::Ok: break;
  }
  return QMessageBox::Ok;
}

platform::Answer answer_for(int button) {
  switch (button) {
    case QMessageBox::Yes: return platform::Answer::Yes;
    case QMessageBox::No: return platform::Answer::No;
    case QMessageBox::Cancel: return platform::Answer::Cancel;
    default: return platform::Answer::Ok;
  }
}

// The window of the shown message's own widget, else the active one. The
// owner is looked up among the living widgets rather than cast, so a widget
// gone meanwhile (or anything that is no widget) falls back to the active
// window. Right after a window of the program closed none may be active
// yet (the window manager gives the focus back a moment later): then the
// program's one window shown owns the box, so that the focus comes back to
// it when the box closes, as it does to the owner of any box; a box with no
// owner leaves the program with no window that takes the keys.
QWidget* owner_window() {
  if (const void* owner = platform::message_owner())
    for (QWidget* w : QApplication::allWidgets())
      if (static_cast<const void*>(w) == owner) return w->window();
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    if (shown != nullptr) return nullptr;
    shown = w;
  }
  return shown;
}

}  // namespace

QString message_text(const std::string& s) {
  QString t = QString::fromStdString(s);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

std::unique_ptr<QMessageBox> make_message_box(const platform::Message& m,
                                              platform::Buttons buttons,
                                              platform::Answer default_answer, QWidget* parent) {
  if (!parent) parent = owner_window();
  auto box = std::make_unique<QMessageBox>(parent);
  box->setObjectName("KovraInfo");
  box->setWindowTitle(QString::fromStdString(m.caption));
  box->setText(message_text(m.text));
  box->setIcon(icon_for(m.kind));
  switch (buttons) {
    case platform::Buttons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case platform::Buttons::OkCancel:
      box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case platform::Buttons::YesNo:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case platform::Buttons::YesNoCancel:
      box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // The caller's captions name the buttons of the set in their order.
  const QMessageBox::StandardButton order[] = {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No,
                                               QMessageBox::Cancel};
  std::size_t next = 0;
  for (QMessageBox::StandardButton b : order) {
    QAbstractButton* button = box->button(b);
    if (!button || next >= m.button_captions.size()) continue;
    button->setText(QString::fromStdString(m.button_captions[next++]));
  }
  box->setDefaultButton(button_for(default_answer));
  // Over its window the box stays on top; with no window yet it holds the
  // whole application instead.
  if (parent) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  if (!parent) box->setWindowModality(Qt::ApplicationModal);
  return box;
}

std::unique_ptr<TF_Informuj> make_inform_form(const platform::Message& m,
                                              platform::Buttons buttons,
                                              platform::Answer default_answer, QWidget* parent) {
  if (!parent) parent = owner_window();
  const bool default_yes = default_answer != platform::Answer::No;
  std::unique_ptr<TF_Informuj> form;
  if (buttons == platform::Buttons::YesNo && m.button_captions.size() == 2 &&
      m.size_buttons_to_captions) {
    form = TF_Informuj::CreateTwoCaptions(parent, m.caption, m.text, m.button_captions[0],
                                          m.button_captions[1], default_yes);
    if (!parent) form->setWindowModality(Qt::ApplicationModal);
    return form;
  }
  switch (buttons) {
    case platform::Buttons::Ok: form = TF_Informuj::CreateOk(parent, m.caption, m.text); break;
    case platform::Buttons::OkCancel:
      form = TF_Informuj::CreateOkStorno(parent, m.caption, m.text);
      break;
    case platform::Buttons::YesNo:
      form = TF_Informuj::CreateYesNo(parent, m.caption, m.text, default_yes);
      break;
    case platform::Buttons::YesNoCancel:
      form = TF_Informuj::CreateYesNoStorno(parent, m.caption, m.text, default_yes);
      break;
  }
  form->SetButtonCaptions(m.button_captions);
  if (!parent) form->setWindowModality(Qt::ApplicationModal);
  return form;
}

void QtDialogHost::show_message(const platform::Message& m) {
  if (m.style == platform::MessageStyle::InformForm) {
    make_inform_form(m, platform::Buttons::Ok, platform::Answer::Ok)->exec();
    return;
  }
  auto box = make_message_box(m, platform::Buttons::Ok, platform::Answer::Ok);
  box->exec();
}

platform::Answer QtDialogHost::ask(const platform::Message& m, platform::Buttons buttons,
                                   platform::Answer default_answer) {
  if (m.style == platform::MessageStyle::InformForm) {
    // The form's modal results are the answers' numbers.
    return static_cast<platform::Answer>(make_inform_form(m, buttons, default_answer)->exec());
  }
  auto box = make_message_box(m, buttons, default_answer);
  const int r = box->exec();
  // Closing the box by its frame counts as the escape button, or the default.
  if (!box->clickedButton()) return default_answer;
  return answer_for(r);
}

void QtDialogHost::process_events() { QCoreApplication::processEvents(); }

int QtDialogHost::progress_begin(const std::string& caption, long minimum, long maximum) {
  if (!progress_) progress_ = std::make_unique<TProgressScreen>(QApplication::activeWindow());
  return progress_->PridejBar(caption, minimum, maximum);
}

void QtDialogHost::progress_step(int handle, const std::string& text, long position) {
  if (progress_) progress_->SetProgres(handle, text, position);
}

void QtDialogHost::progress_end(int handle) {
  if (progress_) progress_->UberBar(handle);
}

void QtDialogHost::progress_enable_cancel(int, bool enabled) {
  if (progress_) progress_->ZobrTlac(enabled);
}

bool QtDialogHost::progress_cancelled(int) { return progress_ && progress_->StopRequested(); }

std::optional<std::string> QtDialogHost::ask_text(const platform::TextRequest& request) {
  TF_EdText d(request.caption, request.prompt, request.max_length);
  // A password is never shown on the screen.
  if (request.secret) d.EdText->setEchoMode(QLineEdit::Password);
  d.EdText->setText(QString::fromStdString(request.initial));
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.EdText->text().toStdString();
}

std::optional<std::string> QtDialogHost::ask_date(const platform::DateRequest& request) {
  bool confirmed = false;
  std::string text = InputDateDialog(request.caption, request.prompt, request.lower, request.upper, request.initial,
                                     request.allow_empty, confirmed);
  if (!confirmed) return std::nullopt;
  return text;
}

std::optional<double> QtDialogHost::ask_number(const platform::NumberRequest& request) {
  std::string text = pel::core::FormatRealFixed(0, request.decimals, true, request.initial);
  for (;;) {
    bool confirmed = false;
    text = InputTextDialog(request.caption, request.prompt, request.max_length, true, text, confirmed);
    if (!confirmed) return std::nullopt;
    std::string plain = text;
    for (char& c : plain)
      if (c == ',') c = '.';
    int code = 0;
    const double value = pel::core::ValReal(plain, code);
    if (code != 0 || text.empty()) continue;
    if (platform::number_within_limits(value, request.minimum, request.maximum)) return value;
    // The clerk is told which limit the value broke, then asked again with
    // what he typed.
    platform::Message m;
    m.text = value < request.minimum ? "Hodnota je menší než mezní hodnota " : "Hodnota je větší než mezní hodnota ";
    m.kind = 'I';
    show_message(m);
  }
}

}  // namespace ui
