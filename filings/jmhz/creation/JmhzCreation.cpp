/*
 * Builds the month's report file: a parameter record at place 0, then the records of the employees
 * to be reported. CreateJmhzReport() first puts its questions and gathers the totals, then fills
 * the parameters and hands each employee to FillJmhzEmployeeRecord() with a callback that writes
 * into a StagedReport. That staged file stands beside the old report and replaces it only once the
 * header, written last, is in. A changed flag on the GUID register, shared beyond this code, is
 * cleared at the start and decides at the end whether the register is saved.
 */
#include "filings/jmhz/creation/JmhzCreation.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "filings/records/JmhzFile.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace fs = std::filesystem;

namespace pel::filings::jmhzcreation {
namespace {

std::string I(std::int64_t v) { return std::to_string(v); }

// The new report, record by record, in a file of its own until complete.
class StagedReport {
 public:
  explicit StagedReport(std::string target) : target_(std::move(target)), staged_(target_ + ".new") {}
  // Unless Place() succeeded, the partial file is closed and removed, so an early return or a
  // failure leaves the old report as it was.
  ~StagedReport() {
    if (file_.is_open()) (void)file_.close();
    if (!placed_) {
      std::error_code ec;
      fs::remove(staged_, ec);
    }
  }

  bool Open() {
    std::error_code ec;
    fs::remove(staged_, ec);  // left by a run that was stopped
    if (file_.create_new(staged_, platform::FileShare::None) != platform::OpenError::None) return false;
    // Holds place 0 with zeros, so that employee records can go in behind it while the header's
    // values are still open.
    std::vector<std::uint8_t> zero(kJmhzFileRecordLength, 0);
    return WriteAt(0, zero);
  }

  bool Write(const TJMHZHlasRec& rec) {
    // A fresh zeroed buffer for each record: what the trimmed copy leaves unwritten reaches the
    // file as zeros, not as remains of the previous employee.
    std::vector<std::uint8_t> bytes(kJmhzFileRecordLength, 0);
    CopyJmhzItemsTrimmed(rec.Span(), bytes);
    // The record's own number picks its place in the file; 0 would land on the header.
    return WriteAt(rec.CisloVety(), bytes);
  }

  bool WriteHeader(const TParJMHZHlasRec& par) {
    std::vector<std::uint8_t> bytes(kJmhzFileRecordLength, 0);
    const auto src = par.Span();
    // The parameter record must not be longer than a file record, since the copy runs to its end;
    // the bytes behind a shorter one stay zero.
    std::copy(src.begin(), src.end(), bytes.begin());
    return WriteAt(0, bytes);
  }

  // Flushes the new report to the disk and renames it over the old one.
  bool Place() {
    // The order matters: the data must be on the disk before the rename gives it the report's
    // name. On failure placed_ stays false and the destructor removes the staged file.
    if (!file_.sync() || !file_.close()) return false;
    std::error_code ec;
    fs::rename(staged_, target_, ec);
    if (ec) return false;
    placed_ = true;
    return true;
  }

 private:
  bool WriteAt(std::int64_t record, const std::vector<std::uint8_t>& bytes) {
    // Record 3 starts three record lengths into the file. A short write counts as a failure.
    if (file_.seek(record * kJmhzFileRecordLength, SEEK_SET) < 0) return false;
    return file_.write(bytes.data(), bytes.size()) == static_cast<std::int64_t>(bytes.size());
  }

