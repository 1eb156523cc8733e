#include "xml/bindings/XmlSchemaCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>
#include <sys/stat.h>
#include <unistd.h>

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
// element's name alone where that names one item.
struct TSchemaItems {
  std::map<std::string, std::string> by_parent;  // "parent/name"
  std::map<std::string, std::set<std::string>> by_name;

  [[nodiscard]] std::string Find(const std::string& parent, const std::string& name) const {
    if (const auto it = by_parent.find(parent + "/" + name); it != by_parent.end()) return it->second;
    const auto it = by_name.find(name);
    return it != by_name.end() && it->second.size() == 1 ? *it->second.begin() : std::string();
  }
};

bool IsXsd(const xmlNode* node, const char* local) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST local) != 0;
}

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  if (value == nullptr) return {};
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

// The item number in a declaration's documentation, "" when none.
std::string DocumentedItem(xmlNode* element) {
  for (xmlNode* a = element->children; a != nullptr; a = a->next) {
    if (!IsXsd(a, "annotation")) continue;
    for (xmlNode* d = a->children; d != nullptr; d = d->next) {
      if (!IsXsd(d, "documentation")) continue;
      xmlChar* text = xmlNodeGetContent(d);
      if (text == nullptr) continue;
      const std::string doc(reinterpret_cast<const char*>(text));
      xmlFree(text);
      const std::size_t at = doc.find("(ID ");
      if (at == std::string::npos) continue;
      std::size_t end = at + 4;
      while (end < doc.size() && doc[end] >= '0' && doc[end] <= '9') ++end;
      if (end > at + 4) return doc.substr(at + 4, end - at - 4);
    }
  }
  return {};
}

void CollectItems(xmlNode* node, const std::string& parent, TSchemaItems& items, std::vector<std::string>& referenced) {
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    std::string inner = parent;
    if (IsXsd(child, "element")) {
      const std::string name = Attribute(child, "name");
      if (!name.empty()) {
        const std::string item = DocumentedItem(child);
        if (!item.empty()) {
          if (!parent.empty()) items.by_parent.emplace(parent + "/" + name, item);
          items.by_name[name].insert(item);
        }
        inner = name;
      }
    } else if (IsXsd(child, "complexType") && !Attribute(child, "name").empty()) {
      inner.clear();
    } else if (IsXsd(child, "include") || IsXsd(child, "import") || IsXsd(child, "redefine")) {
      const std::string location = Attribute(child, "schemaLocation");
      if (!location.empty()) referenced.push_back(location);
    }
    CollectItems(child, inner, items, referenced);
  }
}

TSchemaItems ReadSchemaItems(const std::string& xsd_path) {
  TSchemaItems items;
  std::set<std::string> seen;
  std::vector<std::string> pending{xsd_path};
  while (!pending.empty()) {
    const std::string path = std::filesystem::path(pending.back()).lexically_normal().string();
    pending.pop_back();
    if (!seen.insert(path).second) continue;
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) continue;
    std::vector<std::string> referenced;
    if (xmlNode* root = xmlDocGetRootElement(doc); root != nullptr) CollectItems(root, {}, items, referenced);
    xmlFreeDoc(doc);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const std::string& r : referenced) {
      if (r.find("://") == std::string::npos) pending.push_back((folder / r).string());
    }
  }
  return items;
}

// A parsed schema kept for the run; read again when its file changed.
struct TLoadedSchema {
  xmlSchemaPtr schema = nullptr;
  std::string load_errors;
  TSchemaItems items;
  std::int64_t size = -1;
  std::int64_t modified = 0;
  ~TLoadedSchema() {
    if (schema != nullptr) xmlSchemaFree(schema);
  }
};

void CollectMessage(void* into, xmlErrorPtr error) {
  if (error == nullptr || error->message == nullptr) return;
  auto& text = *static_cast<std::string*>(into);
  text += error->message;
  if (text.empty() || text.back() != '\n') text += '\n';
}

std::shared_ptr<const TLoadedSchema> LoadSchema(const std::string& xsd_path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const TLoadedSchema>> loaded;
  struct stat st {};
  const bool exists = ::stat(xsd_path.c_str(), &st) == 0;
  const std::int64_t size = exists ? static_cast<std::int64_t>(st.st_size) : -1;
  const std::int64_t modified = exists ? static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
  const std::lock_guard lock(mutex);
  if (const auto it = loaded.find(xsd_path);
      it != loaded.end() && it->second->size == size && it->second->modified == modified)
    return it->second;
  auto fresh = std::make_shared<TLoadedSchema>();
  fresh->size = size;
  fresh->modified = modified;
  if (xmlSchemaParserCtxtPtr parser = exists ? xmlSchemaNewParserCtxt(xsd_path.c_str()) : nullptr; parser != nullptr) {
    xmlSchemaSetParserStructuredErrors(parser, &CollectMessage, &fresh->load_errors);
    fresh->schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
  }
  if (fresh->schema == nullptr) {
    fresh->load_errors = "Schéma " + xsd_path + " nelze načíst.\n" + fresh->load_errors;
  } else {
    fresh->load_errors.clear();
    fresh->items = ReadSchemaItems(xsd_path);
  }
  loaded[xsd_path] = fresh;
  return fresh;
}

