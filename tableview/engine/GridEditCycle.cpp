/*
 * Carries the edit form from switching editing on, through lock, checks and save, to closing.
 * Switching on takes the lock; switching off and closing meet in LeaveEditing, which asks the
 * user, runs SaveData when told to and ends in Release. FDataChanged records that the table was
 * altered, FChangesPending that SaveData has something to store, and FSentBack that a save
 * returned the user to a cell, in which case the lock is kept. Each callback and hook is optional
 * and tested before it is called.
 */
#include "tableview/engine/GridEditCycle.h"

#include <exception>

#include "core/app/message_box.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::tableview {

namespace {

void Warn(const std::string& text) { pel::core::ShowInfoBox(text, 'W'); }

// Clears the saving flag and puts the edit mode back however the save ends.
class SavingScope {
 public:
  // The mode is remembered before it is switched off. The destructor writes that value back, over
  // anything SaveData set in the meantime.
  SavingScope(bool& saving, bool& edit_mode)
      : saving_(saving), edit_mode_(edit_mode), remembered_(edit_mode) {
    saving_ = true;
    edit_mode_ = false;
  }
  ~SavingScope() {
    saving_ = false;
    edit_mode_ = remembered_;
  }
  SavingScope(const SavingScope&) = delete;
  SavingScope& operator=(const SavingScope&) = delete;

 private:
  bool& saving_;
  bool& edit_mode_;
  bool remembered_;
};

}  // namespace

void TGridEditCycle::SetEditMode(bool on) {
  FEditMode = on && FEditAllowed;
}

void TGridEditCycle::SetEditAllowed(bool allowed) {
  FEditAllowed = allowed;
  if (!allowed) FEditMode = false;
}

bool TGridEditCycle::IsBatchKind() const {
  return FFormKind == -2 || FFormKind == -3 || FFormKind == -4 || FFormKind == -18;
}

// Both flags move together here but can part later: PrevNext may clear FChangesPending alone, and
// going back from the exit dialog sets it again from FDataChanged.
void TGridEditCycle::NastavPriznakEdit(bool changed) {
  FDataChanged = changed;
  FChangesPending = changed;
}

bool TGridEditCycle::ZamkniData() {
  // A lock already held is not asked for again.
  if (FDataLocked) return true;
  try {
    FDataLocked = callbacks.FOnLockData ? callbacks.FOnLockData() : true;
  } catch (const std::exception&) {
    // A lock callback that throws counts as a refusal.
    FDataLocked = false;
  }
  if (FDataLocked) return true;
  if (FFormKind == 3) {
    Warn("Tabulku nelze upravit, někdo právě tato data upravuje...data převzít lze.\n\r"
         "(pokud chcete tabulku upravit, tak ji ukončete a zkuste ji editovat později).");
  } else {
    Warn("Tabulku nelze upravit, někdo právě tato data upravuje.\n\r"
         "(pokud chcete tabulku upravit, tak ji ukončete a zkuste ji editovat později)");
  }
  return false;
}

void TGridEditCycle::NastavEditClick() {
  SetEditMode(!FEditMode);
  if (FEditMode) {
    if (ZamkniData()) {
      if (callbacks.FOnLowerFrameEdit) callbacks.FOnLowerFrameEdit(true);
    } else {
      FEditMode = false;
      if (callbacks.FOnLowerFrameEdit) callbacks.FOnLowerFrameEdit(false);
      LeaveEditing(-1);
      // Editing stays unavailable until the list screen allows it again.
      FEditAllowed = false;
    }
  } else if (FFormKind == 3) {
    // A follow-up table leaves editing only by closing the form, so the mode just toggled off is
    // put back.
    FEditMode = true;
    Warn("Návazná tabulka - vypněte editaci zavřením formuláře.");
  } else if (host.FinishCellEdit && !host.FinishCellEdit()) {
    // The open cell refused its value: leave editing without the dialog.
    FEditMode = false;
    if (callbacks.FOnLowerFrameEdit) callbacks.FOnLowerFrameEdit(false);
  } else {
    if (callbacks.FOnLowerFrameEdit) callbacks.FOnLowerFrameEdit(false);
    FEditMode = false;
    LeaveEditing(-1);
  }
  if (host.RestoreFocus) host.RestoreFocus();
}

