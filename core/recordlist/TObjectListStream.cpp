/*
 * Gives a file-backed list its edit cycle: BeginEdit closes the file and reopens it for writing,
 * EndEdit closes it again. The file work goes through virtual hooks that do nothing here, so a
 * concrete list decides what really happens.
 */
#include "core/recordlist/TObjectListStream.h"

#include "core/recordlist/file_creation.h"

namespace pel::core {

TObjectListStream::TObjectListStream() : TObjectList(true) {}

TObjectListStream::~TObjectListStream() { ClearStringArray(); }

void TObjectListStream::CreateNewFile() {}
void TObjectListStream::OpenForRead() {}
void TObjectListStream::OpenForWrite() {}
void TObjectListStream::CloseFile() {}
void TObjectListStream::WriteInitialContent() {}
bool TObjectListStream::SaveAll() { return false; }

bool TObjectListStream::BeginEdit() {
  try {
    CloseFile();
    OpenForWrite();
    editing_ = true;
    return true;
  } catch (...) {
    try {
      OpenForRead();
    } catch (...) {
    }
    return false;
  }
}

bool TObjectListStream::EndEdit() {
  try {
    CloseFile();
  } catch (...) {
    return false;
  }
  // Reached when CloseFile did not throw; otherwise editing_ stays as it was.
  editing_ = false;
  return true;
}

void TObjectListStream::EnsureFileExists() {
  ensure_list_file_exists(
      file_name_, [this] { CreateNewFile(); }, [this] { WriteInitialContent(); },
      [this] { CloseFile(); });
}

}  // namespace pel::core
