/*
 * Fills, shows, sends and saves one set of per-employee report members for a list of employees. A
 * set comes from a report run, a file or a caller and replaces set_; ShowMailOutputInGrid then
 * copies its period and send dates into the rows, matched by employee ID. The mail form calls back
 * into the list for an employee's pages and to record a send date. Those dates are written to the
 * set's header, not to the rows, so the grid must be refreshed and the set saved afterwards.
 * Dialogs for choices, the report run, the mail form and the viewer are optional hooks, each
 * tested before use.
 */
#include "exchange/reportmail/ReportMailList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "core/app/message_box.h"
#include "platform/files/shared_file.h"

namespace pel::exchange::reportmail {

namespace fs = std::filesystem;
using printtemplates::kColJmeno;
using printtemplates::kColOdeslId;
using printtemplates::kColPE010;
using printtemplates::kColPE042;
using printtemplates::kColVypLisD;
using printtemplates::kColY1a;
using printtemplates::kColY1e;

// The records are function-local statics, so the returned reference stays valid after the call and
// callers may keep it.
const MailListVariantInfo& VariantInfo(MailListVariant variant) {
  // The request form has no document name of its own: its containers carry
  // the declaration's, as the employees have always received them.
  static const MailListVariantInfo declarations{
      1191, "W191T", 18, "ExportPotvrzeni/", "Prohlášení poplatníka daně", true, true, "V období uveden příští rok"};
  static const MailListVariantInfo requests{
      1192, "W192T", 19, "ExportZadost/", "Prohlášení poplatníka daně", true, true, "V období uveden min. rok"};
  static const MailListVariantInfo sent{1202, "W202T", 21, "ExportOst/", "Sestava", false, false, nullptr};
  static const MailListVariantInfo sheets{1183,
                                          "W37T",
                                          17,
                                          "ExportEvid/",
                                          "Evidenční list",
                                          true,
                                          true,
                                          nullptr,
                                          "Aktualizace a rozesílání evidenčních listů e-mailem zaměstnancům",
                                          "Výběr a odeslání evidenčního listu"};
  switch (variant) {
    case MailListVariant::Declarations: return declarations;
    case MailListVariant::Requests: return requests;
    case MailListVariant::RecordSheets: return sheets;
    default: return sent;
  }
}

// An entry's position is the column number that CellText takes and the index into a row's items,
// so the order here has to stay in step with the kCol constants.
const std::array<MailListColumn, printtemplates::kDistributionColumns>& MailListColumns() {
  static const std::array<MailListColumn, printtemplates::kDistributionColumns> columns = {{
      {"Jmeno", "Příjmení a Jméno", "Příjmení a jméno", 29, 1, 'L', 140, "!Cccccccccccccccccccccccccccc"},
      {"Y1b", "Útvar", "Útvar (středisko)", 7, 0, 'R', 60, "!999990"},
      {"Y1a", "Os.Číslo", "Osobní Číslo", 7, 0, 'R', 60, "!999990"},
      {"Y1e", "Id Zam.", "Identifikátor zaměstnance", 7, 0, 'R', 60, "!999990"},
      {"Y10d", "Stav", "Pracovní stav", 3, 0, 'R', 42, "!90"},
      {"Zrusen", "Zrušen", "Identifikace zrušení zaměstnanců", 7, 1, 'L', 50, "!Cccccc"},
      {"PE010", "E-mail", "E-mail zaměstnance", 51, 1, 'L', 80,
       "!Cccccccccccccccccccccccccccccccccccccccccccccccccc"},
      {"VypLisD", "Sest", "Sestava období", 4, 1, 'C', 50, "!Cccc"},
      {"OdeslId", "Dat. odeslání", "Datum odeslání sestavy", 14, 1, 'C', 80, "!Cccccccccccccc"},
      {"PE042", "Typ Přílohy", "Typ přílohy", 4, 1, 'C', 60, "!Ccc"},
  }};
  return columns;
}

std::vector<std::string> FillChoices(MailListVariant variant) {
  // Without the payslip choice the later entries move up by one: "Aktuální řádek" is 2 here and 3
  // in the longer list. FillChoiceKind evens this out, so a raw position must not be compared with
  // the kChoice constants.
  if (variant == MailListVariant::RecordSheets) return {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"};
  std::vector<std::string> c = {"Všechny", "Vybrané (označené)", "Dle zatržení volby vyp.lístky e-mailem",
                                "Aktuální řádek"};
  if (VariantInfo(variant).offers_checked) c.emplace_back("Zatržené");
  return c;
}

std::vector<std::string> SendChoices(MailListVariant variant) {
  // Only the first text differs from the other variants; the positions agree, which is why
  // SendMailOutput can pass the chosen number on without translating it.
  if (variant == MailListVariant::RecordSheets)
    return {"Všechny", "Vybrané (označené)", "Jen neodeslané", "Jen s vyplněným emailem", "Aktuální řádek", "Zatržené"};
  std::vector<std::string> c = {"Všechny naplněné", "Vybrané (označené)", "Jen neodeslané",
                                "Jen s vyplněným emailem", "Aktuální řádek"};
  if (VariantInfo(variant).offers_checked) c.emplace_back("Zatržené");
  return c;
}

ReportOptions ReportOptionsFromBoxes(std::optional<bool> first_box, std::optional<bool> colour_box) {
  ReportOptions o;
  if (!first_box) return o;
  o.year_option = !*first_box;
  o.colour = colour_box.value_or(false);
  return o;
}

std::string MailSubject(MailListVariant variant, const std::string& mes) {
  // The period is held as MMYY: "0526" becomes "2026/05", giving "VL - 2026/05". A text of another
  // length is used unchanged.
  const std::string period = mes.size() == 4 ? "20" + mes.substr(2, 2) + "/" + mes.substr(0, 2) : mes;
  return (variant == MailListVariant::RecordSheets ? "EVL - " : "VL - ") + period;
}

namespace {

void Warn(const std::string& text) { (void)core::ShowInfoBox(text, 'W'); }

std::string Trim(const std::string& s) {
  // Only spaces are stripped, not tabs or line ends. A text of spaces alone returns here, before
  // the length is worked out from two positions that would not exist.
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// These are positions in the full list inside FillChoiceKind; reordering one without the other
// would make ChosenEmployees take the wrong branch.
constexpr int kChoiceAll = 0;
constexpr int kChoiceMarked = 1;
constexpr int kChoiceWantsMail = 2;
constexpr int kChoiceCurrent = 3;
constexpr int kChoiceChecked = 4;

// A variant's fill choice as the choice of the same text in the full list
// (the record sheets offer fewer); -1 outside its list.
int FillChoiceKind(MailListVariant variant, int choice) {
  const std::vector<std::string> offered = FillChoices(variant);
  if (choice < 0 || choice >= static_cast<int>(offered.size())) return -1;
  static const std::vector<std::string> full = {"Všechny", "Vybrané (označené)", "Dle zatržení volby vyp.lístky e-mailem",
                                                "Aktuální řádek", "Zatržené"};
  // The match is by exact text. For the record sheets choice 2, "Aktuální řádek", gives 3 and
  // choice 3, "Zatržené", gives 4. A caption changed in FillChoices alone would yield -1 and
  // choose no rows.
  const auto at = std::find(full.begin(), full.end(), offered[static_cast<std::size_t>(choice)]);
  return at == full.end() ? -1 : static_cast<int>(at - full.begin());
}

}  // namespace

TReportMailList::TReportMailList(MailListVariant variant, std::vector<DistributionRow> rows,
                                 std::string mail_data_dir, int month, int year, MailListHooks hooks)
    : variant_(variant),
      rows_(std::move(rows)),
      data_dir_(std::move(mail_data_dir)),
      month_(month),
      year_(year),
      hooks_(std::move(hooks)) {}

std::string TReportMailList::OutputFolder() const { return data_dir_ + VariantInfo(variant_).folder; }

std::string TReportMailList::CellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
      column >= printtemplates::kDistributionColumns)
    return {};
  const std::string& text = rows_[static_cast<std::size_t>(row)].items[static_cast<std::size_t>(column)];
  // Only the displayed text is replaced. The row keeps its stored code, which
  // ProvideEmployeeAttachment later reads as a number.
  if (column == kColPE042) return Trim(text) == "0" ? "QJO" : "PDF";
  return text;
}

bool TReportMailList::AnyMarked() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const DistributionRow& r) { return r.marked; });
}

