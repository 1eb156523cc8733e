#include "reportengine/run/TSestava.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::reportengine {

namespace {
std::string ProgramFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : p.parent_path().string() + "/";
}
}  // namespace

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

void TSestava::SetReportName(const std::string& name) {
  std::filesystem::path p(name);
  p.replace_extension(".pts");
  report_name_ = p.string();
}

void TSestava::SetReportDir(const std::string& dir) {
  report_dir_ = dir;
  if (!dir.empty()) {
    if (dir.back() != '/') report_dir_ += '/';
    report_alias_.clear();
  }
}

void TSestava::SetReportAlias(const std::string& alias) {
  report_alias_ = alias;
  if (!alias.empty()) report_dir_.clear();
}

std::string TSestava::GetDefinitionFileName() const {
  if (!report_alias_.empty()) {
    // No data source of ours resolves database aliases.
    platform::show_message("Varování",
                           "Nelze použít alias, protože není definován zdroj dat nebo není typu TDBDataSet", 'W');
  }
  if (report_name_.empty()) return {};
  return (ReportDirIgnore ? ProgramFolder() : report_dir_) + report_name_;
}

void TSestava::SetData(const std::vector<std::string>& names, const std::vector<TFieldTypeS>& types,
                       std::vector<std::vector<std::string>> rows) {
  SetFieldNames(names);
  types_ = types;
  rows_ = std::move(rows);
  current_ = 0;
  OnStepData = [this](TSestava&, TStepDir dir) {
    if (rows_.empty()) return TStepResult::srBoth;
    switch (dir) {
      case TStepDir::sdFirst: current_ = 0; return TStepResult::srBof;
      case TStepDir::sdLast: current_ = rows_.size() - 1; return TStepResult::srEof;
      case TStepDir::sdPrior:
        if (current_ == 0) return TStepResult::srBof;
        --current_;
        return TStepResult::srOK;
      case TStepDir::sdNext:
        if (current_ + 1 >= rows_.size()) return TStepResult::srEof;
        ++current_;
        return TStepResult::srOK;
    }
    return TStepResult::srBoth;
  };
  OnGetData = [this](TSestava&) {
    if (rows_.empty()) return;
    const auto& row = rows_[current_];
    for (std::size_t i = 0; i < field_captions.size(); ++i) field_captions[i] = i < row.size() ? row[i] : "";
  };
  OnGetDataType = [this](TSestava&, int index, TFieldTypeS& type) {
    if (index >= 0 && index < static_cast<int>(types_.size())) type = types_[static_cast<std::size_t>(index)];
  };
}

void TSestava::Error(TSestError e) {
  if (e != TSestError::seOK && OnError) OnError(*this, e);
}

