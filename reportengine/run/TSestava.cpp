/*
 * Runs a report from data and template to finished pages, then to a file, a printer or a preview.
 * Data comes from the owner's callbacks when OnGetData is set (push mode), otherwise from a data
 * set behind bridge_, and the field getters choose between the two. Generate is the common path:
 * it checks the data, loads the template, lays out the pages and puts the data set back as it was.
 * The output methods run it first and call the base class's writer only on seOK; Preview goes on
 * regardless. The overridden hooks pass the base class's questions on to the owner's events, which
 * may change the answer.
 */
#include "reportengine/run/TSestava.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "core/codepages/code_pages.h"
#include "platform/dialogs/dialog_host.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/PdfExport.h"

namespace pel::reportengine {

namespace {
// One flag for the whole program: it only keeps a print or preview from
// starting inside another (from an event handler or the preview).
bool g_busy = false;

// Holds the flag for one print or preview. Only the guard that found the flag clear may clear it
// again: an inner guard gets taken_ false, its caller answers seBusy, and its end leaves the flag
// set for the outer run.
class BusyGuard {
 public:
  // The initializer reads the flag before the body sets it; the other way round taken_ would be
  // false even for the first guard.
  BusyGuard() : taken_(!g_busy) { g_busy = true; }
  ~BusyGuard() {
    if (taken_) g_busy = false;
  }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;
  [[nodiscard]] bool Taken() const { return taken_; }

 private:
  bool taken_;
};

// Calling an empty std::function throws, so an event the owner did not set is skipped.
void Fire(const std::function<void(TSestava&)>& event, TSestava& r) {
  if (event) event(r);
}

// Follows the Linux link to the running executable, so the answer does not depend on the working
// folder. It ends in a slash because callers append the file name directly; when the link cannot
// be read the working folder stands in.
std::string ProgramFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : p.parent_path().string() + "/";
}
}  // namespace

// Reads the whole file, splits it at LF and drops one CR before it, so both line endings are
// accepted. When the file cannot be opened `lines` keeps its old content; an empty file succeeds
// with no lines.
bool ReadPtsFile(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  lines.clear();
  std::size_t start = 0;
  // A final line break adds no empty line: "a\r\nb\r\n" has 6 bytes, start goes 0, 3, 6 and the
  // loop ends with two lines.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // The last line may lack its line break; it then runs to the end of the bytes.
    if (end == std::string::npos) end = bytes.size();
    std::string l = bytes.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Conversion comes after the split: Windows-1250 has one byte per character, so an LF byte is
    // a line end and not part of a letter.
    lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, l));
    start = end + 1;
  }
  return true;
}

// The last line gets its CR LF too, which ReadPtsFile does not count as an extra line, so the
// number of lines survives a save and a load.
bool WritePtsFile(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += core::FromUtf8(core::CodeTable::Windows1250, l) + "\r\n";
  return WriteReportFile(path, bytes);
}

void TSestava::SetReportName(const std::string& name) {
  std::filesystem::path p(name);
  // An extension already there is replaced, not added to: "a.txt" becomes "a.pts", and so does a
  // plain "a".
  p.replace_extension(".pts");
  report_name_ = p.string();
}

void TSestava::SetReportDir(const std::string& dir) {
  report_dir_ = dir;
  // An empty folder stays empty, since a lone slash would turn it into the root folder.
  if (!dir.empty() && dir.back() != '/') report_dir_ += '/';
}

// An empty answer means no file is set, which PrepareData and LoadTemplate test for. Folder and
// name are simply joined, so both possible folders have to end in a slash. ReportDirIgnore wins
// over a folder set by SetReportDir.
std::string TSestava::GetDefinitionFileName() const {
  if (report_name_.empty()) return {};
  return (ReportDirIgnore ? ProgramFolder() : report_dir_) + report_name_;
}