// Returns row indexes in ascending order, not employee IDs; they are what the report hook
// receives.
std::vector<int> TReportMailList::ChosenEmployees(int choice) {
  std::vector<int> out;
  const int n = static_cast<int>(rows_.size());
  switch (FillChoiceKind(variant_, choice)) {
    case kChoiceAll:
      for (int i = 0; i < n; ++i) out.push_back(i);
      break;
    case kChoiceMarked: {
      // By employee ID, so that every row of a marked employee is taken.
      std::vector<std::string> ids;
      for (const DistributionRow& r : rows_)
        if (r.marked) ids.push_back(Trim(r.items[kColY1e]));
      for (int i = 0; i < n; ++i)
        if (std::find(ids.begin(), ids.end(), Trim(rows_[static_cast<std::size_t>(i)].items[kColY1e])) !=
            ids.end())
          out.push_back(i);
      break;
    }
    case kChoiceWantsMail:
      for (int i = 0; i < n; ++i)
        if (rows_[static_cast<std::size_t>(i)].wants_mail) out.push_back(i);
      break;
    case kChoiceCurrent:
      // The current row is -1 until SetCurrentRow is called, so this choice can fail on a filled
      // list too.
      if (current_row_ < 0 || current_row_ >= n || Trim(rows_[static_cast<std::size_t>(current_row_)].items[kColY1e]).empty())
        Warn("Výběru neodpovídají žádné položky.");
      else
        out.push_back(current_row_);
      break;
    case kChoiceChecked:
      if (VariantInfo(variant_).offers_checked)
        for (int i = 0; i < n; ++i)
          if (rows_[static_cast<std::size_t>(i)].checked) out.push_back(i);
      break;
    // A choice outside the variant's list arrives as -1, adds nothing and ends in the warning
    // below.
    default:
      break;
  }
  if (out.empty()) Warn("Výběru neodpovídají žádné položky ( řádky ) !!!");
  return out;
}

