#pragma once
// The auxiliary income-tax return files of the employees: for each chosen
// confirmation of taxable income one DPFDP6 document (Windows-1250) with
// what the employer knows (the taxpayer, the spouse, the children, the
// employment income, the advances and bonuses, the employer's name), for
// the employee to import into the tax portal and complete there. The
// writer `Tdpfdp6Xml` works over the table view of the confirmations'
// list screen; `TExportMenu13` is the "Export" menu of that screen's grid
// form without its window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class Type_PotZdP_obj;
class TExtObjectListPotZdP;
}  // namespace pel::payrolldata
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::xml {
class TXMLDocument;
}

namespace pel::filings::tax::dpfdp6 {

inline constexpr const char* kNoExportData = " Neexistují data pro výstup...export ukončen";
inline constexpr const char* kExportHeading = "Tvorba pomocného xml souboru na daň z příjmů fyzických osob";
inline constexpr const char* kClosingNotice =
    "Upozornění : výstupní soubor obsahuje pouze základní, podkladní údaje pro přiznání k dani, neobsahuje údaje o "
    "slevách, odčítatelných položkách atd. a je určen pro import a úpravu, kontroly na daňovém portálu (neposílejte "
    "přímo datovou schránkou).";
inline constexpr const char* kEmployeeNotFound = "Interni chyba .... Idzam nenalezen ";
// The published schema of the confirmation, in the installation's schema folder.
inline constexpr const char* kDpfdp7SchemaName = "mfcr/dpfdp7_epo2.xsd";
inline constexpr const char* kStopBox = "Chyba v převáděných datech , převod dat bude přerušen.";
// The proposed file; only its folder and the name before the first dot are
// used, the file itself is never written.
inline constexpr const char* kProposedFileName = "DPFDP6.XML";
inline constexpr const char* kBaseWithoutDot = "DPFDP5";
// The portal page that starts the form the files are written in (DPFDP7)
// with a file import, below the tax portal's host of the installation's
// settings.
inline constexpr const char* kPortalPath = "/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPFDP7&ext=t";

// The name of one employee's file: base "_" surname "_" employee ID ".xml".
// The surname is taken as it is, except that what would make the name
// reach outside the chosen folder (path separators, control characters)
// becomes "_": a surname is outside data of the file system's concern.
[[nodiscard]] std::string Dpfdp6FileName(const std::string& base, const std::string& surname, std::int32_t id);
// The base of the chosen file name: up to the first "."; "DPFDP5" when the
// name has none.
[[nodiscard]] std::string Dpfdp6BaseName(const std::string& file_name);

// Fills one document in the order of the form (the order in which elements
// and attributes then stand in the file); the master record K of the
// confirmation's employee must have its personnel data. Throws
// core::RangeError when a sum leaves 32 bits.
void FillDpfdp6Document(xml::TXMLDocument& document, payrolldata::Type_PotZdP_obj& confirmation,
                        master::Type_Kmen_obj& employee, const std::string& company_name,
                        const std::string& tax_office, const std::function<void()>& after_name);

class Tdpfdp6Xml {
 public:
  // Ready when the view has a record list whose current index list holds a
  // record; otherwise the index is restored and the warning box shown.
  // tax_office: the company's tax office (P401), which the form requires;
  // without a number of up to four digits the run writes nothing.
  Tdpfdp6Xml(tableview::TExtTableIndexFilter* view, core::TExtInfotext& protocol, std::string company_name,
             std::string tax_office);

  [[nodiscard]] bool Ready() const { return ready_; }
  // Writes the documents into the folder of the chosen path and the
  // protocol. Errors it does not expect (a sum out of range, a failed save)
  // propagate without the summary lines; the files saved before stay.
  void Run(const std::string& chosen_path);
  // Sets the record list's current index list back as the view remembers it.
  void RestoreIndex();

  [[nodiscard]] int ExportedCount() const { return exported_; }
  [[nodiscard]] int ErrorCount() const { return errors_; }
  [[nodiscard]] const std::vector<std::string>& WrittenFiles() const { return written_; }

 private:
  // False: the run stops (an old file that cannot be removed).
  bool FileSteps(const std::string& chosen_path);
  void Error(const std::string& line) { protocol_.AddLine(line, core::kLineError); }

  tableview::TExtTableIndexFilter* view_;
  payrolldata::TExtObjectListPotZdP* list_ = nullptr;
  core::TExtInfotext& protocol_;
  std::string company_name_;
  std::string tax_office_;
  bool ready_ = false;
  int exported_ = 0;
  int errors_ = 0;
  std::vector<std::string> written_;
};

// The menu's items in creation order: object name, caption, hint, tag
// (number), where the grid form puts it ("menu": the Export menu itself,
// "xml": its "--> XML" submenu, "edit": the form's "Editace" menu, "popup":
// the grid's pop-up menu, "main3": the third entry of the form's menu bar).
struct TExportMenu13Item {
  const char* name;
  const char* caption;
  const char* hint;
  int tag;
  const char* place;
};
[[nodiscard]] const std::vector<TExportMenu13Item>& ExportMenu13Items();

struct TDpfdp6MenuBindings {
  // The list screen's export data of a choice (0 all, 1 marked); null when
  // the choice holds nothing (the screen has warned). Unbound: no data.
  std::function<tableview::TExtTableIndexFilter*(int choice)> data_hook;
  // Called once the writer is done with the view (the screen frees the
  // chosen index list).
  std::function<void()> release_data;
  // The grid form's row action (3 cancel or restore the current item, 4 the
  // selected ones).
  std::function<void(int tag)> row_action;
  // The save dialog: proposes name and folder, gives back the chosen ones;
  // false on cancel. May throw (the dialog failed).
  std::function<bool(std::string& name, std::string& folder, const std::string& extension)> ask_output_file;
  // Shows the protocol window (brought to the front, later runs append).
  std::function<void(const core::TExtInfotext&)> show_protocol;
  // The company's export folder; by default the running program's.
  std::function<std::string()> export_folder;
  // The company name (P001, trimmed); by default the company parameters'.
  std::function<std::string()> company_name;
  // The company's tax office (P401, trimmed); by default the company
  // parameters'.
  std::function<std::string()> tax_office;
  // Opens an address in the browser; by default the program's browser.
  std::function<void(const std::string& address)> open_url;
  // The portal's host; empty: the installation's tax portal host.
  std::string portal_host;
};

class TExportMenu13 {
 public:
  explicit TExportMenu13(TDpfdp6MenuBindings bindings);

  // An item of the menu by its tag: 3 and 4 the row actions, 0 and 1 the
  // XML export, 30 the portal page; separators and unknown tags do nothing.
  void Click(int tag);
  // The XML export of the choice (0 all, 1 marked).
  void ExportXml(int choice);
  void OpenTaxPortal();
  [[nodiscard]] std::string PortalAddress() const;

  // The protocol window's lines; null before the first export. The
  // protocol offers neither marking of rows nor sending.
  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }
  [[nodiscard]] int LastExportedCount() const { return last_exported_; }
  [[nodiscard]] int LastErrorCount() const { return last_errors_; }

 private:
  TDpfdp6MenuBindings bindings_;
  std::unique_ptr<core::TExtInfotext> protocol_;
  int last_exported_ = 0;
  int last_errors_ = 0;
};

}  // namespace pel::filings::tax::dpfdp6
