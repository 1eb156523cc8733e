#include "reportengine/run/TSestava.h"

#include <fstream>
#include <sstream>

#include "core/codepages/code_pages.h"

namespace pel::reportengine {

bool ReadPtsFile(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  lines.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string l = bytes.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, l));
    start = end + 1;
  }
  return true;
}

bool WritePtsFile(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += core::FromUtf8(core::CodeTable::Windows1250, l) + "\r\n";
  return WriteReportFile(path, bytes);
}

void TSestava::SetData(const std::vector<std::string>& names, const std::vector<TFieldTypeS>& types,
                       std::vector<std::vector<std::string>> rows) {
  SetFieldNames(names);
  types_ = types;
  rows_ = std::move(rows);
  current_ = 0;
}

TSestError TSestava::LoadTemplate(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadPtsFile(path, lines)) return TSestError::seCteniPredlohy;
  template_file_ = path;
  SetPredloha(lines);
  return TSestError::seOK;
}

TSestError TSestava::SaveTemplate(const std::string& path) const {
  return WritePtsFile(path, WriteDefinition()) ? TSestError::seOK : TSestError::seUkladaniPredlohy;
}

TStepResult TSestava::StepData(TStepDir dir) {
  if (rows_.empty()) return TStepResult::srBoth;
  switch (dir) {
    case TStepDir::sdFirst: current_ = 0; break;
    case TStepDir::sdLast: current_ = rows_.size() - 1; break;
    case TStepDir::sdPrior:
      if (current_ == 0) return TStepResult::srBof;
      --current_;
      break;
    case TStepDir::sdNext:
      if (current_ + 1 >= rows_.size()) return TStepResult::srEof;
      ++current_;
      break;
  }
  DoGetData();
  return TStepResult::srOK;
}

TFieldTypeS TSestava::GetFieldDataType(int index) {
  if (index < 0 || index >= static_cast<int>(types_.size())) return TFieldTypeS::ftsString;
  return types_[static_cast<std::size_t>(index)];
}

std::string TSestava::GetFieldText(int index) {
  if (rows_.empty() || index < 0 || index >= static_cast<int>(rows_[current_].size()))
    return TSestavaTyp::GetFieldText(index);
  return rows_[current_][static_cast<std::size_t>(index)];
}

double TSestava::GetFieldNumber(int index) { return TextToNumber(GetFieldText(index)); }

bool TSestava::GetFieldIsNull(int index) {
  return !rows_.empty() && index >= 0 && index < static_cast<int>(rows_[current_].size()) &&
         rows_[current_][static_cast<std::size_t>(index)].empty();
}

}  // namespace pel::reportengine