// True does not mean that a report ran: an empty list, a cancelled dialog or an absent hook also
// returns true. False is returned when no row fits the choice or the user declines the question
// about a large selection.
bool TReportMailList::RunForChosenEmployees(int kind, const ReportOptions& options) {
  if (rows_.empty() || kind > 2) return true;
  if (!hooks_.choose) return true;
  const bool sheets = variant_ == MailListVariant::RecordSheets;
  // The record sheets preselect the checked rows ("Zatržené") when none is marked.
  const int choice = hooks_.choose(FillChoices(variant_), AnyMarked() ? kChoiceMarked : sheets ? 3 : kChoiceAll);
  if (choice < 0) return true;
  const std::vector<int> chosen = ChosenEmployees(choice);
  if (chosen.empty()) return false;
  // Exactly 50 rows pass without a question, 51 ask. The record sheets are never asked.
  if (!sheets && chosen.size() > 50 &&
      core::AskYesNoInfo("Vybráno více než 50 položek, naplnění bude trvat několik minut.\rChcete opravdu "
                         "naplnit najednou ? (doporučeno plnit po menších částech)") != platform::Answer::Yes)
    return false;
  if (!VariantInfo(variant_).has_report || !hooks_.run_report) return true;
  if (kind == 1) {
    (void)hooks_.run_report(chosen, 1, options, nullptr);
    return true;
  }
  // The new set is built aside and taken over only if the report succeeded and produced at least
  // one member. Otherwise the output in hand stays as it was, and the method still returns true.
  auto set = std::make_unique<TQJFFileSetObject>();
  if (hooks_.run_report(chosen, 2, options, set.get()) && set->StreamCount() > 0) {
    TakeOutputSet(std::move(set));
    (void)ShowMailOutputInGrid();
    // The record sheets' output is kept from its building on.
    if (sheets) (void)SaveMailOutput();
  }
  return true;
}

bool TReportMailList::FillNewMailOutput(const ReportOptions& options) { return RunForChosenEmployees(2, options); }

// Ownership passes to the list and the former set is destroyed, so a pointer obtained earlier from
// OutputSet() is no longer valid. The grid is not refreshed here; the caller does that with
// ShowMailOutputInGrid.
void TReportMailList::TakeOutputSet(std::unique_ptr<TQJFFileSetObject> set) { set_ = std::move(set); }

