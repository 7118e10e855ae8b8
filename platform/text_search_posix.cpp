// Case-insensitive search for the reader off Windows, where StrStrIA is
// missing: Lanterra's own comparison, whatever the locale.
#include "platform.h"
#include "text.h"

const char *FindTextNoCase(const char *text, const char *what)
{
    return FindNoCase(text, what);
}
