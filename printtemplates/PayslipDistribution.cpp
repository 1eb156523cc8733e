/*
 * Keeps the list of a month's employees and takes their payslips from choosing rows, through
 * running and storing them, to mailing and showing them. The opening's choices pass from
 * ChooseDistributionSetup through SetPayslipChoice into ChoosePayslipRun. A stored run, a loaded
 * file or TakeDataSet fills set_, and pairing copies the period and sent dates from its header
 * into the rows. Recipients are picked from paired rows, so pairing comes before sending. While
 * sending, the mail form calls back for attachments and sent marks; then the set is paired and
 * saved again.
 */
#include "printtemplates/PayslipDistribution.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "core/app/message_box.h"
#include "core/archive/raw_deflate.h"
#include "core/ini/ini_file.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::printtemplates {

namespace fs = std::filesystem;

// The entries stand in the order of DistributionColumn, because the same numbers index
// DistributionRow::items; a column added to one needs the same place in the other. The static
// array lives until the program ends, so the reference may be kept.
const std::array<DistributionColumnInfo, kDistributionColumns>& DistributionColumns() {
  static const std::array<DistributionColumnInfo, kDistributionColumns> columns = {{
      {"Jmeno", "Příjmení a jméno", "Příjmení a Jméno", 140},
      {"Y1b", "Útvar (středisko)", "Útvar", 60},
      {"Y1a", "Osobní Číslo", "Os.Číslo", 60},
      {"Y1e", "Identifikátor zaměstnance", "Id Zam.", 60},
      {"Y10d", "Pracovní stav", "Stav", 42},
      {"Zrusen", "Identifikace zrušení zaměstnanců", "Zrušen", 50},
      {"PE010", "E-mail zaměstnance", "E-mail", 80},
      {"VypLisD", "Výplatní lístek období", "Vyp.List", 50},
      {"OdeslId", "Datum odeslání výplatního lístku", "Dat. odeslání", 80},
      {"PE042", "Typ přílohy", "Typ Přílohy", 60},
  }};
  return columns;
}

// A text's position is the case number in BuildPrintSelection. The send choices follow
// ChosenRecipients instead: "Zatržené" is 4 here and 5 there, so the two lists cannot be
// exchanged.
const std::vector<std::string>& PrintChoices() {
  static const std::vector<std::string> choices = {"Všechny", "Vybrané (označené)", "Dle volby vyp.lístky e-mailem",
                                                   "Aktuální řádek", "Zatržené"};
  return choices;
}

const std::vector<std::string>& SendChoices() {
  static const std::vector<std::string> choices = {"Všechny",        "Vybrané (označené)",      "Jen neodeslané",
                                                   "Jen s vyplněným emailem", "Aktuální řádek", "Zatržené"};
  return choices;
}

namespace {

void Warn(const std::string& text) { (void)core::ShowInfoBox(text, 'W'); }

bool AnyMarked(const std::vector<DistributionRow>& rows) {
  for (const DistributionRow& r : rows)
    if (r.marked) return true;
  return false;
}

// Strips blanks only, not tabs or line ends; a text of nothing but blanks becomes empty. Pairing
// keys and addresses go through it, so padding does not count.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool CompanyListed(const std::vector<std::int32_t>& list, std::int32_t company_id) {
  return std::find(list.begin(), list.end(), company_id) != list.end();
}

namespace {
// Reads "12; 34,56" as 12, 34 and 56. One wrong item refuses the whole text: "12a", a negative ID
// or one too large for 32 bits. An empty text gives an empty list, which is not a failure.
std::optional<std::vector<std::int32_t>> company_ids(const std::string& text) {
  std::vector<std::int32_t> ids;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ',' || text[i] == ';' || text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), id);
    if (ec != std::errc() || id < 0) return std::nullopt;
    const std::size_t next = static_cast<std::size_t>(end - text.data());
    if (next < text.size() && text[next] != ',' && text[next] != ';' && text[next] != ' ' && text[next] != '\t')
      return std::nullopt;
    ids.push_back(id);
    i = next;
  }
  return ids;
}
}  // namespace

