#pragma once
// The one switch between the two generations of the sick-leave prints: the
// print code is written once over the 2025 item codes, and a generation
// answers them with its own codes, its own record fields and its own part
// of a case.

#include <cstddef>
#include <string>

#include "core/dates/S_DATE.h"
#include "sickleave/prints/PrintItems.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::prints {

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
  [[nodiscard]] static core::TYPHODMINSEK OutingTime(const Notice& n, int place, int interval, bool to) {
    return to ? n.Fields().get(sickleave::dpn25::OUTING_TIME_TO, place, interval)
              : n.Fields().get(sickleave::dpn25::OUTING_TIME_FROM, place, interval);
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
  [[nodiscard]] static core::TYPHODMINSEK OutingTime(const OlderNotice& n, int place, int interval, bool to) {
    return to ? n.Fields().get(sickleave::dpn::OUTING_TIME_TO, place, interval)
              : n.Fields().get(sickleave::dpn::OUTING_TIME_FROM, place, interval);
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

}  // namespace pel::sickleave::prints
