#pragma once
// The writer that turns each posting of the month into the lines of the
// company's output format, appended to the lists of the output context.

#include <string>

#include "accounting/outputs/output_context.h"

namespace pel::accounting::outputs {

inline constexpr const char* kOutputErrorText = "Chyba tvorby účetního výstupu verze uce ";

// Appends the lines of one posting (texts in UTF-8, as the posting lists
// hold them) for the context's format number. Pass 1 production wages, 2 wage
// items, 3 deductions. An error while the posting is written leaves one red
// line in the message window and the rest of the posting unwritten; it is
// never raised.
void WriteVersionedPosting(int pass, const payrolldata::TWVetaUcSes& posting, OutputContext& ctx);

// The control line of a posting (its texts in Windows-1250).
[[nodiscard]] std::string ControlLine(const Posting& p);

// The layouts by family; each takes the working copy.
void WriteFixedPosting(int pass, Posting& p, OutputContext& ctx);        // 20-25, 28, 29, 40-49
void WriteBlockedOrSemicolon(int pass, Posting& p, OutputContext& ctx);  // 30-39
void WriteFamilyFivePosting(int pass, Posting& p, OutputContext& ctx);   // 50, 52-54, 56-59
void WritePohodaPosting(int pass, Posting& p, OutputContext& ctx);       // 55
void WriteMoneyPosting(int pass, Posting& p, OutputContext& ctx);        // 86, 88, 89
void WritePostingRecord909(int pass, Posting& p, OutputContext& ctx);    // 10-19, 38, 39, 60-80, 86, 88, 89

// The "MZ" trailer of a block; the line number becomes 1, the totals 0 and
// the block number grows.
void WriteBlockTrailer(OutputContext& ctx);

// "*" for 0, else the number.
[[nodiscard]] std::string NumberOrStar(std::int64_t value);
// "." before the last three characters of a text of more than two.
[[nodiscard]] std::string InsertThousandthsPoint(const std::string& text);
// The department's name in Windows-1250, empty when unknown.
[[nodiscard]] std::string DepartmentName(OutputContext& ctx, int number);

// What the Money documents hold for their total until the last posting is
// written.
inline constexpr const char* kMoneyTotalMark = "CCCCC";
// The Money import's document of internal documents (MoneyData) up to its
// first item, the texts in Windows-1250; the totals are kMoneyTotalMark.
void OpenMoneyData(pel::xml::XmlTextWriter& w, const OutputSettings& s, const std::string& date,
                   const std::string& export_date, const std::string& document, std::int64_t index,
                   const std::string& exporter);
// One item of that document, its text in Windows-1250.
void WriteMoneyDataItem(pel::xml::XmlTextWriter& w, const std::string& text, std::int64_t debit_account,
                        std::int64_t credit_account, std::int64_t amount, std::int64_t centre,
                        const std::string& activity);
// The number asked once per run; a text that is no number gives the default.
[[nodiscard]] std::int64_t AskNumber(OutputContext& ctx, const std::string& caption, const std::string& prompt,
                                     std::int64_t default_value);
// yyyy-mm-dd of the last day of the processed month, of today.
[[nodiscard]] std::string PostingDateIso(const OutputSettings& s);
[[nodiscard]] std::string TodayIso(const OutputSettings& s);

}  // namespace pel::accounting::outputs