bool TReportMailList::LoadMailOutputFromFile(const std::string& path) {
  std::error_code ec;
  // A path that is not an existing regular file is refused without a message; the user is warned
  // only when the file is there but cannot be read.
  if (!fs::is_regular_file(path, ec)) return false;
  auto set = std::make_unique<TQJFFileSetObject>();
  std::string error;
  if (!set->LoadFromFile(path, false, &error)) {
    // A damaged file must not replace the output in hand.
    Warn("Výstup " + path + " nelze načíst" + (error.empty() ? std::string(".") : ": " + error));
    return false;
  }
  set_ = std::move(set);
  (void)ShowMailOutputInGrid();
  return true;
}

// Returns whether a member with an employee ID carries a send date, which SendMailOutput uses to
// decide on saving.
bool TReportMailList::ShowMailOutputInGrid() {
  // Both columns are emptied first, even without a set, so that employees absent from the new set
  // do not keep the period and date of the previous one.
  for (DistributionRow& r : rows_) {
    r.items[kColVypLisD].clear();
    r.items[kColOdeslId].clear();
  }
  if (!set_) return false;
  const std::string mes = set_->GetHeaderValue("Mes");
  // One employee may have several rows, so each ID maps to a list of them. The pointers go into
  // rows_ and hold only while that vector is not resized, which is the case within this method.
  // IDs are compared as trimmed text, so "7" and "007" would be different employees.
  std::unordered_map<std::string, std::vector<DistributionRow*>> rows_by_id;
  for (DistributionRow& r : rows_) rows_by_id[Trim(r.items[kColY1e])].push_back(&r);
  const std::vector<std::string> ids = set_->MemberEntries("I");
  // The two lists are read in parallel: entry k of each belongs to the same member, so they must
  // have the same length and order.
  const std::vector<std::string> sent = set_->MemberEntries("OD");
  bool any_sent = false;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const std::string id = Trim(ids[k]);
    if (id.empty()) continue;
    const bool member_sent = !Trim(sent[k]).empty();
    // Counted before the row is looked up, so a date of an employee who is no longer in the list
    // still makes the result true and the set gets saved.
    any_sent = any_sent || member_sent;
    const auto hit = rows_by_id.find(id);
    if (hit == rows_by_id.end()) continue;
    for (DistributionRow* r : hit->second) {
      r->items[kColVypLisD] = mes;
      if (member_sent) r->items[kColOdeslId] = sent[k];
    }
  }
  return any_sent;
}

bool TReportMailList::DeleteMailOutputFile(const std::string& path) {
  std::error_code ec;
  // Only a plain file of the list's own folder: the path comes from the
  // frame's list, but a link there must not delete what it points to.
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return false;
  // Both folders are resolved before they are compared, so a path written with ".." is judged by
  // where it really leads. A file in a subfolder is refused as well.
  if (fs::weakly_canonical(fs::path(path).parent_path(), ec) != fs::weakly_canonical(OutputFolder(), ec))
    return false;
  if (!fs::remove(path, ec)) return false;
  // The frame is told only after the file is really gone. The set in memory is not touched by the
  // deletion.
  if (hooks_.files_changed) hooks_.files_changed();
  return true;
}

// A set that already has a file name is written back under that name; one without gets the first
// free number in the variant's folder.
bool TReportMailList::SaveMailOutput() {
  if (!set_) return false;
  std::string name = set_->FileName();
  bool reserved = false;
  char tail[16];
  // For May 2026 the tail is "_0526.LEF", so the first output of the period is "001_0526.LEF".
  std::snprintf(tail, sizeof tail, "_%02d%02d.LEF", month_ % 100, year_ % 100);
  if (name.empty()) {
    const std::string folder = OutputFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A number is taken by creating its file, so that two users saving at
    // once never write the same name.
    for (int n = 1; n <= 999 && name.empty(); ++n) {
      char number[16];
      std::snprintf(number, sizeof number, "%03d", n);
      const std::string candidate = folder + number + tail;
      platform::SharedFile file;
      if (file.create_new(candidate, platform::FileShare::ReadWrite) == platform::OpenError::None) {
        name = candidate;
        reserved = true;
      }
    }
    if (name.empty()) {
      // The send dates live only in this output: losing it quietly would
      // let the next sending mail everybody again.
      Warn("Výstup nebyl uložen: adresář " + folder + " již obsahuje 999 výstupů období " +
           std::string(tail + 1, 4) + ". Smažte starší výstupy (Smazat položku) a odešlete znovu.");
      return false;
    }
  }
  std::string error;
  if (!set_->SaveToFileViaTemp(name, false, &error)) {
    // Only a placeholder created by this call is removed. A name that came with the set may belong
    // to a file with an earlier state of the output, which must survive a failed save.
    if (reserved) {
      std::error_code ec;
      fs::remove(name, ec);
    }
    Warn("Výstup nebyl uložen do souboru " + name + ". " + error);
    return false;
  }
  if (hooks_.files_changed) hooks_.files_changed();
  return true;
}

