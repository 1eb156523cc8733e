/*
 * Reads the XML answer files of a folder and enters the identifiers they carry into the caller's
 * rows, with a protocol line for each complete item. ReadRegistrationAnswers lists the files and
 * wraps MatchRegistrationRows as the matcher; ImportRegistrationAnswerFile parses one file, finds
 * its items and hands each triple to the matcher, whose number picks the protocol line. A parse
 * failure travels up as TRegistrationFileError and ends the run. Rows are changed in memory only,
 * and changes from files read before a failure stay.
 */
#include "codelists/engine/RegistrationAnswers.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

// Ignores case for the letters A to Z only and independently of the locale; other bytes, such as
// those of accented UTF-8 letters, must be equal.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string_view NameOf(const xmlChar* name) {
  // A string_view must not be built from a null pointer, so a missing name becomes an empty one.
  return name == nullptr ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(name));
}

// The local name, or the prefix and the local name, equal to the name asked.
bool NodeNamed(const xmlNode* node, std::string_view name) {
  const std::string_view local = NameOf(node->name);
  if (SameName(local, name)) return true;
  if (node->ns == nullptr || node->ns->prefix == nullptr) return false;
  // Asking for "Item" finds the element under any prefix, asking for "a:Item" finds it only with
  // the prefix a.
  return SameName(std::string(NameOf(node->ns->prefix)) + ":" + std::string(local), name);
}

bool ElementNamed(const xmlNode* node, std::string_view name) {
  return node != nullptr && node->type == XML_ELEMENT_NODE && NodeNamed(node, name);
}

// Searches depth first together with FindFirstXmlElement: the whole subtree of one child is
// searched before its next sibling, so the first hit in document order wins. The node itself is
// not tested here.
xmlNode* FindBelow(xmlNode* node, std::string_view name) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (xmlNode* hit = FindFirstXmlElement(child, name)) return hit;
  }
  return nullptr;
}

void SayRegistrationAnswers(const std::string& text, char kind) { platform::show_message(platform::kInfoCaption, text, kind); }

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
// Freeing the parser context does not free the document it produced, so each has its own owner and
// the document can outlive the context.
struct CtxtFree {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// Parses without network, without DTD loading and without entity
// substitution (entity references stay nodes of their own, whose text is
// never read); the parser's own message on failure.
std::unique_ptr<xmlDoc, DocFree> ParseAnswerFile(const std::string& file_name) {
  std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
  if (!ctxt) throw TRegistrationFileError("Nelze načíst soubor " + file_name);
  // The two last options only keep libxml2 from printing; the error is still recorded in the
  // context and read below.
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadFile(ctxt.get(), file_name.c_str(), nullptr, kOptions));
  if (!doc || !ctxt->wellFormed) {
    // The error record belongs to the context, so its text is copied into a string before the
    // throw releases the context.
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    std::string message = e != nullptr && e->message != nullptr ? core::TrimSpaces(e->message) : std::string();
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    if (message.empty()) message = "XML dokument není správně utvořen";
    if (e != nullptr && e->line > 0) message += " (řádek " + std::to_string(e->line) + ")";
    throw TRegistrationFileError(file_name + ": " + message);
  }
  return doc;
}

// The key for comparing birth numbers: without leading zeros "012345" and "12345" are the same.
std::string BirthKey(std::string_view text) { return core::TrimLeadingZeros(core::TrimSpaces(text)); }

}  // namespace

// "123;45;6" gives 123, 45 and 6. A text without a semicolon fills only the birth number, and
// anything after the second semicolon, further semicolons included, goes into `id_ppv`.
TRegistrationIdentifier SplitRegistrationIdentifier(std::string_view text) {
  TRegistrationIdentifier out;
  const std::string whole = core::TrimSpaces(text);
  const std::size_t first = whole.find(';');
  out.birth_number = core::TrimSpaces(std::string_view(whole).substr(0, first));
  if (first == std::string::npos) return out;
  const std::size_t second = whole.find(';', first + 1);
  out.oic = core::TrimSpaces(std::string_view(whole).substr(first + 1, second == std::string::npos
                                                                             ? std::string::npos
                                                                             : second - first - 1));
  if (second != std::string::npos) out.id_ppv = core::TrimSpaces(std::string_view(whole).substr(second + 1));
  return out;
}

xmlNode* FindFirstXmlElement(xmlNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  if (ElementNamed(node, name)) return node;
  return FindBelow(node, name);
}

// Matches nested inside a match are collected too, in document order. The list is appended to, not
// cleared, which lets the import gather items from several children.
void CollectXmlElements(xmlNode* node, std::string_view name, std::vector<xmlNode*>& list) {
  if (node == nullptr) return;
  if (ElementNamed(node, name)) list.push_back(node);
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) CollectXmlElements(child, name, list);
  }
}

std::string GetXmlAttributeValue(xmlNode* node, std::string_view name) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE) return {};
  for (xmlAttr* a = node->properties; a != nullptr; a = a->next) {
    // The cast works because libxml2 lays out attributes and nodes alike up to and including `ns`,
    // and NodeNamed reads nothing beyond that. Node fields such as `content` must not be read
    // through it.
    if (!NodeNamed(reinterpret_cast<const xmlNode*>(a), name)) continue;
    std::string value;
    // Only the literal text: an entity reference is never expanded.
    for (const xmlNode* c = a->children; c != nullptr; c = c->next) {
      if (c->type == XML_TEXT_NODE && c->content != nullptr) value += reinterpret_cast<const char*>(c->content);
    }
    return value;
  }
  // A missing attribute and an empty one give the same empty text; the import then skips the item
  // as incomplete.
  return {};
}

