#pragma once
// The settlement of tax withheld at source as the tax administration's
// electronic filing DPSVD2 (verzePis 09.03): Windows-1250, one element a
// line, CR LF. Each attribute is written as name="value" and one blank, in
// the order the filing has always had, so the file is the same byte for
// byte whoever reads it.

#include <cstdint>
#include <string>
#include <string_view>

#include "filings/withholding/WithholdingSettlement.h"

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::withholding {

class TSrazDanPrij_obj {
 public:
  // The settlement files of the pair's folder.
  explicit TSrazDanPrij_obj(const TWithholdingPaths& paths);
  TSrazDanPrij_obj(const TSrazDanPrij_obj&) = delete;
  TSrazDanPrij_obj& operator=(const TSrazDanPrij_obj&) = delete;

  // The owned settlement loaded (its own messages on failure).
  std::uint8_t Load() { return settlement_.Load(); }
  [[nodiscard]] TSrazDanPrijVyuct_obj& Settlement() { return settlement_; }

  // Items 6901-7198 from the settlement; every other number answers an
  // empty text, 0 and true.
  bool GetRowItemByCode(int code, std::string& text, std::int32_t& value) const;
  // The value of an item's attribute, or empty when the filing leaves it
  // out: the item's text (an explicit value, or a negative item, takes
  // value instead), the tax office of c_ufo_cil as its e-filing number,
  // trimmed; empty for an empty value, "-", "--" and, with zero_omitted, "0".
  [[nodiscard]] std::string XmlAttribute(int item, bool zero_omitted,
                                         const std::string* explicit_value = nullptr) const;
  // The text without blanks at either end.
  [[nodiscard]] static std::string FormatItemValue(std::string_view text, int item);

  // The whole filing as it is saved (Windows-1250, CR LF).
  [[nodiscard]] std::string XmlBytes() const;
  // Saves the filing through a temporary file; on failure the error text
  // gets the file named and goes to the protocol as an error line.
  [[nodiscard]] bool WriteXml(const std::string& path);
  // The heading, the error box on failure and the closing lines.
  void ExportToFile(const std::string& path);

  void SetProtocol(core::TExtInfotext* protocol) { protocol_ = protocol; }
  [[nodiscard]] const std::string& ErrorText() const { return error_text_; }

 private:
  TSrazDanPrijVyuct_obj settlement_;
  core::TExtInfotext* protocol_ = nullptr;
  std::string error_text_;
};

// The export command: "DPSVD2.XML" in the export folder (the company's
// export folder when empty) offered to the installed save chooser, the
// settlement as it stands saved there, the protocol telling how it went.
// False on Cancel or when the filing was not saved.
bool ExportWithholdingSettlementXml(core::TExtInfotext& protocol, const TWithholdingPaths& paths,
                                    const std::string& export_folder = {});

}  // namespace pel::filings::withholding
