#pragma once
// The employer's monthly payment overview to one health insurer as the
// insurers take it: a fixed-width text line per overview (code page 852, in
// the layout of VZP ČR, of ZPMV ČR or of the other insurers) and the XML
// document prehledPlatbyZamestnavatele of version 1. Every step goes into
// the protocol; files are replaced whole (temporary file and rename), so a
// failed save never leaves a half-written or emptied export behind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {
class TExtInfotext;
}
namespace pel::records {
class Type_Data_obj;
}

namespace pel::xml {
class XmlTextWriter;
}

namespace pel::filings::healthoverview {

// One overview record as the exports read it: trimmed texts of its items.
struct TPaymentOverviewRow {
  std::string insurer_code;     // P_PojK
  std::string employees;        // P_PocetZamPrehled
  std::string bases;            // P_VymZakladZP
  std::string premium;          // P_Pojistne
  std::string due_date;         // P_Splatnost, DD.MM.YYYY
  std::string correction_date;  // P_DatOpravy, empty or "00.00.0000" when none
};
[[nodiscard]] TPaymentOverviewRow OverviewRowOf(records::Type_Data_obj& record);

// The employer as the company parameters give it, untouched; the XML export
// reduces and checks it.
struct TOverviewPayer {
  std::string company_id;   // P002
  std::string org_number;   // P003
  std::string name;         // P001
  std::string street;       // p053
  std::string house_number; // P073
  std::string postcode;     // P013
  std::string town;         // P012
  std::string phone;        // the logged-in user's "Phone"
};
// The payer items of the company parameters and the user's phone.
[[nodiscard]] TOverviewPayer OverviewPayerOf(records::Type_Data_obj& params, std::string_view phone);

// The processing period as the parameters hold it (P015, P016), as text.
struct TOverviewPeriod {
  std::string year;
  std::string month;
};
[[nodiscard]] TOverviewPeriod OverviewPeriodOf(records::Type_Data_obj& params);

// The seven insurers the exports know.
[[nodiscard]] bool IsSupportedInsurer(int code);

// The namespace of the schema as the insurers publish it: their host and
// the schema's path.
inline constexpr std::string_view kOverviewNamespaceHost = "http://xmlns.vzp.cz";
inline constexpr std::string_view kOverviewNamespacePath = "/PrehledPlatbyZamestnavatele/v1";
[[nodiscard]] std::string OverviewNamespaceUri();

// The checked values of the XML document.
struct TOverviewXmlPayer {
  std::string payer_id, name, street, house_number, postcode, town, phone;
};
struct TOverviewXmlValues {
  std::string insurer_code, year, month, employees, bases, premium, type;
};
// Normalised numbers: blanks and non-breaking spaces removed, "," as ".";
// whole numbers lose a point followed only by zeros; bases get exactly two
// decimals when they have fewer.
[[nodiscard]] std::string NormaliseWholeNumber(std::string_view text);
[[nodiscard]] std::string NormaliseBases(std::string_view text);
// The document's bytes (UTF-8 without byte-order mark, tab indentation, CR LF).
[[nodiscard]] std::string OverviewXmlBytes(const TOverviewXmlPayer& payer, const TOverviewXmlValues& values);
// The employer's block the insurers' filings (this overview, the collective
// notice) hold: the payer's number, name and address, the phone only when
// one is given.
void WriteEmployerIdentification(pel::xml::XmlTextWriter& x, std::string_view payer_id, std::string_view name,
                                 std::string_view street, std::string_view house_number, std::string_view postcode,
                                 std::string_view town, std::string_view phone);
// One text line in the insurer's layout as the file's bytes (code page 852,
// the row's texts converted, the other fields already bytes).
[[nodiscard]] std::string OverviewTextLine(int insurer, const TPaymentOverviewRow& row, std::string_view company_id8,
                                           std::string_view org2, std::string_view year4, std::string_view month2);

class TPlehledDat {
 public:
  // rows: the view's rows in their order. Without rows the warning box
  // " Neexistují data pro výstup...export ukončen" and not ready.
  TPlehledDat(std::vector<TPaymentOverviewRow> rows, core::TExtInfotext* protocol, TOverviewPayer payer,
              TOverviewPeriod period);

  [[nodiscard]] bool Ready() const { return ready_; }
  void SetInsurerCode(int code) { insurer_ = code; }
  [[nodiscard]] int InsurerCode() const { return insurer_; }
  [[nodiscard]] int ErrorCount() const { return errors_; }
  [[nodiscard]] int ExportedCount() const { return exported_; }
  [[nodiscard]] const std::string& FileName() const { return file_name_; }
  [[nodiscard]] const std::vector<std::string>& FailedList() const { return failed_; }
  // The distinct insurer codes of the rows, in the order they first come.
  [[nodiscard]] const std::vector<std::string>& Insurers() const { return insurers_; }
  [[nodiscard]] core::TExtInfotext* Protocol() const { return protocol_; }

  // One run each; true when the file was written without any error.
  bool ExportText(const std::string& path);
  bool ExportXml(const std::string& path);

 private:
  void Line(std::string_view text, std::uint8_t kind);
  void Error(std::string_view message);
  void BeginRun(std::string_view heading, const std::string& path);
  void EndRun(std::string_view what, const std::string& path);
  bool WriteTextFile(const std::string& path);
  bool WriteXmlFile(const std::string& path);
  bool Save(const std::string& path, const std::string& bytes);
  bool CheckPayer(TOverviewXmlPayer& out);
  bool CheckOverview(const TPaymentOverviewRow& row, TOverviewXmlValues& out);

  std::vector<TPaymentOverviewRow> rows_;
  core::TExtInfotext* protocol_;
  TOverviewPayer payer_;
  TOverviewPeriod period_;
  bool ready_ = true;
  int insurer_ = -1;
  int errors_ = 0;
  int exported_ = 0;
  std::string error_text_;
  std::string file_name_;
  std::vector<std::string> failed_;
  std::vector<std::string> insurers_;
};

}  // namespace pel::filings::healthoverview
