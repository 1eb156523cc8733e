#pragma once
// The monthly tax-bonus request as a whole for the forms, and its
// electronic filing DPZMB1 (verzePis 02.04).

#include <string>
#include <vector>

#include "filings/tax/BonusRequest.h"

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::tax {

class TZastresMesDanBon_obj {
 public:
  TZastresMesDanBon_obj() = default;
  TZastresMesDanBon_obj(std::string new_path, std::string edited_path)
      : bonus_(std::move(new_path), std::move(edited_path)) {}

  [[nodiscard]] std::uint8_t Load() { return bonus_.Load(); }
  [[nodiscard]] TMesDanBon_obj& Bonus() { return bonus_; }
  void SetProtocol(core::TExtInfotext* protocol) { protocol_ = protocol; }

  // The filing's bytes (Windows-1250, CR LF).
  [[nodiscard]] std::string XmlBytes() const;
  // Writes no file while an attribute the schema requires has no value
  // (the office as the code list's number, 0 for none it knows): the error
  // text and the protocol name them.
  [[nodiscard]] bool WriteXml(const std::string& path);
  // The names of the required attributes without a value, in filing order.
  [[nodiscard]] std::vector<std::string> MissingRequired() const;
  // The export with its protocol lines and, on failure, the error box.
  void ExportXml(const std::string& path);
  [[nodiscard]] const std::string& ErrorText() const { return error_text_; }

 private:
  TMesDanBon_obj bonus_;
  core::TExtInfotext* protocol_ = nullptr;
  std::string error_text_;
};

}  // namespace pel::filings::tax
