/*
 * Moves values between records and the bound controls among a widget's descendants, and brings a
 * refused control into view. Showing and storing share one walk, which asks a small function
 * object which record serves a control's definition file, so the one-record and two-record calls
 * differ only in that function. A store first looks for refused values and throws before writing;
 * a control that fails later is reported and passed over. Combo codes without an entry are
 * gathered into one message, governed by a file-wide switch.
 */
#include "ui/recordcontrols/DFDEditForms.h"

#include <exception>
#include <functional>
#include <string>

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

#include "platform/dialogs/dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace ui {

namespace {

bool g_report_missing = true;

// The record for a control of the given definition file; nullptr: skip it.
using RecordFor = std::function<pel::records::Type_Data_obj*(int file)>;

void walk(QWidget* owner, const RecordFor& record_for, bool store) {
  std::string missing;
  const QList<QWidget*> controls = owner->findChildren<QWidget*>();
  // A value its item cannot take stops the store before anything is
  // written: the form keeps it for the user to mend, the records stay.
  for (QWidget* w : store ? controls : QList<QWidget*>{}) {
    // This check stands outside the try below, so its error reaches the caller instead of becoming
    // a message.
    auto* bound = dynamic_cast<TDfdBound*>(w);
    if (bound == nullptr || !bound->IsBound() || record_for(bound->Spec().FileNumber()) == nullptr) continue;
    if (std::string refused = bound->RefusedValue(); !refused.empty()) throw TFieldValueError(w, refused);
  }
  for (int index = 0; index < controls.size(); ++index) {
    QWidget* w = controls[index];
    auto* bound = dynamic_cast<TDfdBound*>(w);
    if (bound == nullptr) continue;
    pel::records::Type_Data_obj* record = record_for(bound->Spec().FileNumber());
    if (record == nullptr) continue;
    auto* combo = dynamic_cast<TDFDCmbBxEdit*>(w);
    // Yes/no boxes are exempt from the missing-code handling: they store even when nothing was
    // chosen in them.
    const bool plain_combo = combo != nullptr && dynamic_cast<TDFDYesNoEdit*>(w) == nullptr;
    try {
      // A plain combo with no selection is not stored, so a code 3 missing from the entries 1 and
      // 2 survives a show followed by a store.
      if (!store) {
        (void)bound->SET_Value(*record, false);
      } else if (!(plain_combo && combo->currentIndex() < 0)) {
        (void)bound->GET_Value(*record);
      }
      // Tested after the transfer, since showing is what sets the index. The code in the message
      // is read from the record, because the box has none to give.
      if (plain_combo && combo->currentIndex() < 0 && g_report_missing && combo->IsBound()) {
        std::string value;
        combo->VratHodnotuPromenneJakoStr(*record, value);
        if (!missing.empty()) missing += "\r\n";
        missing += "Ve zdrojové tabulce pro údaj: \"" + combo->toolTip().toStdString() + "\" není hodnota: " + value +
                   " - doplňte si zdrojovou tabulku nebo vyberte jinou hodnotu";
      }
    } catch (const std::exception&) {
      // One control that cannot take its value does not stop the others.
      platform::show_message(platform::kInfoCaption, std::to_string(index) + " " + w->objectName().toStdString(),
                             'W');
    }
  }
  if (!missing.empty()) platform::show_message(platform::kInfoCaption, missing, 'W');
}

// The function keeps a reference, so the record must outlive it; here it lives for one walk.
RecordFor one(pel::records::Type_Data_obj& record) {
  return [&record](int) { return &record; };
}

RecordFor two(int file, pel::records::Type_Data_obj& a, pel::records::Type_Data_obj& b) {
  return [file, &a, &b](int f) { return f == file ? &a : &b; };
}

}  // namespace

void SetReportMissingComboValues(bool report) { g_report_missing = report; }

void RevealControl(QWidget* control) {
  if (control == nullptr) return;
  // At each step page is a direct child of the stack tested, which setCurrentWidget needs. Going
  // on to the top switches nested tabs as well.
  for (QWidget* page = control; page != nullptr && page->parentWidget() != nullptr; page = page->parentWidget()) {
    if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) {
      // A tab widget's pages lie in its stack: the tab is chosen through it.
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs != nullptr && tabs->indexOf(page) >= 0)
        tabs->setCurrentWidget(page);
      else if (stack->indexOf(page) >= 0)
        stack->setCurrentWidget(page);
    }
  }
  // The pages just shown lay their controls out before they are scrolled to.
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // Nested scroll areas are adjusted from the innermost outwards.
  for (QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll != nullptr && scroll->widget() != nullptr &&
                                                       scroll->widget()->isAncestorOf(control))
      scroll->ensureWidgetVisible(control);
  }
}

void FocusRefusedControl(const TFieldValueError& refused) {
  QWidget* control = refused.Control();
  if (control == nullptr) return;
  // Revealed first, so the focus lands on a control whose page is already showing.
  RevealControl(control);
  control->setFocus(Qt::OtherFocusReason);
}

void ShowRecordInDfdEdits(QWidget* owner, pel::records::Type_Data_obj& record) { walk(owner, one(record), false); }
void ShowTwoRecordsInDfdEdits(QWidget* form, int file, pel::records::Type_Data_obj& a, pel::records::Type_Data_obj& b) {
  walk(form, two(file, a, b), false);
}
void StoreDfdEditsInTwoRecords(QWidget* form, int file, pel::records::Type_Data_obj& a,
                               pel::records::Type_Data_obj& b) {
  walk(form, two(file, a, b), true);
}

}  // namespace ui
