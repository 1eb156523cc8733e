/*
 * Fills the shared column-choice body with master-data groups and hands the chosen entry to the
 * list screen's handlers. A click on a group makes the base class call ListGroup, and a press on
 * an add button comes back through AddLine. The settings object is only borrowed, so it has to
 * outlive the frame's use of it. The registration at the end covers the wage frame too and links
 * each new frame to its form.
 */
#include "mainwindow/frames/FrameEdVybKmUd.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "platform/process/process.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::mainwindow {

TFuncNastavEdKm::TFuncNastavEdKm(THook* hook_field) {
  // The hook keeps a bare pointer to this object, so it may be called only while the object lives.
  if (hook_field) *hook_field = [this](QObject* sender, int code) { DefaultActionHook(sender, code); };
}

void TFuncNastavEdKm::DefaultActionHook(QObject* sender, int) {
  if (DefaultAction) DefaultAction(sender);
}

TFramVybKmUd::TFramVybKmUd(QWidget* owner, TFuncNastavEdKm* settings)
    : TColumnChoiceFrame(owner, settings != nullptr, 70013), settings_(settings) {
  setObjectName(QStringLiteral("FramVybKmUd"));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  LbVybPol->setFont(mono);
  for (const auto& g : tableview::MasterItemGroups()) LbVybPol->addItem(QString::fromStdString(g));
  Recolour();
  // ListGroup passes these keys on with each listing, so they are loaded before a group can be
  // clicked.
  if (settings_) tableview::LoadEditableMasterKeys(editable_keys_);
}

std::vector<tableview::TColumnChoiceItem> TFramVybKmUd::ListGroup(int group) {
  auto* dfd = records::DfdFiles();
  if (!dfd) return {};
  return tableview::ListMasterItems(*dfd, group, editable_keys_);
}

void TFramVybKmUd::AddLine(bool editable) {
  const auto* e = LineEntry(LbPol->currentRow());
  QPushButton* button = editable ? BtPridEdit : BtPridNoEdit;
  if (LbPol->count() == 0 || !e || !button->isEnabled() || !settings_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // A second press that arrives while the handler runs fails the isEnabled test above. Restore
  // undoes this on every way out, also on a throw.
  button->setEnabled(false);
  struct Restore {
    QPushButton* b;
    ~Restore() {
      b->setEnabled(true);
      QApplication::restoreOverrideCursor();
    }
  } restore{button};
  const auto& slot = editable ? settings_->AddEditable : settings_->AddReadOnly;
  if (!slot) {
    core::ShowInfoBox("Zatím nezadáno !!!", 'I');
    return;
  }
  // The handler gets a copy, because the next group click replaces the entries.
  slot(std::make_unique<tableview::TColumnChoiceItem>(*e));
}

void TFramVybKmUd::RemoveColumn() {
  if (!settings_) return;
  if (settings_->Actions[2]) settings_->Actions[2](BtOdeberPOl);
  else core::ShowInfoBox("Zatím nezadáno !!!", 'I');
}

void RegisterColumnChoiceFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  auto wire = [](TColumnChoiceFrame* frame, const tableview::TFrameRequest& r) {
    const auto own = platform::own_program_path();
    frame->AllowAll = !own.empty() && EditAllSwitchPresent(own.parent_path().string());
    if (r.form) {
      r.form->FOnRowPosition = [frame](int row, int rows) { frame->AktPozRadek(row, rows); };
      r.form->FOnStatusText = [frame](const std::string& s) { frame->SetStatusText(s); };
    }
    return frame;
  };
  f.Register("TFramVybMzdUd", [wire](const tableview::TFrameRequest& r) -> QWidget* {
    return wire(new TFramVybMzdUd(r.form, dynamic_cast<TFuncNastavEdMzd*>(r.settings)), r);
  });
  f.Register("TFramVybKmUd", [wire](const tableview::TFrameRequest& r) -> QWidget* {
    // The cast gives null for missing settings or another settings type, and the frame then lists
    // no items.
    return wire(new TFramVybKmUd(r.form, dynamic_cast<TFuncNastavEdKm*>(r.settings)), r);
  });
}

void UnregisterColumnChoiceFrames() {
  auto& f = tableview::TGridFrameFactory::Instance();
  f.Unregister("TFramVybMzdUd");
  f.Unregister("TFramVybKmUd");
}

}  // namespace pel::mainwindow
