/*
 * Validates XML against an XSD schema with libxml2 and turns what the library reports into
 * findings that carry a line, an element, an item number and a message. Both entry points, one for
 * bytes in memory and one for an open descriptor, go through Validated, which takes the parsed
 * schema from a process-wide cache and lets CollectFinding fill a sink while validation runs. The
 * item numbers come from a second, separate reading of the schema files for their annotations.
 * Failures before validation are returned as a finding too, so an empty result means the validator
 * returned 0.
 */
#include "xml/bindings/XmlSchemaCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/state/process_state.h"

namespace pel::xml {

namespace {

// The items the schema's documentation gives its elements, "(ID 10453)":
// by the name of the declaring element and the element's, and by the
// element's name alone where that names one item. An attribute's items
// stand under its element ("adr@pnu") or its named type ("#intlAdrType@pnu").
struct TSchemaItems {
  // Filled with emplace, so the first declaration met for a key wins.
  std::map<std::string, std::string> by_parent;  // "parent/name"
  // A set, so that repeats of one number count once while two different numbers show the name to
  // be ambiguous.
  std::map<std::string, std::set<std::string>> by_name;
  std::map<std::string, std::string> attributes;             // "scope@name"
  std::map<std::string, std::set<std::string>> types;        // element name: its named types
  // The order is what OfUser relies on: the position of an element here selects its number in the
  // type's list.
  std::map<std::string, std::vector<std::string>> users;     // named type: its elements in order

  // The parent's own entry goes first. By name alone, {10453} gives "10453", but {10453, 10460}
  // gives "" because the name does not tell which one is meant.
  [[nodiscard]] std::string Find(const std::string& parent, const std::string& name) const {
    if (const auto it = by_parent.find(parent + "/" + name); it != by_parent.end()) return it->second;
    const auto it = by_name.find(name);
    return it != by_name.end() && it->second.size() == 1 ? *it->second.begin() : std::string();
  }
  // The items of an element's attribute, "" unless its declarations agree.
  [[nodiscard]] std::string FindAttribute(const std::string& element, const std::string& name) const {
    // Gathers the item under the element itself and under each of its named types; the set
    // collapses equal numbers, so only a real disagreement leaves more than one.
    std::set<std::string> found;
    if (const auto it = attributes.find(element + "@" + name); it != attributes.end()) found.insert(it->second);
    if (const auto t = types.find(element); t != types.end()) {
      for (const std::string& type : t->second)
        if (const auto it = attributes.find("#" + type + "@" + name); it != attributes.end())
          found.insert(OfUser(it->second, type, element));
    }
    return found.size() == 1 ? *found.begin() : std::string();
  }
  // Of the items "10080, 10509" of a type's attribute the one of `element`,
  // where the type's elements are as many and in the same order.
  [[nodiscard]] std::string OfUser(const std::string& list, const std::string& type, const std::string& element) const {
    std::vector<std::string> numbers;
    // For "10080, 10509" the comma is at 5, so "10080" is taken and the search goes on at 7; no
    // further comma caps the end at 12, "10509" is taken, and 14 ends the loop.
    for (std::size_t from = 0; from <= list.size();) {
      const std::size_t comma = std::min(list.find(", ", from), list.size());
      numbers.push_back(list.substr(from, comma - from));
      from = comma + 2;
    }
    const auto it = users.find(type);
    // Positions can be matched only when there is one number for each element; otherwise the whole
    // list is returned rather than a wrong pick.
    if (numbers.size() < 2 || it == users.end() || it->second.size() != numbers.size()) return list;
    const auto at = std::find(it->second.begin(), it->second.end(), element);
    // With users {adr, adr2} and "10080, 10509", adr2 stands at position 1 and gets "10509".
    return at == it->second.end() ? list : numbers[static_cast<std::size_t>(at - it->second.begin())];
  }
};

// libxml2 keeps the prefix apart from the name, so xs:element and xsd:element both match
// "element".
bool IsXsd(const xmlNode* node, const char* local) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST local) != 0;
}

