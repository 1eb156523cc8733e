#pragma once
// The case and notice records the section tests hand to the sections.

#include <QApplication>
#include <QCheckBox>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "sickleave/records/Dpn25Case.h"
#include "sickleave/sections/ItemRecord.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::sections::testing {

// Items kept by code; an item never written reads as empty.
class MapRecord : public TItemRecord {
 public:
  MapRecord() = default;
  MapRecord(std::initializer_list<std::pair<const int, std::string>> items) : items_(items) {}
  [[nodiscard]] std::string Item(int code) const override {
    const auto it = items_.find(code);
    return it == items_.end() ? std::string() : it->second;
  }
  void SetItem(int code, const std::string& text) override { items_[code] = text; }
  [[nodiscard]] const std::map<int, std::string>& Items() const { return items_; }

 private:
  std::map<int, std::string> items_;
};

// A case of one benefit kind whose leading notice is its start; linked to
// an employee when asked.
struct CaseOfKind {
  explicit CaseOfKind(int kind, bool with_employee = false, bool with_attachment = false) {
    qt_test_app();
    start.SetKind(1);
    start.SetBenefitKind(static_cast<std::uint8_t>(kind));
    if (with_employee) {
      start.SetEmployee(&start);
      start.SetEmployeeId(12);
    }
    c.start = &start;
    if (with_attachment) {
      attachment.SetKind(4);
      attachment.SetBenefitKind(static_cast<std::uint8_t>(kind));
      c.attachment = &attachment;
    }
  }
  dpn25::Type_Dpn_obj start;
  dpn25::Type_Dpn_obj attachment;
  dpn25::Type_Neschopenka_obj c;
};

struct RecordedMessages {
  RecordedMessages() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

template <class T>
T* Find(QWidget& w, const char* name) {
  return w.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace pel::sickleave::sections::testing
