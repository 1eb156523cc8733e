/*
 * Presents older attachments and end notices under the newer item codes. Each read or write first
 * maps the code to its older counterpart, then goes through the shared notice-item functions on
 * the wrapped record. A code without a counterpart reads as empty text and ignores writes. Only
 * the attachment view also converts values; the end notice passes texts through unchanged.
 */
#include "sickleave/sections/OlderAttachmentItems.h"

#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::sections {

namespace {

constexpr int kPensionKind = 12525, kCorrective = 12607;

// The tab's pension codes and the numbers the older attachment's builder
// stores for them.
struct PensionCode {
  const char* letter;
  const char* number;
};
constexpr PensionCode kPensionCodes[] = {{"N", "0"}, {"S", "1"}, {"I1", "8"}, {"I3", "2"}};

}  // namespace

std::string TOlderAttachmentItems::Item(int code) const {
  const int older = dpn::OlderAttachmentItemCode(code);
  std::string text;
  double value = 0;
  if (older == 0 || !dpn::NoticeItemByCode(attachment_, older, text, value)) return {};
  // Decided by the numeric value, not the text, so any nonzero number reads as checked.
  if (code == kCorrective) return value != 0 ? "A" : "N";
  if (code == kPensionKind) {
    for (const PensionCode& p : kPensionCodes)
      if (text == p.number) return p.letter;
    // A stored number outside the table shows as empty, not as "N".
    return {};
  }
  return text;
}

void TOlderAttachmentItems::SetItem(int code, const std::string& text) {
  const int older = dpn::OlderAttachmentItemCode(code);
  if (older == 0) return;
  std::string stored = text;
  if (code == kPensionKind) {
    // Text matching no letter, empty included, is stored as "0", the number of "N".
    stored = "0";
    for (const PensionCode& p : kPensionCodes)
      if (text == p.letter) stored = p.number;
  }
  (void)dpn::SetNoticeItemByCode(attachment_, older, stored);
}

int TOlderEndNoticeItems::OlderCode(int code25) {
  struct Run {
    int from, to, older;
  };
  // Runs must not overlap, since the first match wins. 12407 and 12408 map in swapped order, so
  // they cannot share a run.
  static constexpr Run kRuns[] = {
      {12319, 12319, 11550},  // incapacity until
      {12399, 12406, 11551},  // who reports to the day of return; 12400 has no place
      {12407, 12407, 11560}, {12408, 12408, 11559}, {12409, 12409, 11586}, {12412, 12412, 11585},
      {12413, 12424, 11561}, {12425, 12436, 11573},
  };
  for (const Run& r : kRuns)
    if (code25 >= r.from && code25 <= r.to) return code25 == 12400 ? 0 : r.older + code25 - r.from;
  return 0;
}

std::string TOlderEndNoticeItems::Item(int code) const {
  const int older = OlderCode(code);
  std::string text;
  double value = 0;
  if (older == 0 || !dpn::NoticeItemByCode(end_, older, text, value)) return {};
  return text;
}

void TOlderEndNoticeItems::SetItem(int code, const std::string& text) {
  const int older = OlderCode(code);
  if (older != 0) (void)dpn::SetNoticeItemByCode(end_, older, text);
}

}  // namespace pel::sickleave::sections
