/*
 * Answers the install report with an empty string and contacts no server.
 */
#include "installer/installer.h"

namespace installer {

QString TFormMain::sendInstallReport()
{
    return QString();
}

} // namespace installer
