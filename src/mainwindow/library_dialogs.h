#pragma once
#include <QString>

class TFormMain;

// The library dialogs the import and export commands open (TFormImportComponent,
// TFormImportCustom, TFormImportPage, TFormExportPage). Each import dialog works on
// the package unpacked into `folder`.
namespace librarydialogs {
void importComponents(TFormMain& m, const QString& folder);
void importCustom(TFormMain& m, const QString& folder);
void importPages(TFormMain& m, const QString& folder);
void exportPage(TFormMain& m);
} // namespace librarydialogs
