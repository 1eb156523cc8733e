#pragma once
// The dialog host of the window programs: the suite's messages and
// questions as Qt message boxes.

#include <memory>

#include "platform/dialogs/dialog_host.h"

class QMessageBox;
class QWidget;

namespace ui {

class QtDialogHost : public platform::DialogHost {
 public:
  void show_message(const platform::Message& m) override;
  platform::Answer ask(const platform::Message& m, platform::Buttons buttons,
                       platform::Answer default_answer) override;
  void process_events() override;
};

// The box as the host shows it (caption, text, icon by the kind letter,
// buttons), parented to the active window; exposed so that tests can look
// at it without running it.
std::unique_ptr<QMessageBox> make_message_box(const platform::Message& m,
                                              platform::Buttons buttons,
                                              platform::Answer default_answer,
                                              QWidget* parent = nullptr);

}  // namespace ui