bool LoadDistributionCompanyLists(const std::string& path, DistributionCompanyLists& lists) {
  lists = {};
  core::IniFile ini;
  // A failed load is accepted only when the file does not exist. The values then go into a local
  // copy that is moved out at the end, so a bad key found late leaves none of the earlier lists
  // behind.
  if (!ini.Load(path)) return !fs::exists(path);
  DistributionCompanyLists read;
  const auto list = [&](const char* key, std::vector<std::int32_t>& target) {
    const std::optional<std::vector<std::int32_t>> ids = company_ids(ini.ReadString("CompanyLists", key));
    if (!ids) return false;
    target = *ids;
    return true;
  };
  // E is parsed as a list to get the same checks, then limited to one entry. Without it read.e
  // stays -1, which no parsed ID can equal.
  std::vector<std::int32_t> e;
  if (!list("Asked", read.asked) || !list("A", read.a) || !list("B", read.b) || !list("C", read.c) ||
      !list("D", read.d) || !list("ProtectedDomain", read.protected_domain) || !list("E", e) || e.size() > 1)
    return false;
  if (!e.empty()) read.e = e.front();
  lists = std::move(read);
  return true;
}

DistributionCompanyLists InstallationCompanyLists() {
  DistributionCompanyLists lists;
  // Folder and file name are joined as they are, so the folder must bring its own separator. The
  // result can be ignored because a failure leaves the lists empty.
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull())
    (void)LoadDistributionCompanyLists(sp->GetGlobalWinDir() + kCompanyListsFile, lists);
  return lists;
}

namespace {
bool Listed(const std::vector<std::int32_t>& list, std::int32_t id) { return CompanyListed(list, id); }
// An answer of 6 outweighs everything else: p124 'T' with answer 6 gives false. Answer and variant
// are read here, so both have to be settled before the call.
bool PlainPaperAsked(const DistributionSetup& s, char p124) {
  return (p124 == 'T' || p124 == 'V' || p124 == 'Z' || s.answer == 7 || s.variant == 12 || s.variant == 51) &&
         s.answer != 6;
}
}  // namespace

DistributionSetup ChooseDistributionSetup(const std::string& program_folder, const std::string& tests_folder,
                                          std::int32_t company_id, char p124, const DistributionCompanyLists& lists) {
  DistributionSetup s;
  std::error_code ec;
  const bool ask = fs::exists(program_folder + "VolbaVyb.ON", ec) || Listed(lists.asked, company_id);
  if (ask) {
    const platform::Answer a =
        platform::ask("Volba druhu výplatního lístku", "Chcete výplatní lístky do formuláře (Ne = na čistý papír) ?",
                      'Q', platform::Buttons::YesNo, platform::Answer::Yes);
    s.answer = a == platform::Answer::Yes ? 6 : a == platform::Answer::No ? 7 : 0;
  }
  s.send_without_password = fs::exists(program_folder + "PdfPas.off", ec);
  // List B takes a company out of list A but not out of list C: one in A, B and C gets 51, one in
  // A and C gets 12. With p124 'Z' the next step replaces either by 4.
  if (Listed(lists.a, company_id) && !Listed(lists.b, company_id))
    s.variant = 12;
  else if (Listed(lists.c, company_id))
    s.variant = 51;
  if (p124 == 'Z') s.variant = 4;
  // List D keeps a company off plain paper here unless p124 is 'T'. A listed company with 'V'
  // falls through to OntoForms.
  if (PlainPaperAsked(s, p124) && (!Listed(lists.d, company_id) || p124 == 'T'))
    s.view = PayslipView::PlainPaper;
  else if (p124 == 'Q' || p124 == 'U')
    s.view = fs::exists(tests_folder + "OldVLbvst.txt", ec) ? PayslipView::Vl2 : PayslipView::Bvst;
  else
    s.view = PayslipView::OntoForms;
  return s;
}

