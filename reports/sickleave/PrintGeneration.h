#pragma once
// The one switch between the two generations of the sick-leave prints: the
// print code is written once over the 2025 item codes, and a generation
// answers them with its own codes, its own record positions and its own
// part of a case.

#include <cstddef>
#include <string>

#include "reports/sickleave/PrintItems.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleaveprints {

template <class CaseType>
struct PrintGeneration;

template <>
struct PrintGeneration<Case> {
  using TCase = Case;
  using TCaseList = CaseList;
  using TNotice = Notice;
  using TNoticeList = NoticeList;
  static constexpr bool kOlder = false;
  [[nodiscard]] static int Code(int code) { return code; }
  [[nodiscard]] static const Notice* Component(const Case& c, int code, int selector) {
    return sickleave::dpn25::CaseComponentForCode(c, code, selector);
  }
  [[nodiscard]] static std::size_t OutingTimeAt(int place, std::size_t interval, bool to) {
    return sickleave::dpn25::OutingTimeAt(place, interval, to);
  }
  [[nodiscard]] static int ChangedAttributes(const Notice& n) {
    return n.Fields().u8(sickleave::dpn25::CHANGED_ATTRIBUTES);
  }
};

template <>
struct PrintGeneration<OlderCase> {
  using TCase = OlderCase;
  using TCaseList = OlderCaseList;
  using TNotice = OlderNotice;
  using TNoticeList = OlderNoticeList;
  static constexpr bool kOlder = true;
  [[nodiscard]] static int Code(int code) { return OlderItemCode(code); }
  [[nodiscard]] static const OlderNotice* Component(const OlderCase& c, int code, int selector) {
    return sickleave::dpn::CaseComponentForCode(c, OlderItemCode(code), selector);
  }
  [[nodiscard]] static std::size_t OutingTimeAt(int place, std::size_t interval, bool to) {
    return sickleave::dpn::OutingTimeAt(place, interval, to);
  }
  [[nodiscard]] static int ChangedAttributes(const OlderNotice& n) {
    return n.Fields().u8(sickleave::dpn::CHANGED_ATTRIBUTES);
  }
};

// The generation of a notice type.
template <class NoticeType>
struct NoticeGeneration;
template <>
struct NoticeGeneration<Notice> : PrintGeneration<Case> {};
template <>
struct NoticeGeneration<OlderNotice> : PrintGeneration<OlderCase> {};

}  // namespace pel::sickleaveprints
