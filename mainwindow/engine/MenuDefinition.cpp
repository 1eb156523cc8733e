#include "mainwindow/engine/MenuDefinition.h"

#include <charconv>
#include <functional>

#include "platform/bytes/le_stream.h"

namespace pel::mainwindow {

namespace {

// Value kinds of the property stream.
constexpr char kNull = 0, kList = 1, kInt32 = 4, kCollection = 14, kUtf8String = 20;

std::string line_error(int line, const std::string& why) {
  return "Menu, řádek " + std::to_string(line) + ": " + why;
}

void put_short(std::string& out, std::string_view s) {
  out += static_cast<char>(s.size());
  out += s;
}

void put_int(std::string& out, std::string_view name, std::int32_t v) {
  put_short(out, name);
  out += kInt32;
  platform::le::append_i32(out, v);
}

void put_text(std::string& out, std::string_view name, std::string_view text) {
  put_short(out, name);
  out += kUtf8String;
  platform::le::append_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

void put_items(std::string& out, std::string_view name, const std::vector<MenuNode>& items) {
  put_short(out, name);
  out += kCollection;
  for (const MenuNode& n : items) {
    out += kList;
    put_text(out, "Caption", n.caption);
    if (!n.hint.empty()) put_text(out, "Hint", n.hint);
    put_int(out, "ImageIndex", n.image_index);
    put_int(out, "Action", n.action);
    if (!n.children.empty()) put_items(out, "Submenu", n.children);
    out += kNull;
  }
  out += kNull;
}

}  // namespace

std::vector<MenuNode> ParseMenuSource(std::string_view text) {
  std::vector<MenuNode> root;
  // The open chain: the list each depth appends to.
  std::vector<std::vector<MenuNode>*> chain{&root};
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    if (indent == line.size() || line[indent] == '#') {
      if (end == text.size()) break;
      continue;
    }
    if (line.find('\t') != std::string_view::npos) throw MenuSourceError(line_error(line_no, "tabulátor"));
    if (indent % 2 != 0) throw MenuSourceError(line_error(line_no, "odsazení není po dvou mezerách"));
    const std::size_t depth = indent / 2;
    if (depth >= chain.size()) throw MenuSourceError(line_error(line_no, "položka bez nadřazené položky"));
    chain.resize(depth + 1);
    std::string_view rest = line.substr(indent);
    const std::size_t blank = rest.find(' ');
    const std::string_view number = rest.substr(0, blank);
    MenuNode node;
    if (number != "-") {
      const auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), node.action);
      if (ec != std::errc() || p != number.data() + number.size() || node.action < 0)
        throw MenuSourceError(line_error(line_no, "chybné číslo akce \"" + std::string(number) + "\""));
    }
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    const std::size_t bar = rest.find(" | ");
    node.caption = std::string(rest.substr(0, bar));
    if (bar != std::string_view::npos) node.hint = std::string(rest.substr(bar + 3));
    if (node.caption.empty()) throw MenuSourceError(line_error(line_no, "položka bez textu"));
    if (node.caption.size() > 255 || node.hint.size() > 255)
      throw MenuSourceError(line_error(line_no, "text je delší než 255 bajtů"));
    std::vector<MenuNode>& list = *chain.back();
    list.push_back(std::move(node));
    chain.push_back(&list.back().children);
    if (end == text.size()) break;
  }
  return root;
}

std::string WriteMenuResource(const std::vector<MenuNode>& items) {
  std::string out = "TPF0";
  put_short(out, "TKovraMenu");
  put_short(out, "KovraMenu1");
  put_items(out, "Items", items);
  out += kNull;  // end of the properties
  out += kNull;  // no child components
  return out;
}

std::vector<int> MenuActionNumbers(const std::vector<MenuNode>& items) {
  std::vector<int> r;
  std::function<void(const std::vector<MenuNode>&)> walk = [&](const std::vector<MenuNode>& nodes) {
    for (const MenuNode& n : nodes) {
      if (n.action >= 0) r.push_back(n.action);
      walk(n.children);
    }
  };
  walk(items);
  return r;
}

}  // namespace pel::mainwindow
