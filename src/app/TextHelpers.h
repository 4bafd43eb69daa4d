#pragma once

#include <QString>

// Capitalises each word: the first letter of the text and every letter after
// a blank, a full stop or a tilde in upper case, all other letters in lower
// case; the text is trimmed first. A leading "Mc" takes an upper-case third
// letter ("MCDONALD" gives "McDonald").
QString ProperCase(const QString &text);

// Makes a data value safe for a menu or label caption: the first "&" is
// doubled so that it shows ("Rock & Roll" gives "Rock && Roll"). Blanks
// around the part before the ampersand and after the end are removed, and at
// most 100 characters after the ampersand are kept.
QString EscapeAmpersand(const QString &text);