// With variant 12, a plain-paper run gets 12 for printing and -12 for storing. Company E skips
// that branch, so with p124 'T' it goes on to the forms, where storing passes 2 without a question
// and only printing asks the user.
PayslipRun ChoosePayslipRun(const DistributionSetup& setup, int mode, std::int32_t company_id, char p124,
                            const DistributionCompanyLists& lists) {
  if (PlainPaperAsked(setup, p124) && company_id != lists.e)
    return {PayslipView::PlainPaper, mode == 1 ? setup.variant : -setup.variant};
  if (p124 == 'Q' || p124 == 'U') return {setup.view == PayslipView::Vl2 ? PayslipView::Vl2 : PayslipView::Bvst, mode};
  if (mode != 1) return {PayslipView::OntoForms, 2};
  return {PayslipView::OntoForms,
          core::AskYesNoInfo("Chcete tisknout jeden výplatní lístek na stránku ?") == platform::Answer::Yes ? 1 : 0};
}

TPayslipDistribution::TPayslipDistribution(std::vector<DistributionRow> rows, std::string export_root,
                                           DistributionHooks hooks)
    : rows_(std::move(rows)), export_root_(std::move(export_root)), hooks_(std::move(hooks)) {
  // ExportFolder appends "Export/" directly, so a root without a final slash gets one. An empty
  // root stays empty and gives a relative folder.
  if (!export_root_.empty() && export_root_.back() != '/') export_root_ += '/';
}

std::string TPayslipDistribution::CellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= kDistributionColumns) return {};
  const std::string& item = rows_[static_cast<std::size_t>(row)].items[static_cast<std::size_t>(column)];
  if (column == kColPE042) return item == "0" ? "QJO" : "PDF";
  return item;
}

std::vector<int> TPayslipDistribution::BuildPrintSelection(int choice) {
  std::vector<int> out;
  switch (choice) {
    case 0:
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i) out.push_back(i);
      break;
    case 1: {
      // Marking works by employee, not by row: the Y1e texts of the marked rows are collected
      // first, then each row carrying one of them is taken. If two rows share "57" and one is
      // marked, both are printed.
      std::vector<std::string> ids;
      for (const DistributionRow& r : rows_)
        if (r.marked) ids.push_back(r.items[kColY1e]);
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (std::find(ids.begin(), ids.end(), rows_[static_cast<std::size_t>(i)].items[kColY1e]) != ids.end())
          out.push_back(i);
      break;
    }
    case 2:
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[static_cast<std::size_t>(i)].wants_mail) out.push_back(i);
      break;
    case 3:
      if (current_row_ < 0 || current_row_ >= static_cast<int>(rows_.size())) {
        Warn("Výběru neodpovídají žádné položky.");
        return {};
      }
      out.push_back(current_row_);
      break;
    case 4:
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[static_cast<std::size_t>(i)].checked) out.push_back(i);
      break;
    default: break;
  }
  if (out.empty()) Warn("Výběru neodpovídají žádné položky ( řádky ) !!!");
  return out;
}

// No rows or an unknown mode counts as done (true), while a cancelled choice, an empty selection
// or a missing hook gives false.
bool TPayslipDistribution::PrintOrStorePayslips(int mode) {
  if (rows_.empty() || (mode != 1 && mode != 2)) return true;
  if (!hooks_.choose) return false;
  const int choice = hooks_.choose(PrintChoices(), AnyMarked(rows_) ? 1 : 0);
  if (choice < 0) return false;
  const std::vector<int> selection = BuildPrintSelection(choice);
  if (selection.empty()) return false;
  if (!hooks_.run_payslips) return false;
  const PayslipRun run = ChoosePayslipRun(setup_, mode, company_id_, p124_, lists_);
  if (mode == 1) return hooks_.run_payslips(selection, 1, run, nullptr);
  // The run fills a set of its own, which replaces set_ only after success with at least one
  // member. A failed or empty run thus keeps the earlier output.
  auto set = std::make_unique<TQJFFileSetObject>();
  const bool done = hooks_.run_payslips(selection, 2, run, set.get());
  if (done && set->StreamCount() > 0) {
    TakeDataSet(std::move(set));
    (void)PairOutputWithGrid();
  }
  return done;
}