bool TGridEditCycle::LeaveEditing(int mode) {
  // Without the lock there is nothing to release, so the user is not asked.
  if (!FDataLocked) return true;
  const bool closing = mode >= 0;
  TExitDialogRequest request;
  if (IsBatchKind()) {
    const bool empty = host.TableEmpty ? host.TableEmpty() : false;
    // A batch that holds rows brings up the dialog even when unchanged, because its rows can still
    // be passed on; main_enabled follows from that.
    if (empty && !FDataChanged) return true;
    request = TExitDialogRequest{closing ? 2 : 1, FDataChanged, true, !empty, "položek",
                                 "Dávku položek"};
  } else {
    // Nothing changed: the lock stays with the list screen, which releases it
    // when it is done with the form.
    if (!FDataChanged) return true;
    request = TExitDialogRequest{closing ? -2 : -1, FDataChanged, true, false, "", "Formulář"};
  }
  // With no dialog hook the answer is "back", which keeps both the changes and the lock.
  const int answer = host.RunExitDialog ? host.RunExitDialog(request) : kExitBack;

  bool result = true;
  switch (answer) {
    case kExitBack:
      FChangesPending = FDataChanged;
      FEditMode = true;
      if (callbacks.FOnSetClosedFlag) callbacks.FOnSetClosedFlag(false);
      return false;
    case kExitSave:
    case 6:
      if (SaveData()) {
        FChangesPending = false;
      } else {
        result = false;
      }
      // SaveData resets FSentBack on entry, so it speaks of this attempt. When it is set, the user
      // is correcting a cell and still needs the lock, so Release is skipped.
      if (FSentBack) return result;
      break;
    case kExitDontSave:
    case 7:
      FDataChanged = false;
      FChangesPending = false;
      if (callbacks.FOnAfterSaveOrDiscard) callbacks.FOnAfterSaveOrDiscard();
      // While closing, the form is already on its way out. Otherwise the closed flag goes up
      // before CloseForm, so that a FormClose reading it as set does not ask again.
      if (!closing) {
        if (callbacks.FOnSetClosedFlag) callbacks.FOnSetClosedFlag(true);
        if (host.CloseForm) host.CloseForm();
      }
      break;
    case kExitSaveAndPass:
      if (!SaveData()) {
        result = false;
      } else {
        FChangesPending = false;
        const bool passed = callbacks.FOnTransferData ? callbacks.FOnTransferData() : true;
        // A refused transfer returns before Release: the data is saved, but the lock stays held.
        if (!passed) return false;
        if (!closing) {
          if (callbacks.FOnSetClosedFlag) callbacks.FOnSetClosedFlag(true);
          if (host.CloseForm) host.CloseForm();
        }
      }
      if (FSentBack) return result;
      break;
    default:
      break;
  }
  Release();
  return result;
}

void TGridEditCycle::Release() {
  try {
    const bool released = callbacks.FOnUnlockData ? callbacks.FOnUnlockData() : true;
    // The lock counts as held until the callback agrees to the unlock; a false answer or an
    // exception leaves FDataLocked set.
    if (released) FDataLocked = false;
  } catch (const std::exception&) {
    Warn("Došlo k chybě při odemykání databáze LForm!!!");
  }
}

// The order matters: the open cell is finished first so that its value takes part in the checks,
// then come the required cells, the list screen's own check and finally the store. Each failed
// check sets FEditMode and FSentBack, leaving the changes pending.
bool TGridEditCycle::SaveData() {
  FSentBack = false;
  if (!FChangesPending) return true;
  if (host.FinishCellEdit && !host.FinishCellEdit()) {
    FEditMode = FSentBack = true;
    return false;
  }
  if (host.FirstMissingRequiredCell) {
    if (const auto missing = host.FirstMissingRequiredCell()) {
      if (host.GoToCell) host.GoToCell(missing->row, missing->col);
      Warn("Tento údaj musí být před uložením vyplněn !!!\n\r( řádek č." +
           std::to_string(missing->row) + " " + missing->caption + " )");
      FEditMode = FSentBack = true;
      return false;
    }
  }
  if (callbacks.FOnCheckBeforeSave) {
    bool ok = true;
    int row = 0;
    int col = 0;
    callbacks.FOnCheckBeforeSave(ok, row, col);
    if (!ok) {
      if (host.GoToCell) host.GoToCell(row, col);
      FEditMode = FSentBack = true;
      return false;
    }
  }
  try {
    const bool saved = callbacks.FOnSaveChanges ? callbacks.FOnSaveChanges() : true;
    // A plain false keeps the changes pending but leaves FSentBack clear, unlike an exception, so
    // LeaveEditing goes on to Release.
    if (!saved) return false;
  } catch (const std::exception&) {
    // A save that broke off has not stored the changes: keep them (and the
    // lock, by going back to editing) so that the user can save again.
    Warn("Nelze uložit..chyba při ukládání dat.");
    FEditMode = FSentBack = true;
    return false;
  }
  // The flags are cleared before the callback, which therefore sees the form as unchanged.
  FDataChanged = false;
  FChangesPending = false;
  if (callbacks.FOnAfterSaveOrDiscard) callbacks.FOnAfterSaveOrDiscard();
  return true;
}

