#pragma once
// The statement of withheld tax with its four annexes as one whole, and its
// electronic filing DPZVD6 (verzePis 09.03).

#include <array>
#include <cstdint>
#include <string>

#include "core/recordlist/TExtObjectList.h"
#include "filings/tax/TaxStatement.h"
#include "filings/tax/TaxStatementAnnexes.h"

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::tax {

// The new and edited files of the statement and of annexes 1..4.
struct TTaxStatementPaths {
  std::string new_statement, edited_statement;
  std::array<std::string, 4> new_annex, edited_annex;
  // The start parameters' tax reconciliation folder.
  [[nodiscard]] static TTaxStatementPaths FromStartParams();
  // The documented names in the folder (a trailing '/' optional).
  [[nodiscard]] static TTaxStatementPaths InFolder(const std::string& folder);
};

class TDanPrij_obj {
 public:
  explicit TDanPrij_obj(const TTaxStatementPaths& paths);
  TDanPrij_obj(const TDanPrij_obj&) = delete;
  TDanPrij_obj& operator=(const TDanPrij_obj&) = delete;

  // The statement, then annexes 1..4 with their filters (none keeps every
  // row); the first result that is not 0 is returned at once. A missing
  // annex file raises the file layer's exception.
  [[nodiscard]] std::uint8_t LoadAll(core::TItemFilter f1 = {}, core::TItemFilter f2 = {}, core::TItemFilter f3 = {},
                                     core::TItemFilter f4 = {});

  [[nodiscard]] TDanPrijVyuct_obj& Statement() { return statement_; }
  [[nodiscard]] TExtObjectListDanPrijPril1& Annex1() { return annex1_; }
  [[nodiscard]] TExtObjectListDanPrijPril2& Annex2() { return annex2_; }
  [[nodiscard]] TExtObjectListDanPrijPril3& Annex3() { return annex3_; }
  [[nodiscard]] TExtObjectListDanPrijPril4& Annex4() { return annex4_; }

  // The filing's bytes (Windows-1250, CR LF).
  [[nodiscard]] std::string XmlBytes();
  // Saves the filing; on failure the error context gets the file named and
  // goes to the protocol (when there is one) as an error line.
  [[nodiscard]] bool WriteXml(const std::string& path);
  // The export with its protocol lines and, on failure, the error box.
  void ExportXml(const std::string& path);
  void SetProtocol(core::TExtInfotext* protocol) { protocol_ = protocol; }
  [[nodiscard]] const std::string& ErrorContext() const { return error_context_; }

 private:
  TDanPrijVyuct_obj statement_;
  TExtObjectListDanPrijPril1 annex1_;
  TExtObjectListDanPrijPril2 annex2_;
  TExtObjectListDanPrijPril3 annex3_;
  TExtObjectListDanPrijPril4 annex4_;
  core::TExtInfotext* protocol_ = nullptr;
  std::string error_context_;
};

}  // namespace pel::filings::tax
