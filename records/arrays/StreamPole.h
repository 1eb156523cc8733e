#pragma once
// Array files: one variable-length array of equal-sized elements that belongs
// to one owner object (the IDs of the employees enrolled in one course ...).
// The file starts with a label element holding the owner's ID, so that a file
// copied, moved or mixed up is recognised when it is read. Each call opens,
// reads or writes and closes the file again; nothing stays open.
//
//   offset 0      E bytes   label element: the owner's ID
//   offset E      n x E     the elements (whole elements only)

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/recordlist/TObject.h"

namespace pel::base {
class TCommonFileStream;
}

namespace pel::records {

// Results of Load, with their documented numbers.
enum class TStreamPoleLoadResult : std::uint8_t {
  Loaded = 0,         // the file was ensured and read (an empty array is fine)
  LabelMismatch = 2,  // the file belongs to another owner: nothing was taken from it
  ReadFailed = 3,     // opening or reading raised an error
  NotEnsured = 4,     // the file could not be created or labelled
};

class Type_StreamPole_obj : public core::TObject {
 public:
  Type_StreamPole_obj(std::int32_t owner_id, std::uint16_t element_size, std::string path);
  ~Type_StreamPole_obj() override;
  Type_StreamPole_obj(const Type_StreamPole_obj&) = delete;
  Type_StreamPole_obj& operator=(const Type_StreamPole_obj&) = delete;

  [[nodiscard]] TStreamPoleLoadResult Load();
  // True when the elements were written. A file whose label names another
  // owner is never written into.
  [[nodiscard]] bool Save();
  // Creates the folder and the file with its label when missing.
  [[nodiscard]] bool EnsureFile();

  [[nodiscard]] std::int32_t Count() const;
  void SetCount(std::int32_t n);
  // Copies the read data (whole elements, at most the target's size) into
  // the caller's storage and releases the buffer.
  void TakeData(std::span<std::uint8_t> target);
  // Fills the buffer for the data length from the caller's elements.
  void PutData(std::span<const std::uint8_t> source);
  void CloseStream();

  [[nodiscard]] std::int32_t OwnerId() const { return owner_id_; }
  [[nodiscard]] const std::string& FilePath() const { return path_; }
  [[nodiscard]] std::uint16_t ElementSize() const { return element_size_; }

 protected:
  // Writes the label into a new, empty file.
  virtual bool WriteLabel();
  // Reads the label and compares it with the owner ID.
  virtual bool CheckLabel();
  // Reads all elements into the data buffer.
  virtual bool ReadElements();
  // Writes the data buffer behind the label.
  virtual bool WriteElements();

  [[nodiscard]] base::TCommonFileStream& Stream();
  [[nodiscard]] bool HasStream() const { return stream_ != nullptr; }
  // Forgets what an earlier Load took, so nothing stale survives a failed one.
  virtual void ClearElements();

 private:
  std::int32_t owner_id_;
  std::string path_;
  std::int32_t data_length_ = 0;
  std::uint16_t element_size_;
  std::vector<std::uint8_t> data_;
  std::unique_ptr<base::TCommonFileStream> stream_;
};

// The form in use: 32-bit signed elements.
class Type_StreamPoleLong_obj : public Type_StreamPole_obj {
 public:
  Type_StreamPoleLong_obj(std::int32_t owner_id, std::string path);
  ~Type_StreamPoleLong_obj() override;

  // Filled by the caller before Save, read after Load.
  std::vector<std::int32_t> Elements;

 protected:
  bool WriteLabel() override;
  bool CheckLabel() override;
  bool ReadElements() override;
  bool WriteElements() override;
  void ClearElements() override;
};

}  // namespace pel::records
