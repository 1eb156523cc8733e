#pragma once
// The premium-discount notice (OZUSPOJ) of one employee: the record object
// that the master-record editor fills and the notice form completes, the
// export command that names and places the file, and the writer that fills
// the document and reports into the protocol. No window here: the file
// dialog and the protocol window are the installed ones.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "filings/cssz/premiumdiscount/OzuspojNotice.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::params {
class Type_Param_obj;
}
namespace pel::editors::master {
struct TDiscountNoticeEntry;
}

namespace pel::filings {

// The one record object of the run: none until the editor's command made
// it; it keeps the last notice's type and dates from one use to the next.
[[nodiscard]] TOzuspojRecObj* OzuspojRecObj();
TOzuspojRecObj& CreateOzuspojRecObj();
void FreeOzuspojRecObj();
// The full path of the last exported notice (empty before the first).
[[nodiscard]] const std::string& LastOzuspojExportPath();

// "Oznam. slevy": the record object from the editor's discount fields. The
// type becomes 1 when both discount dates are empty and 2 when the end lies
// in the processed month; otherwise it stays what the record held.
void FillOzuspojRecFromEditor(TOzuspojRecObj& rec, const editors::master::TDiscountNoticeEntry& entry);

// "OZUSPOJ_" + "P_"/"O_"/"S_" by the type (nothing for another type or no
// record object) + today as "DDMMRR" + ".XML".
[[nodiscard]] std::string OzuspojFileName(const TOzuspojRecObj* rec);

// The save-file dialog: preset with the name, the folder and the default
// extension; true with the chosen name and folder (with its trailing
// separator), false and both unchanged on Cancel. The window programs
// install it; without one the proposed file is taken.
using TOzuspojSaveChooser = std::function<bool(std::string& name, std::string& folder, const std::string& extension)>;
TOzuspojSaveChooser SetOzuspojSaveChooser(TOzuspojSaveChooser chooser);
bool AskOzuspojSaveFile(std::string& name, std::string& folder, const std::string& extension);

// The notice's contact person: the logged-in user (TOzuspojContact).
[[nodiscard]] std::optional<TOzuspojContact> LoggedInOzuspojContact();

// The notice's texts of the employee and the company (TOzuspojTexts).
[[nodiscard]] TOzuspojTexts OzuspojTextsOf(master::Type_Kmen_obj& employee, params::Type_Param_obj* company,
                                           const std::optional<TOzuspojContact>& contact);
// The name of the district social-security office a P059 text names
// (empty for none).
[[nodiscard]] std::string OzuspojOfficeName(const std::string& office_code);
// A packed date as "RRRR-MM-DD"; empty for the empty date.
[[nodiscard]] std::string OzuspojDateText(core::TYPDATUM date);

inline constexpr const char* kOzuspojSendCaption = "Odeslat přes QVX";

class TOzuspojXml20 {
 public:
  // The company parameters default to those of the run, the contact to the
  // logged-in user, the record to the run's record object.
  TOzuspojXml20(master::Type_Kmen_obj& employee, core::TExtInfotext& protocol);

  // One export with its protocol lines.
  void Export(const std::string& path);
  // Builds the document and writes the whole file at once; false (with a
  // red line and an error counted for each) when a value ČSSZ refuses
  // (OzuspojRefusals) stops it before any file is written, or when the
  // file cannot be written; both leave an earlier file of that name as it
  // was.
  bool WriteDocument(const std::string& path);
  // The send hook of the protocol: the last exported file to Kovralink.
  static void SendFileToClient();

  params::Type_Param_obj* Company = nullptr;
  std::optional<TOzuspojContact> Contact;
  TOzuspojRecObj* Record = nullptr;
  int ErrorCount = 0;
  int ItemCount = 0;
  bool Written = false;

 private:
  master::Type_Kmen_obj& employee_;
  core::TExtInfotext& protocol_;
};

// "Exportovat do XML" of the notice form; false only when a message stopped it.
bool ExportOzuspojXml(master::Type_Kmen_obj* employee);

}  // namespace pel::filings
