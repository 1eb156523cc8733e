#pragma once
// Where a notice record of either generation keeps the doctor, the
// addresses of stay and the sections of permitted outings: one shape, each
// generation with its own places.

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/text/S_STR.h"
#include "platform/bytes/field.h"

namespace pel::sickleave {

// The doctor who issued, confirmed or decided (or took a care over), and
// the provider's address: the fields of the image (or of its doctor view)
// that hold them.
struct DoctorFields {
  platform::StoredTextField provider, name, street, house, orientation, town, postcode, country;
};

// The doctor's texts in their order (that of their items).
[[nodiscard]] constexpr std::array<platform::StoredTextField, 8> DoctorTexts(const DoctorFields& d) {
  return {d.provider, d.name, d.street, d.house, d.orientation, d.town, d.postcode, d.country};
}

// Whether a notice names its doctor: any of the doctor's texts more than
// blanks.
template <class Image>
[[nodiscard]] bool NamesDoctor(const Image& image, const DoctorFields& d) {
  for (const platform::StoredTextField& f : DoctorTexts(d)) {
    if (!core::TrimSpaces(image.text(f)).empty()) return true;
  }
  return false;
}

// The texts of one address of stay of a start, a change or a current state
// (the days it holds from and to are dated fields of their own).
struct StayAddressFields {
  platform::StoredTextField street, house, orientation, town, supplement, postcode, country;
};

// One section of permitted outings: its dates and six intervals, each the
// time from and the time to (3 bytes each: hour, minute, second).
struct OutingSectionLayout {
  std::size_t from, to, intervals;
};
inline constexpr std::size_t kOutingIntervals = 6;
[[nodiscard]] constexpr std::size_t OutingTimeOf(const OutingSectionLayout& section, std::size_t interval, bool to) {
  return section.intervals + 6 * interval + (to ? 3 : 0);
}

// The byte after a field (after the last element of an array).
template <platform::FieldConstant F>
inline constexpr std::size_t kFieldEnd = [] {
  std::size_t end = F::kOffset + F::kWidth;
  for (const auto& d : F::kDims) end += static_cast<std::size_t>(d.count - 1) * d.stride;
  return end;
}();

// The bytes of a record from the first byte of `first` to the last of
// `last`, taken over as `from` holds them: the merges of notices take over
// runs of neighbouring fields.
template <class Image, platform::FieldConstant F, platform::FieldConstant L>
void CopyFields(Image& to, const Image& from, const F&, const L&) {
  static_assert(F::kOffset < kFieldEnd<L>, "a run ends after it begins");
  const auto source = from.Span();
  std::copy(source.begin() + static_cast<std::ptrdiff_t>(F::kOffset),
            source.begin() + static_cast<std::ptrdiff_t>(kFieldEnd<L>),
            to.Span().begin() + static_cast<std::ptrdiff_t>(F::kOffset));
}
template <class Image, platform::FieldConstant F>
void CopyField(Image& to, const Image& from, const F& field) {
  CopyFields(to, from, field, field);
}

}  // namespace pel::sickleave