  // target_ must stay declared before staged_: members are initialised in this order, and staged_
  // is built from target_.
  std::string target_, staged_;
  platform::SharedFile file_;
  bool placed_ = false;
};

void FillParameterRecord(const JmhzCreationInputs& in, const JmhzPvpojTotals& t, const JmhzDisabledShare* share,
                         bool recreate, TParJMHZHlasRec& par) {
  std::string form_type = "R";
  std::string guid;
  // Has to run before items 10001 and 10007 are set, as they take guid and form_type from the
  // variables handed over here.
  GetFormGuid(recreate, kSubmissionOwnerId, in.month, guid, in.guid_register, form_type, in.year);
  par.SetText("10001", guid);
  par.SetText("10470", in.normal_run_mode ? "#OK" : "#KO");
  par.SetText("10002", "1");
  par.SetText("10003", "1");
  par.SetText("10015", "0");
  par.SetText("10488", "0");
  par.SetText("10005", in.now ? in.now() : DateTimeToIsoTextWithZone());
  par.SetText("10006", "###");
  par.SetText("10007", form_type);
  par.SetText("10010", I(in.month));
  par.SetText("10011", I(in.year));
  par.SetText("10408", "0");
  par.SetDate("10409", core::EmptyDate());
  // Keeps only the leading characters; an empty text stays empty, since substr from 0 is valid on
  // it.
  par.SetText("10214", in.p924.substr(0, 1));
  par.SetText("10220", in.p925.substr(0, 1));
  par.SetText("10221", in.p088.substr(0, 10));
  par.SetText("10017", "0");
  par.SetText("10018", "0");
  par.SetText("10019", "###");
  par.SetText("10020", "###");
  par.SetText("10023", I(t.base_a));
  par.SetText("10024", I(t.premium_a));
  par.SetText("10025", I(t.base_b));
  par.SetText("10026", I(t.premium_b));
  par.SetText("10483", I(t.base_c));
  par.SetText("10484", I(t.premium_c));
  par.SetText("10027", I(t.employer_premium));
  par.SetText("10028", I(t.employee_premium));
  par.SetText("10029", I(t.premium_total));
  par.SetText("10030", I(t.employer_discount_count));
  par.SetText("10031", I(t.employer_discount_bases));
  par.SetText("10032", I(t.employer_discount));
  par.SetText("10485", I(t.pensioner_discount_count));
  par.SetText("10486", I(t.pensioner_discount_bases));
  par.SetText("10487", I(t.pensioner_discounts));
  par.SetText("10543", I(t.fruit_discount_count));
  par.SetText("10544", I(t.fruit_discount_bases));
  par.SetText("10545", I(t.fruit_discounts));
  par.SetText("10033", I(t.premium_to_pay));
  par.SetText("10034", "0");
  par.SetText("10035", "0");
  // Null outside December, and the three share items are then not set here.
  if (share) {
    par.SetText("10452", share->share);
    par.SetText("10038", share->average);
    par.SetText("10039", share->disabled);
  }
}

bool AskYes(const std::string& caption, const std::string& text) {
  return core::InformYesNo(caption, text, false) == core::mrYes;
}

// Notes the check in the protocol and, if the certificates are missing, lets the user go on
// without them at the price of a warning line. False means the user declined, which ends the
// creation. For the year 2026 the first line names 12/2025.
bool CertificateCheck(JmhzCreationResult& result, int year, bool available, const char* kind_line,
                      const std::string& question, const char* missing_line) {
  const std::string last = std::to_string(year - 1);
  result.protocol.Add(std::string(kind_line) + " ( 12/" + last + ") ", JmhzLineKind::Plain);
  if (available) return true;
  if (!AskYes("Chcete pokračovat ?", question)) return false;
  result.protocol.Add(missing_line, JmhzLineKind::Warning);
  return true;
}

}  // namespace

// Leaves out employees marked by the loader, then those with one of five status codes, then those
// with one of two activity codes. Other codes, an empty one included, let the employee through.
bool IsJmhzReportedEmployee(JmhzEmployeeSource& e) {
  if (e.MarkedByLoader()) return false;
  const std::string status = e.Item("Y10d");
  if (status == "10" || status == "30" || status == "31" || status == "40" || status == "50") return false;
  const std::string activity = e.Item("Y62m");
  return activity != "99" && activity != "98";
}

bool CopyToNumberedBackup(const std::string& path, int count) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const fs::path p(path);
  const std::string stem = p.stem().string(), ext = p.extension().string();
  // Takes the first free number: if only MZ1.DTA exists, MZ.DTA is copied to MZ2.DTA. Existing
  // backups are not overwritten, so once the numbers up to count are taken no copy is made and the
  // result is false.
  for (int n = 1; n <= count; ++n) {
    const fs::path backup = p.parent_path() / (stem + std::to_string(n) + ext);
    if (fs::exists(backup, ec)) continue;
    return fs::copy_file(p, backup, fs::copy_options::none, ec) && !ec;
  }
  return false;
}

std::string DateTimeToIsoTextWithZone() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string s = buf;
  // strftime gives the zone as +0200, and the colon goes in before the last two characters to make
  // it +02:00.
  if (s.size() >= 5) s.insert(s.size() - 2, ":");
  return s;
}

