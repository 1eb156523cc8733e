#pragma once
// The export data the JMHZ writer works on: the report list with the
// export selection made current, its header re-read from the file, the
// records of the selection by position, and the caller's index to restore.

#include <cstdint>
#include <string>

#include "filings/records/JmhzRecords.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::filings {
class TExtObjectListJMHZHlas26;
}

namespace pel::filings::jmhz::writer {

class IJmhzExportData : public pel::xml::IExportSelection {
 public:
  // Re-reads the employer header from the report file into `header`;
  // false when the file cannot give it.
  virtual bool ReReadHeader(TParJMHZHlasRec& header) = 0;
  // The record at a position of the current index; nullptr for none.
  [[nodiscard]] virtual const TJMHZHlasRec* RecordAt(int position) = 0;
};

// Over the list screen's report list: `restore_number` is the index number
// the caller keeps to restore afterwards (-1: nothing to restore); the
// restore makes the list's previous index current and stores its number
// here.
class TJmhzListExportData : public IJmhzExportData {
 public:
  TJmhzListExportData(TExtObjectListJMHZHlas26* list, int restore_number)
      : list_(list), restore_number_(restore_number) {}

  [[nodiscard]] int CurrentCount() const override;
  [[nodiscard]] bool HasIndexToRestore() const override { return list_ != nullptr && restore_number_ != -1; }
  void RestoreIndex() override;
  bool ReReadHeader(TParJMHZHlasRec& header) override;
  [[nodiscard]] const TJMHZHlasRec* RecordAt(int position) override;
  [[nodiscard]] int RestoreNumber() const { return restore_number_; }

 private:
  TExtObjectListJMHZHlas26* list_;
  int restore_number_;
};

}  // namespace pel::filings::jmhz::writer
