/*
 * Gathers the text of libxml2 nodes by walking the tree by hand, and trims and upper-cases strings
 * byte by byte for comparison.
 */
#include "clients/answers/AnswerText.h"

#include <cctype>

namespace pel::clients::answers::detail {

std::string Upper(std::string text) {
  // The cast keeps bytes above 127 from reaching toupper as negative values, which would be
  // undefined behaviour.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
  return std::string(text.substr(begin, end - begin));
}

void AppendText(const xmlNode* node, std::string& text) {
  for (const xmlNode* child = node; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (child->content != nullptr) text += reinterpret_cast<const char*>(child->content);
    } else if (child->type == XML_ELEMENT_NODE) {
      AppendText(child->children, text);
    }
  }
}

std::string NodeText(const xmlNode* node) {
  std::string text;
  // Starting at the children keeps the node's own siblings out, since AppendText follows the next
  // links.
  if (node != nullptr) AppendText(node->children, text);
  return text;
}

}  // namespace pel::clients::answers::detail