// "{namespace}name" shortened to "name" throughout a message.
std::string WithoutNamespaces(std::string text) {
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    text.erase(open, close - open + 1);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The first name after `marker` in a message ("Element '", "Expected is ( ").
std::string NameAfter(const std::string& message, std::string_view marker) {
  const std::size_t at = message.find(marker);
  if (at == std::string::npos) return {};
  std::size_t from = at + marker.size();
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

struct TFindingSink {
  const TSchemaItems* items = nullptr;
  std::vector<TSchemaFinding> findings;
};

void CollectFinding(void* into, xmlErrorPtr error) {
  if (error == nullptr || error->message == nullptr) return;
  auto& sink = *static_cast<TFindingSink*>(into);
  TSchemaFinding finding;
  finding.line = error->line;
  const std::string message(error->message);
  std::string parent;
  if (error->node != nullptr) {
    const auto* node = static_cast<const xmlNode*>(error->node);
    if (node->type == XML_ELEMENT_NODE && node->name != nullptr) {
      finding.element = reinterpret_cast<const char*>(node->name);
      if (node->parent != nullptr && node->parent->type == XML_ELEMENT_NODE)
        parent = reinterpret_cast<const char*>(node->parent->name);
    }
    if (finding.line == 0) finding.line = static_cast<int>(xmlGetLineNo(node));
  }
  if (finding.element.empty()) finding.element = NameAfter(message, "Element '");
  if (sink.items != nullptr) {
    // A missing child is the item the form lacks.
    const std::string expected = message.find("Missing child") != std::string::npos
                                     ? NameAfter(message, "Expected is ( ")
                                     : std::string();
    finding.item = !expected.empty() ? sink.items->Find(finding.element, expected)
                                     : sink.items->Find(parent, finding.element);
  }
  finding.message = message;
  while (!finding.message.empty() && finding.message.back() == '\n') finding.message.pop_back();
  sink.findings.push_back(std::move(finding));
}

std::vector<TSchemaFinding> Refusal(std::string message) {
  TSchemaFinding finding;
  finding.message = std::move(message);
  while (!finding.message.empty() && finding.message.back() == '\n') finding.message.pop_back();
  return {finding};
}

template <typename Validate>
std::vector<TSchemaFinding> Validated(const std::string& xsd_path, Validate validate) {
  const std::shared_ptr<const TLoadedSchema> loaded = LoadSchema(xsd_path);
  if (loaded->schema == nullptr) return Refusal(loaded->load_errors);
  TFindingSink sink;
  sink.items = &loaded->items;
  xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(loaded->schema);
  if (valid == nullptr) return Refusal("Schéma " + xsd_path + " nelze použít.");
  xmlSchemaSetValidStructuredErrors(valid, &CollectFinding, &sink);
  const int result = validate(valid);
  xmlSchemaFreeValidCtxt(valid);
  if (result != 0 && sink.findings.empty()) return Refusal(result < 0 ? "Dokument nelze přečíst." : "Dokument neodpovídá schématu.");
  return std::move(sink.findings);
}

// A descriptor read from its start with pread, so that its offset stays.
struct TFileAt {
  int fd;
  off_t at = 0;
};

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

int CloseFileAt(void* context) {
  delete static_cast<TFileAt*>(context);
  return 0;
}

std::string& SetFolder() {
  static std::string folder;
  return folder;
}

SchemaFolderSource& FolderSource() {
  static SchemaFolderSource source = nullptr;
  return source;
}

const bool kFolderRegistered = platform::register_process_state(
    "the folder of the published schemas", [] { SetFolder().clear(); }, [] { return SetFolder().empty(); });

}  // namespace

std::vector<TSchemaFinding> SchemaFindings(const std::string& xsd_path, std::string_view document_bytes) {
  if (document_bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return Refusal("Dokument je příliš velký.");
  xmlDocPtr doc = xmlReadMemory(document_bytes.data(), static_cast<int>(document_bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return Refusal("Dokument není platný XML.");
  auto findings = Validated(xsd_path, [doc](xmlSchemaValidCtxtPtr valid) { return xmlSchemaValidateDoc(valid, doc); });
  xmlFreeDoc(doc);
  return findings;
}

std::vector<TSchemaFinding> SchemaFindingsOfFile(const std::string& xsd_path, int fd) {
  return Validated(xsd_path, [fd](xmlSchemaValidCtxtPtr valid) {
    auto* context = new TFileAt{fd};
    xmlParserInputBufferPtr input = xmlParserInputBufferCreateIO(&ReadAt, &CloseFileAt, context, XML_CHAR_ENCODING_NONE);
    if (input == nullptr) {
      delete context;
      return -1;
    }
    // The stream frees the input and its context.
    return xmlSchemaValidateStream(valid, input, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
  });
}

std::string SchemaErrors(const std::string& xsd_path, std::string_view document_bytes) {
  std::string errors;
  for (const TSchemaFinding& f : SchemaFindings(xsd_path, document_bytes)) errors += f.message + "\n";
  return errors;
}

std::string PublishedSchemaFolder() {
  (void)kFolderRegistered;
  std::string folder = SetFolder();
  if (folder.empty() && FolderSource() != nullptr) folder = FolderSource()();
  if (folder.empty()) return {};
  if (folder.back() != '/') folder += '/';
  return folder;
}

void SetPublishedSchemaFolder(std::string folder) { SetFolder() = std::move(folder); }

bool SetPublishedSchemaFolderSource(SchemaFolderSource source) {
  FolderSource() = source;
  return true;
}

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
