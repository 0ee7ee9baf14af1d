#pragma once
#include <QString>

class TOpenProject;

// The library dialogs the import and export commands open (TFormImportComponent,
// TFormImportCustom, TFormImportPage, TFormExportPage). Each import dialog works on
// the package unpacked into `folder`.
namespace librarydialogs {
void importComponents(TOpenProject& project, const QString& folder);
void importCustom(TOpenProject& project, const QString& folder);
void importPages(TOpenProject& project, const QString& folder);
void exportPage(TOpenProject& project);
} // namespace librarydialogs