void TPayslipDistribution::SetPayslipChoice(const DistributionSetup& setup, std::int32_t company_id, char p124,
                                            DistributionCompanyLists lists) {
  setup_ = setup;
  company_id_ = company_id;
  p124_ = p124;
  lists_ = std::move(lists);
  send_without_password_ = setup.send_without_password;
}

bool TPayslipDistribution::PrepareOutput() { return PrintOrStorePayslips(2); }

// Destroys the previous set, so pointers obtained from DataSet or a joined attachment end here.
// The grid is not updated; pairing is a separate call.
void TPayslipDistribution::TakeDataSet(std::unique_ptr<TQJFFileSetObject> set) { set_ = std::move(set); }

// Returns whether at least one row was matched. Both output columns are emptied first, so a row
// without a member in this set keeps nothing from the one before, and without a set they stay
// empty.
bool TPayslipDistribution::PairOutputWithGrid() {
  for (DistributionRow& r : rows_) {
    r.items[kColVypLisD].clear();
    r.items[kColOdeslId].clear();
  }
  if (!set_) return false;
  const std::string month = set_->GetHeaderValue("Mes");
  // Several rows may carry one ID, so each key holds a list. The pointers into rows_ hold because
  // no row is added or removed while pairing.
  std::unordered_map<std::string, std::vector<DistributionRow*>> rows_by_id;
  for (DistributionRow& r : rows_) rows_by_id[Trim(r.items[kColY1e])].push_back(&r);
  const std::vector<std::string> ids = set_->MemberEntries("I");
  const std::vector<std::string> sent = set_->MemberEntries("OD");
  bool paired = false;
  // Entry n of ids and entry n of sent belong to the same member, so both lists must be equally
  // long.
  for (std::size_t n = 0; n < ids.size(); ++n) {
    if (ids[n].empty()) continue;
    const auto rows = rows_by_id.find(Trim(ids[n]));
    if (rows == rows_by_id.end()) continue;
    for (DistributionRow* r : rows->second) {
      r->items[kColVypLisD] = month;
      if (!sent[n].empty()) r->items[kColOdeslId] = sent[n];
      paired = true;
    }
  }
  return paired;
}