// In push mode the data set checks are skipped and only the template is required. For a data set,
// data_set_was_active_ becomes false only after a successful opening here, which is what later
// lets CloseOpenedDataSet close it.
bool TSestava::PrepareData() {
  if (!IsPushMode()) {
    if (!bridge_.DataSource) {
      platform::show_message("Chyba", "Není definován zdroj dat.", 'E');
      return false;
    }
    if (!bridge_.HasDataSet()) {
      platform::show_message("Chyba", "Ke zdroji dat není připojena žádná tabulka.", 'E');
      return false;
    }
    if (bridge_.IsActive()) {
      data_set_was_active_ = true;
    } else {
      if (platform::ask("Potvrzení", "Připojená tabulka není aktivní. Zkusit otevřít?", 'Q', platform::Buttons::YesNo,
                        platform::Answer::Yes) != platform::Answer::Yes)
        return false;
      bridge_.Open();
      // The outcome of Open is read from the data set's state, so a refused opening ends here with
      // the flag not yet touched.
      if (!bridge_.IsActive()) {
        platform::show_message("Chyba", "Připojenou tabulku se nepodařilo otevřít.", 'E');
        return false;
      }
      data_set_was_active_ = false;
    }
  }
  // A template in memory or a file name is enough; whether the file exists is found out later, in
  // LoadTemplate.
  if (!Predloha.empty() || !GetDefinitionFileName().empty()) return true;
  platform::show_message("Chyba", "Není definována cesta a název souboru s předlohou.", 'E');
  return false;
}

bool TSestava::LoadFieldNames() {
  if (!bridge_.HasDataSet()) return false;
  std::vector<std::string> names, labels;
  bridge_.GetFieldNames(names);
  bridge_.GetFieldLabels(labels);
  // The number of names set here is also the upper limit IsBound checks an index against, so bound
  // fields answer from the data set only after this has run.
  SetFieldNames(names);
  field_descriptions = labels;
  return true;
}

void TSestava::CloseOpenedDataSet() {
  if (!data_set_was_active_) {
    bridge_.Close();
    // Back to the resting value, so that a second call does not close a data set the owner has
    // opened meanwhile.
    data_set_was_active_ = true;
  }
}

// The switch between the two data sources for the field getters. Push mode wins even when a data
// source is attached, and an index outside the field names falls back to the base class.
bool TSestava::IsBound(int index) const {
  return !IsPushMode() && bridge_.HasDataSet() && index >= 0 && index < static_cast<int>(field_names.size());
}

// Replaces the owner's OnStepData, OnGetData and OnGetDataType with handlers over the stored rows;
// having OnGetData set is what turns push mode on. The handlers capture this, so they must not
// outlive the object or be used from another one.
void TSestava::SetData(const std::vector<std::string>& names, const std::vector<TFieldTypeS>& types,
                       std::vector<std::vector<std::string>> rows) {
  SetFieldNames(names);
  types_ = types;
  rows_ = std::move(rows);
  current_ = 0;
  OnStepData = [this](TSestava&, TStepDir dir) {
    if (rows_.empty()) return TStepResult::srBoth;
    // A step past either end reports it and leaves the position alone. With two rows, sdFirst
    // gives srBof at 0, sdNext gives srOK at 1, and another sdNext gives srEof still at 1. sdFirst
    // and sdLast report the edge although they stand on a valid record.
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
    // A row shorter than the field list blanks the remaining captions, so nothing of the record
    // before shows through; surplus values are ignored.
    for (std::size_t i = 0; i < field_captions.size(); ++i) field_captions[i] = i < row.size() ? row[i] : "";
  };
  OnGetDataType = [this](TSestava&, int index, TFieldTypeS& type) {
    // A field without a given type keeps the one passed in.
    if (index >= 0 && index < static_cast<int>(types_.size())) type = types_[static_cast<std::size_t>(index)];
  };
}

void TSestava::Error(TSestError e) {
  if (e != TSestError::seOK && OnError) OnError(*this, e);
}

