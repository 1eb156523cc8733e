#pragma once
// The collective notice of changes to a health insurer: for one insurer at a
// time, the month's change notices as a fixed-width text file in code page
// 852 (138 characters and CR LF a line) and as the insurers' XML document
// "hromadneOznameniZamestnavatele" version 1. Every step is reported in a
// protocol of display lines; a record with errors never stops a run: the
// text file holds every notice of the insurer, the XML file only the valid
// ones. Both files are written through a temporary file renamed over the
// target, so that a failed write keeps what was there.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"

namespace pel::payrolldata {
class Type_HlaseniZmen_obj;
}

namespace pel::filings::healthnotices {

// One change notice as the exporter reads it (texts in UTF-8).
struct ChangeNoticeRow {
  int insurer = 0;                // "Poj"
  std::string code;               // "KodZmeny"
  std::string identifier;         // "RodCis": birth number or another identifier
  std::string surname;            // "Y104a"
  std::string first_name;         // "Y104b"
  std::string change_date;        // "DatZmeny" as DDMMYYYY, empty for no date
  std::string street;             // "Y109a"
  std::string house_number;       // "Y109b"
  std::string town;               // "Y109c"
  std::string postcode;           // "Y109d"
  std::string personal_number;    // "Y1a"
};

// The row of a stored notice through its items (with the employee's current
// master data when the master record is attached).
[[nodiscard]] ChangeNoticeRow RowFromNotice(payrolldata::Type_HlaseniZmen_obj& notice);

// The employer as the insurers know it.
struct PayerData {
  std::string company_id;      // IČO, P002
  std::string organisation;    // the insurers' "číslo účtárny", P003
  std::string name;            // P001
  std::string street;          // p053
  std::string house_number;    // P073
  std::string postcode;        // P013
  std::string town;            // P012
  std::string phone;           // the logged-in user's "Phone", empty without one
};

// The schema's namespace is "<host>/hromadneOznameniZamestnavatele/v1"; the
// host is the installation's setting, by default the one the insurers
// publish the schema under.
inline constexpr std::string_view kDefaultNamespaceHost = "http://xmlns.vzp.cz";
[[nodiscard]] std::string CollectiveNoticeNamespace(std::string_view host);

// The seven insurers the notices go to.
[[nodiscard]] bool IsSupportedInsurer(int code);

// IČO with digits only, padded with zeros to 8, and the organisation number
// with digits only ("00" when empty, padded to 2).
[[nodiscard]] std::string PayerId(std::string_view company_id, std::string_view organisation);

class TVzpDat {
 public:
  // A run without rows shows this warning and leaves the exporter not ready.
  static constexpr std::string_view kNoData = " Neexistují data pro výstup...export ukončen";

  // `rows` are the rows of the change-notice view, in any order. Without
  // rows the warning goes to `warn` and the exporter is not ready.
  TVzpDat(std::vector<ChangeNoticeRow> rows, PayerData payer,
          std::function<void(const std::string&)> warn = {});

  void SetInsurerCode(int code) { insurer_ = code; }
  void SetNamespaceHost(std::string host) { namespace_host_ = std::move(host); }
  // The modal transfer-error message of a writer that failed.
  void SetMessageSink(std::function<void(const std::string&)> sink) { message_ = std::move(sink); }

  // One text export run for the current insurer; true without errors.
  bool ExportText(const std::string& path);
  // One XML export run for the current insurer; true without errors.
  bool ExportXml(const std::string& path);

  [[nodiscard]] bool Ready() const { return ready_; }
  [[nodiscard]] int ErrorCount() const { return errors_; }
  [[nodiscard]] int ExportedCount() const { return exported_; }
  [[nodiscard]] const std::string& FileName() const { return file_name_; }
  [[nodiscard]] const std::vector<std::string>& FailedEmployees() const { return failed_; }
  // The distinct insurer codes of the rows, in row order.
  [[nodiscard]] const std::vector<std::string>& Insurers() const { return insurers_; }
  [[nodiscard]] const std::vector<core::TDisplayLine>& Protocol() const { return protocol_; }
  // A line of the caller's own in the protocol.
  void Note(const std::string& text, core::TextStyle style) { Line(text, style); }

 private:
  bool WriteTextFile(const std::string& path);
  bool WriteXmlFile(const std::string& path);
  bool WriteNotices(const std::string& path, const std::vector<const ChangeNoticeRow*>& rows, const std::string& insurer,
                    const PayerData& payer, const std::string& filing_id);
  [[nodiscard]] std::vector<const ChangeNoticeRow*> RowsOfInsurer() const;
  void AddHeading(bool xml);
  bool CheckPayer(PayerData& payer);
  std::string Truncate(std::string_view text, std::size_t limit, std::string_view item);
  void Error(const std::string& text);
  void Line(const std::string& text, core::TextStyle style);
  void AddFailed(const std::string& personal_number);
  void ShowTransferError();

  std::vector<ChangeNoticeRow> rows_;
  PayerData payer_;
  std::string namespace_host_{kDefaultNamespaceHost};
  std::function<void(const std::string&)> message_;
  std::string personal_number_;
  std::string error_text_;
  int errors_ = 0;
  int exported_ = 0;
  bool ready_ = true;
  int insurer_ = -1;
  std::string file_name_;
  std::vector<std::string> failed_;
  std::vector<std::string> insurers_;
  std::vector<core::TDisplayLine> protocol_;
};

}  // namespace pel::filings::healthnotices
