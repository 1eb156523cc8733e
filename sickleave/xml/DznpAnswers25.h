#pragma once
// The authority's answers about the other benefits (maternity, paternity,
// care, long-term care and the other filings of an incapacity) turned into
// 2025 notices, and their import from the company-year hand-over folder.

#include <string>

#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/NoticeProtocol.h"
#include "sickleave/xml/DZNP25.h"
#include "sickleave/xml/DzdpnNotice25.h"

namespace pel::sickleave::xml {

// The names of the two answers in the protocol lines.
inline constexpr const char* kAnswerByDecision = "\"IXML_DleCislaRozh\"";
inline constexpr const char* kAnswerByPeriod = "\"IXML_DleObdobi\"";

// The answers of one loaded response into notices of `batch`: each filing
// one notice, each case up to four (start, duration, hospitalisation,
// end). A file whose employer symbol differs from the company's (with the
// check on) gives none. Every refusal is a protocol line; 0 done, 1 the
// answer by period stopped the reading, 2 the file was refused by its
// variable symbol (the import leaves it in the folder).
int ImportDznpAnswerFile(const std::string& path, TXMLDznpOdpovedType& root, bool check_vs,
                         dpn25::TExtObjectListDpn25& batch, NoticeProtocol& protocol, const std::string& company_vs);

// Reads every response about the other benefits of the folder, keeps each
// answer once, merges them into the notice file (AddResponses) and moves
// the files it handled into "UsedXML/" (a file refused by its variable
// symbol stays). A response about sickness stays for
// its own pass; an error while the answers are read stores nothing and
// moves no file.
[[nodiscard]] DzdpnImportOutcome ImportDznpAnswers25(const DzdpnImportRun& run);

}  // namespace pel::sickleave::xml
