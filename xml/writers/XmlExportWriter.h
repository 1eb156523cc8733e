#pragma once
// The frame of the XML filing writers: creation with the check for data,
// the export with its heading and closing protocol lines, the abort report
// and the restore of the caller's list index. A filing derives from it and
// builds its document in WriteFiling.
//
// The closing lines count a failed save as an error: the frame gets the
// result of the save from WriteFiling and never reports success for a file
// that was not written (the old file then stays as it was).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::xml {

class TXMLDocument;

// The caller's selection of rows: how many the current index list holds,
// and the index list to set back afterwards.
class IExportSelection {
 public:
  virtual ~IExportSelection() = default;
  // Rows of the current index list; -1 when there is no row list at all.
  [[nodiscard]] virtual int CurrentCount() const = 0;
  // False when the caller recorded no index list (-1).
  [[nodiscard]] virtual bool HasIndexToRestore() const = 0;
  // Makes the row list's previous index list current again.
  virtual void RestoreIndex() = 0;
};

class TXmlExportWriter {
 public:
  // Create: a null selection, or one without rows, leaves the writer not
  // ready; without rows the index is restored and the warning box shown.
  TXmlExportWriter(IExportSelection* selection, core::TExtInfotext& protocol);
  virtual ~TXmlExportWriter() = default;
  TXmlExportWriter(const TXmlExportWriter&) = delete;
  TXmlExportWriter& operator=(const TXmlExportWriter&) = delete;

  [[nodiscard]] bool HasData() const { return has_data_; }
  [[nodiscard]] int ErrorCount() const { return error_count_; }
  [[nodiscard]] int ExportedCount() const { return exported_count_; }
  [[nodiscard]] const std::vector<std::string>& ErrorItems() const { return error_items_; }

  // Writes the file and the protocol. `shown_name`, when not empty, stands
  // for the file in the protocol lines (the ZIP the file goes into).
  void Export(const std::string& file_name, const std::string& shown_name = {});
  // Hands the protocol to the installed viewer; true.
  bool ShowProtocol();
  void RestoreListIndex();
  // The modal error "Chyba v převáděných datech , převod dat bude přerušen."; false.
  bool ReportAbort();

 protected:
  // The second heading line, e.g. "- Export přílohy k DPN (NEMPRI)-"; none
  // when empty.
  [[nodiscard]] virtual std::string HeadingLine() const = 0;
  // Builds and saves the filing. False when it could not be written at
  // all; the frame then reports the abort and counts one error.
  [[nodiscard]] virtual bool WriteFiling(const std::string& file_name) = 0;
  // Parts of the filing besides the counted rows (a summary...); the
  // success line needs rows or parts.
  [[nodiscard]] virtual int OtherParts() const { return 0; }
  // The lines between the build and the closing lines (the count of rows).
  virtual void WriteCountLines() {}
  // False when WriteFiling could not write the file: its rows and parts
  // then count as none.
  [[nodiscard]] bool FileWritten() const { return written_; }
  // True when success also needs something written (rows or parts).
  [[nodiscard]] virtual bool SuccessNeedsContent() const { return true; }
  // The published schema the filing is checked against before it is kept,
  // relative to the installation's schema folder ("cssz/NEMPRI25.xsd");
  // empty for a filing whose authority publishes none.
  [[nodiscard]] virtual std::string SchemaName() const { return {}; }
  // True when the filing's schema takes the bytes (or it has none). Else
  // every finding is an error line headed by `who` (the employee); the
  // refusal counts one error with `item` (the employee's), or one for each
  // finding with its item or element when `item` is empty.
  [[nodiscard]] bool SchemaAccepts(std::string_view bytes, const std::string& who = {}, const std::string& item = {});
  // The same for the finished file behind a descriptor; a refusal makes the
  // closing lines say that the file was not kept.
  [[nodiscard]] bool SchemaAcceptsFile(int fd);
  // Tells and counts the findings of a refusal.
  void SchemaRefused(const std::vector<TSchemaFinding>& findings, const std::string& who, const std::string& item);
  // True, with the line and an error, when not a row nor part was written:
  // the writer then writes no file (one of that name from before stays).
  [[nodiscard]] bool NothingToSave(const std::string& file_name);
  // Says why the save failed, as a red line, and counts the error; the
  // writer returns false from WriteFiling after it.
  void SaveFailed(const std::string& reason);
  // Saves the built document with the filing's declaration through a
  // temporary file, so a failed save keeps the old file; the failure goes
  // through SaveFailed. The result is WriteFiling's.
  [[nodiscard]] bool SaveFiling(TXMLDocument& document, const std::string& file_name, const char* encoding,
                                bool indent);

  void AddError(const std::string& line);
  void AddInfo(const std::string& line);
  void CountError(const std::string& item);
  void CountErrorWithoutItem() { ++error_count_; }
  void CountExported() { ++exported_count_; }
  [[nodiscard]] core::TExtInfotext& Protocol() { return protocol_; }
  [[nodiscard]] IExportSelection* Selection() const { return selection_; }

 private:
  IExportSelection* selection_;
  core::TExtInfotext& protocol_;
  bool has_data_ = true;
  int error_count_ = 0;
  int exported_count_ = 0;
  bool written_ = false;
  bool refused_file_ = false;
  std::vector<std::string> error_items_;
};

}  // namespace pel::xml
