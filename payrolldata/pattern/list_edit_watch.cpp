#include "payrolldata/pattern/list_edit_watch.h"

#include <exception>
#include <memory>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/recordlist/TObjectListStream.h"
#include "base/files/S_Soubor.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

// Keeps every other program from writing the files while the lists are read;
// false when a file is taken for writing now. Missing files are not held.
bool HoldAgainstWriters(const std::vector<std::string>& paths, std::vector<platform::SharedFile>& holds) {
  holds.clear();
  for (const std::string& path : paths) {
    platform::SharedFile hold;
    const platform::OpenError e = hold.open_existing(path, platform::FileAccess::Read, platform::FileShare::Read);
    if (e == platform::OpenError::NotFound) continue;
    if (e != platform::OpenError::None) return false;
    holds.push_back(std::move(hold));
  }
  return true;
}

bool Guarded(const std::function<bool()>& step) {
  try {
    return step && step();
  } catch (const std::exception&) {
    return false;
  }
}

void LetGo(const TListEditSteps& steps) {
  try {
    if (steps.end_edit) steps.end_edit();
  } catch (const std::exception&) {
    // The lists' files are closed by their owners.
  }
}

// The files' contents as far as the lists stand on them.
bool ReadOwnParts(const TListEditSteps& steps, const std::vector<std::string>& paths,
                  std::vector<std::string>& contents) {
  if (!ReadFilesNow(paths, contents)) return false;
  if (steps.own_part)
    for (std::string& c : contents) c = steps.own_part(c);
  return true;
}

std::vector<std::string> FilesOf(const TListEditSteps& steps) {
  try {
    return steps.files ? steps.files() : std::vector<std::string>{};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

bool ReadFilesNow(const std::vector<std::string>& paths, std::vector<std::string>& contents) {
  contents.assign(paths.size(), std::string());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    platform::SharedFile file;
    const platform::OpenError e =
        file.open_existing(paths[i], platform::FileAccess::Read, platform::FileShare::ReadWrite);
    if (e == platform::OpenError::NotFound) continue;
    if (e != platform::OpenError::None) return false;
    const std::int64_t size = file.size();
    if (size < 0) return false;
    std::string& bytes = contents[i];
    bytes.resize(static_cast<std::size_t>(size));
    std::int64_t done = 0;
    while (done < size) {
      const std::int64_t n = file.read_at(bytes.data() + done, static_cast<std::size_t>(size - done), done);
      if (n <= 0) return false;
      done += n;
    }
  }
  return true;
}

TListEditStart TListEditWatch::BeginEdit(const TListEditSteps& steps, bool changes_pending) {
  if (!Guarded(steps.begin_edit)) return TListEditStart::Refused;
  std::vector<std::string> now;
  if (!ReadOwnParts(steps, FilesOf(steps), now)) {
    LetGo(steps);
    return TListEditStart::Refused;
  }
  if (known_ && now == contents_) return TListEditStart::Current;
  LetGo(steps);
  // The user's changes were made over rows that are no longer the file's:
  // saving them would put the old rows back over the other user's.
  if (changes_pending) return TListEditStart::Changed;
  for (int attempt = 0; attempt < kReloadAttempts; ++attempt) {
    std::vector<std::string> loaded;
    {
      std::vector<platform::SharedFile> holds;
      if (!HoldAgainstWriters(FilesOf(steps), holds)) return TListEditStart::Refused;
      if (!Guarded(steps.reload)) {
        known_ = false;
        return TListEditStart::Refused;
      }
      if (!ReadOwnParts(steps, FilesOf(steps), loaded)) {
        known_ = false;
        return TListEditStart::Refused;
      }
    }
    known_ = true;
    contents_ = loaded;
    if (!Guarded(steps.begin_edit)) return TListEditStart::Refused;
    // Another user may have saved between the reading and the hold.
    if (ReadOwnParts(steps, FilesOf(steps), now) && now == contents_) return TListEditStart::Reloaded;
    LetGo(steps);
  }
  return TListEditStart::Refused;
}

void TListEditWatch::NoteBeforeReading(const TListEditSteps& steps) {
  known_ = ReadOwnParts(steps, FilesOf(steps), contents_);
}

void TListEditWatch::NoteSaved(const TListEditSteps& steps, bool still_held) {
  known_ = still_held && ReadOwnParts(steps, FilesOf(steps), contents_);
}

TListEditSteps ListEditSteps(core::TExtObjectListStream& list, std::function<bool()> reload) {
  TListEditSteps steps;
  steps.files = [&list] { return std::vector<std::string>{list.GetFileName()}; };
  steps.begin_edit = [&list] { return list.BeginEdit(); };
  steps.end_edit = [&list] { (void)list.EndEdit(); };
  steps.reload = reload ? std::move(reload) : std::function<bool()>([&list] {
    return list.Load(nullptr) == core::LoadResult::Loaded;
  });
  return steps;
}

bool StillHeldForUpdate(const core::TExtObjectListStream& list) {
  const auto* stream = dynamic_cast<const base::TCommonFileStream*>(list.GetFileStream());
  return stream != nullptr && stream->IsWritable();
}

bool NoteListSave(TListEditWatch& watch, core::TExtObjectListStream& list, bool saved) {
  // A failed save replaced nothing: what the watch knows still holds.
  if (saved) watch.NoteSaved(ListEditSteps(list), StillHeldForUpdate(list));
  return saved;
}

TListEditSteps ListEditSteps(core::TObjectListStream& list, std::function<bool()> reload) {
  TListEditSteps steps;
  steps.files = [&list] { return std::vector<std::string>{list.GetFileName()}; };
  steps.begin_edit = [&list] { return list.BeginEdit(); };
  steps.end_edit = [&list] { (void)list.EndEdit(); };
  steps.reload = std::move(reload);
  return steps;
}

bool NoteListSave(TListEditWatch& watch, core::TObjectListStream& list, bool saved) {
  if (saved) watch.NoteSaved(ListEditSteps(list, {}), list.IsEditing());
  return saved;
}

}  // namespace pel::payrolldata
