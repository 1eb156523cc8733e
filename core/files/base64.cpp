#include "core/files/base64.h"

#include <openssl/evp.h>

#include <climits>

namespace pel::core {
namespace {

bool in_alphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Whole groups of four; the bytes the "=" padding stands for are still in
// the answer, the caller cuts them.
std::optional<std::string> decode_groups(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > INT_MAX) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

std::string EncodeBase64Standard(std::string_view bytes) {
  std::string out;
  // EVP_EncodeBlock takes an int: long inputs go in pieces of whole groups.
  constexpr std::size_t kPiece = 3 * (1u << 20);
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::string_view piece = bytes.substr(at, kPiece);
    const std::size_t start = out.size();
    out.resize(start + (piece.size() + 2) / 3 * 4 + 1);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + start),
                                  reinterpret_cast<const unsigned char*>(piece.data()), static_cast<int>(piece.size()));
    out.resize(start + static_cast<std::size_t>(n));
  }
  return out;
}

std::string EncodeBase64Url(std::string_view bytes) {
  std::string out = EncodeBase64Standard(bytes);
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return out;
}

std::optional<std::string> DecodeBase64Strict(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') t += c;
  std::size_t pads = 0;
  while (pads < 2 && pads < t.size() && t[t.size() - 1 - pads] == '=') ++pads;
  for (std::size_t i = 0; i + pads < t.size(); ++i)
    if (!in_alphabet(t[i])) return std::nullopt;
  std::optional<std::string> out = decode_groups(t);
  if (out) out->erase(out->size() > pads ? out->size() - pads : 0);
  return out;
}

std::string DecodeBase64Lenient(std::string_view text) {
  // The letters up to the first "=" are the data; a last letter left alone
  // holds no whole byte. What remains is plain Base64 for the strict form.
  std::string letters;
  letters.reserve(text.size() + 3);
  for (char c : text.substr(0, text.find('=')))
    if (in_alphabet(c)) letters += c;
  if (letters.size() % 4 == 1) letters.pop_back();
  while (letters.size() % 4 != 0) letters += '=';
  return DecodeBase64Strict(letters).value_or(std::string());
}

std::string Base64Encode(std::string_view bytes) {
  // Empty input is padded like a short one: three zero bytes, all marked.
  if (bytes.empty()) return "A===";
  return EncodeBase64Standard(bytes);
}

std::string Base64Decode(std::string_view text) {
  if (text.size() < 4 || text.size() % 4 != 0) return {};
  std::size_t pads = 0;
  while (pads < text.size() && text[text.size() - 1 - pads] == '=') ++pads;
  // Every character outside the alphabet, "=" too, is read as '9' (61);
  // the trailing "=" then cut as many bytes as they are.
  std::string t(text);
  for (char& c : t)
    if (!in_alphabet(c)) c = '9';
  std::string out = decode_groups(t).value_or(std::string());
  if (pads >= out.size()) return {};
  out.resize(out.size() - pads);
  return out;
}

}  // namespace pel::core
