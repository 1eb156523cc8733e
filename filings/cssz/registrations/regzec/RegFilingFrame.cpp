/*
 * Carries one export run from the selected notices to a saved file, along with the protocol that
 * reports on it. RunFrame clears the state of the last run, calls the derived writer's
 * BuildAndSave and closes the protocol. For each notice the writer calls BeginNotice and then
 * SetKind, since the item rule reads both; a look-up loads the definition by which the following
 * take judges the value. SaveUnlessEmpty drops the notices the schema refuses and saves the rest,
 * relying on the kept notices being listed in the order of their elements.
 */
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "core/app/birth_numbers.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "payrolldata/registrations/Notices2026.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "xml/writers/FilingNames.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::cssz::regzec {

namespace {

// The number must fill the whole text: "12" gives 12, while "12a" stops short of the end and
// fails, as does a value too large for 64 bits.
bool WholeNumber(std::string_view text, std::int64_t& n) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

TRegEmployer EmployerFromHeader(payrolldata::Type_ParSocPO26_obj& header) {
  return {core::TrimSpaces(header.ItemText("SPP01")), core::TrimSpaces(header.ItemText("SPP11")),
          core::TrimSpaces(header.ItemText("SPP03"))};
}

std::string RegItemKey(std::string_view item_number) { return payrolldata::RegistrationItemKey(item_number); }

bool IsRegItemTextEmpty(std::string_view value, std::string_view data_type) {
  const std::string v = core::TrimSpaces(value);
  if (v.empty() || v == std::string(1, '\0')) return true;
  if (v.front() == '#') return true;
  // The leading zero counts only for these two data types: "01" is unfilled as a code-list item
  // but is kept as a value of another type.
  return v.front() == '0' && (data_type == "číselník" || data_type == "příznak");
}

// The day alone decides: a date with day 0 is unfilled whatever its month and year hold.
bool IsPackedDateEmpty(const core::TYPDATUM& date) { return date.DEN == 0; }

std::string RegDateText(const core::TYPDATUM& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(date.ROK), static_cast<int>(date.MES),
                static_cast<int>(date.DEN));
  return buffer;
}

int RegistrationKindOf(std::string_view action, std::string_view activity, std::string_view relation_detail) {
  std::int64_t n = 0;
  // " 5 " is trimmed and passes, while "0", "11" and "x" all give 0; the range test also keeps the
  // cast to int below from losing anything.
  if (!WholeNumber(core::TrimSpaces(action), n) || n < 1 || n > 10) return 0;
  return jmhz::RegActionColumn(static_cast<int>(n), activity, relation_detail);
}

// ---- the frame ------------------------------------------------------------------------

TRegFilingFrame::TRegFilingFrame(TRegNoticeSource* source, core::TExtInfotext& protocol)
    : source_(source), protocol_(protocol) {
  // The null tests must come first, because NoticeCount reads through source_->list.
  if (source_ == nullptr || source_->list == nullptr || NoticeCount() <= 0) {
    RestoreListIndex();
    core::ShowInfoBox(" Neexistují data pro výstup...export ukončen", 'W');
    ready_ = false;
  }
}

void TRegFilingFrame::RestoreListIndex() {
  if (source_ == nullptr || source_->list == nullptr || source_->index_field == -1) return;
  // The number read back replaces index_field, so the source then names the list that is made
  // current.
  source_->index_field = source_->list->PreviousIndexOL();
  source_->list->NastavAktualIndexOL(source_->index_field);
}

int TRegFilingFrame::NoticeCount() const {
  // Counts the index list that is current at the moment of the call, the same one NoticeAt reads,
  // so positions below this count hold only while that index stays current.
  core::TExtObjectList& list = *source_->list;
  return list.CountOf(list.PrectiIndexOL());
}

payrolldata::Type_SocPO26_obj* TRegFilingFrame::NoticeAt(int position) const {
  core::TExtObjectList& list = *source_->list;
  return payrolldata::SocPO26RecordAt(list, position, list.PrectiIndexOL());
}

