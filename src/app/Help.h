#pragma once

#include <QString>

// The help pages in the program folder's "Help" folder, opened in the
// user's browser. The contents page is index.html; every topic is a page
// named after it ("Introduction" is Introduction.html).
//
// When the help pages are missing, the help commands do nothing visible.
namespace Help {

// The page of a topic; the contents page for an empty topic. Empty when
// the help pages are not installed. A topic without its own page shows the
// contents.
QString pageFor(const QString &topic = QString());

// Whether the help pages are installed (the contents page exists).
bool available();

// Opens the contents page.
bool openContents();

// Opens a topic's page.
bool openTopic(const QString &topic);

} // namespace Help

// Opens a help topic; the short name the windows call.
inline bool openHelp(const QString &topic) { return Help::openTopic(topic); }
