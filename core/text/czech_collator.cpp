#include "core/text/czech_collator.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

namespace pel::core {

namespace {
// Made on first use and kept to the end of the run; it holds no data of the run.
std::unique_ptr<CzechCollator> g_czech_collator;
}  // namespace

struct CzechCollator::Impl {
  std::unique_ptr<icu::Collator> collator;
};

CzechCollator::CzechCollator() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->collator.reset(icu::Collator::createInstance(icu::Locale("cs", "CZ"), status));
  if (U_FAILURE(status)) impl_->collator.reset();
}

CzechCollator::~CzechCollator() = default;

int CzechCollator::compare(std::string_view a, std::string_view b) const {
  if (!impl_->collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = impl_->collator->compareUTF8(
      icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string CzechCollator::sort_key(std::string_view text) const {
  if (!impl_->collator) return std::string(text);
  const icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string key(static_cast<std::size_t>(u.length()) * 4 + 16, '\0');
  auto* bytes = reinterpret_cast<uint8_t*>(key.data());
  int32_t n = impl_->collator->getSortKey(u, bytes, static_cast<int32_t>(key.size()));
  if (n > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<std::size_t>(n));
    n = impl_->collator->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), n);
  }
  // Without the closing zero byte.
  key.resize(n > 0 ? static_cast<std::size_t>(n - 1) : 0);
  return key;
}

const CzechCollator& SharedCzechCollator() {
  if (!g_czech_collator) g_czech_collator = std::make_unique<CzechCollator>();
  return *g_czech_collator;
}

}  // namespace pel::core