bool CreateJmhzReport(std::uint8_t /*state*/, JmhzCreationInputs& in, JmhzCreationResult& result) {
  SetJmhzGuidRegisterChanged(false);
  bool recreate = false;
  std::error_code ec;
  if (fs::exists(in.report_path, ec)) {
    // Declining is not an error: the result is true with result.built not set here, so a caller
    // can't take true alone as a new file.
    if (!AskYes("Vytvořit znovu?", "Opravdu chcete znovu vytvořit a naplnit soubor JMHZ ?")) return true;
    recreate = true;
  }
  if (!in.state_out) {
    core::ShowInfoBox(kJmhzNotOutMessage, 'W');
    return false;
  }
  const std::string last = std::to_string(in.year - 1);
  // January also carries last year's certificates. A No to either question ends the run before a
  // file is touched.
  if (in.month == 1) {
    if (!CertificateCheck(result, in.year, in.advance_certificates,
                          "Leden - plnění dat z potvrzení o zdanitelných příjmech (zálohová + srážková)",
                          "Do lednového JMHZ se plní \"Potvrzení o zdanitelných příjmech (zálohová + srážková) "
                          "loňského roku\"\rPokud dáte nyní pokračovat, nebude v hlášení obsaženo?\r{Doporučujeme "
                          "ho v období 12/" + last + " (4.4.1.1) vytvořit a znovu pustit plnění JMHZ }",
                          "JMHZ nebude obsahovat \"Potvrzení o zdanitelných příjmech (zálohová) loňského roku.\""))
      return false;
    if (!CertificateCheck(result, in.year, in.withholding_certificates,
                          "Leden - plnění dat z potvrzení o zdanitelných příjmech (srážková)",
                          "Do lednového JMHZ se plní \"Potvrzení o zdanitelných příjmech (srážková) loňského "
                          "roku\"\rPokud dáte nyní pokračovat, nebude v hlášení obsaženo?\r{Doporučujeme ho v "
                          "období 12/" + last + " (4.4.1.2) vytvořit a znovu pustit plnění JMHZ }",
                          "JMHZ nebude obsahovat \"Potvrzení o zdanitelných příjmech (srážková) loňského roku.\""))
      return false;
  }
  JmhzDisabledShare share;
  const bool december = in.month == 12;
  if (december) {
    bool ok = false;
    // A missing callback, a false and an exception are treated alike: the report is still built,
    // with a warning in the protocol.
    try {
      ok = in.disabled_share && in.disabled_share(share);
    } catch (const std::exception&) {
      ok = false;
    }
    if (ok) {
      share.share = share.average = share.disabled = "###";
    } else {
      // Drops what a failed callback may have filled in halfway.
      share = JmhzDisabledShare{};
      result.protocol.Add("Chyba plnění povinného podílu, kontaktujte firmu Kovra, s.r.o.", JmhzLineKind::Warning);
    }
  }
  JmhzPvpojTotals totals;
  // Without this callback the totals keep their initial values; a false from it ends the run
  // before the backup and the staged file are made.
  if (in.pvpoj && !in.pvpoj(totals)) return false;
  if (in.complete_company) in.complete_company();

  // Built beside the report and put in its place at the end: the old
  // report stays until the new one is complete.
  (void)CopyToNumberedBackup(in.report_path);
  // Declared outside the try because the write callback refers to it and its destructor does the
  // clean-up on the way out.
  StagedReport staged(in.report_path);
  bool ok = false;
  try {
    // This return and the one after Open() skip the register save below; both come before
    // FillParameterRecord() asks for a GUID.
    if (in.prepare && !in.prepare()) return false;
    if (!staged.Open()) {
      (void)core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
      return false;
    }
    TParJMHZHlasRec par;
    FillParameterRecord(in, totals, december ? &share : nullptr, recreate, par);
    JmhzFillContext ctx;
    ctx.month = in.month;
    ctx.year = in.year;
    ctx.recreate = recreate;
    ctx.advance_certificates = in.advance_certificates;
    ctx.withholding_certificates = in.withholding_certificates;
    ctx.guid_register = in.guid_register;
    ctx.protocol = &result.protocol;
    // A pointer, not a copy: filling an employee may still change the parameters, so the header is
    // written only after the loop.
    ctx.parameters = &par;
    ctx.company = in.company;
    ctx.rates = in.rates;
    ctx.write = [&staged](const TJMHZHlasRec& rec) { return staged.Write(rec); };
    bool stopped = false;
    TJMHZHlasRec record;
    for (JmhzEmployeeSource* e : in.employees) {
      // An empty slot is noted in the protocol and passed over; the remaining employees are still
      // written.
      if (!e) {
        result.protocol.Add("Interní chyba nulový kmen !!!", JmhzLineKind::Plain);
        continue;
      }
      if (!IsJmhzReportedEmployee(*e)) continue;
      bool flag = false;
      if (FillJmhzEmployeeRecord(flag, ctx, *e, record) == kJmhzFillWriteFailed) {
        (void)core::InformOk("Chyba", "Nepodařilo se uložit záznam zaměstnance:\r" + e->Surname() + " " +
                                          e->FirstName() + "\rdo souboru:\r" + in.report_path);
        // One failed write ends the whole run: the header is not written and the old report stays
        // in place.
        stopped = true;
        break;
      }
    }
    if (!stopped) {
      // The counter stands one past the last record, so 4 means three employees written.
      result.written = ctx.record_counter - 1;
      if (!staged.WriteHeader(par)) {
        (void)core::InformOk("Chyba", "Nepodařilo se uložit jmenovku souboru:\r" + in.report_path);
      } else if (!staged.Place()) {
        (void)core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + in.report_path);
      } else {
        ok = true;
        result.built = true;
      }
    }
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
    ok = false;
  }
  // Reached after a failed write or an exception too, so register changes made in this run are
  // saved even when the report was not put in place.
  if (JmhzGuidRegisterChanged()) {
    if (in.save_register) (void)in.save_register();
    SetJmhzGuidRegisterChanged(false);
  }
  return ok;
}

}  // namespace pel::filings::jmhzcreation
