/*
 * Runs one filing export from its headings to its closing line. The constructor settles whether
 * there are rows; Export resets the counters, lets the derived WriteFiling build and save, then
 * picks the closing line from the error count, the exported rows and the refusal flag. The save
 * and schema helpers work for WriteFiling and report through those shared counters as well as
 * through their return values. Export does not consult HasData, so that check belongs to the
 * caller.
 */
#include "xml/writers/XmlExportWriter.h"

#include "core/app/message_box.h"
#include "platform/dialogs/dialog_host.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/FilingProgram.h"

namespace pel::xml {

// Neither the selection nor the protocol is owned; both must outlive the writer.
TXmlExportWriter::TXmlExportWriter(IExportSelection* selection, core::TExtInfotext& protocol)
    : selection_(selection), protocol_(protocol) {
  if (selection_ == nullptr) {
    has_data_ = false;
    return;
  }
  // A count of -1, no row list at all, ends here just like 0.
  if (selection_->CurrentCount() <= 0) {
    RestoreListIndex();
    core::ShowInfoBox(" Neexistují data pro výstup...export ukončen", 'W');
    has_data_ = false;
  }
}

void TXmlExportWriter::AddError(const std::string& line) { protocol_.AddLine(line, core::kLineError); }
void TXmlExportWriter::AddInfo(const std::string& line) { protocol_.AddLine(line, core::kLineInfo); }

void TXmlExportWriter::CountError(const std::string& item) {
  ++error_count_;
  error_items_.push_back(item);
}

// Records no item, so ErrorCount can be larger than the number of ErrorItems.
void TXmlExportWriter::SaveFailed(const std::string& reason) {
  AddError("Soubor nelze uložit: " + reason);
  ++error_count_;
}

bool TXmlExportWriter::NothingToSave(const std::string& file_name) {
  if (exported_count_ + OtherParts() > 0) return false;
  AddError(NothingExportedLine(file_name));
  // The closing lines never call a run without its file a success.
  if (error_count_ == 0) ++error_count_;
  return true;
}

bool TXmlExportWriter::SaveFiling(TXMLDocument& document, const std::string& file_name, const char* encoding,
                                  bool indent) {
  // True although no file is made: NothingToSave has already left an error, so Export closes with
  // errors but without the abort box.
  if (NothingToSave(file_name)) return true;
  // Set ahead of the schema check, so the check and the save work with the same declaration and
  // indent.
  document.SetDeclaration("1.0", encoding);
  if (!SchemaName().empty()) {
    const std::string bytes = document.SaveToBytes(indent);
    const std::vector<TSchemaFinding> findings = PublishedSchemaFindings(SchemaName(), bytes);
    if (!findings.empty()) {
      SchemaRefused(findings, {}, {});
      refused_file_ = true;
      AddError("Soubor " + file_name + " nebyl uložen: schéma podání " + SchemaName() + " ho odmítá (viz výše).");
      return false;
    }
  }
  std::string error;
  if (document.SaveToFile(file_name, indent, &error)) return true;
  SaveFailed(error);
  return false;
}

// Leaves refused_file_ alone: refusing one piece does not refuse the whole file, and the other
// rows may still be exported.
bool TXmlExportWriter::SchemaAccepts(std::string_view bytes, const std::string& who, const std::string& item) {
  if (SchemaName().empty()) return true;
  const std::vector<TSchemaFinding> findings = PublishedSchemaFindings(SchemaName(), bytes);
  if (findings.empty()) return true;
  SchemaRefused(findings, who, item);
  return false;
}

bool TXmlExportWriter::SchemaAcceptsFile(int fd) {
  if (SchemaName().empty()) return true;
  const std::string path = PublishedSchemaPath(SchemaName());
  // Without a schema path the descriptor cannot be checked, so the lookup by name is asked with no
  // bytes and its findings decide.
  const std::vector<TSchemaFinding> findings =
      path.empty() ? PublishedSchemaFindings(SchemaName(), {}) : SchemaFindingsOfFile(path, fd);
  if (findings.empty()) return true;
  SchemaRefused(findings, {}, {});
  refused_file_ = true;
  return false;
}

void TXmlExportWriter::SchemaRefused(const std::vector<TSchemaFinding>& findings, const std::string& who,
                                     const std::string& item) {
  // A document refused for one cause is refused at many places after it;
  // the first ones tell the cause.
  constexpr std::size_t kShown = 20;
  const std::string head = who.empty() ? std::string("Schéma podání odmítá") : who + " - schéma podání odmítá";
  // With 25 findings and no item, 20 lines are written and 20 errors counted, then one uncounted
  // line tells of the other 5. With an item, the same 21 lines count as one error.
  for (std::size_t i = 0; i < findings.size() && i < kShown; ++i) {
    AddError(head + ": " + FindingLine(findings[i]));
    if (!item.empty()) continue;
    CountError(!findings[i].item.empty() ? findings[i].item : findings[i].element);
  }
  if (findings.size() > kShown)
    AddError(head + " ještě na " + std::to_string(findings.size() - kShown) + " dalších místech.");
  if (!item.empty()) CountError(item);
}

void TXmlExportWriter::Export(const std::string& file_name, const std::string& shown_name) {
  error_count_ = 0;
  exported_count_ = 0;
  refused_file_ = false;
  error_items_.clear();
  const std::string& name = shown_name.empty() ? file_name : shown_name;
  protocol_.AddLine("Xml export do souboru : " + name, core::kLineHeading);
  const std::string heading = HeadingLine();
  if (!heading.empty()) protocol_.AddLine(heading, core::kLineHeading);
  bool written = false;
  try {
    written = WriteFiling(file_name);
  } catch (const std::exception& e) {
    // An exception leaves written false and so takes the same abort path as a false result.
    AddError(e.what());
  }
  if (!written) {
    ReportAbort();
    // Whatever happened, the closing lines never say the file was written,
    // nor count rows into a file that is not there.
    if (error_count_ == 0) ++error_count_;
    exported_count_ = 0;
  }
  // Stored before WriteCountLines and the OtherParts call below, since overrides may rely on
  // FileWritten there.
  written_ = written;
  WriteCountLines();
  const bool content = exported_count_ + OtherParts() > 0;
  if (error_count_ == 0 && (content || !SuccessNeedsContent())) {
    // One refused row among several is enough to miss this line: success needs an error count of
    // zero.
    protocol_.AddLine("Export do XML souboru : " + name + " byl úspěšně proveden.", core::kLineInfoEmphasised);
  } else if (refused_file_) {
    if (error_count_ > 0) protocol_.AddLine("Počet Chyb :" + std::to_string(error_count_), core::kLineErrorEmphasised);
    protocol_.AddLine("Export do XML souboru : " + name + " nebyl proveden, schéma podání soubor odmítá a nebyl uložen.",
                      core::kLineErrorEmphasised);
  } else {
    // Also reached with no errors when content is required and none was written, hence the
    // condition on the count line.
    protocol_.AddLine("Export do XML souboru : " + name + " byl proveden s chybami.", core::kLineErrorEmphasised);
    if (error_count_ > 0) protocol_.AddLine("Počet Chyb :" + std::to_string(error_count_), core::kLineErrorEmphasised);
  }
  ShowProtocol();
}

bool TXmlExportWriter::ShowProtocol() {
  core::TProtocolWindowSettings settings;
  settings.show_error_filter = protocol_.HasMarkedLines();
  (void)core::ProtocolViewer().ShowProtocol(protocol_, settings);
  return true;
}

// Export never calls this; after an export the restore is left to the writer's user.
void TXmlExportWriter::RestoreListIndex() {
  if (selection_ != nullptr && selection_->HasIndexToRestore()) selection_->RestoreIndex();
}

bool TXmlExportWriter::ReportAbort() {
  core::ShowInfoBox("Chyba v převáděných datech , převod dat bude přerušen.", 'E');
  return false;
}

}  // namespace pel::xml
