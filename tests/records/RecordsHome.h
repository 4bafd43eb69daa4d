#pragma once

#include "ConnectedHome.h"

// The Records tests' program folder: the default database and the default
// print settings in "Data".
class RecordsHome : public ConnectedHome
{
public:
    RecordsHome()
        : ConnectedHome({QStringLiteral("SL6Data.db"), QStringLiteral("Default 45.p45"),
                         QStringLiteral("Default 78.p78")})
    {
    }
};

namespace recordsdb {
using homedb::exec;
using homedb::scalar;
} // namespace recordsdb