// The set and the sender's address are checked before the dialog opens, so the user is not asked
// to choose for a mailing that cannot start.
void TReportMailList::SendMailOutput(const std::string& sender) {
  if (!set_) {
    Warn("Pro odeslání nejsou vytvořena žádná data");
    return;
  }
  const std::string from = Trim(sender);
  if (from.empty()) {
    Warn("Nelze odeslat - uživatel(účetní) nemá nastaven e-mail !!!");
    return;
  }
  if (!hooks_.choose) return;
  // In both send lists 1 is "Vybrané (označené)" and 2 is "Jen neodeslané", so without marked rows
  // the preselection avoids mailing anyone twice.
  const int choice = hooks_.choose(SendChoices(variant_), AnyMarked() ? 1 : 2);
  if (choice < 0) return;
  MailListSend send;
  send.sender = from;
  send.subject = MailSubject(variant_, set_->GetHeaderValue("Mes"));
  send.document_name = VariantInfo(variant_).document_name;
  send.allow_without_password = allow_without_password_;
  send.recipients = printtemplates::ChosenRecipients(rows_, choice, current_row_);
  if (send.recipients.empty()) {
    Warn("Výběru pro odeslání neodpovídají žádné položky");
    return;
  }
  // Both callbacks capture this list, so they may be called only while it exists, and the set must
  // not be exchanged while the form is at work.
  send.provide = [this](std::int32_t id, bool checks_off) { return ProvideEmployeeAttachment(id, checks_off); };
  send.mark_sent = [this](std::int32_t id, const std::string& when) { MarkEmployeeSent(id, when); };
  if (hooks_.send) hooks_.send(send);
  // MarkEmployeeSent changed only the set's header, so the dates reach the grid and the file here.
  // Dates from earlier mailings count too, so the set may be saved even when nothing was sent this
  // time.
  if (ShowMailOutputInGrid()) (void)SaveMailOutput();
}

bool TReportMailList::HasCommonMember() const {
  return variant_ == MailListVariant::Declarations || variant_ == MailListVariant::Requests;
}

const DistributionRow* TReportMailList::FindById(std::int32_t id) const { return printtemplates::FindRowById(rows_, id); }

std::optional<TByteStream> TReportMailList::Member(int index) const { return printtemplates::OutputMember(set_.get(), index); }

// Returns member indexes within the set, not the members themselves; Member fetches the content
// for an index.
std::vector<int> TReportMailList::MembersOf(std::int32_t id) const {
  if (!set_) return {};
  std::vector<int> members = set_->MembersOfItem(std::to_string(id), true);
  // The common last member of the tax forms is nobody's own.
  if (HasCommonMember())
    std::erase(members, set_->StreamCount() - 1);
  return members;
}