// Takes the template from the first source that applies: the owner's event, the memory, the file.
// The result starts as a reading error, so a branch has to prove success. Failures are reported
// through Error here, and callers need not report them again.
TSestError TSestava::LoadTemplate(bool offer_create) {
  TSestError result = TSestError::seCteniPredlohy;
  if (OnNactiPredlohu) {
    if (OnNactiPredlohu(*this)) result = TSestError::seOK;
  } else if (IsStored) {
    // SetPredloha takes its lines by reference; the copy keeps them from being Predloha itself
    // while the template is being replaced.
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
      // The new file is empty, and so is `lines`, so the report goes on with an empty template.
      if (WriteReportFile(file, {})) result = TSestError::seOK;
      else platform::show_message("Chyba", "Soubor s předlohou se nepodařilo vytvořit. \"" + file + "\"", 'E');
    }
    // Reached after a failed read as well, then with no lines: the previous template does not stay
    // in force, and OnSetPredloha is told in both cases.
    SetPredloha(lines);
  }
  Error(result);
  return result;
}

// A template held in memory has no file and counts as saved. Otherwise the old file is first moved
// aside, "a.pts" to "a.BAK", and the current definition is written under its name.
TSestError TSestava::SaveTemplate() {
  if (IsStored) return TSestError::seOK;
  std::string file = GetDefinitionFileName();
  std::error_code ec;
  std::filesystem::path bak(file);
  bak.replace_extension(".BAK");
  if (std::filesystem::exists(file, ec)) {
    // Only one older version is kept. Errors of these steps land in ec and do not stop the save.
    std::filesystem::remove(bak, ec);
    std::filesystem::rename(file, bak, ec);
  }
  if (!file.empty() && WritePtsFile(file, WriteDefinition())) return TSestError::seOK;
  // The owner's handler takes the place of the message box, so a failure is told once.
  if (OnError) Error(TSestError::seUkladaniPredlohy);
  else platform::show_message("Chyba", "Soubor s předlohou se nepodařilo uložit.", 'E');
  return TSestError::seUkladaniPredlohy;
}

TSestError TSestava::SaveTemplateAs() {
  namespace fs = std::filesystem;
  if (!ChooseTemplateFile) return TSestError::seUkladaniPredlohy;
  const std::string current = GetDefinitionFileName();
  const std::string report_folder = ReportDirIgnore ? ProgramFolder() : report_dir_;
  // The chooser starts in the folder of the current definition file, or in the report folder while
  // no name is set.
  const std::string folder = current.empty() ? report_folder : fs::path(current).parent_path().string();
  const std::string chosen = ChooseTemplateFile(folder);
  if (chosen.empty()) return TSestError::seUkladaniPredlohy;
  fs::path target(chosen);
  if (!target.is_absolute()) {
    // A bare or relative name would land in whatever folder the program
    // happens to run in.
    platform::show_message("Chyba", "Předlohu lze uložit jen pod úplnou cestou k souboru: \"" + chosen + "\"", 'E');
    return TSestError::seUkladaniPredlohy;
  }
  target = target.lexically_normal();
  if (target.extension().empty()) target += ".pts";
  // Name and folder change only after this write has succeeded, so a failed save leaves the report
  // pointing at its former file.
  if (!WritePtsFile(target.string(), WriteDefinition())) {
    if (OnError) Error(TSestError::seUkladaniPredlohy);
    else platform::show_message("Chyba", "Soubor s předlohou se nepodařilo uložit.", 'E');
    return TSestError::seUkladaniPredlohy;
  }
  // Inside an absolute report folder the name stays relative to it, as the
  // definition names its file; anywhere else the folder goes with it.
  const fs::path base = fs::path(report_folder).lexically_normal();
  // Works on the text of the paths alone. From /srv/rep/ the target /srv/rep/a/x.pts gives
  // a/x.pts, inside the folder; /srv/other/x.pts gives ../other/x.pts, whose first part shows it
  // lies outside.
  const fs::path relative = target.lexically_relative(base);
  if (base.is_absolute() && !relative.empty() && *relative.begin() != "..") {
    // Assigned directly because SetReportName would change a chosen extension to .pts, and the
    // next load would look for another file.
    report_name_ = relative.string();
  } else {
    // Without this GetDefinitionFileName would go on using the program's folder and ignore the one
    // set next.
    ReportDirIgnore = false;
    SetReportDir(target.parent_path().string());
    report_name_ = target.filename().string();
  }
  return TSestError::seOK;
}

