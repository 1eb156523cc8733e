#pragma once
// The data a bound report reads: a data set with a record cursor, reached
// through a data source, and the bridge through which the run object steps
// and reads it. A program binds a report by giving it a data source whose
// data set is its own table or query behind this interface; a report fed by
// its owner's events (push mode) needs none of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pel::reportengine {

enum class TFieldTypeS : int;
enum class TStepDir : int;
enum class TStepResult : int;
class TPicture;

class TDataSet {
 public:
  virtual ~TDataSet() = default;
  [[nodiscard]] virtual bool Active() const = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void First() = 0;
  virtual void Prior() = 0;
  virtual void Next() = 0;
  virtual void Last() = 0;
  [[nodiscard]] virtual bool Bof() const = 0;
  [[nodiscard]] virtual bool Eof() const = 0;
  // The current record as a position to come back to; none when the data
  // set cannot give one.
  [[nodiscard]] virtual std::optional<std::int64_t> Bookmark() const = 0;
  virtual void GotoBookmark(std::int64_t bookmark) = 0;
  // Nested suspension of the controls that show the data set.
  virtual void DisableControls() = 0;
  virtual void EnableControls() = 0;

  [[nodiscard]] virtual int FieldCount() const = 0;
  [[nodiscard]] virtual std::string FieldName(int i) const = 0;
  [[nodiscard]] virtual std::string FieldLabel(int i) const { return FieldName(i); }
  [[nodiscard]] virtual TFieldTypeS FieldType(int i) const = 0;
  // 0 left, 1 right, 2 centre.
  [[nodiscard]] virtual int FieldAlignment(int) const { return 0; }
  [[nodiscard]] virtual int FieldWidth(int) const { return 10; }
  [[nodiscard]] virtual std::string DisplayText(int i) const { return AsString(i); }
  [[nodiscard]] virtual std::string AsString(int i) const = 0;
  [[nodiscard]] virtual double AsFloat(int i) const = 0;
  [[nodiscard]] virtual bool AsBoolean(int i) const { return AsFloat(i) != 0; }
  [[nodiscard]] virtual bool IsNull(int i) const = 0;
  // The whole content of a blob field (a long text or a picture's bytes).
  [[nodiscard]] virtual std::string BlobContent(int i) const { return AsString(i); }
  [[nodiscard]] virtual bool IsBlob(int) const { return false; }
};

struct TDataSource {
  TDataSet* DataSet = nullptr;
};

class TBridge {
 public:
  TDataSource* DataSource = nullptr;

  [[nodiscard]] TDataSet* DataSet() const { return DataSource ? DataSource->DataSet : nullptr; }
  [[nodiscard]] bool HasDataSet() const { return DataSet() != nullptr; }
  [[nodiscard]] bool IsActive() const { return HasDataSet() && DataSet()->Active(); }
  void Open() { if (HasDataSet()) DataSet()->Open(); }
  void Close() { if (HasDataSet()) DataSet()->Close(); }
  void DisableControls() { if (HasDataSet()) DataSet()->DisableControls(); }
  void EnableControls() { if (HasDataSet()) DataSet()->EnableControls(); }
  TStepResult Step(TStepDir dir);
  void SaveBookmark();
  void RestoreBookmark();
  void GetFieldNames(std::vector<std::string>& list) const;
  void GetFieldLabels(std::vector<std::string>& list) const;
  [[nodiscard]] TFieldTypeS GetFieldDataType(int i) const;
  [[nodiscard]] int GetFieldAlignment(int i) const;
  [[nodiscard]] int GetFieldWidth(int i) const;
  [[nodiscard]] std::string GetFieldDisplayText(int i) const;
  [[nodiscard]] std::string GetFieldString(int i) const;
  [[nodiscard]] double GetFieldFloat(int i) const;
  [[nodiscard]] bool GetFieldBoolean(int i) const;
  [[nodiscard]] bool GetFieldIsNull(int i) const;
  // The field's picture; false when its content is not a picture.
  bool AssignFieldPicture(int i, TPicture& picture) const;
  // A copy of the field's value: a blob field's whole content (none outside
  // 0..field_count-1), any other field's string value.
  [[nodiscard]] std::string CopyFieldText(int i, int field_count) const;

 private:
  std::optional<std::int64_t> bookmark_;
};

}  // namespace pel::reportengine
