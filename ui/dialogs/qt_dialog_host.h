#pragma once
// The dialog host of the window programs: the plain messages and questions
// as Qt message boxes, those of the program's own message form as that form;
// either with the caller's own button captions when the message has them.

#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "platform/dialogs/dialog_host.h"

class QMessageBox;
class QString;
class QWidget;

namespace ui {

class TF_Informuj;
class TProgressScreen;

class QtDialogHost : public platform::DialogHost {
 public:
  // While the host is installed, the engine's protocols show in the
  // protocol window too.
  QtDialogHost();
  ~QtDialogHost() override;
  void show_message(const platform::Message& m) override;
  platform::Answer ask(const platform::Message& m, platform::Buttons buttons,
                       platform::Answer default_answer) override;
  void process_events() override;
  std::optional<std::string> ask_text(const platform::TextRequest& request) override;
  std::optional<double> ask_number(const platform::NumberRequest& request) override;
  std::optional<std::string> ask_date(const platform::DateRequest& request) override;
  // The bars of the shared progress window (ui::TProgressScreen).
  int progress_begin(const std::string& caption, long minimum, long maximum) override;
  void progress_step(int handle, const std::string& text, long position) override;
  void progress_end(int handle) override;
  void progress_enable_cancel(int handle, bool enabled) override;
  bool progress_cancelled(int handle) override;
  // The window, once a bar was shown.
  [[nodiscard]] TProgressScreen* progress_window() const { return progress_.get(); }

 private:
  std::unique_ptr<pel::core::IProtocolViewer> previous_viewer_;
  std::unique_ptr<TProgressScreen> progress_;
};

// A text of the suite as a window shows it: the suite breaks lines with a
// carriage return ("\r" or "\r\n"), Qt with "\n".
QString message_text(const std::string& s);

// The box as the host shows it (caption, text, icon by the kind letter,
// buttons), parented to the active window; exposed so that tests can look
// at it without running it.
std::unique_ptr<QMessageBox> make_message_box(const platform::Message& m,
                                              platform::Buttons buttons,
                                              platform::Answer default_answer,
                                              QWidget* parent = nullptr);

// The message form as the host shows it for a message of the form style,
// parented to the active window; exposed for the same reason.
std::unique_ptr<TF_Informuj> make_inform_form(const platform::Message& m,
                                              platform::Buttons buttons,
                                              platform::Answer default_answer,
                                              QWidget* parent = nullptr);

}  // namespace ui