void TRegFilingFrame::RunFrame(const std::string& heading, const std::string& path, bool build) {
  error_count_ = 0;
  exported_count_ = 0;
  error_detail_.clear();
  failed_.clear();
  kept_.clear();
  definitions_.clear();
  protocol_.AddLine(heading, core::kLineHeading);
  // An abandoned build gets the box and still runs on to the closing lines and the viewer, where
  // its counted error shows.
  if (build && !BuildAndSave(path)) ShowAbortMessage();
  Plain(" ");
  if (exported_count_ > 1) Info("Počet exportovaných položek : " + std::to_string(exported_count_));
  if (error_count_ != 0) {
    protocol_.AddLine("Export do XML byl proveden s chybami.", core::kLineErrorEmphasised);
    protocol_.AddLine("Počet Chyb :" + std::to_string(error_count_), core::kLineErrorEmphasised);
  } else {
    protocol_.AddLine("Export do XML byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
  core::TProtocolWindowSettings settings;
  settings.show_error_filter = protocol_.HasMarkedLines();
  (void)core::ProtocolViewer().ShowProtocol(protocol_, settings);
}

bool TRegFilingFrame::OpenFile(const std::string& path) {
  protocol_.AddLine("Exportován do souboru : " + path, core::kLineHeading);
  protocol_.AddLine(
      "- exportován pro režim částečného přijetí (přijmou se správné položky, případné chybné nutno doposlat )",
      core::kLineHeading);
  // The old file stays until the new one has been written in full; here only
  // a file that could not be replaced stops the run.
  std::error_code ec;
  // The status is taken without following links, so a symbolic link at the path is no regular file
  // and stops the run, as a directory does.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (!ec && std::filesystem::exists(status) &&
      (!std::filesystem::is_regular_file(status) || ::access(path.c_str(), W_OK) != 0)) {
    Error("Chyba, soubor : " + path + "je již vytvořen a nelze smazat.... export byl přerušen.");
    ++error_count_;
    return false;
  }
  return true;
}

bool TRegFilingFrame::SaveDocument(xml::TXMLDocument& document, const std::string& path) {
  document.SetDeclaration("1.0", "UTF-8");
  std::string reason;
  if (document.SaveToFile(path, true, &reason)) return true;
  // The text is also kept in error_detail_, because ShowAbortMessage puts it into its box when the
  // false return reaches RunFrame.
  error_detail_ += " soubor : " + path + " je poškozen nebo nepřístupný";
  Error(error_detail_);
  if (!reason.empty()) Error(reason);
  ++error_count_;
  return false;
}

bool TRegFilingFrame::NamesAccepted() {
  for (const char* item : {"10053", "10054", "10063"}) {
    const std::string name = core::TrimSpaces(ItemText(item));
    // An unfilled name or "0" is no finding here; the first name refused ends the check, so a
    // notice gets one such finding at most.
    if (name.empty() || name == "0" || xml::IsAcceptedPersonName(name)) continue;
    Reject(std::string("Chyba...jméno (") + item + ") obsahuje znak, který ČSSZ nepřijímá: " + name +
           ", nebude exportováno.");
    return false;
  }
  return true;
}

bool TRegFilingFrame::BirthNumberAccepted() {
  const std::string number = core::TrimSpaces(ItemText("10057"));
  // An empty number passes, so a writer that requires one has to test for it itself.
  if (number.empty() || core::FilingBirthNumberValid(number)) return true;
  Reject("Zaměstnanec os.č. " + personal_number_ + " - chybné rodné číslo (10057 = \"" + number +
         "\", kontrola modulo 11), nebude exportováno.");
  return false;
}

bool TRegFilingFrame::SaveUnlessEmpty(xml::TXMLDocument& document, const std::string& path, const char* schema,
                                      const std::function<void(int)>& remove) {
  document.SetDeclaration("1.0", "UTF-8");
  // Each round saves, gives up on the whole file or removes at least one notice and lowers the
  // count, so the loop ends. The document is checked again after a removal, since the lines and
  // sequence numbers have changed.
  while (exported_count_ > 0) {
    // Checked as it is to be saved, so that a finding's line is the file's.
    const std::string bytes = document.SaveToBytes(true);
    const std::vector<xml::TSchemaFinding> findings = xml::PublishedSchemaFindings(schema, bytes);
    if (findings.empty()) return SaveDocument(document, path);
    // The line each notice begins on, to know whose a finding is.
    std::vector<int> starts;
    int line = 1;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      if (bytes[at] == '\n') {
        ++line;
      } else if (bytes.compare(at, 10, "<employee ") == 0 || bytes.compare(at, 10, "<employee>") == 0) {
        starts.push_back(line);
      }
    }
    std::set<int> refused;
    // Elements and kept notices must pair up one to one; otherwise a finding could be laid to the
    // wrong person, so the file is refused whole.
    bool whole = starts.size() != kept_.size();
    for (const xml::TSchemaFinding& finding : findings) {
      const auto after = std::upper_bound(starts.begin(), starts.end(), finding.line);
      if (whole || after == starts.begin()) {
        whole = true;
        Error("Schéma podání odmítá: " + xml::FindingLine(finding));
        continue;
      }
      const int index = static_cast<int>(after - starts.begin()) - 1;
      Error("Zaměstnanec os.č. " + kept_[static_cast<std::size_t>(index)] +
            " - schéma podání odmítá: " + xml::FindingLine(finding));
      refused.insert(index);
    }
    if (whole) {
      ++error_count_;
      Error("Soubor " + path + " nebyl uložen: schéma podání ho odmítá (viz výše).");
      // True although nothing was saved: the refusal is already reported and counted, and false
      // would bring up the abort box.
      return true;
    }
    // Goes from the highest index down, because a removal shifts those behind it: with 1 and 3
    // refused, taking out 1 first would turn 3 into 2. kept_ shrinks together with the document so
    // that the next round pairs them correctly.
    for (auto it = refused.rbegin(); it != refused.rend(); ++it) {
      const std::size_t index = static_cast<std::size_t>(*it);
      Error("Zaměstnanec os.č. " + kept_[index] + " - oznámení neodpovídá schématu podání, nebude exportováno.");
      remove(*it);
      failed_.push_back(kept_[index]);
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(index));
      --exported_count_;
      ++error_count_;
    }
  }
  // Reached when no notice was accepted in the first place or the schema refused every one.
  Error(xml::NothingExportedLine(path));
  return true;
}

