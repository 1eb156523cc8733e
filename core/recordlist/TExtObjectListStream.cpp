/*
 * Ties a record list to one data file: it switches the file between reading and writing, creates
 * it on first use, counts its records and gathers similar errors into one message. The file hooks
 * here are empty, so these steps take effect through the overrides of a derived list. BeginEdit
 * comes before writing and EndEdit after it; both turn an exception into false.
 */
#include "core/recordlist/TExtObjectListStream.h"

#include "core/files/file_utils.h"
#include "core/recordlist/file_creation.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::core {

namespace {

// Constant-initialised, so the file layer may install its operations from
// a static initialiser of its own, whatever the order of initialisation.

void inform(const std::string& caption, const std::string& text, char kind) {
  platform::dialog_host().show_message(
      platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

}  // namespace


TExtObjectListStream::TExtObjectListStream() = default;
TExtObjectListStream::~TExtObjectListStream() = default;

TListFileStream* TExtObjectListStream::GetFileStream() const { return nullptr; }
bool TExtObjectListStream::IsFileOpen() const { return GetFileStream() != nullptr; }
void TExtObjectListStream::OpenForRead() {}
void TExtObjectListStream::CreateNewFile() {}
void TExtObjectListStream::OpenForWrite() {}
void TExtObjectListStream::OpenForWriteAlt() {}
void TExtObjectListStream::CloseFile() {}
void TExtObjectListStream::WriteNewFileHeader() {}
void TExtObjectListStream::ReadFileHeader() {}
void TExtObjectListStream::WriteFileHeader() {}
bool TExtObjectListStream::SaveAll() { return false; }

bool TExtObjectListStream::BeginEdit() {
  bool was_open = false;
  try {
    was_open = IsFileOpen();
    // The open state is noted before closing, because the catch block reopens for reading only a
    // list that was open when the edit began.
    if (was_open) CloseFile();
    OpenForWrite();
    if (TListFileStream* stream = GetFileStream()) stream->MarkEditMode();
    return true;
  } catch (...) {
    // Leave the list readable as it was before the attempt.
    if (was_open) {
      // A second failure is swallowed so that the caller still gets false; the list may then stay
      // closed.
      try {
        OpenForRead();
      } catch (...) {
      }
    }
    return false;
  }
}

bool TExtObjectListStream::EndEdit() {
  try {
    if (!IsFileOpen()) return false;
    CloseFile();
    OpenForRead();
    return true;
  } catch (...) {
    return false;
  }
}

void TExtObjectListStream::EnsureFileExists() {
  ensure_list_file_exists(
      file_name_, [this] { CreateNewFile(); }, [this] { WriteNewFileHeader(); },
      [this] { CloseFile(); });
}

std::int32_t TExtObjectListStream::FileRecordCount() {
  // With a stream of 120 records the cache becomes 120, and that number is still returned after
  // the file closes.
  if (TListFileStream* stream = GetFileStream()) cached_record_count_ = stream->ListRecordCount();
  return cached_record_count_;
}

// The counter doubles as the mode switch: -1 is off, 0 or more is collecting. Start sets 0, three
// added errors make it 3, and the closing call shows 3 and returns it to -1.
void TExtObjectListStream::ReportCollectedErrors(bool start, const std::string& text) {
  if (start) {
    collected_error_count_ = 0;
    return;
  }
  if (!text.empty() && collected_error_count_ > 0) {
    std::string message = text + "\r" + collected_error_text_;
    if (!collected_error_text_.empty()) message += "\r";
    message += "Počet dalších podobných chyb: " + std::to_string(collected_error_count_);
    inform("Info", message, 'I');
  }
  collected_error_count_ = -1;
  collected_error_text_.clear();
}

bool TExtObjectListStream::AddCollectedError(const std::string& text) {
  if (collected_error_count_ < 0) return false;
  ++collected_error_count_;
  if (!text.empty()) {
    if (!collected_error_text_.empty()) collected_error_text_ += "\r";
    collected_error_text_ += text;
  }
  return true;
}

void TExtObjectListStream::NoteFileChanged(const std::string& path) {
  // Paths are compared as plain strings, so the caller must spell the path as it was given to
  // SetFileName.
  if (!edited_ && path == file_name_) edited_ = true;
}

bool TExtObjectListStream::MarkDataEdited(const std::string& marker_path,
                                          const std::string& new_marker_path) {
  // An unedited list needs no marker and counts as success; false means the move failed and the
  // user was told.
  if (!edited_) return true;
  if (MoveFileByCopy(marker_path, new_marker_path)) return true;
  inform("Nekritická chyba",
         "Nepodařilo se nastavit data jako poeditovaná, i když změny se správně uložily.\r"
         "Lze pokračovat dál\rSoubor: " +
             marker_path,
         'W');
  return false;
}

}  // namespace pel::core