TSestError TSestava::Generate() {
  TSestError result = TSestError::seJina;
  if (PrepareData()) {
    // The data set is left as the run found it, also when the run stops
    // early: on the same record, its controls shown again, and closed when
    // the run opened it. A report with details leaves the controls alone,
    // so that detail data sets keep following their master.
    const bool bound = !IsPushMode() && bridge_.HasDataSet();
    const bool suspend = bound && details.empty();
    struct Restore {
      TSestava& r;
      bool bound, suspend;
      // Runs on each way out of the block. Closing comes last because the bookmark has to be
      // restored while the data set is still open.
      ~Restore() {
        if (suspend) r.bridge_.EnableControls();
        if (bound) r.bridge_.RestoreBookmark();
        r.CloseOpenedDataSet();
      }
    };
    if (bound) bridge_.SaveBookmark();
    if (suspend) bridge_.DisableControls();
    // Created only after the bookmark is saved and the controls are disabled, so it undoes steps
    // that have really been taken.
    Restore restore{*this, bound, suspend};
    if (bound) (void)LoadFieldNames();
    result = LoadTemplate(false);
    if (result != TSestError::seOK) return result;  // already told through OnError
    result = RunLayout(true);
  }
  // The block has ended by now, so a handler told of a layout error sees the data set already
  // restored. A failed PrepareData arrives here as seJina, and Error ignores seOK.
  Error(result);
  return result;
}

void TSestava::PrepareOutput() {
  output->SetPrintRange(StartPage, EndPage, ExportLanguage, PrintCopies);
  output->SetLineSpacing(line_spacing_code);
}

void TSestava::SetPredloha(const std::vector<std::string>& lines) {
  // The base class goes first, so the event handler finds the new template in place.
  TSestavaTyp::SetPredloha(lines);
  if (OnSetPredloha) OnSetPredloha(*this);
}

void TSestava::DoGetData() {
  if (OnGetData) OnGetData(*this);
}