void TGridEditCycle::RestoreFocusOnCell() {
  if (host.RestoreFocusOnCell) host.RestoreFocusOnCell();
  else if (host.RestoreFocus) host.RestoreFocus();
}

void TGridEditCycle::MUlozitZmenyClick() {
  if (FSaving) {
    Warn("Počkejte prosím, ještě nedoběhlo předešlé uložení.");
    return;
  }
  // The inner block ends the scope before the focus moves, so RestoreFocusOnCell runs with the
  // saving flag down and the edit mode back.
  bool saved = false;
  {
    SavingScope scope(FSaving, FEditMode);
    saved = SaveData();
  }
  if (!saved) RestoreFocusOnCell();
}

void TGridEditCycle::PrevNext(const std::function<void()>& move) {
  if (FChangesPending) {
    if (platform::ask_yes_no("Kovra info :", "Chcete změny uložit ?", true)) {
      MUlozitZmenyClick();
      // Changes still pending mean the save did not go through, so the form stays on this record.
      if (FChangesPending) return;
    } else {
      FChangesPending = false;
    }
  }
  if (move) move();
}

void TGridEditCycle::PrevClick() { PrevNext(callbacks.FOnPrevRecord); }
void TGridEditCycle::NextClick() { PrevNext(callbacks.FOnNextRecord); }

bool TGridEditCycle::FormClose() {
  if (FSaving) {
    Warn("Počkejte prosím, probíhá ukládání dat.");
    return false;
  }
  // With the save item hidden, changes do not count and bring up no question.
  if (!FSaveItemVisible) FDataChanged = false;
  if (callbacks.FOnGetClosedFlag && callbacks.FOnGetClosedFlag()) return true;
  if (host.FinishCellEdit && !host.FinishCellEdit()) return false;
  if (host.SaveSettings) host.SaveSettings();
  // Batch kinds go through the exit dialog even when unchanged. OdemkniData answers false when the
  // user goes back or a save or transfer fails, and the form then stays open.
  if (FDataChanged || IsBatchKind()) {
    if (OdemkniData()) {
      FDataChanged = false;
      FChangesPending = false;
    } else {
      RestoreFocusOnCell();
      return false;
    }
  }
  return true;
}

// Calls FOnSaveChanges directly, so the cell checks of SaveData and FOnAfterSaveOrDiscard are not
// part of this path.
bool TGridEditCycle::ShowModalAndSave(const std::function<void()>& show_modal) {
  bool saved = false;
  try {
    if (show_modal) show_modal();
    saved = !FDataChanged;
    if (FDataChanged) {
      // Saving without the lock would overwrite what another user is
      // changing; the changes are kept for a later save instead.
      if (!FDataLocked) {
        try {
          FDataLocked = callbacks.FOnLockData ? callbacks.FOnLockData() : true;
        } catch (const std::exception&) {
          FDataLocked = false;
        }
      }
      if (FDataLocked) {
        saved = callbacks.FOnSaveChanges ? callbacks.FOnSaveChanges() : true;
        if (saved) {
          FDataChanged = false;
          FChangesPending = false;
        }
      } else {
        Warn("Změny nebyly uloženy, někdo právě tato data upravuje.");
      }
    }
  } catch (const std::exception& e) {
    saved = false;
    Warn(std::string("Kovra Error - zobrazení formuláře...kontaktujte firmu Kovra - ") + e.what());
  }
  // Reached after an exception too, so a failing form does not keep the data locked. Unlike
  // Release, only an exception leaves the lock recorded here; the callback's answer is ignored.
  if (FDataLocked) {
    try {
      if (callbacks.FOnUnlockData) (void)callbacks.FOnUnlockData();
      FDataLocked = false;
    } catch (const std::exception&) {
      // The lock stays recorded as held: the next unlock tries again.
    }
  }
  return saved;
}

}  // namespace pel::tableview
