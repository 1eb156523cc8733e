/*
 * Turns the XML of a filing into lines of text for display. ListSubmissionDetails is the way in:
 * it resets the results, has load convert the bytes to UTF-8 and parse them, and then picks one of
 * two dispatch tables by client, as the same kind number can mean different listings. The chosen
 * listing appends to the caller's lines through the shared TKindContext. Kinds from 26 up have no
 * field-by-field listing; list_generic gives them a heading and the XML itself, made readable by
 * RenderXmlAsLines.
 */
#include "clients/listing/SubmissionListing.h"

#include <array>
#include <exception>
#include <memory>

#include "clients/listing/ListingKinds.h"
#include "clients/listing/XmlListingDoc.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "records/dfd/cp_text.h"

namespace pel::clients::listing {

namespace detail {

// count must not be negative: the cast would turn it into a huge size and the string constructor
// would throw.
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }
std::string Blanks(int count) { return Repeat(' ', count); }
std::string Right(std::string_view text, int width) { return core::PadLeftToWidth(" ", text, width); }
std::string Left(std::string_view text, int width) { return core::PadRightToWidth(" ", text, width); }

}  // namespace detail

namespace {

using detail::Blanks;
using detail::TKindContext;

// Looks at the first 80 bytes, where the XML declaration stands, so that a "1250" in the data
// further on, say an amount, does not decide the encoding. A shorter text is searched whole.
bool mentions_1250(std::string_view text) {
  return text.substr(0, 80).find("1250") != std::string_view::npos;
}

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    // The lead byte gives the number of bytes to follow. C0 and C1 are refused because they could
    // only encode ASCII in two bytes, and values above F4 lie beyond the Unicode range. For "č",
    // C4 8D, more is 1 and i moves on by 2.
    if ((c & 0xE0) == 0xC0 && c >= 0xC2) more = 1;
    else if ((c & 0xF0) == 0xE0) more = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4) more = 3;
    else return false;
    // Has to come before the loop, which reads up to s[i + more]. With n = 5 a two-byte lead at i
    // = 4 gives 5 >= 5 and the text is refused as cut off.
    if (i + static_cast<std::size_t>(more) >= n) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// The filing as UTF-8. A text that names windows-1250 near its start, or
// that is no valid UTF-8, is read as Windows-1250 (a short filing whose
// bytes are UTF-8 is not mis-read as single-byte).
std::string filing_as_utf8(std::string_view bytes) {
  // A Windows-1250 "č" is the byte E8, in UTF-8 the lead of a three-byte character. Followed by a
  // plain letter it fails valid_utf8, and the text is converted even without a declaration.
  if (!mentions_1250(bytes) && valid_utf8(bytes)) return std::string(bytes);
  return records::Cp1250ToUtf8(bytes);
}

// Both forms are kept because list_generic may print either the parsed document, formatted anew,
// or the source with its own line breaks.
struct TLoaded {
  std::unique_ptr<TListingDoc> doc;
  std::string source;  // UTF-8
};

bool load(std::string_view xml, const std::vector<std::string>* lines, TLoaded& loaded, std::string* error) {
  if (xml.empty() || lines == nullptr) {
    // An empty filing gets a message for the user; a missing line vector alone fails with an empty
    // error text.
    if (error != nullptr) *error = xml.empty() ? ListingErrorText("podání je prázdné") : std::string();
    return false;
  }
  loaded.source = filing_as_utf8(xml);
  std::string reason;
  loaded.doc = TListingDoc::Parse(loaded.source, reason);
  if (!loaded.doc) {
    if (error != nullptr) *error = ListingErrorText(reason);
    return false;
  }
  return true;
}

// Kinds 29 and 30 lie between these but are not among them. For the kinds named here list_generic
// prints the formatted document whatever the encoding test says.
bool is_labour_office_kind(int kind) { return kind == 26 || kind == 27 || kind == 28 || (kind >= 31 && kind <= 33); }

void append(std::vector<std::string>& out, std::vector<std::string>&& more) {
  for (auto& l : more) out.push_back(std::move(l));
}