bool TPayslipDistribution::SaveOutput() {
  if (!set_) return false;
  std::string name = set_->FileName();
  bool reserved_new = false;
  if (name.empty()) {
    const std::string folder = ExportFolder();
    const std::string mes = set_->GetHeaderValue("Mes");
    // The period comes from the set's own header: only a plain MMYY may
    // become part of a file name.
    const bool plain = mes.size() == 4 && std::all_of(mes.begin(), mes.end(), [](char ch) {
      return ch >= '0' && ch <= '9';
    });
    if (!plain) {
      Warn("Výstup výplatních lístků nebyl uložen: období výstupu \"" + mes + "\" není platné.");
      return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The number is taken by creating its file: two screens saving at the
    // same moment would otherwise both find the same free number, and the
    // later save would replace the earlier output.
    for (int n = 1; n <= 999 && name.empty(); ++n) {
      char number[16];
      std::snprintf(number, sizeof number, "%03d", n);
      const std::string candidate = folder + number + "_" + mes + ".LEF";
      platform::SharedFile reserved;
      if (reserved.create_new(candidate, platform::FileShare::ReadWrite) == platform::OpenError::None) {
        name = candidate;
        reserved_new = true;
      }
    }
    if (name.empty()) {
      // Nothing is dropped silently: the user learns that the sent state
      // of this output is not kept.
      Warn("Výstup výplatních lístků nebyl uložen: složka " + folder + " již obsahuje 999 výstupů období " + mes +
           ". Odstraňte starší výstupy (Smazat položku) a uložte jej znovu.");
      return false;
    }
  }
  std::string error;
  if (!set_->SaveToFileViaTemp(name, false, &error)) {
    // Only the file created above as a reservation is removed. One that was there before holds an
    // earlier output and must stay.
    if (reserved_new) {
      std::error_code ec;
      fs::remove(name, ec);
    }
    Warn("Výstup výplatních lístků nebyl uložen. " + error);
    return false;
  }
  return true;
}

bool TPayslipDistribution::LoadOutputFromFile(const std::string& file_name) {
  std::error_code ec;
  if (!fs::is_regular_file(file_name, ec)) return false;
  // The file is read into a new set, and set_ changes only once that has worked, so a failed load
  // leaves the present output and grid as they were.
  auto set = std::make_unique<TQJFFileSetObject>();
  std::string error;
  // A month's output is read into a spool in the program's temporary
  // folder, not into memory; before start-up there is none, and it is held.
  const std::string spool_folder = ProgramTempFolder();
  if (!spool_folder.empty() && !set->SpoolMembers(spool_folder, &error)) {
    Warn("Výstup " + file_name + " nelze načíst: " + error + ".");
    return false;
  }
  if (!set->LoadFromFileViaTemp(file_name, false, &error) || set->StreamCount() == 0) {
    Warn("Výstup " + file_name + " nelze načíst" + (error.empty() ? std::string(".") : ": " + error));
    return false;
  }
  set_ = std::move(set);
  (void)PairOutputWithGrid();
  return true;
}

bool TPayslipDistribution::DeleteOutputFile(const std::string& file_name) {
  std::error_code ec;
  // symlink_status looks at the name itself and not at a link's target, so a link, a folder or a
  // missing file is refused. The set in memory is not touched.
  if (!fs::is_regular_file(fs::symlink_status(file_name, ec))) return false;
  return fs::remove(file_name, ec);
}

void TPayslipDistribution::SendPayslips(const std::string& sender) {
  if (!set_) {
    Warn("Pro odeslání nejsou vytvořena žádná data");
    return;
  }
  if (Trim(sender).empty()) {
    Warn("Nelze odeslat - uživatel(účetní) nemá nastaven e-mail !!!");
    return;
  }
  const std::string mes = set_->GetHeaderValue("Mes");
  // "0324" becomes "2024/03"; a period of another length is shown as it stands.
  const std::string period = mes.size() == 4 ? "20" + mes.substr(2, 2) + "/" + mes.substr(0, 2) : mes;
  if (!hooks_.choose) return;
  const int choice = hooks_.choose(SendChoices(), AnyMarked(rows_) ? 1 : 2);
  if (choice < 0) return;
  DistributionSend send;
  send.send_without_password = send_without_password_;
  send.sender = sender;
  send.subject = "VL - " + period;
  send.attachment_name = "Výplatní lístek";
  send.recipients = ChosenRecipients(rows_, choice, current_row_);
  if (send.recipients.empty()) {
    Warn("Výběru pro odeslání neodpovídají žádné položky");
    return;
  }
  // Both callbacks hold this and work on set_, so they must not be called once the list is gone.
  send.provide = [this](std::int32_t id, bool force) { return ProvideAttachment(id, force); };
  send.mark_sent = [this](std::int32_t id, const std::string& when) { MarkSent(id, when); };
  if (hooks_.send) hooks_.send(send);
  // MarkSent has changed only the header. Pairing brings the dates into the grid and saving keeps
  // them for the next load; nothing is saved when no row matches the set.
  if (PairOutputWithGrid()) (void)SaveOutput();
}

const DistributionRow* TPayslipDistribution::FindById(std::int32_t id) const { return FindRowById(rows_, id); }

std::optional<TByteStream> TPayslipDistribution::Member(int index) const { return OutputMember(set_.get(), index); }

// The answer is filled step by step: returning with handle false means skip, while handle true
// with neither member nor set means that the password or address is missing. With force that check
// is passed over.
DistributionAttachment TPayslipDistribution::ProvideAttachment(std::int32_t id, bool force) const {
  DistributionAttachment a;
  a.id = id;
  if (!set_) return a;
  a.period = set_->GetHeaderValue("Mes");
  // -1 is also the id of a row never filled in, so it is not looked up. A row whose two IDs differ
  // gets no attachment.
  const DistributionRow* r = id == -1 ? nullptr : FindById(id);
  if (!r || r->personal_id != id) return a;
  a.name = r->items[kColJmeno];
  a.email = Trim(r->items[kColPE010]);
  a.type = std::atoi(r->items[kColPE042].c_str());
  a.password = a.type == 1 ? r->pdf_password : r->qjo_password;
  a.personal_number = Trim(r->items[kColY1a]);
  if (!force && ((a.password.empty() && a.type != 1) || a.email.empty())) {
    a.handle = true;  // the mail form reports what is missing
    return a;
  }
  const std::string key = std::to_string(id);
  // Two or more members are handed over as the whole set. The pointer is borrowed from set_ and
  // ends when the set is replaced.
  if (set_->CountItemValue(key) >= 2) {
    a.handle = true;
    a.joined = true;
    a.set = set_.get();
    return a;
  }
  const std::vector<int> members = set_->MembersOfItem(key, true);
  if (members.empty()) return a;
  a.member = Member(members.front());
  a.handle = a.member.has_value();
  return a;
}

// With "A57" holding 3 in the header, the time for employee 57 goes under "OD3", where pairing
// finds it. An employee without an "A" entry is ignored.
void TPayslipDistribution::MarkSent(std::int32_t id, const std::string& when) {
  if (!set_) return;
  const std::string n = set_->GetHeaderValue("A" + std::to_string(id));
  if (n.empty()) return;
  set_->SetHeaderValue("OD" + n, when);
}

void TPayslipDistribution::ShowStoredPayslip() {
  if (!set_) {
    Warn("Nejsou naplněny žádné výstupy");
    return;
  }
  if (current_row_ < 0 || current_row_ >= static_cast<int>(rows_.size())) return;
  const std::string key = Trim(rows_[static_cast<std::size_t>(current_row_)].items[kColY1e]);
  std::vector<TByteStream> members;
  for (const int n : set_->MembersOfItem(key, true)) {
    auto m = Member(n);
    if (!m || m->empty()) break;  // an empty member ends the showing
    members.push_back(std::move(*m));
  }
  if (members.empty()) {
    Warn("Sestava není dostupná ");
    return;
  }
  if (hooks_.show_members) hooks_.show_members(members);
}

// VypLisD is filled by pairing, so an unpaired row is passed over whatever the choice. An unknown
// choice, or a current row outside the list, takes nobody.
std::vector<DistributionRecipient> ChosenRecipients(const std::vector<DistributionRow>& rows, int choice,
                                                    int current_row) {
  std::vector<DistributionRecipient> out;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const DistributionRow& r = rows[static_cast<std::size_t>(i)];
    if (r.items[kColVypLisD].empty()) continue;
    bool take = false;
    switch (choice) {
      case 0: take = true; break;
      case 1: take = r.marked; break;
      case 2: take = Trim(r.items[kColOdeslId]).empty(); break;
      case 3: take = !Trim(r.items[kColPE010]).empty(); break;
      case 4: take = i == current_row; break;
      case 5: take = r.checked; break;
      default: break;
    }
    if (take) out.push_back({r.id, r.items[kColJmeno], Trim(r.items[kColPE010])});
  }
  return out;
}

// The first row wins if an ID occurs twice. The pointer leads into rows and must not be used after
// that vector changes.
const DistributionRow* FindRowById(const std::vector<DistributionRow>& rows, std::int32_t id) {
  for (const DistributionRow& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

std::optional<TByteStream> OutputMember(const TQJFFileSetObject* set, int index) {
  const TByteStream* member = set ? set->GetStream(index) : nullptr;
  if (!member) return std::nullopt;
  if (!set->Packed) return *member;
  // An exception from unpacking ends here, so one bad member costs only its own attachment and not
  // the whole sending.
  try {
    return core::InflateRaw(member->data(), member->size());
  } catch (const std::exception&) {
    return std::nullopt;  // a damaged member is no attachment
  }
}

}  // namespace pel::printtemplates
