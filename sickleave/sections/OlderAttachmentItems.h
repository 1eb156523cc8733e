#pragma once
// The older attachment and end notice records as the attachment tab and the
// end notice section read and write them: the sections ask by the 2025
// records' codes, the older record answers by its own. Of the attachment
// (OlderAttachmentItemCode) the kind of pension, a letter code on the tab,
// is the older record's number, and the corrective filing its byte.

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

// The employer's end report of an older end notice: who reports, the issue
// date, the corrective report, the titles, the return to work, the hours
// of the last day, whether the employee worked that day, the reason for a
// paper report and the twelve periods worked.
class TOlderEndNoticeItems final : public TItemRecord {
 public:
  explicit TOlderEndNoticeItems(dpn::Type_Dpn_obj& end) : end_(end) {}
  [[nodiscard]] std::string Item(int code) const override;
  // A code the older end notice has no place for, and a text its field
  // cannot take, leave the record as it was.
  void SetItem(int code, const std::string& text) override;
  // The older code of a 2025 end notice code; 0 where the older record has
  // no place for it.
  [[nodiscard]] static int OlderCode(int code25);

 private:
  dpn::Type_Dpn_obj& end_;
};

}  // namespace pel::sickleave::sections