void list_generic(TKindContext& c, int kind, const TLoaded& loaded, bool utf8, std::string& request_id) {
  const std::string sep(kMainSeparator);
  // A lambda, so that formatting happens only after the root tests of a kind have passed.
  const auto rendered = [&] {
    if (is_labour_office_kind(kind) || utf8) return RenderXmlAsLines(loaded.doc->FormattedUtf8());
    return RenderXmlAsLines(loaded.source);
  };
  const auto has_root = [&](std::string_view name) { return FindFrom(c.root, name); };
  const auto titled = [&](std::string_view name, int before, std::string_view title) {
    if (has_root(name) == nullptr) return;
    c.out(Blanks(before) + std::string(title) + Blanks(32));
    c.out(sep);
    append(c.out.lines, rendered());
  };
  switch (kind) {
    case 26: {
      XmlNode* r = has_root("PoskytnutiPrijmuRequest");
      if (r == nullptr) return;
      request_id = ElementText(FindBelow(r, "UUID"));
      c.out("Elektronické podání - Příjmy zaměstnanců pro ÚP: ");
      c.out(sep);
      c.out("Počet odesílaných položek : 1");
      c.out(sep);
      append(c.out.lines, rendered());
      return;
    }
    case 27:
    case 28:
    case 31:
    case 32:
    case 33: {
      // The identifier is handed back in request_id. Kinds 27 and 31 have it under "CizInformace",
      // the others under "CizSdeleni", and 32 and 33 fall back to their own element when that
      // gives nothing.
      if (kind == 27 || kind == 31) {
        request_id = ElementText(FindBelow(FindFrom(c.root, "CizInformace"), "idPozadavku"));
      } else {
        request_id = ElementText(FindBelow(FindFrom(c.root, "CizSdeleni"), "idPozadavku"));
        // The notices of a start or an end may carry their identifier under
        // their own element only; without it the envelope would go out with
        // no request to answer.
        if (request_id.empty() && kind != 28)
          request_id = ElementText(
              FindBelow(FindFrom(c.root, kind == 32 ? "CizSdeleniNastup" : "CizSdeleniUkonceni"), "idPozadavku"));
      }
      c.out("Elektronické podání - Hlášení cizinců pro ÚP: ");
      c.out(sep);
      c.out("Počet odesílaných položek : ");
      c.out(sep);
      append(c.out.lines, rendered());
      return;
    }
    case 29: {
      XmlNode* r = has_root("NEMPRI");
      if (r == nullptr) return;
      c.out("Elektronické podání příloh k žádosti o dávku nemocenského pojištění (NEMPRI): ");
      // Counted after the title is written, so a filing without forms shows the title alone.
      const std::size_t forms = FindAllBelow(r, "datovaVeta").size();
      if (forms == 0) return;
      c.out(sep);
      c.out("Počet odesílaných položek : " + std::to_string(forms));
      c.out(sep);
      append(c.out.lines, rendered());
      return;
    }
    case 30: {
      if (has_root("PVPOJ") == nullptr) return;
      c.out("Elektronické přehledu o výši pojistného (PVPOJ): ");
      if (FindBelow(FindFrom(c.root, "pvpoj"), "prehled") == nullptr) return;
      c.out(sep);
      append(c.out.lines, rendered());
      return;
    }
    case 34: titled("jmhz", 35, "JMHZ"); return;
    case 35: titled("DZMH", 35, "DZMH"); return;
    case 36: titled("REGZEC", 23, "Registrace zaměstnance"); return;
    case 37: titled("REGZELDOPL", 23, "Registrace zaměstnavatele"); return;
    case 38: titled("PREZEC", 23, "PředRegistrace zaměstnance"); return;
    default: return;
  }
}

void list_efiling_kind(TKindContext& c, int kind, const TLoaded& loaded, bool utf8, std::string& request_id) {
  switch (kind) {
    case 0: return;
    case 1: detail::ListSheetsBefore2009(c); return;
    case 2: detail::ListRegistrations(c); return;
    case 3: detail::ListSheets2009(c); return;
    case 4:
    case 22: detail::ListEmploymentNotices(c); return;
    case 8:
    case 12:
    case 14:
    case 15:
    case 16:
    case 18: detail::ListSickBenefitAttachment(c); return;
    case 17: detail::ListSickLeaveQuery(c); return;
    case 19: detail::ListEndOfSickLeave(c); return;
    case 24: detail::ListPremiumDiscountNotice(c); return;
    case 25: detail::ListWorkAgreementIncome(c); return;
    default:
      // Kinds from 26 up are generic. What remains is 5 to 7, 9 to 11, 13, 20, 21 and 23, and
      // these go to the premium statement; a new kind below 26 lands there too unless it gets its
      // own case.
      if (kind >= 26) {
        list_generic(c, kind, loaded, utf8, request_id);
        return;
      }
      detail::ListPremiumStatement(c, kind);
  }
}

// The numbers do not match list_efiling_kind throughout: 18 is the sick-leave query here and the
// attachment there. There is no generic branch, so request_id stays empty for this client.
void list_sick_leave_client_kind(TKindContext& c, int kind) {
  switch (kind) {
    case 0: return;
    case 1: detail::ListSheetsBefore2009(c); return;
    case 2: detail::ListRegistrations(c); return;
    case 3: detail::ListSheets2009(c); return;
    case 4: detail::ListEmploymentNotices(c); return;
    case 8:
    case 12:
    case 14:
    case 15:
    case 16: detail::ListSickBenefitAttachment(c); return;
    case 17:
    case 18: detail::ListSickLeaveQuery(c); return;
    case 19:
      c.out("Dotaz na ostatní dávky pracovní neschopnosti");
      c.out("zatím nezpracováno");
      return;
    default: detail::ListPremiumStatement(c, kind);
  }
}

}  // namespace

