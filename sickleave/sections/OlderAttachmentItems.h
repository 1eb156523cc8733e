#pragma once
// The older attachment record as the attachment tab reads and writes it:
// the tab asks by the 2025 attachment's codes, the older record answers by
// its own (OlderAttachmentItemCode); the kind of pension, a letter code on
// the tab, is the older record's number, and the corrective filing its byte.

#include <string>

#include "sickleave/records/DpnRecord.h"
#include "sickleave/sections/ItemRecord.h"

namespace pel::sickleave::sections {

class TOlderAttachmentItems final : public TItemRecord {
 public:
  explicit TOlderAttachmentItems(dpn::Type_Dpn_obj& attachment) : attachment_(attachment) {}
  [[nodiscard]] std::string Item(int code) const override;
  // A code the older attachment has no place for, and a text its field
  // cannot take, leave the record as it was.
  void SetItem(int code, const std::string& text) override;

 private:
  dpn::Type_Dpn_obj& attachment_;
};

}  // namespace pel::sickleave::sections
