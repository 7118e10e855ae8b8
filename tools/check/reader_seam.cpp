// lanterra-check's side of the reader's seam (config/platform.h): the WOW64
// answer is the one the check was given, and no message box is shown (the
// check hears of the message through the reader's observer and reports it).
#include "check.h"
#include "platform.h"

bool IsWow64()
{
    return CheckedWow64();
}

void ShowConfigMessage(void *, const char *, const char *)
{
}