// Converts as load does but hands on the parser's reason unwrapped; a null result means that
// parsing failed.
std::unique_ptr<TListingDoc> LoadFilingForListing(std::string_view xml, std::string& error) {
  return TListingDoc::Parse(filing_as_utf8(xml), error);
}

std::string ListingErrorText(const std::string& reason) {
  return "Obsah podání nelze zobrazit, soubor není platný dokument XML (" + reason + ").";
}

// Judges by length and declaration, not by validity: 80 bytes give false, 81 without "1250" near
// the start give true. The result only chooses what list_generic renders.
bool LooksLikeUtf8(std::string_view text) { return text.size() >= 81 && !mentions_1250(text); }

bool ListSubmissionDetails(std::string_view xml, std::vector<std::string>* lines, int kind, bool& data_error,
                           std::string& request_id, const TListingOptions& options, std::string* error) {
  // Reset before the first return, so that a failed call leaves no values from an earlier one.
  data_error = false;
  request_id.clear();
  if (error != nullptr) error->clear();
  TLoaded loaded;
  if (!load(xml, lines, loaded, error)) return false;
  const bool older = options.client == TListingClient::SickLeave;
  // A kind outside the client's range is no error: the call succeeds and adds no lines.
  if (kind < 0 || kind > (older ? kHighestSickLeaveClientKind : kHighestSubmissionKind)) return true;
  // A copy, because the options are const and a missing handler has to be filled in for
  // check_house_number, which calls it untested.
  TListingOptions effective = options;
  if (!effective.show_message)
    effective.show_message = [](const std::string& text) { core::ShowInfoBox(text, 'W'); };
  TKindContext c{loaded.doc->Root(), detail::TOut{*lines}, data_error, effective};
  try {
    if (older)
      list_sick_leave_client_kind(c, kind);
    else
      list_efiling_kind(c, kind, loaded, LooksLikeUtf8(xml), request_id);
  } catch (const std::exception&) {
    // What was listed until then stays; the filing itself is untouched.
  }
  // True means that the filing was parsed; the listing may still be empty, or cut short by an
  // exception.
  return true;
}

std::vector<std::string> RenderXmlAsLines(std::string_view text) {
  static const std::array<std::string_view, 10> kDeclarations = {
      R"(?xml version="1.0" encoding="UTF-8" standalone="yes"?:)",
      R"(??xml version="1.0" encoding="UTF-8" standalone="yes"?:)",
      R"(?xml version="1.0" encoding="Windows-1250" standalone="yes"?:)",
      R"(??xml version="1.0" encoding="Windows-1250" standalone="yes"?:)",
      R"(?xml version="1.0" encoding="UTF-8"?:)",
      R"(??xml version="1.0" encoding="utf-8"?:)",
      R"(?xml version="1.0" encoding="Windows-1250"?:)",
      R"(??xml version="1.0" encoding="UTF-8"?:)",
      R"(??xml version="1.0"  encoding="UTF-8"?:)",
      R"(??xml version="1.0" encoding="Windows-1250"?:)",
  };
  std::vector<std::string> out;
  // A byte-order mark shows as the "?" it becomes in a single-byte text.
  std::string bom_free;
  // bom_free is declared outside this block because text becomes a view of it and is read until
  // the end of the function.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    bom_free = "?" + std::string(text.substr(3));
    text = bom_free;
  }
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    const std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (end == std::string_view::npos) {
      pos = text.size();
    } else {
      pos = end + 1;
      // A CR LF pair counts as one break, so "a\r\nb" gives two lines and not three. A break at
      // the very end adds no empty line.
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    std::string_view cut = raw;
    // The line ends at its first closing tag: "<fir>Jan</fir>" is cut to "<fir>Jan<" and becomes
    // "fir: Jan". Whatever follows on the same line is dropped, and a line with just a closing tag
    // becomes blank.
    const std::size_t close = cut.find("</");
    if (close != std::string_view::npos) cut = cut.substr(0, close + 1);
    std::string line;
    line.reserve(cut.size() + 8);
    for (char ch : cut) {
      if (ch == '>')
        line += ": ";
      else if (ch != '<')
        line.push_back(ch);
    }
    if (first) {
      first = false;
      const std::string trimmed = core::TrimSpaces(line);
      for (std::string_view d : kDeclarations)
        if (trimmed == d) {
          // The declaration is blanked and not removed, so the output still has one line for each
          // line of the text.
          line.clear();
          break;
        }
    }
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace pel::clients::listing