// There are three outcomes: go_on false skips the employee, go_on true without pages lets the form
// report what is missing, and go_on true with pages is a complete attachment.
MailListAttachment TReportMailList::ProvideEmployeeAttachment(std::int32_t id, bool checks_off) const {
  MailListAttachment a;
  a.id = id;
  if (!set_) return a;
  a.period = set_->GetHeaderValue("Mes");
  // ID -1 stands for no employee and gets the period alone, with go_on still false.
  if (id == -1) return a;
  const DistributionRow* r = FindById(id);
  if (!r || r->personal_id != id) return a;
  a.name = r->items[kColJmeno];
  a.email = Trim(r->items[kColPE010]);
  a.kind = std::atoi(Trim(r->items[kColPE042]).c_str());
  // A row carries two passwords; the attachment type decides which one is handed over, 1 taking
  // the PDF one.
  a.password = a.kind == 1 ? r->pdf_password : r->qjo_password;
  a.personal_number = Trim(r->items[kColY1a]);
  // An absent password stops only the types other than 1, while an absent address stops each type.
  // With checks_off neither is tested and the pages are collected anyway.
  if (!checks_off && ((a.password.empty() && a.kind != 1) || a.email.empty())) {
    a.go_on = true;  // the mail form reports the missing password or address
    return a;
  }
  const std::vector<int> own = MembersOf(id);
  if (HasCommonMember()) {
    // A tax form consists of the employee's own member and the common last one, so a set with
    // fewer than two members cannot supply it. Of several own members the first is used.
    if (own.empty() || set_->StreamCount() < 2) return a;
    std::optional<TByteStream> member = Member(own.front());
    std::optional<TByteStream> common = Member(set_->StreamCount() - 1);
    if (!member || !common) return a;
    a.pages.push_back(std::move(*member));
    a.pages.push_back(std::move(*common));
    a.go_on = true;
    return a;
  }
  for (const int k : own) {
    std::optional<TByteStream> member = Member(k);
    if (!member) {  // half a report is no attachment
      // A fresh record is returned so that pages already collected do not go along; apart from the
      // ID it has default values, with go_on false.
      MailListAttachment none;
      none.id = id;
      return none;
    }
    a.pages.push_back(std::move(*member));
  }
  // An employee without a member in the set ends up with no pages and is skipped.
  a.go_on = !a.pages.empty();
  return a;
}

void TReportMailList::MarkEmployeeSent(std::int32_t id, const std::string& when) {
  if (!set_) return;
  // The header maps employee to member under "A" plus the ID, and the date is filed under "OD"
  // plus the member: if "A102" holds "3", the date goes to "OD3". An employee without such an
  // entry is ignored.
  const std::string k = Trim(set_->GetHeaderValue("A" + std::to_string(id)));
  if (k.empty()) return;
  set_->SetHeaderValue("OD" + k, when);
}

// Shows the current row's pages as the set holds them, without looking at password, address or
// send date.
void TReportMailList::Preview() {
  if (rows_.empty()) return;
  if (variant_ == MailListVariant::SentReports && !set_) {
    Warn("Nejsou naplněny žádné výstupy");
    return;
  }
  if (current_row_ < 0 || current_row_ >= static_cast<int>(rows_.size())) return;
  const std::string text = Trim(rows_[static_cast<std::size_t>(current_row_)].items[kColY1e]);
  // A blank ID becomes -1, the same value ProvideEmployeeAttachment treats as no employee.
  const std::int32_t id = text.empty() ? -1 : static_cast<std::int32_t>(std::atol(text.c_str()));
  std::vector<TByteStream> pages;
  if (variant_ == MailListVariant::RecordSheets) {
    for (const int k : MembersOf(id)) {
      std::optional<TByteStream> m = Member(k);
      // Stops at the first unreadable or empty member but keeps the pages gathered before it,
      // unlike ProvideEmployeeAttachment, which gives up the whole attachment if a member cannot
      // be read.
      if (!m || m->empty()) break;
      pages.push_back(std::move(*m));
    }
    if (pages.empty()) {
      (void)core::ShowInfoBox("Nemá naplněný elektronický evidenční líst.", 'I');
      return;
    }
  } else if (HasCommonMember()) {
    const std::vector<int> own = MembersOf(id);
    std::optional<TByteStream> member, common;
    // The set may still be null here, since the check at the top covers only the sent reports;
    // both members then stay unset and the warning follows.
    if (!own.empty() && set_ && set_->StreamCount() >= 2) {
      member = Member(own.front());
      common = Member(set_->StreamCount() - 1);
    }
    if (!member || !common) {
      Warn("Nemá sestavu ");
      return;
    }
    // A member that is present but empty ends the preview without a message, whereas one that
    // could not be fetched was reported just above.
    if (member->empty() || common->empty()) return;
    pages.push_back(std::move(*member));
    pages.push_back(std::move(*common));
  } else {
    for (const int k : MembersOf(id)) {
      std::optional<TByteStream> m = Member(k);
      if (!m || m->empty()) break;  // an empty member ends the walk
      pages.push_back(std::move(*m));
    }
    if (pages.empty()) {
      Warn("Sestava není dostupná ");
      return;
    }
  }
  // Reached only with at least one page, because each branch above returns when it has nothing to
  // show.
  if (hooks_.show_pages) hooks_.show_pages(pages);
}

}  // namespace pel::exchange::reportmail
