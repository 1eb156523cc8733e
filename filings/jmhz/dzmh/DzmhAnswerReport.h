#pragma once
// ČSSZ's answer to a DZMH status query as the data of a two-level report:
// one main record with the state of the monthly report as a whole, and a
// detail row per error of each processing protocol (one row for a protocol
// without errors), with the employee behind an erroneous form and advice on
// how to correct it. The answer is read from its prepared copy (the
// exchange's prefixes removed) without network access or entity expansion.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filings/jmhz/dzmh/JmhzAnswerContext.h"
#include "reportengine/definition/SestavaTyp.h"

namespace pel::xml {
class TXMLDocument;
}
namespace pel::reportengine {
class TSestava;
}
namespace pel::filings::jmhz::xml {
class TXMLDzmhOdpovedType;
}

namespace pel::filings::jmhz::dzmh {

inline constexpr int kDzmhRowFieldCount = 22;
inline constexpr int kDzmhMainFieldCount = 10;
[[nodiscard]] const std::vector<std::string>& DzmhRowFieldNames();
[[nodiscard]] const std::vector<std::string>& DzmhMainFieldNames();

struct TDZMHRow {
  std::string ROW_LABEL;
  int PROTO_INDEX = 0;
  std::string DATUM_PROTOKOLU, DATUM_PODANI, ID_KONKRETNIHO_PODANI, STAV_KOD, STAV_NAZEV;
  std::string POCET_CHYB, CHYBA_PORADI, CHYBA_CELKEM;
  std::string CHYBA_KOD, TYP_CHYBY, CAST_PODANI, ID_FORMULARE, CHYBA_ID, POPIS_LINE;
  std::string CHYBA_CIS, IDZAM, JMENO, PRIJMENI, OpravaChyby, ByloHlaseno;

  // The fields in the report's order (PROTO_INDEX in decimal).
  [[nodiscard]] std::vector<std::string> Values() const;
};

// "2026-01-20T08:15:42+01:00" -> "2026-01-20 08:15".
[[nodiscard]] std::string DzmhShortDateTime(std::string_view text);
// Every line break a space, runs of spaces one.
[[nodiscard]] std::string DzmhOneLine(std::string_view text);
// The error number of an error code: 40123 -> "123", 20500 -> "500", 0 and
// negatives empty.
[[nodiscard]] std::string DzmhErrorNumber(std::int32_t code);
// What the submitter has to do, and the positive text, by the report's state.
[[nodiscard]] std::string DzmhStateAdvice(std::int32_t state);
[[nodiscard]] std::string DzmhStateOk(std::int32_t state);

class TDZMHPravelProvider {
 public:
  explicit TDZMHPravelProvider(const TJmhzAnswerContext* context = nullptr);
  ~TDZMHPravelProvider();
  TDZMHPravelProvider(const TDZMHPravelProvider&) = delete;
  TDZMHPravelProvider& operator=(const TDZMHPravelProvider&) = delete;

  // Loads and binds the answer and builds the rows. Throws on a file that
  // cannot be read or parsed, "XML nemá DocumentElement" and "Nepodařilo se
  // navázat DZMHOdpoved"; a missing or non-integer code throws as well.
  void LoadFromXml(const std::string& path);
  void LoadFromBytes(std::string_view bytes);

  // Connects the data events; the extra report is taken out of the run.
  void AttachReports(reportengine::TSestava& main, reportengine::TSestava& detail,
                     reportengine::TSestava* extra = nullptr);

  void FillMain(reportengine::TSestava& report);
  [[nodiscard]] reportengine::TStepResult StepMain(reportengine::TStepDir dir);
  void FillRow(reportengine::TSestava& report);
  [[nodiscard]] reportengine::TStepResult StepRow(reportengine::TStepDir dir);

  [[nodiscard]] std::vector<std::string> MainValues();
  [[nodiscard]] const std::vector<TDZMHRow>& Rows() const { return rows_; }
  [[nodiscard]] int ProtocolCount();
  [[nodiscard]] int ErrorCount(int protocol);
  [[nodiscard]] int RowCount() const { return static_cast<int>(rows_.size()); }

 private:
  void BuildRows();

  const TJmhzAnswerContext* context_;
  std::shared_ptr<pel::xml::TXMLDocument> document_;
  xml::TXMLDzmhOdpovedType* answer_ = nullptr;
  bool FMainDone = false;
  int FRowIndex = -1;
  std::vector<TDZMHRow> rows_;
  int protocol_count_ = 0;
};

}  // namespace pel::filings::jmhz::dzmh
