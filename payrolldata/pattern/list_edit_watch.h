#pragma once
// What a list screen knows of the files it edits, so that a save never
// writes the rows it read at opening over rows another user saved since.
//
// A screen loads its lists when it opens and keeps them while the user looks
// at them; only when editing starts does it take the files for update. At
// that moment the watch compares the files, read under that hold, with what
// the lists were last read from or saved as. A file that changed in between
// is read again (the lists' own load, run while no other user may write the
// file, then the hold taken and the file compared once more); with changes
// of the user over the old rows it is let go and the answer says so. After
// a save under the hold the watch notes the files as saved.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::core {
class TExtObjectListStream;
class TObjectListStream;
}

namespace pel::payrolldata {

enum class TListEditStart : std::uint8_t {
  Current,   // the files hold what the lists were read from or saved as
  Reloaded,  // another user saved since: the lists were read again
  Refused,   // the files could not be taken for update (another user edits them)
  Changed,   // another user saved since, over the user's pending changes: let go
};

// The screen's own steps over its lists.
struct TListEditSteps {
  // The files the lists are read from, as the lists name them now.
  std::function<std::vector<std::string>()> files;
  // Takes every list's file for update; false when one could not be taken
  // (the lists it took are let go again).
  std::function<bool()> begin_edit;
  // Lets every list's file go (back to reading).
  std::function<void()> end_edit;
  // Reads the lists again from their files; false when they cannot be read.
  std::function<bool()> reload;
  // The part of a file's content the lists stand on, for lists that own
  // only part of a file whose other part another list saves (none: the
  // whole content).
  std::function<std::string(const std::string& content)> own_part;
};

// The text shown when a save over a changed file is refused.
inline constexpr const char* kListChangedText =
    "Tabulku mezitím uložil jiný uživatel.\n\r"
    "Vaše změny nelze uložit přes jeho - ukončete tabulku bez uložení a otevřete ji znovu.";

class TListEditWatch {
 public:
  // Takes the files for update (steps.begin_edit) and makes the lists stand
  // on what the files hold now; the files stay taken unless the answer is
  // Refused or Changed.
  [[nodiscard]] TListEditStart BeginEdit(const TListEditSteps& steps, bool changes_pending);
  // After a save under the hold: what the files hold now is what the lists
  // wrote. `still_held` false (the save lost its hold) forgets instead, so
  // that the next edit reads the files again.
  void NoteSaved(const TListEditSteps& steps, bool still_held = true);
  // Before the lists read their files: what the files hold now. The lists
  // then stand on these contents or on newer ones, so an edit that finds
  // the files unchanged needs no second reading, and one that finds them
  // changed reads them again.
  void NoteBeforeReading(const TListEditSteps& steps);
  // The files' contents are no longer known (a list read without the watch).
  void Forget() { known_ = false; }
  [[nodiscard]] bool Known() const { return known_; }

  // How many times a file that changed between the reading and the hold is
  // read again before the edit is refused.
  static constexpr int kReloadAttempts = 5;

 private:
  bool known_ = false;
  std::vector<std::string> contents_;
};

// The steps of one list bound to its file: its file name, BeginEdit,
// EndEdit, and `reload` (by default Load without a filter).
[[nodiscard]] TListEditSteps ListEditSteps(core::TExtObjectListStream& list, std::function<bool()> reload = {});
// Whether the list's stream still holds its file for update (a save that
// lost its hold answers false).
[[nodiscard]] bool StillHeldForUpdate(const core::TExtObjectListStream& list);
// The end of a screen's save of one list under the watch: a save that
// wrote notes the file as saved (a failed one replaced nothing); the
// answer is `saved`.
bool NoteListSave(TListEditWatch& watch, core::TExtObjectListStream& list, bool saved);

// The same for a list of the older class, which reads its file only when it
// is made: `reload` reads it again (there is no load of its own to default
// to). Such a list holds its file for update while it is in its edit mode.
[[nodiscard]] TListEditSteps ListEditSteps(core::TObjectListStream& list, std::function<bool()> reload);
bool NoteListSave(TListEditWatch& watch, core::TObjectListStream& list, bool saved);

// The whole content of each file, read through a fresh open that denies
// nothing to others; a missing file reads as empty, one that cannot be read
// gives false.
[[nodiscard]] bool ReadFilesNow(const std::vector<std::string>& paths, std::vector<std::string>& contents);

}  // namespace pel::payrolldata