// xmlGetProp hands over a copy that must be freed here. A missing attribute and an empty one both
// come back as "", which the callers treat alike.
std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  if (value == nullptr) return {};
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

// The item number in a declaration's documentation, "" when none: the
// first "(ID n)" that gives a number. With `all`, every number of it, for
// an attribute of a type two elements share ("(ID 10082,10510)": "10082, 10510").
std::string DocumentedItem(xmlNode* element, bool all = false) {
  // Looks only at annotations directly under the declaration, so the number of a nested element is
  // not taken for that of its container.
  for (xmlNode* a = element->children; a != nullptr; a = a->next) {
    if (!IsXsd(a, "annotation")) continue;
    for (xmlNode* d = a->children; d != nullptr; d = d->next) {
      if (!IsXsd(d, "documentation")) continue;
      xmlChar* text = xmlNodeGetContent(d);
      if (text == nullptr) continue;
      const std::string doc(reinterpret_cast<const char*>(text));
      xmlFree(text);
      // An "(ID " with no digits after it is passed over and the search goes on from the next
      // character.
      for (std::size_t at = doc.find("(ID "); at != std::string::npos; at = doc.find("(ID ", at + 1)) {
        std::string numbers;
        std::size_t end = at + 4;
        while (end < doc.size() && doc[end] == ' ') ++end;
        while (end < doc.size() && doc[end] >= '0' && doc[end] <= '9') {
          const std::size_t from = end;
          while (end < doc.size() && doc[end] >= '0' && doc[end] <= '9') ++end;
          // The separator must stay ", ", as OfUser splits on exactly these two characters.
          numbers += (numbers.empty() ? "" : ", ") + doc.substr(from, end - from);
          // Without `all` the first number ends the scan: "(ID 10082,10510)" gives "10082".
          if (!all || end >= doc.size() || doc[end] != ',') break;
          ++end;
        }
        if (!numbers.empty()) return numbers;
      }
    }
  }
  return {};
}

// "tns:adrType" becomes "adrType", the form in which CollectItems names a type's scope, so that a
// reference and its definition meet under one key.
std::string WithoutPrefix(const std::string& qualified) {
  const std::size_t colon = qualified.find(':');
  return colon == std::string::npos ? qualified : qualified.substr(colon + 1);
}

// `parent` is the declaring element's name, `scope` the same or "#type" in
// a named complex type.
void CollectItems(xmlNode* node, const std::string& parent, const std::string& scope, TSchemaItems& items,
                  std::vector<std::string>& referenced) {
  // Walks depth first in document order, which gives `users` its order within a file. Each child
  // starts from fresh copies of the parent and scope, so one sibling's name does not leak into the
  // next.
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    std::string inner = parent;
    std::string inner_scope = scope;
    if (IsXsd(child, "element")) {
      const std::string name = Attribute(child, "name");
      if (!name.empty()) {
        const std::string item = DocumentedItem(child);
        if (!item.empty()) {
          // A top-level element has no parent and is found by its name alone.
          if (!parent.empty()) items.by_parent.emplace(parent + "/" + name, item);
          items.by_name[name].insert(item);
        }
        // Recorded even when the element has no item of its own, because its attributes may get
        // theirs through the type.
        if (const std::string type = WithoutPrefix(Attribute(child, "type")); !type.empty()) {
          items.types[name].insert(type);
          std::vector<std::string>& users = items.users[type];
          if (std::find(users.begin(), users.end(), name) == users.end()) users.push_back(name);
        }
        // Everything below now belongs to this element. A declaration without a name, such as a
        // reference, leaves the outer names in force.
        inner = name;
        inner_scope = name;
      }
    } else if (IsXsd(child, "attribute")) {
      const std::string name = Attribute(child, "name");
      const std::string item = name.empty() ? std::string() : DocumentedItem(child, true);
      // An attribute declared outside any element or named type has no scope to be found by and is
      // not recorded.
      if (!item.empty() && !scope.empty()) items.attributes.emplace(scope + "@" + name, item);
    } else if (IsXsd(child, "complexType") && !Attribute(child, "name").empty()) {
      // A named type may serve several elements, so its children get no parent key and are
      // recorded by name only, while its attributes go under "#type".
      inner.clear();
      inner_scope = "#" + Attribute(child, "name");
    } else if (IsXsd(child, "include") || IsXsd(child, "import") || IsXsd(child, "redefine")) {
      const std::string location = Attribute(child, "schemaLocation");
      if (!location.empty()) referenced.push_back(location);
    }
    CollectItems(child, inner, inner_scope, items, referenced);
  }
}

