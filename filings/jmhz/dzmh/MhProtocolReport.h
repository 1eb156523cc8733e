#pragma once
// ČSSZ's processing protocol of a submitted monthly report (MH protocol):
// a GovTalk message whose ProcessingResult states the result and lists an
// Item per checked part, or a bare Details list of such items. It is read
// into a plain record and handed to a two-level report: one main record
// with the result, one detail row per item with the employee resolved from
// the item's sequence number where that names a form.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filings/jmhz/dzmh/JmhzAnswerContext.h"
#include "reportengine/definition/SestavaTyp.h"

struct _xmlDoc;

namespace pel::reportengine {
class TSestava;
}

namespace pel::filings::jmhz::dzmh {

// 1 OK, 2 error, 3 warning, 0 anything else.
[[nodiscard]] std::uint8_t MhResultCode(std::string_view text);
// "OK", "ERROR", "WARN", or empty for 0.
[[nodiscard]] std::string MhResultText(std::uint8_t code);

struct TPRMH_Error {
  std::string raised_by;
  std::int32_t number = 0;
  std::string type;
  std::string text;
};

struct TPRMH_Item {
  std::string sqnr, identifier, subtype, period;
  std::uint8_t result = 0;
  std::string err_msg, err_num;
};
using TPRMH_ItemArray = std::vector<TPRMH_Item>;

struct TProcessingResultMH {
  std::string type, version;
  std::uint8_t result = 0;
  std::string err_msg;
  std::int32_t err_number = 0, count = 0, count_err = 0, count_war = 0;
  std::string gov_class, qualifier, function;
  TPRMH_Error error;
  TPRMH_ItemArray items;
};

// Fills the record from a loaded document; false when neither a
// ProcessingResult nor a document element Details with items was found.
[[nodiscard]] bool ReadProcessingResultMH(_xmlDoc* document, TProcessingResultMH& result);

inline constexpr const char* kMhProtocolNotFound = "Nepodařilo se najít ProcessingResult / Details v MH XML";
[[nodiscard]] const std::vector<std::string>& MhMainFieldNames();
[[nodiscard]] const std::vector<std::string>& MhRowFieldNames();

struct TMHRow {
  std::string PORADI, SUBTYPE, SQNR, IDENTIFIER, PERIOD, VYSLEDEK, ERRNUM, ERRMSG, R_Jmeno;
  [[nodiscard]] std::vector<std::string> Values() const;
};

class TMHProtPravelProvider {
 public:
  explicit TMHProtPravelProvider(const TJmhzAnswerContext* context = nullptr) : context_(context) {}

  // Throws on a file that cannot be read or parsed and with
  // kMhProtocolNotFound when it holds no protocol.
  void LoadFromXml(const std::string& path);
  void LoadFromBytes(std::string_view bytes);
  void AttachReports(reportengine::TSestava& main, reportengine::TSestava& detail);

  void FillMain(reportengine::TSestava& report);
  [[nodiscard]] reportengine::TStepResult StepMain(reportengine::TStepDir dir);
  void FillRow(reportengine::TSestava& report);
  [[nodiscard]] reportengine::TStepResult StepRow(reportengine::TStepDir dir);

  [[nodiscard]] std::vector<std::string> MainValues() const;
  [[nodiscard]] const std::vector<TMHRow>& Rows() const { return rows_; }
  [[nodiscard]] const TProcessingResultMH& Result() const { return result_; }

 private:
  void BuildRows();

  const TJmhzAnswerContext* context_;
  bool main_done_ = false;
  TProcessingResultMH result_;
  int row_index_ = -1;
  std::vector<TMHRow> rows_;
};

}  // namespace pel::filings::jmhz::dzmh
