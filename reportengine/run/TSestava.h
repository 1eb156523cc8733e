#pragma once
// The report run object fed by its owner: field names, field types and the
// rows of the report, stepped through by the layout; the template is a .pts
// file read and written as Windows-1250 lines.

#include <string>
#include <vector>

#include "reportengine/definition/SestavaTyp.h"

namespace pel::reportengine {

// The lines of a .pts file (Windows-1250, CR LF) as UTF-8 lines; false
// when the file cannot be read.
bool ReadPtsFile(const std::string& path, std::vector<std::string>& lines);
bool WritePtsFile(const std::string& path, const std::vector<std::string>& lines);

class TSestava : public TSestavaTyp {
 public:
  void SetData(const std::vector<std::string>& names, const std::vector<TFieldTypeS>& types,
               std::vector<std::vector<std::string>> rows);
  std::vector<std::vector<std::string>>& Rows() { return rows_; }

  // Loads the definition from the template file (4 when it cannot be read).
  TSestError LoadTemplate(const std::string& path);
  TSestError SaveTemplate(const std::string& path) const;
  [[nodiscard]] std::string GetTemplateFileName() const override { return template_file_; }

  TStepResult StepData(TStepDir dir) override;
  [[nodiscard]] TFieldTypeS GetFieldDataType(int index) override;
  [[nodiscard]] std::string GetFieldText(int index) override;
  [[nodiscard]] double GetFieldNumber(int index) override;
  [[nodiscard]] bool GetFieldIsNull(int index) override;

 private:
  std::vector<TFieldTypeS> types_;
  std::vector<std::vector<std::string>> rows_;
  std::size_t current_ = 0;
  std::string template_file_;
};

}  // namespace pel::reportengine
