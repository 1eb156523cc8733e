/*
 * Turns an employee's stored report pages into one mail attachment. EmployeePages picks the pages
 * out of a data set and unpacks them; its result is the input of either BuildQjoAttachment, which
 * wraps them in a container, or BuildPdfAttachment, which hands them to the PDF writer. An empty
 * page list means "no attachment" all the way through: both builders answer it with nullopt.
 */
#include "printtemplates/MailAttachments.h"

#include <memory>

#include "core/archive/raw_deflate.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/PdfExport.h"

namespace pel::printtemplates {
namespace {

std::string or_unset(const std::string& name) { return name.empty() ? std::string("Nezadáno") : name; }

}  // namespace

std::vector<TByteStream> EmployeePages(const TQJFFileSetObject* set, long employee_id) {
  std::vector<TByteStream> pages;
  const auto add = [&](const TByteStream& member) -> bool {
    // An empty member, or one that fails to inflate, gives false, and the loop below then drops
    // the pages gathered so far: of three members with the second damaged, none is returned.
    if (member.empty()) return false;
    if (set && set->Packed) {
      try {
        pages.push_back(core::InflateRaw(member.data(), member.size()));
      } catch (const std::exception&) {
        return false;
      }
    } else {
      pages.push_back(member);
    }
    return true;
  };
  if (!set) return {};
  for (const int i : set->MembersOfItem(std::to_string(employee_id), true)) {
    const TByteStream* member = set->GetStream(i);
    if (!member || !add(*member)) return {};
  }
  return pages;
}

std::optional<TByteStream> BuildQjoAttachment(const std::vector<TByteStream>& pages, const MailAttachmentInfo& info) {
  if (pages.empty()) return std::nullopt;
  try {
    auto content = std::make_unique<TByteStream>();
    // A single page goes in bare, while two or more are first written as a data set, so the
    // content has two possible forms; QJOOPCNT below holds the page count, 1 for the bare form.
    if (pages.size() == 1) {
      *content = pages.front();
    } else {
      TQJFFileSetObject set;
      for (const TByteStream& p : pages) set.AddStream(std::make_unique<TByteStream>(p));
      if (!set.WriteToStream(*content, false, false)) return std::nullopt;
    }
    TQJOFileSetObject qjo;
    qjo.Password = info.password;
    // Follows the password, so an empty one gives a container marked as not enciphered.
    qjo.ContentEnciphered = !info.password.empty();
    qjo.Extension = ".emf";
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=" + info.output_name);
    qjo.Header->Add("QJOOWNER=" + info.employee_name);
    qjo.Header->Add("QJOOPOZN=" + info.period);
    qjo.Header->Add("QJOOPCNT=" + std::to_string(pages.size()));
    qjo.Header->Add("QJOFROM=" + or_unset(info.accountant));
    qjo.Content = std::move(content);
    qjo.Output = std::make_unique<TByteStream>();
    if (!qjo.SaveWithKeyMode(3)) return std::nullopt;
    return std::move(*qjo.Output);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<TByteStream> BuildPdfAttachment(const std::vector<TByteStream>& pages, const MailAttachmentInfo& info,
                                              std::string* error) {
  if (pages.empty()) return std::nullopt;
  std::vector<std::string> metafiles;
  // Copied by range, not as C strings, so zero bytes inside a metafile are kept.
  for (const TByteStream& p : pages) metafiles.emplace_back(p.begin(), p.end());
  reportengine::TPdfExportSettings s;
  s.password = info.password;
  s.as_images = info.pdf_as_image;
  s.for_signing = info.for_signing;
  s.author = or_unset(info.accountant);
  s.title = "KOVRA, s.r.o. - sestava " + info.period;
  s.subject = "Sestava zaměstnance " + info.employee_name;
  // Each sheet is the page at the margins it was laid out for, as the
  // printer form prints it: a text the layout placed into the margin
  // stays whole.
  const auto& ps = reportengine::PageSettings();
  s.left_margin = ps.left;
  s.top_margin = ps.top;
  s.right_margin = ps.right;
  s.bottom_margin = ps.bottom;
  std::string out;
  if (!reportengine::WriteMetafilePdf(metafiles, s, out, error)) return std::nullopt;
  return TByteStream(out.begin(), out.end());
}

}  // namespace pel::printtemplates