// Works through the schema and the files it refers to with a stack of pending paths; the results
// of all of them go into one set of maps.
TSchemaItems ReadSchemaItems(const std::string& xsd_path) {
  TSchemaItems items;
  std::set<std::string> seen;
  std::vector<std::string> pending{xsd_path};
  while (!pending.empty()) {
    // Normalised so that "a/../b.xsd" and "b.xsd" count as one file; together with `seen` this
    // ends the loop when schemas include each other.
    const std::string path = std::filesystem::path(pending.back()).lexically_normal().string();
    pending.pop_back();
    if (!seen.insert(path).second) continue;
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // A file that cannot be read merely contributes no items; the others are still read.
    if (doc == nullptr) continue;
    std::vector<std::string> referenced;
    if (xmlNode* root = xmlDocGetRootElement(doc); root != nullptr) CollectItems(root, {}, {}, items, referenced);
    xmlFreeDoc(doc);
    // A location is relative to the file that names it, not to the first schema.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const std::string& r : referenced) {
      // Locations with a scheme are left out, so only local files are opened.
      if (r.find("://") == std::string::npos) pending.push_back((folder / r).string());
    }
  }
  return items;
}

// A parsed schema kept for the run; read again when its file changed.
struct TLoadedSchema {
  // Owned by this object and freed in the destructor. Users hold the object by shared pointer, so
  // the schema lives until the last validation with it ends.
  xmlSchemaPtr schema = nullptr;
  std::string load_errors;
  TSchemaItems items;
  // -1 stands for a file that does not exist, a size no real file has.
  std::int64_t size = -1;
  std::int64_t modified = 0;
  ~TLoadedSchema() {
    if (schema != nullptr) xmlSchemaFree(schema);
  }
};

// Called by libxml2 for each schema error; the text is copied at once and ended with a line feed,
// so that the messages stay on lines of their own.
void CollectMessage(void* into, xmlErrorPtr error) {
  if (error == nullptr || error->message == nullptr) return;
  auto& text = *static_cast<std::string*>(into);
  text += error->message;
  if (text.empty() || text.back() != '\n') text += '\n';
}

