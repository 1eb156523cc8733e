#include "base/files/FileLabel.h"

#include "platform/bytes/field.h"

namespace pel::base {

namespace {
// The in-memory bytes 8 to 11 as one number, in the order the label stores
// its 32-bit value, so a label read and written again keeps its bytes.
using ExtraWord = ::platform::LeCodec<std::uint32_t>;
}  // namespace

std::uint32_t TFileLabel::ExtraValue() const { return ExtraWord::Read(Extra.data(), ExtraWord::kWidth); }
void TFileLabel::SetExtraValue(std::uint32_t value) { ExtraWord::Write(Extra.data(), ExtraWord::kWidth, value); }

}  // namespace pel::base
