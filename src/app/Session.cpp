/*
 * Hands every caller the same Session, built on its first call.
 */
#include "app/Session.h"

Session &session()
{
    static Session s;
    return s;
}