// Returns the cached schema while the file's size and time are unchanged. A failed load is
// returned as well, with a null schema and its errors, so callers must test the schema.
std::shared_ptr<const TLoadedSchema> LoadSchema(const std::string& xsd_path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const TLoadedSchema>> loaded;
  struct stat st {};
  const bool exists = ::stat(xsd_path.c_str(), &st) == 0;
  const std::int64_t size = exists ? static_cast<std::int64_t>(st.st_size) : -1;
  // Kept in nanoseconds, so that two saves within one second can still be told apart.
  const std::int64_t modified = exists ? static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
  // Held during parsing too: threads asking for the same new schema wait and then find it in the
  // cache instead of parsing it again.
  const std::lock_guard lock(mutex);
  if (const auto it = loaded.find(xsd_path);
      it != loaded.end() && it->second->size == size && it->second->modified == modified)
    return it->second;
  auto fresh = std::make_shared<TLoadedSchema>();
  fresh->size = size;
  fresh->modified = modified;
  // A missing file leaves the parser null, and the null schema then takes the failure path below.
  if (xmlSchemaParserCtxtPtr parser = exists ? xmlSchemaNewParserCtxt(xsd_path.c_str()) : nullptr; parser != nullptr) {
    // Must be set before xmlSchemaParse, or the reasons for a failure would not reach load_errors.
    xmlSchemaSetParserStructuredErrors(parser, &CollectMessage, &fresh->load_errors);
    fresh->schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
  }
  if (fresh->schema == nullptr) {
    fresh->load_errors = "Schéma " + xsd_path + " nelze načíst.\n" + fresh->load_errors;
  } else {
    // A schema that parsed may still have left warnings; load_errors has content only when there
    // is no schema.
    fresh->load_errors.clear();
    fresh->items = ReadSchemaItems(xsd_path);
  }
  // A replaced entry is only released by the cache; a validation still running keeps its own
  // reference to it.
  loaded[xsd_path] = fresh;
  return fresh;
}

