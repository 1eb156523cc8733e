/*
 * Puts a form's elements into a print template. The three TFormPlacer methods share the template
 * and the area given at construction; each creates its element with zero geometry, because
 * PlaceElementAt gets the real position. The picture and the stamp are optional: without a usable
 * path nothing is placed and the values stay as they are.
 */
#include "reports/taxdeclarations/FormLayout.h"

#include <filesystem>
#include <memory>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::reports::taxdecl {

using namespace printtemplates;

// Codes other than 4 and 2 fall to member 0, so an unknown code aligns as code 1 does.
TAlignSet AlignCode(int code) { return code == 4 ? AlignMember(2) : code == 2 ? AlignMember(1) : AlignMember(0); }

void TFormPlacer::Column(int left, int top, int width, const std::string& column, int size, int align,
                         const std::string& caption) {
  t_.PlaceElementAt(area_, left, top, width, 21,
                    TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column,
                                                           caption.empty() ? column : caption, AlignCode(align), 0));
}

void TFormPlacer::Parameter(int left, int top, int width, int n, int size, int align) {
  t_.PlaceElementAt(area_, left, top, width, 21, TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n,
                                                                                  AlignCode(align)));
}

void TFormPlacer::Text(int left, int top, int width, const std::string& text, int size, int align, int style,
                       int height) {
  t_.PlaceElementAt(area_, left, top, width, height,
                    TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, AlignCode(align), style));
}

void SetFormPicture(TptsSestava& t, const std::string& path) {
  std::error_code ec;
  // With the error_code overload a failing file system check returns false instead of throwing,
  // and the form goes on without its picture.
  if (!path.empty() && std::filesystem::exists(path, ec)) t.SetPageLabel(true, true, false, 0, 0, 826, 1169, path);
}

void PlaceStamp(TptsSestava& t, int left, int top, int width, int height) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return;
  if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
    t.PlaceElementAt(2, left, top, width, height, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, stamp));
}

}  // namespace pel::reports::taxdecl