void TRegFilingFrame::ShowAbortMessage() const {
  core::ShowInfoBox("Chyba v převáděných datech " + error_detail_ + ", převod dat bude přerušen.", 'E');
}

// ---- the notice and the item rule -------------------------------------------------------

void TRegFilingFrame::BeginNotice(payrolldata::Type_SocPO26_obj& notice) {
  // Only the pointer is kept, so the notice must live as long as it is being written. The kind
  // goes back to 0 so that the previous notice's kind cannot decide over this one's items before
  // SetKind.
  notice_ = &notice;
  payrolldata::TSocPO26Rec record;
  notice.CopyRecord26To(record);
  personal_number_ = std::to_string(record.PersonalNumber());
  kind_ = 0;
}

std::string TRegFilingFrame::ItemText(std::string_view item_number) const {
  return notice_->ItemText(RegItemKey(item_number));
}

core::TYPDATUM TRegFilingFrame::ItemDate(std::string_view item_number) const {
  return notice_->ItemDate(RegItemKey(item_number), true);
}

// Fills the table on first use after RunFrame has cleared it; its entries point at the catalogue's
// own items. An unknown number gives nullptr.
const jmhz::TUdajeRegistraceZam* TRegFilingFrame::FindDefinition(std::string_view item_number) {
  if (definitions_.empty()) {
    // The first entry of a number is the one the catalogue's own look-up
    // finds.
    for (const jmhz::TUdajeRegistraceZam& item : jmhz::RegItems()) definitions_.emplace(item.ItemCode, &item);
  }
  const auto it = definitions_.find(item_number);
  return it != definitions_.end() ? it->second : nullptr;
}