bool ImportRegistrationAnswerFile(const std::string& file_name, std::vector<core::TDisplayLine>& protocol,
                                  const TRegistrationMatcher& matcher) {
  if (!matcher || !core::FileMaskExists(file_name)) return false;
  const auto doc = ParseAnswerFile(file_name);
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr) return false;
  xmlNode* result = FindFirstXmlElement(root, "ProcessingResult");
  // Without a "ProcessingResult" element the search for "Details" starts at the root instead.
  xmlNode* details = FindFirstXmlElement(result != nullptr ? result : root, "Details");
  if (details == nullptr) return false;
  std::vector<xmlNode*> items;
  // Items below "Details" only: the element itself is no item.
  for (xmlNode* child = details->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) CollectXmlElements(child, "Item", items);
  }
  for (xmlNode* item : items) {
    const TRegistrationIdentifier id = SplitRegistrationIdentifier(GetXmlAttributeValue(item, "identifier"));
    // An item lacking any of the three parts is passed over without a protocol line.
    if (id.birth_number.empty() || id.oic.empty() || id.id_ppv.empty()) continue;
    const int answer = matcher(id.birth_number, id.oic, id.id_ppv);
    const std::string tail = " (OIČ: " + id.oic + ", IDPPV: " + id.id_ppv + ")";
    const std::string head = "Rodné číslo: " + id.birth_number;
    // The numbers are those of MatchRegistrationRows: -1 several rows, 0 no row, 1 values already
    // there, and 2, taken by the default branch, values entered.
    switch (answer) {
      case -1:
        protocol.push_back({head + " nelze jednoznačně přiřadit" + tail, core::TextStyle::Error});
        break;
      case 0:
        protocol.push_back({head + " nenalezeno" + tail, core::TextStyle::Error});
        break;
      case 1:
        protocol.push_back({head + " už bylo nahráno dřív" + tail, core::TextStyle::Plain});
        break;
      default:
        protocol.push_back({head + " OK nahráno" + tail, core::TextStyle::Plain});
        break;
    }
  }
  // True tells that the file held items, not that any of them was matched.
  return !items.empty();
}

int MatchRegistrationRows(std::vector<TRegistrationRow>& rows, const std::string& birth_number,
                          const std::string& oic, const std::string& id_ppv) {
  const std::string key = BirthKey(birth_number);
  if (key.empty()) return 0;
  TRegistrationRow* hit = nullptr;
  for (TRegistrationRow& row : rows) {
    if (BirthKey(row.birth_number) != key) continue;
    // A second row with the same key ends the search before anything is written, so the rows of an
    // ambiguous birth number stay as they were.
    if (hit != nullptr) return -1;
    hit = &row;
  }
  if (hit == nullptr) return 0;
  bool changed = false;
  // The cell is trimmed for the comparison, so mere padding does not count as a change. The
  // arguments are compared as given and should come trimmed, as SplitRegistrationIdentifier
  // delivers them.
  if (core::TrimSpaces(hit->oic) != oic) hit->oic = oic, changed = true;
  if (core::TrimSpaces(hit->id_ppv) != id_ppv) hit->id_ppv = id_ppv, changed = true;
  if (changed) hit->changed = true;
  return changed ? 2 : 1;
}

TRegistrationImport ReadRegistrationAnswers(const std::string& folder, std::vector<TRegistrationRow>& rows,
                                            std::vector<core::TDisplayLine>& protocol) {
  TRegistrationImport run;
  std::vector<std::string> names;
  try {
    names = core::ListDirEntries(folder, "*.xml", core::ExpandKind::Files);
  } catch (const std::exception&) {
    SayRegistrationAnswers("Nelze přidat seznam xml přijatých registrací, kontaktujte Kovra, s.r.o.", 'E');
    return run;
  }
  if (names.empty()) {
    SayRegistrationAnswers("Nové soubory přijatých registrací nenalezeny.", 'I');
    return run;
  }
  std::sort(names.begin(), names.end());
  run.files = static_cast<int>(names.size());
  protocol.push_back({"Zahájen import registrací do mezd.", core::TextStyle::Main});
  protocol.push_back({"Počet importovaných souborů : " + std::to_string(run.files), core::TextStyle::Info});
  // The matcher holds `rows` by reference, so each file sees the values entered by the files
  // before it: the same triple answers 2 the first time and 1 afterwards.
  const TRegistrationMatcher matcher = [&rows](const std::string& b, const std::string& o, const std::string& i) {
    return MatchRegistrationRows(rows, b, o, i);
  };
  const std::string dir = core::FolderPath(folder);
  // Files are taken from the highest name to the lowest. When two of them carry different
  // identifiers for one birth number, the values from the lower name are entered last and remain.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    try {
      (void)ImportRegistrationAnswerFile(dir + *it, protocol, matcher);
    } catch (const TRegistrationFileError& e) {
      run.failure = e.what();
      SayRegistrationAnswers(run.failure, 'E');
      return run;
    }
  }
  // Reached only when no file failed to parse; the three earlier returns leave without setting it.
  run.read = true;
  return run;
}

}  // namespace pel::codelists
