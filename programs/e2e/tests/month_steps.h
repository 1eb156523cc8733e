#pragma once
// The clerk's steps in the payroll program, in the words of the person's
// scripts (programs/e2e/person, and the driver through the X server in
// x_desk.h): what the tests of the installed programs do alike.
#include <sstream>
#include <string>
#include <vector>

#include "programs/e2e/tests/new_employee.h"
#include "samples/sample_company.h"

namespace pel::e2e {

// A field of a form filled as she fills it: clicked into, its text
// replaced by what she types.
inline std::string Fill(const std::string& field, const std::string& text) {
  return "focus " + field + "\nkey Ctrl+A\ntype " + text + "\n";
}

// In the payroll program before the computation, from its window with the
// tile menu at the first level and back there: a new employee into the
// register ("Pořízení a aktualizace vstupních souborů", "Aktualizace
// základních údajů zaměstnanců"): "Nový zaměstnanec", her name, birth
// number, personal number and start typed into the entry form (the date as
// people write it), which puts her into the register in state 30; then her
// master data: "Převést zaměstnance do stavu" with the working state 0, her
// salary, hours, schedule and insurer, "Uložit" through the checks (each
// refusal answered and its field filled, as it puts her there), the items
// of her other pages, saved again; and her payslips by e-mail in her
// personnel data.
inline std::string NewEmployeeSteps() {
  const samples::SampleEmployee she = NewEmployee();
  std::ostringstream s;
  s << "focus KovraMenu1\n"
       "key 1\n"
       "key 1\n"
       "window THrprik\n"
       "shot employee-list\n"
       "click BtNovZam\n"
       "window F_ZavZam\n"
    << Fill("se_Prijmeni", "Nová") << Fill("se_Krestni", "Jana") << Fill("se_RodneCis1", "955120")
    << Fill("se_RodneCis2", "0010") << Fill("ne_OsCis", "8") << Fill("de_Nastup", "1.1.2026")
    << "shot new-employee\n"
       "press OK\n"
       // The list has her; her master data.
       "cell Stringgrid | Příjmení a Jméno | "
    << kNewEmployeeName
    << "\n"
       "click BTkmenS\n"
       "window F_Aktualizace_kmene\n"
       "click bb_ZamDoStavu\n"
       "choose cb_PracStav | 0\n"
    << Fill("de_Nastup", "1.1.2026") << Fill("ne_MzdZaklad", "32000")
    // The date as she typed it, in the date edit's own form once left.
    << "read de_Nastup\n"
    << Fill("ne_ZakonUvazek", "40,00")
    << Fill("ne_SkutUvazek", "40,00") << Fill("ne_SkutDenUvaz", "8,00")
    << "choose cb_RozvrhPracDoby | 1\n"
       "choose cb_Pojistovna | 111\n"
       "shot register-filled\n"
       // "Uložit" runs the checks: what they refuse she fills where they
       // put her, and saves again.
       "menubar Uložit\n"
       "message Kategorie zpracování nesmí být nulová | OK\n"
       "choose cb_KatZprac | 1\n"
       "menubar Uložit\n"
       // The refusal names its item; she clicks into another field of the
       // page first and then into the refused one, which stands in view.
       "message Kategorie zúčtování nesmí být nulová (59a - Kategorie zúčtování) | OK\n"
       "focus ne_Naturalie1\n"
       "choose cb_KatZuct | 1\n"
       "menubar Uložit\n"
       // What her wages are booked under and what the monthly report
       // tells of her, on their own pages.
       "page Nápočty\n"
       "choose cb_DruhCinnostiProCSSZ | 1\n"
       "page Dovolená a nemocenská\n"
    << Fill("ne_DenniUvaz", "8,00") << "page JMHZ údaje\n"
    << Fill("DFDStrEdit_OIC", kNewEmployeeClientNumber) << Fill("DFDStrEdit_IDPPV", kNewEmploymentIdentifier)
    << "shot register-jmhz\n"
       "menubar Uložit\n"
       "window F_Aktualizace_kmene\n"
       "menubar Zavřít\n"
       // Her payslips by e-mail, in her personnel data: the wish, the PDF,
       // its password and her address.
       "window THrprik\n"
       "click BtPers\n"
       "window F_Aktualizace_pers\n"
       "page Základní údaje\n"
       "tick chb_VyplatniListkyMailem\n"
       "choose cb_TypVyplListkuMailem | 1\n"
    << Fill("se_HesloProPDF", samples::SampleCompany::PayslipPassword(she))
    << Fill("se_EmailZam", samples::SampleCompany::MailAddress(she))
    << "shot payslip-mail\n"
       "menubar Uložit\n"
       "window F_Aktualizace_pers\n"
       "menubar Zavřít\n"
       "window THrprik\n"
       "key Escape\n"
       "window MzdyForm\n"
       "key Ctrl+D\n";
  return s.str();
}

// The month's deviations ("Měsíční položky po dokladech", "Odchylky od
// ZFPD po dokladech") typed from the first row's number cell at a person's
// speed, Tab from cell to cell, Down and Home to the fresh row below, a row
// of `rows` each (personal number, code, from and to, or day and hours);
// on leaving, passed into the month's items.
inline std::string DeviationsSteps(const std::vector<std::vector<std::string>>& rows) {
  std::ostringstream s;
  s << "focus KovraMenu1\n"
       "key 1\n"
       "key 2\n"
       "key 3\n"
       "window THrprik\n"
       "shot deviations-empty\n"
       "cell Stringgrid | Os.Číslo | 1\n";
  for (const std::vector<std::string>& row : rows) {
    for (const std::string& text : row) s << "type " << text << "\nkey Tab\n";
    s << "key Down\nkey Home\n";
  }
  s << "shot deviations-typed\n"
       "menubar Zavřít\n"
       "window TOdchodPar\n"
       "click BtMain\n"
       "window MzdyForm\n"
       "key Ctrl+D\n";
  return s.str();
}

// A group of the tile menu's first level lies past the keys of its tiles
// (1-9, A-Z): she goes to it from the first tile (Home) or the last (End)
// by the arrows, opens it by Enter and then the item by its key.
inline std::string GroupByArrows(const char* from, int steps, const std::vector<const char*>& keys) {
  std::string s = "window MzdyForm\nkey Ctrl+D\nfocus KovraMenu1\nkey " + std::string(from) + "\n";
  const std::string arrow = std::string(from) == "Home" ? "key Down\n" : "key Up\n";
  for (int i = 0; i < steps; ++i) s += arrow;
  s += "key Return\n";
  for (const char* k : keys) s += "key " + std::string(k) + "\n";
  return s;
}

// The payslips by e-mail to the office's mail server (the local one at
// `smtp_port`), from the payroll window and back there.
inline std::string PayslipMailSteps(int smtp_port) {
  std::string s =
      // "Odeslat sestavu e-mailem přes modul" from the payslips' preview,
      // every page to its own employee; the office's server in the mail
      // form's "Nastavení": the relay inside the office takes mail without
      // TLS and log-in. The form's "Zavřít" comes back once the sending
      // is over.
      "window MzdyForm\n"
      "key Ctrl+D\n"
      "focus KovraMenu1\n"
      "key 5\nkey 3\nkey 2\nkey 2\n"
      "press Všechny\n"
      "window FormSestP\n"
      "rightclick\n"
      "popup Odeslat sestavu e-mailem přes modul\n"
      "popup Všechny stránky jednotlivým zaměstnancům\n"
      "window PostrelForm\n"
      "shot mail-form\n"
      "menubar Nastavení\n"
      "window FmEmailNastav\n"
      "focus EdSmtpServer\nkey Ctrl+A\ntype localhost\n"
      "focus EdSmtpPort\nkey Ctrl+A\n"
      "type " + std::to_string(smtp_port) + "\n"
      "tick ChbUseSsl | off\n"
      "tick ChbAlwaysRequireLogin | off\n"
      "shot mail-settings\n"
      "press Uložit\n"
      "press Zavřít\n"
      "window PostrelForm\n"
      "press Odeslat\n"
      "menubar Zavřít\n"
      "window FormSestP\n"
      "press Zavřít náhled\n";
  return s;
}

// After the mail, from the payroll window: the bank orders of the net pay
// written to the bank's folder, the accounting postings, the month's JMHZ
// report made and exported to `jmhz_file`, and the new month. `due` is the
// orders' date as she writes it, `period` the month's "MMYY" of the backup
// archives.
inline std::string MonthAfterTheMailSteps(const std::string& due, const std::string& jmhz_file, const std::string& period) {
  std::string s;
  // "Přechod do úlohy BANKY" (the 32nd group from the end, its 2nd item),
  // "Akce", "Vytvoření příkazů" of the net pay to the accounts, "Srážky -
  // V - výplaty, doplatek na účet", the order's dates as she writes them.
  s += GroupByArrows("End", 31, {"2"}) +
       "window F_BankMenu\n"
       "shot bank-module\n"
       "menubar Akce\n"
       "popup Vytvoření příkazů\n"
       "window F_VyberVytvSFO\n"
       "tick chb_VyplatySrazky | on\n"
       "press OK\n"
       "window F_VyberTridB\n"
       "press OK\n";
  for (int date = 0; date < 2; ++date)
    s += "window F_EdDat\n"
         "read F_EdDat\n"
         "key Ctrl+A\n"
         "type " + due + "\n"
         "press OK\n";
  s += "message Vaše data byla v pořádku vytvořena | OK\n"
       "window F_BankMenu\n"
       "menubar Konec\n";
  // "Účetní sestavy" (the 63rd group), "Vytvoření nebo opětovné vytvoření
  // podkladů": the employer's insurance posted too, by cost centre.
  s += GroupByArrows("Home", 62, {"1"}) +
       "message Má se zaúčtovat sociální a zdravotní pojistné | Ano\n"
       "message účtovat po střediscích | Ano\n"
       "message rozúčtování na výkon | Ano\n"
       "window AccountingRunWindow\n"
       "shot postings-run\n"
       "read AccountingRunWindow\n"
       "press Zavřít\n";
  // "JMHZ" (the 14th group from the end), "Vytvoření JMHZ": in January the
  // two questions of last year's statements answered and the protocol of
  // the making closed; then its list's "Export", "--> XML", "Všechny", the
  // file named, the parts of the filing as the list offers them, the
  // export's log read.
  s += GroupByArrows("End", 13, {"2"});
  if (period.rfind("01", 0) == 0)
    s += "message zálohová + srážková | Ano\n"
         "message příjmech (srážková) loňského | Ano\n"
         "window ExtInfotextForm\n"
         "press Zavřít\n";
  s += "window THrprik\n"
       "shot jmhz-list\n"
       "menubar Export\n"
       "popup --> XML\n"
       "popup Všechny\n"
       "window QFileDialog\n"
       "focus fileNameEdit\n"
       "key Ctrl+A\n"
       "type " + jmhz_file + "\n"
       "key Return\n"
       "window VolbaExportuJMHZ\n"
       "shot jmhz-parts\n"
       "press Pokračovat\n"
       "read ExtInfotextForm\n"
       "shot jmhz-export-log\n"
       // The log closed by its "Zavřít", then the list by its own.
       "menubar Zavřít\n"
       "gone ExtInfotextForm | 5\n"
       "window THrprik\n"
       "menubar Zavřít\n";
  // "Zahájení měsíčního zpracování" (the 43rd group from the end),
  // "Mzdové zahájení měsíčního zpracování", confirmed; the month's backup
  // on the way goes to the company's archive disk.
  s += "window MzdyForm\n"
       "read L_MesicRok\n" +
       GroupByArrows("End", 42, {"1"}) +
       "window F_VarovaniNovMes\n"
       "press Ano\n"
       "message Provést K O P I I souborů na záložní disk | Ano\n"
       // The month before the computation first, then the month computed.
       "message MZIN" + period + ".ZIP | OK | 60\n"
       "message MZOU" + period + ".ZIP | OK | 60\n"
       "message Zahájení nového měsíce proběhlo úspěšně | OK | 60\n"
       "window MzdyForm\n"
       "shot new-month\n"
       "read L_MesicRok\n"
       "read L_Stav\n";
  return s;
}

// The month's computation from the payroll window by the tiles' keys
// ("Výpočet mezd a záloh", "Výpočet čistých mezd", "Výpočet - všichni
// zaměstnanci"), its questions answered, its instructions read and closed.
inline std::string ComputeSteps() {
  return "window MzdyForm\n"
         "key Ctrl+D\n"
         "focus KovraMenu1\n"
         "key 3\n"
         "key 3\n"
         "key 2\n"
         "message Provést K O P I I souborů IN | Ne\n"
         "message Výpočet proběhl | OK | 90\n"
         "shot computed\n"
         "read L_Stav\n"
         "press Zavřít | StoredReportView\n";
}

// The payslips ("Vyúčtování", "Výplatní lístky", "Jeden lístek na
// stránku", "Jeden lístek na stránku - A4") of every employee from their
// preview into the PDF file `pdf`, unencrypted.
inline std::string PayslipPdfSteps(const std::string& pdf) {
  return "window MzdyForm\n"
         "key Ctrl+D\n"
         "focus KovraMenu1\n"
         "key 5\n"
         "key 3\n"
         "key 2\n"
         "key 2\n"
         "press Všechny\n"
         "window FormSestP | 120\n"
         "shot payslips\n"
         "rightclick\n"
         "popup Uložit do souboru\n"
         "popup Všechny stránky jako PDF\n"
         "window QFileDialog\n"
         "focus fileNameEdit\n"
         "key Ctrl+A\n"
         "type " + pdf + "\n"
         "key Return\n"
         "message zašifrovat | Ne\n"
         "press Zavřít náhled\n";
}

}  // namespace pel::e2e
