/*
 * Chooses the report for a received file by marks in its name, loads the file into the matching
 * provider and passes that to the caller's view. A raw answer is first turned into a prepared copy
 * beside it, and the original is removed only after the copy's report was shown. An exception on
 * the way counts as not shown.
 */
#include "filings/jmhz/dzmh/JmhzDocuments.h"

#include <libxml/tree.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::jmhz::dzmh {
namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The provider lives only for this call, so the view must be done with it when it returns. Loading
// errors pass through to the catch in ShowJmhzDocumentReport.
bool ShowAnswer(const std::string& path, const TJmhzAnswerContext* context, const TJmhzReportViews& views) {
  TDZMHPravelProvider provider(context);
  provider.LoadFromXml(path);
  return views.show_answer && views.show_answer(provider);
}

}  // namespace

TJmhzDocumentKind ClassifyJmhzDocument(const std::string& file_name) {
  // These marks are tested first, so a name with both "JMA." and "_." is a protocol. Case matters:
  // "x_.xml" is a prepared answer, "x.xml" a raw one.
  for (const char* mark : {"JMC.", "JMA.", "JME."}) {
    if (file_name.find(mark) != std::string::npos) return TJmhzDocumentKind::MhProtocol;
  }
  if (file_name.find("_.") != std::string::npos) return TJmhzDocumentKind::DzmhAnswer;
  return TJmhzDocumentKind::RawAnswer;
}

bool IsRawDzmhAnswer(const std::string& path) {
  std::string text;
  if (!xml::ReadFileToText(path, text)) return false;
  // A file that cannot be parsed is simply no answer, so the exception becomes false.
  try {
    auto document = pel::xml::TXMLDocument::Create();
    document->LoadFromBytes(xml::StripDzmhNamespaces(text));
    const xmlNode* root = xmlDocGetRootElement(document->DomDocument());
    return root != nullptr && root->name != nullptr &&
           std::string_view(reinterpret_cast<const char*>(root->name)) == "DZMHOdpoved";
  } catch (const std::exception&) {
    return false;
  }
}

TJmhzShowResult ShowJmhzDocumentReport(const std::string& file_name, const std::string& folder,
                                       const TJmhzAnswerContext* context, const TJmhzReportViews& views) {
  TJmhzShowResult result;
  const std::string path = JoinPath(folder, file_name);
  result.fallback = path;
  // Only a file of the folder itself: a name never leads elsewhere.
  if (file_name.empty() || file_name.find('/') != std::string::npos || file_name == "." || file_name == "..") {
    // An empty fallback marks a refused name; failures further down keep the path.
    result.fallback.clear();
    return result;
  }
  try {
    switch (ClassifyJmhzDocument(file_name)) {
      case TJmhzDocumentKind::MhProtocol: {
        TMHProtPravelProvider provider(context);
        provider.LoadFromXml(path);
        result.shown = views.show_protocol && views.show_protocol(provider);
        break;
      }
      case TJmhzDocumentKind::DzmhAnswer:
        result.shown = ShowAnswer(path, context, views);
        break;
      case TJmhzDocumentKind::RawAnswer: {
        if (!IsRawDzmhAnswer(path)) break;
        // The copy stands beside the answer, in the same folder.
        const std::string prepared = JoinPath(folder, FileNameOf(xml::PreparedDzmhResponseName(path)));
        if (!xml::PrepareDzmhResponseFile(path, prepared)) break;
        // The first refresh follows the creation of the copy, the one below the removal of the
        // original.
        if (views.refresh) views.refresh();
        result.fallback = path;
        result.shown = ShowAnswer(prepared, context, views);
        if (result.shown) {
          std::error_code ignored;
          // The overload with an error code does not throw when the removal fails; an exception
          // would reach the catch below and turn a report already shown into one not shown.
          std::filesystem::remove(path, ignored);
          if (views.refresh) views.refresh();
        }
        break;
      }
    }
  } catch (const std::exception&) {
    result.shown = false;
  }
  return result;
}

}  // namespace pel::filings::jmhz::dzmh
