/*
 * Both paths come from macros fixed when the tests are compiled.
 */
#include "TempHome.h"

QString TempHome::binDir()
{
    return QStringLiteral(STYLANO_BIN_DIR);
}

QString TempHome::fixturesDir()
{
    return QStringLiteral(STYLANO_TEST_FIXTURES);
}
