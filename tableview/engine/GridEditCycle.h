#pragma once
// The edit mode, data lock, exit dialog and save cycle of the grid edit form
// `THrprik`, kept apart from the window so that it runs without Qt. The form
// never writes data itself: it asks the list screen that built it, through
// the callbacks below, to lock, check, save, pass on and unlock; the window
// side (grid, pick list, focus) is reached through the host hooks.

#include <functional>
#include <optional>
#include <string>

namespace pel::tableview {

// Answers of the exit dialog `TOdchodPar`.
inline constexpr int kExitBack = 0;
inline constexpr int kExitSave = 106;
inline constexpr int kExitDontSave = 107;
inline constexpr int kExitSaveAndPass = 108;

// What the exit dialog is opened with (the arguments of `TOdchodPar.Create`).
struct TExitDialogRequest {
  int version = -1;
  bool save_enabled = false;
  bool dont_save_enabled = true;
  bool main_enabled = false;
  std::string target;  // completes the pass-on button's caption
  std::string header;
};

// A required cell found empty before a save.
struct TMissingCell {
  int row = 0;
  int col = 0;
  std::string caption;  // the column's long caption
};

// The list screen's side of the cycle. Unset callbacks answer as the form
// would without a list screen: the lock is granted, saving succeeds.
struct TGridEditCallbacks {
  std::function<bool()> FOnLockData;
  std::function<bool()> FOnUnlockData;
  // ok starts true; a cleared flag stops the save with the cursor on row/col.
  std::function<void(bool& ok, int& row, int& col)> FOnCheckBeforeSave;
  std::function<bool()> FOnSaveChanges;
  std::function<bool()> FOnTransferData;
  std::function<void(bool)> FOnSetClosedFlag;
  std::function<bool()> FOnGetClosedFlag;
  std::function<void()> FOnAfterSaveOrDiscard;
  std::function<void(bool)> FOnLowerFrameEdit;
  std::function<void()> FOnPrevRecord;
  std::function<void()> FOnNextRecord;
};

// The window's side the cycle needs. Every hook is optional.
struct TGridEditHost {
  // Shows `TOdchodPar` modally and answers its choice code.
  std::function<int(const TExitDialogRequest&)> RunExitDialog;
  // Removes empty data rows (when rows may change) and answers the first
  // required cell of a used row that is still empty.
  std::function<std::optional<TMissingCell>()> FirstMissingRequiredCell;
  std::function<void(int row, int col)> GoToCell;
  std::function<bool()> TableEmpty;
  // Closes an open in-place edit; false when the cell's check refuses.
  std::function<bool()> FinishCellEdit;
  std::function<void()> SaveSettings;
  std::function<void()> CloseForm;
  std::function<void()> RestoreFocus;
  // After a refused save or close: the grid and its current cell, the mouse
  // pointer on it; unset: RestoreFocus.
  std::function<void()> RestoreFocusOnCell;
};

class TGridEditCycle {
 public:
  TGridEditCycle() = default;

  TGridEditCallbacks callbacks;
  TGridEditHost host;

  // Form kind chosen by the list screen; 3 is a follow-up table, -2, -3, -4
  // and -18 batch-entry tables.
  int FFormKind = 0;
  bool FSaveItemVisible = true;

  [[nodiscard]] bool EditMode() const { return FEditMode; }
  // Refused (stays off) while editing is not allowed.
  void SetEditMode(bool on);
  [[nodiscard]] bool EditAllowed() const { return FEditAllowed; }
  void SetEditAllowed(bool allowed);
  [[nodiscard]] bool DataChanged() const { return FDataChanged; }
  [[nodiscard]] bool ChangesPending() const { return FChangesPending; }
  [[nodiscard]] bool DataLocked() const { return FDataLocked; }
  [[nodiscard]] bool Saving() const { return FSaving; }
  [[nodiscard]] bool IsBatchKind() const;

  // An accepted change of a cell or row: data changed, save item enabled.
  void NastavPriznakEdit(bool changed);

  // Takes the data lock through the list screen; true when held.
  bool ZamkniData();
  // "Zap/Vyp  editace ".
  void NastavEditClick();
  // mode < 0: editing is being switched off; mode >= 0: the form closes.
  bool LeaveEditing(int mode);
  bool OdemkniData() { return LeaveEditing(0); }
  bool SaveData();
  // "Uložit změny" (Ctrl+S).
  void MUlozitZmenyClick();
  void PrevClick();
  void NextClick();
  // The form asks to close; false keeps it open.
  bool FormClose();

  // The list screen's save cycle: shows the form (show_modal), then saves
  // what changed, but only under the data lock, taken here when the form
  // no longer holds it. Without the lock nothing is saved: the changes stay
  // (DataChanged) and the user is told. A lock held at the end is released.
  // Answers whether the changes are saved (true when nothing changed).
  bool ShowModalAndSave(const std::function<void()>& show_modal);

 private:
  void Release();
  void RestoreFocusOnCell();
  void PrevNext(const std::function<void()>& move);

  bool FEditMode = false;
  bool FEditAllowed = true;
  bool FDataChanged = false;
  bool FChangesPending = false;
  bool FDataLocked = false;
  bool FSaving = false;
  // The last save cycle put the user back into a cell to correct it.
  bool FSentBack = false;
};

}  // namespace pel::tableview