TSestError TSestava::LoadTemplate(bool offer_create) {
  TSestError result = TSestError::seCteniPredlohy;
  if (OnNactiPredlohu) {
    if (OnNactiPredlohu(*this)) result = TSestError::seOK;
  } else if (IsStored) {
    std::vector<std::string> copy = Predloha;
    SetPredloha(copy);
    result = TSestError::seOK;
  } else {
    std::string file = GetDefinitionFileName();
    std::vector<std::string> lines;
    if (!file.empty() && ReadPtsFile(file, lines)) {
      result = TSestError::seOK;
    } else if (!offer_create) {
      platform::show_message("Chyba", "Nebyl nalezen soubor s předlohou tiskové sestavy \"" + file + "\"", 'E');
    } else if (platform::ask("Potvrzení",
                             "Nebyl nalezen soubor s předlohou tiskové sestavy \"" + file + "\". Založit nový?", 'Q',
                             platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes) {
      if (WriteReportFile(file, {})) result = TSestError::seOK;
      else platform::show_message("Chyba", "Soubor s předlohou se nepodařilo vytvořit. \"" + file + "\"", 'E');
    }
    SetPredloha(lines);
  }
  Error(result);
  return result;
}

TSestError TSestava::SaveTemplate() {
  if (IsStored) return TSestError::seOK;
  std::string file = GetDefinitionFileName();
  std::error_code ec;
  std::filesystem::path bak(file);
  bak.replace_extension(".BAK");
  if (std::filesystem::exists(file, ec)) {
    std::filesystem::remove(bak, ec);
    std::filesystem::rename(file, bak, ec);
  }
  if (!file.empty() && WritePtsFile(file, WriteDefinition())) return TSestError::seOK;
  if (OnError) Error(TSestError::seUkladaniPredlohy);
  else platform::show_message("Chyba", "Soubor s předlohou se nepodařilo uložit.", 'E');
  return TSestError::seUkladaniPredlohy;
}

TSestError TSestava::Generate() {
  TSestError result = TSestError::seJina;
  if (!IsStored && Predloha.empty() && GetDefinitionFileName().empty()) {
    platform::show_message("Chyba", "Není definována cesta a název souboru s předlohou.", 'E');
  } else {
    result = LoadTemplate(false);
    if (result == TSestError::seOK) result = RunLayout(true);
    else return result;  // already told through OnError
  }
  Error(result);
  return result;
}

void TSestava::PrepareOutput() {
  output->SetPrintRange(StartPage, EndPage, ExportLanguage, PrintCopies);
  output->SetLineSpacing(line_spacing_code);
}

void TSestava::SetPredloha(const std::vector<std::string>& lines) {
  TSestavaTyp::SetPredloha(lines);
  if (OnSetPredloha) OnSetPredloha(*this);
}

void TSestava::DoGetData() {
  if (OnGetData) OnGetData(*this);
}

void TSestava::DoPrintSection(TOddilSestavy& section, bool& print) {
  if (OnTiskOddilu) OnTiskOddilu(*this, section.index, print);
}

void TSestava::DoPrintElement(TSiReportElement& element, bool& print) {
  if (OnPrintElement) OnPrintElement(*this, element.font, element.element_name, print);
}

void TSestava::DoComputeFunctions() {
  if (OnVypoctiFunkce) OnVypoctiFunkce(*this);
}

void TSestava::DoPaintBox(int index, int width, int height, QPainter& painter) {
  if (OnPaintBox) OnPaintBox(*this, index, width, height, painter);
}

TStepResult TSestava::StepData(TStepDir dir) {
  TStepResult result = TStepResult::srBoth;
  if (OnStepData) result = OnStepData(*this, dir);
  DoGetData();
  return result;
}

TFieldTypeS TSestava::GetFieldDataType(int index) {
  TFieldTypeS t = TSestavaTyp::GetFieldDataType(index);
  if (OnGetDataType) OnGetDataType(*this, index, t);
  return t;
}

template <typename F>
TSestError TSestava::GenerateThen(F&& output_fn) {
  TSestError r = Generate();
  if (r != TSestError::seOK) return r;
  return output_fn();
}

TSestError TSestava::SaveHtmlPages(const std::string& folder, const std::string& file_name,
                                   const std::string& picture_file_name) {
  return GenerateThen([&] { return TSestavaTyp::SaveHtmlPages(folder, file_name, picture_file_name); });
}
TSestError TSestava::SaveRtf(const std::string& folder, const std::string& file_name) {
  return GenerateThen([&] { return TSestavaTyp::SaveRtf(folder, file_name); });
}
TSestError TSestava::SavePdf(const std::string& folder, const std::string& file_name) {
  return GenerateThen([&] { return TSestavaTyp::SavePdf(folder, file_name); });
}
TSestError TSestava::SaveXls(const std::string& folder, const std::string& file_name) {
  return GenerateThen([&] { return TSestavaTyp::SaveXls(folder, file_name); });
}
TSestError TSestava::SaveXlsx(const std::string& file_name, const std::string& library_path) {
  return GenerateThen([&] { return TSestavaTyp::SaveXlsx(file_name, library_path); });
}
TSestError TSestava::SavePagesEmf(const std::string& file_name) {
  return GenerateThen([&] { return TSestavaTyp::SavePagesEmf(file_name); });
}
TSestError TSestava::SavePagesWmf(const std::string& file_name) {
  return GenerateThen([&] { return TSestavaTyp::SavePagesWmf(file_name); });
}

}  // namespace pel::reportengine
