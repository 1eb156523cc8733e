/*
 * Stores the editor's context by reference, so the context must outlive the page.
 */
#include "PersonnelPage.h"

TPersonnelPage::TPersonnelPage(TPersonnelEditorContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {}

TPersonnelPage::~TPersonnelPage() = default;
