#pragma once
// The record list bound to one data file: the hooks a concrete list fills
// in (open for reading, for writing, create, close, header, save), creation
// of the file on first use, the edit protocol and the collected-error mode.
//
// A concrete list:
//  - ends its constructor with InitSortFunctions() and starts its destructor
//    with CloseFile() (the base destructor cannot reach either override);
//  - in Load, calls the base Load, then SetFileName, EnsureFileExists,
//    OpenForRead, reads record after record and applies sort number 0;
//  - writes between BeginEdit and EndEdit.

#include <array>
#include <cstdint>
#include <string>

#include "core/recordlist/TExtObjectList.h"
#include "core/recordlist/TListFileStream.h"

namespace pel::core {

class TExtObjectListStream : public TExtObjectList {
 public:
  TExtObjectListStream();
  ~TExtObjectListStream() override;

  // ---- hooks of the concrete list (all empty in the base) ------------------
  // The list's open stream; nullptr while the file is closed.
  [[nodiscard]] virtual TListFileStream* GetFileStream() const;
  // Whether the list's file is open; by default whether there is a stream.
  [[nodiscard]] virtual bool IsFileOpen() const;
  // Reopens the file for update and marks the stream's edit mode.
  [[nodiscard]] virtual bool BeginEdit();
  // Reopens the file for reading; false when no file was open or a step failed.
  virtual bool EndEdit();
  virtual void OpenForRead();
  virtual void CreateNewFile();
  virtual void OpenForWrite();
  virtual void OpenForWriteAlt();
  virtual void CloseFile();
  virtual void WriteNewFileHeader();
  virtual void ReadFileHeader();
  virtual void WriteFileHeader();
  // Writes every item; false in the base.
  [[nodiscard]] virtual bool SaveAll();

  // ---- file ----------------------------------------------------------------
  void SetFileName(const std::string& path) { file_name_ = path; }
  [[nodiscard]] const std::string& GetFileName() const { return file_name_; }
  // Creates the file (and its folder) when it does not exist yet.
  void EnsureFileExists();
  // The record count of the open stream, remembered; the remembered count
  // (-1 before any) while the file is closed.
  [[nodiscard]] std::int32_t FileRecordCount();

  // ---- collected errors ----------------------------------------------------
  // start: the list begins collecting similar errors instead of showing
  // each; otherwise the collection is shown under the given text (when it
  // is not empty and errors were counted) and the mode ends.
  void ReportCollectedErrors(bool start, const std::string& text);
  void SetCollectedErrorText(const std::string& text) { collected_error_text_ = text; }
  [[nodiscard]] bool IsCollectingErrors() const { return collected_error_count_ >= 0; }
  [[nodiscard]] std::int32_t CollectedErrorCount() const { return collected_error_count_; }
  [[nodiscard]] const std::string& CollectedErrorText() const { return collected_error_text_; }
  // Counts one more error (and keeps its text, when given) while collecting;
  // false when the mode is off, so that the caller shows the error itself.
  bool AddCollectedError(const std::string& text);

  // ---- edited data ---------------------------------------------------------
  void NoteFileChanged(const std::string& path);
  [[nodiscard]] bool IsDataEdited() const { return edited_; }
  // Moves the marker file to its new name when the list's file was written.
  [[nodiscard]] bool MarkDataEdited(const std::string& marker_path,
                                    const std::string& new_marker_path);

  // ---- load options read by the concrete lists ----------------------------
  [[nodiscard]] std::uint8_t LoadOption(int i) const { return options_.at(static_cast<std::size_t>(i)); }
  void SetLoadOption(int i, std::uint8_t value) { options_.at(static_cast<std::size_t>(i)) = value; }

 private:
  std::string file_name_;
  std::int32_t collected_error_count_ = -1;
  std::string collected_error_text_;
  bool edited_ = false;
  std::int32_t cached_record_count_ = -1;
  std::array<std::uint8_t, 3> options_{};
};

}  // namespace pel::core
