#pragma once

#include <QString>
#include <QUrl>

// The program's name, version and maker, as shown in captions, the About
// window and on the command line.
namespace AppInfo {

inline QString programName() { return QStringLiteral("Stylano 6"); }
inline QString version() { return QStringLiteral(STYLANO_VERSION); }
// "Stylano 6.2.0.2": main panel caption and --version.
inline QString caption() { return QStringLiteral("Stylano ") + version(); }
// The name of the menu entry (.desktop file) and of the AppStream data.
inline QString desktopId() { return QStringLiteral("example.quillmere.Stylano6"); }
inline QString makerName() { return QStringLiteral("Quillmere Software"); }
inline QUrl makerWebsite() { return QUrl(QStringLiteral("https://www.quillmere.example/")); }
// The web edition of the help pages.
inline QUrl onlineHelp() { return QUrl(QStringLiteral("https://downloads.quillmere.example/Help/Stylano+6/HTML/index.html")); }

} // namespace AppInfo
