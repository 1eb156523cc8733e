#include "sickleave/xml/AttachedFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "core/app/app_helpers.h"
#include "core/files/base64.h"

namespace pel::sickleave::xml {

namespace attached_detail {

std::string AttachedTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string AttachedPath(const std::string& text) {
  const std::string t = AttachedTrimmed(text);
  const auto first = t.find_first_not_of('"');
  if (first == std::string::npos) return {};
  return t.substr(first, t.find_last_not_of('"') - first + 1);
}

}  // namespace attached_detail

void WriteAttachedFiles(const IFilingCase& c, int first_path, int first_comment, const AttachedFileTarget& target,
                        core::TExtInfotext& protocol) {
  for (int r = 0; r < 9; ++r) {
    const std::string path = attached_detail::AttachedPath(c.ItemText(first_path + r));
    if (path.size() <= 7) continue;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
      protocol.AddLine("Chybně zadaná příloha - ...soubor " + path + " nenalezen..nebude odeslán !!!", core::kLineError);
      continue;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) {
      protocol.AddLine("Chybně zadaná příloha - ...soubor " + path + " má nulovou velikost...nebude odeslán !!!",
                       core::kLineError);
      continue;
    }
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
      throw std::range_error("Chyba při kontrole rozsahu");
    }
    if (size > kLargeAttachedFile) {
      protocol.AddLine("Upozornění - soubor " + path + " je větší než 2MB (pravděpodobně nebude přijat).",
                       core::kLineError);
    }
    std::string encoded;
    {
      std::ifstream in(path, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A file that cannot be read whole is left out without a word.
      if (!in.bad() && bytes.size() == size) encoded = core::EncodeBase64Standard(bytes);
    }
    if (encoded.empty()) continue;
    pel::xml::TXMLNode& item = target.add();
    target.update_count();
    item.SetText("nazev", std::filesystem::path(path).filename().string());
    std::string mime;
    core::MimeTypeByExtension(path, mime);
    item.SetText("typ", mime);
    item.SetText("komentar", attached_detail::AttachedTrimmed(c.ItemText(first_comment + r)));
    item.SetText("base64data", encoded);
  }
}

}  // namespace pel::sickleave::xml
