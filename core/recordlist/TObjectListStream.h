#pragma once
// The older, simpler file-backed list: an owning list with a data file,
// an editing flag and a text array; no index lists and no sort numbers.

#include <string>
#include <vector>

#include "core/recordlist/TObjectList.h"

namespace pel::core {

class TObjectListStream : public TObjectList {
 public:
  TObjectListStream();
  ~TObjectListStream() override;

  // ---- hooks of the concrete list (all empty in the base) ------------------
  virtual void CreateNewFile();
  virtual void OpenForRead();
  virtual void OpenForWrite();
  virtual void CloseFile();
  // What a new file receives right after its creation.
  virtual void WriteInitialContent();
  [[nodiscard]] virtual bool SaveAll();

  void SetFileName(const std::string& path) { file_name_ = path; }
  [[nodiscard]] const std::string& GetFileName() const { return file_name_; }
  [[nodiscard]] bool IsEditing() const { return editing_; }
  // Closes the file and reopens it for update; when that fails the file is
  // reopened for reading and the result is false.
  [[nodiscard]] bool BeginEdit();
  // Closes the file and leaves the edit mode; false when closing failed.
  bool EndEdit();
  void EnsureFileExists();

  [[nodiscard]] std::vector<std::string>& StringArray() { return strings_; }
  void ClearStringArray() { strings_.clear(); }

 private:
  std::string file_name_;
  bool editing_ = false;
  std::vector<std::string> strings_;
};

}  // namespace pel::core