// "{namespace}name" shortened to "name" throughout a message; the braces of
// a pattern quoted ("[0-9A-F]{8}") hold no namespace and stay.
std::string WithoutNamespaces(std::string text) {
  // After an erase the search goes on from the same place, since the text has moved up; after a
  // kept pair it goes on from the closing brace.
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    // A colon or slash before the closing brace marks a namespace: "{urn:a}adr" becomes "adr",
    // while "{8}" has neither and stays.
    if (text.find_first_of(":/", open) < close) {
      text.erase(open, close - open + 1);
    } else {
      open = close;
    }
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The first name after `marker` in a message ("Element '", "Expected is ( ").
std::string NameAfter(const std::string& message, std::string_view marker) {
  const std::size_t at = message.find(marker);
  if (at == std::string::npos) return {};
  std::size_t from = at + marker.size();
  // The namespace is skipped before the end is sought, because its own colon would end the name
  // too early: "'{urn:a}adr'" gives "adr".
  if (from < message.size() && message[from] == '{') {
    const std::size_t close = message.find('}', from);
    if (close == std::string::npos) return {};
    from = close + 1;
  }
  std::size_t end = from;
  while (end < message.size() && message[end] != '\'' && message[end] != ' ' && message[end] != ',' &&
         message[end] != ')' && message[end] != ':')
    ++end;
  return message.substr(from, end - from);
}

// The items are borrowed from the loaded schema, which Validated keeps alive while the sink is in
// use.
struct TFindingSink {
  const TSchemaItems* items = nullptr;
  std::vector<TSchemaFinding> findings;
};

// Runs once for each error during validation. Everything needed is copied into the finding,
// because the error and its node do not outlast the document.
void CollectFinding(void* into, xmlErrorPtr error) {
  if (error == nullptr || error->message == nullptr) return;
  auto& sink = *static_cast<TFindingSink*>(into);
  TSchemaFinding finding;
  finding.line = error->line;
  const std::string message(error->message);
  std::string parent;
  if (error->node != nullptr) {
    const auto* node = static_cast<const xmlNode*>(error->node);
    // A value of an attribute: the finding is its element's.
    if (node->type == XML_ATTRIBUTE_NODE && node->parent != nullptr) node = node->parent;
    if (node->type == XML_ELEMENT_NODE && node->name != nullptr) {
      finding.element = reinterpret_cast<const char*>(node->name);
      if (node->parent != nullptr && node->parent->type == XML_ELEMENT_NODE)
        parent = reinterpret_cast<const char*>(node->parent->name);
    }
    // The error may carry no line although its node knows one.
    if (finding.line == 0) finding.line = static_cast<int>(xmlGetLineNo(node));
  }
  // With no node the name is read from the message and the parent stays empty, so Find falls back
  // on the element's name alone.
  if (finding.element.empty()) finding.element = NameAfter(message, "Element '");
  if (sink.items != nullptr) {
    // A missing child is the item the form lacks.
    const std::string expected = message.find("Missing child") != std::string::npos
                                     ? NameAfter(message, "Expected is ( ")
                                     : std::string();
    // An attribute's finding names the attribute ("Element 'adr', attribute
    // 'pnu': ...", "The attribute 'pnu' is required but missing").
    const std::string attribute = NameAfter(message, "attribute '");
    // The attribute is tested first, as its message also names the element and would otherwise be
    // given the element's item.
    if (!attribute.empty()) {
      finding.item = sink.items->FindAttribute(finding.element, attribute);
    } else {
      // A missing child is reported on its parent: for element adr with pnu expected, the key
      // looked up is "adr/pnu". Otherwise the finding's element is looked up under its own parent.
      finding.item = !expected.empty() ? sink.items->Find(finding.element, expected)
                                       : sink.items->Find(parent, finding.element);
    }
  }
  // Kept with its namespaces; FindingLine takes them out only for display.
  finding.message = message;
  while (!finding.message.empty() && finding.message.back() == '\n') finding.message.pop_back();
  sink.findings.push_back(std::move(finding));
}

// Wraps a failure that concerns no particular element as a single finding, so that callers handle
// one kind of result.
std::vector<TSchemaFinding> Refusal(std::string message) {
  TSchemaFinding finding;
  finding.message = std::move(message);
  while (!finding.message.empty() && finding.message.back() == '\n') finding.message.pop_back();
  return {finding};
}

// `validate` gets a context ready for use and returns libxml2's result: 0 for valid, above 0 for
// errors in the document, below 0 for a failure of the validation itself.
template <typename Validate>
std::vector<TSchemaFinding> Validated(const std::string& xsd_path, Validate validate) {
  // This reference must last until the context is freed, since both the context and the sink point
  // into the loaded schema.
  const std::shared_ptr<const TLoadedSchema> loaded = LoadSchema(xsd_path);
  if (loaded->schema == nullptr) return Refusal(loaded->load_errors);
  TFindingSink sink;
  sink.items = &loaded->items;
  xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(loaded->schema);
  if (valid == nullptr) return Refusal("Schéma " + xsd_path + " nelze použít.");
  xmlSchemaSetValidStructuredErrors(valid, &CollectFinding, &sink);
  const int result = validate(valid);
  xmlSchemaFreeValidCtxt(valid);
  // A nonzero result without any finding must not look like a valid document, so a general message
  // is given instead.
  if (result != 0 && sink.findings.empty()) return Refusal(result < 0 ? "Dokument nelze přečíst." : "Dokument neodpovídá schématu.");
  // The move is written out because a member of a local object is not moved on return by itself.
  return std::move(sink.findings);
}

// A descriptor read from its start with pread, so that its offset stays.
struct TFileAt {
  int fd;
  off_t at = 0;
};

// Read callback for libxml2: the number of bytes, 0 at the end of the file, -1 on an error. A read
// interrupted by a signal is repeated, not reported.
int ReadAt(void* context, char* buffer, int length) {
  auto& file = *static_cast<TFileAt*>(context);
  for (;;) {
    const ssize_t n = ::pread(file.fd, buffer, static_cast<std::size_t>(length), file.at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    file.at += n;
    return static_cast<int>(n);
  }
}

// Frees only the reading position; the descriptor belongs to the caller and stays open.
int CloseFileAt(void* context) {
  delete static_cast<TFileAt*>(context);
  return 0;
}

// A static inside a function is made at first use, so it can be reached during static
// initialisation whatever the order of the source files.
std::string& SetFolder() {
  static std::string folder;
  return folder;
}

SchemaFolderSource& FolderSource() {
  static SchemaFolderSource source = nullptr;
  return source;
}

// Registers how to clear the folder and how to tell that it is clear; the folder source is not
// touched by either.
const bool kFolderRegistered = platform::register_process_state(
    "the folder of the published schemas", [] { SetFolder().clear(); }, [] { return SetFolder().empty(); });

}  // namespace

std::vector<TSchemaFinding> SchemaFindings(const std::string& xsd_path, std::string_view document_bytes) {
  // xmlReadMemory takes the length as an int, so a larger size would be cut by the cast below.
  if (document_bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return Refusal("Dokument je příliš velký.");
  xmlDocPtr doc = xmlReadMemory(document_bytes.data(), static_cast<int>(document_bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return Refusal("Dokument není platný XML.");
  auto findings = Validated(xsd_path, [doc](xmlSchemaValidCtxtPtr valid) { return xmlSchemaValidateDoc(valid, doc); });
  // Only after validation, which walks this tree; the findings hold copies and outlast it.
  xmlFreeDoc(doc);
  return findings;
}

// Validates while reading, without building the document tree first. The descriptor's offset is
// left as it was, so the caller can go on using it.
std::vector<TSchemaFinding> SchemaFindingsOfFile(const std::string& xsd_path, int fd) {
  return Validated(xsd_path, [fd](xmlSchemaValidCtxtPtr valid) {
    auto* context = new TFileAt{fd};
    xmlParserInputBufferPtr input = xmlParserInputBufferCreateIO(&ReadAt, &CloseFileAt, context, XML_CHAR_ENCODING_NONE);
    // The -1 comes without a finding, so Validated reports the document as unreadable.
    if (input == nullptr) {
      delete context;
      return -1;
    }
    // The stream frees the input and its context.
    return xmlSchemaValidateStream(valid, input, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
  });
}

// One message to a line, with neither line numbers nor items; empty when there are no findings.
std::string SchemaErrors(const std::string& xsd_path, std::string_view document_bytes) {
  std::string errors;
  for (const TSchemaFinding& f : SchemaFindings(xsd_path, document_bytes)) errors += f.message + "\n";
  return errors;
}

// A folder set explicitly wins over the source. The result is either empty or ends in "/", so a
// relative path can be appended directly.
std::string PublishedSchemaFolder() {
  (void)kFolderRegistered;
  std::string folder = SetFolder();
  // The answer is not stored: while no folder is set, the source is asked at each call.
  if (folder.empty() && FolderSource() != nullptr) folder = FolderSource()();
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Setting an empty folder hands the choice back to the source.
void SetPublishedSchemaFolder(std::string folder) { SetFolder() = std::move(folder); }

// The constant result lets a call initialise a namespace-scope variable and so run before main.
bool SetPublishedSchemaFolderSource(SchemaFolderSource source) {
  FolderSource() = source;
  return true;
}

// Stays empty without a folder; the bare relative path would otherwise be opened from the working
// directory.
std::string PublishedSchemaPath(std::string_view relative) {
  const std::string folder = PublishedSchemaFolder();
  return folder.empty() ? std::string() : folder + std::string(relative);
}

std::vector<TSchemaFinding> PublishedSchemaFindings(std::string_view relative, std::string_view document_bytes) {
  const std::string path = PublishedSchemaPath(relative);
  if (path.empty())
    return Refusal("Schéma " + std::string(relative) + " nelze najít: chybí parametry spuštění programu.");
  return SchemaFindings(path, document_bytes);
}

std::string FindingLine(const TSchemaFinding& finding) {
  std::string line;
  if (finding.line > 0) line += "řádek " + std::to_string(finding.line) + ", ";
  if (!finding.element.empty()) line += "prvek " + finding.element + " ";
  if (!finding.item.empty()) line += "(údaj " + finding.item + ") ";
  if (!line.empty()) {
    line.pop_back();
    line += ": ";
  }
  // The protocol names elements as the filing's user knows them, without
  // their namespaces.
  return line + WithoutNamespaces(finding.message);
}

}  // namespace pel::xml