void TSestava::DoPrintSection(TOddilSestavy& section, bool& print) {
  // The handler gets `print` by reference and can change whether the section is printed; the
  // element event works the same way.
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

// The owner's step event has priority over the data set; with neither the answer is srBoth.
// OnGetData runs after the step whatever its result, so the captions are filled again even when
// the position did not move.
TStepResult TSestava::StepData(TStepDir dir) {
  TStepResult result = TStepResult::srBoth;
  if (OnStepData) result = OnStepData(*this, dir);
  else if (bridge_.DataSource) result = bridge_.Step(dir);
  DoGetData();
  return result;
}

TFieldTypeS TSestava::GetFieldDataType(int index) {
  TFieldTypeS t = IsBound(index) ? bridge_.GetFieldDataType(index) : TSestavaTyp::GetFieldDataType(index);
  // The event sees the type found so far and has the last word on it, for bound and push data
  // alike.
  if (OnGetDataType) OnGetDataType(*this, index, t);
  return t;
}

TFieldTypeS TSestava::GetFieldValue(int index, TCalcType& v) {
  if (!IsPushMode()) return TSestavaTyp::GetFieldValue(index, v);
  // The owner's events feed no field from a data set: the type is the
  // definition's as the type event leaves it, the text the caption the
  // record filled (none for a memo) and the number that caption's. The
  // same as the general path answers, read without asking for every one
  // of them again whether the field is bound.
  v.kind = kCalcAny;
  v.null = false;
  TFieldTypeS t = TSestavaTyp::GetFieldDataType(index);
  if (OnGetDataType) OnGetDataType(*this, index, t);
  // Most of a record's captions read as the record before left them in
  // the element's value (the empty ones, the fixed words): not copied again.
  if (t == TFieldTypeS::ftsMemo || t == TFieldTypeS::ftsFmtMemo) {
    v.text.clear();
    v.number = FieldCaptionNumber(index);
  } else {
    CaptionValueInto(index, v);
  }
  return t;
}

bool TSestava::FieldsReadAsCaptions() const {
  // The type GetFieldValue starts from is the definition's, ftsUnknown,
  // and nothing but the type event changes it.
  return IsPushMode() && !OnGetDataType && typeid(*this) == typeid(TSestava);
}

bool TSestava::SystemValuesReadAlone() const { return typeid(*this) == typeid(TSestava); }

bool TSestava::ComputesAlone() const { return !OnVypoctiFunkce && typeid(*this) == typeid(TSestava); }

// True only when no owner code can touch the definition during the run. A report fed through
// SetData answers false because of its type event, even with row_events_fill_fields_only set.
bool TSestava::KeepsDefinitions() const {
  return typeid(*this) == typeid(TSestava) && !OnGetDataType && !OnGetAlignment && !OnTiskOddilu &&
         !OnVypoctiFunkce && !OnPrintElement && !OnPaintBox &&
         ((!OnGetData && !OnStepData) || row_events_fill_fields_only);
}

int TSestava::GetFieldAlignment(int index) {
  // Outside a data set the field starts left-aligned (0), and the event may still change that.
  int a = IsBound(index) ? bridge_.GetFieldAlignment(index) : 0;
  if (OnGetAlignment) OnGetAlignment(*this, index, a);
  return a;
}

int TSestava::GetFieldWidth(int index) { return IsBound(index) ? bridge_.GetFieldWidth(index) : 10; }

std::string TSestava::GetFieldText(int index) {
  return IsBound(index) ? bridge_.GetFieldDisplayText(index) : TSestavaTyp::GetFieldText(index);
}

void TSestava::GetFieldTextInto(int index, std::string& text) {
  if (IsBound(index)) text = bridge_.GetFieldDisplayText(index);
  else FieldCaptionInto(index, text);
}

double TSestava::GetFieldNumber(int index) {
  if (!IsBound(index)) return TSestavaTyp::GetFieldNumber(index);
  // The type is asked for with the owner's event applied, so a retyped field is also converted by
  // its new type.
  return GetFieldNumberOfType(index, GetFieldDataType(index));
}

// The given type chooses how a bound field is read: numbers and dates as a float, a boolean as 1
// or 0, text by parsing it. Other types, and anything thrown while reading, give 0. An unbound
// field ignores the type and uses the base class's number.
double TSestava::GetFieldNumberOfType(int index, TFieldTypeS type) {
  if (!IsBound(index)) return TSestavaTyp::GetFieldNumber(index);
  try {
    switch (type) {
      case TFieldTypeS::ftsSmallint: case TFieldTypeS::ftsInteger: case TFieldTypeS::ftsWord:
      case TFieldTypeS::ftsFloat: case TFieldTypeS::ftsCurrency: case TFieldTypeS::ftsBCD:
      case TFieldTypeS::ftsLargeint: case TFieldTypeS::ftsFMTBcd: case TFieldTypeS::ftsDate:
      case TFieldTypeS::ftsTime: case TFieldTypeS::ftsDateTime:
        return bridge_.GetFieldFloat(index);
      case TFieldTypeS::ftsBoolean: return bridge_.GetFieldBoolean(index) ? 1 : 0;
      case TFieldTypeS::ftsString: case TFieldTypeS::ftsWideString:
        return TextToNumber(bridge_.GetFieldString(index));
      default: return 0;
    }
  } catch (...) {
    return 0;
  }
}

std::string TSestava::GetFieldMemo(int index) {
  if (IsPushMode() || !bridge_.HasDataSet()) return {};
  return bridge_.CopyFieldText(index, static_cast<int>(field_names.size()));
}

const TPicture* TSestava::GetFieldPicture(int index) {
  if (IsPushMode() || !bridge_.HasDataSet()) return TSestavaTyp::GetFieldPicture(index);
  // One picture is created on first use and then reused. The returned pointer belongs to this
  // object, and the next bound field asked for overwrites its content, so it has to be used before
  // that.
  if (!field_picture_) field_picture_ = std::make_unique<TPicture>();
  if (IsBound(index)) (void)bridge_.AssignFieldPicture(index, *field_picture_);
  return field_picture_.get();
}

bool TSestava::GetFieldIsNull(int index) {
  if (!IsBound(index)) return TSestavaTyp::GetFieldIsNull(index);
  try {
    return bridge_.GetFieldIsNull(index);
  } catch (...) {
    return false;
  }
}

// Runs the output step only on a complete set of pages; a failed generation returns its own error
// and the step is never called.
template <typename F>
TSestError TSestava::GenerateThen(F&& output_fn) {
  TSestError r = Generate();
  if (r != TSestError::seOK) return r;
  return output_fn();
}

TSestError TSestava::SaveHtmlPages(const std::string& folder, const std::string& file_name,
                                   const std::string& picture_file_name) {
  // The qualified call goes straight to the base class's writer. An unqualified one would be
  // dispatched back to this override and generate again without end; the same holds for the other
  // outputs below.
  return GenerateThen([&] { return TSestavaTyp::SaveHtmlPages(folder, file_name, picture_file_name); });
}
TSestError TSestava::SaveRtf(const std::string& folder, const std::string& file_name) {
  return GenerateThen([&] { return TSestavaTyp::SaveRtf(folder, file_name); });
}
TSestError TSestava::SavePdf(const std::string& folder, const std::string& file_name) {
  // The pages go into the file as the run finishes them, so that a month of
  // payslips is never held whole, neither its pages nor the file; the pages
  // written are left empty in the output.
  const std::string path = folder.empty() ? file_name : (std::filesystem::path(folder) / file_name).string();
  TPdfFileWriter pdf({});
  // The file is begun with the first page, not before the run: the settings come from the
  // template, which Generate loads, and they are filled in before Begin.
  bool begun = false;
  const TSestError made = GeneratePageByPage([&](const TSestVystup& o, int page) {
    if (!begun) {
      // The page settings are the template's, read when the run began.
      const auto& ps = PageSettings();
      pdf.Settings().landscape = ps.orientation == 1;
      pdf.Settings().left_margin = ps.left;
      pdf.Settings().top_margin = ps.top;
      begun = true;
      // Answering false here or from AddPage makes GeneratePageByPage stop handing over pages and
      // end with seWriteFile.
      if (!pdf.Begin(path)) return false;
    }
    return pdf.AddPage(o, page);
  });
  if (made != TSestError::seOK) return made;
  std::string key;
  output->DefaultFileName(-1, pdf.Settings().subject, key);
  return pdf.Finish() ? TSestError::seOK : TSestError::seWriteFile;
}
TSestError TSestava::GeneratePageByPage(const TPageTaker& take) {
  bool failed = false;
  // Pages past the end page are dropped by the generation's print range, so
  // they are not handed over either.
  const auto give = [&](int page) {
    // Pages count from 0 and EndPage itself is left out: with EndPage 3 pages 0, 1 and 2 are
    // handed over. After a refusal the layout still runs to its end, but no further page reaches
    // `take`.
    if (failed || page >= EndPage) return;
    // What PrepareOutput gives a whole output, known once the template is.
    output->SetLineSpacing(line_spacing_code);
    failed = !take(*output, page);
  };
  struct SinkGuard {
    TSestVystup& o;
    // The sink refers to local variables of this call, so it must be removed on every way out, or
    // a later generation would call into variables that no longer exist.
    ~SinkGuard() { o.finished_page_sink = nullptr; }
  } guard{*output};
  // Set before Generate, since pages are handed over while the layout is still running.
  output->finished_page_sink = give;
  const TSestError made = Generate();
  if (made != TSestError::seOK) return made;
  // A job whose pages are prepared apart (a composite report) puts them in
  // now, as it does before a preview, and they go like laid-out ones.
  if (output_hook) output_hook(*output);
  // The pages still open at the end (the last one, or all of them when the
  // report prints its page count) go the same way.
  output->HandOverPagesBefore(output->PageCount());
  // Losing packed pages counts as a write error even when `take` accepted all it was given.
  return failed || output->packed_pages_lost ? TSestError::seWriteFile : TSestError::seOK;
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
TSestError TSestava::SavePagesEmfEx(const std::string& file_name, bool background) {
  return GenerateThen([&] { return TSestavaTyp::SavePagesEmfEx(file_name, background); });
}
TSestError TSestava::SavePagesWmfEx(const std::string& file_name, bool background) {
  return GenerateThen([&] { return TSestavaTyp::SavePagesWmfEx(file_name, background); });
}
TSestError TSestava::WriteHtmlSingle(std::string& out, const std::string& folder, const std::string& picture_name) {
  struct Continuous {
    // The flag is held by reference and its former value as a copy, so the destructor restores
    // what the owner had set, also after an error.
    bool& flag;
    bool before;
    ~Continuous() { flag = before; }
  } continuous{continuous_page, continuous_page};
  // Has to be set before Generate because it affects how the pages are laid out, and it stays set
  // until the HTML is written.
  continuous_page = true;
  return GenerateThen([&] { return TSestavaTyp::WriteHtmlSingle(out, folder, picture_name); });
}

// The flag is taken before BeforePrint fires, so a print started from that handler gets seBusy and
// fires no events of its own. Once BeforePrint has fired, AfterPrint follows even when generation
// or printing answers an error.
TSestError TSestava::PrintOnEx(int printer_index, const std::string& port_name) {
  BusyGuard busy;
  if (!busy.Taken()) return TSestError::seBusy;
  Fire(BeforePrint, *this);
  TSestError r = Generate();
  if (r == TSestError::seOK) r = TSestavaTyp::PrintOnEx(printer_index, port_name);
  Fire(AfterPrint, *this);
  return r;
}

TSestError TSestava::PrintToStream(std::string& out) {
  Fire(BeforePrint, *this);
  TSestError r = Generate();
  // Skipped after a failed generation, whose error is then the answer; AfterPrint still fires.
  if (r == TSestError::seOK) r = TSestavaTyp::PrintToStream(out);
  Fire(AfterPrint, *this);
  return r;
}

TSestError TSestava::PrintToFile(const std::string& file_name) {
  Fire(BeforePrint, *this);
  TSestError r = Generate();
  if (r == TSestError::seOK) r = TSestavaTyp::PrintToFile(file_name);
  Fire(AfterPrint, *this);
  return r;
}

// The window shows whatever pages the output holds, also after a failed
// generation, whose error the owner has already been told.
TSestError TSestava::Preview(const TRect& bounds, int position, int zoom, int window_state) {
  // Held until the base class's Preview has returned and AfterPreview has run, so a PrintOnEx or
  // second Preview started in between answers seBusy.
  BusyGuard busy;
  if (!busy.Taken()) return TSestError::seBusy;
  Fire(BeforePreview, *this);
  (void)Generate();
  // The answer is that of the preview alone; a generation error reaches the owner only through
  // OnError.
  TSestError r = TSestavaTyp::Preview(bounds, position, zoom, window_state);
  Fire(AfterPreview, *this);
  return r;
}

// These events are separate from BeforePrint and AfterPrint, so an owner can tell printing from
// the preview apart from a direct print.
void TSestava::DoBeforePrintPreview() { Fire(BeforePrintPreview, *this); }
void TSestava::DoAfterPrintPreview() { Fire(AfterPrintPreview, *this); }
void TSestava::DoPreviewCustomEvent(int page) {
  if (OnPreviewCustomEvent) OnPreviewCustomEvent(*this, page);
}

}  // namespace pel::reportengine