bool TRegFilingFrame::LookUpRegItem(std::string_view item_number) {
  definition_ = FindDefinition(item_number);
  if (definition_ == nullptr) {
    // The default entry stands in so that Definition() can still be read after a failed look-up.
    definition_ = &jmhz::DefaultRegItem();
    core::ShowInfoBox("Interní chyba vyhledávání: " + std::string(item_number), 'W');
    return false;
  }
  return jmhz::IsRegItemUsed(kind_, *definition_);
}

// Unlike LookUpRegItem it shows no box and leaves definition_ alone, so it can be asked between a
// look-up and its take.
bool TRegFilingFrame::Applies(std::string_view item_number) {
  const jmhz::TUdajeRegistraceZam* found = FindDefinition(item_number);
  return found != nullptr && jmhz::IsRegItemUsed(kind_, *found);
}

void TRegFilingFrame::MissingMandatory() {
  // An optional item left unfilled is passed over in silence.
  if (!jmhz::IsRegItemMandatory(kind_, *definition_)) return;
  Reject("Chyba, nevyplněněná povinná položka : " + definition_->ItemCode + "(" + definition_->Title + ")");
}

bool TRegFilingFrame::TakeRegItemValue(std::string_view given, std::string& value) {
  // On a false return `value` keeps what it held before, so a caller may use it only after true.
  if (IsRegItemTextEmpty(given, definition_->DataType)) {
    MissingMandatory();
    return false;
  }
  value = core::TrimSpaces(given);
  return true;
}

bool TRegFilingFrame::TakeRegItemText(std::string& value) { return TakeRegItemValue(ItemText(definition_->ItemCode), value); }

bool TRegFilingFrame::TakeRegItemDate(std::string& value, core::TYPDATUM* date) {
  const core::TYPDATUM d = ItemDate(definition_->ItemCode);
  // The date is handed out before the test, so the caller gets it even when it is unfilled.
  if (date != nullptr) *date = d;
  if (IsPackedDateEmpty(d)) {
    MissingMandatory();
    return false;
  }
  value = RegDateText(d);
  return true;
}

bool TRegFilingFrame::TakeText(std::string_view item_number, std::string& value) {
  // The order matters: an item that does not apply to the kind is never taken, and so never
  // reported as missing.
  return LookUpRegItem(item_number) && TakeRegItemText(value);
}

bool TRegFilingFrame::TakeDate(std::string_view item_number, std::string& value, core::TYPDATUM* date) {
  return LookUpRegItem(item_number) && TakeRegItemDate(value, date);
}

// ---- findings ---------------------------------------------------------------------------

void TRegFilingFrame::Reject(const std::string& line) {
  Error(line);
  ++error_count_;
  // One entry a finding: a notice lacking two mandatory items is listed twice. Listing does not
  // take it out of the document; that is left to the caller or the schema check.
  failed_.push_back(personal_number_);
}

// Turns the closing line into the one with errors, but leaves the notice out of FailedNotices.
void TRegFilingFrame::CountOnly(const std::string& line) {
  Error(line);
  ++error_count_;
}

void TRegFilingFrame::Error(const std::string& line) { protocol_.AddLine(line, core::kLineError); }
void TRegFilingFrame::Info(const std::string& line) { protocol_.AddLine(line, core::kLineInfo); }
void TRegFilingFrame::Plain(const std::string& line) { protocol_.AddLine(line, core::kLinePlain); }

}  // namespace pel::filings::cssz::regzec
