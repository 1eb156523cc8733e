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
  if (code == kCorrective) return value != 0 ? "A" : "N";
  if (code == kPensionKind) {
    for (const PensionCode& p : kPensionCodes)
      if (text == p.number) return p.letter;
    return {};
  }
  return text;
}

void TOlderAttachmentItems::SetItem(int code, const std::string& text) {
  const int older = dpn::OlderAttachmentItemCode(code);
  if (older == 0) return;
  std::string stored = text;
  if (code == kPensionKind) {
    stored = "0";
    for (const PensionCode& p : kPensionCodes)
      if (text == p.letter) stored = p.number;
  }
  (void)dpn::SetNoticeItemByCode(attachment_, older, stored);
}

}  // namespace pel::sickleave::sections
